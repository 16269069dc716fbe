// TarvoInputApi: the facade's members for the input side of a control (members of Tarvo through this
// base): cursors, the pick box and the cross-hair, the previous input point, commands and the run
// state, message filters and dynamic drawings hooked into the view, the zoom and pan behaviour of
// the mouse, key switches and undo. A null control means the control of the active document where a
// member says "null: current", and the process default where it says so; without such a control
// the members do nothing and answer 0, false or null. The view cursors' setters (SetCursor,
// SetDefaultCursor, SetInputCursorPos) are members of Tarvo itself.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxwintypes.h"
#include "geometry/KcGePoint3d.h"

class COcxDlg;
class CTarvoDynamicDrawObject;
class CTarvoFilterWinMsgObject;
struct resbuf;

class TARVO52_API TarvoInputApi {
 public:
  //! What the display draws at the mouse (the kernel's cursor types).
  enum DrawCursorType : int {
    kDrawCrossHair = 1,
    kDrawPickBox = 2,
    kDrawNothing = 3,
    kDrawCrossHairPickBox = 4,
    kDrawRectangle = 5
  };
  //! The kernel's run status; 2: the control runs inside a browser.
  enum RunStatus : int { kRunNormal = 0, kRuningAtIE = 2 };

  // --- Cursor, pick box and cross-hair.

  //! The control's current cursor; null without control or while its document exits fast.
  static HICON GetCursor(COcxDlg* control);
  //! The cursor position in drawing coordinates (z 0); the origin without control, display or
  //! position.
  static KcGePoint3d GetInputCursorPos(COcxDlg* control);
  //! Changes what the display draws at the mouse; the type before (types outside 1 to 5 change
  //! nothing). 1 without control, display or while the document exits fast.
  static int SetDrawCursor(COcxDlg* control, DrawCursorType type);
  //! The document's pick-box width (null control: the kernel's default); 1, or 0 with nothing read.
  static int GetCursorPickRect(COcxDlg* control, int& width);
  //! Control: 1 at once while its document exits fast, 0 while the system is being destroyed, else
  //! the document's width (and its display's) and 1. Null: the kernel's default unless the
  //! application is exiting; 1.
  static int SetCursorPickRect(COcxDlg* control, int width);
  //! The document's cross-hair length (0: across the view; null control: the kernel's default).
  static int GetCursorCrossLong(COcxDlg* control, int& length);
  //! As SetCursorPickRect; with a control also 0 (nothing changed) while a command runs in it,
  //! unless `force`.
  static int SetCursorCrossLong(COcxDlg* control, int length, bool force);
  //! On: the left button pans the view without a command (the pan cursor is the default and current
  //! cursor, the display draws none of its own); off: back to no cursor and the cross-hair. Nothing
  //! for a null control, or with `idleOnly` while a command runs.
  static void SetFirstRunPan(COcxDlg* control, bool on, bool idleOnly);
  static bool IsFirstRunPanStaus(COcxDlg* control);

  // --- The previous input point ("LASTPOINT" of the control's drawing; null: current).

  //! Stores the point and marks it valid.
  static void SetPreviousInputPoint(COcxDlg* control, const KcGePoint3d& point);
  //! Reads "LASTPOINT" into `point` (also when not valid); true when it is valid.
  static bool GetPreviousInputPoint(COcxDlg* control, KcGePoint3d& point);
  //! Marks the point not valid.
  static void ClearPreviousInputPoint(COcxDlg* control);

  // --- Commands and the run state.

  //! Registers `handler` as a command of the drawing library's command stack (flags 1; the fourth
  //! argument is not used); true when registered. False for a missing group, name or handler.
  static bool AddCommand(const wchar_t* group, const wchar_t* globalName, const wchar_t* localName, int unused,
                         void (*handler)());
  //! Runs (or queues) the command text in the control's document (null: current) through the
  //! document manager; `arguments` passes to the command runner, which releases it. True when
  //! accepted. Without a document the arguments are released and false is answered.
  static bool SendStringToExecute(COcxDlg* control, const wchar_t* text, bool activate, bool wrapUpInactiveDoc,
                                  bool echo, resbuf* arguments, bool direct, bool deferred);
  //! 1 when a command runs in any control's document, with the first such command's name written to
  //! `name` when given; 0 otherwise.
  static int IsRuningCommand(CString* name);
  //! Asks every running command of every control to end.
  static void StopAllCommand();
  //! The kernel's run status; 2 also turns the command-message modification on.
  static void SetRunStatus(RunStatus status);
  static RunStatus GetRunStatus();
  //! 0 or 1 stored as given; anything else stores 0.
  static void SetCommandMessgaeModify(int modify);
  //! The control's commands do not use the temporary message cycle (whatever the kernel's switch).
  static void DisableTmpMessageCycle(COcxDlg* control);
  //! Repaints the jig that runs now.
  static void UpDisplayCurrentKcEdJig();

  // --- Message filters and dynamic drawings.

  //! Adds / removes a filter function of the current control's view messages; 0 without a current
  //! control, else 1.
  static int kcedRegisterFilterWinMsg(int (*filter)(MSG* message));
  static int kcedRemoveFilterWinMsg(int (*filter)(MSG* message));
  //! Adds (once) / removes a filter object of the control's view messages; nothing for null.
  static void RegisterFilterWinMsg(COcxDlg* control, CTarvoFilterWinMsgObject* filter);
  static void UnRegisterFilterWinMsg(COcxDlg* control, CTarvoFilterWinMsgObject* filter);
  //! Shows the drawing over its control's view (repainted when `repaint` is non-zero); nothing when
  //! its control is not a live control or has no display.
  static void RegistDynamicDrawObject(CTarvoDynamicDrawObject* object, int repaint);
  //! Takes the drawing off the view; a repaint, when asked, is skipped while the control's document
  //! exits fast (for an object without a live control, while the application exits).
  static void UnRegistDynamicDrawObject(CTarvoDynamicDrawObject* object, int repaint);

  // --- View behaviour and keys.

  //! Real-time zoom / zoom-and-move by the mouse in the control's view (null: nothing).
  static void EnableRealTimeZoomView(COcxDlg* control, int on);
  static void EnableZoomMoveView(COcxDlg* control, int on);
  //! Control: both switches above, answering the real-time zoom switch before. Null: the default of
  //! new views, answering the default before.
  static int EnableMouseMoveView(COcxDlg* control, int on);
  //! The right button starts a zoom window (process switch, 0 or 1).
  static void RButtonDownZoomWindow(int on);
  //! The zoom factor of one wheel step (process-wide).
  static void SetMouseWheelScale(double scale);
  //! The right button acts as Enter (kernel switch).
  static void SetMouseRButtonEnter(bool on);
  //! Polar tracking (value 8 of "AUTOSNAP", the other bits kept) of the control's drawing; nothing
  //! for a null control.
  static void SetPoloarTrace(COcxDlg* control, bool on);
  //! The control (null: current) translates its key messages; the value before, true without one.
  static bool SetTranslateKeyMessage(COcxDlg* control, bool on);
  static bool IsDisableEditText(COcxDlg* control);
  static void SetDisableEditText(COcxDlg* control, bool disable);
  static bool IsDefaultShowModle(COcxDlg* control);
  static void SetDefaultShowModle(COcxDlg* control, bool on);
  //! The clipboard commands (process switch); the value before.
  static bool EnableClipboard(bool on);

  // --- Undo.

  //! Undo recording (the drawing library's process switch); the value before.
  static bool EnableUndo(bool on);
  //! Sets an undo mark / undoes back to the newest mark / drops all undo data of the control's
  //! drawing (null: current).
  static void UndoMark(COcxDlg* control);
  static void UndoBack(COcxDlg* control);
  static void ClearUndoData(COcxDlg* control);
  //! Whether the control's drawing has something to undo / redo (false for a null control).
  static bool HasUndo(COcxDlg* control);
  static bool HasRedo(COcxDlg* control);
  //! Turns the undo and redo hot keys of the view off.
  static void DisableUndoHotKey(bool disable);

 protected:
  TarvoInputApi() = default;
  ~TarvoInputApi() = default;
};
