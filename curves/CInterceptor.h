// Tracks a sampled path against a straight line and reports where consecutive samples cross it, with
// the line parameter of the crossing interpolated between the two samples.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"

class CCurve;
class CLine;

class CInterceptor {
 public:
  // The line start + s * direction; `line` is the straight curve it describes, kept (not owned) for
  // the caller's refinement of crossings. *status (optional): kGeoZeroVector when |direction|^2 is below 1e-9.
  CInterceptor(const CCurve* line, const C3Point& start, const C3Point& direction, int32_t* status);
  // The straight curve's own line: its origin and direction (segments, rays and unbounded lines alike).
  CInterceptor(const CLine* line, int32_t* status);
  CInterceptor(const CInterceptor&) = default;
  CInterceptor& operator=(const CInterceptor&) = default;
  virtual ~CInterceptor();

  // Feeds the next sample. 1 when the path crossed the line since the previous sample, with the line
  // parameter of the crossing and the weight of the previous sample in it (the fraction of the chord
  // from the new sample back to the crossing); else 0 with both outputs 0. The first call only records.
  int32_t step(const C3Point& point, double* lineParameter, double* weight);

  const CCurve* line() const { return m_line; }

 private:
  const CCurve* m_line;
  C3Point m_start;
  C3Point m_direction;
  C3Point m_normal;  // z x direction: the line's normal in XY, scaled by its length
  double m_offset;   // normal . start
  C3Point m_previous;
  double m_previousValue = 0.0;
  double m_squaredLength;
  int32_t m_first = 1;
};
