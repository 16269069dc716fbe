// Point containment of a set of loops by the parity of random ray crossings.
#include "curves/regions/CRegion.h"

#include <cmath>

#include "curves/CGeoConstants.h"
#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"
#include "curves/CRay.h"
#include "curves/regions/CPath.h"

// Answers containment in two stages: the distance from the point to each loop that is not skipped,
// then the parity of random ray crossings, where an odd count overrides the distance answer.
CRegion::CRegion() = default;

CRegion::~CRegion() = default;

CPath* CRegion::pathAt(int32_t index) const { return static_cast<CPath*>(getAt(index)); }

int32_t CRegion::contains(const C3Point& point, double tolerance, int32_t* result) const {
  *result = kOutside;
  // Written as a negated comparison so that NaN is replaced too.
  if (!(tolerance >= kGeoPointTol)) tolerance = kGeoPointTol;
  // A fixed seed repeats the same ray angles, so equal queries give equal answers.
  CGeoRandom::srand(0);
  for (int32_t i = 0; i < count(); ++i) {
    const CPath* path = pathAt(i);
    if (path == nullptr || path->isSkipped() != 0) continue;
    double distance = kGeoInfinity;
    path->closestCurve(point, nullptr, &distance, nullptr, nullptr, nullptr);
    if (std::fabs(distance) <= tolerance) {
      *result = kOnLoop;
      break;
    }
  }
  int32_t parity = 0;
  if (crossingParity(point, 5, &parity) == kGeoOk && parity != 0) *result = kInside;
  return kGeoOk;
}

int32_t CRegion::crossingParity(const C3Point& point, int32_t tries, int32_t* parity) const {
  *parity = 0;
  if (count() == 0) return kGeoOk;
  int32_t status = kGeoNothingToDo;
  for (int32_t attempt = 1; attempt <= tries; ++attempt) {
    const double angle = static_cast<double>(CGeoRandom::rand()) / CGeoRandom::kMax * kGeoTwoPi;
    const CRay ray(point, C3Point(std::sin(angle), std::cos(angle), 0.0));
    // Counted afresh for each ray, so a failed ray leaves nothing behind in the next parity.
    int32_t crossings = 0;
    status = kGeoOk;
    for (int32_t i = 0; i < count() && status == kGeoOk; ++i) {
      const CPath* path = pathAt(i);
      if (path != nullptr) status = path->countCrossings(ray, &crossings);
    }
    if (status == kGeoOk) {
      *parity = crossings & 1;
      // From inside a hole, one hole crossing and one outer crossing make 2: parity 0, outside.
      return kGeoOk;
    }
  }
  return status;
}
