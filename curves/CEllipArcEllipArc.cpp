// Crossings of two elliptical arcs: circles by the triangle of centres and radii, a circle and an
// ellipse by the resultant quartic of two axis-aligned conics, two ellipses of one plane by seeded
// solves in the first ellipse's own frame, and everything else by seeded solves on the arcs themselves.
#include "curves/CEllipArcEllipArc.h"

#include <cmath>

#include "curves/CAffine.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CPointArray.h"
#include "curves/CPolynomial.h"
#include "curves/CRealArray.h"

namespace {

//! Normals whose dot product is this close to +-1 are parallel: the arcs lie in one plane.
constexpr double kParallelNormals = 5e-6;

// The parameter of a point of the arc's ellipse: w = U cos t + V sin t with U, V perpendicular.
double paramOnArc(const CEllipArc& arc, const C3Point& point) {
  const C3Point w = point - arc.centre();
  const C3Point& u = arc.firstAxis();
  const C3Point& v = arc.secondAxis();
  return std::atan2(w.dot(v) / v.dot(v), w.dot(u) / u.dot(u));
}

C3Point unitNormal(const CEllipArc& arc) {
  C3Point n = arc.firstAxis().cross(arc.secondAxis());
  n.normalize();
  return n;
}

int32_t intersectCircles(const CEllipArc* a, const CEllipArc* b, int32_t swapped, CRealArray* list1,
                         CRealArray* list2) {
  double ra = 0.0;
  double rb = 0.0;
  a->isCircular(&ra);
  b->isCircular(&rb);
  const double f = C3Point::distance(a->centre(), b->centre());
  if (!(f > kGeoPointTol)) return kGeoOk;  // concentric (or NaN): nothing to report
  // D is the smaller circle, E the larger; the roles (and the swapped flag) follow.
  const CEllipArc* small = a;
  const CEllipArc* large = b;
  double g = ra;
  double h = rb;
  int32_t flag = swapped;
  if (ra > rb) {
    small = b;
    large = a;
    g = rb;
    h = ra;
    flag = 1 - swapped;
  }
  if (f - g - h > kGeoPointTol || h - f - g > kGeoPointTol) return kGeoOk;
  const double cosAlpha = (f * f + g * g - h * h) / (2.0 * f * g);
  double alphas[2] = {0.0, 0.0};
  int32_t count = 2;
  if (std::fabs(cosAlpha) > 0.999999999) {
    count = 1;
    alphas[0] = cosAlpha > 0.0 ? 0.0 : kGeoPi;
  } else {
    alphas[0] = -std::acos(cosAlpha);
    alphas[1] = std::acos(cosAlpha);
  }
  double beta = 0.0;
  if (small->angleOfPoint(large->centre(), &beta) != kGeoOk) return kGeoNotSupported;
  for (int32_t i = 0; i < count; ++i) {
    double t = beta + alphas[i];
    if (small->normalizeParam(&t) == 0) continue;
    C3Point point;
    int32_t status = small->evaluatePoint(t, &point);
    if (status != kGeoOk) return status;
    double s = 0.0;
    status = large->angleOfPoint(point, &s);
    if (status != kGeoOk) return status;
    if (large->normalizeParam(&s) == 0) continue;
    status = addIntersection(t, s, flag, list1, list2);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}

int32_t intersectCircleEllipse(const CEllipArc* circle, const CEllipArc* ellipse, bool circleFirst, int32_t swapped,
                               CRealArray* list1, CRealArray* list2) {
  // The ellipse's own frame: origin its centre, x its major axis.
  C3Point major = ellipse->firstAxis();
  C3Point minor = ellipse->secondAxis();
  if (minor.length() > major.length()) {
    const C3Point keep = major;
    major = minor;
    minor = keep.negated();
  }
  const double ax = major.length();
  const double ay = minor.length();
  C3Point ux = major;
  C3Point uy = minor;
  if (ux.normalize() != kGeoOk || uy.normalize() != kGeoOk) return kGeoNotSupported;
  double r = 0.0;
  circle->isCircular(&r);
  const C3Point w = circle->centre() - ellipse->centre();
  CPointArray points;
  int32_t status = intersectAlignedEllipses(0.0, 0.0, ax, ay, w.dot(ux), w.dot(uy), r, r, &points);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < points.count(); ++i) {
    const C3Point x = ellipse->centre() + ux * points[i].x + uy * points[i].y;
    double tc = paramOnArc(*circle, x);
    double te = paramOnArc(*ellipse, x);
    if (circle->normalizeParam(&tc) == 0 || ellipse->normalizeParam(&te) == 0) continue;
    status =
        circleFirst ? addIntersection(tc, te, swapped, list1, list2) : addIntersection(te, tc, swapped, list1, list2);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}

// The arc moved by an affine map with its interval kept: the point at t of the copy is the image of
// the arc's point at t (transformBy would make the axes perpendicular and shift the parameter).
CEllipArc mappedArc(const CEllipArc& arc, const CAffine& map) {
  C3Point centre;
  C3Point u;
  C3Point v;
  map.transformPoint(arc.centre(), &centre);
  map.transformVector(arc.firstAxis(), &u);
  map.transformVector(arc.secondAxis(), &v);
  return CEllipArc(centre, u, v, arc.startParam(), arc.endParam());
}

// A parameter of a working copy back on the arc it was made from. A copy whose axes were given a
// quarter turn reaches the arc's point at t at t - pi / 2 (an open arc's interval moved with it; a
// full ellipse's stayed, so the value is wrapped into the arc's interval).
bool paramOnOriginal(const CEllipArc& original, bool turned, double* t) {
  if (turned) *t += kGeoPi / 2.0;
  return original.normalizeParam(t) != 0;
}

}  // namespace

CEllipArcEllipArc::~CEllipArcEllipArc() = default;

int32_t CEllipArcEllipArc::intersectEllipses(CRealArray* list1, CRealArray* list2, double tolerance) const {
  const CEllipArc* a = static_cast<const CEllipArc*>(m_first);
  const CEllipArc* b = static_cast<const CEllipArc*>(m_second);
  // Copies whose first axis is the major one.
  CEllipArc copy1(*a);
  CEllipArc copy2(*b);
  const bool turned1 = copy1.secondAxis().length() > copy1.firstAxis().length();
  const bool turned2 = copy2.secondAxis().length() > copy2.firstAxis().length();
  if (turned1) copy1.quarterTurnAxes();
  if (turned2) copy2.quarterTurnAxes();
  // A projected arc keeps the coordinates of its plane: it is searched where it lies.
  if (a->flagByte() != 0) return intersectBySeeds(list1, list2, tolerance);
  // The first ellipse's own frame: origin its centre, x its major axis, z its normal. The frame is kept
  // rigid (y = z x x), so distances, and with them the tolerance, mean the same there.
  C3Point x = copy1.firstAxis();
  C3Point z = x.cross(copy1.secondAxis());
  if (x.normalize() != kGeoOk || z.normalize() != kGeoOk) return intersectBySeeds(list1, list2, tolerance);
  const C3Point y = z.cross(x);
  CAffine toLocal;
  if (toLocal.setToInverse(CAffine(copy1.centre(), x, y, &z)) != kGeoOk) {
    return intersectBySeeds(list1, list2, tolerance);
  }
  const CEllipArc local1 = mappedArc(copy1, toLocal);
  const CEllipArc local2 = mappedArc(copy2, toLocal);
  if (!(local2.isInXYPlane() != 0)) return intersectBySeeds(list1, list2, tolerance);
  const CCurvePair local(&local1, &local2, 0);
  CRealArray on1;
  CRealArray on2;
  int32_t status = local.intersect(&on1, &on2, tolerance);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < on1.count() && i < on2.count(); ++i) {
    double t1 = on1[i];
    double t2 = on2[i];
    if (!paramOnOriginal(*a, turned1, &t1) || !paramOnOriginal(*b, turned2, &t2)) continue;
    status = addIntersection(t1, t2, m_swapped, list1, list2);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}

int32_t CEllipArcEllipArc::intersect(CRealArray* list1, CRealArray* list2, double tolerance) const {
  list1->removeAll();
  list2->removeAll();
  const CEllipArc* a = static_cast<const CEllipArc*>(m_first);
  const CEllipArc* b = static_cast<const CEllipArc*>(m_second);
  const C3Point n1 = unitNormal(*a);
  const C3Point n2 = unitNormal(*b);
  if (!(std::fabs(std::fabs(n1.dot(n2)) - 1.0) <= kParallelNormals)) return intersectBySeeds(list1, list2, tolerance);
  if (a->isCoplanarWith(*b) == 0) return kGeoNotSupported;
  const bool circleA = a->isCircular(nullptr);
  const bool circleB = b->isCircular(nullptr);
  if (circleA && circleB) return intersectCircles(a, b, m_swapped, list1, list2);
  if (circleA) return intersectCircleEllipse(a, b, true, m_swapped, list1, list2);
  if (circleB) return intersectCircleEllipse(b, a, false, m_swapped, list1, list2);
  return intersectEllipses(list1, list2, tolerance);
}

int32_t intersectAlignedEllipses(double cx1, double cy1, double ax1, double ay1, double cx2, double cy2, double ax2,
                                 double ay2, CPointArray* points) {
  // d^2 x^2 - 2 d^2 a x + c^2 y^2 - 2 c^2 b y + (a^2 d^2 + b^2 c^2 - c^2 d^2) = 0 for each ellipse.
  auto coefficients = [](double a, double b, double c, double d, double* k) {
    k[0] = d * d;
    k[1] = -2.0 * d * d * a;
    k[2] = c * c;
    k[3] = -2.0 * c * c * b;
    k[4] = a * a * d * d + b * b * c * c - c * c * d * d;
  };
  double e1[5];
  double e2[5];
  coefficients(cx1, cy1, ax1, ay1, e1);
  coefficients(cx2, cy2, ax2, ay2, e2);
  const double P1 = e1[0], Q1 = e1[1], R1 = e1[2], S1 = e1[3], T1 = e1[4];
  const double P2 = e2[0], Q2 = e2[1], R2 = e2[2], S2 = e2[3], T2 = e2[4];
  const double E2 = P1 * R2 - P2 * R1;
  const double E1 = P1 * S2 - P2 * S1;
  const double E0 = P1 * T2 - P2 * T1;
  const double g = P1 * Q2 - P2 * Q1;
  const double F2 = Q1 * R2 - Q2 * R1;
  const double F1 = Q1 * S2 - Q2 * S1;
  const double F0 = Q1 * T2 - Q2 * T1;
  int32_t status = kGeoOk;
  CPolynomial quartic(g * F0 - E0 * E0, g * F1 - 2.0 * E0 * E1, g * F2 - E1 * E1 - 2.0 * E0 * E2, -2.0 * E1 * E2,
                      -E2 * E2, &status);
  if (status != kGeoOk) return status;
  // Scale so that the polynomial's small-coefficient trimming is relative to its size.
  double largest = 0.0;
  for (int32_t i = 0; i < quartic.count(); ++i) largest = std::fmax(largest, std::fabs(quartic.coefficient(i)));
  if (!(largest > 0.0) || !std::isfinite(largest)) return kGeoOk;
  quartic.scaleBy(1.0 / largest);
  CRealArray ys;
  quartic.roots(&ys);
  const double tol1 = 0.001 * (P1 * P1 + R1 * R1);
  const double tol2 = 0.001 * (P2 * P2 + R2 * R2);
  for (int32_t i = 0; i < ys.count(); ++i) {
    const double y = ys[i];
    const double k1 = R1 * y * y + S1 * y + T1;
    const double k2 = R2 * y * y + S2 * y + T2;
    CPolynomial quadratic(k1 / P1, Q1 / P1, 1.0, &status);
    if (status != kGeoOk) return status;
    CRealArray xs;
    quadratic.roots(&xs);
    for (int32_t j = 0; j < xs.count(); ++j) {
      const double x = xs[j];
      if (!(std::fabs(P1 * x * x + Q1 * x + k1) < tol1) || !(std::fabs(P2 * x * x + Q2 * x + k2) < tol2)) continue;
      const C3Point point(x, y, 0.0);
      bool known = false;
      for (int32_t k = 0; k < points->count() && !known; ++k) known = (*points)[k].isEqualTo(point) != 0;
      if (!known) {
        status = points->append(point);
        if (status != kGeoOk) return status;
      }
    }
  }
  return kGeoOk;
}
