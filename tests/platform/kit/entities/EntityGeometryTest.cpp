// Geometry of the simple entities: the ellipse refusal table, extents against dense sampling, and
// transformations checked point by point (the image of each sampled point lies on the transformed
// entity at the same place).
#include "../db/KitDbTestSupport.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbSolid.h"
#include "kit/OdGePlane.h"

#include "tests/platform/kit/KitTestConstants.h"

#include <cmath>
#include <limits>

namespace {

using kittest::kPi;

// Checks entities against points rebuilt from their own parameters. ellipsePoint and arcPoint read
// the stored centre, axes, angles and normal at each call, so the same helper describes an entity
// before and after a change. expectExtentsMatchSamples compares a reported box with such points,
// and sampleMatrices supplies the motions for the arc and ellipse test. transformBy changes the
// entity in place, so the expected images must be computed before it is called.
class EntityGeometryTest : public KitDbTest {};

OdGePoint3d ellipsePoint(const OdDbEllipse& e, double t) {
  // t is the ellipse parameter, not the polar angle: with radii 2 and 1, t = pi/4 gives (1.41,
  // 0.71), which lies at about 26.6 degrees. The minor axis vector must already have the length of
  // the minor radius.
  return e.center() + e.majorAxis() * std::cos(t) + e.minorAxis() * std::sin(t);
}

// Points along an arc in WCS, from its start counter-clockwise about its normal.
OdGePoint3d arcPoint(const OdDbArc& arc, double fraction) {
  double sweep = arc.endAngle() - arc.startAngle();
  // An end at or below the start means that the arc passes angle zero: 5.5 to 0.5 gives -5, and a
  // full turn more makes about 1.28. Equal angles count as a whole circle.
  if (sweep <= 0) {
    sweep += 2 * kPi;
  }
  // The angles are measured in the plane of the arc, so the direction is turned into world
  // coordinates by the normal; the centre is used as a world point already.
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(arc.normal());
  const double a = arc.startAngle() + fraction * sweep;
  return arc.center() + (toWorld * OdGeVector3d(std::cos(a), std::sin(a), 0.0)) * arc.radius();
}

void expectNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(EntityGeometryTest, EllipseSetRefusals) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    OdGeVector3d normal;
    OdGeVector3d major;
    double ratio;
    OdResult expected;
  };
  // The tilt limit is relative to the axis length: 2e-8 on an axis of 2 is a slope of 1e-8 and is
  // refused, while 1e-9 on the same axis is 5e-10 and passes. A normal of any other length than
  // zero is accepted and stored as a unit vector.
  const Case cases[] = {
      {"plain", {0, 0, 1}, {2, 0, 0}, 0.5, eOk},
      {"ratio one", {0, 0, 1}, {2, 0, 0}, 1.0, eOk},
      {"ratio zero", {0, 0, 1}, {2, 0, 0}, 0.0, eInvalidInput},
      {"ratio negative", {0, 0, 1}, {2, 0, 0}, -0.5, eInvalidInput},
      {"ratio above one", {0, 0, 1}, {2, 0, 0}, 1.0000001, eInvalidInput},
      {"ratio NaN", {0, 0, 1}, {2, 0, 0}, nan, eInvalidInput},
      {"zero axis", {0, 0, 1}, {0, 0, 0}, 0.5, eInvalidInput},
      {"zero normal", {0, 0, 0}, {2, 0, 0}, 0.5, eInvalidInput},
      {"axis along normal", {0, 0, 1}, {0, 0, 2}, 0.5, eInvalidInput},
      {"slightly tilted beyond 1e-9", {0, 0, 1}, {2, 0, 2e-8}, 0.5, eInvalidInput},
      {"tilt within 1e-9", {0, 0, 1}, {2, 0, 1e-9}, 0.5, eOk},
      {"long normal", {0, 0, 5}, {0, 3, 0}, 0.25, eOk},
  };
  for (const Case& c : cases) {
    OdDbEllipsePtr e = OdDbEllipse::createObject();
    // A valid ellipse with other values goes in first, so a refused call that had stored the
    // centre or the ratio would be seen.
    e->set({1, 1, 1}, {0, 0, 1}, {1, 0, 0}, 1.0);
    const OdResult got = odErrorOf([&] { e->set({5, 6, 7}, c.normal, c.major, c.ratio, 0.5, 2.0); });
    EXPECT_EQ(got, c.expected) << c.name;
    if (got == eOk) {
      EXPECT_EQ(e->radiusRatio(), c.ratio) << c.name;
      EXPECT_NEAR(e->normal().length(), 1.0, 1e-15) << c.name;
    } else {
      // Nothing stored.
      EXPECT_EQ(e->center(), OdGePoint3d(1, 1, 1)) << c.name;
      EXPECT_EQ(e->radiusRatio(), 1.0) << c.name;
    }
  }
}

TEST_F(EntityGeometryTest, EllipseClosedness) {
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->set({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0.5);
  EXPECT_TRUE(e->isClosed());
  // A sweep that falls 1e-11 short of a full turn still counts as closed, and one that falls 1e-6
  // short does not.
  e->set({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0.5, 1.0, 1.0 + 2 * kPi - 1e-11);
  EXPECT_TRUE(e->isClosed());
  e->set({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0.5, 1.0, 1.0 + 2 * kPi - 1e-6);
  EXPECT_FALSE(e->isClosed());
}

// Extents must hold every sampled point and touch the sample box within the sampling error.
void expectExtentsMatchSamples(const OdGeExtents3d& ext, const std::function<OdGePoint3d(double)>& at,
                               const char* name) {
  OdGeExtents3d sampled;
  // With 20000 steps a full turn has steps of about 3.1e-4, so the samples miss an extreme by at
  // most about 1.2e-8 of the radius, well inside the 1e-6 allowed below.
  const int n = 20000;
  for (int i = 0; i <= n; ++i) {
    sampled.addPoint(at(double(i) / n));
  }
  for (unsigned int k = 0; k < 3; ++k) {
    // The samples lie on the curve, so the box must contain them up to rounding. The looser checks
    // after these two keep the box from being too large.
    EXPECT_LE(ext.minPoint()[k], sampled.minPoint()[k] + 1e-12) << name << " axis " << k;
    EXPECT_GE(ext.maxPoint()[k], sampled.maxPoint()[k] - 1e-12) << name << " axis " << k;
    EXPECT_NEAR(ext.minPoint()[k], sampled.minPoint()[k], 1e-6) << name << " axis " << k;
    EXPECT_NEAR(ext.maxPoint()[k], sampled.maxPoint()[k], 1e-6) << name << " axis " << k;
  }
}

TEST_F(EntityGeometryTest, CurveExtentsAgreeWithDenseSampling) {
  struct ArcCase {
    OdGeVector3d normal;
    double start;
    double end;
  };
  // The cases cover an arc across angle zero (5.5 to 0.5), a reversed normal, tilted planes and
  // one almost level plane. Its normal components of 0.01 lie under the 1/64 limit at which the
  // DXF axis rule changes the way it picks the plane's x axis.
  const ArcCase arcs[] = {{{0, 0, 1}, 0.3, 2.0}, {{0, 0, 1}, 5.5, 0.5},       {{0, 0, -1}, 1.0, 4.0},
                          {{1, 2, 3}, 0.1, 6.0}, {{0.01, 0.01, 1}, 3.0, 3.2}, {{1, 0, 0}, 4.0, 1.0}};
  for (const ArcCase& c : arcs) {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter({1, -2, 3});
    arc->setRadius(2.5);
    arc->setNormal(c.normal);
    arc->setStartAngle(c.start);
    arc->setEndAngle(c.end);
    OdGeExtents3d ext;
    ASSERT_EQ(arc->getGeomExtents(ext), eOk);
    expectExtentsMatchSamples(
        ext, [&](double f) { return arcPoint(*arc, f); }, "arc");
  }
  struct EllipseCase {
    OdGeVector3d normal;
    OdGeVector3d major;
    double start;
    double end;
  };
  // The angles may go beyond a full turn (5 to 7) or start below zero (-1 to 1). Each major axis
  // is perpendicular to its normal, as set() demands.
  const EllipseCase ellipses[] = {{{0, 0, 1}, {3, 1, 0}, 0.0, 2 * kPi},
                                  {{0, 0, 1}, {3, 1, 0}, 5.0, 7.0},
                                  {{1, 1, 1}, {1, -1, 0}, 1.0, 2.5},
                                  {{0, 0, -1}, {0, 2, 0}, -1.0, 1.0}};
  for (const EllipseCase& c : ellipses) {
    OdDbEllipsePtr e = OdDbEllipse::createObject();
    e->set({4, 5, 6}, c.normal, c.major, 0.4, c.start, c.end);
    OdGeExtents3d ext;
    ASSERT_EQ(e->getGeomExtents(ext), eOk);
    // Sampling uses the angles of the case, not those stored in the ellipse, so it does not depend
    // on how the ellipse keeps them.
    expectExtentsMatchSamples(
        ext, [&](double f) { return ellipsePoint(*e, c.start + f * (c.end - c.start)); }, "ellipse");
  }
}

std::vector<OdGeMatrix3d> sampleMatrices() {
  std::vector<OdGeMatrix3d> ms;
  // All of these keep a circle a circle: rotations, an equal scaling and mirrors. In the last
  // product the translation is applied first and the mirror after it.
  ms.push_back(OdGeMatrix3d::rotation(0.7, OdGeVector3d(0, 0, 1), OdGePoint3d(1, 2, 0)));
  ms.push_back(OdGeMatrix3d::rotation(1.1, OdGeVector3d(1, 2, 3), OdGePoint3d(-1, 0, 2)));
  ms.push_back(OdGeMatrix3d::scaling(2.5, OdGePoint3d(3, 0, 0)));
  ms.push_back(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d(1, 0, 0))));
  ms.push_back(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 0))) *
               OdGeMatrix3d::translation(OdGeVector3d(4, -3, 2)));
  return ms;
}

TEST_F(EntityGeometryTest, ArcAndEllipseFollowTheMatrixPointByPoint) {
  for (const OdGeMatrix3d& m : sampleMatrices()) {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter({1, 2, 3});
    arc->setRadius(2.0);
    arc->setNormal({0.2, -0.3, 1.0});
    arc->setStartAngle(0.4);
    arc->setEndAngle(2.9);
    std::vector<OdGePoint3d> before;
    for (int i = 0; i <= 10; ++i) {
      before.push_back(m * arcPoint(*arc, i / 10.0));
    }
    ASSERT_EQ(arc->transformBy(m), eOk);
    for (int i = 0; i <= 10; ++i) {
      // Points are compared at the same fraction, so under a mirror too the start must stay the
      // start and the arc must run the same way round its new normal.
      expectNear(arcPoint(*arc, i / 10.0), before[i]);
    }

    OdDbEllipsePtr e = OdDbEllipse::createObject();
    e->set({1, 2, 3}, {0, 0, 1}, {2, 1, 0}, 0.5, 0.5, 4.0);
    std::vector<OdGePoint3d> eb;
    for (int i = 0; i <= 10; ++i) {
      // 3.5 is the sweep from 0.5 to 4.0. After the transformation the angles are read from the
      // ellipse instead, as they may have changed.
      eb.push_back(m * ellipsePoint(*e, 0.5 + 3.5 * i / 10.0));
    }
    ASSERT_EQ(e->transformBy(m), eOk);
    for (int i = 0; i <= 10; ++i) {
      expectNear(ellipsePoint(*e, e->startAngle() + (e->endAngle() - e->startAngle()) * i / 10.0), eb[i]);
    }
  }
}

TEST_F(EntityGeometryTest, EllipseAxesSwapUnderAStretchAndCirclesRefuseIt) {
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->set({0, 0, 0}, {0, 0, 1}, {2, 0, 0}, 0.5, 0.0, 1.0);  // radii 2 and 1
  const OdGePoint3d start = OdGeMatrix3d::scaling(OdGeScale3d(1, 5, 1)) * ellipsePoint(*e, 0.0);
  ASSERT_EQ(e->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 5, 1))), eOk);  // radii 2 and 5
  // The stretch makes the minor radius 5 and leaves the other at 2. The ratio may not exceed one,
  // so the axes change places and the ratio becomes 2/5 = 0.4. The start angle has to shift with
  // them for the arc to begin at the same point, here (2, 0, 0).
  EXPECT_NEAR(e->majorAxis().length(), 5.0, 1e-12);
  EXPECT_NEAR(e->radiusRatio(), 0.4, 1e-12);
  expectNear(ellipsePoint(*e, e->startAngle()), start);

  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1.0);
  // A circle stretched along one axis would be an ellipse, so the call returns an error code and
  // leaves the radius alone.
  EXPECT_EQ(circle->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))), eNotApplicable);
  EXPECT_EQ(circle->radius(), 1.0);
}

TEST_F(EntityGeometryTest, InfiniteLinesAndIndexes) {
  OdDbXlinePtr xline = OdDbXline::createObject();
  EXPECT_EQ(odErrorOf([&] { xline->setUnitDir(OdGeVector3d(0, 0, 0)); }), eInvalidInput);
  // The length of (3, 4, 0) is 5, so the stored direction is (0.6, 0.8, 0).
  xline->setUnitDir({3, 4, 0});
  EXPECT_EQ(xline->unitDir(), OdGeVector3d(0.6, 0.8, 0));
  OdGeExtents3d ext;
  EXPECT_EQ(xline->getGeomExtents(ext), eNotApplicable);
  EXPECT_TRUE(OdDbRay::createObject()->isKindOf(OdDbXline::desc()));

  OdDbSolidPtr solid = OdDbSolid::createObject();
  OdGePoint3d p;
  // The corners are numbered 0 to 3, so 4 and -1 are the first indexes outside on either side.
  EXPECT_EQ(odErrorOf([&] { solid->getPointAt(4, p); }), eInvalidIndex);
  EXPECT_EQ(odErrorOf([&] { solid->setPointAt(-1, p); }), eInvalidIndex);
  OdDbFacePtr face = OdDbFace::createObject();
  face->makeEdgeInvisibleAt(2);
  EXPECT_FALSE(face->isEdgeVisibleAt(2));
  EXPECT_TRUE(face->isEdgeVisibleAt(1));
  // Edge i takes bit i of the flags, so hiding edge 2 alone gives 4.
  EXPECT_EQ(face->invisibleEdgeFlags(), 4);
  EXPECT_EQ(odErrorOf([&] { face->makeEdgeVisibleAt(4); }), eInvalidIndex);
}

TEST_F(EntityGeometryTest, SolidPointsStayInTheirPlaneUnderAMirror) {
  OdDbSolidPtr solid = OdDbSolid::createObject();
  solid->setNormal({0, 1, 1});
  // The points are given in the solid's own plane system, all at the same height of 2 along the
  // normal.
  const OdGePoint3d ocs[4] = {{0, 0, 2}, {1, 0, 2}, {0, 1, 2}, {1, 1, 2}};
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(solid->normal());
  for (int i = 0; i < 4; ++i) {
    solid->setPointAt(i, ocs[i]);
  }
  const OdGeMatrix3d m = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)));
  ASSERT_EQ(solid->transformBy(m), eOk);
  // The mirror may change the normal, so the stored points have to be read through a matrix built
  // from the new one. Each corner must also keep its index.
  const OdGeMatrix3d newToWorld = OdGeMatrix3d::planeToWorld(solid->normal());
  for (int i = 0; i < 4; ++i) {
    OdGePoint3d stored;
    solid->getPointAt(i, stored);
    expectNear(newToWorld * stored, m * (toWorld * ocs[i]));
  }
}

}  // namespace
