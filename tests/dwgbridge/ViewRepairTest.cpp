// The views around a transfer: the current view written into "*Active" before a write's viewport pass,
// the current viewport taking the view of "*Active" after a read (or fitted to the drawing without
// one), and the two viewports a paper layout without any gets.
#include "dwgbridge/KvOptDatabase.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbViewport.h"

#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbViewportTableRecord.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

using bridgetest::newKitDatabase;

// Each test puts known view values on one side, runs KvOptDatabase over the drawing pair and
// checks the other side. m_db is the program drawing and m_kit the kit drawing. The write and read
// tests run a whole transfer with Kc2Od or Od2Kc, while the last two call FixViewsAfterRead alone,
// on a program drawing they have prepared. Records are opened in inner blocks so that they are
// closed again before the transfer needs them. Googletest builds a new fixture for each test, so
// nothing carries over between them.
class BridgeViews : public ::testing::Test {
 protected:
  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = newKitDatabase();
  std::set<CString> m_loaded;

  // Asked for anew on each call instead of being kept, so it follows m_db when a test replaces the
  // drawing.
  KvDabebaseSystemVariable* variables() { return m_db->GetImp()->SysVar(); }

  KcDbObjectId modelSpace() {
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(m_db.get(), KcDb::kForRead);
    KcDbObjectId id;
    // EXPECT, because an ASSERT cannot be used in a function that returns a value. If the lookup
    // fails, the test is marked failed but runs on with the id as it stands.
    EXPECT_EQ(blocks->getAt(u"*Model_Space", id), Kcad::eOk);
    return id;
  }

  void addLine(const KcDbObjectId& block, const KcGePoint3d& from, const KcGePoint3d& to) {
    EXPECT_FALSE(kvtest::appendEntity(block, new KcDbLine(from, to)).isNull());
  }

  //! A paper layout `name` on a new "*Paper_Space<n>" block; the block's id.
  KcDbObjectId addPaperLayout(const XCHAR* name, int tab) {
    // The tab number also makes the block name, so tab 1 gives "*Paper_Space1". It must therefore
    // differ between the layouts of one drawing.
    CString blockName;
    blockName.Format(u"*Paper_Space%d", tab);
    const KcDbObjectId block = kvtest::makeBlock(*m_db, blockName);
    auto* layout = new KcDbLayout;
    layout->setLayoutName(name);
    layout->setTabOrder(tab);
    EXPECT_EQ(layout->addToLayoutDict(m_db.get(), block), Kcad::eOk);
    layout->close();
    return block;
  }

  //! The viewports of `block`, in the order they were added (by handle).
  std::vector<KcDbObjectId> viewportsOf(const KcDbObjectId& block) {
    std::vector<KcDbObjectId> found;
    KcDbObjectPointer<KcDbBlockTableRecord> record(block, KcDb::kForRead);
    KcDbBlockTableRecordIterator* it = nullptr;
    EXPECT_EQ(record->newIterator(it), Kcad::eOk);
    for (; it && !it->done(); it->step()) {
      KcDbObjectId id;
      it->getEntityId(id);
      // Opening the entity as a viewport is the filter: a line does not open as that class and is
      // passed over.
      KcDbObjectPointer<KcDbViewport> viewport(id, KcDb::kForRead);
      if (viewport.openStatus() == Kcad::eOk) {
        found.push_back(id);
      }
    }
    // newIterator hands over a raw pointer, which the caller has to delete.
    delete it;
    // Handles are compared so that the result does not depend on the direction in which the
    // iterator walks. The paper layout test relies on this: it expects different things of index 0
    // and index 1.
    std::sort(found.begin(), found.end(), [](const KcDbObjectId& a, const KcDbObjectId& b) {
      KcDbHandle ha;
      KcDbHandle hb;
      KcDbObjectPointer<KcDbObject>(a, KcDb::kForRead)->getAcDbHandle(ha);
      KcDbObjectPointer<KcDbObject>(b, KcDb::kForRead)->getAcDbHandle(hb);
      return ha < hb;
    });
    return found;
  }

  // The returned pointer keeps the record open for as long as it lives. A caller asking for
  // kForWrite should let go of it before running a transfer.
  OdDbViewportTableRecordPtr kitActive(OdDb::OpenMode mode = OdDb::kForRead) {
    OdDbSymbolTablePtr table = m_kit->getViewportTableId().safeOpenObject();
    return table->getAt(u"*Active").safeOpenObject(mode);
  }
};

TEST_F(BridgeViews, AWriteCarriesTheCurrentViewIntoActive) {
  {
    KcDbObjectPointer<KcDbAbstractViewTableRecord> current(variables()->GetCurViewportId(), KcDb::kForWrite);
    ASSERT_EQ(current.openStatus(), Kcad::eOk);
    current->setCenterPoint(KcGePoint2d(11.0, 22.0));
    // The target is away from the origin on purpose: with a target of (0, 0) the world centre and
    // the display centre would be the same numbers, and a missing conversion would go unnoticed.
    current->setTarget(KcGePoint3d(10.0, 20.0, 0.0));
    current->setViewDirection(KcGeVector3d(0.0, 0.0, 1.0));
    current->setViewTwist(0.0);
    current->setWidth(80.0);
    current->setHeight(0.0);
  }
  // The program side holds the grid switch and spacing as drawing variables, the kit side in the
  // viewport record. The write has to move them across: 1 becomes an enabled grid, and (3, 4, 0)
  // becomes increments of (3, 4).
  variables()->SetSysVar(KvDabebaseSystemVariable::kGRIDMODE, std::int32_t{1}, false);
  variables()->SetSysVar(KvDabebaseSystemVariable::kSNAPUNIT, KcGePoint3d(3.0, 4.0, 0.0), false);
  KcGeMatrix3d ucs;
  // A quarter turn about Z: X runs along world Y and Y along world -X. Swapped or default axes
  // would therefore show up in the checks below.
  ucs.setCoordSystem(KcGePoint3d(5.0, 6.0, 0.0), KcGeVector3d(0, 1, 0), KcGeVector3d(-1, 0, 0), KcGeVector3d(0, 0, 1));
  m_db->GetImp()->setUcsMatrix(ucs);

  KvOptDatabase write(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(write.Kc2Od());
  OdDbViewportTableRecordPtr active = kitActive();
  // The plan view's world centre (11, 22) seen from the target (10, 20) is (1, 2) on the display.
  EXPECT_NEAR(active->centerPoint().x, 1.0, 1e-9);
  EXPECT_NEAR(active->centerPoint().y, 2.0, 1e-9);
  EXPECT_EQ(active->target(), OdGePoint3d(0.0, 0.0, 0.0));
  EXPECT_DOUBLE_EQ(active->width(), 80.0);
  EXPECT_DOUBLE_EQ(active->height(), 0.001);  // a zero height is written as 0.001
  EXPECT_TRUE(active->isGridEnabled());
  EXPECT_EQ(active->gridIncrements(), OdGeVector2d(3.0, 4.0));
  OdGePoint3d origin;
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  active->getUcs(origin, xAxis, yAxis);
  EXPECT_EQ(origin, OdGePoint3d(5.0, 6.0, 0.0));
  EXPECT_TRUE(xAxis.isEqualTo(OdGeVector3d(0, 1, 0)));
  EXPECT_TRUE(yAxis.isEqualTo(OdGeVector3d(-1, 0, 0)));
}

TEST_F(BridgeViews, AReadGivesTheCurrentViewportTheViewOfActive) {
  {
    OdDbViewportTableRecordPtr active = kitActive(OdDb::kForWrite);
    // The opposite direction of the write test: display centre (1, 2) with target (10, 20) must
    // arrive as world centre (11, 22).
    active->setCenterPoint(OdGePoint2d(1.0, 2.0));
    active->setTarget(OdGePoint3d(10.0, 20.0, 0.0));
    active->setViewDirection(OdGeVector3d(0.0, 0.0, 1.0));
    active->setViewTwist(0.0);
    active->setWidth(80.0);
    active->setHeight(50.0);
    active->setGridEnabled(true);
    active->setGridIncrements(OdGeVector2d(2.0, 3.0));
    active->setUcs(OdGePoint3d(5.0, 6.0, 0.0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  }
  // Switched off first, so that the 1 found after the read can only have come from the grid flag
  // of "*Active".
  variables()->SetSysVar(KvDabebaseSystemVariable::kGRIDMODE, std::int32_t{0}, false);
  KvOptDatabase read(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(read.Od2Kc(m_loaded, 0));

  KcDbObjectPointer<KcDbAbstractViewTableRecord> current(variables()->GetCurViewportId(), KcDb::kForRead);
  ASSERT_EQ(current.openStatus(), Kcad::eOk);
  EXPECT_NEAR(current->centerPoint().x, 11.0, 1e-9);
  EXPECT_NEAR(current->centerPoint().y, 22.0, 1e-9);
  EXPECT_DOUBLE_EQ(current->width(), 80.0);
  EXPECT_DOUBLE_EQ(current->height(), 50.0);
  std::int32_t grid = 0;
  EXPECT_TRUE(variables()->GetSysVar(KvDabebaseSystemVariable::kGRIDMODE, grid));
  EXPECT_EQ(grid, 1);
  KcGePoint3d snap;
  EXPECT_TRUE(variables()->GetSysVar(KvDabebaseSystemVariable::kSNAPUNIT, snap));
  EXPECT_EQ(snap, KcGePoint3d(2.0, 3.0, 0.0));
  KcGePoint3d origin;
  KcGeVector3d xAxis;
  KcGeVector3d yAxis;
  // The kit record was given only an origin and two axes. The third must come out as X cross Y:
  // (0, 1, 0) x (-1, 0, 0) = (0, 0, 1).
  KcGeVector3d zAxis;
  m_db->GetImp()->getUcsMatrix().getCoordSystem(origin, xAxis, yAxis, zAxis);
  EXPECT_EQ(origin, KcGePoint3d(5.0, 6.0, 0.0));
  EXPECT_TRUE(xAxis.isEqualTo(KcGeVector3d(0, 1, 0)));
  EXPECT_TRUE(zAxis.isEqualTo(KcGeVector3d(0, 0, 1)));
}

TEST_F(BridgeViews, WithoutActiveTheCurrentViewportIsFittedToTheDrawing) {
  {
    // Erased from the program drawing, so the repair finds no named view to copy and has to fall
    // back on the extents.
    KcDbSymbolTableRecordPointer<KcDbViewportTableRecord> active(u"*Active", m_db.get(), KcDb::kForWrite);
    ASSERT_EQ(active.openStatus(), Kcad::eOk);
    active->erase(true);
  }
  // Flat extents: 10 wide, no height.
  addLine(modelSpace(), KcGePoint3d(-2.0, 7.0, 0.0), KcGePoint3d(8.0, 7.0, 0.0));
  KvOptDatabase read(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  // Called directly, since a whole Od2Kc would bring over the view of the kit drawing's own
  // "*Active".
  read.FixViewsAfterRead();
  KcDbObjectPointer<KcDbAbstractViewTableRecord> current(variables()->GetCurViewportId(), KcDb::kForRead);
  ASSERT_EQ(current.openStatus(), Kcad::eOk);
  // The line runs from x = -2 to 8 at y = 7: width 8 - (-2) = 10, centre (3, 7). Its height of 0
  // is raised to 0.001, the same floor as on a write.
  EXPECT_DOUBLE_EQ(current->width(), 10.0);
  EXPECT_DOUBLE_EQ(current->height(), 0.001);
  EXPECT_NEAR(current->centerPoint().x, 3.0, 1e-9);
  EXPECT_NEAR(current->centerPoint().y, 7.0, 1e-9);
}

TEST_F(BridgeViews, PaperLayoutsWithoutViewportsGetTwo) {
  struct Case {
    double width, height;  // model-space extents
    double viewHeight;
  };
  // The paper is 297 by 210, a ratio of about 1.41. Extents of 100 by 10 have ratio 10, so the
  // width decides: 100 * 210 / 297 is about 70.7. Extents of 10 by 100 have ratio 0.1, so their
  // own height of 100 is used.
  const Case cases[] = {
      {100.0, 10.0, 100.0 * 210.0 / 297.0},  // wider than the paper: the height follows the width
      {10.0, 100.0, 100.0},
      {0.0, 0.0, 1.0},  // no model-space extents
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // A new drawing for each case, as the layouts below reuse the same names and tab numbers and
    // the extents must not add up.
    m_db = std::make_unique<KcDbDatabase>(true, true);
    if (c.width > 0.0) {
      addLine(modelSpace(), KcGePoint3d(0.0, 0.0, 0.0), KcGePoint3d(c.width, c.height, 0.0));
    }
    const KcDbObjectId three = addPaperLayout(u"Three", 1);
    for (int i = 0; i < 3; ++i) {
      addLine(three, KcGePoint3d(i, 0, 0), KcGePoint3d(i, 1, 0));
    }
    // A line followed by a viewport: one existing viewport is enough for the repair to add none.
    const KcDbObjectId secondIsViewport = addPaperLayout(u"Framed", 2);
    addLine(secondIsViewport, KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
    EXPECT_FALSE(kvtest::appendEntity(secondIsViewport, new KcDbViewport).isNull());
    // Five lines and no viewport: this layout is left alone, although the one with three lines
    // gets two viewports. What a layout already holds thus matters, not just the lack of a
    // viewport.
    const KcDbObjectId five = addPaperLayout(u"Five", 3);
    for (int i = 0; i < 5; ++i) {
      addLine(five, KcGePoint3d(i, 0, 0), KcGePoint3d(i, 1, 0));
    }
    const KcDbObjectId empty = addPaperLayout(u"Empty", 4);

    KvOptDatabase read(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    read.FixViewsAfterRead();

    EXPECT_EQ(viewportsOf(secondIsViewport).size(), 1u);
    EXPECT_TRUE(viewportsOf(five).empty());
    EXPECT_EQ(viewportsOf(empty).size(), 2u);
    const std::vector<KcDbObjectId> added = viewportsOf(three);
    // ASSERT, because the checks below depend on which of exactly two viewports they look at.
    ASSERT_EQ(added.size(), 2u);
    for (std::size_t i = 0; i < added.size(); ++i) {
      KcDbObjectPointer<KcDbViewport> viewport(added[i], KcDb::kForRead);
      ASSERT_EQ(viewport.openStatus(), Kcad::eOk);
      // The two differ only here: the one added first reports itself as not valid, the second as
      // valid.
      EXPECT_EQ(viewport->isValid(), i == 1);
      EXPECT_TRUE(viewport->isOn());
      EXPECT_DOUBLE_EQ(viewport->width(), 297.0);
      EXPECT_DOUBLE_EQ(viewport->height(), 210.0);
      // Half of 297 by 210, so the viewport covers the whole sheet with its lower left corner at
      // the origin.
      EXPECT_EQ(viewport->centerPoint(), KcGePoint3d(148.5, 105.0, 0.0));
      EXPECT_NEAR(viewport->viewHeight(), c.viewHeight, 1e-9);
      // The view looks at the middle of the model-space extents, (50, 5) in the first case, and at
      // (0, 0) when model space is empty.
      EXPECT_NEAR(viewport->viewCenter().x, c.width / 2.0, 1e-9);
      EXPECT_NEAR(viewport->viewCenter().y, c.height / 2.0, 1e-9);
    }
  }
}

}  // namespace
