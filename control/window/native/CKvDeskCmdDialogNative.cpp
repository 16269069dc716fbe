// The desk command window natively: headless, its inner command line headless too.
#include "control/window/CKvDeskCmdDialog.h"

#include "control/window/CCmdChildDlg.h"

struct CKvDeskCmdDialog::Window {
  bool created = false;
  bool visible = false;
};

CKvDeskCmdDialog::CKvDeskCmdDialog(KvDocBase* doc)
    : m_pCmdLine(std::make_unique<CCmdChildDlg>(doc, nullptr)), m_pWindow(std::make_unique<Window>()) {
  m_pCmdLine->SetFocusViewOnEnter(true);
}

CKvDeskCmdDialog::~CKvDeskCmdDialog() = default;

bool CKvDeskCmdDialog::Create(CWnd* parent, bool /*child*/) {
  if (m_pWindow->created) {
    return false;
  }
  m_pCmdLine->AttachFace();
  if (!m_pCmdLine->Create(parent)) {
    return false;
  }
  m_pCmdLine->SetShown(true);
  m_pCmdLine->Show(true);
  m_pWindow->created = true;
  return true;
}

bool CKvDeskCmdDialog::HasWindow() const { return m_pWindow->created; }
HWND CKvDeskCmdDialog::GetSafeHwnd() const { return nullptr; }
bool CKvDeskCmdDialog::IsVisible() const { return m_pWindow->visible; }
void CKvDeskCmdDialog::Show(bool show) { m_pWindow->visible = m_pWindow->created && show; }
void CKvDeskCmdDialog::Toggle() { Show(!IsVisible()); }
