// The curve at a constant signed distance from a base curve, measured in the plane perpendicular to a
// fixed normal (z by default): positive distances lie to the left of the direction of travel. It
// evaluates the base curve and moves sideways, so it serves every curve kind without approximation.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CCurve.h"

class COffsetCurve : public CCurve {
 public:
  // The base curve is not owned and must outlive the offset curve; a null normal is the z axis.
  COffsetCurve(const CCurve* base, double distance, const C3Point* normal);
  COffsetCurve(const COffsetCurve& other);
  ~COffsetCurve() override;

  CCurve* clone() const override;
  double startParam() const override;
  double endParam() const override;
  double period() const override;
  // Curvature kappa / (1 - kappa d); +-1e30 (speed 0) at a cusp; a reversed tangent past it.
  int32_t evaluateCurvature(double t, C3Point* point, C3Point* tangent, double* curvature, double* speed,
                            const C3Point* normal) const override;
  // kGeoZeroVector where the base curve is stationary.
  int32_t evaluateTangent(double t, C3Point* point, C3Point* derivative) const override;
  int32_t evaluatePoint(double t, C3Point* point) const override;
  int32_t typeCode() const override;
  int32_t isPlanar() const override;
  int32_t getSampleParams(CRealArray* params, const double* from, const double* to) const override;
  // kGeoInvalidArgument when to < from.
  int32_t setInterval(double from, double to) override;
  // kGeoInvalidArgument unless the start stays below the end.
  int32_t setStartParam(double t) override;
  int32_t setEndParam(double t) override;

  const CCurve* base() const { return m_base; }
  double distance() const { return m_distance; }

 private:
  const CCurve* m_base;
  double m_distance;
  C3Point m_normal;
  double m_start;
  double m_end;
};
