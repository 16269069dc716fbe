// Images and wipeouts (boundary refusals, frame mapping), viewport increment refusals, multiline miters,
// leaders, the annotative extension and the opaque classes' explode answers.
#include "kit/OdDbLeader.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbViewport.h"
#include "kit/OdRxClass.h"
#include "../db/KitDbTestSupport.h"

#include <cmath>

namespace {

class OtherEntitiesTest : public KitDbTest {};

TEST_F(OtherEntitiesTest, WipeoutBoundary) {
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  EXPECT_EQ(odErrorOf([&] { wipeout->setBoundary({{0, 0, 0}, {1, 1, 0}, {0, 0, 0}}); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { wipeout->setBoundary({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { wipeout->setBoundary({{0, 0, 0}, {1, NAN, 0}, {2, 0, 0}}); }), eInvalidInput);

  // A triangle in a tilted plane: the frame maps the clip boundary back onto the given points.
  const OdGeMatrix3d tilt = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 0), OdGePoint3d(1, 1, 1));
  const OdGePoint3dArray points = {tilt * OdGePoint3d(0, 0, 2), tilt * OdGePoint3d(4, 1, 2), tilt * OdGePoint3d(1, 3, 2)};
  wipeout->setBoundary(points);
  EXPECT_EQ(wipeout->clipBoundaryType(), OdDbRasterImage::kPoly);
  EXPECT_TRUE(wipeout->isSetDisplayOpt(OdDbRasterImage::kClip));
  OdGePoint3dArray vertices;
  wipeout->getVertices(vertices);
  ASSERT_EQ(vertices.length(), 4u);
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_NEAR(vertices[i].distanceTo(points[i]), 0.0, 1e-9) << i;
  }
  EXPECT_TRUE(vertices[3].isEqualTo(vertices[0]));

  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  EXPECT_FALSE(image->setOrientation({0, 0, 0}, {0, 0, 0}, {0, 1, 0}));
  EXPECT_EQ(odErrorOf([&] { image->setClipBoundary(OdDbRasterImage::kPoly, {{0, 0}, {1, 1}}); }), eInvalidInput);
  image->setBrightness(OdInt8(120));
  EXPECT_EQ(image->brightness(), 100);
}

TEST_F(OtherEntitiesTest, ViewportIncrementsAndFrame) {
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  EXPECT_EQ(odErrorOf([&] { viewport->setSnapIncrement({0, 1}); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { viewport->setGridIncrement({1, NAN}); }), eInvalidInput);
  EXPECT_EQ(viewport->snapIncrement(), OdGeVector2d(0.5, 0.5));
  viewport->setGridIncrement({2, 3});
  EXPECT_EQ(viewport->gridIncrement(), OdGeVector2d(2, 3));
  viewport->setCenterPoint({5, 5, 0});
  viewport->setWidth(4);
  viewport->setHeight(2);
  viewport->setOff();
  EXPECT_FALSE(viewport->isOn());
  viewport->removeHiddenLines();
  EXPECT_TRUE(viewport->isHiddenLinesRemoved());
  ASSERT_EQ(viewport->transformBy(OdGeMatrix3d::scaling(2.0)), eOk);
  OdGeExtents3d ext;
  ASSERT_EQ(viewport->getGeomExtents(ext), eOk);
  EXPECT_EQ(ext.minPoint(), OdGePoint3d(6, 8, 0));
  EXPECT_EQ(ext.maxPoint(), OdGePoint3d(14, 12, 0));
  EXPECT_EQ(viewport->transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis)), eNotApplicable);
}

TEST_F(OtherEntitiesTest, MultilineMitersBisectCorners) {
  OdDbMlinePtr mline = OdDbMline::createObject();
  mline->appendSeg({0, 0, 0});
  mline->appendSeg({2, 0, 0});
  mline->appendSeg({2, 2, 0});
  ASSERT_EQ(mline->numVertices(), 3);
  EXPECT_TRUE(mline->axisAt(0).isEqualTo(OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(mline->axisAt(1).isEqualTo(OdGeVector3d(0, 1, 0)));
  EXPECT_TRUE(mline->miterAt(0).isEqualTo(OdGeVector3d(0, 1, 0)));
  // At the corner the miter bisects: left of (1,0)+(0,1) is (−1, 1)/√2.
  EXPECT_TRUE(mline->miterAt(1).isEqualTo(OdGeVector3d(-1, 1, 0).normal()));
  EXPECT_EQ(odErrorOf([&] { mline->vertexAt(3); }), eInvalidIndex);
}

TEST_F(OtherEntitiesTest, LeaderAndAnnotativeExtension) {
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  leader->appendVertex({0, 0, 0});
  leader->appendVertex({3, 4, 0});
  ASSERT_EQ(leader->transformBy(OdGeMatrix3d::translation({1, 1, 0})), eOk);
  EXPECT_EQ(leader->vertexAt(1), OdGePoint3d(4, 5, 0));
  EXPECT_EQ(odErrorOf([&] { leader->vertexAt(2); }), eInvalidIndex);

  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  space->appendOdDbEntity(leader.get());
  OdDbAnnotativeObjectPEPtr pe = OdDbAnnotativeObjectPE::cast(leader->x(OdDbAnnotativeObjectPE::desc()));
  ASSERT_TRUE(pe);
  EXPECT_FALSE(pe->isAnnotative(leader.get()));
  EXPECT_EQ(pe->setAnnotative(leader.get(), true), eOk);
  EXPECT_TRUE(pe->isAnnotative(leader.get()));
  EXPECT_TRUE(leader->xData(u"AcadAnnotative"));
  EXPECT_EQ(pe->setAnnotative(leader.get(), false), eOk);
  EXPECT_FALSE(pe->isAnnotative(leader.get()));
  EXPECT_FALSE(leader->xData(u"AcadAnnotative"));
}

TEST_F(OtherEntitiesTest, OpaqueClasses) {
  OdRxObjectPtrArray parts;
  EXPECT_EQ(OdDbRegion::createObject()->explode(parts), eNotImplementedYet);
  EXPECT_EQ(OdDbMLeader::createObject()->explode(parts), eNotImplementedYet);
  EXPECT_EQ(OdDbArcAlignedText::createObject()->explode(parts), eNotApplicable);
  OdGeExtents3d ext;
  EXPECT_EQ(OdDb3dSolid::createObject()->getGeomExtents(ext), eNotApplicable);
  EXPECT_EQ(OdDb3dSolid::createObject()->transformBy(OdGeMatrix3d::kIdentity), eNotApplicable);
  // The unsupported class hangs directly under OdDbEntity; tables are inserts, helices splines.
  EXPECT_EQ(OdDbUnsupportedEntity::desc()->myParent(), OdDbEntity::desc());
  EXPECT_TRUE(OdDbTable::createObject()->isKindOf(OdDbBlockReference::desc()));
  EXPECT_TRUE(OdDbHelix::createObject()->isKindOf(OdDbSpline::desc()));
}

}  // namespace
