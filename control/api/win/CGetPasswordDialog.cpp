// The password dialog: the field's text taken on OK.
#include "control/api/win/CGetPasswordDialog.h"

CGetPasswordDialog::CGetPasswordDialog(CWnd* parent) : CTarvoDialog(IDD, parent) {}

void CGetPasswordDialog::OnOK() {
  GetDlgItemText(kPasswordId, m_password);
  CTarvoDialog::OnOK();
}
