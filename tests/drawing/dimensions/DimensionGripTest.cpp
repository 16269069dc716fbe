// Grips and kind-specific edits: the linear kinds with and without a movable text, the aligned
// kind's dimension line following its origins, the two-line angular kind, radius and diameter
// grips that take the text along, the kinds without grips, the jogged kind's refused setters and
// the ordinate kind's own mirroring.
#include "DimensionFixture.h"

#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDb3PointAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbArcDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbOrdinateDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRadialDimensionLarge.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

std::vector<KcGePoint3d> grips(const KcDbEntity& entity) {
  KcArray<KcGePoint3d> points;
  KcArray<int> snaps;
  KcArray<int> ids;
  EXPECT_EQ(entity.getGripPoints(points, snaps, ids), Kcad::eOk);
  EXPECT_EQ(snaps.length(), 0);
  std::vector<KcGePoint3d> out;
  for (int i = 0; i < points.length(); ++i) {
    out.push_back(points[i]);
  }
  return out;
}

Kcad::ErrorStatus move(KcDbEntity& entity, std::vector<int> indices, const KcGeVector3d& offset) {
  KcArray<int> list;
  for (int i : indices) {
    list.append(i);
  }
  return entity.moveGripPointsAt(list, offset);
}

//! Distance of p from the endless line through a and b.
double offLine(const KcGePoint3d& p, const KcGePoint3d& a, const KcGePoint3d& b) {
  const KcGeVector3d d = (b - a).normal();
  const KcGeVector3d v = p - a;
  return (v - d * v.dotProduct(d)).length();
}

class DimensionGripTest : public DimensionFixture {
 protected:
  void SetUp() override {
    DimensionFixture::SetUp();
    m_fixedText = makeStyle(u"FIXED", 0);
    m_movableText = makeStyle(u"MOVABLE", 1);
  }
  KcDbObjectId m_fixedText;
  KcDbObjectId m_movableText;
};

TEST_F(DimensionGripTest, LinearGripsWithAFixedText) {
  KcDbRotatedDimension d(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 3, 0), u"", m_fixedText);
  d.setTextPosition(KcGePoint3d(5, 3.5, 0));
  EXPECT_FALSE(d.IsMoveText());
  auto points = grips(d);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_TRUE(points[2].isEqualTo(KcGePoint3d(5, 3, 0)));
  EXPECT_EQ(move(d, {2, 0}, KcGeVector3d(1, 1, 0)), Kcad::eOk);  // the first index only
  EXPECT_TRUE(d.dimLinePoint().isEqualTo(KcGePoint3d(6, 4, 0)));
  EXPECT_TRUE(d.textPosition().isEqualTo(KcGePoint3d(6, 4, 0)));
  EXPECT_FALSE(d.isUsingDefaultTextPosition());
  EXPECT_TRUE(d.xLine1Point().isEqualTo(KcGePoint3d(0, 0, 0)));
  EXPECT_EQ(move(d, {7}, KcGeVector3d(1, 1, 0)), Kcad::eOk);  // no such grip: nothing changes
  EXPECT_TRUE(d.dimLinePoint().isEqualTo(KcGePoint3d(6, 4, 0)));
  // A rotated dimension's line stays where it is when an origin moves.
  EXPECT_EQ(move(d, {1}, KcGeVector3d(0, -2, 0)), Kcad::eOk);
  EXPECT_TRUE(d.xLine2Point().isEqualTo(KcGePoint3d(10, -2, 0)));
  EXPECT_TRUE(d.dimLinePoint().isEqualTo(KcGePoint3d(6, 4, 0)));
}

TEST_F(DimensionGripTest, LinearGripsWithAMovableText) {
  KcDbAlignedDimension d(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 3, 0), u"", m_movableText);
  d.setTextPosition(KcGePoint3d(5, 3, 0));
  ASSERT_TRUE(d.IsMoveText());
  ASSERT_EQ(grips(d).size(), 3u);                             // the dimension-line grip lies on the text: left out
  EXPECT_EQ(move(d, {3}, KcGeVector3d(0, 1, 0)), Kcad::eOk);  // still moves line and text
  EXPECT_TRUE(d.dimLinePoint().isEqualTo(KcGePoint3d(5, 4, 0)));
  EXPECT_TRUE(d.textPosition().isEqualTo(KcGePoint3d(5, 4, 0)));
  d.setTextPosition(KcGePoint3d(8, 6, 0));
  auto points = grips(d);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_TRUE(points[2].isEqualTo(KcGePoint3d(8, 6, 0)));
  EXPECT_EQ(move(d, {2}, KcGeVector3d(1, 0, 0)), Kcad::eOk);  // the text alone
  EXPECT_TRUE(d.textPosition().isEqualTo(KcGePoint3d(9, 6, 0)));
  EXPECT_TRUE(d.dimLinePoint().isEqualTo(KcGePoint3d(5, 4, 0)));
}

// Moving an origin of an aligned dimension puts the dimension-line point opposite the middle of the
// new origins, as far from (and on the same side of) the new measured line as it was.
TEST_F(DimensionGripTest, AlignedDimensionLineFollowsItsOrigins) {
  const struct {
    int index;
    KcGeVector3d offset;
  } moves[] = {{0, KcGeVector3d(0, -4, 0)}, {1, KcGeVector3d(3, 7, 0)}, {0, KcGeVector3d(-2, 5, 0)}};
  KcDbAlignedDimension d(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(2, 3, 0));
  for (const auto& m : moves) {
    const KcGePoint3d old = d.dimLinePoint();
    ASSERT_EQ(move(d, {m.index}, m.offset), Kcad::eOk);
    const KcGePoint3d a = d.xLine1Point();
    const KcGePoint3d b = d.xLine2Point();
    EXPECT_NEAR(offLine(d.dimLinePoint(), a, b), offLine(old, a, b), 1e-9);
    const auto side = [&](const KcGePoint3d& p) { return (b - a).crossProduct(p - a).z > 0.0; };
    EXPECT_EQ(side(d.dimLinePoint()), side(old));
    const KcGeVector3d along = (b - a).normal();
    const KcGePoint3d middle = a + (b - a) * 0.5;
    EXPECT_NEAR((d.dimLinePoint() - middle).dotProduct(along), 0.0, 1e-9);
  }
  // Origins that coincide leave no line to follow: the dimension line stays.
  const KcGePoint3d line = d.dimLinePoint();
  ASSERT_EQ(move(d, {1}, d.xLine1Point() - d.xLine2Point()), Kcad::eOk);
  EXPECT_TRUE(d.dimLinePoint().isEqualTo(line));
}

TEST_F(DimensionGripTest, TwoLineAngularGrips) {
  KcDb2LineAngularDimension d(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 0, 0), KcGePoint3d(0, 0, 0), KcGePoint3d(0, 5, 0),
                              KcGePoint3d(3, 3, 0), nullptr, m_fixedText);
  auto points = grips(d);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(move(d, {0}, KcGeVector3d(1, 0, 0)), Kcad::eOk);
  EXPECT_TRUE(d.arcPoint().isEqualTo(KcGePoint3d(4, 3, 0)));
  EXPECT_TRUE(d.textPosition().isEqualTo(KcGePoint3d(4, 3, 0)));
  d.setDimensionStyle(m_movableText);
  ASSERT_EQ(grips(d).size(), 1u);  // the text, with the arc point on it
  EXPECT_EQ(move(d, {0}, KcGeVector3d(0, 2, 0)), Kcad::eOk);
  EXPECT_TRUE(d.textPosition().isEqualTo(KcGePoint3d(4, 5, 0)));
  EXPECT_TRUE(d.arcPoint().isEqualTo(KcGePoint3d(4, 3, 0)));
  ASSERT_EQ(grips(d).size(), 2u);
  EXPECT_EQ(move(d, {1}, KcGeVector3d(-1, 0, 0)), Kcad::eOk);
  EXPECT_TRUE(d.arcPoint().isEqualTo(KcGePoint3d(3, 3, 0)));
  EXPECT_TRUE(d.textPosition().isEqualTo(KcGePoint3d(3, 3, 0)));
}

// The text keeps its distance from the chord point, beyond it on the line through the two points.
TEST_F(DimensionGripTest, RadiusAndDiameterGripsTakeTheTextAlong) {
  KcDbRadialDimension radial(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 0, 0), 1.0);
  radial.setTextPosition(KcGePoint3d(7, 0, 0));
  auto points = grips(radial);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(points[0].isEqualTo(KcGePoint3d(0, 0, 0)));
  for (double turn = 0.5; turn < 6.3; turn += 1.1) {  // the chord point dragged around the centre
    const KcGePoint3d target(5 * std::cos(turn), 5 * std::sin(turn), 0);
    ASSERT_EQ(move(radial, {1}, target - radial.chordPoint()), Kcad::eOk);
    EXPECT_TRUE(radial.chordPoint().isEqualTo(target));
    EXPECT_TRUE(radial.textPosition().isEqualTo(KcGePoint3d(7 * std::cos(turn), 7 * std::sin(turn), 0)));
  }
  ASSERT_EQ(move(radial, {0}, KcGeVector3d(-10, 0, 0)), Kcad::eOk);  // the centre: the text turns about the chord point
  const KcGeVector3d out = (radial.chordPoint() - radial.center()).normal();
  EXPECT_TRUE(radial.textPosition().isEqualTo(radial.chordPoint() + out * 2.0));
  EXPECT_TRUE(radial.isUsingDefaultTextPosition());

  KcDbDiametricDimension diametric(KcGePoint3d(5, 0, 0), KcGePoint3d(-5, 0, 0), 1.0);
  diametric.setTextPosition(KcGePoint3d(8, 0, 0));
  ASSERT_EQ(move(diametric, {1}, KcGeVector3d(0, -10, 0)), Kcad::eOk);
  KcGeVector3d beyond = (diametric.chordPoint() - diametric.farChordPoint()).normal();
  EXPECT_TRUE(diametric.textPosition().isEqualTo(diametric.chordPoint() + beyond * 3.0));
  ASSERT_EQ(move(diametric, {0}, KcGeVector3d(0, 4, 0)), Kcad::eOk);
  beyond = (diametric.chordPoint() - diametric.farChordPoint()).normal();
  EXPECT_TRUE(diametric.textPosition().isEqualTo(diametric.chordPoint() + beyond * 3.0));
  EXPECT_EQ(move(diametric, {2}, KcGeVector3d(0, 4, 0)), Kcad::eOk);
  EXPECT_TRUE(diametric.textPosition().isEqualTo(diametric.chordPoint() + beyond * 3.0));
}

TEST_F(DimensionGripTest, KindsWithoutGrips) {
  std::vector<std::unique_ptr<KcDbDimension>> kinds;
  kinds.emplace_back(new KcDb3PointAngularDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0), KcGePoint3d(0, 1, 0),
                                                    KcGePoint3d(1, 1, 0)));
  kinds.emplace_back(new KcDbOrdinateDimension(true, KcGePoint3d(1, 2, 0), KcGePoint3d(1, 5, 0)));
  kinds.emplace_back(
      new KcDbArcDimension(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0), KcGePoint3d(0, 1, 0), KcGePoint3d(1, 1, 0)));
  kinds.emplace_back(new KcDbRadialDimensionLarge(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 0, 0), KcGePoint3d(3, 0, 0),
                                                  KcGePoint3d(4, 1, 0), 0.7));
  for (const auto& d : kinds) {
    EXPECT_TRUE(grips(*d).empty());
    EXPECT_TRUE(d->isDimension());
  }
}

TEST_F(DimensionGripTest, JoggedRadiusRefusesItsPointSettersButMarksTheBlock) {
  auto* jogged = new KcDbRadialDimensionLarge(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 0, 0), KcGePoint3d(3, 0, 0),
                                              KcGePoint3d(4, 1, 0), 0.7, nullptr, m_fixedText);
  const KcDbObjectId id = append(jogged);
  KcDbObjectPointer<KcDbRadialDimensionLarge> open(id, KcDb::kForWrite);
  open->SetUpDimBlock(false);
  EXPECT_EQ(open->setJogPointPP(KcGePoint3d(9, 9, 0)), Kcad::eNotProvidedByBase);
  EXPECT_EQ(open->setOverrideCenterPP(KcGePoint3d(9, 9, 0)), Kcad::eNotProvidedByBase);
  EXPECT_EQ(open->setTextPositionPP(KcGePoint3d(9, 9, 0)), Kcad::eNotProvidedByBase);
  EXPECT_TRUE(open->jogPoint().isEqualTo(KcGePoint3d(4, 1, 0)));
  EXPECT_TRUE(open->overrideCenter().isEqualTo(KcGePoint3d(3, 0, 0)));
  EXPECT_TRUE(open->textPosition().isEqualTo(KcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(isSetUp(open.object()));
}

// Mirroring an ordinate dimension mirrors its points; the block is only moved with the origin.
TEST_F(DimensionGripTest, OrdinateMirrorMovesTheBlockWithTheOrigin) {
  KcDbOrdinateDimension d(true, KcGePoint3d(4, 2, 0), KcGePoint3d(4, 6, 0));
  d.setOrigin(KcGePoint3d(1, 1, 0));
  d.setTextPosition(KcGePoint3d(4, 7, 0));
  d.setDimBlockPosition(KcGePoint3d(10, 0, 0));
  d.setDimBlockRotation(0.3);
  EXPECT_EQ(d.Mirror(KcGePoint3d(2, 0, 0), KcGePoint3d(2, 0, 0)), Kcad::eInvalidInput);
  EXPECT_TRUE(d.origin().isEqualTo(KcGePoint3d(1, 1, 0)));
  ASSERT_EQ(d.Mirror(KcGePoint3d(5, 0, 0), KcGePoint3d(5, 10, 0)), Kcad::eOk);  // the line x = 5
  EXPECT_TRUE(d.origin().isEqualTo(KcGePoint3d(9, 1, 0)));
  EXPECT_TRUE(d.definingPoint().isEqualTo(KcGePoint3d(6, 2, 0)));
  EXPECT_TRUE(d.leaderEndPoint().isEqualTo(KcGePoint3d(6, 6, 0)));
  EXPECT_TRUE(d.dimBlockPosition().isEqualTo(KcGePoint3d(18, 0, 0)));
  EXPECT_EQ(d.dimBlockRotation(), 0.3);
  EXPECT_TRUE(d.textPosition().isEqualTo(KcGePoint3d(4, 7, 0)));
}

}  // namespace
