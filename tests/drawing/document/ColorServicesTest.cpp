// Colour services: index and RGB conversions against a brute-force search over the palette written
// here, the basic colours' known values, and the names and RGB values shown for each colour method.
#include "drawing/document/KvColorServices.h"
#include "drawing/editor/KvTextHelpers.h"

#include "ApiDrawingFixture.h"

#include "drawing/runtime/ArxData.h"

#include "kernel/testkit/KvTestKernel.h"

#include <climits>
#include <cstdlib>
#include <random>

namespace {

unsigned long rgb(int r, int g, int b) {
  return static_cast<unsigned long>(r) | (static_cast<unsigned long>(g) << 8) | (static_cast<unsigned long>(b) << 16);
}

int channel(unsigned long value, int shift) { return static_cast<int>((value >> shift) & 0xFF); }

//! The lowest index 1..255 whose palette entry is nearest to `value` by the channel sum.
int nearestByHand(unsigned long value) {
  int best = -1;
  int bestDistance = INT_MAX;
  for (int i = 1; i < 256; ++i) {
    const unsigned long entry = Kv::kcedGetRGB(i);
    int distance = 0;
    for (int shift : {0, 8, 16}) {
      distance += std::abs(channel(entry, shift) - channel(value, shift));
    }
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

class ColorServicesTest : public KvTestKernel {
 protected:
  static void SetUpTestSuite() {
    ArxBuiltInClasses::registerAll();
    ArxData::current()->initialise();  // the exact palette map and the colour names
  }
};

}  // namespace

TEST_F(ColorServicesTest, BasicPaletteEntries) {
  const struct {
    int index;
    unsigned long value;
  } cases[] = {{0, rgb(0, 0, 0)},       {1, rgb(255, 0, 0)},     {2, rgb(255, 255, 0)}, {3, rgb(0, 255, 0)},
               {4, rgb(0, 255, 255)},   {5, rgb(0, 0, 255)},     {6, rgb(255, 0, 255)}, {7, rgb(255, 255, 255)},
               {8, rgb(128, 128, 128)}, {9, rgb(192, 192, 192)}, {10, rgb(254, 0, 0)},  {255, rgb(254, 254, 254)},
               {300, rgb(0, 0, 0)},     {-1, rgb(0, 0, 0)},      {256, rgb(0, 0, 0)}};
  for (const auto& c : cases) {
    EXPECT_EQ(Kv::kcedGetRGB(c.index), c.value) << c.index;
  }
}

TEST_F(ColorServicesTest, IndexOfRgb) {
  // Black (also with a top byte) is 7 either way; pure red and white map to 1 and 7, not 10 and 255.
  for (bool nearest : {false, true}) {
    EXPECT_EQ(Kv::kcedRGB2Index(0, nearest), 7);
    EXPECT_EQ(Kv::kcedRGB2Index(0xFF000000ul, nearest), 7);
    EXPECT_EQ(Kv::kcedRGB2Index(rgb(255, 0, 0), nearest), 1);
    EXPECT_EQ(Kv::kcedRGB2Index(rgb(255, 255, 255), nearest), 7);
  }
  EXPECT_EQ(Kv::kcedRGB2Index(rgb(255, 0, 1), false), -1);
  EXPECT_EQ(Kv::kcedRGB2Index(rgb(255, 0, 1), true), 1);
  // Every entry maps back to the lowest index holding the same value.
  for (int i = 1; i < 256; ++i) {
    int lowest = i;
    for (int j = 1; j < i; ++j) {
      if (Kv::kcedGetRGB(j) == Kv::kcedGetRGB(i)) {
        lowest = j;
        break;
      }
    }
    EXPECT_EQ(Kv::kcedRGB2Index(Kv::kcedGetRGB(i), false), lowest) << i;
  }
  std::mt19937 random(11);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int n = 0; n < 2000; ++n) {
    const unsigned long value = rgb(byte(random), byte(random), byte(random));
    if (value == 0) {
      continue;
    }
    EXPECT_EQ(Kv::kcedRGB2Index(value, true), nearestByHand(value)) << std::hex << value;
  }
}

TEST_F(ColorServicesTest, NamesAndValuesByMethod) {
  CString name;
  unsigned long value = 0;
  KcCmColor color;  // by layer
  EXPECT_TRUE(Kv::kcedGetColorInformation(color, name, value));
  EXPECT_EQ(name, CString(u"ByLayer"));
  EXPECT_EQ(value, 0xFFFFFFul);
  EXPECT_EQ(Kv::kcedGetRGB(color), 0xFFFFFFul);

  color.setColorIndex(0);
  Kv::kcedGetColorInformation(color, name, value);
  EXPECT_EQ(name, CString(u"ByBlock"));
  EXPECT_EQ(value, 0xFFFFFFul);

  color.setRGB(12, 34, 56);
  Kv::kcedGetColorInformation(color, name, value);
  EXPECT_EQ(name, CString(u"12,34,56"));
  EXPECT_EQ(value, rgb(12, 34, 56));
  EXPECT_EQ(Kv::kcedGetRGB(color), rgb(12, 34, 56));

  color.setColorIndex(1);
  Kv::kcedGetColorInformation(color, name, value);
  EXPECT_EQ(name, CString(u"红"));
  EXPECT_EQ(value, rgb(255, 0, 0));
  FakeKernel()->SetLanguageText("ID_ARX_kRed", u"Red");
  Kv::kcedGetColorInformation(color, name, value);
  EXPECT_EQ(name, CString(u"红"));  // the names change only when the language is refreshed
  Kv::upArxLanguage();
  Kv::kcedGetColorInformation(color, name, value);
  EXPECT_EQ(name, CString(u"Red"));
  FakeKernel()->SetLanguageText("ID_ARX_kRed", u"红");
  Kv::upArxLanguage();

  color.setColorIndex(30);  // no name of its own: the index
  Kv::kcedGetColorInformation(color, name, value);
  EXPECT_EQ(name, CString(u"30"));
  EXPECT_EQ(value, Kv::kcedGetRGB(30));

  color.setColor(9u << 24);
  Kv::kcedGetColorInformation(color, name, value);
  EXPECT_EQ(name, CString(u"选择颜色..."));
  EXPECT_EQ(value, 0xFFFFFFul);
}

TEST_F(ColorServicesTest, ByLayerTakesTheLayersColour) {
  KcDbDatabase db;
  KcDbObjectId layerId;
  {
    KcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getSymbolTable(layers, KcDb::kForWrite), Kcad::eOk);
    auto* layer = new KcDbLayerTableRecord();
    layer->setName(u"L");
    KcCmColor green;
    green.setColorIndex(3);
    layer->setColor(green);
    ASSERT_EQ(layers->add(layerId, layer), Kcad::eOk);
    layer->close();
    layers->close();
  }
  CString name;
  unsigned long value = 0;
  EXPECT_TRUE(Kv::GetColorInformation(KcCmColor(), name, value, layerId));
  EXPECT_EQ(name, CString(u"ByLayer"));
  EXPECT_EQ(value, rgb(0, 255, 0));
}
