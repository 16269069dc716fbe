// The editor's utility functions of the global API: number-to-text conversions, point and matrix
// helpers, the intersection of two lines, the transformation of a point between the world and the
// user coordinate system, the last entity and the current database, erasing by entity name, and the
// memory functions for buffers that cross the library boundary. Entity names are two 32-bit values
// holding the 64-bit value of an object id.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KcDbDatabase;
struct resbuf;

namespace Kv {

//! `value` in fixed-point notation with `precision` decimals (3 when negative); with `trim` the
//! trailing zeros of a text with a decimal point go, then a bare point. `unit` has no effect. The
//! text is copied into `buffer` (room supplied by the caller): 5100.
KVARX52_API int kcdbRToS(double value, int unit, int precision, XCHAR* buffer, bool trim = false);
KVARX52_API CString kcdbRToS(double value, int unit, int precision, bool trim = false);
//! The angle formatted as given (no unit conversion), as kcdbRToS without trimming: 5100.
KVARX52_API int kcdbAngToS(double angle, int unit, int precision, XCHAR* buffer);
KVARX52_API CString kcdbAngToS(double angle, int unit, int precision);
//! The display kernel's splitting of `text` at `separators`.
KVARX52_API bool AnalyzeString(const CString& text, const CString& separators, std::vector<CString>& parts);

//! `point` moved by `distance` in the direction `angle` (radians, about the z axis).
KVARX52_API void kcutPolar(const double point[3], double angle, double distance, double out[3]);
//! The 16 entries of `matrix`, row-major.
KVARX52_API void setMdsMatrix(const KcGeMatrix3d& matrix, double out[4][4]);
KVARX52_API KcGeMatrix3d createMatrix3d(const double entries[4][4]);
//! The user-coordinate matrix of `database` (the active document's when null); false without one.
KVARX52_API bool kcdbUcsMatrix(KcGeMatrix3d& matrix, KcDbDatabase* database = nullptr);
//! 1 with the first intersection of the lines (from1, to1) and (from2, to2) in `out`; 0 when they do
//! not meet. `flag` has no effect.
KVARX52_API int kcdbInters(const double from1[3], const double to1[3], const double from2[3], const double to2[3],
                           int flag, double out[3]);
//! `point` from the coordinate system `from` into `to` (short-integer items: 0 world, 1 user): 5100;
//! 5000 with `out` untouched when a code is missing or of another type. `flag` has no effect.
KVARX52_API int kcedTrans(const double point[3], const resbuf* from, const resbuf* to, int flag, double out[3]);

//! The active document's database; null without one.
KVARX52_API KcDbDatabase* kcdbCurDwg();
//! The entity last added to the active document's database: 5100; -5001 without a database.
KVARX52_API int kcdbObjectLast(std::int32_t name[2]);
//! Erases the entity `name` (never un-erases): 5100; -5001 when it does not open for write.
KVARX52_API int kcdbEntDel(const std::int32_t name[2]);

//! The C run time's allocation of the library, for memory that crosses the library boundary.
KVARX52_API void* kcad_malloc(std::size_t size);
KVARX52_API void kcad_free(void* block);

}  // namespace Kv
