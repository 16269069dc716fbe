// The DXF reader's polylines and meshes: POLYLINE with its vertices up to SEQEND, and the raw sequences
// of the classes kept as data.
#include "kit/dxf/DxfReader_p.h"

namespace kitdxf::reading {

void Reader::readPolyline(Common& c, OdDbObjectId block) {
  int flags = 0;
  double elevation = 0.0, thickness = 0.0, startWidth = 0.0, endWidth = 0.0;
  int smooth = 0;
  m_meshM = m_meshN = m_meshSmooth = 0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  readObject(c, true, [&](const Group& g, std::string_view) {
    switch (g.code) {
      case 70:
        flags = static_cast<int>(parseInt(g));
        return true;
      case 10:
        elevation = point(g).z;
        return true;
      case 30:
        elevation = parseDouble(g);
        return true;
      case 39:
        thickness = parseDouble(g);
        return true;
      case 40:
        startWidth = parseDouble(g);
        return true;
      case 41:
        endWidth = parseDouble(g);
        return true;
      case 75:
        smooth = static_cast<int>(parseInt(g));
        m_meshSmooth = smooth;
        return true;
      case 71:
        m_meshM = static_cast<int>(parseInt(g));
        return true;
      case 72:
        m_meshN = static_cast<int>(parseInt(g));
        return true;
      case 210:
        normal = vector(g);
        return true;
      default:
        return true;
    }
  });
  if (flags & (16 | 64)) {
    if (m_obj.size() < (1u << 20)) {
      readMesh(c, block, flags);
      return;
    }
    std::string raw = rebuildRaw();
    readRawSequenceTail(c, raw, block);
    return;
  }
  const bool is3d = (flags & 8) != 0;
  OdDb2dPolylinePtr p2;
  OdDb3dPolylinePtr p3;
  OdDbEntityPtr e;
  if (is3d)
    e = p3 = OdDb3dPolyline::createObject();
  else
    e = p2 = OdDb2dPolyline::createObject();
  guard([&] {
    if (p2) {
      p2->setNormal(normal);
      p2->setElevation(elevation);
      p2->setThickness(thickness);
      p2->setDefaultStartWidth(startWidth);
      p2->setDefaultEndWidth(endWidth);
      if (flags & 4)
        p2->setPolyType(smooth == 5 ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly);
      else if (flags & 2)
        p2->setPolyType(OdDb::k2dFitCurvePoly);
      if (flags & 1) p2->makeClosed();
    } else {
      if (flags & 4) p3->setPolyType(smooth == 5 ? OdDb::k3dQuadSplinePoly : OdDb::k3dCubicSplinePoly);
      if (flags & 1) p3->makeClosed();
    }
  });
  placeEntity(e.get(), c, block);
  readPolylineVertices(p2.get(), p3.get(), startWidth, endWidth);
}

void Reader::readPolylineVertices(OdDb2dPolyline* p2, OdDb3dPolyline* p3, double startWidth, double endWidth) {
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
    OdGePoint3d position;
    double sw = startWidth, ew = endWidth, bulge = 0.0, tangent = 0.0;
    int vflags = 0;
    bool hasTangent = false;
    readObject(vc, true, [&](const Group& v, std::string_view) {
      switch (v.code) {
        case 10:
          position = point(v);
          return true;
        case 40:
          sw = parseDouble(v);
          return true;
        case 41:
          ew = parseDouble(v);
          return true;
        case 42:
          bulge = parseDouble(v);
          return true;
        case 50:
          tangent = parseDouble(v) * kDegToRad;
          hasTangent = true;
          return true;
        case 70:
          vflags = static_cast<int>(parseInt(v));
          return true;
        default:
          return true;
      }
    });
    if (p2) {
      OdDb2dVertexPtr v = OdDb2dVertex::createObject();
      guard([&] {
        v->setPosition(position);
        v->setStartWidth(sw);
        v->setEndWidth(ew);
        v->setBulge(bulge);
        if (hasTangent) {
          v->setTangent(tangent);
          v->useTangent();
        }
        if (vflags & 16)
          v->setVertexType(OdDb::k2dSplineCtlVertex);
        else if (vflags & 8)
          v->setVertexType(OdDb::k2dSplineFitVertex);
        else if (vflags & 1)
          v->setVertexType(OdDb::k2dCurveFitVertex);
      });
      add(v.get(), vc);
      applyEntity(v.get(), vc);
      p2->appendVertex(v.get());
    } else {
      OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
      guard([&] {
        v->setPosition(position);
        if (vflags & 16)
          v->setVertexType(OdDb::k3dControlVertex);
        else if (vflags & 8)
          v->setVertexType(OdDb::k3dFitVertex);
      });
      add(v.get(), vc);
      applyEntity(v.get(), vc);
      p3->appendVertex(v.get());
    }
  }
}

void Reader::readRawSequenceTail(Common& c, std::string& raw, OdDbObjectId block) {
  Group g;
  while (m_tok.next(g)) {
    if (g.code == 0 && g.text != "VERTEX" && g.text != "SEQEND") {
      m_tok.pushBack();
      break;
    }
    keepRaw(raw, g);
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
    if (g.code == 5) m_rawHandles.push_back(handleOf(g));
  }
  OdDbUnsupportedEntityPtr e = OdDbUnsupportedEntity::createObject();
  e->setDxfName(u"POLYLINE");
  e->setRawData(toBinaryData(raw));
  placeEntity(e.get(), c, block);
}

void Reader::readMesh(Common& c, OdDbObjectId block, int flags) {
  OdDbPolyFaceMeshPtr faces;
  OdDbPolygonMeshPtr grid;
  OdDbEntityPtr e;
  if (flags & 16) {
    e = grid = OdDbPolygonMesh::createObject();
    grid->setMSize(static_cast<OdInt16>(std::clamp(m_meshM, 0, 32767)));
    grid->setNSize(static_cast<OdInt16>(std::clamp(m_meshN, 0, 32767)));
    if (flags & 1) grid->makeMClosed();
    if (flags & 32) grid->makeNClosed();
    if (flags & 4) {
      grid->setPolyMeshType(m_meshSmooth == 5   ? OdDb::kQuadSurfaceMesh
                            : m_meshSmooth == 8 ? OdDb::kBezierSurfaceMesh
                                                : OdDb::kCubicSurfaceMesh);
    }
  } else {
    e = faces = OdDbPolyFaceMesh::createObject();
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
    OdGePoint3d position;
    int vflags = 0;
    OdInt16 index[4] = {0, 0, 0, 0};
    readObject(vc, true, [&](const Group& v, std::string_view) {
      if (v.code == 10)
        position = point(v);
      else if (v.code == 70)
        vflags = static_cast<int>(parseInt(v));
      else if (v.code >= 71 && v.code <= 74)
        index[v.code - 71] = static_cast<OdInt16>(parseInt(v));
      return true;
    });
    if (faces && (vflags & 128) && !(vflags & 64)) {
      OdDbFaceRecordPtr f = OdDbFaceRecord::createObject();
      for (int i = 0; i < 4; ++i) guard([&] { f->setVertexAt(i, index[i]); });
      add(f.get(), vc);
      applyEntity(f.get(), vc);
      faces->appendFaceRecord(f.get());
    } else if (faces) {
      OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
      guard([&] { v->setPosition(position); });
      add(v.get(), vc);
      applyEntity(v.get(), vc);
      faces->appendVertex(v.get());
    } else {
      OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
      guard([&] { v->setPosition(position); });
      add(v.get(), vc);
      applyEntity(v.get(), vc);
      grid->appendVertex(v.get());
    }
  }
}

}  // namespace kitdxf::reading
