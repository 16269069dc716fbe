// Interpolation of points by a clamped cubic B-spline. With accepted points Q0..Qn at chord-length
// parameters u0..un, the knots are u0 (four times), u1..u(n-1), un (four times) and the n + 3 control
// points solve a system of half-bandwidth 2: the two end points, an end condition at each end (the
// given derivative, unnormalised, or a weighted free condition), and one row per interior point.
#include "geometry/KcGeNurbsFit_p.h"

#include "curves/C3Point.h"
#include "curves/CBandedArray.h"
#include "curves/CGeoStatus.h"
#include "curves/CPointArray.h"

#include <algorithm>
#include <memory>

namespace kvge {
namespace {

// The smallest fit tolerance; also the length below which an end tangent counts as not given.
constexpr double kSmallestFitTol = 1e-9;

// The four cubic basis functions that are non-zero on the span [k[span], k[span + 1]) at t.
void cubicBasis(const KcArray<double>& k, int32_t span, double t, double n[4]) {
  double left[4] = {0, 0, 0, 0};
  double right[4] = {0, 0, 0, 0};
  n[0] = 1.0;
  for (int32_t j = 1; j <= 3; ++j) {
    left[j] = t - k[span + 1 - j];
    right[j] = k[span + j] - t;
    double saved = 0.0;
    for (int32_t r = 0; r < j; ++r) {
      const double denominator = right[r + 1] + left[j - r];
      const double temp = denominator == 0.0 ? 0.0 : n[r] / denominator;
      n[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    n[j] = saved;
  }
}

int32_t solve(const KcArray<KcGePoint3d>& q, const KcArray<double>& u, const KcGeVector3d* d0, const KcGeVector3d* d1,
              CubicFit* fit) {
  const int32_t n = q.length() - 1;
  KcArray<double>& k = fit->knots;
  k.removeAll();
  for (int32_t i = 0; i < 3; ++i) {
    k.append(u[0]);
  }
  for (int32_t i = 0; i <= n; ++i) {
    k.append(u[i]);
  }
  for (int32_t i = 0; i < 3; ++i) {
    k.append(u[n]);
  }
  const int32_t size = n + 3;
  int32_t status = kGeoOk;
  CBandedArray a(size, 2, &status);
  CPointArray rhs(size, &status);
  if (status != kGeoOk) {
    return status;
  }
  auto point = [](const KcGePoint3d& p) { return C3Point(p.x, p.y, p.z); };
  // Row 0 and the last row: the end points.
  *a.at(0, 0) = 1.0;
  rhs[0] = point(q[0]);
  *a.at(size - 1, size - 1) = 1.0;
  rhs[size - 1] = point(q[n]);
  // Row 1: the start condition.
  const double h0 = k[4] - k[3];
  const double g0 = k[5] - k[3];
  if (d0) {
    *a.at(1, 0) = -1.0;
    *a.at(1, 1) = 1.0;
    rhs[1] = C3Point(d0->x, d0->y, d0->z) * (h0 / 3.0);
  } else {
    *a.at(1, 0) = -g0 / (g0 + h0);
    *a.at(1, 1) = 1.0;
    *a.at(1, 2) = -h0 / (g0 + h0);
  }
  // Row n + 1: the end condition, mirrored.
  const double h1 = u[n] - u[n - 1];
  const double g1 = u[n] - (n >= 2 ? u[n - 2] : u[0]);
  if (d1) {
    *a.at(n + 1, n + 2) = 1.0;
    *a.at(n + 1, n + 1) = -1.0;
    rhs[n + 1] = C3Point(d1->x, d1->y, d1->z) * (h1 / 3.0);
  } else {
    *a.at(n + 1, n + 2) = -g1 / (g1 + h1);
    *a.at(n + 1, n + 1) = 1.0;
    *a.at(n + 1, n) = -h1 / (g1 + h1);
  }
  // Rows 2 .. n: the interior points.
  for (int32_t i = 1; i < n; ++i) {
    // The accepted parameters increase strictly: u[i] is knot i + 3, the start of span i + 3.
    const int32_t span = i + 3;
    double basis[4];
    cubicBasis(k, span, u[i], basis);
    for (int32_t j = 0; j < 4; ++j) {
      const int32_t column = span - 3 + j;
      if (basis[j] != 0.0) {
        *a.at(i + 1, column) = basis[j];
      }
    }
    rhs[i + 1] = point(q[i]);
  }
  if ((status = a.factorize()) != kGeoOk || (status = a.solvePoints(&rhs)) != kGeoOk) {
    return status;
  }
  fit->controlPoints.removeAll();
  for (int32_t i = 0; i < size; ++i) {
    fit->controlPoints.append(KcGePoint3d(rhs[i].x, rhs[i].y, rhs[i].z));
  }
  return kGeoOk;
}

}  // namespace

int32_t interpolateCubic(const KcArray<KcGePoint3d>& points, bool closed, double tolerance,
                         const KcGeVector3d& startTangent, const KcGeVector3d& endTangent, CubicFit* fit) {
  if (points.length() < 2) {
    return kGeoInvalidArgument;
  }
  tolerance = std::max(tolerance, kSmallestFitTol);
  // Chord-length parameters; points within the tolerance of the last accepted one are skipped.
  KcArray<KcGePoint3d> q;
  KcArray<double> u;
  q.append(points[0]);
  u.append(0.0);
  for (int32_t i = 1; i < points.length(); ++i) {
    const double d = points[i].distanceTo(q.last());
    if (d > tolerance) {
      u.append(u.last() + d);
      q.append(points[i]);
    }
  }
  if (q.length() < 2) {
    return kGeoInvalidArgument;
  }
  const bool hasStart = startTangent.length() > kSmallestFitTol;
  const bool hasEnd = endTangent.length() > kSmallestFitTol;
  if (closed) {
    // Both ends take the start derivative of a preliminary curve through the same points.
    CubicFit preliminary;
    if (const int32_t status = solve(q, u, nullptr, nullptr, &preliminary); status != kGeoOk) {
      return status;
    }
    const KcGeVector3d d = (preliminary.controlPoints[1] - preliminary.controlPoints[0]) *
                           (3.0 / (preliminary.knots[4] - preliminary.knots[3]));
    return solve(q, u, &d, &d, fit);
  }
  return solve(q, u, hasStart ? &startTangent : nullptr, hasEnd ? &endTangent : nullptr, fit);
}

}  // namespace kvge
