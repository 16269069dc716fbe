// The area custom functions called by name while scripted input plays through the real prompts: a
// point inside a rectangle of lines gives its area and perimeter as two reals (a circle exactly πr² and
// 2πr); a point outside every boundary gives the message and false; Escape gives false; the curve form measures
// the loop of the chosen curves (gaps within the tolerance bridged), refuses more
// than 50 curves before it looks for a boundary, and a cancelled selection answers false.
#include "plugins/edit/KvAreaFunctions.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"

#include "base/KvConstants.h"

#include <functional>

namespace {

using KvConst::kPi;

class AreaFunctionsTest : public EditPluginFixture {
 protected:
  //! Calls the function by name while the script plays; whether it answered true.
  bool Call(PCXSTR name, const std::function<void(KvScriptedInput&)>& script, KvResbuf& result,
            KvResbuf* arguments = nullptr) {
    KvScriptedInput input(Doc());
    script(input);
    input.Install();
    KvResbuf none;
    return Kv::CallCustomFunction(name, arguments != nullptr ? arguments : &none, &result);
  }
};

}  // namespace

TEST_F(AreaFunctionsTest, APointInsideARegionGivesItsAreaAndPerimeter) {
  // A rectangle of four lines: 40 by 30.
  const KcGePoint3d corners[] = {KcGePoint3d(100, 100, 0), KcGePoint3d(140, 100, 0), KcGePoint3d(140, 130, 0),
                                 KcGePoint3d(100, 130, 0)};
  for (int i = 0; i < 4; ++i) {
    kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(corners[i], corners[(i + 1) % 4]));
  }
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbCircle(KcGePoint3d(260, 150, 0), KcGeVector3d::kZAxis, 30.0));
  Kv::Regen(Doc()->KcApDoc());
  KvResbuf box;
  ASSERT_TRUE(Call(
      u"KvUserCustom_GetAreaFromPoint", [](KvScriptedInput& s) { s.Type(u"120,115"); }, box));
  ASSERT_EQ(box.GetCount(), 2);
  EXPECT_EQ(box.ItemDataType(0), 1040);
  EXPECT_EQ(box.ItemDataType(1), 1040);
  EXPECT_NEAR(box.AtDouble(0), 1200.0, 1e-9);
  EXPECT_NEAR(box.AtDouble(1), 140.0, 1e-9);

  // The circle: the hatch measures its boundary from the arcs themselves, not from their flattening
  // at the view's resolution (here one drawing unit a pixel, whose chords fall 1% short of πr²).
  KvResbuf round;
  ASSERT_TRUE(Call(
      u"KvUserCustom_GetAreaFromPoint", [](KvScriptedInput& s) { s.Type(u"265,150"); }, round));
  ASSERT_EQ(round.GetCount(), 2);
  EXPECT_NEAR(round.AtDouble(0), kPi * 900.0, 1e-9 * kPi * 900.0);
  EXPECT_NEAR(round.AtDouble(1), 2 * kPi * 30.0, 1e-9 * 2 * kPi * 30.0);
  EXPECT_EQ(Entities().size(), 5u) << "the hatch never enters the drawing";
}

TEST_F(AreaFunctionsTest, APointOutsideEveryBoundaryOrEscapeGivesFalse) {
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbCircle(KcGePoint3d(200, 150, 0), KcGeVector3d::kZAxis, 30.0));
  Kv::Regen(Doc()->KcApDoc());
  KvResbuf result;
  const int mark = HistoryMark();
  EXPECT_FALSE(Call(
      u"KvUserCustom_GetAreaFromPoint", [](KvScriptedInput& s) { s.Type(u"20,20"); }, result));
  EXPECT_NE(PrintedSince(mark).Find(u"未找有效边界"), -1);
  EXPECT_EQ(result.GetCount(), 0);
  EXPECT_FALSE(Call(
      u"KvUserCustom_GetAreaFromPoint", [](KvScriptedInput& s) { s.Esc(); }, result));
  EXPECT_EQ(result.GetCount(), 0);
}

TEST_F(AreaFunctionsTest, TheCurveFormRefusesMoreThanFiftyCurvesAndACancelledSelection) {
  for (int i = 0; i < 51; ++i) {
    kvtest::appendEntity(Db()->currentSpaceId(),
                         new KcDbLine(KcGePoint3d(20 + 6 * i, 40, 0), KcGePoint3d(20 + 6 * i, 260, 0)));
  }
  Kv::Regen(Doc()->KcApDoc());
  KvResbuf result;
  int mark = HistoryMark();
  EXPECT_FALSE(Call(
      u"KvUserCustom_GetArea", [](KvScriptedInput& s) { s.Type(u"1,1").Type(u"399,299").Type(u""); }, result));
  EXPECT_NE(PrintedSince(mark).Find(u"选择边界曲线太多"), -1);
  EXPECT_EQ(result.GetCount(), 0);

  mark = HistoryMark();
  EXPECT_FALSE(Call(
      u"KvUserCustom_GetArea", [](KvScriptedInput& s) { s.Esc(); }, result));
  EXPECT_EQ(PrintedSince(mark).Find(u"选择边界曲线太多"), -1);
  EXPECT_EQ(result.GetCount(), 0);
}

TEST_F(AreaFunctionsTest, TheCurveFormMeasuresTheLoopOfTheChosenCurves) {
  // A rectangle of 40 by 30 whose corners miss by 0.3, and 46 stray lines: 50 curves, still accepted.
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(KcGePoint3d(100, 100, 0), KcGePoint3d(139.7, 100, 0)));
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(KcGePoint3d(140, 100.3, 0), KcGePoint3d(140, 130, 0)));
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(KcGePoint3d(139.7, 130, 0), KcGePoint3d(100, 130, 0)));
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(KcGePoint3d(100, 129.7, 0), KcGePoint3d(100, 100.3, 0)));
  for (int i = 0; i < 46; ++i) {
    kvtest::appendEntity(Db()->currentSpaceId(),
                         new KcDbLine(KcGePoint3d(200 + 4 * i, 200, 0), KcGePoint3d(200 + 4 * i, 280, 0)));
  }
  Kv::Regen(Doc()->KcApDoc());
  const auto everything = [](KvScriptedInput& s) { s.Type(u"1,1").Type(u"399,299").Type(u""); };
  // One pixel (one drawing unit here) bridges the gaps; the loop's corners are within 0.3 of the
  // rectangle's, so its area and perimeter are within a strip of that width.
  KvResbuf result;
  ASSERT_TRUE(Call(u"KvUserCustom_GetArea", everything, result));
  ASSERT_EQ(result.GetCount(), 2);
  EXPECT_EQ(result.ItemDataType(0), 1040);
  EXPECT_NEAR(result.AtDouble(0), 1200.0, 0.3 * 140);
  EXPECT_NEAR(result.AtDouble(1), 140.0, 8 * 0.3);

  // With a tolerance of 0 the gaps stay open.
  KvResbuf exact, none;
  exact.AddDouble(0.0);
  const int mark = HistoryMark();
  EXPECT_FALSE(Call(u"KvUserCustom_GetArea", everything, none, &exact));
  EXPECT_NE(PrintedSince(mark).Find(u"未找有效边界"), -1);
  EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(AreaFunctionsTest, TheCurveFormOfOneCircleGivesItsChordPolygon) {
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbCircle(KcGePoint3d(200, 150, 0), KcGeVector3d::kZAxis, 30.0));
  Kv::Regen(Doc()->KcApDoc());
  KvResbuf result;
  ASSERT_TRUE(Call(
      u"KvUserCustom_GetArea", [](KvScriptedInput& s) { s.Type(u"1,1").Type(u"399,299").Type(u""); }, result));
  ASSERT_EQ(result.GetCount(), 2);
  // Chords at most 0.3 from the circle: between the discs of radius 29.7 and 30.
  EXPECT_LE(result.AtDouble(0), kPi * 900.0);
  EXPECT_GE(result.AtDouble(0), kPi * 29.7 * 29.7);
  EXPECT_LE(result.AtDouble(1), 2 * kPi * 30.0);
  EXPECT_GE(result.AtDouble(1), 2 * kPi * 29.7);
  EXPECT_EQ(Entities().size(), 1u) << "the hatch never enters the drawing";
}
