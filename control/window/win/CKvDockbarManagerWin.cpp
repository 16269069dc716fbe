// The dock area on Windows: its host dialog with the caption line and close button, and the panels
// made from their run-time classes.
#include "control/window/CKvDockbarManager.h"

#include "control/window/KvShellPanels.h"

#include "control/window/win/KvShellWin_p.h"
#include "control/window/win/TarvoResizingDialog.h"

#include "afx/win/afxdlg.h"

#include <map>

namespace {

// Shows one docked panel at a time below a shared caption row. ToggleDockbarDialog either hides
// the side panel or passes the class to SwitchDockbarDialog, which finds or creates the panel,
// makes it current and has LayoutHost place it. Panels are kept in a map by run-time class and
// reused, so switching back shows the same object. CreateDockbar comes first, because the panels
// are created as children of the host dialog.
constexpr int kCaptionGap = 5;

//! The dock area's host: a caption line, a close button and the current panel below them.
class CKvDockbarDialog : public CDialog {
 public:
  explicit CKvDockbarDialog(CKvDockbarManager& manager) : m_manager(manager) {}
  // LayoutHost does nothing until this is set, which keeps out size messages that arrive while the
  // dialog is still being created.
  bool m_bCreated = false;

  //! Places the caption row and the current panel in a client of cx by cy.
  void LayoutHost(int cx, int cy) {
    if (!::IsWindow(m_hWnd) || m_manager.GetControl() == nullptr || !m_bCreated) {
      return;
    }
    HWND close = ::GetDlgItem(m_hWnd, CKvDockbarManager::kCloseButtonId);
    HWND line = ::GetDlgItem(m_hWnd, CKvDockbarManager::kLineId);
    if (close == nullptr || line == nullptr) {
      return;
    }
    CRect button;
    ::GetWindowRect(close, &button);
    ScreenToClient(&button);
    // The button is made square from its own height and sits at the right edge. With cx 300 and s
    // 16 it starts at 284, and the line runs from 8 for 268 pixels to 276, leaving half a button's
    // width on each side.
    const int s = button.Height();
    ::MoveWindow(close, cx - s, button.top, s, s, TRUE);
    CRect rule;
    ::GetWindowRect(line, &rule);
    ScreenToClient(&rule);
    ::MoveWindow(line, s / 2, rule.top, (cx - s - s / 2) - s / 2, rule.Height(), TRUE);
    KvDockbarBaseDialog* panel = m_manager.GetCurrentPanel();
    if (panel != nullptr && ::IsWindow(panel->GetSafeHwnd())) {
      // The panel starts below the caption row and leaves the same height free at the bottom. With
      // the button at top 4, s 16 and cy 400, c is 25 and the panel gets 350, so it ends at 375.
      const int c = button.top + s + kCaptionGap;
      panel->MoveWindow(0, c, cx, cy - 2 * c);
    }
  }

  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
      return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ERASEBKGND) {
      // Nonzero tells Windows that the background is dealt with, so nothing is filled here before
      // painting.
      return 1;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == CKvDockbarManager::kCloseButtonId) {
      m_manager.HideActiveDockbar();
      return 0;
    }
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE) {
      LayoutHost(LOWORD(lParam), HIWORD(lParam));
    }
    return result;
  }

 private:
  CKvDockbarManager& m_manager;
};

}  // namespace

struct CKvDockbarManager::Host {
  explicit Host(CKvDockbarManager& manager) : dialog(manager) {}
  // Panels go before the host dialog: destroying the dialog would destroy their child windows too,
  // while here each panel still takes down its own window and is then deleted.
  ~Host() {
    for (auto& [cls, panel] : panels) {
      if (::IsWindow(panel->GetSafeHwnd())) {
        panel->DestroyWindow();
      }
      delete panel;
    }
    if (::IsWindow(dialog.GetSafeHwnd())) {
      dialog.DestroyWindow();
    }
  }
  CKvDockbarDialog dialog;
  // Points at one of the panels in the map without owning it; null until the first successful
  // switch.
  KvDockbarBaseDialog* current = nullptr;
  // Owns the panels, one for each class; the destructor deletes them.
  std::map<CRuntimeClass*, KvDockbarBaseDialog*> panels;
};

CKvDockbarManager::CKvDockbarManager(COcxDlg* control)
    : KvSidePanel(ProfileWidth(), kLeastWidth, kLeastWidth, kMaxWidth), m_pHost(std::make_unique<Host>(*this)) {
  SetControl(control);
  KvShellPanels::Enter(control, this);
}

CKvDockbarManager::~CKvDockbarManager() { KvShellPanels::Leave(this); }

bool CKvDockbarManager::CreateDockbar(CWnd* parent) {
  if (parent == nullptr || ::IsWindow(m_pHost->dialog.GetSafeHwnd())) {
    return false;
  }
  {
    // The resource object lives just for this block, around the creation of the dialog from its
    // template.
    KvShellWin::ControlResources resources;
    if (!m_pHost->dialog.Create(kHostTemplate, parent)) {
      return false;
    }
  }
  m_pHost->dialog.m_bCreated = true;
  Splitter().CreateSplitter(parent);
  Splitter().Show(false);
  return true;
}

HWND CKvDockbarManager::GetHostDialog() const {
  return ::IsWindow(m_pHost->dialog.GetSafeHwnd()) ? m_pHost->dialog.GetSafeHwnd() : nullptr;
}

KvDockbarBaseDialog* CKvDockbarManager::GetCurrentPanel() const { return m_pHost->current; }

KvDockbarBaseDialog* CKvDockbarManager::FindPanel(CRuntimeClass* cls) const {
  const auto found = m_pHost->panels.find(cls);
  return found == m_pHost->panels.end() ? nullptr : found->second;
}

int CKvDockbarManager::GetPanelCount() const { return static_cast<int>(m_pHost->panels.size()); }

void CKvDockbarManager::HideActiveDockbar() { ShowSidePanel(false); }

void CKvDockbarManager::PaneMinWidths(int& first, int& second) const {
  // Both outputs get the same value, and kLeastWidth stands when no panel is current.
  long width = kLeastWidth;
  if (m_pHost->current != nullptr) {
    m_pHost->current->getMinTrackSize(width);
  }
  first = second = static_cast<int>(width);
}

void CKvDockbarManager::SwitchDockbarDialog(CRuntimeClass* cls) {
  Host& host = *m_pHost;
  // A null class, or the class already current, just shows the current panel again. A null class
  // with no current panel does nothing.
  if (cls == nullptr || (host.current != nullptr && host.current->GetRuntimeClass() == cls)) {
    if (host.current != nullptr) {
      host.current->ShowWindow(SW_SHOW);
      ShowSidePanel(true);
    }
    return;
  }
  KvDockbarBaseDialog* panel = nullptr;
  if (auto found = host.panels.find(cls); found != host.panels.end()) {
    panel = found->second;
  } else {
    CObject* object = cls->CreateObject();
    // The kind is checked before the cast, as the caller can pass any run-time class. An object of
    // another kind is deleted and the current panel stays as it was.
    panel = object != nullptr && object->IsKindOf(RUNTIME_CLASS(KvDockbarBaseDialog))
                ? static_cast<KvDockbarBaseDialog*>(object)
                : nullptr;
    if (panel == nullptr) {
      delete object;
      return;
    }
    // The control is handed over before createDockbar, so the panel has it while its window is
    // being made.
    panel->setTarvo(GetControl());
    panel->createDockbar(&host.dialog);
    host.panels[cls] = panel;
  }
  if (host.current != nullptr && ::IsWindow(host.current->GetSafeHwnd())) {
    host.current->ShowWindow(SW_HIDE);
  }
  // This must be set before LayoutHost runs, because LayoutHost places whatever GetCurrentPanel
  // returns. The previous panel was only hidden and stays in the map.
  host.current = panel;
  panel->ShowWindow(SW_SHOW);
  host.dialog.m_bCreated = true;
  // Switching panels does not resize the host, so no WM_SIZE would place the new panel; the layout
  // is run by hand.
  CRect client;
  host.dialog.GetClientRect(&client);
  host.dialog.LayoutHost(client.Width(), client.Height());
  ShowSidePanel(true);
}

void CKvDockbarManager::ToggleDockbarDialog(CRuntimeClass* cls) {
  if (!m_bEnabled) {
    return;
  }
  // Hides only when the asked panel is current and the side panel is shown. With another panel
  // current, or the side panel hidden, the call goes on to switch or show.
  if (cls != nullptr && m_pHost->current != nullptr && m_pHost->current->GetRuntimeClass() == cls && IsShown()) {
    HideActiveDockbar();
    return;
  }
  SwitchDockbarDialog(cls);
}

void CKvDockbarManager::DatabaseReInit() {
  // Hidden panels are told as well, since they are reused later without being created again.
  for (auto& [cls, panel] : m_pHost->panels) {
    panel->databaseReInit();
  }
}
