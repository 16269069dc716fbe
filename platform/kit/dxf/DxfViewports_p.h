// The DXF description of the paper-space viewport entity (VIEWPORT): its record, rows in the writers'
// order, its frozen layers as the class's hook, and the conversions to and from the kit entity. The R12
// form keeps the view in the viewport's extended data (DxfViewportView.cpp, DxfR12.cpp), not in these
// rows.
#pragma once

#include "kit/OdDbViewport.h"
#include "kit/dxf/DxfClass_p.h"
#include "kit/dxf/DxfIO_p.h"

#include <algorithm>
#include <vector>

namespace kitdxf {

//! The defaults are the kit viewport's: a group the file lacks leaves its value as it was.
struct DxfViewportData {
  OdGePoint3d center;
  double width = 0.0, height = 0.0;
  int status = 1;  //!< 68: 0 off
  int number = 0;
  OdGePoint2d viewCenter, snapBase;
  OdGePoint2d snap{0.5, 0.5}, grid{0.5, 0.5};  //!< 14, 15: the increments
  OdGeVector3d direction = OdGeVector3d::kZAxis;
  OdGePoint3d target;
  double lensLength = 50.0, frontClip = 0.0, backClip = 0.0, viewHeight = 1.0;
  double snapAngle = 0.0, twist = 0.0;
  int circleSides = 100;
  std::vector<OdDbObjectId> frozen;  //!< 331 (341 read too)
  int flags = 0x20 | 0x80;           //!< 90: icon shown, fast zoom without it
  OdDbObjectId clipEntity;           //!< 340
  OdString plotStyleSheet;
  int renderMode = 0;
  int one = 1;           //!< 71: written 1
  int iconAtOrigin = 0;  //!< 74: written only (the flags carry it)
  OdGePoint3d ucsOrigin;
  OdGeVector3d ucsX = OdGeVector3d::kXAxis, ucsY = OdGeVector3d::kYAxis;
  OdDbObjectId ucs, baseUcs;  //!< 345, 346
  int orthographic = 0;       //!< 79: written 0
  double elevation = 0.0;     //!< 146: written 0
  int shadePlot = 0;          //!< 170: written 0
  int lights = 5;             //!< 61: written 5
  double brightness = 0.0, contrast = 0.0;

  static bool present(const OdDbObjectId& id) { return !id.isNull() && !id.isErased(); }
  static bool clipped(const DxfViewportData& d) { return present(d.clipEntity); }
  static bool named(const DxfViewportData& d) { return present(d.ucs); }
  static bool based(const DxfViewportData& d) { return present(d.baseUcs); }
};

struct DxfViewport {
  using Entity = OdDbViewport;
  using Data = DxfViewportData;
  static constexpr const char* kName = "VIEWPORT";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1012;

  static void writeFrozen(DxfGroupWriter& out, const Data& d) {
    for (const OdDbObjectId& layer : d.frozen) out.handle(331, layer);
  }
  //! A frozen layer (331 or 341) into `d`; false for any other group. `id` reads the group's reference.
  template <class Id>
  static bool readFrozenGroup(Data& d, int code, Id&& id) {
    if (code != 331 && code != 341) return false;
    d.frozen.push_back(id());
    return true;
  }

  static constexpr DxfGroup<Data> kGroups[] = {
      dxfMarker<Data>("AcDbViewport"),
      dxfPoint(10, &Data::center),
      dxfReal(40, &Data::width),
      dxfReal(41, &Data::height),
      dxfInt(68, &Data::status),
      dxfInt(69, &Data::number),
      dxfPoint2(12, &Data::viewCenter),
      dxfPoint2(13, &Data::snapBase),
      dxfPoint2(14, &Data::snap),
      dxfPoint2(15, &Data::grid),
      dxfVector(16, &Data::direction),
      dxfPoint(17, &Data::target),
      dxfReal(42, &Data::lensLength),
      dxfReal(43, &Data::frontClip),
      dxfReal(44, &Data::backClip),
      dxfReal(45, &Data::viewHeight),
      dxfAngle(50, &Data::snapAngle),
      dxfAngle(51, &Data::twist),
      dxfInt(72, &Data::circleSides),
      dxfHook<Data>(&writeFrozen),
      dxfInt(90, &Data::flags),
      dxfWhen(&Data::clipped, dxfHandle(340, &Data::clipEntity)),
      dxfText(1, &Data::plotStyleSheet),
      dxfInt(281, &Data::renderMode),
      dxfInt(71, &Data::one, DxfOut::Constant),
      dxfInt(74, &Data::iconAtOrigin, DxfOut::WrittenOnly),
      dxfPoint(110, &Data::ucsOrigin),
      dxfVector(111, &Data::ucsX),
      dxfVector(112, &Data::ucsY),
      dxfWhen(&Data::named, dxfHandle(345, &Data::ucs)),
      dxfWhen(&Data::based, dxfHandle(346, &Data::baseUcs)),
      dxfInt(79, &Data::orthographic, DxfOut::Constant),
      dxfReal(146, &Data::elevation, DxfOut::Constant),
      dxfIn(DxfVersions::FromAC1018, dxfInt(170, &Data::shadePlot, DxfOut::Constant)),
      dxfIn(DxfVersions::FromAC1018, dxfInt(61, &Data::lights, DxfOut::Constant)),
      dxfIn(DxfVersions::FromAC1018, dxfReal(141, &Data::brightness)),
      dxfIn(DxfVersions::FromAC1018, dxfReal(142, &Data::contrast)),
  };

  //! The frame and the view. `keep` runs the named UCS, which the kit may refuse.
  template <class Keep>
  static void applyView(OdDbViewport& v, const Data& d, Keep&& keep) {
    v.setCenterPoint(d.center);
    v.setWidth(d.width);
    v.setHeight(d.height);
    v.setNumber(static_cast<OdInt16>(d.number));
    v.setViewCenter(d.viewCenter);
    v.setSnapBasePoint(d.snapBase);
    v.setViewDirection(d.direction);
    v.setViewTarget(d.target);
    v.setLensLength(d.lensLength);
    v.setFrontClipDistance(d.frontClip);
    v.setBackClipDistance(d.backClip);
    v.setViewHeight(d.viewHeight);
    v.setSnapAngle(d.snapAngle);
    v.setTwistAngle(d.twist);
    v.setCircleSides(static_cast<OdUInt16>(std::clamp(d.circleSides, 0, 20000)));
    v.setNonRectClipEntityId(d.clipEntity);
    for (const OdDbObjectId& layer : d.frozen) {
      OdDbObjectIdArray one;
      one.append(layer);
      v.freezeLayersInViewport(one);
    }
    if (!d.ucs.isNull()) keep([&] { v.setUcs(d.ucs); });
    v.setBaseUcsName(d.baseUcs);
    v.setPlotStyleSheet(d.plotStyleSheet);
    v.setRenderMode(static_cast<OdDbViewport::RenderMode>(std::clamp(d.renderMode, 0, 6)));
    v.setBrightness(d.brightness);
    v.setContrast(d.contrast);
  }
  //! The switches, snap and grid increments and the UCS; values the kit refuses (zero increments,
  //! degenerate axes) keep its defaults. `keep` runs each of those three steps and catches the refusal.
  template <class Keep>
  static void applyModes(OdDbViewport& v, const Data& d, Keep&& keep) {
    applyViewportFlags(v, static_cast<unsigned>(d.flags));
    if (d.status == 0) v.setOff();
    keep([&] { v.setSnapIncrement(OdGeVector2d(d.snap.x, d.snap.y)); });
    keep([&] { v.setGridIncrement(OdGeVector2d(d.grid.x, d.grid.y)); });
    keep([&] { v.setUcs(d.ucsOrigin, d.ucsX, d.ucsY); });
  }
  static void applyModes(OdDbViewport& v, const Data& d) {
    applyModes(v, d, [](auto&& set) {
      try {
        set();
      } catch (const OdError&) {
      }
    });
  }

  //! Erased frozen layers are left out.
  static Data capture(const OdDbViewport& v) {
    Data d;
    d.center = v.centerPoint();
    d.width = v.width();
    d.height = v.height();
    d.status = v.isOn() ? 1 : 0;
    d.number = v.number();
    d.viewCenter = v.viewCenter();
    d.snapBase = v.snapBasePoint();
    d.snap = OdGePoint2d(v.snapIncrement().x, v.snapIncrement().y);
    d.grid = OdGePoint2d(v.gridIncrement().x, v.gridIncrement().y);
    d.direction = v.viewDirection();
    d.target = v.viewTarget();
    d.lensLength = v.lensLength();
    d.frontClip = v.frontClipDistance();
    d.backClip = v.backClipDistance();
    d.viewHeight = v.viewHeight();
    d.snapAngle = v.snapAngle();
    d.twist = v.twistAngle();
    d.circleSides = v.circleSides();
    OdDbObjectIdArray frozen;
    v.getFrozenLayerList(frozen);
    for (const OdDbObjectId& layer : frozen) {
      if (!layer.isErased()) d.frozen.push_back(layer);
    }
    d.flags = static_cast<int>(viewportFlags(v));
    d.clipEntity = v.nonRectClipEntityId();
    d.plotStyleSheet = v.plotStyleSheet();
    d.renderMode = v.renderMode();
    d.iconAtOrigin = v.isUcsIconAtOrigin() ? 1 : 0;
    v.getUcs(d.ucsOrigin, d.ucsX, d.ucsY);
    d.ucs = v.ucsName();
    d.baseUcs = v.baseUcsName();
    d.brightness = v.brightness();
    d.contrast = v.contrast();
    return d;
  }
};

}  // namespace kitdxf
