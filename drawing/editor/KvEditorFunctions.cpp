// The editor's utility functions of the global API.
#include "drawing/editor/KvEditorFunctions.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvKernelT.h"

#include <cmath>
#include <cstdlib>

namespace {
// Utility functions on plain arrays, result codes and caller-supplied buffers, wrapped around the
// drawing classes. Entity names are object ids split into two 32-bit halves, which idOf and nameOf
// convert. Functions that need a drawing take the active document's database through kcdbCurDwg,
// which may be null.
constexpr int kResultNone = 5000;
constexpr int kShortItem = 5003;

KcDbObjectId idOf(const std::int32_t name[2]) {
  // The low half passes through an unsigned type first; otherwise a negative name[0] would be
  // sign-extended and overwrite the high half. The name {2, 1} gives 0x100000002.
  const std::uint64_t value =
      static_cast<std::uint32_t>(name[0]) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(name[1])) << 32);
  KcDbObjectId id;
  id.setFromOldId(static_cast<std::int64_t>(value));
  return id;
}

void nameOf(const KcDbObjectId& id, std::int32_t name[2]) {
  const std::uint64_t value = static_cast<std::uint64_t>(id.asOldId());
  name[0] = static_cast<std::int32_t>(value & 0xFFFFFFFFu);
  name[1] = static_cast<std::int32_t>(value >> 32);
}

// The buffer must hold the text plus a terminating zero, since no size is passed. A null buffer is
// skipped.
void copyText(const CString& text, XCHAR* buffer) {
  if (!buffer) {
    return;
  }
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    buffer[i] = text[i];
  }
  buffer[length] = u'\0';
}

//! The coordinate-system code of a short-integer item, or -1.
int systemCode(const resbuf* code) { return code && code->restype == kShortItem ? code->resval.rint : -1; }

}  // namespace

namespace Kv {

CString kcdbRToS(double value, int /*unit*/, int precision, bool trim) {
  if (precision < 0) {
    precision = 3;
  }
  CString format;
  // The format is built in two steps: precision 2 turns the pattern into "%.2f", which then
  // formats the value.
  format.Format(u"%%.%df", precision);
  CString text;
  text.Format(format.GetString(), value);
  // Trimming needs a decimal point, otherwise 100 with precision 0 would shrink to 1. With
  // precision 3, 10.5 goes from "10.500" to "10.5", and 2 from "2.000" to "2".
  if (trim && text.Find(u'.') >= 0) {
    text.TrimRight(u'0');
    text.TrimRight(u'.');
  }
  return text;
}

int kcdbRToS(double value, int unit, int precision, XCHAR* buffer, bool trim) {
  copyText(kcdbRToS(value, unit, precision, trim), buffer);
  return KvRb::kRtNorm;
}

CString kcdbAngToS(double angle, int unit, int precision) { return kcdbRToS(angle, unit, precision, false); }

int kcdbAngToS(double angle, int unit, int precision, XCHAR* buffer) {
  copyText(kcdbAngToS(angle, unit, precision), buffer);
  return KvRb::kRtNorm;
}

bool AnalyzeString(const CString& text, const CString& separators, std::vector<CString>& parts) {
  return KvT::AnalyzeString(text, separators, parts);
}

void kcutPolar(const double point[3], double angle, double distance, double out[3]) {
  // Both results are computed before anything is written, so `out` may be the same array as
  // `point`. The angle is in radians; Z is carried over.
  const double x = point[0] + distance * std::cos(angle);
  const double y = point[1] + distance * std::sin(angle);
  out[0] = x;
  out[1] = y;
  out[2] = point[2];
}

void setMdsMatrix(const KcGeMatrix3d& matrix, double out[4][4]) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      out[row][column] = matrix(row, column);
    }
  }
}

KcGeMatrix3d createMatrix3d(const double entries[4][4]) {
  KcGeMatrix3d matrix;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      matrix.entry[row][column] = entries[row][column];
    }
  }
  return matrix;
}

bool kcdbUcsMatrix(KcGeMatrix3d& matrix, KcDbDatabase* database) {
  // A null database means the current drawing. On false the matrix is left untouched.
  KcDbDatabase* db = database ? database : kcdbCurDwg();
  if (!db) {
    return false;
  }
  getUcsToWcsMatrix(matrix, db);
  return true;
}

int kcdbInters(const double from1[3], const double to1[3], const double from2[3], const double to2[3], int /*flag*/,
               double out[3]) {
  const KcDbLine first(KcGePoint3d(from1[0], from1[1], from1[2]), KcGePoint3d(to1[0], to1[1], to1[2]));
  const KcDbLine second(KcGePoint3d(from2[0], from2[1], from2[2]), KcGePoint3d(to2[0], to2[1], to2[2]));
  KcArray<KcGePoint3d> points;
  // The crossing must lie on both segments, not on their extensions. The result is 1 or 0 rather
  // than a KvRb code, and `out` is written only on 1.
  if (first.intersectWith(&second, KcDb::kOnBothOperands, points, 0, 0, 15) != Kcad::eOk || points.isEmpty()) {
    return 0;
  }
  out[0] = points[0].x;
  out[1] = points[0].y;
  out[2] = points[0].z;
  return 1;
}

int kcedTrans(const double point[3], const resbuf* from, const resbuf* to, int /*flag*/, double out[3]) {
  const int fromCode = systemCode(from);
  const int toCode = systemCode(to);
  // A null item or one that is not a short integer yields -1 and ends the call before `out` is
  // written.
  if (fromCode < 0 || toCode < 0) {
    return kResultNone;
  }
  KcGePoint3d result(point[0], point[1], point[2]);
  // Code 1 is the user coordinate system and 0 the world system; with equal codes the point passes
  // through unchanged.
  if (fromCode == 1 && toCode == 0) {
    KcGeMatrix3d ucs;
    getUcsToWcsMatrix(ucs);
    result.transformBy(ucs);
  } else if (fromCode == 0 && toCode == 1) {
    result = wcsToUcs(result);
  }
  out[0] = result.x;
  out[1] = result.y;
  out[2] = result.z;
  return KvRb::kRtNorm;
}

KcDbDatabase* kcdbCurDwg() {
  KvDocArx* doc = ActiveArxDoc();
  return doc ? doc->DataBase() : nullptr;
}

int kcdbObjectLast(std::int32_t name[2]) {
  KcDbDatabase* db = kcdbCurDwg();
  // The name is left unwritten on an error, so callers must check the result before using it.
  if (!db || !db->GetImp()) {
    return KvRb::kRtError;
  }
  nameOf(db->GetImp()->GetLastAddEntityId(), name);
  return KvRb::kRtNorm;
}

int kcdbEntDel(const std::int32_t name[2]) {
  // Erasing needs the entity open for write; a name that cannot be opened that way returns an
  // error.
  KcDbObjectPointer<KcDbEntity> entity(idOf(name), KcDb::kForWrite);
  if (entity.openStatus() != Kcad::eOk) {
    return KvRb::kRtError;
  }
  entity->erase(true);
  return KvRb::kRtNorm;
}

// Blocks from here go back through kcad_free, so that both calls use the same heap. The result is
// null when memory runs out.
void* kcad_malloc(std::size_t size) { return std::malloc(size); }

void kcad_free(void* block) { std::free(block); }

}  // namespace Kv
