// Numerical helpers shared by the curves without closed forms (ellipse arcs, NURBS): closest point by
// sampled seeds and safeguarded Newton steps, arc length by adaptive Gauss–Legendre quadrature.
#pragma once

#include "kit/OdGeArrays.h"
#include "kit/OdGeKnotVector.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGeVector2d.h"

#include <functional>

namespace kit::curves {

//! The point and its first two derivatives at a parameter.
struct CurveJet {
  OdGePoint2d point;
  OdGeVector2d d1;
  OdGeVector2d d2;
};
using JetFn = std::function<CurveJet(double)>;

//! Newton refinement is stopped after this many steps or once a step is below kNewtonStep.
constexpr int kNewtonMaxSteps = 20;
constexpr double kNewtonStep = 1e-12;

//! The closest point of the curve over [lower, upper] to `target`: each local minimum of the squared
//! distance over the ascending `samples` is refined by Newton steps kept inside its bracket; both end
//! points take part. Returns the parameter.
double closestParam(const JetFn& jet, const OdGeDoubleArray& samples, const OdGePoint2d& target);

//! The length of the curve over [from, to] (from <= to) with the given speed |C'(t)|: adaptive
//! Gauss–Legendre, each section refined until halving changes it by at most 1e-10 of the whole.
double arcLength(const std::function<double(double)>& speed, double from, double to);

//! The NURBS definition checks: 1 <= degree <= 25, at least degree + 1 points, points + degree + 1
//! finite non-decreasing knots, weights empty or one per point and all > 0.
bool isValidNurbsDefinition(int degree, int numControlPoints, const OdGeKnotVector& knots,
                            const OdGeDoubleArray& weights);

//! Weight of control point `index` of a NURBS with `count` points: 1 when the curve has no weights.
//! Throws eInvalidIndex outside [0, count).
double nurbsWeightAt(const OdGeDoubleArray& weights, int count, int index);

}  // namespace kit::curves
