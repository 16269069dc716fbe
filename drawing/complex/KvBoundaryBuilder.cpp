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

#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbSpline.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcDbObjectPointer.h"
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

}  // namespace

KvBoundaryBuilder::~KvBoundaryBuilder() {
  delete m_pHatch;
  delete m_pCandidates;
  delete m_pFragment;
}

KcDbHatch* Kv::BuilderHatchFromPoint(KcGePoint3d point, IslandOption option, KcDbExtents* window,
                                     KcArray<KcDbObjectId>* ids, const XCHAR* layer, double tolerance) {
  KvBoundaryBuilder builder;
  builder.m_pHatch = new KcDbHatch;
  KvDocArx* doc = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  const bool byIds = ids && !ids->isEmpty();
  // The gathering window: the given one, else one and a half times the active viewport's view. With
  // no document to ask, the box of the given entities enlarged by half stands in for the view.
  KcGePoint3d lo, hi;
  bool haveWindow = false;
  if (window) {
    lo = KcGePoint3d(window->minPoint().x, window->minPoint().y, 0.0);
    hi = KcGePoint3d(window->maxPoint().x, window->maxPoint().y, 0.0);
    haveWindow = true;
  } else if (doc) {
    KcDbObjectPointer<KcDbViewportTableRecord> view(doc->GetAcitveViewportId(), KcDb::kForRead);
    if (view.openStatus() != Kcad::eOk) {
      return nullptr;
    }
    const KcGePoint2d c = view->centerPoint();
    const double w = view->width(), h = view->height();
    lo = KcGePoint3d(c.x - 0.75 * w, c.y - 0.75 * h, 0.0);
    hi = KcGePoint3d(c.x + 0.75 * w, c.y + 0.75 * h, 0.0);
    haveWindow = true;
  } else if (!byIds) {
    return nullptr;
  }
  if (haveWindow) {
    const double d = lo.distanceTo(hi);
    if (!std::isfinite(d) || KvT::IsZero(d, KvBase::kDblEpsilon)) {
      return nullptr;
    }
  }
  // The entities of the boundary classes (on `layer` when given) of the current space, in its order,
  // or of the given ids when no document shows a space; with ids given only those take part.
  std::vector<KcDbObjectId> selected;
  const KcDbObjectId spaceId = doc && doc->DataBase() ? doc->GetCurLayoutBlockTableRecordId() : KcDbObjectId::kNull;
  if (!spaceId.isNull()) {
    KcDbObjectPointer<KcDbBlockTableRecord> space(spaceId, KcDb::kForRead);
    KcDbBlockTableRecordIterator* it = nullptr;
    if (space.openStatus() == Kcad::eOk && space->newIterator(it, true, true) == Kcad::eOk && it) {
      for (; !it->done(); it->step(true, true)) {
        KcDbObjectId id;
        if (it->getEntityId(id) == Kcad::eOk) {
          selected.push_back(id);
        }
      }
    }
    delete it;
    if (byIds) {
      const std::set<std::int64_t> wanted = [&] {
        std::set<std::int64_t> out;
        for (int i = 0; i < ids->length(); ++i) {
          out.insert((*ids)[i].asOldId());
        }
        return out;
      }();
      selected.erase(std::remove_if(selected.begin(), selected.end(),
                                    [&](const KcDbObjectId& id) { return !wanted.count(id.asOldId()); }),
                     selected.end());
    }
  } else if (byIds) {
    std::set<std::int64_t> seen;
    for (int i = 0; i < ids->length(); ++i) {
      if (seen.insert((*ids)[i].asOldId()).second) {
        selected.push_back((*ids)[i]);
      }
    }
  }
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
  if (!haveWindow) {
    if (gathered.empty()) {
      return nullptr;
    }
    lo = gathered.front().lo;
    hi = gathered.front().hi;
    for (const Gathered& g : gathered) {
      lo = KcGePoint3d(std::min(lo.x, g.lo.x), std::min(lo.y, g.lo.y), 0.0);
      hi = KcGePoint3d(std::max(hi.x, g.hi.x), std::max(hi.y, g.hi.y), 0.0);
    }
    const double cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
    const double w = hi.x - lo.x, h = hi.y - lo.y;
    lo = KcGePoint3d(cx - 0.75 * w, cy - 0.75 * h, 0.0);
    hi = KcGePoint3d(cx + 0.75 * w, cy + 0.75 * h, 0.0);
  }
  const double d = lo.distanceTo(hi);
  if (!std::isfinite(d) || KvT::IsZero(d, KvBase::kDblEpsilon)) {
    return nullptr;
  }
  // Crossing window: an entity is taken when its box meets the window.
  gathered.erase(std::remove_if(gathered.begin(), gathered.end(),
                                [&](const Gathered& g) { return !boxesMeet(g.lo, g.hi, lo, hi); }),
                 gathered.end());
  if (gathered.empty()) {
    return nullptr;
  }
  const std::int32_t limit = ArxData::current()->switches().m_nMaxBoundaryCurveNum;
  if (static_cast<std::int64_t>(gathered.size()) > limit && !window) {
    if (Kv::isServerMode()) {
      return nullptr;
    }
    CString text;
    text.Format(
        u"\u5df2\u7ecf\u9009\u5b9a\u591a\u4e8e%d\u56fe\u6848\u8fb9\u754c\u586b\u5145\u5bf9\u8c61\uff0c"
        u"\u521b\u5efa\u4e9b\u56fe\u6848\u5bf9\u8c61\u53ef\u80fd\u9700\u8981\u5927\u91cf\u65f6\u95f4,"
        u"\u662f\u5426\u7ee7\u7eed\u641c\u7d22\u95ed\u5408\u533a\u57df",
        limit);
    if (AfxMessageBox(text, MB_YESNO) != IDYES) {
      return nullptr;
    }
  }
  if (tolerance < 0.0) {
    tolerance = 2 * 6.21e-6 * d;
  }
  const double minSize = 30.0 * tolerance;
  builder.m_pCandidates = new XXXCandidateList(&builder);
  builder.m_pCandidates->islandDepth = 0;
  builder.m_pCandidates->toggleMode = 1;
  builder.m_pFragment = new CFragment(tolerance, builder.m_pCandidates);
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
    const auto idLow = static_cast<std::int32_t>(tag & 0xffffffff);
    const auto idHigh = static_cast<std::int32_t>(tag >> 32);
    for (CPath* path : paths) {
      bool ok = builder.m_pFragment->beginPath(0, 0, idLow, idHigh) == kGeoOk;
      // The engine takes each curve it is given; the path only hands them on.
      while (path->count() > 0) {
        CCurve* curve = path->curveAt(0);
        path->removeAt(0);
        if (ok) {
          ok = builder.m_pFragment->addCurve(curve, idLow, idHigh) == kGeoOk;
        } else {
          delete curve;
        }
      }
      if (ok) {
        builder.m_pFragment->endPath();
      }
      delete path;
    }
  }
  if (builder.m_pFragment->intersectAndMerge(0, 0) != kGeoOk || builder.m_pFragment->buildLoops() != kGeoOk) {
    return nullptr;
  }
  XXXCandidateList& list = *builder.m_pCandidates;
  if (list.buildNesting() != kGeoOk) {
    return nullptr;
  }
  list.clearPicks();
  if (list.pickAtPoint(C3Point(point.x, point.y, 0.0)) != kGeoOk) {
    return nullptr;
  }
  for (std::int32_t c = 0; c < list.candidateCount(); ++c) {
    XXXCandidate* candidate = list.candidateAt(c);
    if (!candidate->pickedMark) {
      continue;
    }
    const std::int32_t loops =
        option == kIslandOuter ? std::min<std::int32_t>(1, candidate->loops.count()) : candidate->loops.count();
    for (std::int32_t i = 0; i < loops; ++i) {
      long type = 4;
      if (i == 0) {
        type = list.findEnclosing(c) < 0 ? 5 : 4;
      } else if (i == 1) {
        type = 20;
      } else {
        type = option == kIslandAllOutermost ? 20 : 4;
      }
      if (XXXCGeoToDWG::appendGeoLoopToHatch(*candidate->loops.pathAt(i), type, builder.m_pHatch) !=
          KvHatchBoundaryStatus::kOk) {
        return nullptr;
      }
    }
  }
  KcDbHatch* hatch = builder.m_pHatch;
  builder.m_pHatch = nullptr;
  return hatch;
}
