// The DXF description of the symbol-table records that follow their tables: VIEW and UCS. Each class's
// record, its groups after the record's head (subclass marker, name 2, flags 70) in the order the writers
// put them out, and the conversions between the record and the kit object. The reader, the writer and the
// R12 form all follow these tables; a reader starts from the object's own values (`capture` of a new
// record), so a group the file leaves out keeps the kit's default.
#pragma once

#include "kit/OdDbViewportTableRecord.h"
#include "kit/dxf/DxfClass_p.h"

namespace kitdxf {

struct DxfViewRecord {
  using Record = OdDbViewTableRecord;
  static constexpr const char* kMarker = "AcDbViewTableRecord";
  struct Data {
    double height = 1.0;
    OdGePoint2d center;
    double width = 1.0;
    OdGeVector3d direction = OdGeVector3d::kZAxis;
    OdGePoint3d target;
    double lensLength = 50.0;
    double frontClip = 0.0;
    double backClip = 0.0;
    double twist = 0.0;
    int flags = 0;  //!< view mode, always written 0
    int renderMode = 0;
    int hasUcs = 0;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfReal(40, &Data::height),
      dxfPoint2(10, &Data::center),
      dxfReal(41, &Data::width),
      dxfVector(11, &Data::direction),
      dxfPoint(12, &Data::target),
      dxfReal(42, &Data::lensLength),
      dxfReal(43, &Data::frontClip),
      dxfReal(44, &Data::backClip),
      dxfAngle(50, &Data::twist),
      dxfInt(71, &Data::flags, DxfOut::Constant),
      dxfInt(281, &Data::renderMode, DxfOut::Constant, DxfVersions::FromR13),
      dxfInt(72, &Data::hasUcs, DxfOut::Constant, DxfVersions::FromR13),
  };
  static void apply(OdDbViewTableRecord& r, const Data& d) {
    dxfKeepRefused([&] { r.setCenterPoint(d.center); });
    dxfKeepRefused([&] { r.setViewDirection(d.direction); });
    dxfKeepRefused([&] { r.setTarget(d.target); });
    dxfKeepRefused([&] { r.setHeight(d.height); });
    dxfKeepRefused([&] { r.setWidth(d.width); });
    dxfKeepRefused([&] { r.setLensLength(d.lensLength); });
    dxfKeepRefused([&] { r.setFrontClipDistance(d.frontClip); });
    dxfKeepRefused([&] { r.setBackClipDistance(d.backClip); });
    dxfKeepRefused([&] { r.setViewTwist(d.twist); });
  }
  static Data capture(const OdDbViewTableRecord& r) {
    Data d;
    d.height = r.height();
    d.center = r.centerPoint();
    d.width = r.width();
    d.direction = r.viewDirection();
    d.target = r.target();
    d.lensLength = r.lensLength();
    d.frontClip = r.frontClipDistance();
    d.backClip = r.backClipDistance();
    d.twist = r.viewTwist();
    return d;
  }
};

struct DxfUcsRecord {
  using Record = OdDbUCSTableRecord;
  static constexpr const char* kMarker = "AcDbUCSTableRecord";
  struct Data {
    OdGePoint3d origin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    int orthographic = 0;  //!< not orthographic, always written 0
    double elevation = 0.0;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfPoint(10, &Data::origin),
      dxfVector(11, &Data::xAxis),
      dxfVector(12, &Data::yAxis),
      dxfInt(79, &Data::orthographic, DxfOut::Constant, DxfVersions::FromR13),
      dxfReal(146, &Data::elevation, DxfOut::Constant, DxfVersions::FromR13),
  };
  static void apply(OdDbUCSTableRecord& r, const Data& d) {
    r.setOrigin(d.origin);
    r.setXAxis(d.xAxis);
    r.setYAxis(d.yAxis);
  }
  static Data capture(const OdDbUCSTableRecord& r) {
    Data d;
    d.origin = r.origin();
    d.xAxis = r.xAxis();
    d.yAxis = r.yAxis();
    return d;
  }
};

}  // namespace kitdxf
