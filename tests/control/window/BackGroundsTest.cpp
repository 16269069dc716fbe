// Backgrounds under a control's drawing: the drawing-file background's tint, the host-drawn
// background with its cache and its moving-view copy, the image background's placement and what it
// refuses, and the kernel's hook painting a host background under a real document's view.
#include "control/window/KvBackGrounds.h"

#include "control/api/COcxDlg.h"
#include "control/window/CKvDwgBackGround.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/window/SolidBmp.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/runtime/KcCmColor.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks the backgrounds in two settings: alone, on small memory buffers whose pixels are read
// back, and behind a real document, through the display update that asks for them. SquareReactor
// plays the host's part, and its call count tells a fresh painting from one copied out of the
// cache, which the pixels alone could not. HostBackGroundTest calls the host background directly
// on its own target buffer, while BackGroundHookTest builds a document with a view and renders it
// through Paint. Host painting, background colour and untouched target have different colours, so
// a pixel shows which step reached it last.
constexpr std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (3u << 24) | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

TEST(DwgBackGroundTint, ChannelsGrowByTintPlusOneAndZeroBecomesTen) {
  struct Case {
    const char* name;
    std::uint32_t value;
    COLORREF tint;
    bool plain;
    std::uint32_t expected;
  };
  // Values hold a kind in the top byte and red in bits 16 to 23, while a COLORREF tint has red in
  // its lowest byte. Each channel becomes (channel + tint + 1) modulo 256: 200 + 55 + 1 = 256
  // wraps to 0 and is replaced by 10. An index colour isn't looked up in a palette: index 1 is
  // read as channels 0, 0, 1 and gives 1, 1, 2.
  const Case cases[] = {
      {"black tint: 255 wraps to 0, shown as 10", Rgb(255, 0, 7), RGB(0, 0, 0), false, Rgb(10, 1, 8)},
      {"tint added", Rgb(100, 200, 30), RGB(10, 55, 225), false, Rgb(111, 10, 10)},
      {"index colour 1 becomes RGB", (4u << 24) | 1u, RGB(0, 0, 0), false, Rgb(1, 1, 2)},
      {"plain takes the tint", Rgb(1, 2, 3), RGB(40, 50, 60), true, Rgb(40, 50, 60)},
      {"plain index colour", (4u << 24) | 7u, RGB(9, 8, 7), true, Rgb(9, 8, 7)},
      {"by layer stays", (1u << 24), RGB(40, 50, 60), false, (1u << 24)},
      {"by block stays", (2u << 24) | 5u, RGB(40, 50, 60), true, (2u << 24) | 5u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CKvDwgBackGround::TintColour(c.value, c.tint, c.plain), c.expected);
  }
}

TEST(DwgBackGround, NoSecondWindowWithoutAHostWindow) {
  COcxDlg control;
  EXPECT_EQ(control.GetDwgBackGround()->Open(u"anything.dxf", RGB(0, 0, 0), false, false, false), 0);
  EXPECT_FALSE(control.GetDwgBackGround()->HasLiveWindow());
  // The buffer is a usable one, so the 0 from Draw comes from the background having no window
  // open, not from a missing target.
  KvBmpDC buffer;
  ASSERT_TRUE(buffer.Create(10, 10, nullptr));
  EXPECT_EQ(control.GetDwgBackGround()->Draw(&buffer, 0, KcGePoint2d(0, 0), 1, 1, 0), 0);
}

//! Paints a square of its colour at a fixed place and counts its calls; answers `draws`.
class SquareReactor : public TarvoBackGroundReactor {
 public:
  SquareReactor(COLORREF colour, CRect square, bool draws) : m_colour(colour), m_square(square), m_draws(draws) {}
  bool Draw(KvBmpDC* buffer, COcxDlg* control, COLORREF background, const KcGePoint3d& minCorner,
            const KcGePoint3d& maxCorner, CPoint minPixel, CPoint maxPixel, double twist, bool /*panning*/) override {
    ++calls;
    lastControl = control;
    lastBackground = background;
    lastMin = minCorner;
    lastMax = maxCorner;
    lastMinPixel = minPixel;
    lastMaxPixel = maxPixel;
    lastTwist = twist;
    // Read before the square is painted, because a square that covers the corner would hide the
    // colour the buffer arrived with.
    firstPixelWas = buffer->GetDC()->GetPixel(0, 0);
    if (m_draws) {
      buffer->GetDC()->FillSolidRect(&m_square, m_colour);
    }
    return m_draws;
  }

  int calls = 0;
  COcxDlg* lastControl = nullptr;
  COLORREF lastBackground = 0;
  KcGePoint3d lastMin;
  KcGePoint3d lastMax;
  CPoint lastMinPixel;
  CPoint lastMaxPixel;
  double lastTwist = 0;
  COLORREF firstPixelWas = 0;

 private:
  COLORREF m_colour;
  CRect m_square;
  bool m_draws;
};

class HostBackGroundTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_target.Create(40, 30, nullptr)); }
  bool DrawAt(CKvCDCBackGroud& host, CPoint minPixel, COLORREF background = RGB(1, 2, 3)) {
    // Grey marks pixels that the host background did not touch, and wipes what an earlier call
    // left, so a picture found afterwards was put there by this call. Between calls only the pixel
    // corner and the background colour vary; both belong to what the cache is compared by.
    m_target.GetDC()->FillSolidRect(0, 0, 40, 30, RGB(200, 200, 200));
    return host.Draw(KcGePoint3d(0, 0, 0), KcGePoint3d(40, 30, 0), minPixel, CPoint(40, 0), nullptr, &m_target,
                     background, 0.0);
  }
  COLORREF Pixel(int x, int y) const { return m_target.GetDC()->GetPixel(x, y); }

  KvBmpDC m_target;
};

TEST_F(HostBackGroundTest, AnUnchangedViewIsRedrawnFromTheCacheWithoutAskingTheReactors) {
  COcxDlg control;
  CKvCDCBackGroud host(&control);
  SquareReactor red(RGB(255, 0, 0), CRect(2, 2, 6, 6), true);
  SquareReactor silent(RGB(0, 255, 0), CRect(10, 10, 12, 12), false);
  host.AddReactor(&red);
  host.AddReactor(&red);
  host.AddReactor(&silent);

  ASSERT_TRUE(DrawAt(host, CPoint(0, 30)));
  EXPECT_EQ(red.calls, 1) << "added once";
  EXPECT_EQ(silent.calls, 1) << "every reactor is asked, whatever the others answered";
  EXPECT_EQ(red.lastControl, &control);
  EXPECT_EQ(red.firstPixelWas, RGB(1, 2, 3)) << "the reactors paint over the background colour";
  EXPECT_EQ(Pixel(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(20, 20), RGB(1, 2, 3));

  ASSERT_TRUE(DrawAt(host, CPoint(0, 30)));
  EXPECT_EQ(red.calls, 1) << "the same view comes from the cache";
  // DrawAt has just filled the target with grey, so the red and the background colour here were
  // copied back from the cache.
  EXPECT_EQ(Pixel(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(20, 20), RGB(1, 2, 3));

  ASSERT_TRUE(DrawAt(host, CPoint(1, 30)));
  EXPECT_EQ(red.calls, 2) << "a moved view is painted again";
  ASSERT_TRUE(DrawAt(host, CPoint(1, 30), RGB(9, 9, 9)));
  EXPECT_EQ(red.calls, 3) << "so is another background colour";

  host.ClearDisplayBuffer();
  EXPECT_FALSE(host.HasCache());
  ASSERT_TRUE(DrawAt(host, CPoint(1, 30), RGB(9, 9, 9)));
  EXPECT_EQ(red.calls, 4);
}

TEST_F(HostBackGroundTest, WhenNoReactorDrawsNothingIsKeptAndTheTargetIsLeft) {
  CKvCDCBackGroud host(nullptr);
  SquareReactor silent(RGB(0, 255, 0), CRect(0, 0, 40, 30), false);
  host.AddReactor(&silent);
  EXPECT_FALSE(DrawAt(host, CPoint(0, 30)));
  EXPECT_FALSE(host.HasCache());
  // Still the grey from DrawAt: the background colour is not put on the target when no reactor has
  // drawn.
  EXPECT_EQ(Pixel(5, 5), RGB(200, 200, 200));
  EXPECT_FALSE(DrawAt(host, CPoint(0, 30)));
  EXPECT_EQ(silent.calls, 2) << "nothing cached: asked again";
  host.RemoveReactor(&silent);
  EXPECT_FALSE(host.HasReactors());
}

TEST_F(HostBackGroundTest, TheMovingViewCopyIsShiftedByTheTruncatedDistance) {
  CKvCDCBackGroud host(nullptr);
  SquareReactor red(RGB(255, 0, 0), CRect(0, 0, 4, 4), true);
  host.AddReactor(&red);
  KvViewData data;
  data.SetBkColor(RGB(0, 0, 90));
  {
    // Made before the first painting, so it starts without a copy and receives one when the host
    // background paints. Its scope ends before `host` does, which lets the last call show that the
    // host no longer reaches for it.
    CKvCDCBackGroudMoveViewingBuffer moving(nullptr, &host, 0, 0);
    EXPECT_EQ(moving.GetShifted(1, 1, &data), nullptr) << "no copy yet";
    ASSERT_TRUE(DrawAt(host, CPoint(0, 30)));
    ASSERT_TRUE(moving.HasCopy()) << "a painting is shared with the moving view";
    EXPECT_EQ(moving.GetShifted(1, 1, nullptr), nullptr) << "no view data";

    // The caller owns the returned buffer. The distance loses its fraction instead of being
    // rounded, so 5.9 moves the picture by 5 pixels and 2.2 by 2.
    std::unique_ptr<KvBmpDC> shifted(moving.GetShifted(5.9, 2.2, &data));
    ASSERT_NE(shifted, nullptr);
    EXPECT_EQ(shifted->GetWidth(), 40);
    // The square (0..3) moved by (5, 2); the strip uncovered shows the view's background.
    EXPECT_EQ(shifted->GetDC()->GetPixel(5, 2), RGB(255, 0, 0));
    // The square's last pixel (3, 3) lands here. One step further on lies the background the host
    // painting was given, and up and left of (5, 2) lies the strip that the shift uncovered.
    EXPECT_EQ(shifted->GetDC()->GetPixel(8, 5), RGB(255, 0, 0));
    EXPECT_EQ(shifted->GetDC()->GetPixel(9, 6), RGB(1, 2, 3));
    EXPECT_EQ(shifted->GetDC()->GetPixel(4, 1), RGB(0, 0, 90));
    std::unique_ptr<KvBmpDC> back(moving.GetShifted(-3, 0, &data));
    ASSERT_NE(back, nullptr);
    // Moved left by 3, the square's column 3 arrives at column 0, and columns 37 to 39 are
    // uncovered.
    EXPECT_EQ(back->GetDC()->GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(back->GetDC()->GetPixel(39, 0), RGB(0, 0, 90));

    // A shift by the full width of 40 or height of 30 leaves nothing of the copy to show, so there
    // is no buffer; at 39 and 29 one pixel still remains.
    EXPECT_EQ(moving.GetShifted(40, 0, &data), nullptr) << "shifted by the whole width";
    EXPECT_EQ(moving.GetShifted(0, -30, &data), nullptr);
    EXPECT_NE(std::unique_ptr<KvBmpDC>(moving.GetShifted(39, 29, &data)), nullptr);

    host.ClearDisplayBuffer();
    EXPECT_FALSE(moving.HasCopy());
  }
  // The moving view is gone: drawing again must not reach it.
  ASSERT_TRUE(DrawAt(host, CPoint(3, 30)));
}

TEST(ImageBackGround, PlacementsPutThePictureWhereTheyShould) {
  struct Case {
    const char* name;
    int placement;
    CSize image;
    // Its meaning depends on the placement: the top left corner for natural size, one corner for
    // stretching, and the margins at both sides when fitting.
    CPoint first;
    CPoint second;
    CRect expected;
  };
  const CSize buffer(400, 300);
  // Stretching keeps the first point as the top left corner and takes the size from the absolute
  // differences: from (100, 50) to (20, 80) is 80 x 30, which ends at (180, 80), not at x = 20. In
  // the case with too large margins, the fitted width of 300 less 2 * 150 leaves 0, so the margins
  // are dropped and so is the centring.
  const Case cases[] = {
      {"natural size at the first point", 0, CSize(50, 20), CPoint(7, 9), CPoint(0, 0), CRect(7, 9, 57, 29)},
      {"stretched between the points", 2, CSize(50, 20), CPoint(100, 50), CPoint(20, 80), CRect(100, 50, 180, 80)},
      // 200 x 100 fits the width: 400 x 200, centred 50 from the top, margins 10 and 5.
      {"fitted to the width with margins", 1, CSize(200, 100), CPoint(10, 5), CPoint(0, 0), CRect(10, 55, 390, 245)},
      // 100 x 100 fits the height: 300 x 300, centred 50 from the left.
      {"fitted to the height", 1, CSize(100, 100), CPoint(0, 0), CPoint(0, 0), CRect(50, 0, 350, 300)},
      {"margins too large: unmargined at the top left", 1, CSize(100, 100), CPoint(150, 0), CPoint(0, 0),
       CRect(0, 0, 300, 300)},
      {"any other placement fits", 7, CSize(100, 100), CPoint(0, 0), CPoint(0, 0), CRect(50, 0, 350, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CKvImageBackGround::Destination(c.placement, c.image, buffer, c.first, c.second), c.expected);
  }
}

using kvtest::WriteSolidBmp;

class ImageBackGroundTest : public TarvoTestFixture {};

TEST_F(ImageBackGroundTest, OpacityIsClampedAndTifFilesAreNeverLoaded) {
  const kvtest::ScratchFolder folder(KvT::GetTmpFileNameEx(u"KvImageBackGround"));
  const CString bmp = folder.file(u"picture.bmp");
  const CString tif = folder.file(u"picture.TIF");
  WriteSolidBmp(bmp, 4, 2, 255, 0, 0);
  // The content is the same bitmap as in the other file, so the refusal rests on the extension
  // alone, here in capitals.
  WriteSolidBmp(tif, 4, 2, 255, 0, 0);

  CKvImageBackGround image(nullptr);
  EXPECT_EQ(image.GetPlacement(), CKvImageBackGround::kFitted);
  EXPECT_EQ(image.GetOpacity(), 50);
  EXPECT_TRUE(image.IsVisible());

  EXPECT_TRUE(image.Open(bmp, 150, CKvImageBackGround::kNatural, CPoint(1, 2), nullptr));
  EXPECT_EQ(image.GetOpacity(), 100);
  EXPECT_EQ(image.GetPlacement(), CKvImageBackGround::kNatural);
  EXPECT_TRUE(image.HasImage());

  EXPECT_FALSE(image.Open(tif, -5, CKvImageBackGround::kFitted, CPoint(0, 0), nullptr));
  // The opacity is clamped and stored even though the file itself is refused.
  EXPECT_EQ(image.GetOpacity(), 0);
  EXPECT_FALSE(image.HasImage()) << "the old picture is gone";

  EXPECT_TRUE(image.Open(bmp, 50, CKvImageBackGround::kFitted, CPoint(0, 0), nullptr));
  EXPECT_FALSE(image.Open(folder.file(u"missing.bmp"), 50, CKvImageBackGround::kFitted, CPoint(0, 0), nullptr));
  EXPECT_FALSE(image.HasImage());
  EXPECT_FALSE(image.Open(CString(), 50, CKvImageBackGround::kFitted, CPoint(0, 0), nullptr));

  KvBmpDC buffer;
  ASSERT_TRUE(buffer.Create(8, 8, nullptr));
  // No picture is loaded after the failed calls, yet drawing succeeds because it still fills the
  // buffer; a buffer that was never created gives 0.
  EXPECT_EQ(image.Draw(&buffer, RGB(0, 0, 77)), 1);
  EXPECT_EQ(buffer.GetDC()->GetPixel(4, 4), RGB(0, 0, 77)) << "the buffer takes the background colour";
  KvBmpDC empty;
  EXPECT_EQ(image.Draw(&empty, 0), 0);
}

//! A control document with a 200 x 100 view onto the window (0, 0)-(200, 100).
class BackGroundHookTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_doc = std::make_unique<COcxDoc>(&m_control);
    ASSERT_EQ(m_doc->CreateView(RECT{0, 0, 200, 100}, nullptr, 0), 1);
#if !defined(_WIN32)
    // On Windows, creating the window sends WM_CREATE, which leads to OnCreate; elsewhere the test
    // makes that call itself.
    ASSERT_EQ(m_doc->ViewArx()->OnCreate(), 0);
#endif
    ASSERT_NE(m_doc->DisplayHandle(), nullptr);
    ASSERT_TRUE(Kv::ZoomW(0, 0, 200, 100, m_doc->KcApDoc()));
    KvDisplay::SetBkColor(m_doc->DisplayHandle(), RGB(0, 0, 0));
  }
  void TearDown() override {
    // The document was given the address of m_control, so it goes first, before the base fixture
    // takes down what Start set up.
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }
  //! The display painted into a fresh 200 x 100 buffer.
  void Paint(KvBmpDC& out) {
    ASSERT_TRUE(out.Create(200, 100, nullptr));
    KvDisplay::UpdateDisplay(m_doc.get(), m_doc->DisplayHandle(), out.GetDC(), 1, 0, nullptr, 0, true, false, true,
                             true);
  }

  COcxDlg m_control;
  std::unique_ptr<COcxDoc> m_doc;
};

TEST_F(BackGroundHookTest, AHostBackgroundIsPaintedUnderTheViewWithTheViewsCorners) {
  SquareReactor green(RGB(0, 255, 0), CRect(20, 10, 40, 30), true);
  m_control.GetCDCBackGround()->AddReactor(&green);
  KvBmpDC out;
  Paint(out);
  ASSERT_EQ(green.calls, 1);
  EXPECT_EQ(green.lastControl, &m_control);
  KvViewData* data = KvDisplay::GetViewData(m_doc->DisplayHandle());
  // The corners are the view record's window; their pixels are where the view shows them.
  EXPECT_NEAR(green.lastMax.x - green.lastMin.x, data->VxToDx(200, 0) - data->VxToDx(0, 0), 1e-6);
  EXPECT_EQ(green.lastMinPixel.x, data->Display_DxToVVx(green.lastMin.x, green.lastMin.y));
  EXPECT_EQ(green.lastMaxPixel.y, data->Display_DyToVVy(green.lastMax.x, green.lastMax.y));
  EXPECT_LT(green.lastMaxPixel.y, green.lastMinPixel.y) << "pixel y grows downwards";
  EXPECT_EQ(out.GetDC()->GetPixel(30, 20), RGB(0, 255, 0));
  EXPECT_EQ(out.GetDC()->GetPixel(100, 60), RGB(0, 0, 0));

  // A redraw with stale buffers but the same view takes the cache.
  KvDisplay::InvalidateAllBufer(m_doc->DisplayHandle());
  // A fresh buffer holds nothing from the first painting, so the green found in it must have come
  // through the background again.
  KvBmpDC again;
  Paint(again);
  EXPECT_EQ(green.calls, 1);
  EXPECT_EQ(again.GetDC()->GetPixel(30, 20), RGB(0, 255, 0));
  // The control outlives this local reactor and was given its address, so the reactor has to be
  // taken out before the test returns.
  m_control.GetCDCBackGround()->RemoveReactor(&green);
}

TEST_F(BackGroundHookTest, AVisibleImageComesBeforeTheHostBackground) {
  SquareReactor green(RGB(0, 255, 0), CRect(0, 0, 200, 100), true);
  m_control.GetCDCBackGround()->AddReactor(&green);
  const kvtest::ScratchFolder folder(KvT::GetTmpFileNameEx(u"KvImageHook"));
  const CString bmp = folder.file(u"p.bmp");
  WriteSolidBmp(bmp, 2, 2, 0, 0, 255);
  ASSERT_TRUE(m_control.GetImageBackGround()->Open(bmp, 100, CKvImageBackGround::kStretched, CPoint(0, 0), nullptr));
  KvBmpDC out;
  Paint(out);
  EXPECT_EQ(green.calls, 0) << "the image background is drawn instead";

  m_control.GetImageBackGround()->SetVisible(false);
  // Marks the display's buffers as stale, so that the next painting asks for the background again
  // instead of reusing the one with the image.
  KvDisplay::InvalidateAllBufer(m_doc->DisplayHandle());
  KvBmpDC hidden;
  Paint(hidden);
  EXPECT_EQ(green.calls, 1) << "a hidden image leaves the host background";
  EXPECT_EQ(hidden.GetDC()->GetPixel(5, 5), RGB(0, 255, 0));
  m_control.GetCDCBackGround()->RemoveReactor(&green);
}

TEST_F(BackGroundHookTest, ADocumentWithoutAControlGetsNoBackground) {
  COcxDoc lone(nullptr);
  KvBmpDC buffer;
  ASSERT_TRUE(buffer.Create(4, 4, nullptr));
  // Starts at a value other than 0, so that the check shows the hook wrote its answer even for a
  // document without a control.
  int drawn = 5;
  CKvDwgBackGroundRector::Instance().Draw(&lone, &buffer, drawn);
  EXPECT_EQ(drawn, 0);
  CKvDwgBackGroundRector::Instance().Draw(m_doc.get(), &buffer, drawn);
  EXPECT_EQ(drawn, 0) << "a control without backgrounds";
}

}  // namespace
