// Interface of the maps that curves and surfaces are transformed by.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CGeoObject.h"

class CPointArray;

class CTransform : public CGeoObject {
 public:
  ~CTransform() override;

  // 1 when the map is affine (points map by a linear part plus a translation).
  virtual int32_t isAffine() const;
  virtual int32_t transformPoint(const C3Point& point, C3Point* out) const = 0;
  // kGeoNotSupported: a general map does not know how to map a free vector.
  virtual int32_t transformVector(const C3Point& vector, C3Point* out) const;
  // Maps every point in place; the first failing status is returned.
  virtual int32_t transformPointsInPlace(CPointArray* points) const;
  // Writes the mapped source points into the first slots of destination; kGeoInvalidArgument (nothing written) when
  // destination holds fewer points than source.
  virtual int32_t transformPointsInto(const CPointArray& source, CPointArray* destination) const;
};
