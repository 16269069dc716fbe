// TarvoShellApi: the facade's members through which a host shapes the user interface of a control:
// toolbars and their buttons, the menu bar, context menus, the command line and the separate text
// window, scroll bars, rulers, the status and layout bars, dock panels, the property window, tool
// tips, the multi-line text dialog and the process-wide UI switches. They check their arguments,
// find the control (a null control stands for the active document's; the Show functions set the
// default of controls created later instead), fetch web files into temporary files and hand the
// work to the control window's managers. Tarvo, the exported facade, inherits them.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

class COcxDlg;
class CRuntimeClass;
class KcDbMText;
class KvDockbarBaseDialog;
struct resbuf;

class TARVO52_API TarvoShellApi {
 public:
  // --- Toolbars: names compare upper-cased, the command names of buttons exactly.

  //! Loads a toolbar file (a local or web path; a web file's icons are fetched beside it) shown or
  //! hidden by `show`; 1 and the frame laid out again, 0 with a null control, a file that cannot be
  //! fetched or a failed load.
  static int LoadToolBar(COcxDlg* control, CString file, int show);
  //! 1 when the toolbar was found and shown or hidden (the frame laid out again); 0 otherwise.
  static int ShowToolBar(COcxDlg* control, CString name, int show);
  //! Every toolbar of the control; null: the default of new controls.
  static void ShowToolBars(COcxDlg* control, int show);
  //! Removes the toolbar and forgets its buttons; 1 when found (the frame laid out again).
  static int UnLoadToolBar(COcxDlg* control, CString name);
  //! Removes the toolbars and loads each file of the comma-separated list (local or web paths) with
  //! `show`; 1 and the frame laid out again, 0 when no file is found or there is no control.
  static int ReLoadToolBars(COcxDlg* control, const wchar_t* files, int show);
  //! Removes every toolbar, renews the image list (16 or 32 pixels by the large-icons switch),
  //! deletes the downloaded toolbar files and restarts the button ids at 3024.
  static void RemoveAllToolBars(COcxDlg* control);
  //! The enabled state of the button bound to `command`; the bars refresh when it changed.
  static void EnableToolBarControl(COcxDlg* control, const wchar_t* command, int enable);
  //! Hides (`hide` non-zero) or shows the buttons of the toolbar whose command is in the list
  //! `commands` (null or empty: every button); 0 with a null control, an empty toolbar name or a
  //! toolbar not found, else 1; with `relayout` the frame is laid out again.
  static int HideToolBarControl(COcxDlg* control, const wchar_t* toolBar, const wchar_t* commands, int hide,
                                int relayout);
  //! The same for the separator in front of the listed buttons (`on`: set, else cleared).
  static int SetToolBarControlSeparator(COcxDlg* control, const wchar_t* toolBar, const wchar_t* commands, int on,
                                        int relayout);
  //! Process switches the toolbar manager reads when it builds the bars.
  static void ShowToolBarContextMenu(bool on);
  static void SetLargeIcons(bool on);

  // --- The menu bar and context menus.

  //! The menu bar, when the control has one; null: the default of new controls.
  static void ShowMenuBar(COcxDlg* control, int show);
  //! The menu bar rebuilt from `file`; 0 with a null control or an empty name.
  static int ReLoadMenu(COcxDlg* control, CString file);
  //! The enabled state of the menu item bound to `command`; nothing with a null control.
  static void EnableMenuBarControl(COcxDlg* control, const wchar_t* command, int enable);
  //! Hides or shows the listed menu items; 1 (the frame laid out again) when any changed, else 0.
  //! The control is required.
  static int HideMenuBarControl(COcxDlg* control, const wchar_t* commands, int hide);
  //! Shows the context menu of `file` (local or web) at the drawing point (x, y); the kit's tracking
  //! answer, 0 with a null control, a file that cannot be fetched or nothing to show.
  static int TrackPopupMenu(COcxDlg* control, double x, double y, CString file);
  //! The entity nearest to where the last context menu opened, passing the selection filter; the
  //! point answers once. With a pending point the filter chain is released by the call, without one
  //! (or without a control) the caller keeps it and the null id comes back.
  static KcDbObjectId GetPopupMenuPosEntity(COcxDlg* control, resbuf* filter);

  // --- The windows and bars around the view (null control: the default of new controls).

  static void ShowCommandWindow(COcxDlg* control, int show);
  static void ShowStatusBar(COcxDlg* control, int show);
  static void ShowModelBar(COcxDlg* control, int show);
  //! The vertical scroll bar, when its state differs and its window exists.
  static void ShowScrollWindow(COcxDlg* control, int show);
  //! A control's rulers of the process-wide choice `Tarvo52::Data().m_rulerMode` (`which` is not
  //! used); null: the default and the choice (0 both, 1 horizontal, 2 vertical; others read as 0).
  static void ShowRulerWindow(COcxDlg* control, bool show, int which);
  //! The separate text window (placed first when shown); nothing with a null control.
  static void ShowDeskCommandWindow(COcxDlg* control, int show);
  //! Lays the control's children out again; nothing with a null control.
  static void CalcChildWindowPos(COcxDlg* control);
  //! Process switches the control window reads.
  static void EnableDeskCommandWindow(bool on);
  static void EnableCustomDeskCommandWindow(bool on);
  static void EnableCustomEditControl(bool on);
  static void SetShowStatusBarButton(bool on);
  //! The drawing library's switch of the same name (the control is not used).
  static void SetShowShortcutCommandString(COcxDlg* control, bool on);

  // --- Dock panels, named by their run-time class.

  //! Null class: the panel in the dock area; else the panel of that class made before, or null.
  static KvDockbarBaseDialog* GetDockbarDialog(CRuntimeClass* cls, COcxDlg* control);
  //! Null class: whether the dock area is shown; else whether it is shown holding a panel of that
  //! class.
  static bool IsShowDockbarDialog(CRuntimeClass* cls, COcxDlg* control);
  //! Hides the dock area when shown and redraws the control.
  static void HideDockbarDialog(COcxDlg* control);
  //! The dock area refuses every switch while disabled; nothing with a null control.
  static void DisableDockbarDialog(COcxDlg* control, bool disable);
  //! In the dock area of the control's parent control (its own without one): hides the panel of
  //! `cls` when it is shown, else shows it (made on first use).
  static void SwitchDockbarDialog(CRuntimeClass* cls, COcxDlg* control);

  // --- The property window.

  static void EnablePropertyEditWindow(bool on);
  //! The switch is on and at least one property reactor is registered.
  static bool IsEnablePropertyEditWindow();
  //! Only while enabled as above.
  static void ShowPropertyEditWindow(COcxDlg* control, int show);
  static bool IsShowPropertyEditWindow(COcxDlg* control);
  //! The property window on the right (`right` non-zero) or the left, the dock area on the other side;
  //! nothing with a null control.
  static void SetPropertyWindowsPos(COcxDlg* control, int right);

  // --- Tool tips, the multi-line text dialog, the UI profile.

  //! The view's tool-tip delay; below 10 ms it is 1000 ms.
  static void SetDynToolTipInitialTime(COcxDlg* control, unsigned ms);
  //! How long the view's tool tip stays; below 10 ms it is 5000 ms.
  static void SetDynToolTipPopTime(COcxDlg* control, unsigned ms);
  //! Shows a tool tip with `text` at `point` of the view (null: at the cursor).
  static void CallShowTip(COcxDlg* control, CString text, CPoint* point);
  //! The property-editor plug-in's dialog ("Kv_ShowMTextDialog") for the entity, passed by its
  //! object id; false for a null entity, one without an id, or without the plug-in.
  static bool showMTextDialog(KcDbMText* mtext);
  //! The name under which the command bars keep their state in the profile.
  static void SetUiProfileName(CString name);

 protected:
  TarvoShellApi() = default;
};
