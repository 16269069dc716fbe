// Leaders and regions arrive as proxies of their explode; a multiline arrives with its vertices, element
// parameters and a display proxy of the kit's rendering, and goes back as the same kit multiline.
#include "dwgbridge/convert/CreatorComplex.h"

#include "drawing/complex/KcDbMline.h"
#include "drawing/complex/KcDbMlineImp.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbSolid.h"

#include "kit/OdDbCircle.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSpline.h"
#include "kit/testing/KitScriptedEntity.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

namespace {

using converttest::addKit;

// Each test gets its own pair of empty databases, because GoogleTest builds a new fixture object
// for every test.
class ComplexConvert : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  // Pairs the two zero layers by hand, since no layer pass runs before the block contents pass
  // here. A failed assertion leaves only this helper, not the calling test, so the tests check the
  // number of entities before they index the ids.
  void read() {
    ASSERT_TRUE(converttest::readEntities(m_kit.get(), m_db.get(), [this](KvOptDatabase& transfer) {
                  transfer.pair(KvOptDatabase::kLayers).add(m_kit->getLayerZeroId(), m_db->zeroLayerId());
                }).ok);
  }

  // Returns the ids of the entities a proxy owns. It uses EXPECT because the fatal assertions need
  // a function returning void; if the proxy does not open, the list stays empty and the caller's
  // size check fails as well.
  static std::vector<KcDbObjectId> partsOf(const KcDbObjectId& proxyId) {
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForRead);
    std::vector<KcDbObjectId> owned;
    EXPECT_EQ(proxy.openStatus(), Kcad::eOk);
    if (proxy.openStatus() == Kcad::eOk) {
      proxy->GetEnttityIds(owned);
    }
    return owned;
  }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
};

// These makers are handed to the script as functions, not as finished entities, so the parts are
// created when they are asked for.
OdDbEntityPtr kitLine() { return OdDbEntityPtr(OdDbLine::createObject()); }
OdDbEntityPtr kitSolid() {
  OdDbSolidPtr solid = OdDbSolid::createObject();
  solid->setPointAt(1, OdGePoint3d(1, 0, 0));
  solid->setPointAt(2, OdGePoint3d(0, 1, 0));
  return OdDbEntityPtr(solid);
}
OdDbEntityPtr kitCircle() {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  // The region test looks for this radius again after the conversion.
  circle->setRadius(2.0);
  return OdDbEntityPtr(circle);
}

}  // namespace

TEST_F(ComplexConvert, ALeaderKeepsItsLinesAndSolidsInExplodeOrderAndItsClassName) {
  auto leader = OdDbTestScripted<OdDbLeader>::createObject();
  // The circle stands between the two parts that are kept, so the test also shows that a dropped
  // part does not end the conversion: the line after it still arrives as the second part.
  leader->script().explodeParts = {kitSolid, kitCircle, kitLine};  // a circle is no part of a leader
  addKit(m_kit.get(), leader.get());
  read();
  const auto ids = converttest::modelSpaceEntities(*m_db);
  // One id only: the parts belong to the proxy and do not appear in model space beside it.
  ASSERT_EQ(ids.size(), 1u);
  {
    KcDbObjectPointer<KcDbProxyEntity> proxy(ids[0], KcDb::kForRead);
    ASSERT_EQ(proxy.openStatus(), Kcad::eOk);
    EXPECT_EQ(proxy->originalClassName(), CString(OdDbLeader::desc()->name().c_str()));
  }
  const auto parts = partsOf(ids[0]);
  ASSERT_EQ(parts.size(), 2u);
  // Opening through a typed pointer succeeds only if the object is of that class, so the status
  // serves as the type check.
  EXPECT_EQ(KcDbObjectPointer<KcDbSolid>(parts[0], KcDb::kForRead).openStatus(), Kcad::eOk);
  EXPECT_EQ(KcDbObjectPointer<KcDbLine>(parts[1], KcDb::kForRead).openStatus(), Kcad::eOk);
}

TEST_F(ComplexConvert, ARegionBecomesAProxyOfItsConvertedCurvesWithoutAClassName) {
  auto region = OdDbTestScripted<OdDbRegion>::createObject();
  region->script().explodeParts = {kitLine, kitCircle};
  // Must come before setColor, as the defaults include the colour. It also gives the region a
  // layer, so addKit leaves its properties alone.
  region->setDatabaseDefaults(m_kit.get());
  OdCmColor blue;
  blue.setColorIndex(5);
  region->setColor(blue);
  addKit(m_kit.get(), region.get());
  read();
  const auto ids = converttest::modelSpaceEntities(*m_db);
  ASSERT_EQ(ids.size(), 1u);
  {
    KcDbObjectPointer<KcDbProxyEntity> proxy(ids[0], KcDb::kForRead);
    ASSERT_EQ(proxy.openStatus(), Kcad::eOk);
    EXPECT_TRUE(proxy->originalClassName().IsEmpty());
    // The colour is expected on the proxy itself, not only on its parts.
    EXPECT_EQ(proxy->colorIndex(), 5);
  }
  const auto parts = partsOf(ids[0]);
  ASSERT_EQ(parts.size(), 2u);
  KcDbObjectPointer<KcDbCircle> circle(parts[1], KcDb::kForRead);
  ASSERT_EQ(circle.openStatus(), Kcad::eOk);
  EXPECT_DOUBLE_EQ(circle->radius(), 2.0);
}

TEST_F(ComplexConvert, AClosedMultilineTravelsWithItsParametersAndADisplayProxy) {
  OdSmartPtr<OdDbMline> mline = OdDbMline::createObject();
  mline->setDatabaseDefaults(m_kit.get());
  mline->setScale(2.0);
  mline->setJustification(Mline::kZero);
  for (const OdGePoint3d& at : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 5, 0)}) {
    mline->appendSeg(at);
  }
  mline->setClosedMline(true);
  for (int i = 0; i < 3; ++i) {  // three elements at offsets −1, 0 and 1 (the second with a fill break)
    OdMLSegmentArray elements;
    for (double offset : {-1.0, 0.0, 1.0}) {
      OdMLSegment element;
      // The factor makes the parameters differ by vertex: −1, 0, 1 at the first, −2, 0, 2 at the
      // second and −3, 0, 3 at the third. Parameters stored at the wrong vertex would therefore be
      // noticed.
      element.m_SegParams.append(offset * (i + 1));
      element.m_SegParams.append(0.0);
      if (offset == 0.0) {
        element.m_AreaFillParams.append(0.5);
      }
      elements.append(element);
    }
    mline->setParametersAt(i, elements);
  }
  addKit(m_kit.get(), mline.get());
  OdRxObjectPtrArray rendering;
  // The kit's own explode gives the number of parts the display proxy must have. It must not be
  // empty, or the comparison below could pass with 0 on both sides.
  ASSERT_EQ(mline->explode(rendering), eOk);
  ASSERT_GT(rendering.length(), 0u);
  read();

  const auto ids = converttest::modelSpaceEntities(*m_db);
  ASSERT_EQ(ids.size(), 1u);
  {
    // Opened for write, so this block has to end before writeEntities reads the same entity from
    // the database.
    KcDbObjectPointer<KcDbMline> program(ids[0], KcDb::kForWrite);
    ASSERT_EQ(program.openStatus(), Kcad::eOk);
    EXPECT_EQ(program->numVertices(), 3);
    EXPECT_TRUE(program->closedMline());
    EXPECT_DOUBLE_EQ(program->scale(), 2.0);
    EXPECT_EQ(program->justification(), static_cast<char>(Mline::kZero));
    EXPECT_TRUE(program->style().isNull());  // the transfer pairs no multiline style
    for (int i = 0; i < 3; ++i) {
      OdMLSegmentArray kit;
      mline->getParametersAt(i, kit);
      const KcArray<KcMLSegment>* held = nullptr;
      ASSERT_EQ(program->GetMlineImp()->getParametersAt(i, held), Kcad::eOk);
      ASSERT_NE(held, nullptr);
      // The lengths are compared first, which keeps the indices in the loops below within both
      // arrays. Only the segment parameters are compared here; the arrays as a whole are compared
      // after the way back.
      ASSERT_EQ(static_cast<unsigned int>(held->length()), kit.length());
      for (unsigned int e = 0; e < kit.length(); ++e) {
        ASSERT_EQ(static_cast<unsigned int>((*held)[e].params->length()), kit[e].m_SegParams.length());
        for (unsigned int k = 0; k < kit[e].m_SegParams.length(); ++k) {
          EXPECT_DOUBLE_EQ((*(*held)[e].params)[k], kit[e].m_SegParams[k]);
        }
      }
    }
    const auto display = partsOf(program->GetMlineImp()->CreateProxyEntity());
    EXPECT_EQ(display.size(), rendering.length());
  }

  OdDbDatabasePtr out = bridgetest::newKitDatabase();
  ASSERT_TRUE(converttest::writeEntities(m_db.get(), out.get(), [&](KvOptDatabase& transfer) {
                // The kit's id comes first and the program's second, as in read(), although the
                // pass now runs the other way.
                transfer.pair(KvOptDatabase::kLayers).add(out->getLayerZeroId(), m_db->zeroLayerId());
              }).ok);
  OdDbBlockTableRecordPtr space = out->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = space->newIterator();
  ASSERT_FALSE(it->done());
  OdSmartPtr<OdDbMline> written = OdDbMline::cast(it->entity().get());
  ASSERT_FALSE(written.isNull());
  it->step();
  EXPECT_TRUE(it->done());  // the display proxy is not written
  EXPECT_TRUE(written->closedMline());
  // The program's multiline has no style after reading, so the written one takes the current
  // multiline style of the target database.
  EXPECT_EQ(written->style(), out->getCMLSTYLE());
  ASSERT_EQ(written->numVertices(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(written->vertexAt(i), mline->vertexAt(i));
    OdMLSegmentArray before;
    OdMLSegmentArray after;
    mline->getParametersAt(i, before);
    written->getParametersAt(i, after);
    // Compares with the multiline the test built, so a loss in either direction shows up here.
    EXPECT_TRUE(before == after) << "vertex " << i;
  }
}
