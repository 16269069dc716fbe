// Arrowhead blocks: every standard arrow gets its unit-size block once; names resolve in any case.
#include "DimensionFixture.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbSolid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

//! One entity of a block as text: its kind and its points rounded to 4 decimals.
struct Item {
  std::string kind;
  // The meaning depends on the kind: start and end for a line, four corners for a solid, vertices
  // for a polyline, and centre plus a packed radius for a circle.
  std::vector<KcGePoint3d> points;
  int colour = 0;
  int weight = 0;
};

class DimensionArrowBlockTest : public DimensionFixture {
 protected:
  // Gives a null id both when the table cannot be opened and when the name is missing: the result
  // of getAt is ignored, so the id simply keeps its initial null value.
  KcDbObjectId blockOf(const XCHAR* name) {
    KcDbBlockTable* table = nullptr;
    if (m_db.getSymbolTable(table, KcDb::kForRead) != Kcad::eOk) {
      return KcDbObjectId();
    }
    KcDbObjectId id;
    table->getAt(name, id);
    // getSymbolTable leaves the table open, so it is closed here before a later ensureArrowBlock
    // call needs to add a record to it.
    table->close();
    return id;
  }

  // An empty result can mean an unreadable block as well as one without entities, so callers that
  // expect no entities must check the id first.
  std::vector<Item> items(const KcDbObjectId& blockId) {
    std::vector<Item> out;
    KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead);
    if (block.openStatus() != Kcad::eOk) {
      return out;
    }
    KcDbBlockTableRecordIterator* raw = nullptr;
    block->newIterator(raw, true, true);
    // newIterator hands over ownership of the iterator; the loop also tests the pointer, so a
    // failed creation yields an empty list.
    std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
    for (; it && !it->done(); it->step(true, true)) {
      KcDbObject* object = nullptr;
      if (it->getEntity(object, KcDb::kForRead) != Kcad::eOk) {
        continue;
      }
      Item item;
      auto* entity = static_cast<KcDbEntity*>(object);
      item.colour = entity->colorIndex();
      item.weight = static_cast<int>(entity->lineWeight());
      if (auto* line = KcDbLine::cast(object)) {
        item.kind = "line";
        item.points = {line->startPoint(), line->endPoint()};
      } else if (auto* solid = KcDbSolid::cast(object)) {
        item.kind = "solid";
        // Corners keep the solid's own index order, which KeyCoordinates compares one by one.
        for (unsigned short i = 0; i < 4; ++i) {
          KcGePoint3d p;
          solid->getPointAt(i, p);
          item.points.push_back(p);
        }
      } else if (auto* circle = KcDbCircle::cast(object)) {
        item.kind = "circle";
        // The radius travels as the x of a second point, so the unit box check limits it too:
        // centre (0, 0) with radius 0.5 becomes (0, 0, 0) and (0.5, 0, 0).
        item.points = {circle->center(), KcGePoint3d(circle->radius(), 0, 0)};
      } else if (auto* polyline = KcDbPolyline::cast(object)) {
        // Closedness is part of the kind, so a dot whose outline is left open fails the comparison
        // of kinds.
        item.kind = polyline->isClosed() ? "closed polyline" : "polyline";
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
          KcGePoint3d p;
          polyline->getPointAt(i, p);
          item.points.push_back(p);
        }
      } else {
        item.kind = "other";
      }
      // Everything needed has been copied into the item by now; the entity pointers must not be
      // used after this close.
      object->close();
      out.push_back(item);
    }
    return out;
  }

  //! The kinds in a fixed order (the block's iteration order is its own business).
  static std::string kinds(const std::vector<Item>& list) {
    std::vector<std::string> names;
    for (const Item& item : list) {
      names.push_back(item.kind);
    }
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) {
      // The comma goes in only once something has been written, so a circle and a line give
      // "circle,line" and an empty list gives "", as expected for _NONE.
      out += (out.empty() ? "" : ",") + name;
    }
    return out;
  }
  //! The items of one kind, in block order.
  static std::vector<Item> only(const std::vector<Item>& list, const std::string& kind) {
    std::vector<Item> out;
    for (const Item& item : list) {
      if (item.kind == kind) {
        out.push_back(item);
      }
    }
    return out;
  }
};

TEST_F(DimensionArrowBlockTest, EveryStandardArrowHasItsBlock) {
  struct Case {
    // The requested spelling varies in letter case, while the block is looked up under its
    // upper-case name.
    const wchar_t* name;
    const XCHAR* block;
    // Must be written in alphabetical order, because kinds() sorts before joining.
    const char* kinds;
  };
  const Case cases[] = {
      {L"_none", u"_NONE", ""},
      {L"_Closed", u"_CLOSED", "line,line,line,line"},
      {L"_DOT", u"_DOT", "closed polyline,line"},
      {L"_CLOSEDBLANK", u"_CLOSEDBLANK", "line,line,line"},
      {L"_Oblique", u"_OBLIQUE", "line,line"},
      {L"_ARCHTICK", u"_ARCHTICK", "line,solid"},
      {L"_OPEN", u"_OPEN", "line,line,line"},
      {L"_ORIGIN", u"_ORIGIN", "circle,line"},
      {L"_OPEN90", u"_OPEN90", "line,line,line"},
      {L"_OPEN30", u"_OPEN30", "line,line,line"},
      {L"_DOTBLANK", u"_DOTBLANK", "circle,line"},
      {L"_DOTSMALL", u"_DOTSMALL", "closed polyline,line"},
      {L"_BOXFILLED", u"_BOXFILLED", "line,solid"},
      {L"_BOXBLANK", u"_BOXBLANK", "line,line,line,line,line"},
      {L"_DATUMFILLED", u"_DATUMFILLED", "solid"},
      {L"_DATUMBLANK", u"_DATUMBLANK", "line,line,line"},
      {L"_INTEGRAL", u"_INTEGRAL", "line,line,line,line,line"},
  };
  for (const Case& c : cases) {
    // The last argument is the dimension line colour; the value 3 is recognised again in the
    // colour checks after the loop.
    ASSERT_EQ(MakeDimensions::ensureArrowBlock(&m_db, c.name, 3), 1) << std::string(c.kinds);
    const KcDbObjectId id = blockOf(c.block);
    // Without this check a missing _NONE block would pass, since its expected list is empty as
    // well.
    ASSERT_FALSE(id.isNull());
    const std::vector<Item> list = items(id);
    EXPECT_EQ(kinds(list), c.kinds);
    for (const Item& item : list) {
      // Unit size: every point lies within the unit box around the tip, on the plane.
      for (const KcGePoint3d& p : item.points) {
        EXPECT_LE(std::fabs(p.x), 1.0 + 1e-12);
        EXPECT_LE(std::fabs(p.y), 1.0 + 1e-12);
        EXPECT_EQ(p.z, 0.0);
      }
      EXPECT_EQ(item.weight, -2);
    }
    // A second request reuses the block.
    ASSERT_EQ(MakeDimensions::ensureArrowBlock(&m_db, c.name, 3), 1);
    // The id was taken before the second request, so a refill of the same record would show here:
    // _DOT would grow from 2 entities to 4.
    EXPECT_EQ(items(id).size(), list.size());
  }
  // The small dot takes the dimension line colour, every other entity is by block.
  EXPECT_EQ(only(items(blockOf(u"_DOTSMALL")), "closed polyline").at(0).colour, 3);
  // _DOT was also requested with colour 3, so a 0 here shows that the argument does not reach its
  // outline.
  EXPECT_EQ(only(items(blockOf(u"_DOT")), "closed polyline").at(0).colour, 0);
}

TEST_F(DimensionArrowBlockTest, KeyCoordinates) {
  // The tolerance matches expected values written with four decimals; z is not compared.
  auto isNear = [](const KcGePoint3d& p, double x, double y) {
    return std::fabs(p.x - x) < 1e-4 && std::fabs(p.y - y) < 1e-4;
  };
  ASSERT_EQ(MakeDimensions::ensureArrowBlock(&m_db, L"_ARCHTICK", 0), 1);
  std::vector<Item> list = only(items(blockOf(u"_ARCHTICK")), "solid");
  ASSERT_EQ(list.size(), 1u);
  // Corners run in zigzag order, so the long edges join 0 to 2 and 1 to 3. Edge 0 to 2 spans
  // (0.7071, 0.7071), a stroke of length 1 at 45 degrees; corners 0 and 1 lie about 0.125 apart,
  // its width.
  EXPECT_TRUE(isNear(list[0].points[0], 0.3977, 0.3094));
  EXPECT_TRUE(isNear(list[0].points[1], 0.3094, 0.3977));
  EXPECT_TRUE(isNear(list[0].points[2], -0.3094, -0.3977));
  EXPECT_TRUE(isNear(list[0].points[3], -0.3977, -0.3094));

  // A line between the two given points, in either direction.
  auto hasLine = [&isNear](const std::vector<Item>& lines, double x0, double y0, double x1, double y1) {
    return std::any_of(lines.begin(), lines.end(), [&](const Item& item) {
      return (isNear(item.points[0], x0, y0) && isNear(item.points[1], x1, y1)) ||
             (isNear(item.points[0], x1, y1) && isNear(item.points[1], x0, y0));
    });
  };
  ASSERT_EQ(MakeDimensions::ensureArrowBlock(&m_db, L"_INTEGRAL", 0), 1);
  list = only(items(blockOf(u"_INTEGRAL")), "line");
  ASSERT_EQ(list.size(), 5u);
  // Each half of the curve is two chords of length 0.25, first at 60 degrees, then at 30: 0.25 *
  // (0.5, 0.8660) = (0.125, 0.2165), and adding (0.2165, 0.125) gives (0.3415, 0.3415). The other
  // half is its mirror image through the origin.
  EXPECT_TRUE(hasLine(list, 0, 0, -0.125, -0.2165));
  EXPECT_TRUE(hasLine(list, -0.125, -0.2165, -0.3415, -0.3415));
  EXPECT_TRUE(hasLine(list, 0, 0, 0.125, 0.2165));
  EXPECT_TRUE(hasLine(list, 0.125, 0.2165, 0.3415, 0.3415));
  EXPECT_TRUE(hasLine(list, 0, 0, -1, 0));

  ASSERT_EQ(MakeDimensions::ensureArrowBlock(&m_db, L"_OPEN30", 0), 1);
  list = only(items(blockOf(u"_OPEN30")), "line");
  // The 30 degree opening is split evenly about the x axis: cos 15 = 0.9659 and sin 15 = 0.2588.
  EXPECT_TRUE(hasLine(list, 0, 0, -0.9659, 0.2588));
  EXPECT_TRUE(hasLine(list, 0, 0, -0.9659, -0.2588));
  for (const Item& item : list) {
    // Covers the third line too, whose end points are not checked here, and is far stricter than
    // the rounded coordinates above.
    EXPECT_NEAR(item.points[0].distanceTo(item.points[1]), 1.0, 1e-12) << "every leg has unit length";
  }

  ASSERT_EQ(MakeDimensions::ensureArrowBlock(&m_db, L"_CLOSED", 0), 1);
  list = only(items(blockOf(u"_CLOSED")), "line");
  EXPECT_TRUE(hasLine(list, 0, 0, -1, -1.0 / 6));
  EXPECT_TRUE(hasLine(list, -1, -1.0 / 6, -1, 1.0 / 6));
  EXPECT_TRUE(hasLine(list, -1, 1.0 / 6, 0, 0));

  ASSERT_EQ(MakeDimensions::ensureArrowBlock(&m_db, L"_DOT", 0), 1);
  list = only(items(blockOf(u"_DOT")), "closed polyline");
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(list[0].points.size(), 2u);
  // Two vertices 0.5 apart and centred on the tip; an item holds no bulges, so the shape between
  // them is not checked.
  EXPECT_TRUE(isNear(list[0].points[0], -0.25, 0));
  EXPECT_TRUE(isNear(list[0].points[1], 0.25, 0));
}

TEST_F(DimensionArrowBlockTest, NamesThatAreNotStandardGetNoBlock) {
  // "E _C" would match a substring search through names joined by spaces (_NONE _CLOSED), and
  // "_OPEN3" is a prefix of _OPEN30; only whole names may count.
  for (const wchar_t* name : {L"E _C", L"_OPEN3", L"", L"MYARROW"}) {
    EXPECT_EQ(MakeDimensions::ensureArrowBlock(&m_db, name, 0), 0);
  }
  EXPECT_TRUE(blockOf(u"E _C").isNull()) << "a piece of a standard name is not a name";
  EXPECT_TRUE(blockOf(u"_OPEN3").isNull());
  // The name is a standard one, so the 0 comes from the null database alone.
  EXPECT_EQ(MakeDimensions::ensureArrowBlock(nullptr, L"_DOT", 0), 0);
}

TEST_F(DimensionArrowBlockTest, AnExistingBlockIsUsedUnchanged) {
  const KcDbObjectId mine = makeBlock(u"_DOT");
  ASSERT_EQ(MakeDimensions::ensureArrowBlock(&m_db, L"_dot", 0), 1);
  EXPECT_EQ(blockOf(u"_DOT"), mine);
  // A generated _DOT would hold two entities; zero proves that the empty block was not filled in.
  EXPECT_EQ(entityCount(mine), 0);
}

TEST_F(DimensionArrowBlockTest, ArrowNamesResolve) {
  DimVarTable table;
  table.initNames();
  std::wstring first;
  std::wstring second;
  table.records[kDIMBLK].textValue = L"_closefilled";
  MakeDimensions::resolveArrowBlocks(table, first, second, &m_db);
  // The built-in filled arrow is reported as an empty name, not as the name of a block.
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(second.empty());
  table.records[kDIMBLK].textValue = L"_CLOSEFILLED";
  MakeDimensions::resolveArrowBlocks(table, first, second, &m_db);
  EXPECT_TRUE(first.empty()) << "the built-in arrow is found in any letter case";

  table.records[kDIMBLK].textValue = L"_Oblique";
  table.records[kDIMSAH].intValue = 1;
  table.records[kDIMBLK2].textValue = L"_Dot";
  MakeDimensions::resolveArrowBlocks(table, first, second, &m_db);
  EXPECT_EQ(first, L"_Oblique") << "an empty first block falls back to the common one";
  EXPECT_EQ(second, L"_Dot");
  // Nothing else in this test requests these blocks, so resolving the names must have created
  // them.
  EXPECT_FALSE(blockOf(u"_OBLIQUE").isNull());
  EXPECT_FALSE(blockOf(u"_DOT").isNull());

  // kDIMBLK2 still holds _Dot, which shows that a leftover second name is ignored once the switch
  // is off.
  table.records[kDIMSAH].intValue = 0;
  MakeDimensions::resolveArrowBlocks(table, first, second, &m_db);
  EXPECT_EQ(second, L"_Oblique") << "without separate arrows both use the common block";
}

}  // namespace
