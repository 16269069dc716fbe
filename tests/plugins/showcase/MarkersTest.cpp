// The diagram markers through the registry on small symbols drawn by hand: switch blades collapsed and
// restored about their midpoints (each label its own blade, only "Y" meaning on), status rectangles of
// two parallel lines or a closed polyline covered by one reused solid, and texts at the tips of
// arrows; arguments that are no string of code 1000 or fewer than two pieces answer false.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/entities/KcDbText.h"

#include "geometry/KcGeVector3d.h"

#include <cmath>

namespace {

constexpr double kBlade = 3.4463;

class MarkersTest : public ShowcaseFixture {
 protected:
  KcDbObjectId Label(const XCHAR* name, const KcGePoint3d& at) {
    return Add(new KcDbText(at, name, KcDbObjectId(), 2.5, 0.0));
  }
  //! A closed blade of the symbol, 45 degrees about the midpoint.
  KcDbObjectId Blade(const KcGePoint3d& middle, double length = kBlade) {
    const double h = length * 0.5 / std::sqrt(2.0);
    return Add(new KcDbLine(middle - KcGeVector3d(h, h, 0), middle + KcGeVector3d(h, h, 0)));
  }
  static bool CallWith(const XCHAR* name, const XCHAR* text, int code = 1000) {
    KvResbuf arguments;
    arguments.AddString(text, code);
    KvResbuf result;
    const bool answer = Call(name, arguments, result);
    EXPECT_EQ(result.GetCount(), 0);
    return answer;
  }
  static void Ends(const KcDbObjectId& id, KcGePoint3d& start, KcGePoint3d& end) {
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
    start = line->startPoint();
    end = line->endPoint();
  }
  //! The blade's length, its angle to the X axis in degrees and its midpoint.
  static void Shape(const KcDbObjectId& id, double& length, double& degrees, KcGePoint3d& middle) {
    KcGePoint3d s;
    KcGePoint3d e;
    Ends(id, s, e);
    length = s.distanceTo(e);
    degrees = std::atan2(std::fabs(s.y - e.y), std::fabs(s.x - e.x)) * 45.0 / std::atan(1.0);
    middle = s + (e - s) * 0.5;
  }
};

TEST_F(MarkersTest, SwitchBladesCollapseAndComeBackAboutTheirMidpoints) {
  Label(u"K1", {100, 100, 0});
  Label(u"K1", {200, 100, 0});
  const KcDbObjectId first = Blade({102, 101, 0});
  const KcDbObjectId second = Blade({202, 101, 0});
  const KcDbObjectId longLine = Blade({101, 101, 0}, 5.0);

  struct Step {
    const XCHAR* argument;
    bool on;
  };
  for (const Step& step :
       {Step{u"K1,N", false}, Step{u"K1,Y", true}, Step{u"K1,y", false}, Step{u"K1,,Y", true}, Step{u"K1, Y", false}}) {
    ASSERT_TRUE(CallWith(u"MSXSetSwitchStatus", step.argument)) << CString(step.argument).ToUtf8().GetString();
    for (const KcDbObjectId& id : {first, second}) {
      double length = 0;
      double degrees = 0;
      KcGePoint3d middle;
      Shape(id, length, degrees, middle);
      EXPECT_NEAR(length, step.on ? kBlade : 0.00002, 1e-7) << CString(step.argument).ToUtf8().GetString();
      if (step.on) {
        EXPECT_NEAR(degrees, 45.0, 1e-6);
      } else {
        EXPECT_NEAR(degrees, 0.0, 1e-6);
      }
      EXPECT_TRUE(kvtest::samePoint(middle, id == first ? KcGePoint3d(102, 101, 0) : KcGePoint3d(202, 101, 0), 1e-9));
    }
  }
  double length = 0;
  double degrees = 0;
  KcGePoint3d middle;
  Shape(longLine, length, degrees, middle);
  EXPECT_NEAR(length, 5.0, 1e-9) << "longer than 4: no blade";

  EXPECT_FALSE(CallWith(u"MSXSetSwitchStatus", u"K2,Y")) << "no label";
  EXPECT_FALSE(CallWith(u"MSXSetSwitchStatus", u"K1")) << "one piece";
  EXPECT_FALSE(CallWith(u"MSXSetSwitchStatus", u"K1,Y", 5005)) << "a string of another code";
  KvResbuf none;
  KvResbuf result;
  for (const XCHAR* name : {u"MSXSetSwitchStatus", u"MSXSetRectStatus", u"MSXWriteTextAtArrow"}) {
    EXPECT_FALSE(Call(name, none, result));
  }
}

TEST_F(MarkersTest, AStatusRectangleIsCoveredByOneSolid) {
  // Two vertical lines of 6.604, 2.969 apart, left of the label (its window: twice its height about it).
  Add(new KcDbText({100, 100, 0}, u"S1", KcDbObjectId(), 5.0, 0.0));
  Add(new KcDbLine({96, 96.7, 0}, {96, 103.304, 0}));
  Add(new KcDbLine({93.031, 103.304, 0}, {93.031, 96.7, 0}));
  ASSERT_TRUE(CallWith(u"MSXSetRectStatus", u"S1,Y"));
  std::vector<KcDbObjectId> solids = EntitiesOf<KcDbSolid>();
  ASSERT_EQ(solids.size(), 1u);
  {
    KcDbObjectPointer<KcDbSolid> solid(solids[0], KcDb::kForRead);
    KcGePoint3d p[4];
    for (unsigned short i = 0; i < 4; ++i) {
      solid->getPointAt(i, p[i]);
    }
    // The lower end of the farther line and the upper end of the nearer one, crossing order.
    EXPECT_TRUE(kvtest::samePoint(p[0], {93.031, 96.7, 0}, 1e-9));
    EXPECT_TRUE(kvtest::samePoint(p[1], {93.031, 103.304, 0}, 1e-9));
    EXPECT_TRUE(kvtest::samePoint(p[2], {96, 96.7, 0}, 1e-9));
    EXPECT_TRUE(kvtest::samePoint(p[3], {96, 103.304, 0}, 1e-9));
    EXPECT_EQ(solid->colorIndex(), 3);
  }
  ASSERT_TRUE(CallWith(u"MSXSetRectStatus", u"S1,N"));
  solids = EntitiesOf<KcDbSolid>();
  ASSERT_EQ(solids.size(), 1u) << "the solid is reused";
  KcDbObjectPointer<KcDbSolid> solid(solids[0], KcDb::kForRead);
  EXPECT_EQ(solid->colorIndex(), 1);
}

TEST_F(MarkersTest, LinesOfAnotherLengthLeaveThePolylineAndAnMTextFindsNoRectangle) {
  Label(u"S2", {100, 100, 0});
  Add(new KcDbLine({105, 97.5, 0}, {105, 102.5, 0}));
  Add(new KcDbLine({108, 97.5, 0}, {108, 102.5, 0}));
  auto* box = new KcDbPolyline();
  for (const KcGePoint2d& p :
       {KcGePoint2d(104, 97), KcGePoint2d(109, 97), KcGePoint2d(109, 103), KcGePoint2d(104, 103)}) {
    box->addVertexAt(box->numVerts(), p);
  }
  box->setClosed(true);
  Add(box);
  ASSERT_TRUE(CallWith(u"MSXSetRectStatus", u"S2,Y"));
  const std::vector<KcDbObjectId> solids = EntitiesOf<KcDbSolid>();
  ASSERT_EQ(solids.size(), 1u);
  KcDbObjectPointer<KcDbSolid> solid(solids[0], KcDb::kForRead);
  KcGePoint3d first;
  KcGePoint3d last;
  solid->getPointAt(0, first);
  solid->getPointAt(3, last);
  EXPECT_TRUE(kvtest::samePoint(first, {104, 97, 0}, 1e-9)) << "the polyline's box";
  EXPECT_TRUE(kvtest::samePoint(last, {109, 103, 0}, 1e-9));

  // The first label of a name the walk meets (the newest entity first) written as MTEXT: no rectangle,
  // though an older TEXT label of the name has its two lines. Without the MTEXT the TEXT finds them.
  Label(u"S3", {400, 100, 0});
  Add(new KcDbLine({405, 96.7, 0}, {405, 103.304, 0}));
  Add(new KcDbLine({407.969, 96.7, 0}, {407.969, 103.304, 0}));
  ASSERT_TRUE(CallWith(u"MSXSetRectStatus", u"S3,Y"));
  auto* mtext = new KcDbMText();
  mtext->setLocation({300, 100, 0});
  mtext->setContents(u"S3 pump");
  Add(mtext);
  EXPECT_FALSE(CallWith(u"MSXSetRectStatus", u"S3,Y"));
  EXPECT_FALSE(CallWith(u"MSXSetSwitchStatus", u"S3 pump,Y")) << "an MTEXT label has no blade";
}

TEST_F(MarkersTest, TextsGoThreeUnitsBeyondTheArrowsTip) {
  Label(u"A1", {100, 100, 0});
  Add(new KcDbSolid({95, 90, 0}, {105, 90, 0}, {100, 80, 0}));  // pointing down
  Label(u"A2", {300, 100, 0});
  Add(new KcDbSolid({295, 110, 0}, {300, 120, 0}, {305, 110, 0}));  // pointing up
  ASSERT_TRUE(CallWith(u"MSXWriteTextAtArrow", u"A1,down"));
  ASSERT_TRUE(CallWith(u"MSXWriteTextAtArrow", u"A2,up"));
  EXPECT_FALSE(CallWith(u"MSXWriteTextAtArrow", u"A4,none"));
  struct Expected {
    const XCHAR* text;
    KcGePoint3d at;
  };
  int found = 0;
  for (const KcDbObjectId& id : EntitiesOf<KcDbText>()) {
    KcDbObjectPointer<KcDbText> text(id, KcDb::kForRead);
    for (const Expected& e : {Expected{u"down", {100, 77, 0}}, Expected{u"up", {300, 123, 0}}}) {
      if (CString(text->_textString()) == e.text) {
        ++found;
        EXPECT_TRUE(kvtest::samePoint(text->alignmentPoint(), e.at, 1e-9)) << CString(e.text).ToUtf8().GetString();
        EXPECT_DOUBLE_EQ(text->height(), 5.29);
      }
    }
  }
  EXPECT_EQ(found, 2);
}

}  // namespace
