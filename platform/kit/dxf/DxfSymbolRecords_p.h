// The DXF description of the symbol-table records that follow their tables: STYLE, VIEW and UCS. Each
// class's record, its groups after the record's head (subclass marker and name 2) from the flags (70) on,
// in the order the writers put them out, and the conversions between the record and the kit object. The
// reader, the writer and the R12 form all follow these tables; a reader starts from the object's own
// values (`capture` of a new record), so a group the file leaves out keeps the kit's default.
// `kTakesEveryGroup`: the reader consumes the groups the rows do not take (else they go on to the
// reader's common handling).
#pragma once

#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/dxf/DxfClass_p.h"

#include <algorithm>

namespace kitdxf {

struct DxfTextStyleRecord {
  using Record = OdDbTextStyleTableRecord;
  static constexpr const char* kMarker = "AcDbTextStyleTableRecord";
  static constexpr bool kTakesEveryGroup = false;
  struct Data {
    int flags = 0;  //!< 1 shape file, 4 vertical
    double size = 0.0;
    double xScale = 1.0;
    double oblique = 0.0;
    int generation = 0;  //!< 2 backwards, 4 upside down
    double priorSize = 0.2;
    OdString fileName;
    OdString bigFontFileName;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfInt(70, &Data::flags),     dxfReal(40, &Data::size),           dxfReal(41, &Data::xScale),
      dxfAngle(50, &Data::oblique), dxfInt(71, &Data::generation),      dxfReal(42, &Data::priorSize),
      dxfText(3, &Data::fileName),  dxfText(4, &Data::bigFontFileName),
  };
  static void apply(OdDbTextStyleTableRecord& r, const Data& d) {
    r.setIsShapeFile(d.flags & 1);
    r.setIsVertical(d.flags & 4);
    r.setTextSize(std::max(0.0, d.size));
    if (d.xScale > 0) r.setXScale(d.xScale);  // a scale of 0 or less keeps the record's
    r.setObliquingAngle(d.oblique);
    r.setIsBackwards(d.generation & 2);
    r.setIsUpsideDown(d.generation & 4);
    r.setPriorSize(d.priorSize);
    r.setFileName(d.fileName);
    r.setBigFontFileName(d.bigFontFileName);
  }
  static Data capture(const OdDbTextStyleTableRecord& r) {
    Data d;
    d.flags = (r.isShapeFile() ? 1 : 0) | (r.isVertical() ? 4 : 0);
    d.size = r.textSize();
    d.xScale = r.xScale();
    d.oblique = r.obliquingAngle();
    d.generation = (r.isBackwards() ? 2 : 0) | (r.isUpsideDown() ? 4 : 0);
    d.priorSize = r.priorSize();
    d.fileName = r.fileName();
    d.bigFontFileName = r.bigFontFileName();
    return d;
  }
};

struct DxfViewRecord {
  using Record = OdDbViewTableRecord;
  static constexpr const char* kMarker = "AcDbViewTableRecord";
  static constexpr bool kTakesEveryGroup = true;
  struct Data {
    int recordFlags = 0;  //!< written 0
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
      dxfInt(70, &Data::recordFlags, DxfOut::Constant),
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
  static constexpr bool kTakesEveryGroup = true;
  struct Data {
    int recordFlags = 0;  //!< written 0
    OdGePoint3d origin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    int orthographic = 0;  //!< not orthographic, always written 0
    double elevation = 0.0;
  };
  static constexpr DxfGroup<Data> kGroups[] = {
      dxfInt(70, &Data::recordFlags, DxfOut::Constant),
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
