// Drawing curves to curve-library paths and boundary loops back to hatch loops.
#include "drawing/complex/KvHatchBoundary.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"

#include "curves/C3Point.h"
#include "curves/CControlPoints.h"
#include "curves/CCurve.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CLine.h"
#include "curves/CNURBS.h"
#include "curves/CPointArray.h"
#include "curves/CRealArray.h"
#include "curves/regions/CPath.h"

#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeNurbCurve2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

//! Boundary points closer than this are one; ellipse radii at most this are degenerate.
constexpr double kSamePoint = 1e-6;
//! Parameters and bulges within this of each other or of zero are equal or zero.
constexpr double kParamTol = 1e-11;
//! The tolerance the segment and circle crossing is computed with.
constexpr double kCrossingTol = 1e-8;

// The curve library's rounded 2 pi: arc and ellipse parameters are raised by it into that library's range.
constexpr double kTwoPi = kGeoTwoPi;

// Dropping z puts every curve in the XY plane, where the whole boundary is worked out.
C3Point flat(const KcGePoint3d& p) { return C3Point(p.x, p.y, 0.0); }
C3Point flat(const KcGePoint2d& p) { return C3Point(p.x, p.y, 0.0); }

//! A path of the curves (owned), ended; null when a curve could not be added.
CPath* pathOf(std::vector<std::unique_ptr<CCurve>>& curves) {
  auto path = std::make_unique<CPath>();
  for (std::unique_ptr<CCurve>& curve : curves) {
    if (path->addCurve(curve.get(), true) != kGeoOk) {
      return nullptr;
    }
    // Ownership moves to the path only after the add succeeded. On a failure the path deletes what
    // it already took and the vector still owns the rest, so no curve is freed twice or lost.
    curve.release();
  }
  path->updateEnds();
  return path.release();
}

//! A piece of a polyline from p to q with a bulge: a circular arc, or a segment when no arc fits.
std::unique_ptr<CCurve> piece(const KcGePoint2d& p, const KcGePoint2d& q, double bulge) {
  if (bulge != 0.0) {
    std::int32_t status = 0;
    auto arc = std::make_unique<CEllipArc>(flat(p), flat(q), bulge, &status, nullptr);
    // When the library cannot build an arc from this bulge, the piece falls through to a straight
    // segment, which keeps the outline connected.
    if (status == 0) {
      return arc;
    }
  }
  return std::make_unique<CLine>(flat(p), flat(q));
}

//! A B-spline in homogeneous form (x·w, y·w, z·w, w) over a full knot vector of count + degree + 1.
struct HomogeneousSpline {
  int degree = 0;
  std::vector<double> knots;
  std::vector<std::array<double, 4>> points;
};

//! Inserts `u` once (Boehm), `u` lying in [knots[degree], knots[count]).
void insertKnot(HomogeneousSpline& s, double u) {
  const int p = s.degree;
  const int n = static_cast<int>(s.points.size());
  int k = p;
  // Finds the last knot not above u, stopping at n - 1 so that k stays inside the domain. With
  // repeated knots this is the last of the equal ones.
  while (k < n - 1 && s.knots[k + 1] <= u) {
    ++k;
  }
  std::vector<std::array<double, 4>> q(n + 1);
  for (int i = 0; i <= k - p; ++i) {
    q[i] = s.points[i];
  }
  // Only these p points are blended; those before are kept and those after move up by one. For
  // degree 1, knots 0, 0, 1, 1, points A, B and u = 0.25, k is 1 and the points become A, 0.75A +
  // 0.25B, B.
  for (int i = k - p + 1; i <= k; ++i) {
    const double span = s.knots[i + p] - s.knots[i];
    // A zero span, which repeated knots give, would divide by zero; alpha 0 takes the previous
    // point instead.
    const double alpha = span > 0.0 ? (u - s.knots[i]) / span : 0.0;
    for (int c = 0; c < 4; ++c) {
      q[i][c] = alpha * s.points[i][c] + (1.0 - alpha) * s.points[i - 1][c];
    }
  }
  for (int i = k + 1; i <= n; ++i) {
    q[i] = s.points[i - 1];
  }
  s.points = std::move(q);
  // The knot goes in last because the blending above reads the old vector. Points and knots both
  // grow by one, so the count + degree + 1 relation holds.
  s.knots.insert(s.knots.begin() + k + 1, u);
}

//! Makes the start clamped: the first degree + 1 knots equal the start of the domain, the curve on
//! its domain unchanged. False when a knot there is repeated more than degree + 1 times.
bool clampStart(HomogeneousSpline& s) {
  const int p = s.degree;
  // The domain of a B-spline begins at knot number degree, not at the first knot, unless the start
  // is already clamped.
  const double a = s.knots[p];
  auto lastOfStart = [&] {
    int last = p;
    while (last + 1 < static_cast<int>(s.knots.size()) && s.knots[last + 1] == a) {
      ++last;
    }
    return last;
  };
  auto multiplicity = [&] {
    int m = 0;
    for (double k : s.knots) {
      m += k == a ? 1 : 0;
    }
    return m;
  };
  if (multiplicity() > p + 1) {
    return false;
  }
  // Every insertion adds one copy of the start knot without changing the curve. With degree copies
  // the curve passes through a control point there, so what lies before can be cut off.
  while (multiplicity() < p) {
    insertKnot(s, a);
  }
  // The start now has p (or p + 1) copies ending at `last`; the curve starts at point last - p.
  const int first = lastOfStart() - p;
  s.knots.erase(s.knots.begin(), s.knots.begin() + first);
  s.points.erase(s.points.begin(), s.points.begin() + first);
  // With exactly degree copies, the knot kept in front is still the one before the start and is
  // raised to it. For degree 2 and knots 0 to 6 with four points, one insertion of 2 and one
  // removal leave 1, 2, 2, 3, 4, 5, 6, and this line makes it 2, 2, 2, 3, 4, 5, 6.
  s.knots[0] = a;
  return true;
}

//! The same curve with its parameter reversed (to clamp the end as a start).
void reverse(HomogeneousSpline& s) {
  std::reverse(s.points.begin(), s.points.end());
  std::reverse(s.knots.begin(), s.knots.end());
  // Reversing leaves the knots descending; the sign change makes them ascend again, which
  // insertKnot relies on. Applying the function twice restores the spline.
  for (double& k : s.knots) {
    k = -k;
  }
}

//! A spline entity as one curve-library NURBS curve over its domain.
std::int32_t convertSpline(const KcDbSpline& spline, std::vector<std::unique_ptr<CCurve>>& curves) {
  using namespace KvHatchBoundaryStatus;
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  KcArray<KcGePoint3d> controlPoints;
  KcArray<double> knots, weights;
  double pointTol = 0.0, knotTol = 0.0;
  if (spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, pointTol, knotTol) !=
      Kcad::eOk) {
    return kBadSpline;
  }
  const int n = controlPoints.length();
  // The knot count must be exactly points + degree + 1, since the clamping code indexes on that
  // relation without checking it again.
  if (degree < 1 || degree > CKnots::kMaxDegree || n <= degree || knots.length() <= n ||
      knots.length() != n + degree + 1 || (rational && weights.length() != n)) {
    return kBadSpline;
  }
  HomogeneousSpline s;
  s.degree = degree;
  for (int i = 0; i < knots.length(); ++i) {
    if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) {
      return kBadSpline;
    }
    s.knots.push_back(knots[i]);
  }
  // An empty domain holds no curve, and it would break insertKnot's condition that the inserted
  // value lies below the domain's end.
  if (!(s.knots[degree] < s.knots[n])) {
    return kBadSpline;
  }
  for (int i = 0; i < n; ++i) {
    const double w = rational ? weights[i] : 1.0;
    // Written as a negation so that a NaN weight is refused along with zero and negative ones.
    if (!(w > 0.0) || !std::isfinite(w)) {
      return kBadSpline;
    }
    // Multiplying by the weight lets knot insertion blend all four components linearly and still
    // be exact for a rational spline.
    s.points.push_back({controlPoints[i].x * w, controlPoints[i].y * w, 0.0, w});
  }
  if (!clampStart(s)) {
    return kBadSpline;
  }
  reverse(s);
  const bool endClamped = clampStart(s);
  // The spline is turned back before the result is tested. Continuing the example in clampStart,
  // the knots are now 2, 2, 2, 3, 4, 4, 4.
  reverse(s);
  if (!endClamped) {
    return kBadSpline;
  }
  // Counted again because clamping can insert points and remove points outside the domain.
  const int count = static_cast<int>(s.points.size());
  if (count > CKnots::kMaxKnots) {
    return kBadSpline;
  }
  std::int32_t status = 0;
  auto knotStore = std::unique_ptr<CKnots>(new (std::nothrow) CKnots(degree, count, &status));
  auto pointStore = std::unique_ptr<CControlPoints>(new (std::nothrow) CControlPoints(count, &status));
  std::unique_ptr<CRealArray> weightStore;
  if (rational) {
    weightStore.reset(new (std::nothrow) CRealArray(count, &status));
  }
  if (!knotStore || !pointStore || (rational && !weightStore)) {
    return kNoMemory;
  }
  for (int i = 0; i < count; ++i) {
    knotStore->setAt(i, s.knots[i]);
    pointStore->setAt(i, C3Point(s.points[i][0], s.points[i][1], 0.0));
    if (weightStore) {
      weightStore->setAt(i, s.points[i][3]);
    }
  }
  // Only the first count + 1 knots are set. The degree knots after them repeat the domain's end,
  // since the end is clamped: in the example 2, 2, 2, 3, 4 are set and the two further 4s are not.
  knotStore->setAt(count, s.knots[count]);
  // The released stores now belong to the curve, so they must not be touched after this line.
  auto curve = std::make_unique<CNURBS>(knotStore.release(), pointStore.release(), weightStore.release(), &status);
  if (status != kGeoOk) {
    return status;
  }
  curves.push_back(std::move(curve));
  return kOk;
}

// Appends the curves of one entity, chosen by its exact class: one curve for most classes, one per
// segment for a polyline. Any other class gives kFailed.
std::int32_t convertEntity(const KcDbEntity* entity, std::vector<std::unique_ptr<CCurve>>& curves) {
  using namespace KvHatchBoundaryStatus;
  const KcRxClass* cls = entity->isA();
  std::int32_t status = 0;
  if (cls == KcDbLine::desc()) {
    const auto* line = static_cast<const KcDbLine*>(entity);
    curves.push_back(std::make_unique<CLine>(flat(line->startPoint()), flat(line->endPoint())));
    return kOk;
  }
  if (cls == KcDbArc::desc()) {
    const auto* arc = static_cast<const KcDbArc*>(entity);
    const double s = arc->startAngle();
    double e = arc->endAngle();
    // The end is raised until it lies above the start, so the sweep is positive. Start 5.5 and end
    // 1.0 give 7.283 and a sweep of about 1.783; equal angles give a full turn.
    while (s >= e) {
      e += kTwoPi;
    }
    auto curve = std::make_unique<CEllipArc>(arc->radius(), flat(arc->center()), s, e - s, &status);
    if (status != 0) {
      return status;
    }
    curves.push_back(std::move(curve));
    return kOk;
  }
  if (cls == KcDbCircle::desc()) {
    const auto* circle = static_cast<const KcDbCircle*>(entity);
    auto curve = std::make_unique<CEllipArc>(flat(circle->center()), circle->radius(), &status);
    if (status != 0) {
      return status;
    }
    curves.push_back(std::move(curve));
    return kOk;
  }
  if (cls == KcDbEllipse::desc()) {
    const auto* ellipse = static_cast<const KcDbEllipse*>(entity);
    double s = 0.0, e = 0.0;
    ellipse->getStartParam(s);
    ellipse->getEndParam(e);
    // Adding turns never brings an infinite start or a NaN into order, so such parameters are
    // refused first. The guard below also limits how many turns are added.
    if (!std::isfinite(s) || !std::isfinite(e)) {
      return kFailed;
    }
    for (int guard = 0; e <= s && guard < 64; ++guard) {
      e += kTwoPi;
    }
    const KcGeVector3d major = ellipse->majorAxis();
    const double r = ellipse->radiusRatio();
    const C3Point u(major.x, major.y, 0.0);
    // The minor axis is the major one turned a quarter turn counterclockwise and scaled by the
    // ratio: (4,0) with ratio 0.5 gives (0,2).
    const C3Point v(-major.y * r, major.x * r, 0.0);
    curves.push_back(std::make_unique<CEllipArc>(flat(ellipse->center()), u, v, s, e));
    return kOk;
  }
  if (cls == KcDbPolyline::desc()) {
    const auto* pl = static_cast<const KcDbPolyline*>(entity);
    const unsigned int n = pl->numVerts();
    if (n < 2) {
      return kTooFewVertices;
    }
    KcGePoint2d prev, first;
    double prevBulge = 0.0;
    pl->getPointAt(0, prev);
    pl->getBulgeAt(0, prevBulge);
    first = prev;
    for (unsigned int i = 1; i < n; ++i) {
      KcGePoint2d p;
      double b = 0.0;
      pl->getPointAt(i, p);
      pl->getBulgeAt(i, b);
      if (p.distanceTo(prev) >= kSamePoint) {
        // The bulge stored at a vertex describes the segment leaving it, hence the previous
        // vertex's value here.
        curves.push_back(piece(prev, p, prevBulge));
      }
      // The previous point moves on even when the piece was too short to keep, so the next piece
      // starts at the newer point with the newer bulge.
      prev = p;
      prevBulge = b;
    }
    // The closing segment uses the last vertex's bulge. It is left out when the last vertex
    // already lies on the first, as it would have no length.
    if (pl->isClosed() && prev.distanceTo(first) >= kSamePoint) {
      curves.push_back(piece(prev, first, prevBulge));
    }
    return kOk;
  }
  if (cls == KcDbSpline::desc()) {
    return convertSpline(*static_cast<const KcDbSpline*>(entity), curves);
  }
  return kFailed;
}

//! A NURBS edge of the curve over its own interval: the curve itself when it covers its knots, else
//! a trimmed copy.
std::int32_t nurbsEdge(const CNURBS& curve, void*& edge) {
  const CKnots* knots = curve.knots();
  if (!knots || curve.controlPointCount() <= 0) {
    return KvHatchBoundaryStatus::kFailed;
  }
  const CNURBS* source = &curve;
  std::unique_ptr<CCurve> restricted;
  const int32_t p = curve.degree();
  const int32_t n = curve.controlPointCount();
  const double first = knots->knotAt(0);
  const double last = knots->knotAt(n + p);
  // Parameters that differ from the outer knots mean that the curve uses only part of its knot
  // range. A hatch edge built from the full knots would then run past the loop's corner.
  if (std::fabs(curve.startParam() - first) > kParamTol || std::fabs(curve.endParam() - last) > kParamTol) {
    // The curve is only borrowed from the loop, so the trim works on a clone.
    CCurve* copy = curve.clone();
    if (!copy) {
      return KvHatchBoundaryStatus::kNoMemory;
    }
    // On success the NURBS trim hands back a new curve and deletes the one it was called on.
    CCurve* trimmed = nullptr;
    const std::int32_t status = copy->trim(curve.startParam(), curve.endParam(), &trimmed);
    if (status != kGeoOk || !trimmed) {
      // The clone is still ours only when the trim failed; after a success it is gone even if no
      // curve came back.
      if (status != kGeoOk) {
        delete copy;
      }
      return status != kGeoOk ? status : KvHatchBoundaryStatus::kFailed;
    }
    restricted.reset(trimmed);
    if (trimmed->typeCode() != CCurve::kNURBSType) {
      return KvHatchBoundaryStatus::kFailed;
    }
    source = static_cast<const CNURBS*>(restricted.get());
  }
  // Read again from the source, since trimming may have changed the number of control points.
  const int32_t sp = source->degree();
  const int32_t sn = source->controlPointCount();
  KcArray<double> knotValues;
  for (int32_t i = 0; i <= sn + sp; ++i) {
    knotValues.append(source->knots()->knotAt(i));
  }
  KcArray<KcGePoint2d> points;
  KcArray<double> weights;
  for (int32_t i = 0; i < sn; ++i) {
    const C3Point c = source->controlPointAt(i);
    points.append(KcGePoint2d(c.x, c.y));
    // For a curve that is not rational the weights stay empty.
    if (source->isRational()) {
      weights.append(source->weightAt(i));
    }
  }
  auto* out = new KcGeNurbCurve2d;
  out->set(sp, knotValues, points, weights, false);
  // The edge leaves as an untyped pointer that the caller must delete as a KcGeNurbCurve2d or hand
  // on.
  edge = out;
  return KvHatchBoundaryStatus::kOk;
}

}  // namespace

XXXCDWGToGeo::~XXXCDWGToGeo() = default;

// Turns one entity into at most one path. Nothing is added to the list on a failure, and an entity
// that yields no curves, such as a polyline whose points all coincide, adds no path but still
// returns kOk.
std::int32_t XXXCDWGToGeo::convert(const KcDbObjectId& id, std::vector<CPath*>& paths) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return KvHatchBoundaryStatus::kFailed;
  }
  std::vector<std::unique_ptr<CCurve>> curves;
  const std::int32_t status = convertEntity(entity.object(), curves);
  if (status != KvHatchBoundaryStatus::kOk) {
    return status;
  }
  if (!curves.empty()) {
    CPath* path = pathOf(curves);
    if (!path) {
      return KvHatchBoundaryStatus::kNoMemory;
    }
    // The list receives a raw pointer that nothing here deletes any more.
    paths.push_back(path);
  }
  return KvHatchBoundaryStatus::kOk;
}

XXXCGeoToDWG::~XXXCGeoToDWG() = default;

// Decides which form a loop takes in the hatch: true lets it be written as vertices with bulges. A
// single elliptical or NURBS piece, or a null curve, makes it false; a loop without curves gives
// true.
bool XXXCGeoToDWG::isLineArcLoop(const CPath& loop) {
  for (std::int32_t i = 0; i < loop.count(); ++i) {
    const CCurve* curve = loop.curveAt(i);
    const std::int32_t type = curve ? curve->typeCode() : -1;
    if (type == CCurve::kLineType) {
      continue;
    }
    // Pieces of lines cut by the region engine may be rays or unbounded lines restricted to an
    // interval: they count as segments when the interval is finite.
    if ((type == CCurve::kRayType || type == CCurve::kUnboundedLineType) && std::isfinite(curve->startParam()) &&
        std::isfinite(curve->endParam())) {
      continue;
    }
    if (type == CCurve::kEllipArcType && static_cast<const CEllipArc*>(curve)->isCircular(nullptr)) {
      continue;
    }
    return false;
  }
  return true;
}

// Flattens a line and arc loop into parallel lists of vertices and bulges. Both lists are appended
// to, not cleared, so they should arrive empty for count to describe this loop alone. After an
// error they may hold the pieces read so far.
std::int32_t XXXCGeoToDWG::loopToBulgeVertices(const CPath& loop, KcArray<double>& bulges, bool& anyBulge,
                                               KcArray<KcGePoint2d>& vertices, bool& closed, int& count) {
  if (!isLineArcLoop(loop)) {
    return KvHatchBoundaryStatus::kNotLineArc;
  }
  closed = loop.isClosedPath();
  anyBulge = false;
  for (std::int32_t i = 0; i < loop.count(); ++i) {
    CPointArray points;
    CRealArray values;
    std::int32_t n = 0;
    const std::int32_t status = loop.curveAt(i)->getBulgeVertices(&points, &values, &n);
    if (status != kGeoOk) {
      return status;
    }
    for (std::int32_t k = 0; k < n; ++k) {
      // A vertex without a value of its own is given bulge 0, which keeps the two lists equally
      // long.
      const double b = k < values.count() ? values[k] : 0.0;
      vertices.append(KcGePoint2d(points[k].x, points[k].y));
      bulges.append(b);
      anyBulge = anyBulge || b < -kParamTol || b > kParamTol;
    }
  }
  // An open loop still needs the end of its last curve, with no segment leaving it. In a closed
  // loop that point is the first vertex again, so it is not added.
  if (!closed && loop.count() > 0) {
    C3Point end;
    loop.curveAt(loop.count() - 1)->getEndPoint(&end);
    vertices.append(KcGePoint2d(end.x, end.y));
    bulges.append(0.0);
  }
  count = vertices.length();
  return kGeoOk;
}

// Writes the loop as bulge vertices when it has only lines and circular arcs, otherwise as a list
// of typed edges. A refusal by the hatch comes back as its error status cast to an integer.
std::int32_t XXXCGeoToDWG::appendGeoLoopToHatch(const CPath& loop, long type, KcDbHatch* hatch) {
  if (!hatch) {
    return KvHatchBoundaryStatus::kFailed;
  }
  if (isLineArcLoop(loop)) {
    KcArray<double> bulges;
    KcArray<KcGePoint2d> vertices;
    bool anyBulge = false, closed = false;
    int count = 0;
    const std::int32_t status = loopToBulgeVertices(loop, bulges, anyBulge, vertices, closed, count);
    if (status != kGeoOk) {
      return status;
    }
    const Kcad::ErrorStatus es = hatch->appendLoop(type, vertices, bulges);
    return es == Kcad::eOk ? KvHatchBoundaryStatus::kOk : static_cast<std::int32_t>(es);
  }
  // The two lists run in parallel: the type at an index is the only record of what the untyped
  // edge there is, so they must always grow together.
  KcArray<void*> edges;
  KcArray<int> types;
  std::int32_t failure = KvHatchBoundaryStatus::kOk;
  for (std::int32_t i = 0; i < loop.count() && failure == KvHatchBoundaryStatus::kOk; ++i) {
    const CCurve* curve = loop.curveAt(i);
    const std::int32_t code = curve->typeCode();
    if (code == CCurve::kLineType || code == CCurve::kRayType || code == CCurve::kUnboundedLineType) {
      C3Point a, b;
      // The end points already reflect the interval the piece is restricted to, so rays and
      // unbounded lines become plain segments.
      curve->getStartPoint(&a);
      curve->getEndPoint(&b);
      edges.append(new KcGeLineSeg2d(KcGePoint2d(a.x, a.y), KcGePoint2d(b.x, b.y)));
      types.append(KcDbHatch::kLine);
      continue;
    }
    if (code == CCurve::kNURBSType) {
      void* edge = nullptr;
      failure = nurbsEdge(*static_cast<const CNURBS*>(curve), edge);
      if (failure == KvHatchBoundaryStatus::kOk) {
        edges.append(edge);
        types.append(KcDbHatch::kSpline);
      }
      continue;
    }
    if (code != CCurve::kEllipArcType) {
      failure = KvHatchBoundaryStatus::kFailed;
      break;
    }
    const auto* arc = static_cast<const CEllipArc*>(curve);
    const C3Point& u = arc->firstAxis();
    const C3Point& v = arc->secondAxis();
    // Positive when the second axis lies counterclockwise of the first: (4,0) and (0,2) give 8,
    // while (4,0) and (0,-2) give -8, an arc that runs clockwise.
    const double crossZ = u.x * v.y - u.y * v.x;
    double radius = 0.0;
    if (arc->isCircular(&radius)) {
      edges.append(new KcGeCircArc2d(KcGePoint2d(arc->centre().x, arc->centre().y), radius, arc->startParam(),
                                     arc->endParam(), KcGeVector2d::kXAxis, !(crossZ > 0.0)));
      types.append(KcDbHatch::kCirArc);
      continue;
    }
    const double a = std::hypot(u.x, u.y), b = std::hypot(v.x, v.y);
    // Checked before the division by a below. Leaving the loop instead of returning lets the
    // cleanup at the end free the edges made so far.
    if (a <= kSamePoint || b <= kSamePoint) {
      failure = KvHatchBoundaryStatus::kFailed;
      break;
    }
    const KcGeVector2d major(u.x / a, u.y / a);
    KcGeVector2d minor(-major.y, major.x);
    // The perpendicular built above is counterclockwise of the major axis; a clockwise arc needs
    // the opposite one, or it would be mirrored. With (4,0) and (0,-2) the minor direction becomes
    // (0,-1).
    if (!(crossZ > 0.0)) {
      minor = KcGeVector2d(-minor.x, -minor.y);
    }
    const double s = arc->startParam();
    double e = arc->endParam();
    // The end must not lie below the start; whole turns are added without moving the point, and
    // the guard bounds their number.
    for (int guard = 0; e < s && guard < 64; ++guard) {
      e += kTwoPi;
    }
    edges.append(new KcGeEllipArc2d(KcGePoint2d(arc->centre().x, arc->centre().y), major, minor, a, b, s, e));
    types.append(KcDbHatch::kEllArc);
  }
  if (failure == KvHatchBoundaryStatus::kOk && !edges.isEmpty()) {
    const Kcad::ErrorStatus es = hatch->appendLoop(type, edges, types);
    if (es == Kcad::eOk) {
      // After a successful append the edges are left to the hatch, so the cleanup below must not
      // run.
      return KvHatchBoundaryStatus::kOk;
    }
    failure = static_cast<std::int32_t>(es);
  }
  for (int i = 0; i < edges.length(); ++i) {
    // Deleting through a void pointer runs no destructor, so each edge is cast back to the class
    // it was created with.
    switch (types[i]) {
      case KcDbHatch::kLine:
        delete static_cast<KcGeLineSeg2d*>(edges[i]);
        break;
      case KcDbHatch::kCirArc:
        delete static_cast<KcGeCircArc2d*>(edges[i]);
        break;
      case KcDbHatch::kEllArc:
        delete static_cast<KcGeEllipArc2d*>(edges[i]);
        break;
      case KcDbHatch::kSpline:
        delete static_cast<KcGeNurbCurve2d*>(edges[i]);
        break;
      default:
        break;
    }
  }
  return failure;
}

// Appends the crossings of the segment with the full circle, at z = 0, and tells whether there
// were any. For (-5,0)-(5,0) and radius 3 about the origin they are (-3,0) and (3,0). When the
// result is false the list is unchanged.
bool intersectSegmentCircle(KcArray<KcGePoint3d>& points, double x0, double y0, double x1, double y1, double cx,
                            double cy, double radius) {
  std::int32_t status = 0;
  CEllipArc circle(C3Point(cx, cy, 0.0), radius, &status);
  if (status != 0) {
    return false;
  }
  CLine segment(C3Point(x0, y0, 0.0), C3Point(x1, y1, 0.0));
  CRealArray onSegment, onCircle;
  if (intersectCurves(segment, circle, &onSegment, &onCircle, kCrossingTol) != kGeoOk) {
    return false;
  }
  bool any = false;
  // A straight segment meets a circle at most twice, so further solutions could only repeat a
  // point.
  for (std::int32_t i = 0; i < onSegment.count() && i < 2; ++i) {
    C3Point p;
    if (segment.evaluatePoint(onSegment[i], &p) == kGeoOk) {
      points.append(KcGePoint3d(p.x, p.y, 0.0));
      any = true;
    }
  }
  return any;
}
