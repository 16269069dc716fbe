// KcDbHatchImp::flatten: the hatch's loops as closed rings of points with extents and island marks,
// plus the point runs that bound the pattern lines and the text boxes cut out of them.
#include "drawing/complex/KcDbHatchImp.h"

#include "base/KvMath.h"
#include "geometry/KcGeBoundBlock2d.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeNurbCurve2d.h"

#include "kernel/core/KvDocBase.h"

#include <algorithm>
#include <cmath>

namespace {

//! A box thinner than this in x or y has no area to fill.
constexpr double kThinBox = 1e-6;
//! The snapping unit of flattened points: this part of the drawing's size, or kFallbackUnit without one.
constexpr double kUnitOfSize = 1e-5;
constexpr double kFallbackUnit = 1e-3;

KcGePoint2d mapped(const KcGePoint2d& p, const KcGeMatrix3d* matrix) {
  if (!matrix) {
    return p;
  }
  KcGePoint3d q(p.x, p.y, 0.0);
  q.transformBy(*matrix);
  return KcGePoint2d(q.x, q.y);
}

//! The ring's own extents, widened by one piece.
void widenRing(GraphUnitOpt::stuLoop& ring, bool& first, const KcGePoint2d& lo, const KcGePoint2d& hi) {
  if (first) {
    ring.minx = lo.x;
    ring.miny = lo.y;
    ring.maxx = hi.x;
    ring.maxy = hi.y;
    first = false;
    return;
  }
  ring.minx = std::min(ring.minx, lo.x);
  ring.miny = std::min(ring.miny, lo.y);
  ring.maxx = std::max(ring.maxx, hi.x);
  ring.maxy = std::max(ring.maxy, hi.y);
}

void copyInto(const std::vector<KcGePoint2d>& points, KcArray<KcGePoint2d>& out) {
  out.setLogicalLength(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    out[static_cast<int>(i)] = points[i];
  }
}

KcArray<KcGePoint2d> toArray(const std::vector<KcGePoint2d>& points) {
  KcArray<KcGePoint2d> out;
  copyInto(points, out);
  return out;
}

//! The buffer of a loop's points, one for each thread and kept between loops: a regeneration flattens
//! many hatches of a few vertices each and would otherwise grow a new buffer for every loop. A loop's
//! flattening never flattens another loop meanwhile.
std::vector<KcGePoint2d>& LoopBuffer() {
  thread_local std::vector<KcGePoint2d> buffer;
  buffer.clear();
  return buffer;
}

}  // namespace

bool KcDbHatchImp::flattenPolyline(GraphUnitOpt& builder, const HatchLoop& loop, const KcGeMatrix3d* matrix,
                                   double precision, KvHatchRings& out, GraphUnitOpt::stuLoop& ring) const {
  const int n = loop.vertices.length();
  if (n == 0) {
    return false;
  }
  // A mirroring matrix turns every arc to the other side.
  bool mirror = false;
  if (matrix) {
    const double a = (*matrix)(0, 0), d = (*matrix)(1, 1);
    mirror = (a < 0.0 && d > 0.0) || (a > 0.0 && d < 0.0);
  }
  std::vector<KcGePoint2d>& points = LoopBuffer();
  bool ringFirst = true;
  KcGePoint2d previous;
  for (int i = 0; i < n; ++i) {
    const KcGePoint2d v = mapped(loop.vertices[i], matrix);
    if (i > 0 && v.isEqualTo(previous, KcGeContext::gTol)) {
      continue;
    }
    previous = v;
    double bulge = i < loop.bulges.length() ? loop.bulges[i] : 0.0;
    if (mirror) {
      bulge = -bulge;
    }
    if (KvT::IsZero(bulge, KvBase::kDblEpsilon)) {
      points.push_back(v);
      widenRing(ring, ringFirst, v, v);
      out.widen(v, v);
      continue;
    }
    const KcGePoint2d next = mapped(loop.vertices[(i + 1) % n], matrix);
    KcGePoint2d lo, hi;
    if (!builder.ToolDisperseArc(v, next, bulge, points, lo, hi, precision)) {
      return false;
    }
    widenRing(ring, ringFirst, lo, hi);
    out.widen(lo, hi);
  }
  if (points.size() > 2) {
    const double gap = points.front().distanceTo(points.back());
    if (!KvT::IsZero(gap, KvBase::kDblEpsilon)) {
      points.push_back(points.front());
    }
  }
  if (KvT::IsZero(out.maxx - out.minx, kThinBox) || KvT::IsZero(out.maxy - out.miny, kThinBox)) {
    return false;
  }
  copyInto(points, ring.pts);
  if (loop.flags & KcDbHatch::kTextbox) {
    out.textBoxes.push_back(ring.pts);
  } else if (out.keepBoundaries) {
    out.boundaries.push_back(ring.pts);
  }
  return points.size() > 2;
}

bool KcDbHatchImp::flattenEdges(GraphUnitOpt& builder, const HatchLoop& loop, const KcGeMatrix3d* matrix,
                                KvHatchRings& out, GraphUnitOpt::stuLoop& ring) const {
  KcGeMatrix2d plane;
  if (matrix) {
    KcGeVector3d normal = KcGeVector3d::kZAxis;
    double elevation = 0.0;
    plane = matrix->convertToLocal(normal, elevation);
  }
  const bool textBox = (loop.flags & KcDbHatch::kTextbox) != 0;
  std::vector<KcGePoint2d> points;
  bool ringFirst = true;
  const int count = std::min(loop.edges.length(), loop.edgeTypes.length());
  for (int i = 0; i < count; ++i) {
    std::vector<KcGePoint2d> run;
    KcGePoint2d lo, hi;
    const void* edge = loop.edges[i];
    switch (loop.edgeTypes[i]) {
      case KcDbHatch::kLine: {
        KcGeLineSeg2d seg(*static_cast<const KcGeLineSeg2d*>(edge));
        if (matrix) {
          seg.transformBy(plane);
        }
        seg.orthoBoundBlock().getMinMaxPoints(lo, hi);
        points.push_back(seg.startPoint());
        if (i == count - 1) {
          points.push_back(seg.endPoint());
        }
        run.push_back(seg.startPoint());
        run.push_back(seg.endPoint());
        break;
      }
      case KcDbHatch::kCirArc: {
        KcGeCircArc2d arc(*static_cast<const KcGeCircArc2d*>(edge));
        if (matrix) {
          arc.transformBy(plane);
        }
        if (!builder.ToolDisperseArc(arc, run, lo, hi, 1.0, -1.0)) {
          return false;
        }
        points.insert(points.end(), run.begin(), run.end());
        break;
      }
      case KcDbHatch::kEllArc: {
        KcGeEllipArc2d arc(*static_cast<const KcGeEllipArc2d*>(edge));
        if (matrix) {
          arc.transformBy(plane);
        }
        if (!builder.ToolDisperseEllipArc(arc, run, lo, hi, -1.0)) {
          return false;
        }
        points.insert(points.end(), run.begin(), run.end());
        break;
      }
      case KcDbHatch::kSpline: {
        KcGeNurbCurve2d curve(*static_cast<const KcGeNurbCurve2d*>(edge));
        if (matrix) {
          curve.transformBy(plane);
        }
        if (!builder.ToolDisperseNurbCurve(curve, run, lo, hi)) {
          return false;
        }
        points.insert(points.end(), run.begin(), run.end());
        break;
      }
      default:
        return false;
    }
    widenRing(ring, ringFirst, lo, hi);
    out.widen(lo, hi);
    if (!textBox && out.keepBoundaries) {
      out.boundaries.push_back(toArray(run));
    }
  }
  ring.closedByRepetition = false;
  if (points.size() >= 3 && !KvT::IsZero(points.front().distanceTo(points.back()), KvBase::kDblEpsilon)) {
    points.push_back(points.front());
    ring.closedByRepetition = true;
  }
  ring.pts = toArray(points);
  if (textBox) {
    out.textBoxes.push_back(ring.pts);
  }
  return points.size() > 2;
}

void KcDbHatchImp::flatten(GraphUnitOpt& builder, bool drawing, const KcGeMatrix3d* matrix, double precision,
                           bool reverseTextBoxes, KvHatchRings& out, int onlyKind) const {
  const bool solidLike = isSolidLike();
  bool allPlain = true;
  bool mainPlaced = false;
  // Rings are flattened straight into the pass's slots. Island rings met before the first main ring
  // are held (the slots from `entry` on) until it comes, then it is turned in front of them.
  const std::size_t entry = out.keptRings;
  std::size_t held = 0;
  for (const std::unique_ptr<HatchLoop>& loopPtr : m_loops) {
    const HatchLoop& loop = *loopPtr;
    const std::int32_t f = loop.flags;
    if (drawing && f != 1) {
      allPlain = false;
    }
    if (onlyKind != 0 && loop.kind != onlyKind) {
      continue;
    }
    if (m_hatchStyle == 1 && !(f & 1) && !(f & 16)) {
      continue;
    }
    if (m_hatchStyle == 2 && !(f & 1)) {
      continue;
    }
    if (solidLike && (f & (32 | 128 | 256))) {
      continue;
    }
    if ((f & 1) && (f & 128)) {
      continue;
    }
    int mark = 0;
    if (f & 1) {
      mark = (f & 8) ? 1 : 0;
      if (drawing && f == 1 && allPlain && m_loops.size() == 2) {
        mark = 1;
      }
    } else {
      mark = (f & 16) ? 1 : 0;
    }
    GraphUnitOpt::stuLoop& ring = out.nextRing();
    bool made = false;
    if (loop.kind == 1) {
      made = flattenPolyline(builder, loop, matrix, precision, out, ring);
    } else if (loop.kind == 2) {
      made = flattenEdges(builder, loop, matrix, out, ring);
    }
    if (!made) {
      continue;
    }
    ring.islandMark = mark;
    if (reverseTextBoxes && (f & KcDbHatch::kTextbox)) {
      std::reverse(ring.pts.asArrayPtr(), ring.pts.asArrayPtr() + ring.pts.length());
    }
    out.keepRing();
    if (mainPlaced) {
      continue;
    }
    if (mark == 1) {
      ++held;
    } else {
      mainPlaced = true;
      const auto first = out.rings.begin() + static_cast<std::ptrdiff_t>(entry);
      std::rotate(first, first + static_cast<std::ptrdiff_t>(held), first + static_cast<std::ptrdiff_t>(held) + 1);
      held = 0;
    }
  }
  if (held > 0) {
    // No main ring came: the held rings stay when drawing or when the pass had no ring before.
    const bool wasEmpty = entry == 0;
    if (drawing || wasEmpty) {
      if (drawing && wasEmpty) {
        out.rings.front().islandMark = 0;
      }
    } else {
      out.keptRings = entry;
    }
  }
  out.trimRings();
}

std::unique_ptr<GraphUnitOpt> KvHatchQueryBuilder(double size) {
  KvDisplay* display = nullptr;
  if (KvDocBase* doc = Kv::ActiveDoc()) {
    display = doc->DisplayHandle();
  }
  auto builder = std::make_unique<GraphUnitOpt>(display, false, -1);
  if (!display) {
    // Without a view the chord tolerance follows the size of what is measured.
    const double unit = std::isfinite(size) && size > 0.0 ? size * kUnitOfSize : kFallbackUnit;
    builder->SetViewUnitsPerPixel(unit);
  }
  return builder;
}
