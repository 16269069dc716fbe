// The pickers' values apart from their windows: the lineweight list with its texts and bar
// thicknesses, and the open dialog's fit of a thumbnail into its preview area.
#include "control/dialogs/KvPreviewFit.h"
#include "control/window/KvPropertyBoxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

TEST(PickerValuesTest, TheLineweightsTheirTextsAndBars) {
  const std::vector<int> expected{-1, -2, -3, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                  50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  EXPECT_EQ(KvLineWeightValues(), expected);
  EXPECT_EQ(Narrow(KvLineWeightText(-1)), "ByLayer");
  EXPECT_EQ(Narrow(KvLineWeightText(-2)), "ByBlock");
  // The default's text and the millimetre format come from the language table (Chinese or English).
  const std::string standard = Narrow(KvLineWeightText(-3));
  EXPECT_TRUE(standard == "默认" || standard == "default") << standard;
  const std::string wide = Narrow(KvLineWeightText(211));
  EXPECT_TRUE(wide == "2.11 毫米" || wide == "2.11 mm") << wide;
  EXPECT_EQ(Narrow(KvLineWeightText(5)).substr(0, 5), "0.05 ");
  // Thickness = value x scale, truncated, at least one pixel: the special values and 0 are lines.
  struct Case {
    int value;
    double scale;
    int pixels;
  } const cases[] = {{211, 0.1, 21}, {-1, 0.1, 1}, {-2, 0.1, 1}, {-3, 0.1, 1},   {0, 0.1, 1},
                     {9, 0.1, 1},    {50, 0.1, 5}, {53, 0.1, 5}, {106, 0.25, 26}};
  for (const Case& c : cases) {
    EXPECT_EQ(KvLineWeightThickness(c.value, c.scale), c.pixels) << c.value << " at " << c.scale;
  }
}

TEST(PickerValuesTest, AThumbnailIsFittedCentredAndNeverEnlarged) {
  struct Case {
    int w, h, a, b;
    int left, top, right, bottom;
  } const cases[] = {
      {100, 50, 200, 200, 50, 75, 150, 125},  // smaller than the area: its own size, centred
      {400, 100, 200, 200, 0, 75, 200, 125},  // wider: the area's width, the height in proportion
      {50, 400, 200, 200, 87, 0, 112, 200},   // taller: the area's height
      {300, 400, 100, 200, 0, 33, 100, 166},  // taller but limited by the width afterwards
      {400, 300, 200, 100, 33, 0, 166, 100},  // wider but limited by the height afterwards
      {200, 200, 200, 200, 0, 0, 200, 200},
  };
  for (const Case& c : cases) {
    const CRect fit = KvFitPreview(c.w, c.h, c.a, c.b);
    EXPECT_EQ(fit, CRect(c.left, c.top, c.right, c.bottom))
        << c.w << "x" << c.h << " in " << c.a << "x" << c.b << ": " << fit.left << "," << fit.top << "," << fit.right
        << "," << fit.bottom;
  }
}

}  // namespace
