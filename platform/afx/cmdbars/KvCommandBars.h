// KvCommandBars: the command bars of one owner window: its four dock bars, toolbars and menu bar, the
// options, the saved state of bars, controls and shortcuts, popup tracking and the owner's first look at
// its messages.
#pragma once

#include "afx/cmdbars/CKvToolBar.h"
#include "afx/cmdbars/KvMenuBar.h"
#include "afx/cmdbars/KvShortcutManager.h"

#include "afx/win/afxwin.h"

#include <memory>
#include <vector>

class CMenu;
class KvDockBar;

//! Options of the bars; saved by SaveOptions.
struct KvCommandBarsOptions {
  BOOL bShowExpandButtonAlways = TRUE;
  BOOL bLargeIcons = FALSE;
  BOOL bShowToolTips = TRUE;
  BOOL bToolbarsContextMenu = FALSE;

  //! The right-click menu over the bars (toolbar list, customise item).
  void EnableToolbarsContextMenu(BOOL enable) { bToolbarsContextMenu = enable; }
};

class KvCommandBars : public CCmdTarget {
  DECLARE_DYNCREATE(KvCommandBars)

 public:
  KvCommandBars();
  ~KvCommandBars() override;

  //! The owner: receives every control's WM_COMMAND and answers update UI.
  void SetSite(CWnd* frame);
  CWnd* GetSite() const { return m_site; }
  //! Whether the owner handles KV_ID_CUSTOMIZE (recorded by SetSite).
  BOOL IsCustomizeHandled() const { return m_customizeHandled; }
  //! Creates the four dock bars (0xE81B top, 0xE81C left, 0xE81D right, 0xE81E bottom).
  void EnableDocking();
  KvDockBar* GetDockBar(int side) const;
  KvCommandBarsOptions* GetCommandBarsOptions() { return &m_options; }
  void EnableCustomization(BOOL enable) { m_customization = enable; }
  BOOL IsCustomizationEnabled() const { return m_customization; }

  //! A visible toolbar of class `cls`, docked on `side` (KV_BAR_*) in a row of its own; null on failure.
  CKvToolBar* Add(PCXSTR caption, int side, CRuntimeClass* cls = RUNTIME_CLASS(CKvToolBar));
  void SetMenuBarClass(CRuntimeClass* cls) { m_menuBarClass = cls; }
  //! The menu bar from menu resource `idMenu` (empty when it is missing), first bar of the top dock bar.
  KvMenuBar* SetMenu(PCXSTR caption, UINT idMenu);
  KvMenuBar* GetMenuBar() const { return m_menuBar; }
  int GetCount() const { return static_cast<int>(m_bars.size()); }
  CKvToolBar* GetAt(int index) const;
  CKvToolBar* GetToolBar(UINT barId) const;
  //! Hides, detaches and releases the bar.
  void Remove(CKvToolBar* bar);
  //! Removes every toolbar and the menu bar.
  void RemoveAll();
  //! Docks `bar` on `dockBar` where `rect` (screen) falls; null `rect`: at the end of the last row.
  void DockCommandBar(CKvToolBar* bar, LPCRECT rect, KvDockBar* dockBar);

  //! Takes `bar` out of its dock bar into a small tool window owned by the owner's top-level window,
  //! its top-left corner at `screen`; FALSE when the bar may not float (KV_FLAG_FLOATING).
  BOOL FloatCommandBar(CKvToolBar* bar, CPoint screen);
  BOOL IsFloating(const KvCommandBar* bar) const { return FloatFrameOf(bar) != nullptr; }
  //! The dock bar whose side lies within 8 pixels of `screen`, or null.
  KvDockBar* DockBarAt(CPoint screen) const;
  //! The end of a gripper drag at `screen`: docks the bar on the side there when its flags allow it,
  //! else floats it when it may float, else leaves it; then the owner lays out again.
  void EndDrag(CKvToolBar* bar, CPoint screen);

  //! Sends WM_SIZE (SIZE_RESTORED, client size) to the owner, whose layout repositions the bars.
  void RecalcFrameLayout();
  void RedrawCommandBars();
  //! Shortcuts and Alt/F10 for the menu bar; TRUE when the message was consumed.
  BOOL PreTranslateFrameMessage(MSG* msg);
  //! The owner's messages, before the owner: update UI of every bar (then FALSE, so the owner sees it
  //! too), settings and colour changes.
  BOOL OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  //! The right-click menu over the bars (when enabled in the options): one checked item per toolbar
  //! that shows or hides it, then the customise item, enabled when the owner handles KV_ID_CUSTOMIZE.
  void ShowContextMenu(CPoint screen);
  //! Runs update UI for every bar now.
  void UpdateCommandBars(BOOL disableIfNoHandler);

  //! Shows `menu` as a popup bar and tracks it until it closes. With TPM_RETURNCMD the chosen id (0:
  //! none); otherwise the choice goes to the receiver (else `owner`) as WM_COMMAND and the result is
  //! TRUE when an item was chosen.
  int TrackPopupMenu(CMenu* menu, UINT flags, int x, int y, CWnd* owner, LPCRECT exclude = nullptr,
                     CWnd* cmdReceiver = nullptr);
  //! The modal loop of a shown popup bar: runs until `popup` closes; returns its chosen id.
  static UINT TrackPopupBar(KvPopupBar* popup);

  //! Section "<profile>-Options".
  void SaveOptions(PCXSTR profile);
  void LoadOptions(PCXSTR profile);
  //! Section "<profile>-Controls", binary value "Bar%d" per bar with a non-zero identifier.
  void SaveBarState(PCXSTR profile);
  void LoadBarState(PCXSTR profile);
  KvShortcutManager* GetShortcutManager() { return &m_shortcuts; }

  //! The modal customise sheet (toolbars, keyboard, options); IDCANCEL without running it while
  //! customisation is not enabled.
  INT_PTR ShowCustomizeSheet(CWnd* parent);

  //! The stored state of one bar; FALSE (bar untouched) for damaged data.
  std::vector<BYTE> SaveBar(CKvToolBar* bar) const;
  BOOL LoadBar(CKvToolBar* bar, const BYTE* data, size_t bytes);

 private:
  CKvToolBar* CreateBar(CRuntimeClass* cls, PCXSTR caption, int side);
  void DetachBar(KvCommandBar* bar);
  KvDockBar* DockBarOf(const KvCommandBar* bar) const;
  CWnd* FloatFrameOf(const KvCommandBar* bar) const;
  //! Destroys the tool window of a floating bar that has been docked or removed.
  void EndFloating(const KvCommandBar* bar);

  CWnd* m_site = nullptr;
  BOOL m_customizeHandled = FALSE;
  BOOL m_customization = FALSE;
  KvCommandBarsOptions m_options;
  std::unique_ptr<KvDockBar> m_dockBars[4];
  std::vector<CKvToolBar*> m_bars;  // each holds one reference
  KvMenuBar* m_menuBar = nullptr;
  CRuntimeClass* m_menuBarClass = nullptr;
  KvShortcutManager m_shortcuts;
  struct FloatFrame {
    const KvCommandBar* bar;
    std::unique_ptr<CWnd> frame;
  };
  std::vector<FloatFrame> m_floating;
};
