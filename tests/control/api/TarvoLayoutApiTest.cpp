// The layout and viewport members against a control's drawing: layouts made once and deleted with
// their paper block, viewports whose view shows the whole model area (checked against the fitted
// scale computed here), turned model rectangles, and the dimension-mark layer and text style.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/more-entities/KcDbViewport.h"

#include "kernel/core/KvDocBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

class TarvoLayoutApiTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_doc = std::make_unique<COcxDoc>(&m_control);
    m_control.SetDocument(m_doc.get());
  }
  void TearDown() override {
    m_control.SetDocument(nullptr);
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }
  KcDbDatabase* db() const { return m_doc->DataBase(); }

  //! The entities of the block record `id`, in order.
  static std::vector<KcDbObjectId> entitiesOf(const KcDbObjectId& id) {
    std::vector<KcDbObjectId> ids;
    KcDbObjectPointer<KcDbBlockTableRecord> block(id, KcDb::kForRead);
    KcDbBlockTableRecordIterator* it = nullptr;
    if (block.openStatus() != Kcad::eOk || block->newIterator(it) != Kcad::eOk) {
      return ids;
    }
    for (; !it->done(); it->step()) {
      KcDbObjectId entity;
      it->getEntityId(entity);
      ids.push_back(entity);
    }
    delete it;
    return ids;
  }
  static KcDbObjectId blockOf(const KcDbObjectId& layoutId) {
    KcDbObjectPointer<KcDbLayout> layout(layoutId, KcDb::kForRead);
    return layout.openStatus() == Kcad::eOk ? layout->getBlockTableRecordId() : KcDbObjectId();
  }

  COcxDlg m_control;
  std::unique_ptr<COcxDoc> m_doc;
};

TEST_F(TarvoLayoutApiTest, ANewLayoutHasItsPaperBlockWithOneSwitchedOffViewportAndIsMadeOnce) {
  EXPECT_TRUE(Tarvo::CreateLayout(&m_control, CString()).isNull());
  const KcDbObjectId id = Tarvo::CreateLayout(&m_control, u"Sheet A");
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(KvxDbgUtils::getLayoutId(db(), u"Sheet A"), id);
  const KcDbObjectId block = blockOf(id);
  const std::vector<KcDbObjectId> inside = entitiesOf(block);
  ASSERT_EQ(inside.size(), 1u);
  {
    KcDbObjectPointer<KcDbViewport> first(inside[0], KcDb::kForRead);
    ASSERT_EQ(first.openStatus(), Kcad::eOk);
    EXPECT_FALSE(first->isOn());
    EXPECT_FALSE(first->isValid());
    EXPECT_DOUBLE_EQ(first->width(), 100.0);
    EXPECT_DOUBLE_EQ(first->height(), 100.0);
    EXPECT_EQ(first->centerPoint(), KcGePoint3d(50, 50, 0));
    EXPECT_DOUBLE_EQ(first->viewHeight(), 100.0);
  }

  // The same name again: the same layout, nothing added.
  EXPECT_EQ(Tarvo::CreateLayout(&m_control, u"Sheet A"), id);
  EXPECT_EQ(entitiesOf(block).size(), 1u);
}

TEST_F(TarvoLayoutApiTest, DeletingTheCurrentLayoutLeavesModelSpaceCurrentAndModelSpaceStays) {
  const KcDbObjectId id = Tarvo::CreateLayout(&m_control, u"Plot");
  ASSERT_FALSE(id.isNull());
  const KcDbObjectId block = blockOf(id);
  KcDbLayoutManager manager;
  manager.setDatabase(db());
  const KcDbObjectId model = manager.currentLayoutId();
  ASSERT_EQ(manager.setCurrentLayoutId(id), Kcad::eOk);

  EXPECT_TRUE(Tarvo::DeleteLayout(&m_control, u"Plot"));
  EXPECT_EQ(manager.currentLayoutId(), model);
  EXPECT_TRUE(KvxDbgUtils::getLayoutId(db(), u"Plot").isNull());
  KcDbObjectPointer<KcDbBlockTableRecord> gone(block, KcDb::kForRead);
  EXPECT_NE(gone.openStatus(), Kcad::eOk) << "the paper block is erased";
  EXPECT_FALSE(Tarvo::DeleteLayout(&m_control, u"Plot"));

  CString modelName;
  {
    KcDbObjectPointer<KcDbLayout> modelLayout(model, KcDb::kForRead);
    ASSERT_EQ(modelLayout.openStatus(), Kcad::eOk);
    modelName = modelLayout->getLayoutConstName();
  }
  EXPECT_FALSE(Tarvo::DeleteLayout(&m_control, modelName));
  EXPECT_FALSE(KvxDbgUtils::getLayoutId(db(), modelName).isNull());
}

TEST_F(TarvoLayoutApiTest, AViewportShowsTheWholeModelArea) {
  const KcDbObjectId layout = Tarvo::CreateLayout(&m_control, u"V");
  KcDbObjectPointer<KcDbBlockTableRecord> paper(blockOf(layout), KcDb::kForWrite);
  ASSERT_EQ(paper.openStatus(), Kcad::eOk);
  struct Case {
    KcGePoint3d p1, p2, m1, m2;
    double viewHeight;
  };
  const Case cases[] = {
      {{0, 0, 0}, {200, 100, 0}, {0, 0, 0}, {100, 100, 0}, 100},
      {{0, 0, 0}, {200, 100, 0}, {0, 0, 0}, {400, 100, 0}, 200},
      {{300, 50, 0}, {100, 250, 0}, {-5, 7, 0}, {15, 3, 0}, 20},
  };
  for (const Case& c : cases) {
    const KcDbObjectId id = Tarvo::CreateViewport1(c.p1, c.p2, c.m1, c.m2, paper.object(), nullptr);
    KcDbObjectPointer<KcDbViewport> viewport(id, KcDb::kForRead);
    ASSERT_EQ(viewport.openStatus(), Kcad::eOk);
    EXPECT_NEAR(viewport->viewHeight(), c.viewHeight, 1e-9);
    // Independently: the view's width on the model side is view height x paper width / paper height;
    // both model sides fit and one of them exactly.
    const double w = std::fabs(c.p2.x - c.p1.x), h = std::fabs(c.p2.y - c.p1.y);
    const double mw = std::fabs(c.m2.x - c.m1.x), mh = std::fabs(c.m2.y - c.m1.y);
    const double viewWidth = viewport->viewHeight() * w / h;
    EXPECT_GE(viewWidth + 1e-9, mw);
    EXPECT_GE(viewport->viewHeight() + 1e-9, mh);
    EXPECT_TRUE(std::fabs(viewWidth - mw) < 1e-9 || std::fabs(viewport->viewHeight() - mh) < 1e-9);
    EXPECT_EQ(viewport->centerPoint(), KcGePoint3d((c.p1.x + c.p2.x) / 2, (c.p1.y + c.p2.y) / 2, 0));
    EXPECT_EQ(viewport->viewTarget(), KcGePoint3d((c.m1.x + c.m2.x) / 2, (c.m1.y + c.m2.y) / 2, 0));
    EXPECT_TRUE(viewport->isOn());
    EXPECT_DOUBLE_EQ(viewport->twistAngle(), 0.0);
  }
  // Zero sizes on either side place nothing.
  const size_t before = entitiesOf(paper->objectId()).size();
  EXPECT_TRUE(Tarvo::CreateViewport1({0, 0, 0}, {0, 10, 0}, {0, 0, 0}, {1, 1, 0}, paper.object(), nullptr).isNull());
  EXPECT_TRUE(Tarvo::CreateViewport1({0, 0, 0}, {10, 10, 0}, {0, 0, 0}, {1, 0, 0}, paper.object(), nullptr).isNull());
  EXPECT_EQ(entitiesOf(paper->objectId()).size(), before);
}

TEST_F(TarvoLayoutApiTest, AClippedViewportIsBorderedByItsPolyline) {
  const KcDbObjectId layout = Tarvo::CreateLayout(&m_control, u"Clip");
  KcDbObjectPointer<KcDbBlockTableRecord> paper(blockOf(layout), KcDb::kForWrite);
  ASSERT_EQ(paper.openStatus(), Kcad::eOk);
  KcArray<KcGePoint3d> clip;
  clip.append(KcGePoint3d(0, 0, 0));
  clip.append(KcGePoint3d(40, 0, 0));
  clip.append(KcGePoint3d(20, 30, 0));
  const KcDbObjectId id = Tarvo::CreateViewport1({0, 0, 0}, {40, 30, 0}, {0, 0, 0}, {4, 3, 0}, paper.object(), &clip);
  KcDbObjectPointer<KcDbViewport> viewport(id, KcDb::kForRead);
  ASSERT_EQ(viewport.openStatus(), Kcad::eOk);
  EXPECT_EQ(viewport->visibility(), KcDb::kInvisible);
  EXPECT_TRUE(viewport->isNonRectClipOn());
  KcDbObjectPointer<KcDbPolyline> outline(viewport->nonRectClipEntityId(), KcDb::kForRead);
  ASSERT_EQ(outline.openStatus(), Kcad::eOk);
  EXPECT_TRUE(outline->isClosed());
  ASSERT_EQ(outline->numVerts(), 3u);
  KcGePoint2d third;
  outline->getPointAt(2, third);
  EXPECT_EQ(third, KcGePoint2d(20, 30));
}

TEST_F(TarvoLayoutApiTest, ATurnedModelRectangleGivesTheOppositeTwist) {
  const KcDbObjectId layout = Tarvo::CreateLayout(&m_control, u"Turned");
  KcDbObjectPointer<KcDbBlockTableRecord> paper(blockOf(layout), KcDb::kForWrite);
  ASSERT_EQ(paper.openStatus(), Kcad::eOk);
  const double degree = std::numbers::pi / 180;
  for (const double turn : {0.0, 30.0, 135.0}) {
    // A 60 x 20 rectangle: D - A along the turned x axis, B - A along the turned y axis.
    const KcGePoint3d a(10, 5, 0);
    const KcGeVector3d along(std::cos(turn * degree), std::sin(turn * degree), 0);
    const KcGeVector3d across(-along.y, along.x, 0);
    const KcGePoint3d d = a + along * 60, b = a + across * 20, c = a + along * 60 + across * 20;
    const KcDbObjectId id = Tarvo::CreateViewport2({100, 100, 0}, 120, a, b, c, d, paper.object());
    KcDbObjectPointer<KcDbViewport> viewport(id, KcDb::kForRead);
    ASSERT_EQ(viewport.openStatus(), Kcad::eOk) << turn;
    double twist = viewport->twistAngle() + turn * degree;
    twist = std::remainder(twist, 2 * std::numbers::pi);
    EXPECT_NEAR(twist, 0.0, 1e-9) << turn;
    EXPECT_NEAR(viewport->height(), 120.0 * 20 / 60, 1e-9) << turn;
    EXPECT_NEAR(viewport->viewHeight(), 20.0, 1e-9) << turn;
    EXPECT_TRUE(viewport->viewTarget().isEqualTo(KcGePoint3d(a.x + (c.x - a.x) / 2, a.y + (c.y - a.y) / 2, 0)));
  }
  EXPECT_TRUE(
      Tarvo::CreateViewport2({0, 0, 0}, 0.0, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, paper.object()).isNull());
}

TEST_F(TarvoLayoutApiTest, ViewportsWithoutABlockNeedAPaperSpaceAndModelSpaceIsTheDefault) {
  Kv::SetActiveDoc(nullptr);
  EXPECT_TRUE(Tarvo::IsModelSpace(nullptr));
  EXPECT_TRUE(Tarvo::IsModelSpace(&m_control));
  Kv::SetActiveDoc(m_doc.get());
  EXPECT_TRUE(Tarvo::CreateViewport1({0, 0, 0}, {10, 10, 0}, {0, 0, 0}, {1, 1, 0}, nullptr, nullptr).isNull())
      << "model space takes no viewport";
  Kv::SetActiveDoc(nullptr);
}

TEST_F(TarvoLayoutApiTest, DimensionMarkLayerAndTextStyleAreMadeOnce) {
  const KcDbObjectId layer = Tarvo::getKvDimLayerId(db());
  ASSERT_FALSE(layer.isNull());
  EXPECT_EQ(Tarvo::getKvDimLayerId(db()), layer);
  {
    KcDbObjectPointer<KcDbLayerTableRecord> record(layer, KcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    EXPECT_EQ(record->color().colorIndex(), 1);
    const XCHAR* name = nullptr;
    record->getName(name);
    EXPECT_EQ(CString(name), CString(u"KvDimLayer"));
  }
  for (const bool show : {false, true}) {
    Tarvo::showKvDimLayer(show, db());
    KcDbObjectPointer<KcDbLayerTableRecord> record(layer, KcDb::kForRead);
    EXPECT_EQ(record->isOff(), !show);
  }
  const KcDbObjectId style = Tarvo::getKvDimTextStyle(db());
  EXPECT_EQ(Tarvo::getKvDimTextStyle(db()), style);
  KcDbObjectPointer<KcDbTextStyleTableRecord> record(style, KcDb::kForRead);
  ASSERT_EQ(record.openStatus(), Kcad::eOk);
  const XCHAR* font = nullptr;
  const XCHAR* name = nullptr;
  record->fileName(font);
  record->getName(name);
  EXPECT_EQ(CString(font), CString(u"txt.shx"));
  EXPECT_EQ(CString(name), CString(u"MyDimText"));
  // (The big font "hztxt.shx" is kept by the record only where the font manager can load it.)
}

}  // namespace
