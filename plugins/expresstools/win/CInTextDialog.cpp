// CInTextDialog, CInScaleDialog, CInPasswordDialog: the definitions of what CInTextDialog.h declares
// (described there).
#include "plugins/expresstools/win/CInTextDialog.h"

#include "plugins/expresstools/ExpressToolsDialogs.h"

#include "control/api/ML.h"

namespace {
// The three dialogs move their values between edit controls and the members `text`, `scale` and
// `password` in DoDataExchange, which runs in both directions. The text dialog also sets its
// captions through ML, and the password dialog wipes its text before each new read and on
// destruction.
constexpr int kTextEdit = 1000;
constexpr int kScaleEdit = 1001;
constexpr int kPasswordEdit = 1002;
constexpr int kContentGroup = 1004;
constexpr int kPromptStatic = 1003;
}  // namespace

BOOL CInTextDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ML::setWindowText(this, CString(u"IDD_INTEXT_DIALOG"), nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDOK, "IDOK", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", nullptr, nullptr);
  ML::SetDlgItemTextW(this, kContentGroup, "IDC_INT_CONTENT_STATIC", nullptr, nullptr);
  ML::SetDlgItemTextW(this, kPromptStatic, "IDC_INT_IN_STATIC", nullptr, nullptr);
  return TRUE;
}

void CInTextDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kTextEdit, text);
}

BOOL CInScaleDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  UpdateData(FALSE);
  return TRUE;
}

void CInScaleDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kScaleEdit, scale);
  // It must directly follow the scale's DDX call: on a value out of range MFC returns the focus to
  // the control exchanged last.
  DDV_MinMaxDouble(dx, scale, kMinScale, kMaxScale);
}

CInPasswordDialog::~CInPasswordDialog() { ExpressTools::WipeText(password); }

void CInPasswordDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // The text read before is wiped, not just replaced, so no copy of an earlier try stays behind.
  if (dx->m_bSaveAndValidate) {
    // Done only when reading from the edit; in the other direction the text is still needed to
    // fill it.
    ExpressTools::WipeText(password);
  }
  DDX_Text(dx, kPasswordEdit, password);
}
