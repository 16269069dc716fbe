// Points.
#include "kit/OdDbPoint.h"

#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"

using namespace kitent;

// Keeps position, rotation, normal and thickness usable by passing what the setters receive
// through finitePoint, finiteOr0 or repairNormal, and carries the four through a transform
// together.
KIT_DB_DEFINE_CREATE(OdDbPoint, OdDbEntity, u"POINT")

OdDbPoint::OdDbPoint() = default;
OdDbPoint::~OdDbPoint() = default;

void OdDbPoint::setPosition(const OdGePoint3d& position) { m_position = finitePoint(position); }
void OdDbPoint::setEcsRotation(double angle) { m_ecsRotation = finiteOr0(angle); }
void OdDbPoint::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }
void OdDbPoint::setThickness(double thickness) { m_thickness = finiteOr0(thickness); }

OdResult OdDbPoint::getGeomExtents(OdGeExtents3d& extents) const {
  extents = OdGeExtents3d(m_position, m_position);
  return eOk;
}

OdResult OdDbPoint::transformBy(const OdGeMatrix3d& matrix) {
  const OdGePoint3d position = matrix * m_position;
  const OdGeVector3d direction = ocsDirection(m_normal, m_ecsRotation);
  const PlanarImage image = planarImage(matrix, m_normal, direction);
  // Both checks precede the first assignment, so a refused transform leaves the point unchanged.
  if (!isFinite(position) || !image.valid) {
    return eNotApplicable;
  }
  m_position = position;
  // Still reads the old m_normal, so it must run before the next line; the angle below is measured
  // against the new normal.
  m_thickness *= normalFactor(matrix, m_normal, image.normal);
  m_normal = image.normal;
  m_ecsRotation = ocsAngle(m_normal, image.x);
  return eOk;
}
