// The insert-image dialog.
#include "control/dialogs/win/KvInsertImageDialog.h"

#include "control/api/KvControlKv.h"
#include "control/api/ML.h"
#include "control/api/TarvoUtilityApi.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvPathHelpers.h"
#include "base/KvProcessFiles.h"
#include "kernel/core/KvKernelKv.h"

#include "afx/win/afxdlgs.h"
#include "afx/win/afxgdi.h"

#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Section and entry names under which the last browse folder and the three on-screen choices
// persist between runs. OnInitDialog and OnBrowse read them, OnBrowse and OnOK write them, so a
// renamed entry loses the user's saved value.
constexpr const XCHAR* kSection = u"Tarvo";
constexpr const XCHAR* kFolderEntry = u"InsertImager";
constexpr const XCHAR* kPointEntry = u"InsertImager_m_isInsertPoint";
constexpr const XCHAR* kScaleEntry = u"InsertImager_m_isScale";
constexpr const XCHAR* kAngleEntry = u"InsertImager_m_isAngle";
constexpr const XCHAR* kFilter = u"jpg(*.jpg) | *.jpg|bmp(*.bmp) | *.bmp|png(*.png) | *.png|tif(*.tif) | *.tif||";
constexpr int kPreviewMargin = 20;

CString Title(const CString& path) { return KvT::AnalyzeFileName(path.GetString(), 0); }

CString SizeText(double pixels) {
  CString text;
  text.Format(u"%d", static_cast<int>(pixels));
  return text;
}

// Null stands for a file GDI+ cannot open as well as for a picture without width or height, so
// callers need one test and may divide by the sizes. A GDI+ image keeps its file locked while it
// lives; the unique_ptr lets each caller release the file as soon as it has read or drawn it.
std::unique_ptr<Gdiplus::Image> LoadPicture(const CString& path) {
  auto image = std::make_unique<Gdiplus::Image>(reinterpret_cast<const WCHAR*>(path.GetString()));
  if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0) {
    return nullptr;
  }
  return image;
}

KcDbDatabase* WorkingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(KvInsertImageDialog, CTarvoDialog)
ON_CBN_SELCHANGE(kNameId, OnNameChanged)
ON_BN_CLICKED(kBrowseId, OnBrowse)
ON_BN_CLICKED(kPointCheckId, OnOnScreenClicked)
ON_BN_CLICKED(kScaleCheckId, OnOnScreenClicked)
ON_BN_CLICKED(kAngleCheckId, OnOnScreenClicked)
ON_WM_PAINT()
END_MESSAGE_MAP()

KvInsertImageDialog::KvInsertImageDialog(const CString& path, double width, double height, CWnd* parent)
    : CTarvoDialog(IDD, parent), m_width(SizeText(width)), m_height(SizeText(height)), m_givenPath(path) {
  m_hIcon = Kv::GetKvIcon();
}

// The typed values travel as text, so nothing is parsed or range-checked here;
// KvInsertImageRefusal gets the raw strings in OnOK. UpdateData(FALSE) overwrites all these
// controls at once, so a handler that changes one member has to fetch the others first.
void KvInsertImageDialog::DoDataExchange(CDataExchange* dx) {
  CTarvoDialog::DoDataExchange(dx);
  DDX_Control(dx, kNameId, m_names);
  DDX_Control(dx, kPreviewId, m_preview);
  DDX_Check(dx, kPointCheckId, m_pointOnScreen);
  DDX_Check(dx, kScaleCheckId, m_scaleOnScreen);
  DDX_Check(dx, kAngleCheckId, m_angleOnScreen);
  DDX_Text(dx, kXId, m_x);
  DDX_Text(dx, kYId, m_y);
  DDX_Text(dx, kZId, m_z);
  DDX_Text(dx, kScaleId, m_scale);
  DDX_Text(dx, kAngleId, m_angle);
  DDX_Text(dx, kWidthId, m_width);
  DDX_Text(dx, kHeightId, m_height);
}

BOOL KvInsertImageDialog::OnInitDialog() {
  CTarvoDialog::OnInitDialog();
  m_pointOnScreen = TarvoUtilityApi::GetProfileIntW(kPointEntry, 1, kSection);
  m_scaleOnScreen = TarvoUtilityApi::GetProfileIntW(kScaleEntry, 1, kSection);
  m_angleOnScreen = TarvoUtilityApi::GetProfileIntW(kAngleEntry, 0, kSection);
  m_currentPath = m_givenPath;
  // This exchange moves the remembered choices into the check boxes, and DDX_Control has bound
  // m_names to its window by the time it returns, as AddString below requires.
  UpdateData(FALSE);
  const CString title = Title(m_currentPath);
  m_names.AddString(title.GetString());
  SetName(title, m_currentPath);
  UpdateData(FALSE);
  EnableTypedValues();
  AddDrawingImages();
  // Looked up by text because a sorted combo box may have moved the item when the drawing's titles
  // were added.
  m_names.SetCurSel(m_names.FindStringExact(-1, title.GetString()));
  SetTexts();
  return TRUE;
}

void KvInsertImageDialog::AddDrawingImages() {
  const CString current = Title(m_currentPath);
  for (const CString& source : KvImageDefinitionSources(WorkingDatabase())) {
    const CString title = Title(source);
    // The current picture is already listed under its own path, so a definition with the same
    // title, in any case, is left out and cannot add a second entry for it.
    if (title.CompareNoCase(current.GetString()) == 0) {
      continue;
    }
    const int item = m_names.AddString(title.GetString());
    m_names.SetItemData(item, 0);
    if (PathOf(title).IsEmpty()) {
      m_titles.emplace_back(title, source);
    }
  }
}

void KvInsertImageDialog::SetTexts() {
  if (PCXSTR caption = ML::GetLanguageString("IDD_INSERT_IMAGE_DIALOG", nullptr, nullptr);
      caption != nullptr && *caption) {
    SetWindowText(caption);
  }
  const struct {
    int id;
    const char* key;
  } texts[] = {
      {kBrowseId, "IDC_BOWNER_BUTTON"},
      {kPreviewId, "IDC_PRVVIEW_STATIC"},
      {4071, "IDC_IIINSERTPOINT_STATIC"},
      {4075, "IDC_IISCALE_STATIC"},
      {4076, "IDC_IIANGEL_STATIC"},
      {kPointCheckId, "IDC_INSERTPOINT_CHECK"},
      {kScaleCheckId, "IDC_SCALE_CHECK"},
      {kAngleCheckId, "IDC_ANGLE_CHECK"},
      {4077, "IDC_IIANGLETIP_STATIC"},
      {4070, "IDC_IINAME_STATIC"},
      {4072, "IDC_IIWH_STATIC"},
      {4073, "IDC_IIWIDTH_STATIC"},
      {4074, "IDC_II_HEIGHT_STATIC"},
      {IDOK, "IDOK"},
      {IDCANCEL, "IDCANCEL"},
  };
  for (const auto& text : texts) {
    ML::SetDlgItemTextW(this, text.id, text.key, nullptr, nullptr);
  }
}

// Works from the members, not the check boxes, so they must have been brought up to date first, by
// UpdateData(TRUE) or by OnInitDialog. A value left to the screen greys its edit boxes but keeps
// their text.
void KvInsertImageDialog::EnableTypedValues() {
  for (const int id : {kXId, kYId, kZId}) {
    GetDlgItem(id)->EnableWindow(m_pointOnScreen == 0);
  }
  GetDlgItem(kScaleId)->EnableWindow(m_scaleOnScreen == 0);
  GetDlgItem(kAngleId)->EnableWindow(m_angleOnScreen == 0);
}

void KvInsertImageDialog::OnOnScreenClicked() {
  UpdateData(TRUE);
  EnableTypedValues();
}

// Compares titles case-sensitively. An empty result means unknown, so it doubles as the membership
// test in AddDrawingImages and OnNameChanged.
CString KvInsertImageDialog::PathOf(const CString& title) const {
  const auto found =
      std::find_if(m_titles.begin(), m_titles.end(), [&](const auto& pair) { return pair.first == title; });
  return found != m_titles.end() ? found->second : CString();
}

void KvInsertImageDialog::SetName(const CString& title, const CString& path) {
  const auto found =
      std::find_if(m_titles.begin(), m_titles.end(), [&](const auto& pair) { return pair.first == title; });
  if (found != m_titles.end()) {
    found->second = path;
  } else {
    m_titles.emplace_back(title, path);
  }
}

// On failure both size texts keep their former values, since they are assigned after the load has
// succeeded.
bool KvInsertImageDialog::ReadImageSize() {
  const std::unique_ptr<Gdiplus::Image> image = LoadPicture(m_currentPath);
  if (image == nullptr) {
    Kv::KvMessageBox(u"\n 图片文件不能打开", 0, this);
    return false;
  }
  m_width = SizeText(image->GetWidth());
  m_height = SizeText(image->GetHeight());
  return true;
}

void KvInsertImageDialog::OnNameChanged() {
  const int item = m_names.GetCurSel();
  if (item < 0) {
    return;
  }
  CString title;
  // The text is taken from the list because the combo's own edit text has not changed yet when
  // CBN_SELCHANGE arrives.
  m_names.GetLBText(item, title);
  const CString path = PathOf(title);
  if (path.IsEmpty()) {
    return;
  }
  // Fetches what the user has typed so far; otherwise the UpdateData(FALSE) below would put the
  // old point, scale and angle back.
  UpdateData(TRUE);
  m_currentPath = path;
  ReadImageSize();
  UpdateData(FALSE);
  Invalidate();
}

void KvInsertImageDialog::OnBrowse() {
  const CString folder = TarvoUtilityApi::GetProfileStringW(kFolderEntry, Kv::GetAppPath().GetString(), kSection);
  CFileDialog dialog(TRUE, u"jpg", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, kFilter, this, 0, TRUE);
  // m_ofn stores a bare pointer, so this copy has to outlive DoModal.
  const std::wstring initial(reinterpret_cast<const wchar_t*>(folder.GetString()),
                             static_cast<std::size_t>(folder.GetLength()));
  dialog.m_ofn.lpstrInitialDir = initial.c_str();
  if (dialog.DoModal() != IDOK) {
    return;
  }
  const CString path = dialog.GetPathName();
  // Keeps the trailing backslash: in C:\pics\a.jpg the last one is at index 7, so Left(8) stores
  // the folder up to and including it. The folder is saved as soon as a file is picked, whether or
  // not this dialog is later accepted.
  TarvoUtilityApi::SetProfileString(kFolderEntry, path.Left(path.ReverseFind(u'\\') + 1).GetString(), kSection);
  const CString title = Title(path);
  if (title.IsEmpty()) {
    return;
  }
  UpdateData(TRUE);
  SetName(title, path);
  int item = m_names.FindStringExact(-1, title.GetString());
  if (item < 0) {
    item = m_names.InsertString(0, title.GetString());
  }
  m_names.SetCurSel(item);
  m_currentPath = path;
  ReadImageSize();
  UpdateData(FALSE);
  Invalidate();
}

void KvInsertImageDialog::OnPaint() {
  CPaintDC dc(this);
  CRect area;
  m_preview.GetWindowRect(&area);
  ScreenToClient(&area);
  area.DeflateRect(kPreviewMargin, kPreviewMargin);
  // Painted before the load, so a picture that cannot be read leaves a black frame.
  dc.FillSolidRect(&area, RGB(0, 0, 0));
  const std::unique_ptr<Gdiplus::Image> image = LoadPicture(m_currentPath);
  if (image == nullptr || area.Width() <= 0 || area.Height() <= 0) {
    return;
  }
  // The larger ratio makes the whole picture fit with its proportions kept. An 800 by 600 picture
  // in a 200 by 200 area gives 4 and 3; dividing by 4 draws 200 by 150, centred 25 pixels down. A
  // ratio below 1 enlarges a small picture in the same way.
  const double ratio = std::max(static_cast<double>(image->GetWidth()) / area.Width(),
                                static_cast<double>(image->GetHeight()) / area.Height());
  if (ratio == 0) {
    return;
  }
  const INT w = static_cast<INT>(image->GetWidth() / ratio);
  const INT h = static_cast<INT>(image->GetHeight() / ratio);
  Gdiplus::Graphics graphics(dc.GetSafeHdc());
  const Gdiplus::GraphicsState state = graphics.Save();
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
  graphics.SetPageUnit(Gdiplus::UnitPixel);
  graphics.DrawImage(image.get(), area.left + (area.Width() - w) / 2, area.top + (area.Height() - h) / 2, w, h);
  graphics.Restore(state);
}

void KvInsertImageDialog::OnOK() {
  UpdateData(TRUE);
  // Stored before the check, so the choices are remembered even when the form is refused; Cancel
  // stores none of them.
  TarvoUtilityApi::SetProfileInt(kPointEntry, m_pointOnScreen != 0 ? 1 : 0, kSection);
  TarvoUtilityApi::SetProfileInt(kScaleEntry, m_scaleOnScreen != 0 ? 1 : 0, kSection);
  TarvoUtilityApi::SetProfileInt(kAngleEntry, m_angleOnScreen != 0 ? 1 : 0, kSection);
  const CString refusal = KvInsertImageRefusal(Form());
  if (!refusal.IsEmpty()) {
    Kv::KvMessageBox(refusal, 0, this);
    return;
  }
  CTarvoDialog::OnOK();
}

// Reads members rather than controls, so it still works once the dialog's window is gone. The
// numbers stay text exactly as typed.
KvInsertImageForm KvInsertImageDialog::Form() const {
  KvInsertImageForm form;
  form.path = m_currentPath;
  form.width = m_width;
  form.height = m_height;
  form.x = m_x;
  form.y = m_y;
  form.z = m_z;
  form.scale = m_scale;
  form.angle = m_angle;
  form.pointOnScreen = m_pointOnScreen != 0;
  form.scaleOnScreen = m_scaleOnScreen != 0;
  form.angleOnScreen = m_angleOnScreen != 0;
  return form;
}
