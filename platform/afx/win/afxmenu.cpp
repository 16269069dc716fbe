// Menus: ownership, text queries and popup tracking.
#include "afx/win/afxmenu.h"

#include "afx/win/afxwin.h"

#include "afx/core/afxstate.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {
std::mutex g_popupHookMutex;
AfxPopupMenuHook g_popupHook;
}  // namespace

AfxPopupMenuHook AfxSetPopupMenuHook(AfxPopupMenuHook hook) {
  std::lock_guard<std::mutex> lock(g_popupHookMutex);
  return std::exchange(g_popupHook, std::move(hook));
}

CMenu::CMenu() = default;
CMenu::~CMenu() {
  if (!m_temporary) DestroyMenu();
}

BOOL CMenu::LoadMenu(PCXSTR name) {
  HINSTANCE inst = AfxFindResourceHandle(name, afx::U(RT_MENU));
  return Attach(::LoadMenuW(inst, afx::W(name)));
}

BOOL CMenu::LoadMenu(UINT id) {
  return LoadMenu(reinterpret_cast<PCXSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id))));
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  return ::DestroyMenu(Detach());
}

BOOL CMenu::Attach(HMENU h) {
  if (h == nullptr || m_hMenu != nullptr) return FALSE;
  m_hMenu = h;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  m_hMenu = nullptr;
  return h;
}

CMenu* CMenu::FromHandle(HMENU h) {
  if (h == nullptr) return nullptr;
  static std::mutex mutex;
  static auto* temps = new std::unordered_map<HMENU, std::unique_ptr<CMenu>>;
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = (*temps)[h];
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->m_hMenu = h;
    slot->m_temporary = true;
  }
  return slot.get();
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  const int n = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
  if (n <= 0) {
    text.Empty();
    return 0;
  }
  PXSTR buf = text.GetBufferSetLength(n);
  const int got = ::GetMenuStringW(m_hMenu, item, afx::W(buf), n + 1, flags);
  text.ReleaseBuffer(got < 0 ? 0 : got);
  return text.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  AfxPopupMenuHook hook;
  {
    std::lock_guard<std::mutex> lock(g_popupHookMutex);
    hook = g_popupHook;
  }
  if (hook) {
    if (std::optional<UINT> chosen = hook(*this, flags, CPoint(x, y), owner)) {
      if (flags & TPM_RETURNCMD) return static_cast<BOOL>(*chosen);
      if (*chosen != 0 && owner != nullptr && !(flags & TPM_NONOTIFY)) owner->PostMessage(WM_COMMAND, *chosen);
      return TRUE;
    }
  }
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
