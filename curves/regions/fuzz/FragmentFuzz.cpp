// Fuzz entry for hatch boundary detection: a soup of segments, circular and elliptical arcs and circles
// goes through one whole boundary search (cutting, tracing, classifying, nesting, picking). Byte 0
// picks the tolerance, the island depth, the toggle mode and whether paths are begun closed; then each
// curve takes one kind byte (which may also chain it onto the path before) and its coordinates, mostly
// on a coarse grid (so curves touch, overlap and meet at T-junctions) and sometimes raw doubles (NaN,
// infinities, huge and tiny values). The search must end with a status.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CLine.h"
#include "curves/regions/CFragment.h"
#include "curves/regions/CLoopIdList.h"
#include "curves/regions/XXXCandidateList.h"

namespace {

constexpr int kMaxCurves = 48;

struct Reader {
  const uint8_t* data;
  size_t size;
  uint8_t byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  double raw() {
    double value = 0.0;
    if (size >= sizeof value) {
      std::memcpy(&value, data, sizeof value);
      data += sizeof value;
      size -= sizeof value;
    }
    return value;
  }
  // A coordinate on a grid of quarters from -8 to 8, or a raw double when the grid flag is clear.
  double coordinate(bool grid) { return grid ? (static_cast<int>(byte() % 65) - 32) * 0.25 : raw(); }
  C3Point point(bool grid) {
    const double x = coordinate(grid);
    return C3Point(x, coordinate(grid), 0.0);
  }
};

CCurve* makeCurve(uint8_t kind, Reader& in) {
  const bool grid = (kind & 0x80) == 0;
  int32_t status = 0;
  switch (kind % 4) {
    case 0: {
      const C3Point a = in.point(grid);
      return new CLine(a, in.point(grid));
    }
    case 1: {
      const C3Point centre = in.point(grid);
      const double radius = grid ? 0.25 * (1 + in.byte() % 16) : in.raw();
      return new CEllipArc(centre, radius, &status);
    }
    case 2: {
      const C3Point centre = in.point(grid);
      const double radius = grid ? 0.25 * (1 + in.byte() % 16) : in.raw();
      const double start = grid ? (in.byte() % 8) * 0.7853981633974 : in.raw();
      const double sweep = grid ? (1 + in.byte() % 15) * 0.4 : in.raw();
      return new CEllipArc(radius, centre, start, sweep, &status);
    }
    default: {
      const C3Point centre = in.point(grid);
      const C3Point u = in.point(grid);
      const C3Point v(-u.y * 0.5, u.x * 0.5, 0.0);
      const double start = grid ? (in.byte() % 8) * 0.7853981633974 : in.raw();
      return new CEllipArc(centre, u, v, start, start + (grid ? (1 + in.byte() % 16) * 0.4 : in.raw()));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const uint8_t options = in.byte();
  const double tolerance = (options & 1) != 0 ? kGeoPointTol : kGeoParamTol;
  XXXCandidateList list(nullptr);
  list.islandDepth = (options >> 1) % 4;
  list.toggleMode = (options >> 3) & 1;
  {
    CFragment fragment(tolerance, &list);
    const int32_t closed = (options >> 4) & 1;
    for (int n = 0; n < kMaxCurves && in.size > 0; ++n) {
      const uint8_t kind = in.byte();
      CCurve* curve = makeCurve(kind, in);
      // Bit 0x40 chains the curve onto the path before; paths may be begun closed.
      if (n == 0 || (kind & 0x40) == 0) {
        fragment.endPath();
        if (fragment.beginPath(closed, 0, n, kind) != 0) {
          delete curve;
          return 0;
        }
      }
      if (fragment.addCurve(curve, n, kind) != 0) return 0;
    }
    fragment.endPath();
    if (fragment.intersectAndMerge(0, 0) != 0 || fragment.buildLoops() != 0) return 0;
  }
  if (list.buildNesting() != 0) return 0;
  CLoopIdList ids;
  for (int pick = 0; pick < 4; ++pick) {
    list.clearPicks();
    list.pickAtPoint(C3Point(pick * 1.3 - 2.1, 1.7 - pick, 0.0));
  }
  for (int32_t c = 0; c < list.candidateCount(); ++c) {
    int32_t found = 0;
    list.copyLoopIds(&ids, &found, c, 0);
  }
  return 0;
}
