// The property window on Windows: the host dialog the providers put their pane in.
#include "control/window/CPropManager.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoData.h"
#include "control/window/KvShellPanels.h"
#include "control/window/win/KvShellWin_p.h"

#include "afx/win/afxdlg.h"

namespace {

CPropManagerReactorControl* Providers() { return Tarvo52::Data().m_propertyReactors; }

//! The host of the providers' pane; its size goes to them.
class CPropDialog : public CDialog {
 public:
  explicit CPropDialog(CPropManager& manager) : m_manager(manager) {}
  bool m_bCreated = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ERASEBKGND) {
      // The panel paints its whole client area itself: erasing it first would only flicker.
      RECT client{};
      ::GetClientRect(GetSafeHwnd(), &client);
      ::ExcludeClipRect(reinterpret_cast<HDC>(wParam), client.left, client.top, client.right, client.bottom);
    }
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE && m_bCreated && m_manager.GetControl() != nullptr && Providers() != nullptr) {
      Providers()->FireMoveWindow(RECT{0, 0, LOWORD(lParam), HIWORD(lParam)}, m_manager.GetControl());
    }
    return result;
  }

 private:
  CPropManager& m_manager;
};

}  // namespace

struct CPropManager::Host {
  explicit Host(CPropManager& manager) : dialog(manager) {}
  ~Host() {
    if (::IsWindow(dialog.GetSafeHwnd())) {
      dialog.DestroyWindow();
    }
  }
  CPropDialog dialog;
};

CPropManager::CPropManager(COcxDlg* control)
    : KvSidePanel(ProfileWidth(), kFirstMinWidth, kSecondMinWidth, kMaxWidth), m_pHost(std::make_unique<Host>(*this)) {
  SetControl(control);
  KvShellPanels::Enter(control, this);
}

CPropManager::~CPropManager() { KvShellPanels::Leave(this); }

bool CPropManager::CreatePropWindow(CWnd* parent) {
  if (parent == nullptr || ::IsWindow(m_pHost->dialog.GetSafeHwnd())) {
    return false;
  }
  {
    KvShellWin::ControlResources resources;
    if (!m_pHost->dialog.Create(kHostTemplate, parent)) {
      return false;
    }
  }
  SetShown(false);
  Splitter().CreateSplitter(parent);
  Splitter().Show(false);
  if (Providers() != nullptr) {
    Providers()->FireCreateWindow(&m_pHost->dialog, GetControl());
  }
  m_pHost->dialog.m_bCreated = true;
  return true;
}

void CPropManager::ShowPropWindow(bool show) {
  if (show == IsShown()) {
    return;
  }
  // The providers refill for the state the panel is about to show, so they read it stored already.
  SetShown(show);
  if (Providers() != nullptr) {
    Providers()->FireUpdateWindow(GetControl());
  }
  SetShown(!show);
  ShowSidePanel(show);
}

HWND CPropManager::GetHostDialog() const {
  return ::IsWindow(m_pHost->dialog.GetSafeHwnd()) ? m_pHost->dialog.GetSafeHwnd() : nullptr;
}
