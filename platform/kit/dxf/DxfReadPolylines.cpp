// The DXF reader's polylines and meshes: LWPOLYLINE, POLYLINE with its vertices up to SEQEND, and the raw
// sequences of the classes kept as data.
#include "kit/dxf/DxfMeshes_p.h"
#include "kit/dxf/DxfPolylines_p.h"
#include "kit/dxf/DxfReader_p.h"

namespace kitdxf::reading {

// Reads LWPOLYLINE from a single object, and POLYLINE as a head followed by VERTEX objects up to
// SEQEND. The head's flags choose the path: meshes go to readMesh, or to readRawSequenceTail when
// the head is very large, and the rest become a 2D or 3D polyline filled by readPolylineVertices.
// Typed vertices are built by vertexOf and appended to the entity placed before them. All paths
// draw on the same tokenizer, so each one has to consume its sequence or push back the group 0
// that ended it.
OdDbEntityPtr Reader::readLwPolyline(Common& c) {
  using Data = DxfLwPolyline::Data;
  Data d;
  readObject(c, true, [&](const Group& g, std::string_view) {
    if (tableGroup<Data>(DxfLwPolyline::kGroups, d, g)) {
      // The count only sizes the list: every vertex takes at least its 10 and 20 groups, so no more is
      // reserved than the object's groups can fill.
      if (g.code == 90 && d.count > 0 && static_cast<std::uint64_t>(d.count) <= m_obj.size() / 2)
        d.vertices.reserve(static_cast<std::size_t>(d.count));
      return true;
    }
    // The number is parsed only when readVertexGroup asks for it, so a group that is not vertex
    // data is never forced through parseDouble.
    return DxfLwPolyline::readVertexGroup(d, g.code, [&] { return parseDouble(g); });
  });
  OdDbPolylinePtr e = make<OdDbPolyline>();
  guard([&] { DxfLwPolyline::apply(*e, d); });
  return e;
}

void Reader::readPolyline(Common& c, OdDbObjectId block) {
  DxfPolylineData d;
  readObject(c, true, [&](const Group& g, std::string_view) {
    if (g.code == 30) {  // an elevation without its point
      d.origin.z = parseDouble(g);
      return true;
    }
    return tableGroup<DxfPolylineData>(Dxf2dPolyline::kGroups, d, g);
  });
  // Bit 16 marks a polygon mesh and bit 64 a polyface mesh.
  if (d.flags & (16 | 64)) {
    // m_obj holds just the head's groups here. From 1,048,576 of them on, the mesh is kept as raw
    // data: `raw` starts with the head, and the tail reader appends the vertices.
    if (m_obj.size() < (1u << 20)) {
      readMesh(c, block, d);
      return;
    }
    std::string raw = rebuildRaw();
    readRawSequenceTail(c, raw, block);
    return;
  }
  const bool is3d = (d.flags & 8) != 0;
  OdDb2dPolylinePtr p2;
  OdDb3dPolylinePtr p3;
  OdDbEntityPtr e;
  if (is3d)
    e = p3 = OdDb3dPolyline::createObject();
  else
    e = p2 = OdDb2dPolyline::createObject();
  guard([&] {
    if (p2)
      Dxf2dPolyline::apply(*p2, d);
    else
      Dxf3dPolyline::apply(*p3, d);
  });
  placeEntity(e.get(), c, block);
  readPolylineVertices(p2.get(), p3.get(), d.startWidth, d.endWidth);
}

void Reader::readPolylineVertices(OdDb2dPolyline* p2, OdDb3dPolyline* p3, double startWidth, double endWidth) {
  Group g;
  while (true) {
    g = m_tok.need();
    if (g.code != 0) bad(g, "Group 0 expected");
    if (g.text == "SEQEND") {
      Common end;
      // SEQEND has groups of its own; they are read and dropped so that the next read starts at
      // the following object.
      readObject(end, true, [](const Group&, std::string_view) { return true; });
      return;
    }
    if (g.text != "VERTEX") {
      // When recovering, a missing SEQEND ends the polyline here: the vertices read so far stay,
      // and the foreign group goes back to be read as the next object.
      if (!m_recover) bad(g, "VERTEX or SEQEND expected");
      m_tok.pushBack();
      return;
    }
    Common vc;
    DxfVertexData d;
    // The head's widths are the defaults for each vertex: with 0.5 and 0.5 in the head, a vertex
    // giving only an end width of 0 tapers from 0.5 to 0.
    d.startWidth = startWidth;
    d.endWidth = endWidth;
    readObject(vc, true,
               [&](const Group& v, std::string_view) { return tableGroup<DxfVertexData>(Dxf2dVertex::kGroups, d, v); });
    if (p2) {
      p2->appendVertex(vertexOf<Dxf2dVertex>(d, vc).get());
    } else {
      p3->appendVertex(vertexOf<Dxf3dVertex>(d, vc).get());
    }
  }
}

// Builds one vertex: its data first, then its place in the database, then the common entity
// properties. Appending it to its owner is left to the caller.
template <class Class>
OdSmartPtr<typename Class::Entity> Reader::vertexOf(const typename Class::Data& d, Common& c) {
  OdSmartPtr<typename Class::Entity> v = Class::Entity::createObject();
  guard([&] { Class::apply(*v, d); });
  add(v.get(), c);
  applyEntity(v.get(), c);
  return v;
}

void Reader::readRawSequenceTail(Common& c, std::string& raw, OdDbObjectId block) {
  Group g;
  while (m_tok.next(g)) {
    if (g.code == 0 && g.text != "VERTEX" && g.text != "SEQEND") {
      m_tok.pushBack();
      break;
    }
    keepRaw(raw, g);
    // The groups of SEQEND belong to the sequence too, so they are copied up to the next group 0,
    // which is pushed back.
    if (g.code == 0 && g.text == "SEQEND") {
      while (m_tok.next(g)) {
        if (g.code == 0) {
          m_tok.pushBack();
          break;
        }
        keepRaw(raw, g);
      }
      break;
    }
    // Vertices kept as raw data never become objects, so their handles are noted here.
    if (g.code == 5) m_rawHandles.push_back(handleOf(g));
  }
  OdDbUnsupportedEntityPtr e = OdDbUnsupportedEntity::createObject();
  e->setDxfName(u"POLYLINE");
  e->setRawData(toBinaryData(raw));
  placeEntity(e.get(), c, block);
}

void Reader::readMesh(Common& c, OdDbObjectId block, const DxfPolylineData& head) {
  OdDbPolyFaceMeshPtr faces;
  OdDbPolygonMeshPtr grid;
  OdDbEntityPtr e;
  // Bit 16 is tested first and wins if both bits are set; exactly one of `grid` and `faces` is
  // non-null afterwards.
  if (head.flags & 16) {
    e = grid = OdDbPolygonMesh::createObject();
    DxfPolygonMesh::apply(*grid, head);
  } else {
    e = faces = OdDbPolyFaceMesh::createObject();
    DxfPolyFaceMesh::apply(*faces, head);
  }
  placeEntity(e.get(), c, block);
  Group g;
  while (true) {
    g = m_tok.need();
    if (g.code != 0) bad(g, "Group 0 expected");
    if (g.text == "SEQEND") {
      Common end;
      readObject(end, true, [](const Group&, std::string_view) { return true; });
      return;
    }
    if (g.text != "VERTEX") {
      if (!m_recover) bad(g, "VERTEX or SEQEND expected");
      m_tok.pushBack();
      return;
    }
    Common vc;
    DxfMeshVertexData d;
    readObject(vc, true, [&](const Group& v, std::string_view) {
      // Every vertex is read through the face record's table, because only its data, once read,
      // tells a face from a position.
      tableGroup<DxfMeshVertexData>(DxfFaceRecord::kGroups, d, v);
      return true;
    });
    if (faces && d.isFace())
      faces->appendFaceRecord(vertexOf<DxfFaceRecord>(d, vc).get());
    else if (faces)
      faces->appendVertex(vertexOf<DxfPolyFaceMeshVertex>(d, vc).get());
    else
      grid->appendVertex(vertexOf<DxfPolygonMeshVertex>(d, vc).get());
  }
}

}  // namespace kitdxf::reading
