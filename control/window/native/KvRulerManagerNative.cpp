// Natively there are no ruler windows: the rulers are never created, shown or painted.
#include "control/window/KvRulerManager.h"

#include "control/window/KvShellPanels.h"

struct KvRulerManager::Windows {};

KvRulerManager::KvRulerManager(COcxDlg* control) : m_pWindows(std::make_unique<Windows>()), m_pControl(control) {
  KvShellPanels::Enter(control, this);
}

KvRulerManager::~KvRulerManager() { KvShellPanels::Leave(this); }

bool KvRulerManager::WindowsExist() const { return false; }

void KvRulerManager::CreateRulers(CWnd* /*parent*/, RECT& /*rect*/, bool /*show*/) {}

int KvRulerManager::LayoutRulers(RECT& /*rect*/) { return 1; }

int KvRulerManager::ShowRulers(bool /*show*/) { return 0; }

void KvRulerManager::UpdateRulersFromView(double /*cx*/, double /*cy*/, double /*w*/, double /*h*/,
                                          const KvViewData& /*view*/) {}

HWND KvRulerManager::GetVerticalRuler() const { return nullptr; }
HWND KvRulerManager::GetHorizontalRuler() const { return nullptr; }
const KvRulerScale* KvRulerManager::GetHorizontalScale() const { return nullptr; }
const KvRulerScale* KvRulerManager::GetVerticalScale() const { return nullptr; }
