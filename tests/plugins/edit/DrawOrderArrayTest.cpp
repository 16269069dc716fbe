// Draw order and array placement on a real drawing: the numbers the operations give, and the copies
// an array makes, measured against positions computed here from the grid and the rotations.
#include "plugins/edit/KvArrayCommand.h"
#include "plugins/edit/KvArrayPlacement.h"
#include "plugins/edit/KvDrawOrder.h"
#include "tests/plugins/edit/ModifyCommandsFixture.h"

#include "control/api/Tarvo.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/Resbuf.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

class DrawOrderArrayTest : public ModifyCommandsFixture {
 protected:
  void ClearAll() {
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
  }
  void SetOrder(const KcDbObjectId& id, std::int32_t order) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    entity->setDrawOrder(order);
  }
  std::int32_t Order(const KcDbObjectId& id) const {
    return KcDbObjectPointer<KcDbEntity>(id, KcDb::kForRead)->getDrawOrder();
  }
  static KcArray<KcDbObjectId> List(std::initializer_list<KcDbObjectId> ids) {
    KcArray<KcDbObjectId> out;
    for (const KcDbObjectId& id : ids) {
      out.append(id);
    }
    return out;
  }
  //! The lines of the drawing after the first `skip`, as (start, end).
  std::vector<std::pair<KcGePoint3d, KcGePoint3d>> LinesAfter(std::size_t skip) const {
    std::vector<std::pair<KcGePoint3d, KcGePoint3d>> out;
    const std::vector<KcDbObjectId> ids = EntitiesOf<KcDbLine>();
    for (std::size_t i = skip; i < ids.size(); ++i) {
      KcDbObjectPointer<KcDbLine> line(ids[i], KcDb::kForRead);
      out.emplace_back(line->startPoint(), line->endPoint());
    }
    return out;
  }
  static void ExpectAt(const KcGePoint3d& got, double x, double y) {
    EXPECT_NEAR(got.x, x, 1e-9);
    EXPECT_NEAR(got.y, y, 1e-9);
  }
};

TEST_F(DrawOrderArrayTest, OrdersCountOnlyTheOtherEntitiesAndStayWithinThirtyTwoBits) {
  const KcDbObjectId a = AddLine(0, 0, 10, 0), b = AddLine(0, 10, 10, 10), c = AddLine(0, 20, 10, 20);
  SetOrder(a, 5);
  SetOrder(b, 20);
  SetOrder(c, 7);
  EXPECT_TRUE(drawOrderTopmost(List({c})));
  EXPECT_EQ(Order(c), 21);
  EXPECT_TRUE(drawOrderTopmost(List({c})));
  EXPECT_EQ(Order(c), 21) << "the chosen entity does not count towards the highest";
  EXPECT_TRUE(drawOrderButtomost(List({c})));
  EXPECT_EQ(Order(c), 4);
  EXPECT_EQ(maxDrawOrderInSpace(nullptr, Db()->currentSpaceId()), 20);
  EXPECT_EQ(minDrawOrderInSpace(nullptr, Db()->currentSpaceId()), 4);

  // Next to a reference: every chosen one gets the same number, the reference keeps its own.
  EXPECT_TRUE(drawOrderTop(List({a, c, b}), b));
  EXPECT_EQ(Order(a), 21);
  EXPECT_EQ(Order(c), 21);
  EXPECT_EQ(Order(b), 20);
  EXPECT_TRUE(drawOrderButtom(List({a}), b));
  EXPECT_EQ(Order(a), 19);
  EXPECT_FALSE(drawOrderTop(List({a}), KcDbObjectId())) << "a reference that does not open";
  EXPECT_EQ(Order(a), 19);

  // At the limits the number stays there instead of wrapping round.
  SetOrder(b, INT32_MAX);
  EXPECT_TRUE(drawOrderTop(List({a}), b));
  EXPECT_EQ(Order(a), INT32_MAX);
  SetOrder(b, INT32_MIN);
  EXPECT_TRUE(drawOrderButtomost(List({a, c})));
  EXPECT_EQ(Order(a), INT32_MIN);
  EXPECT_EQ(Order(c), INT32_MIN);

  // Alone in the space: nothing measured counts as 100.
  ClearAll();
  const KcDbObjectId alone = AddLine(0, 0, 1, 1);
  EXPECT_TRUE(drawOrderTopmost(List({alone})));
  EXPECT_EQ(Order(alone), 101);
  EXPECT_TRUE(drawOrderButtomost(List({alone})));
  EXPECT_EQ(Order(alone), 99);
}

TEST_F(DrawOrderArrayTest, RectangularArraysTranslateCopiesAlongTheTurnedGrid) {
  const KcDbObjectId source = AddLine(100, 100, 105, 103);
  makeRectArray(List({source}), 3, 2, 10, 20, 0);
  const auto copies = LinesAfter(1);
  ASSERT_EQ(copies.size(), 5u);
  const double moves[5][2] = {{20, 0}, {0, 10}, {20, 10}, {0, 20}, {20, 20}};
  for (int k = 0; k < 5; ++k) {
    ExpectAt(copies[k].first, 100 + moves[k][0], 100 + moves[k][1]);
    ExpectAt(copies[k].second, 105 + moves[k][0], 103 + moves[k][1]);
  }

  makeRectArray(List({source}), 1, 1, 10, 10, 0);
  EXPECT_EQ(LinesAfter(1).size(), 5u) << "one cell copies nothing";

  // A turned grid: the copy of column 1 lies 10 above the base corner, not turned itself.
  ClearAll();
  const KcDbObjectId turned = AddLine(100, 100, 105, 103);
  makeRectArray(List({turned}), 1, 2, 10, 10, 90);
  auto one = LinesAfter(1);
  ASSERT_EQ(one.size(), 1u);
  ExpectAt(one[0].first, 100, 110);
  ExpectAt(one[0].second, 105, 113);
  // Negative offsets grow from the other corner: left and down of the box's far corner.
  makeRectArray(List({turned}), 2, 1, -10, -10, 0);
  one = LinesAfter(2);
  ASSERT_EQ(one.size(), 1u);
  ExpectAt(one[0].first, 100, 90);
}

TEST_F(DrawOrderArrayTest, PolarArraysTurnCopiesClockwiseAndKeepOrientationWhenAsked) {
  const KcGePoint3d centre(0, 0, 0);
  KcDbObjectId line;
  for (bool rotate : {true, false}) {
    ClearAll();
    line = AddLine(10, 0, 20, 0);
    makePolarArray(List({line}), 4, 90, rotate, centre);
    const auto copies = LinesAfter(1);
    ASSERT_EQ(copies.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
      const double a = -k * std::acos(-1.0) / 2;
      const double mx = 15 * std::cos(a), my = 15 * std::sin(a);
      const double hx = rotate ? 5 * std::cos(a) : 5, hy = rotate ? 5 * std::sin(a) : 0;
      ExpectAt(copies[k - 1].first, mx - hx, my - hy);
      ExpectAt(copies[k - 1].second, mx + hx, my + hy);
    }
  }
  makePolarArray(List({line}), 1, 90, true, centre);
  EXPECT_EQ(LinesAfter(1).size(), 3u) << "a count below 2 copies nothing";
}

//! An argument list of the array command: rows 2, columns 1, offsets 10 and 10, angle 0, the count
//! and the ids (nodes chained in place).
struct ArrayArguments {
  ArrayArguments(std::int16_t count, const std::vector<KcDbObjectId>& ids) : idNodes(ids.size()) {
    const std::int16_t types[6] = {1070, 1070, 1040, 1040, 1040, 1070};
    for (int i = 0; i < 6; ++i) {
      head[i] = resbuf{i < 5 ? &head[i + 1] : (idNodes.empty() ? nullptr : &idNodes[0]), types[i], {}};
    }
    head[0].resval.rint = 2;
    head[1].resval.rint = 1;
    head[2].resval.rreal = 10;
    head[3].resval.rreal = 10;
    head[4].resval.rreal = 0;
    head[5].resval.rint = count;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      idNodes[i] = resbuf{i + 1 < ids.size() ? &idNodes[i + 1] : nullptr, -8000, {}};
      idNodes[i].resval.rint64 = ids[i].asOldId();
    }
  }
  resbuf head[6];
  std::vector<resbuf> idNodes;
};

TEST_F(DrawOrderArrayTest, TheArgumentFormTakesTheTypeTheDialogWouldStartWith) {
  forgetArrayType();  // no dialog shown yet, whatever ran before
  Tarvo::SetProfileInt(u"Type", 0, u"KvArray");
  const KcDbObjectId a = AddLine(10, 0, 20, 0), b = AddLine(10, 5, 20, 5);
  EXPECT_FALSE(runArrayArguments(ArrayArguments(0, {a}).head)) << "a count of 0: the dialog's turn";
  EXPECT_FALSE(runArrayArguments(ArrayArguments(2, {}).head)) << "no id: the dialog's turn";
  ArrayArguments bad(1, {a});
  bad.head[2].restype = 1070;
  EXPECT_FALSE(runArrayArguments(bad.head));
  EXPECT_EQ(LinesAfter(2).size(), 0u);

  // Only `count` ids are read: one row of copies of the first line.
  ASSERT_TRUE(runArrayArguments(ArrayArguments(1, {a, b}).head));
  auto copies = LinesAfter(2);
  ASSERT_EQ(copies.size(), 1u);
  ExpectAt(copies[0].first, 10, 10);

  // No dialog shown yet, the profile's type is polar: two items half a turn apart about the origin,
  // each keeping its orientation.
  Tarvo::SetProfileInt(u"Type", 1, u"KvArray");
  ASSERT_TRUE(runArrayArguments(ArrayArguments(1, {b}).head));
  copies = LinesAfter(3);
  ASSERT_EQ(copies.size(), 1u);
  ExpectAt(copies[0].first, -20, -5);
  ExpectAt(copies[0].second, -10, -5);
  rememberArrayType(0);
  EXPECT_EQ(currentArrayType(), 0) << "the dialog's own type wins over the profile";
}

struct PolarCase {
  KvPolarArrayValues in;
  std::uint32_t count, fill, item;
  std::vector<CString> messages;
};

TEST(PolarArrayValuesTest, EachMethodCorrectsItsTwoValuesAndDerivesTheThird) {
  const CString countMessage = u"[项目总数]输入无效，请输入0到4294967295之间的数";
  const std::vector<PolarCase> cases = {
      {{1, 5, 360, 100}, 5, 360, 72, {u"[对象间隔角度]输入无效"}},
      {{1, 5, 360, 60}, 5, 300, 60, {}},
      {{1, 4, 360, 120}, 4, 360, 90, {u"[对象间隔角度]输入无效"}},
      {{0, 4, 400, 0}, 4, 40, 10, {}},
      {{0, 4, 0, 0}, 4, 360, 90, {u"[间隔角度]输入无效"}},
      {{0, 0, 180, 0}, 2, 180, 90, {countMessage}},
      {{1, UINT32_MAX, 360, 10}, 2, 20, 10, {countMessage}},
      {{2, 0, 400, 10}, 4, 40, 10, {}},
      {{2, 3, 0, 90}, 4, 360, 90, {u"[间隔角度]输入无效"}},
      {{2, 3, 720, 0}, 3, 360, 120, {u"[对象间隔角度]输入无效"}},
      // A count of 0 in method 2 is not divided by; a derived item angle of 0 stops the derivation.
      {{2, 0, 90, 0}, 1, 90, 90, {u"[对象间隔角度]输入无效"}},
      {{-1, 400, 90, 5}, 400, 90, 0, {u"[对象间隔角度]输入无效", u"输入无效"}},
  };
  for (const PolarCase& c : cases) {
    KvPolarArrayValues v = c.in;
    const std::vector<CString> messages = UpdatePolarArrayValues(v);
    SCOPED_TRACE(testing::Message() << "method " << c.in.method << " count " << c.in.count << " fill " << c.in.fill
                                    << " item " << c.in.item);
    EXPECT_EQ(v.count, c.count);
    EXPECT_EQ(v.fill, c.fill);
    EXPECT_EQ(v.item, c.item);
    EXPECT_EQ(messages, c.messages);
  }
}

}  // namespace
