// The password dialog: the field's text taken on OK, the field and the copy wiped.
#include "control/api/win/CGetPasswordDialog.h"

#include "control/api/KvSecretText.h"

CGetPasswordDialog::CGetPasswordDialog(CWnd* parent) : CDialog(IDD, parent) {}

CGetPasswordDialog::~CGetPasswordDialog() { KvWipeText(m_password); }

void CGetPasswordDialog::OnOK() {
  GetDlgItemText(kPasswordId, m_password);
  SetDlgItemText(kPasswordId, u"");
  CDialog::OnOK();
}
