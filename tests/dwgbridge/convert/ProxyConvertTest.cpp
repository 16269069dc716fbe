// Proxies: a kit proxy becomes a program proxy owning what its graphics draw (or, on request, what the
// kit's explode gives); kit entities the program has no class for become proxies of their explode
// results; a program proxy goes back as an anonymous block with one reference at the parts' centre.
#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/convert/CreatorProxy.h"
#include "dwgbridge/convert/ReadProxEntityOdGi.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "base/KvConstants.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbSolid.h"
#include "kit/testing/KitScriptedEntity.h"
#include "kit/testing/KitWorldDrawRecorder.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using converttest::addKit;
using converttest::kitLayer;

using KvConst::kPi;
using ScriptedProxy = OdDbTestScripted<OdDbProxyEntity>;

//! Switches the explode path of kit proxies on for one test.
class ExplodeProxies {
 public:
  // The previous setting is kept and put back by the destructor, so a test that ends early on a
  // failed ASSERT does not pass the switch on to the next one.
  ExplodeProxies() : m_saved(Kv::isCorrectReadProxyEntity()) { Kv::setCorrectReadProxyEntity(true); }
  ~ExplodeProxies() { Kv::setCorrectReadProxyEntity(m_saved); }

 private:
  bool m_saved;
};

// Holds a kit database to convert from and a program database to convert into. A test scripts what
// a kit entity draws or explodes to, adds it to m_kit, calls read and then looks at the entities
// the program proxy owns.
class ProxyConvert : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  // Also called directly by the tests that replace both databases within a loop, because the layer
  // ids below belong to the databases they were made in.
  void SetUp() override {
    m_kitWalls = kitLayer(m_kit.get(), u"Walls");
    m_programWalls = kvtest::makeLayer(*m_db, u"Walls");
    m_kit->newRegApp(u"KvEntityTransparencyData");
  }

  //! A kit proxy on "Walls" in colour 3 of the class and DXF names, drawing `draw`.
  OdSmartPtr<ScriptedProxy> kitProxy(const OdString& className = u"AcDbThing", const OdString& dxfName = u"THING") {
    // The proxy is not yet in the database: the caller scripts it first and then adds it with
    // addKit.
    OdSmartPtr<ScriptedProxy> proxy = ScriptedProxy::createObject();
    proxy->setOriginalClass(className, dxfName, u"App", 0);
    // Comes before the layer and the colour, which it would otherwise overwrite with the
    // database's defaults.
    proxy->setDatabaseDefaults(m_kit.get());
    proxy->setLayer(m_kitWalls);
    OdCmColor green;
    green.setColorIndex(3);
    proxy->setColor(green);
    return proxy;
  }

  // Converts the kit's entities into m_db. The layer pairs are entered by hand, kit id first, so
  // that the entities find their program layers. A failed ASSERT ends read alone, and the test
  // goes on to its own checks.
  void read() {
    const auto result = converttest::readEntities(m_kit.get(), m_db.get(), [this](KvOptDatabase& transfer) {
      transfer.pair(KvOptDatabase::kLayers).add(m_kit->getLayerZeroId(), m_db->zeroLayerId());
      transfer.pair(KvOptDatabase::kLayers).add(m_kitWalls, m_programWalls);
    });
    ASSERT_TRUE(result.ok);
  }

  //! The parts of the only program proxy in model space, in the proxy's order.
  std::vector<KcDbObjectId> parts() {
    const auto ids = converttest::modelSpaceEntities(*m_db);
    EXPECT_EQ(ids.size(), 1u);
    std::vector<KcDbObjectId> owned;
    // An empty result can mean a proxy without parts, no entity at all or one that did not open;
    // in the last two cases an EXPECT has already failed the test.
    if (ids.empty()) {
      return owned;
    }
    KcDbObjectPointer<KcDbProxyEntity> proxy(ids[0], KcDb::kForRead);
    EXPECT_EQ(proxy.openStatus(), Kcad::eOk);
    if (proxy.openStatus() == Kcad::eOk) {
      proxy->GetEnttityIds(owned);
    }
    return owned;
  }

  template <class T>
  static KcDbObjectPointer<T> open(const KcDbObjectId& id) {
    // Does not check the type or the id itself; callers look at openStatus before they use the
    // pointer.
    return KcDbObjectPointer<T>(id, KcDb::kForRead);
  }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
  OdDbObjectId m_kitWalls;
  KcDbObjectId m_programWalls;
};

}  // namespace

TEST_F(ProxyConvert, TheGraphicsBecomeTheProxysPartsByThePrimitiveTable) {
  auto proxy = kitProxy();
  proxy->script()
      .draw.circle(OdGePoint3d(1, 2, 0), 3.0, -OdGeVector3d::kZAxis)
      .arc(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d(0, 1, 0), kPi / 2)
      .polyline({OdGePoint3d(0, 0, 10), OdGePoint3d(4, 5, 10)})
      .shell({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)},
             {4, 0, 1, 2, 3, 3, 0, 2, 3})
      .worldLine(OdGePoint3d(0, 0, 0), OdGePoint3d(7, 0, 0))
      .rowOfDots(2, OdGePoint3d(1, 1, 0), OdGeVector3d(2, 0, 0))
      .xline(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  addKit(m_kit.get(), proxy.get());
  read();
  const auto owned = parts();
  ASSERT_EQ(owned.size(), 7u);  // the construction line draws nothing; each dot is a polyline

  auto circle = open<KcDbCircle>(owned[0]);
  ASSERT_EQ(circle.openStatus(), Kcad::eOk);
  EXPECT_DOUBLE_EQ(circle->normal().z, 1.0);  // the given −Z is not used
  EXPECT_DOUBLE_EQ(circle->radius(), 3.0);
  // The proxy's colour and layer are the traits everything starts with.
  EXPECT_EQ(circle->colorIndex(), 3);
  EXPECT_EQ(circle->layerId(), m_programWalls);

  auto arc = open<KcDbArc>(owned[1]);
  ASSERT_EQ(arc.openStatus(), Kcad::eOk);
  // The arc starts in the direction (0, 1, 0), which is π/2, and sweeps another π/2, so it ends at
  // π.
  EXPECT_NEAR(arc->startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(arc->endAngle(), kPi, 1e-12);

  auto polyline = open<KcDbPolyline>(owned[2]);
  ASSERT_EQ(polyline.openStatus(), Kcad::eOk);
  ASSERT_EQ(polyline->numVerts(), 2u);
  KcGePoint3d second;
  polyline->getPointAt(1, second);
  EXPECT_DOUBLE_EQ(second.x, 4.0);
  EXPECT_DOUBLE_EQ(second.y, 5.0);
  // Both points were drawn at z = 10; the height is not kept.
  EXPECT_DOUBLE_EQ(second.z, 0.0);

  auto hatch = open<KcDbHatch>(owned[3]);
  ASSERT_EQ(hatch.openStatus(), Kcad::eOk);
  // The shell's face list holds a count followed by that many vertex numbers: 4 with 0 1 2 3, then
  // 3 with 0 2 3. Each face becomes a loop of one hatch, so loop 1 is the triangle.
  EXPECT_EQ(hatch->numLoops(), 2);
  KcArray<KcGePoint2d> loop;
  KcArray<double> bulges;
  long type = 0;
  hatch->getLoopAt(1, type, loop, bulges);
  EXPECT_EQ(loop.length(), 3);

  auto line = open<KcDbLine>(owned[4]);
  ASSERT_EQ(line.openStatus(), Kcad::eOk);
  EXPECT_DOUBLE_EQ(line->endPoint().x, 7.0);
  auto dot = open<KcDbPolyline>(owned[6]);
  ASSERT_EQ(dot.openStatus(), Kcad::eOk);
  KcGePoint3d at;
  dot->getPointAt(0, at);
  EXPECT_DOUBLE_EQ(at.x, 3.0);  // start + 1 × step
}

TEST_F(ProxyConvert, TraitsAndModelTransformsFollowTheDrawingCalls) {
  // Whatever the variable's name says, this is the Continuous linetype. What matters is that it is
  // paired with a program linetype below, while the by-block one is not.
  const OdDbObjectId kitDashed = m_kit->getLinetypeContinuousId();
  const KcDbObjectId programDashed = converttest::programLinetype(*m_db, u"Continuous");
  auto proxy = kitProxy();
  proxy->script()
      .draw.linetype(kitDashed)
      .color(5)
      .linetype(m_kit->getLinetypeByBlockId())  // not mapped: the linetype stays
      .push(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0)))
      .circle(OdGePoint3d(1, 0, 0), 1.0)
      .pop()
      .pop()  // one more than pushed: nothing happens
      .circle(OdGePoint3d(1, 0, 0), 1.0);
  addKit(m_kit.get(), proxy.get());
  const auto result = converttest::readEntities(m_kit.get(), m_db.get(), [&](KvOptDatabase& transfer) {
    transfer.pair(KvOptDatabase::kLayers).add(m_kitWalls, m_programWalls);
    transfer.pair(KvOptDatabase::kLinetypes).add(kitDashed, programDashed);
  });
  ASSERT_TRUE(result.ok);
  const auto owned = parts();
  ASSERT_EQ(owned.size(), 2u);
  auto moved = open<KcDbCircle>(owned[0]);
  auto still = open<KcDbCircle>(owned[1]);
  ASSERT_EQ(moved.openStatus(), Kcad::eOk);
  ASSERT_EQ(still.openStatus(), Kcad::eOk);
  // The first circle was drawn at x = 1 under a shift of 5. The second came after the pop and
  // stays at 1, so the extra pop did not disturb the transform.
  EXPECT_DOUBLE_EQ(moved->center().x, 6.0);
  EXPECT_DOUBLE_EQ(still->center().x, 1.0);
  // The colour set while drawing replaces the proxy's own colour 3.
  EXPECT_EQ(moved->colorIndex(), 5);
  EXPECT_EQ(moved->linetypeId(), programDashed);
  EXPECT_EQ(still->linetypeId(), programDashed);
}

TEST_F(ProxyConvert, StyledTextsShareOneStyleRecordPerKitStyleAndKeepTwoHundredCharacters) {
  OdGiTextStyle style;
  style.setTextSize(2.5);
  style.setXScale(0.8);
  style.setFont(u"Arial", false, false, 0, 34);
  // Longer than the 200 characters a text keeps, so that the cut can be seen.
  const OdString longText(std::u16string(300, u'x').c_str());
  auto proxy = kitProxy();
  // The lambda is played back while the proxy is converted, inside read, so the style and the long
  // string it refers to must live until then.
  proxy->script().draw.call([&](OdGiWorldDraw& draw) {
    // Drawn along +Y, which is expected as a rotation of π/2. The length is given as 2 here and as
    // −1 in the next call, where the string runs to its terminator.
    draw.geometry().text(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, 1, 0), u"AB", 2, false, &style);
    draw.geometry().text(OdGePoint3d(2, 2, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, longText.c_str(), -1, false,
                         &style);
  });
  addKit(m_kit.get(), proxy.get());
  read();
  const auto owned = parts();
  ASSERT_EQ(owned.size(), 2u);
  auto first = open<KcDbText>(owned[0]);
  auto second = open<KcDbText>(owned[1]);
  ASSERT_EQ(first.openStatus(), Kcad::eOk);
  ASSERT_EQ(second.openStatus(), Kcad::eOk);
  EXPECT_EQ(CString(first->textStringConst()), CString(u"AB"));
  EXPECT_NEAR(first->rotation(), kPi / 2, 1e-12);
  EXPECT_DOUBLE_EQ(first->height(), 2.5);
  EXPECT_DOUBLE_EQ(first->widthFactor(), 0.8);
  EXPECT_EQ(CString(second->textStringConst()).GetLength(), 200);
  EXPECT_FALSE(first->textStyle().isNull());
  // Both calls name the same style, and the second must find the record the first one made instead
  // of adding another.
  EXPECT_EQ(first->textStyle(), second->textStyle());
  auto record = open<KcDbTextStyleTableRecord>(first->textStyle());
  ASSERT_EQ(record.openStatus(), Kcad::eOk);
  CString name;
  record->getNameEx(name);
  EXPECT_FALSE(name.IsEmpty());
}

TEST_F(ProxyConvert, ASymbolCoordinateProxyHasNoPartsOnEitherPath) {
  for (const bool explode : {false, true}) {
    SCOPED_TRACE(explode);
    // Each round needs empty databases, since parts expects exactly one entity in model space.
    m_db = std::make_unique<KcDbDatabase>(true, true);
    m_kit = bridgetest::newKitDatabase();
    SetUp();
    auto proxy = kitProxy(u"icdbSYMBCOORD");
    // The drawing and the explode would each give a part, so an empty result cannot come from a
    // proxy that had nothing to show.
    proxy->script().draw.circle(OdGePoint3d(0, 0, 0), 1.0);
    proxy->script().explodeParts.push_back([] { return OdDbEntityPtr(OdDbLine::createObject()); });
    addKit(m_kit.get(), proxy.get());
    // Filled in the second round alone and destroyed at the end of that round, which restores the
    // setting.
    std::optional<ExplodeProxies> on;
    if (explode) {
      on.emplace();
    }
    read();
    EXPECT_TRUE(parts().empty());
    // The class is recognised before either path starts: the script was neither drawn nor
    // exploded.
    EXPECT_EQ(proxy->script().drawCalls + proxy->script().explodeCalls, 0);
  }
}

TEST_F(ProxyConvert, TheDxfNameMarksTheDrawingOnlyForTheTchFamily) {
  struct Case {
    const char16_t* dxfName;
    bool marks;
  };
  // The prefix must be followed by something and is matched in capitals: the bare "TCH_" and the
  // lower-case name leave the drawing unmarked.
  const Case cases[] = {{u"TCH_WALL", true}, {u"TCH_", false}, {u"tch_wall", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(&c - cases));
    m_db = std::make_unique<KcDbDatabase>(true, true);
    m_kit = bridgetest::newKitDatabase();
    SetUp();
    auto proxy = kitProxy(u"TDbWall", c.dxfName);
    addKit(m_kit.get(), proxy.get());
    read();
    EXPECT_EQ(m_db->GetImp()->isHaveTzEntity(), c.marks);
    // at(0) throws when model space is empty, which fails the test instead of reading past the
    // end.
    auto held = open<KcDbProxyEntity>(converttest::modelSpaceEntities(*m_db).at(0));
    ASSERT_EQ(held.openStatus(), Kcad::eOk);
    EXPECT_EQ(held->OdOriginalDxfName(), CString(c.dxfName));
  }
}

TEST_F(ProxyConvert, TheExplodePathKeepsTheConvertedPartsAndDropsOthers) {
  // Must live until read has run, since the setting is looked at during the conversion.
  ExplodeProxies on;
  auto proxy = kitProxy();
  proxy->script().draw.circle(OdGePoint3d(0, 0, 0), 9.0);  // not used on this path
  proxy->script().explodeParts.push_back([] {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(3, 4, 0));
    return OdDbEntityPtr(line);
  });
  // A proxy among the exploded parts is not kept, so the line and the circle move together as
  // parts 0 and 1.
  proxy->script().explodeParts.push_back([] { return OdDbEntityPtr(ScriptedProxy::createObject()); });
  proxy->script().explodeParts.push_back([] {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(2.0);
    return OdDbEntityPtr(circle);
  });
  addKit(m_kit.get(), proxy.get());
  read();
  const auto owned = parts();
  ASSERT_EQ(owned.size(), 2u);
  EXPECT_EQ(open<KcDbLine>(owned[0]).openStatus(), Kcad::eOk);
  auto circle = open<KcDbCircle>(owned[1]);
  ASSERT_EQ(circle.openStatus(), Kcad::eOk);
  EXPECT_DOUBLE_EQ(circle->radius(), 2.0);
}

TEST_F(ProxyConvert, AFaceBecomesAProxyOfItsVisibleEdges) {
  OdDbFacePtr face = OdDbFace::createObject();
  const OdGePoint3d corners[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
  for (int i = 0; i < 4; ++i) {
    face->setVertexAt(i, corners[i]);
  }
  // Edge i runs from corner i to the next one. Hiding 1 and 3 takes away the two upright sides and
  // leaves the bottom, (0, 0) to (4, 0), and the top, (4, 3) to (0, 3).
  face->makeEdgeInvisibleAt(1);
  face->makeEdgeInvisibleAt(3);
  face->setDatabaseDefaults(m_kit.get());
  face->setLayer(m_kitWalls);
  OdCmColor red;
  red.setColorIndex(1);
  face->setColor(red);
  addKit(m_kit.get(), face.get());
  read();
  const auto owned = parts();
  ASSERT_EQ(owned.size(), 2u);
  const KcGePoint3d want[2][2] = {{{0, 0, 0}, {4, 0, 0}}, {{4, 3, 0}, {0, 3, 0}}};
  for (int i = 0; i < 2; ++i) {
    auto line = open<KcDbLine>(owned[i]);
    ASSERT_EQ(line.openStatus(), Kcad::eOk);
    EXPECT_EQ(line->startPoint(), want[i][0]);
    EXPECT_EQ(line->endPoint(), want[i][1]);
    // The lines take their layer and colour from the face they stand for.
    EXPECT_EQ(line->layerId(), m_programWalls);
    EXPECT_EQ(line->colorIndex(), 1);
  }
}

TEST_F(ProxyConvert, AMultileaderBecomesAProxyOfItsConvertedExplodeParts) {
  auto leader = OdDbTestScripted<OdDbMLeader>::createObject();
  leader->script().explodeParts.push_back([] {
    OdDbSolidPtr solid = OdDbSolid::createObject();
    solid->setPointAt(1, OdGePoint3d(1, 0, 0));
    solid->setPointAt(2, OdGePoint3d(0, 1, 0));
    return OdDbEntityPtr(solid);
  });
  // Dropped as on the explode path of kit proxies, which leaves the solid and the line.
  leader->script().explodeParts.push_back([] { return OdDbEntityPtr(ScriptedProxy::createObject()); });
  leader->script().explodeParts.push_back([] { return OdDbEntityPtr(OdDbLine::createObject()); });
  addKit(m_kit.get(), leader.get());
  read();
  const auto owned = parts();
  ASSERT_EQ(owned.size(), 2u);
  EXPECT_EQ(open<KcDbSolid>(owned[0]).openStatus(), Kcad::eOk);
  EXPECT_EQ(open<KcDbLine>(owned[1]).openStatus(), Kcad::eOk);
}

TEST_F(ProxyConvert, AnExplodeErrorKeepsThePartsMadeSoFar) {
  auto leader = OdDbTestScripted<OdDbMLeader>::createObject();
  // The explode fails with no part made. The error does not fail the whole transfer, and a proxy
  // is still created, now without parts: read checks the first, parts the second.
  leader->script().explodeThrows = eInvalidInput;
  addKit(m_kit.get(), leader.get());
  read();
  EXPECT_TRUE(parts().empty());
}

TEST_F(ProxyConvert, AProgramProxyIsWrittenAsAnAnonymousBlockAtThePartsCentre) {
  auto proxy = kitProxy();
  proxy->script().draw.worldLine(OdGePoint3d(2, 2, 0), OdGePoint3d(12, 6, 0)).circle(OdGePoint3d(12, 6, 0), 1.0);
  addKit(m_kit.get(), proxy.get());
  read();
  ASSERT_EQ(parts().size(), 2u);

  OdDbDatabasePtr out = bridgetest::newKitDatabase();
  const auto result = converttest::writeEntities(m_db.get(), out.get(), [&](KvOptDatabase& transfer) {
    // Pairs are entered kit id first in this direction too, although the program's database is now
    // the source.
    transfer.pair(KvOptDatabase::kLayers).add(out->getLayerZeroId(), m_db->zeroLayerId());
  });
  ASSERT_TRUE(result.ok);
  OdDbBlockTableRecordPtr space = out->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = space->newIterator();
  ASSERT_FALSE(it->done());
  OdDbBlockReferencePtr insert = OdDbBlockReference::cast(it->entity().get());
  ASSERT_FALSE(insert.isNull());
  // The reference must be the one entity in model space; the parts themselves belong in the block.
  it->step();
  EXPECT_TRUE(it->done());
  // The box of the parts: the line from (2, 2) to (12, 6) and the circle reaching (13, 7).
  EXPECT_NEAR(insert->position().x, 7.5, 1e-9);
  // The parts reach from y = 2 to 7, so the centre is 4.5. The line alone would give 4, which
  // shows that the circle's extent counts.
  EXPECT_NEAR(insert->position().y, 4.5, 1e-9);
  OdDbBlockTableRecordPtr block = insert->blockTableRecord().safeOpenObject();
  EXPECT_TRUE(block->isAnonymous());
  // With the block's origin equal to the insertion point the two shifts cancel, and the parts
  // appear at the coordinates they had in the proxy.
  EXPECT_EQ(block->origin(), insert->position());
  int count = 0;
  for (OdDbObjectIteratorPtr part = block->newIterator(); !part->done(); part->step()) {
    ++count;
  }
  EXPECT_EQ(count, 2);
}

TEST_F(ProxyConvert, AProgramProxyWithoutPartsWritesNothing) {
  auto proxy = kitProxy();
  addKit(m_kit.get(), proxy.get());
  // Nothing was scripted, so the program proxy exists but owns no parts. On the way back neither a
  // block reference nor any other entity may appear in model space.
  read();
  ASSERT_TRUE(parts().empty());
  OdDbDatabasePtr out = bridgetest::newKitDatabase();
  ASSERT_TRUE(converttest::writeEntities(m_db.get(), out.get()).ok);
  OdDbBlockTableRecordPtr space = out->getModelSpaceId().safeOpenObject();
  EXPECT_TRUE(space->newIterator()->done());
}

namespace {

//! The program entities the capture makes for the primitives a recorder wrote (−1 for a kind whose count
//! depends on its data).
int entitiesOf(const std::string& line) {
  // The kind is the line's first word; a line without a space is taken whole.
  const std::string kind = line.substr(0, line.find(' '));
  for (const char* made :
       {"circle", "arc", "polyline", "polygon", "pline", "shell", "text", "nurbs", "ellipArc", "worldLine"}) {
    if (kind == made) {
      return 1;
    }
  }
  // Other kinds, such as colours, transforms and construction lines, give 0. The −1 makes the
  // caller's ASSERT_GE fail, so a sample that cannot be counted this way is not miscounted.
  return kind == "polypoint" || kind == "rowOfDots" ? -1 : 0;
}

}  // namespace

TEST(ProxySamples, TheSampleProxiesOwnAnEntityForEveryPrimitiveTheyDraw) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  // This test has no fixture, so it starts the library data itself before anything is read.
  converttest::startLibraryData();
  const CString path = kvtest::FromFsPath(root + "/dwg/example_r14.dxf");
  // What the kit's proxies draw, recorded independently of the bridge's capture.
  OdDbDatabasePtr kit = bridgetest::host()->readFile(KvBridgePaths::KitPath(path), true, false);
  ASSERT_FALSE(kit.isNull());
  std::vector<int> drawn;
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (OdDbProxyEntity::cast(entity.get()) == nullptr) {
      continue;
    }
    // The recorder stands in for the program's capture and notes each call as a line of text,
    // which gives an expected count that does not rest on the code under test.
    RecordingWorldDraw recorder(kit.get(), kOdGiForExplode);
    entity->worldDraw(&recorder);
    int count = 0;
    for (const std::string& line : recorder.lines()) {
      ASSERT_GE(entitiesOf(line), 0) << line;
      count += entitiesOf(line);
    }
    drawn.push_back(count);
  }
  // The comparison at the end rests on these numbers, so a sample without a proxy, or with one
  // that draws nothing, must not get that far.
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_GT(drawn[0], 0);

  KcDbDatabase db(true, true);
  ASSERT_EQ(db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, 0x11FFFF, nullptr, 0, nullptr, false,
                                     nullptr),
            Kcad::eOk);
  std::vector<int> owned;
  for (const KcDbObjectId& id : converttest::modelSpaceEntities(db)) {
    KcDbObjectPointer<KcDbProxyEntity> proxy(id, KcDb::kForRead);
    if (proxy.openStatus() != Kcad::eOk || proxy->originalClassName().IsEmpty()) {
      continue;  // not a proxy, or one of an entity the program has no class for
    }
    std::vector<KcDbObjectId> parts;
    proxy->GetEnttityIds(parts);
    owned.push_back(static_cast<int>(parts.size()));
  }
  // Compares the number of proxies as well as the parts of each, in model space order.
  EXPECT_EQ(owned, drawn);
}
