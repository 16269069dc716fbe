// Painting entities into a caller's device context: the pixels are checked against the geometry
// worked out here (window (0, 0)-(100, 50) on 200 x 100 pixels: two pixels per unit, y downwards).
// Natively the device context is the class layer's raster canvas; on Windows a GDI DIB section.
#include "drawing/complex/KcDbHatch.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvDrawToDc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr int kW = 200;
constexpr int kH = 100;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

//! Pixel centre of a drawing point.
double px(double x) { return 2.0 * x; }
double py(double y) { return kH - 2.0 * y; }

double distanceToSegment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

class DrawToDcTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  void SetUp() override {
    ASSERT_TRUE(m_dib.Create(kW, kH));
    m_dib.GetDC()->FillSolidRect(0, 0, kW, kH, RGB(1, 2, 3));
  }

  KcDbObjectId add(KcDbEntity* entity, int colour) {
    KcCmColor c;
    c.setColorIndex(static_cast<std::int16_t>(colour));
    entity->setColor(c);
    return kvtest::appendEntity(db()->modelSpace(), entity);
  }

  KcDbObjectId addFrozenLayer() { return kvtest::makeLayer(*db(), u"Frozen", true); }

  //! Whether a pixel of colour `c` lies within `r` pixels of (x, y).
  bool colourNear(double x, double y, COLORREF c, int r = 1) const {
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        if (m_dib.Pixel(static_cast<int>(std::floor(x)) + dx, static_cast<int>(std::floor(y)) + dy) == c) {
          return true;
        }
      }
    }
    return false;
  }

  //! The pixels that are not `background` and lie farther than 1.5 pixels from every shape.
  int straysFrom(COLORREF background, const std::function<double(double, double)>& distance) const {
    int strays = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (m_dib.Pixel(x, y) != background && distance(x + 0.5, y + 0.5) > 1.5) {
          ++strays;
        }
      }
    }
    return strays;
  }

  int count(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        n += m_dib.Pixel(x, y) == c ? 1 : 0;
      }
    }
    return n;
  }

  KcDbDatabase* db() { return m_doc.DataBase(); }

  KvDocArx m_doc;
  KvDIBSectionDC m_dib;
};

}  // namespace

TEST_F(DrawToDcTest, ChosenEntitiesArePaintedWhereTheirGeometryIs) {
  const KcDbObjectId line = add(new KcDbLine(KcGePoint3d(10, 10, 0), KcGePoint3d(90, 10, 0)), 1);
  const KcDbObjectId circle = add(new KcDbCircle(KcGePoint3d(50, 30, 0), KcGeVector3d(0, 0, 1), 12.0), 5);
  auto* hidden = new KcDbLine(KcGePoint3d(10, 45, 0), KcGePoint3d(90, 45, 0));
  hidden->setLayer(addFrozenLayer());
  const KcDbObjectId frozen = add(hidden, 3);
  add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0)), 3);  // not in the list

  KcArray<KcDbObjectId> ids;
  ids.append(line);
  ids.append(circle);
  ids.append(frozen);
  const std::uint32_t white = kWhite;
  ASSERT_TRUE(Kv::DrawEnitysToDc(ids, kW, kH, 0, 0, 100, 50, m_dib.GetDC(), db(), &white));

  // Along both shapes (dense sampling) their colour is found; nothing is painted away from them and
  // the frozen line and the entity outside the list leave no green.
  for (int i = 0; i <= 40; ++i) {
    const double x = 10 + 80.0 * i / 40;
    EXPECT_TRUE(colourNear(px(x), py(10), kRed)) << "line at x " << x;
  }
  for (int i = 0; i < 72; ++i) {
    const double a = 2 * std::numbers::pi * i / 72;
    EXPECT_TRUE(colourNear(px(50 + 12 * std::cos(a)), py(30 + 12 * std::sin(a)), kBlue)) << "circle at " << i;
  }
  EXPECT_EQ(straysFrom(kWhite,
                       [](double x, double y) {
                         const double toLine = distanceToSegment(x, y, px(10), py(10), px(90), py(10));
                         const double toCircle = std::fabs(std::hypot(x - px(50), y - py(30)) - 24.0);
                         return std::min(toLine, toCircle);
                       }),
            0);
  EXPECT_EQ(count(kGreen), 0);
  // The whole area took the background.
  EXPECT_EQ(m_dib.Pixel(0, 0), kWhite);
  EXPECT_EQ(m_dib.Pixel(kW - 1, kH - 1), kWhite);
}

TEST_F(DrawToDcTest, OneEntityIsPaintedDirectlyAndFilledWhateverTheFillMode) {
  ASSERT_TRUE(db()->GetImp()->SysVar()->SetSysVar(u"FILLMODE", std::int32_t{0}, false));
  auto* hatch = new KcDbHatch;
  hatch->setPattern(KcDbHatch::kPreDefined, u"SOLID");
  KcArray<KcGePoint2d> square;
  for (auto [x, y] : {std::pair{20.0, 10.0}, {60.0, 10.0}, {60.0, 40.0}, {20.0, 40.0}}) {
    square.append(KcGePoint2d(x, y));
  }
  ASSERT_EQ(hatch->appendLoop(KcDbHatch::kExternal, square, KcArray<double>()), Kcad::eOk);
  const KcDbObjectId hatchId = add(hatch, 1);
  {
    KcDbObjectPointer<KcDbHatch> open(hatchId, KcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    const std::uint32_t white = kWhite;
    ASSERT_TRUE(Kv::DrawEntityToDcImp(open.object(), kW, kH, m_dib.GetDC(), db(), &white, 0, 0, 100, 50));
  }
  // Inside the square (two pixels in from its edges) every pixel is red; outside none is.
  int insideRed = 0, inside = 0, outsideRed = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const bool in = cx > px(20) + 2 && cx < px(60) - 2 && cy > py(40) + 2 && cy < py(10) - 2;
      const bool out = cx < px(20) - 2 || cx > px(60) + 2 || cy < py(40) - 2 || cy > py(10) + 2;
      if (in) {
        ++inside;
        insideRed += m_dib.Pixel(x, y) == kRed ? 1 : 0;
      } else if (out) {
        outsideRed += m_dib.Pixel(x, y) == kRed ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(insideRed, inside);
  EXPECT_EQ(outsideRed, 0);

  // An entity on a frozen layer is still painted when it is handed over itself.
  auto* line = new KcDbLine(KcGePoint3d(0, 25, 0), KcGePoint3d(100, 25, 0));
  line->setLayer(addFrozenLayer());
  const KcDbObjectId lineId = add(line, 5);
  KcDbObjectPointer<KcDbLine> open(lineId, KcDb::kForRead);
  ASSERT_TRUE(Kv::DrawEntityToDc(open.object(), kW, kH, 0, 0, 100, 50, m_dib.GetDC(), db(), nullptr));
  EXPECT_TRUE(colourNear(px(50), py(25), kBlue));
}

TEST_F(DrawToDcTest, TheDatabaseIsTheActiveDocumentsWhenNoneIsGiven) {
  add(new KcDbLine(KcGePoint3d(10, 25, 0), KcGePoint3d(90, 25, 0)), 1);
  KcArray<KcDbObjectId> empty;
  KvDocBase* before = Kv::ActiveDoc();
  Kv::SetActiveDoc(nullptr);
  ASSERT_EQ(Kv::ActiveDoc(), nullptr);
  // No active document: false, and the device context keeps its pixels.
  EXPECT_FALSE(Kv::DrawEnitysToDcImp(m_dib.GetDC(), nullptr, empty, kW, kH, nullptr, 0, 0, 100, 50));
  EXPECT_EQ(count(RGB(1, 2, 3)), kW * kH);
  Kv::SetActiveDoc(&m_doc);
  // An empty list paints the kernel's default background and nothing else.
  ASSERT_TRUE(Kv::DrawEnitysToDcImp(m_dib.GetDC(), nullptr, empty, kW, kH, nullptr, 0, 0, 100, 50));
  EXPECT_EQ(count(KvViewData().GetBkColor()), kW * kH);
  Kv::SetActiveDoc(before);
}
