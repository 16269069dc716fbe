// The curve interface's sampling defaults: adaptive tessellation within a chord tolerance, the
// fourth-difference step control and the knot sequence of a cubic approximation, and the random
// interior sample. Tessellation reseeds the library's generator, so one curve always gives one result.
#include "curves/CCurve.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "curves/CCache.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CTransform.h"

namespace {

constexpr double kMinRange = 1e-6;
constexpr int32_t kInitialDivisions = 32;
// With the first point this makes at most 4096; a range needing more ends short of its end and
// still returns kGeoOk.
constexpr int32_t kMaxPointsAfterFirst = 4095;
constexpr int32_t kMaxTrials = 99;
constexpr double kProbeThird = 0.3333;
constexpr double kTargetDeviation = 0.6;  // aim each step at 0.6 of the squared tolerance
constexpr double kKeepRatio = 0.2;        // a predicted step within 20 % of the last: bisect instead

constexpr int32_t kStepIterations = 100;
constexpr double kAcceptRatio = 0.7;  // an error above 0.7 tolerance ends the search for a step
constexpr double kGrowthRatio = 0.85;
constexpr double kKnotTolerance = 0.03;
constexpr int32_t kMinStepDivisions = 10000;
constexpr int32_t kAttempts = 10;

// Only a copy is mapped, so the tessellation goes on in the curve's own coordinates and its
// tolerance applies before the transform.
int32_t deliver(CCache* receiver, const CTransform* transform, const C3Point& point, double param) {
  C3Point mapped = point;
  if (transform != nullptr) {
    const int32_t status = transform->transformPoint(point, &mapped);
    if (status != kGeoOk) return status;
  }
  return receiver->addPoint(mapped, param);
}

// Four times the squared XY distance of b from the line through a and p.
double deviation(const C3Point& a, const C3Point& b, const C3Point& p) {
  // With a = (0,0), b = (2,0) and p = (1,0.1) the cross product is 0.2 and the result about 0.158,
  // some 16 times the squared distance 0.01 of p from the chord. The test is therefore stricter
  // than the plain chord distance.
  const C3Point u = b - a;
  const C3Point w = p - a;
  const double w2 = w.dot(w);
  if (w2 > kGeoParamTol) {
    const double cross = C3Point::crossDot(u, w, nullptr);
    return 4.0 * cross * cross / w2;
  }
  // With p practically on a there is no line to measure from, so the squared length from a to b
  // stands in.
  return u.dot(u);
}

// Random placement keeps a regular wiggle from hiding at fixed probe points. For p = 0 and q = 3
// the result lies between about 1 and 2.
double probeParam(double p, double q) {
  return p + (q - p) * kProbeThird * (1.0 + CGeoRandom::rand() / static_cast<double>(CGeoRandom::kMax));
}

// Whether the chord from (c, a) to (t, b) stays within the squared tolerance: three random probes in
// the middle thirds of the step and of its two halves. *worst is the largest deviation seen.
int32_t isFlat(const CCurve& curve, double c, const C3Point& a, double t, const C3Point& b, double squaredTolerance,
               double* worst, bool* flat) {
  *worst = 0.0;
  *flat = false;
  const double u1 = probeParam(c, t);
  C3Point p1;
  int32_t status = curve.evaluatePoint(u1, &p1);
  if (status != kGeoOk) return status;
  *worst = deviation(a, b, p1);
  // Too coarse a step is no error: flat stays false, and worst tells the caller how far to shorten
  // it.
  if (*worst > squaredTolerance) return kGeoOk;
  C3Point p2;
  // The halves are probed against their own chords, because an S-shaped piece can cross the whole
  // chord near the first probe.
  status = curve.evaluatePoint(probeParam(c, u1), &p2);
  if (status != kGeoOk) return status;
  *worst = std::max(*worst, deviation(a, p1, p2));
  if (*worst > squaredTolerance) return kGeoOk;
  C3Point p3;
  status = curve.evaluatePoint(probeParam(u1, t), &p3);
  if (status != kGeoOk) return status;
  *worst = std::max(*worst, deviation(p1, b, p3));
  *flat = *worst <= squaredTolerance;
  return kGeoOk;
}

}  // namespace

// Each pass of the outer loop looks for the longest step that is still flat, starting from the
// length of the last one. A range shorter than kMinRange, or a reversed one, delivers nothing and
// returns kGeoOk.
int32_t CCurve::tessellateRange(double from, double to, double tolerance, const CTransform* transform,
                                CCache* receiver) const {
  if (from + kMinRange > to) return kGeoOk;
  // This restarts the shared generator, so later draws elsewhere follow from here too.
  CGeoRandom::srand(0);
  const double squaredTolerance = tolerance * tolerance;
  C3Point current;
  int32_t status = evaluatePoint(from, &current);
  if (status != kGeoOk) return status;
  if (receiver->skipsFirstPoint() == 0) {
    status = deliver(receiver, transform, current, from);
    if (status != kGeoOk) return status;
  }
  double c = from;
  double h = (to - from) / kInitialDivisions;
  for (int32_t delivered = 0; c < to && delivered < kMaxPointsAfterFirst; ++delivered) {
    // lo is the furthest parameter found flat and hi the nearest found not flat, at first the end
    // of the range.
    double lo = c;
    double hi = to;
    double t = c + h;
    C3Point next;
    for (int32_t trial = 0;; ++trial) {
      status = evaluatePoint(t, &next);
      if (status != kGeoOk) return status;
      double worst = 0.0;
      bool flat = false;
      status = isFlat(*this, c, current, t, next, squaredTolerance, &worst, &flat);
      if (status != kGeoOk) return status;
      if (flat) {
        lo = t;
        if (worst > squaredTolerance / 4.0) break;  // close enough to the tolerance: take it
      } else {
        hi = std::max(c, t);
      }
      // When the bracket closes or the trials run out, the parameter tested last is taken.
      if (hi < lo + kGeoParamTol || trial + 1 >= kMaxTrials) break;
      double trialNext = 0.0;
      if (worst >= kGeoParamTol) {
        // The squared deviation grows with about the fourth power of the step, hence the fourth
        // root. A worst of 9.6 squared tolerances gives (0.6 / 9.6)^0.25 = 0.5, half the step.
        const double r = std::pow(kTargetDeviation * squaredTolerance / worst, 0.25);
        trialNext = std::fabs(r - 1.0) < kKeepRatio ? (lo + hi) / 2.0 : c + r * h;
      } else {
        // With no measurable deviation there is nothing to predict from, so the first trial jumps
        // to hi. A straight piece thus reaches the end of the range in one step.
        trialNext = trial == 0 ? hi : (lo + hi) / 2.0;
      }
      if (trialNext < lo || trialNext > hi) trialNext = (lo + hi) / 2.0;
      t = trialNext;
      h = t - c;
    }
    // A trial may overshoot the range; the point at its end is then evaluated and delivered
    // instead, so the last parameter is exactly the requested one.
    if (t >= to) {
      h = to - c;
      c = to;
      if (t != to) {
        status = evaluatePoint(to, &next);
        if (status != kGeoOk) return status;
      }
    } else {
      c = t;
    }
    current = next;
    status = deliver(receiver, transform, current, c);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}

// points[0] must already hold the point at from. kGeoNothingToDo means the step is too long, and
// some of the points may then be unset.
int32_t CCurve::estimateStepError(double from, double step, double tolerance, C3Point points[9], double* error) const {
  for (int32_t k = 2; k <= 8; k += 2) {
    const int32_t status = evaluatePoint(from + k * step / 8.0, &points[k]);
    if (status != kGeoOk) return status;
  }
  const C3Point* p = points;
  // A fourth difference vanishes on cubics, so it measures what a cubic cannot follow. For t^4 at
  // spacing 1 it is 24.
  auto fourth = [](const C3Point& a, const C3Point& b, const C3Point& c, const C3Point& d, const C3Point& e) {
    return (a - b * 4.0 + c * 6.0 - d * 4.0 + e).length();
  };
  *error = fourth(p[0], p[2], p[4], p[6], p[8]);
  if (*error > tolerance) return kGeoNothingToDo;
  // The odd eighths are evaluated only once the coarse test passes. Halving the spacing divides a
  // fourth difference by 16 (24 becomes 1.5), so the factor below restores the coarse scale.
  for (int32_t k = 1; k <= 7; k += 2) {
    const int32_t status = evaluatePoint(from + k * step / 8.0, &points[k]);
    if (status != kGeoOk) return status;
  }
  *error = std::max(*error, 16.0 * fourth(p[0], p[1], p[2], p[3], p[4]));
  if (*error > tolerance) return kGeoNothingToDo;
  *error = std::max(*error, fourth(p[4], p[5], p[6], p[7], p[8]));
  return *error > tolerance ? kGeoNothingToDo : kGeoOk;
}

// Brackets the longest acceptable step between accepted, the furthest end that passed, and upper,
// the nearest that failed. On return step holds the last trial length, which the next call starts
// from. kGeoNothingToDo may come back although a shorter step was accepted, so callers must not
// treat it as failure.
int32_t CCurve::stepAlong(double tolerance, double minStep, double* t, C3Point points[9], double* step,
                          int32_t* reachedEnd) const {
  *reachedEnd = 0;
  const double end = endParam();
  double accepted = *t;
  double upper = kGeoInfinity;
  double trialEnd = *t + *step;
  int32_t status = kGeoOk;
  for (int32_t i = 0; i < kStepIterations; ++i) {
    double error = 0.0;
    status = estimateStepError(*t, *step, tolerance, points, &error);
    if (status == kGeoNothingToDo) {
      upper = *t + *step;
    } else if (status != kGeoOk) {
      break;
    } else {
      accepted = *t + *step;
      if (kAcceptRatio * tolerance < error) break;
    }
    if (end <= accepted || upper - accepted < minStep) break;
    if (error < kGeoParamTol) {
      trialEnd = end;
    } else {
      // The error grows with the fourth power of the step: 13.6 tolerances give (0.85 / 13.6)^0.25
      // = 0.5, half the step.
      trialEnd = *t + *step * std::pow(kGrowthRatio * tolerance / error, 0.25);
    }
    if (trialEnd > upper - minStep || trialEnd < accepted + minStep) trialEnd = (upper + accepted) / 2.0;
    *step = trialEnd - *t;
  }
  // If no trial passed, the last proposal is taken anyway so that the caller moves forward.
  if (accepted - *t < kGeoParamTol) {
    *t = trialEnd;
  } else if (accepted >= end) {
    *reachedEnd = 1;
    *t = end;
  } else {
    *t = accepted;
  }
  // The last sample evaluated need not belong to the new parameter: start the next step from a point
  // evaluated there.
  const int32_t evaluated = evaluatePoint(*t, &points[0]);
  if (evaluated != kGeoOk) return evaluated;
  return status;
}

// Builds only the knots, spaced by stepAlong; the caller owns them. A failed pass starts over with
// a looser tolerance.
int32_t CCurve::approximateByNURBS(double tolerance, CKnots** out) const {
  *out = nullptr;
  double tau = tolerance * kKnotTolerance;
  const double start = startParam();
  const double end = endParam();
  const double minStep = (end - start) / kMinStepDivisions;
  if (std::fabs(tau) <= kGeoParamTol || end - start < kGeoParamTol) return kGeoTooSmall;
  int32_t status = kGeoOk;
  std::unique_ptr<CKnots> knots(new (std::nothrow) CKnots(3, 0, &status));
  if (!knots) return kGeoOutOfMemory;
  if (status != kGeoOk) return status;

  // A curve whose first and second derivatives agree at its two ends closes smoothly: its knots start
  // with a double knot and the result is periodic; otherwise the ends are clamped.
  int32_t multiplicity = 4;
  C3Point atStart[3];
  C3Point atEnd[3];
  if (evaluateDerivatives(start, 2, atStart) == kGeoOk && evaluateDerivatives(end, 2, atEnd) == kGeoOk) {
    // Multiplicity drops by one per agreeing derivative up to the first mismatch: 2 if both agree,
    // 3 if only the first does, which is put back to 4.
    for (int32_t k = 1; k <= 2 && atStart[k].isEqualTo(atEnd[k]) != 0; ++k) --multiplicity;
    if (multiplicity == 3) multiplicity = 4;
  } else {
    status = evaluatePoint(start, &atStart[0]);
    if (status == kGeoOk) status = evaluatePoint(end, &atEnd[0]);
    if (status != kGeoOk) return status;
  }

  C3Point points[9];
  status = evaluatePoint(start, &points[0]);
  if (status != kGeoOk) return status;
  for (int32_t attempt = 0; attempt < kAttempts; ++attempt) {
    double t = start;
    double h = end - t;
    bool failed = false;
    for (int32_t k = 0; k < multiplicity; ++k) {
      if (knots->append(t) != kGeoOk) return kGeoOutOfMemory;
    }
    for (;;) {
      int32_t reachedEnd = 0;
      const int32_t stepped = stepAlong(tau, minStep, &t, points, &h, &reachedEnd);
      if (stepped != kGeoOk && stepped != kGeoNothingToDo) {
        failed = true;
        break;
      }
      if (reachedEnd != 0) break;
      if (knots->append(t) != kGeoOk) return kGeoOutOfMemory;
      // Too many knots end the pass; the fourfold tolerance of the next one lengthens steps by
      // about 4^0.25 = 1.41.
      if (knots->count() >= CKnots::kMaxKnots) {
        failed = true;
        break;
      }
    }
    if (!failed) {
      const int32_t n = knots->count();
      if (n > 4) {
        // Moves the last interior knot to even out the closing spans. With end 10, previous knot 6
        // and h 3 it becomes max(7, 8) = 8.
        const double last = std::max(end - h, (end + (*knots)[n - 2]) / 2.0);
        knots->setAt(n - 1, last);
      }
      knots->setAt(n, end);  // the closing value: the knots' period becomes end - knot 0
      *out = knots.release();
      return kGeoOk;
    }
    knots->removeAll();
    tau *= 4.0;
    // stepAlong has moved points[0] along the curve, so it must hold the start again.
    status = evaluatePoint(start, &points[0]);
    if (status != kGeoOk) return status;
  }
  return kGeoNotSupported;
}

// For a domain from 0 to 10 width is 8 and param falls between 0.8 and 8.8, clear of both ends.
// The draw depends on the shared generator's state.
int32_t CCurve::randomPointAndTangent(double* param, C3Point* point, C3Point* derivative) const {
  const double width = (endParam() - startParam()) * 0.8;
  if (std::fabs(width) <= kGeoParamTol) return kGeoNotSupported;
  *param = startParam() + (CGeoRandom::rand() / static_cast<double>(CGeoRandom::kMax) + 0.1) * width;
  return evaluateTangent(*param, point, derivative);
}

// Speed at the middle times the parameter span estimates the length covered. If that is within
// bound, to collapses onto from; otherwise, or when evaluation fails, to is unchanged.
int32_t CCurve::isSmallTurn(double from, double bound, double* to) const {
  C3Point point;
  C3Point derivative;
  if (evaluateTangent((from + *to) / 2.0, &point, &derivative) != kGeoOk) return 0;
  if (std::fabs(derivative.length() * (*to - from)) > bound) return 0;
  *to = from;
  return 1;
}
