// KvxDbgUtils: the picking functions, locked layers, zooming to an entity, and the input-assist
// switches.
#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSSGetSubEntity.h"
#include "drawing/editor/KvSSRegionQuery_p.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvxDbgRbList.h"
#include "drawing/runtime/Resbuf.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "kernel/core/KvDisplay.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr int kRtNothing = 5101;
constexpr double kApertureFactor = 0.6;
constexpr double kNearEqualPickBoxes = 5.0;
constexpr double kFirstCornerAngle = 0.78;
constexpr double kSecondCornerAngle = 3.81;

KcDbDatabase* ActiveDatabase() {
  KvDocArx* doc = Kv::ActiveArxDoc();
  return doc ? doc->DataBase() : nullptr;
}

double PickBox() {
  KcDbDatabase* db = ActiveDatabase();
  return db ? db->GetImp()->SysVar()->GetPickBox() : 0.0;
}

//! The ids of a set, which is freed.
KcArray<KcDbObjectId> TakeSet(std::int32_t set[2]) {
  KcArray<KcDbObjectId> ids;
  if (const KcArray<KcDbObjectId>* held = Kv::SelectionSetIds(set)) {
    ids = *held;
  }
  Kv::kcedSSFree(set);
  return ids;
}

//! The distance of the entity to `point`: a curve's closest point, `fallback` otherwise.
double DistanceTo(const KcDbObjectId& id, const KcGePoint3d& point, double fallback) {
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  KcGePoint3d closest;
  if (curve.openStatus() == Kcad::eOk && curve->getClosestPointTo(point, closest, false) == Kcad::eOk) {
    return closest.distanceTo(point);
  }
  return fallback;
}

long DrawOrderOf(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  return entity.openStatus() == Kcad::eOk ? Kv::GetEnityDrawOrder(entity.object()) : 0;
}

//! Of the candidates by distance, those within five pick boxes of the nearest: the one drawn on top
//! (the first of equal draw order).
KcDbObjectId TopmostOfNearest(const std::multimap<double, KcDbObjectId>& byDistance, double pickBox) {
  std::map<long, KcDbObjectId> byOrder;
  const double nearest = byDistance.begin()->first;
  for (const auto& [distance, id] : byDistance) {
    if (std::fabs(distance - nearest) >= kNearEqualPickBoxes * pickBox) {
      break;
    }
    byOrder.emplace(DrawOrderOf(id), id);
  }
  return byOrder.rbegin()->second;
}

}  // namespace

// --- Picking.

int KvxDbgUtils::selectEnt(const XCHAR* prompt, const resbuf* filter, KcDbObjectId& id, KcGePoint3d& point,
                           bool rejectLocked, KvSSGetSubEntity* subEntities) {
  if (!Kv::ActiveArxDoc()) {
    return KvRb::kRtError;
  }
  const double pickBox = PickBox();
  std::int32_t name[2] = {0, 0};
  double picked[3] = {0, 0, 0};
  int code = Kv::kcedEntSel(prompt, name, picked);
  point = ucsToWcs(KcGePoint3d(picked[0], picked[1], picked[2]));
  if (code != KvRb::kRtNorm && code != kRtNothing) {
    return code;
  }
  if (code == KvRb::kRtNorm) {
    double first[3];
    double second[3];
    Kv::kcutPolar(picked, kFirstCornerAngle, pickBox / 2, first);
    Kv::kcutPolar(picked, kSecondCornerAngle, pickBox / 2, second);
    const KcGePoint3d corner1(first[0], first[1], first[2]);
    const KcGePoint3d corner2(second[0], second[1], second[2]);
    std::int32_t set[2];
    std::multimap<double, KcDbObjectId> byDistance;
    if (Kv::kcedSSGet(u"C", &corner1, &corner2, filter, set, subEntities) == KvRb::kRtNorm) {
      const KcArray<KcDbObjectId> ids = TakeSet(set);
      for (int i = 0; i < ids.length(); ++i) {
        if (!rejectLocked || !isOnLockedLayer(ids[i])) {
          byDistance.emplace(DistanceTo(ids[i], point, pickBox), ids[i]);
        }
      }
    }
    code = byDistance.empty() ? kRtNothing : KvRb::kRtNorm;
    if (code == KvRb::kRtNorm) {
      id = TopmostOfNearest(byDistance, pickBox);
    }
  }
  if (code == kRtNothing && Kv::IsPreciseSelection() && selectHatchOnPoint(point, id)) {
    code = KvRb::kRtNorm;
  }
  return code;
}

bool KvxDbgUtils::findEntAtPoint(const KcGePoint3d& point, const resbuf* filter, KcArray<KcDbObjectId>& ids,
                                 double radius, KvSSGetSubEntity* subEntities) {
  const double reach = radius < 0 ? kApertureFactor * PickBox() : radius;
  ids.setLogicalLength(0);
  KcDbDatabase* db = ActiveDatabase();
  const KcGePoint3d user = db ? Kv::wcsToUcs(point, db) : point;
  const KcGePoint3d corner1 = user - KcGeVector3d(reach, reach, 0);
  const KcGePoint3d corner2 = user + KcGeVector3d(reach, reach, 0);
  std::int32_t set[2];
  if (Kv::kcedSSGet(u"_C", &corner1, &corner2, filter, set, subEntities) != KvRb::kRtNorm) {
    return false;
  }
  ids = TakeSet(set);
  return !ids.isEmpty();
}

KcDbObjectId KvxDbgUtils::getEntityAtPoint(const KcGePoint3d& point, const resbuf* filter) {
  KcGePoint3d flat(point.x, point.y, 0);
  KcDbDatabase* db = ActiveDatabase();
  const KcGePoint3d user = db ? Kv::wcsToUcs(flat, db) : flat;
  std::int32_t set[2];
  KcArray<KcDbObjectId> ids;
  if (Kv::kcedSSGet(u"_POINT", &user, nullptr, filter, set) == KvRb::kRtNorm) {
    ids = TakeSet(set);
  }
  std::multimap<double, KcDbObjectId> byDistance;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    KcGePoint3d candidate;
    if (const KcDbCurve* curve = KcDbCurve::cast(entity.object())) {
      if (curve->getClosestPointTo(flat, candidate, false) != Kcad::eOk) {
        continue;
      }
    } else {
      KcDbExtents extents;
      if (entity->getGeomExtents(extents) != Kcad::eOk) {
        continue;
      }
      candidate = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
    }
    candidate.z = 0;
    byDistance.emplace(candidate.distanceTo(flat), ids[i]);
  }
  return byDistance.empty() ? KcDbObjectId() : byDistance.begin()->second;
}

bool KvxDbgUtils::selectHatchOnPoint(const KcGePoint3d& point, KcDbObjectId& id) {
  KvDocArx* doc = Kv::ActiveArxDoc();
  if (!doc) {
    return false;
  }
  KcGePoint3d corner1;
  KcGePoint3d corner2;
  {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> view(doc->GetAcitveViewportId(), KcDb::kForRead);
    if (view.openStatus() != Kcad::eOk) {
      return false;
    }
    const KcGePoint2d centre = view->centerPoint();
    corner1.set(centre.x - view->width() / 2, centre.y - view->height() / 2, 0);
    corner2.set(centre.x + view->width() / 2, centre.y + view->height() / 2, 0);
  }
  if (KvT::IsZero(corner1.distanceTo(corner2), KvBase::kDblEpsilon)) {
    return false;
  }
  KcDbDatabase* db = doc->DataBase();
  if (db) {
    corner1 = Kv::wcsToUcs(corner1, db);
    corner2 = Kv::wcsToUcs(corner2, db);
  }
  KvxDbgRbList filter(Kv::kcutBuildList(5020, u"HATCH,TarvoXCustomEntity", 0));
  KvxDbgSelSet set;
  set.crossingSelect(corner1, corner2, filter.data());
  KcArray<KcDbObjectId> ids;
  set.asArray(ids);
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      continue;
    }
    KcDbObjectPointer<KcDbLayerTableRecord> layer(entity->layerId(), KcDb::kForRead);
    if (layer.openStatus() == Kcad::eOk && layer->isLocked()) {
      continue;
    }
    if (entity->isSelect(point)) {
      id = ids[i];
      return true;
    }
  }
  return false;
}

bool KvxDbgUtils::putEntityInView(const KcDbObjectId& id, double percent) {
  KcApDocument* document = nullptr;
  KcDbExtents extents;
  {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      return false;
    }
    KcDbDatabase* db = entity->database();
    document = db ? db->GetDocument() : nullptr;
    if (!document || entity->getGeomExtents(extents) != Kcad::eOk) {
      return false;
    }
  }
  const KcGePoint3d low = extents.minPoint();
  const KcGePoint3d high = extents.maxPoint();
  double size = std::max(high.x - low.x, high.y - low.y);
  if (KvT::IsZero(size, 0.0001)) {
    size = 1.0;
  }
  const double margin = size * percent / 100;
  Kv::ZoomW(low.x - margin, low.y - margin, high.x + margin, high.y + margin, document);
  KvDocBase* doc = document->document();
  if (KvDisplay* display = doc ? doc->DisplayHandle() : nullptr) {
    KvDisplay::InvalidateAllBufer(display);
  }
  return true;
}

bool KvxDbgUtils::isOnLockedLayer(const KcDbObjectId& id) { return KvSSGetImp::IsOnLockedLayer(id); }

bool KvxDbgUtils::isOnLockedLayer(const KcDbEntity* entity) {
  if (!entity) {
    return true;
  }
  KcDbObjectPointer<KcDbLayerTableRecord> layer(entity->layerId(), KcDb::kForRead);
  return layer.openStatus() != Kcad::eOk || layer->isLocked();
}

// --- The input-assist switches.

KvxDbgDisableOrtho::KvxDbgDisableOrtho(KcDbDatabase* database)
    : m_pSwitch(new KcEdImpJigOrthoTmpDisable(database ? database : ActiveDatabase())) {}

KvxDbgDisableOrtho::~KvxDbgDisableOrtho() { delete m_pSwitch; }

KvxDbgDisableOsnap::KvxDbgDisableOsnap(KcDbDatabase* database)
    : m_pSwitch(new KcEdImpJigOsnapTmpDisable(database ? database : ActiveDatabase())) {}

KvxDbgDisableOsnap::~KvxDbgDisableOsnap() { delete m_pSwitch; }
