// The print job's progress dialog and the main window disabled while printing.
#include "control/print/KvPrintProgress_p.h"
#include "control/print/KvPrintRoad.h"
#include "control/print/win/CKvPrintingDialog.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxformat.h"
#include "afx/core/afxstate.h"
#include "afx/win/afxres.h"
#include "afx/win/afxwin.h"

CKvPrintingDialog::CKvPrintingDialog(CWnd* parent) {
  Kv::SetPrintAborted(false);
  Create(AFX_IDD_PRINTDLG, parent);
}

BOOL CKvPrintingDialog::OnInitDialog() {
  SetWindowText(CString(AfxGetAppName()));
  CenterWindow();
  return CDialog::OnInitDialog();
}

void CKvPrintingDialog::OnCancel() {
  Kv::SetPrintAborted(true);
  CDialog::OnCancel();
}

struct KvPrintProgress::Imp {
  std::unique_ptr<CKvPrintingDialog> dialog;
  CString pageText;
};

KvPrintProgress::KvPrintProgress(HWND parent, const CString& document, const CString& device, const CString& port)
    : m_imp(std::make_unique<Imp>()) {
  m_imp->dialog = std::make_unique<CKvPrintingDialog>(parent != nullptr ? CWnd::FromHandle(parent) : nullptr);
  CString onPort;
  AfxFormatString1(onPort, AFX_IDS_PRINTONPORT, port.GetString());
  AfxLoadStringFromChain(AFX_IDS_PRINTPAGENUM, m_imp->pageText);
  if (m_imp->dialog->GetSafeHwnd() != nullptr) {
    m_imp->dialog->SetDlgItemText(AFX_IDC_PRINT_DOCNAME, document);
    m_imp->dialog->SetDlgItemText(AFX_IDC_PRINT_PRINTERNAME, device);
    m_imp->dialog->SetDlgItemText(AFX_IDC_PRINT_PORTNAME, onPort);
    m_imp->dialog->ShowWindow(SW_SHOW);
    m_imp->dialog->UpdateWindow();
  }
}

KvPrintProgress::~KvPrintProgress() {
  if (m_imp->dialog->GetSafeHwnd() != nullptr) {
    m_imp->dialog->DestroyWindow();
  }
}

void KvPrintProgress::ShowPage(int page) {
  CString text;
  text.Format(m_imp->pageText.GetString(), page);
  if (m_imp->dialog->GetSafeHwnd() != nullptr) {
    m_imp->dialog->SetDlgItemText(AFX_IDC_PRINT_PAGENUM, text);
  }
}

KvPrintWindowLock::KvPrintWindowLock(KvDocBase* document) {
  m_window = Kv::GetMainWnd();
  if (m_window == nullptr && AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd != nullptr) {
    m_window = AfxGetApp()->m_pMainWnd->GetSafeHwnd();
  }
  if (m_window == nullptr && document != nullptr) {
    m_window = document->GetControlWnd();
  }
  if (m_window != nullptr && IsWindow(m_window)) {
    EnableWindow(m_window, FALSE);
    m_disabled = true;
  }
}

KvPrintWindowLock::~KvPrintWindowLock() {
  if (m_disabled && IsWindow(m_window)) {
    EnableWindow(m_window, TRUE);
  }
}
