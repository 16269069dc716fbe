// The dimension commands run from their command strings: each new dimension measures what the test
// computes from the picked points or entities and hands that value back; the two-line angle is the
// sector the cursor lies in; a cancelled placement leaves the drawing (entities and blocks) as it was;
// the oblique angle is refused outside 5 to 90 degrees.
#include "tests/control/commands/DrawCommandsTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KvUndo.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"

#include "afx/test/MessageBoxScript.h"
#include "base/KvConstants.h"

#include "tests/drawing/EntityTestKit.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using cmdtest::AddCircle;
using cmdtest::AddLine;
using drawtest::DrawCommandsFixture;

constexpr double kDegree = KvConst::kPi / 180.0;

class DimensionCommandsTest : public DrawCommandsFixture {
 protected:
  //! The last entity appended, opened for read as T.
  template <typename T>
  KcDbObjectPointer<T> Last() {
    const std::vector<KcDbObjectId> ids = Entities();
    return KcDbObjectPointer<T>(ids.empty() ? KcDbObjectId() : ids.back(), KcDb::kForRead);
  }
  void Show() { Kv::Regen(m_doc.KcApDoc()); }
  static KcGePoint2d At(const KcGePoint3d& p) { return KcGePoint2d(p.x, p.y); }
  static KcGePoint3d Polar(const KcGePoint3d& c, double degrees, double r) {
    return KcGePoint3d(c.x + r * std::cos(degrees * kDegree), c.y + r * std::sin(degrees * kDegree), 0);
  }
  void Erase(const KcDbObjectId& id) { KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase(); }
};

TEST_F(DimensionCommandsTest, AlignedDimensionMeasuresTheDistanceOfItsOrigins) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    const char16_t* line;
    double distance;  // computed from the points
  } const cases[] = {
      {u"0,0", u"3,4", u"10,-3", 5.0},
      {u"0,0", u"3,4", u"-20,40", 5.0},
      {u"12,7", u"-30,1", u"0,50", std::hypot(42.0, 6.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.b).ToUtf8().GetString());
    Run(u"_DrawAlignedDimension", [&](KvScriptedInput& s) { s.Type(c.a).Type(c.b).Type(c.line); });
    EXPECT_NEAR(ReturnedValue(), c.distance, 1e-9);
    KcDbObjectPointer<KcDbAlignedDimension> dimension = Last<KcDbAlignedDimension>();
    ASSERT_EQ(dimension.openStatus(), Kcad::eOk);
    EXPECT_EQ(dimension->dimensionStyle(), Db()->dimstyle());
    EXPECT_NEAR(dimension->xLine1Point().distanceTo(dimension->xLine2Point()), c.distance, 1e-9);
  }
}

// The horizontal dimension's value follows where its text ends up (the rule in a table, and a run
// whose text lies above both origins).
TEST_F(DimensionCommandsTest, RotatedDimensionValueFollowsItsText) {
  struct Case {
    KcGePoint3d a, b, text;
    double value;
  } const cases[] = {
      {KcGePoint3d(0, 0, 0), KcGePoint3d(10, 5, 0), KcGePoint3d(5, 8, 0), 10.0},    // text above both
      {KcGePoint3d(0, 10, 0), KcGePoint3d(10, 5, 0), KcGePoint3d(5, 7, 0), 5.0},    // right of a, above b
      {KcGePoint3d(0, 0, 0), KcGePoint3d(2, 10, 0), KcGePoint3d(-5, -5, 0), 10.0},  // the larger
      {KcGePoint3d(0, 0, 0), KcGePoint3d(4, 4, 0), KcGePoint3d(-5, -5, 0), 4.0},    // equal: dy
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KvDimensionCommands::RotatedDimensionValue(c.a, c.b, c.text), c.value) << c.text.x << "," << c.text.y;
  }
  Run(u"_DrawRotatedDimension", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"10,5").Type(u"5,20"); });
  KcDbObjectPointer<KcDbRotatedDimension> dimension = Last<KcDbRotatedDimension>();
  ASSERT_EQ(dimension.openStatus(), Kcad::eOk);
  EXPECT_EQ(dimension->rotation(), 0.0);
  EXPECT_GT(dimension->textPosition().y, 5.0);
  EXPECT_EQ(ReturnedValue(), 10.0);
}

// A radius dimension of a circle gives its radius wherever the text goes; the chord point lies on the
// circle towards the text.
TEST_F(DimensionCommandsTest, RadialDimensionGivesTheRadius) {
  const KcGePoint3d centre(200, 150, 0);
  AddCircle(Db(), centre, 70.0);
  Show();
  for (double degrees : {0.0, 135.0, 250.0}) {
    SCOPED_TRACE(degrees);
    const KcGePoint3d text = Polar(centre, degrees, 100.0);
    Run(u"_DrawRadialDimension",
        [&](KvScriptedInput& s) { s.ClickAt(At(Polar(centre, 30.0, 70.0))).MoveAt(At(text)).ClickAt(At(text)); });
    EXPECT_NEAR(ReturnedValue(), 70.0, 1e-9);
    KcDbObjectPointer<KcDbRadialDimension> dimension = Last<KcDbRadialDimension>();
    ASSERT_EQ(dimension.openStatus(), Kcad::eOk);
    EXPECT_TRUE(kvtest::samePoint(dimension->center(), centre));
    EXPECT_TRUE(kvtest::samePoint(dimension->chordPoint(), Polar(centre, degrees, 70.0), 0.5));
    EXPECT_EQ(dimension->extArcStartAngle(), 0.0);
    EXPECT_EQ(dimension->extArcEndAngle(), KvConst::kPi * 2.0);
  }
}

// A diameter dimension of an arc gives twice its radius; its extension arc runs on past a full turn
// for an arc across 0 degrees (350 to 370).
TEST_F(DimensionCommandsTest, DiametricDimensionGivesTwiceTheRadius) {
  const KcGePoint3d centre(200, 150, 0);
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbArc(centre, 60.0, 350.0 * kDegree, 10.0 * kDegree));
  Show();
  Run(u"_DrawDiametricDimension",
      [&](KvScriptedInput& s) { s.ClickAt(At(Polar(centre, 0.0, 60.0))).ClickAt(At(Polar(centre, 5.0, 90.0))); });
  EXPECT_NEAR(ReturnedValue(), 120.0, 1e-9);
  KcDbObjectPointer<KcDbDiametricDimension> dimension = Last<KcDbDiametricDimension>();
  ASSERT_EQ(dimension.openStatus(), Kcad::eOk);
  EXPECT_NEAR(dimension->chordPoint().distanceTo(centre), 60.0, 1e-9);
  EXPECT_NEAR(dimension->farChordPoint().distanceTo(centre), 60.0, 1e-9);
  EXPECT_NEAR(dimension->extArcStartAngle(), 350.0 * kDegree, 1e-12);
  EXPECT_NEAR(dimension->extArcEndAngle(), 370.0 * kDegree, 1e-12);
}

// The angle between two lines is that of the sector the cursor lies in, as seen from their crossing:
// the test computes it from the lines' directions.
TEST_F(DimensionCommandsTest, TwoLineAngleIsTheSectorOfTheCursor) {
  const KcGePoint3d cross(200, 150, 0);
  struct Case {
    double between;  // degrees from the first line (along +X) to the second
    double cursor;   // direction of the cursor from the crossing, degrees
  } const cases[] = {{90, 45}, {90, 135}, {90, 225}, {90, 315}, {30, 15}, {30, 100}, {30, 195}, {30, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.between) + " cursor " + std::to_string(c.cursor));
    AddLine(Db(), Polar(cross, 180, 120), Polar(cross, 0, 120));
    AddLine(Db(), Polar(cross, c.between + 180, 120), Polar(cross, c.between, 120));
    Show();
    const KcGePoint3d cursor = Polar(cross, c.cursor, 80);
    Run(u"_Draw2LineAngularDimension", [&](KvScriptedInput& s) {
      s.ClickAt(At(Polar(cross, 180, 90)))
          .ClickAt(At(Polar(cross, c.between, 90)))
          .MoveAt(At(cursor))
          .ClickAt(At(cursor));
    });
    // The sector's sweep: the angle between the lines when the cursor lies between the second line's
    // direction and the first's on either side, else its supplement.
    const double inSector = std::fmod(c.cursor, 180.0);
    const double expected = inSector < c.between ? c.between : 180.0 - c.between;
    EXPECT_NEAR(ReturnedValue(), expected, 1e-9);
    EXPECT_EQ(Last<KcDb2LineAngularDimension>().openStatus(), Kcad::eOk);
    for (const KcDbObjectId& id : Entities()) {
      Erase(id);
    }
  }
}

// A typed arc point decides the sector as a clicked one does (the cursor was last seen elsewhere).
TEST_F(DimensionCommandsTest, TwoLineAngleOfATypedArcPointIsItsSector) {
  const KcGePoint3d cross(200, 150, 0);
  AddLine(Db(), Polar(cross, 180, 120), Polar(cross, 0, 120));
  AddLine(Db(), Polar(cross, 210, 120), Polar(cross, 30, 120));
  Show();
  struct Case {
    double arcPoint;  // direction from the crossing, degrees
    double angle;
  } const cases[] = {{15, 30}, {100, 150}, {200, 30}, {280, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arcPoint);
    const KcGePoint3d at = Polar(cross, c.arcPoint, 60);
    CString typed;
    typed.Format(u"%.17g,%.17g", at.x, at.y);
    // The last click, on the second line, lies on the border of two sectors.
    Run(u"_Draw2LineAngularDimension",
        [&](KvScriptedInput& s) { s.ClickAt(At(Polar(cross, 0, 90))).ClickAt(At(Polar(cross, 210, 90))).Type(typed); });
    EXPECT_NEAR(ReturnedValue(), c.angle, 1e-9);
  }
}

TEST_F(DimensionCommandsTest, TwoLineAngleRefusesOneLineTwiceAndParallelLines) {
  AddLine(Db(), KcGePoint3d(50, 100, 0), KcGePoint3d(350, 100, 0));
  AddLine(Db(), KcGePoint3d(50, 200, 0), KcGePoint3d(350, 200, 0));
  Show();
  const std::vector<std::string> before = Dump();
  int mark = History().GetLength();
  Run(u"_Draw2LineAngularDimension",
      [](KvScriptedInput& s) { s.ClickAt(KcGePoint2d(100, 100)).ClickAt(KcGePoint2d(300, 100)); });
  EXPECT_NE(History().Find(u"不能选择同一个直线", mark), -1);
  mark = History().GetLength();
  Run(u"_Draw2LineAngularDimension",
      [](KvScriptedInput& s) { s.ClickAt(KcGePoint2d(100, 100)).ClickAt(KcGePoint2d(300, 200)); });
  EXPECT_NE(History().Find(u"两个直线不能平行", mark), -1);
  EXPECT_EQ(Dump(), before);
}

// Escape while a new dimension is placed deletes it: the drawing, its blocks included, is as before;
// so does a pick that finds nothing of the kinds asked for.
TEST_F(DimensionCommandsTest, EscapeWhilePlacingOrAMissedPickChangesNothing) {
  const KcGePoint3d centre(200, 150, 0);
  AddCircle(Db(), centre, 70.0);
  AddLine(Db(), KcGePoint3d(50, 40, 0), KcGePoint3d(350, 40, 0));
  AddLine(Db(), KcGePoint3d(60, 10, 0), KcGePoint3d(60, 290, 0));
  Show();
  const std::vector<std::string> before = Dump();
  const KcGePoint2d onCircle = At(Polar(centre, 45.0, 70.0));
  struct Case {
    PCXSTR command;
    std::function<void(KvScriptedInput&)> script;
  } const cases[] = {
      {u"_DrawAlignedDimension", [](KvScriptedInput& s) { s.Esc(); }},
      {u"_DrawAlignedDimension",
       [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"3,4").Move(20, 20).Move(40, 30).Esc(); }},
      {u"_DrawRotatedDimension",
       [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"3,4").Move(20, 20).Move(40, 30).Esc(); }},
      {u"_DrawRadialDimension", [&](KvScriptedInput& s) { s.ClickAt(onCircle).Move(300, 60).Move(320, 40).Esc(); }},
      {u"_DrawDiametricDimension", [&](KvScriptedInput& s) { s.ClickAt(onCircle).Move(300, 60).Move(320, 40).Esc(); }},
      {u"_Draw2LineAngularDimension",
       [](KvScriptedInput& s) {
         s.ClickAt(KcGePoint2d(200, 40)).ClickAt(KcGePoint2d(60, 200)).Move(30, 30).Move(100, 100).Esc();
       }},
      {u"_ObliqueDimension", [](KvScriptedInput& s) { s.Esc(); }},
      // A pick of nothing, or of a line where an arc or a circle is wanted, ends the command.
      {u"_DrawRadialDimension", [](KvScriptedInput& s) { s.ClickAt(KcGePoint2d(380, 280)); }},
      {u"_DrawDiametricDimension", [](KvScriptedInput& s) { s.ClickAt(KcGePoint2d(200, 40)); }},
      {u"_Draw2LineAngularDimension", [&](KvScriptedInput& s) { s.ClickAt(onCircle); }},
      {u"_ObliqueDimension", [](KvScriptedInput& s) { s.ClickAt(KcGePoint2d(200, 40)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.command).ToUtf8().GetString());
    Run(c.command, c.script);
    EXPECT_EQ(Dump(), before);
  }
}

// Undo takes a command's new entity back: the drawing, blocks included, is as before the command.
TEST_F(DimensionCommandsTest, UndoTakesANewEntityBack) {
  AddLine(Db(), KcGePoint3d(10, 10, 0), KcGePoint3d(390, 10, 0));
  Db()->undoController()->SetRecordUndo(true);
  const std::vector<std::string> before = Dump();
  struct Case {
    PCXSTR command;
    std::vector<const char16_t*> points;
  } const cases[] = {
      {u"_DrawArc", {u"0,0", u"1,1", u"2,0"}},
      {u"_DrawRect", {u"0,0", u"5,5"}},
      {u"_DrawSpline", {u"0,0", u"30,40", u"60,10", u""}},
      {u"_DrawEllipse", {u"0,0", u"10,0", u"5,3"}},
      {u"_DrawAlignedDimension", {u"0,0", u"30,40", u"60,0"}},
      {u"_DrawRotatedDimension", {u"0,0", u"30,40", u"10,60"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.command).ToUtf8().GetString());
    Run(c.command, [&](KvScriptedInput& s) {
      for (const char16_t* p : c.points) {
        s.Type(p);
      }
    });
    ASSERT_EQ(Entities().size(), 2u);
    Db()->undoController()->UndoCmd(false);
    EXPECT_EQ(Dump(), before);
  }
  Db()->undoController()->SetRecordUndo(false);
}

CString g_obliqueShown;
const char16_t* g_obliqueAnswer = u"";
int g_obliqueDialogs = 0;

bool ScriptedObliqueDialog(CString& text) {
  ++g_obliqueDialogs;
  g_obliqueShown = text;
  text = g_obliqueAnswer;
  return true;
}

// A zero oblique angle shows as 90 and 90 means 0; an angle below 5 degrees is refused with a message
// box; 60 degrees is set.
TEST_F(DimensionCommandsTest, ObliqueAngleIsSetWithinItsRangeOnly) {
  const KvDimensionCommands::ObliqueDialog product = KvDimensionCommands::SetObliqueDialog(ScriptedObliqueDialog);
  Run(u"_DrawAlignedDimension", [](KvScriptedInput& s) { s.Type(u"100,100").Type(u"300,100").Type(u"200,180"); });
  const KcDbObjectId id = Entities().back();
  Show();
  auto oblique = [&] {
    KcDbObjectPointer<KcDbAlignedDimension> dimension(id, KcDb::kForRead);
    return dimension.openStatus() == Kcad::eOk ? dimension->oblique() : -1.0;
  };
  // Picked on its dimension line.
  auto pick = [](KvScriptedInput& s) { s.ClickAt(KcGePoint2d(200, 180)); };
  g_obliqueAnswer = u"90";
  Run(u"_ObliqueDimension", pick);
  ASSERT_EQ(g_obliqueDialogs, 1) << "the dimension was picked";
  EXPECT_EQ(g_obliqueShown, CString(u"90.000"));
  EXPECT_EQ(oblique(), 0.0);

  {
    afx::test::MessageBoxScript boxes;
    boxes.expect(u"角度不合理..", 0, IDOK);
    g_obliqueAnswer = u"3";
    Run(u"_ObliqueDimension", pick);
    EXPECT_EQ(boxes.pending(), 0u);
  }
  EXPECT_EQ(oblique(), 0.0);

  g_obliqueAnswer = u"60";
  Run(u"_ObliqueDimension", pick);
  EXPECT_NEAR(oblique(), KvConst::kPi / 3.0, 1e-12);
  g_obliqueAnswer = u"60.0004";  // within 0.001 rad of the angle it has: left as it is
  Run(u"_ObliqueDimension", pick);
  EXPECT_EQ(g_obliqueShown, CString(u"60.000"));
  EXPECT_NEAR(oblique(), KvConst::kPi / 3.0, 1e-12);
  KvDimensionCommands::SetObliqueDialog(product);
}

}  // namespace
