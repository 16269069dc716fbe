// The drawing aids of the drawing-settings dialog.
#include "control/dialogs/KvDrawSettings.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoViewHooks.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/KvDraftingSettings.h"

#include "base/KvTextHelpers.h"
#include "geometry/KcGePoint2d.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelT.h"

#include "afx/core/afxcrt.h"

#include <cfloat>
#include <cmath>

namespace KvDrawSettings {

namespace {

constexpr std::int32_t kOsnapOff = 0x4000;
// Indexed by check number. Entry 0 is only a placeholder: check 0 is the main switch, which is
// stored inverted as kOsnapOff.
constexpr std::int32_t kModeBits[kOsnapChecks] = {0,      0x1,  0x2,  0x4,   0x8,   0x10,  0x20,
                                                  0x1000, 0x40, 0x80, 0x100, 0x200, 0x800, 0x2000};
constexpr std::int32_t kTrackingBit = 0x8;
constexpr double kDefaultPolarAngle = 45;
constexpr double kZeroAngle = 0.001;
constexpr double kSmallestSpacing = 1e-6;

// Null when there is no document, database or implementation object; readers then keep their
// defaults and writers skip the drawing.
KvDabebaseSystemVariable* VariablesOf(KvDocArx* doc) {
  KcDbDatabase* db = doc != nullptr ? doc->DataBase() : nullptr;
  return db != nullptr && db->GetImp() != nullptr ? db->GetImp()->SysVar() : nullptr;
}

bool IsNumber(const CString& text) { return !text.IsEmpty() && KvT::IsNumerical(text.GetString()); }

double NumberOf(const CString& text) { return afx::wtof(text.GetString()); }

// The tolerance is absolute and tiny, so above 1 degree only equal doubles match.
bool SameAngle(double a, double b) { return std::fabs(a - b) < DBL_EPSILON; }

//! An entry with a point loses its trailing zeros and then a trailing point.
CString TrimmedEntry(CString entry) {
  // Without this test "90" would become "9". With a point, "22.50" gives "22.5" and "45.000000"
  // gives "45".
  if (entry.Find(u'.') >= 0) {
    entry.TrimRight(u'0');
    entry.TrimRight(u'.');
  }
  return entry;
}

}  // namespace

std::int32_t OsnapBit(int check) { return check > 0 && check < kOsnapChecks ? kModeBits[check] : 0; }

// For example, 0x4021 clears check 0 and sets checks 1 and 6. Bits outside the table have no
// check.
OsnapChecks OsnapChecksOf(std::int32_t osmode) {
  OsnapChecks checks{};
  checks[0] = (osmode & kOsnapOff) == 0 ? 1 : 0;
  for (int i = 1; i < kOsnapChecks; ++i) {
    checks[i] = (osmode & kModeBits[i]) != 0 ? 1 : 0;
  }
  return checks;
}

// The reverse of OsnapChecksOf, built from the checks alone: checks 0, 1 and 6 give 0x21, and
// without check 0 the result is 0x4021.
std::int32_t OsmodeOf(const OsnapChecks& checks) {
  std::int32_t osmode = checks[0] != 0 ? 0 : kOsnapOff;
  for (int i = 1; i < kOsnapChecks; ++i) {
    if (checks[i] != 0) {
      osmode |= kModeBits[i];
    }
  }
  return osmode;
}

std::int32_t ReadOsmode(KvDocArx* doc) {
  KvDabebaseSystemVariable* vars = VariablesOf(doc);
  return vars != nullptr ? vars->GetOSmode() : 0;
}

void ApplyOsmode(KvDocArx* doc, std::int32_t osmode) {
  // The general default changes even when there is no drawing to store the mode in.
  Kv::SetDefOsmode(osmode);
  if (KvDabebaseSystemVariable* vars = VariablesOf(doc)) {
    vars->SetOSmode(osmode);
  }
}

// Six decimals at most: 10 gives "10", and 0.0000004 gives "0".
CString TrimmedNumber(double value) {
  CString text;
  text.Format(u"%lf", value);
  return TrimmedEntry(text);
}

// With the list "30,45.0,90" and POLARANG at -45, the sign is dropped, the entries become "30",
// "45" and "90", and index 1 is selected. If an angle is listed twice, the later entry is
// selected.
PolarPage ReadPolar(KvDocArx* doc, const CString& angleList) {
  PolarPage page;
  KvDabebaseSystemVariable* vars = VariablesOf(doc);
  std::int32_t autosnap = 0;
  double angle = kDefaultPolarAngle;
  if (vars != nullptr) {
    vars->GetSysVar(u"AUTOSNAP", autosnap);
    vars->GetSysVar(u"POLARANG", angle);
  }
  page.tracking = (autosnap & kTrackingBit) != 0;
  angle = std::fabs(angle);
  if (angle < kZeroAngle) {
    angle = kDefaultPolarAngle;
  }
  std::vector<CString> entries;
  KvT::AnalyzeString(angleList, u",", entries);
  for (const CString& entry : entries) {
    if (entry.IsEmpty()) {
      continue;
    }
    page.angles.push_back(TrimmedEntry(entry));
    if (SameAngle(NumberOf(page.angles.back()), angle)) {
      page.selected = static_cast<int>(page.angles.size()) - 1;
    }
  }
  // An angle missing from the list is added at the end, so the page has a selection even when the
  // list is empty.
  if (page.selected < 0) {
    CString text;
    text.Format(u"%lf", angle);
    page.angles.push_back(text);
    page.selected = static_cast<int>(page.angles.size()) - 1;
  }
  return page;
}

// Returns an empty string on success, otherwise the message to show. Both checks come before the
// first write, so a refused angle leaves the settings and `angleList` as they were.
CString ApplyPolar(KvDocArx* doc, const CString& angle, bool tracking, const std::vector<CString>& angles,
                   CString& angleList) {
  if (!IsNumber(angle)) {
    return u"极轴跟踪角度必须是个数值.";
  }
  const double value = std::fabs(NumberOf(angle));
  if (value < kZeroAngle) {
    return u"极轴跟踪角度不能为零.";
  }
  if (KvDabebaseSystemVariable* vars = VariablesOf(doc)) {
    vars->SetSysVar(u"POLARANG", value);
    Kv::SetPolarAng(value);
    std::int32_t autosnap = 0;
    vars->GetSysVar(u"AUTOSNAP", autosnap);
    // Only the tracking bit changes: 55 becomes 63 with tracking on and stays 55 with it off.
    autosnap = tracking ? (autosnap | kTrackingBit) : (autosnap & ~kTrackingBit);
    vars->SetSysVar(u"AUTOSNAP", autosnap, true);
    Kv::SetAutoOsnap(autosnap);
  }
  angleList.Empty();
  bool listed = false;
  for (const CString& entry : angles) {
    angleList += angleList.IsEmpty() ? entry : u"," + entry;
    listed = listed || SameAngle(NumberOf(entry), value);
  }
  // An angle typed by hand joins the list: "30,45" with 22.5 becomes "30,45,22.5".
  if (!listed) {
    const CString added = TrimmedNumber(value);
    angleList = angleList.IsEmpty() ? added : angleList + u"," + added;
  }
  return CString();
}

// Without a drawing the page shows the grid off and a spacing of 10 by 10.
GridPage ReadGrid(KvDocArx* doc) {
  GridPage page;
  std::int32_t grid = 0;
  KcGePoint2d spacing(10, 10);
  if (KvDabebaseSystemVariable* vars = VariablesOf(doc)) {
    vars->GetSysVar(u"GRIDMODE", grid);
    vars->GetSysVar(u"SNAPUNIT", spacing);
  }
  page.grid = grid != 0;
  page.x = TrimmedNumber(spacing.x);
  page.y = TrimmedNumber(spacing.y);
  return page;
}

// Returns an empty string on success, otherwise the message to show; all four checks come before
// any write.
CString ApplyGrid(KvDocArx* doc, COcxDlg* control, const GridPage& page) {
  if (!IsNumber(page.x)) {
    return u"捕捉X轴间距必须是个数值.";
  }
  if (!IsNumber(page.y)) {
    return u"捕捉Y轴间距必须是个数值.";
  }
  // The sign is dropped, so "-5" is taken as 5; zero fails the size checks below.
  const KcGePoint2d spacing(std::fabs(NumberOf(page.x)), std::fabs(NumberOf(page.y)));
  if (spacing.x < kSmallestSpacing) {
    return u"捕捉X轴间距数值太小.";
  }
  if (spacing.y < kSmallestSpacing) {
    return u"捕捉Y轴间距数值太小.";
  }
  if (KvDabebaseSystemVariable* vars = VariablesOf(doc)) {
    vars->SetSysVar(u"GRIDMODE", std::int32_t{page.grid ? 1 : 0}, true);
    vars->SetSysVar(u"SNAPUNIT", spacing, true);
  }
  Kv::SetGridMode(page.grid);
  Kv::SetSnapUnit(spacing);
  // The new mode and spacing are already stored here, so the regenerated grid can use them. The
  // hook is optional.
  if (auto regenerate = TarvoViewHooks::Installed().regenerateGrid; control != nullptr && regenerate != nullptr) {
    regenerate(control);
  }
  // The repaint follows the regeneration, and needs a document that has a display.
  if (doc != nullptr && doc->DisplayHandle() != nullptr) {
    KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }
  return CString();
}

}  // namespace KvDrawSettings
