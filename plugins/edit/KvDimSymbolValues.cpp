// The Symbols and arrows page's arrow names and centre mark.
#include "plugins/edit/KvDimSymbolValues.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"

#include "base/KvMath.h"

#include <cmath>

namespace KvDimSymbolValues {
namespace {

// The block record's name when the variable holds an id, else the variable's own text.
CString ArrowName(const KcDbObjectId& id, PCXSTR text) {
  // The id has precedence, and the text counts only when the id is null. A null text becomes an
  // empty name, and so does a block record that does not open, so callers see one form of "no
  // name".
  if (id.isNull()) {
    return CString(text != nullptr ? text : u"");
  }
  CString name;
  KcDbObjectPointer<KcDbBlockTableRecord> block(id, KcDb::kForRead);
  if (block.openStatus() == Kcad::eOk) {
    block->getNameEx(name);
  }
  return name;
}

}  // namespace

ArrowNames ReadArrowNames(const KcDbDimStyleTableRecord& record) {
  const CString dimblk = ArrowName(record.dimblk(), record.getDimblk());
  ArrowNames names;
  // DIMBLK serves both ends only when it has a name. With DIMSAH off but DIMBLK empty the two
  // separate variables are read after all.
  if (!record.dimsah() && !dimblk.IsEmpty()) {
    names.first = dimblk;
    names.second = dimblk;
  } else {
    names.first = ArrowName(record.dimblk1(), record.getDimblk1());
    names.second = ArrowName(record.dimblk2(), record.getDimblk2());
  }
  names.leader = ArrowName(record.dimldrblk(), record.getDimldrblk());
  return names;
}

bool WriteArrowPair(KcDbDimStyleTableRecord& record, const CString& first, const CString& second) {
  if (first.IsEmpty() || second.IsEmpty()) {
    return false;
  }
  // The comparison respects letter case, so two names that differ only in case are stored as a
  // pair.
  if (first != second) {
    record.setDimsah(true);
    // ArrowName prefers an id to a text, so each id is set to null before the name is stored. The
    // same order is used for DIMBLK1, DIMBLK2 and the shared DIMBLK.
    record.setDimblk1(KcDbObjectId());
    record.setDimblk1(first.GetString());
    record.setDimblk2(KcDbObjectId());
    record.setDimblk2(second.GetString());
    record.setDimblk(u"");
    record.setDimblk(KcDbObjectId());
  } else {
    record.setDimblk(KcDbObjectId());
    record.setDimblk(first.GetString());
    record.setDimsah(false);
  }
  return true;
}

// The tolerance is tested before the sign, so 1e-12 is no mark at all, while 0.09 is a mark and
// -0.09 a line.
int CentreMarkOf(double dimcen) {
  if (KvT::IsZero(dimcen, 1e-10)) {
    return kNone;
  }
  return dimcen > 0 ? kMark : kLine;
}

// The sign of the size is ignored and the kind decides: -3 gives 3 for a mark and -3 for a line.
// An unknown kind gives 0, as none does.
double CentreMarkValue(int kind, double size) {
  if (kind == kMark) {
    return std::fabs(size);
  }
  if (kind == kLine) {
    return -std::fabs(size);
  }
  return 0.0;
}

}  // namespace KvDimSymbolValues
