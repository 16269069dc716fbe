// The shared corner helpers.
#include "plugins/edit/KvCornerCommon.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KvCurvesComposite.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/runtime/KvxDbgRbList.h"

#include "kvxdbg/KvxDbgGuards.h"
#include "kvxdbg/KvxDbgUiPrEntity.h"

#include <map>
#include <memory>
#include <vector>

namespace KvCornerCommon {

namespace {

// Gathers the two picks for a corner and applies its result, either directly to the drawing or to
// the exploded segments of a polyline. In the polyline case the corner function only records its
// changes in CornerWork; Rebuild then stores the surviving curves and joins them. Curves outside
// the drawing are plain heap objects, and AddOrDelete ends that state by storing or deleting them.
constexpr long kJoinPixels = 5;

//! The piece nearest to `p` other than `other`, or null.
KcDbCurve* NearestPiece(const std::vector<KcDbCurve*>& pieces, const KcGePoint3d& p, const KcDbCurve* other) {
  // A multimap keeps pieces at equal distance side by side, so when both picks fall on one segment
  // the next nearest is still found for the second.
  std::multimap<double, KcDbCurve*> byDistance;
  for (KcDbCurve* piece : pieces) {
    KcGePoint3d q;
    if (piece->getClosestPointTo(p, q, false) == Kcad::eOk) {
      byDistance.emplace(p.distanceTo(q), piece);
    }
  }
  for (const auto& [distance, piece] : byDistance) {
    if (piece != other) {
      return piece;
    }
  }
  return nullptr;
}

void DeleteAll(KcArray<void*>& pieces) {
  for (int i = 0; i < pieces.length(); ++i) {
    delete static_cast<KcDbEntity*>(pieces[i]);
  }
}

//! Adds the entity to the current space: its id, or null after deleting it.
KcDbObjectId AddOrDelete(KcDbEntity* entity) {
  // A non-zero result means the drawing did not take the entity, so it is freed here; callers must
  // not use the pointer after a null id.
  if (KvxDbgUtils::addToCurrentSpace(entity) != 0) {
    delete entity;
    return KcDbObjectId();
  }
  const KcDbObjectId id = entity->objectId();
  entity->close();
  return id;
}

void EraseAll(const KcArray<KcDbObjectId>& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->erase();
    }
  }
}

//! Puts the kept segments and the new curves into the drawing and joins them into one polyline.
void Rebuild(KcArray<void*>& pieces, CornerWork& work) {
  KcArray<KcDbObjectId> ids;
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<KcDbEntity*>(pieces[i]);
    // Replaced pieces never reached the drawing, so they are deleted rather than erased.
    if (work.removed.count(piece) != 0) {
      delete piece;
    } else if (const KcDbObjectId id = AddOrDelete(piece); !id.isNull()) {
      ids.append(id);
    }
  }
  for (KcDbEntity* made : work.added) {
    if (const KcDbObjectId id = AddOrDelete(made); !id.isNull()) {
      ids.append(id);
    }
  }
  // These pointers now belong to the drawing or are freed, so neither set may keep them.
  work.added.clear();
  work.removed.clear();
  // The gap bridged when joining is five view pixels converted to drawing units, so it depends on
  // the current view.
  const double tolerance = Tarvo::ViewLongToDocCoord(Tarvo::GetCurOcxHandle(), kJoinPixels);
  KcDbPolyline* joined = Kv::CurvesComposite(ids, tolerance);
  // If joining fails, the stored segments stay in the drawing as separate entities.
  if (joined == nullptr) {
    return;
  }
  if (KvxDbgUtils::addToCurrentSpaceAndClose(joined) != 0) {
    delete joined;
    return;
  }
  // The segments go only after the joined polyline is stored, so a failed add does not lose them.
  EraseAll(ids);
}

}  // namespace

KcDbDatabase* WorkingDatabase() {
  const KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

KcGePoint3d NearestPoint(const KcGePoint3d& p, const KcArray<KcGePoint3d>& points) {
  if (points.isEmpty()) {
    return p;
  }
  KcGePoint3d best = points[0];
  for (int i = 1; i < points.length(); ++i) {
    if (p.distanceTo(points[i]) < p.distanceTo(best)) {
      best = points[i];
    }
  }
  return best;
}

void CornerWork::Reset(bool now) {
  immediate = now;
  added.clear();
  removed.clear();
}

// When collecting, the null id does not signal failure: the entity waits in `added` until Rebuild
// takes it over.
KcDbObjectId CornerWork::Add(KcDbEntity* entity) {
  if (!immediate) {
    added.insert(entity);
    return KcDbObjectId();
  }
  return AddOrDelete(entity);
}

void CornerWork::Replace(KcDbEntity& old, KcDbEntity* fresh) {
  if (!immediate) {
    added.insert(fresh);
    removed.insert(&old);
    return;
  }
  // The old entity is erased only once its successor is in the drawing; a failed add leaves it in
  // place.
  if (!AddOrDelete(fresh).isNull()) {
    old.erase();
  }
}

// `work` must be in collecting mode when `corner` runs, because the segments are not in the
// drawing and Rebuild decides their fate.
void CornerOfPolyline(const KcDbObjectId& id, const KcGePoint3d& a1, const KcGePoint3d& a2, CornerWork& work,
                      const std::function<void(KcDbCurve&, KcDbCurve&)>& corner) {
  KcDbObjectPointer<KcDbPolyline> source(id, KcDb::kForWrite);
  if (source.openStatus() != Kcad::eOk) {
    return;
  }
  KcArray<void*> pieces;
  source->explode(pieces);
  std::vector<KcDbCurve*> curves;
  for (int i = 0; i < pieces.length(); ++i) {
    if (KcDbCurve* curve = KcDbCurve::cast(static_cast<KcDbEntity*>(pieces[i]))) {
      curves.push_back(curve);
    }
  }
  // A corner needs two different segments. Otherwise the pieces are freed and the source stays as
  // it was.
  KcDbCurve* first = pieces.length() > 1 ? NearestPiece(curves, a1, nullptr) : nullptr;
  KcDbCurve* second = first != nullptr ? NearestPiece(curves, a2, first) : nullptr;
  if (second == nullptr) {
    DeleteAll(pieces);
    return;
  }
  corner(*first, *second);
  Rebuild(pieces, work);
  source->erase();
}

bool PickCornerObjects(const KvxDbgRbList& filter, PCXSTR firstText, PCXSTR keywords, PCXSTR secondText,
                       const std::function<bool(int, const KvxDbgUiPrEntity&)>& settings, CornerPicks& picks) {
  // While `settings` returns true the first prompt is repeated, so several options can be changed
  // before an object is picked.
  for (;;) {
    KvxDbgUiPrEntity pick(firstText, keywords);
    pick.setFilter(filter);
    pick.setAllowNone(true);
    pick.setFilterLockedLayers(true);
    const KvxDbgUiPrBase::Status status = pick.go();
    if (status == KvxDbgUiPrBase::kNormal) {
      picks.first = pick.objectId();
      picks.firstPick = pick.pickPoint();
      break;
    }
    if (!settings(status, pick)) {
      return false;
    }
  }
  if (picks.first.isNull()) {
    return false;
  }
  // The highlight object has to live through the second prompt, hence its place in the function's
  // scope.
  KvxDbgHighlightEntity lit(picks.first);
  KvxDbgUiPrEntity pick(secondText, nullptr);
  pick.setFilter(filter);
  pick.setAllowNone(true);
  pick.setFilterLockedLayers(true);
  if (pick.go() != KvxDbgUiPrBase::kNormal) {
    return false;
  }
  picks.second = pick.objectId();
  picks.secondPick = pick.pickPoint();
  return true;
}

}  // namespace KvCornerCommon
