// COcxDlg: one control instance: its window (a child of the host's window, Windows only), its own
// document (COcxDoc, made with the window), the kernel document the control API works on (its own
// unless another was attached), the panels laid out around the view, the three backgrounds under it,
// the deferred work its window timers run and the set of user timers. Natively there is no window
// layer: a control never gets a window or a document there, but its timer jobs, key filter and
// layout rules run the same.
#pragma once

#include "control/api/COcxDlgPanel.h"
#include "control/api/Tarvo52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>

class CCmdUI;
class CKvCDCBackGroud;
class CKvDockbarManager;
class CKvDwgBackGround;
class CKvImageBackGround;
class KvGisBackGround;
class CKvMenuBarManager;
class COcxDoc;
class CPropManager;
class CPropertyToolBarControl;
class CToolBarManager;
class CWnd;
class KcDbDatabase;
class KvCommandBars;
class KvControlManagers;
class KvControlShell;
class KvDocBase;
class KvPopMenuBarManager;
class KvRulerManager;
class KvScrollManager;
struct tagMSG;

class TARVO52_API COcxDlg {
 public:
  //! The first timer of the numbered user timers; id n runs as timer kUserTimerExBase + n.
  enum : unsigned { kUserTimerId = 24323, kUserTimerExBase = 24324, kUserTimerExLimit = 1000 };
  //! The control's own deferred-work timers (killed with the user timers by KillAllTimers).
  enum : unsigned {
    kDefCommandTimer = 87327,
    kCreateCompleteTimer = 65436,
    kCommandIdTimer = 66572,
    kDeskCommandTimer = 86432,
    kClosePopupTimer = 55533,
  };
  //! The child window ids of the document's view and of the layout tab control.
  enum : unsigned { kViewId = 99998, kLayoutTabId = 99999 };
  //! One-shot timers that hand Enter and Esc, caught in full screen inside the ActiveX shell, to the
  //! command line.
  enum : unsigned { kFullScreenEnterTimer = 12513, kFullScreenEscTimer = 12213 };
  //! The blink tick of the document's animation; the deferred loading of converted tile entities
  //! (retried while the document is busy).
  enum : unsigned { kBlinkTimer = 74567, kLoadTzTimer = 13521 };
  //! Window-part bits of the flags given to CreateChild.
  enum : unsigned long {
    kShowCommandLine = 0x01,
    kShowToolBars = 0x02,
    kShowModelBar = 0x04,
    kShowMenuBar = 0x08,
    kNoBorder = 0x10,
  };
  //! The messages the control window takes from the tile loader: 0x8522 with wParam 0 starts the
  //! deferred loading; 0x8523 carries the online loader's state and error to the status bar.
  enum : unsigned { kLoadTzMessage = 0x8522, kOnlineLoadStateMessage = 0x8523 };
  //! The answer of a command-id owner for an id not its own, and the answer that says the control
  //! was freed while the command ran.
  enum : int { kNotMyCommandId = 291, kControlFreedWhileRunning = 3002 };
  //! The command-line height kept in the profile never goes below this; a height set by the
  //! splitter never below kMinDraggedCommandLineHeight.
  enum : int { kMinCommandLineHeight = 60, kMinDraggedCommandLineHeight = 10 };

  COcxDlg();
  //! Destroys the window when there is one.
  virtual ~COcxDlg();
  COcxDlg(const COcxDlg&) = delete;
  COcxDlg& operator=(const COcxDlg&) = delete;

  //! Creates the control's window as a child of `parent` at `rect` with the window-part bits `flags`,
  //! then its document and the document's view inside it; the document becomes the kernel's active
  //! one unless SetActivateOnCreate(false). False when no window could be made (natively there is no
  //! window layer: always false).
  virtual bool CreateChild(unsigned long flags, int value, CWnd* parent, const RECT& rect);
  //! Lays the children out: the side panels and the command line take their strips of the client
  //! area, then the custom status bar, the layout tabs, rulers and scroll bar; the view gets the rest.
  void RecalcLayout();
  //! The rectangles RecalcLayout gives the panels and the view in a client area (no command bars).
  COcxDlgLayout ComputeLayout(const RECT& client) const;
  //! Kills the control's own timers and every user timer, and empties the user-timer set.
  void KillAllTimers();
  void SetActivateOnCreate(bool on) { m_bActivateOnCreate = on; }

  //! The deferred-work dispatcher of the window's timers; false for an id that is not the control's
  //! (left to default processing).
  bool OnTimer(unsigned id);
  //! Keeps a toolbar, menu or context-menu id (3024-18054) and runs it from timer 66572 10 ms later;
  //! a second id before then replaces the first.
  void OnToolbarCommand(unsigned id);
  unsigned GetPendingCommandId() const { return m_pendingCommandId; }
  //! The command-id owners, asked in turn: toolbars, then the menu bar, then context menus.
  enum CommandIdOwnerSlot { kToolBarIds, kMenuBarIds, kPopupMenuIds, kCommandIdOwnerCount };
  void SetCommandIdOwner(CommandIdOwnerSlot slot, ICOcxDlgCommandIds* owner) { m_commandIdOwners[slot] = owner; }
  //! Asks the owners in turn to set the state of a command id's user interface.
  void OnCommandIdUpdate(CCmdUI* ui);
  //! Swallows Esc and Enter (key down, key up, character) so that neither closes a host dialog; true
  //! when the message was taken.
  bool PreTranslateMessage(tagMSG* msg);
  //! A notification of child `id`: a selection change of the layout tabs switches the layout.
  void OnNotify(unsigned id, int code);
  //! The messages of the tile loader (kLoadTzMessage, kOnlineLoadStateMessage).
  void OnTileLoaderMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  //! A status-bar pane's id (150, 153-158): the status bar toggles it when its window exists; false
  //! for another id.
  bool OnStatusPaneCommand(unsigned id);
  //! Runs one of the fixed commands of the window's own command ids (zoom, pan, undo, open, regen,
  //! previous zoom, plot); false for another id.
  bool OnFixedCommand(unsigned id);
  //! The window's ids of the product's web pages: 161 the issue report, 162 the home page (their
  //! addresses are settings, TarvoDataFields), opened in the default browser; false for another id.
  bool OnWebPageCommand(unsigned id);
  //! Opens a web page for OnWebPageCommand; null: the default browser (natively nothing is opened).
  using WebPageOpener = void (*)(const CString& url);
  static void SetWebPageOpener(WebPageOpener opener);
  //! The check state of a status-bar pane id (150 object snap, 153 ortho, 154 dynamic input, 155
  //! object tracking, 156 lineweights, 157 polar, 158 grid) from the system variables of `database`;
  //! false for any other id.
  static bool GetStatusPaneCheck(unsigned id, KcDbDatabase* database, bool& checked);
  //! "%d%d" of the kernel's two build numbers: the stamp of a saved command-bars state.
  static CString GetBuildText();

  //! The panels around the view (not owned): each is placed by RecalcLayout when shown.
  void SetPanel(COcxDlgPanelSlot slot, COcxDlgPanel* panel) { m_panels[slot] = panel; }
  COcxDlgPanel* GetPanel(COcxDlgPanelSlot slot) const { return m_panels[slot]; }
  //! The jobs of parts plugged in later (not owned; null: none).
  void SetHooks(COcxDlgHooks* hooks) { m_pHooks = hooks; }
  COcxDlgHooks* GetHooks() const { return m_pHooks; }
  //! Shows or hides the command line / the layout tab bar and lays the window out again; nothing
  //! when the panel's flag already matches or it has no window.
  void ShowCommandWindow(bool show);
  void ShowModelBar(bool show);
  //! Shows or hides the status bar and, when it differs, the custom status bar; the window is laid
  //! out again when anything changed.
  void ShowStatusBar(bool show);
  //! Shows (placed first) or hides the separate text window when its visibility differs.
  void ShowDeskCommandWindow(bool show);
  //! The command line's shown flag (false without a command line); whether the separate text window
  //! exists and is shown.
  bool IsCommandWindowShown() const;
  bool IsDeskCommandWindowShown() const;
  //! With the custom text window: the text window over the bottom of the view, 100 pixels high and
  //! at most 800 wide (screen coordinates).
  void PlaceDeskCommandWindow();
  //! The text window toggles from timer 86432 (the command line's F2): false, nothing started, with
  //! the custom text window, without a text window or with the command line hidden.
  bool ToggleDeskCommandWindowLater();
  //! Redraws the window with all its children.
  void RedrawFrame();
  //! Redraws the toolbars and the menu bar of the command bars (nothing without them).
  void RedrawCommandBars();
  //! The command-line splitter's limits: `viewRect` the view's screen rectangle down to the command
  //! line's top, `lineRect` the command line's; false with the command line hidden or windowless.
  bool GetCommandSplitterLimits(COcxDlgTrackSize& viewTrack, COcxDlgTrackSize& lineTrack, RECT& viewRect,
                                RECT& lineRect) const;
  //! The command line's height in pixels (from the profile, at least 60 there).
  int GetCommandLineHeight() const { return m_commandLineHeight; }
  void SetCommandLineHeight(int height) { m_commandLineHeight = height; }
  //! The command-line splitter was dragged to `y`: the command line keeps |its bottom − y| (at least
  //! 10) and the window is laid out again.
  void OnCommandSplitterMoved(int y);
  //! Window-part bits (kShowCommandLine ...): the flags given to CreateChild with the bits the
  //! process-wide defaults force on.
  unsigned long GetUiFlags() const { return m_uiFlags; }
  //! With a UI profile name: the command bars' saved state is loaded when the profile's
  //! "UiSaveViersion" is this build's (a state of another build is ignored) / saved, stamped with
  //! this build. Nothing without a name.
  void LoadUiProfile();
  void SaveUiProfile();
  //! Saves the command-line height and the side panels' widths in the profile (section "Tarvo"), each
  //! raised to its minimum (60, 160, 150).
  void SaveLayoutProfile() const;

  CKvDwgBackGround* GetDwgBackGround() const { return m_pDwgBackGround.get(); }
  CKvImageBackGround* GetImageBackGround() const { return m_pImageBackGround.get(); }
  CKvCDCBackGroud* GetCDCBackGround() const { return m_pCDCBackGround.get(); }
  //! The map under the drawing of a map document, made (and entered into the background) on the
  //! first call; null without a background.
  KvGisBackGround* ShowMap();

  //! The host window the control is a child of; null without a window.
  CWnd* GetParentWindow() const;
  //! The control's rectangle in its parent's client coordinates (its client rectangle without one).
  RECT GetRectInParent() const;
  //! The view's client rectangle; empty without a view window.
  RECT GetViewClientRect() const;
  //! Moves the window to `rect` (its parent's client coordinates) without showing it.
  void MoveTo(const RECT& rect);
  //! Moves the view window to `rect` (the control's client coordinates).
  void MoveViewWindow(const RECT& rect);
  //! The window's client rectangle; empty without a window.
  RECT GetClientRect() const;
  //! The view window's rectangle in screen coordinates; empty without a view window.
  RECT GetViewScreenRect() const;

  //! Full screen: 0 leaves it, 2 toggles, anything else enters. Entering lifts the window out of its
  //! parent as a maximised top-level window (with the Esc-exits switch on, the thread's keyboard hook
  //! watches Esc and Enter); leaving puts it back in the parent at its old place and style.
  void FullScreen(int mode);
  //! Leaves full screen for the keyboard hook; false (nothing changed) while the document runs a
  //! command.
  bool ExitFullScreen();
  bool IsFullScreen() const { return m_bFullScreen; }
  //! The control the host named as this one's parent (not owned, not checked); null by default.
  COcxDlg* GetParentControl() const { return m_pParentControl; }
  void SetParentControl(COcxDlg* parent) { m_pParentControl = parent; }
  //! The window; null before CreateChild and after DestroyControlWindow.
  HWND GetSafeHwnd() const;
  //! Whether the window exists.
  bool HasValidWindow() const;
  void DestroyControlWindow();
  //! Moves the window to `rect` (repainting) and shows it.
  void PlaceAndShow(const RECT& rect);

  //! The kernel document of the control: its own from creation, or the one attached; null before.
  KvDocBase* GetDocument() const { return m_pDoc; }
  //! Attaches another document (not owned); the own document stays.
  void SetDocument(KvDocBase* doc) { m_pDoc = doc; }
  //! The control's own document; null before the window was created.
  COcxDoc* GetOcxDoc() const { return m_pOcxDoc.get(); }
  //! The command line, status bar and layout tabs around the view; null before the window exists.
  KvControlShell* GetShell() const { return m_pShell.get(); }
  //! The managers of the panels and bars, made with the control (their windows with the control's
  //! window); the property combos are made with the document (null before).
  KvRulerManager* GetRulerManager() const;
  KvScrollManager* GetScrollManager() const;
  CKvDockbarManager* GetDockbarManager() const;
  CPropManager* GetPropManager() const;
  CPropertyToolBarControl* GetPropertyToolBarControl() const;
  CToolBarManager* GetToolBarManager() const;
  CKvMenuBarManager* GetMenuBarManager() const;
  KvPopMenuBarManager* GetPopMenuBarManager() const;
  //! The command bars of the window (Windows); null before the window exists and natively.
  KvCommandBars* GetCommandBars() const;

  //! Window timers: (re)starts timer `id` with `elapse` milliseconds / kills it. Without a window
  //! nothing runs.
  void StartWindowTimer(unsigned id, unsigned elapse);
  void StopWindowTimer(unsigned id);
  //! The numbered user timers running (their window timer ids).
  std::set<unsigned>& UserTimers() { return m_userTimers; }

  //! The flags and value given to CreateChild.
  unsigned long GetFlags() const { return m_flags; }
  int GetValue() const { return m_value; }
  //! The toolbar-file list and menu file handed over by Tarvo::CreateTarvo.
  CString m_toolBarFiles;
  CString m_menuFile;

 private:
  struct Window;
  //! The members both window layers set up the same way: the backgrounds and the stored heights.
  void InitMembers();
  //! The window-part bits of `flags` with those the process-wide defaults force on.
  static unsigned long WithDefaultUiBits(unsigned long flags);
  //! The stored command-line height and the side panels' widths fitted to a window of `rect`.
  void FitPanelsTo(const RECT& rect);
  //! The layout's steps before and after the bars docked at the left, right and bottom: the side
  //! panels and the command line; then the custom status bar, the layout tabs, rulers, scroll bar.
  void LayOutSidesAndCommandLine(RECT& r, COcxDlgLayout& out) const;
  void LayOutAroundView(RECT& r, COcxDlgLayout& out) const;
  //! Moves the panels of `layout` into their rectangles.
  void PlacePanels(const COcxDlgLayout& layout);
  void RunPendingCommand();
  void FinishCreation();
  //! A key down and a key up of `key` to the document's command line.
  void FeedKeyToCommandLine(unsigned key);
  //! Runs `command` in the document through the document manager (activate, echo).
  void SendCommand(const CString& command);
  bool LoadTzWhenIdle();
  //! Window layer: `url` in the default browser.
  static void OpenWebPage(const CString& url);
  //! Shows or hides the panel in `slot` when it has a window and its flag differs; true when it did.
  bool ShowPanelIfChanged(COcxDlgPanelSlot slot, bool show);
  void ToggleDeskCommandWindow();
  //! Window layer: redraws the window and all its children.
  void RedrawWindowAndChildren();
  //! Window layer: WM_IDLEUPDATECMDUI to every descendant window.
  void UpdateDescendantCommandUi();

  //! Makes the own document and its view in the window just created.
  bool CreateDocument(int value);
  //! Window layer: the managed parts' windows: the property combos, the menu bar and toolbars (the
  //! saved bar state loaded), the property host, the dock area, rulers and scroll bar.
  void CreateManagedParts(const RECT& client);
  void DeleteDocument();

  std::unique_ptr<Window> m_pWindow;
  std::unique_ptr<COcxDoc> m_pOcxDoc;
  std::unique_ptr<KvControlShell> m_pShell;
  std::unique_ptr<KvControlManagers> m_pManagers;
  KvDocBase* m_pDoc = nullptr;
  bool m_bActivateOnCreate = true;
  bool m_bFullScreen = false;
  COcxDlg* m_pParentControl = nullptr;
  HWND m_fullScreenParent = nullptr;
  RECT m_fullScreenRect{0, 0, 0, 0};

  void EnterFullScreen();
  //! Back into the remembered parent, style and rectangle; the parent is forgotten.
  void RestoreFromFullScreen();
  std::set<unsigned> m_userTimers;
  unsigned long m_flags = 0;
  unsigned long m_uiFlags = 0;
  int m_value = 0;
  int m_commandLineHeight = kMinCommandLineHeight;
  unsigned m_pendingCommandId = 0;
  std::array<COcxDlgPanel*, kPanelSlotCount> m_panels{};
  std::array<ICOcxDlgCommandIds*, kCommandIdOwnerCount> m_commandIdOwners{};
  COcxDlgHooks* m_pHooks = nullptr;
  std::unique_ptr<CKvDwgBackGround> m_pDwgBackGround;
  std::unique_ptr<CKvImageBackGround> m_pImageBackGround;
  std::unique_ptr<CKvCDCBackGroud> m_pCDCBackGround;
  //! After the background, so it leaves it first.
  std::unique_ptr<KvGisBackGround> m_pMapBackGround;
};
