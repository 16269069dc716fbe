// The map library as the control core loads it: KvMapBase52.dll from the control's folder with its
// tile index beside it; a control's map draws each tile's pixels in place once the tile display's
// workers decoded them, the wheel's zoom questions land on the index's levels, and shut-down stops the
// workers and frees the library.
#include "map/KvMapModule.h"

#include "control/api/KvGis.h"
#include "control/api/KvTileDisplay.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "base/KvProcessFiles.h"

#include "afx/win/afxgdi.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string Bmp(int side, std::uint32_t rgb) {
  const int stride = ((side * 24 + 31) / 32) * 4;
  std::string pixels(static_cast<std::size_t>(stride * side), '\0');
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * stride + x * 3);
      pixels[at] = static_cast<char>(rgb & 0xFF);
      pixels[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
      pixels[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
  }
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  const auto s = static_cast<std::uint32_t>(side);
  const std::string info = u32(40) + u32(s) + u32(s) + u16(1) + u16(24) + u32(0) +
                           u32(static_cast<std::uint32_t>(pixels.size())) + u32(0) + u32(0) + u32(0) + u32(0);
  return "BM" + u32(static_cast<std::uint32_t>(54 + pixels.size())) + u32(0) + u32(54) + info + pixels;
}

class KvMapLibraryTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    m_folder = kvtest::FsPath(Kv::GetDllPath());
    // Two levels of 16-pixel tiles; the map point (5000, 6000) is the drawing's origin.
    std::ofstream(m_folder / "kvtzpath_KvMapBase52.json", std::ios::binary)
        << R"({"tileSize": 16, "origin": [5000, 6000], "files": "MAPTILES/{z}/{x}_{y}.bmp",
               "levels": [{"z": 1, "resolution": 1.0}, {"z": 2, "resolution": 0.5}]})";
    std::filesystem::create_directories(m_folder / "MAPTILES" / "2");
    std::ofstream(m_folder / "MAPTILES" / "2" / "0_0.bmp", std::ios::binary) << Bmp(16, 0xFF0000);
    std::ofstream(m_folder / "MAPTILES" / "2" / "1_0.bmp", std::ios::binary) << Bmp(16, 0x0000FF);
    KcGePoint2d origin(0, 0);
    Tarvo::SetKvGisDefaultData(KcGePoint2d(5000, 6000), 0.5, &origin, L"KvMapBase52.dll");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(m_folder / "kvtzpath_KvMapBase52.json", ignored);
    std::filesystem::remove_all(m_folder / "MAPTILES", ignored);
    TarvoData& data = Tarvo52::Data();
    data.m_mapLibraryName = u"KvMapBase52.dll";
    data.m_loadImageLibraryFirst = 1;
    KcGePoint2d origin(0, 0);
    Tarvo::SetKvGisDefaultData(KcGePoint2d(11591028.865881287, 3592594.7654435136), 152.87405657035217, &origin,
                               nullptr);
    TarvoTestFixture::TearDown();
  }
  std::filesystem::path m_folder;
};

TEST_F(KvMapLibraryTest, TheLoadedLibraryDrawsTilesInPlaceAndAnswersTheLevels) {
  Start();
  ASSERT_TRUE(Tarvo::LoadKvGisLibrary());
  KvMapLayer* layer = KvMapModule::Layer();
  ASSERT_NE(layer, nullptr) << "the library's Init registered its layer";
  KvTileDisplay* display = Tarvo52::Data().GetTileDisplay();

  // A 32 x 16 pixel view over the drawing (0, -8)..(16, 0): level 2, tiles (0, 0) red and (1, 0) blue.
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 32, 16);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ previous = ::SelectObject(memory, bitmap);
  CDC dc;
  dc.Attach(memory);
  {
    KvGis map(nullptr);
    const KcGePoint3d first(0, 0, 0);
    const KcGePoint3d second(16, -8, 0);
    EXPECT_EQ(map.Draw(&dc, 0, first, second, CPoint(0, 0), CPoint(32, 16)), 0) << "asked of the workers";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (layer->DecodedTiles() < 2 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(map.Draw(&dc, 0, first, second, CPoint(0, 0), CPoint(32, 16)), 2);
    for (const auto& [x, y, colour] : {std::tuple{2, 3, RGB(255, 0, 0)}, std::tuple{15, 12, RGB(255, 0, 0)},
                                       std::tuple{16, 3, RGB(0, 0, 255)}, std::tuple{30, 14, RGB(0, 0, 255)}}) {
      EXPECT_EQ(::GetPixel(memory, x, y), colour) << x << "," << y;
    }

    // The wheel's questions: the nearest level, the next in, the next out.
    CKvMapOpt zoom;
    double value = 0.6;
    int level = 0;
    double ratio = 1;
    EXPECT_EQ(zoom.QueryScale(0, &value, &level, &ratio, 0.6), 1);
    EXPECT_EQ(value, 0.5);
    EXPECT_EQ(zoom.QueryScale(1, &value, &level, &ratio, 0.6), 1);
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(zoom.QueryScale(1, &value, &level, &ratio, 0.6), 0) << "nothing coarser";
  }
  dc.Detach();
  ::SelectObject(memory, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);

  Tarvo::UnInitTarvo();
  EXPECT_TRUE(display->IsStopped());
  EXPECT_EQ(display->RunningThreads(), 0);
  EXPECT_EQ(Tarvo52::Data().m_mapLibrary, nullptr) << "freed at shut-down";
  delete Tarvo52::Data().m_tileDisplay;
  Tarvo52::Data().m_tileDisplay = nullptr;
}

TEST_F(KvMapLibraryTest, ABadIndexGivesNoMap) {
  std::ofstream(m_folder / "kvtzpath_KvMapBase52.json", std::ios::binary) << R"({"tileSize": "big"})";
  Start();
  EXPECT_FALSE(Tarvo::LoadKvGisLibrary()) << "Init says no";
  KvGis map(nullptr);
  EXPECT_EQ(map.GetData(), nullptr);
}

}  // namespace
