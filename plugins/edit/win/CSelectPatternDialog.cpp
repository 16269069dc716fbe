// The pattern picker. Its pictures are rendered once per listing; it holds no drawing objects between.
#include "plugins/edit/win/CSelectPatternDialog.h"

#include "plugins/edit/KvEditModule.h"
#include "plugins/edit/KvHatchDialogPattern.h"
#include "plugins/edit/win/CDrawHatchDialog.h"

#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbHatch.h"

#include "afx/win/afxdlgs.h"
#include "afx/win/afxgdi.h"

#include <vector>

namespace {

constexpr double kPictureSize = 11.0;
constexpr PCXSTR kSection = u"Tarvo";

}  // namespace

BEGIN_MESSAGE_MAP(CSelectPatternDialog, CVdUiDialog)
ON_BN_CLICKED(kBrowseFile, OnBrowseFile)
ON_BN_CLICKED(kAnsi, OnAnsiPatterns)
ON_BN_CLICKED(kIso, OnIsoPatterns)
ON_BN_CLICKED(kOther, OnOtherPatterns)
ON_BN_CLICKED(IDOK, OnOkButton)
ON_NOTIFY(NM_DBLCLK, kList, OnItemDoubleClick)
END_MESSAGE_MAP()

CSelectPatternDialog::CSelectPatternDialog(const CString& file, const CString& name, CWnd* parent)
    : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()), m_patternFile(file), m_patternName(name) {}

CSelectPatternDialog::~CSelectPatternDialog() = default;

void CSelectPatternDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kList, m_list);
  DDX_Text(dx, kFileText, m_patternFile);
}

BOOL CSelectPatternDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES);
  m_pictures.Create(m_pictureSize, m_pictureSize, ILC_COLOR24, 0, 1);
  m_list.SetImageList(&m_pictures, LVSIL_NORMAL);
  fillPatternList();
  ML::setWindowText(this, CString(u"IDD_BROWN_PATTERN_DIALOG"), nullptr, nullptr);
  ML::SetDlgItemTextW(this, kBrowseFile, "IDC_BROWNER_BUTTON", nullptr, nullptr);
  ML::SetDlgItemTextW(this, kOther, "IDC_PRV_BUTTON", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDOK, "IDOK", nullptr, nullptr);
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", nullptr, nullptr);
  UpdateData(FALSE);
  return TRUE;
}

void CSelectPatternDialog::fillPatternList() {
  m_list.DeleteAllItems();
  std::vector<CString> names, texts;
  std::vector<KcDbHatch*> hatches;
  Tarvo::LoadPattern(m_patternFile, names, texts, hatches);
  KcArray<KcGePoint2d> square;
  const double side = m_pictureSize;
  for (const KcGePoint2d& p :
       {KcGePoint2d(0, 0), KcGePoint2d(side, 0), KcGePoint2d(side, side), KcGePoint2d(0, side)}) {
    square.append(p);
  }
  KcArray<double> bulges;
  for (int i = 0; i < 4; ++i) {
    bulges.append(0.0);
  }
  m_pictures.SetImageCount(static_cast<UINT>(names.size()));
  CClientDC screen(nullptr);
  for (size_t i = 0; i < hatches.size(); ++i) {
    KcDbHatch* hatch = hatches[i];
    if (hatch == nullptr) {
      continue;
    }
    hatch->setHatchStyle(KcDbHatch::kNormal);
    hatch->setHatchObjectType(KcDbHatch::kHatchObject);
    hatch->setPatternScale(1.0);
    hatch->setPattern(KcDbHatch::kPreDefined, i < names.size() ? names[i].GetString() : u"");
    hatch->appendLoop(2, square, bulges);
    KvHatchDialogPattern::normalizePatternForPreview(*hatch, kPictureSize);
    CBitmap picture;
    renderHatchPreview(picture, &screen, m_pictureSize, m_pictureSize, hatch);
    m_pictures.Replace(static_cast<int>(i), &picture, nullptr);
    picture.DeleteObject();
    delete hatch;
  }
  int chosen = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    m_list.InsertItem(static_cast<int>(i), names[i].GetString(), static_cast<int>(i));
    if (names[i].CompareNoCase(m_patternName) == 0) {
      chosen = static_cast<int>(i);
    }
  }
  if (!names.empty()) {
    m_list.SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

void CSelectPatternDialog::listBuiltIn(PCXSTR fileName) {
  m_patternFile.Format(u"%s\\%s", Tarvo::GetOcxAppPath().GetString(), fileName);
  fillPatternList();
  UpdateData(FALSE);
}

void CSelectPatternDialog::OnAnsiPatterns() { listBuiltIn(u"kv.pat"); }
void CSelectPatternDialog::OnIsoPatterns() { listBuiltIn(u"kviso.pat"); }
void CSelectPatternDialog::OnOtherPatterns() { listBuiltIn(u"kvuser.pat"); }

void CSelectPatternDialog::OnBrowseFile() {
  CFileDialog chooser(TRUE, u"pat", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                      u"Pattern files (*.pat)|*.pat||", this);
  const CString folder = Tarvo::GetProfileStringW(u"Pattern", Tarvo::GetOcxAppPath().GetString(), kSection);
  chooser.m_ofn.lpstrInitialDir = reinterpret_cast<LPCWSTR>(folder.GetString());
  if (chooser.DoModal() != IDOK) {
    return;
  }
  const CString path = chooser.GetPathName();
  const int slash = path.ReverseFind(u'\\');
  if (slash >= 0) {
    Tarvo::SetProfileString(u"Pattern", path.Left(slash + 1).GetString(), kSection);
  }
  m_patternFile = path;
  fillPatternList();
  UpdateData(FALSE);
}

void CSelectPatternDialog::OnOkButton() {
  POSITION at = m_list.GetFirstSelectedItemPosition();
  const int item = at != nullptr ? m_list.GetNextSelectedItem(at) : -1;
  if (item < 0) {
    Tarvo::KvMessageBox(ML::GetLanguageString("IDC_SELTIP_STATIC", u"没有填充的图案选择", nullptr), 0, nullptr);
    return;
  }
  m_patternName = m_list.GetItemText(item, 0);
  EndDialog(IDOK);
}

void CSelectPatternDialog::OnItemDoubleClick(NMHDR* /*notice*/, LRESULT* result) {
  LVHITTESTINFO hit{};
  ::GetCursorPos(&hit.pt);
  ::ScreenToClient(m_list.GetSafeHwnd(), &hit.pt);
  const int item =
      static_cast<int>(::SendMessageW(m_list.GetSafeHwnd(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  m_patternName = item >= 0 ? m_list.GetItemText(item, 0) : CString();
  if (result != nullptr) {
    *result = 0;
  }
  EndDialog(IDOK);
}
