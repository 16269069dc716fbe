// The boundary builder from chosen curves over a table of small drawings (what is built, its area by
// the shoelace over the loop's vertices, and where the vertices lie), and natively over seeded random
// segments whose loop GEOS's polygonizer checks: the loop runs along the segments and encloses whole
// faces of their arrangement.
#include "plugins/edit/BulidHatchForCurves.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"

#include "base/KvConstants.h"
#include "geometry/KcGeContext.h"

#if !defined(_WIN32)
#  include "tests/support/KvTestPaths.h"
#  include "tests/support/RunCommand.h"

#  include "base/KvProcessFiles.h"

#  include <filesystem>
#  include <fstream>
#  include <random>
#  include <sstream>
#endif

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;

KcGePoint3d P(double x, double y) { return KcGePoint3d(x, y, 0.0); }

KcDbLine* Line(double x1, double y1, double x2, double y2) { return new KcDbLine(P(x1, y1), P(x2, y2)); }

KcDbCircle* Circle(double x, double y, double r) { return new KcDbCircle(P(x, y), KcGeVector3d::kZAxis, r); }

KcDbPolyline* Polyline(const std::vector<KcGePoint3d>& points, bool closed = false) {
  auto* polyline = new KcDbPolyline();
  for (const KcGePoint3d& p : points) {
    polyline->addVertexAt(polyline->numVerts(), p);
  }
  polyline->setClosed(closed);
  return polyline;
}

//! The loop's vertices of a built hatch (one polygon loop of type 2 with zero bulges).
std::vector<KcGePoint2d> LoopOf(const KcDbHatch& hatch) {
  std::vector<KcGePoint2d> out;
  EXPECT_EQ(hatch.numLoops(), 1);
  long type = 0;
  KcArray<KcGePoint2d> vertices;
  KcArray<double> bulges;
  EXPECT_EQ(hatch.getLoopAt(0, type, vertices, bulges), Kcad::eOk);
  EXPECT_EQ(type & 2, 2) << "a polyline loop";
  for (int i = 0; i < bulges.length(); ++i) {
    EXPECT_EQ(bulges[i], 0.0);
  }
  for (int i = 0; i < vertices.length(); ++i) {
    out.push_back(vertices[i]);
  }
  return out;
}

double ShoelaceArea(const std::vector<KcGePoint2d>& loop) {
  double twice = 0.0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const KcGePoint2d& a = loop[i];
    const KcGePoint2d& b = loop[(i + 1) % loop.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

struct Case {
  const char* name;
  std::function<std::vector<KcDbEntity*>()> make;
  double tolerance;
  bool built;
  //! The loop's area lies in [low, high].
  double low = 0.0, high = 0.0;
  //! The loop's vertex count (0: not checked).
  int vertices = 0;
  //! Each vertex lies on this circle (radius 0: not checked).
  double cx = 0.0, cy = 0.0, r = 0.0;
};

//! A circle's chord polygon at a sagitta of at most `s` covers at least the circle of radius r - s.
double InnerDisc(double r, double s) { return kPi * (r - s) * (r - s); }

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"four lines meeting at their ends",
       [] {
         return std::vector<KcDbEntity*>{Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30),
                                         Line(0, 30, 0, 0)};
       },
       -1.0, true, 1200, 1200, 4},
      {"the same lines in another order and direction",
       [] {
         return std::vector<KcDbEntity*>{Line(40, 30, 0, 30), Line(0, 0, 40, 0), Line(0, 0, 0, 30),
                                         Line(40, 30, 40, 0)};
       },
       -1.0, true, 1200, 1200, 4},
      {"meeting exactly with tolerance 0",
       [] {
         return std::vector<KcDbEntity*>{Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 30),
                                         Line(0, 30, 0, 0)};
       },
       0.0, true, 1200, 1200, 4},
      {"gaps under the tolerance",
       [] {
         return std::vector<KcDbEntity*>{Line(0, 0, 39.7, 0), Line(40, 0.3, 40, 30), Line(39.7, 30, 0, 30),
                                         Line(0, 29.7, 0, 0.3)};
       },
       1.0, true, 1180, 1200, 4},
      {"gaps with tolerance 0",
       [] {
         return std::vector<KcDbEntity*>{Line(0, 0, 39.7, 0), Line(40, 0.3, 40, 30), Line(39.7, 30, 0, 30),
                                         Line(0, 29.7, 0, 0.3)};
       },
       0.0, false},
      {"a hash sign: the inner square, the stubs left out",
       [] {
         return std::vector<KcDbEntity*>{Line(-5, 0, 45, 0), Line(40, -5, 40, 35), Line(45, 30, -5, 30),
                                         Line(0, 35, 0, -5)};
       },
       -1.0, true, 1200, 1200, 4},
      {"two overlapping circles: the whole first circle",
       [] {
         return std::vector<KcDbEntity*>{Circle(0, 0, 30), Circle(40, 0, 30)};
       },
       -1.0, true, InnerDisc(30, 0.3), kPi * 900, 0, 0, 0, 30},
      {"two half circles as arcs",
       [] {
         return std::vector<KcDbEntity*>{new KcDbArc(P(0, 0), 20, 0, kPi), new KcDbArc(P(0, 0), 20, kPi, 2 * kPi)};
       },
       -1.0, true, InnerDisc(20, 0.3), kPi * 400, 0, 0, 0, 20},
      {"a triangle of a line and a polyline",
       [] {
         return std::vector<KcDbEntity*>{Line(0, 0, 30, 0), Polyline({P(30, 0), P(30, 40), P(0, 0)})};
       },
       -1.0, true, 600, 600, 3},
      {"two lines that only cross",
       [] {
         return std::vector<KcDbEntity*>{Line(0, 0, 40, 40), Line(0, 40, 40, 0)};
       },
       -1.0, false},
      {"an open chain",
       [] {
         return std::vector<KcDbEntity*>{Line(0, 0, 40, 0), Line(40, 0, 40, 30)};
       },
       -1.0, false},
      {"no curve at all",
       [] {
         return std::vector<KcDbEntity*>{new KcDbPoint(P(1, 1)), new KcDbPoint(P(5, 5))};
       },
       -1.0, false},
      {"a single circle", [] { return std::vector<KcDbEntity*>{Circle(100, 100, 30)}; }, -1.0, true, InnerDisc(30, 0.3),
       kPi * 900, 0, 100, 100, 30},
      {"a single circle with tolerance 0: one pixel", [] { return std::vector<KcDbEntity*>{Circle(100, 100, 30)}; },
       0.0, true, InnerDisc(30, 0.3), kPi * 900, 0, 100, 100, 30},
      {"a single ellipse",
       [] {
         return std::vector<KcDbEntity*>{
             new KcDbEllipse(P(0, 0), KcGeVector3d::kZAxis, KcGeVector3d(40, 0, 0), 0.5, 0.0, 2 * kPi)};
       },
       -1.0, true, kPi * 39.7 * 19.7, kPi * 800, 0},
      {"a single open arc", [] { return std::vector<KcDbEntity*>{new KcDbArc(P(0, 0), 20, 0, kPi)}; }, -1.0, false},
      {"a single line", [] { return std::vector<KcDbEntity*>{Line(0, 0, 40, 0)}; }, -1.0, false},
      {"a single non-curve", [] { return std::vector<KcDbEntity*>{new KcDbPoint(P(1, 1))}; }, -1.0, false},
      {"a closed polyline",
       [] {
         return std::vector<KcDbEntity*>{Polyline({P(0, 0), P(50, 0), P(50, 20)}, true)};
       },
       -1.0, true, 500, 500},
      {"an open polyline whose ends meet",
       [] {
         return std::vector<KcDbEntity*>{Polyline({P(0, 0), P(50, 0), P(50, 20), P(0, 0)})};
       },
       -1.0, true, 500, 500},
      // Down the stem, round the bowl and back across the stem at (0, 20): the bowl is the loop.
      {"a polyline like the digit 6",
       [] {
         return std::vector<KcDbEntity*>{Polyline({P(0, 40), P(0, 0), P(20, 0), P(20, 20), P(-5, 20)})};
       },
       -1.0, true, 400, 400},
      {"an open polyline that never crosses itself",
       [] {
         return std::vector<KcDbEntity*>{Polyline({P(0, 0), P(20, 0), P(20, 20)})};
       },
       -1.0, false},
  };
  return cases;
}

class BulidHatchForCurvesTest : public EditPluginFixture {
 protected:
  //! Appends the entities to the model space; their ids.
  KcArray<KcDbObjectId> Append(const std::vector<KcDbEntity*>& entities) {
    KcArray<KcDbObjectId> ids;
    for (KcDbEntity* entity : entities) {
      ids.append(kvtest::appendEntity(Db()->currentSpaceId(), entity));
    }
    return ids;
  }
  void EraseAll() {
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
  }
  //! Builds over the ids: the loop's vertices, or nothing when no hatch was built.
  static bool Build(const KcArray<KcDbObjectId>& ids, double tolerance, std::vector<KcGePoint2d>& loop) {
    BulidHatchForCurves builder;
    builder.m_ids = ids;
    const bool built = builder.buildHatch(tolerance);
    const std::unique_ptr<KcDbHatch> hatch(builder.takeHatch());
    EXPECT_EQ(built, hatch != nullptr);
    if (hatch != nullptr) {
      loop = LoopOf(*hatch);
    }
    return built;
  }
};

}  // namespace

TEST_F(BulidHatchForCurvesTest, BuildsTheFirstClosedChainOfTheChosenCurves) {
  ASSERT_NEAR(Tarvo::ViewLongToDocCoord(Tarvo::GetCurOcxHandle(), 1), 1.0, 1e-12) << "one drawing unit a pixel";
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const KcArray<KcDbObjectId> ids = Append(c.make());
    std::vector<KcGePoint2d> loop;
    ASSERT_EQ(Build(ids, c.tolerance, loop), c.built);
    if (c.built) {
      const double area = ShoelaceArea(loop);
      EXPECT_GE(area, c.low - 1e-9);
      EXPECT_LE(area, c.high + 1e-9);
      if (c.vertices > 0) {
        EXPECT_EQ(static_cast<int>(loop.size()), c.vertices);
      }
      for (const KcGePoint2d& v : loop) {
        if (c.r > 0.0) {
          EXPECT_NEAR(std::hypot(v.x - c.cx, v.y - c.cy), c.r, 1e-6);
        }
      }
    }
    // The chosen curves are closed again and left as they were.
    for (int i = 0; i < ids.length(); ++i) {
      KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForWrite);
      EXPECT_EQ(entity.openStatus(), Kcad::eOk);
    }
    EraseAll();
  }
}

TEST_F(BulidHatchForCurvesTest, AnEmptySelectionBuildsNothingAndTheGeometryToleranceComesBack) {
  const KcGeTol before = KcGeContext::gTol;
  BulidHatchForCurves empty;
  EXPECT_FALSE(empty.buildHatch(-1.0));
  EXPECT_EQ(empty.takeHatch(), nullptr);

  const KcArray<KcDbObjectId> ids = Append({Line(0, 0, 40, 0), Line(40, 0, 40, 30), Line(40, 30, 0, 0)});
  std::vector<KcGePoint2d> loop;
  EXPECT_TRUE(Build(ids, 2.5, loop));
  EXPECT_EQ(KcGeContext::gTol.equalPoint(), before.equalPoint());
  EXPECT_EQ(KcGeContext::gTol.equalVector(), before.equalVector());
}

#if !defined(_WIN32)
// Random segments, split and chained by the builder; shapely's polygonizer faces the same segments.
// Whenever a loop is built it must run along the segments, be a simple polygon, and cover whole faces
// (its area the sum of the faces inside it); the search visits every piece at most once, so a loop
// behind an open branch it walked first may stay unfound, but some seeds must build.
TEST_F(BulidHatchForCurvesTest, RandomSegmentsGiveALoopOfWholePolygonizerFaces) {
  const CString file = Kv::GetTempPathW() + u"kvedit-hatch-loops.txt";
  const std::string path = afx::ToNativePath(file).ToUtf8().GetString();
  std::ofstream out(path);
  int built = 0;
  constexpr int kSeeds = 40;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    out << "case " << seed << "\n";
    std::vector<KcDbEntity*> lines;
    for (int i = 0; i < 8; ++i) {
      const double x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
      out.precision(17);
      out << "seg " << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << "\n";
      lines.push_back(Line(x1, y1, x2, y2));
    }
    std::vector<KcGePoint2d> loop;
    if (Build(Append(lines), 1e-6, loop)) {
      ++built;
      out << "loop";
      for (const KcGePoint2d& v : loop) {
        out << ' ' << v.x << ' ' << v.y;
      }
      out << "\n";
    }
    EraseAll();
  }
  out.close();
  EXPECT_GE(built, kSeeds / 4);
  std::string report;
  ASSERT_EQ(
      kvtest::RunCommand("/usr/bin/python3 '" + std::string(KV_EDIT_TOOLS) + "/loop_faces.py' '" + path + "'", report),
      0)
      << report;
  std::istringstream lines(report);
  std::string word;
  int seed = 0, faces = 0, hasLoop = 0, simple = 0;
  double offSegments = 0.0, area = 0.0, facesInside = 0.0;
  int checked = 0;
  while (lines >> word >> seed >> faces >> hasLoop >> simple >> offSegments >> area >> facesInside) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ++checked;
    if (hasLoop == 0) {
      continue;
    }
    EXPECT_GT(faces, 0);
    EXPECT_EQ(simple, 1);
    EXPECT_LT(offSegments, 1e-6);
    EXPECT_NEAR(area, facesInside, 1e-6 * std::max(1.0, area));
  }
  EXPECT_EQ(checked, kSeeds) << report;
  std::error_code ignored;
  std::filesystem::remove(kvtest::FsPath(file), ignored);
}
#endif
