// CInBhDialog: the definitions of what CInBhDialog.h declares (described there).
#include "plugins/showcase/win/CInBhDialog.h"

#include "afx/core/afxhost.h"

#include <cwchar>
#include <utility>

CInBhDialog::CInBhDialog(std::set<std::int32_t> used, CWnd* parent)
    : CDialog(kTemplate, parent), m_used(std::move(used)) {}

std::int32_t CInBhDialog::Number() const {
  // The module's texts are the system's wide strings (16-bit, as wchar_t here).
  return static_cast<std::int32_t>(std::wcstol(reinterpret_cast<const wchar_t*>(numberText.GetString()), nullptr, 10));
}

void CInBhDialog::OnClickedOk() {
  UpdateData(TRUE);
  if (m_used.count(Number()) != 0) {
    AfxMessageBox(u"图上已经该编号", MB_OK);
    return;
  }
  EndDialog(IDOK);
}

void CInBhDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kNumberEdit, numberText);
}
