// Interface of the surfaces curves are projected onto and intersected with; the plane is the one kind.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CGeoObject.h"

class CLine;
class CTransform;

class CSurface : public CGeoObject {
 public:
  ~CSurface() override;

  // A copy owned by the caller; null when memory runs out.
  virtual CSurface* clone() const = 0;
  virtual int32_t typeCode() const = 0;
  virtual int32_t transformBy(const CTransform& transform);
  // A transformed copy into *out (null, with the status, on failure).
  virtual int32_t transformedCopy(const CTransform& transform, CSurface** out) const;
  virtual int32_t pointAt(double u, double v, C3Point* out) const;
  // Foot point and surface coordinates (u, v, height) of a world point; either output may be null.
  virtual int32_t projectPoint(const C3Point& point, C3Point* foot, C3Point* coordinates) const;
  // 1 when the line start + s * direction crosses the surface, with *value the distance from start to
  // the crossing; 0 when it does not.
  virtual int32_t intersectLine(const C3Point& start, const C3Point& direction, double* value) const;
  // intersectLine of a straight curve's own line (its origin and direction).
  int32_t intersectLine(const CLine& line, double* value) const;
  // Moves a point onto the surface along a direction; keepSurfaceCoordinates gives (u, v, 0).
  virtual int32_t projectAlong(const C3Point& point, const C3Point& direction, C3Point* out,
                               bool keepSurfaceCoordinates) const;
  virtual int32_t projectVectorAlong(const C3Point& vector, const C3Point& direction, C3Point* out,
                                     bool keepSurfaceCoordinates) const;
  virtual int32_t isEqual(const CSurface& other) const;
  virtual double signedDistance(const C3Point& point) const;
};
