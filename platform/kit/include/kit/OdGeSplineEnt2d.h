// OdGeSplineEnt2d: the spline curves' common face (definition counts and end points).
#pragma once

#include "kit/OdGeCurve2d.h"

class KVKITCORE_API OdGeSplineEnt2d : public OdGeCurve2d {
 public:
  ~OdGeSplineEnt2d() override;

  bool isKindOf(OdGe::EntityId id) const override;

  virtual int degree() const = 0;
  virtual int numControlPoints() const = 0;
  //! Out of range throws OdError(eInvalidIndex).
  virtual OdGePoint2d controlPointAt(int index) const = 0;
  virtual int numKnots() const = 0;
  //! Out of range throws OdError(eInvalidIndex).
  virtual double knotAt(int index) const = 0;

  //! The interval's bounds and the points there (0 and the origin for a curve without data).
  double startParam() const;
  double endParam() const;
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;

 protected:
  OdGeSplineEnt2d() = default;
  OdGeSplineEnt2d(const OdGeSplineEnt2d&) = default;
  OdGeSplineEnt2d& operator=(const OdGeSplineEnt2d&) = default;
};
