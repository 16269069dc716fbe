// Natively there are no scroll bars: the dialog never exists, so nothing is shown or synced.
#include "control/window/KvScrollManager.h"

#include "control/window/KvShellPanels.h"

struct KvScrollManager::Windows {};

KvScrollManager::KvScrollManager(COcxDlg* control) : m_pControl(control), m_pWindows(std::make_unique<Windows>()) {
  KvShellPanels::Enter(control, this);
}

KvScrollManager::~KvScrollManager() { KvShellPanels::Leave(this); }

bool KvScrollManager::DialogExists() const { return false; }

void KvScrollManager::CreateScrollBars(CWnd* /*parent*/) {}

int KvScrollManager::LayoutScrollBars(RECT& /*rect*/) { return 1; }

void KvScrollManager::ShowScrollBars(bool /*show*/) {}

void KvScrollManager::SetPositions(int /*horizontal*/, int /*vertical*/) {}

HWND KvScrollManager::GetDialog() const { return nullptr; }

HWND KvScrollManager::GetVerticalBar() const { return nullptr; }
