// Crossing and fillet contact of two straight curves in closed form.
#include "curves/CLineLine.h"

#include <algorithm>
#include <cmath>

#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"
#include "curves/CRealArray.h"

CLineLine::~CLineLine() = default;

int32_t CLineLine::intersect(CRealArray* list1, CRealArray* list2, double) const {
  list1->removeAll();
  list2->removeAll();
  const CLine* line1 = static_cast<const CLine*>(m_first);
  const CLine* line2 = static_cast<const CLine*>(m_second);
  const C3Point d1 = line1->direction();
  const C3Point d2 = line2->direction();
  const C3Point s1 = *line1->originRef();
  const C3Point s2 = *line2->originRef();
  const double l1 = d1.length();
  const double l2 = d2.length();
  const C3Point u1 = l1 > kGeoParamTol ? d1 / l1 : d1;
  const C3Point u2 = l2 > kGeoParamTol ? d2 / l2 : d2;
  const double f = std::fabs(u1.dot(u2));
  // Written so that NaN coordinates report nothing.
  if (!(std::fabs(f - 1.0) > kGeoParamTol)) return kGeoOk;
  if (!(l1 > kGeoParamTol) || !(l2 > kGeoParamTol)) return kGeoOk;
  double t1 = 0.0;
  double t2 = 0.0;
  if (f <= kGeoParamTol) {
    const C3Point v = s2 - s1;
    t1 = v.dot(d1) / (l1 * l1);
    const C3Point q = s1 + d1 * t1;
    const double du[3] = {u2.x, u2.y, u2.z};
    const double dd[3] = {d2.x, d2.y, d2.z};
    const double dq[3] = {q.x - s2.x, q.y - s2.y, q.z - s2.z};
    for (int32_t k = 0; k < 3; ++k) {
      if (std::fabs(du[k]) > kGeoParamTol) {
        t2 = dq[k] / dd[k];
        break;
      }
    }
  } else {
    C3Point n = u1.cross(u2);
    if (n.normalize() != kGeoOk) return kGeoOk;
    const double h = C3Point::tripleProduct(u1, u2, n);
    const C3Point v = s2 - s1;
    t1 = C3Point::tripleProduct(v, u2, n) / (h * l1);
    t2 = -C3Point::tripleProduct(u1, v, n) / (h * l2);
  }
  C3Point p1;
  C3Point p2;
  if (line1->evaluatePoint(t1, &p1) != kGeoOk || line2->evaluatePoint(t2, &p2) != kGeoOk) return kGeoOk;
  const double tol = std::max(kGeoPointTol, kGeoPointTol * p1.length());
  if (!(std::fabs(p1.x - p2.x) <= tol && std::fabs(p1.y - p2.y) <= tol && std::fabs(p1.z - p2.z) <= tol)) {
    return kGeoOk;  // skew lines
  }
  if (line1->normalizeParam(&t1) == 0 || line2->normalizeParam(&t2) == 0) return kGeoOk;
  return addIntersection(t1, t2, m_swapped, list1, list2);
}

int32_t CLineLine::blendParams(double fraction1, double fraction2, double* radius, double* t1, double* t2) const {
  const CLine* line1 = static_cast<const CLine*>(m_first);
  const CLine* line2 = static_cast<const CLine*>(m_second);
  const C3Point d1 = line1->direction();
  const C3Point d2 = line2->direction();
  const double l1 = d1.length();
  const double l2 = d2.length();
  if (!(l1 > kGeoPointTol) || !(l2 > kGeoPointTol)) return kGeoNothingToDo;
  const double c = (d1 / l1).dot(d2 / l2);
  if (c + 1.0 < kGeoParamTol) return kGeoNothingToDo;
  const double tau = std::sqrt(std::max(1.0 - c, 0.0) / (c + 1.0));
  double e = tau * *radius;
  const double g = std::min(fraction2 * l2, fraction1 * l1);
  if (g < e) {
    e = g;
    *radius = g / tau;
  }
  *t1 = line1->endParam() - e / l1;
  *t2 = line2->startParam() + e / l2;
  return kGeoOk;
}
