// Circles and arcs: extents from the coordinate extremes inside the sweep, transformation by the
// planar rule (a mirror flips the normal and keeps the arc counter-clockwise about it).
#include "kit/OdDbCircle.h"

#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"

using namespace kitent;

// Describes a circle by centre, radius, normal and thickness, and an arc as a circle with two
// angles measured in the plane of the normal. Both build their extents from the plane's axes
// scaled by the radius, sweeping a full turn or only the arc's part. The arc leaves centre, radius
// and normal to the circle's transformBy and then measures its own angles again in the new plane.
KIT_DB_DEFINE_CREATE(OdDbCircle, OdDbEntity, u"CIRCLE")
KIT_DB_DEFINE_CREATE(OdDbArc, OdDbCircle, u"ARC")

OdDbCircle::OdDbCircle() = default;
OdDbCircle::~OdDbCircle() = default;

void OdDbCircle::setCenter(const OdGePoint3d& center) { m_center = finitePoint(center); }
void OdDbCircle::setRadius(double radius) { m_radius = nonNegative(radius); }
void OdDbCircle::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }
void OdDbCircle::setThickness(double thickness) { m_thickness = finiteOr0(thickness); }

OdResult OdDbCircle::getGeomExtents(OdGeExtents3d& extents) const {
  OdGeVector3d x, y;
  ocsAxes(m_normal, x, y);
  extents = OdGeExtents3d();
  addEllipseArcExtents(extents, m_center, x * m_radius, y * m_radius, 0.0, kTwoPi);
  // Thickness extrudes the curve along the normal, so the box around the two end outlines also
  // holds the wall between them. A negative thickness works the same way, to the other side.
  if (m_thickness != 0.0) {
    OdGeExtents3d top;
    addEllipseArcExtents(top, m_center + m_normal * m_thickness, x * m_radius, y * m_radius, 0.0, kTwoPi);
    extents.addExt(top);
  }
  return eOk;
}

// Refuses an image that is not conformal, because the result would be an ellipse. All checks
// precede the first assignment, so a refusal leaves the circle unchanged.
OdResult OdDbCircle::transformBy(const OdGeMatrix3d& matrix) {
  OdGeVector3d x, y;
  ocsAxes(m_normal, x, y);
  const PlanarImage image = planarImage(matrix, m_normal, x);
  const OdGePoint3d center = matrix * m_center;
  if (!image.valid || !isConformal(image) || !isFinite(center)) {
    return eNotApplicable;
  }
  m_center = center;
  m_radius *= image.x.length();
  // Needs the old normal next to the new one, so it stands before m_normal is replaced.
  m_thickness *= normalFactor(matrix, m_normal, image.normal);
  m_normal = image.normal;
  return eOk;
}

OdDbArc::OdDbArc() = default;
OdDbArc::~OdDbArc() = default;

void OdDbArc::setStartAngle(double angle) { m_startAngle = normalizeAngle(angle); }
void OdDbArc::setEndAngle(double angle) { m_endAngle = normalizeAngle(angle); }

OdGePoint3d OdDbArc::startPoint() const { return m_center + ocsDirection(m_normal, m_startAngle) * m_radius; }
OdGePoint3d OdDbArc::endPoint() const { return m_center + ocsDirection(m_normal, m_endAngle) * m_radius; }

OdResult OdDbArc::getGeomExtents(OdGeExtents3d& extents) const {
  OdGeVector3d x, y;
  ocsAxes(m_normal, x, y);
  double end = m_endAngle;
  // Gives the sweep an end above its start: 350 to 10 degrees becomes 350 to 370. Equal angles
  // become a full turn.
  if (end <= m_startAngle) {
    end += kTwoPi;
  }
  extents = OdGeExtents3d();
  addEllipseArcExtents(extents, m_center, x * m_radius, y * m_radius, m_startAngle, end);
  if (m_thickness != 0.0) {
    OdGeExtents3d top;
    addEllipseArcExtents(top, m_center + m_normal * m_thickness, x * m_radius, y * m_radius, m_startAngle, end);
    extents.addExt(top);
  }
  return eOk;
}

OdResult OdDbArc::transformBy(const OdGeMatrix3d& matrix) {
  // The end directions are taken before the base call, which replaces the normal that the old
  // angles refer to.
  const OdGeVector3d startDir = ocsDirection(m_normal, m_startAngle);
  const OdGeVector3d endDir = ocsDirection(m_normal, m_endAngle);
  const OdResult result = OdDbCircle::transformBy(matrix);
  // On a refusal the angles stay as they were, matching the circle data the base left alone.
  if (result != eOk) {
    return result;
  }
  // The images of the end directions, measured in the new frame; with the normal taken as x' × y' the
  // sweep stays counter-clockwise.
  m_startAngle = ocsAngle(m_normal, matrix * startDir);
  // Mirroring x on an arc from +X to +Y about +Z gives ends at -X and +Y and the normal -Z, about
  // which that sweep is again counter-clockwise; start and end need no swap.
  m_endAngle = ocsAngle(m_normal, matrix * endDir);
  return eOk;
}
