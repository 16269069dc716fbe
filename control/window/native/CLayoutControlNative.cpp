// The layout tabs natively: the tabs as a headless list of labels and stored texts with a selection.
#include "control/window/CLayoutControl.h"

#include <vector>

struct CLayoutControl::Window {
  struct Tab {
    CString label;
    CString stored;
  };
  bool created = false;
  std::vector<Tab> tabs;
  int current = -1;
};

CLayoutControl::CLayoutControl(KvDocArx* doc) : m_pDoc(doc), m_pWindow(std::make_unique<Window>()) {}

CLayoutControl::~CLayoutControl() = default;

bool CLayoutControl::CreateTabs(const RECT& /*rect*/, CWnd* /*parent*/, bool /*scrollBar*/) {
  m_pWindow->created = true;
  return true;
}

void CLayoutControl::MoveTabs(int, int, int, int) {}
void CLayoutControl::SetShown(int shown) { m_nShown = shown; }
HWND CLayoutControl::GetSafeHwnd() const { return nullptr; }

HWND CLayoutControl::GetScrollBarWindow() const { return nullptr; }

void CLayoutControl::SetThumbTrack(std::function<void(int)> /*onThumbTrack*/) {}
int CLayoutControl::GetTabHeight() const { return 0; }
bool CLayoutControl::TabsExist() const { return m_pWindow->created; }

void CLayoutControl::DeleteTabs() {
  m_pWindow->tabs.clear();
  m_pWindow->current = -1;
}

void CLayoutControl::InsertTab(int index, const CString& label, const CString& stored) {
  auto& tabs = m_pWindow->tabs;
  const auto at = index < 0 || index > static_cast<int>(tabs.size()) ? tabs.end() : tabs.begin() + index;
  tabs.insert(at, Window::Tab{label, stored});
}

void CLayoutControl::SelectTab(int index) {
  if (index >= 0 && index < GetTabCount()) {
    m_pWindow->current = index;
  }
}

int CLayoutControl::GetTabCount() const { return static_cast<int>(m_pWindow->tabs.size()); }

CString CLayoutControl::GetTabLabel(int index) const {
  return index >= 0 && index < GetTabCount() ? m_pWindow->tabs[static_cast<size_t>(index)].label : CString();
}

CString CLayoutControl::GetTabStoredText(int index) const {
  return index >= 0 && index < GetTabCount() ? m_pWindow->tabs[static_cast<size_t>(index)].stored : CString();
}

int CLayoutControl::GetCurTab() const { return m_pWindow->current; }

void CLayoutControl::ClickTab(int index) {
  if (index < 0 || index >= GetTabCount() || index == m_pWindow->current) {
    // A click on the selected tab changes nothing: no selection change follows.
    return;
  }
  m_pWindow->current = index;
  OnTabSelChange();
}
