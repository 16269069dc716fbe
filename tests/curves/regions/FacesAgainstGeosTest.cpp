// The fragmenter's faces against an independent polygonizer: seeded random arrangements of segments,
// arcs and circles (some sharing end points and centres, as pie slices do) are searched by the engine
// and, flattened finely, noded and polygonized by GEOS; both must find the same faces (count and
// areas). Built natively only, where GEOS is installed.
#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "curves/CGeoStatus.h"
#include "tests/curves/CurveTestSupport.h"
#include "tests/curves/regions/RegionTestSupport.h"

namespace {

using regiontest::Input;

// Faces smaller than this are left out on both sides: GEOS keeps slivers the engine's tolerance
// merges, and the flattening moves areas by far less.
constexpr double kLeastFace = 1e-3;
using curvetest::kPi;

// Points along a curve: two for a segment, about one every 0.6 degree of turn for an arc.
std::vector<C3Point> flatten(const CCurve& curve) {
  const double t0 = curve.startParam();
  const double t1 = curve.endParam();
  const int n = curve.typeCode() == CCurve::kLineType ? 1 : std::max(64, static_cast<int>((t1 - t0) * 100));
  std::vector<C3Point> points;
  for (int k = 0; k <= n; ++k) {
    C3Point p;
    curve.evaluatePoint(k == n ? t1 : t0 + (t1 - t0) * k / n, &p);
    points.push_back(p);
  }
  return points;
}

void ignoreMessage(const char*, ...) {}

// The areas of the faces GEOS finds in the flattened arrangement (a face's holes subtracted).
std::vector<double> geosFaces(const std::vector<std::vector<C3Point>>& lines) {
  GEOSContextHandle_t h = GEOS_init_r();
  GEOSContext_setNoticeHandler_r(h, ignoreMessage);
  GEOSContext_setErrorHandler_r(h, ignoreMessage);
  std::vector<GEOSGeometry*> strings;
  for (const std::vector<C3Point>& line : lines) {
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(line.size()), 2);
    for (size_t k = 0; k < line.size(); ++k) GEOSCoordSeq_setXY_r(h, s, static_cast<unsigned>(k), line[k].x, line[k].y);
    strings.push_back(GEOSGeom_createLineString_r(h, s));
  }
  GEOSGeometry* all =
      GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, strings.data(), static_cast<unsigned>(strings.size()));
  // Noded on a fine grid: an end point evaluated on two curves may differ in its last bits, where the
  // engine joins within its tolerance.
  GEOSGeometry* noded = GEOSUnaryUnionPrec_r(h, all, 1e-8);
  std::vector<double> areas;
  if (noded != nullptr) {
    const GEOSGeometry* input[1] = {noded};
    GEOSGeometry* faces = GEOSPolygonize_r(h, input, 1);
    for (int k = 0; faces != nullptr && k < GEOSGetNumGeometries_r(h, faces); ++k) {
      double area = 0.0;
      GEOSArea_r(h, GEOSGetGeometryN_r(h, faces, k), &area);
      areas.push_back(area);
    }
    if (faces != nullptr) GEOSGeom_destroy_r(h, faces);
    GEOSGeom_destroy_r(h, noded);
  }
  GEOSGeom_destroy_r(h, all);
  GEOS_finish_r(h);
  return areas;
}

struct Arrangement {
  std::vector<Input> inputs;
  std::vector<std::vector<C3Point>> lines;  // the same curves flattened
};

// Four to nine curves in a 10 by 10 square: segments, arcs and circles; a third of the segments start
// at a point already drawn (an end point or an arc's centre), so that curves meet at shared vertices.
Arrangement randomArrangement(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Arrangement a;
  std::vector<C3Point> points;
  const int n = 4 + static_cast<int>(6 * unit(rng));
  for (int i = 0; i < n; ++i) {
    const double kind = unit(rng);
    Input input{};
    if (kind < 0.5) {
      C3Point p(10 * unit(rng), 10 * unit(rng), 0);
      if (!points.empty() && unit(rng) < 0.35) p = points[static_cast<size_t>(unit(rng) * points.size())];
      C3Point q(10 * unit(rng), 10 * unit(rng), 0);
      if (points.size() > 1 && unit(rng) < 0.2) q = points[static_cast<size_t>(unit(rng) * points.size())];
      if (C3Point::distance(p, q) < 0.5) continue;
      input = regiontest::seg(p.x, p.y, q.x, q.y);
    } else if (kind < 0.65) {
      // A pie slice: an arc and both radii.
      const double x = 2 + 6 * unit(rng);
      const double y = 2 + 6 * unit(rng);
      const double r = 0.5 + 3.5 * unit(rng);
      const double from = 2 * kPi * unit(rng);
      const double sweep = 0.3 + 2.5 * unit(rng);
      input = regiontest::arc(x, y, r, from, sweep);
      for (const double angle : {from, from + sweep}) {
        const double ex = x + r * std::cos(angle);
        const double ey = y + r * std::sin(angle);
        Input radius = regiontest::seg(x, y, ex, ey);
        a.lines.push_back(flatten(*radius.curve));
        a.inputs.push_back(radius);
      }
      points.emplace_back(x, y, 0);
    } else if (kind < 0.8) {
      const double x = 2 + 6 * unit(rng);
      const double y = 2 + 6 * unit(rng);
      input = regiontest::arc(x, y, 0.5 + 3.5 * unit(rng), 2 * kPi * unit(rng), 0.5 + (2 * kPi - 0.8) * unit(rng));
      points.emplace_back(x, y, 0);
    } else {
      input = regiontest::circle(2 + 6 * unit(rng), 2 + 6 * unit(rng), 0.3 + 2.7 * unit(rng));
    }
    C3Point s;
    C3Point e;
    input.curve->getStartPoint(&s);
    input.curve->getEndPoint(&e);
    points.push_back(s);
    points.push_back(e);
    a.lines.push_back(flatten(*input.curve));
    a.inputs.push_back(input);
  }
  return a;
}

// True when a face lies near the size threshold, where the two sides may rightly disagree.
bool nearThreshold(const std::vector<double>& areas) {
  return std::any_of(areas.begin(), areas.end(), [](double a) { return a > kLeastFace / 5 && a < kLeastFace * 5; });
}

std::vector<double> above(std::vector<double> areas) {
  areas.erase(std::remove_if(areas.begin(), areas.end(), [](double a) { return a < kLeastFace; }), areas.end());
  std::sort(areas.begin(), areas.end());
  return areas;
}

TEST(FacesAgainstGeos, RandomArrangementsOfSegmentsArcsAndCircles) {
  std::mt19937_64 rng(82);
  int compared = 0;
  int failures = 0;
  for (int k = 0; k < 300; ++k) {
    Arrangement a = randomArrangement(rng);
    const std::vector<double> reference = geosFaces(a.lines);
    XXXCandidateList list(nullptr);
    ASSERT_EQ(regiontest::runSearch(&list, a.inputs, k % 2 == 0 ? 1e-6 : 1e-9), kGeoOk) << "arrangement " << k;
    std::vector<double> engine;
    for (int32_t i = 0; i < list.candidateCount(); ++i)
      engine.push_back(regiontest::candidateArea(*list.candidateAt(i)));
    if (nearThreshold(reference) || nearThreshold(engine)) continue;
    ++compared;
    const std::vector<double> want = above(reference);
    const std::vector<double> got = above(engine);
    bool same = want.size() == got.size();
    for (size_t i = 0; same && i < want.size(); ++i) same = std::fabs(want[i] - got[i]) <= 2e-4 + 1e-4 * want[i];
    if (!same && ++failures <= 5) {
      std::string text;
      char item[64];
      for (double w : want) std::snprintf(item, sizeof item, " %.5f", w), text += item;
      text += " | engine";
      for (double g : got) std::snprintf(item, sizeof item, " %.5f", g), text += item;
      ADD_FAILURE() << "arrangement " << k << ": GEOS" << text;
    }
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GE(compared, 200);
}

}  // namespace
