// The DXF writer's hatches: boundary loops, edges, pattern lines and seed points.
#include "kit/dxf/DxfWriter_p.h"

namespace kitdxf::writing {

// Edges the format's edge kinds cannot carry go out as chords within this share of the edge's size, and
// no finer than kFinestChord.
constexpr double kChordShare = 1e-4;
constexpr double kFinestChord = 1e-9;

void Writer::hatchEntity(const OdDbHatch& h, bool paper) {
  entityHead(h, "HATCH", paper);
  m_out.raw(100, "AcDbHatch");
  m_out.point(10, OdGePoint3d(0.0, 0.0, h.elevation()));
  m_out.vec(210, h.normal());
  m_out.text(2, h.isSolidFill() ? OdString(u"SOLID") : h.patternName());
  m_out.integer(70, h.isSolidFill() ? 1 : 0);
  m_out.integer(71, h.associative() ? 1 : 0);
  m_out.integer(91, h.numLoops());
  for (int i = 0; i < h.numLoops(); ++i) {
    const OdInt32 type = h.loopTypeAt(i);
    if (type & OdDbHatch::kPolyline) {
      OdInt32 t = 0;
      OdGePoint2dArray vertices;
      OdGeDoubleArray bulges;
      h.getLoopAt(i, t, vertices, bulges);
      bool hasBulge = false;
      for (double b : bulges) hasBulge = hasBulge || b != 0.0;
      m_out.integer(92, t);
      m_out.integer(72, hasBulge ? 1 : 0);
      m_out.integer(73, 1);
      m_out.integer(93, vertices.size());
      for (unsigned k = 0; k < vertices.size(); ++k) {
        m_out.point2(10, vertices[k]);
        if (hasBulge) m_out.real(42, k < bulges.size() ? bulges[k] : 0.0);
      }
    } else {
      OdInt32 t = 0;
      OdGeCurve2dPtrArray edges;
      h.getLoopAt(i, t, edges);
      // Spline edges travel as chords of the curve (the kit keeps their shape, not their DXF form).
      struct Edge {
        int kind;
        const OdGeCurve2d* curve;
        OdGePoint2d a, b;
      };
      std::vector<Edge> out;
      for (const OdGeCurve2d* c : edges) {
        if (!c) continue;
        if (c->type() == OdGe::kLineSeg2d || c->type() == OdGe::kCircArc2d || c->type() == OdGe::kEllipArc2d) {
          out.push_back({c->type(), c, {}, {}});
          continue;
        }
        OdGeInterval range;
        c->getInterval(range);
        OdGePoint2dArray pts;
        OdGeDoubleArray params;
        const OdGeBoundBlock2d box = c->orthoBoundBlock();
        const double size = (box.maxPoint() - box.minPoint()).length();
        c->getSamplePoints(range.lowerBound(), range.upperBound(), std::max(size * kChordShare, kFinestChord), pts,
                           params);
        for (unsigned k = 1; k < pts.size(); ++k) out.push_back({OdGe::kLineSeg2d, nullptr, pts[k - 1], pts[k]});
      }
      m_out.integer(92, t);
      m_out.integer(93, static_cast<std::int64_t>(out.size()));
      for (const Edge& edge : out) {
        if (edge.kind == OdGe::kLineSeg2d) {
          const OdGeLineSeg2d* line = static_cast<const OdGeLineSeg2d*>(edge.curve);
          m_out.integer(72, 1);
          m_out.point2(10, line ? line->startPoint() : edge.a);
          m_out.point2(11, line ? line->endPoint() : edge.b);
        } else if (edge.kind == OdGe::kCircArc2d) {
          const OdGeCircArc2d* arc = static_cast<const OdGeCircArc2d*>(edge.curve);
          const bool ccw = !arc->isClockWise();
          m_out.integer(72, 2);
          m_out.point2(10, arc->center());
          m_out.real(40, arc->radius());
          // Clockwise: the angles measured clockwise, as the kit's clockwise arcs keep them.
          m_out.real(50, arc->startAng() * kRadToDeg);
          m_out.real(51, arc->endAng() * kRadToDeg);
          m_out.integer(73, ccw ? 1 : 0);
        } else {
          const OdGeEllipArc2d* el = static_cast<const OdGeEllipArc2d*>(edge.curve);
          const bool ccw = !el->isClockWise();
          const OdGeVector2d major = el->majorAxis() * el->majorRadius();
          m_out.integer(72, 3);
          m_out.point2(10, el->center());
          m_out.point2(11, OdGePoint2d(major.x, major.y));
          m_out.real(40, el->majorRadius() > 0 ? el->minorRadius() / el->majorRadius() : 1.0);
          // Clockwise: the angles measured clockwise, as the kit's clockwise arcs keep them.
          m_out.real(50, el->startAng() * kRadToDeg);
          m_out.real(51, el->endAng() * kRadToDeg);
          m_out.integer(73, ccw ? 1 : 0);
        }
      }
    }
    m_out.integer(97, 0);
  }
  m_out.integer(75, h.hatchStyle());
  m_out.integer(76, h.patternType());
  if (!h.isSolidFill()) {
    m_out.real(52, h.patternAngle() * kRadToDeg);
    m_out.real(41, h.patternScale());
    m_out.integer(77, h.patternDouble() ? 1 : 0);
    m_out.integer(78, h.numPatternDefinitions());
    for (int i = 0; i < h.numPatternDefinitions(); ++i) {
      double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
      OdGeDoubleArray dashes;
      h.getPatternDefinitionAt(i, angle, bx, by, ox, oy, dashes);
      m_out.real(53, angle * kRadToDeg);
      m_out.real(43, bx);
      m_out.real(44, by);
      m_out.real(45, ox);
      m_out.real(46, oy);
      m_out.integer(79, dashes.size());
      for (double d : dashes) m_out.real(49, d);
    }
  }
  m_out.real(47, h.pixelSize());
  m_out.integer(98, h.numSeedPoints());
  for (int i = 0; i < h.numSeedPoints(); ++i) m_out.point2(10, h.getSeedPointAt(i));
  if (m_version >= OdDb::vAC1018 && h.isGradient()) {
    OdCmColorArray gradientColors;
    OdGeDoubleArray values;
    h.getGradientColors(gradientColors, values);
    m_out.integer(450, 1);
    m_out.integer(451, 0);
    m_out.integer(452, h.getGradientOneColorMode() ? 1 : 0);
    m_out.integer(453, gradientColors.size());
    for (unsigned i = 0; i < gradientColors.size(); ++i) {
      m_out.real(463, i < values.size() ? values[i] : 0.0);
      m_out.integer(63, gradientColors[i].colorIndex() <= 255 ? gradientColors[i].colorIndex() : 7);
      const OdCmColor& gc = gradientColors[i];
      if (gc.isByColor()) m_out.integer(421, (gc.red() << 16) | (gc.green() << 8) | gc.blue());
    }
    m_out.real(460, h.gradientAngle());
    m_out.real(461, h.gradientShift());
    m_out.real(462, h.getShadeTintValue());
    m_out.text(470, h.gradientName());
  }
}

}  // namespace kitdxf::writing
