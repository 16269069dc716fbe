// The DXF description of polylines: the light-weight polyline (LWPOLYLINE, its vertices repeated groups
// of the class), the 2D and 3D polyline heads (POLYLINE) and their vertices (VERTEX), each a record, its
// rows in the writers' order and its conversions to and from the kit entity. The R12 form writes the
// light-weight polyline and the curves it samples through the POLYLINE and VERTEX rows. Meshes have classes
// of their own (DxfMeshes_p.h).
#pragma once

#include "kit/OdDbPolyline.h"
#include "kit/dxf/DxfClass_p.h"

#include <cmath>
#include <limits>
#include <vector>

namespace kitdxf {

struct DxfLwPolylineData {
  struct Vertex {
    OdGePoint2d point;
    double startWidth = -1.0, endWidth = -1.0;  //!< unread: the polyline's
    double bulge = 0.0;
  };
  int count = 0;  //!< 90: the number of vertices (it sizes the list only)
  int flags = 0;  //!< 70: closed 1
  double constantWidth = 0.0;
  double elevation = 0.0, thickness = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  bool vertexWidths = false;  //!< (written) widths at every vertex in place of the constant width
  std::vector<Vertex> vertices;

  static bool constant(const DxfLwPolylineData& d) { return !d.vertexWidths; }
};

struct DxfLwPolyline {
  using Entity = OdDbPolyline;
  using Data = DxfLwPolylineData;
  static constexpr const char* kName = "LWPOLYLINE";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;

  //! The vertices: a point, the widths when the polyline has no constant width, the bulge unless 0.
  static void writeVertices(DxfGroupWriter& out, const Data& d) {
    for (const Data::Vertex& v : d.vertices) {
      out.point2(10, v.point);
      if (d.vertexWidths) {
        out.real(40, v.startWidth);
        out.real(41, v.endWidth);
      }
      if (v.bulge != 0) out.real(42, v.bulge);
    }
  }
  //! A vertex group into `d`: 10 starts a vertex, 20, 40, 41 and 42 fill the last one (none before the
  //! first 10 are read). `value` reads the group's real; false for any other group.
  template <class Value>
  static bool readVertexGroup(Data& d, int code, Value&& value) {
    if (code == 10) {
      d.vertices.emplace_back();
      d.vertices.back().point.x = value();
      return true;
    }
    if (code != 20 && code != 40 && code != 41 && code != 42) return false;
    if (d.vertices.empty()) return true;
    Data::Vertex& v = d.vertices.back();
    (code == 20 ? v.point.y : code == 40 ? v.startWidth : code == 41 ? v.endWidth : v.bulge) = value();
    return true;
  }

  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbPolyline"),
      dxfInt(90, &Data::count),
      dxfInt(70, &Data::flags),
      dxfWhen(&Data::constant, dxfReal(43, &Data::constantWidth)),
      dxfReal(38, &Data::elevation, DxfOut::UnlessDefault),
      dxfReal(39, &Data::thickness, DxfOut::UnlessDefault),
      dxfHook<Data>(&writeVertices),
      dxfVector(210, &Data::normal, DxfOut::UnlessDefault),
  };

  //! A constant width is kept only when no vertex has widths of its own.
  static void apply(OdDbPolyline& e, const Data& d) {
    e.setNormal(d.normal);
    e.reset(false, static_cast<unsigned int>(d.vertices.size()));
    for (const Data::Vertex& v : d.vertices) e.addVertexAt(e.numVerts(), v.point, v.bulge, v.startWidth, v.endWidth);
    e.setClosed(d.flags & 1);
    e.setElevation(d.elevation);
    e.setThickness(d.thickness);
    if (d.constantWidth > 0) {
      bool perVertex = false;
      for (const Data::Vertex& v : d.vertices) perVertex = perVertex || v.startWidth >= 0 || v.endWidth >= 0;
      if (!perVertex) e.setConstantWidth(d.constantWidth);
    }
  }
  //! Widths at the vertices when the polyline has no constant width and some vertex a width.
  static Data capture(const OdDbPolyline& e) {
    Data d;
    d.count = static_cast<int>(e.numVerts());
    d.flags = e.isClosed() ? 1 : 0;
    d.constantWidth = e.getConstantWidth();
    d.elevation = e.elevation();
    d.thickness = e.thickness();
    d.normal = e.normal();
    d.vertices.resize(e.numVerts());
    bool widths = false;
    for (unsigned i = 0; i < e.numVerts(); ++i) {
      Data::Vertex& v = d.vertices[i];
      e.getPointAt(i, v.point);
      e.getWidthsAt(i, v.startWidth, v.endWidth);
      v.bulge = e.getBulgeAt(i);
      widths = widths || v.startWidth != 0 || v.endWidth != 0;
    }
    d.vertexWidths = !(e.getConstantWidth() > 0) && widths;
    return d;
  }
};

//! The head of a 2D or 3D polyline (and of the meshes, whose sizes 71 and 72 it reads). Its elevation is
//! the z of group 10.
struct DxfPolylineData {
  int follows = 1;  //!< 66: vertices follow
  OdGePoint3d origin;
  double thickness = 0.0;
  int flags = 0;  //!< 70: closed 1, curve-fit 2, spline-fit 4, 3D 8, polygon mesh 16, polyface mesh 64
  double startWidth = 0.0, endWidth = 0.0;
  int m = 0, n = 0;  //!< 71, 72: a mesh's sizes
  int smooth = 0;    //!< 75: quadratic 5, cubic 6, Bezier 8
  OdGeVector3d normal = OdGeVector3d::kZAxis;
};

template <class E, const char* Subclass>
struct DxfPolylineLike {
  using Entity = E;
  using Data = DxfPolylineData;
  static constexpr const char* kName = "POLYLINE";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>(Subclass),
      dxfInt(66, &Data::follows, DxfOut::Constant),
      dxfPoint(10, &Data::origin),
      dxfReal(39, &Data::thickness, DxfOut::UnlessDefault),
      dxfInt(70, &Data::flags),
      dxfReal(40, &Data::startWidth, DxfOut::UnlessDefault),
      dxfReal(41, &Data::endWidth, DxfOut::UnlessDefault),
      dxfInt(71, &Data::m, DxfOut::Never),
      dxfInt(72, &Data::n, DxfOut::Never),
      dxfInt(75, &Data::smooth, DxfOut::UnlessDefault),
      dxfVector(210, &Data::normal, DxfOut::UnlessDefault),
  };
};

inline constexpr char kDxf2dPolylineSubclass[] = "AcDb2dPolyline";
inline constexpr char kDxf3dPolylineSubclass[] = "AcDb3dPolyline";

struct Dxf2dPolyline : DxfPolylineLike<OdDb2dPolyline, kDxf2dPolylineSubclass> {
  static void apply(OdDb2dPolyline& e, const Data& d) {
    e.setNormal(d.normal);
    e.setElevation(d.origin.z);
    e.setThickness(d.thickness);
    e.setDefaultStartWidth(d.startWidth);
    e.setDefaultEndWidth(d.endWidth);
    if (d.flags & 4)
      e.setPolyType(d.smooth == 5 ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly);
    else if (d.flags & 2)
      e.setPolyType(OdDb::k2dFitCurvePoly);
    if (d.flags & 1) e.makeClosed();
  }
  static Data capture(const OdDb2dPolyline& e) {
    Data d;
    d.origin = OdGePoint3d(0.0, 0.0, e.elevation());
    d.thickness = e.thickness();
    const OdDb::Poly2dType type = e.polyType();
    d.flags = (e.isClosed() ? 1 : 0) | (type == OdDb::k2dFitCurvePoly ? 2 : 0) |
              (type == OdDb::k2dQuadSplinePoly || type == OdDb::k2dCubicSplinePoly ? 4 : 0);
    d.startWidth = e.defaultStartWidth();
    d.endWidth = e.defaultEndWidth();
    d.smooth = type == OdDb::k2dQuadSplinePoly ? 5 : type == OdDb::k2dCubicSplinePoly ? 6 : 0;
    d.normal = e.normal();
    return d;
  }
};

struct Dxf3dPolyline : DxfPolylineLike<OdDb3dPolyline, kDxf3dPolylineSubclass> {
  static void apply(OdDb3dPolyline& e, const Data& d) {
    if (d.flags & 4) e.setPolyType(d.smooth == 5 ? OdDb::k3dQuadSplinePoly : OdDb::k3dCubicSplinePoly);
    if (d.flags & 1) e.makeClosed();
  }
  static Data capture(const OdDb3dPolyline& e) {
    Data d;
    const OdDb::Poly3dType type = e.polyType();
    d.flags = 8 | (e.isClosed() ? 1 : 0) | (type != OdDb::k3dSimplePoly ? 4 : 0);
    d.smooth = type == OdDb::k3dQuadSplinePoly ? 5 : type == OdDb::k3dCubicSplinePoly ? 6 : 0;
    return d;
  }
};

//! A vertex of a 2D or 3D polyline; a vertex the file gives no widths takes its polyline's. So a width is
//! written when it is not 0 or when it differs from the polyline's (a vertex of width 0 under a polyline
//! of default widths).
struct DxfVertexData {
  static constexpr double kUnread = std::numeric_limits<double>::quiet_NaN();
  OdGePoint3d position;
  double startWidth = 0.0, endWidth = 0.0, bulge = 0.0;
  int flags = 0;             //!< 70: curve-fit 1, tangent 2, spline-fit 8, control point 16, 3D 32
  double tangent = kUnread;  //!< 50; unread: the vertex has none
  //! Written only: the polyline's default widths, given by the writers (0 for a vertex alone).
  double polylineStartWidth = 0.0, polylineEndWidth = 0.0;

  static bool hasTangent(const DxfVertexData& d) { return !std::isnan(d.tangent); }
  static bool writesStartWidth(const DxfVertexData& d) {
    return d.startWidth != 0.0 || d.startWidth != d.polylineStartWidth;
  }
  static bool writesEndWidth(const DxfVertexData& d) { return d.endWidth != 0.0 || d.endWidth != d.polylineEndWidth; }
};

template <class E, const char* Subclass>
struct DxfVertexLike {
  using Entity = E;
  using Data = DxfVertexData;
  static constexpr const char* kName = "VERTEX";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbVertex"),
      dxfMarker<Data>(Subclass),
      dxfPoint(10, &Data::position),
      dxfWhen(&Data::writesStartWidth, dxfReal(40, &Data::startWidth)),
      dxfWhen(&Data::writesEndWidth, dxfReal(41, &Data::endWidth)),
      dxfReal(42, &Data::bulge, DxfOut::UnlessDefault),
      dxfInt(70, &Data::flags),
      dxfWhen(&Data::hasTangent, dxfAngle(50, &Data::tangent)),
  };
};

inline constexpr char kDxf2dVertexSubclass[] = "AcDb2dVertex";
inline constexpr char kDxf3dVertexSubclass[] = "AcDb3dPolylineVertex";

struct Dxf2dVertex : DxfVertexLike<OdDb2dVertex, kDxf2dVertexSubclass> {
  static void apply(OdDb2dVertex& e, const Data& d) {
    e.setPosition(d.position);
    e.setStartWidth(d.startWidth);
    e.setEndWidth(d.endWidth);
    e.setBulge(d.bulge);
    if (Data::hasTangent(d)) {
      e.setTangent(d.tangent);
      e.useTangent();
    }
    if (d.flags & 16)
      e.setVertexType(OdDb::k2dSplineCtlVertex);
    else if (d.flags & 8)
      e.setVertexType(OdDb::k2dSplineFitVertex);
    else if (d.flags & 1)
      e.setVertexType(OdDb::k2dCurveFitVertex);
  }
  static Data capture(const OdDb2dVertex& e) {
    Data d;
    d.position = e.position();
    d.startWidth = e.startWidth();
    d.endWidth = e.endWidth();
    d.bulge = e.bulge();
    const OdDb::Vertex2dType type = e.vertexType();
    d.flags = (type == OdDb::k2dCurveFitVertex ? 1 : 0) | (e.isTangentUsed() ? 2 : 0) |
              (type == OdDb::k2dSplineFitVertex ? 8 : 0) | (type == OdDb::k2dSplineCtlVertex ? 16 : 0);
    if (e.isTangentUsed()) d.tangent = e.tangent();
    return d;
  }
};

struct Dxf3dVertex : DxfVertexLike<OdDb3dPolylineVertex, kDxf3dVertexSubclass> {
  static void apply(OdDb3dPolylineVertex& e, const Data& d) {
    e.setPosition(d.position);
    if (d.flags & 16)
      e.setVertexType(OdDb::k3dControlVertex);
    else if (d.flags & 8)
      e.setVertexType(OdDb::k3dFitVertex);
  }
  static Data capture(const OdDb3dPolylineVertex& e) {
    Data d;
    d.position = e.position();
    const OdDb::Vertex3dType type = e.vertexType();
    d.flags = 32 | (type == OdDb::k3dFitVertex ? 8 : 0) | (type == OdDb::k3dControlVertex ? 16 : 0);
    return d;
  }
};

}  // namespace kitdxf
