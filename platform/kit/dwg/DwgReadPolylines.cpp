// The DWG reader's polylines with vertex lists (2D, 3D, polyface and polygon meshes), their vertices and
// face records, each read by its rows (DwgPolylines_p.h).
#include "kit/dwg/DwgReader_p.h"

#include "kit/dwg/DwgPolylines_p.h"

namespace kitdwg::reading {

namespace {

//! The record of `Dwg` (a class of DwgPolylines_p.h) as its rows read it.
template <class Dwg>
typename Dwg::Data readRows(BitReader& b, unsigned version) {
  typename Dwg::Data data;
  readDwgFields<typename Dwg::Data>(b, Dwg::kFields, data, version);
  return data;
}

}  // namespace

//! The head of a vertex list: its rows, then the first and last vertex and the end marker in the handle
//! stream; the vertices are put in at the end, in the order of their entity chain.
void Reader::polyline2d(Decoded& d) {
  const DwgPolylineData data = readRows<Dwg2dPolyline>(d.bits, m_version);
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  guard([&] { Dwg2dPolyline::apply(*p, data); });
  vertexList(d, p.get());
}

void Reader::polyline3d(Decoded& d) {
  const DwgPolylineData data = readRows<Dwg3dPolyline>(d.bits, m_version);
  OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
  guard([&] { Dwg3dPolyline::apply(*p, data); });
  vertexList(d, p.get());
}

void Reader::polyfaceMesh(Decoded& d) {
  const DwgPolylineData data = readRows<DwgPolyFaceMesh>(d.bits, m_version);
  OdDbPolyFaceMeshPtr p = OdDbPolyFaceMesh::createObject();
  DwgPolyFaceMesh::apply(*p, data);
  vertexList(d, p.get());
}

void Reader::polygonMesh(Decoded& d) {
  const DwgPolylineData data = readRows<DwgPolygonMesh>(d.bits, m_version);
  OdDbPolygonMeshPtr p = OdDbPolygonMesh::createObject();
  DwgPolygonMesh::apply(*p, data);
  vertexList(d, p.get());
}

void Reader::vertexList(Decoded& d, OdDbVertexOwner* owner) {
  if (m_version >= 1018) {
    const std::int32_t count = d.bits.readBL();
    std::vector<std::uint64_t> owned = ownedHandles(d, count);
    keepSequenceEnd(d);
    placeEntity(owner, d.o);
    m_vertexRuns.push_back({owner, 0, 0, std::move(owned)});
    return;
  }
  const std::uint64_t first = d.h.readH().absolute(d.o.handle);
  const std::uint64_t last = d.h.readH().absolute(d.o.handle);
  keepSequenceEnd(d);
  placeEntity(owner, d.o);
  m_vertexRuns.push_back({owner, first, last, {}});
}

void Reader::vertex2d(Decoded& d) {
  const DwgVertexData data = readRows<Dwg2dVertex>(d.bits, m_version);
  OdDb2dVertexPtr v = OdDb2dVertex::createObject();
  guard([&] { Dwg2dVertex::apply(*v, data); });
  placeEntity(v.get(), d.o);
}

//! A vertex of a 3D polyline or of a mesh, by the object's type.
template <class Dwg>
void Reader::vertexOf(Decoded& d) {
  const DwgVertexData data = readRows<Dwg>(d.bits, m_version);
  OdSmartPtr<typename Dwg::Entity> v = Dwg::Entity::createObject();
  guard([&] { Dwg::apply(*v, data); });
  placeEntity(v.get(), d.o);
}

void Reader::vertex3d(Decoded& d) {
  if (d.o.typeName == "VERTEX_MESH")
    vertexOf<DwgPolygonMeshVertex>(d);
  else if (d.o.typeName == "VERTEX_PFACE")
    vertexOf<DwgPolyFaceMeshVertex>(d);
  else
    vertexOf<Dwg3dVertex>(d);
}

void Reader::faceRecord(Decoded& d) {
  const DwgFaceRecord::Data data = readRows<DwgFaceRecord>(d.bits, m_version);
  OdDbFaceRecordPtr f = OdDbFaceRecord::createObject();
  guard([&] { DwgFaceRecord::apply(*f, data); });
  placeEntity(f.get(), d.o);
}

}  // namespace kitdwg::reading
