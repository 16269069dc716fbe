// Hatches: area of nested loops (against closed forms), loop refusals and edge ownership, the pattern
// rules, gradient colour refusals and the ".pat" reader.
#include "../db/KitDbTestSupport.h"
#include "kit/OdDbHatch.h"
#include "kit/OdGeCircArc2d.h"
#include "kit/OdGeEllipArc2d.h"
#include "kit/OdGeLineSeg2d.h"
#include "kit/OdGePlane.h"

#include "tests/platform/kit/KitTestConstants.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using kittest::kPi;

class HatchTest : public KitDbTest {
 protected:
  void TearDown() override {
    odHatchPatternManager()->clear();
    KitDbTest::TearDown();
  }
};

OdGePoint2dArray square(double x0, double y0, double size) {
  return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
}

OdGeCurve2dPtrArray squareEdges(double x0, double y0, double size) {
  const OdGePoint2dArray p = square(x0, y0, size);
  OdGeCurve2dPtrArray edges;
  for (unsigned int i = 0; i < 4; ++i) {
    edges.append(new OdGeLineSeg2d(p[i], p[(i + 1) % 4]));
  }
  return edges;
}

TEST_F(HatchTest, AreaOfNestedLoops) {
  struct Case {
    const char* name;
    std::function<void(OdDbHatch&)> build;
    double expected;
    double tolerance;
  };
  const Case cases[] = {
      {"square", [](OdDbHatch& h) { h.appendLoop(OdDbHatch::kExternal, square(0, 0, 10), {}); }, 100.0, 1e-12},
      {"square with a hole",
       [](OdDbHatch& h) {
         h.appendLoop(OdDbHatch::kExternal, square(0, 0, 10), {});
         h.appendLoop(OdDbHatch::kDefault, square(2, 2, 3), {});
       },
       91.0, 1e-12},
      {"nested islands: square, hole, island in the hole, hole in the island",
       [](OdDbHatch& h) {
         h.appendLoop(OdDbHatch::kExternal, square(0, 0, 10), {});
         h.appendLoop(OdDbHatch::kDefault, squareEdges(1, 1, 8));
         h.appendLoop(OdDbHatch::kDefault, square(2, 2, 6), {});
         h.appendLoop(OdDbHatch::kDefault, square(4, 4, 1), {});
       },
       100.0 - 64.0 + 36.0 - 1.0, 1e-12},
      {"two separate squares, one with a hole",
       [](OdDbHatch& h) {
         h.appendLoop(OdDbHatch::kExternal, square(0, 0, 2), {});
         h.appendLoop(OdDbHatch::kExternal, square(5, 0, 4), {});
         h.appendLoop(OdDbHatch::kDefault, square(6, 1, 1), {});
       },
       4.0 + 16.0 - 1.0, 1e-12},
      // A circle from two half-circle bulges, with a circular edge-loop hole: sampling makes the polygons
      // inscribed, so compare with a tolerance matching a 1 % chord step.
      {"disc with a round hole",
       [](OdDbHatch& h) {
         h.appendLoop(OdDbHatch::kExternal, OdGePoint2dArray{{-5, 0}, {5, 0}}, OdGeDoubleArray{1.0, 1.0});
         OdGeCurve2dPtrArray circle;
         circle.append(new OdGeCircArc2d(OdGePoint2d(1, 0), 2.0));
         h.appendLoop(OdDbHatch::kDefault, circle);
       },
       kPi * 25.0 - kPi * 4.0, 0.02},
  };
  for (const Case& c : cases) {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    c.build(*hatch);
    double area = -1;
    ASSERT_EQ(hatch->getArea(area), eOk) << c.name;
    EXPECT_NEAR(area, c.expected, c.tolerance * std::max(1.0, c.expected)) << c.name;
  }
  double area = 0;
  EXPECT_EQ(OdDbHatch::createObject()->getArea(area), eNotApplicable);
}

// Edge loops with circular and elliptical arcs, closed or with gaps between their edges (a gap is closed
// by a chord): the area against Green's theorem in closed form and against a dense shoelace sum over the
// edges' own points (200,000 per curve), computed here independently of the kit's sampling.
TEST_F(HatchTest, AreaOfEdgeLoopsWithEllipticalArcsAndGaps) {
  struct Case {
    const char* name;
    double ellipseStart, ellipseEnd;  // degrees, the left end of a 10 × 10 square with a half disc on the right
    double exact;
  };
  // The square's bottom, the half disc of radius 5 on the right, the top, then an elliptical arc about
  // (0, 5) with major axis (0, -5) and ratio 0.5.
  const Case cases[] = {
      // Closed: the arc runs from (0, 10) through (-2.5, 5) to (0, 0); area 100 + 12.5π + 6.25π.
      {"closed", 180.0, 360.0, 100.0 + 12.5 * kPi + 6.25 * kPi},
      // With gaps: the arc runs from (2.5, 5) through (0, 10) to (-2.5, 5); the chords (0, 10)-(2.5, 5)
      // and (-2.5, 5)-(0, 0) close it. Green's theorem: 50 + 12.5π (half disc and bottom), 50 (top),
      // -12.5 (first chord), 12.5 + 6.25π (arc), 0 (second chord).
      {"with gaps", 90.0, 270.0, 100.0 + 18.75 * kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto build = [&] {
      OdGeCurve2dPtrArray edges;
      edges.append(new OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(10, 0)));
      edges.append(new OdGeCircArc2d(OdGePoint2d(10, 5), 5.0, -kPi / 2, kPi / 2));
      edges.append(new OdGeLineSeg2d(OdGePoint2d(10, 10), OdGePoint2d(0, 10)));
      edges.append(new OdGeEllipArc2d(OdGePoint2d(0, 5), OdGeVector2d(0, -1), OdGeVector2d(1, 0), 5.0, 2.5,
                                      c.ellipseStart * kPi / 180, c.ellipseEnd * kPi / 180));
      return edges;
    };
    // The independent sum: each edge densely, chords between them.
    double shoelace = 0.0;
    {
      std::vector<OdGePoint2d> points;
      const OdGeCurve2dPtrArray edges = build();
      for (const OdGeCurve2d* e : edges) {
        OdGeInterval range;
        e->getInterval(range);
        const int n = e->type() == OdGe::kLineSeg2d ? 1 : 200000;
        for (int k = 0; k <= n; ++k) {
          points.push_back(e->evalPoint(range.lowerBound() + (range.upperBound() - range.lowerBound()) * k / n));
        }
      }
      for (std::size_t k = 0; k < points.size(); ++k) {
        const OdGePoint2d& a = points[k];
        const OdGePoint2d& b = points[(k + 1) % points.size()];
        shoelace += (a.x * b.y - b.x * a.y) / 2;
      }
      for (const OdGeCurve2d* e : edges) delete e;
    }
    EXPECT_NEAR(shoelace, c.exact, 1e-6);
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->appendLoop(OdDbHatch::kExternal, build());
    double area = 0;
    ASSERT_EQ(hatch->getArea(area), eOk);
    // The kit samples arcs with a chord step of 1 % of the loop's diagonal: inscribed polygons.
    EXPECT_NEAR(area, c.exact, 5e-4 * c.exact);
    EXPECT_LE(area, c.exact + 1e-9);
  }
}

TEST_F(HatchTest, TransformationMovesLoopsAndScalesTheArea) {
  const OdGeMatrix3d ms[] = {
      OdGeMatrix3d::rotation(0.6, OdGeVector3d::kZAxis, OdGePoint3d(3, 1, 0)) * OdGeMatrix3d::scaling(1.5),
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(2, 0, 0), OdGeVector3d(1, 0, 0))),
      OdGeMatrix3d::rotation(0.8, OdGeVector3d(1, 1, 0)) * OdGeMatrix3d::translation({0, 0, 2})};
  const double factors[] = {2.25, 1.0, 1.0};
  for (int k = 0; k < 3; ++k) {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setElevation(0.5);
    hatch->appendLoop(OdDbHatch::kExternal, square(0, 0, 10), OdGeDoubleArray{0.0, 0.4, 0.0, 0.0});
    hatch->appendLoop(OdDbHatch::kDefault, squareEdges(2, 2, 3));
    double before = 0, after = 0;
    ASSERT_EQ(hatch->getArea(before), eOk);
    const OdGePoint3d corner = ms[k] * (OdGeMatrix3d::planeToWorld(hatch->normal()) * OdGePoint3d(10, 10, 0.5));
    ASSERT_EQ(hatch->transformBy(ms[k]), eOk) << k;
    ASSERT_EQ(hatch->getArea(after), eOk);
    // The bulge is sampled with a step taken from the loop's axis-aligned box, which a rotation changes:
    // the sampled areas agree to the sampling error.
    EXPECT_NEAR(after, before * factors[k], 1e-4 * before);
    OdInt32 type = 0;
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    hatch->getLoopAt(0, type, vertices, bulges);
    const OdGePoint3d stored =
        OdGeMatrix3d::planeToWorld(hatch->normal()) * OdGePoint3d(vertices[2].x, vertices[2].y, hatch->elevation());
    EXPECT_NEAR(stored.distanceTo(corner), 0.0, 1e-9);
  }
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->appendLoop(OdDbHatch::kExternal, square(0, 0, 10), {});
  EXPECT_EQ(hatch->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))), eNotApplicable);
}

TEST_F(HatchTest, LoopRefusalsAndOwnership) {
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  EXPECT_EQ(odErrorOf([&] { hatch->appendLoop(0, OdGePoint2dArray{{0, 0}}, {}); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { hatch->appendLoop(0, square(0, 0, 1), OdGeDoubleArray{0.5}); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { hatch->appendLoop(0, OdGePoint2dArray{{0, 0}, {NAN, 1}}, {}); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { hatch->appendLoop(0, OdGeCurve2dPtrArray()); }), eInvalidInput);
  // A refused edge loop is deleted by the hatch (the sanitizer build reports a leak otherwise).
  OdGeCurve2dPtrArray withNull = squareEdges(0, 0, 1);
  withNull.append(nullptr);
  EXPECT_EQ(odErrorOf([&] { hatch->appendLoop(0, withNull); }), eInvalidInput);
  OdGeCurve2dPtrArray withZero = squareEdges(0, 0, 1);
  withZero.append(new OdGeLineSeg2d(OdGePoint2d(1, 1), OdGePoint2d(1, 1)));
  EXPECT_EQ(odErrorOf([&] { hatch->appendLoop(0, withZero); }), eInvalidInput);
  EXPECT_EQ(hatch->numLoops(), 0);

  // An open loop is kept (closure is not tested).
  hatch->appendLoop(OdDbHatch::kExternal, OdGePoint2dArray{{0, 0}, {1, 0}, {1, 1}}, {});
  hatch->appendLoop(OdDbHatch::kDefault, squareEdges(0, 0, 1));
  EXPECT_EQ(hatch->numLoops(), 2);
  EXPECT_EQ(hatch->loopTypeAt(0), OdDbHatch::kExternal | OdDbHatch::kPolyline);
  OdInt32 type = 0;
  OdGeCurve2dPtrArray edges;
  hatch->getLoopAt(1, type, edges);
  EXPECT_EQ(edges.length(), 4u);
  OdGePoint2dArray vertices;
  OdGeDoubleArray bulges;
  EXPECT_EQ(odErrorOf([&] { hatch->getLoopAt(1, type, vertices, bulges); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { hatch->loopTypeAt(2); }), eInvalidIndex);
}

TEST_F(HatchTest, PatternRules) {
  OdHatchPattern lines;
  OdHatchPatternLine line;
  line.m_dLineAngle = 0.0;
  line.m_basePoint = OdGePoint2d(1, 0);
  line.m_patternOffset = OdGeVector2d(0, 2);
  line.m_dashes = {1.0, -0.5};
  lines.append(line);
  ASSERT_EQ(odHatchPatternManager()->appendPattern(OdDbHatch::kCustomDefined, u"Mine", lines), eOk);
  const char pat[] = "*STRIPES, two lines\n0, 0,0, 0,1\n90, 0,0, 0,1, 0.5,-0.5\n";
  ASSERT_EQ(odHatchPatternManager()->loadPredefinedPatterns(pat, std::strlen(pat)), eOk);

  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, u"solid");
  EXPECT_TRUE(hatch->isSolidFill());
  EXPECT_EQ(hatch->patternName(), OdString(u"SOLID"));
  EXPECT_EQ(hatch->numPatternDefinitions(), 0);

  // Predefined from the manager, scaled and rotated by the current values.
  hatch->setPatternScale(2.0);
  hatch->setPatternAngle(kPi / 2);
  hatch->setPattern(OdDbHatch::kPreDefined, u"stripes");
  EXPECT_FALSE(hatch->isSolidFill());
  ASSERT_EQ(hatch->numPatternDefinitions(), 2);
  double angle, bx, by, ox, oy;
  OdGeDoubleArray dashes;
  hatch->getPatternDefinitionAt(1, angle, bx, by, ox, oy, dashes);
  EXPECT_NEAR(angle, kPi, 1e-12);
  // The file's offset (0, 1) in the 90° line's own frame is (−1, 0); rotated by 90° and doubled: (0, −2).
  EXPECT_NEAR(ox, 0.0, 1e-12);
  EXPECT_NEAR(oy, -2.0, 1e-12);
  ASSERT_EQ(dashes.length(), 2u);
  EXPECT_NEAR(dashes[0], 1.0, 1e-12);

  // Unknown predefined: stored without lines, no refusal.
  hatch->setPattern(OdDbHatch::kPreDefined, u"NOSUCH");
  EXPECT_EQ(hatch->patternName(), OdString(u"NOSUCH"));
  EXPECT_EQ(hatch->numPatternDefinitions(), 0);

  // Custom: known works, missing and empty names are refused and change nothing.
  hatch->setPattern(OdDbHatch::kCustomDefined, u"MINE");
  EXPECT_EQ(hatch->patternType(), OdDbHatch::kCustomDefined);
  EXPECT_EQ(hatch->numPatternDefinitions(), 1);
  EXPECT_EQ(odErrorOf([&] { hatch->setPattern(OdDbHatch::kCustomDefined, u"absent"); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { hatch->setPattern(OdDbHatch::kPreDefined, u""); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { hatch->setPattern(OdDbHatch::kCustomDefined, u""); }), eInvalidInput);
  EXPECT_EQ(hatch->patternName(), OdString(u"MINE"));
  // A custom pattern is not found as a predefined one, and clear() drops it.
  OdHatchPattern found;
  EXPECT_EQ(odHatchPatternManager()->retrievePattern(OdDbHatch::kPreDefined, u"mine", found), eKeyNotFound);
  odHatchPatternManager()->clear();
  EXPECT_EQ(odHatchPatternManager()->retrievePattern(OdDbHatch::kCustomDefined, u"mine", found), eKeyNotFound);
  EXPECT_EQ(odHatchPatternManager()->retrievePattern(OdDbHatch::kPreDefined, u"STRIPES", found), eOk);

  // User-defined: angle, space and a second family at +90° when double.
  hatch->setPatternAngle(0.0);
  hatch->setPatternSpace(0.5);
  hatch->setPatternDouble(true);
  hatch->setPattern(OdDbHatch::kUserDefined, u"_USER");
  ASSERT_EQ(hatch->numPatternDefinitions(), 2);
  hatch->getPatternDefinitionAt(1, angle, bx, by, ox, oy, dashes);
  EXPECT_NEAR(angle, kPi / 2, 1e-12);
  EXPECT_NEAR(std::hypot(ox, oy), 0.5, 1e-12);
  EXPECT_TRUE(dashes.isEmpty());
}

TEST_F(HatchTest, GradientColours) {
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setGradient(OdDbHatch::kPreDefinedGradient, u"LINEAR");
  EXPECT_TRUE(hatch->isGradient());
  OdCmColor colors[3];
  colors[1].setRGB(1, 2, 3);
  const double good[] = {0.0, 1.0, 0.5};
  const double bad[] = {0.0, 1.5};
  EXPECT_EQ(odErrorOf([&] { hatch->setGradientColors(3, colors, good); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { hatch->setGradientColors(0, colors, good); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { hatch->setGradientColors(2, colors, bad); }), eInvalidInput);
  hatch->setGradientColors(2, colors, good);
  OdCmColorArray gotColors;
  OdGeDoubleArray gotValues;
  hatch->getGradientColors(gotColors, gotValues);
  ASSERT_EQ(gotColors.length(), 2u);
  EXPECT_EQ(gotColors[1], colors[1]);
  EXPECT_EQ(gotValues[1], 1.0);
}

TEST_F(HatchTest, PatFileReader) {
  struct Case {
    const char* name;
    const char* text;
    OdResult expected;
    int patterns;
  };
  const Case cases[] = {
      {"two patterns, comments, CR LF, BOM",
       "\xEF\xBB\xBF; header\r\n*A, first\r\n45, 0,0, 0,.125\r\n\r\n*B\r\n0,0,0,0,1,1,-1 ; tail\r\n", eOk, 2},
      {"empty", "", eOk, 0},
      {"line before a header", "0,0,0,0,1\n*A\n", eInvalidInput, 0},
      {"header without a name", "*, nothing\n", eInvalidInput, 0},
      {"too few numbers", "*A\n0,0,0,1\n", eInvalidInput, 0},
      {"not a number", "*A\n0,0,x,0,1\n", eInvalidInput, 0},
      {"infinite", "*A\n0,0,0,0,1e999\n", eInvalidInput, 0},
      {"empty field", "*A\n0,,0,0,1\n", eInvalidInput, 0},
  };
  for (const Case& c : cases) {
    OdArray<OdNamedHatchPattern> patterns;
    patterns.append(OdNamedHatchPattern{u"kept", u"", {}});
    EXPECT_EQ(odReadHatchPatternText(c.text, std::strlen(c.text), patterns), c.expected) << c.name;
    EXPECT_EQ(int(patterns.length()), 1 + c.patterns) << c.name;
  }
  OdArray<OdNamedHatchPattern> patterns;
  const char text[] = "*A, first\n45, 1,2, 0,.125\n";
  ASSERT_EQ(odReadHatchPatternText(text, std::strlen(text), patterns), eOk);
  EXPECT_EQ(patterns[0].description, OdString(u"first"));
  const OdHatchPatternLine& line = patterns[0].lines[0];
  EXPECT_NEAR(line.m_dLineAngle, kPi / 4, 1e-15);
  EXPECT_EQ(line.m_basePoint, OdGePoint2d(1, 2));
  EXPECT_NEAR(line.m_patternOffset.x, -0.125 * std::sin(kPi / 4), 1e-15);
  EXPECT_NEAR(line.m_patternOffset.y, 0.125 * std::cos(kPi / 4), 1e-15);
  // Too many dashes.
  std::string many = "*A\n0,0,0,0,1";
  for (int i = 0; i <= kMaxHatchPatternDashes; ++i) {
    many += ",1";
  }
  EXPECT_EQ(odReadHatchPatternText(many.data(), many.size(), patterns), eInvalidInput);
}

}  // namespace
