// Proxy entity: owned entities added to the database, drawn unless their layer is off or frozen,
// measured, transformed, recoloured and exploded; the foreign-class data and what each filer carries.
#include "tests/drawing/more-entities/FilerRoundTrip.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Checks that a proxy entity passes drawing, measuring, moving, recolouring and exploding on to
// the lines it owns. Two tests start from makeProxy, which returns the proxy's id and fills in the
// ids of its two lines; the other two use proxies on the stack that belong to no database.
// GoogleTest builds a new fixture object per test, so m_db never carries entities over from one
// test to the next. Objects in it are reached by id through scoped pointers, and a block has to
// end before the same object is opened in another mode.
class ProxyEntityTest : public ::testing::Test {
 protected:
  // Runs once, before the first test; looking a class up by its file id depends on this
  // registration.
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcDbObjectId addLayer(const XCHAR* name, bool frozen) { return kvtest::makeLayer(m_db, name, frozen); }

  //! A proxy in model space owning a line (0,0)-(4,2) and a line (10,-3)-(12,5) on a frozen layer.
  KcDbObjectId makeProxy(std::vector<KcDbObjectId>& owned) {
    const KcDbObjectId frozen = addLayer(u"Cold", true);
    const KcDbObjectId proxyId = kvtest::appendEntity(m_db.modelSpace(), new KcDbProxyEntity);
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForWrite);
    // EXPECT rather than ASSERT, because fatal GoogleTest assertions compile only in functions
    // that return void.
    EXPECT_EQ(proxy.openStatus(), Kcad::eOk);
    auto* a = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(4, 2, 0));
    EXPECT_EQ(proxy->GetProxyImp()->AddEnt(a), Kcad::eOk);
    // The line is still open after AddEnt, so it is closed by hand here; the tests open it again
    // by id.
    a->close();
    auto* b = new KcDbLine(KcGePoint3d(10, -3, 0), KcGePoint3d(12, 5, 0));
    b->setLayer(frozen);
    EXPECT_EQ(proxy->GetProxyImp()->AddEnt(b), Kcad::eOk);
    b->close();
    // The ids come back in the order of adding: owned[0] is the visible line and owned[1] the one
    // on the frozen layer. The tests index by this order.
    proxy->GetEnttityIds(owned);
    return proxyId;
  }

  KcDbDatabase m_db;
};

TEST_F(ProxyEntityTest, RegistersWithItsFileId) {
  EXPECT_EQ(ArxData::current()->classHierarchy()->findByFileId(43), KcDbProxyEntity::desc());
  KcDbProxyEntity proxy;
  CString name;
  std::int16_t id = 0;
  // With no foreign class data set, the proxy reports its own class name and file id.
  proxy.GetProxyImp()->GetProxyClass(name, id);
  EXPECT_EQ(name, CString(u"KcDbProxyEntity"));
  EXPECT_EQ(id, 43);
}

TEST_F(ProxyEntityTest, OwnedEntitiesDrawMeasureTransformAndExplode) {
  std::vector<KcDbObjectId> owned;
  const KcDbObjectId proxyId = makeProxy(owned);
  // Fatal, because the blocks below index owned[0] and owned[1].
  ASSERT_EQ(owned.size(), 2u);
  {
    KcDbObjectPointer<KcDbLine> line(owned[0], KcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Kcad::eOk);
    EXPECT_EQ(line->ownerId(), proxyId);
  }
  {
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForRead);
    GraphUnitOptRecorder builder;
    EntityWorldDrawOption option(&builder, &m_db);
    EXPECT_TRUE(proxy->worldDraw(option.GetWorldDraw()));
    // Only the first line: the one on the frozen layer is not drawn.
    EXPECT_EQ(builder.Text(), "Line3d (0,0,0) (4,2,0) col=255,255,255 lw=0 order=0/0\n");

    KcDbExtents box;
    ASSERT_EQ(proxy->getGeomExtents(box), Kcad::eOk);
    // x = 0 comes from the first line and y = -3 from the frozen one; without the frozen line the
    // corner would be (0,0).
    EXPECT_TRUE(box.minPoint() == KcGePoint3d(0, -3, 0)) << "the frozen line still counts";
    EXPECT_TRUE(box.maxPoint() == KcGePoint3d(12, 5, 0));

    KcArray<void*> pieces;
    ASSERT_EQ(proxy->explode(pieces), Kcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    for (int i = 0; i < 2; ++i) {
      // explode returns untyped pointers to new entities that the caller must delete, so a
      // unique_ptr takes over the piece before anything is checked.
      std::unique_ptr<KcDbEntity> piece(static_cast<KcDbEntity*>(pieces[i]));
      const KcDbLine* line = KcDbLine::cast(piece.get());
      ASSERT_NE(line, nullptr);
      EXPECT_TRUE(line->objectId().isNull()) << "a copy in no database";
    }
  }
  {
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForWrite);
    KcGeMatrix3d move;
    move.setToTranslation(KcGeVector3d(1, 1, 0));
    ASSERT_EQ(proxy->transformBy(move), Kcad::eOk);
    KcCmColor red;
    red.setColorIndex(1);
    ASSERT_EQ(proxy->setSubEntityColor(red), Kcad::eOk);
  }
  {
    KcDbObjectPointer<KcDbLine> moved(owned[1], KcDb::kForRead);
    // The frozen line moved too: (10,-3) plus (1,1) gives (11,-2).
    EXPECT_TRUE(moved->startPoint() == KcGePoint3d(11, -2, 0));
    EXPECT_EQ(moved->colorIndex(), 1);
  }

  // The box is kept until the proxy itself is written: an owned entity moved on its own leaves it.
  KcDbExtents before;
  {
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForRead);
    // This call fills the kept box. After the move the lines are (1,1)-(5,3) and (11,-2)-(13,6),
    // so its minimum is (1,-2).
    ASSERT_EQ(proxy->getGeomExtents(before), Kcad::eOk);
  }
  {
    KcDbObjectPointer<KcDbLine> line(owned[0], KcDb::kForWrite);
    line->setStartPoint(KcGePoint3d(-50, 0, 0));
  }
  {
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForRead);
    KcDbExtents cached;
    ASSERT_EQ(proxy->getGeomExtents(cached), Kcad::eOk);
    // A box measured again here would start at x = -50 instead of 1.
    EXPECT_TRUE(cached.minPoint() == before.minPoint());
  }
  {
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForWrite);  // the write close drops the box
  }
  {
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForRead);
    KcDbExtents fresh;
    ASSERT_EQ(proxy->getGeomExtents(fresh), Kcad::eOk);
    EXPECT_EQ(fresh.minPoint().x, -50.0);
  }

  // Handing the proxy a list (as an undo step does) makes it the owner of every listed entity.
  const KcDbObjectId stray = kvtest::appendEntity(m_db.modelSpace(), new KcDbLine(KcGePoint3d(), KcGePoint3d(1, 0, 0)));
  {
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForWrite);
    std::vector<KcDbObjectId> list{owned[0], stray};
    proxy->SetInnerListId(&list);
    // The list travels as an untyped pointer, so the cast must name exactly the vector type that
    // was handed in. The comparison is by content: owned[1] is no longer listed.
    EXPECT_EQ(*static_cast<std::vector<KcDbObjectId>*>(proxy->GetInnerListId()), list);
  }
  KcDbObjectPointer<KcDbLine> adopted(stray, KcDb::kForRead);
  EXPECT_EQ(adopted->ownerId(), proxyId);
}

TEST_F(ProxyEntityTest, EmptyProxyAndMissingDatabase) {
  KcDbProxyEntity empty;
  KcDbExtents box;
  EXPECT_EQ(empty.getGeomExtents(box), Kcad::eNothingDone);
  KcArray<void*> pieces;
  EXPECT_EQ(empty.explode(pieces), Kcad::eOk);
  EXPECT_EQ(pieces.length(), 0);
  KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  // With no database behind the proxy the line is refused, so it stays with the test, on whose
  // stack it lives.
  EXPECT_EQ(empty.GetProxyImp()->AddEnt(&line), Kcad::eNotInDatabase);

  // Only a proxy of a foreign class hands over its owned list.
  std::vector<KcDbObjectId> ids(1);
  // Checked before the switch below: the list is empty, yet the pointer to it is not null.
  EXPECT_NE(empty.GetInnerListId(), nullptr);
  empty.GetProxyImp()->SetKvSystemEntityData();
  EXPECT_EQ(empty.GetInnerListId(), nullptr);
  // This list holds one default id, so had the call been accepted, the list read back below would
  // have one entry instead of none.
  empty.SetInnerListId(&ids);
  std::vector<KcDbObjectId> after;
  empty.GetEnttityIds(after);
  EXPECT_TRUE(after.empty());
}

TEST_F(ProxyEntityTest, FilersCarryTheClassAndCopiesTheOwnedIds) {
  std::vector<KcDbObjectId> owned;
  const KcDbObjectId proxyId = makeProxy(owned);
  KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForWrite);
  proxy->GetProxyImp()->setOdOriginalClassName(u"AcmeWidget");
  proxy->GetProxyImp()->setOdDescription(u"A widget");
  proxy->GetProxyImp()->setOdOriginalDxfName(u"WIDGET");
  kvtest::forEachFilerCopy<KcDbProxyEntity>(*proxy.operator->(), [](const KcDbProxyEntity& copy) {
    EXPECT_EQ(copy.originalClassName(), CString(u"AcmeWidget"));
    EXPECT_EQ(copy.GetProxyImp()->OdDescription(), CString(u"A widget"));
    EXPECT_EQ(copy.OdOriginalDxfName(), CString(u"")) << "the DXF name is not filed";
  });
  // Copies carry the owned ids; undo records do not.
  KcDbDwgCopyFiler copyFiler;
  ASSERT_EQ(proxy->dwgOutFields(&copyFiler), Kcad::eOk);
  // Back to the start, since reading continues from the filer's current position.
  copyFiler.seek(0, 0);
  KcDbProxyEntity copy;
  ASSERT_EQ(copy.dwgInFields(&copyFiler), Kcad::eOk);
  std::vector<KcDbObjectId> copied;
  copy.GetEnttityIds(copied);
  // Vector equality also requires the same order.
  EXPECT_EQ(copied, owned);
  KcDbUndoFiler undo;
  ASSERT_EQ(proxy->dwgOutFields(&undo), Kcad::eOk);
  undo.seek(0, 0);
  KcDbProxyEntity fromUndo;
  // Reading has to leave out the ids for the same filer type as writing does, or the two would
  // fall out of step. An undo step hands the list over through SetInnerListId instead.
  ASSERT_EQ(fromUndo.dwgInFields(&undo), Kcad::eOk);
  std::vector<KcDbObjectId> none;
  fromUndo.GetEnttityIds(none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
