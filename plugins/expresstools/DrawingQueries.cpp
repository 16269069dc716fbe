// DrawingQueries: the definitions of what DrawingQueries.h declares (described there).
#include "plugins/expresstools/DrawingQueries.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvRxClassApi.h"

namespace ExpressTools {
namespace {

//! The drawing handle texts name: the current control's, else the working drawing.
KcDbDatabase* HandleDatabase() {
  // When there is a current control its drawing is the answer, even if that is null; the working
  // drawing is tried only without a control.
  if (COcxDlg* control = Tarvo::GetCurOcxHandle()) {
    return Tarvo::GetDatabase(control);
  }
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// Compares the exact class, so a class derived from either does not count. The stamp class is
// looked up by name, and when it is not registered only raster images match.
bool IsBarCodeClass(const KcRxClass* cls) {
  const KcRxClass* stamp = Kv::ClassDictionaryAt(CString(u"KvStampEntity"));
  return cls != nullptr && ((stamp != nullptr && cls == stamp) || cls == KcDbRasterImage::desc());
}

}  // namespace

// Takes over the filter: it is released whether or not anything was selected, so callers must not
// use or free it afterwards.
KcArray<KcDbObjectId> SelectAllOf(resbuf* filter) {
  KcArray<KcDbObjectId> ids;
  KvxDbgSelSet selection;
  if (selection.allSelect(filter) == KvxDbgSelSet::kSelected) {
    selection.asArray(ids);
  }
  Kv::kcutRelRb(filter);
  return ids;
}

KcDbObjectId idFromArgument(const KvResbuf* arguments) {
  KcDbObjectId id;
  if (arguments == nullptr) {
    return id;
  }
  bool found = false;
  const CString text = arguments->AtString(0, &found);
  // A string item settles the matter: a handle that is empty or cannot be resolved gives the null
  // id, and the item is not tried as a number.
  if (found) {
    KcDbDatabase* database = text.IsEmpty() ? nullptr : HandleDatabase();
    if (database == nullptr || KvxDbgUtils::handleStrToObjId(database, text.GetString(), id, false) != 0) {
      return KcDbObjectId();
    }
    return id;
  }
  // An id item carries the whole id value; a 32-bit integer is widened with its sign.
  std::int64_t value = arguments->AtObjectId(0, &found);
  if (!found) {
    value = arguments->AtLong(0, &found);
  }
  if (found) {
    id.setFromOldId(value);
  }
  return id;
}

bool GetBoundingBox(KvResbuf* arguments, KvResbuf* result) {
  const KcDbObjectId id = idFromArgument(arguments);
  if (id.isNull()) {
    return false;
  }
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  KcDbExtents box;
  // The open status is tested first, since the extents may be asked only of an opened entity.
  if (entity.openStatus() != Kcad::eOk || entity->getGeomExtents(box) != Kcad::eOk) {
    return false;
  }
  if (result != nullptr) {
    result->AddDouble(box.minPoint().x, KvResbuf::kStandardCode);
    result->AddDouble(box.minPoint().y, KvResbuf::kStandardCode);
    result->AddDouble(box.maxPoint().x, KvResbuf::kStandardCode);
    result->AddDouble(box.maxPoint().y, KvResbuf::kStandardCode);
  }
  return true;
}

bool IsHaveBarCode(KvResbuf* arguments, KvResbuf* /*result*/) {
  KcGePoint3d p1;
  KcGePoint3d p2;
  if (arguments == nullptr || !arguments->AtPoint(0, p1) || !arguments->AtPoint(1, p2)) {
    return false;
  }
  p1.z = 0.0;
  p2.z = 0.0;
  // Measured after both z values are zeroed. Corners (0, 0) and (30, 40) have a diagonal of 50, so
  // the limit is 10.
  const double limit = p1.distanceTo(p2) / 5.0;
  KvxDbgSelSet selection;
  resbuf* filter = Kv::kcutBuildList(8, kBarCodeLayer, 0);
  // The outcome is kept in a flag so that the filter is released on both paths.
  const bool selected = selection.crossingSelect(p1, p2, filter) == KvxDbgSelSet::kSelected;
  Kv::kcutRelRb(filter);
  KcArray<KcDbObjectId> ids;
  if (selected) {
    selection.asArray(ids);
  }
  for (int i = 0; i < ids.length(); ++i) {
    const KcDbObjectId& id = ids[i];
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbExtents box;
    if (entity.openStatus() != Kcad::eOk || !IsBarCodeClass(entity->isA()) ||
        entity->getGeomExtents(box) != Kcad::eOk) {
      continue;
    }
    // Only p1 counts, so the order of the corners matters. With the limit 10 above, a lower left
    // corner at (6, 8, 0) is exactly 10 away and passes; one at (28, 38, 0) would pass only with
    // the corners swapped.
    if (p1.distanceTo(box.minPoint()) <= limit) {
      return true;
    }
  }
  return false;
}

}  // namespace ExpressTools
