// The print settings panel's work: fields, their rules, the profile and the print of the preview.
#include "control/print/KvPrintSetPanel.h"

#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoLanguage.h"
#include "control/print/CKvPrintData.h"
#include "control/print/KvPrintLayout.h"
#include "control/print/KvPrintRoad.h"
#include "control/print/KvSpoolerPlatform_p.h"
#include "control/window/KvPrinterBlock.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"

#include "base/KvError.h"
#include "base/KvTextHelpers.h"

#include "afx/core/afxapp.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Settings are found again by the exact spelling of section and key. Odd spellings such as BlodXs
// and IsAutoPapaerDir appear in both the reading and the writing code, so changing one alone would
// lose the users' stored values.
constexpr char16_t kSection[] = u"CKvPrintSetDlg";
constexpr char16_t kRangeSection[] = u"KvPrintSetDlgData";
constexpr char16_t kNotNumeric[] = u"打印比例参数必须输入一个数值!";
constexpr char16_t kOutOfRange[] = u"打印比例参数超出范围!";
constexpr char16_t kBoldNotNumeric[] = u"打印加粗系数必须输入一个数值!";
constexpr char16_t kNoPrinter[] = u"当前电脑没有相关打印设备!";
// Both limits are in drawing units per millimetre of paper, and both are themselves accepted.
constexpr double kSmallestScale = 0.00001;
constexpr double kLargestScale = 100000;
// The step is added to the multiplier and does not compound: two steps in from 1 give 0.98.
constexpr double kZoomStep = 0.01;

int ProfileInt(PCXSTR section, PCXSTR key, int fallback) {
  CWinApp* app = AfxGetApp();
  return app != nullptr ? static_cast<int>(app->GetProfileInt(section, key, fallback)) : fallback;
}

CString ProfileText(PCXSTR section, PCXSTR key, PCXSTR fallback) {
  CWinApp* app = AfxGetApp();
  return app != nullptr ? app->GetProfileString(section, key, fallback) : CString(fallback);
}

void WriteInt(PCXSTR key, int value) {
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileInt(kSection, key, value);
  }
}

void WriteText(PCXSTR section, PCXSTR key, const CString& value) {
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileString(section, key, value);
  }
}

// Text that does not begin with a number gives 0. The scale and bold fields are tested with
// IsNumerical first, while LastRangeOf relies on the 0 to reject missing sizes.
double Number(const CString& text) { return std::atof(text.ToUtf8().GetString()); }

CString Formatted(PCXSTR format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

// The message goes in as an argument and not as the format, so a percent sign in it would be shown
// as written.
void Show(PCXSTR message) { Kv::ErrObj().Out(u"%s", message); }

//! The paper name of the device mode's paper code among the printer's papers; empty when unknown.
CString PaperNameOf(HGLOBAL devMode, const CString& device, const CString& port) {
  const auto* mode = static_cast<const DEVMODEW*>(KvPrinterBlock::Lock(devMode));
  if (mode == nullptr) {
    return CString();
  }
  // The code is copied out while the block is locked, because the pointer must not be used after
  // Unlock.
  const WORD code = static_cast<WORD>(mode->dmPaperSize);
  KvPrinterBlock::Unlock(devMode);
  std::vector<CString> names;
  std::vector<WORD> codes;
  if (KvSpoolerPlatform::PaperNames(device, port, &names) < 0 ||
      KvSpoolerPlatform::PaperCodes(device, port, &codes) < 0) {
    return CString();
  }
  // The two lists run in parallel and the loop stops at the shorter one. If the code is 9 and
  // codes[2] is 9, the result is names[2]; the first match wins.
  for (std::size_t i = 0; i < codes.size() && i < names.size(); ++i) {
    if (codes[i] == code) {
      return names[i];
    }
  }
  return CString();
}

}  // namespace

// Both pointers are kept without being owned, so the print data and the control must outlive the
// panel. The print data is used without a null test.
KvPrintSetPanel::KvPrintSetPanel(CKvPrintData* printData, COcxDlg* control, bool windowGiven, double givenX,
                                 double givenY, double givenWidth, double givenHeight, bool autoOrientationOffered)
    : m_printData(printData),
      m_control(control),
      m_preview(control),
      m_windowGiven(windowGiven),
      m_givenCentre(givenX, givenY),
      m_givenWidth(givenWidth),
      m_givenHeight(givenHeight),
      m_autoOrientationOffered(autoOrientationOffered) {}

KvPrintSetPanel::ScaleCheck KvPrintSetPanel::CheckScale(const CString& mmText, const CString& unitsText,
                                                        double& scale) {
  if (!KvT::IsNumerical(mmText.GetString()) || !KvT::IsNumerical(unitsText.GetString())) {
    return ScaleCheck::kNotNumeric;
  }
  // The scale is drawing units per millimetre: 50 units to 1 mm gives 50, and 1 unit to 2 mm gives
  // 0.5. A millimetre value of 0 yields infinity or NaN, which fails the range comparisons just as
  // a negative scale does, so no separate test for zero is needed.
  scale = Number(unitsText) / Number(mmText);
  return scale >= kSmallestScale && scale <= kLargestScale ? ScaleCheck::kOk : ScaleCheck::kOutOfRange;
}

bool KvPrintSetPanel::BoldFactor(const CString& text, double& factor) {
  if (!KvT::IsNumerical(text.GetString())) {
    return false;
  }
  factor = std::fabs(Number(text));
  if (factor < 0.01) {
    factor = 1;
  }
  return true;
}

bool KvPrintSetPanel::LastRangeOf(const CString& cx, const CString& cy, const CString& w, const CString& h,
                                  KcGePoint2d& centre, double& width, double& height) {
  // Only the first text is tested for being empty. A missing width or height reads as 0 and is
  // refused by the size test. The outputs are written only on success, so the caller's preset
  // window survives a refusal.
  if (cx.IsEmpty()) {
    return false;
  }
  const double ww = Number(w), hh = Number(h);
  if (ww < 1 || hh < 1) {
    return false;
  }
  centre = KcGePoint2d(Number(cx), Number(cy));
  width = ww;
  height = hh;
  return true;
}

// Values missing from the profile fall back to the process-wide print settings: bold starts
// checked when the current line width factor is above 1.2. The orientation check stays 0 when it
// is not offered, which keeps AutoOrientation idle.
void KvPrintSetPanel::ReadProfile() {
  fields.blackWhite = ProfileInt(kSection, u"BlackWhitePrint", Kv::GetIsUseBlackAndWhitePrint() ? 1 : 0) == 1;
  fields.bold = ProfileInt(kSection, u"IsBold", Kv::GetPrintLineWidthXs() > 1.2 ? 1 : 0) == 1;
  fields.boldFactorText = ProfileText(kSection, u"BlodXs", u"2.5");
  if (m_autoOrientationOffered) {
    fields.autoOrientation = ProfileInt(kSection, u"IsAutoPapaerDir", 0) == 1;
  }
}

// The windows are filled in a chain of fallbacks: the view's from its record or the 100 by 100
// defaults, the extents' from the drawing or else the view's, the last range's from the profile or
// else the view's. Each step needs the one before it.
void KvPrintSetPanel::Start() {
  ReadProfile();
  KvDocArx* document = TarvoApiDocs::DocumentOf(m_control);
  if (document != nullptr) {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(document->GetAcitveViewportId(), KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      m_viewCentre = record->centerPoint();
      m_viewWidth = record->width();
      m_viewHeight = record->height();
    }
  }
  m_extentsCentre = m_viewCentre;
  m_extentsWidth = m_viewWidth;
  m_extentsHeight = m_viewHeight;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  KcDbDatabase* db = document != nullptr ? document->DataBase() : nullptr;
  // Bounds whose maximum lies below their minimum are refused, and the extents then keep the
  // view's window.
  if (db != nullptr && Kv::GetKcDbDatabaseBound(db, x0, y0, x1, y1, db->currentSpaceId()) && x1 >= x0 && y1 >= y0) {
    m_extentsCentre = KcGePoint2d((x0 + x1) / 2, (y0 + y1) / 2);
    m_extentsWidth = x1 - x0;
    m_extentsHeight = y1 - y0;
  }
  m_lastCentre = m_viewCentre;
  m_lastWidth = m_viewWidth;
  m_lastHeight = m_viewHeight;
  LastRangeOf(ProfileText(kRangeSection, u"PrintCenX", u""), ProfileText(kRangeSection, u"PrintCenY", u""),
              ProfileText(kRangeSection, u"PrintWidth", u""), ProfileText(kRangeSection, u"PrintHeight", u""),
              m_lastCentre, m_lastWidth, m_lastHeight);
  // The orientation is settled before UpdatePrinterInfo, which reads the page size that the
  // orientation determines. A given window takes precedence over the range choice.
  if (m_autoOrientationOffered && fields.autoOrientation != 0) {
    if (m_windowGiven) {
      AutoOrientation(m_givenWidth, m_givenHeight);
    } else if (fields.rangeChoice == 0) {
      AutoOrientation(m_extentsWidth, m_extentsHeight);
    } else {
      AutoOrientation(m_viewWidth, m_viewHeight);
    }
  }
  UpdatePrinterInfo();
}

bool KvPrintSetPanel::AutoOrientation(double width, double height) {
  if (!m_autoOrientationOffered || fields.autoOrientation == 0) {
    return false;
  }
  // 1 is portrait and 2 landscape. A square window counts as landscape.
  return m_printData->SetOrientation(width < height ? 1 : 2);
}

void KvPrintSetPanel::UpdatePrinterInfo() {
  CRect margins;
  HGLOBAL mode = nullptr, names = nullptr;
  int width = 0, height = 0;
  // When the page cannot be read, the texts and the preview keep what they showed before.
  if (!m_printData->GetPageInfo(margins, mode, names, width, height)) {
    return;
  }
  double m[4] = {static_cast<double>(margins.left), static_cast<double>(margins.top),
                 static_cast<double>(margins.right), static_cast<double>(margins.bottom)};
  // This comes before the area text and SetPage, which both use these margins. Print makes the
  // same call on the job's margins, so the two must change together for the preview to match the
  // paper.
  if (m_printData->correctMargin && m_windowGiven) {
    Kv::CenterPrintWindow(m[0], m[1], m[2], m[3], m_givenCentre.x - m_givenWidth / 2,
                          m_givenCentre.y - m_givenHeight / 2, m_givenCentre.x + m_givenWidth / 2,
                          m_givenCentre.y + m_givenHeight / 2, width, height);
  }
  // This job exists only to carry the names block to the two name functions, which take a job. It
  // is never printed.
  KvPrintJob names_{};
  names_.m_hDevNames = names;
  fields.printerText = GetPrintDeviceName(names_);
  fields.paperText = PaperNameOf(mode, fields.printerText, GetPrintPortName(names_));
  // Margins are in hundredths of a millimetre and the page in whole ones: a 210 mm page with
  // margins of 500 on both sides leaves 200 mm.
  const double pw = width - m[0] / 100 - m[2] / 100, ph = height - m[1] / 100 - m[3] / 100;
  const PCXSTR mm =
      TarvoLanguage::Get() != nullptr ? TarvoLanguage::Get()->GetLanguageText(u"ID_MM", u"毫米", nullptr) : u"毫米";
  fields.areaText.Format(u"%.1lf x %.1lf %s", pw, ph, mm);
  m_preview.SetPage(width, height, m);
  // Start calls this before the preview is attached, when there is nothing to lay out yet.
  if (m_preview.IsAttached()) {
    m_preview.Layout();
  }
}

void KvPrintSetPanel::ApplyRange(bool useGiven) {
  if (useGiven && m_windowGiven) {
    m_preview.SetViewWindow(true, m_givenCentre.x, m_givenCentre.y, m_givenWidth, m_givenHeight);
  } else if (fields.rangeChoice == 0) {
    // A changed orientation changes the page, so the preview must get its new page before the
    // window is placed on it.
    if (AutoOrientation(m_extentsWidth, m_extentsHeight)) {
      UpdatePrinterInfo();
    }
    m_preview.SetViewWindow(true, m_extentsCentre.x, m_extentsCentre.y, m_extentsWidth, m_extentsHeight);
  } else {
    if (AutoOrientation(m_viewWidth, m_viewHeight)) {
      UpdatePrinterInfo();
    }
    m_preview.SetViewWindow(false, m_viewCentre.x, m_viewCentre.y, m_viewWidth, m_viewHeight);
  }
  rememberWindow = true;
}

bool KvPrintSetPanel::RefusedScale(ScaleCheck check) {
  if (check == ScaleCheck::kNotNumeric) {
    Show(kNotNumeric);
    return true;
  }
  if (check == ScaleCheck::kOutOfRange) {
    Show(kOutOfRange);
    return true;
  }
  return false;
}

void KvPrintSetPanel::ApplyScale(double scale) {
  // With this off, ViewRecordClosed returns at once, so a view record closed while the preview
  // applies the scale cannot overwrite the typed texts or reset the zoom multiplier.
  followView = false;
  m_preview.ApplyScale(scale);
  followView = true;
  rememberWindow = true;
}

int KvPrintSetPanel::ApplyTypedScale() {
  applyEnabled = false;
  if (!KvT::IsNumerical(fields.mmText.GetString()) || !KvT::IsNumerical(fields.unitsText.GetString())) {
    Show(kNotNumeric);
    return 0;
  }
  // The typed units become the base for later zoom steps, which start again from a multiplier of
  // 1.
  unitsBase = Number(fields.unitsText);
  mmStep = 1.0;
  double scale = 0;
  if (RefusedScale(CheckScale(fields.mmText, fields.unitsText, scale))) {
    return 0;
  }
  ApplyScale(scale);
  return 1;
}

int KvPrintSetPanel::Zoom(bool in) {
  applyEnabled = false;
  if (!KvT::IsNumerical(fields.mmText.GetString()) || !KvT::IsNumerical(fields.unitsText.GetString())) {
    Show(kNotNumeric);
    return 0;
  }
  // The units text is the base times the multiplier, with the millimetres left alone. From a base
  // of 50, one step in gives 0.99 and 49.5 units, fewer units per millimetre and so a larger
  // drawing. The base comes from ApplyTypedScale or ViewRecordClosed.
  mmStep += in ? -kZoomStep : kZoomStep;
  fields.unitsText = Formatted(u"%lf", mmStep * unitsBase);
  double scale = 0;
  if (RefusedScale(CheckScale(fields.mmText, fields.unitsText, scale))) {
    return 0;
  }
  ApplyScale(scale);
  return 1;
}

void KvPrintSetPanel::ShowLastRange() {
  if (AutoOrientation(m_lastWidth, m_lastHeight)) {
    UpdatePrinterInfo();
  }
  m_preview.SetViewWindow(false, m_lastCentre.x, m_lastCentre.y, m_lastWidth, m_lastHeight);
  // Cleared after the window is set, because a view record closed during that call would turn it
  // on again. While it is off, Print does not store this range anew.
  rememberWindow = false;
}

bool KvPrintSetPanel::OrientationClicked() {
  if (!m_autoOrientationOffered) {
    return false;
  }
  // The choice is stored at once and so survives closing the panel without printing.
  WriteInt(u"IsAutoPapaerDir", fields.autoOrientation != 0 ? 1 : 0);
  if (fields.autoOrientation != 0 && m_printData->SetOrientation(m_preview.Orientation())) {
    UpdatePrinterInfo();
    return true;
  }
  return false;
}

void KvPrintSetPanel::ViewRecordClosed(double recordWidth) {
  const double printable = m_preview.PrintableWidth();
  if (!followView || printable <= 0) {
    return;
  }
  // For example, a view 420 units wide on 210 mm of printable paper gives 2 units per millimetre,
  // shown as 2.00000 to 1.0. The test above keeps a missing or empty page from reaching this
  // division.
  unitsBase = recordWidth / printable;
  fields.unitsText = Formatted(u"%.5lf", unitsBase);
  fields.mmText = u"1.0";
  mmStep = 1.0;
  rememberWindow = true;
}

void KvPrintSetPanel::WriteSettings() {
  WriteInt(u"BlackWhitePrint", fields.blackWhite != 0 ? 1 : 0);
  WriteInt(u"IsBold", fields.bold != 0 ? 1 : 0);
  // Text that is not a number stays out of the profile, so the next start does not load it.
  if (KvT::IsNumerical(fields.boldFactorText.GetString())) {
    WriteText(kSection, u"BlodXs", fields.boldFactorText);
  }
  if (m_autoOrientationOffered) {
    WriteInt(u"IsAutoPapaerDir", fields.autoOrientation != 0 ? 1 : 0);
  }
  // This process-wide switch remains in force after the print, unlike the line width factor, which
  // Print puts back.
  Kv::SetIsUseBlackAndWhitePrint(fields.blackWhite != 0);
  if (fields.copies < 1) {
    fields.copies = 1;
  }
}

int KvPrintSetPanel::Print(const std::function<void(bool)>& disableHost) {
  // Cleared before validation, so a refused field is not counted as a failed job.
  m_jobFailed = false;
  WriteSettings();
  double scale = 0, boldFactor = 1;
  if (!KvT::IsNumerical(fields.mmText.GetString()) || !KvT::IsNumerical(fields.unitsText.GetString())) {
    Show(kNotNumeric);
    return 0;
  }
  if (fields.bold != 0 && !BoldFactor(fields.boldFactorText, boldFactor)) {
    Show(kBoldNotNumeric);
    return 0;
  }
  if (RefusedScale(CheckScale(fields.mmText, fields.unitsText, scale))) {
    return 0;
  }
  KvDocArx* document = TarvoApiDocs::DocumentOf(m_control);
  // These four texts are what Start reads back through LastRangeOf as the last range.
  if (rememberWindow) {
    KcGePoint2d centre;
    double width = 0, height = 0;
    m_preview.GetViewWindow(centre, width, height);
    WriteText(kRangeSection, u"PrintCenX", Formatted(u"%lf", centre.x));
    WriteText(kRangeSection, u"PrintCenY", Formatted(u"%lf", centre.y));
    WriteText(kRangeSection, u"PrintWidth", Formatted(u"%lf", width));
    WriteText(kRangeSection, u"PrintHeight", Formatted(u"%lf", height));
  }
  // A scale typed but not yet applied goes to the preview first, because the print origin read
  // below has to belong to the scale being printed.
  if (applyEnabled) {
    followView = false;
    m_preview.ApplyScale(scale);
    followView = true;
    applyEnabled = false;
  }
  // The line width factor is process-wide. Bold multiplies it for this job only, 1.0 becoming 2.5
  // with the default text, and the old value is put back at the end. A return added in between
  // would leave later prints bold.
  const double lineWidth = Kv::GetPrintLineWidthXs();
  if (fields.bold != 0) {
    Kv::SetPrintLineWidthXs(lineWidth * boldFactor);
  }
  KcGePoint3d origin;
  double rotation = 0;
  m_preview.GetPrintOrigin(origin, rotation);
  // MakeJobParams builds the job from the print data, so these values must be stored before it is
  // called.
  m_printData->originX = origin.x;
  m_printData->originY = origin.y;
  m_printData->rotation = rotation;
  m_printData->scale = scale;
  m_printData->copies = fields.copies;
  if (disableHost) {
    disableHost(true);
  }
  KvPrintJob job;
  // Set in advance, so a missing printer also counts as a failed job.
  m_jobFailed = true;
  if (!m_printData->MakeJobParams(job)) {
    Show(kNoPrinter);
  } else {
    if (m_printData->correctMargin && m_windowGiven) {
      Kv::CenterPrintWindow(job.m_dLeft, job.m_dTop, job.m_dRight, job.m_dBottom, m_givenCentre.x - m_givenWidth / 2,
                            m_givenCentre.y - m_givenHeight / 2, m_givenCentre.x + m_givenWidth / 2,
                            m_givenCentre.y + m_givenHeight / 2, job.m_dPaperWidth, job.m_dPaperHeight);
    }
    KvDisplay* display = document != nullptr ? document->DisplayHandle() : nullptr;
    const int lineweights = display != nullptr && KvDisplay::GetIsShowWidth(display) ? 1 : 0;
    m_jobFailed = Kv::RunPrintJob(nullptr, document, job, 1, nullptr, lineweights) == 0;
    // An empty text means the job was cancelled, which needs no message.
    if (m_jobFailed && !Kv::ErrObj().Get().IsEmpty()) {
      // A failed job is not silent: its reason is shown and stays for the host.
      Kv::ErrObj().Out();
    }
    // The device context was made for this job and is deleted whether or not the job succeeded.
    KvSpoolerPlatform::DeleteDC(job.m_hPrinterDC);
  }
  if (disableHost) {
    disableHost(false);
  }
  Kv::SetPrintLineWidthXs(lineWidth);
  return 1;
}
