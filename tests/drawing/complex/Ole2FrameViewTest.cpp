// An OLE frame shown in a view: on Windows a static picture made here travels through the frame's
// record, loads through the library's own loader and paints its pixels inside the frame's rectangle,
// the same on every repaint, until its OLE data is freed and the frame alone is painted. Natively no
// loader is installed and a frame paints nothing, OLE display on or off.
#include "drawing/complex/KcDbOle2Frame.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvTestKernel.h"

#include "drawing/complex/KvOlePresentation.h"

#if defined(_WIN32)
#  include "drawing/complex/win/KvOleCntrItem.h"

#  include "afx/test/win/OleTestObjects.h"
#endif

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr COLORREF kPicture = RGB(200, 40, 60);

class Ole2FrameViewTest : public KvTestKernel {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
  void SetUp() override {
    KvTestKernel::SetUp();
    // 200 x 100 pixels showing (0,0)-(200,100): one drawing unit per pixel.
    ResetTestDocument(200, 100, 0.0, 0.0, 200.0, 100.0);
    m_loader = KcDbOle2Frame::SetOleItemLoader(nullptr);
    KcDbOle2Frame::SetOleItemLoader(m_loader);
  }
  void TearDown() override {
    Kv::SetEnableOleShow(false);
    KcDbOle2Frame::SetOleItemLoader(m_loader);
    KvTestKernel::TearDown();
  }

  //! A frame over (20,20)-(120,80) holding `bytes`: corners upper-left, upper-right, lower-left,
  //! lower-right.
  static void place(KcDbOle2Frame& frame, const std::vector<unsigned char>& bytes) {
    KcRectangle3d rect;
    rect.corners[0] = KcGePoint3d(20, 80, 0);
    rect.corners[1] = KcGePoint3d(120, 80, 0);
    rect.corners[2] = KcGePoint3d(20, 20, 0);
    rect.corners[3] = KcGePoint3d(120, 20, 0);
    frame.setPosition(rect);
    frame.setType(KcDbOle2Frame::kStatic);
    frame.setCompoundDocument(bytes.data(), static_cast<long>(bytes.size()));
  }

  //! Draws `frame` into the display (its units replace earlier ones) and returns how many units it made.
  int build(KcDbOle2Frame& frame) {
    KvDisplay::ReSetSpaceData(Display());
    GraphUnitOptForSearchSpace builder(Display(), 0);
    EntityWorldDrawOption option(&builder, &m_db);
    option.WorldDraw(&frame);
    return builder.m_nEntityUnitCount;
  }

  void render(KvDIBSectionDC& dib) {
    ASSERT_TRUE(dib.Create(200, 100));
    dib.GetDC()->FillSolidRect(0, 0, 200, 100, 0);
    std::vector<SpaceData::stuGraphUnit*> heads;
    SpaceData::stuGraphUnit* virt = nullptr;
    KvDisplay::GetDisplayDataAndVirtual(heads, virt, Display(), true);
    GraphUnitDraw draw(heads, ViewData());
    draw.SetBackground(0);
    draw.NormalCDCDraw(dib.GetDC(), false, 0, false, false);
  }

  //! The view pixel of a drawing point.
  POINT pixel(double x, double y) const {
    return {static_cast<LONG>(std::lround(ViewData()->DxToVx(x, y))),
            static_cast<LONG>(std::lround(ViewData()->DyToVy(x, y)))};
  }

  KcDbDatabase m_db;
  KvOleItemLoader m_loader = nullptr;
};

#if defined(_WIN32)

TEST_F(Ole2FrameViewTest, StaticPicturePaintsInsideTheFrame) {
  ASSERT_EQ(m_loader, &KvLoadOleFrameItem) << "the library installs its loader when it is loaded";
  ASSERT_TRUE(AfxOleInit());
  const std::vector<unsigned char> bytes = kvtest::StaticPictureDocument(5, 3, kPicture);
  ASSERT_FALSE(bytes.empty());
  // The document OLE wrote passes the structure check the loader makes first.
  EXPECT_TRUE(KvOleIsSoundCompoundFile(bytes.data(), bytes.size()));

  // Through the record of a copy: the bytes travel in chunks and come back whole.
  KcDbOle2Frame original;
  place(original, bytes);
  KcDbOle2Frame frame;
  {
    KcDbDwgFiler filer(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
    ASSERT_EQ(original.dwgOutFields(&filer), Kcad::eOk);
    filer.seek(0, 0);
    ASSERT_EQ(frame.dwgInFields(&filer), Kcad::eOk);
  }
  unsigned char* copied = nullptr;
  long length = 0;
  frame.getCompoundDocument(&copied, &length);
  ASSERT_EQ(length, static_cast<long>(bytes.size()));
  EXPECT_EQ(std::vector<unsigned char>(copied, copied + length), bytes);
  std::free(copied);

  // Off at start: nothing is loaded or painted.
  EXPECT_EQ(build(frame), 0);
  Kv::SetEnableOleShow(true);
  ASSERT_EQ(build(frame), 1);

  // The picture fills the frame's rectangle (60 x 100 pixels), nothing outside it; a second paint of
  // the same unit gives the same pixels.
  const POINT ul = pixel(20, 80), lr = pixel(120, 20);
  std::vector<COLORREF> first;
  for (int pass = 0; pass < 2; ++pass) {
    KvDIBSectionDC dib;
    render(dib);
    int inside = 0;
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        const COLORREF c = dib.Pixel(x, y);
        pixels.push_back(c);
        if (x >= ul.x + 1 && x < lr.x - 1 && y >= ul.y + 1 && y < lr.y - 1) {
          EXPECT_EQ(c, kPicture) << x << "," << y;
          ++inside;
        } else if (x < ul.x - 1 || x > lr.x + 1 || y < ul.y - 1 || y > lr.y + 1) {
          EXPECT_EQ(c, RGB(0, 0, 0)) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(inside, (lr.x - ul.x - 2) * (lr.y - ul.y - 2));
    if (pass == 0) {
      first = pixels;
    } else {
      EXPECT_EQ(pixels, first);
    }
  }

  // With its OLE data freed the unit paints the frame only.
  Doc()->GetDisplayTable()->FreeAllOleData();
  KvDIBSectionDC freed;
  render(freed);
  const POINT mid = pixel(70, 50), edge = pixel(70, 20);
  EXPECT_EQ(freed.Pixel(mid.x, mid.y), RGB(0, 0, 0));
  EXPECT_NE(freed.Pixel(edge.x, edge.y), RGB(0, 0, 0));
  EXPECT_NE(freed.Pixel(edge.x, edge.y), kPicture);
}

// Bytes that are no compound document, or a compound document cut short, load nothing: the frame makes
// no unit and the loader leaves nothing behind.
TEST_F(Ole2FrameViewTest, DamagedBytesShowNothing) {
  ASSERT_TRUE(AfxOleInit());
  std::vector<unsigned char> cut = kvtest::StaticPictureDocument(5, 3, kPicture);
  ASSERT_GT(cut.size(), 700u);
  cut.resize(700);
  std::vector<unsigned char> junk(4096, 0xD0);
  for (const std::vector<unsigned char>* bytes : {&cut, &junk}) {
    COleDocument* document = reinterpret_cast<COleDocument*>(1);
    COleClientItem* item = reinterpret_cast<COleClientItem*>(1);
    EXPECT_FALSE(KvLoadOleFrameItem(bytes->data(), static_cast<std::int32_t>(bytes->size()), 1, document, item));
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(item, nullptr);
    KcDbOle2Frame frame;
    place(frame, *bytes);
    Kv::SetEnableOleShow(true);
    EXPECT_EQ(build(frame), 0);
  }
  COleDocument* document = nullptr;
  COleClientItem* item = nullptr;
  EXPECT_FALSE(KvLoadOleFrameItem(nullptr, 10, 1, document, item));
  EXPECT_FALSE(KvLoadOleFrameItem(junk.data(), 0, 1, document, item));
  EXPECT_FALSE(KvLoadOleFrameItem(junk.data(), -5, 1, document, item));
}

// A valid document with bytes overwritten here and there, the way a damaged drawing delivers it: each
// either loads and paints within the frame, or loads nothing; none crashes or leaves a unit without a
// picture or frame.
TEST_F(Ole2FrameViewTest, MutatedDocumentsLoadOrFailCleanly) {
  ASSERT_TRUE(AfxOleInit());
  const std::vector<unsigned char> good = kvtest::StaticPictureDocument(5, 3, kPicture);
  ASSERT_FALSE(good.empty());
  Kv::SetEnableOleShow(true);
  std::uint32_t seed = 0x2545F491u;
  auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
  };
  int loaded = 0, refused = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<unsigned char> bytes = good;
    const int flips = 1 + static_cast<int>(next() % 8);
    for (int i = 0; i < flips; ++i) {
      bytes[next() % bytes.size()] = static_cast<unsigned char>(next());
    }
    if (next() % 4 == 0) {
      bytes.resize(bytes.size() - next() % bytes.size());
    }
    KcDbOle2Frame frame;
    place(frame, bytes);
    const int units = build(frame);
    ASSERT_LE(units, 1);
    (units ? loaded : refused)++;
    KvDIBSectionDC dib;
    render(dib);
    // Whatever was painted stays inside the frame's rectangle.
    const POINT ul = pixel(20, 80), lr = pixel(120, 20);
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        if (x < ul.x - 1 || x > lr.x + 1 || y < ul.y - 1 || y > lr.y + 1) {
          ASSERT_EQ(dib.Pixel(x, y), RGB(0, 0, 0)) << "round " << round << " at " << x << "," << y;
        }
      }
    }
  }
  // Both outcomes occur: headers hit by a flip refuse, flips in unused sectors or pixels still load.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

#else

TEST_F(Ole2FrameViewTest, NativeBuildHasNoLoaderAndPaintsNothing) {
  EXPECT_EQ(m_loader, nullptr);
  KcDbOle2Frame frame;
  place(frame, std::vector<unsigned char>(1024, 0x5A));
  Kv::SetEnableOleShow(true);
  EXPECT_EQ(build(frame), 0);
  KvDIBSectionDC dib;
  render(dib);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      ASSERT_EQ(dib.Pixel(x, y), RGB(0, 0, 0)) << x << "," << y;
    }
  }
}

#endif

}  // namespace
