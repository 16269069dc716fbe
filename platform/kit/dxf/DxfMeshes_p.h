// The DXF description of the meshes written as POLYLINE: the polygon mesh (M × N vertices) and the
// polyface mesh (vertices, then face records naming them), each head with its vertices, their records,
// their rows in the writers' order (the R12 form's too) and their conversions to and from the kit
// entities. A head shares the record of the 2D and 3D polyline heads (DxfPolylines_p.h): the reader reads
// every POLYLINE head through the 2D polyline's rows and learns from its flags (16, 64) that it is a mesh.
// The vertices share one record, read through the face record's rows, which take every group of either.
#pragma once

#include "kit/OdDbPolyline.h"
#include "kit/dxf/DxfPolylines_p.h"

#include <algorithm>

namespace kitdxf {

//! A polygon mesh's head: its sizes, closed directions and surface type (75: quadratic 5, cubic 6,
//! Bezier 8; 70 bit 4).
struct DxfPolygonMesh {
  using Entity = OdDbPolygonMesh;
  using Data = DxfPolylineData;
  static constexpr const char* kName = "POLYLINE";
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbPolygonMesh"),
      dxfInt(66, &Data::follows, DxfOut::Constant),
      dxfPoint(10, &Data::origin, DxfOut::Constant),
      dxfInt(70, &Data::flags),
      dxfInt(71, &Data::m),
      dxfInt(72, &Data::n),
      dxfInt(75, &Data::smooth, DxfOut::UnlessDefault),
  };
  //! Sizes held to 0 … 32767.
  static void apply(OdDbPolygonMesh& e, const Data& d) {
    e.setMSize(static_cast<OdInt16>(std::clamp(d.m, 0, 32767)));
    e.setNSize(static_cast<OdInt16>(std::clamp(d.n, 0, 32767)));
    if (d.flags & 1) e.makeMClosed();
    if (d.flags & 32) e.makeNClosed();
    if (d.flags & 4) {
      e.setPolyMeshType(d.smooth == 5   ? OdDb::kQuadSurfaceMesh
                        : d.smooth == 8 ? OdDb::kBezierSurfaceMesh
                                        : OdDb::kCubicSurfaceMesh);
    }
  }
  static Data capture(const OdDbPolygonMesh& e) {
    Data d;
    const OdDb::PolyMeshType type = e.polyMeshType();
    d.flags = 16 | (e.isMClosed() ? 1 : 0) | (e.isNClosed() ? 32 : 0) | (type != OdDb::kSimpleMesh ? 4 : 0);
    d.m = e.mSize();
    d.n = e.nSize();
    d.smooth = type == OdDb::kQuadSurfaceMesh     ? 5
               : type == OdDb::kCubicSurfaceMesh  ? 6
               : type == OdDb::kBezierSurfaceMesh ? 8
                                                  : 0;
    return d;
  }
};

//! A polyface mesh's head: its counts of vertices (71) and faces (72), written only (the records that
//! follow are the mesh).
struct DxfPolyFaceMesh {
  using Entity = OdDbPolyFaceMesh;
  using Data = DxfPolylineData;
  static constexpr const char* kName = "POLYLINE";
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbPolyFaceMesh"),           dxfInt(66, &Data::follows, DxfOut::Constant),
      dxfPoint(10, &Data::origin, DxfOut::Constant), dxfInt(70, &Data::flags),
      dxfInt(71, &Data::m, DxfOut::WrittenOnly),     dxfInt(72, &Data::n, DxfOut::WrittenOnly),
  };
  static void apply(OdDbPolyFaceMesh&, const Data&) {}
  static Data capture(const OdDbPolyFaceMesh& e) {
    Data d;
    d.flags = 64;
    d.m = e.numVertices();
    d.n = e.numFaces();
    return d;
  }
};

//! A vertex of a mesh or a face record (its corners: indices of the polyface's vertices, 1-based, negative
//! for an invisible edge after the corner; 0 none).
struct DxfMeshVertexData {
  OdGePoint3d position;
  int flags = 0;  //!< 70: polygon mesh vertex 64, polyface vertex 128 | 64, face record 128
  int corner1 = 0, corner2 = 0, corner3 = 0, corner4 = 0;

  //! Whether the record read is a face record of a polyface mesh (its flags 128 without 64).
  bool isFace() const { return (flags & 128) && !(flags & 64); }
};

template <class E, const char* Subclass, int Flags>
struct DxfMeshVertexLike {
  using Entity = E;
  using Data = DxfMeshVertexData;
  static constexpr const char* kName = "VERTEX";
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbVertex"),
      dxfMarker<Data>(Subclass),
      dxfPoint(10, &Data::position),
      dxfInt(70, &Data::flags),
  };
  static void apply(E& e, const Data& d) { e.setPosition(d.position); }
  static Data capture(const OdDb3dPolylineVertex& e) { return {e.position(), Flags}; }
};

inline constexpr char kDxfPolygonMeshVertexSubclass[] = "AcDbPolygonMeshVertex";
inline constexpr char kDxfPolyFaceMeshVertexSubclass[] = "AcDbPolyFaceMeshVertex";

using DxfPolygonMeshVertex = DxfMeshVertexLike<OdDbPolygonMeshVertex, kDxfPolygonMeshVertexSubclass, 64>;
using DxfPolyFaceMeshVertex = DxfMeshVertexLike<OdDbPolyFaceMeshVertex, kDxfPolyFaceMeshVertexSubclass, 128 | 64>;

//! A face record: at the origin, its corners left out when 0. Its rows take every group of a mesh's
//! vertices, so the reader reads any VERTEX of a mesh through them.
struct DxfFaceRecord {
  using Entity = OdDbFaceRecord;
  using Data = DxfMeshVertexData;
  static constexpr const char* kName = "VERTEX";
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbFaceRecord"),
      dxfPoint(10, &Data::position),
      dxfInt(70, &Data::flags),
      dxfInt(71, &Data::corner1, DxfOut::UnlessDefault),
      dxfInt(72, &Data::corner2, DxfOut::UnlessDefault),
      dxfInt(73, &Data::corner3, DxfOut::UnlessDefault),
      dxfInt(74, &Data::corner4, DxfOut::UnlessDefault),
  };
  //! A corner beyond 16 bits keeps its low 16 bits.
  static void apply(OdDbFaceRecord& e, const Data& d) {
    const int corners[] = {d.corner1, d.corner2, d.corner3, d.corner4};
    for (int i = 0; i < 4; ++i) e.setVertexAt(i, static_cast<OdInt16>(corners[i]));
  }
  static Data capture(const OdDbFaceRecord& e) {
    Data d;
    d.flags = 128;
    d.corner1 = e.getVertexAt(0);
    d.corner2 = e.getVertexAt(1);
    d.corner3 = e.getVertexAt(2);
    d.corner4 = e.getVertexAt(3);
    return d;
  }
};

}  // namespace kitdxf
