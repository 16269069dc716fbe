// Leader explode: the arrowhead first (a solid triangle, or an insert of the arrow block), then the
// segments (lines, or one spline through the vertices), each part with the leader's properties. The
// parts are checked as geometry: the triangle's tip, length, width and area, the arrow block's body on
// the first segment, the spline passing through every vertex.
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/testing/KitFaults.h"

#include "../db/KitDbTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

class LeaderExplodeTest : public KitDbTest {
 protected:
  OdDbLeaderPtr leader(std::initializer_list<OdGePoint3d> vertices, const OdGeVector3d& normal = OdGeVector3d::kZAxis) {
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(u"Callout");
    style->setDimasz(2.0);
    style->setDimscale(1.5);
    OdDbSymbolTablePtr table = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
    styleId = table->has(u"Callout") ? table->getAt(u"Callout") : table->add(style);
    OdDbLeaderPtr result = OdDbLeader::createObject();
    result->setNormal(normal);
    for (const OdGePoint3d& p : vertices) {
      result->appendVertex(p);
    }
    result->setDimensionStyle(styleId);
    result->setColorIndex(4);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(result.get());
    return result;
  }
  OdDbObjectId styleId;
};

TEST_F(LeaderExplodeTest, ArrowTriangleThenSegments) {
  // A normal of (0,0,-1) makes the solid's stored points differ from WCS: they are mapped back.
  for (const OdGeVector3d& normal : {OdGeVector3d::kZAxis, OdGeVector3d(0, 0, -1)}) {
    OdDbLeaderPtr l = leader({OdGePoint3d(1, 1, 0), OdGePoint3d(1, 11, 0), OdGePoint3d(6, 11, 0)}, normal);
    OdRxObjectPtrArray parts;
    ASSERT_EQ(l->explode(parts), eOk);
    ASSERT_EQ(parts.length(), 3u);
    OdDbSolidPtr solid = OdDbSolid::cast(parts[0]);
    ASSERT_TRUE(solid);
    OdGePoint3d p[4];
    for (int i = 0; i < 4; ++i) {
      solid->getPointAt(i, p[i]);
      p[i] = OdGeMatrix3d::planeToWorld(solid->normal()) * p[i];
    }
    // a = DIMASZ 2 × DIMSCALE 1.5 = 3: tip at the first vertex, base 3 along the first segment, width 1.
    EXPECT_NEAR(p[0].distanceTo(OdGePoint3d(1, 1, 0)), 0.0, 1e-12);
    const OdGePoint3d baseMid((p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2, (p[1].z + p[2].z) / 2);
    EXPECT_NEAR(baseMid.distanceTo(OdGePoint3d(1, 4, 0)), 0.0, 1e-12);
    EXPECT_NEAR(p[1].distanceTo(p[2]), 1.0, 1e-12);
    EXPECT_NEAR((p[1] - p[0]).crossProduct(p[2] - p[0]).length() / 2, 1.5, 1e-12);
    EXPECT_EQ(p[3], p[2]);  // a triangle repeats its third point
    for (int i = 1; i <= 2; ++i) {
      OdDbLinePtr line = OdDbLine::cast(parts[unsigned(i)]);
      ASSERT_TRUE(line);
      EXPECT_EQ(line->startPoint(), l->vertexAt(i - 1));
      EXPECT_EQ(line->endPoint(), l->vertexAt(i));
    }
    for (const OdRxObjectPtr& part : parts) {
      EXPECT_EQ(OdDbEntityPtr(part)->colorIndex(), 4);
      EXPECT_FALSE(OdDbEntityPtr(part)->isDBRO());
    }
  }
}

TEST_F(LeaderExplodeTest, ArrowBlockAndSpline) {
  OdDbLeaderPtr l = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(4, 3, 0), OdGePoint3d(9, 3, 0), OdGePoint3d(12, 7, 0)});
  {
    OdDbDimStyleTableRecordPtr style = styleId.safeOpenObject(OdDb::kForWrite);
    style->setDimldrblk(u"_Dot");
  }
  l->setToSplineLeader();
  OdRxObjectPtrArray parts;
  ASSERT_EQ(l->explode(parts), eOk);
  ASSERT_EQ(parts.length(), 2u);
  OdDbBlockReferencePtr arrow = OdDbBlockReference::cast(parts[0]);
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->blockTableRecord(), l->dimldrblk());
  // The block's tip (its origin) lands on the first vertex, its body (−x) along the first segment.
  const OdGeMatrix3d toWorld = arrow->blockTransform();
  EXPECT_NEAR((toWorld * OdGePoint3d(0, 0, 0)).distanceTo(OdGePoint3d(0, 0, 0)), 0.0, 1e-12);
  EXPECT_NEAR((toWorld * OdGePoint3d(-1, 0, 0)).distanceTo(OdGePoint3d(2.4, 1.8, 0)), 0.0, 1e-12);  // 3 × (0.8, 0.6)

  // The spline passes through every vertex: dense sampling comes within the sampling step of each.
  OdDbSplinePtr spline = OdDbSpline::cast(parts[1]);
  ASSERT_TRUE(spline);
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray cps;
  OdGeDoubleArray knots, weights;
  double cpTol = 0, knotTol = 0;
  spline->getNurbsData(degree, rational, closed, periodic, cps, knots, weights, cpTol, knotTol);
  const double t0 = knots[0];
  const double t1 = knots[knots.length() - 1];
  for (int k = 0; k < l->numVertices(); ++k) {
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i <= 20000; ++i) {
      best = std::min(best, spline->evalPoint(t0 + (t1 - t0) * i / 20000.0).distanceTo(l->vertexAt(k)));
    }
    EXPECT_LT(best, 2e-3) << "vertex " << k;
  }
}

TEST_F(LeaderExplodeTest, EdgeCasesAndRefusal) {
  // No arrowhead: segments only; one vertex: nothing.
  OdDbLeaderPtr plain = leader({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)});
  plain->disableArrowHead();
  OdRxObjectPtrArray parts;
  EXPECT_EQ(plain->explode(parts), eOk);
  ASSERT_EQ(parts.length(), 1u);
  EXPECT_TRUE(OdDbLine::cast(parts[0]));
  OdDbLeaderPtr single = leader({OdGePoint3d(0, 0, 0)});
  EXPECT_EQ(single->explode(parts), eOk);
  EXPECT_EQ(parts.length(), 1u);
  // The same vertex twice: no direction for an arrow, one zero-length line.
  OdDbLeaderPtr stacked = leader({OdGePoint3d(2, 2, 0), OdGePoint3d(2, 2, 0)});
  OdRxObjectPtrArray stackedParts;
  EXPECT_EQ(stacked->explode(stackedParts), eOk);
  ASSERT_EQ(stackedParts.length(), 1u);
  EXPECT_TRUE(OdDbLine::cast(stackedParts[0]));

  KitFaultsScope faults;
  KitFaults::refuse("OdDbEntity::explode");
  OdRxObjectPtrArray none;
  EXPECT_EQ(odErrorOf([&] { plain->explode(none); }), eOutOfRange);
  EXPECT_EQ(none.length(), 0u);
}

}  // namespace
