// The vertical scroll bar's dialog: its thumb pans the view while it is dragged.
#include "control/window/KvScrollManager.h"

#include "control/api/TarvoData.h"
#include "control/window/KvShellPanels.h"
#include "control/window/win/KvShellWin_p.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxdlg.h"

namespace {

class CKvVerticalScrollDialog : public CDialog {
 public:
  explicit CKvVerticalScrollDialog(KvScrollManager& manager) : m_manager(manager) {}
  CScrollBar m_scrollBar;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_scrollBar.SubclassDlgItem(KvScrollManager::kScrollBarId, this);
    m_scrollBar.SetScrollRange(0, KvScrollManager::kRange, TRUE);
    return TRUE;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    if (message == WM_VSCROLL) {
      const int code = LOWORD(wParam);
      if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
        const int p = static_cast<short>(HIWORD(wParam));
        m_manager.OnVerticalScroll(p);
        m_scrollBar.SetScrollPos(p, TRUE);
      }
    } else if (message == WM_SIZE && ::IsWindow(m_scrollBar.GetSafeHwnd())) {
      m_scrollBar.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
    }
    return result;
  }

 private:
  KvScrollManager& m_manager;
};

}  // namespace

struct KvScrollManager::Windows {
  explicit Windows(KvScrollManager& manager) : dialog(manager) {}
  CKvVerticalScrollDialog dialog;
};

KvScrollManager::KvScrollManager(COcxDlg* control) : m_pControl(control), m_pWindows(std::make_unique<Windows>(*this)) {
  KvShellPanels::Enter(control, this);
}

KvScrollManager::~KvScrollManager() {
  KvShellPanels::Leave(this);
  if (DialogExists()) {
    m_pWindows->dialog.DestroyWindow();
  }
}

bool KvScrollManager::DialogExists() const { return ::IsWindow(m_pWindows->dialog.GetSafeHwnd()) != FALSE; }

void KvScrollManager::CreateScrollBars(CWnd* parent) {
  if (parent == nullptr || DialogExists()) {
    return;
  }
  {
    KvShellWin::ControlResources resources;
    if (!m_pWindows->dialog.Create(kDialogId, parent)) {
      return;
    }
  }
  CRect client;
  parent->GetClientRect(&client);
  m_pWindows->dialog.MoveWindow(client.right - m_nWidth, client.top, m_nWidth, client.Height());
  if (Tarvo52::Data().m_showScroll) {
    m_pWindows->dialog.ShowWindow(SW_SHOW);
    m_bShown = true;
  }
}

int KvScrollManager::LayoutScrollBars(RECT& rect) {
  if (!m_bShown || !DialogExists()) {
    return 1;
  }
  m_pWindows->dialog.MoveWindow(rect.right - m_nWidth, rect.top, m_nWidth, rect.bottom - rect.top);
  rect.right -= m_nWidth;
  if (rect.right <= rect.left) {
    rect.right = rect.left + 2;
  }
  return 1;
}

void KvScrollManager::ShowScrollBars(bool show) {
  if (!DialogExists()) {
    return;
  }
  m_pWindows->dialog.ShowWindow(show ? SW_SHOW : SW_HIDE);
  m_bShown = show;
  UpdateScrollBars();
}

void KvScrollManager::SetPositions(int horizontal, int vertical) {
  ::SetScrollPos(m_hHorizontalBar, SB_CTL, horizontal, TRUE);
  m_pWindows->dialog.m_scrollBar.SetScrollPos(vertical, TRUE);
}

HWND KvScrollManager::GetDialog() const { return DialogExists() ? m_pWindows->dialog.GetSafeHwnd() : nullptr; }

HWND KvScrollManager::GetVerticalBar() const {
  return DialogExists() ? m_pWindows->dialog.m_scrollBar.GetSafeHwnd() : nullptr;
}
