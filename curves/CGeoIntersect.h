// Intersections of two curves. These free functions are the entry points that the curve defaults
// (self-intersections, intersectWith) and the curve-pair classes use; intersectCurves hands each pair
// to the pair class of its kinds (CCurvePair::create), which answers in closed form where it can.
#pragma once

#include <cstdint>

class CCurve;
class CRealArray;

// Appends (t1, t2), exchanged first when `swapped` is set, unless list 1 already holds a value within
// 1e-6 of the first or list 2 one within 1e-6 of the second (then 0 and nothing added). Returns 0 or
// the first failing append status.
int32_t addIntersection(double t1, double t2, int32_t swapped, CRealArray* list1, CRealArray* list2);

// One distance solve (CCurvesDistance) from the seeds. 0 only when the solve converged, the curves
// cross rather than touch there (C2CurveSolver::isTangent), the points lie within the tolerance
// (raised to 1e-9 when smaller) and both parameters lie on their curves; else kGeoNothingToDo or the solve's own
// failure status.
int32_t solveIntersectionOnce(const CCurve* first, const CCurve* second, double seed1, double seed2, double* t1,
                              double* t2, double tolerance);

// Clears both lists and fills them with the parameters where a meets b (entry i of each belonging
// together): the pair's own intersection (generic: kGeoNotSupported when the seed pairs exceed 8000), then
// the end points of a on b (unless a is a segment) and of b on a (unless b is a segment). The first
// failing status is returned; results found before it stay in the lists.
int32_t intersectCurves(const CCurve& a, const CCurve& b, CRealArray* listA, CRealArray* listB, double tolerance);
