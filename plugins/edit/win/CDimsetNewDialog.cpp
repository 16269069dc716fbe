// The new-style dialog.
#include "plugins/edit/win/CDimsetNewDialog.h"

#include "plugins/edit/KvDimStyleNames.h"
#include "plugins/edit/KvEditModule.h"
#include "plugins/edit/KvEditTexts.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include <set>

namespace {

// Asks for the name and base of a new dimension style and leaves creating it to the caller.
// OnInitDialog proposes a name and fills the base box; OnOK checks the name and closes the dialog
// only if it passes.
struct Caption {
  int id;
  const char* key;
};

constexpr Caption kCaptions[] = {
    {IDOK, "IDOK"}, {IDCANCEL, "IDCANCEL"}, {4192, "IDC_DN1_STATIC"}, {4193, "IDC_DN2STATIC"}};

}  // namespace

BEGIN_MESSAGE_MAP(CDimsetNewDialog, CVdUiDialog)
END_MESSAGE_MAP()

CDimsetNewDialog::CDimsetNewDialog(const CString& baseName, CWnd* parent)
    : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()), m_baseName(baseName) {}

CDimsetNewDialog::~CDimsetNewDialog() = default;

BOOL CDimsetNewDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  m_name = KvDimStyleNames::nextFreeDimStyleName();
  std::set<CString> names;
  KvDimStyleNames::collectDimStyleNameSet(names, false);
  for (const CString& name : names) {
    m_baseBox.AddString(name.GetString());
  }
  // The search ignores case. If the base is not listed it gives -1, which leaves the box without a
  // selection.
  const int base = m_baseBox.FindStringExact(-1, m_baseName.GetString());
  m_baseBox.SetCurSel(base);
  UpdateData(FALSE);
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  ML::setWindowText(this, CString(u"IDD_DIMSET_NEW_DIALOG"), nullptr, nullptr);
  return TRUE;
}

// m_baseName is not exchanged here; OnOK reads it from the box.
void CDimsetNewDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kBase, m_baseBox);
  DDX_Text(dx, kName, m_name);
}

void CDimsetNewDialog::OnOK() {
  // Fetches the typed name first, as the checks below work on m_name. Returning without the base
  // OnOK keeps the dialog open.
  UpdateData(TRUE);
  if (m_name.IsEmpty()) {
    Tarvo::KvMessageBox(KvEditTexts::Text("CDimsetNewDialog_T2", u"名称不能为空", u"Name is empty"), MB_OK, nullptr);
    return;
  }
  if (KvDimStyleNames::isDimStyleNameTaken(m_name)) {
    Tarvo::KvMessageBox(KvEditTexts::Text("CDimsetNewDialog_T3", u"名称已经存在", u"Name already exists"), MB_OK,
                        nullptr);
    return;
  }
  const int base = m_baseBox.GetCurSel();
  // Without a selection m_baseName keeps the name given at construction.
  if (base >= 0) {
    m_baseBox.GetLBText(base, m_baseName);
  }
  CVdUiDialog::OnOK();
}
