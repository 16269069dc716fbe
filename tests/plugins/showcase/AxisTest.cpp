// Axis-line search through the registry on small grids: crossing axes cut into pieces (a crossing
// within 700 of the previous cut does not cut, the last piece is kept however short), labels along a
// piece only when nearly parallel, the base point of a grid, and the labels of the axes below and left
// of an entity from their label blocks.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

constexpr XCHAR kAxis[] = u"轴网";

class AxisTest : public ShowcaseFixture {
 protected:
  void SetUp() override {
    ShowcaseFixture::SetUp();
    kvtest::makeLayer(Db(), kAxis);
    ASSERT_TRUE(Kv::ZoomW(-2000, -2000, 14000, 12000, Doc()->KcApDoc()));
  }
  KcDbObjectId OnAxisLayer(KcDbEntity* entity) {
    const KcDbObjectId id = Add(entity);
    KcDbObjectPointer<KcDbEntity> open(id, KcDb::kForWrite);
    EXPECT_EQ(open->setLayer(kAxis), Kcad::eOk);
    return id;
  }
  KcDbObjectId Axis(double x1, double y1, double x2, double y2) {
    return OnAxisLayer(new KcDbLine({x1, y1, 0}, {x2, y2, 0}));
  }
  //! The pieces FindAixs gives (start x, start y, end x, end y) with their middle labels.
  static std::vector<std::pair<std::vector<double>, CString>> Pieces() {
    KvResbuf none;
    KvResbuf result;
    EXPECT_TRUE(Call(u"Showcase_FindAixs", none, result));
    std::vector<std::pair<std::vector<double>, CString>> out;
    EXPECT_EQ(result.GetCount() % 7, 0);
    for (int i = 0; i + 6 < result.GetCount(); i += 7) {
      const KcGePoint3d s = result.AtPoint(i);
      const KcGePoint3d e = result.AtPoint(i + 1);
      out.push_back({{s.x, s.y, e.x, e.y}, CString(result.AtString(i + 4))});
    }
    return out;
  }
};

TEST_F(AxisTest, TwoCrossingAxesGiveFourPiecesOf5000) {
  Axis(0, 5000, 10000, 5000);
  Axis(5000, 0, 5000, 10000);
  Kv::Regen(Doc()->KcApDoc());
  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 4u);
  for (const auto& piece : pieces) {
    const std::vector<double>& p = piece.first;
    EXPECT_NEAR(std::hypot(p[2] - p[0], p[3] - p[1]), 5000.0, 1e-6);
  }
  KvResbuf arguments;
  arguments.AddString(kAxis);
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_Axis_1A", arguments, result));
  EXPECT_TRUE(kvtest::samePoint(result.AtPoint(0), {5000, 5000, 0}, 1e-6));
  KvResbuf other;
  other.AddString(u"NoSuchLayer");
  EXPECT_FALSE(Call(u"Showcase_Axis_1A", other, result));
}

TEST_F(AxisTest, CloseCrossingsDoNotCutAndLabelsMustBeNearlyParallel) {
  Axis(0, 0, 10000, 0);
  Axis(3000, -1000, 3000, 1000);
  Axis(3600, -1000, 3600, 1000);  // 600 after the cut at 3000
  Axis(4500, -1000, 4500, 1000);
  auto* two = new KcDbText(KcGePoint3d(6500, 100, 0), u"TWO", KcDbObjectId(), 250, 2.0 * std::atan(1.0) / 45.0);
  Add(two);
  auto* five = new KcDbText(KcGePoint3d(1200, 100, 0), u"FIVE", KcDbObjectId(), 250, 5.0 * std::atan(1.0) / 45.0);
  Add(five);
  Kv::Regen(Doc()->KcApDoc());
  std::set<std::pair<std::pair<double, double>, CString>> horizontal;
  for (const auto& piece : Pieces()) {
    const std::vector<double>& p = piece.first;
    if (std::fabs(p[1]) < 1e-9 && std::fabs(p[3]) < 1e-9) {
      horizontal.insert({{p[0], p[2]}, piece.second});
    }
  }
  const std::set<std::pair<std::pair<double, double>, CString>> expected = {
      {{0, 3000}, u""}, {{3000, 4500}, u""}, {{4500, 10000}, u"TWO"}};
  EXPECT_EQ(horizontal, expected) << "no cut at 3600; a text 5 degrees off is no label";
}

TEST_F(AxisTest, AnEntityGetsTheLabelsOfTheAxesBelowAndLeftOfIt) {
  const KcDbObjectId bubble = kvtest::makeBlock(Db(), u"AxisBubble");
  kvtest::appendEntity(bubble, new KcDbCircle({0, 0, 0}, {0, 0, 1}, 300.0));
  auto label = [&](const KcGePoint3d& at, const XCHAR* text) {
    const KcDbObjectId id = Add(new KcDbBlockReference(at, bubble));
    KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForWrite);
    auto* attribute = new KcDbAttribute();
    attribute->setTextString(text);
    attribute->setPosition(at);
    attribute->setHeight(250);
    ASSERT_EQ(reference->appendAttribute(attribute), Kcad::eOk);
    attribute->close();
  };
  Axis(0, 0, 10000, 0);
  Axis(0, 6000, 10000, 6000);
  Axis(0, 0, 0, 10000);
  Axis(5000, 0, 5000, 10000);
  label({-500, 0, 0}, u"A");
  label({-500, 6000, 0}, u"B");
  label({0, -600, 0}, u"1");  // not as near the corner as "A": the y 0 axis has one nearest label
  label({5000, -500, 0}, u"2");
  const KcDbObjectId thing = Add(new KcDbCircle({6000, 3000, 0}, {0, 0, 1}, 100.0));
  Kv::Regen(Doc()->KcApDoc());
  KvResbuf arguments;
  AddId(arguments, thing);
  arguments.AddString(kAxis);
  arguments.AddString(u"AxisBubble");
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_Axis_Pos", arguments, result));
  EXPECT_EQ(CString(result.AtString(0)), CString(u"A,2")) << "below: y 0, left: x 5000";
  KvResbuf wrongBlock;
  AddId(wrongBlock, thing);
  wrongBlock.AddString(kAxis);
  wrongBlock.AddString(u"Other");
  KvResbuf none;
  EXPECT_FALSE(Call(u"Showcase_Axis_Pos", wrongBlock, none));
  EXPECT_EQ(none.GetCount(), 0);
}

}  // namespace
