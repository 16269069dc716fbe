// Property rows of several entities: sameness by value kind, per-axis sameness, writes repeated on
// every member (a coordinate keeps each entity's other axes), and the name lookup of a row.
#include "tests/plugins/inspector/InspectorTestKit.h"

#include "plugins/inspector/CObjectPropertyData.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"

#include "geometry/KcGeContext.h"

#include <memory>
#include <vector>

namespace {

using inspectortest::InspectorTest;
using namespace KvPropertyKind;

// The fixture on which the row tests are built. Its helpers append real entities to the fixture's
// drawing and hand back their ids, so a row reads and writes them by id just as a property panel
// would.
class RowsTest : public InspectorTest {
 protected:
  //! The row of `key` of `propertyClass` over the entities, merged when there are several.
  std::unique_ptr<CObjectPropertyData> Rows(const std::vector<KcDbObjectId>& ids, KcRxClass* entityClass,
                                            KcRxClass* propertyClass, std::int32_t key, std::int32_t kind) {
    // Raw pointers, because the merged row takes the whole vector; nothing here deletes the
    // members afterwards. One id gives the plain row itself, so a single entity never goes through
    // CObjectPropertyDatas.
    std::vector<CObjectPropertyData*> members;
    for (const KcDbObjectId& id : ids) {
      members.push_back(new CObjectPropertyData(key, kind, 1, propertyClass, id, ProviderOf(entityClass), false));
    }
    if (members.size() == 1) {
      return std::unique_ptr<CObjectPropertyData>(members.front());
    }
    return std::make_unique<CObjectPropertyDatas>(members);
  }
  KcDbObjectId Line(const KcGePoint3d& start, double linetypeScale = 1.0) {
    const KcDbObjectId id = Add(new KcDbLine(start, KcGePoint3d(50, 50, 0)));
    KcDbObjectPointer<KcDbEntity> line(id, KcDb::kForWrite);  // the drawing's defaults are set on appending
    line->setLinetypeScale(linetypeScale);
    return id;
  }
  KcDbObjectId Text(const XCHAR* contents) {
    return Add(new KcDbText(KcGePoint3d(0, 0, 0), contents, KcDbObjectId(), 1.0));
  }
};

TEST_F(RowsTest, SamenessByKind) {
  // A tenth of the point tolerance: a and b start at points that count as equal, while their
  // linetype scales differ by 1e-12. One pair of lines thus shows both the tolerant comparison of
  // points and the exact one of reals.
  const double tiny = KcGeContext::gTol.equalPoint() / 10;
  const KcDbObjectId a = Line(KcGePoint3d(1, 2, 3), 1.0);
  const KcDbObjectId b = Line(KcGePoint3d(1 + tiny, 2, 3), 1.000000000001);
  const KcDbObjectId c = Line(KcGePoint3d(1, 2, 3), 1.0);
  // Each call appends a new polyline with the same two vertices. As kVertices two such polylines
  // still count as different, while the same key read as kInteger gives 2 and 2, which are the
  // same.
  auto polyline = [&] {
    auto* p = new KcDbPolyline();
    p->addVertexAt(KcGePoint2d(0, 0));
    p->addVertexAt(KcGePoint2d(1, 0));
    return Add(p);
  };
  const struct {
    const char* label;
    std::unique_ptr<CObjectPropertyData> row;
    bool same;
  } cases[] = {
      {"reals differing in the 12th decimal", Rows({a, b}, KcDbLine::desc(), KcDbEntity::desc(), 4, kReal), false},
      {"equal reals", Rows({a, c}, KcDbLine::desc(), KcDbEntity::desc(), 4, kReal), true},
      {"points within the tolerance", Rows({a, b}, KcDbLine::desc(), KcDbLine::desc(), 0, kPoint), true},
      {"texts differing in letter case",
       Rows({Text(u"Door"), Text(u"door")}, KcDbText::desc(), KcDbText::desc(), 0, kText), false},
      {"equal texts", Rows({Text(u"Door"), Text(u"Door")}, KcDbText::desc(), KcDbText::desc(), 0, kText), true},
      {"identical polylines' vertices",
       Rows({polyline(), polyline()}, KcDbPolyline::desc(), KcDbPolyline::desc(), 0, kVertices), false},
      {"vertex counts as integers",
       Rows({polyline(), polyline()}, KcDbPolyline::desc(), KcDbPolyline::desc(), 0, kInteger), true},
      {"a single row", Rows({a}, KcDbLine::desc(), KcDbEntity::desc(), 4, kReal), true},
  };
  // The rows were all built with the table above, so this loop must run before the colour of c
  // changes below.
  for (const auto& row : cases) {
    EXPECT_EQ(row.row->isSameValue(), row.same) << row.label;
  }
  // Colours: by their 32-bit value.
  {
    // The inner block ends the write access to c before a row reads its colour. a and b keep the
    // colour they were appended with, so they remain the matching pair.
    KcDbObjectPointer<KcDbEntity> entity(c, KcDb::kForWrite);
    entity->setColorIndex(3);
  }
  EXPECT_FALSE(Rows({a, c}, KcDbLine::desc(), KcDbEntity::desc(), 1, kColor)->isSameValue());
  EXPECT_TRUE(Rows({a, b}, KcDbLine::desc(), KcDbEntity::desc(), 1, kColor)->isSameValue());
}

TEST_F(RowsTest, PerAxisSamenessAndCoordinatesKeepEachEntitysOtherAxes) {
  // Only y agrees: x is 1 against 4 and z is 3 against 6. One shared axis is not enough for the
  // whole point to count as the same.
  const KcDbObjectId a = Line(KcGePoint3d(1, 2, 3));
  const KcDbObjectId b = Line(KcGePoint3d(4, 2, 6));
  auto start = Rows({a, b}, KcDbLine::desc(), KcDbLine::desc(), 0, kPoint);
  EXPECT_FALSE(start->isSameValue());
  EXPECT_FALSE(start->isSameX());
  EXPECT_TRUE(start->isSameY());
  EXPECT_FALSE(start->isSameZ());
  // Axes count from 0, so 1 is y: a goes from (1,2,3) to (1,5,3) and b from (4,2,6) to (4,5,6).
  // Writing one whole point to both would wipe out the x and z in which they differ.
  start->setPointCoord(5.0, 1, -1);
  // Axis 3 lies past z. Had the 9 landed anywhere, the point checks below would fail.
  start->setPointCoord(9.0, 3, -1);  // no such axis: nothing
  // Reads the stored line, not the row, so the checks see what really reached the drawing.
  const auto startOf = [](const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
    return line->startPoint();
  };
  EXPECT_TRUE(startOf(a).isEqualTo(KcGePoint3d(1, 5, 3)));
  EXPECT_TRUE(startOf(b).isEqualTo(KcGePoint3d(4, 5, 6)));
  EXPECT_TRUE(start->getPoint(-1).isEqualTo(KcGePoint3d(1, 5, 3))) << "the first member's point";
  // Writes of every kind reach every member.
  Rows({a, b}, KcDbLine::desc(), KcDbEntity::desc(), 4, kReal)->setReal(3.0, -1);
  KcCmColor blue;
  blue.setColorIndex(5);
  Rows({a, b}, KcDbLine::desc(), KcDbEntity::desc(), 1, kColor)->setColor(blue);
  // The rows that wrote are temporaries and gone by now; both values are read back from the
  // entities, linetype scale for key 4 and colour for key 1.
  for (const KcDbObjectId& id : {a, b}) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    EXPECT_DOUBLE_EQ(entity->linetypeScale(), 3.0);
    EXPECT_EQ(entity->colorIndex(), 5);
  }
}

TEST_F(RowsTest, NamesComeFromTheProvidersMapChain) {
  const KcDbObjectId line = Line(KcGePoint3d(0, 0, 0));
  // All the rows stand on the same line and differ only in class and key. Entries of its base
  // classes are found too, but an unknown key (9) or a class outside its ancestry (KcDbText) finds
  // nothing.
  const struct {
    KcRxClass* cls;
    std::int32_t key;
    const XCHAR* name;
    const XCHAR* description;
  } cases[] = {
      {KcDbLine::desc(), 5, u"角度", u"指定直线的角度"},
      {KcDbCurve::desc(), 1, u"面积", u"闭合曲线的面积"},
      {KcDbEntity::desc(), 6, u"其它信息", u"对象的id和名柄"},
      {KcDbLine::desc(), 9, u"kept", u"kept too"},
      {KcDbText::desc(), 0, u"kept", u"kept too"},
  };
  for (const auto& c : cases) {
    // The strings start with known words because a failed lookup must leave the caller's values
    // alone; empty strings could not tell "untouched" from "cleared".
    CString name(u"kept");
    CString description(u"kept too");
    Rows({line}, KcDbLine::desc(), c.cls, c.key, kReal)->getNameAndDescription(name, description);
    EXPECT_EQ(name, CString(c.name)) << c.key;
    EXPECT_EQ(description, CString(c.description)) << c.key;
  }
  // A row without a provider answers nothing and writes nothing.
  CObjectPropertyData orphan(4, kReal, 1, KcDbEntity::desc(), line, nullptr, false);
  orphan.setReal(7.0, -1);
  // The line's linetype scale is 1.0, so 0.0 shows that the value did not come from the entity.
  EXPECT_EQ(orphan.getReal(-1), 0.0);
  EXPECT_FALSE(orphan.isEditable());
}

}  // namespace
