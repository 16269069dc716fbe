// The curve interface's searching defaults: closest points and pull-backs, the view-aligned hit test,
// self-intersections, tangents through a point, intersections with another curve and transformed
// copies. They run the solvers of C1CurveSolver/C2CurveSolver on the curve's own evaluations.
#include "curves/CCurve.h"

#include <cmath>
#include <memory>
#include <new>

#include "curves/CAffine.h"
#include "curves/CAngleToTangent.h"
#include "curves/CCurvesXYDistance.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CPlane.h"
#include "curves/CPullBack.h"
#include "curves/CRealArray.h"
#include "curves/CTransformedCurve.h"
#include "curves/CUnboundedLine.h"

namespace {
// Measured in parameter units, so how much of the curve around the excluded parameter is barred
// depends on its parametrisation.
constexpr double kExcludedTol = 1e-6;
constexpr double kDistinctParams = 1e-9;
}  // namespace

// Two passes share one running best: break parameters are evaluated directly, since the nearest
// point may be a corner where no derivative vanishes, then the solver runs from the sample
// parameters. Both stop once the squared distance drops below the squared tolerance, so the result
// is then near enough but not necessarily the nearest. If both passes end without a candidate,
// closest and param stay unwritten and distance is the root of kGeoMaxDouble, even when kGeoOk is
// returned.
int32_t CCurve::closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance,
                               double tolerance, double excluded) const {
  const double squaredTolerance = tolerance * tolerance;
  double best = kGeoMaxDouble;
  bool found = false;
  CRealArray* rawBreaks = nullptr;
  int32_t status = getBreakParams(0, &rawBreaks);
  // Ownership is taken before the status check, so the array is freed on the failing path too.
  std::unique_ptr<CRealArray> candidates(rawBreaks);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < candidates->count() && !(squaredTolerance > best); ++i) {
    const double t = (*candidates)[i];
    C3Point p;
    status = evaluatePoint(t, &p);
    if (status != kGeoOk) return status;
    const C3Point d = p - point;
    const double d2 = d.dot(d);
    if (d2 < best && std::fabs(t - excluded) > kExcludedTol) {
      best = d2;
      *closest = p;
      *param = t;
      found = true;
    }
  }
  candidates->removeAll();
  status = getSampleParams(candidates.get(), nullptr, nullptr);
  if (status != kGeoOk) return status;
  CPullBack solver(this, point, squaredTolerance);
  int32_t solved = kGeoOk;
  for (int32_t i = 0; i < candidates->count() && !(squaredTolerance > best); ++i) {
    // A failed run does not stop the loop, because a later seed may still converge; solved keeps
    // the latest status alone.
    solved = solver.solve((*candidates)[i]);
    if (solved == kGeoOk && best > solver.squaredDistance() && std::fabs(solver.param() - excluded) > kExcludedTol) {
      best = solver.squaredDistance();
      *closest = solver.point();
      *param = solver.param();
      found = true;
    }
  }
  *distance = std::sqrt(best);
  // A run that did not converge is no failure of the search as a whole.
  if (found || solved == kGeoNothingToDo) return kGeoOk;
  return solved;
}

// Runs one solve from the seed, without sampling, so it finds the foot point the solver reaches
// from there, which need not be the nearest. The outputs are untouched on failure.
int32_t CCurve::pullBackFrom(const C3Point& point, double seed, C3Point* closest, double* param, double* distance,
                             double tolerance) const {
  CPullBack solver(this, point, tolerance * tolerance);
  const int32_t status = solver.solve(seed);
  if (status != kGeoOk) return status;
  *closest = solver.point();
  *param = solver.param();
  *distance = solver.squaredDistance();
  return kGeoOk;
}

// An end point replaces the searched point only when strictly nearer, and it turns a failed search
// into kGeoOk. The infinite excluded value passed to closestPointTo bars no parameter.
int32_t CCurve::closestPointWithEnds(const C3Point& point, C3Point* closest, double* param, double* distance,
                                     int32_t skipStart) const {
  *distance = kGeoInfinity;
  *closest = C3Point();
  int32_t status = closestPointTo(point, closest, param, distance, kGeoParamTol, kGeoInfinity);
  // A failed search may have left a distance behind; resetting it lets an end point win the
  // comparisons below.
  if (status != kGeoOk) *distance = kGeoInfinity;
  C3Point end;
  if (skipStart == 0 && getStartPoint(&end) == kGeoOk && C3Point::distance(end, point) < *distance) {
    *closest = end;
    *param = startParam();
    *distance = C3Point::distance(end, point);
    status = kGeoOk;
  }
  if (getEndPoint(&end) == kGeoOk && C3Point::distance(end, point) < *distance) {
    *closest = end;
    *param = endParam();
    *distance = C3Point::distance(end, point);
    status = kGeoOk;
  }
  return status;
}

// Returns 1 for a hit and 0 otherwise; a zero view direction or a failed transform also counts as
// no hit. param is written on a hit only.
int32_t CCurve::hitTest(const C3Point& point, const C3Point& viewDirection, double tolerance, double* param) const {
  C3Point view = viewDirection;
  if (view.normalize() != kGeoOk) return 0;
  const CCurve* work = this;
  std::unique_ptr<CCurve> viewed;
  C3Point target = point;
  CAffine toView;
  if (!view.isEqualTo(C3Point(0.0, 0.0, 1.0))) {
    // Look along the view direction: map the point and the curve into the view's frame.
    if (toView.setToInverse(CAffine(view)) != kGeoOk) return 0;
    toView.transformPoint(point, &target);
    CCurve* copy = nullptr;
    if (transformedCopy(toView, &copy) != kGeoOk) return 0;
    viewed.reset(copy);
    work = copy;
  }
  // In the view's frame the sight line runs along z, so in XY it is a single point and the
  // solver's distance ignores depth. Its own parameter has no effect there, hence the constant
  // seed 0.
  const CUnboundedLine sight(target, C3Point(0.0, 0.0, 1.0));
  CCurvesXYDistance solver(work, &sight, tolerance);
  CRealArray seeds;
  if (work->getSampleParams(&seeds, nullptr, nullptr) != kGeoOk) return 0;
  const double squaredTolerance = tolerance * tolerance;
  double best = kGeoInfinity;
  int32_t hit = 0;
  for (int32_t i = 0; i < seeds.count(); ++i) {
    if (solver.solve(seeds[i], 0.0) != kGeoOk) continue;
    const double d2 = solver.squaredDistance();
    double t = solver.param(0);
    // The solver may leave the curve's range, so a result counts only if normalizeParam accepts
    // it. On equal distances the later seed wins.
    if (d2 <= squaredTolerance && d2 <= best && work->normalizeParam(&t) != 0) {
      best = d2;
      *param = t;
      hit = 1;
    }
  }
  return hit;
}

// Solves from every ordered pair of seeds, so 20 seeds mean 400 solves. The same crossing turns up
// many times and in both orders, which addUnique absorbs. The list is not cleared first, and a
// hard failure leaves what was found so far in it.
int32_t CCurve::getSelfIntersections(CRealArray* params, double tolerance) const {
  CRealArray seeds;
  int32_t status = getSampleParams(&seeds, nullptr, nullptr);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < seeds.count(); ++i) {
    for (int32_t j = 0; j < seeds.count(); ++j) {
      double t1 = 0.0;
      double t2 = 0.0;
      status = solveIntersectionOnce(this, this, seeds[i], seeds[j], &t1, &t2, tolerance);
      if (status == kGeoNothingToDo) continue;
      if (status != kGeoOk) return status;
      // Nearly equal parameters are a point meeting itself, not a crossing.
      if (std::fabs(t1 - t2) <= kDistinctParams) continue;
      status = params->addUnique(t1);
      if (status == kGeoOk) status = params->addUnique(t2);
      if (status != kGeoOk) return status;
    }
  }
  return kGeoOk;
}

// Crossings seen along the direction become real ones once the curve is flattened onto a plane
// normal to it. The parameters added are those of the projected curve.
int32_t CCurve::getPlanarSelfIntersections(CRealArray* params, double tolerance, const C3Point& direction,
                                           const C3Point* point) const {
  const CPlane plane(point != nullptr ? *point : C3Point(), direction.negated(), nullptr);
  std::unique_ptr<CCurve> projected(projectOntoPlane(plane, nullptr, 1));
  if (!projected) return kGeoNotSupported;
  return projected->getSelfIntersections(params, tolerance);
}

// Yields just the root reached from the seed; other tangents through the point need other seeds.
int32_t CCurve::paramOfTangentThroughPoint(const C3Point& point, double seed, double* param) const {
  const CAngleToTangent condition(this, point);
  return condition.findRoot(seed, param);
}

// The outputs are read as well as written: the caller must preset them, the nearest ones far out
// and the farthest ones close in. Crossings at -3, -1, 2 and 5 on the other curve then give 2 and
// 5 ahead, -1 and -3 behind. A crossing at exactly 0 counts on both sides, and a null output is
// skipped.
int32_t CCurve::intersectWith(const CCurve& other, int32_t keepZero, double* nearestAhead, double* farthestAhead,
                              double* nearestBehind, double* farthestBehind) const {
  CRealArray onOther;
  CRealArray onThis;
  const int32_t status = intersectCurves(other, *this, &onOther, &onThis, kGeoParamTol);
  // With keepZero an output already at 0 (a crossing at the origin of the other curve) stays.
  auto open = [keepZero](const double* out) {
    return out != nullptr && !(keepZero != 0 && std::fabs(*out) <= kGeoParamTol);
  };
  for (int32_t i = 0; i < onOther.count(); ++i) {
    const double x = onOther[i];
    if (x >= 0.0) {
      if (open(nearestAhead) && x < *nearestAhead) *nearestAhead = x;
      if (open(farthestAhead) && x > *farthestAhead) *farthestAhead = x;
    }
    if (x <= 0.0) {
      if (open(nearestBehind) && x > *nearestBehind) *nearestBehind = x;
      if (open(farthestBehind) && x < *farthestBehind) *farthestBehind = x;
    }
  }
  return status;
}

// The caller owns the result, which is null on failure. A curve that can take an affine transform
// is cloned and changed; otherwise a CTransformedCurve is built over this one.
int32_t CCurve::transformedCopy(const CTransform& transform, CCurve** out) const {
  *out = nullptr;
  if (canTransformInPlace() != 0 && transform.isAffine() != 0) {
    std::unique_ptr<CCurve> copy(clone());
    if (!copy) return kGeoOutOfMemory;
    const int32_t status = copy->transformBy(transform);
    if (status != kGeoOk) return status;
    *out = copy.release();
    return kGeoOk;
  }
  int32_t status = kGeoOk;
  std::unique_ptr<CTransformedCurve> view(new (std::nothrow) CTransformedCurve(this, &transform, &status));
  // Null is tested before status, because a failed nothrow new never runs the constructor and
  // leaves status at kGeoOk.
  if (!view) return kGeoOutOfMemory;
  if (status != kGeoOk) return status;
  *out = view.release();
  return kGeoOk;
}
