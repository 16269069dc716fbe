// The plug-ins' helper functions: records made once by name, image definitions, wipeouts, system
// variables, handles, groups, the picking functions and the input-assist switches.
#include "drawing/editor/KvxDbgUtils.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/more-entities/KcDbWipeout.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvMessageCycle.h"
#include "kernel/testkit/KvScriptedInput.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class KvxDbgUtilsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Kv::MessageCycleManager()->Reset();
    ASSERT_TRUE(Kv::ZoomW(0, 0, 400, 300, m_doc.KcApDoc()));
  }
  void TearDown() override { Kv::SetActiveDoc(nullptr); }

  KcDbDatabase* db() { return m_doc.DataBase(); }
  KcDbObjectId Add(KcDbEntity* entity) { return kvtest::appendEntity(db()->modelSpace(), entity); }
  KcDbObjectId Line(double x1, double y1, double x2, double y2) {
    return Add(new KcDbLine(KcGePoint3d(x1, y1, 0), KcGePoint3d(x2, y2, 0)));
  }
  //! selectEnt with a click at `at` (drawing units).
  int Pick(const KcGePoint2d& at, KcDbObjectId& id) {
    Kv::Regen(m_doc.KcApDoc());
    KvScriptedInput input(&m_doc);
    input.ClickAt(at);
    input.Install();
    KcGePoint3d point;
    return KvxDbgUtils::selectEnt(u"\nPick:", nullptr, id, point);
  }

  KvDocArx m_doc;
};

}  // namespace

TEST_F(KvxDbgUtilsTest, RecordsAreMadeOnceByName) {
  const KcDbObjectId style = KvxDbgUtils::addTrueTypeTextStyle(u"Notes", u"Arial", 0.05);
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(KvxDbgUtils::addTrueTypeTextStyle(u"Notes", u"Courier", 0.8), style);
  {
    KcDbObjectPointer<KcDbTextStyleTableRecord> record(style, KcDb::kForRead);
    EXPECT_DOUBLE_EQ(record->xScale(), 1.0);  // below 0.1
    const XCHAR* typeface = nullptr;
    bool bold = true;
    bool italic = true;
    std::int32_t charset = 0;
    std::int32_t pitch = 0;
    ASSERT_EQ(record->_font(typeface, bold, italic, charset, pitch), Kcad::eOk);
    EXPECT_EQ(CString(typeface), CString(u"Arial"));
    EXPECT_FALSE(bold || italic);
    EXPECT_EQ(charset, 1);
    EXPECT_EQ(pitch, 32);
  }
  EXPECT_TRUE(KvxDbgUtils::addTrueTypeTextStyle(u"", u"Arial", 1).isNull());
  EXPECT_TRUE(KvxDbgUtils::addTextStyle(u"Shx", u"txt.shx", u"", 1).isNull());
  EXPECT_FALSE(KvxDbgUtils::addTextStyle(u"Shx", u"txt.shx", u"big.shx", 1).isNull());

  EXPECT_TRUE(KvxDbgUtils::addLayer(u"", KcDbObjectId(), nullptr).isNull());
  const KcDbObjectId layer = KvxDbgUtils::addLayer(u"Walls", KcDbObjectId(), nullptr);
  ASSERT_FALSE(layer.isNull());
  EXPECT_EQ(KvxDbgUtils::addLayer(u"Walls", KcDbObjectId(), nullptr), layer);
  EXPECT_EQ(KvxDbgUtils::getSymbolTableRecordName(layer, false), CString(u"Walls"));
  EXPECT_TRUE(KvxDbgUtils::getSymbolTableRecordName(KcDbObjectId(), true).IsEmpty());

  // Image definitions are named after the file: without folder and extension, except that a path
  // without a backslash keeps its extension.
  const KcDbObjectId image = KvxDbgUtils::addImageDefine(u"C:\\pics\\site.plan.png", u"");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(KvxDbgUtils::addImageDefine(u"D:\\other\\site.plan.png", nullptr), image);
  const KcDbObjectId bare = KvxDbgUtils::addImageDefine(u"site.plan.png", nullptr);
  EXPECT_NE(bare, image);
  KcDbObjectPointer<KcDbDictionary> named(db()->namedObjectsDictionaryId(), KcDb::kForRead);
  KcDbObjectId imagesId;
  ASSERT_EQ(named->getAt(u"ACAD_IMAGE_DICT", imagesId), Kcad::eOk);
  KcDbObjectPointer<KcDbDictionary> images(imagesId, KcDb::kForRead);
  KcDbObjectId found;
  EXPECT_EQ(images->getAt(u"site.plan", found), Kcad::eOk);
  EXPECT_EQ(found, image);
  EXPECT_EQ(images->getAt(u"site.plan.png", found), Kcad::eOk);
  EXPECT_EQ(found, bare);
}

TEST_F(KvxDbgUtilsTest, WipeoutsCloseTheirOutline) {
  const auto square = [](bool repeatFirst) {
    KcArray<KcGePoint3d> points;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}}) {
      points.append(KcGePoint3d(x, y, 0));
    }
    if (repeatFirst) {
      points.append(KcGePoint3d(0, 0, 0));
    }
    return points;
  };
  for (const bool repeat : {false, true}) {
    const KcDbObjectId id = KvxDbgUtils::createWipeout(square(repeat));
    ASSERT_FALSE(id.isNull());
    KcDbObjectPointer<KcDbWipeout> wipeout(id, KcDb::kForRead);
    ASSERT_EQ(wipeout->clipBoundary().length(), 5);
    EXPECT_EQ(wipeout->clipBoundary().last(), KcGePoint2d(0, 0));
    KcDbExtents extents;
    ASSERT_EQ(wipeout->getGeomExtents(extents), Kcad::eOk);
    EXPECT_TRUE(kvtest::samePoint(extents.maxPoint(), KcGePoint3d(4, 3, 0), 1e-9));
  }
  KcArray<KcGePoint3d> two;
  two.append(KcGePoint3d(0, 0, 0));
  two.append(KcGePoint3d(1, 0, 0));
  EXPECT_TRUE(KvxDbgUtils::createWipeout(two).isNull());
}

TEST_F(KvxDbgUtilsTest, SystemVariablesHandlesAndGroups) {
  ASSERT_EQ(KvxDbgUtils::setSysVar(u"ORTHOMODE", 1), 0);
  std::int32_t ortho = 0;
  ASSERT_EQ(KvxDbgUtils::getSysVar(u"ORTHOMODE", ortho), 0);  // a short, widened
  EXPECT_EQ(ortho, 1);
  ASSERT_EQ(KvxDbgUtils::setSysVar(u"LTSCALE", 2.5), 0);
  double scale = 0;
  ASSERT_EQ(KvxDbgUtils::getSysVar(u"LTSCALE", scale), 0);
  EXPECT_DOUBLE_EQ(scale, 2.5);
  ASSERT_EQ(KvxDbgUtils::setSysVar(u"INSBASE", KcGePoint3d(1, 2, 3)), 0);
  KcGePoint3d base;
  ASSERT_EQ(KvxDbgUtils::getSysVar(u"INSBASE", base), 0);
  EXPECT_EQ(base, KcGePoint3d(1, 2, 3));
  EXPECT_EQ(KvxDbgUtils::getSysVar(u"NO_SUCH_VARIABLE", scale), 3);

  const KcDbObjectId a = Line(0, 0, 1, 0);
  const KcDbObjectId b = Line(0, 1, 1, 1);
  CString handle;
  ASSERT_NE(CString(KvxDbgUtils::objIdToHandleStr(a, handle)), CString());
  KcDbObjectId back;
  EXPECT_EQ(KvxDbgUtils::handleStrToObjId(db(), handle.GetString(), back, false), 0);
  EXPECT_EQ(back, a);
  EXPECT_EQ(KvxDbgUtils::handleStrToObjId(db(), u"not a handle", back, false), 3);
  std::int32_t name[2];
  KvxDbgUtils::objIdToEname(b, name);
  KvxDbgUtils::enameToObjId(name, back);
  EXPECT_EQ(back, b);

  KcArray<KcDbObjectId> members;
  members.append(a);
  KcDbObjectId group;
  ASSERT_EQ(KvxDbgUtils::createGroup(u"PAIR", db(), members, &group), 0);
  EXPECT_EQ(KvxDbgUtils::getGroup(u"PAIR", db()), group);
  KcArray<KcDbObjectId> holding;
  EXPECT_TRUE(KvxDbgUtils::getGroupForEntity(a, holding));
  EXPECT_EQ(holding.length(), 1);
  EXPECT_EQ(KvxDbgUtils::deleteGroupEx(b), 3);  // in no group
  EXPECT_EQ(KvxDbgUtils::deleteGroup(u"MISSING", db()), 291);
  EXPECT_EQ(KvxDbgUtils::deleteGroupEx(a), 0);
  EXPECT_TRUE(KvxDbgUtils::getGroup(u"PAIR", db()).isNull());
}

TEST_F(KvxDbgUtilsTest, APickTakesTheTopmostOfTheCurvesNearIt) {
  // Two lines cross at (100, 100). Every curve the pick meets lies within five pick boxes of the
  // nearest, so the one drawn on top wins, wherever near the crossing the pick falls.
  const KcDbObjectId first = Line(50, 100, 150, 100);
  const KcDbObjectId second = Line(100, 50, 100, 150);
  const double pickBox = db()->GetImp()->SysVar()->GetPickBox();
  ASSERT_GT(pickBox, 0.0);
  KcDbObjectId id;
  ASSERT_EQ(Pick({100 + 0.2 * pickBox, 100 + 0.05 * pickBox}, id), KvRb::kRtNorm);
  EXPECT_EQ(id, second);
  ASSERT_EQ(Pick({100, 100}, id), KvRb::kRtNorm);
  EXPECT_EQ(id, second);
  {
    KcDbObjectPointer<KcDbEntity> entity(first, KcDb::kForWrite);
    entity->setDrawOrder(100000);
  }
  ASSERT_EQ(Pick({100, 100}, id), KvRb::kRtNorm);
  EXPECT_EQ(id, first);
  id = KcDbObjectId();
  EXPECT_EQ(Pick({300, 250}, id), 5101);
  EXPECT_TRUE(id.isNull());

  // Finding at a point empties the caller's array first; the nearest entity by its closest point.
  KcArray<KcDbObjectId> found;
  found.append(KcDbObjectId());
  EXPECT_TRUE(KvxDbgUtils::findEntAtPoint(KcGePoint3d(120, 100, 0), nullptr, found));
  ASSERT_EQ(found.length(), 1);
  EXPECT_EQ(found[0], first);
  EXPECT_FALSE(KvxDbgUtils::findEntAtPoint(KcGePoint3d(300, 250, 0), nullptr, found));
  EXPECT_EQ(found.length(), 0);
  // At a point: the curve whose closest point is nearest.
  EXPECT_EQ(KvxDbgUtils::getEntityAtPoint(KcGePoint3d(100 + 0.5 * pickBox, 100 + 0.1 * pickBox, 0)), first);
  EXPECT_EQ(KvxDbgUtils::getEntityAtPoint(KcGePoint3d(100 + 0.1 * pickBox, 100 + 0.5 * pickBox, 0)), second);
  EXPECT_TRUE(KvxDbgUtils::getEntityAtPoint(KcGePoint3d(300, 250, 0)).isNull());
  EXPECT_TRUE(KvxDbgUtils::isOnLockedLayer(KcDbObjectId()));
  EXPECT_FALSE(KvxDbgUtils::isOnLockedLayer(first));
}

TEST_F(KvxDbgUtilsTest, PuttingAPointInViewZoomsToASquareOfTheMargin) {
  auto* point = new KcDbPoint;
  point->setPosition(KcGePoint3d(10, 20, 0));
  const KcDbObjectId id = Add(point);
  ASSERT_TRUE(KvxDbgUtils::putEntityInView(id, 50));
  KcDbObjectPointer<KcDbAbstractViewTableRecord> view(m_doc.GetAcitveViewportId(), KcDb::kForRead);
  ASSERT_EQ(view.openStatus(), Kcad::eOk);
  EXPECT_NEAR(view->centerPoint().x, 10, 1e-9);
  EXPECT_NEAR(view->centerPoint().y, 20, 1e-9);
  EXPECT_NEAR(std::min(view->width(), view->height()), 1.0, 1e-6);  // 2 × 50 % of size 1
  EXPECT_FALSE(KvxDbgUtils::putEntityInView(KcDbObjectId(), 50));
}

TEST_F(KvxDbgUtilsTest, InputAssistSwitchesNest) {
  KvDabebaseSystemVariable* vars = db()->GetImp()->SysVar();
  vars->SetSysVar(u"GETPOINTESTATUS", 0x08, true);
  const auto status = [&] {
    std::int32_t value = -1;
    vars->GetSysVar(u"GETPOINTESTATUS", value);
    return value;
  };
  {
    const KvxDbgDisableOsnap osnap;
    EXPECT_EQ(status(), 0x08 | 0x02);
    {
      const KvxDbgDisableOrtho ortho(db());
      EXPECT_EQ(status(), 0x08 | 0x02 | 0x04);
    }
    EXPECT_EQ(status(), 0x08 | 0x02);
  }
  EXPECT_EQ(status(), 0x08);
}

TEST_F(KvxDbgUtilsTest, BlocksGroupsAndLayoutsByName) {
  const KcDbObjectId block = kvtest::makeBlock(*db(), u"PART", KcGePoint3d(1, 1, 0));
  kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 4, 0)));
  ASSERT_TRUE(KvxDbgUtils::compteBlkOriginPointToCenter(block));
  {
    KcDbObjectPointer<KcDbBlockTableRecord> record(block, KcDb::kForRead);
    EXPECT_EQ(record->origin(), KcGePoint3d(5, 2, 0));
  }
  EXPECT_EQ(KvxDbgUtils::addBlockRecord(u"C:\\nowhere\\PART.dwg", nullptr), block);  // present: not read
  EXPECT_TRUE(KvxDbgUtils::addBlockRecord(u"C:\\nowhere\\missing.dwg", nullptr).isNull());

  KcArray<KcDbObjectId> none;
  KcDbObjectId first;
  KcDbObjectId second;
  ASSERT_EQ(KvxDbgUtils::createGroup(u"A", db(), none, &first), 0);
  ASSERT_EQ(KvxDbgUtils::createGroup(u"B", db(), none, &second), 0);
  KcDbObjectId again;
  ASSERT_EQ(KvxDbgUtils::createGroup(u"A", db(), none, &again), 0);
  EXPECT_EQ(again, first);
  KcArray<KcDbObjectId> groups;
  groups.append(KcDbObjectId());
  KvxDbgUtils::getAllGroupName(groups, db());
  ASSERT_EQ(groups.length(), 3);  // appended after what was there
  EXPECT_EQ(groups[1], first);
  EXPECT_EQ(groups[2], second);

  std::vector<CString> layouts;
  KvxDbgUtils::GetAllLayoutName(layouts);
  ASSERT_FALSE(layouts.empty());
  const CString current = KvxDbgUtils::GetCurrentLayout();
  EXPECT_NE(std::find(layouts.begin(), layouts.end(), current), layouts.end());
  EXPECT_FALSE(KvxDbgUtils::getLayoutId(db(), current.GetString()).isNull());
  EXPECT_TRUE(KvxDbgUtils::getLayoutId(db(), u"No such layout").isNull());
}
