// The DWG fields of the hatch (HATCH), beside its DXF description (DxfHatch_p.h): from AC1018 the gradient
// ahead of the hatch data, then elevation, normal, pattern name and kind, the boundary loops (polylines, or
// edges: lines, arcs, elliptical arcs, splines), style, pattern kind, the pattern's lines, the pixel size
// and the seed points. The reader and the writer follow these rows and convert through the DXF class's
// `apply` and `capture` (spline edges captured as themselves: the DWG form stores them, the DXF writers
// give chords). Repeated and conditional parts are packed rows: the loops, the pattern (stored only for
// a patterned hatch), the pixel size (only after a derived loop), the seed points, the gradient colours.
#pragma once

#include "kit/dwg/DwgFields_p.h"
#include "kit/dwg/DwgObjects_p.h"
#include "kit/dxf/DxfHatch_p.h"

#include <algorithm>
#include <cstddef>
#include <numbers>
#include <utility>

namespace kitdwg {

using DwgHatchData = kitdxf::DxfHatchData;

struct DwgHatch {
  using Data = DwgHatchData;
  using Edge = Data::Edge;
  using Loop = Data::Loop;

  //! A count of items that take `bits` bits at least, checked against the bits left before anything is
  //! kept for it.
  static std::int32_t checkedCount(BitReader& b, std::int32_t n, std::size_t bits) {
    if (n < 0 || std::size_t(n) * bits > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    return n;
  }
  static OdGePoint2d point2(BitReader& b) {
    const Point2 p = b.read2RD();
    return OdGePoint2d(p.x, p.y);
  }
  static void write2(BitWriter& b, const OdGePoint2d& p) { b.write2RD(Point2{p.x, p.y}); }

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

  //! Arcs turning clockwise are stored with angles measured clockwise (as DXF files give them).
  static double storedAngle(const Edge& e, double angle) { return e.ccw ? angle : 2.0 * std::numbers::pi - angle; }
  static void readArcEnds(BitReader& b, Edge& e) {
    e.start = b.readBD();
    e.end = b.readBD();
    e.ccw = b.readB();
    e.start = storedAngle(e, e.start);
    e.end = storedAngle(e, e.end);
  }
  static void writeArcEnds(BitWriter& b, const Edge& e) {
    b.writeBD(storedAngle(e, e.start));
    b.writeBD(storedAngle(e, e.end));
    b.writeB(e.ccw);
  }
  static void readSpline(BitReader& b, Edge& e) {
    e.degree = b.readBL();
    e.rational = b.readB();
    e.periodic = b.readB();
    const std::int32_t knots = b.readBL();
    const std::int32_t points = b.readBL();
    checkedCount(b, knots, 2);
    checkedCount(b, points, 128);
    e.knots.reserve(std::size_t(knots));
    e.points.reserve(std::size_t(points));
    if (e.rational) e.weights.reserve(std::size_t(points));
    for (std::int32_t k = 0; k < knots; ++k) e.knots.push_back(b.readBD());
    for (std::int32_t k = 0; k < points; ++k) {
      e.points.push_back(point2(b));
      if (e.rational) e.weights.push_back(b.readBD());
    }
  }
  static void writeSpline(BitWriter& b, const Edge& e) {
    const bool rational = e.rational && e.weights.size() == e.points.size();
    b.writeBL(e.degree);
    b.writeB(rational);
    b.writeB(e.periodic);
    b.writeBL(static_cast<std::int32_t>(e.knots.size()));
    b.writeBL(static_cast<std::int32_t>(e.points.size()));
    for (double k : e.knots) b.writeBD(k);
    for (std::size_t i = 0; i < e.points.size(); ++i) {
      write2(b, e.points[i]);
      if (rational) b.writeBD(e.weights[i]);
    }
  }
  //! One edge: its kind as a raw char, then line ends, an arc's centre, radius and ends, an elliptical
  //! arc's centre, major axis, ratio and ends, or a spline. Another kind leaves the rest unreadable.
  static Edge readEdge(BitReader& b) {
    Edge e;
    e.kind = b.readRC();
    switch (e.kind) {
      case 1:
        e.a = point2(b);
        e.b = point2(b);
        break;
      case 2:
        e.a = point2(b);
        e.size = b.readBD();
        readArcEnds(b, e);
        break;
      case 3:
        e.a = point2(b);
        e.b = point2(b);
        e.size = b.readBD();
        readArcEnds(b, e);
        break;
      case 4:
        readSpline(b, e);
        break;
      default:
        throw BitOverrun{b.bitPosition()};
    }
    return e;
  }
  static void writeEdge(BitWriter& b, const Edge& e) {
    b.writeRC(static_cast<std::uint8_t>(e.kind));
    if (e.kind == 4) {
      writeSpline(b, e);
      return;
    }
    write2(b, e.a);
    if (e.kind != 2) write2(b, e.b);
    if (e.kind == 1) return;
    b.writeBD(e.size);
    writeArcEnds(b, e);
  }
  //! One loop: its type, then a polyline's bulge and closed bits and vertices (each with its bulge when
  //! any is not 0), or the edges; then the count of its source objects, whose handles the handle stream
  //! holds (not kept; written 0). A polyline read without bulges keeps a bulge of 0 for each vertex.
  static Loop readLoop(BitReader& b) {
    Loop l;
    l.type = b.readBL();
    if (l.type & OdDbHatch::kPolyline) {
      const bool bulges = b.readB();
      (void)b.readB();  // closed
      const std::int32_t n = checkedCount(b, b.readBL(), 128);
      l.vertices.reserve(std::size_t(n));
      l.bulges.reserve(std::size_t(n));
      for (std::int32_t k = 0; k < n; ++k) {
        l.vertices.push_back(point2(b));
        l.bulges.push_back(bulges ? b.readBD() : 0.0);
      }
    } else {
      const std::int32_t n = checkedCount(b, b.readBL(), 8);
      l.edges.reserve(std::size_t(n));
      for (std::int32_t k = 0; k < n; ++k) l.edges.push_back(readEdge(b));
    }
    if (b.readBL() < 0) throw BitOverrun{b.bitPosition()};
    return l;
  }
  static void writeLoop(BitWriter& b, const Loop& l) {
    b.writeBL(l.type);
    if (l.type & OdDbHatch::kPolyline) {
      const bool bulges = std::any_of(l.bulges.begin(), l.bulges.end(), [](double v) { return v != 0.0; });
      b.writeB(bulges);
      b.writeB(true);  // closed
      b.writeBL(static_cast<std::int32_t>(l.vertices.size()));
      for (std::size_t k = 0; k < l.vertices.size(); ++k) {
        write2(b, l.vertices[k]);
        if (bulges) b.writeBD(k < l.bulges.size() ? l.bulges[k] : 0.0);
      }
    } else {
      b.writeBL(static_cast<std::int32_t>(l.edges.size()));
      for (const Edge& e : l.edges) writeEdge(b, e);
    }
    b.writeBL(0);  // no source objects
  }
  static void readLoops(BitReader& b, Data& d) {
    const std::int32_t n = checkedCount(b, b.readBL(), 8);
    d.loops.reserve(std::size_t(n));
    for (std::int32_t i = 0; i < n; ++i) d.loops.push_back(readLoop(b));
  }
  static void writeLoops(BitWriter& b, const Data& d) {
    b.writeBL(static_cast<std::int32_t>(d.loops.size()));
    for (const Loop& l : d.loops) writeLoop(b, l);
  }

  //! A patterned hatch's angle, scale, double bit and lines (angle, base, offset, dashes); a solid fill
  //! stores none of them.
  static void readPattern(BitReader& b, Data& d) {
    if (d.solid) return;
    d.angle = b.readBD();
    d.scale = b.readBD();
    d.isDouble = b.readB() ? 1 : 0;
    const int n = checkedCount(b, b.readBS(), 8);
    d.lines.reserve(std::size_t(n));
    for (int k = 0; k < n; ++k) {
      Data::PatternLine line;
      line.angle = b.readBD();
      line.base.x = b.readBD();
      line.base.y = b.readBD();
      line.offset.x = b.readBD();
      line.offset.y = b.readBD();
      const int dashes = checkedCount(b, b.readBS(), 2);
      line.dashes.reserve(std::size_t(dashes));
      for (int i = 0; i < dashes; ++i) line.dashes.push_back(b.readBD());
      d.lines.push_back(std::move(line));
    }
  }
  static void writePattern(BitWriter& b, const Data& d) {
    if (d.solid) return;
    b.writeBD(d.angle);
    b.writeBD(d.scale);
    b.writeB(d.isDouble != 0);
    b.writeBS(static_cast<std::int16_t>(d.lines.size()));
    for (const Data::PatternLine& line : d.lines) {
      b.writeBD(line.angle);
      b.writeBD(line.base.x);
      b.writeBD(line.base.y);
      b.writeBD(line.offset.x);
      b.writeBD(line.offset.y);
      b.writeBS(static_cast<std::int16_t>(line.dashes.size()));
      for (double dash : line.dashes) b.writeBD(dash);
    }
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
    const std::int32_t n = checkedCount(b, b.readBL(), 128);
    d.seeds.reserve(std::size_t(n));
    for (std::int32_t k = 0; k < n; ++k) d.seeds.push_back(point2(b));
  }
  static void writeSeeds(BitWriter& b, const Data& d) {
    b.writeBL(static_cast<std::int32_t>(d.seeds.size()));
    for (const OdGePoint2d& p : d.seeds) write2(b, p);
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
