// Drawing-object helpers of the global API: conversions between the world and the current user
// coordinate system, external-reference block definitions, draw order, extended-data copies,
// sampling of splines, class lookup by name and direct object access.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"
#include "geometry/KcArray.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <vector>

class KcDbDatabase;
class KcDbEntity;
class KcDbObject;
class KcDbSpline;
class KcRxClass;

namespace Kv {

// A null database means the active document's; without either the conversions are the identity.
KVARX52_API void getUcsToWcsMatrix(KcGeMatrix3d& matrix, KcDbDatabase* database = nullptr);
KVARX52_API void getWcsToUcsMatrix(KcGeMatrix3d& matrix, KcDbDatabase* database = nullptr);
KVARX52_API KcGePoint3d wcsToUcs(const KcGePoint3d& point, KcDbDatabase* database = nullptr);
KVARX52_API KcGeVector3d wcsToUcs(const KcGeVector3d& vector, KcDbDatabase* database = nullptr);
KVARX52_API KcGeVector3d ucsToWcs(const KcGeVector3d& vector, KcDbDatabase* database = nullptr);

//! The block record `name` of `database`: an existing one as it is, or a new external-reference
//! record with the path `path` ("/" become "\\"; a bare file name or a missing file is looked for
//! beside the drawing) whose drawing is read when it can be. The null id for an empty name or when
//! the block table does not open.
KVARX52_API KcDbObjectId addNewXRefDefBlock(KcDbDatabase* database, const CString& name, CString& path);

KVARX52_API void SetEnityDrawOrder(KcDbEntity* entity, long order);
KVARX52_API long GetEnityDrawOrder(const KcDbEntity* entity);

//! Gives every non-null target a copy of all extended data of `source`.
KVARX52_API void copEntityxData(const KcDbEntity* source, KcArray<KcDbEntity*>& targets);

//! The display kernel's sampling of the spline's curve into points; false for a null spline.
KVARX52_API bool DisperseNurbCurve(KcDbSpline* spline, KcArray<KcGePoint2d>& points, bool& flag);

//! The class registered under exactly `name`, or null.
KVARX52_API KcRxClass* _ClassDictionaryAt(const unsigned short* name);
//! The object the id's stub holds, without opening it; null when the object is not in memory.
KVARX52_API KcDbObject* IdToObject(const KcDbObjectId& id);
//! Deletes the object (when not null) and clears the pointer.
KVARX52_API void DeleteObejct(KcDbObject*& object);
//! Saving a part of a drawing is not offered: false.
KVARX52_API bool SavePartDwg(KcDbDatabase* database, const std::vector<KcDbObjectId>& ids, const CString& fileName);

}  // namespace Kv
