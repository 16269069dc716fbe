// Default behaviour of transforms, in terms of transformPoint.
#include "curves/CTransform.h"

#include "curves/CGeoStatus.h"
#include "curves/CPointArray.h"

// Gives a transform its default behaviour: it reports itself as not affine, refuses free vectors,
// and maps whole arrays by calling the virtual transformPoint once per point, so a subclass has to
// supply only that one mapping.
CTransform::~CTransform() = default;

int32_t CTransform::isAffine() const { return 0; }

int32_t CTransform::transformVector(const C3Point&, C3Point*) const { return kGeoNotSupported; }

// A failure at index 2 leaves points 0 and 1 already mapped and the rest as they were.
int32_t CTransform::transformPointsInPlace(CPointArray* points) const {
  for (int32_t i = 0; i < points->count(); ++i) {
    C3Point mapped;
    const int32_t status = transformPoint((*points)[i], &mapped);
    if (status != kGeoOk) return status;
    (*points)[i] = mapped;
  }
  return kGeoOk;
}

// Destination slots past the source count keep their values.
int32_t CTransform::transformPointsInto(const CPointArray& source, CPointArray* destination) const {
  if (destination->count() < source.count()) return kGeoInvalidArgument;
  for (int32_t i = 0; i < source.count(); ++i) {
    C3Point mapped;
    const int32_t status = transformPoint(source[i], &mapped);
    if (status != kGeoOk) return status;
    (*destination)[i] = mapped;
  }
  return kGeoOk;
}
