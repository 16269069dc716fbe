// The DWG fields of the named objects (groups, multiline styles, plot settings and layouts, dictionaries,
// xrecords, dictionary variables, raster and wipeout variables, image definitions), beside their DXF
// descriptions (DxfObjects_p.h): the rows over the same record, in the order the object's data stores
// them. The reader and the writer follow these rows and convert through `apply` and `capture`; what the DWG
// form holds beyond the DXF record (handles, a dictionary's entries, an xrecord's data, a group's members,
// a multiline style's elements) stays with the reader and the writer.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dxf/DxfObjects_p.h"

#include <cstdlib>
#include <span>

namespace kitdwg {

// ---- packed rows of the kinds the objects store beyond DwgKind's ----

template <class Data, int Data::*M>
void dwgReadBL(BitReader& b, Data& d) {
  d.*M = b.readBL();
}
template <class Data, int Data::*M>
void dwgWriteBL(BitWriter& b, const Data& d) {
  b.writeBL(static_cast<std::int32_t>(d.*M));
}
//! An int as a bit long.
template <class Data, int Data::*M>
constexpr DwgField<Data> dwgBL(unsigned since = 0, unsigned until = ~0u) {
  return dwgPacked<Data>(&dwgReadBL<Data, M>, &dwgWriteBL<Data, M>, since, until);
}

template <class Data, int Data::*M>
void dwgReadCMC(BitReader& b, Data& d) {
  d.*M = b.readCMC();
}
template <class Data, int Data::*M>
void dwgWriteCMC(BitWriter& b, const Data& d) {
  b.writeCMC(static_cast<std::int16_t>(d.*M));
}
//! From AC1018 the index is followed by a colour value by index and no names.
template <class Data, int Data::*M>
void dwgWriteLaterCMC(BitWriter& b, const Data& d) {
  b.writeCMC(static_cast<std::int16_t>(d.*M));
  b.writeBL(static_cast<std::int32_t>(0xC3000000u | (static_cast<unsigned>(std::abs(d.*M)) & 0xFF)));
  b.writeRC(0);
}
//! A colour number as a colour of the file: the index alone to AC1015, from AC1018 with its colour value
//! (the writer writes AC1015). Two rows.
template <class Data, int Data::*M>
constexpr DwgField<Data> dwgCMC() {
  return dwgPacked<Data>(&dwgReadCMC<Data, M>, &dwgWriteCMC<Data, M>, 0, 1015);
}
template <class Data, int Data::*M>
constexpr DwgField<Data> dwgLaterCMC() {
  return dwgPacked<Data>(&dwgReadCMC<Data, M>, &dwgWriteLaterCMC<Data, M>, 1018);
}

template <class Data, OdGePoint2d Data::*M>
void dwgRead2RD(BitReader& b, Data& d) {
  const Point2 p = b.read2RD();
  d.*M = OdGePoint2d(p.x, p.y);
}
template <class Data, OdGePoint2d Data::*M>
void dwgWrite2RD(BitWriter& b, const Data& d) {
  b.write2RD(Point2{(d.*M).x, (d.*M).y});
}
//! A 2D point as two raw doubles.
template <class Data, OdGePoint2d Data::*M>
constexpr DwgField<Data> dwg2RD(unsigned since = 0, unsigned until = ~0u) {
  return dwgPacked<Data>(&dwgRead2RD<Data, M>, &dwgWrite2RD<Data, M>, since, until);
}

//! A text that files of versions `since` to `until` carry.
template <class Data>
constexpr DwgField<Data> dwgTextIn(OdString Data::*member, unsigned since, unsigned until) {
  DwgField<Data> f = dwgText(member);
  f.since = since;
  f.until = until;
  return f;
}

template <class Object>
struct DwgObjectFields;

//! Reads the rows of `Class` that files of `version` carry into `d`; `textOf` turns a text's bytes into
//! the OdString.
template <class Class, class Texts = DwgNoTexts>
void readDwgObject(BitReader& b, typename Class::Data& d, unsigned version, Texts&& textOf = {}) {
  using Data = typename Class::Data;
  readDwgFields(b, std::span<const DwgField<Data>>(DwgObjectFields<Class>::kFields), d, version, textOf);
}

//! Writes the rows of `Class` that files of `version` carry from `d`; `bytesOf` gives a text's bytes.
template <class Class, class Texts = DwgNoTexts>
void writeDwgObject(BitWriter& b, const typename Class::Data& d, unsigned version, Texts&& bytesOf = {}) {
  using Data = typename Class::Data;
  writeDwgFields(b, std::span<const DwgField<Data>>(DwgObjectFields<Class>::kFields), d, version, bytesOf);
}

//! A dictionary variable: its schema as a raw char, then its value.
template <>
struct DwgObjectFields<kitdxf::DxfDictionaryVarObject> {
  using Data = kitdxf::DxfDictionaryVarObject::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgInt(DwgKind::RC, &Data::schema),
      dwgText(&Data::value),
  };
};

template <>
struct DwgObjectFields<kitdxf::DxfWipeoutVariablesObject> {
  using Data = kitdxf::DxfWipeoutVariablesObject::Data;
  static constexpr DwgField<Data> kFields[] = {dwgInt(DwgKind::BS, &Data::frame)};
};

//! The raster variables: the class version (written 0), the frame, the quality and the units.
template <>
struct DwgObjectFields<kitdxf::DxfRasterVariablesObject> {
  using Data = kitdxf::DxfRasterVariablesObject::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgBL<Data, &Data::classVersion>(),
      dwgInt(DwgKind::BS, &Data::frame),
      dwgInt(DwgKind::BS, &Data::quality),
      dwgInt(DwgKind::BS, &Data::units),
  };
};

//! An image definition: the class version (written 0), the size in pixels, the file, whether it is
//! loaded, the resolution's units and the size of a pixel.
template <>
struct DwgObjectFields<kitdxf::DxfImageDefObject> {
  using Data = kitdxf::DxfImageDefObject::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgBL<Data, &Data::classVersion>(), dwg2RD<Data, &Data::size>(),       dwgText(&Data::fileName),
      dwgFlagBit(&Data::loaded, 1),       dwgInt(DwgKind::RC, &Data::units), dwg2RD<Data, &Data::mmPerPixel>(),
  };
};

//! A group: its description, whether it is anonymous and selectable (bit shorts); the members' count and
//! handles follow.
template <>
struct DwgObjectFields<kitdxf::DxfGroupObject> {
  using Data = kitdxf::DxfGroupObject::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgText(&Data::description),
      dwgInt(DwgKind::BS, &Data::anonymous),
      dwgInt(DwgKind::BS, &Data::selectable),
  };
};

//! An xrecord's merge style, after its data (AC1015 on; older files leave it as a new xrecord has it).
template <>
struct DwgObjectFields<kitdxf::DxfXrecordObject> {
  using Data = kitdxf::DxfXrecordObject::Data;
  static constexpr DwgField<Data> kFields[] = {dwgInt(DwgKind::BS, &Data::mergeStyle, 1015)};
};

//! A dictionary's merge style and whether its entries are owned hard, after the entries' count (AC1015
//! on; AC1014 has a raw char of its own there, the reader's).
template <>
struct DwgObjectFields<kitdxf::DxfDictionaryObject> {
  using Data = kitdxf::DxfDictionaryObject::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgInt(DwgKind::BS, &Data::mergeStyle, 1015),
      dwgInt(DwgKind::RC, &Data::hard, 1015),
  };
};

//! The plot settings, of a layout or on their own. From AC1018 the view to plot is a handle (the
//! reader's), and three shorts of shaded plotting follow the paper image's origin (not kept; written 0).
template <>
struct DwgObjectFields<kitdxf::DxfPlotSettingsObject> {
  using Data = kitdxf::DxfPlotSettingsObject::Data;
  static void readShadePlot(BitReader& b, Data&) {
    for (int i = 0; i < 3; ++i) (void)b.readBS();  // mode, resolution level and DPI
  }
  static void writeShadePlot(BitWriter& b, const Data&) {
    for (int i = 0; i < 3; ++i) b.writeBS(0);
  }
  static constexpr DwgField<Data> kFields[] = {
      dwgText(&Data::name),
      dwgText(&Data::cfgName),
      dwgInt(DwgKind::BS, &Data::flags),
      dwgReal(DwgKind::BD, &Data::marginLeft),
      dwgReal(DwgKind::BD, &Data::marginBottom),
      dwgReal(DwgKind::BD, &Data::marginRight),
      dwgReal(DwgKind::BD, &Data::marginTop),
      dwgReal(DwgKind::BD, &Data::paperWidth),
      dwgReal(DwgKind::BD, &Data::paperHeight),
      dwgText(&Data::mediaName),
      dwgReal(DwgKind::BD, &Data::originX),
      dwgReal(DwgKind::BD, &Data::originY),
      dwgInt(DwgKind::BS, &Data::paperUnits),
      dwgInt(DwgKind::BS, &Data::rotation),
      dwgInt(DwgKind::BS, &Data::plotType),
      dwgReal(DwgKind::BD, &Data::windowXMin),
      dwgReal(DwgKind::BD, &Data::windowYMin),
      dwgReal(DwgKind::BD, &Data::windowXMax),
      dwgReal(DwgKind::BD, &Data::windowYMax),
      dwgTextIn(&Data::viewName, 0, 1015),
      dwgReal(DwgKind::BD, &Data::scaleNumerator),
      dwgReal(DwgKind::BD, &Data::scaleDenominator),
      dwgText(&Data::styleSheet),
      dwgInt(DwgKind::BS, &Data::stdScaleType),
      dwgReal(DwgKind::BD, &Data::stdScale),
      dwgReal(DwgKind::BD, &Data::shadePlotResolution),  // the paper image's origin
      dwgReal(DwgKind::BD, &Data::paperImageOriginY),
      dwgPacked(&readShadePlot, &writeShadePlot, 1018),
  };
};

//! A layout's own part, after its plot settings. Its flags (1 the paper-space linetype scale, 2 the
//! limits check) are the DXF record's constant 70: the reader and the writer move them to and from the
//! layout beside `apply` and `capture`. The coordinate system is the DXF record's, written as the world's.
template <>
struct DwgObjectFields<kitdxf::DxfLayoutObject> {
  using Data = kitdxf::DxfLayoutObject::Data;
  //! AC1018 on: the number of the layout's viewports, whose handles end the handle stream (not kept;
  //! written 0).
  static void readViewportCount(BitReader& b, Data&) { (void)b.readBL(); }
  static void writeViewportCount(BitWriter& b, const Data&) { b.writeBL(0); }
  static constexpr DwgField<Data> kFields[] = {
      dwgText(&Data::name),
      dwgBL<Data, &Data::tabOrder>(),
      dwgInt(DwgKind::BS, &Data::flags),
      dwgPoint(DwgKind::Point3BD, &Data::ucsOrigin),
      dwg2RD<Data, &Data::limMin>(),
      dwg2RD<Data, &Data::limMax>(),
      dwgPoint(DwgKind::Point3BD, &Data::insBase),
      dwgVector(DwgKind::Vector3BD, &Data::ucsXAxis),
      dwgVector(DwgKind::Vector3BD, &Data::ucsYAxis),
      dwgReal(DwgKind::BD, &Data::elevation),
      dwgInt(DwgKind::BS, &Data::ucsType),
      dwgPoint(DwgKind::Point3BD, &Data::extMin),
      dwgPoint(DwgKind::Point3BD, &Data::extMax),
      dwgPacked(&readViewportCount, &writeViewportCount, 1018),
  };
  static int flagsOf(const OdDbLayout& l) { return (l.getPSLTSCALE() ? 1 : 0) | (l.getLIMCHECK() ? 2 : 0); }
  static void applyFlags(OdDbLayout& l, int flags) {
    l.setPSLTSCALE(flags & 1);
    l.setLIMCHECK(flags & 2);
  }
};

//! A multiline style's own values; the elements' count and the elements follow (the reader's and the
//! writer's: their linetypes are indices of the linetype table, from AC1032 handles).
template <>
struct DwgObjectFields<kitdxf::DxfMlineStyleObject> {
  using Data = kitdxf::DxfMlineStyleObject::Data;
  static constexpr DwgField<Data> kFields[] = {
      dwgText(&Data::name),
      dwgText(&Data::description),
      dwgInt(DwgKind::BS, &Data::flags),
      dwgCMC<Data, &Data::fillColor>(),
      dwgLaterCMC<Data, &Data::fillColor>(),
      dwgReal(DwgKind::BD, &Data::startAngle),
      dwgReal(DwgKind::BD, &Data::endAngle),
  };
};

}  // namespace kitdwg
