// What the array dialog's pages do with their texts, apart from their windows: the rectangular page's
// five fields (checked in order at OK, read with defaults for the preview) and the polar page's
// picked angle in whole degrees.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>

//! The rectangular page's fields as typed.
struct KvRectArrayFields {
  CString rows = u"5";
  CString columns = u"5";
  CString rowOffset = u"10";
  CString columnOffset = u"10";
  CString angle = u"0";
};

struct KvRectArrayValues {
  std::int32_t rows = 2;
  std::int32_t columns = 2;
  double rowOffset = 2.0;
  double columnOffset = 2.0;
  double angle = 0.0;
};

//! The message of the first field, in the order rows, columns, row offset, column offset, angle, that
//! is not wholly a number; empty when all are, and `out` then holds the values (rows and columns cut
//! to whole numbers within 32 bits).
KVEDIT52_API CString checkRectArrayFields(const KvRectArrayFields& fields, KvRectArrayValues& out);
//! Each field that is a number, else 2 rows, 2 columns, offsets of 2 and an angle of 0.
KVEDIT52_API KvRectArrayValues rectArrayValuesOrDefaults(const KvRectArrayFields& fields);
//! A picked angle in radians as the polar page shows it: in whole degrees of the turn 6.2831852, cut
//! toward zero.
KVEDIT52_API std::int32_t polarPickedDegrees(double radians);
