// Helpers of the region tests: curves built directly, one boundary search over them, and a summary of
// the candidates found that two runs (or two builds) can compare.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "curves/C3Point.h"
#include "curves/CCurve.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"
#include "curves/regions/CFragment.h"
#include "curves/regions/CPath.h"
#include "curves/regions/XXXCandidate.h"
#include "curves/regions/XXXCandidateList.h"

namespace regiontest {

struct Input {
  CCurve* curve;
  int32_t id;
};

inline Input seg(double x0, double y0, double x1, double y1, int32_t id = 0) {
  return {new CLine(C3Point(x0, y0, 0), C3Point(x1, y1, 0)), id};
}

inline Input circle(double x, double y, double r, int32_t id = 0) {
  int32_t status = 0;
  return {new CEllipArc(C3Point(x, y, 0), r, &status), id};
}

// A counter-clockwise arc of the circle from angle `from` over `sweep`.
inline Input arc(double x, double y, double r, double from, double sweep, int32_t id = 0) {
  int32_t status = 0;
  return {new CEllipArc(r, C3Point(x, y, 0), from, sweep, &status), id};
}

inline void addRect(std::vector<Input>* in, double x0, double y0, double x1, double y1, int32_t id = 0) {
  in->push_back(seg(x0, y0, x1, y0, id));
  in->push_back(seg(x1, y0, x1, y1, id));
  in->push_back(seg(x1, y1, x0, y1, id));
  in->push_back(seg(x0, y1, x0, y0, id));
}

// Feeds every curve as a path of its own, cuts and traces; the candidates land in the list.
inline int32_t runSearch(XXXCandidateList* list, const std::vector<Input>& inputs, double tolerance = 1e-6,
                         int32_t* unplaced = nullptr) {
  CFragment fragment(tolerance, list);
  for (const Input& input : inputs) {
    int32_t status = fragment.beginPath(0, 0, input.id, 0);
    if (status == kGeoOk) status = fragment.addCurve(input.curve, input.id, 0);
    if (status == kGeoOk) status = fragment.endPath();
    if (status != kGeoOk) return status;
  }
  int32_t status = fragment.intersectAndMerge(0, 0);
  if (status == kGeoOk) status = fragment.buildLoops();
  if (unplaced != nullptr) *unplaced = fragment.unplacedLoops().count();
  return status;
}

// Signed area enclosed by a loop.
inline double loopArea(const CPath& loop) {
  double sum = 0.0;
  for (int32_t i = 0; i < loop.count(); ++i) loop.curveAt(i)->addAreaIntegral(&sum, nullptr);
  return sum / 2.0;
}

// Area of a candidate: its outer loop less its holes.
inline double candidateArea(const XXXCandidate& candidate) {
  double area = 0.0;
  for (int32_t i = 0; i < candidate.loops.count(); ++i) area += loopArea(*candidate.loops.pathAt(i));
  return area;
}

// The candidate whose region contains the point, or -1.
inline int32_t candidateAtPoint(const XXXCandidateList& list, const C3Point& point) {
  for (int32_t i = 0; i < list.candidateCount(); ++i) {
    if (list.containsPick(*list.candidateAt(i), point)) return i;
  }
  return -1;
}

inline long long micro(double v) { return std::llround(v * 1e6); }

// Every candidate, loop and curve end point (in millionths), with the parent indices.
inline std::string summary(const XXXCandidateList& list) {
  std::string text;
  char line[160];
  for (int32_t i = 0; i < list.candidateCount(); ++i) {
    const XXXCandidate* c = list.candidateAt(i);
    int32_t parent = -1;
    for (int32_t j = 0; j < list.candidateCount(); ++j) {
      if (list.candidateAt(j) == c->parent) parent = j;
    }
    std::snprintf(line, sizeof line, "candidate %d parent %d loops %d\n", i, parent, c->loops.count());
    text += line;
    for (int32_t k = 0; k < c->loops.count(); ++k) {
      const CPath* loop = c->loops.pathAt(k);
      for (int32_t n = 0; n < loop->count(); ++n) {
        C3Point a;
        C3Point b;
        loop->curveAt(n)->getStartPoint(&a);
        loop->curveAt(n)->getEndPoint(&b);
        std::snprintf(line, sizeof line, " %d.%d %lld %lld -> %lld %lld\n", k, n, micro(a.x), micro(a.y), micro(b.x),
                      micro(b.y));
        text += line;
      }
    }
  }
  return text;
}

inline uint64_t fnv1a(const std::string& text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace regiontest
