// Leaders, feature-control frames and multileaders.
#include "kit/OdDbLeader.h"

#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"

using namespace kitent;

KIT_DB_DEFINE_CREATE(OdDbLeader, OdDbEntity, u"LEADER")
KIT_DB_DEFINE_CREATE(OdDbFcf, OdDbEntity, u"TOLERANCE")
KIT_DB_DEFINE_CREATE(OdDbMLeader, OdDbEntity, u"MULTILEADER")

OdDbLeader::OdDbLeader() = default;
OdDbLeader::~OdDbLeader() = default;

OdGePoint3d OdDbLeader::vertexAt(int index) const {
  if (index < 0 || index >= numVertices()) {
    throw OdError(eInvalidIndex);
  }
  return m_vertices[unsigned(index)];
}
void OdDbLeader::setVertexAt(int index, const OdGePoint3d& point) {
  if (index < 0 || index >= numVertices()) {
    throw OdError(eInvalidIndex);
  }
  m_vertices[unsigned(index)] = finitePoint(point);
}
bool OdDbLeader::appendVertex(const OdGePoint3d& point) {
  m_vertices.append(finitePoint(point));
  return true;
}
void OdDbLeader::removeLastVertex() {
  if (!m_vertices.isEmpty()) {
    m_vertices.removeLast();
  }
}
void OdDbLeader::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }

OdResult OdDbLeader::getGeomExtents(OdGeExtents3d& extents) const {
  if (m_vertices.isEmpty()) {
    return eNotApplicable;
  }
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : m_vertices) {
    extents.addPoint(p);
  }
  return eOk;
}

OdResult OdDbLeader::transformBy(const OdGeMatrix3d& matrix) {
  OdGePoint3dArray moved = m_vertices;
  for (OdGePoint3d& p : moved) {
    p = matrix * p;
    if (!isFinite(p)) {
      return eNotApplicable;
    }
  }
  const PlanarImage image = planarImage(matrix, m_normal, ocsDirection(m_normal, 0.0));
  if (!image.valid) {
    return eNotApplicable;
  }
  m_vertices = moved;
  m_normal = image.normal;
  return eOk;
}

OdDbFcf::OdDbFcf() = default;
OdDbFcf::~OdDbFcf() = default;
void OdDbFcf::setLocation(const OdGePoint3d& location) { m_location = finitePoint(location); }
void OdDbFcf::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }
void OdDbFcf::setDirection(const OdGeVector3d& direction) {
  const double length = isFinite(direction) ? direction.length() : 0.0;
  m_direction = length > 1e-12 ? direction / length : OdGeVector3d::kXAxis;
}

OdResult OdDbFcf::transformBy(const OdGeMatrix3d& matrix) {
  const OdGePoint3d location = matrix * m_location;
  const PlanarImage image = planarImage(matrix, m_normal, m_direction);
  if (!image.valid || !isFinite(location)) {
    return eNotApplicable;
  }
  m_location = location;
  m_normal = image.normal;
  m_direction = image.x / image.x.length();
  return eOk;
}

OdDbMLeader::OdDbMLeader() = default;
OdDbMLeader::~OdDbMLeader() = default;
void OdDbMLeader::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }
OdResult OdDbMLeader::explode(OdRxObjectPtrArray&) const {
  KIT_FAULT_POINT("OdDbEntity::explode");
  return eNotImplementedYet;
}
