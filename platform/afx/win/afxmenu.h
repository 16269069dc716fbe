// Menus: a wrapper of HMENU and popup tracking (with a seam that lets tests answer popups).
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxobject.h"
#include "afx/core/afxtypes.h"

#include <functional>
#include <optional>

class CWnd;

class AFX_EXT_CLASS CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)

 public:
  CMenu();
  ~CMenu() override;  //!< destroys a menu it owns
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }

  BOOL CreateMenu() { return Attach(::CreateMenu()); }
  BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
  //! From the resource chain (AfxFindResourceHandle with RT_MENU).
  BOOL LoadMenu(UINT id);
  BOOL LoadMenu(PCXSTR name);
  BOOL DestroyMenu();
  BOOL Attach(HMENU h);
  HMENU Detach();
  static CMenu* FromHandle(HMENU h);

  BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, PCXSTR text = nullptr) {
    return ::AppendMenuW(m_hMenu, flags, idOrPopup, afx::W(text));
  }
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, PCXSTR text = nullptr) {
    return ::InsertMenuW(m_hMenu, position, flags, idOrPopup, afx::W(text));
  }
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, PCXSTR text = nullptr) {
    return ::ModifyMenuW(m_hMenu, position, flags, idOrPopup, afx::W(text));
  }
  BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
  BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
  CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
  UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
  int GetMenuString(UINT item, CString& text, UINT flags) const;
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
  UINT EnableMenuItem(UINT item, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable)); }
  UINT CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }

  //! Shows the popup at (x, y) in screen coordinates. With TPM_RETURNCMD returns the chosen id (0 when
  //! dismissed); otherwise the choice goes to `owner` as WM_COMMAND and the result is TRUE.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

 private:
  bool m_temporary = false;
};

//! Answers TrackPopupMenu in place of the system (tests): given the menu, flags, point and owner, the
//! chosen id (0: dismissed), or nothing to let the system show the popup. Returns the previous hook.
typedef std::function<std::optional<UINT>(CMenu& menu, UINT flags, CPoint pt, CWnd* owner)> AfxPopupMenuHook;
AFX_EXT_API AfxPopupMenuHook AfxSetPopupMenuHook(AfxPopupMenuHook hook);
