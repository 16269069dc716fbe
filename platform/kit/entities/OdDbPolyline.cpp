// Lightweight polylines: vertex storage with the width rule, exact extents with bulge arcs, the planar
// transformation and the conversion from a plain 2D polyline that keeps the handle.
#include "kit/OdDbPolyline.h"

#include "kit/OdDbDatabase.h"
#include "kit/db/OdDbDatabaseImpl_p.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/entities/OdDbPolylineGeom_p.h"

using namespace kitent;

// Holds vertices as plain values in the plane given by m_normal and m_elevation, and converts to
// WCS when 3D points or extents are asked for. Index access goes through vertex(), which throws
// eInvalidIndex, and values that are not finite are replaced on entry by the setters. transformBy
// and convertFrom do their checks on local copies first, so a refusal leaves the polyline
// unchanged. When the identity is taken over as well, convertFrom finishes with handOver, which
// swaps the object behind an existing stub.
KIT_DB_DEFINE_CREATE(OdDbPolyline, OdDbEntity, u"LWPOLYLINE")

void OdDbDatabaseImpl::handOver(OdDbObject* from, OdDbObject* to) {
  // The stub stays and its object changes, which is how the handle survives. `to` must not have a
  // stub yet, since its m_stub is overwritten. The release comes last because it may drop the
  // final reference to `from`, whose owner id is read before that.
  OdDbStub* stub = from->m_stub;
  to->addRef();  // the stub's reference
  stub->object = to;
  to->m_stub = stub;
  to->m_ownerId = from->m_ownerId;
  from->m_stub = nullptr;
  from->release();  // the stub's former reference
}

OdDbPolyline::OdDbPolyline() = default;
OdDbPolyline::~OdDbPolyline() = default;

const OdDbPolyline::Vertex& OdDbPolyline::vertex(unsigned int index) const {
  if (index >= m_vertices.size()) {
    throw OdError(eInvalidIndex);
  }
  return m_vertices[index];
}
OdDbPolyline::Vertex& OdDbPolyline::vertex(unsigned int index) {
  if (index >= m_vertices.size()) {
    throw OdError(eInvalidIndex);
  }
  return m_vertices[index];
}

namespace {

// A negative, infinite or NaN width becomes 0, which hasWidth counts as no width.
double width(double w) noexcept { return std::isfinite(w) && w > 0.0 ? w : 0.0; }

}  // namespace

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const { point = vertex(index).point; }

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint3d& point) const {
  const OdGePoint2d& p = vertex(index).point;
  point = ocsToWcs(m_normal, OdGePoint3d(p.x, p.y, m_elevation));
}

void OdDbPolyline::setPointAt(unsigned int index, const OdGePoint2d& point) {
  vertex(index).point = OdGePoint2d(finiteOr0(point.x), finiteOr0(point.y));
}
double OdDbPolyline::getBulgeAt(unsigned int index) const { return vertex(index).bulge; }
void OdDbPolyline::setBulgeAt(unsigned int index, double bulge) { vertex(index).bulge = finiteOr0(bulge); }
void OdDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  const Vertex& v = vertex(index);
  startWidth = v.startWidth;
  endWidth = v.endWidth;
}
void OdDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  Vertex& v = vertex(index);
  v.startWidth = width(startWidth);
  v.endWidth = width(endWidth);
}
OdInt32 OdDbPolyline::getVertexIdentifierAt(unsigned int index) const { return vertex(index).identifier; }

void OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth, OdInt32 vertexIdentifier) {
  // An index equal to the vertex count is allowed and appends: with 3 vertices, 3 is valid and 4
  // throws.
  if (index > m_vertices.size()) {
    throw OdError(eInvalidIndex);
  }
  Vertex v;
  v.point = OdGePoint2d(finiteOr0(point.x), finiteOr0(point.y));
  v.bulge = finiteOr0(bulge);
  v.startWidth = width(startWidth);
  v.endWidth = width(endWidth);
  v.identifier = vertexIdentifier;
  m_vertices.insert(m_vertices.begin() + index, v);
}

void OdDbPolyline::removeVertexAt(unsigned int index) {
  // Called for its range check alone, because erasing at or past the end is undefined.
  vertex(index);
  m_vertices.erase(m_vertices.begin() + index);
}

void OdDbPolyline::reset(bool reuse, unsigned int numVerts) {
  if (!reuse) {
    // Without reuse the list ends up empty with room reserved, so the vertices still have to be
    // added. With reuse the first numVerts stay, and a list that is already shorter is not
    // extended.
    m_vertices.clear();
    m_vertices.reserve(numVerts);
  } else if (numVerts < m_vertices.size()) {
    m_vertices.resize(numVerts);
  }
}

bool OdDbPolyline::hasWidth() const noexcept {
  for (const Vertex& v : m_vertices) {
    if (v.startWidth != 0.0 || v.endWidth != 0.0) {
      return true;
    }
  }
  return false;
}

bool OdDbPolyline::hasBulges() const noexcept {
  for (const Vertex& v : m_vertices) {
    if (v.bulge != 0.0) {
      return true;
    }
  }
  return false;
}

void OdDbPolyline::setConstantWidth(double w) {
  m_constantWidth = width(w);
  // Overwrites the widths of the present vertices; one added later takes the widths given to
  // addVertexAt.
  for (Vertex& v : m_vertices) {
    v.startWidth = v.endWidth = m_constantWidth;
  }
}

void OdDbPolyline::setElevation(double elevation) { m_elevation = finiteOr0(elevation); }
void OdDbPolyline::setNormal(const OdGeVector3d& normal) { m_normal = repairNormal(normal); }
void OdDbPolyline::setThickness(double thickness) { m_thickness = finiteOr0(thickness); }

OdResult OdDbPolyline::getGeomExtents(OdGeExtents3d& extents) const {
  if (m_vertices.empty()) {
    return eNotApplicable;
  }
  std::vector<BulgeVertex> vertices;
  vertices.reserve(m_vertices.size());
  for (const Vertex& v : m_vertices) {
    vertices.push_back({v.point, v.bulge});
  }
  extents = bulgePolylineExtents(vertices, m_closed, m_normal, m_elevation);
  // The extrusion is covered by the union of the base box and its shifted copy: a box from (0,0,0)
  // to (2,1,0) with normal Z and thickness 3 grows to (2,1,3).
  if (m_thickness != 0.0) {
    OdGeExtents3d top = extents;
    top.transformBy(OdGeMatrix3d::translation(m_normal * m_thickness));
    extents.addExt(top);
  }
  return eOk;
}

OdResult OdDbPolyline::transformBy(const OdGeMatrix3d& matrix) {
  OdGeVector3d x, y;
  ocsAxes(m_normal, x, y);
  const PlanarImage image = planarImage(matrix, m_normal, x);
  // A bulge describes a circular arc, which a non-uniform scale in the plane would turn into an
  // elliptical one that a vertex cannot store.
  if (!image.valid || !isConformal(image)) {
    return eNotApplicable;
  }
  std::vector<Vertex> moved = m_vertices;
  double elevation = m_elevation;
  for (std::size_t i = 0; i < moved.size(); ++i) {
    const OdGePoint3d p = wcsToOcs(
        image.normal, matrix * ocsToWcs(m_normal, OdGePoint3d(moved[i].point.x, moved[i].point.y, m_elevation)));
    if (!isFinite(p)) {
      return eNotApplicable;
    }
    moved[i].point = OdGePoint2d(p.x, p.y);
    // One elevation serves the whole polyline. Points of one plane land in one plane, so the first
    // vertex's z holds for the others too.
    if (i == 0) {
      elevation = p.z;
    }
  }
  // Without vertices, the plane's own origin point supplies the elevation.
  if (moved.empty()) {
    elevation = wcsToOcs(image.normal, matrix * ocsToWcs(m_normal, OdGePoint3d(0, 0, m_elevation))).z;
  }
  // Widths are lengths and scale with the image of the x axis, so factor 2 turns 0.5 into 1. The
  // bulge stays, as it depends on the arc's angle and not on its size.
  const double scale = image.x.length();
  for (Vertex& v : moved) {
    v.startWidth *= scale;
    v.endWidth *= scale;
  }
  m_vertices = std::move(moved);
  m_constantWidth *= scale;
  m_elevation = finiteOr0(elevation);
  // Needs the old normal, so m_normal is replaced after it.
  m_thickness *= normalFactor(matrix, m_normal, image.normal);
  m_normal = image.normal;
  return eOk;
}

OdResult OdDbPolyline::convertFrom(OdDbEntity* source, bool transferId) {
  OdDb2dPolyline* poly =
      source != nullptr && source->isKindOf(OdDb2dPolyline::desc()) ? static_cast<OdDb2dPolyline*>(source) : nullptr;
  // Taking over the identity needs a source that has an id and a target that has none.
  if (poly == nullptr || poly->polyType() != OdDb::k2dSimplePoly || (transferId && poly->objectId().isNull()) ||
      (transferId && !objectId().isNull())) {
    return eNotApplicable;
  }
  std::vector<OdDb2dVertexPtr> vertices;
  for (const OdDbObjectId& id : poly->vertexIds()) {
    OdDbObjectPtr object = id.openObject(OdDb::kForRead, false);
    if (!object) {
      continue;  // erased vertices are not part of the shape
    }
    OdDb2dVertexPtr v = OdDb2dVertex::cast(object);
    if (!v || v->vertexType() != OdDb::k2dVertex) {
      // A vertex of another type refuses the whole conversion; nothing in this polyline has been
      // changed yet.
      return eNotApplicable;
    }
    vertices.push_back(v);
  }
  std::vector<Vertex> converted;
  for (const OdDb2dVertexPtr& v : vertices) {
    Vertex out;
    out.point = OdGePoint2d(v->position().x, v->position().y);
    out.bulge = v->bulge();
    out.startWidth = v->startWidth();
    out.endWidth = v->endWidth();
    out.identifier = v->vertexIdentifier();
    converted.push_back(out);
  }
  copyPropertiesFrom(*poly);
  m_vertices = std::move(converted);
  m_closed = poly->isClosed();
  m_elevation = poly->elevation();
  m_normal = poly->normal();
  m_thickness = poly->thickness();
  m_constantWidth = 0.0;
  if (transferId) {
    // Read before the swap, while the source still has its stub.
    OdResBufPtr xdata = poly->xData();
    const OdDbObjectId dictionary = poly->extensionDictionary();
    // handOver releases the stub's reference to the source, so both objects are held until the
    // block ends.
    OdDbPolylinePtr keep(this);
    OdDb2dPolylinePtr old(poly);
    OdDbDatabaseImpl::handOver(poly, this);
    if (xdata) {
      setXDataUnchecked(xdata.get());
    }
    setExtensionDictionary(dictionary);
    // The shape now lives in m_vertices, so the former vertex entities are erased. Without
    // transferId the source keeps them.
    for (const OdDb2dVertexPtr& v : vertices) {
      v->erase(true);
    }
  }
  return eOk;
}
