// Crossings of a straight curve and an elliptical arc in closed form.
#include "curves/CLineEllipArc.h"

#include <cmath>

#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoEquations.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"
#include "curves/CPlane.h"
#include "curves/CRealArray.h"

namespace {

//! A line whose direction is this close to the arc's normal crosses its plane.
constexpr double kAlongNormal = 5e-6;

}  // namespace

CLineEllipArc::~CLineEllipArc() = default;

int32_t CLineEllipArc::intersect(CRealArray* list1, CRealArray* list2, double tolerance) const {
  list1->removeAll();
  list2->removeAll();
  const CLine* line = static_cast<const CLine*>(m_first);
  const CEllipArc* arc = static_cast<const CEllipArc*>(m_second);
  const C3Point c = arc->centre();
  const C3Point a = arc->firstAxis();
  const C3Point b = arc->secondAxis();
  const C3Point d = line->direction();
  const C3Point s = *line->originRef();
  C3Point n = a.cross(b);
  C3Point u = d;
  if (n.normalize() != kGeoOk || u.normalize() != kGeoOk) return kGeoNotSupported;
  if (std::fabs(std::fabs(u.dot(n)) - 1.0) <= kAlongNormal) {
    // The line pierces the arc's plane at right angles: one candidate point.
    C3Point x = s;
    if (std::fabs(d.dot(c - s)) > kGeoPointTol) {
      const CPlane plane(c, n, &a);
      if (plane.projectAlong(s, d, &x, false) != kGeoOk) return kGeoNotSupported;
    }
    C3Point closest;
    double arcParam = 0.0;
    double distance = 0.0;
    if (arc->closestPointWithEnds(x, &closest, &arcParam, &distance, 0) != kGeoOk || !(distance <= tolerance)) {
      return kGeoNotSupported;
    }
    double lineParam = 0.0;
    if (line->closestPointTo(x, &closest, &lineParam, &distance, kGeoParamTol, kGeoInfinity) != kGeoOk ||
        !(distance <= tolerance)) {
      return kGeoNotSupported;
    }
    return addIntersection(lineParam, arcParam, m_swapped, list1, list2);
  }
  const C3Point m = C3Point(0.0, 0.0, 1.0).cross(d);
  int32_t count = 0;
  double roots[2] = {0.0, 0.0};
  int32_t status = solveCosSin(m.dot(a), m.dot(b), m.dot(c - s), &count, &roots[0], &roots[1]);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < count; ++i) {
    double t = roots[i];
    if (arc->normalizeParam(&t) == 0) continue;
    C3Point point;
    status = arc->evaluatePoint(t, &point);
    if (status != kGeoOk) return status;
    C3Point closest;
    double lineParam = 0.0;
    double distance = 0.0;
    if (line->closestPointTo(point, &closest, &lineParam, &distance, kGeoParamTol, kGeoInfinity) != kGeoOk) continue;
    if (!(distance < tolerance)) continue;
    status = addIntersection(lineParam, t, m_swapped, list1, list2);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}
