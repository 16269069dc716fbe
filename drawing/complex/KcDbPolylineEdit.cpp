// KcDbPolyline: offset (up to four attempts of the geometry library's offset), split with widths
// carried across the cuts, per-vertex z carried to the pieces, explode into lines and arcs, and
// mirroring about a line.
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbLine.h"

#include "base/KvMath.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeLine2d.h"
#include "geometry/KcGePolyline2d.h"
#include "kernel/core/KvGeometryTools.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

//! Distances along the polyline this close are one place.
constexpr double kSameDistance = 1e-6;

// In radians. It is the arc tolerance of the second and fourth offset attempts.
constexpr double kThreeDegrees = 0.05235987755983;

// Frees curves that the geometry library handed over. The list is emptied as well, so no freed
// pointer can be reached through it.
void deleteAll(std::vector<KcGePolyline2d*>& curves) {
  for (KcGePolyline2d* c : curves) {
    delete c;
  }
  curves.clear();
}

//! A new polyline of type 0 with the curve's points and bulges (widths -1).
KcDbPolyline* polylineOf(const KcGePolyline2d& curve) {
  KcArray<KcGePoint2d> points;
  KcArray<double> bulges;
  curve.GetData(points, bulges);
  auto* pline = new KcDbPolyline(KcDbPolyline::kPolylineTypeDefault);
  for (int i = 0; i < points.length(); ++i) {
    // A bulge list shorter than the point list is allowed: points without a bulge start a straight
    // segment.
    pline->addVertexAt(points[i], i < bulges.length() ? bulges[i] : 0.0, -1.0, -1.0);
  }
  return pline;
}

}  // namespace

// One attempt with one set of tolerances. It succeeds only if it appended something, so a failed
// attempt leaves the caller's array as it was and the next can follow without tidying up.
Kcad::ErrorStatus KcDbPolylineImp::offsetPass(KcArray<void*>& curves, bool option, bool reverse, double dist,
                                              const KcGePoint3d& sidePoint, double arcTol, double pointTol) const {
  std::unique_ptr<KcGePolyline2d> source(makeGePolyline2d(false, reverse, arcTol, pointTol));
  if (!source) {
    return Kcad::eInvalidInput;
  }
  std::vector<KcGePolyline2d*> results;
  if (!source->GetOffsetCurves(dist, sidePoint, results, option)) {
    deleteAll(results);
    return Kcad::eInvalidInput;
  }
  const int before = curves.length();
  for (KcGePolyline2d* r : results) {
    // Converted to KcDbCurve before it becomes a void pointer. Readers must cast back through the
    // same type, as the z pass in getOffsetCurvesEx does, or the address may be wrong. The
    // caller's array now holds the only pointer to the new polyline.
    curves.append(static_cast<KcDbCurve*>(polylineOf(*r)));
  }
  deleteAll(results);
  return curves.length() == before ? Kcad::eCannotOffset : Kcad::eOk;
}

Kcad::ErrorStatus KcDbPolylineImp::getOffsetCurvesEx(bool option, KcArray<void*>& curves, bool withZ, double dist,
                                                     const KcGePoint3d& sidePoint) const {
  struct Pass {
    bool reverse;
    double arcTol;
    double pointTol;
  };
  // Tried in this order until one succeeds: exact in the given direction, then with tolerances,
  // then the same two with the source reversed. Whatever the last attempt reported, total failure
  // is returned as eInvalidInput.
  static const Pass kPasses[] = {
      {false, 0.0, 0.0}, {false, kThreeDegrees, 0.01}, {true, 0.0, 0.0}, {true, kThreeDegrees, 0.01}};
  const int before = curves.length();
  bool done = false;
  for (const Pass& pass : kPasses) {
    if (offsetPass(curves, option, pass.reverse, dist, sidePoint, pass.arcTol, pass.pointTol) == Kcad::eOk) {
      done = true;
      break;
    }
  }
  if (!done) {
    return Kcad::eInvalidInput;
  }
  if (withZ) {
    const double firstZ = m_head ? m_head->z : 0.0;
    // Starts at the old length, so curves the caller already had in the array keep their z.
    for (int i = before; i < curves.length(); ++i) {
      auto* pline = static_cast<KcDbPolyline*>(static_cast<KcDbCurve*>(curves[i]));
      for (unsigned int j = 0; j < pline->numVerts(); ++j) {
        KcGePoint3d p;
        pline->getPointAt(j, p);
        KcGePoint3d c;
        // An offset vertex does not lie on the source, so its z is read at the nearest source
        // point. If that point cannot be found, the first vertex's z is used.
        p.z = m_pOwner->getClosestPointTo(p, c, false) == Kcad::eOk ? zAtPoint(c) : firstZ;
        pline->setPointAt(j, p);
      }
    }
  }
  return Kcad::eOk;
}

// The map goes from a vertex's parameter to the width arriving there and the width leaving it. An
// empty map gives zeros and false; outside the range the nearest vertex's pair is taken as it is.
bool KcDbPolylineImp::interpolateWidths(const WidthMap& map, double t, double& incoming, double& outgoing) {
  incoming = outgoing = 0.0;
  if (map.empty()) {
    return false;
  }
  // Looked up first because the two widths may differ at a vertex, and interpolation could only
  // give one value for both.
  const auto exact = map.find(t);
  if (exact != map.end()) {
    incoming = exact->second.first;
    outgoing = exact->second.second;
    return true;
  }
  const auto r = map.upper_bound(t);
  if (r == map.begin()) {
    incoming = r->second.first;
    outgoing = r->second.second;
    return true;
  }
  const auto s = std::prev(r);
  if (r == map.end()) {
    incoming = s->second.first;
    outgoing = s->second.second;
    return true;
  }
  // Goes from the width leaving the earlier vertex to the one arriving at the later. With 2
  // leaving at parameter 1 and 6 arriving at parameter 2, t = 1.25 gives 2 + 4 * 0.25 = 3.
  const double w = s->second.second + (r->second.first - s->second.second) * (t - s->first) / (r->first - s->first);
  incoming = outgoing = w;
  return true;
}

// Interpolates z linearly by distance along the polyline. Between z 0 at distance 0 and z 10 at
// distance 20, a point at distance 5 gets 2.5. A point that has no distance gets the elevation.
double KcDbPolylineImp::zAtPoint(const KcGePoint3d& point) const {
  double d0 = 0.0;
  if (m_pOwner->getDistAtPoint(point, d0) != Kcad::eOk) {
    return m_elevation;
  }
  double zPrev = m_elevation, dPrev = 0.0;
  bool first = true;
  const PolylineVertex* lastVertex = nullptr;
  for (const PolylineVertex* v = m_head; v; v = v->next) {
    lastVertex = v;
    double dj = 0.0;
    if (m_pOwner->getDistAtPoint(KcGePoint3d(v->x, v->y, v->z), dj) != Kcad::eOk) {
      first = false;
      // A vertex that cannot be located is passed over, so the interpolation spans from the last
      // located vertex to the next.
      continue;
    }
    if (std::fabs(d0 - dj) <= kSameDistance) {
      return v->z;
    }
    if (dj > d0) {
      if (first) {
        return v->z;
      }
      // Keeps the division below from running on two vertices at the same distance; the walk then
      // just goes on.
      if (!KvT::IsZero(dj - dPrev, kSameDistance)) {
        return zPrev + (v->z - zPrev) * (d0 - dPrev) / (dj - dPrev);
      }
    }
    zPrev = v->z;
    dPrev = dj;
    first = false;
  }
  return lastVertex ? lastVertex->z : m_elevation;
}

Kcad::ErrorStatus KcDbPolylineImp::getSplitCurvesAtParams(KcArray<void*>& curves, const KcArray<double>& params,
                                                          bool withZ) const {
  std::unique_ptr<KcGePolyline2d> source(makeGePolyline2d(false, false, 0.0, 0.0));
  if (!source) {
    return Kcad::eInvalidInput;
  }
  std::vector<KcGePolyline2d*> pieces;
  if (!source->GetSplitCurves(params, pieces)) {
    deleteAll(pieces);
    return Kcad::eInvalidInput;
  }
  WidthMap widths;
  // Starting from the tail gives the head the closing segment's end width as its arriving width.
  const PolylineVertex* previous = m_tail;
  for (const PolylineVertex* v = m_head; v; previous = v, v = v->next) {
    double t = 0.0;
    if (m_pOwner->getParamAtPoint(KcGePoint3d(v->x, v->y, 0.0), t) != Kcad::eOk) {
      continue;
    }
    const double incoming = previous && previous->hasWidths() ? previous->endWidth : 0.0;
    const double outgoing = v->hasWidths() ? v->startWidth : 0.0;
    widths.emplace(t, std::make_pair(incoming, outgoing));
  }
  const int before = curves.length();
  for (KcGePolyline2d* piece : pieces) {
    KcArray<KcGePoint2d> points;
    KcArray<double> bulges;
    piece->GetData(points, bulges);
    auto* pline = new KcDbPolyline(KcDbPolyline::kPolylineTypeDefault);
    // Widths are collected for all points first, because a segment's end width is the one arriving
    // at the following point and is not known when its start is added.
    std::vector<std::pair<double, double>> pairs;
    for (int j = 0; j < points.length(); ++j) {
      double t = 0.0, in = 0.0, out = 0.0;
      if (m_pOwner->getParamAtPoint(KcGePoint3d(points[j].x, points[j].y, 0.0), t) == Kcad::eOk) {
        interpolateWidths(widths, t, in, out);
      }
      pairs.emplace_back(in, out);
      pline->addVertexAt(points[j], j < bulges.length() ? bulges[j] : 0.0, -1.0, -1.0);
    }
    for (size_t k = 0; k < pairs.size(); ++k) {
      const double ws = pairs[k].second;
      // Cutting a segment that widens from 2 to 6 at its quarter gives the cut point 3 on both
      // sides: one piece runs from 2 to 3, the other from 3 to 6. The last point has no successor
      // and repeats its own leaving width.
      const double we = k + 1 < pairs.size() ? pairs[k + 1].first : pairs[k].second;
      pline->setWidthsAt(static_cast<unsigned int>(k), ws, we);
    }
    curves.append(static_cast<KcDbCurve*>(pline));
  }
  deleteAll(pieces);
  if (withZ) {
    for (int i = before; i < curves.length(); ++i) {
      auto* pline = static_cast<KcDbPolyline*>(static_cast<KcDbCurve*>(curves[i]));
      for (unsigned int j = 0; j < pline->numVerts(); ++j) {
        KcGePoint3d p;
        pline->getPointAt(j, p);
        // No nearest-point search is needed as in the offset, since split points lie on the source
        // itself.
        p.z = zAtPoint(p);
        pline->setPointAt(j, p);
      }
    }
  }
  return curves.length() == before ? Kcad::eInvalidInput : Kcad::eOk;
}

Kcad::ErrorStatus KcDbPolylineImp::getSplitCurvesAtPoints(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves,
                                                          bool withZ) const {
  std::unique_ptr<KcGePolyline2d> source(makeGePolyline2d(false, false, 0.0, 0.0));
  if (!source) {
    return Kcad::eInvalidInput;
  }
  KcArray<double> params;
  for (int i = 0; i < points.length(); ++i) {
    bool ok = false;
    const double t = source->paramOf(points[i].convertXYPlanar2d(), KcGeContext::gTol, &ok);
    if (!ok) {
      // One point off the curve rejects the whole call, and since nothing has been split yet the
      // caller's array is untouched.
      return Kcad::eInvalidInput;
    }
    params.append(t);
  }
  return getSplitCurvesAtParams(curves, params, withZ);
}

Kcad::ErrorStatus KcDbPolylineImp::explode(KcArray<void*>& entities) const {
  entities.removeAll();
  if (!m_head || !m_head->next) {
    return Kcad::eInvalidInput;
  }
  for (const PolylineVertex* v = m_head; v; v = v->next) {
    const PolylineVertex* n = segmentEnd(v);
    // No end vertex means that no segment starts here, which finishes the walk.
    if (!n) {
      break;
    }
    const KcGePoint3d s(v->x, v->y, 0.0), e(n->x, n->y, 0.0);
    const bool same = KvT::IsEqual(v->x, n->x, KvBase::kDblEpsilon) && KvT::IsEqual(v->y, n->y, KvBase::kDblEpsilon);
    // Coincident ends define no arc even with a bulge set, so such a segment comes out as a line
    // without length.
    if (!v->hasBulge() || same) {
      entities.append(static_cast<KcDbCurve*>(new KcDbLine(s, e)));
      continue;
    }
    const KcGeCircArc2d arc(KcGePoint2d(v->x, v->y), KcGePoint2d(n->x, n->y), v->bulge, false);
    double a0 = 0.0, a1 = 0.0;
    polylineArcAngles(arc, a0, a1);
    const KcGePoint2d c = arc.center();
    entities.append(static_cast<KcDbCurve*>(new KcDbArc(KcGePoint3d(c.x, c.y, 0.0), arc.radius(), a0, a1)));
  }
  return entities.isEmpty() ? Kcad::eInvalidInput : Kcad::eOk;
}

Kcad::ErrorStatus KcDbPolylineImp::mirror(const KcGePoint3d& a, const KcGePoint3d& b) {
  if (!m_head || !m_head->next || a.isEqualTo(b, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  const KcGeMatrix2d m = KcGeMatrix2d::mirroring(KcGeLine2d(a.convertXYPlanar2d(), b.convertXYPlanar2d()));
  // The head is overwritten in the first step, yet the last vertex needs its old position as the
  // end of its segment. The other end points are still unmirrored when read, because the walk goes
  // forward.
  const KcGePoint2d firstBefore(m_head->x, m_head->y);
  for (PolylineVertex* v = m_head; v; v = v->next) {
    const KcGePoint2d n = v->next ? KcGePoint2d(v->next->x, v->next->y) : firstBefore;
    KcGePoint2d s(v->x, v->y);
    const bool same = KvT::IsEqual(s.x, n.x, KvBase::kDblEpsilon) && KvT::IsEqual(s.y, n.y, KvBase::kDblEpsilon);
    if (v->hasBulge() && !same) {
      // A point on the arc is mirrored along with its ends and the bulge is taken anew from the
      // three. Mirroring reverses the turn, so a half circle of bulge 1 becomes -1.
      KcGePoint2d mid = KvT::GetAtArcCenPt(s, n, v->bulge);
      KcGePoint2d e = n;
      s.transformBy(m);
      e.transformBy(m);
      mid.transformBy(m);
      double bulge = v->bulge;
      if (KvT::GetArcBulge(s, mid, e, bulge)) {
        v->bulge = bulge;
      }
    } else {
      s.transformBy(m);
    }
    // Only the start is stored. The mirrored end served the bulge alone; writing it as well would
    // mirror the next vertex a second time.
    v->x = s.x;
    v->y = s.y;
  }
  return Kcad::eOk;
}
