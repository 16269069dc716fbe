// The drawing-settings sheet's pages.
#include "control/dialogs/win/CDrawSetPages.h"

#include "control/api/KvControlKv.h"
#include "control/api/ML.h"
#include "control/api/TarvoUtilityApi.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Moves the drawing aids between a document and the controls of the three pages. On opening, a
// page reads its values through KvDrawSettings into members, sets its texts and pushes the members
// to the controls with UpdateData(FALSE). Apply goes the other way: UpdateData(TRUE) pulls the
// controls back and KvDrawSettings gets the values. The snap page hands its value to the caller
// for writing, while the polar and grid pages pass theirs on themselves and show the refusal text
// if one comes back. This section name goes with the angle list's profile key.
constexpr const XCHAR* kSection = u"Tarvo";

//! The page's caption from its language key, when the language file has one.
void SetCaption(CWnd* page, const char* key) {
  if (PCXSTR caption = ML::GetLanguageString(key, nullptr, nullptr); caption != nullptr && *caption) {
    page->SetWindowText(caption);
  }
}

void SetTexts(CWnd* page, std::initializer_list<std::pair<int, const char*>> texts) {
  for (const auto& [id, key] : texts) {
    ML::SetDlgItemTextW(page, id, key, nullptr, nullptr);
  }
}

}  // namespace

// --- Object snap.

IMPLEMENT_DYNCREATE(CSModeSetPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSModeSetPage, CPropertyPage)
ON_BN_CLICKED(kSelectAllId, OnSelectAll)
ON_BN_CLICKED(kClearAllId, OnClearAll)
END_MESSAGE_MAP()

CSModeSetPage::CSModeSetPage(KvDocArx* doc) : CPropertyPage(IDD), m_pDoc(doc) {}

void CSModeSetPage::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  // Check i belongs to control kEnableId + i, so the control ids must stay consecutive and in the
  // order of m_checks: index 0 is the enable box 4009, index 1 is 4010.
  for (int i = 0; i < KvDrawSettings::kOsnapChecks; ++i) {
    DDX_Check(dx, kEnableId + i, m_checks[i]);
  }
}

BOOL CSModeSetPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_checks = KvDrawSettings::OsnapChecksOf(KvDrawSettings::ReadOsmode(m_pDoc));
  SetCaption(this, "IDD_SMODE_SET_PROPPAGE");
  SetTexts(this, {{4010, "IDC_OS_END_CHECK"},
                  {4011, "IDC_OS_MID_CHECK"},
                  {4012, "IDC_OS_CEN_CHECK"},
                  {4013, "IDC_OS_NODE_CHECK"},
                  {4015, "IDC_OS_INT_CHECK"},
                  {4014, "IDC_OS_QUAD_CHECK"},
                  {4016, "IDC_OS_EXT_CHECK"},
                  {4017, "IDC_OS_INS_CHECK"},
                  {4018, "IDC_OS_PERP_CHECK"},
                  {4019, "IDC_OS_TAN_CHECK"},
                  {4020, "IDC_OS_NEA_CHECK"},
                  {4021, "IDC_OS_APP_CHECK"},
                  {4022, "IDC_OS_PAR_CHECK"},
                  {kEnableId, "IDC_OS_ENABLE_CHECK"},
                  {4060, "IDC_OSMODESET_STATIC"},
                  {kSelectAllId, "IDC_OS_SELALL_BUTTON"},
                  {kClearAllId, "IDC_OS_DELALL_BUTTON"}});
  // The base OnInitDialog has already pushed the members once, before m_checks was read from the
  // document; without this second push the boxes would show the old values.
  UpdateData(FALSE);
  return TRUE;
}

// Pulls the boxes first so that the enable box, which the loop skips by starting at 1, keeps what
// the user set. The document is untouched until Apply.
void CSModeSetPage::SetModes(int state) {
  UpdateData(TRUE);
  for (int i = 1; i < KvDrawSettings::kOsnapChecks; ++i) {
    m_checks[i] = state;
  }
  UpdateData(FALSE);
}

void CSModeSetPage::OnSelectAll() { SetModes(1); }

void CSModeSetPage::OnClearAll() { SetModes(0); }

bool CSModeSetPage::Apply(std::int32_t& osmode) {
  // A page whose window does not exist has no controls to read, so m_checks is used as it stands.
  if (m_hWnd != nullptr) {
    UpdateData(TRUE);
  }
  osmode = KvDrawSettings::OsmodeOf(m_checks);
  return true;
}

// --- Polar tracking.

CPoloarTaceDialog::CPoloarTaceDialog(KvDocArx* doc) : CPropertyPage(IDD), m_pDoc(doc) {}

void CPoloarTaceDialog::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  // Attaches m_angles to the combo box during the base OnInitDialog, which is why AddString can be
  // called right after it.
  DDX_Control(dx, kAngleId, m_angles);
  DDX_Check(dx, kTrackingId, m_tracking);
}

BOOL CPoloarTaceDialog::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const CString list =
      TarvoUtilityApi::GetProfileStringW(KvDrawSettings::kAngleListKey, KvDrawSettings::kDefaultAngleList, kSection);
  const KvDrawSettings::PolarPage page = KvDrawSettings::ReadPolar(m_pDoc, list);
  m_tracking = page.tracking ? 1 : 0;
  for (const CString& angle : page.angles) {
    m_angles.AddString(angle.GetString());
  }
  m_angles.SetCurSel(page.selected);
  SetCaption(this, "IDD_POLOARTRACE_DIALOG");
  SetTexts(
      this,
      {{4061, "IDC_POLOARTRACE_STATIC"}, {kTrackingId, "IDC_POLOARTACE_CHECK"}, {4062, "IDC_POLOARTRACE_ANG_STATIC"}});
  UpdateData(FALSE);
  return TRUE;
}

// The angle may be typed or picked, so the combo box's own text is sent along with all its
// entries. An empty answer from ApplyPolar means accepted; only then does `list` go to the
// profile, so a refused angle does not alter the stored list.
bool CPoloarTaceDialog::Apply() {
  // Without a window nothing can have been edited: the page accepts and writes neither the
  // document nor the profile.
  if (m_hWnd == nullptr) {
    return true;
  }
  UpdateData(TRUE);
  CString typed;
  m_angles.GetWindowText(typed);
  std::vector<CString> angles;
  for (int i = 0; i < m_angles.GetCount(); ++i) {
    CString entry;
    m_angles.GetLBText(i, entry);
    angles.push_back(entry);
  }
  CString list;
  const CString refusal = KvDrawSettings::ApplyPolar(m_pDoc, typed.Trim(), m_tracking != 0, angles, list);
  if (!refusal.IsEmpty()) {
    Kv::KvMessageBox(refusal, 0, this);
    return false;
  }
  TarvoUtilityApi::SetProfileString(KvDrawSettings::kAngleListKey, list.GetString(), kSection);
  return true;
}

// --- Grid and snap.

CGridDialog::CGridDialog(KvDocArx* doc, COcxDlg* control) : CPropertyPage(IDD), m_pDoc(doc), m_pControl(control) {}

void CGridDialog::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Check(dx, kGridId, m_grid);
  DDX_Text(dx, kXId, m_x);
  DDX_Text(dx, kYId, m_y);
}

BOOL CGridDialog::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const KvDrawSettings::GridPage page = KvDrawSettings::ReadGrid(m_pDoc);
  // DDX_Check exchanges an int, hence the conversion from bool here and the `!= 0` in Apply.
  m_grid = page.grid ? 1 : 0;
  m_x = page.x;
  m_y = page.y;
  SetCaption(this, "IDD_GRID_DIALOG");
  SetTexts(this, {{kGridId, "IDC_GRID_CHECK"},
                  {4063, "IDC_GRID_SPACE_STATIC"},
                  {4064, "IDC_GRID_SPACEX_STATIC"},
                  {4065, "IDC_GRID_SPACEY_STATIC"}});
  UpdateData(FALSE);
  return TRUE;
}

// The spacings travel as text and are judged by ApplyGrid, whose non-empty answer is the message
// to show. As on the polar page, a missing window counts as accepted with nothing written.
bool CGridDialog::Apply() {
  if (m_hWnd == nullptr) {
    return true;
  }
  UpdateData(TRUE);
  const CString refusal = KvDrawSettings::ApplyGrid(m_pDoc, m_pControl, {m_grid != 0, m_x, m_y});
  if (!refusal.IsEmpty()) {
    Kv::KvMessageBox(refusal, 0, this);
    return false;
  }
  return true;
}
