// Global closest point by flat pieces and lower bounds, shared by the curves whose distance function
// can have several basins (NURBS, non-circular elliptical arcs).
#include "curves/CClosestSearch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "curves/CCurve.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {

constexpr double kFlatFraction = 1e-2;   // flatness of the first pieces, relative to the curve's size
constexpr double kFineFraction = 1e-5;   // flatness of a piece searched by Newton steps
constexpr double kFlatMargin = 1.5;      // the chord deviation probed at thirds, widened to the whole piece
constexpr int32_t kMaxFlatDepth = 16;    // halvings of one initial piece
constexpr int32_t kMaxSearchDepth = 30;  // halvings of a piece while it is searched
constexpr size_t kMaxPieces = 20000;
//! Halvings of the whole search: past it every piece left is searched by Newton steps as it stands (a
//! curve whose pieces never flatten, as raw or degenerate data can make, would otherwise halve on to the
//! depth limit in every branch).
constexpr size_t kMaxSearchHalvings = 20000;
constexpr int32_t kMinimiseSteps = 100;
constexpr double kExcludedParamTol = 1e-6;

struct Sample {
  double t;
  C3Point p;
  double margin;  // bound of the curve's distance from the chord to the next sample
};

double squaredDistanceToChord(const C3Point& q, const C3Point& a, const C3Point& b, double* along) {
  const C3Point ab = b - a;
  const double ab2 = ab.dot(ab);
  const double u = ab2 > 0.0 ? std::clamp((q - a).dot(ab) / ab2, 0.0, 1.0) : 0.0;
  *along = u;
  const C3Point d = a + ab * u - q;
  return d.dot(d);
}

double deviationFromChord(const C3Point& a, const C3Point& b, const C3Point& p) {
  double u = 0.0;
  return std::sqrt(squaredDistanceToChord(p, a, b, &u));
}

// The margin of the piece from a to b: its chord deviation probed at its thirds, widened.
int32_t pieceMargin(const CCurve& curve, const Sample& a, const Sample& b, double* margin) {
  C3Point p1;
  C3Point p2;
  int32_t status = curve.evaluatePoint(a.t + (b.t - a.t) / 3.0, &p1);
  if (status == kGeoOk) status = curve.evaluatePoint(b.t - (b.t - a.t) / 3.0, &p2);
  if (status != kGeoOk) return status;
  *margin = kFlatMargin * std::max(deviationFromChord(a.p, b.p, p1), deviationFromChord(a.p, b.p, p2));
  return kGeoOk;
}

// Appends samples over [a, b) (point pa at a, pb at b) until each piece is flat within `flat`.
int32_t sampleFlat(const CCurve& curve, double a, const C3Point& pa, double b, const C3Point& pb, double flat,
                   int32_t depth, std::vector<Sample>* samples) {
  C3Point p1;
  C3Point p2;
  int32_t status = curve.evaluatePoint(a + (b - a) / 3.0, &p1);
  if (status == kGeoOk) status = curve.evaluatePoint(b - (b - a) / 3.0, &p2);
  if (status != kGeoOk) return status;
  const double deviation = std::max(deviationFromChord(pa, pb, p1), deviationFromChord(pa, pb, p2));
  const double mid = 0.5 * (a + b);
  const bool split = deviation > flat && depth < kMaxFlatDepth && samples->size() < kMaxPieces && mid > a && mid < b;
  if (!split) {
    samples->push_back({a, pa, kFlatMargin * deviation});
    return kGeoOk;
  }
  C3Point pm;
  status = curve.evaluatePoint(mid, &pm);
  if (status == kGeoOk) status = sampleFlat(curve, a, pa, mid, pm, flat, depth + 1, samples);
  if (status == kGeoOk) status = sampleFlat(curve, mid, pm, b, pb, flat, depth + 1, samples);
  return status;
}

// A minimum of |C(t) - q|² inside (lo, hi), searched from `seed` by Newton steps on its derivative
// g = (C - q) · C', kept inside a bracket that shrinks by the sign of g and bisected where a step leaves
// it. g is only evaluated inside the piece (at its ends it may belong to the neighbouring knot
// interval). Where g has no sign change the search runs into an end, which the samples already cover.
bool minimiseOnPiece(const CCurve& curve, const C3Point& q, double lo, double hi, double seed, double* param,
                     C3Point* point) {
  double t = seed > lo && seed < hi ? seed : 0.5 * (lo + hi);
  for (int32_t i = 0; i < kMinimiseSteps; ++i) {
    C3Point d[3];
    if (curve.evaluateDerivatives(t, 2, d) != kGeoOk) return false;
    const C3Point w = d[0] - q;
    const double g = w.dot(d[1]);
    const double dg = d[1].dot(d[1]) + w.dot(d[2]);
    *param = t;
    *point = d[0];
    if (g == 0.0) break;
    if (g < 0.0) {
      lo = t;
    } else {
      hi = t;
    }
    double next = dg > 0.0 ? t - g / dg : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (next == t || !(next > lo && next < hi)) break;
    t = next;
  }
  return true;
}

}  // namespace

int32_t findGlobalClosestPoint(const CCurve& curve, std::vector<double> cuts, double size, const C3Point& point,
                               double excluded, C3Point* closest, double* param, double* distance) {
  *distance = kGeoInfinity;
  const double start = curve.startParam();
  const double end = curve.endParam();
  if (!(end > start)) return kGeoNotSupported;
  cuts.push_back(start);
  cuts.push_back(end);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::remove_if(cuts.begin(), cuts.end(), [&](double t) { return !(t >= start && t <= end); }), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  const double flat = std::max(size * kFlatFraction, kGeoParamTol);
  std::vector<Sample> samples;
  C3Point pa;
  int32_t status = curve.evaluatePoint(cuts.front(), &pa);
  if (status != kGeoOk) return status;
  for (size_t i = 1; i < cuts.size(); ++i) {
    C3Point pb;
    status = curve.evaluatePoint(cuts[i], &pb);
    if (status == kGeoOk) status = sampleFlat(curve, cuts[i - 1], pa, cuts[i], pb, flat, 0, &samples);
    if (status != kGeoOk) return status;
    pa = pb;
  }
  samples.push_back({cuts.back(), pa, 0.0});
  double best = kGeoInfinity;
  bool found = false;
  auto offer = [&](double t, const C3Point& p) {
    const double d = C3Point::distance(p, point);
    if (d < best && std::fabs(t - excluded) > kExcludedParamTol) {
      best = d;
      *closest = p;
      *param = t;
      found = true;
    }
  };
  for (const Sample& sample : samples) offer(sample.t, sample.p);
  // The pieces nearest by their bound first, so that the best distance drops early and prunes the rest.
  std::vector<std::pair<double, size_t>> order;
  for (size_t i = 0; i + 1 < samples.size(); ++i) {
    double u = 0.0;
    const double chord = std::sqrt(squaredDistanceToChord(point, samples[i].p, samples[i + 1].p, &u));
    order.emplace_back(chord - samples[i].margin, i);
  }
  std::sort(order.begin(), order.end());
  const double fine = std::max(size * kFineFraction, kGeoParamTol);
  size_t halvings = 0;
  std::function<int32_t(const Sample&, const Sample&, int32_t)> search = [&](const Sample& a, const Sample& b,
                                                                             int32_t depth) -> int32_t {
    double u = 0.0;
    const double bound = std::sqrt(squaredDistanceToChord(point, a.p, b.p, &u)) - a.margin;
    if (!(bound < best)) return kGeoOk;
    const double mid = 0.5 * (a.t + b.t);
    if (a.margin <= fine || depth >= kMaxSearchDepth || !(mid > a.t && mid < b.t) || ++halvings > kMaxSearchHalvings) {
      double t = 0.0;
      C3Point p;
      if (minimiseOnPiece(curve, point, a.t, b.t, a.t + u * (b.t - a.t), &t, &p)) offer(t, p);
      return kGeoOk;
    }
    // Halve the piece; each half's margin comes from its own deviation probes.
    Sample m{mid, C3Point(), 0.0};
    int32_t halved = curve.evaluatePoint(mid, &m.p);
    if (halved != kGeoOk) return halved;
    offer(m.t, m.p);
    Sample left = a;
    halved = pieceMargin(curve, left, m, &left.margin);
    if (halved == kGeoOk) halved = pieceMargin(curve, m, b, &m.margin);
    if (halved != kGeoOk) return halved;
    double ul = 0.0;
    double ur = 0.0;
    const double boundLeft = squaredDistanceToChord(point, left.p, m.p, &ul);
    const double boundRight = squaredDistanceToChord(point, m.p, b.p, &ur);
    if (boundLeft <= boundRight) {
      halved = search(left, m, depth + 1);
      if (halved == kGeoOk) halved = search(m, b, depth + 1);
    } else {
      halved = search(m, b, depth + 1);
      if (halved == kGeoOk) halved = search(left, m, depth + 1);
    }
    return halved;
  };
  for (const auto& [bound, i] : order) {
    if (!(bound < best)) break;
    status = search(samples[i], samples[i + 1], 0);
    if (status != kGeoOk) return status;
  }
  if (!found) return kGeoNothingToDo;
  *distance = best;
  return kGeoOk;
}
