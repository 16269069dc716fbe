// Spatial filters: a checked clip definition.
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/ge/OdGeTolerances_p.h"

#include <cmath>

// Checks a clip definition completely before storing it, so a throw leaves the previous one in
// place.
KIT_DB_DEFINE_CREATE(OdDbSpatialFilter, OdDbObject, u"SPATIAL_FILTER")

OdDbSpatialFilter::OdDbSpatialFilter() = default;
OdDbSpatialFilter::~OdDbSpatialFilter() = default;

void OdDbSpatialFilter::setDefinition(const OdDbSpatialFilterDefinition& definition) {
  KIT_FAULT_POINT("OdDbSpatialFilter::setDefinition");
  if (definition.points.length() < 2) {
    throw OdError(eInvalidInput, u"A spatial filter needs at least 2 boundary points");
  }
  for (const OdGePoint2d& point : definition.points) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
      throw OdError(eInvalidInput, u"A spatial filter boundary point is not finite");
    }
  }
  const double length = definition.normal.length();
  // The negated comparison also catches NaN, for which every ordering test is false. An infinite
  // length passes it and needs the second test.
  if (!(length > OdGeTolerances::kNoLength) || !std::isfinite(length)) {
    throw OdError(eInvalidInput, u"A spatial filter needs a non-zero normal");
  }
  if (!std::isfinite(definition.frontClip) || !std::isfinite(definition.backClip)) {
    throw OdError(eInvalidInput, u"A spatial filter clip distance is not finite");
  }
  m_definition = definition;
  // The direction is stored at unit length, so (0, 0, 5) becomes (0, 0, 1). The clip distances are
  // stored as given.
  m_definition.normal = definition.normal / length;
}
