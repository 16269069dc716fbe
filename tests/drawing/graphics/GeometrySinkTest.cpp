// The graphics classes in the class tree, the arc given by a start vector (checked against the
// analytic circle, under a mirroring and a stretch too), and the pass-through of shells.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/graphics/KcGiWorldGeometryImpWithEcs.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/startup/ArxBuiltInClasses.h"
#include "geometry/KcGeMatrix3d.h"

#include "base/KvConstants.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;

using RunBuilder = kvtest::RunRecorder;

class GeometrySinkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcGiWorldGeometryImp* sink() { return static_cast<KcGiWorldDrawImp*>(m_option.GetWorldDraw())->geometryImp(); }

  KcDbDatabase m_db;
  RunBuilder m_builder;
  EntityWorldDrawOption m_option{&m_builder, &m_db};
};

//! The angle of p about c, unwound to follow `previous` (no jump of more than pi).
double unwound(const KcGePoint2d& p, const KcGePoint2d& c, double previous) {
  double a = std::atan2(p.y - c.y, p.x - c.x);
  while (a - previous > kPi) {
    a -= 2 * kPi;
  }
  while (previous - a > kPi) {
    a += 2 * kPi;
  }
  return a;
}

//! A sink that notes the plain texts it is asked for.
class TextProbe : public KcGiWorldGeometryImp {
 public:
  using KcGiWorldGeometryImp::KcGiWorldGeometryImp;
  struct Call {
    double rotation, height, widthFactor, oblique;
    std::int32_t horz, vert;
  };
  bool text(const KcGePoint3d&, const KcGeVector3d&, double rotation, double height, double widthFactor,
            double obliquingAngle, const XCHAR*, std::int32_t horzMode, std::int32_t vertMode) override {
    calls.push_back({rotation, height, widthFactor, obliquingAngle, horzMode, vertMode});
    return true;
  }
  using KcGiWorldGeometryImp::text;
  std::vector<Call> calls;
};

}  // namespace

// Texts inside a block (drawn under a coordinate system, nested too) come out as curves when the
// output they are drawn into turns text into curves, as texts at the top level do.
TEST_F(GeometrySinkTest, TextUnderACoordinateSystemFollowsTheCurveOutput) {
  RunBuilder builder;
  EntityWorldDrawOption option(&builder, &m_db);
  KcGiWorldGeometryImpTextToCurve curves(&builder);
  auto* top = static_cast<KcGiWorldDrawImp*>(option.GetWorldDraw())->geometryImp();
  curves.SetWordDraw(top->worldDraw(), top->traits());
  KcGeMatrix3d move;
  move.setToTranslation(KcGeVector3d(5, 0, 0));
  KcGiWorldGeometryImpWithEcs block(&curves, move, true, 1.0);
  KcGiWorldGeometryImpWithEcs nested(&block, move, true, 1.0);
  for (KcGiWorldGeometryImp* sink :
       {static_cast<KcGiWorldGeometryImp*>(&curves), static_cast<KcGiWorldGeometryImp*>(&block),
        static_cast<KcGiWorldGeometryImp*>(&nested)}) {
    builder.Clear();
    EXPECT_TRUE(sink->text(KcGePoint3d(1, 2, 0), KcGeVector3d(0, 0, 1), 0.0, 2.5, 1.0, 0.0, u"AB", 0, 1));
    bool curveText = false;
    bool plainText = false;
    for (const std::string& call : builder.Calls()) {
      curveText = curveText || call.rfind("ShxTextEx", 0) == 0;
      plainText = plainText || call.rfind("ShxText(", 0) == 0 || call.rfind("ShxText ", 0) == 0;
    }
    EXPECT_TRUE(curveText);
    EXPECT_FALSE(plainText);
  }
}

// A text given by a direction vector is the plain text turned by the direction's angle from +X
// (anticlockwise, in [0, 2 pi)), width factor 1, left on its baseline; the width is not used.
TEST_F(GeometrySinkTest, TextAlongADirectionTurnsByItsAngle) {
  struct Case {
    KcGeVector3d direction;
    double angle;
  } const cases[] = {
      {{1, 0, 0}, 0.0},          {{0, 1, 0}, kPi / 2},     {{-3, 0, 0}, kPi},
      {{0, -0.5, 0}, 1.5 * kPi}, {{1, -1, 0}, 1.75 * kPi}, {{2, 2 * std::sqrt(3.0), 0}, kPi / 3},
  };
  RunBuilder builder;
  TextProbe probe(&builder);
  KcGiGeometry& geometry = probe;
  for (const Case& c : cases) {
    EXPECT_TRUE(geometry.text(KcGePoint3d(1, 2, 0), KcGeVector3d(0, 0, 1), c.direction, 2.5, 99.0, 0.1, u"A"));
  }
  ASSERT_EQ(probe.calls.size(), std::size(cases));
  for (std::size_t i = 0; i < probe.calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(probe.calls[i].rotation, cases[i].angle, 1e-12);
    EXPECT_EQ(probe.calls[i].height, 2.5);
    EXPECT_EQ(probe.calls[i].widthFactor, 1.0);
    EXPECT_EQ(probe.calls[i].oblique, 0.1);
    EXPECT_EQ(probe.calls[i].horz, 0);
    EXPECT_EQ(probe.calls[i].vert, 1);
  }
}

TEST_F(GeometrySinkTest, GraphicsClassesAreInTheClassTree) {
  struct Row {
    KcRxClass* cls;
    const char16_t* name;
    const char16_t* parent;
    int number;
  };
  const Row rows[] = {
      {KcGiGeometry::desc(), u"KcGiGeometry", u"KcRxObject", 77},
      {KcGiWorldGeometry::desc(), u"KcGiWorldGeometry", u"KcGiGeometry", 78},
      {KcGiWorldGeometryImp::desc(), u"KcGiWorldGeometryImp", u"KcGiWorldGeometry", 79},
      {KcGiWorldGeometryImpWithEcs::desc(), u"KcGiWorldGeometryImpWithEcs", u"KcGiWorldGeometryImp", 80},
      {KcGiCommonDraw::desc(), u"KcGiCommonDraw", u"KcRxObject", 81},
      {KcGiWorldDraw::desc(), u"KcGiWorldDraw", u"KcGiCommonDraw", 82},
      {KcGiWorldDrawImp::desc(), u"KcGiWorldDrawImp", u"KcGiWorldDraw", 83},
      {KcGiSubEntityTraits::desc(), u"KcGiSubEntityTraits", u"KcRxObject", 84},
  };
  ArxClassHierarchy* tree = ArxData::current()->classHierarchy();
  for (const Row& row : rows) {
    ASSERT_NE(row.cls, nullptr);
    EXPECT_EQ(CString(row.cls->name()), CString(row.name));
    ASSERT_NE(row.cls->myParent(), nullptr);
    EXPECT_EQ(CString(row.cls->myParent()->name()), CString(row.parent));
    EXPECT_EQ(row.cls->GetFileId(), row.number);
    EXPECT_EQ(tree->findByFileId(static_cast<std::int16_t>(row.number)), row.cls);
  }
  // The objects of a drawing pass answer their own classes and cast along their chains.
  KcGiWorldGeometryImpWithEcs wrapper(sink(), KcGeMatrix3d(), true, 1.0);
  EXPECT_EQ(sink()->isA(), KcGiWorldGeometryImp::desc());
  EXPECT_EQ(wrapper.isA(), KcGiWorldGeometryImpWithEcs::desc());
  EXPECT_EQ(KcGiWorldGeometryImp::cast(&wrapper), &wrapper);
  EXPECT_EQ(KcGiWorldGeometryImpWithEcs::cast(sink()), nullptr);
  EXPECT_EQ(KcGiWorldDraw::cast(m_option.GetWorldDraw()), m_option.GetWorldDraw());
  EXPECT_EQ(m_option.GetWorldDraw()->isA(), KcGiWorldDrawImp::desc());
  EXPECT_NE(KcGiSubEntityTraits::cast(m_option.GetEntityTraits()), nullptr);
  EXPECT_EQ(KcGiGeometry::cast(m_option.GetEntityTraits()), nullptr);
}

TEST_F(GeometrySinkTest, ArcFromAStartVectorFollowsTheCircle) {
  struct Case {
    KcGePoint3d centre;
    double radius;
    KcGeVector3d normal;
    KcGeVector3d start;
    double sweep;
    double startAngle;  // of the start vector in the XY plane
    double turn;        // signed angle the run turns through, seen from +Z
  };
  const Case cases[] = {
      {KcGePoint3d(1, 2, 0), 5.0, KcGeVector3d(0, 0, 1), KcGeVector3d(1, 0, 0), kPi / 2, 0.0, kPi / 2},
      {KcGePoint3d(-3, 0, 0), 2.0, KcGeVector3d(0, 0, 1), KcGeVector3d(0, 3, 0), -kPi, kPi / 2, -kPi},
      // About -Z an anticlockwise sweep turns clockwise on the page.
      {KcGePoint3d(0, 0, 0), 1.0, KcGeVector3d(0, 0, -2), KcGeVector3d(-1, 0, 0), kPi / 3, kPi, -kPi / 3},
      // A start vector with a part along the normal: only its part across counts.
      {KcGePoint3d(0, 0, 0), 4.0, KcGeVector3d(0, 0, 1), KcGeVector3d(0, -1, 7), 1.0, -kPi / 2, 1.0},
      // More than a turn draws one turn.
      {KcGePoint3d(0, 0, 0), 3.0, KcGeVector3d(0, 0, 1), KcGeVector3d(1, 0, 0), 1e9, 0.0, 2 * kPi},
  };
  for (const Case& c : cases) {
    m_builder.runs.clear();
    ASSERT_TRUE(sink()->circularArc(c.centre, c.radius, c.normal, c.start, c.sweep));
    ASSERT_EQ(m_builder.runs.size(), 1u);
    const std::vector<KcGePoint2d>& run = m_builder.runs[0];
    ASSERT_GE(run.size(), 2u);
    const KcGePoint2d centre(c.centre.x, c.centre.y);
    const double eps = m_builder.ToolCalcDisperseApproxEps(c.radius);
    double angle = c.startAngle;
    EXPECT_NEAR(unwound(run.front(), centre, angle), c.startAngle, 1e-9);
    for (std::size_t i = 0; i < run.size(); ++i) {
      EXPECT_NEAR(run[i].distanceTo(centre), c.radius, 1e-9);
      const double next = unwound(run[i], centre, angle);
      if (i > 0) {
        EXPECT_GT((next - angle) * c.turn, 0.0);  // always onwards
        // The chord's middle stays within the tolerance of the circle.
        const double sagitta = c.radius * (1 - std::cos((next - angle) / 2));
        EXPECT_LE(sagitta, eps + 1e-12);
      }
      angle = next;
    }
    EXPECT_NEAR(angle - c.startAngle, c.turn, 1e-9);
  }
  EXPECT_NE(m_builder.Text().find("perseg=0 curve=0"), std::string::npos);

  // Nothing to draw: no output and no commit.
  m_builder.Clear();
  m_builder.runs.clear();
  EXPECT_FALSE(sink()->circularArc(KcGePoint3d(), 0.0, KcGeVector3d(0, 0, 1), KcGeVector3d(1, 0, 0), 1.0));
  EXPECT_FALSE(sink()->circularArc(KcGePoint3d(), -1.0, KcGeVector3d(0, 0, 1), KcGeVector3d(1, 0, 0), 1.0));
  EXPECT_FALSE(sink()->circularArc(KcGePoint3d(), 1.0, KcGeVector3d(0, 0, 0), KcGeVector3d(1, 0, 0), 1.0));
  EXPECT_FALSE(sink()->circularArc(KcGePoint3d(), 1.0, KcGeVector3d(0, 0, 1), KcGeVector3d(0, 0, 5), 1.0));
  EXPECT_FALSE(sink()->circularArc(KcGePoint3d(), 1.0, KcGeVector3d(0, 0, 1), KcGeVector3d(1, 0, 0), 0.0));
  EXPECT_FALSE(sink()->circularArc(KcGePoint3d(), 1.0, KcGeVector3d(0, 0, 1), KcGeVector3d(1, 0, 0), NAN));
  EXPECT_TRUE(m_builder.Calls().empty());
}

TEST_F(GeometrySinkTest, ArcUnderACoordinateSystem) {
  const KcGePoint3d centre(2, 1, 0);
  const KcGeVector3d normal(0, 0, 1);
  const KcGeVector3d start(1, 1, 0);
  ASSERT_TRUE(sink()->circularArc(centre, 2.0, normal, start, 2.0));
  const std::vector<KcGePoint2d> plain = m_builder.runs.at(0);

  // A mirroring in the X axis: the run is the plain run's mirror image, point for point.
  KcGeMatrix3d mirror;
  mirror.entry[1][1] = -1.0;
  KcGiWorldGeometryImpWithEcs mirrored(sink(), mirror, true, 1.0);
  m_builder.runs.clear();
  ASSERT_TRUE(mirrored.circularArc(centre, 2.0, normal, start, 2.0));
  ASSERT_EQ(m_builder.runs.size(), 1u);
  ASSERT_EQ(m_builder.runs[0].size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_NEAR(m_builder.runs[0][i].x, plain[i].x, 1e-9);
    EXPECT_NEAR(m_builder.runs[0][i].y, -plain[i].y, 1e-9);
  }

  // A uniform scale of 3 with a move: the circle of radius 6 about the moved centre.
  KcGeMatrix3d scaled = KcGeMatrix3d::translation(KcGeVector3d(10, 0, 0));
  scaled.entry[0][0] = scaled.entry[1][1] = scaled.entry[2][2] = 3.0;
  KcGiWorldGeometryImpWithEcs uniform(sink(), scaled, true, 3.0);
  m_builder.runs.clear();
  ASSERT_TRUE(uniform.circularArc(centre, 2.0, normal, start, 2.0));
  const KcGePoint2d moved(16, 3);
  for (const KcGePoint2d& p : m_builder.runs.at(0)) {
    EXPECT_NEAR(p.distanceTo(moved), 6.0, 1e-9);
  }

  // A stretch (not similar): the dispersed run on the stretched ellipse.
  KcGeMatrix3d stretch;
  stretch.entry[0][0] = 2.0;
  KcGiWorldGeometryImpWithEcs stretched(sink(), stretch, false, 2.0);
  m_builder.runs.clear();
  ASSERT_TRUE(stretched.circularArc(centre, 2.0, normal, start, 2.0));
  ASSERT_GE(m_builder.runs.at(0).size(), 3u);
  for (const KcGePoint2d& p : m_builder.runs[0]) {
    const double u = (p.x - 4.0) / 4.0;
    const double v = (p.y - 1.0) / 2.0;
    EXPECT_NEAR(u * u + v * v, 1.0, 1e-9);
  }
}

TEST_F(GeometrySinkTest, ShellsAndExtraDataPassToTheBuilderWithTheMatrix) {
  std::vector<Kv::stuShell*> shells;
  std::vector<ODDRAWING::stuODDrawingEntityGLExchangeData*> data;
  EXPECT_TRUE(sink()->drawKvShell(&shells));
  EXPECT_TRUE(sink()->drawExDrawingEntity(&data));
  KcGiWorldGeometryImpWithEcs wrapper(sink(), KcGeMatrix3d::translation(KcGeVector3d(1, 0, 0)), true, 1.0);
  EXPECT_TRUE(wrapper.drawKvShell(&shells));
  EXPECT_TRUE(wrapper.drawExDrawingEntity(&data));
  ASSERT_EQ(m_builder.Calls().size(), 4u);
  EXPECT_EQ(m_builder.Calls()[0].substr(0, 20), "drawKvShell shells=0");
  EXPECT_EQ(m_builder.Calls()[0].find("matrix"), std::string::npos);
  EXPECT_EQ(m_builder.Calls()[1].substr(0, 26), "drawExDrawingEntity data=0");
  EXPECT_NE(m_builder.Calls()[2].find("matrix"), std::string::npos);
  EXPECT_NE(m_builder.Calls()[3].find("matrix"), std::string::npos);
}

TEST_F(GeometrySinkTest, PointEntityDrawsThroughTheSinksOwnPrimitives) {
  KcDbPoint point(KcGePoint3d(1, 2, 0));
  EXPECT_TRUE(sink()->point(point));
  // Inside a moved block the point moves with everything else.
  KcGiWorldGeometryImpWithEcs wrapper(sink(), KcGeMatrix3d::translation(KcGeVector3d(10, 0, 0)), true, 1.0);
  KcGiGeometry& geometry = wrapper;
  EXPECT_TRUE(geometry.point(point));
  ASSERT_EQ(m_builder.Calls().size(), 2u);
  EXPECT_EQ(m_builder.Calls()[0].substr(0, 22), "Line3d (1,2,0) (1,2,0)");  // a dot
  EXPECT_EQ(m_builder.Calls()[1].substr(0, 24), "Line3d (11,2,0) (11,2,0)");
  EXPECT_EQ(KcGiContext::cast(m_option.GetWorldDraw()->context()), m_option.GetWorldDraw()->context());
  EXPECT_EQ(KcGiContext::cast(sink()), nullptr);
}
