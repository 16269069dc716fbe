// KvControlShell: the panels of one control window around its view: the command line with the bar
// above it, the separate text window, the status bar, the custom status bar and the model/layout
// tabs (the document's). It
// makes them when the control's window and document exist, plugs them into the control's layout
// slots and takes the control's jobs that belong to them (a tab click, a status-bar button, the
// online loader's state, the text window's toggle, the command line's splitter). The toolbar,
// menu-bar and popup managers plug in beside it through the control's command-id owners and hooks.
// The window steps are in win/; natively the panels are headless and the control gets no window.
#pragma once

#include "control/api/COcxDlgPanel.h"
#include "control/api/Tarvo52Export.h"
#include "control/window/KvSplitterWnd.h"

#include <memory>

class CCmdChildDlg;
class CCmdWindowSplitterWnd;
class CCustomStatusBarDlg;
class CKvDeskCmdDialog;
class CLayoutControl;
class COcxDlg;
class COcxDoc;
class CTarvoStatusBar;
class CWnd;

class TARVO52_API KvControlShell : public COcxDlgHooks, public IKvSplitterOwner {
 public:
  //! `control` and `doc` (not owned) are the control and its own document. Makes the panels' objects
  //! (no windows yet); the text window only when a text window is switched on and the control does
  //! not run in a browser or a service.
  KvControlShell(COcxDlg& control, COcxDoc& doc);
  ~KvControlShell() override;
  KvControlShell(const KvControlShell&) = delete;
  KvControlShell& operator=(const KvControlShell&) = delete;

  //! The layout tabs' window in `client` of `parent` (the control's window), shown per the control's
  //! tab bit. Before the view is made.
  void CreateTabs(CWnd* parent, const RECT& client);
  //! The command line with its bar, the text window and the status bar, in `parent`, shown per the
  //! control's bits and the process-wide defaults; the panels enter the control's layout slots.
  void CreatePanels(CWnd* parent);
  //! Fills the tabs from the drawing's layouts (the last step of the window's making).
  void ReloadTabs();
  //! The tab bar's scroll bar becomes the control's horizontal scroll bar: the scroll manager sets
  //! its position and dragging its thumb moves the view.
  void ConnectTabScrollBar();

  CCmdChildDlg* GetCommandLine() const { return m_pCommandLine.get(); }
  CTarvoStatusBar* GetStatusBar() const { return m_pStatusBar.get(); }
  CKvDeskCmdDialog* GetDeskCommandWindow() const { return m_pDeskCommand.get(); }
  //! The custom status bar; null unless switched on (or the control runs without its status bar).
  CCustomStatusBarDlg* GetCustomStatusBar() const { return m_pCustomStatus.get(); }
  CLayoutControl* GetLayoutTabs() const;

  // COcxDlgHooks: the jobs of these panels.
  void OnlineLoadState(std::uintptr_t state, std::intptr_t error) override;
  void LayoutTabSelChanged() override;
  void ToggleStatusPane(unsigned id) override;
  //! The control's context menus: whether one is open, forgetting it, closing every open popup.
  bool IsTrackingOpenPopup() override;
  void ForgetTrackedPopup() override;
  void ClosePopups() override;
  //! Window half: the command bars' options, customised controls and keyboard shortcuts.
  bool SaveBarState(const CString& profileName) override;
  bool LoadBarState(const CString& profileName) override;

  //! Window half: a window's screen rectangle (empty without one); whether it is the active window;
  //! moves it to `rect` in screen coordinates (its parent's client coordinates for a child).
  static RECT ScreenRectOf(HWND wnd);
  static bool IsActiveWindow(HWND wnd);
  static void MoveScreenWindow(HWND wnd, const RECT& rect);

  // IKvSplitterOwner: the bar above the command line.
  bool GetSplitPanes(RECT& first, RECT& second, KvPaneLimits& firstLimits, KvPaneLimits& secondLimits) override;
  void OnSplitterMoved(int x, int y) override;

 private:
  struct Panels;
  //! Window half: the command line's bar in `parent`, handed to the command line.
  void CreateCommandSplitter(CWnd* parent);
  void CreateCommandLine(CWnd* parent);
  void CreateStatusBar(CWnd* parent);
  void CreateCustomStatusBar(CWnd* parent);

  COcxDlg& m_control;
  COcxDoc& m_doc;
  // The bar outlives the command line, which shows, hides and moves it.
  std::unique_ptr<CCmdWindowSplitterWnd> m_pSplitter;
  std::unique_ptr<CCmdChildDlg> m_pCommandLine;
  std::unique_ptr<CKvDeskCmdDialog> m_pDeskCommand;
  std::unique_ptr<CTarvoStatusBar> m_pStatusBar;
  std::unique_ptr<CCustomStatusBarDlg> m_pCustomStatus;
  std::unique_ptr<Panels> m_pPanels;
};
