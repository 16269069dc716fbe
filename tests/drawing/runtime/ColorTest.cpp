// Colours: the palette by index and back, the index encoding of by-layer and by-block, the colour
// word, and transparency.
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcCmPalette.h"
#include "drawing/runtime/KcCmTransparency.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Palette entries hold red in the lowest byte, so index 1, pure red, is 0x0000FF. The colour word
// of KcCmColor has the opposite order, with blue lowest.
TEST(PaletteTest, EntriesByIndex) {
  struct EntryCase {
    std::int32_t index;
    std::uint32_t entry;  // 0xBBGGRR
  };
  // Indexes outside 0 to 255, such as -1, 256 and 300, give 0, the same value as the black entry
  // at index 0.
  const EntryCase cases[] = {
      {0, 0x000000},   {1, 0x0000FF},   {2, 0x00FFFF},   {7, 0xFFFFFF},   {8, 0x808080},
      {10, 0x0000FE},  {11, 0x7F7FFF},  {50, 0x00FFFF},  {100, 0x3FFF00}, {131, 0xFFFF7F},
      {254, 0xD6D6D6}, {255, 0xFEFEFE}, {256, 0x000000}, {-1, 0x000000},  {300, 0x000000},
  };
  for (const EntryCase& c : cases) {
    EXPECT_EQ(KcCmPalette::entry(c.index), c.entry) << c.index;
  }
}

TEST(PaletteTest, EveryIndexMapsBackToItsFirstEqualEntry) {
  // Index 0 is left out because setColorIndex(0) means by-block and stores no palette colour.
  for (std::int32_t index = 1; index < 256; ++index) {
    const std::uint32_t rgb = KcCmPalette::entry(index);
    std::int32_t first = 1;
    // The search needs no upper bound: it stops at index itself at the latest.
    while (KcCmPalette::entry(first) != rgb) {
      ++first;
    }
    KcCmColor color;
    color.setColorIndex(static_cast<std::uint16_t>(index));
    // An index from 1 to 255 is stored as its RGB value, not as an index. colorIndex() therefore
    // has to search the palette, and among equal entries the original number is lost.
    EXPECT_TRUE(color.isByColor()) << index;
    EXPECT_EQ(color.red(), rgb & 0xFF) << index;
    EXPECT_EQ(color.blue(), rgb >> 16) << index;
    EXPECT_EQ(color.colorIndex(), first) << index;
  }
  // Duplicates answer the smaller index; red 254 is index 10, pure red index 1.
  KcCmColor color;
  // Entries 50 and 2 are both 0x00FFFF, so 50 reads back as 2.
  color.setColorIndex(50);
  EXPECT_EQ(color.colorIndex(), 2);
  color.setRGB(254, 0, 0);
  EXPECT_EQ(color.colorIndex(), 10);
}

TEST(PaletteTest, NearestAndExactLookup) {
  EXPECT_EQ(KcCmPalette::indexOf(0, 0, 0, false), 7);  // black reads as 7
  EXPECT_EQ(KcCmPalette::indexOf(255, 0, 0, false), 1);
  // The last argument allows the nearest match. Without it a colour that is in no entry gives -1,
  // even when it is one step away from index 1.
  EXPECT_EQ(KcCmPalette::indexOf(255, 0, 1, false), -1);
  EXPECT_EQ(KcCmPalette::indexOf(255, 0, 1, true), 1);
  EXPECT_EQ(KcCmPalette::indexOf(255, 255, 255, true), 7);
  EXPECT_EQ(KcCmPalette::indexOf(254, 254, 254, false), 255);
  // (127, 127, 127): 8 (128,128,128) is at distance 3, as is nothing earlier.
  EXPECT_EQ(KcCmPalette::indexOf(127, 127, 127, true), 8);
  // Equally near to index 1 (255,0,0) and index 10 (254,0,0): the lower index wins.
  EXPECT_EQ(KcCmPalette::indexOf(255, 0, 0, true), 1);
}

TEST(ColorTest, IndexEncodingOfByLayerAndByBlock) {
  KcCmColor color;
  EXPECT_TRUE(color.isByLayer());
  EXPECT_EQ(color.colorIndex(), 256);
  color.setColorIndex(0);
  EXPECT_TRUE(color.isByBlock());
  // The top byte of the word holds the method: 1 by layer, 2 by block, 3 by colour. For the first
  // two, the lower 24 bits are all set.
  EXPECT_EQ(color.color(), 0x02FFFFFFu);
  EXPECT_EQ(color.colorIndex(), 0);
  color.setColorIndex(256);
  EXPECT_EQ(color.color(), 0x01FFFFFFu);
  EXPECT_EQ(color.colorIndex(), 256);
  color.setColorIndex(300);  // above 255: the colour of index 0, read back as 7
  EXPECT_EQ(color.color(), 0x03000000u);
  EXPECT_EQ(color.colorIndex(), 7);
}

TEST(ColorTest, ColourWordAndMethods) {
  KcCmColor color;
  EXPECT_EQ(color.setRGB(10, 20, 30), Kcad::eOk);
  EXPECT_EQ(color.red(), 10);
  EXPECT_EQ(color.green(), 20);
  EXPECT_EQ(color.blue(), 30);
  EXPECT_TRUE(color.isByColor());
  // 10, 20 and 30 are 0x0A, 0x14 and 0x1E, placed below the by-colour byte 0x03 in the order red,
  // green, blue.
  EXPECT_EQ(color.color(), 0x030A141Eu);

  KcCmColor byLayer;
  // Setting one component leaves the method alone, whereas setRGB also switches it to by colour.
  byLayer.setRed(200);
  EXPECT_TRUE(byLayer.isByLayer());
  EXPECT_EQ(byLayer.red(), 200);

  KcCmColor a;
  KcCmColor b;
  a.setRGB(1, 2, 3);
  b.setRGB(1, 2, 3);
  EXPECT_EQ(a, b);
  // Changing the method keeps the components but still makes the colours unequal, since equality
  // covers the method too.
  b.setColorMethod(KcCmColor::kByIndex);
  EXPECT_NE(a, b);
  EXPECT_TRUE(b.isByACI());
  EXPECT_EQ(b.red(), 1);
  // setColor replaces the whole word, method byte included.
  b.setColor(0x06000000u);
  EXPECT_TRUE(b.isForeground());
  b.setColorMethod(KcCmColor::kByPen);
  EXPECT_TRUE(b.isByPen());
}

TEST(TransparencyTest, AlphaAndMethod) {
  struct PercentCase {
    double fraction;
    std::uint8_t alpha;
  };
  // The fraction is limited to 0 to 1, multiplied by 255 and cut off, not rounded: 0.5 gives 127.5
  // and so 127, and 0.999 gives 254.745 and so 254. NaN becomes 0.
  const PercentCase cases[] = {{0.5, 127},
                               {-1.0, 0},
                               {2.0, 255},
                               {1.0, 255},
                               {0.0, 0},
                               {0.999, 254},
                               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const PercentCase& c : cases) {
    KcCmTransparency t;
    t.setAlphaPercent(c.fraction);
    EXPECT_EQ(t.alpha(), c.alpha) << c.fraction;
    EXPECT_TRUE(t.isByAlpha());
    EXPECT_EQ(KcCmTransparency(c.fraction), t);
  }

  KcCmTransparency t;
  EXPECT_TRUE(t.isByLayer());
  EXPECT_FALSE(t.isClear());
  EXPECT_FALSE(t.isSolid());
  t.setAlpha(255);
  EXPECT_DOUBLE_EQ(t.alphaPercent(), 1.0);
  EXPECT_TRUE(t.isSolid());
  t.setAlpha(200);
  // Leaving the by-alpha method discards the stored 200.
  t.setMethod(KcCmTransparency::kByBlock);
  EXPECT_EQ(t.alpha(), 0);
  EXPECT_TRUE(t.isByBlock());
  EXPECT_FALSE(t.isClear());  // alpha 0, but not by alpha
  // The uint8_t conversion picks the constructor that takes an alpha value; a double is taken as a
  // fraction.
  KcCmTransparency clear(std::uint8_t(0));
  EXPECT_TRUE(clear.isClear());
  EXPECT_EQ(clear.serializeOut(), 0x02000000u);
  KcCmTransparency raw;
  // The top byte 0x02 means by alpha here, unlike in the colour word, and the low byte 0xC8 is the
  // alpha, 200.
  raw.serializeIn(0x020000C8u);
  EXPECT_EQ(raw.alpha(), 200);
  EXPECT_TRUE(raw.isByAlpha());
}

}  // namespace
