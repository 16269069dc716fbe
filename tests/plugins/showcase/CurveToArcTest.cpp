// Curve to arc through the registry: a spline through points of one circle becomes one arc of that
// circle (within the tolerance, checked against the circle itself) and is erased; a straight spline,
// steps longer than the limit, an object that is no spline or missing items give false and change
// nothing.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "drawing/complex/KcDbSpline.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbLine.h"

#include "geometry/KcGeVector3d.h"

#include <cmath>

namespace {

class CurveToArcTest : public ShowcaseFixture {
 protected:
  //! A spline through the points with the end tangents (zero: free ends).
  KcDbObjectId Spline(const std::vector<KcGePoint3d>& fit, const KcGeVector3d& startTangent = KcGeVector3d(),
                      const KcGeVector3d& endTangent = KcGeVector3d()) {
    KcArray<KcGePoint3d> points;
    for (const KcGePoint3d& p : fit) {
      points.append(p);
    }
    auto* spline = new KcDbSpline;
    EXPECT_EQ(spline->setFitData(points, 3, 0.0, startTangent, endTangent), Kcad::eOk);
    return Add(spline);
  }
  static std::vector<KcGePoint3d> QuarterCircle(double radius, int steps) {
    std::vector<KcGePoint3d> points;
    const double quarter = 2.0 * std::atan(1.0);
    for (int k = 0; k <= steps; ++k) {
      const double t = quarter * k / steps;
      points.emplace_back(radius * std::cos(t), radius * std::sin(t), 0.0);
    }
    return points;
  }
  static bool Convert(const KcDbObjectId& id, double precision, double limit) {
    KvResbuf arguments;
    AddId(arguments, id);
    arguments.AddDouble(precision);
    arguments.AddDouble(limit);
    KvResbuf result;
    const bool answer = Call(u"Showcase_CurveToArc", arguments, result);
    EXPECT_EQ(result.GetCount(), 0);
    return answer;
  }
};

TEST_F(CurveToArcTest, SamplesOfOneCircleGiveOneArcAndTheSplineGoes) {
  // The circle's own end tangents keep the spline within the precision of it.
  const KcDbObjectId spline = Spline(QuarterCircle(50.0, 18), KcGeVector3d(0, 1, 0), KcGeVector3d(-1, 0, 0));
  ASSERT_TRUE(Convert(spline, 0.01, 100.0));
  EXPECT_TRUE(EntitiesOf<KcDbSpline>().empty()) << "erased";
  const std::vector<KcDbObjectId> arcs = EntitiesOf<KcDbArc>();
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_TRUE(EntitiesOf<KcDbLine>().empty());
  KcDbObjectPointer<KcDbArc> arc(arcs[0], KcDb::kForRead);
  EXPECT_NEAR(arc->radius(), 50.0, 0.05);
  EXPECT_NEAR(arc->center().distanceTo(KcGePoint3d(0, 0, 0)), 0.0, 0.1);
  KcGePoint3d start;
  KcGePoint3d end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  // The ends are the first and last samples, in either order.
  const double direct = start.distanceTo({50, 0, 0}) + end.distanceTo({0, 50, 0});
  const double swapped = start.distanceTo({0, 50, 0}) + end.distanceTo({50, 0, 0});
  EXPECT_LT(std::min(direct, swapped), 0.05);
  // Every point of the circle between the ends lies on the arc within the tolerance.
  for (const KcGePoint3d& p : QuarterCircle(50.0, 36)) {
    KcGePoint3d closest;
    ASSERT_EQ(arc->getClosestPointTo(p, closest), Kcad::eOk);
    EXPECT_LT(p.distanceTo(closest), 0.05);
  }
}

TEST_F(CurveToArcTest, WithoutAnArcNothingChanges) {
  const KcDbObjectId straight = Spline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  EXPECT_FALSE(Convert(straight, 0.01, 100.0)) << "collinear samples";
  const KcDbObjectId circle = Spline(QuarterCircle(50.0, 18), KcGeVector3d(0, 1, 0), KcGeVector3d(-1, 0, 0));
  EXPECT_FALSE(Convert(circle, 0.01, 0.001)) << "every step longer than the limit";
  const KcDbObjectId line = Add(new KcDbLine({0, 0, 0}, {5, 5, 0}));
  EXPECT_FALSE(Convert(line, 0.01, 100.0)) << "no spline";
  EXPECT_FALSE(Convert(circle, 0.0, 100.0)) << "no precision";
  KvResbuf two;
  AddId(two, circle);
  two.AddDouble(0.01);
  KvResbuf result;
  EXPECT_FALSE(Call(u"Showcase_CurveToArc", two, result));
  EXPECT_EQ(EntitiesOf<KcDbSpline>().size(), 2u);
  EXPECT_TRUE(EntitiesOf<KcDbArc>().empty());
  EXPECT_EQ(EntitiesOf<KcDbLine>().size(), 1u) << "only the input line: a failure adds nothing";
}

}  // namespace
