// Joining lines, arcs and polylines into one polyline: chain order from the lower-left end, curves
// turned round where they meet the chain backwards, gaps beyond the tolerance, skipped classes.
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KvCurvesComposite.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class CurvesCompositeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcDbObjectId add(KcDbEntity* e) {
    const KcDbObjectId id = kvtest::appendEntity(m_db.modelSpace(), e);
    return id;
  }
  KcDbObjectId line(double x0, double y0, double x1, double y1) {
    return add(new KcDbLine(KcGePoint3d(x0, y0, 0), KcGePoint3d(x1, y1, 0)));
  }

  KcDbDatabase m_db;
};

struct Vx {
  double x, y, bulge, ws, we;
};

void expectVertices(const KcDbPolyline* p, const std::vector<Vx>& want) {
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->numVerts(), want.size());
  for (unsigned int i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    KcGePoint2d pt;
    double b = 0, ws = 0, we = 0;
    p->getPointAt(i, pt);
    p->getBulgeAt(i, b);
    p->getWidthsAt(i, ws, we);
    EXPECT_NEAR(pt.x, want[i].x, 1e-9);
    EXPECT_NEAR(pt.y, want[i].y, 1e-9);
    EXPECT_NEAR(b, want[i].bulge, 1e-9);
    EXPECT_NEAR(ws, want[i].ws, 1e-12);
    EXPECT_NEAR(we, want[i].we, 1e-12);
  }
}

KcArray<KcDbObjectId> ids(std::initializer_list<KcDbObjectId> list) {
  KcArray<KcDbObjectId> out;
  for (const KcDbObjectId& id : list) {
    out.append(id);
  }
  return out;
}

TEST_F(CurvesCompositeTest, LinesJoinFromTheLowerLeftEnd) {
  std::unique_ptr<KcDbPolyline> one(Kv::CurvesComposite(ids({line(5, 5, 1, 2)}), 1e-5));
  expectVertices(one.get(), {{5, 5, 0, 0, 0}, {1, 2, 0, 0, 0}});

  // A-B, C-B, C-D given as (C-D, A-B, C-B): A = (0,0) is the lower-left end.
  const KcDbObjectId cd = line(4, 1, 6, 0), ab = line(0, 0, 2, 1), cb = line(4, 1, 2, 1);
  KcArray<KcDbObjectId> order = ids({cd, ab, cb});
  EXPECT_TRUE(Kv::OrderCurveChain(order, 1e-5));
  ASSERT_EQ(order.length(), 3);
  std::unique_ptr<KcDbPolyline> chain(Kv::CurvesComposite(ids({cd, ab, cb}), 1e-5));
  expectVertices(chain.get(), {{0, 0, 0, 0, 0}, {2, 1, 0, 0, 0}, {4, 1, 0, 0, 0}, {6, 0, 0, 0, 0}});

  // A closed square stays open, its first vertex repeated at the end.
  std::unique_ptr<KcDbPolyline> square(
      Kv::CurvesComposite(ids({line(0, 0, 1, 0), line(1, 1, 1, 0), line(1, 1, 0, 1), line(0, 1, 0, 0)}), 1e-5));
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->numVerts(), 5u);
  EXPECT_FALSE(square->isClosed());
  KcGePoint2d first, last;
  square->getPointAt(0, first);
  square->getPointAt(4, last);
  EXPECT_TRUE(first.isEqualTo(last));
}

TEST_F(CurvesCompositeTest, GapsBranchesAndSkippedClasses) {
  EXPECT_EQ(Kv::CurvesComposite(ids({line(0, 0, 1, 0), line(1.00002, 0, 2, 0)}), 1e-5), nullptr);
  std::unique_ptr<KcDbPolyline> close(Kv::CurvesComposite(ids({line(0, 0, 1, 0), line(1.000005, 0, 2, 0)}), 1e-5));
  EXPECT_NE(close, nullptr);
  // A branch: three lines meeting at one point cannot make one chain.
  EXPECT_EQ(Kv::CurvesComposite(ids({line(0, 0, 1, 0), line(1, 0, 2, 0), line(1, 0, 1, 1)}), 1e-5), nullptr);
  // A circle is dropped; the lines still join.
  const KcDbObjectId circle = add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1));
  KcArray<KcDbObjectId> withCircle = ids({line(0, 0, 1, 0), circle, line(1, 0, 1, 1)});
  EXPECT_TRUE(Kv::OrderCurveChain(withCircle, 1e-5));
  EXPECT_EQ(withCircle.length(), 2);
  KcArray<KcDbObjectId> empty;
  EXPECT_FALSE(Kv::OrderCurveChain(empty, 1e-5));
  EXPECT_EQ(Kv::CurvesComposite(ids({circle}), 1e-5), nullptr);
}

TEST_F(CurvesCompositeTest, ArcsAndPolylinesAreTurnedRoundWhenMetBackwards) {
  // The upper half circle round (1, 0) runs from (2, 0) to (0, 0); a line goes on from its start.
  const KcDbObjectId arc = add(new KcDbArc(KcGePoint3d(1, 0, 0), 1.0, 0.0, 3.141592653589793));
  const KcDbObjectId tail = line(2, 0, 5, 0);
  std::unique_ptr<KcDbPolyline> joined(Kv::CurvesComposite(ids({arc, tail}), 1e-5));
  // The chain starts at the arc (its end is the lower-left point) and grows from the arc's start,
  // so it runs line first: (5,0) to (2,0), then the arc forwards.
  expectVertices(joined.get(), {{5, 0, 0, 0, 0}, {2, 0, 1, 0, 0}, {0, 0, 0, 0, 0}});
  // With the line hanging down from the arc's start the line begins the walk and the arc comes
  // first, met at its end: copied backwards with the bulge negated.
  const KcDbObjectId down = line(2, 0, 2, -5);
  std::unique_ptr<KcDbPolyline> turned(Kv::CurvesComposite(ids({arc, down}), 1e-5));
  expectVertices(turned.get(), {{0, 0, -1, 0, 0}, {2, 0, 0, 0, 0}, {2, -5, 0, 0, 0}});

  // A polyline with widths appended backwards exchanges each segment's widths.
  auto* wide = new KcDbPolyline;
  wide->addVertexAt(KcGePoint2d(10, 0), 0.5, 1.0, 2.0);
  wide->addVertexAt(KcGePoint2d(8, 0), 0.0, 3.0, 4.0);
  wide->addVertexAt(KcGePoint2d(6, 0));
  const KcDbObjectId pl = add(wide);
  const KcDbObjectId lead = line(5, 0, 6, 0);
  std::unique_ptr<KcDbPolyline> both(Kv::CurvesComposite(ids({pl, lead}), 1e-5));
  expectVertices(both.get(), {{5, 0, 0, 0, 0}, {6, 0, 0, 4, 3}, {8, 0, -0.5, 2, 1}, {10, 0, 0, 0, 0}});
}

}  // namespace
