// The DWG fields of the table records (LAYER, STYLE, APPID, BLOCK_RECORD, LTYPE, UCS, VIEW), beside their DXF
// descriptions (DxfSymbolRecords_p.h): the rows over the same record after the record's common head (name
// and flags), in the order the object's data stores them. The reader and the writer follow these rows and
// convert through `apply` and `capture`; what the DWG form holds beyond the DXF record (the handles of the
// record's references, a block's contents) stays with the reader and the writer.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfSymbolRecords_p.h"

#include <cstdlib>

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
//! The strings area after the dashes (the texts of text dashes at the offsets their shape numbers give),
//! whether a dash turns with the drawing (the DXF record's `apply` leaves it) and the shapes' styles (handles)
//! stay with the reader and the writer.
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
