// OdGeCurve2d: the parametric 2D curve. Bounded curves clamp parameters to their interval; lines and
// rays extrapolate. The queries that have no closed form for a kind (ellipse arcs, NURBS) seed from
// samples and refine by Newton steps.
#pragma once

#include "kit/OdArray.h"
#include "kit/OdGeArrays.h"
#include "kit/OdGeBoundBlock2d.h"
#include "kit/OdGeEntity2d.h"
#include "kit/OdGeInterval.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGeVector2d.h"

class KVKITCORE_API OdGeCurve2d : public OdGeEntity2d {
 public:
  ~OdGeCurve2d() override;

  bool isKindOf(OdGe::EntityId id) const override;

  //! The parameter range; its tolerance is gTol.equalPoint.
  virtual void getInterval(OdGeInterval& interval) const = 0;
  //! The point at t (clamped to the interval when bounded).
  virtual OdGePoint2d evalPoint(double param) const = 0;
  //! The point at t and its first `numDeriv` derivatives (at most 2) in `derivatives` (replaced).
  virtual OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const = 0;
  //! The nearest point of the curve (end points included) and its parameter.
  virtual OdGePoint2d closestPointTo(const OdGePoint2d& point, double& param,
                                     const OdGeTol& tol = OdGeContext::gTol) const = 0;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  //! The parameter of the closest point.
  double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  //! The shortest distance from the point to the curve.
  double distanceTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  //! The arc length between two parameters (clamped when bounded), never negative.
  virtual double length(double fromParam, double toParam, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  //! The start point when the interval is bounded below.
  bool hasStartPoint(OdGePoint2d& point) const;
  //! The end point when the interval is bounded above.
  bool hasEndPoint(OdGePoint2d& point) const;
  //! Appends points and their parameters from `fromParam` to `toParam` inclusive, chords within
  //! `approxEps` of the curve.
  virtual void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                               OdGeDoubleArray& params) const = 0;
  //! Appends `numSample` points uniform in parameter over the interval (an unbounded side is taken at
  //! 0 or 1).
  void getSamplePoints(int numSample, OdGePoint2dArray& points) const;
  //! The tight axis-aligned box of a bounded curve; unbounded curves give the default box.
  virtual OdGeBoundBlock2d orthoBoundBlock() const = 0;

 protected:
  OdGeCurve2d() = default;
  OdGeCurve2d(const OdGeCurve2d&) = default;
  OdGeCurve2d& operator=(const OdGeCurve2d&) = default;
};

using OdGeCurve2dPtrArray = OdArray<OdGeCurve2d*>;
