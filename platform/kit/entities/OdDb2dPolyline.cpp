// Heavy polylines and meshes: vertex objects owned by the polyline, extents, transformation and the
// explode of meshes into faces.
#include "kit/OdDbPolyline.h"

#include "kit/OdDbSolid.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/entities/OdDbOwnedIds_p.h"
#include "kit/entities/OdDbPolylineGeom_p.h"

using namespace kitent;

// Keeps heavy polylines and meshes as owner objects whose vertices are separate database objects,
// reached through the id list m_vertices. OdDbVertexOwner supplies appending, iteration and
// visiting, and the derived polylines and meshes open the same list and pick out entries by class.
// A polyface mesh therefore holds both its points and its face records in one list. 2D polylines
// work in the plane given by normal and elevation, while the 3D kinds share the point helpers for
// extents and transformation. Both mesh explodes build their faces through newFace.
KIT_DB_DEFINE_CREATE(OdDb2dVertex, OdDbEntity, u"VERTEX")
KIT_RX_DEFINE_MEMBERS(OdDbVertexOwner, OdDbEntity)
KIT_DB_DEFINE_CREATE(OdDb2dPolyline, OdDbVertexOwner, u"POLYLINE")
KIT_DB_DEFINE_CREATE(OdDb3dPolylineVertex, OdDbEntity, u"VERTEX")
KIT_DB_DEFINE_CREATE(OdDb3dPolyline, OdDbVertexOwner, u"POLYLINE")
KIT_DB_DEFINE_CREATE(OdDbPolyFaceMeshVertex, OdDb3dPolylineVertex, u"VERTEX")
KIT_DB_DEFINE_CREATE(OdDbFaceRecord, OdDbEntity, u"VERTEX")
KIT_DB_DEFINE_CREATE(OdDbPolyFaceMesh, OdDbVertexOwner, u"POLYLINE")
KIT_DB_DEFINE_CREATE(OdDbPolygonMeshVertex, OdDb3dPolylineVertex, u"VERTEX")
KIT_DB_DEFINE_CREATE(OdDbPolygonMesh, OdDbVertexOwner, u"POLYLINE")
KIT_DB_DEFINE_CREATE(OdDbSequenceEnd, OdDbEntity, u"SEQEND")

namespace {

// Gives 0 for a negative, infinite or NaN width, so the width setters here store a finite value
// that is not negative.
double width(double w) noexcept { return std::isfinite(w) && w > 0.0 ? w : 0.0; }

// Opens the ids in list order and keeps those that cast to T. An id that yields no object, or one
// of another class, is left out silently, so a position in the result can differ from the position
// in the id list. That filter is how polyface code separates vertices from face records.
template <class T>
std::vector<OdSmartPtr<T>> openAll(const std::vector<OdDbObjectId>& ids) {
  std::vector<OdSmartPtr<T>> out;
  for (const OdDbObjectId& id : ids) {
    if (OdSmartPtr<T> v = T::cast(id.openObject(OdDb::kForWrite, false))) {
      out.push_back(v);
    }
  }
  return out;
}

}  // namespace

// ---- 2D vertices ----

OdDb2dVertex::OdDb2dVertex() = default;
OdDb2dVertex::~OdDb2dVertex() = default;
// A value outside the enumerator range falls back to the plain vertex type instead of being
// refused. The test relies on the enumerators being contiguous and in order, as do the other type
// setters here.
void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type) {
  m_type = type >= OdDb::k2dVertex && type <= OdDb::k2dCurveFitVertex ? type : OdDb::k2dVertex;
}
void OdDb2dVertex::setPosition(const OdGePoint3d& position) { m_position = finitePoint(position); }
void OdDb2dVertex::setBulge(double bulge) { m_bulge = finiteOr0(bulge); }
void OdDb2dVertex::setStartWidth(double w) { m_startWidth = width(w); }
void OdDb2dVertex::setEndWidth(double w) { m_endWidth = width(w); }
void OdDb2dVertex::setTangent(double angle) { m_tangent = finiteOr0(angle); }

// ---- vertex owners ----

OdDbVertexOwner::OdDbVertexOwner() = default;
OdDbVertexOwner::~OdDbVertexOwner() = default;
OdDbObjectIteratorPtr OdDbVertexOwner::vertexIterator() const { return OdDbOwnedIdsIterator::make(m_vertices); }
// The new id goes into m_vertices, the list that iteration, extents, transformation and explode
// read, so append order is the vertex order. For meshes that order also gives the numbering that
// faces refer to.
OdDbObjectId OdDbVertexOwner::appendOwnedVertex(OdDbEntity* vertex) { return appendOwned(*this, vertex, m_vertices); }
void OdDbVertexOwner::forEachSubEntity(const std::function<void(OdDbEntity&)>& visit) const {
  forEachOwned(m_vertices, visit);
}

// ---- 2D polylines ----

OdDb2dPolyline::OdDb2dPolyline() = default;
OdDb2dPolyline::~OdDb2dPolyline() = default;
void OdDb2dPolyline::setPolyType(OdDb::Poly2dType type) {
  m_type = type >= OdDb::k2dSimplePoly && type <= OdDb::k2dCubicSplinePoly ? type : OdDb::k2dSimplePoly;
}
void OdDb2dPolyline::setElevation(double elevation) { m_elevation = finiteOr0(elevation); }
void OdDb2dPolyline::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }
void OdDb2dPolyline::setThickness(double thickness) { m_thickness = finiteOr0(thickness); }
void OdDb2dPolyline::setDefaultStartWidth(double w) { m_startWidth = width(w); }
void OdDb2dPolyline::setDefaultEndWidth(double w) { m_endWidth = width(w); }

// Builds the outline from each vertex's x, y and bulge; the height comes from m_elevation, not
// from the vertex z. Spline control vertices are skipped because they shape the curve without
// lying on it.
OdResult OdDb2dPolyline::getGeomExtents(OdGeExtents3d& extents) const {
  std::vector<BulgeVertex> vertices;
  for (const OdDb2dVertexPtr& v : openAll<OdDb2dVertex>(m_vertices)) {
    if (v->vertexType() != OdDb::k2dSplineCtlVertex) {
      vertices.push_back({OdGePoint2d(v->position().x, v->position().y), v->bulge()});
    }
  }
  // With no usable vertex the caller's extents are left untouched.
  if (vertices.empty()) {
    return eNotApplicable;
  }
  extents = bulgePolylineExtents(vertices, m_closed, m_normal, m_elevation);
  return eOk;
}

// Only a conformal image of the plane is accepted: under unequal scaling a bulge arc would become
// an elliptical one, which a bulge cannot express. The refusal comes before anything is modified.
OdResult OdDb2dPolyline::transformBy(const OdGeMatrix3d& matrix) {
  OdGeVector3d x, y;
  ocsAxes(m_normal, x, y);
  const PlanarImage image = planarImage(matrix, m_normal, x);
  if (!image.valid || !isConformal(image)) {
    return eNotApplicable;
  }
  const double scale = image.x.length();
  // Takes a point from the old plane coordinates through world space into the new plane
  // coordinates. It reads m_normal by reference, so m_normal must keep its old value until the
  // last call of map.
  auto map = [&](const OdGePoint3d& p) { return wcsToOcs(image.normal, matrix * ocsToWcs(m_normal, p)); };
  // The plane stays flat, so one mapped point gives the new elevation for the whole polyline. It
  // is held in a local because the loop below still needs the old m_elevation.
  const double elevation = map(OdGePoint3d(0, 0, m_elevation)).z;
  for (const OdDb2dVertexPtr& v : openAll<OdDb2dVertex>(m_vertices)) {
    const OdGePoint3d p = map(OdGePoint3d(v->position().x, v->position().y, m_elevation));
    // The z is dropped since the polyline's elevation carries the height for all its vertices.
    v->setPosition(OdGePoint3d(p.x, p.y, 0.0));
    v->setStartWidth(v->startWidth() * scale);
    v->setEndWidth(v->endWidth() * scale);
  }
  // From here the owner's own fields change. The thickness factor needs the old normal, so
  // m_normal is replaced last.
  m_elevation = finiteOr0(elevation);
  m_startWidth *= scale;
  m_endWidth *= scale;
  m_thickness *= normalFactor(matrix, m_normal, image.normal);
  m_normal = image.normal;
  return eOk;
}

// ---- 3D polylines and their vertices ----

OdDb3dPolylineVertex::OdDb3dPolylineVertex() = default;
OdDb3dPolylineVertex::~OdDb3dPolylineVertex() = default;
void OdDb3dPolylineVertex::setPosition(const OdGePoint3d& position) { m_position = finitePoint(position); }
void OdDb3dPolylineVertex::setVertexType(OdDb::Vertex3dType type) {
  m_type = type >= OdDb::k3dSimpleVertex && type <= OdDb::k3dFitVertex ? type : OdDb::k3dSimpleVertex;
}
// The image is tested before it is stored, so a matrix that gives a non-finite point leaves the
// vertex as it was.
OdResult OdDb3dPolylineVertex::transformBy(const OdGeMatrix3d& matrix) {
  const OdGePoint3d p = matrix * m_position;
  if (!isFinite(p)) {
    return eNotApplicable;
  }
  m_position = p;
  return eOk;
}

namespace {

// Serves 3D polylines and both mesh kinds, because their vertex classes derive from
// OdDb3dPolylineVertex. Face records do not, so the cast drops them. The extents are reset first,
// and an owner without vertices leaves them reset and returns eNotApplicable.
OdResult pointExtents(const std::vector<OdDbObjectId>& ids, OdGeExtents3d& extents) {
  extents = OdGeExtents3d();
  bool any = false;
  for (const OdDb3dPolylineVertexPtr& v : openAll<OdDb3dPolylineVertex>(ids)) {
    extents.addPoint(v->position());
    any = true;
  }
  return any ? eOk : eNotApplicable;
}

// Works in two passes: every image is checked first, then the vertices are moved. A single pass
// could fail halfway and leave the owner with some vertices moved and others not.
OdResult transformPoints(const std::vector<OdDbObjectId>& ids, const OdGeMatrix3d& matrix) {
  const auto vertices = openAll<OdDb3dPolylineVertex>(ids);
  for (const OdDb3dPolylineVertexPtr& v : vertices) {
    if (!isFinite(matrix * v->position())) {
      return eNotApplicable;
    }
  }
  for (const OdDb3dPolylineVertexPtr& v : vertices) {
    v->transformBy(matrix);
  }
  return eOk;
}

// Makes a four-corner face with the properties of `from`. `corners` needs `count` entries, with
// count at least 1, but `visible` is read at all four positions.
OdDbFacePtr newFace(const OdDbEntity& from, const OdGePoint3d* corners, int count, const bool* visible) {
  OdDbFacePtr face = OdDbFace::createObject();
  face->copyPropertiesFrom(from);
  for (int i = 0; i < 4; ++i) {
    // A face has four corners, so a short list repeats its last point: with count 3, corner 3
    // takes corners[2] and the face becomes a triangle.
    face->setVertexAt(i, corners[i < count ? i : count - 1]);
    if (!visible[i]) {
      face->makeEdgeInvisibleAt(i);
    }
  }
  return face;
}

}  // namespace

OdDb3dPolyline::OdDb3dPolyline() = default;
OdDb3dPolyline::~OdDb3dPolyline() = default;
void OdDb3dPolyline::setPolyType(OdDb::Poly3dType type) {
  m_type = type >= OdDb::k3dSimplePoly && type <= OdDb::k3dCubicSplinePoly ? type : OdDb::k3dSimplePoly;
}
OdResult OdDb3dPolyline::getGeomExtents(OdGeExtents3d& extents) const { return pointExtents(m_vertices, extents); }
OdResult OdDb3dPolyline::transformBy(const OdGeMatrix3d& matrix) { return transformPoints(m_vertices, matrix); }

// ---- polyface meshes ----

OdDbPolyFaceMeshVertex::OdDbPolyFaceMeshVertex() = default;
OdDbPolyFaceMeshVertex::~OdDbPolyFaceMeshVertex() = default;

OdDbFaceRecord::OdDbFaceRecord() = default;
OdDbFaceRecord::~OdDbFaceRecord() = default;
// An index outside 0 to 3 throws eInvalidIndex. The value returned is the stored signed number:
// its size is a 1-based vertex number, a negative sign hides the edge starting there, and 0 means
// no corner.
OdInt16 OdDbFaceRecord::getVertexAt(int index) const {
  if (index < 0 || index > 3) {
    throw OdError(eInvalidIndex);
  }
  return m_indexes[index];
}
void OdDbFaceRecord::setVertexAt(int index, OdInt16 vertexIndex) {
  if (index < 0 || index > 3) {
    throw OdError(eInvalidIndex);
  }
  m_indexes[index] = vertexIndex;
}
// Only the sign counts, so an unused corner with value 0 reports a visible edge. The range check
// is the one in getVertexAt.
bool OdDbFaceRecord::isEdgeVisibleAt(int index) const { return getVertexAt(index) >= 0; }

OdDbPolyFaceMesh::OdDbPolyFaceMesh() = default;
OdDbPolyFaceMesh::~OdDbPolyFaceMesh() = default;

// Counted by opening the whole list on each call, not read from a stored count; keep the result in
// a local when looping.
OdInt16 OdDbPolyFaceMesh::numVertices() const { return OdInt16(openAll<OdDbPolyFaceMeshVertex>(m_vertices).size()); }
OdInt16 OdDbPolyFaceMesh::numFaces() const { return OdInt16(openAll<OdDbFaceRecord>(m_vertices).size()); }

// Turns each usable face record into one face that takes its properties from the record, not from
// the mesh. For example, the indexes 1, -2, 3, 0 give a triangle on the first three vertices with
// its second edge hidden. Records that cannot be used are passed over, and the result is still
// eOk.
OdResult OdDbPolyFaceMesh::explode(OdRxObjectPtrArray& parts) const {
  KIT_FAULT_POINT("OdDbEntity::explode");
  const auto vertices = openAll<OdDbPolyFaceMeshVertex>(m_vertices);
  for (const OdDbFaceRecordPtr& record : openAll<OdDbFaceRecord>(m_vertices)) {
    OdGePoint3d corners[4];
    bool visible[4] = {true, true, true, true};
    int count = 0;
    bool valid = true;
    for (int i = 0; i < 4; ++i) {
      const int index = record->getVertexAt(i);
      // The first 0 ends the corner list, so later indexes in the record are not looked at.
      if (index == 0) {
        break;
      }
      // The index was widened to int, so negating even the lowest 16-bit value cannot overflow. An
      // index past the vertex list discards the whole face, not just this corner.
      const std::size_t k = std::size_t(index < 0 ? -index : index);
      if (k > vertices.size()) {
        valid = false;
        break;
      }
      corners[count] = vertices[k - 1]->position();
      visible[count] = index > 0;
      ++count;
    }
    // Fewer than three corners enclose no area, so such a record makes no face.
    if (valid && count >= 3) {
      parts.append(OdRxObjectPtr(newFace(*record, corners, count, visible).get()));
    }
  }
  return eOk;
}

OdResult OdDbPolyFaceMesh::getGeomExtents(OdGeExtents3d& extents) const { return pointExtents(m_vertices, extents); }
OdResult OdDbPolyFaceMesh::transformBy(const OdGeMatrix3d& matrix) { return transformPoints(m_vertices, matrix); }

// ---- polygon meshes ----

OdDbPolygonMeshVertex::OdDbPolygonMeshVertex() = default;
OdDbPolygonMeshVertex::~OdDbPolygonMeshVertex() = default;

OdDbPolygonMesh::OdDbPolygonMesh() = default;
OdDbPolygonMesh::~OdDbPolygonMesh() = default;

// Treats the vertex list as a grid of m rows with n vertices each, where vertex (i, j) sits at i *
// n + j, and makes one face per cell.
OdResult OdDbPolygonMesh::explode(OdRxObjectPtrArray& parts) const {
  KIT_FAULT_POINT("OdDbEntity::explode");
  const auto vertices = openAll<OdDbPolygonMeshVertex>(m_vertices);
  const int m = m_m;
  const int n = m_n;
  // The grid lookups below have no bounds checks of their own, so the vertex count must match m *
  // n exactly. At least two vertices are needed each way to form a cell.
  if (m < 2 || n < 2 || vertices.size() != std::size_t(m) * std::size_t(n)) {
    return eNotApplicable;
  }
  // A closed direction has one more strip of cells, joining the last line to the first. With m = 3
  // and n = 4, an open mesh gives 2 * 3 = 6 faces, and one closed in both directions gives 3 * 4 =
  // 12.
  const int rows = m_mClosed ? m : m - 1;
  const int columns = m_nClosed ? n : n - 1;
  const bool visible[4] = {true, true, true, true};
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      // The modulo matters only in a closed direction, where the last cell wraps to index 0; in an
      // open one, i + 1 stays below m.
      const int i1 = (i + 1) % m;
      const int j1 = (j + 1) % n;
      // The corners run around the cell, not row by row, or the face would cross itself. With n =
      // 4, cell (0, 0) uses vertices 0, 1, 5 and 4.
      const OdGePoint3d corners[4] = {vertices[i * n + j]->position(), vertices[i * n + j1]->position(),
                                      vertices[i1 * n + j1]->position(), vertices[i1 * n + j]->position()};
      parts.append(OdRxObjectPtr(newFace(*this, corners, 4, visible).get()));
    }
  }
  return eOk;
}

OdResult OdDbPolygonMesh::getGeomExtents(OdGeExtents3d& extents) const { return pointExtents(m_vertices, extents); }
OdResult OdDbPolygonMesh::transformBy(const OdGeMatrix3d& matrix) { return transformPoints(m_vertices, matrix); }

OdDbSequenceEnd::OdDbSequenceEnd() = default;
OdDbSequenceEnd::~OdDbSequenceEnd() = default;
