// The map library's portable parts: the tile index (what it refuses, its levels and their zoom
// answers), the tiles of a map rectangle checked against a computation of their own, the tile files
// and the decoder, and the layer's tile reading on the control core's tile display.
#include "map/KvMapIndex.h"
#include "map/KvMapLayer.h"
#include "map/KvMapModule.h"
#include "map/KvMapTile.h"

#include "control/api/KvGis.h"
#include "control/api/KvTileDisplay.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "base/KvProcessFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

// Checks the map library from the index text up to a drawn view. This one index feeds most of the
// tests: Index() parses it for the level and rectangle checks, and the layer test writes it to
// disk, where KvMapModule::Init reads it. Its origin (1000, 2000) is the top left corner of tile
// (0, 0), with columns counting right and rows counting down. A tile's side is 4 pixels times the
// resolution, so 4, 2 and 1 units at levels 10, 11 and 12. The levels stand out of order here,
// which lets a test see that reading sorts them.
const char* const kIndex = R"({"tileSize": 4, "origin": [1000, 2000], "files": "{z}/{x}_{y}.bmp",
  "levels": [{"z": 12, "resolution": 0.25}, {"z": 10, "resolution": 1}, {"z": 11, "resolution": 0.5}]})";

// Uses EXPECT because a gtest ASSERT cannot return from a function that yields a value; a failed
// read therefore still hands back an index, and callers check what they need.
KvMapIndex Index() {
  KvMapIndex index;
  CString error;
  EXPECT_TRUE(index.Read(kIndex, error)) << error.ToUtf8().GetString();
  return index;
}

//! A 24-bit bottom-up BMP of one colour.
std::string Bmp(int width, int height, std::uint32_t rgb) {
  // BMP rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and a stride of 12, 5
  // pixels take 15 and a stride of 16.
  const int stride = ((width * 24 + 31) / 32) * 4;
  std::string pixels(static_cast<std::size_t>(stride * height), '\0');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * stride + x * 3);
      // Bytes go in blue, green, red order, so 0x12AB34 is stored as 34 AB 12.
      pixels[at] = static_cast<char>(rgb & 0xFF);
      pixels[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
      pixels[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
  }
  // The braces pick the character-list constructor, so zero bytes stay in the string as data.
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  const std::string info = u32(40) + u32(static_cast<std::uint32_t>(width)) + u32(static_cast<std::uint32_t>(height)) +
                           u16(1) + u16(24) + u32(0) + u32(static_cast<std::uint32_t>(pixels.size())) + u32(0) +
                           u32(0) + u32(0) + u32(0);
  // The pixels start at 54: 14 bytes of file header and 40 of info header.
  return "BM" + u32(static_cast<std::uint32_t>(54 + pixels.size())) + u32(0) + u32(54) + info + pixels;
}

TEST(KvMapIndexTest, BadIndexesAreRefusedWithAReason) {
  // One fault each: not an object, a tile size of zero or too large, an origin with one number, a
  // file pattern that climbs out, is absolute or names a drive, no levels, and a resolution that
  // is negative or absent.
  const char* const bad[] = {
      "",
      "[1, 2]",
      R"({"tileSize": 0, "origin": [0, 0], "files": "t{x}", "levels": [{"z": 1, "resolution": 1}]})",
      R"({"tileSize": 9000, "origin": [0, 0], "files": "t{x}", "levels": [{"z": 1, "resolution": 1}]})",
      R"({"tileSize": 8, "origin": [0], "files": "t{x}", "levels": [{"z": 1, "resolution": 1}]})",
      R"({"tileSize": 8, "origin": [0, 0], "files": "..\\t{x}", "levels": [{"z": 1, "resolution": 1}]})",
      R"({"tileSize": 8, "origin": [0, 0], "files": "/etc/t{x}", "levels": [{"z": 1, "resolution": 1}]})",
      R"({"tileSize": 8, "origin": [0, 0], "files": "C:t{x}", "levels": [{"z": 1, "resolution": 1}]})",
      R"({"tileSize": 8, "origin": [0, 0], "files": "t{x}", "levels": []})",
      R"({"tileSize": 8, "origin": [0, 0], "files": "t{x}", "levels": [{"z": 1, "resolution": -1}]})",
      R"({"tileSize": 8, "origin": [0, 0], "files": "t{x}", "levels": [{"z": 1}]})",
  };
  for (const char* text : bad) {
    // A fresh index and error each round, so that a reason left by the previous text cannot pass
    // for this one's.
    KvMapIndex index;
    CString error;
    EXPECT_FALSE(index.Read(text, error)) << text;
    EXPECT_FALSE(error.IsEmpty()) << text;
    EXPECT_TRUE(index.Levels().empty());
  }
}

TEST(KvMapIndexTest, LevelsAnswerTheZoomQuestions) {
  const KvMapIndex index = Index();
  ASSERT_EQ(index.Levels().size(), 3u);
  EXPECT_EQ(index.Levels().front().z, 10) << "coarsest first";
  // Direction 0 takes the level nearest to the resolution asked for. Direction 1 steps to the next
  // coarser level and 2 to the next finer one, both from the current value: with 1 asked and 0.7
  // current, they give 1.0 and 0.5. Past either end the answer is 0, and value and z stay as they
  // were.
  const struct {
    double resolution;
    double current;
    int direction;
    int answered;
    double value;
    int z;
  } rows[] = {
      {0.9, 0, 0, 1, 1.0, 10},   {0.6, 0, 0, 1, 0.5, 11},    {0.3, 0, 0, 1, 0.25, 12}, {100, 0, 0, 1, 1.0, 10},
      {0.5, 0.5, 1, 1, 1.0, 10}, {0.5, 0.5, 2, 1, 0.25, 12}, {1, 1.0, 1, 0, 1.0, 0},   {1, 0.25, 2, 0, 0.25, 0},
      {1, 0.7, 1, 1, 1.0, 10},   {1, 0.7, 2, 1, 0.5, 11},
  };
  for (const auto& row : rows) {
    double value = row.current;
    int z = 0;
    double ratio = 1;
    EXPECT_EQ(index.FitZoomScale(row.resolution, &value, &z, &ratio, row.direction), row.answered)
        << row.resolution << " " << row.current << " " << row.direction;
    EXPECT_DOUBLE_EQ(value, row.value);
    EXPECT_EQ(z, row.z);
  }
}

TEST(KvMapIndexTest, TheTilesOfARectangleCoverItExactly) {
  const KvMapIndex index = Index();
  const KvMapLevel& level = index.Levels()[1];  // 0.5 units a pixel: 2-unit tiles
  const double side = index.TileSize() * level.resolution;
  const double minX = 1003.1, minY = 1990.5, maxX = 1008.9, maxY = 1999.0;
  // Measured from the origin, the rectangle spans 3.1 to 8.9 across and 1 to 9.5 down, so 2-unit
  // tiles give columns 1 to 4 and rows 0 to 4, 20 in all.
  const std::vector<KvMapTileRef> tiles = index.TilesIn(level, minX, minY, maxX, maxY);
  // The columns and rows whose squares meet the rectangle, counted one by one.
  std::set<std::pair<int, int>> expected;
  for (int x = 0; x < 20; ++x) {
    for (int y = 0; y < 20; ++y) {
      const double left = 1000 + x * side;
      const double top = 2000 - y * side;
      // Strict comparisons: a tile that only touches the rectangle along an edge does not count.
      if (left < maxX && left + side > minX && top > minY && top - side < maxY) {
        expected.insert({x, y});
      }
    }
  }
  std::set<std::pair<int, int>> found;
  for (const KvMapTileRef& tile : tiles) {
    found.insert({tile.x, tile.y});
    EXPECT_DOUBLE_EQ(tile.minX, 1000 + tile.x * side);
    EXPECT_DOUBLE_EQ(tile.maxY, 2000 - tile.y * side);
    EXPECT_EQ(tile.z, 11);
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(index.TilesIn(level, minX, minY, maxX, maxY, 3).size(), 3u) << "bounded";
  EXPECT_TRUE(index.TilesIn(level, 0, 0, 999, 1000).empty()) << "left of the tiles";
  KvMapTileRef tile;
  tile.z = 11;
  tile.x = 3;
  tile.y = 7;
  // The pattern's forward slash comes out as a backslash.
  EXPECT_EQ(index.TileFile(tile), CString(u"11\\3_7.bmp"));
}

TEST(KvMapIndexTest, TilesDecodeOnlyWhenWhole) {
  KvMapPicture picture;
  // Three different colour bytes, so swapped channels would show; the width of 3 also makes the
  // decoder skip row padding.
  ASSERT_TRUE(DecodeMapTile(Bmp(3, 2, 0x12AB34), picture));
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
  for (const std::uint32_t pixel : picture.pixels) {
    EXPECT_EQ(pixel, 0x12AB34u);
  }
  const std::string whole = Bmp(5, 5, 0xFF0000);
  // The byte cut off is only padding of the last row, yet the tile is refused.
  EXPECT_FALSE(DecodeMapTile(whole.substr(0, whole.size() - 1), picture)) << "a row short";
  // A refusal also empties the picture, which still held the 3 x 2 tile.
  EXPECT_TRUE(picture.pixels.empty());
  std::string compressed = whole;
  // Byte 30 is the low byte of the compression field, 16 bytes into the info header.
  compressed[30] = 1;
  EXPECT_FALSE(DecodeMapTile(compressed, picture));
  EXPECT_FALSE(DecodeMapTile("BM", picture));
}

using KvMapLayerTest = TarvoTestFixture;

// The alias gives these tests a suite name of their own on the shared fixture.
TEST_F(KvMapLayerTest, TheLayerReadsTilesOnTheWorkersAndTheModuleRegistersIt) {
  Start();
  const kvtest::ScratchFolder folder{Kv::GetTempPathW() + u"kvmap-layer"};
  std::filesystem::create_directories(kvtest::FsPath(folder.path()) / "10");
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before Init reads them.
  std::ofstream(kvtest::FsPath(folder.file(u"kvtzpath_Test.json")), std::ios::binary) << kIndex;
  std::ofstream(kvtest::FsPath(folder.path() + u"\\10\\0_0.bmp"), std::ios::binary) << Bmp(4, 4, 0x00FF00);
  std::ofstream(kvtest::FsPath(folder.path() + u"\\10\\1_0.bmp"), std::ios::binary) << "not a picture";
  EXPECT_FALSE(KvMapModule::Init(folder.path(), u"Missing"));
  ASSERT_TRUE(KvMapModule::Init(folder.path(), u"Test"));
  KvMapLayer* layer = KvMapModule::Layer();
  ASSERT_NE(layer, nullptr);
  {
    // The control core's map object now gets a handle from the layer; its zoom questions reach it.
    KcGePoint2d origin(0, 0);
    // Ties the drawing's (0, 0) to the map's (1000, 2000) at scale 1, so drawing units match level
    // 10 pixels.
    Tarvo::SetKvGisDefaultData(KcGePoint2d(1000, 2000), 1.0, &origin, nullptr);
    KvGis map(nullptr);
    EXPECT_NE(map.GetData(), nullptr);
    CKvMapOpt zoom;
    double value = 0.9;
    int z = 0;
    double ratio = 1;
    EXPECT_EQ(zoom.QueryScale(0, &value, &z, &ratio, 0.9), 1);
    EXPECT_EQ(z, 10);
    // A view of 8 x 4 pixels over the drawing's (0, -4)..(8, 0): level 10, tiles (0, 0) and (1, 0).
    EXPECT_EQ(map.Draw(nullptr, 0, KcGePoint3d(0, 0, 0), KcGePoint3d(8, -4, 0), CPoint(0, 0), CPoint(8, 4)), 0)
        << "nothing decoded yet";
    // The deadline turns a stuck worker into failed counts below instead of a hung test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (layer->PendingTiles() != 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(layer->DecodedTiles(), 1u);
    EXPECT_EQ(layer->FailedTiles(), 1u) << "the broken tile";
    // The same view now draws: one good tile is enough, and the broken one beside it does not
    // prevent it.
    EXPECT_EQ(map.Draw(nullptr, 0, KcGePoint3d(0, 0, 0), KcGePoint3d(8, -4, 0), CPoint(0, 0), CPoint(8, 4)), 1);
  }
  // Comes after the block so that the map, whose handle came from the layer, is gone first; the
  // layer pointer must not be used from here on.
  KvMapModule::Uninit();
  EXPECT_EQ(KvMapModule::Layer(), nullptr);
  KcGePoint2d origin(0, 0);
  // The default data is set through a static call and outlives the map object, so it is replaced
  // here rather than left at this test's mapping.
  Tarvo::SetKvGisDefaultData(KcGePoint2d(11591028.865881287, 3592594.7654435136), 152.87405657035217, &origin, nullptr);
}

}  // namespace
