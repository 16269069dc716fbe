// The oblique-dimension command's dialog.
#include "control/dialogs/win/CObliqueDimDialog.h"

#include "control/api/ML.h"

// Carries the angle as plain text: the constructor's string goes to the edit control through
// DoDataExchange, and the same exchange brings the typed text back into m_angle, with no
// conversion to a number on the way.
CObliqueDimDialog::CObliqueDimDialog(const CString& angle, CWnd* parent) : CTarvoDialog(IDD, parent), m_angle(angle) {}

void CObliqueDimDialog::DoDataExchange(CDataExchange* dx) {
  CTarvoDialog::DoDataExchange(dx);
  DDX_Text(dx, kAngleId, m_angle);
}

BOOL CObliqueDimDialog::OnInitDialog() {
  CTarvoDialog::OnInitDialog();
  if (PCXSTR title = ML::GetLanguageString("IDD_OBLIQUEDIM_DIALOG", nullptr, nullptr); title != nullptr && *title) {
    SetWindowText(title);
  }
  ML::SetDlgItemTextW(this, 4095, "IDC_QD_ANGEL_STATIC", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDOK, "IDOK", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", nullptr, nullptr);
  UpdateData(FALSE);
  return TRUE;
}
