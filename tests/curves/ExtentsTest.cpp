// Boxes: growth, overlap and containment, and the parallelogram classification of picked points.
#include <gtest/gtest.h>

#include "curves/CAffine.h"
#include "curves/CExtents.h"

namespace {

// Grows an empty box by two opposite corners, so the result spans exactly from one to the other on
// each axis.
CExtents box(double x0, double x1, double y0, double y1, double z0, double z1) {
  CExtents e;
  e.addPoint(C3Point(x0, y0, z0));
  e.addPoint(C3Point(x1, y1, z1));
  return e;
}

TEST(CExtentsTest, EmptyBoxTakesTheFirstPoint) {
  CExtents e;
  // An empty box is inverted, each minimum above its maximum, so the first point or merged box
  // sets both ends at once.
  EXPECT_GT(e.minX, e.maxX);
  CExtents single;
  single.addPoint(C3Point(1, 2, 3));
  e.merge(single);
  EXPECT_EQ(e.minX, 1.0);
  EXPECT_EQ(e.maxX, 1.0);
  EXPECT_EQ(e.minY, 2.0);
  EXPECT_EQ(e.maxZ, 3.0);

  // A null transform adds the point as it stands, pulling minX down to 0. The shift then maps (0,
  // -1, 0) to (10, -1, 0), which sets maxX to 10 and minY to -1.
  e.addTransformedPoint(C3Point(0, 0, 0), nullptr);
  const CAffine shift(C3Point(10, 0, 0), C3Point(1, 0, 0), C3Point(0, 1, 0), nullptr);
  e.addTransformedPoint(C3Point(0, -1, 0), &shift);
  EXPECT_EQ(e.minX, 0.0);
  EXPECT_EQ(e.maxX, 10.0);
  EXPECT_EQ(e.minY, -1.0);
  // Inflating moves every face outward by the amount: minZ goes from 0 to -0.5 and maxX from 10 to
  // 10.5.
  e.inflate(0.5);
  EXPECT_EQ(e.minZ, -0.5);
  EXPECT_EQ(e.maxX, 10.5);
  e.reset();
  EXPECT_GT(e.minY, e.maxY);
}

TEST(CExtentsTest, OverlapWithinOneMillionth) {
  struct Case {
    CExtents other;
    bool planar;
    int32_t expected;
  };
  const CExtents unit = box(0, 1, 0, 1, 0, 1);
  // Gaps up to 1e-6 still count as overlap: 5e-7 passes and 2e-6 does not. The planar flag leaves
  // z out, so the box at z 5 to 6 overlaps the unit box only when it is set.
  const Case cases[] = {
      {box(1 + 5e-7, 2, 0, 1, 0, 1), false, 1},   {box(1 + 2e-6, 2, 0, 1, 0, 1), false, 0},
      {box(-3, -1e-6 / 2, 0, 1, 0, 1), false, 1}, {box(0.2, 0.3, 0.2, 0.3, 5, 6), false, 0},
      {box(0.2, 0.3, 0.2, 0.3, 5, 6), true, 1},   {box(0.2, 0.3, 3, 4, 0, 1), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other.minX * 1000 + c.other.minZ);
    EXPECT_EQ(unit.overlaps(c.other, c.planar), c.expected);
    // Overlap must not depend on which box is asked.
    EXPECT_EQ(c.other.overlaps(unit, c.planar), c.expected);
  }
  // The same margin on bare intervals, from both sides: a gap of 9e-7 is bridged, one of 1.1e-6 is
  // not.
  EXPECT_EQ(CExtents::intervalsOverlap(0, 1, 1.0000009, 3), 1);
  EXPECT_EQ(CExtents::intervalsOverlap(0, 1, -3, -0.0000011), 0);
}

TEST(CExtentsTest, StrictContainment) {
  const CExtents unit = box(0, 1, 0, 1, 0, 1);
  EXPECT_EQ(unit.containsStrictly(C3Point(0.5, 0.5, 0.5), false), 1);
  EXPECT_EQ(unit.containsStrictly(C3Point(1, 0.5, 0.5), false), 0);  // on a face
  EXPECT_EQ(unit.containsStrictly(C3Point(0.5, 0.5, 7), false), 0);
  EXPECT_EQ(unit.containsStrictly(C3Point(0.5, 0.5, 7), true), 1);
  // The planar flag drops only the z test; a point on the y = 0 face is still not strictly inside.
  EXPECT_EQ(unit.containsStrictly(C3Point(0.5, 0, 0.5), true), 0);
}

TEST(CExtentsTest, ClassifyInParallelogram) {
  struct Case {
    const char* name;
    C3Point p, a, b, c;
    double tolerance;
    // 3 means near a corner, 2 near an edge, 1 inside and 0 outside; the corner answer wins where
    // both corner and edge are near.
    int32_t expected;
  };
  // The unit square as hatch detection passes a box: A = (min, min), B = (max, min), C = (max, max).
  const C3Point a(0, 0, 0), b(1, 0, 0), c(1, 1, 0);
  // The fourth corner follows from the other three as A + C - B, (1, 1) for the slanted figure. At
  // height 0.6 that figure spans x from 0.6 to 1.6, so 1.5 is inside and 0.5 outside. With zero
  // tolerance a point on an edge counts as inside, not as near the edge. Where points coincide the
  // figure shrinks to a segment or a point, and only the near answers or 0 are expected.
  const Case cases[] = {
      {"corner", {0, 0, 0}, a, b, c, 0.01, 3},
      {"near an edge", {0.5, 0.005, 0}, a, b, c, 0.01, 2},
      {"inside", {0.5, 0.5, 0}, a, b, c, 0.01, 1},
      {"outside", {2, 0.5, 0}, a, b, c, 0.01, 0},
      {"height ignored", {0.5, 0.5, 9}, a, b, c, 0.01, 1},
      {"on an edge, no tolerance", {0.5, 0, 0}, a, b, c, 0, 1},
      {"slanted", {1.5, 0.6, 0}, {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, 0.01, 1},
      {"outside slanted", {0.5, 0.6, 0}, {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, 0.01, 0},
      {"near the slanted edge", {1.5, 0.505, 0}, {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, 0.01, 2},
      {"point figure, near", {1, 1.005, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, 0.01, 3},
      {"point figure, far", {1, 1.5, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, 0.01, 0},
      {"first edge degenerate", {1, 0.5, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, 0.01, 2},
      {"second edge degenerate", {0.5, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, 0.01, 2},
      {"second edge degenerate, at an end", {0, 0.005, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, 0.01, 3},
      {"second edge degenerate, off", {0.5, 0.5, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, 0.01, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(CExtents::classifyInParallelogram(k.p, k.a, k.b, k.c, k.tolerance), k.expected);
  }
}

}  // namespace
