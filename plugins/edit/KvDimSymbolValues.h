// The Symbols and arrows page's controls against the style's variables, without a window: which block
// names the two arrow lists and the leader list show (DIMBLK in both lists while DIMSAH is off, else
// DIMBLK1 and DIMBLK2), how a pair of arrows is stored, and the centre mark as the sign of DIMCEN.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/core/afxstr.h"

class KcDbDimStyleTableRecord;

namespace KvDimSymbolValues {

struct ArrowNames {
  CString first;
  CString second;
  CString leader;
};

enum CentreMark { kNone = 0, kMark = 1, kLine = 2 };

//! The names the three lists take from the record.
KVEDIT52_API ArrowNames ReadArrowNames(const KcDbDimStyleTableRecord& record);
//! Stores the pair: different names in DIMBLK1 and DIMBLK2 with DIMSAH on and DIMBLK empty; equal
//! names in DIMBLK with DIMSAH off, DIMBLK1 and DIMBLK2 kept. False (nothing written) when either
//! name is empty.
KVEDIT52_API bool WriteArrowPair(KcDbDimStyleTableRecord& record, const CString& first, const CString& second);
//! None within 1e-10 of zero, mark when positive, line when negative.
KVEDIT52_API int CentreMarkOf(double dimcen);
//! DIMCEN for a kind and a size: 0, the size's magnitude, or its negation.
KVEDIT52_API double CentreMarkValue(int kind, double size);

}  // namespace KvDimSymbolValues
