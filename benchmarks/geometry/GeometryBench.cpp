// Polyline offset of a 1,000-vertex bulged polyline and NURBS fitting of 10,000 points, each beside the
// bare cost of walking the same input (the floor).
#include "geometry/KcGeKnotVector.h"
#include "geometry/KcGeNurbCurve2d.h"
#include "geometry/KcGePolyline2d.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A closed ring of 1,000 vertices around a circle of radius 500 with slightly bulged segments and a
// gentle wave in the radius.
KcGePolyline2d bulgedRing() {
  KcArray<KcGePoint2d> points;
  KcGeKnotVector bulges;
  const int n = 1000;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * std::numbers::pi * (i % n) / n;
    const double r = 500 + 5 * std::sin(7 * a);
    points.append(KcGePoint2d(r * std::cos(a), r * std::sin(a)));
    bulges.append(i % 2 == 0 ? 0.02 : 0.0);
  }
  return KcGePolyline2d(bulges, points);
}

KcArray<KcGePoint2d> fitPoints() {
  KcArray<KcGePoint2d> points;
  for (int i = 0; i < 10000; ++i) {
    const double t = i * 0.01;
    points.append(KcGePoint2d(t * 10, 50 * std::sin(t) + 5 * std::cos(7 * t)));
  }
  return points;
}

void BM_PolylineOffset(benchmark::State& state) {
  const KcGePolyline2d ring = bulgedRing();
  for (auto _ : state) {
    std::vector<KcGePolyline2d*> curves;
    if (!ring.GetOffsetCurves(2.0, KcGePoint3d(0, 0, 0), curves, false) || curves.empty()) {
      state.SkipWithError("offset failed");
      break;
    }
    for (KcGePolyline2d* c : curves) {
      delete c;
    }
  }
}
BENCHMARK(BM_PolylineOffset)->Unit(benchmark::kMillisecond);

// Floor: copying the vertices and bulges out and walking every segment's chord once.
void BM_PolylineOffsetFloor(benchmark::State& state) {
  const KcGePolyline2d ring = bulgedRing();
  for (auto _ : state) {
    KcArray<KcGePoint2d> points;
    KcArray<double> bulges;
    ring.GetData(points, bulges);
    double sum = 0;
    for (int i = 0; i + 1 < points.length(); ++i) {
      sum += points[i].distanceTo(points[i + 1]);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PolylineOffsetFloor)->Unit(benchmark::kMillisecond);

void BM_NurbsFit(benchmark::State& state) {
  const KcArray<KcGePoint2d> points = fitPoints();
  for (auto _ : state) {
    KcGeNurbCurve2d curve;
    curve.setFitData(points, KcGeVector2d(), KcGeVector2d(), KcGeTol(), false, true);
    benchmark::DoNotOptimize(curve);
  }
}
BENCHMARK(BM_NurbsFit)->Unit(benchmark::kMillisecond);

// Floor: the chord-length parameters of the same points.
void BM_NurbsFitFloor(benchmark::State& state) {
  const KcArray<KcGePoint2d> points = fitPoints();
  for (auto _ : state) {
    double u = 0;
    for (int i = 1; i < points.length(); ++i) {
      u += points[i].distanceTo(points[i - 1]);
    }
    benchmark::DoNotOptimize(u);
  }
}
BENCHMARK(BM_NurbsFitFloor)->Unit(benchmark::kMillisecond);

}  // namespace
