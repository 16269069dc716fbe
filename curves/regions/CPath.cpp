// Chains of curves: end parameters, closure, nearest curve and ray crossings.
#include "curves/regions/CPath.h"

#include "curves/CCurve.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CRay.h"

// Runs queries over a chain of curves by asking each curve in turn and combining the answers. Null
// entries are passed over, and the flags can take a path out of the intercept and crossing
// queries. The end parameters and the closed flag are not kept current by addCurve, so updateEnds
// has to run after the chain changes.
CPath::CPath() = default;

CPath::~CPath() = default;

int32_t CPath::isFlag01Clear() const { return (m_flags & kFlag01) == 0 ? 1 : 0; }

int32_t CPath::isFlag02Clear() const { return (m_flags & kFlag02) == 0 ? 1 : 0; }

int32_t CPath::isSkipped() const { return (m_flags & kSkipped) != 0 ? 1 : 0; }

int32_t CPath::isFlag08Clear() const { return (m_flags & kFlag08) == 0 ? 1 : 0; }

int32_t CPath::hasBorrowedCurve() const { return (m_flags & kHasBorrowed) != 0 ? 1 : 0; }

// Records updated by earlier curves stay changed when a later curve fails.
int32_t CPath::updateIntercepts(const CCurve& other, int32_t keepZero, double* nearestAhead, double* farthestAhead,
                                double* nearestBehind, double* farthestBehind) {
  if ((m_flags & kSkipped) != 0) return kGeoOk;
  for (int32_t i = 0; i < count(); ++i) {
    const CCurve* curve = curveAt(i);
    if (curve == nullptr) continue;
    const int32_t status =
        curve->intersectWith(other, keepZero, nearestAhead, farthestAhead, nearestBehind, farthestBehind);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}

int32_t CPath::addCurve(CCurve* curve, bool owned) {
  if (!owned) m_flags |= kHasBorrowed;
  return add(curve);
}

CCurve* CPath::curveAt(int32_t index) const { return static_cast<CCurve*>(getAt(index)); }

int32_t CPath::updateEnds() {
  const CCurve* first = curveAt(0);
  const CCurve* last = curveAt(count() - 1);
  if (first == nullptr || last == nullptr) {
    if (count() == 0) {
      deleteAll();
      return kGeoNothingToDo;
    }
    // With a null first or last curve the path counts as open, and the end parameters keep their
    // former values.
    m_flags &= ~kClosed;
    return freeExtra();
  }
  m_startParam = first->startParam();
  m_endParam = last->endParam();
  C3Point start;
  C3Point end;
  // The gap must be strictly below kGeoPointTol, and a failure to get either end point also makes
  // the path open. A single curve is both first and last, so a full circle closes on itself.
  const bool closed = first->getStartPoint(&start) == kGeoOk && last->getEndPoint(&end) == kGeoOk &&
                      C3Point::distance(start, end) < kGeoPointTol;
  if (closed) {
    m_flags |= kClosed;
  } else {
    m_flags &= ~kClosed;
  }
  return freeExtra();
}

void CPath::closestCurve(const C3Point& point, C3Point* closest, double* distance, CCurve** curve, int32_t* index,
                         double* param) const {
  double best = kGeoInfinity;
  if (distance != nullptr) *distance = best;
  if (curve != nullptr) *curve = nullptr;
  if (index != nullptr) *index = -1;
  for (int32_t i = 0; i < count(); ++i) {
    CCurve* candidate = curveAt(i);
    if (candidate == nullptr) continue;
    C3Point foot;
    double t = 0.0;
    double d = kGeoInfinity;
    if (candidate->closestPointWithEnds(point, &foot, &t, &d, i == 0 ? 1 : 0) != kGeoOk) continue;
    // The negated test rejects a NaN distance and lets the earlier curve win a tie: distances 3,
    // 3, 2 select index 0, skip index 1 and end at index 2.
    if (!(d < best)) continue;
    best = d;
    if (closest != nullptr) *closest = foot;
    if (distance != nullptr) *distance = d;
    if (curve != nullptr) *curve = candidate;
    if (index != nullptr) *index = i;
    if (param != nullptr) *param = t;
  }
}

// The counter is added to and not reset, so the caller sets its start value. After a non-zero
// status it may hold a partial count, which says nothing about inside or outside.
int32_t CPath::countCrossings(const CRay& ray, int32_t* counter) const {
  if ((m_flags & (kSkipped | kFlag01)) != 0) return kGeoOk;
  for (int32_t i = 0; i < count(); ++i) {
    const CCurve* curve = curveAt(i);
    if (curve == nullptr) continue;
    const int32_t status = curve->countRayCrossings(ray, counter);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}
