// MyGePolyline2dCurveSeg: one segment of a bulged polyline as a curve-library line or circular arc,
// parametrised from 0 at the segment's first vertex to its span at the second. Private.
#pragma once

#include "curves/C3Point.h"
#include "curves/CCurve.h"

#include <cstdint>
#include <memory>

class MyGePolyline2dCurveSeg {
 public:
  //! `reversed`: the inner curve runs from the second vertex to the first.
  MyGePolyline2dCurveSeg(std::unique_ptr<CCurve> inner, bool reversed) noexcept
      : m_inner(std::move(inner)), m_reversed(reversed) {}
  virtual ~MyGePolyline2dCurveSeg();

  double startParam() const noexcept { return 0.0; }
  //! The span: the inner curve's end parameter minus its start parameter.
  double endParam() const noexcept { return m_inner->endParam() - m_inner->startParam(); }
  int32_t evaluateTangent(double u, C3Point* point, C3Point* derivative) const;
  int32_t evaluatePoint(double u, C3Point* point) const;
  int32_t closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance, double tolerance,
                         double excluded) const;
  int32_t distanceAtParam(double u, double* distance) const;
  int32_t length(double* length) const { return m_inner->length(length); }
  int32_t paramAtDistance(double distance, double* param) const;

  const CCurve& inner() const noexcept { return *m_inner; }
  bool reversed() const noexcept { return m_reversed; }

 private:
  //! The inner parameter of the local parameter u.
  double innerParam(double u) const noexcept;
  //! The local parameter of the inner parameter p.
  double localParam(double p) const noexcept;

  std::unique_ptr<CCurve> m_inner;
  bool m_reversed;
};
