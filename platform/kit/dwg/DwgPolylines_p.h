// The DWG fields of polylines, beside their DXF description (DxfPolylines_p.h): the light-weight polyline
// (LWPOLYLINE), the heads of 2D and 3D polylines, polyface and polygon meshes (POLYLINE), their vertices
// (VERTEX) and face records, each class's rows over the DXF record (widened where the DWG stores values the
// DXF record lacks) in the order the object's data stores them. The reader and the writer follow these rows
// and convert through the DXF class's `apply` and `capture`, or the ones here for the meshes, whose DXF
// groups are read and written by hand; a head's vertex list (the handles of its vertices) stays with them.
#pragma once

#include "kit/OdDbPolyline.h"
#include "kit/OdDiagnostics.h"
#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfMeshes_p.h"
#include "kit/dxf/DxfPolylines_p.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kitdwg {

//! The light-weight polyline's record with the DWG's flags of what its data holds.
struct DwgLwPolylineData : kitdxf::DxfLwPolylineData {
  //! 1 a normal, 2 a thickness, 4 a constant width, 8 an elevation, 16 bulges, 32 widths, 128 the
  //! linetype generated over the whole polyline, 256 (no data), 512 closed, 1024 vertex ids (AC1024 on).
  int dataFlags = 0;
  int bulgeCount = 0, widthCount = 0, vertexIdCount = 0;
};

//! The flags of a light-weight polyline's data the format knows.
constexpr int kDwgLwPolylineKnownFlags = 1 | 2 | 4 | 8 | 16 | 32 | 128 | 256 | 512 | 1024;

struct DwgLwPolyline {
  using Data = DwgLwPolylineData;
  using Entity = OdDbPolyline;

  //! The flags and the widths and elevation they name.
  static void readHead(BitReader& b, Data& d) {
    d.dataFlags = static_cast<std::uint16_t>(b.readBS());
    if ((d.dataFlags & ~kDwgLwPolylineKnownFlags) != 0) {
      odTrace(u"DWG: light-weight polyline with unknown data flags %X read by the flags the format knows\n",
              static_cast<unsigned>(d.dataFlags & ~kDwgLwPolylineKnownFlags));
    }
    d.flags = (d.dataFlags & 512) ? 1 : 0;
    d.constantWidth = (d.dataFlags & 4) ? b.readBD() : 0.0;
    d.elevation = (d.dataFlags & 8) ? b.readBD() : 0.0;
  }
  static void writeHead(BitWriter& b, const Data& d) {
    b.writeBS(static_cast<std::int16_t>(d.dataFlags));
    if (d.dataFlags & 4) b.writeBD(d.constantWidth);
    if (d.dataFlags & 8) b.writeBD(d.elevation);
  }
  //! The thickness and normal the flags name: a bit double and three in every version (the flags say
  //! whether they are there, so the record has no thickness or extrusion bit forms of its own).
  static void readExtrusion(BitReader& b, Data& d) {
    d.thickness = (d.dataFlags & 2) ? b.readBD() : 0.0;
    d.normal = (d.dataFlags & 1) ? dwgVectorOf(b.read3BD()) : OdGeVector3d::kZAxis;
  }
  static void writeExtrusion(BitWriter& b, const Data& d) {
    if (d.dataFlags & 2) b.writeBD(d.thickness);
    if (d.dataFlags & 1) b.write3BD(dwgPoint3(d.normal));
  }
  //! The counts of points, bulges and widths. A polyline with widths at its vertices keeps no constant
  //! width. Each count is at least one bit a value: larger counts cannot be in the data.
  static void readCounts(BitReader& b, Data& d) { readCountsOf(b, d, false); }
  //! AC1024 on: the count of vertex ids (flag 1024) between those of the bulges and the widths.
  static void readCountsWithIds(BitReader& b, Data& d) { readCountsOf(b, d, true); }
  static void readCountsOf(BitReader& b, Data& d, bool vertexIds) {
    const std::int32_t count = b.readBL();
    d.bulgeCount = (d.dataFlags & 16) ? b.readBL() : 0;
    d.vertexIdCount = (vertexIds && (d.dataFlags & 1024)) ? b.readBL() : 0;
    d.widthCount = (d.dataFlags & 32) ? b.readBL() : 0;
    if (count < 0 || d.bulgeCount < 0 || d.widthCount < 0 || d.vertexIdCount < 0 || std::size_t(count) > b.bitsLeft() ||
        std::size_t(d.bulgeCount) > b.bitsLeft() || std::size_t(d.widthCount) > b.bitsLeft() ||
        std::size_t(d.vertexIdCount) > b.bitsLeft()) {
      throw BitOverrun{b.bitPosition()};
    }
    if (d.widthCount > 0) d.constantWidth = 0.0;
    d.count = count;
    d.vertices.assign(static_cast<std::size_t>(count), {});
  }
  static void writeCounts(BitWriter& b, const Data& d) {
    b.writeBL(static_cast<std::int32_t>(d.vertices.size()));
    if (d.dataFlags & 16) b.writeBL(d.bulgeCount);
    if (d.dataFlags & 32) b.writeBL(d.widthCount);
  }
  //! AC1012 and AC1014: every point in full.
  static void readOlderPoints(BitReader& b, Data& d) {
    for (Data::Vertex& v : d.vertices) {
      const Point2 p = b.read2RD();
      v.point = OdGePoint2d(p.x, p.y);
    }
  }
  static void writeOlderPoints(BitWriter& b, const Data& d) {
    for (const Data::Vertex& v : d.vertices) b.write2RD(Point2{v.point.x, v.point.y});
  }
  //! AC1015 on: the first point in full, each further one defaulting to the one before.
  static void readPoints(BitReader& b, Data& d) {
    for (std::size_t i = 0; i < d.vertices.size(); ++i) {
      OdGePoint2d& p = d.vertices[i].point;
      if (i == 0) {
        const Point2 first = b.read2RD();
        p = OdGePoint2d(first.x, first.y);
      } else {
        p.x = b.readDD(d.vertices[i - 1].point.x);
        p.y = b.readDD(d.vertices[i - 1].point.y);
      }
    }
  }
  static void writePoints(BitWriter& b, const Data& d) {
    for (std::size_t i = 0; i < d.vertices.size(); ++i) {
      const OdGePoint2d& p = d.vertices[i].point;
      if (i == 0) {
        b.write2RD(Point2{p.x, p.y});
      } else {
        b.writeDD(p.x, d.vertices[i - 1].point.x);
        b.writeDD(p.y, d.vertices[i - 1].point.y);
      }
    }
  }
  //! The bulges, then the widths (start and end) of the vertices; values beyond the points are not kept.
  static void readBulgesAndWidths(BitReader& b, Data& d) {
    const std::size_t n = d.vertices.size();
    for (std::int32_t i = 0; i < d.bulgeCount; ++i) {
      const double v = b.readBD();
      if (std::size_t(i) < n) d.vertices[i].bulge = v;
    }
    // The vertex ids (AC1024 on) are not kept: the model has no place for them.
    for (std::int32_t i = 0; i < d.vertexIdCount; ++i) b.readBL();
    for (std::int32_t i = 0; i < d.widthCount; ++i) {
      const double s = b.readBD();
      const double e = b.readBD();
      if (std::size_t(i) < n) {
        d.vertices[i].startWidth = s;
        d.vertices[i].endWidth = e;
      }
    }
  }
  static void writeBulgesAndWidths(BitWriter& b, const Data& d) {
    if (d.dataFlags & 16) {
      for (const Data::Vertex& v : d.vertices) b.writeBD(v.bulge);
    }
    if (d.dataFlags & 32) {
      for (const Data::Vertex& v : d.vertices) {
        b.writeBD(v.startWidth);
        b.writeBD(v.endWidth);
      }
    }
  }
  static constexpr DwgField<Data> kFields[] = {
      dwgPacked<Data>(&readHead, &writeHead),
      dwgPacked<Data>(&readExtrusion, &writeExtrusion),
      dwgPacked<Data>(&readCounts, &writeCounts, 0, 1021),
      dwgPacked<Data>(&readCountsWithIds, &writeCounts, 1024),
      dwgPacked<Data>(&readOlderPoints, &writeOlderPoints, 0, 1014),
      dwgPacked<Data>(&readPoints, &writePoints, 1015),
      dwgPacked<Data>(&readBulgesAndWidths, &writeBulgesAndWidths),
  };

  //! The DXF record and the flags of what its data holds: bulges and widths at every vertex when any has one.
  static Data capture(const OdDbPolyline& e) {
    Data d;
    static_cast<kitdxf::DxfLwPolylineData&>(d) = kitdxf::DxfLwPolyline::capture(e);
    const bool bulges = std::any_of(d.vertices.begin(), d.vertices.end(), [](const auto& v) { return v.bulge != 0.0; });
    d.dataFlags = (d.normal != OdGeVector3d::kZAxis ? 1 : 0) | (d.thickness != 0.0 ? 2 : 0) |
                  (!d.vertexWidths && d.constantWidth != 0.0 ? 4 : 0) | (d.elevation != 0.0 ? 8 : 0) |
                  (bulges ? 16 : 0) | (d.vertexWidths ? 32 : 0) | ((d.flags & 1) ? 512 : 0);
    d.bulgeCount = bulges ? static_cast<int>(d.vertices.size()) : 0;
    d.widthCount = d.vertexWidths ? static_cast<int>(d.vertices.size()) : 0;
    return d;
  }
  static void apply(OdDbPolyline& e, const Data& d) { kitdxf::DxfLwPolyline::apply(e, d); }
};

//! The heads of vertex lists share the DXF's polyline record; the polygon mesh stores its surface
//! densities beside it.
struct DwgPolylineData : kitdxf::DxfPolylineData {
  int densityM = 0, densityN = 0;  //!< a polygon mesh's: written 0 and not kept
};

//! A head's elevation is the z of the DXF record's origin.
inline void readDwgPolylineElevation(BitReader& b, DwgPolylineData& d) { d.origin.z = b.readBD(); }
inline void writeDwgPolylineElevation(BitWriter& b, const DwgPolylineData& d) { b.writeBD(d.origin.z); }

//! A 2D polyline: its flags (closed 1, curve-fit 2, spline-fit 4) and curve kind, default widths,
//! thickness, elevation and normal.
struct Dwg2dPolyline {
  using Data = DwgPolylineData;
  using Entity = OdDb2dPolyline;
  static constexpr DwgField<Data> kFields[] = {
      dwgInt<Data>(DwgKind::BS, &Data::flags),
      dwgInt<Data>(DwgKind::BS, &Data::smooth),
      dwgReal<Data>(DwgKind::BD, &Data::startWidth),
      dwgReal<Data>(DwgKind::BD, &Data::endWidth),
      dwgReal<Data>(DwgKind::BT, &Data::thickness),
      dwgPacked<Data>(&readDwgPolylineElevation, &writeDwgPolylineElevation),
      dwgVector<Data>(DwgKind::BE, &Data::normal),
  };
  static Data capture(const OdDb2dPolyline& e) {
    Data d;
    static_cast<kitdxf::DxfPolylineData&>(d) = kitdxf::Dxf2dPolyline::capture(e);
    return d;
  }
  static void apply(OdDb2dPolyline& e, const Data& d) { kitdxf::Dxf2dPolyline::apply(e, d); }
};

//! A 3D polyline: a char of its curve (1 quadratic, 2 cubic B-spline) and one of its closing.
struct Dwg3dPolyline {
  using Data = DwgPolylineData;
  using Entity = OdDb3dPolyline;
  static void readCurve(BitReader& b, Data& d) {
    const int spline = b.readRC();
    const int closed = b.readRC();
    d.flags = 8 | ((spline & 3) ? 4 : 0) | ((closed & 1) ? 1 : 0);
    d.smooth = (spline & 1) ? 5 : (spline & 2) ? 6 : 0;
  }
  static void writeCurve(BitWriter& b, const Data& d) {
    b.writeRC(!(d.flags & 4) ? 0 : d.smooth == 5 ? 1 : 2);
    b.writeRC((d.flags & 1) ? 1 : 0);
  }
  static constexpr DwgField<Data> kFields[] = {dwgPacked<Data>(&readCurve, &writeCurve)};
  static Data capture(const OdDb3dPolyline& e) {
    Data d;
    static_cast<kitdxf::DxfPolylineData&>(d) = kitdxf::Dxf3dPolyline::capture(e);
    return d;
  }
  static void apply(OdDb3dPolyline& e, const Data& d) { kitdxf::Dxf3dPolyline::apply(e, d); }
};

//! A polyface mesh: its numbers of vertices (m) and faces (n), which the mesh counts itself when read.
struct DwgPolyFaceMesh {
  using Data = DwgPolylineData;
  using Entity = OdDbPolyFaceMesh;
  static constexpr DwgField<Data> kFields[] = {
      dwgInt<Data>(DwgKind::BS, &Data::m),
      dwgInt<Data>(DwgKind::BS, &Data::n),
  };
  static Data capture(const OdDbPolyFaceMesh& e) {
    Data d;
    static_cast<kitdxf::DxfPolylineData&>(d) = kitdxf::DxfPolyFaceMesh::capture(e);
    return d;
  }
  static void apply(OdDbPolyFaceMesh& e, const Data& d) { kitdxf::DxfPolyFaceMesh::apply(e, d); }
};

//! A polygon mesh: its flags (closed in M 1, smoothed 4, closed in N 32: the DWG's flags name no kind of
//! polyline, its class does), the smooth surface's kind (5 quadratic, 6 cubic, 8 Bezier), its sizes and
//! the densities of the smooth surface.
struct DwgPolygonMesh {
  using Data = DwgPolylineData;
  using Entity = OdDbPolygonMesh;
  static constexpr DwgField<Data> kFields[] = {
      dwgInt<Data>(DwgKind::BS, &Data::flags),    dwgInt<Data>(DwgKind::BS, &Data::smooth),
      dwgInt<Data>(DwgKind::BS, &Data::m),        dwgInt<Data>(DwgKind::BS, &Data::n),
      dwgInt<Data>(DwgKind::BS, &Data::densityM), dwgInt<Data>(DwgKind::BS, &Data::densityN),
  };
  //! The DXF record's, without the flag that names a polygon mesh in a DXF head.
  static Data capture(const OdDbPolygonMesh& e) {
    Data d;
    static_cast<kitdxf::DxfPolylineData&>(d) = kitdxf::DxfPolygonMesh::capture(e);
    d.flags &= ~16;
    return d;
  }
  static void apply(OdDbPolygonMesh& e, const Data& d) { kitdxf::DxfPolygonMesh::apply(e, d); }
};

//! A vertex's record with the tangent as the file holds it: the data stores one whether the vertex uses
//! it or not, the DXF record only a used one.
struct DwgVertexData : kitdxf::DxfVertexData {
  double storedTangent = 0.0;
};

//! A 2D polyline's vertex: flags, position, widths, bulge and tangent.
struct Dwg2dVertex {
  using Data = DwgVertexData;
  using Entity = OdDb2dVertex;
  //! A negative start width stands for both widths; equal widths are written so.
  static void readWidths(BitReader& b, Data& d) {
    const double start = b.readBD();
    d.startWidth = start < 0 ? -start : start;
    d.endWidth = start < 0 ? -start : b.readBD();
  }
  static void writeWidths(BitWriter& b, const Data& d) {
    if (d.startWidth == d.endWidth && d.startWidth > 0) {
      b.writeBD(-d.startWidth);
    } else {
      b.writeBD(d.startWidth);
      b.writeBD(d.endWidth);
    }
  }
  //! The tangent counts when flag 2 says the vertex uses it.
  static void readTangent(BitReader& b, Data& d) {
    d.storedTangent = b.readBD();
    d.tangent = (d.flags & 2) ? d.storedTangent : Data::kUnread;
  }
  static void writeTangent(BitWriter& b, const Data& d) { b.writeBD(d.storedTangent); }
  static constexpr DwgField<Data> kFields[] = {
      dwgInt<Data>(DwgKind::RC, &Data::flags),      dwgPoint<Data>(DwgKind::Point3BD, &Data::position),
      dwgPacked<Data>(&readWidths, &writeWidths),   dwgReal<Data>(DwgKind::BD, &Data::bulge),
      dwgPacked<Data>(&readTangent, &writeTangent),
  };
  static Data capture(const OdDb2dVertex& e) {
    Data d;
    static_cast<kitdxf::DxfVertexData&>(d) = kitdxf::Dxf2dVertex::capture(e);
    d.storedTangent = e.tangent();
    return d;
  }
  static void apply(OdDb2dVertex& e, const Data& d) { kitdxf::Dxf2dVertex::apply(e, d); }
};

//! Vertices of 3D polylines and of meshes: flags and a point.
inline constexpr DwgField<DwgVertexData> kDwg3dVertexFields[] = {
    dwgInt<DwgVertexData>(DwgKind::RC, &DwgVertexData::flags),
    dwgPoint<DwgVertexData>(DwgKind::Point3BD, &DwgVertexData::position),
};

struct Dwg3dVertex {
  using Data = DwgVertexData;
  using Entity = OdDb3dPolylineVertex;
  static constexpr auto& kFields = kDwg3dVertexFields;
  static Data capture(const OdDb3dPolylineVertex& e) {
    Data d;
    static_cast<kitdxf::DxfVertexData&>(d) = kitdxf::Dxf3dVertex::capture(e);
    return d;
  }
  static void apply(OdDb3dPolylineVertex& e, const Data& d) { kitdxf::Dxf3dVertex::apply(e, d); }
};

//! A mesh's vertex: its flags say its kind (64 a polygon mesh's, 192 a polyface mesh's); only the
//! position is kept.
template <class E, int Flags>
struct DwgMeshVertex {
  using Data = DwgVertexData;
  using Entity = E;
  static constexpr auto& kFields = kDwg3dVertexFields;
  static Data capture(const E& e) {
    Data d;
    d.flags = Flags;
    d.position = e.position();
    return d;
  }
  static void apply(E& e, const Data& d) { e.setPosition(d.position); }
};
using DwgPolygonMeshVertex = DwgMeshVertex<OdDbPolygonMeshVertex, 64>;
using DwgPolyFaceMeshVertex = DwgMeshVertex<OdDbPolyFaceMeshVertex, 192>;

//! A polyface mesh's face: the indices of its four vertices (negative: the edge after it is invisible).
//! Its DXF groups are read and written by hand, so the record is the DWG's own.
struct DwgFaceRecord {
  struct Data {
    int v0 = 0, v1 = 0, v2 = 0, v3 = 0;
  };
  using Entity = OdDbFaceRecord;
  static constexpr DwgField<Data> kFields[] = {
      dwgInt<Data>(DwgKind::BS, &Data::v0),
      dwgInt<Data>(DwgKind::BS, &Data::v1),
      dwgInt<Data>(DwgKind::BS, &Data::v2),
      dwgInt<Data>(DwgKind::BS, &Data::v3),
  };
  static Data capture(const OdDbFaceRecord& e) {
    return {e.getVertexAt(0), e.getVertexAt(1), e.getVertexAt(2), e.getVertexAt(3)};
  }
  static void apply(OdDbFaceRecord& e, const Data& d) {
    e.setVertexAt(0, static_cast<OdInt16>(d.v0));
    e.setVertexAt(1, static_cast<OdInt16>(d.v1));
    e.setVertexAt(2, static_cast<OdInt16>(d.v2));
    e.setVertexAt(3, static_cast<OdInt16>(d.v3));
  }
};

}  // namespace kitdwg
