// What the linetype boxes and the linetype selection dialog draw beside a name: one repetition of the
// pattern as a line across the preview, and the order the boxes list linetypes in.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <vector>

class CDC;
class KcDbDatabase;
class KcDbLinetypeTableRecord;

//! The sum of the absolute dash lengths of `record` (0 without dashes).
TARVO52_API double KvLinetypeDashSum(const KcDbLinetypeTableRecord& record);
//! The linetype scale of a preview `width` wide: 1 / LTSCALE, or (1 / LTSCALE) x width / sum when the
//! pattern is longer than the preview, so that one repetition spans it.
TARVO52_API double KvLinetypePreviewScale(double dashSum, double ltscale, double width);
//! The names a linetype box lists: "ByLayer", "ByBlock" and "Continuous" first (each when the table
//! has it, names compared ignoring case, listed with these spellings), then every other linetype
//! that is not erased, in table order.
TARVO52_API std::vector<CString> KvLinetypeBoxNames(KcDbDatabase* database);
//! The linetype named `name` (erased ones too) of `database`; null when there is none.
TARVO52_API KcDbObjectId KvLinetypeByName(KcDbDatabase* database, const CString& name);
//! Draws the preview of `linetype` into `dc` (0, 0, width, height): a line across the middle in colour
//! 7 at the preview scale, on `background`. False when the record does not open or nothing drew.
TARVO52_API bool KvDrawLinetypePreview(CDC* dc, int width, int height, KcDbDatabase* database,
                                       const KcDbObjectId& linetype, std::uint32_t background);
