// Lines, construction lines and rays.
#include "kit/OdDbLine.h"

#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/ge/OdGeTolerances_p.h"

using namespace kitent;

// Keeps the geometry of finite lines, infinite lines and rays, filtering input in the setters and
// moving it by matrix. Each transformBy computes its results in locals and assigns members only
// after its checks pass, so a rejected matrix leaves the entity unchanged. OdDbRay registers
// OdDbXline as its parent class.
KIT_DB_DEFINE_CREATE(OdDbLine, OdDbEntity, u"LINE")
KIT_DB_DEFINE_CREATE(OdDbXline, OdDbEntity, u"XLINE")
KIT_DB_DEFINE_CREATE(OdDbRay, OdDbXline, u"RAY")

OdDbLine::OdDbLine() = default;
OdDbLine::~OdDbLine() = default;

void OdDbLine::setStartPoint(const OdGePoint3d& point) { m_start = finitePoint(point); }
void OdDbLine::setEndPoint(const OdGePoint3d& point) { m_end = finitePoint(point); }
void OdDbLine::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }
void OdDbLine::setThickness(double thickness) { m_thickness = finiteOr0(thickness); }

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& extents) const {
  extents = OdGeExtents3d(m_start, m_end);
  if (m_thickness != 0.0) {
    extents.addPoint(m_start + m_normal * m_thickness);
    extents.addPoint(m_end + m_normal * m_thickness);
  }
  return eOk;
}

OdResult OdDbLine::transformBy(const OdGeMatrix3d& matrix) {
  const OdGePoint3d start = matrix * m_start;
  const OdGePoint3d end = matrix * m_end;
  // Must be taken before the members are overwritten, since it carries the old normal and
  // thickness through the matrix together.
  const OdGeVector3d extrusion = matrix * (m_normal * m_thickness);
  const OdGeVector3d normal = matrix * m_normal;
  if (!isFinite(start) || !isFinite(end) || !isFinite(normal)) {
    return eNotApplicable;
  }
  m_start = start;
  m_end = end;
  m_normal = repairNormal(normal);
  // Projecting on the new normal keeps the sign right: mirroring z turns normal (0,0,1) with
  // thickness 2 into extrusion (0,0,-2) and normal (0,0,-1), so the thickness stays 2.
  m_thickness = extrusion.dotProduct(m_normal);
  return eOk;
}

OdDbXline::OdDbXline() = default;
OdDbXline::~OdDbXline() = default;

void OdDbXline::setBasePoint(const OdGePoint3d& point) { m_base = finitePoint(point); }

void OdDbXline::setUnitDir(const OdGeVector3d& direction) {
  KIT_FAULT_POINT("OdDbXline::setUnitDir");
  const double length = isFinite(direction) ? direction.length() : 0.0;
  // The negated comparison also rejects NaN, and isfinite catches a length that overflowed from
  // huge finite components. (3,4,0) passes and is stored as (0.6,0.8,0).
  if (!(length > OdGeTolerances::kNoLength) || !std::isfinite(length)) {
    throw OdError(eInvalidInput);
  }
  m_direction = direction / length;
}

OdResult OdDbXline::getGeomExtents(OdGeExtents3d&) const { return eNotApplicable; }

OdResult OdDbXline::transformBy(const OdGeMatrix3d& matrix) {
  const OdGePoint3d base = matrix * m_base;
  const OdGeVector3d direction = matrix * m_direction;
  const double length = direction.length();
  if (!isFinite(base) || !(length > OdGeTolerances::kNoLength) || !std::isfinite(length)) {
    return eNotApplicable;
  }
  m_base = base;
  m_direction = direction / length;
  return eOk;
}

OdDbRay::OdDbRay() = default;
OdDbRay::~OdDbRay() = default;
