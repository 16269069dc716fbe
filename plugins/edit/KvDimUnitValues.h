// The Primary units page's controls against the style's variables, without a window: DIMPOST split
// into prefix and suffix at its first "<>" and joined again, the precision rows of each format, the
// separator rows, DIMADEC -1 for "as the linear precision", and the zero-suppression bits.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <vector>

namespace KvDimUnitValues {

struct PostParts {
  CString prefix;
  CString suffix;
};

// The bits of DIMZIN and DIMAZIN the page's boxes stand for.
inline constexpr std::int32_t kZinLeading = 4;
inline constexpr std::int32_t kZinTrailing = 8;
inline constexpr std::int32_t kAzinLeading = 1;
inline constexpr std::int32_t kAzinTrailing = 2;

//! The text before the first "<>" and the text after it; without "<>" all of it is the prefix.
KVEDIT52_API PostParts SplitDimpost(const CString& dimpost);
//! prefix "<>" suffix when the suffix is not empty, otherwise the prefix alone.
KVEDIT52_API CString JoinDimpost(const CString& prefix, const CString& suffix);
//! The rows of the linear precision list for DIMLUNIT (row = DIMDEC).
KVEDIT52_API std::vector<CString> LinearPrecisionRows(std::int32_t dimlunit);
//! The rows of the angular precision list for DIMAUNIT (row = DIMADEC).
KVEDIT52_API std::vector<CString> AngularPrecisionRows(std::int32_t dimaunit);
//! The row selected for DIMADEC: DIMDEC when DIMADEC is negative.
KVEDIT52_API int AngularPrecisionRow(std::int32_t dimadec, std::int32_t dimdec);
//! DIMADEC for a chosen row: -1 when it equals DIMDEC, else the row.
KVEDIT52_API std::int32_t DimadecForRow(int row, std::int32_t dimdec);
//! Row 0 for a comma, 1 for a full stop, 2 for any other character.
KVEDIT52_API int SeparatorRow(XCHAR dimdsep);
//! Comma, full stop, or 0 for row 2 (and any other row).
KVEDIT52_API XCHAR SeparatorOfRow(int row);
//! DIMLFAC: the scale's magnitude, negated when it applies to layout dimensions only.
KVEDIT52_API double ScaleFactorValue(double value, bool layoutOnly);
//! `value` with `bit` set or cleared and every other bit kept.
KVEDIT52_API std::int32_t WithBit(std::int32_t value, std::int32_t bit, bool on);

}  // namespace KvDimUnitValues
