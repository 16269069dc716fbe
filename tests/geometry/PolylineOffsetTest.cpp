// Offset and split of bulged polylines: a closed stadium offset both ways (lengths, closure, bulges),
// open outlines with sharp corners, collapsing arcs, self-crossing offsets, and split pieces.
#include "geometry/KcGeKnotVector.h"
#include "geometry/KcGePolyline2d.h"

#include "GeTestSupport.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using KvConst::kPi;

struct Vertex {
  double x;
  double y;
  double bulge;
};

KcGePolyline2d make(std::initializer_list<Vertex> list) {
  KcArray<KcGePoint2d> points;
  KcGeKnotVector bulges;
  for (const Vertex& v : list) {
    points.append(KcGePoint2d(v.x, v.y));
    bulges.append(v.bulge);
  }
  return KcGePolyline2d(bulges, points);
}

// Owns the polylines a call hands out.
struct Result {
  std::vector<KcGePolyline2d*> curves;
  ~Result() {
    for (KcGePolyline2d* c : curves) {
      delete c;
    }
  }
};

double lengthOf(const KcGePolyline2d& p) {
  KcGeInterval interval;
  p.getInterval(interval);
  bool ok = false;
  const double len = p.distanceOfParam(interval.upperBound(), &ok);
  EXPECT_TRUE(ok);
  return len;
}

struct Data {
  KcArray<KcGePoint2d> points;
  KcArray<double> bulges;
};

Data dataOf(const KcGePolyline2d& p) {
  Data d;
  p.GetData(d.points, d.bulges);
  return d;
}

// A counter-clockwise stadium: two straight sides of 10 and two half circles of radius 2.
KcGePolyline2d stadium() { return make({{0, 0, 0}, {10, 0, 1}, {10, 4, 0}, {0, 4, 1}, {0, 0, 0}}); }

struct OffsetCase {
  const char* name;
  KcGePoint3d side;
  double length;
  double radius;
};

TEST(PolylineOffset, ClosedStadiumBothWays) {
  const OffsetCase cases[] = {
      {"outward", KcGePoint3d(5, -3, 0), 20 + 6 * kPi, 3},
      {"inward", KcGePoint3d(5, 1, 0), 20 + 2 * kPi, 1},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    Result r;
    ASSERT_TRUE(stadium().GetOffsetCurves(1.0, c.side, r.curves, false));
    ASSERT_EQ(r.curves.size(), 1u);
    const KcGePolyline2d& p = *r.curves[0];
    EXPECT_NEAR(lengthOf(p), c.length, 1e-6);
    const Data d = dataOf(p);
    ASSERT_GE(d.points.length(), 5);
    EXPECT_TRUE(Near(d.points.first(), d.points.last(), 1e-6));  // closed
    int arcs = 0;
    for (int i = 0; i + 1 < d.points.length(); ++i) {
      if (std::fabs(d.bulges[i]) > 1e-9) {
        ++arcs;
        EXPECT_NEAR(d.bulges[i], 1.0, 1e-9);  // still counter-clockwise half circles
        EXPECT_NEAR(d.points[i].distanceTo(d.points[i + 1]), 2 * c.radius, 1e-6);
      }
    }
    EXPECT_EQ(arcs, 2);
  }
  // The reverse flag takes the other side.
  Result r;
  ASSERT_TRUE(stadium().GetOffsetCurves(1.0, KcGePoint3d(5, 1, 0), r.curves, true));
  EXPECT_NEAR(lengthOf(*r.curves[0]), 20 + 6 * kPi, 1e-6);
}

TEST(PolylineOffset, OpenSquareInwardHasSharpCorners) {
  Result r;
  const KcGePolyline2d u = make({{0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  ASSERT_TRUE(u.GetOffsetCurves(1.0, KcGePoint3d(5, 5, 0), r.curves, false));
  ASSERT_EQ(r.curves.size(), 1u);
  const Data d = dataOf(*r.curves[0]);
  ASSERT_EQ(d.points.length(), 4);
  EXPECT_TRUE(Near(d.points[0], KcGePoint2d(1, 10)));
  EXPECT_TRUE(Near(d.points[1], KcGePoint2d(1, 1)));
  EXPECT_TRUE(Near(d.points[2], KcGePoint2d(9, 1)));
  EXPECT_TRUE(Near(d.points[3], KcGePoint2d(9, 10)));
  for (int i = 0; i < d.bulges.length(); ++i) {
    EXPECT_EQ(d.bulges[i], 0.0);
  }
  // Outward the corners are joined at the crossings of the extended sides too.
  Result out;
  ASSERT_TRUE(u.GetOffsetCurves(1.0, KcGePoint3d(5, -5, 0), out.curves, false));
  EXPECT_NEAR(lengthOf(*out.curves[0]), 11 + 12 + 11, 1e-9);
}

TEST(PolylineOffset, ShortLinesAreDroppedAndCollapsingArcsRemoved) {
  // A 0.005 step between two sides is dropped before the offset.
  Result r;
  const KcGePolyline2d stepped = make({{0, 0, 0}, {10, 0, 0}, {10.005, 0, 0}, {20, 0, 0}});
  ASSERT_TRUE(stepped.GetOffsetCurves(2.0, KcGePoint3d(5, 5, 0), r.curves, false));
  ASSERT_EQ(r.curves.size(), 1u);
  EXPECT_NEAR(lengthOf(*r.curves[0]), 20, 1e-9);

  // An arc of radius 2 offset by 3 towards its centre collapses and disappears with its source: the
  // two sides meet at the crossing of their offsets.
  Result c;
  const KcGePolyline2d bump = make({{0, 0, 0}, {10, 0, 1}, {14, 0, 0}, {24, 0, 0}});
  ASSERT_TRUE(bump.GetOffsetCurves(3.0, KcGePoint3d(12, 1, 0), c.curves, false));
  ASSERT_EQ(c.curves.size(), 1u);
  const Data d = dataOf(*c.curves[0]);
  for (int i = 0; i < d.bulges.length(); ++i) {
    EXPECT_EQ(d.bulges[i], 0.0);
  }
  EXPECT_TRUE(Near(d.points.first(), KcGePoint2d(0, 3)));
  EXPECT_TRUE(Near(d.points.last(), KcGePoint2d(24, 3)));
}

// The shortest distance from a point to the straight sides of a polyline.
double distanceToSides(const KcGePoint2d& q, const KcArray<KcGePoint2d>& sides) {
  double best = 1e30;
  for (int i = 0; i + 1 < sides.length(); ++i) {
    const KcGeVector2d d = sides[i + 1] - sides[i];
    const double t = std::clamp((q - sides[i]).dotProduct(d) / d.lengthSqrd(), 0.0, 1.0);
    best = std::min(best, q.distanceTo(sides[i] + d * t));
  }
  return best;
}

TEST(PolylineOffset, SelfCrossingLoopIsCutOut) {
  // A square with a V-notch from the top: the inner offset crosses itself below the notch's tip. The
  // strip between the two crossings lies closer than the distance to the tip and is dropped; the rest
  // closes into one loop on each side of the notch.
  const KcGePolyline2d notched =
      make({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {6, 10, 0}, {5, 2, 0}, {4, 10, 0}, {0, 10, 0}, {0, 0, 0}});
  const Data source = dataOf(notched);
  Result r;
  ASSERT_TRUE(notched.GetOffsetCurves(1.2, KcGePoint3d(2, 2, 0), r.curves, false));
  ASSERT_EQ(r.curves.size(), 2u);
  for (const KcGePolyline2d* p : r.curves) {
    const Data d = dataOf(*p);
    EXPECT_TRUE(Near(d.points.first(), d.points.last(), 1e-6));
    for (int i = 0; i < d.points.length(); ++i) {
      EXPECT_NEAR(distanceToSides(d.points[i], source.points), 1.2, 1e-6) << i;
    }
  }
  // Without the cut the bottom strip would join the loops: their x ranges stay apart.
  const Data left = dataOf(*r.curves[0]);
  const Data right = dataOf(*r.curves[1]);
  double leftMax = -1e9;
  double rightMin = 1e9;
  for (int i = 0; i < left.points.length(); ++i) {
    leftMax = std::max(leftMax, left.points[i].x);
  }
  for (int i = 0; i < right.points.length(); ++i) {
    rightMin = std::min(rightMin, right.points[i].x);
  }
  EXPECT_LT(leftMax, 5.0);
  EXPECT_GT(rightMin, 5.0);
}

// The crossing of the line through p along u with the line through q along v.
KcGePoint2d crossing(const KcGePoint2d& p, const KcGeVector2d& u, const KcGePoint2d& q, const KcGeVector2d& v) {
  const double t = ((q.x - p.x) * v.y - (q.y - p.y) * v.x) / (u.x * v.y - u.y * v.x);
  return p + u * t;
}

TEST(PolylineOffset, SharpCornerKeptWhateverItsTipLength) {
  // A hairpin whose legs meet at 8.5 degrees: offset on the outside, the corner's tip lies 13 distances
  // beyond the vertex and nothing of the source comes near it, so the two parallels meet at their
  // crossing (no arc about the vertex).
  const KcGePolyline2d hairpin = make({{0, 0, 0}, {10, 0, 0}, {0, 1.5, 0}});
  Result r;
  ASSERT_TRUE(hairpin.GetOffsetCurves(0.5, KcGePoint3d(5, -1, 0), r.curves, false));
  ASSERT_EQ(r.curves.size(), 1u);
  const Data d = dataOf(*r.curves[0]);
  const KcGeVector2d back(-10, 1.5);
  const KcGeVector2d outside = KcGeVector2d(1.5, 10) / back.length() * 0.5;
  const KcGePoint2d tip = crossing(KcGePoint2d(0, -0.5), KcGeVector2d(1, 0), KcGePoint2d(10, 0) + outside, back);
  ASSERT_GT(tip.x, 10 + 10 * 0.5);
  ASSERT_EQ(d.points.length(), 3);
  EXPECT_TRUE(Near(d.points[0], KcGePoint2d(0, -0.5), 1e-12));
  EXPECT_TRUE(Near(d.points[1], tip, 1e-9));
  EXPECT_TRUE(Near(d.points[2], KcGePoint2d(0, 1.5) + outside, 1e-12));
  for (int i = 0; i < d.bulges.length(); ++i) {
    EXPECT_EQ(d.bulges[i], 0.0) << i;
  }
}

TEST(PolylineOffset, ArcMetAtACornerKeepsItsExactBulge) {
  // A line and then an arc leaving it at a shallow angle (bulge 0.1, 11.4 degrees): on the outer side
  // the arc is lengthened back to the crossing, on the inner side cut at it. The crossing of the line's
  // parallel with the arc's concentric circle gives the corner and the arc's bulge in closed form.
  const double bulge = 0.1;
  const KcGePolyline2d bend = make({{0, 0, 0}, {10, 0, bulge}, {14, 0, 0}});
  const double f = (1 - bulge * bulge) / (4 * bulge);
  const KcGePoint2d centre(12, 4 * f);  // a counter-clockwise arc dipping below the chord
  const double radius = centre.distanceTo(KcGePoint2d(10, 0));
  struct Side {
    const char* name;
    KcGePoint3d point;
    double offset;  // the signed distance to the left
  };
  const Side sides[] = {{"left (outer corner)", KcGePoint3d(5, 1, 0), 0.5},
                        {"right (inner corner)", KcGePoint3d(5, -1, 0), -0.5}};
  for (const Side& side : sides) {
    SCOPED_TRACE(side.name);
    Result r;
    ASSERT_TRUE(bend.GetOffsetCurves(0.5, side.point, r.curves, false));
    ASSERT_EQ(r.curves.size(), 1u);
    const Data d = dataOf(*r.curves[0]);
    ASSERT_EQ(d.points.length(), 3);
    // The left of a counter-clockwise arc is its inside.
    const double r2 = radius - side.offset;
    const double y = side.offset;
    const KcGePoint2d corner(centre.x - std::sqrt(r2 * r2 - (centre.y - y) * (centre.y - y)), y);
    const KcGePoint2d end(centre.x + (14 - centre.x) * r2 / radius, centre.y - centre.y * r2 / radius);
    const double exact = std::tan(
        (std::atan2(end.y - centre.y, end.x - centre.x) - std::atan2(corner.y - centre.y, corner.x - centre.x)) / 4);
    EXPECT_TRUE(Near(d.points[1], corner, 1e-12)) << d.points[1].x - corner.x;
    EXPECT_NEAR(d.bulges[1], exact, 1e-13 * exact);
    EXPECT_TRUE(Near(d.points[2], end, 1e-12));
  }
}

TEST(PolylineOffset, ArcAndLineMeetAtTheCrossingOfTheirExtensions) {
  // An arc and a line at an outer corner where the arc, lengthened round its circle, passes inside the
  // chord from its end to the crossing: the two still end at the crossing of the line's parallel with the
  // concentric circle (a sharp corner, no arc about the vertex), whichever comes first.
  struct Case {
    const char* name;
    KcGePolyline2d source;
    KcGePoint2d chordFrom, chordTo;  // of the arc
    double bulge;
    KcGePoint3d side;
    KcGePoint2d first, last;  // the offset's ends
    bool arcFirst;
  };
  const Case cases[] = {
      {"arc then line",
       make({{0, 0, 0.5}, {10, 0, 0}, {10, 10, 0}}),
       {0, 0},
       {10, 0},
       0.5,
       {5, -8, 0},
       {-0.8, -0.6},
       {11, 10},
       true},
      {"line then arc",
       make({{0, 0, 0}, {10, 0, 0.3}, {10, 10, 0}}),
       {10, 0},
       {10, 10},
       0.3,
       {5, -5, 0},
       {0, -1},
       {0, 0},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arc's centre lies f chords to the left of the chord's middle; the offset is on its outside.
    const double f = (1 - c.bulge * c.bulge) / (4 * c.bulge);
    const KcGeVector2d chord = c.chordTo - c.chordFrom;
    const KcGePoint2d centre = c.chordFrom + chord * 0.5 + KcGeVector2d(-chord.y, chord.x) * f;
    const double outer = centre.distanceTo(c.chordFrom) + 1.0;
    KcGePoint2d corner;
    if (c.arcFirst) {  // the line x = 11, below the centre
      corner = KcGePoint2d(11, centre.y - std::sqrt(outer * outer - (11 - centre.x) * (11 - centre.x)));
    } else {  // the line y = -1, right of the centre
      corner = KcGePoint2d(centre.x + std::sqrt(outer * outer - (centre.y + 1) * (centre.y + 1)), -1);
    }
    const KcGePoint2d arcEnd = c.arcFirst ? corner : centre + (c.chordTo - centre) * (outer / (outer - 1.0));
    const KcGePoint2d arcStart = c.arcFirst ? c.first : corner;
    const double sweep =
        std::atan2(arcEnd.y - centre.y, arcEnd.x - centre.x) - std::atan2(arcStart.y - centre.y, arcStart.x - centre.x);
    const double exact = std::tan((sweep < 0 ? sweep + 2 * kPi : sweep) / 4);
    Result r;
    ASSERT_TRUE(c.source.GetOffsetCurves(1.0, c.side, r.curves, false));
    ASSERT_EQ(r.curves.size(), 1u);
    const Data d = dataOf(*r.curves[0]);
    ASSERT_EQ(d.points.length(), 3);
    EXPECT_TRUE(Near(d.points[0], c.first, 1e-12));
    EXPECT_TRUE(Near(d.points[1], corner, 1e-9)) << d.points[1].x << " " << d.points[1].y;
    EXPECT_TRUE(Near(d.points[2], c.arcFirst ? c.last : arcEnd, 1e-9));
    EXPECT_NEAR(d.bulges[c.arcFirst ? 0 : 1], exact, 1e-9);
    EXPECT_EQ(d.bulges[c.arcFirst ? 1 : 0], 0.0);
  }
}

TEST(PolylineOffset, ClosedResultEndsExactlyAtItsStart) {
  // Outlines whose offsets close at a clipped or joined point: the last vertex is the first one.
  const KcGePolyline2d outlines[] = {
      stadium(),
      make({{0, 0, 0.3}, {10, 0, 0}, {10, 10, -0.2}, {6, 10, 0}, {5, 2, 0}, {4, 10, 0.1}, {0, 10, 0}, {0, 0, 0}}),
  };
  for (const KcGePolyline2d& outline : outlines) {
    for (const KcGePoint3d& side : {KcGePoint3d(2, 2, 0), KcGePoint3d(5, -3, 0)}) {
      Result r;
      ASSERT_TRUE(outline.GetOffsetCurves(0.7, side, r.curves, false));
      for (const KcGePolyline2d* p : r.curves) {
        const Data d = dataOf(*p);
        ASSERT_GE(d.points.length(), 3);
        EXPECT_EQ(d.points.first().x, d.points.last().x);
        EXPECT_EQ(d.points.first().y, d.points.last().y);
      }
    }
  }
}

TEST(PolylineOffset, NearTangentJoinsGiveOnePiece) {
  // A line and then an arc whose start tangent turns from the line's by a tiny angle either way (the
  // arc bending either way), offset on either side: one piece that runs on without turning back, every
  // vertex at the distance from the source.
  int cases = 0;
  for (const double kink : {1e-3, 1e-5, 1e-7, 1e-9, -1e-9, -1e-7, -1e-5, -1e-3}) {
    for (const double bulge : {0.3, -0.3}) {
      // The arc's chord leaves the line's end at the kink plus half the arc's sweep.
      const double heading = kink + 2 * std::atan(bulge);
      const KcGePolyline2d bend = make({{-10, 0, 0}, {0, 0, bulge}, {6 * std::cos(heading), 6 * std::sin(heading), 0}});
      for (const double side : {1.0, -1.0}) {
        SCOPED_TRACE(testing::Message() << "kink " << kink << " bulge " << bulge << " side " << side);
        ++cases;
        Result r;
        ASSERT_TRUE(bend.GetOffsetCurves(0.5, KcGePoint3d(-5, side, 0), r.curves, false));
        ASSERT_EQ(r.curves.size(), 1u);
        const Data d = dataOf(*r.curves[0]);
        ASSERT_GE(d.points.length(), 3);
        for (int i = 1; i + 1 < d.points.length(); ++i) {
          const KcGeVector2d in = d.points[i] - d.points[i - 1];
          const KcGeVector2d out = d.points[i + 1] - d.points[i];
          // Chords of arcs of at most 0.3 bulge turn by less than 70 degrees at a vertex.
          EXPECT_GT(in.dotProduct(out), 0.3 * in.length() * out.length()) << "turns back at vertex " << i;
        }
      }
    }
  }
  EXPECT_EQ(cases, 32);
}

TEST(PolylineOffset, FailureEmptiesTheVector) {
  std::vector<KcGePolyline2d*> curves{new KcGePolyline2d(), new KcGePolyline2d()};
  KcArray<KcGePoint2d> one;
  one.append(KcGePoint2d(1, 1));
  EXPECT_FALSE(KcGePolyline2d(one).GetOffsetCurves(1.0, KcGePoint3d(0, 0, 0), curves, false));
  EXPECT_TRUE(curves.empty());
}

TEST(PolylineSplit, StraightPiecesInParameterOrder) {
  const KcGePolyline2d p = make({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  KcArray<double> params;
  params.append(2.5);
  params.append(1.0);
  params.append(2.5);  // the same parameter twice makes no extra piece
  Result r;
  ASSERT_TRUE(p.GetSplitCurves(params, r.curves));
  ASSERT_EQ(r.curves.size(), 3u);
  const double lengths[] = {10, 15, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lengthOf(*r.curves[i]), lengths[i], 1e-9);
  }
  const Data middle = dataOf(*r.curves[1]);
  ASSERT_EQ(middle.points.length(), 3);
  EXPECT_TRUE(Near(middle.points[0], KcGePoint2d(10, 0)));
  EXPECT_TRUE(Near(middle.points[1], KcGePoint2d(10, 10)));
  EXPECT_TRUE(Near(middle.points[2], KcGePoint2d(5, 10)));

  Result whole;
  ASSERT_TRUE(p.GetSplitCurves(KcArray<double>(), whole.curves));
  ASSERT_EQ(whole.curves.size(), 1u);
  EXPECT_NEAR(lengthOf(*whole.curves[0]), 30, 1e-9);

  KcArray<double> beyond;
  beyond.append(7.0);
  std::vector<KcGePolyline2d*> failed{new KcGePolyline2d()};
  EXPECT_FALSE(p.GetSplitCurves(beyond, failed));
  EXPECT_TRUE(failed.empty());
}

TEST(PolylineSplit, HalfCircleSplitsIntoQuarterArcs) {
  const KcGePolyline2d half = make({{0, 0, 1}, {2, 0, 0}});
  KcArray<double> params;
  params.append(kPi / 2);
  Result r;
  ASSERT_TRUE(half.GetSplitCurves(params, r.curves));
  ASSERT_EQ(r.curves.size(), 2u);
  for (const KcGePolyline2d* piece : r.curves) {
    const Data d = dataOf(*piece);
    ASSERT_EQ(d.bulges.length(), 2);
    EXPECT_NEAR(d.bulges[0], std::tan(kPi / 8), 1e-9);
    EXPECT_EQ(d.bulges[1], 0.0);
    EXPECT_NEAR(lengthOf(*piece), kPi / 2, 1e-9);
  }
  EXPECT_TRUE(Near(dataOf(*r.curves[0]).points[1], KcGePoint2d(1, -1)));
  // A clockwise half circle gives negative quarter bulges.
  Result cw;
  ASSERT_TRUE(make({{0, 0, -1}, {2, 0, 0}}).GetSplitCurves(params, cw.curves));
  EXPECT_NEAR(dataOf(*cw.curves[1]).bulges[0], -std::tan(kPi / 8), 1e-9);
}

}  // namespace
