// Natively there is no dock area: no host dialog, no panels.
#include "control/window/CKvDockbarManager.h"

#include "control/window/KvShellPanels.h"

struct CKvDockbarManager::Host {};

CKvDockbarManager::CKvDockbarManager(COcxDlg* control)
    : KvSidePanel(ProfileWidth(), kLeastWidth, kLeastWidth, kMaxWidth), m_pHost(std::make_unique<Host>()) {
  SetControl(control);
  KvShellPanels::Enter(control, this);
}

CKvDockbarManager::~CKvDockbarManager() { KvShellPanels::Leave(this); }

bool CKvDockbarManager::CreateDockbar(CWnd* /*parent*/) { return false; }

HWND CKvDockbarManager::GetHostDialog() const { return nullptr; }

KvDockbarBaseDialog* CKvDockbarManager::GetCurrentPanel() const { return nullptr; }

KvDockbarBaseDialog* CKvDockbarManager::FindPanel(CRuntimeClass* /*cls*/) const { return nullptr; }

int CKvDockbarManager::GetPanelCount() const { return 0; }

void CKvDockbarManager::HideActiveDockbar() { ShowSidePanel(false); }

void CKvDockbarManager::PaneMinWidths(int& first, int& second) const { first = second = kLeastWidth; }

void CKvDockbarManager::SwitchDockbarDialog(CRuntimeClass* /*cls*/) {}

void CKvDockbarManager::ToggleDockbarDialog(CRuntimeClass* /*cls*/) {}

void CKvDockbarManager::DatabaseReInit() {}
