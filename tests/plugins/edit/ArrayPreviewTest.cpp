// The array dialog's window-free rules: the rectangular page's fields (the first bad one named, the
// values read or defaulted), the polar page's picked angle, and the preview picture's items, whose
// centres and turns are computed here from the grid steps and the ring with cos and sin.
#include "plugins/edit/KvArrayPageValues.h"
#include "plugins/edit/KvArrayPreview.h"
#include "tests/plugins/edit/ModifyCommandsFixture.h"

#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/graphics/KcGiWorldDraw.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// An empty `message` means the fields are accepted, and only then is `values` compared.
struct FieldCase {
  KvRectArrayFields fields;
  CString message;
  KvRectArrayValues values;  // when no message
};

TEST(ArrayPageValuesTest, FieldsAreCheckedInOrderAndReadOrDefaulted) {
  // Whole-number fields drop their fraction, so "3.7" rows read as 3, and too large a number stops
  // at INT32_MAX. With two bad fields the earlier one is named; "1O" ends in a letter.
  const std::vector<FieldCase> cases = {
      {{u"3", u"2", u"10", u"20", u"0"}, u"", {3, 2, 10, 20, 0}},
      {{u"3.7", u"-2", u"-1.5", u"0.25", u"90"}, u"", {3, -2, -1.5, 0.25, 90}},
      {{u"x", u"y", u"10", u"10", u"0"}, u"行数据输入不正确！", {}},
      {{u"5", u"", u"10", u"10", u"0"}, u"列数据输入不正确！", {}},
      {{u"5", u"5", u"1O", u"z", u"0"}, u"行偏移数据输入不正确！", {}},
      {{u"5", u"5", u"10", u"10a", u"0"}, u"列偏移数据输入不正确！", {}},
      {{u"5", u"5", u"10", u"10", u"45度"}, u"角度数据输入不正确！", {}},
      {{u"99999999999", u"5", u"10", u"10", u"0"}, u"", {INT32_MAX, 5, 10, 10, 0}},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.fields.rows.ToUtf8().GetString());
    // No case expects -7, so a value still at -7 shows that it was not written.
    KvRectArrayValues got{-7, -7, -7, -7, -7};
    EXPECT_EQ(checkRectArrayFields(c.fields, got), c.message);
    if (c.message.IsEmpty()) {
      EXPECT_EQ(got.rows, c.values.rows);
      EXPECT_EQ(got.columns, c.values.columns);
      EXPECT_DOUBLE_EQ(got.rowOffset, c.values.rowOffset);
      EXPECT_DOUBLE_EQ(got.columnOffset, c.values.columnOffset);
      EXPECT_DOUBLE_EQ(got.angle, c.values.angle);
    } else {
      EXPECT_EQ(got.rows, -7) << "nothing read when a field is refused";
    }
  }
  // The preview reads what it can and falls back field by field.
  const KvRectArrayValues mixed = rectArrayValuesOrDefaults({u"4", u"?", u"-3", u"", u"30"});
  // The good fields keep their values; "?" for the columns and the empty column offset each fall
  // back to 2.
  EXPECT_EQ(mixed.rows, 4);
  EXPECT_EQ(mixed.columns, 2);
  EXPECT_DOUBLE_EQ(mixed.rowOffset, -3);
  EXPECT_DOUBLE_EQ(mixed.columnOffset, 2);
  EXPECT_DOUBLE_EQ(mixed.angle, 30);
}

TEST(ArrayPageValuesTest, PickedAnglesAreWholeDegreesOfTheShortTurn) {
  // 1.5707963 is a quarter of the page's turn 6.2831852 but a little less than a quarter of 2 pi: the
  // page shows 90 where the full turn would give 89.
  EXPECT_EQ(polarPickedDegrees(1.5707963), 90);
  // Shows the contrast: the same angle over the exact 2 pi gives slightly less than 90, which the
  // cast cuts to 89.
  EXPECT_EQ(static_cast<int>(1.5707963 / (2 * std::numbers::pi) * 360), 89);
  EXPECT_EQ(polarPickedDegrees(std::numbers::pi / 2), 90);
  // The quotient is about -90.0000015, so rounding down would give -91.
  EXPECT_EQ(polarPickedDegrees(-std::numbers::pi / 2), -90) << "cut toward zero";
  EXPECT_EQ(polarPickedDegrees(0.999 * std::numbers::pi / 180), 0);
  EXPECT_EQ(polarPickedDegrees(2 * std::numbers::pi), 360);
}

class ArrayPreviewTest : public ModifyCommandsFixture {
 protected:
  // Corners 0 and 2 are opposite each other, so their midpoint is the centre however the item is
  // turned.
  static KcGePoint3d CentreOf(const CArrayPrvviewEntity::Item& item) {
    return KcGePoint3d((item.outline[0].x + item.outline[2].x) / 2, (item.outline[0].y + item.outline[2].y) / 2, 0);
  }
  //! The direction of the item's first side (its width), in degrees.
  static double SideDegrees(const CArrayPrvviewEntity::Item& item) {
    return std::atan2(item.outline[1].y - item.outline[0].y, item.outline[1].x - item.outline[0].x) * 180 /
           std::numbers::pi;
  }
  static double Length(const KcGePoint3d& a, const KcGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }
};

// Compares the items with cell positions worked out here, for both signs of the offsets and for
// turned grids.
TEST_F(ArrayPreviewTest, GridCellsStepByTheOffsetsSignsAndTurnWithTheAngle) {
  struct GridCase {
    double rowOffset, columnOffset, angle;
  };
  for (const GridCase& c :
       {GridCase{10, 20, 0}, GridCase{-10, 20, 0}, GridCase{10, -5, 0}, GridCase{10, 10, 90}, GridCase{-1, -1, 30}}) {
    SCOPED_TRACE(testing::Message() << c.rowOffset << " " << c.columnOffset << " " << c.angle);
    KvArrayPreviewValues values;
    values.rows = 3;
    values.columns = 2;
    values.rowOffset = c.rowOffset;
    values.columnOffset = c.columnOffset;
    values.angle = c.angle;
    const std::vector<CArrayPrvviewEntity::Item> items = CArrayPrvviewEntity(values, Db()).items();
    ASSERT_EQ(items.size(), 6u);
    // The picture uses only the signs of the offsets; the steps stay 18 across and 15 up. Offsets
    // of 10 and -5 give sy = 15 and sx = -18.
    const double sx = c.columnOffset < 0 ? -18 : 18, sy = c.rowOffset < 0 ? -15 : 15;
    const double a = c.angle * std::numbers::pi / 180;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 2; ++j) {
        // Items run row by row: index 3 is row 1, column 1.
        const CArrayPrvviewEntity::Item& item = items[static_cast<std::size_t>(i * 2 + j)];
        const double x = j * sx, y = i * sy;
        const KcGePoint3d centre = CentreOf(item);
        // The whole grid turns about the origin: at 90 degrees the cell at (18, 0) lands on (0,
        // 18).
        EXPECT_NEAR(centre.x, x * std::cos(a) - y * std::sin(a), 1e-9);
        EXPECT_NEAR(centre.y, x * std::sin(a) + y * std::cos(a), 1e-9);
        EXPECT_NEAR(Length(item.outline[0], item.outline[1]), 10, 1e-9);
        EXPECT_NEAR(Length(item.outline[1], item.outline[2]), 7, 1e-9);
        // Each cell turns with the grid, not just its centre.
        EXPECT_NEAR(SideDegrees(item), c.angle, 1e-9);
        EXPECT_TRUE(item.outline[4].isEqualTo(item.outline[0])) << "closed";
        EXPECT_EQ(item.colour, 7);
      }
    }
  }
}

TEST_F(ArrayPreviewTest, RingItemsGoClockwiseFromTheDirectionAndTurnWhenAsked) {
  KvArrayPreviewValues values;
  values.type = 1;
  values.count = 4;
  values.itemAngle = 90;
  // The direction has length 1 and sets where the ring starts: item 0 is centred at (30, 40) and
  // item 1, a quarter turn clockwise, at (40, -30).
  values.direction = KcGeVector3d(0.6, 0.8, 0);
  for (bool rotate : {false, true}) {
    values.rotateItems = rotate;
    const std::vector<CArrayPrvviewEntity::Item> items = CArrayPrvviewEntity(values, Db()).items();
    ASSERT_EQ(items.size(), 4u);
    const double start = std::atan2(0.8, 0.6);
    for (int i = 0; i < 4; ++i) {
      const CArrayPrvviewEntity::Item& item = items[static_cast<std::size_t>(i)];
      const double a = start - i * std::numbers::pi / 2;
      EXPECT_NEAR(CentreOf(item).x, 50 * std::cos(a), 1e-9);
      EXPECT_NEAR(CentreOf(item).y, 50 * std::sin(a), 1e-9);
      EXPECT_NEAR(Length(item.outline[0], item.outline[1]), 16, 1e-9);
      EXPECT_NEAR(Length(item.outline[1], item.outline[2]), 9, 1e-9);
      // A turning item i lies at -90 x i degrees, so adding that back gives 0 up to whole turns,
      // which the remainder removes. Item 3 reads as 90, and 90 + 270 = 360 becomes 0.
      const double turned = std::remainder(SideDegrees(item) + i * 90.0, 360.0);
      EXPECT_NEAR(rotate ? turned : SideDegrees(item), 0, 1e-9) << "item " << i;
      // The first item stands out in colour 7; the rest of the ring has colour 254.
      EXPECT_EQ(item.colour, i == 0 ? 7 : 254);
    }
  }
}

TEST_F(ArrayPreviewTest, HugeCountsDrawOnlyWhatTheSquareCanShow) {
  KvArrayPreviewValues grid;
  // A million by a million cells could not be built one by one, so the item list has to be limited
  // before it is filled.
  grid.rows = 1000000;
  grid.columns = 1000000;
  grid.rowOffset = grid.columnOffset = 1;
  grid.angle = 45;
  const std::vector<CArrayPrvviewEntity::Item> cells = CArrayPrvviewEntity(grid, Db()).items();
  // Every cell within reach of the square whichever way the grid turns: j x 18 and i x 15 within 107.
  std::size_t reachable = 0;
  for (int i = 0; i * 15 <= 107; ++i) {
    for (int j = 0; j * 18 <= 107; ++j) {
      // The limit is a circle, not a box: row 7, column 1 lies at about 106.5 and counts, while
      // row 7, column 2 lies at about 111 and does not.
      reachable += std::hypot(i * 15.0, j * 18.0) <= 107 ? 1 : 0;
    }
  }
  EXPECT_EQ(cells.size(), reachable);
  KvArrayPreviewValues ring;
  ring.type = 1;
  ring.count = INT32_MAX;
  // 7 and 360 share no factor, so the ring visits all 360 whole-degree places before it repeats.
  ring.itemAngle = 7;
  EXPECT_EQ(CArrayPrvviewEntity(ring, Db()).items().size(), 360u) << "a whole-degree ring repeats after 360 items";
  // A negative count gives an empty list, not an error.
  ring.count = -3;
  EXPECT_TRUE(CArrayPrvviewEntity(ring, Db()).items().empty());
}

TEST_F(ArrayPreviewTest, DrawsTheAxesThenEveryItemInAFixedSquare) {
  KvArrayPreviewValues values;
  values.type = 1;
  values.count = 3;
  values.itemAngle = 120;
  CArrayPrvviewEntity preview(values, Db());
  KcDbExtents extents;
  // The extents are the same square whatever the items are, which keeps the picture's scale steady
  // as the values change.
  ASSERT_EQ(preview.getGeomExtents(extents), Kcad::eOk);
  EXPECT_TRUE(extents.minPoint().isEqualTo(KcGePoint3d(-100, -100, 0)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(KcGePoint3d(100, 100, 0)));

  KcDbSymbolTable* table = nullptr;
  ASSERT_EQ(Db()->getLinetypeTable(table, KcDb::kForRead), Kcad::eOk);
  KcDbObjectId continuous, hidden;
  EXPECT_EQ(table->getAt(u"Continuous", continuous), Kcad::eOk);
  // A drawing may lack the HIDDEN linetype; the preview then holds a null id, which the check
  // below allows for.
  const bool hasHidden = table->getAt(u"HIDDEN", hidden) == Kcad::eOk;
  table->close();
  EXPECT_EQ(preview.continuousLinetype(), continuous);
  EXPECT_EQ(preview.hiddenLinetype(), hasHidden ? hidden : KcDbObjectId());

  kvtest::RunRecorder builder;
  EntityWorldDrawOption option(&builder, Db());
  ASSERT_TRUE(preview.worldDraw(option.GetWorldDraw()));
  std::vector<std::vector<KcGePoint2d>> outlines;
  for (const std::vector<KcGePoint2d>& run : builder.runs) {
    // An item's outline is a run of five points, four corners and the first again. Picking runs by
    // that length leaves out the axes.
    if (run.size() == 5) {
      outlines.push_back(run);
    }
  }
  const std::vector<CArrayPrvviewEntity::Item> items = preview.items();
  // Equal counts first, then point by point, so the outlines must also be drawn in the order of
  // items().
  ASSERT_EQ(outlines.size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t k = 0; k < 5; ++k) {
      EXPECT_NEAR(outlines[i][k].x, items[i].outline[k].x, 1e-9);
      EXPECT_NEAR(outlines[i][k].y, items[i].outline[k].y, 1e-9);
    }
  }
}

}  // namespace
