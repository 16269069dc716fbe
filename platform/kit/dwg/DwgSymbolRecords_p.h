// The DWG fields of the table records (LAYER, STYLE, APPID, BLOCK_RECORD, LTYPE, VPORT, UCS, VIEW,
// DIMSTYLE), beside their DXF descriptions (DxfSymbolRecords_p.h, DxfDimStyleRecord_p.h): the rows over the
// same record after the record's common head (name and flags), in the order the object's data stores them.
// The reader and the writer follow these rows and convert through `apply` and `capture`; what the DWG form
// holds beyond the DXF record (the handles of the record's references, a block's contents, a linetype's
// strings area) stays with the reader and the writer.
#pragma once

#include "kit/dwg/DwgDimStyle_p.h"
#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfSymbolRecords_p.h"

#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace kitdwg {

template <class Record>
struct DwgRecordFields;

//! A layer: its flags, as a short from AC1015 (with plotting and the line weight's index) and as bits
//! before, then its colour index (negative when off). The linetype is the reader's and writer's handle.
template <>
struct DwgRecordFields<kitdxf::DxfLayerRecord> {
  using Data = kitdxf::DxfLayerRecord::Data;
  //! 1 frozen, 4 frozen in new viewports, 8 locked, 16 plotted, the line weight's index at 0x3E0.
  static void readFlags(BitReader& b, Data& d) {
    const int f = b.readBS();
    d.flags = (f & 1 ? 1 : 0) | (f & 4 ? 2 : 0) | (f & 8 ? 4 : 0);
    d.plottable = f & 16 ? 1 : 0;
    d.lineWeight = dwgLineWeightOfIndex(static_cast<unsigned>(f & 0x3E0) >> 5);
  }
  static void writeFlags(BitWriter& b, const Data& d) {
    const int f = (d.flags & 1 ? 1 : 0) | (d.flags & 2 ? 4 : 0) | (d.flags & 4 ? 8 : 0) | (d.plottable ? 16 : 0) |
                  static_cast<int>(dwgLineWeightIndex(d.lineWeight) << 5);
    b.writeBS(static_cast<std::int16_t>(f));
  }
  //! AC1012 and AC1014: frozen, on (the colour's sign says it too), frozen in new viewports and locked;
  //! such a layer is plotted with the default line weight.
  static void readOlderFlags(BitReader& b, Data& d) {
    d.flags = b.readB() ? 1 : 0;
    (void)b.readB();
    if (b.readB()) d.flags |= 2;
    if (b.readB()) d.flags |= 4;
    d.plottable = 1;
    d.lineWeight = dwgLineWeightOfIndex(31);
  }
  static void writeOlderFlags(BitWriter& b, const Data& d) {
    b.writeB(d.flags & 1);
    b.writeB(d.color >= 0);
    b.writeB(d.flags & 2);
    b.writeB(d.flags & 4);
  }
  //! The colour index; from AC1018 a colour value by index follows it (the writer writes AC1015).
  static void readColor(BitReader& b, Data& d) { d.color = b.readCMC(); }
  static void writeColor(BitWriter& b, const Data& d) { b.writeCMC(static_cast<std::int16_t>(d.color)); }
  static void writeLaterColor(BitWriter& b, const Data& d) {
    b.writeCMC(static_cast<std::int16_t>(d.color));
    b.writeBL(static_cast<std::int32_t>(0xC3000000u | (static_cast<unsigned>(std::abs(d.color)) & 0xFF)));
    b.writeRC(0);  // no colour or book name
  }
  static constexpr DwgField<Data> kFields[] = {
      dwgPacked(&readOlderFlags, &writeOlderFlags, 0, 1014),
      dwgPacked(&readFlags, &writeFlags, 1015),
      dwgPacked(&readColor, &writeColor, 0, 1015),
      dwgPacked(&readColor, &writeLaterColor, 1018),
  };
};

template <>
struct DwgRecordFields<kitdxf::DxfTextStyleRecord> {
  using Data = kitdxf::DxfTextStyleRecord::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgFlagBit(&Data::flags, 1),  // a shape file
      dwgFlagBit(&Data::flags, 4),  // vertical
      dwgReal(DwgKind::BD, &Data::size),
      dwgReal(DwgKind::BD, &Data::xScale),
      dwgReal(DwgKind::BD, &Data::oblique),
      dwgInt(DwgKind::RC, &Data::generation),
      dwgReal(DwgKind::BD, &Data::priorSize),
      dwgText(&Data::fileName),
      dwgText(&Data::bigFontFileName),
  };
};

//! A registered application: one char after its name, written 0 and not kept.
template <>
struct DwgRecordFields<kitdxf::DxfRegAppRecord> {
  using Data = kitdxf::DxfRegAppRecord::Data;
  static constexpr DwgField<Data> kFields[] = {dwgInt(DwgKind::RC, &Data::flags)};
};

//! A block record: of its data only the insert units, whether it explodes and its scaling (AC1021 on) are
//! the DXF record's; the flags, origin, path, inserts, comments and preview before them and the handles
//! after them stay with the reader and the writer.
template <>
struct DwgRecordFields<kitdxf::DxfBlockRecord> {
  using Data = kitdxf::DxfBlockRecord::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgInt(DwgKind::BS, &Data::units, 1021),
      dwgFlagBit(&Data::explodable, 1, 1021),
      dwgInt(DwgKind::RC, &Data::uniformScaling, 1021),
  };
};

//! A linetype: its comments, pattern length, alignment ('A'), the dashes' count and the dashes (one packed
//! row: each dash's length, shape number, offset, scale, rotation and type, the type last; those beyond
//! the record's twelve are passed over). A plain dash's scale is stored 1 and kept 0, as DXF files give it.
//! The strings area after the dashes (the texts of text dashes at the offsets their shape numbers give)
//! and the shapes' styles (handles) stay with the reader and the writer.
template <>
struct DwgRecordFields<kitdxf::DxfLinetypeRecord> {
  using Record = kitdxf::DxfLinetypeRecord;
  using Data = Record::Data;
  static void readDashes(BitReader& b, Data& d) {
    d.dashes.clear();
    for (int i = 0; i < d.numDashes; ++i) {
      Record::Dash x;
      x.length = b.readBD();
      x.shapeNumber = b.readBS();
      x.offsetX = b.readRD();
      x.offsetY = b.readRD();
      const double scale = b.readBD();
      x.rotation = b.readBD();
      x.type = b.readBS();
      x.scale = x.type & 6 ? scale : 0.0;
      if (i < Record::kMaxDashes) d.dashes.push_back(x);
    }
  }
  static void writeDashes(BitWriter& b, const Data& d) {
    for (const Record::Dash& x : d.dashes) {
      b.writeBD(x.length);
      b.writeBS(static_cast<std::int16_t>(x.shapeNumber));
      b.writeRD(x.offsetX);
      b.writeRD(x.offsetY);
      b.writeBD(x.type & 6 ? x.scale : 1.0);
      b.writeBD(x.rotation);
      b.writeBS(static_cast<std::int16_t>(x.type));
    }
  }
  static constexpr DwgField<Data> kFields[] = {
      dwgText(&Data::comments),
      dwgReal(DwgKind::BD, &Data::patternLength),
      dwgInt(DwgKind::RC, &Data::alignment),
      dwgInt(DwgKind::RC, &Data::numDashes),
      dwgPacked(&readDashes, &writeDashes),
  };
};

//! A viewport record's values as the DWG form holds them: the DXF record's, with the width as stored (the
//! DXF record carries its ratio to the height, which would round it).
struct DwgViewportData : kitdxf::DxfViewportRecord::Data {
  double width = 1.0;
};

//! A 2D point of a viewport record as two raw doubles.
template <OdGePoint2d kitdxf::DxfViewportRecord::Data::*M>
void dwgReadViewportPoint(BitReader& b, DwgViewportData& d) {
  const Point2 p = b.read2RD();
  d.*M = OdGePoint2d(p.x, p.y);
}
template <OdGePoint2d kitdxf::DxfViewportRecord::Data::*M>
void dwgWriteViewportPoint(BitWriter& b, const DwgViewportData& d) {
  b.write2RD(Point2{(d.*M).x, (d.*M).y});
}
template <OdGePoint2d kitdxf::DxfViewportRecord::Data::*M>
constexpr DwgField<DwgViewportData> dwgViewportPoint() {
  return dwgPacked<DwgViewportData>(&dwgReadViewportPoint<M>, &dwgWriteViewportPoint<M>);
}

//! A viewport record: the view (as VIEW's), the view-mode bits (the DXF 71's 1 perspective, 2 front and
//! 4 back clipping, 16 front clipping not at the eye, then 8 the UCS follow mode), the render mode (AC1015
//! on), the corners and the drawing aids, as the record holds them (the DXF record writes most of the
//! settings as constants: `capture` here takes them from the record), then from AC1015 a bit the kit does
//! not keep, whether each viewport has a coordinate system of its own, that system (origin, axes), its
//! elevation and its orthographic kind (read and not kept, written 0). From AC1021 the lighting (default
//! lights, their kind, brightness, contrast and ambient colour) follows the render mode and the grid's
//! flags and major line count end the record, all read and not kept. The handles are the reader's and the
//! writer's. `apply` sets the values the kit keeps in the file's
//! order and stops at the first the record refuses (the reader keeps those before it), where the DXF record's keeps
//! each refusal apart.
template <>
struct DwgRecordFields<kitdxf::DxfViewportRecord> {
  using Record = kitdxf::DxfViewportRecord;
  using Data = DwgViewportData;
  static void readIcon(BitReader& b, Data& d) { d.ucsIcon = static_cast<int>(b.readBB()); }
  static void writeIcon(BitWriter& b, const Data& d) { b.writeBB(static_cast<unsigned>(d.ucsIcon) & 3); }
  static void readSpareBit(BitReader& b, Data&) { (void)b.readB(); }
  static void writeSpareBit(BitWriter& b, const Data&) { b.writeB(false); }
  static void readOrthographic(BitReader& b, Data&) { (void)b.readBS(); }
  static void writeOrthographic(BitWriter& b, const Data&) { b.writeBS(0); }
  //! AC1021 on: default lights on, their kind, brightness, contrast and the ambient colour.
  static void readLighting(BitReader& b, Data&) {
    (void)b.readB();
    (void)b.readRC();
    (void)b.readBD();
    (void)b.readBD();
    (void)b.readCMC();
  }
  static void writeLighting(BitWriter& b, const Data&) {
    b.writeB(true);
    b.writeRC(1);
    b.writeBD(0.0);
    b.writeBD(0.0);
    b.writeCMC(250);
    b.writeBL(static_cast<std::int32_t>(0xC30000FAu));
    b.writeRC(0);
  }
  //! AC1021 on: the grid's flags and its major line count.
  static void readGridLines(BitReader& b, Data&) {
    (void)b.readBS();
    (void)b.readBS();
  }
  static void writeGridLines(BitWriter& b, const Data&) {
    b.writeBS(0);
    b.writeBS(5);
  }
  static constexpr DwgField<Data> kFields[] = {
      dwgReal<Data>(DwgKind::BD, &Data::height),
      dwgReal<Data>(DwgKind::BD, &Data::width),
      dwgViewportPoint<&Data::center>(),
      dwgPoint<Data>(DwgKind::Point3BD, &Data::target),
      dwgVector<Data>(DwgKind::Vector3BD, &Data::direction),
      dwgReal<Data>(DwgKind::BD, &Data::twist),
      dwgReal<Data>(DwgKind::BD, &Data::lensLength),
      dwgReal<Data>(DwgKind::BD, &Data::frontClip),
      dwgReal<Data>(DwgKind::BD, &Data::backClip),
      dwgFlagBit<Data>(&Data::viewMode, 1),
      dwgFlagBit<Data>(&Data::viewMode, 2),
      dwgFlagBit<Data>(&Data::viewMode, 4),
      dwgFlagBit<Data>(&Data::viewMode, 16),
      dwgInt<Data>(DwgKind::RC, &Data::renderMode, 1015),
      dwgPacked<Data>(&readLighting, &writeLighting, 1021),
      dwgViewportPoint<&Data::lowerLeft>(),
      dwgViewportPoint<&Data::upperRight>(),
      dwgFlagBit<Data>(&Data::viewMode, 8),
      dwgInt<Data>(DwgKind::BS, &Data::circleSides),
      dwgFlagBit<Data>(&Data::fastZoom, 1),
      dwgPacked<Data>(&readIcon, &writeIcon),
      dwgFlagBit<Data>(&Data::grid, 1),
      dwgViewportPoint<&Data::gridIncrements>(),
      dwgFlagBit<Data>(&Data::snap, 1),
      dwgFlagBit<Data>(&Data::snapStyle, 1),
      dwgInt<Data>(DwgKind::BS, &Data::snapIsoPair),
      dwgReal<Data>(DwgKind::BD, &Data::snapAngle),
      dwgViewportPoint<&Data::snapBase>(),
      dwgViewportPoint<&Data::snapIncrements>(),
      dwgPacked<Data>(&readSpareBit, &writeSpareBit, 1015),
      dwgFlagBit<Data>(&Data::ucsPerViewport, 1, 1015),
      dwgPoint<Data>(DwgKind::Point3BD, &Data::ucsOrigin, 1015),
      dwgVector<Data>(DwgKind::Vector3BD, &Data::ucsXAxis, 1015),
      dwgVector<Data>(DwgKind::Vector3BD, &Data::ucsYAxis, 1015),
      dwgReal<Data>(DwgKind::BD, &Data::elevation, 1015),
      dwgPacked<Data>(&readOrthographic, &writeOrthographic, 1015),
      dwgPacked<Data>(&readGridLines, &writeGridLines, 1021),
  };
  static Data capture(const OdDbViewportTableRecord& r) {
    Data d;
    static_cast<Record::Data&>(d) = Record::capture(r);
    d.width = r.width();
    d.viewMode = (r.perspectiveEnabled() ? 1 : 0) | (r.frontClipEnabled() ? 2 : 0) | (r.backClipEnabled() ? 4 : 0) |
                 (r.ucsFollowMode() ? 8 : 0) | (r.frontClipAtEye() ? 0 : 16);
    d.renderMode = r.renderMode();
    d.fastZoom = r.fastZoomsEnabled() ? 1 : 0;
    d.ucsIcon = (r.iconEnabled() ? 1 : 0) | (r.iconAtOrigin() ? 2 : 0);
    d.grid = r.isGridEnabled() ? 1 : 0;
    d.snap = r.isSnapEnabled() ? 1 : 0;
    d.snapStyle = r.isometricSnapEnabled() ? 1 : 0;
    d.snapIsoPair = r.snapIsoPair();
    d.ucsPerViewport = r.ucsName().isNull() ? 0 : 1;
    return d;
  }
  static void apply(OdDbViewportTableRecord& r, const Data& d) {
    r.setHeight(d.height);
    r.setWidth(d.width);
    r.setCenterPoint(d.center);
    r.setTarget(d.target);
    r.setViewDirection(d.direction);
    r.setViewTwist(d.twist);
    r.setLensLength(d.lensLength);
    r.setFrontClipDistance(d.frontClip);
    r.setBackClipDistance(d.backClip);
    r.setLowerLeftCorner(d.lowerLeft);
    r.setUpperRightCorner(d.upperRight);
    if (d.circleSides > 0) r.setCircleSides(static_cast<OdUInt16>(std::min(d.circleSides, Record::kMaxCircleSides)));
    r.setGridIncrements(OdGeVector2d(d.gridIncrements.x, d.gridIncrements.y));
    r.setSnapAngle(d.snapAngle);
    r.setSnapBase(d.snapBase);
    r.setSnapIncrements(OdGeVector2d(d.snapIncrements.x, d.snapIncrements.y));
    r.setUcs(d.ucsOrigin, d.ucsXAxis, d.ucsYAxis);
    r.setElevation(d.elevation);
  }
};

//! A dimension style: the variables of the record in the order DwgDimStyle_p.h gives them (its own order
//! for AC1012 and AC1014), each over its member of the DXF record; a variable the kit does not keep (a name
//! starting with "_", or one the kit's table lacks) is read and passed over, and written as false or 0.
//! The handles (text style, arrow blocks, linetypes) are the reader's and the writer's.
//! The rows' makers (complete before the rows use them).
struct DwgDimStyleRows {
  using Record = kitdxf::DxfDimStyleRecord;
  using Data = Record::Data;
  enum class Kind : std::uint8_t { B, BS, BD, TV, CMC, RC };

  template <OdCmColor Data::*M>
  static void readColor(BitReader& b, Data& d) {
    const int index = std::abs(static_cast<int>(b.readCMC()));
    OdCmColor c;
    if (index <= 257) c.setColorIndex(static_cast<OdUInt16>(index));
    d.*M = c;
  }
  template <OdCmColor Data::*M>
  static void writeColor(BitWriter& b, const Data& d) {
    b.writeCMC(static_cast<std::int16_t>((d.*M).colorIndex()));
  }
  //! From AC1018 the index is followed by a colour value by index and no names.
  template <OdCmColor Data::*M>
  static void writeLaterColor(BitWriter& b, const Data& d) {
    const int index = (d.*M).colorIndex();
    b.writeCMC(static_cast<std::int16_t>(index));
    b.writeBL(static_cast<std::int32_t>(0xC3000000u | (static_cast<unsigned>(index) & 0xFF)));
    b.writeRC(0);
  }
  static void readB(BitReader& b, Data&) { (void)b.readB(); }
  static void writeB(BitWriter& b, const Data&) { b.writeB(false); }
  static void readBS(BitReader& b, Data&) { (void)b.readBS(); }
  static void writeBS(BitWriter& b, const Data&) { b.writeBS(0); }
  static void readRC(BitReader& b, Data&) { (void)b.readRC(); }
  static void writeRC(BitWriter& b, const Data&) { b.writeRC(0); }
  static void readBD(BitReader& b, Data&) { (void)b.readBD(); }
  static void writeBD(BitWriter& b, const Data&) { b.writeBD(0.0); }
  static void readTV(BitReader& b, Data&) { (void)b.readTV(); }
  static void writeTV(BitWriter& b, const Data&) { b.writeTV(std::string()); }

  //! A row no version carries (the second row of a variable other than a colour).
  static constexpr DwgField<Data> never() {
    DwgField<Data> f = dwgPacked<Data>(&readB, &writeB);
    f.since = ~0u;
    f.until = 0;
    return f;
  }
  static constexpr DwgField<Data> passedOver(Kind kind, unsigned first) {
    switch (kind) {
      case Kind::B:
        return dwgPacked<Data>(&readB, &writeB, first);
      case Kind::BS:
      case Kind::CMC:
        return dwgPacked<Data>(&readBS, &writeBS, first);
      case Kind::RC:
        return dwgPacked<Data>(&readRC, &writeRC, first);
      case Kind::BD:
        return dwgPacked<Data>(&readBD, &writeBD, first);
      case Kind::TV:
        return dwgPacked<Data>(&readTV, &writeTV, first);
    }
    return never();
  }
  //! Row `part` (0, or 1 for a colour's later form) of variable `M` of kit type T stored as `kind`.
  template <class T, auto M>
  static constexpr DwgField<Data> row(Kind kind, unsigned first, int part) {
    if constexpr (std::is_same_v<T, OdCmColor>) {
      if (part == 0) return first > 1015 ? never() : dwgPacked<Data>(&readColor<M>, &writeColor<M>, first, 1015);
      return dwgPacked<Data>(&readColor<M>, &writeLaterColor<M>, first > 1018 ? first : 1018);
    } else if constexpr (std::is_same_v<T, double>) {
      return part ? never() : dwgReal(DwgKind::BD, M, first);
    } else if constexpr (std::is_same_v<T, OdString>) {
      if (part) return never();
      DwgField<Data> f = dwgText(M);
      f.since = first;
      return f;
    } else if constexpr (std::is_same_v<T, OdDbObjectId>) {
      return part ? never() : passedOver(kind, first);
    } else {
      if (part) return never();
      if (kind == Kind::B) return dwgFlagBit(M, 1, first);
      return dwgInt(kind == Kind::RC ? DwgKind::RC : DwgKind::BS, M, first);
    }
  }
  //! Row `part` of the variable named `name`.
  static constexpr DwgField<Data> row(Kind kind, std::string_view name, unsigned first, int part) {
#define KIT_DWG_DIM_FIELD(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  if (name == #NAME) return row<T, &Data::lower>(kind, first, part);
    KIT_DIM_VARS(KIT_DWG_DIM_FIELD)
    KIT_DIM_RECORD_VARS(KIT_DWG_DIM_FIELD)
#undef KIT_DWG_DIM_FIELD
    return part ? never() : passedOver(kind, first);
  }
};

struct DwgDimStyleFields {
  using Data = DwgDimStyleRows::Data;
#define KIT_DWG_DIM_ROWS(kind, NAME, first)                           \
  DwgDimStyleRows::row(DwgDimStyleRows::Kind::kind, #NAME, first, 0), \
      DwgDimStyleRows::row(DwgDimStyleRows::Kind::kind, #NAME, first, 1),
  static constexpr DwgField<Data> kFields[] = {KIT_DWG_DIMSTYLE(KIT_DWG_DIM_ROWS)};
  static constexpr DwgField<Data> kOlderFields[] = {KIT_DWG_DIMSTYLE_AC1014(KIT_DWG_DIM_ROWS)};
#undef KIT_DWG_DIM_ROWS
  //! The rows of files of `version`.
  static std::span<const DwgField<Data>> fields(unsigned version) {
    if (version < 1015) return kOlderFields;
    return kFields;
  }
};

//! A coordinate system record: its origin and axes, and from AC1015 its elevation, which the DWG form
//! applies and the DXF record does not (its 146 is written 0): `capture` and `apply` here add it. The
//! orthographic values and the handles after it are the writer's (the reader passes over them).
template <>
struct DwgRecordFields<kitdxf::DxfUcsRecord> {
  using Record = kitdxf::DxfUcsRecord;
  using Data = Record::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgPoint(DwgKind::Point3BD, &Data::origin),
      dwgVector(DwgKind::Vector3BD, &Data::xAxis),
      dwgVector(DwgKind::Vector3BD, &Data::yAxis),
      dwgReal(DwgKind::BD, &Data::elevation, 1015),
  };
  static Data capture(const OdDbUCSTableRecord& r) {
    Data d = Record::capture(r);
    d.elevation = r.elevation();
    return d;
  }
  static void apply(OdDbUCSTableRecord& r, const Data& d) {
    Record::apply(r, d);
    r.setElevation(d.elevation);
  }
};

//! A view record: the view every view record starts with (size, centre, target, direction, twist, lens and
//! clipping). The view-mode bits, render mode and what follows them are the writer's (the reader passes
//! over them). A view record refuses none of these values, so the DXF record's `apply` sets them all as
//! the DWG reader did.
template <>
struct DwgRecordFields<kitdxf::DxfViewRecord> {
  using Data = kitdxf::DxfViewRecord::Data;
  static void readCenter(BitReader& b, Data& d) {
    const Point2 p = b.read2RD();
    d.center = OdGePoint2d(p.x, p.y);
  }
  static void writeCenter(BitWriter& b, const Data& d) { b.write2RD(Point2{d.center.x, d.center.y}); }
  static constexpr DwgField<Data> kFields[] = {
      dwgReal(DwgKind::BD, &Data::height),
      dwgReal(DwgKind::BD, &Data::width),
      dwgPacked(&readCenter, &writeCenter),
      dwgPoint(DwgKind::Point3BD, &Data::target),
      dwgVector(DwgKind::Vector3BD, &Data::direction),
      dwgReal(DwgKind::BD, &Data::twist),
      dwgReal(DwgKind::BD, &Data::lensLength),
      dwgReal(DwgKind::BD, &Data::frontClip),
      dwgReal(DwgKind::BD, &Data::backClip),
  };
};

}  // namespace kitdwg
