// The editor's utility functions: number texts, the polar point, matrices, the intersection of two
// lines, point transformation codes, the last entity and erasing by name, and the option switches.
#include "drawing/editor/KvEditorFunctions.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/testkit/KvTestKernel.h"

#include "tests/drawing/TextTestKit.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using kvtest::narrow;

// Exercises the editor's free functions directly and compares them with values worked out by hand
// or by a second route, such as rotating a vector to check the polar point. Kv::InitArx runs once,
// before the suite's first test. The functions that work on a drawing find it through the active
// document rather than a parameter, so their test sets and clears that document itself. The option
// switches are shared state too, and the values changed here are put back.
class EditorFunctionsTest : public KvTestKernel {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }
};

}  // namespace

TEST_F(EditorFunctionsTest, NumbersBecomeFixedPointTextsTrimmedOnRequest) {
  struct Case {
    double value;
    int precision;
    bool trim;
    const char* text;
  };
  // Trimming may only remove zeros of the fraction: 2.0 at three decimals shrinks to "2", while
  // 10, 100 and 1200 must keep their integer zeros. A precision of -1 gives three decimals, and
  // -0.126 at two rounds to -0.13.
  const Case cases[] = {
      {2.5, 3, true, "2.5"},     {2.0, 3, true, "2"},         {10.0, 0, true, "10"},     {100.0, 0, true, "100"},
      {2.5, -1, false, "2.500"}, {-0.126, 2, false, "-0.13"}, {1200.0, 2, true, "1200"}, {0.0, 1, true, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(narrow(Kv::kcdbRToS(c.value, 2, c.precision, c.trim).GetString()), c.text) << c.value;
    XCHAR buffer[64];
    // The buffer overload runs with unit 7 and the returning one with unit 2, yet both must give
    // the same text.
    EXPECT_EQ(Kv::kcdbRToS(c.value, 7, c.precision, buffer, c.trim), KvRb::kRtNorm);
    EXPECT_EQ(narrow(buffer), c.text);
  }
  for (int unit : {0, 1, 4}) {
    // The angle stays in radians for these three units; a conversion to degrees would give about
    // 90.
    EXPECT_EQ(narrow(Kv::kcdbAngToS(1.5708, unit, 2).GetString()), "1.57");
  }
  XCHAR buffer[32];
  EXPECT_EQ(Kv::kcdbAngToS(2.0, 0, 1, buffer), KvRb::kRtNorm);
  EXPECT_EQ(narrow(buffer), "2.0");  // angles are not trimmed
}

TEST_F(EditorFunctionsTest, PointsMatricesAndLines) {
  // The polar point against the rotation of the x axis, sampled round the circle.
  for (int i = 0; i < 16; ++i) {
    // Sixteen steps run from -3.0 to 3.15, so negative angles and all four quadrants are covered.
    const double angle = i * 0.41 - 3.0;
    const double from[3] = {1.5, -2.0, 7.0};
    double out[3];
    Kv::kcutPolar(from, angle, 3.0, out);
    KcGeVector3d axis(3.0, 0, 0);
    axis.rotateBy(angle, KcGeVector3d::kZAxis);
    EXPECT_NEAR(out[0], 1.5 + axis.x, 1e-12);
    EXPECT_NEAR(out[1], -2.0 + axis.y, 1e-12);
    // Compared exactly, because the polar step moves in the XY plane and must hand z through
    // unchanged.
    EXPECT_EQ(out[2], 7.0);
  }
  // The twelve upper entries all differ, so a swapped row and column or a shifted element shows up
  // in the round trip.
  const double entries[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {0, 0, 0, 1}};
  double back[4][4];
  Kv::setMdsMatrix(Kv::createMatrix3d(entries), back);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(back[r][c], entries[r][c]);
    }
  }

  // a-b lies on y = x and c-d on y = 10 - x, so they cross at (5, 5); e-f lies on y = x + 1 and
  // never meets a-b.
  const double a[3] = {0, 0, 0}, b[3] = {10, 10, 0}, c[3] = {0, 10, 0}, d[3] = {10, 0, 0}, e[3] = {0, 1, 0},
               f[3] = {10, 11, 0};
  double out[3] = {-1, -1, -1};
  EXPECT_EQ(Kv::kcdbInters(a, b, c, d, 0, out), 1);
  EXPECT_NEAR(out[0], 5.0, 1e-9);
  EXPECT_NEAR(out[1], 5.0, 1e-9);
  EXPECT_EQ(Kv::kcdbInters(a, b, e, f, 0, out), 0);  // parallel
  // The vertical x = 20 would meet y = x at (20, 20), beyond the end of both segments.
  const double distant[3] = {20, 0, 0}, distantEnd[3] = {20, 10, 0};
  EXPECT_EQ(Kv::kcdbInters(a, b, distant, distantEnd, 0, out), 0);  // meets only when extended
}

TEST_F(EditorFunctionsTest, PointTransformationNeedsShortIntegerCodes) {
  resbuf* world = Kv::kcutBuildList(KvRb::kShort, 0, KvRb::kNone);
  resbuf* user = Kv::kcutBuildList(KvRb::kShort, 1, KvRb::kNone);
  // Holds the same digit as the world code, but as a string: the type of the item decides, not
  // what it reads like.
  resbuf* text = Kv::kcutBuildList(5005, u"0", KvRb::kNone);
  const double point[3] = {1, 2, 3};
  double out[3] = {9, 9, 9};
  EXPECT_EQ(Kv::kcedTrans(point, world, world, 0, out), KvRb::kRtNorm);
  EXPECT_EQ(out[0], 1.0);
  EXPECT_EQ(out[2], 3.0);
  // Overwrites the 1 left by the successful call, so that a failing call which still writes its
  // output is noticed.
  out[0] = 9;
  EXPECT_EQ(Kv::kcedTrans(point, text, world, 0, out), 5000);
  EXPECT_EQ(Kv::kcedTrans(point, world, nullptr, 0, out), 5000);
  EXPECT_EQ(out[0], 9.0);  // untouched
  // Without a user system the world and user coordinates agree.
  EXPECT_EQ(Kv::kcedTrans(point, user, world, 0, out), KvRb::kRtNorm);
  EXPECT_NEAR(out[1], 2.0, 1e-12);
  // Each list from kcutBuildList is the caller's to release, once.
  Kv::kcutRelRb(world);
  Kv::kcutRelRb(user);
  Kv::kcutRelRb(text);
}

TEST_F(EditorFunctionsTest, TheLastEntityAndErasingByName) {
  std::int32_t name[2] = {0, 0};
  // Without an active document the functions must report failure through null, an error code or
  // false instead of reaching for a drawing.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::kcdbCurDwg(), nullptr);
  EXPECT_EQ(Kv::kcdbObjectLast(name), KvRb::kRtError);
  KcGeMatrix3d ucs;
  EXPECT_FALSE(Kv::kcdbUcsMatrix(ucs));

  KvDocArx doc;
  Kv::SetActiveDoc(&doc);
  EXPECT_EQ(Kv::kcdbCurDwg(), doc.DataBase());
  EXPECT_TRUE(Kv::kcdbUcsMatrix(ucs));
  const KcDbObjectId id =
      kvtest::appendEntity(doc.DataBase()->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0)));
  ASSERT_EQ(Kv::kcdbObjectLast(name), KvRb::kRtNorm);
  KcDbObjectId named;
  // The name carries a 64-bit id with the low half in name[0] and the high half in name[1]. Going
  // through uint32_t first prevents sign extension: a low half of 0x80000000 would otherwise fill
  // the upper 32 bits with ones.
  named.setFromOldId(static_cast<std::int64_t>(
      static_cast<std::uint32_t>(name[0]) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(name[1])) << 32)));
  EXPECT_EQ(named, id);
  EXPECT_EQ(Kv::kcdbEntDel(name), KvRb::kRtNorm);
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(Kv::kcdbEntDel(name), KvRb::kRtError);  // already erased: never un-erased
  EXPECT_TRUE(id.isErased());
  // Cleared while doc still exists; otherwise the active document would point at a destroyed
  // object once the test returns.
  Kv::SetActiveDoc(nullptr);

  void* block = Kv::kcad_malloc(16);
  ASSERT_NE(block, nullptr);
  Kv::kcad_free(block);
}

TEST_F(EditorFunctionsTest, TheOptionSwitchesStartAtTheirDefaults) {
  // These checks hold only if nothing earlier in the process changed a switch, which is why the
  // setters below are undone at the end.
  EXPECT_FALSE(Kv::IsPreciseSelection());
  EXPECT_FALSE(Kv::IsUseOCSWorldDraw());
  EXPECT_EQ(Kv::GetEnterAnyKeyword(), 0);
  EXPECT_FALSE(Kv::IsEableBlockIntersectSnap());
  EXPECT_FALSE(Kv::IsNewLayoutSaveStrategy());
  EXPECT_EQ(Kv::getOsmodeObjectColor(), 0xff00ffu);
  EXPECT_EQ(Kv::getOsmodeObjectSize(), 10.0);
  Kv::SetEnterAnyKeyword(2);
  Kv::setOsmodeObjectSize(14.5);
  EXPECT_EQ(Kv::GetEnterAnyKeyword(), 2);
  EXPECT_EQ(Kv::getOsmodeObjectSize(), 14.5);
  Kv::SetEnterAnyKeyword(0);
  Kv::setOsmodeObjectSize(10.0);
  EXPECT_TRUE(Kv::SetViewportsUseModelSpaceLinetypeScale(false));
}
