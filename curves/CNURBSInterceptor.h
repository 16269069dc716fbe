// Probes that walk a NURBS curve against a straight curve: each chord between walked samples that
// crosses the line seeds an exact intersection solve. The counter keeps the distinct positive line
// parameters (ray crossings); the nearest intercept keeps the four extremes `intersectWith` reports.
#pragma once

#include <cstdint>

#include "curves/CInterceptor.h"
#include "curves/CProber.h"
#include "curves/CRealArray.h"

class CLine;
class CNURBS;

class CNURBSInterceptor : public CProber, public CInterceptor {
 public:
  // Neither curve is owned. *status kGeoZeroVector for a line without direction.
  CNURBSInterceptor(const CNURBS* curve, const CLine* line, int32_t* status);
  ~CNURBSInterceptor() override;
  int32_t probe(double x, double y, double z, double weight, double param) override;
  // A refined crossing, given by its parameter on the line.
  virtual int32_t onIntercept(double lineParam) = 0;

 private:
  const CNURBS* m_curve;
  double m_previousParam = 0.0;
};

class CNURBSInterceptsCounter : public CNURBSInterceptor {
 public:
  CNURBSInterceptsCounter(const CNURBS* curve, const CLine* line, int32_t* status);
  ~CNURBSInterceptsCounter() override;
  // Keeps parameters beyond 1e-9 that are not within 1e-9 of one already kept.
  int32_t onIntercept(double lineParam) override;
  const CRealArray& params() const { return m_params; }

 private:
  CRealArray m_params;
};

class CNearestIntercept : public CNURBSInterceptor {
 public:
  // The outputs are optional and keep their values unless a crossing improves them; with keepZero an
  // output already at 0 stays there.
  CNearestIntercept(const CNURBS* curve, const CLine* line, int32_t keepZero, double* nearestAhead,
                    double* farthestAhead, double* nearestBehind, double* farthestBehind, int32_t* status);
  ~CNearestIntercept() override;
  int32_t onIntercept(double lineParam) override;

 private:
  bool isOpen(const double* out) const;

  int32_t m_keepZero;
  double* m_nearestAhead;
  double* m_farthestAhead;
  double* m_nearestBehind;
  double* m_farthestBehind;
};
