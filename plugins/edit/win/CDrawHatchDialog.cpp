// The hatch dialog. It owns three free hatches: the pattern's definition (scale 1, angle 0), the sample
// drawn in the picture, and the boundary found, which OK hands to the drawing. OK is enabled exactly
// while a boundary is held.
#include "plugins/edit/win/CDrawHatchDialog.h"

#include "plugins/edit/BulidHatchForCurves.h"
#include "plugins/edit/KvEditModule.h"
#include "plugins/edit/KvEditResources.h"
#include "plugins/edit/KvEditTexts.h"
#include "plugins/edit/KvHatchDialogPattern.h"
#include "plugins/edit/win/CSelectPatternDialog.h"

#include "kvxdbg/KvxDbgGuards.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "base/KvConstants.h"
#include "control/api/ML.h"
#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include <cwchar>
#include <memory>
#include <vector>

namespace {

// Lets the user compose a hatch and adds it to the current space. A pattern choice runs through
// setCurrentPattern, which rebuilds the definition, the sample picture and the pattern list. A
// boundary comes from a picked point or from selected curves, and either way the one held before
// is dropped first. Angle and scale stay text in their boxes until OnOkButton checks them and
// applies them, with the definition, to the boundary. The choices are kept in the profile, from
// which OnInitDialog restores them.
constexpr int kSampleWidth = 120, kSampleHeight = 30;
constexpr double kSampleSize = 16.0;
constexpr double kPreviewMargin = 3.0;
// Tolerance for taking two list numbers as equal and for refusing a scale as zero.
constexpr double kSame = 1e-10;
// The limit itself is still accepted: 50 curves are searched, 51 are refused with a message.
constexpr int kMostCurves = 50;
using KvConst::kPi;

struct Caption {
  int id;
  const char* key;
};
constexpr Caption kCaptions[] = {
    {4161, "IDC_DH_TYPE_STATIC"},
    {4162, "IDC_DHPATT_STATIC"},
    {4163, "IDC_DHSAMPLE_STATIC"},
    {4164, "IDC_DHANGELSCALE_STATIC"},
    {4165, "IDC_DHANGLE_STATIC"},
    {4166, "IDC_DHSCALE_STATIC"},
    {4167, "IDC_DHBOUND_STATIC"},
    {4168, "IDC_DHSELECTBOUND_STATIC"},
    {IDOK, "IDOK"},
    {IDCANCEL, "IDCANCEL"},
};

// The cast relies on wchar_t being 16 bits wide, as it is on Windows. Text that does not start
// with a number gives 0, so callers that must tell the two apart check with IsNumerical first.
double Value(const CString& text) { return std::wcstod(reinterpret_cast<const wchar_t*>(text.GetString()), nullptr); }

//! "0.50" as 0.5, "100" as it stands.
CString Trimmed(CString text) {
  // Without a decimal point the zeros are significant: trimming "100" would leave "1".
  if (text.Find(u'.') < 0) {
    return text;
  }
  // Zeros go before the point, so "1.0000" becomes "1." and then "1", while "0.50" stops at "0.5".
  text.TrimRight(u"0");
  text.TrimRight(u".");
  return text;
}

CString ControlFolder() { return Tarvo::GetOcxAppPath(); }

// Null when no host services are installed; callers pass the result on as it is.
KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

void Tell(const char* key, PCXSTR chinese) {
  Tarvo::KvMessageBox(ML::GetLanguageString(key, chinese, nullptr), 0, nullptr);
}

}  // namespace

void renderHatchPreview(CBitmap& bitmap, CDC* dc, int width, int height, KcDbHatch* hatch) {
  // The old bitmap has to go first, because a CBitmap that still holds a handle cannot take a new
  // one.
  bitmap.DeleteObject();
  CDC memory;
  // The bitmap is made compatible with dc and not with the memory context, whose initial 1 by 1
  // monochrome bitmap would make it monochrome too. On failure the caller is left with an empty
  // bitmap.
  if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, width, height)) {
    return;
  }
  CBitmap* previous = memory.SelectObject(&bitmap);
  const CRect area(0, 0, width, height);
  memory.FillSolidRect(&area, RGB(240, 240, 255));
  unsigned long white = 0xFFFFFF;
  Tarvo::DrawEntityToDc(hatch, width, height, &memory, &white, WorkingDatabase(), kPreviewMargin);
  // Drawn after the hatch, so that no pattern line covers the frame.
  memory.Draw3dRect(&area, RGB(0, 0, 0), RGB(0, 0, 0));
  // The bitmap must be deselected before the memory context goes, or it could not be used or
  // deleted properly afterwards.
  memory.SelectObject(previous);
}

BEGIN_MESSAGE_MAP(CDrawHatchDialog, CVdUiDialog)
ON_BN_CLICKED(kBrowse, OnBrowsePattern)
ON_CBN_SELCHANGE(kPattern, OnPatternChanged)
ON_BN_CLICKED(IDOK, OnOkButton)
ON_BN_CLICKED(kPickPoint, OnPickPoint)
ON_BN_CLICKED(kSelectCurves, OnSelectCurves)
END_MESSAGE_MAP()

CDrawHatchDialog::CDrawHatchDialog(CWnd* parent) : CVdUiDialog(kTemplate, parent, KvEditModule::InstanceHandle()) {}

// Each pointer may be null here. After a successful OK m_pBoundary is null, so the hatch given to
// the drawing is not deleted.
CDrawHatchDialog::~CDrawHatchDialog() {
  delete m_pDefinition;
  delete m_pPreview;
  delete m_pBoundary;
}

void CDrawHatchDialog::DoDataExchange(CDataExchange* dx) {
  CVdUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kPattern, m_patternBox);
  DDX_Control(dx, kAngle, m_angleBox);
  DDX_Control(dx, kScale, m_scaleBox);
  DDX_Control(dx, kSample, m_samplePicture);
  DDX_Control(dx, kPickPoint, m_pickPoint);
  DDX_Control(dx, IDOK, m_ok);
  DDX_Control(dx, kSelectCurves, m_selectCurves);
}

BOOL CDrawHatchDialog::OnInitDialog() {
  CVdUiDialog::OnInitDialog();
  m_patternFile = Tarvo::GetProfileStringW(u"HatchFile", u"", kSection);
  // With no remembered file, the kv.pat in the control's own folder is used.
  if (m_patternFile.IsEmpty()) {
    m_patternFile.Format(u"%s\\kv.pat", ControlFolder().GetString());
  }
  // Fills the pattern box and the picture, so it has to follow the base call that attaches the
  // controls.
  setCurrentPattern(Tarvo::GetProfileStringW(u"HatchName", u"SOLID", kSection));
  // Angles are trimmed to "45"; scales keep their four decimals, as in "1.0000".
  fillNumberBox(m_angleBox, u"PatternAngleList", u"0,5,10,15,20,30,45,60,90,95,100,120,135,150", u"PatternAngle", u"0",
                true);
  fillNumberBox(m_scaleBox, u"PatternScaleList", u"0.2500,0.5000,0.7500,1.0000,1.2500,1.5000,1.7500,2.0000",
                u"PatternScale", u"1.0000", false);
  m_pickPoint.AutoLoad();
  m_selectCurves.AutoLoad();
  m_ok.EnableWindow(FALSE);
  ML::setWindowText(this, CString(u"IDD_DRAWHATCH_DIALOG"), nullptr, nullptr);
  for (const Caption& caption : kCaptions) {
    ML::SetDlgItemTextW(this, caption.id, caption.key, nullptr, nullptr);
  }
  // Stands outside kCaptions because it passes a text of its own, for which Caption has no field.
  ML::SetDlgItemTextW(this, 4169, "IDC_DHSELECTOBJECT_STATIC", nullptr, u"Select Boundary Curve");
  return TRUE;
}

// Fills a box from the remembered list and selects the remembered value. Values are compared as
// numbers, so a stored "45.0" finds the item "45"; one not in the list, say 37, is added as a
// further item and selected, so a value typed earlier is not lost.
void CDrawHatchDialog::fillNumberBox(CComboBox& box, PCXSTR listKey, PCXSTR listDefault, PCXSTR valueKey,
                                     PCXSTR valueDefault, bool trim) {
  std::vector<CString> items;
  Tarvo::AnalyzeString(Tarvo::GetProfileStringW(listKey, listDefault, kSection), u",", items);
  const CString stored = Tarvo::GetProfileStringW(valueKey, valueDefault, kSection);
  const double current = Value(stored);
  int selected = -1;
  for (const CString& item : items) {
    const int row = box.AddString((trim ? Trimmed(item) : item).GetString());
    if (Tarvo::IsEqual(Value(item), current, kSame)) {
      selected = row;
    }
  }
  if (selected < 0) {
    selected = box.AddString(stored.GetString());
  }
  box.SetCurSel(selected);
}

// Takes the name by value because an empty one is replaced by SOLID below. Reads from
// m_patternFile, so a caller that changes the file must do it before this call.
void CDrawHatchDialog::setCurrentPattern(CString name) {
  delete m_pDefinition;
  delete m_pPreview;
  m_pDefinition = KvHatchDialogPattern::LoadDefinition(m_patternFile, name);
  m_pPreview = nullptr;
  // A name the file does not yield still gets a hatch, so the steps below can rely on a
  // definition.
  if (m_pDefinition == nullptr) {
    m_pDefinition = new KcDbHatch();
  }
  if (name.IsEmpty()) {
    name = u"SOLID";
  }
  m_pDefinition->setHatchStyle(KcDbHatch::kNormal);
  m_pDefinition->setHatchObjectType(KcDbHatch::kHatchObject);
  m_pDefinition->setPatternScale(1.0);
  m_pDefinition->setPattern(KcDbHatch::kPreDefined, name.GetString());
  // The sample's outline: a rectangle of 120 by 30 units, the same proportions as the picture in
  // pixels.
  KcArray<KcGePoint2d> square;
  for (const KcGePoint2d& p : {KcGePoint2d(0, 0), KcGePoint2d(kSampleWidth, 0),
                               KcGePoint2d(kSampleWidth, kSampleHeight), KcGePoint2d(0, kSampleHeight)}) {
    square.append(p);
  }
  KcArray<double> bulges;
  for (int i = 0; i < 4; ++i) {
    // One bulge for each corner; 0 makes the edge straight.
    bulges.append(0.0);
  }
  m_pDefinition->appendLoop(2, square, bulges);
  // Cloned only after pattern and outline are set, so the copy has both. Normalizing then changes
  // the copy alone, and the definition that OK applies keeps scale 1.
  m_pPreview = KcDbHatch::cast(m_pDefinition->clone());
  if (m_pPreview != nullptr) {
    KvHatchDialogPattern::normalizePatternForPreview(*m_pPreview, kSampleSize);
  }

  std::vector<CString> names, texts;
  std::vector<KcDbHatch*> hatches;
  Tarvo::LoadPattern(m_patternFile, names, texts, hatches);
  // LoadPattern delivers hatches along with the names; only the names are used, so the hatches are
  // freed at once.
  for (KcDbHatch* hatch : hatches) {
    delete hatch;
  }
  m_patternBox.ResetContent();
  int selected = -1;
  for (const CString& each : names) {
    const int row = m_patternBox.AddString(each.GetString());
    if (each.CompareNoCase(name) == 0) {
      selected = row;
    }
  }
  // A name missing from the file is added to the list, so the box still shows the pattern in use.
  if (selected < 0) {
    m_patternBox.AddString(name.GetString());
    m_patternBox.SelectString(-1, name.GetString());
  } else {
    m_patternBox.SetCurSel(selected);
  }
  CClientDC screen(nullptr);
  renderHatchPreview(m_sample, &screen, kSampleWidth, kSampleHeight, m_pPreview);
  // The control is only lent the handle; m_sample is a member because the bitmap must live as long
  // as it is shown.
  m_samplePicture.SetBitmap(static_cast<HBITMAP>(m_sample.GetSafeHandle()));
}

void CDrawHatchDialog::OnPatternChanged() {
  CString name;
  m_patternBox.GetWindowText(name);
  setCurrentPattern(name);
  Tarvo::SetProfileString(u"HatchName", name.GetString(), kSection);
}

void CDrawHatchDialog::OnBrowsePattern() {
  CString name;
  m_patternBox.GetWindowText(name);
  KvEditResourceScope resources;
  CSelectPatternDialog picker(m_patternFile, name, this);
  // Cancelling leaves file, pattern and profile as they were.
  if (picker.DoModal() != IDOK) {
    return;
  }
  // Must come before setCurrentPattern, which loads the chosen name from this file.
  m_patternFile = picker.m_patternFile;
  setCurrentPattern(picker.m_patternName);
  Tarvo::SetProfileString(u"HatchFile", m_patternFile.GetString(), kSection);
  Tarvo::SetProfileString(u"HatchName", picker.m_patternName.GetString(), kSection);
}

void CDrawHatchDialog::dropBoundary() {
  delete m_pBoundary;
  m_pBoundary = nullptr;
  m_ok.EnableWindow(FALSE);
}

// Takes over the hatch without freeing an earlier one, so dropBoundary has to run first, as both
// callers do. Null leaves OK disabled.
void CDrawHatchDialog::takeBoundary(KcDbHatch* hatch) {
  m_pBoundary = hatch;
  m_ok.EnableWindow(hatch != nullptr);
}

void CDrawHatchDialog::OnPickPoint() {
  // Done before prompting, so cancelling the prompt leaves no boundary, even if one was held
  // before.
  dropBoundary();
  BeginEditorCommand();
  KvxDbgTmpDisableSnap noSnap;
  const CString message = KvEditTexts::Text("IDARX_drawhatch", u"拾取内部点");
  KvxDbgUiPrPoint prompt(message.GetString(), nullptr);
  prompt.setDynamicInputType(2);
  // A point without a closed area brings the message and a new prompt; the loop ends with a
  // boundary or with a status other than normal, such as a cancel.
  while (prompt.go() == KvxDbgUiPrBase::kNormal) {
    // The prompt gives the point in user coordinates while the search is handed world coordinates.
    KcDbHatch* hatch =
        Tarvo::BuilderHatchFromPoint(KvxDbgUtils::ucsToWcs(prompt.value()), 1, nullptr, nullptr, nullptr, -1.0);
    if (hatch != nullptr) {
      takeBoundary(hatch);
      break;
    }
    Tell("IDARX_drawhatch2", u"未找有效边界 \n 边界不闭合，或者边界对象不可访问.");
  }
  // Both ways out of the loop arrive here, so every BeginEditorCommand gets its counterpart.
  CompleteEditorCommand(TRUE);
}

void CDrawHatchDialog::OnSelectCurves() {
  dropBoundary();
  BeginEditorCommand();
  KvxDbgTmpDisableSnap noSnap;
  Kv::kcutPrintf(u"选择闭合区域曲线:");
  KvxDbgSelSet selection;
  KcArray<KcDbObjectId> ids;
  // Any other outcome leaves ids empty; then neither branch below runs and the command ends
  // without a message.
  if (selection.userSelect() == KvxDbgSelSet::kSelected) {
    selection.asArray(ids);
  }
  if (ids.length() > kMostCurves) {
    Tell("IDARX_drawhatch3", u"选择边界曲线太多 \n 已经超出搜索闭合区域的最大曲线数量");
  } else if (ids.length() > 0) {
    BulidHatchForCurves builder;
    builder.m_ids = ids;
    if (builder.buildHatch(-1.0)) {
      takeBoundary(builder.takeHatch());
    }
    // Catches both a failed build and a builder that hands over no hatch.
    if (m_pBoundary == nullptr) {
      Tell("IDARX_drawhatch2", u"未找有效边界 \n 边界不闭合，或者边界对象不可访问.");
    }
  }
  CompleteEditorCommand(TRUE);
}

// Builds the list to remember. With items "0" and "5", the value 7.5 and "%lf", the number is
// written as "7.500000", trimmed to "7.5", and the result is "0,5,7.5". A value already present
// leaves the items unchanged.
CString CDrawHatchDialog::listWith(CComboBox& box, double value, PCXSTR format, bool trim) {
  CString list;
  bool present = false;
  for (int i = 0; i < box.GetCount(); ++i) {
    CString item;
    box.GetLBText(i, item);
    present = present || Tarvo::IsEqual(Value(item), value, kSame);
    list += (i > 0 ? u"," : u"") + item;
  }
  if (!present) {
    CString added;
    added.Format(format, value);
    if (trim) {
      added = Trimmed(added);
    }
    list += (list.IsEmpty() ? u"" : u",") + added;
  }
  return list;
}

void CDrawHatchDialog::OnOkButton() {
  CString angleText, scaleText, name;
  m_angleBox.GetWindowText(angleText);
  if (angleText.IsEmpty() || !Tarvo::IsNumerical(angleText.GetString())) {
    Tarvo::KvMessageBox(u"角度数值输入不正确", 0, nullptr);
    return;
  }
  const double angle = Value(angleText);
  // Saved before the scale is checked, so a good angle is remembered even if the scale is then
  // refused.
  Tarvo::SetProfileString(u"PatternAngleList", listWith(m_angleBox, angle, u"%lf", true).GetString(), kSection);
  Tarvo::SetProfileString(u"PatternAngle", angleText.GetString(), kSection);
  m_scaleBox.GetWindowText(scaleText);
  if (scaleText.IsEmpty() || !Tarvo::IsNumerical(scaleText.GetString())) {
    Tarvo::KvMessageBox(u"缩放数值输入不正确", 0, nullptr);
    return;
  }
  const double scale = Value(scaleText);
  if (Tarvo::IsZero(scale, kSame)) {
    Tarvo::KvMessageBox(u"缩放数值不能为零", 0, nullptr);
    return;
  }
  Tarvo::SetProfileString(u"PatternScaleList", listWith(m_scaleBox, scale, u"%.4lf", false).GetString(), kSection);
  Tarvo::SetProfileString(u"PatternScale", scaleText.GetString(), kSection);
  m_patternBox.GetWindowText(name);
  if (m_pDefinition == nullptr || m_pBoundary == nullptr) {
    return;
  }
  // The box holds degrees and the pattern takes radians: 45 becomes about 0.785.
  KvHatchDialogPattern::ApplyPattern(*m_pBoundary, m_pDefinition, name, angle * kPi / 180, scale);
  KcDbHatch* hatch = m_pBoundary;
  // Ownership leaves the dialog before the hatch is added; otherwise the destructor would delete
  // an object that the drawing holds.
  m_pBoundary = nullptr;
  // A non-zero status means the hatch was not taken, so it is still ours to delete. The dialog
  // stays open with OK disabled until a new boundary is given.
  if (KvxDbgUtils::addToCurrentSpaceAndClose(hatch, WorkingDatabase()) != 0) {
    delete hatch;
    m_ok.EnableWindow(FALSE);
    Tarvo::KvMessageBox(u"填充无法加入当前空间.", 0, nullptr);
    return;
  }
  CVdUiDialog::OnOK();
}
