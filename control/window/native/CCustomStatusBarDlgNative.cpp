// The custom status bar natively: a headless record of its text and progress bar.
#include "control/window/CCustomStatusBarDlg.h"

#include "kernel/core/KvDocBase.h"

struct CCustomStatusBarDlg::Window {
  bool created = false;
  CString text;
  bool progressShown = false;
  int upper = 1;
  int pos = 0;
};

CCustomStatusBarDlg::CCustomStatusBarDlg(KvDocBase* doc) : m_pDoc(doc), m_pWindow(std::make_unique<Window>()) {}

CCustomStatusBarDlg::~CCustomStatusBarDlg() {
  if (m_bAttached) {
    m_pDoc->GetInformationFace()->Detach(this);
  }
}

bool CCustomStatusBarDlg::Create(CWnd* /*parent*/) {
  if (m_pWindow->created || m_pDoc == nullptr) {
    return false;
  }
  m_pWindow->created = true;
  m_bShown = true;
  m_pDoc->GetInformationFace()->Attach(this);
  m_bAttached = true;
  return true;
}

bool CCustomStatusBarDlg::HasWindow() const { return m_pWindow->created; }
HWND CCustomStatusBarDlg::GetSafeHwnd() const { return nullptr; }

bool CCustomStatusBarDlg::Show(bool show) {
  if (!HasWindow()) {
    return false;
  }
  m_bShown = show;
  return true;
}

void CCustomStatusBarDlg::Move(int, int, int, int) {}
bool CCustomStatusBarDlg::HasProgress() const { return m_pWindow->created; }
void CCustomStatusBarDlg::ShowProgress(bool show) { m_pWindow->progressShown = show; }

void CCustomStatusBarDlg::SetProgress(int range, int pos) {
  m_pWindow->upper = range;
  m_pWindow->pos = pos;
}

void CCustomStatusBarDlg::SetText(const CString& text) { m_pWindow->text = text; }
CString CCustomStatusBarDlg::GetText() const { return m_pWindow->text; }
bool CCustomStatusBarDlg::IsProgressShown() const { return m_pWindow->progressShown; }
int CCustomStatusBarDlg::GetProgressUpper() const { return m_pWindow->upper; }
int CCustomStatusBarDlg::GetProgressPos() const { return m_pWindow->pos; }
