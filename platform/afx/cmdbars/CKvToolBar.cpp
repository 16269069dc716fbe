// Toolbars and the menu bar.
#include "afx/cmdbars/CKvToolBar.h"

#include "afx/cmdbars/KvCommandBars.h"
#include "afx/cmdbars/KvMenuBar.h"
#include "afx/cmdbars/KvPopupBar.h"

#include "afx/win/afxmenu.h"

IMPLEMENT_DYNCREATE(CKvToolBar, KvCommandBar)

CKvToolBar::CKvToolBar() = default;
CKvToolBar::~CKvToolBar() = default;

BOOL CKvToolBar::CreateToolBar(CWnd* dockBar) {
  if (!CreateBarWindow(dockBar, WS_CHILD | WS_CLIPSIBLINGS, 0)) return FALSE;
  EnableToolTips(TRUE);
  return TRUE;
}

CKvToolBar* CKvToolBar::Clone(BOOL recursive) {
  CObject* object = GetRuntimeClass()->CreateObject();
  auto* bar = dynamic_cast<CKvToolBar*>(object);
  if (bar == nullptr) {
    delete object;
    return nullptr;
  }
  bar->Copy(this, recursive);
  return bar;
}

void CKvToolBar::Copy(CKvToolBar* source, BOOL recursive) {
  if (source == nullptr) return;
  m_title = source->m_title;
  m_barId = source->m_barId;
  m_dockFlags = source->m_dockFlags;
  m_pCommandBars = source->m_pCommandBars;
  m_controls.RemoveAll();
  if (!recursive) return;
  KvControls* from = source->GetControls();
  for (int i = 0; i < from->GetCount(); ++i) {
    const KvControl* c = from->GetAt(i);
    KvControl* copy = m_controls.Add(c->GetType(), c->GetID());
    copy->CopyFrom(*c, recursive);
    copy->SetCustomWindow(c->GetCustomWindow());
  }
}

// --- KvMenuBar.

IMPLEMENT_DYNCREATE(KvMenuBar, CKvToolBar)

KvMenuBar::KvMenuBar() = default;
KvMenuBar::~KvMenuBar() = default;

BOOL KvMenuBar::LoadMenu(CMenu* menu) {
  if (menu == nullptr || menu->m_hMenu == nullptr) return FALSE;
  m_controls.RemoveAll();
  bool group = false;
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int i = 0; i < count; ++i) {
    const UINT state = menu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      group = true;
      continue;
    }
    CString text;
    menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    HMENU sub = ::GetSubMenu(menu->m_hMenu, i);
    KvControl* c = sub ? m_controls.Add(KV_CONTROL_POPUP, 0, text)
                       : m_controls.Add(KV_CONTROL_BUTTON, menu->GetMenuItemID(i), text);
    c->SetStyle(KV_BUTTON_CAPTION);
    c->SetBeginGroup(group);
    group = false;
    if (sub) {
      c->GetDropDown()->SetCommandBars(m_pCommandBars);
      c->GetDropDown()->LoadMenuItems(CMenu::FromHandle(sub));
    }
  }
  RefreshMenu();
  return TRUE;
}

void KvMenuBar::RefreshMenu() {
  if (m_hWnd == nullptr) return;
  LayoutControls();
  Invalidate();
  if (m_pCommandBars) m_pCommandBars->RecalcFrameLayout();
}

void KvMenuBar::OpenPopup(int index) {
  KvControl* c = m_controls.GetAt(index);
  if (c && c->GetType() == KV_CONTROL_POPUP) ExecuteControl(c);
}

CSize KvMenuBar::ControlSize(HDC dc, const KvControl& control) const {
  if (control.GetType() == KV_CONTROL_CUSTOM) return KvCommandBar::ControlSize(dc, control);
  const CSize text = kvbars::TextExtent(dc, control.GetCaption());
  return m_horizontal ? CSize(text.cx + 14, text.cy + 8) : CSize(text.cy + 8, text.cx + 14);
}

CKvToolBar* KvMenuBar::Clone(BOOL recursive) { return CKvToolBar::Clone(recursive); }
