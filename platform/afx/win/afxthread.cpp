// Threads and message loops: the per-thread state, the thread object, the pump, the pre-translate walk
// and its WH_GETMESSAGE hook for foreign loops, the rate-limited idle pass, the creation hook and the
// modal loop.
#include "afx/win/afxwin.h"

#include "afx/win/afxwinstate_p.h"

#include "afx/win/afxgdi.h"

#include "afx/core/afxapp.h"

#include <mutex>
#include <utility>

namespace afx::win {
namespace {

// Destroyed with the thread; `alive` tells a late caller (static destruction at process exit) that
// the state is gone.
struct StateHolder {
  ThreadState state;
  bool alive = true;
  ~StateHolder() {
    if (state.hHookGetMsg) ::UnhookWindowsHookEx(state.hHookGetMsg);
    if (state.hHookCbt) ::UnhookWindowsHookEx(state.hHookCbt);
    alive = false;
  }
};

thread_local StateHolder t_holder;

}  // namespace

ThreadState* State() { return t_holder.alive ? &t_holder.state : nullptr; }

UINT IdleKickMessage() {
  static const UINT message = ::RegisterWindowMessageW(L"KvAfxIdleKick");
  return message;
}

}  // namespace afx::win

using afx::win::State;
using afx::win::ThreadState;

namespace {

constexpr DWORD kIdleIntervalMs = 250;  // at most one idle pass in this time

std::mutex g_modalHookMutex;
std::function<void(CWnd&)> g_modalHook;

bool IsInputMessage(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

void RunIdlePass(ThreadState& s) {
  s.lastIdleTick = ::GetTickCount();
  if (CWinThread* thread = AfxGetThread()) thread->OnIdle(0);
}

void CALLBACK IdleTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  ThreadState* s = State();
  if (s == nullptr) return;
  if (s->idleTimer == id) s->idleTimer = 0;
  if (s->idleEnabled) RunIdlePass(*s);
}

// The kick arrives after the messages that were queued before it, so the input that caused it has been
// dispatched when the pass runs. Passes closer than the interval are postponed with a thread timer.
void OnIdleKick(ThreadState& s) {
  if (!s.idleEnabled) return;
  const DWORD since = ::GetTickCount() - s.lastIdleTick;
  if (since >= kIdleIntervalMs) {
    RunIdlePass(s);
  } else if (s.idleTimer == 0) {
    s.idleTimer = ::SetTimer(nullptr, 0, kIdleIntervalMs - since, &IdleTimerProc);
  }
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  ThreadState* s = State();
  if (code == HC_ACTION && wParam == PM_REMOVE && s != nullptr && s->ownPump == 0) {
    MSG* msg = reinterpret_cast<MSG*>(lParam);
    if (msg->hwnd == nullptr && msg->message == afx::win::IdleKickMessage()) {
      *msg = MSG{nullptr, WM_NULL, 0, 0, msg->time, msg->pt};
      OnIdleKick(*s);
    } else {
      if (IsInputMessage(msg->message)) s->idlePending = true;
      if (AfxPreTranslateMessage(msg)) {
        msg->message = WM_NULL;
        msg->wParam = 0;
        msg->lParam = 0;
      }
      if (s->idlePending && s->idleEnabled && HIWORD(::GetQueueStatus(QS_ALLINPUT)) == 0) {
        s->idlePending = false;
        ::PostThreadMessageW(::GetCurrentThreadId(), afx::win::IdleKickMessage(), 0, 0);
      }
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// --- Creation hook.

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  ThreadState* s = State();
  if (code == HCBT_CREATEWND && s != nullptr && s->pWndInit != nullptr) {
    CWnd* wnd = s->pWndInit;
    s->pWndInit = nullptr;
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    if (wnd->Attach(hWnd)) {
      wnd->PreSubclassWindow();
      auto old =
          reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
      if (old != &AfxWndProc) wnd->m_pfnSuper = old;
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* wnd) {
  ThreadState* s = State();
  if (s == nullptr) return;
  if (s->hHookCbt == nullptr) {
    s->hHookCbt = ::SetWindowsHookExW(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
  }
  s->pWndInit = wnd;
}

BOOL AfxUnhookWindowCreate() {
  ThreadState* s = State();
  if (s == nullptr) return FALSE;
  // The hook is removed every time: a module that created a window may be unloaded afterwards.
  if (s->hHookCbt != nullptr) {
    ::UnhookWindowsHookEx(s->hHookCbt);
    s->hHookCbt = nullptr;
  }
  if (s->pWndInit != nullptr) {
    s->pWndInit = nullptr;
    return FALSE;
  }
  return TRUE;
}

// --- Thread object.

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() : m_nThreadID(::GetCurrentThreadId()) {}
CWinThread::~CWinThread() = default;

CWnd* CWinThread::GetMainWnd() {
  if (m_pMainWnd) return m_pMainWnd;
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

BOOL CWinThread::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWinThread::PumpMessage() {
  ThreadState* s = State();
  if (s) ++s->ownPump;
  const BOOL got = ::GetMessageW(&m_msgCur, nullptr, 0, 0);
  if (s) --s->ownPump;
  if (got <= 0) {
    if (got == 0) ::PostQuitMessage(static_cast<int>(m_msgCur.wParam));
    return FALSE;
  }
  if (m_msgCur.message != WM_KICKIDLE && !AfxPreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageW(&m_msgCur);
  }
  return TRUE;
}

namespace {
// A named callback: 32-bit Windows wants stdcall, which a lambda's conversion does not give.
BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hWnd);
  return TRUE;
}
}  // namespace

BOOL CWinThread::OnIdle(LONG count) {
  if (count != 0) return FALSE;
  std::vector<HWND> tops;
  ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&tops));
  for (HWND top : tops) {
    CWnd* wnd = CWnd::FromHandlePermanent(top);
    if (wnd == nullptr) continue;
    AfxCallWndProc(wnd, top, WM_IDLEUPDATECMDUI, TRUE, 0);
    if (::IsWindow(top)) CWnd::SendMessageToDescendants(top, WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  }
  CWnd::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* msg) {
  // A mouse move that did not move the mouse, or the same move again, does not end idleness.
  if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
    const CPoint pt(msg->pt);
    if (m_ptCursorLast == pt && msg->message == m_nMsgLast) return FALSE;
    m_ptCursorLast = pt;
    m_nMsgLast = msg->message;
    return TRUE;
  }
  return msg->message != WM_PAINT && msg->message != 0x0118;  // 0x0118: the caret-blink timer
}

CWinThread* AfxGetThread() {
  ThreadState* s = State();
  if (s == nullptr) return nullptr;
  if (!s->thread) s->thread = std::make_unique<CWinThread>();
  return s->thread.get();
}

CWnd* AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  if (thread) return thread->GetMainWnd();
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

BOOL AfxPumpMessage() {
  CWinThread* thread = AfxGetThread();
  if (thread) return thread->PumpMessage();
  MSG msg;
  const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
  if (got <= 0) return FALSE;
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
  return TRUE;
}

BOOL AfxGetMessage(MSG* msg) {
  if (msg == nullptr) return -1;
  ThreadState* s = State();
  if (s) ++s->ownPump;
  const BOOL got = ::GetMessageW(msg, nullptr, 0, 0);
  if (s) --s->ownPump;
  return got;
}

BOOL AfxPreTranslateMessage(MSG* msg) {
  if (msg == nullptr) return FALSE;
  HWND desktop = ::GetDesktopWindow();
  for (HWND hWnd = msg->hwnd; hWnd != nullptr && hWnd != desktop; hWnd = ::GetParent(hWnd)) {
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (wnd != nullptr && wnd->PreTranslateMessage(msg)) return TRUE;
  }
  CWinThread* thread = AfxGetThread();
  return thread != nullptr && thread->PreTranslateMessage(msg);
}

BOOL AfxIsIdleMessage(MSG* msg) {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->IsIdleMessage(msg) : TRUE;
}

BOOL AfxInstallPreTranslateHook() {
  ThreadState* s = State();
  if (s == nullptr) return FALSE;
  if (s->hHookGetMsg != nullptr) return TRUE;
  s->hHookGetMsg = ::SetWindowsHookExW(WH_GETMESSAGE, &GetMessageHook, nullptr, ::GetCurrentThreadId());
  return s->hHookGetMsg != nullptr;
}

void AfxRemovePreTranslateHook() {
  ThreadState* s = State();
  if (s == nullptr || s->hHookGetMsg == nullptr) return;
  ::UnhookWindowsHookEx(s->hHookGetMsg);
  s->hHookGetMsg = nullptr;
  if (s->idleTimer) {
    ::KillTimer(nullptr, s->idleTimer);
    s->idleTimer = 0;
  }
}

BOOL AfxEnableIdleUpdates(BOOL enable) {
  ThreadState* s = State();
  if (s == nullptr) return FALSE;
  const BOOL previous = s->idleEnabled;
  s->idleEnabled = enable != FALSE;
  return previous;
}

std::function<void(CWnd&)> AfxSetModalHook(std::function<void(CWnd&)> hook) {
  std::lock_guard<std::mutex> lock(g_modalHookMutex);
  return std::exchange(g_modalHook, std::move(hook));
}

// --- Modal loop.

int CWnd::RunModalLoop(DWORD flags) {
  bool idle = true;
  LONG idleCount = 0;
  bool showIdle = (flags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  bool hookPending = true;
  HWND parent = ::GetParent(m_hWnd);
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
  HWND self = m_hWnd;
  MSG msg{};
  for (;;) {
    while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (showIdle) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showIdle = false;
      }
      if (!(flags & MLF_NOIDLEMSG) && parent != nullptr && idleCount == 0) {
        ::SendMessageW(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
      }
      if (hookPending && (GetStyle() & WS_VISIBLE)) {
        hookPending = false;
        std::function<void(CWnd&)> hook;
        {
          std::lock_guard<std::mutex> lock(g_modalHookMutex);
          hook = g_modalHook;
        }
        if (hook) hook(*this);
        if (!ContinueModal()) goto done;
      }
      if ((flags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++)) idle = false;
    }
    do {
      if (!AfxPumpMessage()) {
        // WM_QUIT ends the loop; AfxPumpMessage has posted it again for the loops outside.
        m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
        return -1;
      }
      if (!::IsWindow(self) || !ContinueModal()) goto done;
      const MSG& cur = AfxGetThread()->m_msgCur;
      if (showIdle && (cur.message == 0x0118 || cur.message == WM_SYSKEYDOWN)) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showIdle = false;
      }
      if (AfxIsIdleMessage(&AfxGetThread()->m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  }
done:
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int result) {
  m_nModalResult = result;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    PostMessage(WM_NULL);
  }
}

// --- Tooltips.

namespace afx {
HWND ThreadToolTip() {
  ThreadState* s = State();
  return s ? s->hToolTip : nullptr;
}
}  // namespace afx

BOOL CWnd::EnableToolTips(BOOL enable) {
  ThreadState* s = State();
  if (s == nullptr) return FALSE;
  if (!enable) {
    if (s->toolHitWnd == m_hWnd) CancelToolTips();
    m_nFlags &= ~WF_TOOLTIPS;
    return TRUE;
  }
  if (s->hToolTip == nullptr || !::IsWindow(s->hToolTip)) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    s->hToolTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
    if (s->hToolTip == nullptr) return FALSE;
    ::SendMessageW(s->hToolTip, TTM_ACTIVATE, FALSE, 0);
  }
  m_nFlags |= WF_TOOLTIPS;
  return TRUE;
}

void CWnd::CancelToolTips(BOOL) {
  ThreadState* s = State();
  if (s == nullptr || s->hToolTip == nullptr) return;
  ::SendMessageW(s->hToolTip, TTM_ACTIVATE, FALSE, 0);
  ::SendMessageW(s->hToolTip, TTM_POP, 0, 0);
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFOW* info) const {
  HWND child = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
  if (child == nullptr || child == m_hWnd) return -1;
  const int id = ::GetDlgCtrlID(child);
  if (id == 0 || id == -1) return -1;
  if (info) {
    info->hwnd = m_hWnd;
    info->uId = reinterpret_cast<UINT_PTR>(child);
    info->uFlags |= TTF_IDISHWND;
    info->lpszText = LPSTR_TEXTCALLBACKW;
  }
  return id;
}

namespace {

void RemoveTool(ThreadState& s) {
  if (s.hToolTip == nullptr || s.toolHitWnd == nullptr) return;
  TOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  // The tool was added under the window it was hit in, with id 0 or its own id; remove every tool.
  const int count = static_cast<int>(::SendMessageW(s.hToolTip, TTM_GETTOOLCOUNT, 0, 0));
  for (int i = count - 1; i >= 0; --i) {
    TOOLINFOW t{};
    t.cbSize = sizeof(t);
    if (::SendMessageW(s.hToolTip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&t))) {
      ::SendMessageW(s.hToolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&t));
    }
  }
  s.toolHitWnd = nullptr;
  s.toolHit = -1;
}

}  // namespace

void CWnd::FilterToolTipMessage(MSG* msg) {
  ThreadState* s = State();
  if (s == nullptr || s->hToolTip == nullptr || msg == nullptr) return;
  const UINT m = msg->message;
  if (m != WM_MOUSEMOVE && m != WM_NCMOUSEMOVE && m != WM_LBUTTONUP && m != WM_RBUTTONUP && m != WM_MBUTTONUP &&
      m != WM_LBUTTONDOWN && m != WM_RBUTTONDOWN && m != WM_MBUTTONDOWN) {
    return;
  }
  // The window under the point that has a permanent object asks its OnToolHitTest.
  POINT screen = msg->pt;
  HWND under = ::WindowFromPoint(screen);
  CWnd* hitWnd = nullptr;
  for (HWND h = under; h != nullptr; h = ::GetParent(h)) {
    hitWnd = FromHandlePermanent(h);
    if (hitWnd != nullptr) break;
  }
  if (hitWnd == nullptr || !(hitWnd->m_hWnd == m_hWnd || ::IsChild(m_hWnd, hitWnd->m_hWnd))) {
    RemoveTool(*s);
    return;
  }
  CPoint client(screen);
  ::ScreenToClient(hitWnd->m_hWnd, &client);
  TOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  const INT_PTR hit = hitWnd->OnToolHitTest(client, &ti);
  if (hit == -1) {
    RemoveTool(*s);
    return;
  }
  if (hit != s->toolHit || hitWnd->m_hWnd != s->toolHitWnd) {
    RemoveTool(*s);
    if (ti.hwnd == nullptr) ti.hwnd = hitWnd->m_hWnd;
    if (!(ti.uFlags & TTF_IDISHWND) && ti.rect.right == 0 && ti.rect.bottom == 0) {
      ::GetClientRect(hitWnd->m_hWnd, &ti.rect);
    }
    ::SendMessageW(s->hToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    ::SendMessageW(s->hToolTip, TTM_ACTIVATE, TRUE, 0);
    s->toolHitWnd = hitWnd->m_hWnd;
    s->toolHit = hit;
  }
  MSG relay = *msg;
  ::SendMessageW(s->hToolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
}
