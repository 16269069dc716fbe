// Base receiver of tessellated points and its clipping of rays to the working square.
#include "curves/CCache.h"

#include <algorithm>
#include <cmath>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

CCache::~CCache() = default;

int32_t CCache::unused1() { return kGeoNotSupported; }

int32_t CCache::addRay(const C3Point& origin, const C3Point& direction) {
  // The parameter where one coordinate reaches its bound; a coordinate that does not move is taken to
  // reach it at 32767, so a ray along an axis ends at most 32767 units from its origin.
  auto reach = [](double start, double delta) {
    if (std::fabs(delta) <= kGeoParamTol) return kSquareHigh;
    const double bound = delta < 0.0 ? kSquareLow : kSquareHigh;
    return (bound - start) / delta;
  };
  const double t = std::min(reach(origin.x, direction.x), reach(origin.y, direction.y));
  return addPoint(origin + direction * t, 0.0);
}

int32_t CCache::addPoint(const C3Point&, double) { return kGeoNotSupported; }

int32_t CCache::addPointOnly(const C3Point& point) { return addPoint(point, 0.0); }

int32_t CCache::unused5() { return kGeoNotSupported; }

int32_t CCache::unused6() { return kGeoNotSupported; }

int32_t CCache::skipsFirstPoint() const { return 1; }
