// Point and solid/trace: the point display figures by mode and size (drawn into graph units), the
// "Defpoints" layer, snaps, mirroring and records; the corners, their drawing order and records of
// solids and traces.
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/startup/ArxBuiltInClasses.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks point, solid and trace entities both as drawn and as plain objects. For drawing, an
// entity is appended to the fixture's model space, its display is recorded as one text line per
// primitive, and the tests count or compare those lines. The point figure depends on PDMODE and
// PDSIZE, which are set on the same database before each drawing, so one point can be redrawn in
// many styles. Edits, snaps and records are tested on entities outside the database, the records
// by writing to a filer, rewinding it and reading into a fresh object.
class PointSolidTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  // Returns the id of the layer called `name` and makes it only if the table has none. The table,
  // opened for write, is closed on both paths, and before makeLayer works on the same database.
  KcDbObjectId addLayer(const XCHAR* name) {
    KcDbLayerTable* layers = nullptr;
    EXPECT_EQ(m_db.getSymbolTable(layers, KcDb::kForWrite), Kcad::eOk);
    KcDbObjectId existing;
    if (layers->getAt(name, existing) == Kcad::eOk) {  // the default drawing has "Defpoints"
      layers->close();
      return existing;
    }
    layers->close();
    return kvtest::makeLayer(m_db, name);
  }

  KcDbObjectId append(KcDbEntity* entity) { return kvtest::appendEntity(m_db.modelSpace(), entity); }

  //! The recorded primitives of drawing `id`, one a line, without their display properties.
  std::vector<std::string> draw(const KcDbObjectId& id) { return kvtest::textLines(kvtest::drawText(m_db, id), true); }

  // An ASSERT that fails here leaves only this helper; the calling test goes on with the previous
  // style.
  void setPointStyle(int mode, double size) {
    ASSERT_TRUE(m_db.GetImp()->SysVar()->SetSysVar(u"PDMODE", mode));
    ASSERT_TRUE(m_db.GetImp()->SysVar()->SetSysVar(u"PDSIZE", size));
  }

  // Built anew for each test, so layers and system variables set in one test don't reach another.
  KcDbDatabase m_db;
};

int count(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& l : lines) {
    // rfind with position 0 matches only at the start of the line, so a prefix found further along
    // doesn't count.
    n += l.rfind(prefix, 0) == 0 ? 1 : 0;
  }
  return n;
}

TEST_F(PointSolidTest, PointDisplayModes) {
  struct Case {
    // A base figure from 0 to 4, plus 32 for the circle and 64 for the square: 98 = 2 + 32 + 64
    // gives 2 + 4 lines and one circle. The values 5, 31, 128 and -1 fit no such sum and draw the
    // dot.
    int mode;
    int lines;
    int circles;
  };
  // Dot 1 line, none 0, plus 2, cross 2, tick 1; the square adds 4 lines, the circle 1 arc.
  const Case cases[] = {{0, 1, 0},  {1, 0, 0},   {2, 2, 0},  {3, 2, 0},  {4, 1, 0},   {32, 1, 1},
                        {33, 0, 1}, {34, 2, 1},  {35, 2, 1}, {36, 1, 1}, {64, 5, 0},  {65, 4, 0},
                        {66, 6, 0}, {67, 6, 0},  {68, 5, 0}, {96, 5, 1}, {97, 4, 1},  {98, 6, 1},
                        {99, 6, 1}, {100, 5, 1}, {5, 1, 0},  {31, 1, 0}, {128, 1, 0}, {-1, 1, 0}};
  const KcDbObjectId id = append(new KcDbPoint(KcGePoint3d(10, 20, 0)));
  for (const Case& c : cases) {
    setPointStyle(c.mode, 2.0);
    const auto lines = draw(id);
    EXPECT_EQ(count(lines, "Line3d"), c.lines) << "mode " << c.mode;
    EXPECT_EQ(count(lines, "circle "), c.circles) << "mode " << c.mode;
    // The total also rules out primitives of a kind not counted above.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(c.lines + c.circles)) << "mode " << c.mode;
  }
  // Plus arms reach the size; the circle's radius is size * sin(pi/4); without a view (so no height
  // for a relative size to share) a negative size is its absolute value.
  for (const double size : {2.0, -2.0}) {
    setPointStyle(34, size);
    const auto lines = draw(id);
    ASSERT_EQ(lines.size(), 3u);
    // The arm runs from 10 - 2 to 10 + 2, so the size is the length of half an arm, not the full
    // width.
    EXPECT_EQ(lines[0], "Line3d (12,20,0) (8,20,0)");
    EXPECT_EQ(lines[1], "Line3d (10,22,0) (10,18,0)");
    EXPECT_NE(lines[2].find("r=1.41421"), std::string::npos) << lines[2];
  }
}

TEST(PointFigureSizeTest, RelativeSizesShareTheViewsHeight) {
  struct Case {
    double pointSize, viewHeight, size;
  };
  // A positive size is used as it is. A negative one is a percentage of the view height (10% of
  // 400 is 40) and zero means 5% of it (20). If the height is zero or infinite, a negative size
  // falls back to its absolute value; zero falls back to 1 when the height is zero.
  const Case cases[] = {{2.5, 400.0, 2.5},  {2.5, 0.0, 2.5},       {-10.0, 400.0, 40.0},
                        {-10.0, 0.0, 10.0}, {0.0, 400.0, 20.0},    {0.0, 0.0, 1.0},
                        {-150.0, 2.0, 3.0}, {-5.0, HUGE_VAL, 5.0}, {0.0, 1e-3, 5e-5}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(KcDbPoint::figureSize(c.pointSize, c.viewHeight), c.size)
        << c.pointSize << " in a view " << c.viewHeight << " high";
  }
}

TEST_F(PointSolidTest, DefpointsLayerDrawsADot) {
  // Mode 99 draws 2 cross lines, 4 square lines and a circle, 7 primitives, which is easy to tell
  // from the single line of a dot.
  setPointStyle(99, 2.0);
  struct Case {
    const XCHAR* layer;
    std::size_t primitives;
  };
  // Layer names compare without case in the table, so the same layer is renamed in between.
  const Case cases[] = {{u"Defpoints", 1}, {u"DEFPOINTS", 7}};
  const KcDbObjectId layer = addLayer(u"Defpoints");
  // Only the exact spelling "Defpoints" forces the dot; "DEFPOINTS" gets the full figure, although
  // the table treats both names as one.
  for (const Case& c : cases) {
    {
      // The inner block ends the pointer's life, and with it the write access to the layer, before
      // the point is drawn.
      KcDbObjectPointer<KcDbLayerTableRecord> open(layer, KcDb::kForWrite);
      ASSERT_EQ(open.openStatus(), Kcad::eOk);
      open->setName(c.layer);
    }
    auto* point = new KcDbPoint(KcGePoint3d(1, 1, 0));
    point->setLayer(layer);
    // Only the entity with this id is drawn, so the point left by the earlier pass adds nothing to
    // the count.
    EXPECT_EQ(draw(append(point)).size(), c.primitives);
  }
}

TEST_F(PointSolidTest, PointEditsSnapsAndRecord) {
  KcDbPoint point(KcGePoint3d(1, 2, 0));
  point.setEcsRotation(0.25);
  for (int mode = 0; mode <= 10; ++mode) {
    KcArray<KcGePoint3d> out;
    KcArray<int> ids;
    EXPECT_EQ(point.getOsnapPoints(static_cast<KcDb::OsnapMode>(mode), 0, KcGePoint3d(), KcGePoint3d(), KcGeMatrix3d(),
                                   out, ids),
              Kcad::eOk);
    // Each mode from 0 to 10 succeeds, but only mode 4 offers the position.
    EXPECT_EQ(out.length(), mode == 4 ? 1 : 0) << mode;
  }
  // Two equal points define no mirror axis: the call is refused and the position stays put.
  EXPECT_EQ(point.Mirror(KcGePoint3d(5, 5, 0), KcGePoint3d(5, 5, 0)), Kcad::eInvalidInput);
  EXPECT_EQ(point.position(), KcGePoint3d(1, 2, 0));
  ASSERT_EQ(point.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0)), Kcad::eOk);
  EXPECT_TRUE(point.position().isEqualTo(KcGePoint3d(-1, 2, 0)));
  KcArray<int> index;
  index.append(1);
  // Unlike a line, a point accepts an unknown grip index with eOk and simply doesn't move; only
  // index 0 moves it.
  EXPECT_EQ(point.moveGripPointsAt(index, KcGeVector3d(1, 0, 0)), Kcad::eOk);
  EXPECT_TRUE(point.position().isEqualTo(KcGePoint3d(-1, 2, 0)));
  index[0] = 0;
  EXPECT_EQ(point.moveGripPointsAt(index, KcGeVector3d(1, 0, 0)), Kcad::eOk);
  EXPECT_TRUE(point.position().isEqualTo(KcGePoint3d(0, 2, 0)));

  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(point.dwgOut(&filer), Kcad::eOk);
  // The same filer is written and then read, so it must go back to the start before dwgIn.
  filer.seek(0, 0);
  KcDbPoint copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  EXPECT_EQ(copy.position().x, 0.0);
  EXPECT_EQ(copy.position().y, 2.0);
  // Set before the mirroring and the grip move, so this also shows that neither changed the
  // rotation.
  EXPECT_EQ(copy.ecsRotation(), 0.25);
}

TEST_F(PointSolidTest, SolidAndTraceCorners) {
  const KcGePoint3d a(0, 0, 1), b(4, 0, 2), c(4, 3, 3), d(0, 3, 4);
  struct Case {
    KcGePoint3d corners[4];
    bool trace;
    int order[4];
  };
  const Case cases[] = {
      {{a, b, c, d}, false, {0, 1, 3, 2}},
      {{a, b, c, a}, false, {0, 1, 2, 3}},  // corner 0 equals corner 3: stored order
      {{a, b, c, a}, true, {0, 1, 3, 2}},   // a trace always swaps
      {{a, b, c, c}, false, {0, 1, 3, 2}},
  };
  // Corners a, b, c, d go round a rectangle, yet the usual order 0, 1, 3, 2 visits a, b, d, c and
  // crosses itself; a plain quad therefore needs its last two corners stored swapped. Only a solid
  // whose first and last corners are equal keeps the stored order; equal corners 2 and 3 don't
  // count.
  for (const Case& k : cases) {
    int order[4];
    KcDbSolid::drawOrder(k.corners, k.trace, order);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(order[i], k.order[i]);
    }
  }
  // Built from three corners, the solid repeats the last as corner 3, so index 3 is valid and 4 is
  // the first to be refused.
  KcDbSolid triangle(a, b, c);
  KcGePoint3d p(9, 9, 9);
  ASSERT_EQ(triangle.getPointAt(3, p), Kcad::eOk);
  EXPECT_EQ(p, c);
  KcGePoint3d untouched(9, 9, 9);
  EXPECT_EQ(triangle.getPointAt(4, untouched), Kcad::eInvalidInput);
  EXPECT_EQ(untouched, KcGePoint3d(9, 9, 9));
  EXPECT_EQ(triangle.setPointAt(7, a), Kcad::eInvalidInput);
  KcDbExtents extents;
  ASSERT_EQ(triangle.getGeomExtents(extents), Kcad::eOk);
  EXPECT_EQ(extents.minPoint().x, 0.0);
  EXPECT_EQ(extents.minPoint().y, 0.0);
  EXPECT_EQ(extents.maxPoint().x, 4.0);  // the triangle: corner 3 is corner 2
  EXPECT_EQ(extents.maxPoint().y, 3.0);

  // Drawing: one filled ring of the four corners, heights dropped.
  const auto lines = draw(append(new KcDbSolid(a, b, c, d)));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("SolidFill loops=1 [n=5", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("box=0,0..4,3"), std::string::npos) << lines[0];

  KcDbTrace trace(a, b, c, d);
  KcGeMatrix3d move;
  move.setToTranslation(KcGeVector3d(1, 1, 1));
  ASSERT_EQ(trace.transformBy(move), Kcad::eOk);
  KcDbDwgFiler filer(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(trace.dwgOut(&filer), Kcad::eOk);
  filer.seek(0, 0);
  KcDbTrace copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  // Each corner is moved by (1, 1, 1) and keeps its own height, 2 to 5; a record holding a single
  // height for all four would fail here.
  const KcGePoint3d expected[4] = {{1, 1, 2}, {5, 1, 3}, {5, 4, 4}, {1, 4, 5}};
  for (unsigned short i = 0; i < 4; ++i) {
    KcGePoint3d q;
    ASSERT_EQ(copy.getPointAt(i, q), Kcad::eOk);
    EXPECT_EQ(q, expected[i]);
  }
}

}  // namespace
