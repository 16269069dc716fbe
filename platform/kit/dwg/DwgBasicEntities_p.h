// The DWG fields of the basic entities (LINE, POINT, CIRCLE, ARC, ELLIPSE, SOLID, TRACE, 3DFACE, RAY,
// XLINE), beside their DXF description (DxfBasicEntities_p.h): each class's rows over the same record, in
// the order the object's data stores them, with the packed forms of AC1015 on. The reader and the writer
// follow these rows and convert through the class's `apply` and `capture`.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfBasicEntities_p.h"

namespace kitdwg {

//! The rows of `Class` (a class of DxfBasicEntities_p.h); declared for each class below.
template <class Class>
struct DwgBasicFields;

//! AC1015 on: the line's end point's values default to the start point's; a flag leaves out both heights.
inline void readDwgLinePoints(BitReader& b, kitdxf::DxfLine::Data& d) {
  const bool zIsZero = b.readB();
  d.start.x = b.readRD();
  d.end.x = b.readDD(d.start.x);
  d.start.y = b.readRD();
  d.end.y = b.readDD(d.start.y);
  if (!zIsZero) {
    d.start.z = b.readRD();
    d.end.z = b.readDD(d.start.z);
  }
}
inline void writeDwgLinePoints(BitWriter& b, const kitdxf::DxfLine::Data& d) {
  const bool zIsZero = d.start.z == 0.0 && d.end.z == 0.0;
  b.writeB(zIsZero);
  b.writeRD(d.start.x);
  b.writeDD(d.end.x, d.start.x);
  b.writeRD(d.start.y);
  b.writeDD(d.end.y, d.start.y);
  if (!zIsZero) {
    b.writeRD(d.start.z);
    b.writeDD(d.end.z, d.start.z);
  }
}

template <>
struct DwgBasicFields<kitdxf::DxfLine> {
  using Data = kitdxf::DxfLine::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgPoint(DwgKind::Point3BD, &Data::start, 0, 1014),
      dwgPoint(DwgKind::Point3BD, &Data::end, 0, 1014),
      dwgPacked<Data>(&readDwgLinePoints, &writeDwgLinePoints, 1015),
      dwgReal(DwgKind::BT, &Data::thickness),
      dwgVector(DwgKind::BE, &Data::normal),
  };
};

template <>
struct DwgBasicFields<kitdxf::DxfPoint> {
  using Data = kitdxf::DxfPoint::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgPoint(DwgKind::Point3BD, &Data::position),
      dwgReal(DwgKind::BT, &Data::thickness),
      dwgVector(DwgKind::BE, &Data::normal),
      dwgReal(DwgKind::BD, &Data::rotation),
  };
};

template <>
struct DwgBasicFields<kitdxf::DxfCircle> {
  using Data = kitdxf::DxfCircleData;
  static constexpr DwgField<Data> kFields[] = {
      dwgPoint(DwgKind::Point3BD, &Data::center),
      dwgReal(DwgKind::BD, &Data::radius),
      dwgReal(DwgKind::BT, &Data::thickness),
      dwgVector(DwgKind::BE, &Data::normal),
  };
};

//! A circle's fields, then the angles.
template <>
struct DwgBasicFields<kitdxf::DxfArc> {
  using Data = kitdxf::DxfCircleData;
  static constexpr DwgField<Data> kFields[] = {
      dwgPoint(DwgKind::Point3BD, &Data::center), dwgReal(DwgKind::BD, &Data::radius),
      dwgReal(DwgKind::BT, &Data::thickness),     dwgVector(DwgKind::BE, &Data::normal),
      dwgReal(DwgKind::BD, &Data::start),         dwgReal(DwgKind::BD, &Data::end),
  };
};

template <>
struct DwgBasicFields<kitdxf::DxfEllipse> {
  using Data = kitdxf::DxfEllipse::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgPoint(DwgKind::Point3BD, &Data::center),   dwgVector(DwgKind::Vector3BD, &Data::major),
      dwgVector(DwgKind::Vector3BD, &Data::normal), dwgReal(DwgKind::BD, &Data::ratio),
      dwgReal(DwgKind::BD, &Data::start),           dwgReal(DwgKind::BD, &Data::end),
  };
};

//! Solids and traces: the corners in the plane of the first one's height.
inline constexpr DwgField<kitdxf::DxfQuadData> kDwgSolidFields[] = {
    dwgReal(DwgKind::BT, &kitdxf::DxfQuadData::thickness), dwgPoint(DwgKind::Elevation, &kitdxf::DxfQuadData::p0),
    dwgPoint(DwgKind::Point2RD, &kitdxf::DxfQuadData::p0), dwgPoint(DwgKind::Point2RD, &kitdxf::DxfQuadData::p1),
    dwgPoint(DwgKind::Point2RD, &kitdxf::DxfQuadData::p2), dwgPoint(DwgKind::Point2RD, &kitdxf::DxfQuadData::p3),
    dwgVector(DwgKind::BE, &kitdxf::DxfQuadData::normal),
};
template <>
struct DwgBasicFields<kitdxf::DxfSolid> {
  static constexpr auto& kFields = kDwgSolidFields;
};
template <>
struct DwgBasicFields<kitdxf::DxfTrace> {
  static constexpr auto& kFields = kDwgSolidFields;
};

//! AC1015 on: a flag leaves out the invisible edges (none), another the first corner's height; each
//! further corner defaults to the one before.
inline void readDwgFaceCorners(BitReader& b, kitdxf::DxfQuadData& d) {
  const bool noFlags = b.readB();
  const bool zIsZero = b.readB();
  Point3 c[4];
  c[0].x = b.readRD();
  c[0].y = b.readRD();
  if (!zIsZero) c[0].z = b.readRD();
  for (int i = 1; i < 4; ++i) c[i] = b.read3DD(c[i - 1]);
  d.p0 = dwgPointOf(c[0]);
  d.p1 = dwgPointOf(c[1]);
  d.p2 = dwgPointOf(c[2]);
  d.p3 = dwgPointOf(c[3]);
  d.invisible = noFlags ? 0 : b.readBS();
}
inline void writeDwgFaceCorners(BitWriter& b, const kitdxf::DxfQuadData& d) {
  const Point3 c[4] = {dwgPoint3(d.p0), dwgPoint3(d.p1), dwgPoint3(d.p2), dwgPoint3(d.p3)};
  const bool noFlags = d.invisible == 0;
  b.writeB(noFlags);
  b.writeB(c[0].z == 0.0);
  b.writeRD(c[0].x);
  b.writeRD(c[0].y);
  if (c[0].z != 0.0) b.writeRD(c[0].z);
  for (int i = 1; i < 4; ++i) b.write3DD(c[i], c[i - 1]);
  if (!noFlags) b.writeBS(static_cast<std::int16_t>(d.invisible));
}

template <>
struct DwgBasicFields<kitdxf::DxfFace> {
  using Data = kitdxf::DxfQuadData;
  static constexpr DwgField<Data> kFields[] = {
      dwgPoint(DwgKind::Point3BD, &Data::p0, 0, 1014), dwgPoint(DwgKind::Point3BD, &Data::p1, 0, 1014),
      dwgPoint(DwgKind::Point3BD, &Data::p2, 0, 1014), dwgPoint(DwgKind::Point3BD, &Data::p3, 0, 1014),
      dwgInt(DwgKind::BS, &Data::invisible, 0, 1014),  dwgPacked<Data>(&readDwgFaceCorners, &writeDwgFaceCorners, 1015),
  };
};

//! Rays and construction lines: a base point and a direction.
inline constexpr DwgField<kitdxf::DxfXlineData> kDwgXlineFields[] = {
    dwgPoint(DwgKind::Point3BD, &kitdxf::DxfXlineData::base),
    dwgVector(DwgKind::Vector3BD, &kitdxf::DxfXlineData::direction),
};
template <>
struct DwgBasicFields<kitdxf::DxfRay> {
  static constexpr auto& kFields = kDwgXlineFields;
};
template <>
struct DwgBasicFields<kitdxf::DxfXline> {
  static constexpr auto& kFields = kDwgXlineFields;
};

//! The rows of `Class`.
template <class Class>
constexpr std::span<const DwgField<typename Class::Data>> dwgFieldsOf() {
  return DwgBasicFields<Class>::kFields;
}

}  // namespace kitdwg
