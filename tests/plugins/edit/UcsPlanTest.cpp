// "Kv_Ucs" and "Kv_Plan" from their command strings through the real prompts: the UCS back to the
// world, to a typed origin with and without a rotation, aligned to a line picked near its end and to
// an arc's tangent; the view twist from the current UCS, the world, an angle and a relative angle,
// with the twist brought into [0, 2π) and a full turn stored as 0; in a paper-space layout the plan
// command only says it works in model space.
#include "plugins/edit/KvUcsPlan.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbLine.h"

#include "control/api/Tarvo.h"

#include "base/KvConstants.h"
#include "geometry/KcGeMatrix3d.h"

#include <cmath>

namespace {

using KvConst::kPi;

//! The UCS-to-world matrix of an origin and a rotation about Z, written out here.
KcGeMatrix3d Placed(double x, double y, double angle) {
  KcGeMatrix3d m;
  m(0, 0) = std::cos(angle), m(0, 1) = -std::sin(angle), m(0, 3) = x;
  m(1, 0) = std::sin(angle), m(1, 1) = std::cos(angle), m(1, 3) = y;
  return m;
}

::testing::AssertionResult SameMatrix(const KcGeMatrix3d& a, const KcGeMatrix3d& b) {
  for (unsigned r = 0; r < 4; ++r) {
    for (unsigned c = 0; c < 4; ++c) {
      if (std::fabs(a(r, c) - b(r, c)) > 1e-9) {
        return ::testing::AssertionFailure() << "entry " << r << "," << c << ": " << a(r, c) << " vs " << b(r, c);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class UcsPlanTest : public EditPluginFixture {
 protected:
  KcGeMatrix3d Ucs() const {
    KcGeMatrix3d m;
    Kv::getUcsToWcsMatrix(m, Db());
    return m;
  }
  KcDbObjectId Viewport() const {
    KcApDocument* doc = Kv::kcDocManager()->document(Db());
    return doc != nullptr ? doc->getAcitveViewportId() : KcDbObjectId();
  }
  double Twist() const {
    KcDbObjectPointer<KcDbViewportTableRecord> record(Viewport(), KcDb::kForRead);
    EXPECT_EQ(record.openStatus(), Kcad::eOk);
    return record.openStatus() == Kcad::eOk ? record->viewTwist() : std::nan("");
  }
  void SetTwist(double twist) {
    KcDbObjectPointer<KcDbViewportTableRecord> record(Viewport(), KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    record->setViewTwist(twist);
  }
  KcDbObjectId Add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(Db()->currentSpaceId(), entity);
    Kv::Regen(Doc()->KcApDoc());
    return id;
  }
};

}  // namespace

TEST_F(UcsPlanTest, EnterGivesTheWorldAndAnOriginKeepsTheAxesParallelUnlessTurned) {
  Db()->GetImp()->setUcsMatrix(Placed(5, 7, 0.4));
  EXPECT_TRUE(Run(u"Kv_Ucs", [](KvScriptedInput& s) { s.Type(u""); }));
  EXPECT_TRUE(SameMatrix(Ucs(), KcGeMatrix3d()));

  // The origin is typed in the current (turned) UCS; the new axes are the world's.
  Db()->GetImp()->setUcsMatrix(Placed(5, 7, kPi / 2));
  EXPECT_TRUE(Run(u"Kv_Ucs", [](KvScriptedInput& s) { s.Type(u"10,0").Type(u""); }));
  EXPECT_TRUE(SameMatrix(Ucs(), Placed(5, 17, 0)));

  // An angle turns the axes about the new origin.
  Db()->GetImp()->setUcsMatrix(KcGeMatrix3d());
  EXPECT_TRUE(Run(u"Kv_Ucs", [](KvScriptedInput& s) { s.Type(u"50,60").Type(u"30"); }));
  EXPECT_TRUE(SameMatrix(Ucs(), Placed(50, 60, kPi / 6)));

  // Escape at the angle leaves the UCS at the new origin.
  Db()->GetImp()->setUcsMatrix(KcGeMatrix3d());
  EXPECT_TRUE(Run(u"Kv_Ucs", [](KvScriptedInput& s) { s.Type(u"20,30").Esc(); }));
  EXPECT_TRUE(SameMatrix(Ucs(), Placed(20, 30, 0)));
  Db()->GetImp()->setUcsMatrix(KcGeMatrix3d());
}

TEST_F(UcsPlanTest, ObjectAlignsToTheNearerEndOfALineAndToAnArcsTangentAtThePick) {
  Add(new KcDbLine(KcGePoint3d(100, 100, 0), KcGePoint3d(200, 160, 0)));
  // Picked near the end point: the origin is the end, X points back towards the start.
  EXPECT_TRUE(Run(u"Kv_Ucs", [](KvScriptedInput& s) {
    s.Type(u"OB");
    s.MoveAt(KcGePoint2d(190, 154)).ClickAt(KcGePoint2d(190, 154));
  }));
  EXPECT_TRUE(SameMatrix(Ucs(), Placed(200, 160, std::atan2(-60.0, -100.0) + 2 * kPi)));
  Db()->GetImp()->setUcsMatrix(KcGeMatrix3d());

  // An arc picked nearer its start: the origin is the start, X along the tangent at the picked point
  // (a point of the arc on a whole pixel, at the angle of (3, 4)).
  const KcGePoint3d c(250, 150, 0);
  Add(new KcDbArc(c, 50.0, 0.0, kPi));
  const double at = std::atan2(4.0, 3.0);
  EXPECT_TRUE(Run(u"Kv_Ucs", [&](KvScriptedInput& s) {
    s.Type(u"ob");
    s.MoveAt(KcGePoint2d(280, 190)).ClickAt(KcGePoint2d(280, 190));
  }));
  EXPECT_TRUE(SameMatrix(Ucs(), Placed(300, 150, at + kPi / 2)));
  Db()->GetImp()->setUcsMatrix(KcGeMatrix3d());
}

TEST_F(UcsPlanTest, PlanSetsTheTwistFromEachOption) {
  SetTwist(1.0);
  EXPECT_TRUE(Run(u"Kv_Plan", [](KvScriptedInput& s) { s.Type(u"A").Type(u"90"); }));
  EXPECT_NEAR(Twist(), 3 * kPi / 2, 1e-12);
  EXPECT_TRUE(Run(u"Kv_Plan", [](KvScriptedInput& s) { s.Type(u"A").Type(u"0"); }));
  EXPECT_EQ(Twist(), 0.0);

  // A relative angle equal to the current twist leaves 0.
  SetTwist(kPi / 6);
  EXPECT_TRUE(Run(u"Kv_Plan", [](KvScriptedInput& s) { s.Type(u"X").Type(u"30"); }));
  EXPECT_NEAR(Twist(), 0.0, 1e-12);

  SetTwist(2.0);
  EXPECT_TRUE(Run(u"Kv_Plan", [](KvScriptedInput& s) { s.Type(u"W"); }));
  EXPECT_EQ(Twist(), 0.0);

  // The current UCS turned by 30 degrees, taken by Enter (the default option).
  Db()->GetImp()->setUcsMatrix(Placed(40, 50, kPi / 6));
  EXPECT_TRUE(Run(u"Kv_Plan", [](KvScriptedInput& s) { s.Type(u""); }));
  EXPECT_NEAR(Twist(), kPi / 6, 1e-9);
  Db()->GetImp()->setUcsMatrix(KcGeMatrix3d());

  // Escape changes nothing.
  SetTwist(0.25);
  EXPECT_TRUE(Run(u"Kv_Plan", [](KvScriptedInput& s) { s.Type(u"A").Esc(); }));
  EXPECT_EQ(Twist(), 0.25);
}

TEST_F(UcsPlanTest, PlanInAPaperSpaceLayoutSaysSoAndChangesNothing) {
  SetTwist(0.75);
  ASSERT_FALSE(Tarvo::CreateLayout(m_control, u"Sheet").isNull());
  ASSERT_EQ(Doc()->Services()->layoutManager()->setCurrentLayout(u"Sheet"), Kcad::eOk);
  ASSERT_FALSE(Tarvo::IsModelSpace(nullptr));
  const int mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Plan", [](KvScriptedInput&) {}));
  EXPECT_NE(PrintedSince(mark).Find(u"该命令只能在模形空间中使用"), -1);
  ASSERT_EQ(Doc()->Services()->layoutManager()->setCurrentLayout(u"Model"), Kcad::eOk);
  EXPECT_EQ(Twist(), 0.75);
}

TEST(PlanTwist, IsBroughtIntoOneTurnAndAFullTurnIsZero) {
  using KvUcsPlan::NormalisedTwist;
  const double full = 2 * kPi;
  EXPECT_NEAR(NormalisedTwist(-kPi / 2), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(NormalisedTwist(full + 0.5), 0.5, 1e-12);
  EXPECT_EQ(NormalisedTwist(full), 0.0);
  EXPECT_EQ(NormalisedTwist(full - 0.00005), 0.0);
  EXPECT_EQ(NormalisedTwist(-0.00005), 0.0);
  EXPECT_NEAR(NormalisedTwist(full - 0.001), full - 0.001, 1e-12);
  EXPECT_EQ(NormalisedTwist(0.0), 0.0);
  EXPECT_NEAR(NormalisedTwist(-5 * full - 1.0), full - 1.0, 1e-9);
}
