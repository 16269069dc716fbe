// A paper layout shown by a document: its sheet is placed from the plot settings around the drawing
// and its view record zoomed to drawing and sheet. The expected numbers are worked out here by
// turning the paper rectangle with a real rotation and mapping it with the plot scale, not with the
// margin shuffling the library does.
#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutBackground.h"
#include "drawing/database/KcDbLayoutImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvLayoutViewport.h"
#include "drawing/database/KvLayoutViewportComposite.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewData.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

class LayoutSheetPlacementTest : public ::testing::Test {
 public:
  struct Plot {
    double paperW = 297;
    double paperH = 210;
    double left = 10, bottom = 20, right = 30, top = 40;  // printable area's distances from the edges
    int rotation = 0;
    int plotType = 4;
    double stdScale = 1.0;
    int units = 1;
    double windowX = 0, windowY = 0;
  };

 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  //! A paper layout whose block holds a line from (x0, y0) to (x1, y1) (none when `empty`); its
  //! component (and so its display) is made last.
  KvLayoutViewportComponent* addLayout(const Plot& plot, double x0, double y0, double x1, double y1,
                                       bool empty = false) {
    KcDbDatabase* db = m_doc.DataBase();
    CString blockName;
    blockName.Format(u"*Paper_Space%d", m_count);
    const KcDbObjectId blockId = kvtest::makeBlock(*db, blockName.GetString());
    if (!empty) {
      kvtest::appendEntity(blockId, new KcDbLine(KcGePoint3d(x0, y0, 0), KcGePoint3d(x1, y1, 0)));
    }
    auto* layout = new KcDbLayout;
    CString name;
    name.Format(u"Sheet%d", m_count++);
    layout->setLayoutName(name);
    EXPECT_EQ(layout->addToLayoutDict(db, blockId), Kcad::eOk);
    layout->setPlotPaperSize(plot.paperW, plot.paperH);
    layout->setPlotPaperMargins(plot.left, plot.bottom, plot.right, plot.top);
    layout->setPlotRotation(static_cast<KcDbPlotSettings::PlotRotation>(plot.rotation));
    layout->setPlotType(static_cast<KcDbPlotSettings::PlotType>(plot.plotType));
    layout->setUseStandardScale(true);
    layout->setStdScale(plot.stdScale);
    layout->setPlotPaperUnits(static_cast<KcDbPlotSettings::PlotPaperUnits>(plot.units));
    layout->setPlotWindowArea(plot.windowX, plot.windowY, plot.windowX + 1, plot.windowY + 1);
    const KcDbObjectId layoutId = layout->objectId();
    layout->close();
    return KcDbLayoutImp::GetViewprotComponent(layoutId);
  }

  KvDocArx m_doc;
  int m_count = 0;
};

//! origin x, y, width, height, left, right, top, bottom.
using Sheet = std::array<double, 8>;

Sheet sheetOf(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbLayoutBackground> sheet(id, KcDb::kForRead);
  EXPECT_EQ(sheet.openStatus(), Kcad::eOk);
  if (sheet.openStatus() != Kcad::eOk) {
    return {};
  }
  return {sheet->origin().x,   sheet->origin().y,    sheet->width(),     sheet->height(),
          sheet->leftMargin(), sheet->rightMargin(), sheet->topMargin(), sheet->bottomMargin()};
}

//! The sheet the plot settings describe, by turning the paper and its printable area about the
//! origin by rotation x 90 degrees anticlockwise, scaling to drawing units and moving the printable
//! area's lower-left corner onto (cornerX, cornerY).
Sheet expectedSheet(const LayoutSheetPlacementTest::Plot& p, double cornerX, double cornerY) {
  const double angle = p.rotation >= 1 && p.rotation <= 3 ? p.rotation * std::numbers::pi / 2 : 0.0;
  double factor = std::fabs(p.stdScale) < 1e-5 ? p.stdScale : 1.0 / p.stdScale;
  if (factor < 1e-6) {
    factor = 1.0;
  }
  if (p.units == 0) {
    factor /= 25.4;
  }
  auto box = [&](double x0, double y0, double x1, double y1) {
    std::array<double, 4> out = {1e300, 1e300, -1e300, -1e300};
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
      const double rx = x * std::cos(angle) - y * std::sin(angle);
      const double ry = x * std::sin(angle) + y * std::cos(angle);
      out = {std::min(out[0], rx), std::min(out[1], ry), std::max(out[2], rx), std::max(out[3], ry)};
    }
    return out;
  };
  const auto paper = box(0, 0, p.paperW, p.paperH);
  const auto print = box(p.left, p.bottom, p.paperW - p.right, p.paperH - p.top);
  auto mapX = [&](double x) { return (x - print[0]) * factor + cornerX; };
  auto mapY = [&](double y) { return (y - print[1]) * factor + cornerY; };
  return {mapX(paper[0]),
          mapY(paper[1]),
          (paper[2] - paper[0]) * factor,
          (paper[3] - paper[1]) * factor,
          (print[0] - paper[0]) * factor,
          (paper[2] - print[2]) * factor,
          (paper[3] - print[3]) * factor,
          (print[1] - paper[1]) * factor};
}

void expectSheet(const Sheet& got, const Sheet& want, const std::string& label) {
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i], want[i], 1e-9 * std::max(1.0, std::fabs(want[i]))) << label << " item " << i;
  }
}

//! The view record's width, height and centre.
std::array<double, 4> viewOf(KvLayoutViewportComponent* component) {
  KcDbObjectPointer<KcDbAbstractViewTableRecord> view(component->ActiveViewRecordId(), KcDb::kForRead);
  EXPECT_EQ(view.openStatus(), Kcad::eOk);
  if (view.openStatus() != Kcad::eOk) {
    return {};
  }
  return {view->width(), view->height(), view->centerPoint().x, view->centerPoint().y};
}

}  // namespace

TEST_F(LayoutSheetPlacementTest, SheetFollowsThePlotSettingsAndTheViewShowsSheetAndDrawing) {
  // The drawing: a line from (100, 50) to (400, 250).
  const double bx0 = 100, by0 = 50, bx1 = 400, by1 = 250;
  struct Case {
    const char* label;
    LayoutSheetPlacementTest::Plot plot;
  };
  auto plot = [](int rotation, int type, double scale, int units, double wx, double wy) {
    LayoutSheetPlacementTest::Plot p;
    p.rotation = rotation;
    p.plotType = type;
    p.stdScale = scale;
    p.units = units;
    p.windowX = wx;
    p.windowY = wy;
    return p;
  };
  const Case cases[] = {
      {"layout plot at its window", plot(0, 4, 1.0, 1, 7, 3)},
      {"quarter turn", plot(1, 4, 1.0, 1, 0, 0)},
      {"half turn", plot(2, 4, 1.0, 1, 0, 0)},
      {"three quarters", plot(3, 4, 1.0, 1, -5, 8)},
      {"1:100", plot(0, 4, 0.01, 1, 0, 0)},
      {"2:1 in inches", plot(1, 4, 2.0, 0, 0, 0)},
      {"standard scale 0 is 1:1", plot(0, 4, 0.0, 1, 0, 0)},
      {"window plot starts at the drawing", plot(3, 1, 0.5, 1, 1000, 1000)},
      {"extents plot", plot(1, 5, 1.0, 1, 0, 0)},
      {"display plot", plot(0, 0, 0.1, 1, 0, 0)},
  };
  for (const Case& c : cases) {
    KvLayoutViewportComponent* component = addLayout(c.plot, bx0, by0, bx1, by1);
    ASSERT_NE(component, nullptr) << c.label;
    ASSERT_NE(component->DisplayHandle(), nullptr) << c.label;
    Sheet want;
    if (c.plot.plotType == 1) {
      want = expectedSheet(c.plot, bx0, by0);
    } else {
      want = expectedSheet(c.plot, c.plot.windowX, c.plot.windowY);
    }
    if (c.plot.plotType == 0 || c.plot.plotType == 5) {
      want[0] = bx0;
      want[1] = by0;
      want[2] = bx1 - bx0;
      want[3] = by1 - by0;
    }
    const Sheet got = sheetOf(component->LayoutBackgroundId());
    expectSheet(got, want, c.label);
    // The view: the drawing and the sheet with a tenth of its size around it.
    const double x0 = std::min(bx0, want[0] - 0.1 * want[2]);
    const double y0 = std::min(by0, want[1] - 0.1 * want[3]);
    const double x1 = std::max(bx1, want[0] + 1.1 * want[2]);
    const double y1 = std::max(by1, want[1] + 1.1 * want[3]);
    // The display keeps its pixels square, so the record shows that window widened in one direction.
    const auto view = viewOf(component);
    EXPECT_GE(view[0], x1 - x0 - 1e-6) << c.label;
    EXPECT_GE(view[1], y1 - y0 - 1e-6) << c.label;
    EXPECT_TRUE(std::fabs(view[0] - (x1 - x0)) < 1e-6 || std::fabs(view[1] - (y1 - y0)) < 1e-6) << c.label;
    EXPECT_NEAR(view[2], (x0 + x1) / 2, 1e-6) << c.label;
    EXPECT_NEAR(view[3], (y0 + y1) / 2, 1e-6) << c.label;
    // A paper layout is painted on white while the sheet is drawn.
    KvViewData* data = KvDisplay::GetViewData(component->DisplayHandle());
    EXPECT_TRUE(data->IsPaperSpace());
    EXPECT_EQ(data->GetBkColor(), RGB(255, 255, 255));
  }
}

TEST_F(LayoutSheetPlacementTest, PaperWithoutUsableSizeFitsTheSheetToTheDrawing) {
  LayoutSheetPlacementTest::Plot p;
  p.paperW = 9.9;  // below 10 mm: no paper size
  p.paperH = 297;
  KvLayoutViewportComponent* component = addLayout(p, 0, 0, 200, 100);
  ASSERT_NE(component, nullptr);
  // A new sheet (297 x 210, margins 14, 14, 18, 18) fitted: its printable area 269 x 174 covers the
  // 200 x 100 drawing, meeting it left and right, and is centred on it.
  const double k = 269.0 / 200.0;
  const double w = 297 / k, h = 210 / k;
  expectSheet(sheetOf(component->LayoutBackgroundId()), {100 - w / 2, 50 - h / 2, w, h, 14 / k, 14 / k, 18 / k, 18 / k},
              "fitted");
}

TEST_F(LayoutSheetPlacementTest, EmptyLayoutsShowTheirSheetOrKeepTheirView) {
  Kv::SetDrawLayoutBackground(false);
  LayoutSheetPlacementTest::Plot p;
  KvLayoutViewportComponent* empty = addLayout(p, 0, 0, 0, 0, true);
  Kv::SetDrawLayoutBackground(true);
  ASSERT_NE(empty, nullptr);
  // The new sheet stays where it is; the view shows it with its tenth around.
  expectSheet(sheetOf(empty->LayoutBackgroundId()), {0, 0, 297, 210, 14, 14, 18, 18}, "untouched sheet");
  const auto view = viewOf(empty);
  EXPECT_NEAR(std::min(view[0] / (1.2 * 297), view[1] / (1.2 * 210)), 1.0, 1e-9);
  EXPECT_NEAR(view[2], 297 / 2.0, 1e-9);
  EXPECT_NEAR(view[3], 210 / 2.0, 1e-9);
  EXPECT_EQ(KvDisplay::GetViewData(empty->DisplayHandle())->GetBkColor(), Kv::GetLayoutBkColor());

  // An empty model space gets its display and keeps its view record as it was.
  KvLayoutViewportComponent* model = m_doc.GetModelSpaceViewprotComponent();
  ASSERT_NE(model, nullptr);
  const auto before = viewOf(model);
  ASSERT_TRUE(m_doc.CreateLayoutDisplay());
  EXPECT_NE(model->DisplayHandle(), nullptr);
  EXPECT_FALSE(KvDisplay::GetViewData(model->DisplayHandle())->IsPaperSpace());
  EXPECT_EQ(viewOf(model), before);
  // A second request changes nothing.
  KvDisplay* display = model->DisplayHandle();
  model->CreateDisplayHandle();
  EXPECT_EQ(model->DisplayHandle(), display);
}

namespace {

//! A component that answers its own ids and counts the displays asked of it.
class FakeComponent : public KvLayoutViewportComponent {
 public:
  FakeComponent(int n, std::vector<int>* made, int* deleted) : m_n(n), m_made(made), m_deleted(deleted) {}
  ~FakeComponent() override { ++*m_deleted; }
  void CreateDisplayHandle() override { m_made->push_back(m_n); }
  KvDisplay* DisplayHandle() override { return reinterpret_cast<KvDisplay*>(&m_n); }
  KcDbObjectId ActiveViewRecordId() override { return id(1); }
  KcDbObjectId LayoutBackgroundId() override { return id(2); }
  KcDbObjectId getBlockTableRecordId() override { return id(3); }
  KcDbObjectId CustomBackgroundId() override { return id(4); }
  KcDbObjectId GeLayoutId() override { return id(5); }
  KcDbObjectId id(int k) const {
    KcDbObjectId out;
    out.setFromOldId(m_n * 10 + k);
    return out;
  }

 private:
  int m_n;
  std::vector<int>* m_made;
  int* m_deleted;
};

class Composite : public KvLayoutViewportComposite {
 public:
  KcDbObjectId CustomBackgroundId() override { return KcDbObjectId::kNull; }
};

}  // namespace

TEST(LayoutViewportCompositeTest, ForwardsToTheActiveComponentAndOwnsTheList) {
  std::vector<int> made;
  int deleted = 0;
  {
    Composite all;
    EXPECT_EQ(all.DisplayHandle(), nullptr);
    EXPECT_TRUE(all.ActiveViewRecordId().isNull());
    EXPECT_TRUE(all.GeLayoutId().isNull());
    auto* a = new FakeComponent(1, &made, &deleted);
    auto* b = new FakeComponent(2, &made, &deleted);
    all.Add(a);
    all.Add(b);
    all.Add(a);  // held once
    all.CreateDisplayHandle();
    EXPECT_EQ(made, (std::vector<int>{1, 2}));
    EXPECT_TRUE(all.SetActive(b));
    EXPECT_EQ(all.DisplayHandle(), b->DisplayHandle());
    EXPECT_EQ(all.ActiveViewRecordId(), b->id(1));
    EXPECT_EQ(all.LayoutBackgroundId(), b->id(2));
    EXPECT_EQ(all.getBlockTableRecordId(), b->id(3));
    EXPECT_EQ(all.GeLayoutId(), b->id(5));
    int strangerDeleted = 0;
    FakeComponent stranger(3, &made, &strangerDeleted);
    EXPECT_FALSE(all.SetActive(&stranger));
    EXPECT_EQ(all.Active(), b);
  }
  EXPECT_EQ(deleted, 2);
}
