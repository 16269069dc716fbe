// Polyline offset of a 1,000-vertex bulged polyline and NURBS fitting of 10,000 points, each beside the
// bare cost of walking the same input (the floor); and the offset of closed wavy rings of 1,000 and
// 10,000 vertices (every other segment a shallow arc) and of the same rings flattened into straight
// segments, beside the Clipper library's mitred offset of the flattened ring.
#include "geometry/KcGeKnotVector.h"
#include "geometry/KcGeNurbCurve2d.h"
#include "geometry/KcGePolyline2d.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <map>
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

// ---- Rings of many vertices beside Clipper. ----

constexpr double kRingRadius = 1000.0;
constexpr double kRingDistance = 2.0;
constexpr double kClipperScale = 1000.0;  // Clipper works on integers: 0.001 drawing units

struct Ring {
  KcArray<KcGePoint2d> points;
  KcGeKnotVector bulges;
};

//! A wavy closed ring of n vertices; every other segment a shallow outward arc (bulge 0.05).
Ring wavyRing(int n) {
  Ring ring;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * std::numbers::pi * (i % n) / n;
    const double r = kRingRadius * (1.0 + 0.02 * std::sin(12 * a));
    ring.points.append(KcGePoint2d(r * std::cos(a), r * std::sin(a)));
    ring.bulges.append(i % 2 == 0 && i < n ? 0.05 : 0.0);
  }
  return ring;
}

//! The ring with every arc replaced by chords that stay within 0.01 of it.
Ring flattenedRing(const Ring& source) {
  Ring ring;
  for (int i = 0; i + 1 < source.points.length(); ++i) {
    const KcGePoint2d a = source.points[i];
    const KcGePoint2d b = source.points[i + 1];
    const double bulge = source.bulges[i];
    ring.points.append(a);
    ring.bulges.append(0.0);
    if (bulge == 0.0) {
      continue;
    }
    const double sweep = 4 * std::atan(bulge);
    const double chord = a.distanceTo(b);
    const double radius = chord / (2 * std::sin(sweep / 2));
    const int pieces = static_cast<int>(std::ceil(sweep / (2 * std::acos(1 - 0.01 / radius))));
    const double f = (1 - bulge * bulge) / (4 * bulge);
    const KcGePoint2d c((a.x + b.x) / 2 - (b.y - a.y) * f, (a.y + b.y) / 2 + (b.x - a.x) * f);
    const double a0 = std::atan2(a.y - c.y, a.x - c.x);
    for (int k = 1; k < pieces; ++k) {
      const double angle = a0 + sweep * k / pieces;
      ring.points.append(KcGePoint2d(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)));
      ring.bulges.append(0.0);
    }
  }
  ring.points.append(source.points.last());
  ring.bulges.append(0.0);
  return ring;
}

struct Rings {
  explicit Rings(int n) : bulged(wavyRing(n)), flat(flattenedRing(bulged)) {}
  Ring bulged;
  Ring flat;
};

Rings& rings(int n) {
  static std::map<int, Rings> made;
  return made.try_emplace(n, n).first->second;
}

void offsetRing(benchmark::State& state, const Ring& ring) {
  const KcGePolyline2d polyline(ring.bulges, ring.points);
  for (auto _ : state) {
    std::vector<KcGePolyline2d*> curves;
    if (!polyline.GetOffsetCurves(kRingDistance, KcGePoint3d(0, 0, 0), curves, false) || curves.empty()) {
      state.SkipWithError("offset failed");
      break;
    }
    for (KcGePolyline2d* c : curves) {
      delete c;
    }
  }
  state.counters["vertices"] = ring.points.length() - 1;
}

void BM_OffsetBulgedRing(benchmark::State& state) { offsetRing(state, rings(static_cast<int>(state.range(0))).bulged); }
BENCHMARK(BM_OffsetBulgedRing)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000);

void BM_OffsetFlattenedRing(benchmark::State& state) {
  offsetRing(state, rings(static_cast<int>(state.range(0))).flat);
}
BENCHMARK(BM_OffsetFlattenedRing)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000);

void BM_ClipperOffsetFlattenedRing(benchmark::State& state) {
  const Ring& ring = rings(static_cast<int>(state.range(0))).flat;
  ClipperLib::Path path;
  for (int i = 0; i + 1 < ring.points.length(); ++i) {
    path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(ring.points[i].x * kClipperScale)),
                      static_cast<ClipperLib::cInt>(std::llround(ring.points[i].y * kClipperScale)));
  }
  for (auto _ : state) {
    ClipperLib::ClipperOffset offset(4.0);
    offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, -kRingDistance * kClipperScale);
    if (out.empty()) {
      state.SkipWithError("offset failed");
    }
    benchmark::DoNotOptimize(out.size());
  }
  state.counters["vertices"] = static_cast<double>(path.size());
}
BENCHMARK(BM_ClipperOffsetFlattenedRing)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000);

}  // namespace
