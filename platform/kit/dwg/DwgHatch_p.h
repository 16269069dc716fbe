// The DWG fields of the hatch (HATCH), beside its DXF description (DxfHatch_p.h): from AC1018 the gradient
// ahead of the hatch data, then elevation, normal, pattern name and kind, the boundary loops (polylines, or
// edges: lines, arcs, elliptical arcs, splines), style, pattern kind, the pattern's lines, the pixel size
// and the seed points. The reader and the writer follow these rows and convert through the DXF class's
// `apply` and `capture` (spline edges captured as themselves: the DWG form stores them, the DXF writers
// give chords). Repeated and conditional parts are packed rows: the loops, the pattern (stored only for
// a patterned hatch), the pixel size (only after a derived loop), the seed points, the gradient colours;
// the loops with their edges, the pattern lines and the seed points follow the DXF class's description of
// them, which names each value's group code and bit kind.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dwg/DwgObjects_p.h"
#include "kit/dxf/DxfHatch_p.h"

#include <algorithm>
#include <cstddef>

namespace kitdwg {

using DwgHatchData = kitdxf::DxfHatchData;

struct DwgHatch {
  using Data = DwgHatchData;
  using Loop = Data::Loop;

  //! A count of items that take `bits` bits at least, checked against the bits left before anything is
  //! kept for it.
  static std::int32_t checkedCount(BitReader& b, std::int32_t n, std::size_t bits) {
    if (n < 0 || std::size_t(n) * bits > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    return n;
  }

  // ---- the gradient (AC1018 on) ----
  //! Whether the hatch is a gradient fill, then a reserved long (written 0).
  static void readGradientKind(BitReader& b, Data& d) {
    d.gradient = b.readBL() != 0;
    (void)b.readBL();
  }
  static void writeGradientKind(BitWriter& b, const Data& d) {
    b.writeBL(d.gradient ? 1 : 0);
    b.writeBL(0);
  }
  //! The colours with their shifts: a colour of the file's form; the reader keeps its index (a gradient
  //! fill stays raw), a true colour is written by its RGB value.
  static void readGradientColours(BitReader& b, Data& d) {
    const std::int32_t n = checkedCount(b, b.readBL(), 4);
    for (std::int32_t i = 0; i < n; ++i) {
      d.gradientValues.push_back(b.readBD());
      d.gradientColours.push_back(OdCmColor::fromIndex(static_cast<OdUInt16>(b.readCMC())));
    }
  }
  static void writeGradientColours(BitWriter& b, const Data& d) {
    b.writeBL(static_cast<std::int32_t>(d.gradientColours.size()));
    for (std::size_t i = 0; i < d.gradientColours.size(); ++i) {
      const OdCmColor& c = d.gradientColours[i];
      b.writeBD(i < d.gradientValues.size() ? d.gradientValues[i] : 0.0);
      if (c.isByColor()) {
        b.writeCMC(0);
        b.writeBL(
            static_cast<std::int32_t>(0xC2000000u | (unsigned(c.red()) << 16) | (unsigned(c.green()) << 8) | c.blue()));
      } else {
        b.writeCMC(static_cast<std::int16_t>(c.colorIndex()));
        b.writeBL(static_cast<std::int32_t>(0xC3000000u | (c.colorIndex() & 0xFFu)));
      }
      b.writeRC(0);  // no colour or book name
    }
  }

  // ---- the hatch ----
  //! The elevation: the z of the record's point.
  static void readElevation(BitReader& b, Data& d) { d.elevation = OdGePoint3d(0.0, 0.0, b.readBD()); }
  static void writeElevation(BitWriter& b, const Data& d) { b.writeBD(d.elevation.z); }

  //! The loops (the description shared with DXF files: DxfHatch_p.h).
  static void readLoops(BitReader& b, Data& d) {
    DwgFieldReader c{b};
    kitdxf::DxfHatch::loopsFields(c, d);
  }
  static void writeLoops(BitWriter& b, const Data& d) {
    DwgFieldWriter c{b};
    kitdxf::DxfHatch::loopsFields(c, d);
  }

  //! A patterned hatch's angle, scale, double bit and lines (angle, base, offset, dashes); a solid fill
  //! stores none of them.
  static void readPattern(BitReader& b, Data& d) {
    if (d.solid) return;
    d.angle = b.readBD();
    d.scale = b.readBD();
    d.isDouble = b.readB() ? 1 : 0;
    DwgFieldReader c{b};
    kitdxf::DxfHatch::linesFields(c, d);
  }
  static void writePattern(BitWriter& b, const Data& d) {
    if (d.solid) return;
    b.writeBD(d.angle);
    b.writeBD(d.scale);
    b.writeB(d.isDouble != 0);
    DwgFieldWriter c{b};
    kitdxf::DxfHatch::linesFields(c, d);
  }

  //! The pixel size follows when a loop is derived (type 4).
  static bool derived(const Data& d) {
    return std::any_of(d.loops.begin(), d.loops.end(), [](const Loop& l) { return (l.type & 4) != 0; });
  }
  static void readPixelSize(BitReader& b, Data& d) {
    if (derived(d)) d.pixelSize = b.readBD();
  }
  static void writePixelSize(BitWriter& b, const Data& d) {
    if (derived(d)) b.writeBD(d.pixelSize);
  }

  static void readSeeds(BitReader& b, Data& d) {
    DwgFieldReader c{b};
    kitdxf::DxfHatch::seedsFields(c, d);
  }
  static void writeSeeds(BitWriter& b, const Data& d) {
    DwgFieldWriter c{b};
    kitdxf::DxfHatch::seedsFields(c, d);
  }

  //! AC1018 on: the gradient, read first (a gradient fill keeps its data: the rest is not read).
  static constexpr DwgField<Data> kGradientFields[] = {
      dwgPacked<Data>(&readGradientKind, &writeGradientKind, 1018),
      dwgReal(DwgKind::BD, &Data::gradientAngle, 1018),
      dwgReal(DwgKind::BD, &Data::gradientShift, 1018),
      dwgBL<Data, &Data::oneColour>(1018),
      dwgReal(DwgKind::BD, &Data::shadeTint, 1018),
      dwgPacked<Data>(&readGradientColours, &writeGradientColours, 1018),
      dwgTextIn(&Data::gradientName, 1018, ~0u),
  };
  static constexpr DwgField<Data> kFields[] = {
      dwgPacked<Data>(&readElevation, &writeElevation),
      dwgVector(DwgKind::Vector3BD, &Data::normal),
      dwgText(&Data::name),
      dwgFlagBit(&Data::solid, 1),
      dwgFlagBit(&Data::associative, 1),
      dwgPacked<Data>(&readLoops, &writeLoops),
      dwgInt(DwgKind::BS, &Data::style),
      dwgInt(DwgKind::BS, &Data::patternType),
      dwgPacked<Data>(&readPattern, &writePattern),
      dwgPacked<Data>(&readPixelSize, &writePixelSize),
      dwgPacked<Data>(&readSeeds, &writeSeeds),
  };

  //! The record the writer stores: the DXF capture with spline edges as themselves.
  static Data capture(const OdDbHatch& h) { return kitdxf::DxfHatch::capture(h, kitdxf::DxfHatch::Splines::AsEdges); }
};

}  // namespace kitdwg
