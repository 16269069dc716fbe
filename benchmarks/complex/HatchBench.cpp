// Hatch pattern fill: ANSI31 (45-degree lines) at a fine scale over a 10,000-vertex boundary with 100
// islands, by the hatch's fill engine; beside it GEOS clipping the same lines to the same polygon.
#include "drawing/complex/KcDbHatchImp.h"

#include "base/KvConstants.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

using KvConst::kPi;
constexpr int kOuterVertices = 10000;
constexpr int kIslands = 100;
constexpr int kIslandVertices = 40;
//! The spacing of the lines: about 2,800 lines cross the boundary.
constexpr double kSpacing = 0.1;

struct Scene {
  std::vector<KcArray<KcGePoint2d>> rings;  // closed: the outer ring, then the islands
  double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
  std::vector<HatchPatternLine> lines;

  Scene() {
    // A wavy ring of radius about 100.
    KcArray<KcGePoint2d> outer;
    for (int i = 0; i < kOuterVertices; ++i) {
      const double t = 2 * kPi * i / kOuterVertices;
      // The radius swings between 95 and 105 in 37 waves, which keeps the outline from being
      // convex.
      const double r = 100 + 5 * std::sin(37 * t);
      outer.append(KcGePoint2d(r * std::cos(t), r * std::sin(t)));
    }
    // Copies the first point instead of computing it again, so the ring closes exactly, as a GEOS
    // linear ring requires; the outer ring thus holds 10,001 points.
    outer.append(outer[0]);
    rings.push_back(outer);
    // Islands: small circles on a 10 x 10 grid inside.
    for (int i = 0; i < kIslands; ++i) {
      // The integer quotient i / 10 picks the row and i % 10 the column: i = 37 gives column 7,
      // row 3, centre (33.3, -20). Centres are 13.3 apart with radius 3, so islands never touch,
      // and the corner ones stay within about 88 of the origin, inside the outer ring.
      const double cx = -60 + 120.0 * (i % 10) / 9, cy = -60 + 120.0 * (i / 10) / 9;
      KcArray<KcGePoint2d> island;
      for (int k = 0; k < kIslandVertices; ++k) {
        // The negative angle runs the islands clockwise, opposite to the outer ring.
        const double t = -2 * kPi * k / kIslandVertices;
        island.append(KcGePoint2d(cx + 3 * std::cos(t), cy + 3 * std::sin(t)));
      }
      island.append(island[0]);
      rings.push_back(island);
    }
    for (const KcArray<KcGePoint2d>& ring : rings) {
      for (int i = 0; i < ring.length(); ++i) {
        minx = std::min(minx, ring[i].x);
        miny = std::min(miny, ring[i].y);
        maxx = std::max(maxx, ring[i].x);
        maxy = std::max(maxy, ring[i].y);
      }
    }
    HatchPatternLine ansi;
    ansi.angle = kPi / 4;
    // The offset is perpendicular to the 45-degree direction and has length kSpacing: about
    // (-0.0707, 0.0707).
    ansi.offsetX = -kSpacing * std::sqrt(0.5);
    ansi.offsetY = kSpacing * std::sqrt(0.5);
    lines.push_back(ansi);
  }
};

const Scene& scene() {
  static const Scene s;
  return s;
}

void BM_HatchFillEngine(benchmark::State& state) {
  const Scene& s = scene();
  KvHatchFillInput in;
  // The input holds pointers into the static scene, which outlives the benchmark.
  in.boundaries = &s.rings;
  in.lines = &s.lines;
  in.minx = s.minx;
  in.miny = s.miny;
  in.maxx = s.maxx;
  in.maxy = s.maxy;
  std::vector<GraphUnitOpt::stuLoop> rings(1);
  std::vector<Kv::stuLineSeg> out;
  for (auto _ : state) {
    KvHatchFill::generateHatchSegments(in, out, rings);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["segments"] = static_cast<double>(out.size());
}
BENCHMARK(BM_HatchFillEngine)->Unit(benchmark::kMillisecond);

void geosMessage(const char*, void*) {}

//! The family's lines across the extents, as GEOS line strings.
GEOSGeometry* geosLines(GEOSContextHandle_t h, const Scene& s) {
  const double dx = std::cos(kPi / 4), dy = std::sin(kPi / 4);
  const double nx = -dy, ny = dx;
  // Projecting the box corners on the unit normal gives the range of line distances; for a box of
  // about ±105 that is roughly -148 to 148.
  const double corners[4] = {s.minx * nx + s.miny * ny, s.maxx * nx + s.miny * ny, s.minx * nx + s.maxy * ny,
                             s.maxx * nx + s.maxy * ny};
  const double lo = *std::min_element(corners, corners + 4), hi = *std::max_element(corners, corners + 4);
  // The box surrounds the origin, so a full diagonal each way from a line's foot point always
  // passes beyond the box.
  const double reach = std::hypot(s.maxx - s.minx, s.maxy - s.miny);
  std::vector<GEOSGeometry*> parts;
  // Rounding up to a multiple of kSpacing keeps the family on a line through the origin: lo =
  // -148.43 starts at -148.4.
  for (double d = std::ceil(lo / kSpacing) * kSpacing; d <= hi; d += kSpacing) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
    GEOSCoordSeq_setXY_r(h, seq, 0, d * nx - reach * dx, d * ny - reach * dy);
    GEOSCoordSeq_setXY_r(h, seq, 1, d * nx + reach * dx, d * ny + reach * dy);
    // The line string takes over the sequence, and the collection below takes over the line
    // strings, so the caller destroys only the collection.
    parts.push_back(GEOSGeom_createLineString_r(h, seq));
  }
  return GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, parts.data(), static_cast<unsigned>(parts.size()));
}

GEOSGeometry* geosRing(GEOSContextHandle_t h, const KcArray<KcGePoint2d>& ring) {
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(ring.length()), 2);
  for (int i = 0; i < ring.length(); ++i) {
    GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), ring[i].x, ring[i].y);
  }
  return GEOSGeom_createLinearRing_r(h, seq);
}

void BM_GeosClipSameLines(benchmark::State& state) {
  const Scene& s = scene();
  GEOSContextHandle_t h = GEOS_init_r();
  GEOSContext_setNoticeMessageHandler_r(h, geosMessage, nullptr);
  GEOSContext_setErrorMessageHandler_r(h, geosMessage, nullptr);
  std::vector<GEOSGeometry*> holes;
  for (std::size_t i = 1; i < s.rings.size(); ++i) {
    holes.push_back(geosRing(h, s.rings[i]));
  }
  // The polygon takes ownership of the shell and the holes; destroying it frees them too.
  GEOSGeometry* polygon =
      GEOSGeom_createPolygon_r(h, geosRing(h, s.rings[0]), holes.data(), static_cast<unsigned>(holes.size()));
  GEOSGeometry* lines = geosLines(h, s);
  int parts = 0;
  for (auto _ : state) {
    // The intersection leaves both inputs intact for the next pass but returns a new geometry,
    // which has to be destroyed each time; that cost is timed as well.
    GEOSGeometry* clipped = GEOSIntersection_r(h, lines, polygon);
    parts = GEOSGetNumGeometries_r(h, clipped);
    GEOSGeom_destroy_r(h, clipped);
  }
  state.counters["segments"] = parts;
  // Geometries go before GEOS_finish_r, since destroying them needs the live context.
  GEOSGeom_destroy_r(h, lines);
  GEOSGeom_destroy_r(h, polygon);
  GEOS_finish_r(h);
}
BENCHMARK(BM_GeosClipSameLines)->Unit(benchmark::kMillisecond);

}  // namespace
