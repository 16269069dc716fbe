// Defaults of the surface interface: nothing is supported.
#include "curves/CSurface.h"

#include "curves/CGeoStatus.h"
#include "curves/CLine.h"

CSurface::~CSurface() = default;

int32_t CSurface::transformBy(const CTransform&) { return kGeoNotSupported; }

// Clears *out so that a caller ignoring the status does not go on with a stale pointer.
int32_t CSurface::transformedCopy(const CTransform&, CSurface** out) const {
  *out = nullptr;
  return kGeoNotSupported;
}

int32_t CSurface::pointAt(double, double, C3Point*) const { return kGeoNotSupported; }

int32_t CSurface::projectPoint(const C3Point&, C3Point*, C3Point*) const { return kGeoNotSupported; }

// Returns 0 rather than a status code, and leaves *value unwritten.
int32_t CSurface::intersectLine(const C3Point&, const C3Point&, double*) const { return 0; }

// Splits the line into origin and direction for the overload above; originRef must not give null
// here, as it is dereferenced unchecked.
int32_t CSurface::intersectLine(const CLine& line, double* value) const {
  return intersectLine(*line.originRef(), line.direction(), value);
}

int32_t CSurface::projectAlong(const C3Point&, const C3Point&, C3Point*, bool) const { return kGeoNotSupported; }

int32_t CSurface::projectVectorAlong(const C3Point&, const C3Point&, C3Point*, bool) const { return kGeoNotSupported; }

int32_t CSurface::isEqual(const CSurface&) const { return 0; }

// Gives the same value for every point, with no status to show that nothing was measured.
double CSurface::signedDistance(const C3Point&) const { return -1.0; }
