// The view overlays on real control windows, as start-up loaded the plug-in: flag crosses numbered
// across two controls' documents, each painted only on its own view at the pixels its transform gives,
// hidden and shown again, and gone with their document; the fixed rectangle's outline painted in view
// pixels.
#include "tests/plugins/showcase/OverlayPicture.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoDataFields.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/window/win/WindowPixels.h"

#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"

#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

class ShowcaseOverlayWindowTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    ASSERT_NE(Kv::kcedRegCmds()->lookupGlobalCmd(u"Showcase_TestRect"), nullptr) << "start-up loads the plug-in";
    m_drawCoord = Kv::IsDrawCoord();
    m_drawScaleBar = Kv::IsDrawScaleBar();
    Kv::SetDrawCoord(false);
    Kv::SetDrawScaleBar(false);
    TarvoDataFields& fields = TarvoDataFields::Get();
    m_showStatusBar = std::exchange(fields.m_showStatusBar, std::uint8_t{0});
    m_showModelBar = std::exchange(fields.m_showModelBar, std::uint8_t{0});
    // The pointer away from the views: over a view, its cross-hair and pick box are drawn over the
    // overlays (a former test may have left the pointer there).
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 700, 300), nullptr, 0));
    // Above every other window of the display, so nothing a former test left covers the grabs.
    ::SetWindowPos(m_host.GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_first = Open(CRect(0, 0, 300, 200));
    m_second = Open(CRect(320, 0, 620, 200));
    ASSERT_NE(m_first, nullptr);
    ASSERT_NE(m_second, nullptr);
  }
  void TearDown() override {
    TarvoTestFixture::TearDown();
    m_host.DestroyWindow();
    Kv::SetDrawCoord(m_drawCoord);
    Kv::SetDrawScaleBar(m_drawScaleBar);
    TarvoDataFields::Get().m_showStatusBar = m_showStatusBar;
    TarvoDataFields::Get().m_showModelBar = m_showModelBar;
  }
  COcxDlg* Open(const CRect& place) {
    COcxDlg* control = Tarvo::CreateTarvo(&m_host, place, 0, nullptr, nullptr, 0, 0);
    if (control == nullptr) {
      return nullptr;
    }
    kvtest::Pump(50);
    KvDisplay::SetBkColor(control->GetOcxDoc()->DisplayHandle(), RGB(255, 255, 255));
    Kv::ZoomW(0, 0, 300, 200, control->GetOcxDoc()->KcApDoc());
    return control;
  }
  //! The pure red pixels of the control's view as the screen shows them, once two grabs 60 ms apart
  //! agree (a loaded machine may still be painting).
  static Pixels RedOnView(COcxDlg* control) {
    Pixels red = RedOnViewNow(control);
    for (int tries = 0; tries < 20; ++tries) {
      Pixels again = RedOnViewNow(control);
      if (again == red) {
        break;
      }
      red = std::move(again);
    }
    return red;
  }
  //! The pixels one set has and the other lacks, a few of each, for a failure's message.
  static std::string Difference(const Pixels& got, const Pixels& want) {
    std::string text;
    const auto list = [&text](const char* title, const Pixels& a, const Pixels& b) {
      text += title;
      int shown = 0;
      for (const auto& p : a) {
        if (b.count(p) == 0 && shown++ < 12) {
          text += " (" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
        }
      }
      text += " [" + std::to_string(shown) + "]";
    };
    list("extra:", got, want);
    list("; missing:", want, got);
    return text;
  }
  static Pixels RedOnViewNow(COcxDlg* control) {
    kvtest::Pump(60);
    const kvtest::Grab g = kvtest::GrabClient(control->GetOcxDoc()->ViewArx()->GetSafeHwnd());
    Pixels red;
    for (int y = 0; y < g.h; ++y) {
      for (int x = 0; x < g.w; ++x) {
        if (g.at(x, y) == RGB(255, 0, 0)) {
          red.emplace(x, y);
        }
      }
    }
    return red;
  }
  static std::int32_t AddFlag(COcxDlg* control, double x, double y) {
    Tarvo::SetCurOcxHandle(control);
    KvResbuf arguments;
    arguments.AddPoint({x, y, 0});
    KvResbuf result;
    EXPECT_TRUE(Kv::CallCustomFunction(u"Showcase_AddFlag", &arguments, &result));
    return result.GetCount() == 1 ? result.AtLong(0) : -1;
  }
  static bool ShowFlag(COcxDlg* control, std::int32_t number, std::int32_t show) {
    Tarvo::SetCurOcxHandle(control);
    KvResbuf arguments;
    arguments.AddLong(number);
    arguments.AddLong(show);
    KvResbuf result;
    return Kv::CallCustomFunction(u"Showcase_ShowFlag", &arguments, &result);
  }
  static Pixels CrossAt(COcxDlg* control, double x, double y) {
    const CPoint p = Tarvo::DocToViewCoord(control, KcGePoint3d(x, y, 0));
    return CrossPixels(p.x, p.y);
  }

  CWnd m_host;
  COcxDlg* m_first = nullptr;
  COcxDlg* m_second = nullptr;
  bool m_drawCoord = false;
  bool m_drawScaleBar = false;
  std::uint8_t m_showStatusBar = 1;
  std::uint8_t m_showModelBar = 1;
};

TEST_F(ShowcaseOverlayWindowTest, FlagCrossesAreNumberedAcrossDocumentsAndGoWithTheirDocument) {
  ASSERT_TRUE(RedOnView(m_first).empty());
  EXPECT_EQ(AddFlag(m_first, 100, 100), 1);
  EXPECT_EQ(AddFlag(m_second, 200, 50), 2);
  const Pixels one = CrossAt(m_first, 100, 100);
  const Pixels two = CrossAt(m_second, 200, 50);
  EXPECT_EQ(one.size(), 61u);
  EXPECT_EQ(RedOnView(m_first), one) << "only its own flag";
  EXPECT_EQ(RedOnView(m_second), two);

  EXPECT_FALSE(ShowFlag(m_first, 2, 1)) << "the other document's number";
  EXPECT_TRUE(ShowFlag(m_first, 1, 0));
  EXPECT_TRUE(RedOnView(m_first).empty()) << "hidden";
  EXPECT_TRUE(ShowFlag(m_first, 1, 1));
  EXPECT_EQ(RedOnView(m_first), one);

  // Closing the second control frees its document's drawer and takes nothing of the first.
  Tarvo::FreeTarvoMem(m_second);
  m_second = nullptr;
  kvtest::Pump(50);
  EXPECT_EQ(RedOnView(m_first), one);
  COcxDlg* third = Open(CRect(320, 0, 620, 200));
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(RedOnView(third).empty()) << "a new document starts without flags";
  EXPECT_EQ(AddFlag(third, 50, 150), 3) << "numbers are never reused";
  EXPECT_EQ(RedOnView(third), CrossAt(third, 50, 150));
  EXPECT_EQ(RedOnView(m_first), one);
}

TEST_F(ShowcaseOverlayWindowTest, TheFixedRectangleIsPaintedInViewPixels) {
  Tarvo::SetCurOcxHandle(m_first);
  KvResbuf arguments;
  for (double v : {100.0, 50.0, 20.0, 10.0}) {
    arguments.AddDouble(v);
  }
  KvResbuf result;
  ASSERT_TRUE(Kv::CallCustomFunction(u"Showcase_DrawFixRect", &arguments, &result));
  const Pixels outline = OutlinePixels(20, 10, 100, 50);
  const Pixels painted = RedOnView(m_first);
  EXPECT_EQ(painted, outline) << Difference(painted, outline);
  EXPECT_TRUE(RedOnView(m_second).empty());
  // Zooming leaves it where it is on the screen.
  ASSERT_TRUE(Kv::ZoomW(0, 0, 600, 400, m_first->GetOcxDoc()->KcApDoc()));
  const Pixels zoomed = RedOnView(m_first);
  EXPECT_EQ(zoomed, outline) << Difference(zoomed, outline);
}

}  // namespace
