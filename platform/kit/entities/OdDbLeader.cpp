// Leaders, feature-control frames and multileaders.
#include "kit/OdDbLeader.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSpline.h"
#include "kit/OdError.h"
#include "kit/OdFaultPoint.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/ge/OdGeTolerances_p.h"

#include <vector>

using namespace kitent;

// Stores the geometry of leaders, tolerance frames and multileaders, repairs degenerate input in
// the setters, and moves leaders and frames by a matrix. Leader vertices and the frame location
// are world points, while the normal gives the plane in which arrowheads and frame axes are built.
// Transforms compute and check their results first and write the members last, so a refused matrix
// changes nothing. A leader can also be broken up into an arrowhead plus a spline or line
// segments.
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
  // Removing from an empty leader does nothing, unlike the indexed methods, which throw.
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

// Moves a copy of the vertices, so a point that turns non-finite halfway leaves the leader as it
// was. Unequal scales are accepted, because the vertices are free points; only a matrix that
// flattens the plane is refused.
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
  m_direction = length > OdGeTolerances::kNoLength ? direction / length : OdGeVector3d::kXAxis;
}

OdResult OdDbFcf::transformBy(const OdGeMatrix3d& matrix) {
  const OdGePoint3d location = matrix * m_location;
  const PlanarImage image = planarImage(matrix, m_normal, m_direction);
  if (!image.valid || !isFinite(location)) {
    return eNotApplicable;
  }
  m_location = location;
  m_normal = image.normal;
  // The length can't be zero here, because a valid image has a cross product above the tolerance.
  // Dividing by it keeps the direction a unit vector, which worldDraw relies on for its
  // measurements.
  m_direction = image.x / image.x.length();
  return eOk;
}

OdDbMLeader::OdDbMLeader() = default;
OdDbMLeader::~OdDbMLeader() = default;
void OdDbMLeader::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }

// Pieces are collected in a local list and appended at the end, so an error while building them
// leaves the caller's array alone. A leader with fewer than two vertices returns eOk and adds
// nothing.
OdResult OdDbLeader::explode(OdRxObjectPtrArray& parts) const {
  KIT_FAULT_POINT("OdDbEntity::explode");
  std::vector<OdDbEntityPtr> made;
  const int n = numVertices();
  if (n >= 2) {
    const OdGePoint3d tip = m_vertices[0];
    const OdGeVector3d along = m_vertices[1] - tip;
    if (m_arrowHead && along.length() > 0.0) {
      const double scale = dimscale() > 0.0 ? dimscale() : 1.0;
      const double size = dimasz() * scale;
      const OdDbObjectId arrowBlock = dimldrblk();
      if (!arrowBlock.isNull()) {
        OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
        insert->setBlockTableRecord(arrowBlock);
        insert->setNormal(m_normal);
        // The vertices are in world coordinates, but the insert takes its position in the OCS of
        // its normal, hence the conversion; the solid's corners need the same.
        insert->setPosition(wcsToOcs(m_normal, tip));
        // Arrow blocks point along +x: turn them from the second vertex towards the tip.
        insert->setRotation(ocsAngle(m_normal, -along));
        if (size > 0.0) {
          insert->setScaleFactors(OdGeScale3d(size, size, size));
        }
        made.push_back(OdDbEntityPtr(insert));
      } else if (size > 0.0) {
        const OdGeVector3d unit = along.normal();
        // One sixth to each side makes the base a third of the length: size 6 gives an arrow 6
        // long and 2 wide.
        const OdGeVector3d side = m_normal.crossProduct(unit).normal() * (size / 6.0);
        const OdGePoint3d base = tip + unit * size;
        OdDbSolidPtr solid = OdDbSolid::createObject();
        solid->setNormal(m_normal);
        solid->setPointAt(0, wcsToOcs(m_normal, tip));
        solid->setPointAt(1, wcsToOcs(m_normal, base + side));
        solid->setPointAt(2, wcsToOcs(m_normal, base - side));
        // Repeats the third corner, which makes the four-point solid a triangle.
        solid->setPointAt(3, wcsToOcs(m_normal, base - side));
        made.push_back(OdDbEntityPtr(solid));
      }
    }
    bool splined = false;
    if (m_splined) {
      OdDbSplinePtr spline = OdDbSpline::createObject();
      try {
        spline->setFitData(m_vertices, 3, 0.0, OdGeVector3d(), OdGeVector3d());
        made.push_back(OdDbEntityPtr(spline));
        // Reached only when the fit data was accepted. After a refusal the flag stays false and
        // the spline is not in the list, so the loop below draws the segments.
        splined = true;
      } catch (const OdError&) {
        // Fit points the spline refuses (all coincident): the straight segments stand in.
      }
    }
    for (int i = 0; !splined && i + 1 < n; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(m_vertices[unsigned(i)]);
      line->setEndPoint(m_vertices[unsigned(i + 1)]);
      made.push_back(OdDbEntityPtr(line));
    }
  }
  for (const OdDbEntityPtr& part : made) {
    part->copyPropertiesFrom(*this);
    parts.append(OdRxObjectPtr(part));
  }
  return eOk;
}
