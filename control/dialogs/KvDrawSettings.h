// The drawing aids that the drawing-settings dialog edits, apart from its windows: the object-snap
// checks against OSMODE, the polar-tracking increment angle with its remembered list and AUTOSNAP's
// tracking bit, and the grid switch with the snap spacing. Reading takes a document's system
// variables; applying checks the typed values first and answers the message that refuses them, or
// writes the variables and the drawing library's settings.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <array>
#include <cstdint>
#include <vector>

class COcxDlg;
class KvDocArx;

namespace KvDrawSettings {

// --- Object snap: check 0 is "enable", checks 1 to 13 the modes in the page's order.

constexpr int kOsnapChecks = 14;
using OsnapChecks = std::array<int, kOsnapChecks>;

//! The OSMODE bit of each mode check (check 0 has none).
TARVO52_API std::int32_t OsnapBit(int check);
TARVO52_API OsnapChecks OsnapChecksOf(std::int32_t osmode);
//! The value from the checks alone: 0x4000 when "enable" is clear, plus the bit of each ticked mode.
TARVO52_API std::int32_t OsmodeOf(const OsnapChecks& checks);
TARVO52_API std::int32_t ReadOsmode(KvDocArx* doc);
//! Makes the value the default of new drawings and writes it into the document's drawing.
TARVO52_API void ApplyOsmode(KvDocArx* doc, std::int32_t osmode);

// --- Polar tracking.

//! The profile entry (section "Tarvo") of the increment angles, and its default.
inline constexpr const XCHAR* kAngleListKey = u"PoloarTaceAngleList";
inline constexpr const XCHAR* kDefaultAngleList = u"5,10,15,20,30,45,60,90";

//! `value` as "%lf" without its trailing zeros and then a trailing point ("22.5", "30").
TARVO52_API CString TrimmedNumber(double value);

struct PolarPage {
  bool tracking = false;
  //! The combo box's entries, the selected one's index.
  std::vector<CString> angles;
  int selected = -1;
};
//! The page as it opens: the tracking bit of AUTOSNAP, the list's entries (those with a point
//! trimmed), and the entry equal to POLARANG's absolute value (45 when it is 0) selected, or that
//! value appended untrimmed and selected when no entry equals it.
TARVO52_API PolarPage ReadPolar(KvDocArx* doc, const CString& angleList);
//! Applies the typed `angle`: the message when it is not a number or is zero; else POLARANG (its
//! absolute value) and AUTOSNAP's tracking bit are written, and `angleList` becomes the entries joined
//! with commas, the value appended trimmed when no entry equals it.
TARVO52_API CString ApplyPolar(KvDocArx* doc, const CString& angle, bool tracking, const std::vector<CString>& angles,
                               CString& angleList);

// --- Grid and snap.

struct GridPage {
  bool grid = false;
  CString x;
  CString y;
};
TARVO52_API GridPage ReadGrid(KvDocArx* doc);
//! Applies the page: the message of the first spacing that is not a number or is below 1e-6 (X
//! first); else GRIDMODE and SNAPUNIT (absolute values) are written and `control`'s grid is drawn
//! again.
TARVO52_API CString ApplyGrid(KvDocArx* doc, COcxDlg* control, const GridPage& page);

}  // namespace KvDrawSettings
