// Windows and message routing: CCmdTarget, CCmdUI, CWnd with its handle map, creation hook and
// subclassing, frame-window shells, CWinThread with the pump, the pre-translate walk and hook, the idle
// pass, window classes and tooltip plumbing.
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxobject.h"
#include "afx/core/afxtypes.h"
#include "afx/win/afxmsg.h"

#include <commctrl.h>

#include <functional>

class CMenu;
class CFont;
class CRgn;
class CDC;
class CDataExchange;

// --- Layout of bars (RepositionBars).
struct AFX_SIZEPARENTPARAMS {
  HDWP hDWP;       //!< null when only querying
  RECT rect;       //!< the space still free; each bar takes its strip from it
  SIZE sizeTotal;  //!< what the bars took together
  BOOL bStretch;   //!< bars stretch across the free side
};

enum { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };

#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_PANE_FIRST 0xE900

// Modal-loop flags of RunModalLoop.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

//! Target of commands and update requests: looks handlers up in its message map.
class AFX_EXT_CLASS CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget();
  ~CCmdTarget() override;

  //! Runs the handler for command `id` with `code` (CN_COMMAND, CN_UPDATE_COMMAND_UI, or a control
  //! code with the message in the high word, MAKELONG(code, WM_NOTIFY) for notifications). With
  //! `handlerInfo` it only says whether a handler exists. TRUE when handled.
  virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  //! Reference count (starts at 1); the last release calls OnFinalRelease, which deletes the object.
  DWORD InternalAddRef();
  DWORD InternalRelease();
  virtual void OnFinalRelease();

  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

 protected:
  //! The first entry of the map chain that handles a window message `message` (also registered ones).
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code) const;

  long m_dwRef = 1;
};

//! State of one user-interface item (menu item, bar button, pane) during update handlers.
class AFX_EXT_CLASS CCmdUI {
 public:
  CCmdUI();
  virtual ~CCmdUI();

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;
  CWnd* m_pOther = nullptr;
  UINT m_nIndexMax = 0;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE);
  virtual void SetText(PCXSTR text);
  //! The handler did not decide: routing goes on to the next target.
  void ContinueRouting() { m_bContinueRouting = TRUE; }
  //! Asks `target` for this item's state. With `disableIfNoHandler`, an item that has neither an update
  //! handler nor a command handler is disabled. TRUE when an update handler ran.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

// CWnd::m_nFlags bits.
#define WF_TOOLTIPS 0x0001
#define WF_TEMPHIDE 0x0002
#define WF_MODALLOOP 0x0004
#define WF_CONTINUEMODAL 0x0008
#define WF_TRACKINGTOOLTIPS 0x0400

class AFX_EXT_CLASS CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)

 public:
  CWnd();
  explicit CWnd(HWND hWnd);  //!< only stores the handle (no map entry): for wrappers such as wndTop
  ~CWnd() override;          //!< destroys a window it still owns
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  bool operator==(const CWnd& w) const { return m_hWnd == w.m_hWnd; }

  static const CWnd wndTop, wndBottom, wndTopMost, wndNoTopMost;

  // --- Life.
  virtual BOOL Create(PCXSTR className, PCXSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      void* createParam = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, PCXSTR className, PCXSTR windowName, DWORD style, int x, int y, int cx, int cy,
                        HWND hWndParent, HMENU idOrMenu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, PCXSTR className, PCXSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  //! Called after the window's last message; classes that own themselves delete `this` here.
  virtual void PostNcDestroy();
  virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
  virtual void PreSubclassWindow();
  //! Makes this object the permanent object of `hWnd` (no subclassing). FALSE when `hWnd` already has one.
  BOOL Attach(HWND hWnd);
  HWND Detach();
  //! Attaches and routes the window's messages through this object (the old procedure becomes the
  //! default one).
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  //! The permanent object of `hWnd`, else a temporary wrapper that lives while the window does; null
  //! for a null handle.
  static CWnd* FromHandle(HWND hWnd);
  //! The permanent object of `hWnd` or null.
  static CWnd* FromHandlePermanent(HWND hWnd);
  //! Deletes temporary wrappers of windows that no longer exist (the idle pass calls it).
  static void DeleteTempMap();

  // --- Messages.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  //! DefWindowProc with the message being handled.
  LRESULT Default();
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  //! A notification of this control, reflected by its parent; TRUE when this control handled it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  //! Offers the message being handled to the permanent object of `hWndChild`.
  static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* result = nullptr);
  virtual BOOL PreTranslateMessage(MSG* msg);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
  }
  //! Sends to every child (and with `deep` their children, depth first); with `permanentOnly` only to
  //! windows with permanent objects, through their WindowProc.
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE,
                                BOOL permanentOnly = FALSE);
  static void SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep,
                                       BOOL permanentOnly);

  // --- Data exchange (dialogs).
  //! Runs DoDataExchange; FALSE when a validation failed (the user was told, the control focused).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* dx);

  // --- Modal loops (dialogs).
  int RunModalLoop(DWORD flags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int result);

  // --- Geometry and state.
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, x, y, w, h, repaint); }
  void MoveWindow(LPCRECT r, BOOL repaint = TRUE) {
    ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
  }
  BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
  }
  void GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
  void GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
  void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
  void ScreenToClient(LPRECT r) const;
  void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
  void ClientToScreen(LPRECT r) const;
  void MapWindowPoints(CWnd* to, LPPOINT pts, UINT count) const {
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, pts, count);
  }
  void MapWindowPoints(CWnd* to, LPRECT r) const {
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(r), 2);
  }
  BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  CWnd* SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, parent ? parent->m_hWnd : nullptr)); }
  CWnd* GetOwner() const;
  void SetOwner(CWnd* owner) { m_hWndOwner = owner ? owner->m_hWnd : nullptr; }
  CWnd* GetTopLevelParent() const;
  CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  int SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, id)); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0) { return ModifyStyle(m_hWnd, remove, add, swpFlags); }
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0) {
    return ModifyStyleEx(m_hWnd, remove, add, swpFlags);
  }
  static BOOL ModifyStyle(HWND hWnd, DWORD remove, DWORD add, UINT swpFlags);
  static BOOL ModifyStyleEx(HWND hWnd, DWORD remove, DWORD add, UINT swpFlags);
  void SetWindowText(PCXSTR text) { ::SetWindowTextW(m_hWnd, afx::W(text)); }
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
  void SetDlgItemText(int id, PCXSTR text) { ::SetDlgItemTextW(m_hWnd, id, afx::W(text)); }
  int GetDlgItemText(int id, CString& text) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendDlgItemMessageW(m_hWnd, id, message, wParam, lParam);
  }
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON icon, BOOL big) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
  }
  //! Centres over `alternateOwner`, else the owner or parent, else the work area.
  void CenterWindow(CWnd* alternateOwner = nullptr);
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(LPCRECT r, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, r, erase); }
  void ValidateRect(LPCRECT r) { ::ValidateRect(m_hWnd, r); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  BOOL RedrawWindow(LPCRECT r = nullptr, CRgn* rgn = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);
  CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
  static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
  virtual BOOL IsFrameWnd() const;
  //! The window a popup of `parent` should be owned by (see the notes in afxwnd.cpp); with `top`, the
  //! top-level window above it is disabled and stored there when it is not the owner itself.
  static CWnd* GetSafeOwner(CWnd* parent = nullptr, HWND* top = nullptr);
  static HWND GetSafeOwner_(HWND parent, HWND* top);
  static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
  static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
  CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
  BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
  void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
  CWnd* GetNextDlgTabItem(CWnd* ctl, BOOL previous = FALSE) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, ctl ? ctl->m_hWnd : nullptr, previous));
  }
  CWnd* GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
  BOOL IsWindowHandle() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }
  BOOL IsChild(const CWnd* w) const { return w && ::IsChild(m_hWnd, w->m_hWnd); }
  CMenu* GetMenu() const;

  // --- Timers and carets.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, elapse, proc); }
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
  void CreateSolidCaret(int w, int h) { ::CreateCaret(m_hWnd, nullptr, w, h); }
  void ShowCaret() { ::ShowCaret(m_hWnd); }
  void HideCaret() { ::HideCaret(m_hWnd); }
  static void DestroyCaret() { ::DestroyCaret(); }

  // --- Bars.
  void RepositionBars(UINT idFirst, UINT idLast, UINT idLeftOver, UINT flag = reposDefault, LPRECT rectParam = nullptr,
                      LPCRECT rectClient = nullptr, BOOL stretch = TRUE);

  // --- Tooltips.
  BOOL EnableToolTips(BOOL enable = TRUE);
  //! Feeds the thread's tooltip control with a mouse message: asks OnToolHitTest of the window under the
  //! point and shows, moves or removes the tool.
  void FilterToolTipMessage(MSG* msg);
  static void CancelToolTips(BOOL keys = FALSE);
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* info) const;

  UINT m_nFlags = 0;
  WNDPROC m_pfnSuper = nullptr;  //!< the procedure messages go to by default
  int m_nModalResult = 0;

  // Default handlers: each passes the message on to DefWindowProc.
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnClose();
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
  afx_msg void OnEnable(BOOL enable);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg void OnSettingChange(UINT flags, PCXSTR section);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;

 protected:
  HWND m_hWndOwner = nullptr;  //!< SetOwner's window; GetOwner falls back to the parent

 private:
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT AfxCallWndProc(CWnd*, HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK AfxCbtFilterHook(int, WPARAM, LPARAM);
  //! After WM_NCDESTROY: drops the map entry and the handle, then PostNcDestroy.
  void FinalNcDestroy();
  bool m_temporary = false;
};

//! The window procedure of every window with a permanent object.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
//! Runs `wnd`'s WindowProc as the message being handled (for Default and reflection).
AFX_EXT_API LRESULT AfxCallWndProc(CWnd* wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

//! The next window the calling thread creates becomes `wnd`'s (before its first message).
AFX_EXT_API void AfxHookWindowCreate(CWnd* wnd);
//! Ends the hook; FALSE when no window was created since AfxHookWindowCreate.
AFX_EXT_API BOOL AfxUnhookWindowCreate();

//! Frame windows: shells with run-time classes, no layout.
class AFX_EXT_CLASS CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd();
  ~CFrameWnd() override;
  BOOL IsFrameWnd() const override;
};

class AFX_EXT_CLASS CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)

 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;
};

//! A user-interface thread: its main window, pump and idle processing.
class AFX_EXT_CLASS CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread();
  ~CWinThread() override;

  CWnd* m_pMainWnd = nullptr;
  DWORD m_nThreadID = 0;
  MSG m_msgCur{};

  //! The main window: this thread's, else the application's.
  virtual CWnd* GetMainWnd();
  //! Base: nothing is translated (the window walk of AfxPreTranslateMessage comes first).
  virtual BOOL PreTranslateMessage(MSG* msg);
  //! Takes one message (waiting for it), pre-translates and dispatches it; FALSE on WM_QUIT, which
  //! is posted again for the loops outside.
  virtual BOOL PumpMessage();
  //! Count 0: WM_IDLEUPDATECMDUI to the thread's top-level windows with permanent objects and their
  //! descendants, then the temporary wrappers of destroyed windows are deleted. Returns FALSE (no more
  //! idle work).
  virtual BOOL OnIdle(LONG count);
  //! FALSE for messages that do not end an idle period (repeated mouse moves, paint, the caret timer).
  virtual BOOL IsIdleMessage(MSG* msg);

 private:
  CPoint m_ptCursorLast{-1, -1};
  UINT m_nMsgLast = 0;
};

//! The calling thread's thread object (created on first use); null once the thread's state of the
//! layer is gone (process exit).
AFX_EXT_API CWinThread* AfxGetThread();
AFX_EXT_API CWnd* AfxGetMainWnd();
AFX_EXT_API BOOL AfxPumpMessage();
//! GetMessageW for message loops of other modules that run the pre-translate walk themselves (they
//! call AfxPreTranslateMessage): the pre-translate hook leaves the message alone, so it is not walked
//! twice. Answers as GetMessageW: > 0 a message, 0 WM_QUIT, -1 an error.
AFX_EXT_API BOOL AfxGetMessage(MSG* msg);
//! The pre-translate walk: from the message's window up through its parents (below the desktop), each
//! permanent object's PreTranslateMessage, first TRUE wins; then the thread's own.
AFX_EXT_API BOOL AfxPreTranslateMessage(MSG* msg);
AFX_EXT_API BOOL AfxIsIdleMessage(MSG* msg);
//! A WH_GETMESSAGE hook on the calling thread that runs the walk for messages a foreign loop takes from
//! the queue (a consumed message becomes WM_NULL) and runs the idle pass when the queue has gone quiet
//! after input, at most every 250 ms. FALSE when it could not be installed.
AFX_EXT_API BOOL AfxInstallPreTranslateHook();
AFX_EXT_API void AfxRemovePreTranslateHook();
//! Switches the hook's idle pass; returns the previous setting.
AFX_EXT_API BOOL AfxEnableIdleUpdates(BOOL enable);

//! Called once per modal loop when it first goes idle with the dialog shown (tests answer dialogs
//! here); empty removes it. Returns the previous hook.
AFX_EXT_API std::function<void(CWnd&)> AfxSetModalHook(std::function<void(CWnd&)> hook);

//! Registers `wc` unless a class of that name exists in its instance; TRUE in both cases.
AFX_EXT_API BOOL AfxRegisterClass(WNDCLASSW* wc);
//! The name of a window class with these attributes, registered on first use; throws
//! CResourceException when registration fails.
AFX_EXT_API PCXSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                       HICON icon = nullptr);

namespace afx {
//! The calling thread's tooltip control (null before the first EnableToolTips).
AFX_EXT_API HWND ThreadToolTip();
}  // namespace afx
