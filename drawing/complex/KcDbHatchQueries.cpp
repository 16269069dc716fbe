// KcDbHatch geometry: extents (kept between calls), the grip, transformation and mirroring, explode,
// the boundary as polylines, area and girth, and the hit test.
#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbHatchImp.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KvHatchLoopMeasure.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/entities/KcDbLine.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "geometry/KcGeBoundBlock2d.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeNurbCurve2d.h"
#include "kernel/core/KvGeometryTools.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

//! A box thinner than this in x or y has no area.
constexpr double kThinBox = 1e-6;

//! Whether a loop takes part in the measuring (the hatch style and the solid-like bits).
bool measured(const KcDbHatchImp& h, std::int32_t f) {
  // Style 1 keeps loops with bit 1 or bit 16, style 2 only those with bit 1: flags of 16 count
  // under style 1 and are left out under style 2. KcDbHatchImp::flatten makes the same tests, so a
  // change here has to be made there too, or extents and area no longer describe the loops that
  // are flattened.
  if (h.m_hatchStyle == 1 && !(f & 1) && !(f & 16)) {
    return false;
  }
  if (h.m_hatchStyle == 2 && !(f & 1)) {
    return false;
  }
  return !(h.isSolidLike() && (f & (32 | 128 | 256)));
}

// `any` tells whether the box holds something yet: the first curve sets both corners and later
// ones only widen it, so the box's initial content never mixes with the result.
void addBox(KcDbExtents& box, bool& any, const KcGeCurve2d& curve) {
  KcGePoint2d lo, hi;
  curve.orthoBoundBlock().getMinMaxPoints(lo, hi);
  const KcGePoint3d a(lo.x, lo.y, 0.0), b(hi.x, hi.y, 0.0);
  if (!any) {
    box.set(a, b);
    any = true;
  } else {
    box.addPoint(a);
    box.addPoint(b);
  }
}

void addPoint(KcDbExtents& box, bool& any, const KcGePoint2d& p) {
  const KcGePoint3d q(p.x, p.y, 0.0);
  if (!any) {
    box.set(q, q);
    any = true;
  } else {
    box.addPoint(q);
  }
}

//! The loops' extents in the hatch's plane; false when no point counted.
bool measure(const KcDbHatchImp& h, KcDbExtents& box) {
  bool any = false;
  for (const std::unique_ptr<HatchLoop>& loopPtr : h.m_loops) {
    const HatchLoop& loop = *loopPtr;
    if (!measured(h, loop.flags)) {
      continue;
    }
    if (loop.kind == 1) {
      const int n = loop.vertices.length();
      for (int i = 0; i < n; ++i) {
        const KcGePoint2d& v = loop.vertices[i];
        // A vertex without a bulge entry starts a straight segment.
        const double bulge = i < loop.bulges.length() ? loop.bulges[i] : 0.0;
        // The index wraps, so the last vertex is joined to the first: with n = 4, vertex 3 is
        // followed by vertex 0. A lone vertex is its own successor and counts as a point below.
        const KcGePoint2d& next = loop.vertices[(i + 1) % n];
        // A straight segment adds only its start, because its end is added as the start of the
        // next one. Two coincident vertices have no chord to build an arc on, so they count as a
        // point whatever the bulge.
        if (KvT::IsZero(bulge, KvBase::kDblEpsilon) || next.isEqualTo(v, KcGeContext::gTol)) {
          addPoint(box, any, v);
        } else {
          addBox(box, any, KcGeCircArc2d(v, next, bulge, false));
        }
      }
    } else if (loop.kind == 2) {
      for (int i = 0; i < loop.edges.length(); ++i) {
        // The edges are untyped pointers and the type entry alone selects the cast, so both arrays
        // must stay in step. An edge of another type adds nothing to the box.
        switch (loop.edgeTypes[i]) {
          case KcDbHatch::kLine:
            addBox(box, any, *static_cast<const KcGeLineSeg2d*>(loop.edges[i]));
            break;
          case KcDbHatch::kCirArc:
            addBox(box, any, *static_cast<const KcGeCircArc2d*>(loop.edges[i]));
            break;
          case KcDbHatch::kEllArc:
            addBox(box, any, *static_cast<const KcGeEllipArc2d*>(loop.edges[i]));
            break;
          case KcDbHatch::kSpline:
            addBox(box, any, *static_cast<const KcGeNurbCurve2d*>(loop.edges[i]));
            break;
          default:
            break;
        }
      }
    }
  }
  return any;
}

// The diagonal of the loops' box, or 1.0 when nothing could be measured. KvHatchQueryBuilder
// derives its chord tolerance from it when there is no display: loops spanning 300 by 400 give
// 500, hence a unit of 0.005.
double sizeOf(const KcDbHatchImp& h) {
  KcDbExtents box;
  if (!measure(h, box)) {
    return 1.0;
  }
  return box.minPoint().distanceTo(box.maxPoint());
}

//! The matrix from the hatch's plane to drawing coordinates; false when the plane is the XY plane
//! (the elevation then plays no part).
bool planeMatrix(const KcDbHatch& hatch, double elevation, KcGeMatrix3d& matrix) {
  const KcGeVector3d n = hatch.normal();
  // A normal of (0, 0, -1) has no x or y part, so the two tilt tests would miss it; the test on z
  // catches that case.
  const bool needed = KvT::IsEqual(n.z, -1.0, KvBase::kDblEpsilon) || std::fabs(n.x) > KvConst::kNormalTol ||
                      std::fabs(n.y) > KvConst::kNormalTol;
  if (!needed) {
    return false;
  }
  matrix = KcGeMatrix3d();
  const bool lifted = !KvT::IsZero(elevation, KvBase::kDblEpsilon);
  const KcGeMatrix3d lift = KcGeMatrix3d::translation(KcGeVector3d(0.0, 0.0, elevation));
  if (lifted) {
    matrix = lift;
  }
  if (!n.isEqualTo(KcGeVector3d::kZAxis, KcGeContext::gTol)) {
    matrix = KcGeMatrix3d::planeToWorld(n);
    if (lifted) {
      matrix = matrix * lift;
    }
  }
  return true;
}

}  // namespace

// Answers from the four stored numbers when the cached flag is set, else measures the loops and
// stores the result. On failure `extents` is left as it was and nothing is cached, so an empty or
// flat hatch is measured again at each call.
Kcad::ErrorStatus KcDbHatch::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  KcDbObjectImp* own = GetImp();
  if (own->extentsCached()) {
    extents.set(KcGePoint3d(m_pImp->m_extents[0], m_pImp->m_extents[1], 0.0),
                KcGePoint3d(m_pImp->m_extents[2], m_pImp->m_extents[3], 0.0));
    return Kcad::eOk;
  }
  KcDbExtents box;
  if (!measure(*m_pImp, box)) {
    return Kcad::eNothingDone;
  }
  const KcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  // One flat direction is enough to refuse: a box of 100 by 0 has no extents. The hatch then also
  // has no grip and cannot be hit by isSelect.
  if (KvT::IsZero(hi.x - lo.x, kThinBox) || KvT::IsZero(hi.y - lo.y, kThinBox)) {
    return Kcad::eNothingDone;
  }
  KcDbExtents result(lo, hi);
  KcGeMatrix3d matrix;
  if (!normal().isEqualTo(KcGeVector3d::kZAxis, KcGeContext::gTol) && planeMatrix(*this, m_pImp->m_elevation, matrix)) {
    KcGePoint3d a = lo, b = hi;
    a.transformBy(matrix);
    b.transformBy(matrix);
    result.set(a, b);
  }
  extents = result;
  m_pImp->m_extents[0] = result.minPoint().x;
  m_pImp->m_extents[1] = result.minPoint().y;
  m_pImp->m_extents[2] = result.maxPoint().x;
  m_pImp->m_extents[3] = result.maxPoint().y;
  own->setExtentsCached(true);
  return Kcad::eOk;
}

// The single grip is the centre of the extents: a box from (0, 0) to (10, 4) gives (5, 2). Without
// extents no point is appended, yet the status is still eOk.
Kcad::ErrorStatus KcDbHatch::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  KcDbExtents box;
  if (getGeomExtents(box) == Kcad::eOk) {
    const KcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    points.append(KcGePoint3d((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, (lo.z + hi.z) / 2.0));
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  // Only the first index is looked at, and only 0 moves the hatch, matching the one grip that
  // getGripPoints offers. Other input changes no geometry and still returns eOk.
  if (!indices.isEmpty() && indices[0] == 0) {
    transformBy(KcGeMatrix3d::translation(offset));
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  KcGeVector3d z = KcGeVector3d::kZAxis;
  double elevation = 0.0;
  // The loops are stored in two dimensions, so the matrix is reduced to its planar part once and
  // then applied in place to each vertex or edge.
  const KcGeMatrix2d plane = matrix.convertToLocal(z, elevation);
  for (const std::unique_ptr<HatchLoop>& loopPtr : m_pImp->m_loops) {
    HatchLoop& loop = *loopPtr;
    if (loop.kind == 1) {
      for (int i = 0; i < loop.vertices.length(); ++i) {
        loop.vertices[i].transformBy(plane);
      }
      continue;
    }
    for (int i = 0; i < loop.edges.length(); ++i) {
      switch (loop.edgeTypes[i]) {
        case kLine:
          static_cast<KcGeLineSeg2d*>(loop.edges[i])->transformBy(plane);
          break;
        case kCirArc:
          static_cast<KcGeCircArc2d*>(loop.edges[i])->transformBy(plane);
          break;
        case kEllArc:
          static_cast<KcGeEllipArc2d*>(loop.edges[i])->transformBy(plane);
          break;
        case kSpline:
          static_cast<KcGeNurbCurve2d*>(loop.edges[i])->transformBy(plane);
          break;
        default:
          break;
      }
    }
  }
  m_pImp->dropShells();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbHatch::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  // Two equal points define no mirror line; they are refused before transformBy is reached, so the
  // hatch is not opened for writing.
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  return transformBy(KcGeMatrix3d::mirroring(p1, p2));
}

// A solid-like hatch becomes its outlines as polylines, another one its pattern segments as lines.
// The array is emptied first without deleting what its pointers refer to, and the new entities are
// left to the caller to delete.
Kcad::ErrorStatus KcDbHatch::explode(KcArray<void*>& entities) const {
  readCheck();
  entities.setLogicalLength(0);
  if (m_pImp->isSolidLike()) {
    std::vector<KcDbPolyline*> polylines;
    // A precision of 0 or more makes getPolylines flatten arcs too, so these outlines consist of
    // straight segments only.
    getPolylines(polylines, 1.0);
    for (KcDbPolyline* p : polylines) {
      entities.append(p);
    }
    return Kcad::eOk;
  }
  const std::vector<Kv::stuLineSeg>* segments = &m_pImp->m_segments;
  // Declared outside the block because `segments` may point to it until the last line has been
  // created.
  std::vector<Kv::stuLineSeg> fresh;
  if (segments->empty() && !m_pImp->m_patternLines.empty()) {
    // Never drawn (or drawn before its last change): the pattern is filled now, as a draw would.
    std::unique_ptr<GraphUnitOpt> builder = KvHatchQueryBuilder(sizeOf(*m_pImp));
    KvHatchRings pass;
    // The loops are flattened in the hatch's own plane, with no matrix; the fill engine applies
    // the plane's matrix to the finished segments instead. Passing it in both places would apply
    // it twice.
    m_pImp->flatten(*builder, true, nullptr, -1.0, false, pass);
    KcGeMatrix3d matrix;
    const bool ecs = planeMatrix(*this, m_pImp->m_elevation, matrix);
    KvHatchFillInput in;
    in.boundaries = &pass.boundaries;
    in.textBoxes = &pass.textBoxes;
    in.lines = &m_pImp->m_patternLines;
    in.matrix = ecs ? &matrix : nullptr;
    in.minx = pass.minx;
    in.miny = pass.miny;
    in.maxx = pass.maxx;
    in.maxy = pass.maxy;
    in.elevation = m_pImp->m_elevation;
    // False can also come after some segments were written, when no family was filled to its end,
    // so the partial output is discarded.
    if (!KvHatchFill::generateHatchSegments(in, fresh, pass.rings)) {
      fresh.clear();
    }
    segments = &fresh;
  }
  for (const Kv::stuLineSeg& s : *segments) {
    entities.append(new KcDbLine(KcGePoint3d(s.x1, s.y1, 0.0), KcGePoint3d(s.x2, s.y2, 0.0)));
  }
  return Kcad::eOk;
}

// Appends new polylines, owned by the caller, and returns whether at least one was added. With a
// precision of 0 or more every loop is flattened. A negative one keeps the bulges of vertex loops
// as true arcs and flattens only the edge loops, which then follow all the vertex loops in the
// list.
bool KcDbHatch::getPolylines(std::vector<KcDbPolyline*>& polylines, double precision) const {
  readCheck();
  std::unique_ptr<GraphUnitOpt> builder = KvHatchQueryBuilder(sizeOf(*m_pImp));
  const std::size_t before = polylines.size();
  auto fromRing = [&](const KcArray<KcGePoint2d>& pts) {
    if (pts.isEmpty()) {
      return;
    }
    auto* pl = new KcDbPolyline;
    for (int i = 0; i < pts.length(); ++i) {
      pl->addVertexAt(pts[i], 0.0, -1.0, -1.0);
    }
    pl->setClosed(true);
    polylines.push_back(pl);
  };
  if (precision >= 0.0) {
    KvHatchRings pass;
    m_pImp->flatten(*builder, false, nullptr, precision, false, pass);
    for (const GraphUnitOpt::stuLoop& ring : pass.rings) {
      fromRing(ring.pts);
    }
  } else {
    for (const std::unique_ptr<HatchLoop>& loopPtr : m_pImp->m_loops) {
      const HatchLoop& loop = *loopPtr;
      const std::int32_t f = loop.flags;
      // This branch bypasses flatten for vertex loops, so it repeats that method's filters,
      // including the one that drops a loop having both bit 1 and bit 128, such as flags of 129.
      if (loop.kind != 1 || !measured(*m_pImp, f) || ((f & 1) && (f & 128))) {
        continue;
      }
      auto* pl = new KcDbPolyline;
      for (int i = 0; i < loop.vertices.length(); ++i) {
        pl->addVertexAt(loop.vertices[i], i < loop.bulges.length() ? loop.bulges[i] : 0.0, -1.0, -1.0);
      }
      pl->setClosed(true);
      polylines.push_back(pl);
    }
    KvHatchRings pass;
    // The final 2 restricts the pass to edge loops; without it the vertex loops added above would
    // appear a second time.
    m_pImp->flatten(*builder, false, nullptr, precision, false, pass, 2);
    for (const GraphUnitOpt::stuLoop& ring : pass.rings) {
      fromRing(ring.pts);
    }
  }
  return polylines.size() > before;
}

// Both results are zeroed first. Returns false when no loop could be measured, though the bridge
// may still have supplied an area by then.
bool KcDbHatch::clacAreaAndGirth(double& area, double& girth) const {
  area = 0.0;
  girth = 0.0;
  readCheck();
  // Each loop is measured from its own geometry, so an arc counts with its true area and length
  // rather than that of a flattening at the view's resolution.
  std::vector<KvHatchLoopMeasure> loops;
  for (const std::unique_ptr<HatchLoop>& loopPtr : m_pImp->m_loops) {
    const std::int32_t f = loopPtr->flags;
    if (!measured(*m_pImp, f) || ((f & 1) && (f & 128))) {
      continue;
    }
    KvHatchLoopMeasure loop;
    if (KvMeasureHatchLoop(*loopPtr, loop)) {
      loops.push_back(std::move(loop));
    }
  }
  // A newer DWG bridge, when the drawing library has one, has the last word on the area.
  const auto bridged = [this, &area] {
    double answer = 0.0;
    // Only a successful call replaces the area; the girth stays the sum of the loops' lengths.
    if (COdDbOptNew().customCall(1, const_cast<KcDbHatch*>(this), &answer)) {
      area = answer;
    }
  };
  if (loops.empty()) {
    bridged();
    return false;
  }
  // The fill is even-odd: a loop inside an odd number of other loops is a hole, so its area is
  // taken away rather than added.
  for (std::size_t i = 0; i < loops.size(); ++i) {
    // One outline point stands for the whole loop, which presumes that loops do not cross and that
    // each measured outline has at least one point.
    const KcGePoint2d& probe = loops[i].outline[0];
    int depth = 0;
    for (std::size_t j = 0; j < loops.size(); ++j) {
      if (j != i && KvT::PointInPolyline(loops[j].outline, probe.x, probe.y)) {
        ++depth;
      }
    }
    // The sign of the area depends on the loop's direction, so it is dropped and the depth alone
    // decides. A 10 by 10 square holding a 4 by 4 one, which holds a 2 by 2 one, has depths 0, 1
    // and 2: the area is 100 - 16 + 4 = 88. Holes still add to the girth, here 40 + 16 + 8 = 64.
    const double a = std::fabs(loops[i].signedArea);
    area += depth % 2 == 0 ? a : -a;
    girth += loops[i].length;
  }
  bridged();
  return true;
}

bool KcDbHatch::isSelect(const KcGePoint3d& point) const {
  KcDbExtents box;
  if (getGeomExtents(box) != Kcad::eOk) {
    return false;
  }
  const KcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  // A cheap rejection before any polyline is built; a point exactly on the box's edge goes on to
  // the full test.
  if (point.x < lo.x || point.x > hi.x || point.y < lo.y || point.y > hi.y) {
    return false;
  }
  std::vector<KcDbPolyline*> polylines;
  getPolylines(polylines, 1.0);
  bool hit = false;
  // The loop runs to its end even after a hit, because each polyline is owned here and must be
  // deleted; `hit` only skips the remaining tests.
  for (KcDbPolyline* pl : polylines) {
    if (!hit) {
      KcDbExtents own;
      double tolerance = 0.0;
      if (pl->getGeomExtents(own) == Kcad::eOk) {
        // The sampling tolerance follows the outline's size: a box of 30 by 40 has a diagonal of
        // 50 and gives 2.5. For tiny outlines a value within 0.0001 of zero becomes exactly 0.
        tolerance = own.minPoint().distanceTo(own.maxPoint()) / 20.0;
        if (KvT::IsZero(tolerance, 0.0001)) {
          tolerance = 0.0;
        }
      }
      KcArray<KcGePoint3d> samples;
      KcArray<double> params;
      pl->InnerGetSamplePoints(tolerance, samples, params);
      // Fewer than three samples enclose no area, so such an outline cannot be hit.
      if (samples.length() > 2) {
        KcArray<KcGePoint2d> ring;
        for (int i = 0; i < samples.length(); ++i) {
          ring.append(KcGePoint2d(samples[i].x, samples[i].y));
        }
        hit = KvT::PointInPolyline(ring, point.x, point.y);
      }
    }
    delete pl;
  }
  return hit;
}
