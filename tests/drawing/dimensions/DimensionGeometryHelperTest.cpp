// The numeric helpers of the dimension geometry and the standard arrow names.
#include "drawing/dimensions/MakeDimensions.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using KvConst::kPi;
using P = KcGePoint3d;

TEST(DimensionGeometryHelperTest, AnglesAndDistances) {
  const P o(0, 0, 0);
  const P a(-1, -1, 0);
  const P tiny(1e-12, 0, 0);
  EXPECT_NEAR(MakeDimensions::angleOfLine(&o, &a), 5 * kPi / 4, 1e-15);
  EXPECT_EQ(MakeDimensions::angleOfLine(&o, &tiny), 0.0);
  EXPECT_EQ(MakeDimensions::angleOfLine(nullptr, &a), 0.0);
  const P b(1, 2, 2);
  EXPECT_DOUBLE_EQ(MakeDimensions::distance3d(&o, &b), 3.0);
  EXPECT_EQ(MakeDimensions::distance3d(&o, nullptr), 0.0);
  P out;
  MakeDimensions::polarPoint(out, P(1, 1, 7), kPi / 2, 2.0);
  EXPECT_NEAR(out.x, 1.0, 1e-15);
  EXPECT_NEAR(out.y, 3.0, 1e-15);
  EXPECT_EQ(out.z, 7.0);

  EXPECT_TRUE(MakeDimensions::isSameAngle(0.0, 2 * kPi, 1e-10));
  EXPECT_TRUE(MakeDimensions::isSameAngle(-kPi / 2, 3 * kPi / 2, 1e-10));
  EXPECT_TRUE(MakeDimensions::isSameAngle(-2 * kPi, 0.0, 1e-10)) << "a full turn back is no turn";
  EXPECT_FALSE(MakeDimensions::isSameAngle(0.1, 0.2, 1e-10));
  EXPECT_EQ(MakeDimensions::compareRelative(1.0, 1.0 + 1e-12, 1e-11), 0);
  EXPECT_EQ(MakeDimensions::compareRelative(2.0, 1.0, 1e-11), 1);
  EXPECT_EQ(MakeDimensions::compareRelative(-2.0, 1.0, 1e-11), -1);
  EXPECT_EQ(MakeDimensions::compareRelative(0.0, 1e-13, 1e-11), 0);
  // p1 - p2 = (2, -1) is judged on x: p4 - p3 = (2, 4) agrees, (-2, 4) does not.
  EXPECT_TRUE(MakeDimensions::isSameDirection(P(0, 0, 0), P(-2, 1, 0), P(3, 5, 0), P(5, 9, 0)));
  EXPECT_FALSE(MakeDimensions::isSameDirection(P(0, 0, 0), P(-2, 1, 0), P(5, 5, 0), P(3, 9, 0)));
}

TEST(DimensionGeometryHelperTest, LineFramesRoundTrip) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> any(-100.0, 100.0);
  for (int i = 0; i < 200; ++i) {
    const double a = any(random);
    const P origin(any(random), any(random), any(random));
    const P p(any(random), any(random), 0);
    double frame[2];
    MakeDimensions::toLineFrame(p, origin, frame, std::sin(a), std::cos(a));
    // The along coordinate is the projection on the direction, the across one on its normal.
    EXPECT_NEAR(frame[0], (p.x - origin.x) * std::cos(a) + (p.y - origin.y) * std::sin(a), 1e-9);
    EXPECT_NEAR(std::hypot(frame[0], frame[1]), std::hypot(p.x - origin.x, p.y - origin.y), 1e-9);
    P back;
    MakeDimensions::fromLineFrame(frame, back, origin, std::sin(a), std::cos(a));
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
    EXPECT_EQ(back.z, origin.z);
  }
}

TEST(DimensionGeometryHelperTest, LineCrossings) {
  P out(9, 9, 9);
  EXPECT_EQ(MakeDimensions::intersectLines(out, P(0, 0, 0), P(1, -1, 0), P(2, 0, 0), P(1, 1, 0)), 3);
  EXPECT_NEAR(out.x, 1.0, 1e-12);
  EXPECT_NEAR(out.y, 0.0, 1e-12);
  EXPECT_EQ(MakeDimensions::intersectLines(out, P(0, 0, 0), P(3, -1, 0), P(2, 0, 0), P(3, 1, 0)), 1);
  EXPECT_NEAR(out.x, 3.0, 1e-12);
  EXPECT_NEAR(out.y, 0.0, 1e-12);
  EXPECT_EQ(MakeDimensions::intersectLines(out, P(0, 0, 0), P(1, -1, 0), P(2, 0, 0), P(1, -0.5, 0)), 2);
  out = P(9, 9, 9);
  EXPECT_EQ(MakeDimensions::intersectLines(out, P(0, 0, 0), P(0, 1, 0), P(2, 0, 0), P(2, 1, 0)), -1);
  EXPECT_EQ(out, P(9, 9, 9)) << "parallel lines leave the output alone";
  // z follows segment P: half way along it.
  EXPECT_EQ(MakeDimensions::intersectLines(out, P(0, 0, 0), P(1, -1, 0), P(2, 0, 4), P(1, 1, 0)), 3);
  EXPECT_NEAR(out.z, 2.0, 1e-12);

  // Random crossings against the solution of the 2x2 system.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> any(-10.0, 10.0);
  for (int i = 0; i < 200; ++i) {
    const P p1(any(random), any(random), 0), p2(any(random), any(random), 0);
    const P q1(any(random), any(random), 0), q2(any(random), any(random), 0);
    const double ax = p2.x - p1.x, ay = p2.y - p1.y, bx = q2.x - q1.x, by = q2.y - q1.y;
    const double det = ax * (-by) - ay * (-bx);
    if (std::fabs(det) < 1e-3) {
      continue;
    }
    const double s = ((q1.x - p1.x) * (-by) - (q1.y - p1.y) * (-bx)) / det;
    const double t = (ax * (q1.y - p1.y) - ay * (q1.x - p1.x)) / det;
    const int expected = (t >= 0 && t <= 1 ? 1 : 0) + (s >= 0 && s <= 1 ? 2 : 0);
    ASSERT_EQ(MakeDimensions::intersectLines(out, p1, q1, p2, q2), expected);
    EXPECT_NEAR(out.x, p1.x + s * ax, 1e-7);
    EXPECT_NEAR(out.y, p1.y + s * ay, 1e-7);
  }
}

TEST(DimensionGeometryHelperTest, SegmentsThroughATextBox) {
  const double box[6] = {0, 0, 0, 4, 2, 0};
  P first, second;
  ASSERT_EQ(MakeDimensions::crossTextBox(first, second, P(0, 0, 0), P(-5, 0, 0), box, P(5, 0, 0), 0.0), 1);
  EXPECT_NEAR(first.x, -2.0, 1e-12);
  EXPECT_NEAR(second.x, 2.0, 1e-12);
  EXPECT_NEAR(first.y, 0.0, 1e-12);
  EXPECT_EQ(MakeDimensions::crossTextBox(first, second, P(0, 0, 0), P(-5, 3, 0), box, P(5, 3, 0), 0.0), 0);
  // Turned a quarter: the box stands 2 wide and 4 high, a horizontal segment crosses its long sides.
  ASSERT_EQ(MakeDimensions::crossTextBox(first, second, P(1, 1, 0), P(-5, 1, 0), box, P(5, 1, 0), kPi / 2), 1);
  EXPECT_NEAR(std::fabs(first.x - second.x), 2.0, 1e-9);
  EXPECT_NEAR(first.x + second.x, 2.0, 1e-9);
  // A vertical segment through an upright box crosses top and bottom.
  ASSERT_EQ(MakeDimensions::crossTextBox(first, second, P(0, 0, 0), P(0.5, -5, 0), box, P(0.5, 5, 0), 0.0), 1);
  EXPECT_NEAR(first.y, 1.0, 1e-12);
  EXPECT_NEAR(second.y, -1.0, 1e-12);
}

TEST(DimensionGeometryHelperTest, StandardArrowNamesAreWholeNamesInAnyCase) {
  for (const wchar_t* name : {L"_NONE", L"_closed", L"_Dot", L"_OPEN30", L"_integral", L"_DatumBlank"}) {
    EXPECT_TRUE(MakeDimensions::isStandardArrowName(name)) << name;
  }
  for (const wchar_t* name : {L"E _C", L"_OPEN3", L"OPEN", L"", L"_CLOSEFILLED", L"_DOT ", L"MYARROW"}) {
    EXPECT_FALSE(MakeDimensions::isStandardArrowName(name)) << name;
  }
}

TEST(DimensionGeometryHelperTest, VariableTableSlotsMatchTheirGroupCodes) {
  DimVarTable table;
  table.initNames();
  EXPECT_EQ(table.records[kDIMFXL].name, L"DIMFXL");
  EXPECT_EQ(table.records[kDIMFXL].groupCode, 49);
  EXPECT_EQ(table.records[kDIMTXSTY].valueType, 5005);
  EXPECT_EQ(table.records[kDIMASZ].valueType, 5001);
  EXPECT_EQ(table.records[kDIMSAH].valueType, 5003);
  for (int slot = 0; slot < kDimVarCount; ++slot) {
    EXPECT_EQ(DimVarTable::slotOfGroupCode(table.records[slot].groupCode), slot) << slot;
  }
  EXPECT_EQ(DimVarTable::slotOfGroupCode(999), -1);
  EXPECT_TRUE(table.records[kDimVarCount].name.empty());
}

}  // namespace

namespace {

// Horizontal text (DIMTIH) lifted off an angular arc of radius 10 about the origin with DIMTAD 2:
// in the upper left quadrant it sits above and left of the arc, straight left it moves left by
// the lift distance. Every text direction up to pi is in the quadrant, including the one just
// 1.00000008e-11 short of pi (a direction at the edge of the left band).
TEST(DimensionGeometryHelperTest, HorizontalTextOffTheArcInTheUpperLeftQuadrant) {
  DimVarTable table;
  table.initNames();
  table.records[kDIMTIH].intValue = 1;
  table.records[kDIMTAD].intValue = 2;
  table.records[kDIMSCALE].realValue = 1.0;
  table.records[kDIMGAP].realValue = 0.5;
  table.records[kDIMTXT].realValue = 1.0;
  const P V(0, 0, 0);
  const P A(0, 10, 0);
  const double W = 2.0, H = 1.0;
  EXPECT_DOUBLE_EQ(MakeDimensions::textOffset(table), 1.0);

  // A text position whose direction from the vertex is exactly `phi`.
  auto pointAt = [&](double phi) {
    P T(-12.0, 12.0 * std::tan(kPi - phi), 0.0);
    for (int i = 0; i < 64 && MakeDimensions::angleOfLine(&V, &T) != phi; ++i) {
      // A step of y turns the direction by half a unit in the last place of pi.
      const double step = 12.0 * 2.220446049250313e-16;
      T.y += MakeDimensions::angleOfLine(&V, &T) < phi ? -step : step;
    }
    EXPECT_EQ(MakeDimensions::angleOfLine(&V, &T), phi) << "no point in that direction";
    return T;
  };
  const double edge = 3.141592653579793;
  for (double phi : {2.5, 3.1415926, std::nextafter(edge, 0.0), edge}) {
    SCOPED_TRACE(phi);
    DimData data;
    data.textPoint = pointAt(phi);
    ASSERT_TRUE(MakeDimensions::moveTextOffArc(V, A, data, table, W, H));
    // Beyond the arc by the gap, moved so that the box's corner touches that point.
    const double x = 10.5 * std::cos(phi) - W / 2, y = 10.5 * std::sin(phi) + H / 2;
    EXPECT_NEAR(data.textPoint.x, x, 1e-12);
    EXPECT_NEAR(data.textPoint.y, y, 1e-12);
  }
  DimData data;
  data.textPoint = P(-12, 0, 0);
  ASSERT_TRUE(MakeDimensions::moveTextOffArc(V, A, data, table, W, H));
  EXPECT_EQ(data.textPoint.x, -13.0) << "straight left: moved left by the lift";
  EXPECT_EQ(data.textPoint.y, 0.0);
}

}  // namespace

namespace {

TEST(DimensionGeometryHelperTest, RadialAngleTests) {
  struct Case {
    double theta;
    bool leftward, steep, horizontal;
  };
  // 3 pi / 2 in double lies just below the upper bound of the left half (4.712388980385).
  const Case cases[] = {
      {0.0, false, false, true},   {kPi / 2, false, true, false},    {2.0, true, true, false},
      {kPi, true, false, true},    {3 * kPi / 2, true, true, false}, {-kPi / 2, true, true, false},
      {-2.0, true, true, false},   {7.0, false, true, false},        {0.27, false, true, false},
      {0.25, false, false, false}, {kPi - 0.25, true, false, false}, {-0.1, false, false, false},
      {5e-8, false, false, true},  {-5e-8, false, false, true},      {1e-6, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theta);
    EXPECT_EQ(isLeftward(c.theta), c.leftward);
    EXPECT_EQ(isSteepAngle(c.theta), c.steep);
    EXPECT_EQ(isHorizontalAngle(c.theta), c.horizontal);
  }
}

TEST(DimensionGeometryHelperTest, RadialTextBoxTests) {
  DimVarTable table;
  table.initNames();
  table.records[kDIMTIH].intValue = 1;
  table.records[kDIMASZ].realValue = 0.5;
  table.records[kDIMSCALE].realValue = 2.0;  // arrowheads of length 1
  DimData data;
  data.textRotation = 0.3;
  EXPECT_EQ(MakeDimensions::radialTextAngle(data, true, 2.0), 0.3) << "the dimension's own rotation";
  data.textRotation = 0.0;
  EXPECT_EQ(MakeDimensions::radialTextAngle(data, true, 2.0), 0.0);
  EXPECT_EQ(MakeDimensions::radialTextAngle(data, false, 2.0), 2.0 + kPi) << "read from the left";
  EXPECT_EQ(MakeDimensions::radialTextAngle(data, false, 1.0), 1.0);

  const DimTextBox box{P(5, 5, 0), 4.0, 2.0};
  EXPECT_TRUE(MakeDimensions::pointInTextBox(P(6.9, 5.9, 0), box, 0.0));
  EXPECT_TRUE(MakeDimensions::pointInTextBox(P(7, 6, 0), box, 0.0)) << "the corner";
  EXPECT_FALSE(MakeDimensions::pointInTextBox(P(7.1, 5, 0), box, 0.0));
  EXPECT_TRUE(MakeDimensions::pointInTextBox(P(5.9, 6.9, 0), box, kPi / 2));
  EXPECT_FALSE(MakeDimensions::pointInTextBox(P(6.9, 5.9, 0), box, kPi / 2));

  const DimTextBox unit{P(0, 0, 0), 2.0, 2.0};
  EXPECT_TRUE(MakeDimensions::segmentHitsTextBox(P(-5, 0, 0), P(5, 0, 0), data, table, unit)) << "through";
  EXPECT_FALSE(MakeDimensions::segmentHitsTextBox(P(-5, 3, 0), P(5, 3, 0), data, table, unit)) << "above";
  EXPECT_TRUE(MakeDimensions::segmentHitsTextBox(P(0.5, 0.5, 0), P(9, 9, 0), data, table, unit)) << "from inside";

  // Centre (0,0), chord point (10,0), far end of the diameter (-10,0).
  const P C(0, 0, 0), chord(10, 0, 0), farEnd(-10, 0, 0);
  auto at = [](double x) { return DimTextBox{P(x, 0, 0), 2.0, 1.0}; };
  EXPECT_TRUE(MakeDimensions::textCoversChordSide(data, table, at(10), false, C, chord));
  EXPECT_FALSE(MakeDimensions::textCoversChordSide(data, table, at(5), false, C, chord));
  EXPECT_TRUE(MakeDimensions::textCoversChordSide(data, table, at(8.5), true, C, chord)) << "the arrowhead 9..10";
  EXPECT_FALSE(MakeDimensions::textCoversChordSide(data, table, at(7), true, C, chord));
  EXPECT_TRUE(MakeDimensions::textCoversCentreSide(data, table, at(0.5), false, C, C, chord)) << "0..1";
  EXPECT_FALSE(MakeDimensions::textCoversCentreSide(data, table, at(5), false, C, C, chord));
  EXPECT_TRUE(MakeDimensions::textCoversCentreSide(data, table, at(-9.5), true, C, farEnd, chord));
  EXPECT_FALSE(MakeDimensions::textCoversCentreSide(data, table, at(-5), true, C, farEnd, chord));
}

}  // namespace
