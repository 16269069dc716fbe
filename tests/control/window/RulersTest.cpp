// The rulers' nice steps, their ticks against an independent computation from the view's window,
// and the scroll bars' positions and targets inside the drawing's bounds.
#include "control/window/KvRulerManager.h"
#include "control/window/KvScrollManager.h"

#include "kernel/core/KvViewData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kW = 400;
constexpr int kH = 300;

//! A 400 x 300 pixel view of the drawing window (x0, y0)-(x0 + 400 u, y0 + 300 u).
KvViewData View(double x0, double y0, double u) {
  KvViewData data;
  data.SetViewSize(kW, kH, true);
  EXPECT_TRUE(data.ZoomW(x0, y0, x0 + kW * u, y0 + kH * u));
  return data;
}

TEST(RulersTest, NiceStepsRoundToTheNearestStepTiesDown) {
  const struct {
    double in;
    double out;
  } table[] = {{37, 25},     {3, 2.5},     {15, 10},   {37.5, 25}, {75, 50}, {100, 100},
               {1000, 1000}, {0.37, 0.25}, {62.5, 50}, {150, 100}, {7.5, 5}, {123456, 100000}};
  for (const auto& row : table) {
    double v = row.in;
    ASSERT_TRUE(KvRulers::NiceStep(KvRulers::DefaultSteps(), v)) << row.in;
    EXPECT_NEAR(v, row.out, 1e-12 * row.out) << row.in;
  }
  double zero = 0.0;
  EXPECT_FALSE(KvRulers::NiceStep(KvRulers::DefaultSteps(), zero));
  EXPECT_EQ(KvRulers::Label(10.5), CString(u"10.5"));
  EXPECT_EQ(KvRulers::Label(20.0), CString(u"20"));
}

//! Checks one ruler's ticks against the pixel of each value computed from the view's window alone.
void CheckRuler(const KvRulerScale& scale, double low, double high, double step, double u,
                double (*pixelOf)(double value, double origin, double u), double origin) {
  const auto ticks = KvRulers::Ticks(scale, low, high);
  ASSERT_FALSE(ticks.empty());
  const double minor = step / u / 10;
  int labelled = 0;
  for (const KvRulerTick& tick : ticks) {
    EXPECT_GE(tick.pos, low);
    EXPECT_LE(tick.pos, high) << "the first label may sit on the edge";
    // The tick's value from its position, independently: which tenth of a step it marks.
    const double tenths = std::round((tick.pos - scale.firstPos) / minor);
    EXPECT_NEAR(tick.pos, scale.firstPos + tenths * minor, 1e-6);
    // Counted along the values: rightwards, or upwards on a vertical ruler.
    const bool upwards = (scale.flags & KvRulerScale::kVertical) != 0;
    const long index = upwards ? -std::lround(tenths) : std::lround(tenths);
    const long phase = ((index % 10) + 10) % 10;
    const KvRulerTick::Kind kind = phase == 0   ? KvRulerTick::kMajor
                                   : phase == 5 ? KvRulerTick::kMiddle
                                                : KvRulerTick::kMinor;
    if (index >= 0) {
      EXPECT_EQ(tick.kind, kind) << tick.pos;
    } else {
      EXPECT_NE(tick.kind, KvRulerTick::kMajor) << "behind the first label only middle and minor ticks";
    }
    if (tick.labelled) {
      ++labelled;
      EXPECT_NEAR(std::remainder(tick.value, step), 0.0, 1e-9 * step) << "labels are multiples of the step";
      EXPECT_NEAR(tick.pos, pixelOf(tick.value, origin, u), 1e-6) << tick.value;
    }
  }
  // Every minor position between the edges is drawn exactly once.
  const double first = scale.firstPos - std::floor((scale.firstPos - low) / minor) * minor;
  int expected = 0;
  for (double pos = first; pos < high; pos += minor) {
    expected += pos > low ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(ticks.size()), expected, 1.0);
  EXPECT_GE(labelled, 1);
}

double PixelX(double value, double left, double u) { return (value - left) / u; }
double PixelY(double value, double top, double u) { return (top - value) / u; }

TEST(RulersTest, TicksFollowTheView) {
  const struct {
    double left;
    double bottom;
    double u;
    double step;
    double firstX;
    double firstY;
  } table[] = {
      {20, -20, 0.1, 10, 30, -20},  // an edge on a multiple: positive skips it, negative keeps it
      {-1234.5, 77, 0.37, 25, -1225, 100},
      {0.001, 0.002, 0.0003, 0.025, 0.025, 0.025},
      {1e6 + 3, -5e5 - 3, 37, 2500, 1002500, -500000},
  };
  for (const auto& row : table) {
    const KvViewData view = View(row.left, row.bottom, row.u);
    KvRulerScale horizontal;
    horizontal.flags = KvRulerScale::kHorizontal | KvRulerScale::kTicksBottomRight;
    KvRulerScale vertical;
    vertical.flags = KvRulerScale::kVertical | KvRulerScale::kTicksBottomRight;
    const double cx = row.left + kW * row.u / 2;
    const double cy = row.bottom + kH * row.u / 2;
    ASSERT_TRUE(KvRulers::ScalesFromView(cx, cy, kW * row.u, kH * row.u, view, horizontal, vertical));
    EXPECT_NEAR(horizontal.majorStep, row.step, 1e-9 * row.step);
    EXPECT_NEAR(horizontal.firstValue, row.firstX, 1e-9 * std::fabs(row.firstX) + 1e-12);
    EXPECT_NEAR(vertical.firstValue, row.firstY, 1e-9 * std::fabs(row.firstY) + 1e-12);
    EXPECT_NEAR(horizontal.minorPixels, row.step / row.u / 10, 1e-9);
    CheckRuler(horizontal, 0, kW, row.step, row.u, PixelX, row.left);
    CheckRuler(vertical, 0, kH, row.step, row.u, PixelY, row.bottom + kH * row.u);
  }
  KvRulerScale h;
  KvRulerScale v;
  EXPECT_FALSE(KvRulers::ScalesFromView(0, 0, 0, 10, View(0, 0, 1), h, v)) << "an empty area";
}

TEST(RulersTest, ScrollPositionsAndTargetsMeetInTheBounds) {
  const KvScrollBars::Bounds bounds{-100, 50, 300, 250};
  int horizontal = -1;
  int vertical = -1;
  KvScrollBars::Positions(20, 120, bounds, horizontal, vertical);
  EXPECT_EQ(horizontal, 100 - 30) << "the horizontal bar counts from the right";
  EXPECT_EQ(vertical, 35);
  KvScrollBars::Positions(20, 120, KvScrollBars::Bounds{5, 5, 5, 5}, horizontal, vertical);
  EXPECT_EQ(horizontal, 100);
  EXPECT_EQ(vertical, 0) << "empty bounds";

  // Thumb at 0 aims half a view height above the lowest point; at 100 half a height below the top.
  EXPECT_DOUBLE_EQ(KvScrollBars::VerticalTarget(0, 40, bounds), 70);
  EXPECT_DOUBLE_EQ(KvScrollBars::VerticalTarget(100, 40, bounds), 230);
  EXPECT_DOUBLE_EQ(KvScrollBars::HorizontalTarget(100, 60, bounds), -70);
  EXPECT_DOUBLE_EQ(KvScrollBars::HorizontalTarget(0, 60, bounds), 270);
  // Back and forth: a centre inside the limits comes back within one hundredth of the bounds.
  for (int p = 10; p <= 90; p += 7) {
    const double x = KvScrollBars::HorizontalTarget(p, 60, bounds);
    const double y = KvScrollBars::VerticalTarget(p, 40, bounds);
    KvScrollBars::Positions(x, y, bounds, horizontal, vertical);
    EXPECT_NEAR(horizontal, p, 1) << p;
    EXPECT_NEAR(vertical, p, 1) << p;
  }
}

}  // namespace
