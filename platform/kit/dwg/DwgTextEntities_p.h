// The DWG fields of texts, attributes and their definitions (TEXT, ATTRIB, ATTDEF), multi-line texts
// (MTEXT), shapes (SHAPE) and tolerance frames (TOLERANCE), beside their DXF descriptions
// (DxfTextEntities_p.h, DxfBasicEntities_p.h, DxfAnnotations_p.h): each class's rows over the DXF record
// widened by what only the DWG form stores (the flags that leave values out, an attribute's field length,
// a shape's number, values the kit does not keep), in the order the object's data stores them. The reader
// and the writer follow these rows and convert through the DXF class's `apply` and `capture`; the handle
// of the style (or dimension style) is theirs.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfAnnotations_p.h"
#include "kit/dxf/DxfBasicEntities_p.h"
#include "kit/dxf/DxfTextEntities_p.h"

#include <type_traits>

namespace kitdwg {

//! The text family's record with the DWG's own values.
struct DwgTextData : kitdxf::DxfTextData {
  //! AC1015 on: the values at their defaults the data leaves out (1 the height, 2 the alignment point, 4
  //! the oblique angle, 8 the rotation, 16 the width factor, 32 the generation, 64 and 128 the modes).
  int dataFlags = 0;
  int fieldLength = 0;  //!< an attribute's (the DXF record has no place for it)
};

//! The text family's DWG rows and conversions: `Dxf` is DxfText, DxfAttribute or DxfAttributeDefinition.
template <class Dxf>
struct DwgTextFamily {
  using Data = DwgTextData;
  using Entity = typename Dxf::Entity;

  //! The flags of the values `d` leaves out in files from AC1015 on.
  static int dataFlagsOf(const kitdxf::DxfTextData& d) {
    return (d.position.z == 0.0 ? 0x01 : 0) | (!kitdxf::DxfTextData::aligned(d) ? 0x02 : 0) |
           (d.oblique == 0.0 ? 0x04 : 0) | (d.rotation == 0.0 ? 0x08 : 0) | (d.widthFactor == 1.0 ? 0x10 : 0) |
           (d.generation == 0 ? 0x20 : 0) | (d.horizontal == 0 ? 0x40 : 0) | (d.vertical == 0 ? 0x80 : 0);
  }

  //! AC1015 on: the height unless 0, the insertion point, the alignment point (by default the insertion
  //! point) unless the text is left-aligned on its base line; both points at the height.
  static void readPlacement(BitReader& b, Data& d) {
    const double elevation = (d.dataFlags & 0x01) ? 0.0 : b.readRD();
    const Point2 at = b.read2RD();
    Point2 align = at;
    if (!(d.dataFlags & 0x02)) {
      align.x = b.readDD(at.x);
      align.y = b.readDD(at.y);
    }
    d.position = OdGePoint3d(at.x, at.y, elevation);
    d.alignment = OdGePoint3d(align.x, align.y, elevation);
  }
  static void writePlacement(BitWriter& b, const Data& d) {
    if (!(d.dataFlags & 0x01)) b.writeRD(d.position.z);
    b.write2RD(Point2{d.position.x, d.position.y});
    if (!(d.dataFlags & 0x02)) {
      b.writeDD(d.alignment.x, d.position.x);
      b.writeDD(d.alignment.y, d.position.y);
    }
  }
  //! AC1015 on: the oblique angle, rotation, height and width factor as raw doubles, each but the height
  //! left out at its default.
  static void readSizes(BitReader& b, Data& d) {
    d.oblique = (d.dataFlags & 0x04) ? 0.0 : b.readRD();
    d.rotation = (d.dataFlags & 0x08) ? 0.0 : b.readRD();
    d.height = b.readRD();
    d.widthFactor = (d.dataFlags & 0x10) ? 1.0 : b.readRD();
  }
  static void writeSizes(BitWriter& b, const Data& d) {
    if (!(d.dataFlags & 0x04)) b.writeRD(d.oblique);
    if (!(d.dataFlags & 0x08)) b.writeRD(d.rotation);
    b.writeRD(d.height);
    if (!(d.dataFlags & 0x10)) b.writeRD(d.widthFactor);
  }
  //! The generation and the two modes (AC1015 on each left out at 0). The alignment point of a text
  //! left-aligned on its base line is its insertion point, whatever the file holds.
  static void readModes(BitReader& b, Data& d) {
    d.generation = (d.dataFlags & 0x20) ? 0 : b.readBS();
    d.horizontal = (d.dataFlags & 0x40) ? 0 : b.readBS();
    d.vertical = (d.dataFlags & 0x80) ? 0 : b.readBS();
    if (!kitdxf::DxfTextData::aligned(d)) d.alignment = d.position;
  }
  static void writeModes(BitWriter& b, const Data& d) {
    if (!(d.dataFlags & 0x20)) b.writeBS(static_cast<std::int16_t>(d.generation));
    if (!(d.dataFlags & 0x40)) b.writeBS(static_cast<std::int16_t>(d.horizontal));
    if (!(d.dataFlags & 0x80)) b.writeBS(static_cast<std::int16_t>(d.vertical));
  }
  //! AC1012 and AC1014 store every value, the generation and modes as shorts (no flags leave them out).
  static void readOlderModes(BitReader& b, Data& d) { readModes(b, d); }
  static void writeOlderModes(BitWriter& b, const Data& d) {
    b.writeBS(static_cast<std::int16_t>(d.generation));
    b.writeBS(static_cast<std::int16_t>(d.horizontal));
    b.writeBS(static_cast<std::int16_t>(d.vertical));
  }

  //! The values every member of the family stores first.
  static constexpr DwgField<Data> kFields[] = {
      dwgInt<Data>(DwgKind::RC, &Data::dataFlags, 1015),
      dwgPoint<Data>(DwgKind::Elevation, &Data::position, 0, 1014),
      dwgPoint<Data>(DwgKind::Point2RD, &Data::position, 0, 1014),
      dwgPoint<Data>(DwgKind::Point2RD, &Data::alignment, 0, 1014),
      dwgPacked<Data>(&readPlacement, &writePlacement, 1015),
      dwgVector<Data>(DwgKind::BE, &Data::normal),
      dwgReal<Data>(DwgKind::BT, &Data::thickness),
      dwgReal<Data>(DwgKind::BD, &Data::oblique, 0, 1014),
      dwgReal<Data>(DwgKind::BD, &Data::rotation, 0, 1014),
      dwgReal<Data>(DwgKind::BD, &Data::height, 0, 1014),
      dwgReal<Data>(DwgKind::BD, &Data::widthFactor, 0, 1014),
      dwgPacked<Data>(&readSizes, &writeSizes, 1015),
      dwgText<Data>(&Data::value),
      dwgPacked<Data>(&readOlderModes, &writeOlderModes, 0, 1014),
      dwgPacked<Data>(&readModes, &writeModes, 1015),
  };
  //! An attribute's and a definition's values after the text's (and, from AC1024, a version byte and, from
  //! AC1032, the attribute's kind, which the reader checks before these).
  static constexpr DwgField<Data> kAttributeFields[] = {
      dwgText<Data>(&Data::tag),
      dwgInt<Data>(DwgKind::BS, &Data::fieldLength),
      dwgInt<Data>(DwgKind::RC, &Data::flags),
      dwgFlagBit<Data>(&Data::lockPosition, 1, 1021),
  };
  //! A definition's values after an attribute's (from AC1024 a version byte, which the reader passes over,
  //! comes first).
  static constexpr DwgField<Data> kDefinitionFields[] = {dwgText<Data>(&Data::prompt)};

  //! A text left-aligned on its base line has no alignment point of its own: its position stands in it.
  static Data capture(const Entity& e) {
    Data d;
    static_cast<kitdxf::DxfTextData&>(d) = Dxf::capture(e);
    if (!kitdxf::DxfTextData::aligned(d)) d.alignment = d.position;
    d.dataFlags = dataFlagsOf(d);
    if constexpr (!std::is_same_v<Entity, OdDbText>) {
      d.fieldLength = e.fieldLength();
    }
    return d;
  }
  static void apply(Entity& e, const Data& d) {
    Dxf::apply(e, d);
    if constexpr (!std::is_same_v<Entity, OdDbText>) {
      e.setFieldLength(static_cast<OdUInt16>(d.fieldLength));
    }
  }
};

using DwgText = DwgTextFamily<kitdxf::DxfText>;
using DwgAttribute = DwgTextFamily<kitdxf::DxfAttribute>;
using DwgAttributeDefinition = DwgTextFamily<kitdxf::DxfAttributeDefinition>;

//! A multi-line text's record with the values the DWG stores beside the DXF's.
struct DwgMTextData : kitdxf::DxfMText::Data {
  double frameHeight = 0.0;                        //!< AC1021 on: read and not kept
  double extentsHeight = 0.0, extentsWidth = 0.0;  //!< written 0: readers measure the text themselves
  int trailingBit = 0;                             //!< AC1015 on, after the spacing: written 0, not kept
};

//! MTEXT: the contents travel whole in the record's last piece.
struct DwgMText {
  using Data = DwgMTextData;
  using Entity = OdDbMText;
  //! AC1018 on: the background fill's flags, and with a fill its scale, colour and transparency (read and
  //! not kept; written as no fill).
  static void readBackground(BitReader& b, Data&) {
    if (!(b.readBL() & 1)) return;
    (void)b.readBL();
    (void)b.readCMC();
    (void)b.readBL();
  }
  static void writeBackground(BitWriter& b, const Data&) { b.writeBL(0); }
  //! AC1032 on: whether the text is annotative, its class version and default flag, then its placement
  //! again and the column type (read and not kept: the record holds them already; written without
  //! columns).
  static void readLayout(BitReader& b, Data&) {
    (void)b.readB();
    (void)b.readBS();
    (void)b.readB();
    (void)b.readBL();
    (void)b.read3BD();
    (void)b.read3BD();
    for (int i = 0; i < 4; ++i) (void)b.readBD();
    (void)b.readBL();
  }
  static void writeLayout(BitWriter& b, const Data& d) {
    b.writeB(false);  // not annotative
    b.writeBS(0);
    b.writeB(true);
    b.writeBL(d.attachment);
    b.write3BD(dwgPoint3(d.direction));
    b.write3BD(dwgPoint3(d.location));
    b.writeBD(d.width);
    b.writeBD(d.frameHeight);
    b.writeBD(d.extentsWidth);
    b.writeBD(d.extentsHeight);
    b.writeBL(0);  // no columns
  }
  static constexpr DwgField<Data> kFields[] = {
      dwgPoint<Data>(DwgKind::Point3BD, &Data::location),
      dwgVector<Data>(DwgKind::Vector3BD, &Data::normal),
      dwgVector<Data>(DwgKind::Vector3BD, &Data::direction),
      dwgReal<Data>(DwgKind::BD, &Data::width),
      dwgReal<Data>(DwgKind::BD, &Data::frameHeight, 1021),
      dwgReal<Data>(DwgKind::BD, &Data::height),
      dwgInt<Data>(DwgKind::BS, &Data::attachment),
      dwgInt<Data>(DwgKind::BS, &Data::flow),
      dwgReal<Data>(DwgKind::BD, &Data::extentsHeight),
      dwgReal<Data>(DwgKind::BD, &Data::extentsWidth),
      dwgText<Data>(&Data::last),
      dwgInt<Data>(DwgKind::BS, &Data::spacingStyle, 1015),
      dwgReal<Data>(DwgKind::BD, &Data::spacingFactor, 1015),
      dwgFlagBit<Data>(&Data::trailingBit, 1, 1015),
      dwgPacked<Data>(&readBackground, &writeBackground, 1018),
      dwgPacked<Data>(&readLayout, &writeLayout, 1032),
  };
  static Data capture(const OdDbMText& e) {
    Data d;
    static_cast<kitdxf::DxfMText::Data&>(d) = kitdxf::DxfMText::capture(e);
    d.contents.clear();
    d.last = e.contents();
    return d;
  }
  static void apply(OdDbMText& e, const Data& d) { kitdxf::DxfMText::apply(e, d); }
};

//! A shape's record: the file holds the shape's number where the DXF record holds its name.
struct DwgShapeData : kitdxf::DxfShape::Data {
  int number = 0;
};

struct DwgShape {
  using Data = DwgShapeData;
  using Entity = OdDbShape;
  static constexpr DwgField<Data> kFields[] = {
      dwgPoint<Data>(DwgKind::Point3BD, &Data::position), dwgReal<Data>(DwgKind::BD, &Data::size),
      dwgReal<Data>(DwgKind::BD, &Data::rotation),        dwgReal<Data>(DwgKind::BD, &Data::widthFactor),
      dwgReal<Data>(DwgKind::BD, &Data::oblique),         dwgReal<Data>(DwgKind::BD, &Data::thickness),
      dwgInt<Data>(DwgKind::BS, &Data::number),           dwgVector<Data>(DwgKind::Vector3BD, &Data::normal),
  };
  //! The DXF record without the name, which the shape would look up in its style's file by the number.
  static Data capture(const OdDbShape& e) {
    Data d;
    d.position = e.position();
    d.size = e.size();
    d.rotation = e.rotation();
    d.widthFactor = e.widthFactor();
    d.oblique = e.oblique();
    d.thickness = e.thickness();
    d.normal = e.normal();
    d.number = e.shapeNumber();
    return d;
  }
  static void apply(OdDbShape& e, const Data& d) {
    kitdxf::DxfShape::apply(e, d);
    e.setShapeNumber(static_cast<OdInt16>(d.number));
  }
};

//! A tolerance frame's record with the values files before AC1015 store first: a short, then the text's
//! height and gap (the dimension style's), read and not kept.
struct DwgToleranceData : kitdxf::DxfTolerance::Data {
  int olderShort = 0;
  double olderHeight = 0.0, olderGap = 0.0;
};

struct DwgTolerance {
  using Data = DwgToleranceData;
  using Entity = OdDbFcf;
  static constexpr DwgField<Data> kFields[] = {
      dwgInt<Data>(DwgKind::BS, &Data::olderShort, 0, 1014),
      dwgReal<Data>(DwgKind::BD, &Data::olderHeight, 0, 1014),
      dwgReal<Data>(DwgKind::BD, &Data::olderGap, 0, 1014),
      dwgPoint<Data>(DwgKind::Point3BD, &Data::location),
      dwgVector<Data>(DwgKind::Vector3BD, &Data::direction),
      dwgVector<Data>(DwgKind::Vector3BD, &Data::normal),
      dwgText<Data>(&Data::text),
  };
  static Data capture(const OdDbFcf& e) {
    Data d;
    static_cast<kitdxf::DxfTolerance::Data&>(d) = kitdxf::DxfTolerance::capture(e);
    return d;
  }
  static void apply(OdDbFcf& e, const Data& d) { kitdxf::DxfTolerance::apply(e, d); }
};

}  // namespace kitdwg
