// Matrices: products with the identity short cut, inverses, the angle and scale helpers, conversions
// between the two sizes and the four-point alignment.
#include "geometry/KcGeLine2d.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePlane.h"
#include "geometry/KcGeScale3d.h"
#include "geometry/KcGeTool.h"

#include "GeTestSupport.h"

#include "base/KvConstants.h"

#include "afx/test/DebugCapture.h"

#include "kit/OdGeContext.h"

#include <gtest/gtest.h>

namespace {

using KvConst::kPi;

KcGeMatrix3d sample3d() {
  KcGeMatrix3d m;
  double v = 1;
  for (auto& row : m.entry) {
    for (double& e : row) {
      e = v;
      v += 0.5;
    }
  }
  return m;
}

TEST(Matrices, NearIdentityFactorIsTheIdentity) {
  KcGeMatrix3d nearIdentity;
  nearIdentity.entry[0][3] = 1e-12;
  nearIdentity.entry[1][1] = 1 + 1e-12;
  const KcGeMatrix3d m = sample3d();
  const KcGeMatrix3d right = m * nearIdentity;
  const KcGeMatrix3d left = nearIdentity * m;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(right.entry[i][j], m.entry[i][j]);
      EXPECT_EQ(left.entry[i][j], m.entry[i][j]);
    }
  }
  KcGeMatrix3d inPlace = nearIdentity;
  inPlace *= m;  // a left factor equal to the identity is replaced by the right one
  EXPECT_EQ(inPlace.entry[0][3], m.entry[0][3]);

  // A real product multiplies out: translation then rotation.
  const KcGeMatrix3d t = KcGeMatrix3d::translation(KcGeVector3d(1, 0, 0));
  const KcGeMatrix3d r = KcGeMatrix3d::rotation(kPi / 2, KcGeVector3d::kZAxis);
  EXPECT_TRUE(Near((r * t) * KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0)));
  KcGeMatrix3d pre = t;
  pre.preMultBy(r);
  EXPECT_TRUE(pre == r * t);
}

TEST(Matrices, Matrix2dInverseTransposeAndHelpers) {
  const KcGeMatrix2d m = KcGeMatrix2d::rotation(0.3, KcGePoint2d(2, 1)) * KcGeMatrix2d::scaling(2.5);
  const KcGeMatrix2d i = m.inverse();
  EXPECT_TRUE((m * i).isEqualTo(KcGeMatrix2d::kIdentity, KcGeTol(1e-12)));
  EXPECT_EQ(m.transpose().entry[0][1], m.entry[1][0]);

  // The angle is that of the image of (100, 0) from the origin: the translation is not subtracted.
  EXPECT_NEAR(KcGeMatrix2d::getMatrixAngle(KcGeMatrix2d::translation(KcGeVector2d(0, 100))), kPi / 4, 1e-12);
  for (double angle : {0.0, 1.0, 2.5, 4.0}) {
    const KcGeMatrix2d rs = KcGeMatrix2d::rotation(angle, KcGePoint2d(3, 4)) * KcGeMatrix2d::scaling(2);
    EXPECT_NEAR(KcGeMatrix2d::getMatrixScale(rs), 2.0, 1e-12);
  }
  const KcGeMatrix2d shear = KcGeMatrix2d::shear(1, 0, KcGePoint2d(0, 1));
  EXPECT_TRUE(Near(shear * KcGePoint2d(0, 2), KcGePoint2d(1, 2)));
  EXPECT_TRUE(Near(shear * KcGePoint2d(0, 1), KcGePoint2d(0, 1)));

  const KcGeMatrix2d mirror = KcGeMatrix2d::mirroring(KcGeLine2d(KcGePoint2d(0, 1), KcGePoint2d(1, 1)));
  EXPECT_TRUE(Near(mirror * KcGePoint2d(3, 3), KcGePoint2d(3, -1)));
  EXPECT_TRUE(KcGeMatrix2d::mirroring(KcGePoint2d(1, 1)) == KcGeMatrix2d::kIdentity);

  KcGeMatrix2d translated = m;
  translated.setTranslation(KcGeVector2d(7, 8));
  EXPECT_EQ(translated.entry[0][0], m.entry[0][0]);
  EXPECT_EQ(translated.translation().y, 8);
  const KcGeMatrix2d fromVector = KcGeVector2d(3, -2);
  EXPECT_TRUE(Near(fromVector * KcGePoint2d(1, 1), KcGePoint2d(4, -1)));
}

TEST(Matrices, SingularInverseIsReportedAndLeavesTheMatrix) {
  afx::test::DebugCapture capture;
  KcGeTool::init();                    // the kernel's error callback reports first
  KcGeMatrix3d singular = sample3d();  // rows in arithmetic progression: rank 2
  const KcGeMatrix3d before = singular;
  singular.invert();
  OdGeContext::gErrorFunc = nullptr;
  EXPECT_TRUE(singular.isEqualTo(before, KcGeTol(0.0)));
  EXPECT_TRUE(capture.contains(u"KcGeMatrix3d::invert error"));
  ASSERT_EQ(capture.count(u"OdGe errir"), 1u);
  EXPECT_TRUE(capture.lines().front().Find(u"OdGe errir") >= 0);

  const KcGeMatrix3d m = KcGeMatrix3d::rotation(0.7, KcGeVector3d(1, 2, 3), KcGePoint3d(1, 0, 0)) *
                         KcGeMatrix3d::scaling(3, KcGePoint3d(0, 1, 0));
  EXPECT_TRUE((m * m.inverse()).isEqualTo(KcGeMatrix3d::kIdentity, KcGeTol(1e-12)));
  EXPECT_NEAR(m.scale(), 3.0, 1e-12);
}

TEST(Matrices, MirroringAndPlanes) {
  EXPECT_TRUE(Near(KcGeMatrix3d::mirroring(KcGePlane::kXYPlane) * KcGePoint3d(1, 2, 3), KcGePoint3d(1, 2, -3)));
  // Mirroring in the line of two points; coincident points (within 1e-6) give the identity.
  const KcGeMatrix3d m = KcGeMatrix3d::mirroring(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
  EXPECT_TRUE(Near(m * KcGePoint3d(1, 0, 0), KcGePoint3d(0, 1, 0)));
  EXPECT_TRUE(KcGeMatrix3d::mirroring(KcGePoint3d(0, 0, 0), KcGePoint3d(5e-7, 0, 0)) == KcGeMatrix3d::kIdentity);
  // Plane frames; a zero normal keeps the matrix.
  EXPECT_TRUE(KcGeMatrix3d::planeToWorld(KcGeVector3d::kZAxis) == KcGeMatrix3d::kIdentity);
  const KcGeMatrix3d w = KcGeMatrix3d::worldToPlane(KcGeVector3d(0, 0, -1));
  EXPECT_TRUE((w * KcGeMatrix3d::planeToWorld(KcGeVector3d(0, 0, -1))) == KcGeMatrix3d::kIdentity);
  KcGeMatrix3d kept = sample3d();
  kept.setToPlaneToWorld(KcGeVector3d::kIdentity);
  EXPECT_TRUE(kept == sample3d());
}

TEST(Matrices, ConversionsBetweenSizes) {
  KcGeMatrix3d m;
  m.copyFrom(KcGeMatrix2d::scaling(3));
  EXPECT_EQ(m.entry[2][2], 3);
  EXPECT_EQ(m.entry[0][0], 3);
  KcGeMatrix3d t = KcGeMatrix3d::rotation(0.5, KcGeVector3d::kZAxis) * KcGeMatrix3d::translation(KcGeVector3d(4, 5, 6));
  KcGeVector3d normal = KcGeVector3d::kZAxis;
  double elevation = 9;
  const KcGeMatrix2d local = t.convertToLocal(normal, elevation);
  EXPECT_EQ(local.entry[0][2], t.entry[0][3]);
  EXPECT_EQ(local.entry[1][0], t.entry[1][0]);
  EXPECT_EQ(elevation, 9);
  const KcGeMatrix3d scale = KcGeScale3d(1, 2, 3);
  EXPECT_TRUE(Near(scale * KcGePoint3d(1, 1, 1), KcGePoint3d(1, 2, 3)));
  EXPECT_TRUE(t.translation() == KcGeVector3d::kIdentity);  // the member answers the zero vector
}

TEST(Matrices, AlignCoordSysFourPoints) {
  // A quarter turn; only the y factor is computed (2): from2 lands on to2.
  const KcGeMatrix3d m = KcGeMatrix3d::alignCoordSys(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0), KcGePoint3d(5, 5, 0),
                                                     KcGePoint3d(5, 7, 0));
  EXPECT_TRUE(Near(m * KcGePoint3d(1, 0, 0), KcGePoint3d(5, 7, 0)));
  EXPECT_TRUE(Near(m * KcGePoint3d(0, 0, 0), KcGePoint3d(5, 5, 0)));
  EXPECT_TRUE(Near(m * KcGePoint3d(0, 1, 0), KcGePoint3d(4, 5, 0)));  // x factor stays 1

  // Coincident from points: no rotation, a pure translation.
  const KcGeMatrix3d t = KcGeMatrix3d::alignCoordSys(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0), KcGePoint3d(2, 3, 0),
                                                     KcGePoint3d(4, 3, 0));
  EXPECT_TRUE(Near(t * KcGePoint3d(2, 1, 0), KcGePoint3d(3, 3, 0)));

  // A general case: a rotation by 30° and a stretch along both axes.
  const KcGePoint3d to2(3 + 2 * std::cos(kPi / 6), 1 + 2 * std::sin(kPi / 6), 0);
  const KcGeMatrix3d g =
      KcGeMatrix3d::alignCoordSys(KcGePoint3d(1, 1, 0), KcGePoint3d(2, 1, 0), KcGePoint3d(3, 1, 0), to2);
  EXPECT_TRUE(Near(g * KcGePoint3d(2, 1, 0), to2));
}

}  // namespace
