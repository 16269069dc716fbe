// The new-text-style dialog.
#include "plugins/edit/win/CNewTextStyleDialog.h"

#include "plugins/edit/KvEditModule.h"
#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/KvTextStyleNames.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

namespace {

struct Caption {
  int id;
  const char* key;
};
constexpr Caption kCaptions[] = {{IDOK, "IDOK"}, {IDCANCEL, "IDCANCEL"}, {4261, "IDC_STYLE_NAME_STATIC"}};

}  // namespace

BEGIN_MESSAGE_MAP(CNewTextStyleDialog, CVdUiDialog)
END_MESSAGE_MAP()

CNewTextStyleDialog::CNewTextStyleDialog(CWnd* parent)
    : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()) {}

CNewTextStyleDialog::~CNewTextStyleDialog() = default;

BOOL CNewTextStyleDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  ML::setWindowText(this, CString(u"IDD_NEWTEXTSTYLE_DIALOG"), nullptr, u"New text style");
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  m_name = KvTextStyleNames::nextFreeTextStyleName();
  UpdateData(FALSE);
  return TRUE;
}

void CNewTextStyleDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Text(dx, kName, m_name);
}

void CNewTextStyleDialog::OnOK() {
  UpdateData(TRUE);
  if (m_name.IsEmpty()) {
    Tarvo::KvMessageBox(KvEditTexts::Text("CNewTextStyleDialog_T1", u"名称不能为空", u"Name is required"), MB_OK,
                        nullptr);
    return;
  }
  if (KvTextStyleNames::isTextStyleNameTaken(m_name)) {
    Tarvo::KvMessageBox(KvEditTexts::Text("CNewTextStyleDialog_T2", u"名称已经存在", u"Name already exists"), MB_OK,
                        nullptr);
    return;
  }
  CVdUiDialog::OnOK();
}
