// The working-database functions.
#include "drawing/database/KvDatabaseGlobals.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KvDatabaseFunctions.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbHandle.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstate.h"
#include "drawing/runtime/Resbuf.h"

namespace {

// Opens entities by id, finds them by handle text and converts points between world and user
// coordinates. The handle lookup and the conversions start from the working database, which is
// null when there are no host services; the lookup then reports not found and the points pass
// through unchanged. Opening by id needs no working database.
KcDbDatabase* workingDatabase() {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

bool transformPoint(const double source[3], double destination[3], bool toUcs) {
  // The point is a copy taken before anything is written, so `source` and `destination` may be the
  // same array.
  KcGePoint3d point(source[0], source[1], source[2]);
  if (KcDbDatabase* database = workingDatabase()) {
    // The matrix leads from user to world coordinates, so the way into the UCS takes its inverse.
    // With an unrotated UCS at origin (10, 0, 0), world (12, 0, 0) becomes user (2, 0, 0).
    const KcGeMatrix3d ucs = database->GetImp()->getUcsMatrix();
    point.transformBy(toUcs ? ucs.inverse() : ucs);
  }
  destination[0] = point.x;
  destination[1] = point.y;
  destination[2] = point.z;
  return true;
}

}  // namespace

Kcad::ErrorStatus Kv::kcdbOpenAcDbEntity(KcDbEntity*& entity, const KcDbObjectId& id, KcDb::OpenMode mode,
                                         bool openErased) {
  // Cleared before the open, so the caller sees null on each failure path.
  entity = nullptr;
  KcDbObject* object = nullptr;
  const Kcad::ErrorStatus status = Kv::kcdbOpenKcDbObject(object, id, mode, openErased);
  if (status != Kcad::eOk) {
    return status;
  }
  entity = KcDbEntity::cast(object);
  if (!entity) {
    // The open succeeded, so the object has to be closed here: the caller gets only a null entity
    // and could not close it.
    object->close();
    return Kcad::eNotAnEntity;
  }
  return Kcad::eOk;
}

int Kv::kcdbHandEnt(const XCHAR* handleText, std::int32_t (&name)[2]) {
  constexpr int kNotFound = 5000;
  name[0] = 0;
  name[1] = 0;
  KcDbDatabase* database = workingDatabase();
  KcDbHandleTable* handles = database ? database->GetImp()->GetKcDbHandleTable() : nullptr;
  if (!handles) {
    return kNotFound;
  }
  const KcDbHandle handle(handleText);
  // A null handle is not looked up; it takes the same not-found exit as a handle the table does
  // not know.
  const KcDbObjectId id = handle.isNull() ? KcDbObjectId() : handles->getObjectId(handle);
  if (id.isNull()) {
    return kNotFound;
  }
  Kv::kcdbGetAdsName(name, id);
  return KvRb::kRtNorm;
}

bool Kv::kcdbWcs2Ucs(const double source[3], double destination[3], bool /*unused*/) {
  return transformPoint(source, destination, true);
}

bool Kv::kcdbUcs2Wcs(const double source[3], double destination[3], bool /*unused*/) {
  return transformPoint(source, destination, false);
}

Kcad::ErrorStatus Kv::kcedSetCurrentView(KcDbViewTableRecord* /*view*/, KcDbEntity* /*viewport*/) {
  return Kcad::eInvalidInput;
}

CWinApp* Kv::kcedGetAcadWinApp() {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  return state ? state->m_pCurrentWinApp : nullptr;
}
