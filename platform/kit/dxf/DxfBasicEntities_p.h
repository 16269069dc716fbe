// The DXF description of the basic entities (LINE, POINT, CIRCLE, ARC, ELLIPSE, SOLID, TRACE, 3DFACE,
// RAY, XLINE, SHAPE): each class's record, its groups in the order the writers put them out, and the conversions
// between the record and the kit entity. The reader, the writer and the R12 form all follow these tables.
#pragma once

#include "kit/OdDbCircle.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbSolid.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/dxf/DxfClass_p.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace kitdxf {

struct DxfLine {
  using Entity = OdDbLine;
  static constexpr const char* kName = "LINE";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  struct Data {
    OdGePoint3d start, end;
    double thickness = 0.0;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbLine"), dxfReal(39, &Data::thickness, DxfOut::UnlessDefault), dxfPoint(10, &Data::start),
      dxfPoint(11, &Data::end),    dxfVector(210, &Data::normal, DxfOut::UnlessDefault),
  };
  static void apply(OdDbLine& e, const Data& d) {
    e.setStartPoint(d.start);
    e.setEndPoint(d.end);
    e.setThickness(d.thickness);
    e.setNormal(d.normal);
  }
  static Data capture(const OdDbLine& e) { return {e.startPoint(), e.endPoint(), e.thickness(), e.normal()}; }
};

struct DxfPoint {
  using Entity = OdDbPoint;
  static constexpr const char* kName = "POINT";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  struct Data {
    OdGePoint3d position;
    double thickness = 0.0;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    double rotation = 0.0;  //!< of the display frame
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbPoint"),
      dxfPoint(10, &Data::position),
      dxfReal(39, &Data::thickness, DxfOut::UnlessDefault),
      dxfVector(210, &Data::normal, DxfOut::UnlessDefault),
      dxfAngle(50, &Data::rotation, DxfOut::UnlessDefault),
  };
  static void apply(OdDbPoint& e, const Data& d) {
    e.setPosition(d.position);
    e.setThickness(d.thickness);
    e.setEcsRotation(d.rotation);
    e.setNormal(d.normal);
  }
  static Data capture(const OdDbPoint& e) { return {e.position(), e.thickness(), e.normal(), e.ecsRotation()}; }
};

//! A point a file gives in the object coordinate system of `normal`, in world coordinates (as the
//! kit's circles and arcs keep their centres), and back.
inline OdGePoint3d dxfOcsToWorld(const OdGeVector3d& normal, const OdGePoint3d& p) {
  return normal == OdGeVector3d::kZAxis ? p : OdGeMatrix3d::planeToWorld(normal) * p;
}
inline OdGePoint3d dxfWorldToOcs(const OdGeVector3d& normal, const OdGePoint3d& p) {
  return normal == OdGeVector3d::kZAxis ? p : OdGeMatrix3d::worldToPlane(normal) * p;
}

//! The record of circles and arcs: a circle reads the arc's angles and leaves them unused. The file's
//! centre lies in the entity's object coordinate system.
struct DxfCircleData {
  OdGePoint3d center;
  double radius = 1.0;
  double start = 0.0, end = 0.0;
  double thickness = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
};

struct DxfCircle {
  using Entity = OdDbCircle;
  using Data = DxfCircleData;
  static constexpr const char* kName = "CIRCLE";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbCircle"),
      dxfReal(39, &Data::thickness, DxfOut::UnlessDefault),
      dxfPoint(10, &Data::center),
      dxfReal(40, &Data::radius),
      dxfVector(210, &Data::normal, DxfOut::UnlessDefault),
      dxfAngle(50, &Data::start, DxfOut::Never),
      dxfAngle(51, &Data::end, DxfOut::Never),
  };
  static void apply(OdDbCircle& e, const Data& d) {
    e.setNormal(d.normal);
    e.setCenter(dxfOcsToWorld(e.normal(), d.center));
    e.setRadius(d.radius);
    e.setThickness(d.thickness);
  }
  static Data capture(const OdDbCircle& e) {
    return {dxfWorldToOcs(e.normal(), e.center()), e.radius(), 0.0, 0.0, e.thickness(), e.normal()};
  }
};

//! In R12 files the arc's extrusion follows its angles.
struct DxfArc {
  using Entity = OdDbArc;
  using Data = DxfCircleData;
  static constexpr const char* kName = "ARC";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbCircle"),
      dxfReal(39, &Data::thickness, DxfOut::UnlessDefault),
      dxfPoint(10, &Data::center),
      dxfReal(40, &Data::radius),
      dxfVector(210, &Data::normal, DxfOut::UnlessDefault, DxfVersions::FromR13),
      dxfMarker<Data>("AcDbArc"),
      dxfAngle(50, &Data::start),
      dxfAngle(51, &Data::end),
      dxfVector(210, &Data::normal, DxfOut::UnlessDefault, DxfVersions::R12Only),
  };
  static void apply(OdDbArc& e, const Data& d) {
    e.setNormal(d.normal);
    e.setCenter(dxfOcsToWorld(e.normal(), d.center));
    e.setRadius(d.radius);
    e.setStartAngle(d.start);
    e.setEndAngle(d.end);
    e.setThickness(d.thickness);
  }
  static Data capture(const OdDbArc& e) {
    return {dxfWorldToOcs(e.normal(), e.center()), e.radius(), e.startAngle(), e.endAngle(), e.thickness(), e.normal()};
  }
};

//! Not in R12 files: the R12 form writes ellipses as polylines.
struct DxfEllipse {
  using Entity = OdDbEllipse;
  static constexpr const char* kName = "ELLIPSE";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;
  struct Data {
    OdGePoint3d center;
    OdGeVector3d major = OdGeVector3d(1, 0, 0);
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    double ratio = 1.0;
    double start = 0.0, end = 2.0 * std::numbers::pi;  //!< parameters, in radians in the file too
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbEllipse"), dxfPoint(10, &Data::center),
      dxfVector(11, &Data::major),    dxfVector(210, &Data::normal, DxfOut::UnlessDefault),
      dxfReal(40, &Data::ratio),      dxfReal(41, &Data::start),
      dxfReal(42, &Data::end),
  };
  static void apply(OdDbEllipse& e, const Data& d) { e.set(d.center, d.normal, d.major, d.ratio, d.start, d.end); }
  static Data capture(const OdDbEllipse& e) {
    return {e.center(), e.majorAxis(), e.normal(), e.radiusRatio(), e.startAngle(), e.endAngle()};
  }
};

//! The record of solids, traces and 3D faces: four corners (a file that leaves out the fourth repeats the
//! third), the solid's thickness and normal, the face's invisible edges (bit i: edge i).
struct DxfQuadData {
  static constexpr double kUnread = std::numeric_limits<double>::quiet_NaN();
  OdGePoint3d p0, p1, p2, p3 = OdGePoint3d(kUnread, kUnread, kUnread);
  double thickness = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  int invisible = 0;

  //! The corner `i`, the fourth one completed.
  OdGePoint3d corner(int i) const {
    switch (i) {
      case 0:
        return p0;
      case 1:
        return p1;
      case 2:
        return p2;
      default:
        return std::isnan(p3.x) ? p2 : p3;
    }
  }
  template <class Solid>
  static DxfQuadData ofSolid(const Solid& e) {
    DxfQuadData d;
    e.getPointAt(0, d.p0);
    e.getPointAt(1, d.p1);
    e.getPointAt(2, d.p2);
    e.getPointAt(3, d.p3);
    d.thickness = e.thickness();
    d.normal = e.normal();
    return d;
  }
};

//! Solids and traces: their groups differ in the name only (both under the subclass "AcDbTrace").
template <class E, const char* Name>
struct DxfSolidLike {
  using Entity = E;
  using Data = DxfQuadData;
  static constexpr const char* kName = Name;
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbTrace"),
      dxfPoint(10, &Data::p0),
      dxfPoint(11, &Data::p1),
      dxfPoint(12, &Data::p2),
      dxfPoint(13, &Data::p3),
      dxfReal(39, &Data::thickness, DxfOut::UnlessDefault),
      dxfVector(210, &Data::normal, DxfOut::UnlessDefault),
      dxfInt(70, &Data::invisible, DxfOut::Never),
  };
  static void apply(OdDbSolid& e, const Data& d) {
    for (int i = 0; i < 4; ++i) e.setPointAt(i, d.corner(i));
    e.setNormal(d.normal);
    e.setThickness(d.thickness);
  }
  static Data capture(const OdDbSolid& e) { return DxfQuadData::ofSolid(e); }
};
inline constexpr char kDxfSolidName[] = "SOLID";
inline constexpr char kDxfTraceName[] = "TRACE";
using DxfSolid = DxfSolidLike<OdDbSolid, kDxfSolidName>;
using DxfTrace = DxfSolidLike<OdDbTrace, kDxfTraceName>;

struct DxfFace {
  using Entity = OdDbFace;
  using Data = DxfQuadData;
  static constexpr const char* kName = "3DFACE";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbFace"),
      dxfPoint(10, &Data::p0),
      dxfPoint(11, &Data::p1),
      dxfPoint(12, &Data::p2),
      dxfPoint(13, &Data::p3),
      dxfInt(70, &Data::invisible, DxfOut::UnlessDefault),
      dxfReal(39, &Data::thickness, DxfOut::Never),
      dxfVector(210, &Data::normal, DxfOut::Never),
  };
  static void apply(OdDbFace& e, const Data& d) {
    for (int i = 0; i < 4; ++i) e.setVertexAt(i, d.corner(i));
    for (int i = 0; i < 4; ++i) {
      if (d.invisible & (1 << i)) e.makeEdgeInvisibleAt(i);
    }
  }
  static Data capture(const OdDbFace& e) {
    Data d;
    e.getVertexAt(0, d.p0);
    e.getVertexAt(1, d.p1);
    e.getVertexAt(2, d.p2);
    e.getVertexAt(3, d.p3);
    d.invisible = e.invisibleEdgeFlags();
    return d;
  }
};

//! Rays and construction lines: a base point and a direction (not in R12 files).
struct DxfXlineData {
  OdGePoint3d base;
  OdGeVector3d direction = OdGeVector3d(1, 0, 0);
};

template <class E, const char* Name, const char* Subclass>
struct DxfXlineLike {
  using Entity = E;
  using Data = DxfXlineData;
  static constexpr const char* kName = Name;
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>(Subclass),
      dxfPoint(10, &Data::base),
      dxfVector(11, &Data::direction),
  };
  static void apply(OdDbXline& e, const Data& d) {
    e.setBasePoint(d.base);
    e.setUnitDir(d.direction);
  }
  static Data capture(const OdDbXline& e) { return {e.basePoint(), e.unitDir()}; }
};
inline constexpr char kDxfRayName[] = "RAY";
inline constexpr char kDxfRaySubclass[] = "AcDbRay";
inline constexpr char kDxfXlineName[] = "XLINE";
inline constexpr char kDxfXlineSubclass[] = "AcDbXline";
using DxfRay = DxfXlineLike<OdDbRay, kDxfRayName, kDxfRaySubclass>;
using DxfXline = DxfXlineLike<OdDbXline, kDxfXlineName, kDxfXlineSubclass>;

//! A shape of a shape file: its name (the shape number is found from the name and the style).
struct DxfShape {
  using Entity = OdDbShape;
  static constexpr const char* kName = "SHAPE";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1009;
  struct Data {
    OdGePoint3d position;
    double size = 1.0;
    OdString name;
    double rotation = 0.0, widthFactor = 1.0, oblique = 0.0;
    double thickness = 0.0;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbShape"),
      dxfReal(39, &Data::thickness, DxfOut::UnlessDefault),
      dxfPoint(10, &Data::position),
      dxfReal(40, &Data::size),
      dxfText(2, &Data::name),
      dxfAngle(50, &Data::rotation, DxfOut::UnlessDefault),
      dxfReal(41, &Data::widthFactor, DxfOut::UnlessDefault),
      dxfAngle(51, &Data::oblique, DxfOut::UnlessDefault),
      dxfVector(210, &Data::normal, DxfOut::UnlessDefault),
  };
  static void apply(OdDbShape& e, const Data& d) {
    e.setPosition(d.position);
    e.setSize(d.size);
    e.setName(d.name);
    e.setRotation(d.rotation);
    e.setWidthFactor(d.widthFactor);
    e.setOblique(d.oblique);
    e.setThickness(d.thickness);
    e.setNormal(d.normal);
  }
  static Data capture(const OdDbShape& e) {
    return {e.position(), e.size(), e.name(), e.rotation(), e.widthFactor(), e.oblique(), e.thickness(), e.normal()};
  }
};

//! Calls `visit(Class{}, entity)` for the class of the family `e` belongs to (derived classes first) and
//! returns its answer; false when `e` is of none.
template <class Visit>
bool visitDxfBasicEntity(const OdDbEntity* e, Visit&& visit) {
  if (const OdDbLine* x = OdDbLine::cast(e).get()) return visit(DxfLine{}, *x);
  if (const OdDbArc* x = OdDbArc::cast(e).get()) return visit(DxfArc{}, *x);
  if (const OdDbCircle* x = OdDbCircle::cast(e).get()) return visit(DxfCircle{}, *x);
  if (const OdDbPoint* x = OdDbPoint::cast(e).get()) return visit(DxfPoint{}, *x);
  if (const OdDbEllipse* x = OdDbEllipse::cast(e).get()) return visit(DxfEllipse{}, *x);
  if (const OdDbTrace* x = OdDbTrace::cast(e).get()) return visit(DxfTrace{}, *x);
  if (const OdDbSolid* x = OdDbSolid::cast(e).get()) return visit(DxfSolid{}, *x);
  if (const OdDbFace* x = OdDbFace::cast(e).get()) return visit(DxfFace{}, *x);
  if (const OdDbRay* x = OdDbRay::cast(e).get()) return visit(DxfRay{}, *x);
  if (const OdDbXline* x = OdDbXline::cast(e).get()) return visit(DxfXline{}, *x);
  if (const OdDbShape* x = OdDbShape::cast(e).get()) return visit(DxfShape{}, *x);
  return false;
}

}  // namespace kitdxf
