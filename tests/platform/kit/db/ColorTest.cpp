// Colours: the index rules of setColorIndex and the nearest index of a true colour.
#include "KitDbTestSupport.h"

#include "kit/OdCmColor.h"

// Feeds colours in by index and by red, green and blue bytes and reads them back through
// colorMethod and colorIndex. Each case starts from a new colour, so a refused index shows up as
// the untouched default, and the palette lookup serves as the reference for the search.
TEST(CmColorTest, IndexRules) {
  struct Case {
    int index;
    OdResult result;
    OdCmEntityColor::ColorMethod method;
  };
  const Case cases[] = {
      {0, eOk, OdCmEntityColor::kByBlock},
      {256, eOk, OdCmEntityColor::kByLayer},
      {257, eOk, OdCmEntityColor::kNone},
      {1, eOk, OdCmEntityColor::kByACI},
      {7, eOk, OdCmEntityColor::kByACI},
      {255, eOk, OdCmEntityColor::kByACI},
      {258, eOutOfRange, OdCmEntityColor::kByLayer},
      {-1, eOutOfRange, OdCmEntityColor::kByLayer},
  };
  for (const Case& c : cases) {
    OdCmColor color;  // by layer
    // The cast turns -1 into 65535, so the negative case reaches the setter as a large index.
    EXPECT_EQ(odErrorOf([&] { color.setColorIndex(static_cast<OdUInt16>(c.index)); }), c.result) << c.index;
    EXPECT_EQ(color.colorMethod(), c.method) << c.index;
    if (c.result == eOk) {
      EXPECT_EQ(color.colorIndex(), c.index);
    }
  }
  EXPECT_EQ(OdCmColor(OdCmEntityColor::kForeground).colorIndex(), 7);
}

TEST(CmColorTest, TrueColoursTakeTheNearestLowestIndex) {
  // Exact palette colours map to the lowest index that has them (red is 1 and 10, white 7 and 255).
  for (int index = 1; index < 256; ++index) {
    const OdUInt32 rgb = OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(index));
    OdCmColor color;
    color.setRGB(static_cast<OdUInt8>(rgb >> 16), static_cast<OdUInt8>(rgb >> 8), static_cast<OdUInt8>(rgb));
    const int found = color.colorIndex();
    // Compares colours, not indices, because the palette has duplicates: index 10 comes back as 1,
    // with the same red.
    EXPECT_EQ(OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(found)), rgb) << index;
    EXPECT_LE(found, index);
  }
  OdCmColor red;
  red.setRGB(255, 0, 0);
  EXPECT_EQ(red.colorIndex(), 1);
  OdCmColor white;
  white.setRGB(255, 255, 255);
  EXPECT_EQ(white.colorIndex(), 7);
  OdCmColor nearlyBlue;
  // (3, 2, 250) is not pure blue, so index 5 comes from the distance search, while red() must
  // still give the stored 3.
  nearlyBlue.setRGB(3, 2, 250);
  EXPECT_EQ(nearlyBlue.colorIndex(), 5);
  EXPECT_EQ(nearlyBlue.red(), 3);
  EXPECT_EQ(odcmLightPalette()[7], 0x000000u);
  EXPECT_EQ(odcmAcadPalette()[7], 0xFFFFFFu);
}
