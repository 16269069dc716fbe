// Hatch from a pick point: gather, feed the region engine, assemble and nest the candidates, pick,
// and append the picked candidate's loops to a new hatch.
#include "drawing/complex/KvBoundaryBuilder.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KvHatchBoundary.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/document/KvDocArx.h"

#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/ArxData.h"
#include "kernel/core/KvDocBase.h"

#include "base/KvBaseDll.h"
#include "base/KvMath.h"

#include "curves/C3Point.h"
#include "curves/CCurve.h"
#include "curves/CGeoStatus.h"
#include "curves/regions/CFragment.h"
#include "curves/regions/CPath.h"
#include "curves/regions/XXXCandidate.h"
#include "curves/regions/XXXCandidateList.h"

#include "kernel/core/KvDocBase.h"

#include "afx/core/afxhost.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

//! The default tolerance of the region engine: this part of the window's diagonal, twice.
constexpr double kToleranceOfWindow = 6.21e-6;

bool isBoundaryClass(const KcRxClass* cls) {
  return cls == KcDbLine::desc() || cls == KcDbPolyline::desc() || cls == KcDbCircle::desc() ||
         cls == KcDbArc::desc() || cls == KcDbEllipse::desc() || cls == KcDbSpline::desc();
}

bool boxesMeet(const KcGePoint3d& aMin, const KcGePoint3d& aMax, const KcGePoint3d& bMin, const KcGePoint3d& bMax) {
  return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y;
}

struct Gathered {
  KcDbObjectId id;
  KcGePoint3d lo, hi;
};

//! A window by its corners (z 0).
struct Window {
  KcGePoint3d lo, hi;

  //! False for a window without extent or not finite.
  bool Usable() const {
    const double d = lo.distanceTo(hi);
    return std::isfinite(d) && !KvT::IsZero(d, KvBase::kDblEpsilon);
  }
  //! One and a half times the box from lo to hi about its centre.
  static Window AroundBox(const KcGePoint3d& lo, const KcGePoint3d& hi) {
    const double cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
    const double w = hi.x - lo.x, h = hi.y - lo.y;
    return {KcGePoint3d(cx - 0.75 * w, cy - 0.75 * h, 0.0), KcGePoint3d(cx + 0.75 * w, cy + 0.75 * h, 0.0)};
  }
};

enum class WindowFrom { kGiven, kView, kNone, kFailed };

//! The gathering window: the given one, else one and a half times the active viewport's view. With no
//! document to ask the window is left to the gathered entities (kNone).
WindowFrom gatheringWindow(KcDbExtents* given, KvDocArx* doc, Window& out) {
  if (given) {
    out = {KcGePoint3d(given->minPoint().x, given->minPoint().y, 0.0),
           KcGePoint3d(given->maxPoint().x, given->maxPoint().y, 0.0)};
    return WindowFrom::kGiven;
  }
  if (!doc) {
    return WindowFrom::kNone;
  }
  KcDbObjectPointer<KcDbViewportTableRecord> view(doc->GetAcitveViewportId(), KcDb::kForRead);
  if (view.openStatus() != Kcad::eOk) {
    return WindowFrom::kFailed;
  }
  const KcGePoint2d c = view->centerPoint();
  const double w = view->width(), h = view->height();
  out = {KcGePoint3d(c.x - 0.75 * w, c.y - 0.75 * h, 0.0), KcGePoint3d(c.x + 0.75 * w, c.y + 0.75 * h, 0.0)};
  return WindowFrom::kView;
}

std::vector<KcDbObjectId> entitiesOfSpace(const KcDbObjectId& spaceId) {
  std::vector<KcDbObjectId> out;
  KcDbObjectPointer<KcDbBlockTableRecord> space(spaceId, KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (space.openStatus() == Kcad::eOk && space->newIterator(it, true, true) == Kcad::eOk && it) {
    for (; !it->done(); it->step(true, true)) {
      KcDbObjectId id;
      if (it->getEntityId(id) == Kcad::eOk) {
        out.push_back(id);
      }
    }
  }
  delete it;
  return out;
}

//! The entities that take part: those of the current space in its order (only the given ids among them
//! when ids are given), or the given ids, each once, when no document shows a space.
std::vector<KcDbObjectId> takingPart(KvDocArx* doc, const KcArray<KcDbObjectId>* ids) {
  const bool byIds = ids && !ids->isEmpty();
  const KcDbObjectId spaceId = doc && doc->DataBase() ? doc->GetCurLayoutBlockTableRecordId() : KcDbObjectId::kNull;
  std::vector<KcDbObjectId> selected;
  if (!spaceId.isNull()) {
    selected = entitiesOfSpace(spaceId);
    if (byIds) {
      std::set<std::int64_t> wanted;
      for (int i = 0; i < ids->length(); ++i) {
        wanted.insert((*ids)[i].asOldId());
      }
      std::erase_if(selected, [&](const KcDbObjectId& id) { return !wanted.count(id.asOldId()); });
    }
  } else if (byIds) {
    std::set<std::int64_t> seen;
    for (int i = 0; i < ids->length(); ++i) {
      if (seen.insert((*ids)[i].asOldId()).second) {
        selected.push_back((*ids)[i]);
      }
    }
  }
  return selected;
}

//! The boundary-class entities among `selected` (on `layer` when given) with their boxes.
std::vector<Gathered> gatherBoundaries(const std::vector<KcDbObjectId>& selected, const XCHAR* layer) {
  std::vector<Gathered> gathered;
  for (const KcDbObjectId& id : selected) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk || !isBoundaryClass(entity->isA())) {
      continue;
    }
    if (layer && entity->layerEx().CompareNoCase(layer) != 0) {
      continue;
    }
    KcDbExtents box;
    if (entity->getGeomExtents(box) != Kcad::eOk) {
      continue;
    }
    gathered.push_back({id, box.minPoint(), box.maxPoint()});
  }
  return gathered;
}

//! Without a view to ask, the box of the gathered entities enlarged by half stands in for it.
Window windowAround(const std::vector<Gathered>& gathered) {
  KcGePoint3d lo = gathered.front().lo, hi = gathered.front().hi;
  for (const Gathered& g : gathered) {
    lo = KcGePoint3d(std::min(lo.x, g.lo.x), std::min(lo.y, g.lo.y), 0.0);
    hi = KcGePoint3d(std::max(hi.x, g.hi.x), std::max(hi.y, g.hi.y), 0.0);
  }
  return Window::AroundBox(lo, hi);
}

//! More boundary entities than the switch allows: the user is asked whether to go on (never in server
//! mode, where the search ends).
bool goOnWithMany(std::size_t count) {
  const std::int32_t limit = ArxData::current()->switches().m_nMaxBoundaryCurveNum;
  if (static_cast<std::int64_t>(count) <= limit) {
    return true;
  }
  if (Kv::isServerMode()) {
    return false;
  }
  CString text;
  text.Format(
      u"\u5df2\u7ecf\u9009\u5b9a\u591a\u4e8e%d\u56fe\u6848\u8fb9\u754c\u586b\u5145\u5bf9\u8c61\uff0c"
      u"\u521b\u5efa\u4e9b\u56fe\u6848\u5bf9\u8c61\u53ef\u80fd\u9700\u8981\u5927\u91cf\u65f6\u95f4,"
      u"\u662f\u5426\u7ee7\u7eed\u641c\u7d22\u95ed\u5408\u533a\u57df",
      limit);
  return AfxMessageBox(text, MB_YESNO) == IDYES;
}

//! Hands one path's curves to the region engine, tagged with the entity's id. The engine takes each curve
//! it is given; the path only hands them on.
void feedPath(CFragment& fragment, CPath* path, std::int32_t idLow, std::int32_t idHigh) {
  bool ok = fragment.beginPath(0, 0, idLow, idHigh) == kGeoOk;
  while (path->count() > 0) {
    CCurve* curve = path->curveAt(0);
    path->removeAt(0);
    if (ok) {
      ok = fragment.addCurve(curve, idLow, idHigh) == kGeoOk;
    } else {
      delete curve;
    }
  }
  if (ok) {
    fragment.endPath();
  }
  delete path;
}

//! The gathered entities' curves into the region engine; entities smaller than `minSize` are left out.
void feedFragment(CFragment& fragment, const std::vector<Gathered>& gathered, double minSize) {
  XXXCDWGToGeo toGeo;
  for (const Gathered& g : gathered) {
    if (KcGePoint3d(g.lo.x, g.lo.y, 0).distanceTo(KcGePoint3d(g.hi.x, g.hi.y, 0)) < minSize) {
      continue;
    }
    std::vector<CPath*> paths;
    if (toGeo.convert(g.id, paths) != KvHatchBoundaryStatus::kOk) {
      for (CPath* p : paths) {
        delete p;
      }
      continue;
    }
    const std::int64_t tag = g.id.asOldId();
    for (CPath* path : paths) {
      feedPath(fragment, path, static_cast<std::int32_t>(tag & 0xffffffff), static_cast<std::int32_t>(tag >> 32));
    }
  }
}

//! The loop type of a candidate's loop i: its outer loop (external when nothing encloses the candidate),
//! its first island outermost, further islands by the island option.
long loopType(XXXCandidateList& list, std::int32_t candidate, std::int32_t i, Kv::IslandOption option) {
  if (i == 0) {
    return list.findEnclosing(candidate) < 0 ? 5 : 4;
  }
  if (i == 1) {
    return 20;
  }
  return option == Kv::kIslandAllOutermost ? 20 : 4;
}

//! The loops of the picked candidates into the hatch (only the outer loop with kIslandOuter).
bool appendPickedLoops(XXXCandidateList& list, Kv::IslandOption option, KcDbHatch* hatch) {
  for (std::int32_t c = 0; c < list.candidateCount(); ++c) {
    XXXCandidate* candidate = list.candidateAt(c);
    if (!candidate->pickedMark) {
      continue;
    }
    const std::int32_t loops =
        option == Kv::kIslandOuter ? std::min<std::int32_t>(1, candidate->loops.count()) : candidate->loops.count();
    for (std::int32_t i = 0; i < loops; ++i) {
      if (XXXCGeoToDWG::appendGeoLoopToHatch(*candidate->loops.pathAt(i), loopType(list, c, i, option), hatch) !=
          KvHatchBoundaryStatus::kOk) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

KvBoundaryBuilder::~KvBoundaryBuilder() {
  delete m_pHatch;
  delete m_pCandidates;
  delete m_pFragment;
}

KcDbHatch* Kv::BuilderHatchFromPoint(KcGePoint3d point, IslandOption option, KcDbExtents* window,
                                     KcArray<KcDbObjectId>* ids, const XCHAR* layer, double tolerance) {
  KvDocArx* doc = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  Window frame;
  const WindowFrom from = gatheringWindow(window, doc, frame);
  if (from == WindowFrom::kFailed || (from == WindowFrom::kNone && (!ids || ids->isEmpty())) ||
      (from != WindowFrom::kNone && !frame.Usable())) {
    return nullptr;
  }
  std::vector<Gathered> gathered = gatherBoundaries(takingPart(doc, ids), layer);
  if (from == WindowFrom::kNone) {
    if (gathered.empty()) {
      return nullptr;
    }
    frame = windowAround(gathered);
  }
  if (!frame.Usable()) {
    return nullptr;
  }
  // Crossing window: an entity is taken when its box meets the window.
  std::erase_if(gathered, [&](const Gathered& g) { return !boxesMeet(g.lo, g.hi, frame.lo, frame.hi); });
  if (gathered.empty() || (!window && !goOnWithMany(gathered.size()))) {
    return nullptr;
  }
  if (tolerance < 0.0) {
    tolerance = 2 * kToleranceOfWindow * frame.lo.distanceTo(frame.hi);
  }
  KvBoundaryBuilder builder;
  builder.m_pHatch = new KcDbHatch;
  builder.m_pCandidates = new XXXCandidateList(&builder);
  builder.m_pCandidates->islandDepth = 0;
  builder.m_pCandidates->toggleMode = 1;
  builder.m_pFragment = new CFragment(tolerance, builder.m_pCandidates);
  feedFragment(*builder.m_pFragment, gathered, 30.0 * tolerance);
  if (builder.m_pFragment->intersectAndMerge(0, 0) != kGeoOk || builder.m_pFragment->buildLoops() != kGeoOk) {
    return nullptr;
  }
  XXXCandidateList& list = *builder.m_pCandidates;
  if (list.buildNesting() != kGeoOk) {
    return nullptr;
  }
  list.clearPicks();
  if (list.pickAtPoint(C3Point(point.x, point.y, 0.0)) != kGeoOk ||
      !appendPickedLoops(list, option, builder.m_pHatch)) {
    return nullptr;
  }
  KcDbHatch* hatch = builder.m_pHatch;
  builder.m_pHatch = nullptr;
  return hatch;
}
