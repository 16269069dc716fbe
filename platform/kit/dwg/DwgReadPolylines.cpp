// The DWG reader's polylines with vertex lists (2D, 3D, polyface and polygon meshes), their vertices and
// face records.
#include "kit/dwg/DwgReader_p.h"

namespace kitdwg::reading {

//! The head of a vertex list: its kind of data, then the first and last vertex and the end marker in the
//! handle stream; the vertices are put in at the end, in the order of their entity chain.
void Reader::polyline2d(Decoded& d) {
  BitReader& b = d.bits;
  const int flags = b.readBS();
  const int curve = b.readBS();
  const double startWidth = b.readBD();
  const double endWidth = b.readBD();
  const double thickness = b.readBT();
  const double elevation = b.readBD();
  const Point3 normal = b.readBE();
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  guard([&] {
    p->setNormal(vec(normal));
    p->setElevation(elevation);
    p->setThickness(thickness);
    p->setDefaultStartWidth(startWidth);
    p->setDefaultEndWidth(endWidth);
    if (flags & 4)
      p->setPolyType(curve == 5 ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly);
    else if (flags & 2)
      p->setPolyType(OdDb::k2dFitCurvePoly);
    if (flags & 1) p->makeClosed();
  });
  vertexList(d, p.get());
}

void Reader::polyline3d(Decoded& d) {
  const int spline = d.bits.readRC();
  const int closed = d.bits.readRC();
  OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
  guard([&] {
    // The curve-fit flags: 1 quadratic, 2 cubic B-spline.
    if (spline & 1)
      p->setPolyType(OdDb::k3dQuadSplinePoly);
    else if (spline & 2)
      p->setPolyType(OdDb::k3dCubicSplinePoly);
    if (closed & 1) p->makeClosed();
  });
  vertexList(d, p.get());
}

void Reader::polyfaceMesh(Decoded& d) {
  (void)d.bits.readBS();  // vertices
  (void)d.bits.readBS();  // faces
  OdDbPolyFaceMeshPtr p = OdDbPolyFaceMesh::createObject();
  vertexList(d, p.get());
}

void Reader::polygonMesh(Decoded& d) {
  BitReader& b = d.bits;
  const int flags = b.readBS();
  const int curve = b.readBS();
  const int m = b.readBS();
  const int n = b.readBS();
  (void)b.readBS();  // surface density in M
  (void)b.readBS();  // and in N
  OdDbPolygonMeshPtr p = OdDbPolygonMesh::createObject();
  p->setMSize(static_cast<OdInt16>(std::clamp(m, 0, 32767)));
  p->setNSize(static_cast<OdInt16>(std::clamp(n, 0, 32767)));
  if (flags & 1) p->makeMClosed();
  if (flags & 32) p->makeNClosed();
  if (flags & 4) {
    p->setPolyMeshType(curve == 5   ? OdDb::kQuadSurfaceMesh
                       : curve == 8 ? OdDb::kBezierSurfaceMesh
                                    : OdDb::kCubicSurfaceMesh);
  }
  vertexList(d, p.get());
}

void Reader::vertexList(Decoded& d, OdDbVertexOwner* owner) {
  if (m_version >= 1018) {
    const std::int32_t count = d.bits.readBL();
    std::vector<std::uint64_t> owned = ownedHandles(d, count);
    placeEntity(owner, d.o);
    m_vertexRuns.push_back({owner, 0, 0, std::move(owned)});
    return;
  }
  const std::uint64_t first = d.h.readH().absolute(d.o.handle);
  const std::uint64_t last = d.h.readH().absolute(d.o.handle);
  placeEntity(owner, d.o);
  m_vertexRuns.push_back({owner, first, last, {}});
}

void Reader::vertex2d(Decoded& d) {
  BitReader& b = d.bits;
  const int flags = b.readRC();
  const Point3 at = b.read3BD();
  double startWidth = b.readBD();
  // A negative start width stands for both widths.
  double endWidth = startWidth < 0 ? -startWidth : b.readBD();
  if (startWidth < 0) startWidth = -startWidth;
  const double bulge = b.readBD();
  const double tangent = b.readBD();
  OdDb2dVertexPtr v = OdDb2dVertex::createObject();
  guard([&] {
    v->setPosition(pt(at));
    v->setStartWidth(startWidth);
    v->setEndWidth(endWidth);
    v->setBulge(bulge);
    if (flags & 2) {
      v->setTangent(tangent);
      v->useTangent();
    }
    if (flags & 16)
      v->setVertexType(OdDb::k2dSplineCtlVertex);
    else if (flags & 8)
      v->setVertexType(OdDb::k2dSplineFitVertex);
    else if (flags & 1)
      v->setVertexType(OdDb::k2dCurveFitVertex);
  });
  placeEntity(v.get(), d.o);
}

//! Vertices of 3D polylines and meshes: flags and a point.
void Reader::vertex3d(Decoded& d) {
  const int flags = d.bits.readRC();
  const Point3 at = d.bits.read3BD();
  OdDb3dPolylineVertexPtr v;
  if (d.o.typeName == "VERTEX_MESH")
    v = OdDbPolygonMeshVertex::createObject();
  else if (d.o.typeName == "VERTEX_PFACE")
    v = OdDbPolyFaceMeshVertex::createObject();
  else
    v = OdDb3dPolylineVertex::createObject();
  guard([&] {
    v->setPosition(pt(at));
    if (d.o.typeName == "VERTEX_3D") {
      if (flags & 16)
        v->setVertexType(OdDb::k3dControlVertex);
      else if (flags & 8)
        v->setVertexType(OdDb::k3dFitVertex);
    }
  });
  placeEntity(v.get(), d.o);
}

void Reader::faceRecord(Decoded& d) {
  OdDbFaceRecordPtr f = OdDbFaceRecord::createObject();
  for (int i = 0; i < 4; ++i) {
    const auto index = static_cast<OdInt16>(d.bits.readBS());
    guard([&] { f->setVertexAt(i, index); });
  }
  placeEntity(f.get(), d.o);
}

}  // namespace kitdwg::reading
