// The map library as the control core loads it: KvMapBase52.dll from the control's folder with its
// tile index beside it; a control's map draws each tile's pixels in place once the tile display's
// workers decoded them, the wheel's zoom questions land on the index's levels, and shut-down stops the
// workers and frees the library.
#include "map/KvMapModule.h"

#include "control/api/COcxDlg.h"
#include "control/api/KvGis.h"
#include "control/api/KvTileDisplay.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/document/KvViewArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"

#include "base/KvProcessFiles.h"

#include "afx/win/afxgdi.h"
#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

namespace {

// Builds a whole 24-bit BMP file in memory, filled with one colour. `rgb` is 0xRRGGBB, so 0xFF0000
// is red, whereas the RGB() values the tests compare against keep red in the lowest byte.
std::string Bmp(int side, std::uint32_t rgb) {
  // BMP rows are padded to a multiple of four bytes: a side of 16 gives 384 bits, hence 12 words
  // or 48 bytes, with no padding needed.
  const int stride = ((side * 24 + 31) / 32) * 4;
  std::string pixels(static_cast<std::size_t>(stride * side), '\0');
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * stride + x * 3);
      // The format stores each pixel as blue, green, red, so the low byte of `rgb` goes first.
      pixels[at] = static_cast<char>(rgb & 0xFF);
      pixels[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
      pixels[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
  }
  // Header fields are little-endian, so the bytes are written out one by one, lowest first.
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  const auto s = static_cast<std::uint32_t>(side);
  // A positive height means the rows run from the bottom up; with a single colour the order of
  // rows makes no difference here.
  const std::string info = u32(40) + u32(s) + u32(s) + u16(1) + u16(24) + u32(0) +
                           u32(static_cast<std::uint32_t>(pixels.size())) + u32(0) + u32(0) + u32(0) + u32(0);
  // Pixel data starts at 54: 14 bytes of file header plus 40 of info header. For a side of 16 the
  // file is 54 + 768 = 822 bytes.
  return "BM" + u32(static_cast<std::uint32_t>(54 + pixels.size())) + u32(0) + u32(54) + info + pixels;
}

class KvMapLibraryTest : public TarvoTestFixture {
 protected:
  // Puts the index and tiles on disk and names the library before any test calls Start() and
  // LoadKvGisLibrary(), so the library finds its files when it loads.
  void SetUp() override {
    TarvoTestFixture::SetUp();
    m_folder = kvtest::FsPath(Kv::GetDllPath());
    // Two levels of 16-pixel tiles; the map point (5000, 6000) is the drawing's origin.
    std::ofstream(m_folder / "kvtzpath_KvMapBase52.json", std::ios::binary)
        << R"({"tileSize": 16, "origin": [5000, 6000], "files": "MAPTILES/{z}/{x}_{y}.bmp",
               "levels": [{"z": 1, "resolution": 1.0}, {"z": 2, "resolution": 0.5}]})";
    std::filesystem::create_directories(m_folder / "MAPTILES" / "2");
    // At level 2 a tile spans 16 x 0.5 = 8 drawing units. Only these two tiles exist, so
    // everything around them must stay background.
    std::ofstream(m_folder / "MAPTILES" / "2" / "0_0.bmp", std::ios::binary) << Bmp(16, 0xFF0000);
    std::ofstream(m_folder / "MAPTILES" / "2" / "1_0.bmp", std::ios::binary) << Bmp(16, 0x0000FF);
    KcGePoint2d origin(0, 0);
    // Ties map point (5000, 6000) to the drawing's (0, 0) at 0.5 units a pixel, which is the
    // resolution of level 2.
    Tarvo::SetKvGisDefaultData(KcGePoint2d(5000, 6000), 0.5, &origin, L"KvMapBase52.dll");
  }
  // Removes the files and puts the process-wide map settings back, since they would otherwise
  // carry over into later tests. The error_code overloads keep a missing file from throwing.
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(m_folder / "kvtzpath_KvMapBase52.json", ignored);
    std::filesystem::remove_all(m_folder / "MAPTILES", ignored);
    TarvoData& data = Tarvo52::Data();
    // The SetKvGisDefaultData call below passes no library name, so the name is set here directly.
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
  // Fetched before the shut-down so that its stopped state can still be checked afterwards.
  KvTileDisplay* display = Tarvo52::Data().GetTileDisplay();

  // A 32 x 16 pixel view over the drawing (0, -8)..(16, 0): level 2, tiles (0, 0) red and (1, 0) blue.
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  // Made compatible with the screen, not with `memory`: a new memory DC holds a monochrome bitmap,
  // and a bitmap compatible with that would lose the colours.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 32, 16);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ previous = ::SelectObject(memory, bitmap);
  CDC dc;
  dc.Attach(memory);
  {
    // The inner scope ends `map` and `zoom` before the DC is taken down and before UnInitTarvo()
    // frees the library.
    KvGis map(nullptr);
    const KcGePoint3d first(0, 0, 0);
    const KcGePoint3d second(16, -8, 0);
    // The first draw finds nothing decoded and returns 0, but it puts the tiles in the workers'
    // hands; the same call returns 2 once both are ready.
    EXPECT_EQ(map.Draw(&dc, 0, first, second, CPoint(0, 0), CPoint(32, 16)), 0) << "asked of the workers";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The deadline only keeps a failure from hanging: if the tiles never arrive, the loop ends and
    // the next Draw misses its 2.
    while (layer->DecodedTiles() < 2 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(map.Draw(&dc, 0, first, second, CPoint(0, 0), CPoint(32, 16)), 2);
    // Columns 15 and 16 lie on either side of the tile border, so a shift of one pixel would show.
    for (const auto& [x, y, colour] : {std::tuple{2, 3, RGB(255, 0, 0)}, std::tuple{15, 12, RGB(255, 0, 0)},
                                       std::tuple{16, 3, RGB(0, 0, 255)}, std::tuple{30, 14, RGB(0, 0, 255)}}) {
      EXPECT_EQ(::GetPixel(memory, x, y), colour) << x << "," << y;
    }

    // The wheel's questions: the nearest level, the next in, the next out.
    CKvMapOpt zoom;
    // The index holds resolutions 1.0 and 0.5, and the calls share their variables, so their order
    // matters: 0.6 lands on 0.5, the step out gives 1.0, and a further step has no level to go to.
    double value = 0.6;
    int level = 0;
    double ratio = 1;
    EXPECT_EQ(zoom.QueryScale(0, &value, &level, &ratio, 0.6), 1);
    EXPECT_EQ(value, 0.5);
    EXPECT_EQ(zoom.QueryScale(1, &value, &level, &ratio, 0.6), 1);
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(zoom.QueryScale(1, &value, &level, &ratio, 0.6), 0) << "nothing coarser";
  }
  // Without the detach, the CDC's destructor would delete a DC that is also deleted by hand below.
  dc.Detach();
  ::SelectObject(memory, previous);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);

  Tarvo::UnInitTarvo();
  EXPECT_TRUE(display->IsStopped());
  EXPECT_EQ(display->RunningThreads(), 0);
  EXPECT_EQ(Tarvo52::Data().m_mapLibrary, nullptr) << "freed at shut-down";
  // UnInitTarvo() stops the display but leaves the object in place, so the test deletes it and
  // clears the pointer in the shared data.
  delete Tarvo52::Data().m_tileDisplay;
  Tarvo52::Data().m_tileDisplay = nullptr;
}

// The user's path: a map-mode control window paints the map's tiles under its drawing as they arrive.
TEST_F(KvMapLibraryTest, AMapControlShowsTheTilesInPlaceUnderItsView) {
  Start();
  ASSERT_TRUE(Tarvo::LoadKvGisLibrary());
  // These switches are global. They are turned off because the test compares exact pixels, and
  // their old values are put back at the end.
  const bool drawCoord = Kv::IsDrawCoord();
  const bool drawScaleBar = Kv::IsDrawScaleBar();
  Kv::SetDrawCoord(false);
  Kv::SetDrawScaleBar(false);
  TarvoDataFields& fields = TarvoDataFields::Get();
  const std::uint8_t statusBar = std::exchange(fields.m_showStatusBar, std::uint8_t{0});
  const std::uint8_t modelBar = std::exchange(fields.m_showModelBar, std::uint8_t{0});
  CWnd host;
  PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  ASSERT_TRUE(host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 400, 300),
                            nullptr, 0));
  COcxDlg* control = Tarvo::CreateTarvo(&host, CRect(0, 0, 300, 200), 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  kvtest::Pump(50);
  KvDisplay* display = control->GetOcxDoc()->DisplayHandle();
  KvDisplay::SetBkColor(display, RGB(255, 255, 255));
  // Map mode zooms to 0.5 drawing units a pixel about the drawing's origin, the map point (5000, 6000).
  ASSERT_EQ(Tarvo::InitKvGisOcxStatus(control), 1);
  const HWND view = control->GetOcxDoc()->ViewArx()->GetSafeHwnd();
  RECT client{};
  ::GetClientRect(view, &client);
  // The view's centre shows the drawing's origin. At 0.5 units a pixel the red tile takes the 16
  // pixels right of it and the blue tile the next 16, so cx + 24 is blue and cx + 40 is past both.
  const int cx = client.right / 2;
  const int cy = client.bottom / 2;
  KvDisplay::InvalidateAllBufer(display);
  KvDisplay::UpdateDisplay(control->GetOcxDoc(), display, nullptr, 0, 0, nullptr, 0, true, false, false, false);
  // Tile (0, 0) covers the drawing's (0, -8)..(8, 0): 16 pixels right and down of the view's centre.
  kvtest::Grab grab = kvtest::GrabClient(view);
  // Waits up to 200 rounds of 25 ms, about five seconds, pumping messages so that the view can
  // repaint as tiles come in.
  for (int i = 0; i < 200 && grab.at(cx + 8, cy + 8) != RGB(255, 0, 0); ++i) {
    kvtest::Pump(25);
    grab = kvtest::GrabClient(view);
  }
  EXPECT_EQ(grab.at(cx + 8, cy + 8), RGB(255, 0, 0)) << "tile (0, 0)";
  EXPECT_EQ(grab.at(cx + 1, cy + 1), RGB(255, 0, 0));
  EXPECT_EQ(grab.at(cx + 24, cy + 8), RGB(0, 0, 255)) << "tile (1, 0)";
  EXPECT_EQ(grab.at(cx + 30, cy + 14), RGB(0, 0, 255));
  EXPECT_EQ(grab.at(cx - 20, cy - 20), RGB(255, 255, 255)) << "no tile there";
  EXPECT_EQ(grab.at(cx + 40, cy + 8), RGB(255, 255, 255));

  // The control goes before its host, while its parent window still exists.
  Tarvo::FreeTarvoMem(control);
  host.DestroyWindow();
  Kv::SetDrawCoord(drawCoord);
  Kv::SetDrawScaleBar(drawScaleBar);
  fields.m_showStatusBar = statusBar;
  fields.m_showModelBar = modelBar;
}

// Overwrites the good index from SetUp() before the library loads. A `tileSize` that is text makes
// the load fail, and a KvGis made afterwards has no data.
TEST_F(KvMapLibraryTest, ABadIndexGivesNoMap) {
  std::ofstream(m_folder / "kvtzpath_KvMapBase52.json", std::ios::binary) << R"({"tileSize": "big"})";
  Start();
  EXPECT_FALSE(Tarvo::LoadKvGisLibrary()) << "Init says no";
  KvGis map(nullptr);
  EXPECT_EQ(map.GetData(), nullptr);
}

}  // namespace
