// The DWG fields of the paper-space viewport entity (VIEWPORT), beside its DXF description
// (DxfViewports_p.h): the same record with the values the DWG form stores beyond it, in the order the
// object's data stores them. Files before AC1015 store the frame alone (their view is in the viewport's
// extended data). The frozen layers' count is a row; their references, the clip entity and the
// coordinate systems stay with the reader and the writer in the handle stream.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfViewports_p.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

namespace kitdwg {

//! The DXF record with what only the DWG form holds.
struct DwgViewportEntityData : kitdxf::DxfViewportData {
  int ucsPerViewport = 0;  //!< set when the viewport names its UCS (read, not kept: the reference says it)
  int gridMajor = 0;       //!< AC1021 on: grid lines per major line (read, not kept)
  //! The reader's: the bits left in the object's handle stream, which bound the frozen layers' count.
  std::size_t handleBits = std::numeric_limits<std::size_t>::max();
};

template <auto Member, class Data>
void readDwgViewportEntity2RD(BitReader& b, Data& d) {
  const Point2 p = b.read2RD();
  d.*Member = OdGePoint2d(p.x, p.y);
}
template <auto Member, class Data>
void writeDwgViewportEntity2RD(BitWriter& b, const Data& d) {
  b.write2RD(Point2{(d.*Member).x, (d.*Member).y});
}
//! A 2D point of the record as two raw doubles.
template <auto Member>
constexpr DwgField<DwgViewportEntityData> dwgViewportEntity2RD() {
  return dwgPacked<DwgViewportEntityData>(&readDwgViewportEntity2RD<Member, DwgViewportEntityData>,
                                          &writeDwgViewportEntity2RD<Member, DwgViewportEntityData>, 1015);
}

//! The number of frozen layers, whose references follow in the handle stream: the reader makes room for
//! them once the count fits in that stream's bits (a reference takes a byte at least).
inline void readDwgViewportEntityFrozen(BitReader& b, DwgViewportEntityData& d) {
  const std::int32_t count = b.readBL();
  if (count < 0 || std::size_t(count) * 8 > d.handleBits) throw BitOverrun{b.bitPosition()};
  d.frozen.assign(std::size_t(count), OdDbObjectId());
}
inline void writeDwgViewportEntityFrozen(BitWriter& b, const DwgViewportEntityData& d) {
  b.writeBL(static_cast<std::int32_t>(d.frozen.size()));
}

//! A text that files from AC1015 on carry.
constexpr DwgField<DwgViewportEntityData> dwgViewportEntityText(OdString DwgViewportEntityData::*member) {
  DwgField<DwgViewportEntityData> f = dwgText<DwgViewportEntityData>(member);
  f.since = 1015;
  return f;
}

//! The switches with the viewport's status: a viewport that is off has bit 0x20000 set.
inline void readDwgViewportEntityFlags(BitReader& b, DwgViewportEntityData& d) {
  d.flags = b.readBL();
  d.status = (static_cast<std::uint32_t>(d.flags) & 0x20000u) ? 0 : 1;
}
inline void writeDwgViewportEntityFlags(BitWriter& b, const DwgViewportEntityData& d) {
  b.writeBL(static_cast<std::int32_t>(static_cast<std::uint32_t>(d.flags) | (d.status == 0 ? 0x20000u : 0u)));
}

//! AC1018 on: the shade-plot mode (read and not kept; written 0, as displayed).
inline void readDwgViewportShadePlot(BitReader& b, DwgViewportEntityData&) { (void)b.readBS(); }
inline void writeDwgViewportShadePlot(BitWriter& b, const DwgViewportEntityData&) { b.writeBS(0); }
//! AC1021 on: default lights on, their kind, brightness, contrast and the ambient colour (read and not kept;
//! written as the defaults: on, one distant light, 0, 0, colour 250).
inline void readDwgViewportLighting(BitReader& b, DwgViewportEntityData&) {
  (void)b.readB();
  (void)b.readRC();
  (void)b.readBD();
  (void)b.readBD();
  (void)b.readCMC();
}
inline void writeDwgViewportLighting(BitWriter& b, const DwgViewportEntityData&) {
  b.writeB(true);
  b.writeRC(1);
  b.writeBD(0.0);
  b.writeBD(0.0);
  b.writeCMC(250);
  b.writeBL(static_cast<std::int32_t>(0xC30000FAu));
  b.writeRC(0);
}

struct DwgViewportEntity {
  using Data = DwgViewportEntityData;
  using Entity = OdDbViewport;
  static constexpr DwgField<Data> kFields[] = {
      dwgPoint<Data>(DwgKind::Point3BD, &Data::center),
      dwgReal<Data>(DwgKind::BD, &Data::width),
      dwgReal<Data>(DwgKind::BD, &Data::height),
      dwgPoint<Data>(DwgKind::Point3BD, &Data::target, 1015),
      dwgVector<Data>(DwgKind::Vector3BD, &Data::direction, 1015),
      dwgReal<Data>(DwgKind::BD, &Data::twist, 1015),
      dwgReal<Data>(DwgKind::BD, &Data::viewHeight, 1015),
      dwgReal<Data>(DwgKind::BD, &Data::lensLength, 1015),
      dwgReal<Data>(DwgKind::BD, &Data::frontClip, 1015),
      dwgReal<Data>(DwgKind::BD, &Data::backClip, 1015),
      dwgReal<Data>(DwgKind::BD, &Data::snapAngle, 1015),
      dwgViewportEntity2RD<&Data::viewCenter>(),
      dwgViewportEntity2RD<&Data::snapBase>(),
      dwgViewportEntity2RD<&Data::snap>(),
      dwgViewportEntity2RD<&Data::grid>(),
      dwgInt<Data>(DwgKind::BS, &Data::circleSides, 1015),
      dwgInt<Data>(DwgKind::BS, &Data::gridMajor, 1021),
      dwgPacked<Data>(&readDwgViewportEntityFrozen, &writeDwgViewportEntityFrozen, 1015),
      dwgPacked<Data>(&readDwgViewportEntityFlags, &writeDwgViewportEntityFlags, 1015),
      dwgViewportEntityText(&Data::plotStyleSheet),
      dwgInt<Data>(DwgKind::RC, &Data::renderMode, 1015),
      dwgFlagBit<Data>(&Data::iconAtOrigin, 1, 1015),  // read, not kept: the flags carry it
      dwgFlagBit<Data>(&Data::ucsPerViewport, 1, 1015),
      dwgPoint<Data>(DwgKind::Point3BD, &Data::ucsOrigin, 1015),
      dwgVector<Data>(DwgKind::Vector3BD, &Data::ucsX, 1015),
      dwgVector<Data>(DwgKind::Vector3BD, &Data::ucsY, 1015),
      dwgReal<Data>(DwgKind::BD, &Data::elevation, 1015),  // the UCS's elevation and view: written 0, not kept
      dwgInt<Data>(DwgKind::BS, &Data::orthographic, 1015),
      dwgPacked<Data>(&readDwgViewportShadePlot, &writeDwgViewportShadePlot, 1018),
      dwgPacked<Data>(&readDwgViewportLighting, &writeDwgViewportLighting, 1021),
  };

  static Data capture(const OdDbViewport& v) {
    Data d;
    static_cast<kitdxf::DxfViewportData&>(d) = kitdxf::DxfViewport::capture(v);
    d.ucsPerViewport = v.ucsName().isNull() ? 0 : 1;
    return d;
  }
  //! The view, then the switches; `keep` runs each step the kit may refuse.
  template <class Keep>
  static void apply(OdDbViewport& v, const Data& d, Keep&& keep) {
    kitdxf::DxfViewport::applyView(v, d, keep);
    kitdxf::DxfViewport::applyModes(v, d, keep);
  }
  //! Refused increments and axes leave the kit's defaults.
  static void apply(OdDbViewport& v, const Data& d) {
    kitdxf::DxfViewport::applyView(v, d, [](auto&& set) { set(); });
    kitdxf::DxfViewport::applyModes(v, d);
  }
};

}  // namespace kitdwg
