// The portable rules of the grid cells: colour texts, the swatch square and the dropped list width.
#include "base/KvGridCellRules.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(GridCellRules, ColorFromTextNeedsExactlyThreeIntegers) {
  struct Case {
    const char16_t* text;
    COLORREF color;
  };
  const Case cases[] = {
      {u"255,0,0", 0x0000FF}, {u"0, 128, 255", 0xFF8000}, {u"(1 2 3)", 0x030201}, {u"255,0", 0xFFFFFF},
      {u"1,2,3,4", 0xFFFFFF}, {u"1,x,3", 0xFFFFFF},       {u"", 0xFFFFFF},        {u"\"1\",2,3", 0x030201},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KvGridCellRules::ColorFromText(c.text), c.color) << CString(c.text).ToUtf8().GetString();
  EXPECT_EQ(KvGridCellRules::ColorFromText(nullptr), 0xFFFFFFu);
}

TEST(GridCellRules, SwatchIsAHalfHeightSquareCentredVertically) {
  for (int h = 2; h < 40; ++h) {
    const RECT cell{10, 100, 200, 100 + h};
    const RECT s = KvGridCellRules::SwatchRect(cell);
    EXPECT_EQ(s.right - s.left, h / 2);
    EXPECT_EQ(s.bottom - s.top, h / 2);
    EXPECT_EQ(s.left, 11);
    // Centred: the space above and below differs by at most one pixel.
    EXPECT_LE(std::abs((s.top - cell.top) - (cell.bottom - s.bottom)), 1) << h;
  }
}

TEST(GridCellRules, DroppedWidthIsCappedAt200) {
  EXPECT_EQ(KvGridCellRules::DroppedWidth(150, 17, 8), 175);
  EXPECT_EQ(KvGridCellRules::DroppedWidth(190, 17, 8), 200);
  EXPECT_EQ(KvGridCellRules::DroppedWidth(175, 17, 8), 200);
  EXPECT_EQ(KvGridCellRules::DroppedWidth(0, 17, 8), 25);
}

}  // namespace
