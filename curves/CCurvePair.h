// A pair of curves asked about together (crossings, overlap, fillet contact). The factory picks the
// class from the two type codes so that lines, line and arc, and two arcs are answered in closed form,
// two NURBS curves and a segment or arc with a NURBS curve by Bezier subdivision (a ray or unbounded line
// clipped to the NURBS curve's box first), composite curves piece by piece, and everything else by seeded
// two-curve solves. Results are two parameter lists, always in the caller's curve order (the swapped flag
// undoes the factory's ordering).
#pragma once

#include <cstdint>
#include <vector>

#include "curves/C3Point.h"

class CCurve;
struct CBezierSpan;
class CRealArray;

class CCurvePair {
 public:
  // Neither curve is owned.
  CCurvePair(const CCurve* first, const CCurve* second, int32_t swapped);
  CCurvePair(const CCurvePair&) = delete;
  CCurvePair& operator=(const CCurvePair&) = delete;
  virtual ~CCurvePair();

  // Where a fillet of the radius between the end of curve 1 and the start of curve 2 touches them,
  // within the last fraction1 of curve 1 and the first fraction2 of curve 2. 0 (radius possibly
  // reduced), kGeoNothingToDo when it does not fit after three halvings, kGeoNotSupported for a fraction outside (1e-6,
  // 1].
  virtual int32_t blendParams(double fraction1, double fraction2, double* radius, double* t1, double* t2) const;
  // All crossings (both lists cleared first). kGeoNotSupported when the seed pairs exceed 8000.
  virtual int32_t intersect(CRealArray* list1, CRealArray* list2, double tolerance) const;
  // The Bezier pieces of one of the pair's curves when intersect has formed them, else null (end-point
  // contacts use them to rule out most points before a closest-point search).
  virtual const std::vector<CBezierSpan>* spansOf(const CCurve* curve) const;
  // True when intersect has found the curves further apart than its tolerance (so no end point of one
  // lies within it of the other); false when it cannot tell.
  virtual bool curvesApart() const;
  // Crossings as seen along the normal.
  virtual int32_t intersectProjected(const C3Point& normal, CRealArray* list1, CRealArray* list2,
                                     double tolerance) const;

  // The pair for two curves (the caller deletes it); exchanges them into code order when allowed.
  // kGeoOutOfMemory when memory runs out, else kGeoOk.
  static int32_t create(const CCurve* a, const CCurve* b, bool allowSwap, CCurvePair** out);

  const CCurve* first() const { return m_first; }
  const CCurve* second() const { return m_second; }
  int32_t swapped() const { return m_swapped; }

 protected:
  // The generic seeded search, also the fall-back of the closed-form pairs.
  int32_t intersectBySeeds(CRealArray* list1, CRealArray* list2, double tolerance) const;

  const CCurve* m_first;
  const CCurve* m_second;
  int32_t m_swapped;
};

// One distance solve on the pair's curves: 0 only for a crossing (not a touch) within the tolerance
// whose parameters both lie on their curves; else kGeoNothingToDo or the solve's status.
int32_t solveIntersection(const CCurvePair& pair, double seed1, double seed2, double* t1, double* t2, double tolerance);
int32_t intersectProjectedCurves(const CCurve& a, const CCurve& b, const C3Point& normal, CRealArray* listA,
                                 CRealArray* listB, double tolerance);
// *overlap 1 when three random interior points of one curve lie within the tolerance of the other.
int32_t curvesOverlap(const CCurve& a, const CCurve& b, double tolerance, int32_t* overlap);
