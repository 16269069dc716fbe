// Offset of a closed 10,000-vertex polygon whose segments alternate between straight lines and shallow
// arcs, of the same polygon flattened into straight segments, and the Clipper library's offset of the
// flattened polygon (integer coordinates, mitred corners); and the intersection of two 10,000-vertex
// polylines that cross a few times, through the box tree of the entry point beside the reference route
// over every segment pair.
#include <benchmark/benchmark.h>

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/entities/KcDbFastIntersect.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kVertices = 10000;
using KvConst::kPi;
constexpr double kRadius = 1000.0;
constexpr double kDistance = 2.0;
constexpr double kClipperScale = 1000.0;  // Clipper works on integers: 0.001 drawing units

void deleteCurves(KcArray<void*>& curves) {
  for (int i = 0; i < curves.length(); ++i) {
    delete static_cast<KcDbCurve*>(curves[i]);
  }
  curves.removeAll();
}

//! A wavy closed ring of n vertices; every other segment a shallow outward arc.
std::unique_ptr<KcDbPolyline> bulgedRing(int n) {
  ArxBuiltInClasses::registerAll();
  auto p = std::make_unique<KcDbPolyline>();
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    const double r = kRadius * (1.0 + 0.02 * std::sin(12 * a));
    p->addVertexAt(KcGePoint2d(r * std::cos(a), r * std::sin(a)), i % 2 ? 0.0 : 0.05);
  }
  p->setClosed(true);
  return p;
}

//! The ring's sample points (arcs dispersed) as a straight-segment polyline.
std::unique_ptr<KcDbPolyline> flattened(const KcDbPolyline& source) {
  KcArray<KcGePoint3d> points;
  KcArray<double> params;
  source.InnerGetSamplePoints(0.01, points, params);
  auto p = std::make_unique<KcDbPolyline>();
  for (int i = 0; i + 1 < points.length(); ++i) {  // the last sample repeats the first
    p->addVertexAt(KcGePoint2d(points[i].x, points[i].y));
  }
  p->setClosed(true);
  return p;
}

struct Rings {
  explicit Rings(int n) : bulged(bulgedRing(n)), flat(flattened(*bulged)) {}
  std::unique_ptr<KcDbPolyline> bulged;
  std::unique_ptr<KcDbPolyline> flat;
};

//! The rings of n vertices, made once.
Rings& rings(int n) {
  static std::map<int, std::unique_ptr<Rings>> made;
  auto& r = made[n];
  if (!r) {
    r = std::make_unique<Rings>(n);
  }
  return *r;
}

void offsetOf(benchmark::State& state, const KcDbPolyline& p) {
  const KcGePoint3d inside(0, 0, 0);
  for (auto _ : state) {
    KcArray<void*> out;
    const Kcad::ErrorStatus status = p.getOffsetCurvesEx(kDistance, out, inside);
    if (status != Kcad::eOk || out.isEmpty()) {
      state.SkipWithError("offset failed");
    }
    benchmark::DoNotOptimize(out.length());
    deleteCurves(out);
  }
  state.counters["vertices"] = p.numVerts();
}

// The offset's cost grows faster than the vertex count (every sample of the offset curves is measured
// against the source curves near it, and the clipping searches between samples): the smaller rings
// show the growth. The 10,000-vertex ring runs for two seconds a repetition (tens of iterations),
// since one iteration a repetition varied by a quarter from one repetition to the next.
void BM_OffsetBulgedRing(benchmark::State& state) { offsetOf(state, *rings(static_cast<int>(state.range(0))).bulged); }
BENCHMARK(BM_OffsetBulgedRing)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(2000);
BENCHMARK(BM_OffsetBulgedRing)->Unit(benchmark::kMillisecond)->Arg(kVertices)->MinTime(2.0);

void BM_OffsetFlattenedRing(benchmark::State& state) { offsetOf(state, *rings(static_cast<int>(state.range(0))).flat); }
BENCHMARK(BM_OffsetFlattenedRing)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(2000);
BENCHMARK(BM_OffsetFlattenedRing)->Unit(benchmark::kMillisecond)->Arg(kVertices)->MinTime(2.0);

void BM_ClipperOffsetFlattenedRing(benchmark::State& state) {
  const KcDbPolyline& p = *rings(static_cast<int>(state.range(0))).flat;
  ClipperLib::Path path;
  for (unsigned int i = 0; i < p.numVerts(); ++i) {
    KcGePoint2d v;
    p.getPointAt(i, v);
    path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(v.x * kClipperScale)),
                      static_cast<ClipperLib::cInt>(std::llround(v.y * kClipperScale)));
  }
  for (auto _ : state) {
    ClipperLib::ClipperOffset offset(4.0);
    offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, -kDistance * kClipperScale);
    if (out.empty()) {
      state.SkipWithError("offset failed");
    }
    benchmark::DoNotOptimize(out.size());
  }
  state.counters["vertices"] = static_cast<double>(path.size());
}
BENCHMARK(BM_ClipperOffsetFlattenedRing)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(2000)->Arg(kVertices);

//! A wave of kVertices vertices along x, every third segment a shallow arc; the two waves of the
//! benchmark differ in phase and cross about twice a period.
std::unique_ptr<KcDbPolyline> wave(double phase) {
  auto p = std::make_unique<KcDbPolyline>();
  for (int i = 0; i < kVertices; ++i) {
    const double x = 0.1 * i;
    p->addVertexAt(KcGePoint2d(x, 50 * std::sin(x / 20 + phase)), i % 3 == 0 ? 0.01 : 0.0);
  }
  return p;
}

//! The two waves' intersection through the entry point (a box tree over the second wave's segments)
//! or over every segment pair, the reference route that gives the same points.
void intersectWaves(benchmark::State& state, bool indexed) {
  ArxBuiltInClasses::registerAll();
  const auto a = wave(0.0);
  const auto b = wave(1.0);
  KcArray<KcGePoint3d> reference;
  KcDbPolylineImp::intersectPolylines(a.get(), b.get(), 0, reference, 0, false);
  std::size_t found = 0;
  for (auto _ : state) {
    KcArray<KcGePoint3d> points;
    if (indexed) {
      kcdbFastIntersectWith(a.get(), b.get(), 0, points, 0, 0, 0);
    } else {
      KcDbPolylineImp::intersectPolylines(a.get(), b.get(), 0, points, 0, false);
    }
    found = static_cast<std::size_t>(points.length());
    benchmark::DoNotOptimize(found);
  }
  if (found != static_cast<std::size_t>(reference.length()) || found == 0) {
    state.SkipWithError("the routes disagree");
  }
  state.counters["points"] = static_cast<double>(found);
  state.counters["ns/pair"] =
      benchmark::Counter(static_cast<double>(kVertices - 1) * (kVertices - 1),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_IntersectTwoPolylines(benchmark::State& state) { intersectWaves(state, true); }
BENCHMARK(BM_IntersectTwoPolylines)->Unit(benchmark::kMillisecond);

void BM_IntersectTwoPolylinesEveryPair(benchmark::State& state) { intersectWaves(state, false); }
// Seconds an iteration: a few iterations a repetition.
BENCHMARK(BM_IntersectTwoPolylinesEveryPair)->Unit(benchmark::kMillisecond)->MinTime(4.0);

}  // namespace
