// The text command's dialog.
#include "control/dialogs/win/CDrawTextDialog.h"

#include "control/api/KvControlKv.h"
#include "control/api/ML.h"

#include "base/KvTextHelpers.h"

// Collects a text and its rotation angle for the caller, who reads m_text and m_angle after the
// dialog closes. DoDataExchange links them to the edit fields, and OnOK pulls them back and checks
// them before letting the base class close the dialog.
CDrawTextDialog::CDrawTextDialog(CWnd* parent) : CTarvoDialog(IDD, parent) {}

void CDrawTextDialog::DoDataExchange(CDataExchange* dx) {
  CTarvoDialog::DoDataExchange(dx);
  // The text field is bound twice: as a control, so that it can take the focus, and as a string
  // for its content.
  DDX_Control(dx, kTextId, m_textEdit);
  DDX_Text(dx, kTextId, m_text);
  DDX_Text(dx, kAngleId, m_angle);
}

BOOL CDrawTextDialog::OnInitDialog() {
  CTarvoDialog::OnInitDialog();
  if (PCXSTR title = ML::GetLanguageString("IDD_DRAWTEXT_DIALOG", nullptr, nullptr); title != nullptr && *title) {
    SetWindowText(title);
  }
  ML::SetDlgItemTextW(this, 4066, "IDC_DRAWTEXT_STATIC", nullptr, nullptr);
  ML::SetDlgItemTextW(this, 4067, "IDC_DRAWTEST_CONTENT_STATIC", nullptr, nullptr);
  ML::SetDlgItemTextW(this, 4068, "IDC_DRAWTEXT_ROTANG_STATIC", nullptr, nullptr);
  ML::SetDlgItemTextW(this, 4069, "IDC_DRAWTEXT_D_STATIC", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDOK, "IDOK", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", nullptr, nullptr);
  UpdateData(FALSE);
  m_textEdit.SetFocus();
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the first
  // control in tab order.
  return FALSE;
}

void CDrawTextDialog::OnOK() {
  UpdateData(TRUE);
  if (m_text.IsEmpty()) {
    Kv::KvMessageBox(u"文字内容不能为空!", 0, this);
    return;
  }
  if (!KvT::IsNumerical(m_angle.GetString())) {
    Kv::KvMessageBox(u"角度参数必须是个数值!", 0, this);
    return;
  }
  CTarvoDialog::OnOK();
}
