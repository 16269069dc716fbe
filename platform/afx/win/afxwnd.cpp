// CWnd: the handle map (permanent objects and temporary wrappers), the creation hook, subclassing,
// message dispatch through the maps with reflection to controls, and the thin Win32 wrappers.
#include "afx/win/afxwin.h"

#include "afx/win/afxwinstate_p.h"

#include "afx/core/afxexcept.h"
#include "afx/core/afxhost.h"
#include "afx/core/afxstate.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

// Process-wide, since a window may be reached from any module of the process. Temporary wrappers
// stay until their window is gone (the idle pass prunes them), so a CWnd* kept across messages
// stays valid while its window exists.
struct HandleMap {
  std::mutex mutex;
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
};

HandleMap& Map() {
  static HandleMap* map = new HandleMap;  // never destroyed: windows may outlive static destruction
  return *map;
}

}  // namespace

namespace afx::msg {
CWnd* WndFromHandle(HWND hWnd) { return CWnd::FromHandle(hWnd); }
}  // namespace afx::msg

CWnd::CWnd() = default;
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

CWnd::~CWnd() {
  if (m_hWnd == nullptr || m_temporary) return;
  if (FromHandlePermanent(m_hWnd) == this) {
    // The object goes first: the window must not call into it any more.
    DestroyWindow();
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  HandleMap& map = Map();
  std::lock_guard<std::mutex> lock(map.mutex);
  auto it = map.permanent.find(hWnd);
  return it == map.permanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  HandleMap& map = Map();
  std::lock_guard<std::mutex> lock(map.mutex);
  if (auto it = map.permanent.find(hWnd); it != map.permanent.end()) return it->second;
  auto& slot = map.temporary[hWnd];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = hWnd;
    slot->m_temporary = true;
  }
  return slot.get();
}

void CWnd::DeleteTempMap() {
  HandleMap& map = Map();
  std::lock_guard<std::mutex> lock(map.mutex);
  for (auto it = map.temporary.begin(); it != map.temporary.end();) {
    if (!::IsWindow(it->first)) {
      it = map.temporary.erase(it);
    } else {
      ++it;
    }
  }
}

BOOL CWnd::Attach(HWND hWnd) {
  if (hWnd == nullptr || m_hWnd != nullptr) return FALSE;
  HandleMap& map = Map();
  std::lock_guard<std::mutex> lock(map.mutex);
  if (map.permanent.count(hWnd)) return FALSE;
  map.permanent[hWnd] = this;
  m_hWnd = hWnd;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd == nullptr) return nullptr;
  HandleMap& map = Map();
  std::lock_guard<std::mutex> lock(map.mutex);
  auto it = map.permanent.find(hWnd);
  if (it != map.permanent.end() && it->second == this) map.permanent.erase(it);
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  auto old =
      reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  if (old != &AfxWndProc) m_pfnSuper = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  HWND hWnd = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return hWnd != nullptr && SubclassWindow(hWnd);
}

HWND CWnd::UnsubclassWindow() {
  if (m_hWnd == nullptr) return nullptr;
  if (m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& cs) {
  if (cs.lpszClass == nullptr) {
    cs.lpszClass = afx::W(
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)));
  }
  return TRUE;
}

BOOL CWnd::Create(PCXSTR className, PCXSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* createParam) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, createParam);
}

BOOL CWnd::CreateEx(DWORD exStyle, PCXSTR className, PCXSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, PCXSTR className, PCXSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND hWndParent, HMENU idOrMenu, LPVOID param) {
  if (m_hWnd != nullptr) return FALSE;
  CREATESTRUCTW cs{};
  cs.dwExStyle = exStyle;
  cs.lpszClass = afx::W(className);
  cs.lpszName = afx::W(windowName);
  cs.style = style;
  cs.x = x;
  cs.y = y;
  cs.cx = cx;
  cs.cy = cy;
  cs.hwndParent = hWndParent;
  cs.hMenu = idOrMenu;
  cs.hInstance = ::GetModuleHandleW(nullptr);
  cs.lpCreateParams = param;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  AfxUnhookWindowCreate();
  if (hWnd == nullptr) {
    // A window that failed in WM_CREATE is already destroyed (and detached through WM_NCDESTROY).
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

void CWnd::FinalNcDestroy() {
  if (m_nFlags & WF_TOOLTIPS) {
    if (afx::win::ThreadState* s = afx::win::State(); s && s->toolHitWnd == m_hWnd) {
      CancelToolTips();
      s->toolHitWnd = nullptr;
      s->toolHit = -1;
    }
  }
  if (m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  Detach();
  PostNcDestroy();
}

// --- Dispatch.

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  if (wnd == nullptr) return ::DefWindowProcW(hWnd, message, wParam, lParam);
  return AfxCallWndProc(wnd, hWnd, message, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  afx::win::ThreadState* state = afx::win::State();
  MSG saved{};
  if (state) {
    saved = state->lastSent;
    state->lastSent = MSG{hWnd, message, wParam, lParam, 0, {0, 0}};
  }
  LRESULT result = 0;
  // No exception may leave a window procedure: the system's frames in between cannot unwind.
  try {
    result = wnd->WindowProc(message, wParam, lParam);
  } catch (CException& e) {
    AfxOutputDebugString(CString(u"Exception in a window procedure: ") + e.GetErrorMessage());
    if (message == WM_CREATE) result = -1;
  } catch (...) {
    AfxOutputDebugString(u"Exception in a window procedure");
    if (message == WM_CREATE) result = -1;
  }
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == wnd) wnd->FinalNcDestroy();
  if (state) state->lastSent = saved;
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  afx::win::ThreadState* state = afx::win::State();
  if (state == nullptr) return 0;
  const MSG& m = state->lastSent;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

namespace {

// The control a WM_DRAWITEM / WM_MEASUREITEM / WM_COMPAREITEM / WM_DELETEITEM is about (null for menus).
HWND OwnerDrawControl(HWND parent, UINT message, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      return dis->CtlType == ODT_MENU ? nullptr : dis->hwndItem;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      return mis->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(parent, static_cast<int>(mis->CtlID));
    }
    case WM_COMPAREITEM:
      return reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    case WM_DELETEITEM:
      return reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem;
    default:
      return nullptr;
  }
}

}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  BOOL handled = FALSE;
  if (message == WM_COMMAND) {
    handled = OnCommand(wParam, lParam);
    result = 1;
  } else if (message == WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    handled = nm != nullptr && nm->hwndFrom != nullptr && OnNotify(wParam, lParam, &result);
  } else if (message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_COMPAREITEM ||
             message == WM_DELETEITEM) {
    if (HWND ctl = OwnerDrawControl(m_hWnd, message, lParam)) handled = ReflectLastMsg(ctl, &result);
  } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    HWND ctl = reinterpret_cast<HWND>(lParam);
    handled = ReflectLastMsg(ctl, &result);
    if (!handled) {
      if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_CTLCOLOR, 0)) {
        AFX_MSGCALL call{message, wParam, lParam, 0, static_cast<int>(message - WM_CTLCOLORMSGBOX), nullptr, 0};
        handled = e->pfn(this, call);
        result = call.lResult;
      }
    }
  }
  if (!handled && message != WM_COMMAND && message != WM_NOTIFY) {
    if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0)) {
      AFX_MSGCALL call{message, wParam, lParam, 0, 0, nullptr, 0};
      handled = e->pfn(this, call);
      result = call.lResult;
    }
  }
  if (handled && pResult) *pResult = result;
  return handled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  HWND ctl = reinterpret_cast<HWND>(lParam);
  int code = HIWORD(wParam);
  if (ctl == nullptr) {
    if (id == 0) return FALSE;
    code = CN_COMMAND;  // menus (0) and accelerators (1) are both commands
  } else {
    if (ReflectLastMsg(ctl)) return TRUE;  // the control handled its own notification
    if (id == 0) return FALSE;
  }
  return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (ReflectLastMsg(nm->hwndFrom, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, nm};
  const int code = static_cast<int>(MAKELONG(static_cast<WORD>(nm->code), WM_NOTIFY));
  return OnCmdMsg(static_cast<UINT>(nm->idFrom), code, &notify, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* child = FromHandlePermanent(hWndChild);
  afx::win::ThreadState* state = afx::win::State();
  if (child == nullptr || state == nullptr) return FALSE;
  const MSG m = state->lastSent;
  return child->OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    const int code = static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND));
    if (!OnCmdMsg(0, code, nullptr, nullptr)) return FALSE;
    if (pResult) *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    LRESULT local = 0;
    AFX_NOTIFY notify{pResult ? pResult : &local, nm};
    const int code = static_cast<int>(MAKELONG(static_cast<WORD>(nm->code), WM_REFLECT_BASE + WM_NOTIFY));
    return OnCmdMsg(0, code, &notify, nullptr);
  }
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_REFLECT_BASE + WM_CTLCOLOR, 0);
    if (e == nullptr) return FALSE;
    AFX_MSGCALL call{message, wParam, lParam, 0, static_cast<int>(message - WM_CTLCOLORMSGBOX), nullptr, 0};
    if (!e->pfn(this, call)) return FALSE;
    if (pResult) *pResult = call.lResult;
    return TRUE;
  }
  // Other reflected messages (owner draw, scrolling) go to ON_MESSAGE(WM_REFLECT_BASE + message) entries;
  // control classes override OnChildNotify for their DrawItem / MeasureItem.
  return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG* msg) {
  if (m_nFlags & WF_TOOLTIPS) FilterToolTipMessage(msg);
  return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL permanentOnly) {
  SendMessageToDescendants(m_hWnd, message, wParam, lParam, deep, permanentOnly);
}

void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep,
                                    BOOL permanentOnly) {
  // Children are listed first: a handler may create or destroy windows while the messages go out.
  std::vector<HWND> children;
  for (HWND child = ::GetTopWindow(hWnd); child; child = ::GetNextWindow(child, GW_HWNDNEXT)) children.push_back(child);
  for (HWND child : children) {
    if (!::IsWindow(child)) continue;
    if (!permanentOnly) {
      ::SendMessageW(child, message, wParam, lParam);
    } else if (CWnd* wnd = FromHandlePermanent(child)) {
      AfxCallWndProc(wnd, child, message, wParam, lParam);
    }
    if (deep && ::IsWindow(child)) SendMessageToDescendants(child, message, wParam, lParam, deep, permanentOnly);
  }
}

// --- Default handlers.

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSettingChange(UINT, PCXSTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

// CWnd's own map is empty: the default handlers above are there for derived classes to call.
const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

// --- Geometry, state and text.

void CWnd::ScreenToClient(LPRECT r) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(r));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(r) + 1);
}

void CWnd::ClientToScreen(LPRECT r) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(r));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(r) + 1);
}

CWnd* CWnd::GetOwner() const {
  if (m_hWndOwner) return FromHandle(m_hWndOwner);
  return GetParent();
}

CWnd* CWnd::GetTopLevelParent() const {
  HWND top = m_hWnd;
  for (HWND up = top; up; up = ::GetParent(up)) {
    top = up;
    if (!(::GetWindowLongW(up, GWL_STYLE) & WS_CHILD)) break;
  }
  return FromHandle(top);
}

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD remove, DWORD add, UINT swpFlags) {
  const DWORD style = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
  const DWORD next = (style & ~remove) | add;
  if (style == next) return FALSE;
  ::SetWindowLongW(hWnd, GWL_STYLE, static_cast<LONG>(next));
  if (swpFlags)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD remove, DWORD add, UINT swpFlags) {
  const DWORD style = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
  const DWORD next = (style & ~remove) | add;
  if (style == next) return FALSE;
  ::SetWindowLongW(hWnd, GWL_EXSTYLE, static_cast<LONG>(next));
  if (swpFlags)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
  return TRUE;
}

void CWnd::GetWindowText(CString& text) const {
  const int n = ::GetWindowTextLengthW(m_hWnd);
  if (n <= 0) {
    text.Empty();
    return;
  }
  PXSTR buf = text.GetBufferSetLength(n);
  const int got = ::GetWindowTextW(m_hWnd, afx::W(buf), n + 1);
  text.ReleaseBuffer(got < 0 ? 0 : got);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  HWND item = ::GetDlgItem(m_hWnd, id);
  if (item == nullptr) {
    text.Empty();
    return 0;
  }
  CWnd(item).GetWindowText(text);
  return text.GetLength();
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT area{};
  HWND center = alternateOwner ? alternateOwner->m_hWnd : nullptr;
  const bool child = (GetStyle() & WS_CHILD) != 0;
  if (center == nullptr) center = child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
  if (center != nullptr && !child) {
    ::GetWindowRect(center, &area);
  } else if (center != nullptr) {
    ::GetClientRect(center, &area);
  } else {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT me{};
  ::GetWindowRect(m_hWnd, &me);
  const int w = me.right - me.left, h = me.bottom - me.top;
  const int x = (area.left + area.right - w) / 2, y = (area.top + area.bottom - h) / 2;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::IsFrameWnd() const { return FALSE; }

HWND CWnd::GetSafeOwner_(HWND hParent, HWND* pTop) {
  HWND hWnd = hParent;
  if (hWnd == nullptr) {
    CWnd* main = AfxGetMainWnd();
    hWnd = main ? main->m_hWnd : nullptr;
  }
  // A popup cannot be owned by a child window: go up to the first window that is not a child.
  while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
  HWND top = hWnd;
  for (HWND up = hWnd; up; up = ::GetParent(up)) top = up;
  if (hParent == nullptr && hWnd != nullptr) hWnd = ::GetLastActivePopup(hWnd);
  if (pTop != nullptr) {
    if (top != nullptr && ::IsWindowEnabled(top) && top != hWnd) {
      *pTop = top;
      ::EnableWindow(top, FALSE);
    } else {
      *pTop = nullptr;
    }
  }
  return hWnd;
}

CWnd* CWnd::GetSafeOwner(CWnd* parent, HWND* top) {
  return FromHandle(GetSafeOwner_(parent ? parent->m_hWnd : nullptr, top));
}

// --- Bars layout.

void CWnd::RepositionBars(UINT idFirst, UINT idLast, UINT idLeftOver, UINT flag, LPRECT rectParam, LPCRECT rectClient,
                          BOOL stretch) {
  AFX_SIZEPARENTPARAMS layout{};
  layout.bStretch = stretch;
  if (rectClient) {
    layout.rect = *rectClient;
  } else {
    ::GetClientRect(m_hWnd, &layout.rect);
  }
  const bool query = (flag & ~reposNoPosLeftOver) == reposQuery;
  layout.hDWP = query ? nullptr : ::BeginDeferWindowPos(8);
  HWND leftOver = nullptr;
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
    if (id == idLeftOver) {
      leftOver = child;
    } else if (id >= idFirst && id <= idLast && FromHandlePermanent(child) != nullptr) {
      ::SendMessageW(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
  }
  if (query) {
    if (rectParam) {
      if (stretch) {
        *rectParam = layout.rect;
      } else {
        *rectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
      }
    }
    return;
  }
  if ((flag & ~reposNoPosLeftOver) == reposExtra && rectParam) {
    layout.rect.left += rectParam->left;
    layout.rect.top += rectParam->top;
    layout.rect.right -= rectParam->right;
    layout.rect.bottom -= rectParam->bottom;
  }
  if (leftOver != nullptr && !(flag & reposNoPosLeftOver) && layout.hDWP) {
    // The rectangle is in this window's client coordinates, which are the child's parent coordinates.
    layout.hDWP = ::DeferWindowPos(layout.hDWP, leftOver, nullptr, layout.rect.left, layout.rect.top,
                                   layout.rect.right - layout.rect.left, layout.rect.bottom - layout.rect.top,
                                   SWP_NOACTIVATE | SWP_NOZORDER);
  }
  if (layout.hDWP) ::EndDeferWindowPos(layout.hDWP);
}

// --- Window classes.

BOOL AfxRegisterClass(WNDCLASSW* wc) {
  if (wc == nullptr) return FALSE;
  WNDCLASSW existing{};
  if (::GetClassInfoW(wc->hInstance, wc->lpszClassName, &existing)) return TRUE;
  return ::RegisterClassW(wc) != 0;
}

PCXSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  static std::mutex mutex;
  static auto* names = new std::vector<std::unique_ptr<CString>>;  // the returned texts live as long as the process
  CString name;
  name.Format(u"Afx:%p:%x:%p:%p:%p", static_cast<void*>(afx::ThisModule()), classStyle, static_cast<void*>(cursor),
              static_cast<void*>(background), static_cast<void*>(icon));
  std::lock_guard<std::mutex> lock(mutex);
  for (const auto& n : *names) {
    if (*n == name) return n->GetString();
  }
  WNDCLASSW wc{};
  // Global: windows of these classes are created from any module of the process.
  wc.style = classStyle | CS_GLOBALCLASS;
  wc.lpfnWndProc = &::DefWindowProcW;
  wc.hInstance = afx::ThisModule();
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = afx::W(name.GetString());
  if (!AfxRegisterClass(&wc)) AfxThrowResourceException();
  names->push_back(std::make_unique<CString>(name));
  return names->back()->GetString();
}

// --- Frame shells.

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;
BOOL CFrameWnd::IsFrameWnd() const { return TRUE; }

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;
