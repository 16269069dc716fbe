// The DXF description of the hatch (HATCH): its record, its fixed groups as rows in the writers' order
// and its repeated groups (boundary loops with their edges, pattern lines, seed points, gradient colours)
// as hooks of the class, with the conversions to and from the kit entity. R12 files carry no hatch.
#pragma once

#include "kit/OdDbHatch.h"
#include "kit/OdGeCircArc2d.h"
#include "kit/OdGeEllipArc2d.h"
#include "kit/OdGeKnotVector.h"
#include "kit/OdGeLineSeg2d.h"
#include "kit/OdGeNurbCurve2d.h"
#include "kit/dxf/DxfClass_p.h"
#include "kit/dxf/DxfFieldCodec_p.h"

#include <algorithm>
#include <numbers>
#include <utility>
#include <vector>

namespace kitdxf {

struct DxfHatchData {
  //! One edge of a loop (72: line 1, circular arc 2, elliptical arc 3, spline 4).
  struct Edge {
    int kind = 1;
    OdGePoint2d a;       //!< 10: a line's start, an arc's centre
    OdGePoint2d b;       //!< 11: a line's end, the end of an elliptical arc's major axis from its centre
    double size = 0.0;   //!< 40: a circular arc's radius, an elliptical arc's minor to major ratio
    double start = 0.0;  //!< 50, radians (a clockwise arc's measured clockwise)
    double end = 0.0;    //!< 51, radians
    bool ccw = false;    //!< 73
    int degree = 0;      //!< 94: a spline's (the writers give none: other curves go out as chords)
    bool rational = false, periodic = false;
    std::vector<double> knots, weights;
    std::vector<OdGePoint2d> points;
  };
  struct Loop {
    OdInt32 type = 0;  //!< 92: polyline loops with kPolyline set
    std::vector<OdGePoint2d> vertices;
    std::vector<double> bulges;  //!< a polyline loop's; may be empty
    std::vector<Edge> edges;
  };
  struct PatternLine {
    double angle = 0.0;  //!< radians
    OdGePoint2d base;
    OdGeVector2d offset;
    std::vector<double> dashes;
  };

  OdGePoint3d elevation;  //!< 10: its z is the hatch's elevation
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  OdString name;  //!< 2: "SOLID" for a solid fill
  int solid = 0;
  int associative = 0;
  std::vector<Loop> loops;
  int style = 0;
  int patternType = 1;
  double angle = 0.0;
  double scale = 1.0;
  int isDouble = 0;
  std::vector<PatternLine> lines;
  double pixelSize = 0.0;  //!< 47: written only (the kit computes its own)
  std::vector<OdGePoint2d> seeds;
  bool gradient = false;  //!< written only: the reader does not take the gradient groups
  int oneColour = 0;
  std::vector<OdCmColor> gradientColours;
  std::vector<double> gradientValues;
  double gradientAngle = 0.0;  //!< 460, radians as the kit keeps it
  double gradientShift = 0.0, shadeTint = 0.0;
  OdString gradientName;

  static bool patterned(const DxfHatchData& d) { return d.solid == 0; }
  static bool graded(const DxfHatchData& d) { return d.gradient; }
};

struct DxfHatch {
  using Entity = OdDbHatch;
  using Data = DxfHatchData;
  static constexpr const char* kName = "HATCH";
  static constexpr OdDb::DwgVersion kSince = OdDb::vAC1014;

  // ---- the repeated groups, described once for the DXF and DWG codecs (DxfFieldCodec_p.h) ----
  //! One edge: its kind, then a line's ends, an arc's centre, radius and ends, an elliptical arc's
  //! centre, major axis, ratio and ends, or a spline. Another kind leaves the rest unreadable.
  template <class C, class E>
  static void edgeFields(C& c, E& e) {
    c.integer(e.kind, 72, DwgBits::RC);
    if (e.kind == 4) return splineFields(c, e);
    if (e.kind < 1 || e.kind > 3) c.refuse("Unknown hatch edge");
    c.point2(e.a, 10);
    if (e.kind != 2) c.point2(e.b, 11);
    if (e.kind == 1) return;
    c.real(e.size, 40);
    c.arcEnds(e.start, e.end, e.ccw);
  }
  //! A spline edge: degree, kind, the counts of knots and control points, the knots, the points (each
  //! with its weight when rational); a rational spline is written so only with a weight for each point.
  template <class C, class E>
  static void splineFields(C& c, E& e) {
    c.integer(e.degree, 94, DwgBits::BL);
    const bool rational =
        c.derived(e.rational, 73, DwgBits::B, [&] { return e.rational && e.weights.size() == e.points.size(); });
    c.integer(e.periodic, 74, DwgBits::B);
    const std::size_t knots = c.count(e.knots, 95, DwgBits::BL, 2);
    const std::size_t points = c.count(e.points, 96, DwgBits::BL, 128);
    c.items(e.knots, knots, [&](auto& k, std::size_t) { c.real(k, 40); });
    c.items(e.points, points, [&](auto& p, std::size_t k) {
      c.point2(p, 10);
      if (rational) c.element(e.weights, k, 42, Missing::None);
    });
    c.passOverFitData();
  }
  //! One loop: its type, then a polyline's bulge and closed flags and vertices (each with its bulge when
  //! any is not 0), or the edges; then its source objects (none written). A polyline read without bulges
  //! keeps a bulge of 0 for each vertex.
  template <class C, class L>
  static void loopFields(C& c, L& l) {
    c.integer(l.type, 92, DwgBits::BL);
    if (l.type & OdDbHatch::kPolyline) {
      bool bulged = false;
      bulged = c.derived(bulged, 72, DwgBits::B, [&] {
        return std::any_of(l.bulges.begin(), l.bulges.end(), [](double b) { return b != 0.0; });
      });
      c.constant(1, 73, DwgBits::B);  // closed
      c.list(l.vertices, 93, DwgBits::BL, 128, [&](auto& p, std::size_t k) {
        c.point2(p, 10);
        if (bulged) {
          c.element(l.bulges, k, 42, Missing::Zero);
        } else if constexpr (C::kReads) {
          l.bulges.push_back(0.0);
        }
      });
    } else {
      c.list(l.edges, 93, DwgBits::BL, 8, [&](auto& e, std::size_t) { edgeFields(c, e); });
    }
    c.sources(97);
  }
  //! 91 and the loops.
  template <class C, class D>
  static void loopsFields(C& c, D& d) {
    c.list(d.loops, 91, DwgBits::BL, 8, [&](auto& l, std::size_t) { loopFields(c, l); });
  }
  //! 78 and the pattern lines: angle, base point, offset, 79 and the dashes.
  template <class C, class D>
  static void linesFields(C& c, D& d) {
    c.list(d.lines, 78, DwgBits::BS, 8, [&](auto& l, std::size_t) {
      c.angle(l.angle, 53);
      c.real(l.base.x, 43);
      c.real(l.base.y, 44);
      c.real(l.offset.x, 45);
      c.real(l.offset.y, 46);
      c.list(l.dashes, 79, DwgBits::BS, 2, [&](auto& dash, std::size_t) { c.real(dash, 49); });
    });
  }
  //! 98 and the seed points.
  template <class C, class D>
  static void seedsFields(C& c, D& d) {
    c.list(d.seeds, 98, DwgBits::BL, 128, [&](auto& p, std::size_t) { c.point2(p, 10); });
  }
  static void writeLoops(DxfGroupWriter& out, const Data& d) {
    DxfFieldWriter c{out};
    loopsFields(c, d);
  }
  static void writeLines(DxfGroupWriter& out, const Data& d) {
    DxfFieldWriter c{out};
    linesFields(c, d);
  }
  static void writeSeeds(DxfGroupWriter& out, const Data& d) {
    DxfFieldWriter c{out};
    seedsFields(c, d);
  }
  //! The gradient: its colours (an index beyond 255 as 7; true colours also as 421), angle, shift, tint
  //! and name.
  static void writeGradient(DxfGroupWriter& out, const Data& d) {
    out.integer(450, 1);
    out.integer(451, 0);
    out.integer(452, d.oneColour);
    out.integer(453, static_cast<std::int64_t>(d.gradientColours.size()));
    for (std::size_t i = 0; i < d.gradientColours.size(); ++i) {
      const OdCmColor& c = d.gradientColours[i];
      out.real(463, i < d.gradientValues.size() ? d.gradientValues[i] : 0.0);
      out.integer(63, c.colorIndex() <= 255 ? c.colorIndex() : 7);
      if (c.isByColor()) out.integer(421, (c.red() << 16) | (c.green() << 8) | c.blue());
    }
    out.real(460, d.gradientAngle);
    out.real(461, d.gradientShift);
    out.real(462, d.shadeTint);
    out.text(470, d.gradientName);
  }

  //! The groups before the loops (read as the class's groups up to 91).
  static constexpr DxfGroup<Data> kHeadGroups[] = {
      dxfMarker<Data>("AcDbHatch"), dxfPoint(10, &Data::elevation), dxfVector(210, &Data::normal),
      dxfText(2, &Data::name),      dxfFlag(70, &Data::solid),      dxfFlag(71, &Data::associative),
  };
  //! The loops and what follows them (the reader takes these groups after the loops only).
  static constexpr DxfGroup<Data> kTailGroups[] = {
      dxfHook<Data>(&writeLoops),
      dxfInt(75, &Data::style),
      dxfInt(76, &Data::patternType),
      dxfWhen(&Data::patterned, dxfAngle(52, &Data::angle)),
      dxfWhen(&Data::patterned, dxfReal(41, &Data::scale)),
      dxfWhen(&Data::patterned, dxfFlag(77, &Data::isDouble)),
      dxfWhen(&Data::patterned, dxfHook<Data>(&writeLines)),
      dxfReal(47, &Data::pixelSize, DxfOut::WrittenOnly),
      dxfHook<Data>(&writeSeeds),
      dxfIn(DxfVersions::FromAC1018, dxfWhen(&Data::graded, dxfHook<Data>(&writeGradient))),
  };
  static constexpr auto kGroups = dxfJoin<Data>(kHeadGroups, kTailGroups);

  // ---- into the kit entity ----
  //! The curve of edge `e`; null for an unknown kind. Throws what the curve's constructor refuses.
  static OdGeCurve2d* curveOf(const Data::Edge& e) {
    switch (e.kind) {
      case 1:
        return new OdGeLineSeg2d(e.a, e.b);
      case 2:
        return new OdGeCircArc2d(e.a, e.size, e.start, e.end, OdGeVector2d::kXAxis, !e.ccw);
      case 3: {
        const OdGeVector2d major(e.b.x, e.b.y);
        const double length = major.length();
        OdGeVector2d minor(-major.y, major.x);
        if (!e.ccw) minor = -minor;
        return new OdGeEllipArc2d(e.a, major, minor, length, length * e.size, e.start, e.end);
      }
      case 4: {
        OdGeDoubleArray knots, weights;
        OdGePoint2dArray points;
        for (double k : e.knots) knots.append(k);
        for (double w : e.weights) weights.append(w);
        for (const OdGePoint2d& p : e.points) points.append(p);
        return new OdGeNurbCurve2d(e.degree, OdGeKnotVector(knots), points, weights, e.periodic);
      }
      default:
        return nullptr;
    }
  }
  //! Loop `l` into `h`; `keep` runs the append, which the kit may refuse. The edges' curves are made
  //! first: one a curve refuses throws.
  template <class Keep>
  static void appendLoop(OdDbHatch& h, const Data::Loop& l, Keep&& keep) {
    if (l.type & OdDbHatch::kPolyline) {
      OdGePoint2dArray points;
      OdGeDoubleArray values;
      for (const OdGePoint2d& p : l.vertices) points.append(p);
      for (double b : l.bulges) values.append(b);
      keep([&] { h.appendLoop(l.type, points, values); });
      return;
    }
    OdGeCurve2dPtrArray edges;
    try {
      for (const Data::Edge& e : l.edges) edges.append(curveOf(e));
    } catch (...) {
      for (OdGeCurve2d* c : edges) delete c;
      throw;
    }
    keep([&] { h.appendLoop(l.type, edges); });
  }
  //! `keep` runs each step the kit may refuse (each loop, then the pattern with the seed points); a
  //! refused step leaves the hatch without it. A solid fill is the predefined "SOLID" pattern.
  template <class Keep>
  static void apply(OdDbHatch& h, const Data& d, Keep&& keep) {
    h.setAssociative(d.associative != 0);
    h.setNormal(d.normal);
    h.setElevation(d.elevation.z);
    for (const Data::Loop& l : d.loops) appendLoop(h, l, keep);
    keep([&] {
      if (d.style >= 0 && d.style <= 2) h.setHatchStyle(static_cast<OdDbHatch::HatchStyle>(d.style));
      const auto type = static_cast<OdDbHatch::HatchPatternType>(std::clamp(d.patternType, 0, 2));
      if (d.solid) {
        h.setPattern(OdDbHatch::kPreDefined, u"SOLID");
      } else if (!d.lines.empty()) {
        OdHatchPattern lines;
        for (const Data::PatternLine& p : d.lines) {
          OdHatchPatternLine line;
          line.m_dLineAngle = p.angle;
          line.m_basePoint = p.base;
          line.m_patternOffset = p.offset;
          for (double dash : p.dashes) line.m_dashes.append(dash);
          lines.append(line);
        }
        h.setPattern(type, d.name, d.angle, d.scale, lines);
      } else {
        h.setPattern(type, d.name);
      }
      h.setPatternDouble(d.isDouble != 0);
      for (const OdGePoint2d& p : d.seeds) h.appendSeedPoint(p);
    });
  }

  // ---- out of the kit entity ----
  //! Edges the format's edge kinds cannot carry go out as chords within this share of the edge's size,
  //! and no finer than kFinestChord.
  static constexpr double kChordShare = 1e-4;
  static constexpr double kFinestChord = 1e-9;

  //! How a capture takes the splines among the edges: the DXF writers give chords, the DWG filer (which
  //! stores splines as themselves) the spline edge.
  enum class Splines : bool { AsChords, AsEdges };

  //! Spline `n` as an edge (kind 4); weights only for a rational one with a weight for each point.
  static Data::Edge splineEdge(const OdGeNurbCurve2d& n) {
    Data::Edge e;
    e.kind = 4;
    OdGeKnotVector knots;
    OdGePoint2dArray points;
    OdGeDoubleArray weights;
    n.getDefinitionData(e.degree, e.rational, e.periodic, knots, points, weights);
    e.rational = e.rational && weights.size() == points.size();
    e.knots.reserve(static_cast<std::size_t>(knots.length()));
    for (int i = 0; i < knots.length(); ++i) e.knots.push_back(knots[i]);
    e.points.assign(points.begin(), points.end());
    if (e.rational) e.weights.assign(weights.begin(), weights.end());
    return e;
  }

  //! The edges of curve `c` into `out`: lines, circular and elliptical arcs as themselves, other curves
  //! as chords (the kit keeps their shape, not their DXF form) or splines as themselves.
  static void captureEdge(const OdGeCurve2d& c, std::vector<Data::Edge>& out, Splines splines = Splines::AsChords) {
    Data::Edge e;
    if (c.type() == OdGe::kLineSeg2d) {
      const auto& line = static_cast<const OdGeLineSeg2d&>(c);
      e.a = line.startPoint();
      e.b = line.endPoint();
    } else if (c.type() == OdGe::kCircArc2d) {
      const auto& arc = static_cast<const OdGeCircArc2d&>(c);
      e.kind = 2;
      e.a = arc.center();
      e.size = arc.radius();
      e.start = arc.startAng();
      e.end = arc.endAng();
      e.ccw = !arc.isClockWise();
    } else if (c.type() == OdGe::kEllipArc2d) {
      const auto& el = static_cast<const OdGeEllipArc2d&>(c);
      const OdGeVector2d major = el.majorAxis() * el.majorRadius();
      e.kind = 3;
      e.a = el.center();
      e.b = OdGePoint2d(major.x, major.y);
      e.size = el.majorRadius() > 0 ? el.minorRadius() / el.majorRadius() : 1.0;
      e.start = el.startAng();
      e.end = el.endAng();
      e.ccw = !el.isClockWise();
    } else if (splines == Splines::AsEdges && c.type() == OdGe::kNurbCurve2d) {
      e = splineEdge(static_cast<const OdGeNurbCurve2d&>(c));
    } else {
      OdGeInterval range;
      c.getInterval(range);
      OdGePoint2dArray pts;
      OdGeDoubleArray params;
      const OdGeBoundBlock2d box = c.orthoBoundBlock();
      const double size = (box.maxPoint() - box.minPoint()).length();
      c.getSamplePoints(range.lowerBound(), range.upperBound(), std::max(size * kChordShare, kFinestChord), pts,
                        params);
      for (unsigned k = 1; k < pts.size(); ++k) {
        e.a = pts[k - 1];
        e.b = pts[k];
        out.push_back(e);
      }
      return;
    }
    out.push_back(std::move(e));
  }
  static Data::Loop captureLoop(const OdDbHatch& h, int i, Splines splines = Splines::AsChords) {
    Data::Loop l;
    if (h.loopTypeAt(i) & OdDbHatch::kPolyline) {
      OdGePoint2dArray vertices;
      OdGeDoubleArray bulges;
      h.getLoopAt(i, l.type, vertices, bulges);
      l.vertices.assign(vertices.begin(), vertices.end());
      l.bulges.assign(bulges.begin(), bulges.end());
    } else {
      OdGeCurve2dPtrArray edges;
      h.getLoopAt(i, l.type, edges);
      l.edges.reserve(edges.size());
      for (const OdGeCurve2d* c : edges) {
        if (c) captureEdge(*c, l.edges, splines);
      }
    }
    return l;
  }
  static void captureGradient(const OdDbHatch& h, Data& d) {
    d.gradient = h.isGradient();
    if (!d.gradient) return;
    OdCmColorArray colours;
    OdGeDoubleArray values;
    h.getGradientColors(colours, values);
    d.oneColour = h.getGradientOneColorMode() ? 1 : 0;
    d.gradientColours.assign(colours.begin(), colours.end());
    d.gradientValues.assign(values.begin(), values.end());
    d.gradientAngle = h.gradientAngle();
    d.gradientShift = h.gradientShift();
    d.shadeTint = h.getShadeTintValue();
    d.gradientName = h.gradientName();
  }
  static Data capture(const OdDbHatch& h, Splines splines = Splines::AsChords) {
    Data d;
    d.elevation = OdGePoint3d(0.0, 0.0, h.elevation());
    d.normal = h.normal();
    d.solid = h.isSolidFill() ? 1 : 0;
    d.name = d.solid ? OdString(u"SOLID") : h.patternName();
    d.associative = h.associative() ? 1 : 0;
    d.loops.reserve(static_cast<std::size_t>(std::max(h.numLoops(), 0)));
    for (int i = 0; i < h.numLoops(); ++i) d.loops.push_back(captureLoop(h, i, splines));
    d.style = h.hatchStyle();
    d.patternType = h.patternType();
    d.angle = h.patternAngle();
    d.scale = h.patternScale();
    d.isDouble = h.patternDouble() ? 1 : 0;
    for (int i = 0; i < h.numPatternDefinitions(); ++i) {
      Data::PatternLine l;
      OdGeDoubleArray dashes;
      h.getPatternDefinitionAt(i, l.angle, l.base.x, l.base.y, l.offset.x, l.offset.y, dashes);
      l.dashes.assign(dashes.begin(), dashes.end());
      d.lines.push_back(l);
    }
    d.pixelSize = h.pixelSize();
    for (int i = 0; i < h.numSeedPoints(); ++i) d.seeds.push_back(h.getSeedPointAt(i));
    captureGradient(h, d);
    return d;
  }
};

}  // namespace kitdxf
