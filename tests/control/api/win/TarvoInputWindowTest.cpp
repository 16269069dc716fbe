// The input members of the facade on real control windows: a host's dynamic drawing painted over the
// view and gone after its unregistering repaint, the first-run pan showing the built-in pan cursor,
// and the pick box and cross-hair of a control whose view has its display from the start.
#include "control/api/COcxDlg.h"
#include "control/api/CTarvoDynamicDrawObject.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvResourcesManager.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/window/win/WindowPixels.h"

#include "drawing/document/KvViewArx.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxdc.h"
#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace {

using kvtest::GrabClient;
using kvtest::Pump;

class TarvoInputWindowTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_drawCoord = Kv::IsDrawCoord();
    m_drawScaleBar = Kv::IsDrawScaleBar();
    Kv::SetDrawCoord(false);
    Kv::SetDrawScaleBar(false);
    TarvoDataFields& fields = TarvoDataFields::Get();
    m_showStatusBar = std::exchange(fields.m_showStatusBar, std::uint8_t{0});
    m_showModelBar = std::exchange(fields.m_showModelBar, std::uint8_t{0});
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 400, 300), nullptr, 0));
    m_control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 300, 200), 0, nullptr, nullptr, 0, 0);
    ASSERT_NE(m_control, nullptr);
    Pump(50);
    KvDisplay::SetBkColor(Display(), RGB(255, 255, 255));
  }
  void TearDown() override {
    TarvoTestFixture::TearDown();
    m_host.DestroyWindow();
    Kv::SetDrawCoord(m_drawCoord);
    Kv::SetDrawScaleBar(m_drawScaleBar);
    TarvoDataFields::Get().m_showStatusBar = m_showStatusBar;
    TarvoDataFields::Get().m_showModelBar = m_showModelBar;
  }
  KvDisplay* Display() const { return m_control->GetOcxDoc()->DisplayHandle(); }
  kvtest::Grab View() {
    Pump(50);
    return GrabClient(m_control->GetOcxDoc()->ViewArx()->GetSafeHwnd());
  }

  CWnd m_host;
  COcxDlg* m_control = nullptr;
  bool m_drawCoord = false;
  bool m_drawScaleBar = false;
  std::uint8_t m_showStatusBar = 1;
  std::uint8_t m_showModelBar = 1;
};

//! Fills a red box over the view.
class RedBox : public CTarvoDynamicDrawObject {
 public:
  using CTarvoDynamicDrawObject::CTarvoDynamicDrawObject;
  int Draw(CDC* dc) override {
    dc->FillSolidRect(20, 20, 40, 30, RGB(255, 0, 0));
    return 1;
  }
};

TEST_F(TarvoInputWindowTest, ADynamicDrawingIsPaintedOverTheViewUntilUnregistered) {
  KvDisplay::InvalidateAllBufer(Display());
  KvDisplay::UpdateDisplay(m_control->GetOcxDoc(), Display(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
  ASSERT_EQ(View().at(35, 30), RGB(255, 255, 255));

  auto box = std::make_unique<RedBox>(m_control);
  Tarvo::RegistDynamicDrawObject(box.get(), 1);
  kvtest::Grab g = View();
  EXPECT_EQ(g.at(35, 30), RGB(255, 0, 0));
  EXPECT_EQ(g.at(21, 21), RGB(255, 0, 0));
  EXPECT_EQ(g.at(100, 100), RGB(255, 255, 255)) << "only the box";

  Tarvo::UnRegistDynamicDrawObject(box.get(), 1);
  EXPECT_EQ(View().at(35, 30), RGB(255, 255, 255)) << "the unregistering repaint takes it away";
  Tarvo::RegistDynamicDrawObject(box.get(), 1);
  EXPECT_EQ(View().at(35, 30), RGB(255, 0, 0));
  box.reset();
  KvDisplay::UpdateDisplay(m_control->GetOcxDoc(), Display(), nullptr, 0, 0, nullptr, 0, true, true, false, false);
  EXPECT_EQ(View().at(35, 30), RGB(255, 255, 255)) << "a destroyed drawing is not painted";
}

TEST_F(TarvoInputWindowTest, FirstRunPanShowsTheBuiltInPanCursor) {
  const HCURSOR pan = Tarvo52::Data().m_resources->GetCursor(3);
  ASSERT_NE(pan, nullptr);
  Tarvo::SetFirstRunPan(m_control, true, false);
  EXPECT_TRUE(Tarvo::IsFirstRunPanStaus(m_control));
  EXPECT_EQ(Tarvo::GetCursor(m_control), pan);
  EXPECT_EQ(KvDisplay::GetCursorDrawManager(Display())->GetCursorType(), KvCursorDrawManager::kNoDrawnCursor);
  EXPECT_EQ(Tarvo::SetCursor(m_control, Tarvo::InternalCursorType(2)), pan);
  EXPECT_EQ(Tarvo::GetCursor(m_control), Tarvo52::Data().m_resources->GetCursor(1));
  Tarvo::SetFirstRunPan(m_control, false, false);
  EXPECT_FALSE(Tarvo::IsFirstRunPanStaus(m_control));
  EXPECT_EQ(Tarvo::GetCursor(m_control), nullptr);
  EXPECT_EQ(KvDisplay::GetCursorDrawManager(Display())->GetCursorType(), KvCursorDrawManager::kCrossHair);
}

TEST_F(TarvoInputWindowTest, PickBoxAndCrossHairOfAControlWithItsDisplay) {
  KvCursorDrawManager* drawn = KvDisplay::GetCursorDrawManager(Display());
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(Tarvo::SetCursorPickRect(m_control, 12), 1);
  EXPECT_EQ(Tarvo::SetCursorCrossLong(m_control, 33, false), 1);
  EXPECT_EQ(drawn->GetPickBoxWidth(), 12);
  EXPECT_EQ(drawn->GetCrossLong(), 33);
  int value = 0;
  Tarvo::GetCursorPickRect(m_control, value);
  EXPECT_EQ(value, 12);
  Tarvo::GetCursorCrossLong(m_control, value);
  EXPECT_EQ(value, 33);
}

}  // namespace
