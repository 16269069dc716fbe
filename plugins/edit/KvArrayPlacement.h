// Rectangular and polar arrays of chosen entities: the copies go to the current space of the
// working database; an entity that does not open or copy is skipped. With them the rule by which
// the polar page keeps its count, fill angle and item angle consistent.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <vector>

//! The union of the entities' geometric extents; when not one entity gives extents, the message
//! "ID_ARRAY_FAILED" is shown and the empty box returned.
KVEDIT52_API KcDbExtents getSelectionExtents(const KcArray<KcDbObjectId>& ids);

//! Copies of the entities at every cell of `rows` by `columns` but the first, translated only: the
//! grid turns by `angle` degrees about the selection's corner (its lower-left corner for positive
//! offsets), the copies keep their orientation.
KVEDIT52_API void makeRectArray(const KcArray<KcDbObjectId>& ids, std::int32_t rows, std::int32_t columns,
                                double rowOffset, double columnOffset, double angle);
//! `count` - 1 copies, the k-th turned clockwise by k x `itemAngle` whole degrees about `centre`;
//! without `rotateItems` each step's copies are turned back about their own box's centre, so that
//! they keep the source's orientation. Nothing below a count of 2.
KVEDIT52_API void makePolarArray(const KcArray<KcDbObjectId>& ids, std::int32_t count, std::int32_t itemAngle,
                                 bool rotateItems, const KcGePoint3d& centre);

//! The polar page's values: the method (0 count and fill angle, 1 count and item angle, 2 fill and
//! item angle; any other index counts as 2) and the three numbers as the edits hold them.
struct KvPolarArrayValues {
  int method = 0;
  std::uint32_t count = 0;
  std::uint32_t fill = 0;
  std::uint32_t item = 0;
};

//! Checks the two values the method takes, corrects a wrong one and derives the third. The messages
//! to show, in order; the values are changed in place. A count or item angle of 0 that would be
//! divided by ends with "输入无效" and derives nothing.
KVEDIT52_API std::vector<CString> UpdatePolarArrayValues(KvPolarArrayValues& values);
