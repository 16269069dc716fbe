// The sub-pixel cursor position of a document and the system-cursor helpers.
#include "kernel/core/KvCursorPosPrecisionMag.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvTestKernel.h"

#include <cmath>
#include <limits>

namespace {

// Drives the document's cursor position object through a test document whose view is fed hand-made
// mouse messages. A position set with fractions has to outlive the mouse message for its own pixel
// and give way to a message for another one. Expected drawing points are interpolated from
// whole-pixel conversions, so they do not rest on the code under test. The remaining cases check
// the KvT cursor functions against the fake kernel's last cursor index and the system cursor.
class KvCursorPosPrecisionMagTest : public KvTestKernel {
 protected:
  void SetUp() override {
    KvTestKernel::SetUp();
    // 240 x 160 drawing units over 120 x 80 pixels give the two units a pixel that the tolerances
    // below count on.
    ResetTestDocument(120, 80, 0.0, 0.0, 240.0, 160.0);
  }
  KvCursorPosPrecisionMag* Mag() const { return Doc()->GetCursorPosPrecisionMag(); }
  long Send(unsigned message, int x, int y) {
    MSG msg{};
    msg.message = message;
    // Each coordinate keeps only its low 16 bits here: -3 travels as 0xFFFD, so a reader that does
    // not sign-extend would see 65533.
    msg.lParam = MAKELPARAM(x, y);
    return Doc()->GetMessageManager()->ViewMsg(&msg);
  }
  //! The drawing point of a view point, built from the drawing points of whole pixels only.
  KcGePoint2d Interpolated(double x, double y) const {
    KvViewData* view = KvDisplay::GetViewData(Display());
    const double x0 = std::floor(x), y0 = std::floor(y);
    const KcGePoint2d p00 = view->VpointToDpoint(KcGePoint2d(x0, y0));
    const KcGePoint2d p10 = view->VpointToDpoint(KcGePoint2d(x0 + 1, y0));
    const KcGePoint2d p01 = view->VpointToDpoint(KcGePoint2d(x0, y0 + 1));
    // For (50.3, 20.75) this starts at pixel (50, 20) and adds 0.3 of the step to the next column
    // and 0.75 of the step to the next row. That is exact as long as the view mapping is affine.
    return KcGePoint2d(p00.x + (x - x0) * (p10.x - p00.x) + (y - y0) * (p01.x - p00.x),
                       p00.y + (x - x0) * (p10.y - p00.y) + (y - y0) * (p01.y - p00.y));
  }
};

TEST_F(KvCursorPosPrecisionMagTest, SubPixelPositionLastsWhileTheMouseStaysOnItsPixel) {
  ASSERT_NE(Mag(), nullptr);
  Send(WM_MOUSEMOVE, 30, 40);
  EXPECT_DOUBLE_EQ(Mag()->GetCurCursorPos().x, 30.0);
  EXPECT_DOUBLE_EQ(Mag()->GetCurCursorPos().y, 40.0);

  Mag()->SetCursorPos(50.3, 20.75, 7.5);
  // The move that follows the system cursor lands on pixel (50, 21): the fractions stay.
  Send(WM_MOUSEMOVE, 50, 21);
  EXPECT_DOUBLE_EQ(Mag()->GetCurCursorPos().x, 50.3);
  EXPECT_DOUBLE_EQ(Mag()->GetCurCursorPos().y, 20.75);
  const KcGePoint2d expected = Interpolated(50.3, 20.75);
  // The view shows two drawing units a pixel, so a lost fraction would be off by 0.5 or more.
  const KcGePoint2d real = Mag()->GetRealPoint(CPoint(50, 21));
  EXPECT_NEAR(real.x, expected.x, 1e-9);
  EXPECT_NEAR(real.y, expected.y, 1e-9);
  const KcGePoint3d real3 = Mag()->GetReal3dPoint();
  EXPECT_NEAR(real3.x, expected.x, 1e-9);
  EXPECT_NEAR(real3.y, expected.y, 1e-9);
  EXPECT_DOUBLE_EQ(real3.z, 7.5);
  // Another pixel is the pixel's own point.
  const KcGePoint2d other = Mag()->GetRealPoint(CPoint(51, 21));
  const KcGePoint2d otherExpected = Interpolated(51.0, 21.0);
  EXPECT_NEAR(other.x, otherExpected.x, 1e-9);
  EXPECT_NEAR(other.y, otherExpected.y, 1e-9);

  // The wheel's point is on the screen and does not move the cursor; a button elsewhere does.
  Send(WM_MOUSEWHEEL, 500, 600);
  EXPECT_DOUBLE_EQ(Mag()->GetCurCursorPos().x, 50.3);
  Send(WM_LBUTTONDOWN, 51, 21);
  EXPECT_DOUBLE_EQ(Mag()->GetCurCursorPos().x, 51.0);
  EXPECT_DOUBLE_EQ(Mag()->GetCurCursorPos().y, 21.0);
  // A mouse message carries no z, so the 7.5 set earlier survives the jump to another pixel.
  EXPECT_DOUBLE_EQ(Mag()->GetReal3dPoint().z, 7.5);
  // Client coordinates left of and above the view are negative.
  Send(WM_MOUSEMOVE, -3, -4);
  EXPECT_DOUBLE_EQ(Mag()->GetCurCursorPos().x, -3.0);
  EXPECT_DOUBLE_EQ(Mag()->GetCurCursorPos().y, -4.0);
}

TEST_F(KvCursorPosPrecisionMagTest, PositionsThatAreNoPixelAreRefused) {
  Mag()->SetCursorPos(10.5, 10.25, 1.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each row spoils one value. 1e300 is finite but far beyond any integer pixel, and the row with
  // only z bad would show up if x and y were stored before z was checked.
  const double bad[][3] = {{nan, 1, 1}, {1, inf, 1}, {1, 1, nan}, {1e300, 1, 1}, {1, -1e300, 1}};
  for (const auto& b : bad) {
    Mag()->SetCursorPos(b[0], b[1], b[2]);
    EXPECT_DOUBLE_EQ(Mag()->GetCurCursorPos().x, 10.5);
    EXPECT_DOUBLE_EQ(Mag()->GetCurCursorPos().y, 10.25);
    EXPECT_DOUBLE_EQ(Mag()->GetReal3dPoint().z, 1.0);
  }
}

TEST_F(KvCursorPosPrecisionMagTest, CursorKindsGoToTheActiveDocumentsViewCursor) {
  struct Case {
    int kind;
    bool passed;
  };
  // 1 and 30 are the ends of the accepted range; 0 and 31 lie just outside it.
  const Case cases[] = {{0, false}, {1, true}, {17, true}, {30, true}, {31, false}, {-1, false}};
  for (const Case& c : cases) {
    // 999 is no valid kind, and setting it anew each round shows that a refused kind left the
    // index untouched.
    FakeKernel()->m_lastCursorIndex = 999;
    KvT::SetCursor(c.kind);
    EXPECT_EQ(FakeKernel()->m_lastCursorIndex, c.passed ? static_cast<unsigned>(c.kind) : 999u) << c.kind;
  }
  Kv::SetActiveDoc(nullptr);
  FakeKernel()->m_lastCursorIndex = 999;
  EXPECT_EQ(KvT::SetCursor(5), nullptr);
  EXPECT_EQ(FakeKernel()->m_lastCursorIndex, 999u);
}

TEST_F(KvCursorPosPrecisionMagTest, SystemCursorRoundTrip) {
#ifdef _WIN32
  HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
  HCURSOR cross = ::LoadCursorW(nullptr, IDC_CROSS);
#else
  // The addresses of two locals serve as distinct, non-null handles that are only compared.
  int a = 0, b = 0;
  HCURSOR arrow = reinterpret_cast<HCURSOR>(&a);
  HCURSOR cross = reinterpret_cast<HCURSOR>(&b);
#endif
  KvT::SetCursor(arrow);
  EXPECT_EQ(KvT::GetCursor(), arrow);
  // Setting a cursor returns the one it replaces.
  EXPECT_EQ(KvT::SetCursor(cross), arrow);
  EXPECT_EQ(KvT::GetCursor(), cross);
  KvT::SetCursor(arrow);
}

#ifdef _WIN32
TEST_F(KvCursorPosPrecisionMagTest, MovesTheSystemCursorOverTheViewWindow) {
  ASSERT_TRUE(View()->Create(RECT{0, 0, 160, 120}, nullptr, 1));
  HWND wnd = View()->GetViewWnd();
  ASSERT_NE(wnd, nullptr);
  Mag()->SetCursorPos(40.4, 30.6, 0.0);
  // Rounding to the nearest pixel takes 40.4 to 40 and 30.6 to 31; truncation would give 30.
  POINT expected{40, 31};
  ASSERT_TRUE(::ClientToScreen(wnd, &expected));
  POINT now{};
  ASSERT_TRUE(::GetCursorPos(&now));
  EXPECT_EQ(now.x, expected.x);
  EXPECT_EQ(now.y, expected.y);
  View()->DestroyViewWindow();
}
#endif

}  // namespace
