// Natively there is no property window: no host dialog, no pane; showing only records the state.
#include "control/window/CPropManager.h"

#include "control/window/KvShellPanels.h"

struct CPropManager::Host {};

CPropManager::CPropManager(COcxDlg* control)
    : KvSidePanel(ProfileWidth(), kFirstMinWidth, kSecondMinWidth, kMaxWidth), m_pHost(std::make_unique<Host>()) {
  SetControl(control);
  KvShellPanels::Enter(control, this);
}

CPropManager::~CPropManager() { KvShellPanels::Leave(this); }

bool CPropManager::CreatePropWindow(CWnd* /*parent*/) { return false; }

void CPropManager::ShowPropWindow(bool show) { ShowSidePanel(show); }

HWND CPropManager::GetHostDialog() const { return nullptr; }
