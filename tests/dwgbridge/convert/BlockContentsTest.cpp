// The block contents pass and the converter registry: each kit entity finds the converter of its nearest
// registered class, each program entity the converter of exactly its class; an entity whose conversion
// fails is reported and skipped while the rest of its block is carried; ids, handles and the drawing
// order travel; the time-out stops a read.
#include "dwgbridge/convert/Creators.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbRegAppTable.h"
#include "drawing/database/KcDbRegAppTableRecord.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvOutTimeControl.h"

#include "kit/OdDbCircle.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdError.h"
#include "kit/OdRxDictionary.h"
#include "kit/testing/KitClassProbe.h"
#include "kit/testing/KitFaults.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

//! A lightweight polyline whose extents the kit cannot give: reading one with a -Z normal fails.
class KvFailingPolyline : public OdDbPolyline {
  KIT_RX_DECLARE_MEMBERS(KvFailingPolyline)
  KIT_RX_DECLARE_CREATE(KvFailingPolyline)

 public:
  OdResult getGeomExtents(OdGeExtents3d&) const override { throw OdError(eInvalidInput); }
};
KIT_RX_DEFINE_CREATE_MEMBERS(KvFailingPolyline, OdDbPolyline)

namespace {

using converttest::addKit;

//! The program entities of a block record, oldest first, as (class name, id).
std::vector<std::pair<CString, KcDbObjectId>> programEntities(const KcDbObjectId& block) {
  std::vector<std::pair<CString, KcDbObjectId>> out;
  KcDbObjectPointer<KcDbBlockTableRecord> record(block, KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  record->newIterator(walk);
  std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
  for (it->start(false); !it->done(); it->step(false)) {
    KcDbObjectId id;
    it->getEntityId(id);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    out.emplace_back(entity->isA()->name(), id);
  }
  return out;
}

KcDbHandle handleOf(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead);
  KcDbHandle handle;
  object->getAcDbHandle(handle);
  return handle;
}

OdDbLinePtr kitLine(double y) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, y, 0));
  line->setEndPoint(OdGePoint3d(10, y, 0));
  return line;
}

class BlockContents : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
  KitFaultsScope m_faults;
};

}  // namespace

TEST_F(BlockContents, EachKitEntityFindsTheConverterOfItsNearestRegisteredClass) {
  KitClassProbe probe;
  addKit(m_kit.get(), probe.create().get());  // nearest registered ancestor OdDbEntity: a proxy
  OdDbRayPtr ray = OdDbRay::createObject();   // a ray is an xline to the kit, but has its own row
  ray->setUnitDir(OdGeVector3d(0, 1, 0));
  addKit(m_kit.get(), ray.get());
  OdDbArcPtr arc = OdDbArc::createObject();  // an arc is a circle to the kit
  arc->setRadius(2);
  arc->setEndAngle(1);
  addKit(m_kit.get(), arc.get());
  addKit(m_kit.get(), OdDbTrace::createObject().get());  // a trace is a solid to the kit

  for (int run = 0; run < 2; ++run) {  // the second read creates the converter class anew
    SCOPED_TRACE(run);
    KcDbDatabase db(true, true);
    const converttest::PassResult read = converttest::readEntities(m_kit.get(), &db);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.skipped.empty());
    std::vector<CString> classes;
    for (const auto& [name, id] : programEntities(db.modelSpace())) {
      classes.push_back(name);
    }
    EXPECT_EQ(classes, (std::vector<CString>{u"KcDbProxyEntity", u"KcDbRay", u"KcDbArc", u"KcDbTrace"}));
    // The converter class lives only while a read runs, and no kit class keeps an extension.
    EXPECT_EQ(EntityCreator::desc(), nullptr);
    EXPECT_EQ(odrxClassDictionary()->has(u"EntityCreator"), false);
  }
}

TEST_F(BlockContents, EachProgramEntityFindsTheConverterOfExactlyItsClass) {
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  KvOptBlockTableRecordEntity pass(&transfer);
  ProtocolExtension holder(new CEntityCreators);
  holder.creators()->AddProtocolExtensions(&pass);  // the pass is not reading: the program classes
  EXPECT_EQ(holder.creators()->kitClassCount(), 0u);
  KcDbPolyline polyline;
  KcDbLine line;
  KcDbRay ray;
  KcDbText text;
  KcDbAttribute attribute;
  EXPECT_NE(dynamic_cast<CreatorLWPLine*>(CEntityCreators::GetKcCreator(&holder, &polyline)), nullptr);
  EXPECT_NE(dynamic_cast<CreatorLine*>(CEntityCreators::GetKcCreator(&holder, &line)), nullptr);
  EXPECT_NE(dynamic_cast<CreatorRay*>(CEntityCreators::GetKcCreator(&holder, &ray)), nullptr);
  EXPECT_NE(dynamic_cast<CreatorText*>(CEntityCreators::GetKcCreator(&holder, &text)), nullptr);
  // An attribute is a text but has no converter of its own (its reference writes it): not found.
  EXPECT_EQ(CEntityCreators::GetKcCreator(&holder, &attribute), nullptr);
  holder.creators()->RemoveProtocolExtensions();
  EXPECT_EQ(holder.creators()->programClassCount(), 0u);
}

TEST_F(BlockContents, AReadSkipsAnEntityThatFailsAndCarriesTheRest) {
  KvFailingPolyline::rxInit();
  const OdDbObjectId first = addKit(m_kit.get(), kitLine(0).get());
  OdSmartPtr<KvFailingPolyline> failing = KvFailingPolyline::createObject();
  failing->addVertexAt(0, OdGePoint2d(0, 0));
  failing->addVertexAt(1, OdGePoint2d(5, 5));
  failing->setNormal(OdGeVector3d(0, 0, -1));
  addKit(m_kit.get(), failing.get());
  const OdDbObjectId last = addKit(m_kit.get(), kitLine(1).get());

  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  KvOptBlockTableRecordEntity pass(&transfer);
  EXPECT_TRUE(pass.Od2Kc());
  KvFailingPolyline::rxUninit();

  ASSERT_EQ(pass.skipped().size(), 1u);
  EXPECT_NE(pass.skipped()[0].Find(u"KvFailingPolyline"), -1) << pass.skipped()[0].ToUtf8().GetString();
  const auto model = programEntities(m_db->modelSpace());
  ASSERT_EQ(model.size(), 2u);
  // Each carried entity is in the entity map under its kit id, with its kit handle.
  const auto& map = transfer.pair(KvOptDatabase::kEntities).od2kc;
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at(first), model[0].second);
  EXPECT_EQ(map.at(last), model[1].second);
  EXPECT_EQ(handleOf(model[1].second), KcDbHandle(last.getHandle().ascii().c_str()));
  // With no block table pass, model space was paired by name.
  EXPECT_EQ(transfer.BlockIdOd2Kc(m_kit->getModelSpaceId()), m_db->modelSpace());
}

TEST_F(BlockContents, AWriteSkipsAnEntityThatFailsAndCarriesTheRest) {
  {
    KcDbSymbolTablePointer<KcDbRegAppTable> apps(m_db.get(), KcDb::kForWrite);
    auto* app = new KcDbRegAppTableRecord;
    app->setName(u"KV_APP");
    ASSERT_EQ(apps->add(app), Kcad::eOk);
    app->close();
  }
  for (int i = 0; i < 3; ++i) {
    auto* line = new KcDbLine(KcGePoint3d(0, i, 0), KcGePoint3d(10, i, 0));
    line->setColorIndex(static_cast<std::uint16_t>(i + 1));
    resbuf* xdata = Kv::kcutBuildList(1001, u"KV_APP", 1070, i, 0);
    line->setXData(xdata);
    Kv::kcutRelRb(xdata);
    kvtest::appendEntity(m_db->modelSpace(), line);
  }
  // The kit refuses the extended data of the second line.
  KitFaults::refuseNth("OdDbObject::setXData", 2, eInvalidInput);
  const converttest::PassResult write = converttest::writeEntities(m_db.get(), m_kit.get());
  EXPECT_TRUE(write.ok);
  ASSERT_EQ(write.skipped.size(), 1u);
  EXPECT_NE(write.skipped[0].Find(u"KcDbLine"), -1);
  OdDbBlockTableRecordPtr space = m_kit->getModelSpaceId().safeOpenObject();
  std::vector<OdUInt16> colours;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    colours.push_back(it->entity()->colorIndex());
  }
  EXPECT_EQ(colours, (std::vector<OdUInt16>{1, 3}));
}

TEST_F(BlockContents, TheDrawingOrderTravelsBothWays) {
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 4; ++i) {
    ids.push_back(addKit(m_kit.get(), kitLine(i).get()));
  }
  OdDbBlockTableRecordPtr space = m_kit->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbSortentsTablePtr sort = space->getSortentsTable(OdDb::kForWrite, true);
  OdDbObjectIdArray reversed;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    reversed.append(*it);
  }
  sort->setRelativeDrawOrder(reversed);

  ASSERT_TRUE(converttest::readEntities(m_kit.get(), m_db.get()).ok);
  // Each program entity's order is its position in the kit's full drawing order: the last drawn first.
  std::vector<long> orders;
  for (const auto& [name, id] : programEntities(m_db->modelSpace())) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    orders.push_back(Kv::GetEnityDrawOrder(entity.object()));
  }
  EXPECT_EQ(orders, (std::vector<long>{3, 2, 1, 0}));

  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(converttest::writeEntities(m_db.get(), back.get()).ok);
  OdDbBlockTableRecordPtr backSpace = back->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbSortentsTablePtr backSort = backSpace->getSortentsTable(OdDb::kForRead, false);
  ASSERT_FALSE(backSort.isNull());
  OdDbObjectIdArray full;
  backSort->getFullDrawOrder(full);
  std::vector<double> drawnY;
  for (const OdDbObjectId& id : full) {
    drawnY.push_back(OdDbLinePtr(id.safeOpenObject())->startPoint().y);
  }
  EXPECT_EQ(drawnY, (std::vector<double>{3, 2, 1, 0}));
}

TEST_F(BlockContents, AnExpiredTimeOutStopsTheReadAfterFiveHundredEntities) {
  for (int i = 0; i < 1200; ++i) {
    addKit(m_kit.get(), kitLine(i).get());
  }
  KvOutTimeControl timeOut(0, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, &timeOut);
  KvOptBlockTableRecordEntity pass(&transfer);
  EXPECT_FALSE(pass.Od2Kc());
  EXPECT_EQ(transfer.errorText(), CString(u"读取文件超时"));
  // The poll comes after more than 500 entities; what was carried stays.
  EXPECT_EQ(programEntities(m_db->modelSpace()).size(), 501u);
}

// An entity whose layer or linetype the transfer's maps do not hold takes the drawing's current layer and
// linetype, not "0" and "ByLayer": the kit drawing's on a read, the program drawing's on a write.
TEST_F(BlockContents, AnUnmappedLayerOrLinetypeTakesTheDrawingsCurrentOne) {
  const OdDbObjectId kitWalls = converttest::kitLayer(m_kit.get(), u"WALLS");
  const OdDbObjectId kitOrphan = converttest::kitLayer(m_kit.get(), u"ORPHAN");
  const KcDbObjectId programWalls = kvtest::makeLayer(*m_db, u"WALLS");
  const KcDbObjectId programContinuous = converttest::programLinetype(*m_db, u"Continuous");
  ASSERT_FALSE(programContinuous.isNull());
  const auto pairs = [&](KvOptDatabase& transfer) {
    transfer.pair(KvOptDatabase::kLayers).add(kitWalls, programWalls);
    transfer.pair(KvOptDatabase::kLinetypes).add(m_kit->getLinetypeContinuousId(), programContinuous);
  };

  m_kit->setCLAYER(kitWalls);
  m_kit->setCELTYPE(m_kit->getLinetypeContinuousId());
  OdDbLinePtr line = kitLine(0);
  line->setDatabaseDefaults(m_kit.get());
  line->setLayer(kitOrphan);
  line->setLinetype(m_kit->getLinetypeByBlockId());
  addKit(m_kit.get(), line.get());
  ASSERT_TRUE(converttest::readEntities(m_kit.get(), m_db.get(), pairs).ok);
  const std::vector<KcDbObjectId> read = converttest::modelSpaceEntities(*m_db);
  ASSERT_EQ(read.size(), 1u);
  {
    KcDbObjectPointer<KcDbEntity> entity(read[0], KcDb::kForWrite);
    ASSERT_EQ(entity.openStatus(), Kcad::eOk);
    EXPECT_EQ(entity->layerId(), programWalls);
    EXPECT_EQ(entity->linetypeId(), programContinuous);
    // An entity of the program drawing whose layer and linetype the write maps do not hold.
    entity->setLayer(m_db->zeroLayerId(), true);
    entity->setLinetype(converttest::programLinetype(*m_db, u"ByBlock"), true);
  }
  ASSERT_EQ(m_db->setClayer(programWalls), Kcad::eOk);
  ASSERT_EQ(m_db->setCeltype(programContinuous), Kcad::eOk);
  OdDbDatabasePtr out = bridgetest::newKitDatabase();
  const OdDbObjectId outWalls = converttest::kitLayer(out.get(), u"WALLS");
  ASSERT_TRUE(converttest::writeEntities(m_db.get(), out.get(), [&](KvOptDatabase& transfer) {
                transfer.pair(KvOptDatabase::kLayers).add(outWalls, programWalls);
                transfer.pair(KvOptDatabase::kLinetypes).add(out->getLinetypeContinuousId(), programContinuous);
              }).ok);
  OdDbBlockTableRecordPtr space = out->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = space->newIterator();
  ASSERT_FALSE(it->done());
  EXPECT_EQ(it->entity()->layerId(), outWalls);
  EXPECT_EQ(it->entity()->linetypeId(), out->getLinetypeContinuousId());
}
