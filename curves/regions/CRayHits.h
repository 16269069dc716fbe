// The ray test shared by hole placement and candidate nesting: how often, and how near first, a ray
// crosses a loop of curves. A ray through a curve's end or grazing a curve proves nothing (kGeoNothingToDo).
#pragma once

#include <cmath>
#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CCurve.h"
#include "curves/CExtents.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CRay.h"
#include "curves/CRealArray.h"

namespace regions {

// What a ray starting on the loop tells.
enum class StartOnLoop {
  kNotSurrounding,  // the loop does not surround the ray's origin: 0 and nothing changed
  kSurrounding,     // the loop surrounds the origin at distance 0
};

// curveAt(i) gives curve i of the loop (or null). A ray starts on the loop when its nearest crossing
// with some curve lies within startGap of its origin.
template <typename CurveAt>
int32_t rayHitsCurves(int32_t count, CurveAt curveAt, const CRay& ray, double startGap, StartOnLoop onLoop,
                      double* nearest, int32_t* found) {
  const C3Point direction = ray.unitDirection();
  CRealArray onRay;
  CRealArray onCurve;
  double closest = kGeoMaxDouble;
  int32_t hits = 0;
  for (int32_t i = 0; i < count; ++i) {
    const CCurve* curve = curveAt(i);
    if (curve == nullptr) continue;
    const int32_t status = intersectCurves(ray, *curve, &onRay, &onCurve, kGeoParamTol);
    if (status != kGeoOk) return status;
    if (onRay.count() != onCurve.count()) return kGeoNothingToDo;
    if (onRay.count() == 0) continue;
    double first = kGeoMaxDouble;
    for (int32_t k = 0; k < onRay.count(); ++k) {
      const double t = onCurve[k];
      if (std::fabs(t - curve->startParam()) <= kGeoParamTol || std::fabs(t - curve->endParam()) <= kGeoParamTol) {
        return kGeoNothingToDo;
      }
      C3Point point;
      C3Point derivative;
      const int32_t evaluated = curve->evaluateTangent(t, &point, &derivative);
      if (evaluated != kGeoOk) return evaluated;
      if (std::fabs(C3Point::crossDot(derivative, direction, nullptr)) <= kGeoPointTol) return kGeoNothingToDo;
      if (onRay[k] < first) first = onRay[k];
    }
    if (std::fabs(first) <= startGap) {
      if (onLoop == StartOnLoop::kSurrounding && 0.0 < *nearest) {
        *nearest = 0.0;
        *found = 1;
      }
      return kGeoOk;
    }
    if (first < closest) closest = first;
    hits += onRay.count();
  }
  if ((hits & 1) != 0 && closest < *nearest) {
    *nearest = closest;
    *found = 1;
  }
  return kGeoOk;
}

// The origin and direction of a ray from the curve's random interior point, along its derivative
// turned by a random 60 to 120 degrees (and reversed when asked). The direction is a unit vector, so
// that ray parameters are distances. kGeoNotSupported when the curve's range is empty.
inline int32_t randomRayFrom(const CCurve& curve, bool reversed, C3Point* origin, C3Point* direction) {
  double t = 0.0;
  const int32_t status = curve.randomPointAndTangent(&t, origin, direction);
  if (status != kGeoOk) return status;
  direction->rotateRandomly();
  if (reversed) *direction = direction->negated();
  return direction->normalize();
}

// The point lies in the box in XY (faces included).
inline bool boxHolds(const CExtents& box, const C3Point& point) {
  return !(point.x < box.minX || point.x > box.maxX || point.y < box.minY || point.y > box.maxY);
}

}  // namespace regions
