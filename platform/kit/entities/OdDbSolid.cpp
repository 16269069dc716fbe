// Solids, traces and 3D faces.
#include "kit/OdDbSolid.h"

#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"

using namespace kitent;

// Stores four corner points for a solid or trace in the plane coordinates of its normal, and four
// free world points for a face. Indexed access passes one shared range check, and stored
// coordinates are repaired on entry. Both transformations compute every new point in a local array
// first, so a refusal leaves the entity unchanged.
KIT_DB_DEFINE_CREATE(OdDbSolid, OdDbEntity, u"SOLID")
KIT_DB_DEFINE_CREATE(OdDbTrace, OdDbSolid, u"TRACE")
KIT_DB_DEFINE_CREATE(OdDbFace, OdDbEntity, u"3DFACE")

namespace {

// Accepts 0 to 3 and throws eInvalidIndex otherwise, before the caller has stored anything. The
// edge methods also rely on it to keep their shift count valid.
int checkedIndex(int index) {
  if (index < 0 || index > 3) {
    throw OdError(eInvalidIndex);
  }
  return index;
}

}  // namespace

OdDbSolid::OdDbSolid() = default;
OdDbSolid::~OdDbSolid() = default;

void OdDbSolid::getPointAt(int index, OdGePoint3d& point) const { point = m_points[checkedIndex(index)]; }
void OdDbSolid::setPointAt(int index, const OdGePoint3d& point) { m_points[checkedIndex(index)] = finitePoint(point); }
void OdDbSolid::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }
void OdDbSolid::setThickness(double thickness) { m_thickness = finiteOr0(thickness); }

OdResult OdDbSolid::getGeomExtents(OdGeExtents3d& extents) const {
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : m_points) {
    const OdGePoint3d w = ocsToWcs(m_normal, p);
    extents.addPoint(w);
    // A non-zero thickness adds each corner's copy on the extruded side; a negative one extrudes
    // against the normal.
    if (m_thickness != 0.0) {
      extents.addPoint(w + m_normal * m_thickness);
    }
  }
  return eOk;
}

OdResult OdDbSolid::transformBy(const OdGeMatrix3d& matrix) {
  OdGeVector3d x, y;
  ocsAxes(m_normal, x, y);
  const PlanarImage image = planarImage(matrix, m_normal, x);
  if (!image.valid) {
    return eNotApplicable;
  }
  OdGePoint3d moved[4];
  for (int i = 0; i < 4; ++i) {
    moved[i] = wcsToOcs(image.normal, matrix * ocsToWcs(m_normal, m_points[i]));
    if (!isFinite(moved[i])) {
      return eNotApplicable;
    }
  }
  // The elevation of a solid is one value: the points share the z of the first.
  for (int i = 0; i < 4; ++i) {
    // Corners set with different z values are flattened here: z values of 2, 2, 5, 2 under an
    // identity matrix become 2, 2, 2, 2.
    m_points[i] = OdGePoint3d(moved[i].x, moved[i].y, moved[0].z);
  }
  // Must run before m_normal is replaced, because the factor compares the old normal with the new
  // one.
  m_thickness *= normalFactor(matrix, m_normal, image.normal);
  m_normal = image.normal;
  return eOk;
}

OdDbTrace::OdDbTrace() = default;
OdDbTrace::~OdDbTrace() = default;

OdDbFace::OdDbFace() = default;
OdDbFace::~OdDbFace() = default;

void OdDbFace::getVertexAt(int index, OdGePoint3d& point) const { point = m_vertices[checkedIndex(index)]; }
void OdDbFace::setVertexAt(int index, const OdGePoint3d& point) {
  m_vertices[checkedIndex(index)] = finitePoint(point);
}
// Bit i of m_invisible is set when edge i is hidden. Hiding edge 2 turns mask 1 into 5; showing it
// again clears bit value 4 and gives 1.
bool OdDbFace::isEdgeVisibleAt(int index) const { return (m_invisible & (1u << checkedIndex(index))) == 0; }
void OdDbFace::makeEdgeVisibleAt(int index) { m_invisible = OdUInt16(m_invisible & ~(1u << checkedIndex(index))); }
void OdDbFace::makeEdgeInvisibleAt(int index) { m_invisible = OdUInt16(m_invisible | (1u << checkedIndex(index))); }

OdResult OdDbFace::getGeomExtents(OdGeExtents3d& extents) const {
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : m_vertices) {
    extents.addPoint(p);
  }
  return eOk;
}

OdResult OdDbFace::transformBy(const OdGeMatrix3d& matrix) {
  OdGePoint3d moved[4];
  for (int i = 0; i < 4; ++i) {
    moved[i] = matrix * m_vertices[i];
    if (!isFinite(moved[i])) {
      return eNotApplicable;
    }
  }
  // Vertices are committed only after all four proved finite.
  for (int i = 0; i < 4; ++i) {
    m_vertices[i] = moved[i];
  }
  return eOk;
}
