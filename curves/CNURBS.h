// Non-uniform rational B-spline of degree 1 to 9: the free-form curve of the library and the common
// target of conversion. Knots and control points share one wrapped layout (one knot per control point,
// extended periodically), so clamped and periodic curves are the same class. A rational curve stores
// its control points weighted (w * P) beside the weights.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CCurve.h"

class CControlPoints;
class CKnots;
class CProber;
class CRealArray;

class CNURBS : public CCurve {
 public:
  CNURBS();
  // Deep copy. *status kGeoOutOfMemory (and an empty curve) when memory runs out.
  CNURBS(const CNURBS& other, int32_t* status);
  // Takes ownership of all three (weights may be null). *status: kGeoInvalidArgument for missing knots or points, else
  // the status of validate (an empty curve on failure).
  CNURBS(CKnots* knots, CControlPoints* points, CRealArray* weights, int32_t* status);
  CNURBS(CKnots* knots, CControlPoints* points, int32_t* status);
  // Pieces keep an explicit interval and period; the arrays are adopted as they are.
  CNURBS(CKnots* knots, CControlPoints* points, CRealArray* weights, double start, double end, double period,
         int32_t* status);
  // The cubic approximation of a bounded curve within the tolerance (what toNURBS hands out).
  CNURBS(const CCurve& curve, double tolerance, int32_t* status);
  ~CNURBS() override;

  // kGeoInvalidKnots for mismatched counts, an invalid knot vector or a weight below 1e-9. Equal weights are dropped
  // (the points divided by the common weight first, so the curve keeps its shape).
  int32_t validate();
  void clear();

  double weightAt(int32_t i) const;
  int32_t setWeightAt(int32_t i, double w);
  // The Euclidean control point (stored point / weight).
  C3Point controlPointAt(int32_t i) const;
  // Stores point * weight (the current weight at i when none is given).
  void setControlPointAt(int32_t i, const C3Point& point, const double* weight = nullptr);
  int32_t degree() const;
  int32_t controlPointCount() const;
  const CKnots* knots() const { return m_knots; }
  const CControlPoints* controlPoints() const { return m_points; }
  const CRealArray* weights() const { return m_weights; }

  // ---- CCurve operations. ----
  CCurve* clone() const override;
  double startParam() const override;
  double endParam() const override;
  double period() const override;
  // kGeoNotSupported for more than two derivatives.
  int32_t evaluateDerivatives(double t, int32_t n, C3Point* out) const override;
  int32_t evaluateTangent(double t, C3Point* point, C3Point* derivative) const override;
  int32_t evaluatePoint(double t, C3Point* point) const override;
  int32_t typeCode() const override;
  int32_t cost() const override;
  int32_t isPlanar() const override;
  int32_t canTransformInPlace() const override;
  int32_t isRational() const override;
  // Homogeneous point and weight by de Boor's algorithm.
  int32_t evaluateWeighted(double t, C3Point* point, double* weight) const override;
  // Replaces the first (-1) or last control point by the Euclidean point, keeping its weight.
  int32_t setEndpoint(int32_t which, const C3Point& point) override;
  // The control polygon's box, refined at the curve's extremes when tight.
  int32_t addToExtents(int32_t tight, int32_t skipStart, CExtents* extents, const CTransform* transform) const override;
  int32_t closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance, double tolerance,
                         double excluded) const override;
  int32_t isPointOn(const C3Point& point, double tolerance) const override;
  // Forward differences over the knot intervals.
  int32_t tessellateRange(double from, double to, double tolerance, const CTransform* transform,
                          CCache* receiver) const override;
  int32_t isClosed() const override;
  // The interior points dividing each knot interval into degree + 1 parts; an open curve asked about a
  // range past its knots is also seeded there (half a knot range beyond, and at the end knot).
  int32_t getSampleParams(CRealArray* params, const double* from, const double* to) const override;
  // kGeoNotSupported unless to - 1e-6 > from; the knots are not touched.
  int32_t setInterval(double from, double to) override;
  int32_t setStartParam(double t) override;
  int32_t setEndParam(double t) override;
  // Consumes this curve on success (the output receives the trimmed curve); kGeoNotSupported for a range outside.
  int32_t trim(double from, double to, CCurve** out) override;
  int32_t getBreakParams(int32_t kind, CRealArray** out) const override;
  int32_t reparametrize(double from, double to, CMappedCurve** out) const override;
  int32_t nextCornerParam(double t, double* param) const override;
  int32_t transformBy(const CTransform& transform) override;
  int32_t reverse() override;
  int32_t getSelfIntersections(CRealArray* params, double tolerance) const override;
  int32_t integrate(const CRealFunction& f, double from, double to, double* value) const override;
  int32_t pack(uint8_t** cursor) const override;
  int32_t packedSize() const override;
  int32_t translateBy(const C3Point& vector) override;
  int32_t toNURBS(double tolerance, CCurve** out) const override;
  int32_t acceptVisitor(CCurveVisitor* visitor) override;
  int32_t acceptKindVisitor(CCurveVisitor* visitor) override;
  int32_t checkOffsetDistance(double distance, int32_t reserved1, int32_t reserved2,
                              const C3Point* normal) const override;
  int32_t perpendicularFrom(const C3Point& point, const C3Point* nearPoint, C3Point* foot,
                            double* param) const override;
  // Straight curves only (others take the default): a walk of the curve probed against the line.
  int32_t intersectWith(const CCurve& other, int32_t keepZero, double* nearestAhead, double* farthestAhead,
                        double* nearestBehind, double* farthestBehind) const override;
  int32_t countRayCrossings(const CRay& ray, int32_t* count) const override;
  int32_t nextPiece(int32_t* count, CCurve** piece) override;
  CCurve* projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const override;

  // ---- NURBS members. ----
  // Raises the multiplicity of t to degree - r; *index the knot index after the run, *inserted the copies.
  int32_t insertKnot(double t, int32_t r, int32_t* index, int32_t* inserted);
  void swapContents(CNURBS& other);
  int32_t resetFields();
  // which: -1 first part only, 1 second only, 2 both. Parts belong to the caller. The first part runs
  // from the first knot to t, the second from t to the last knot; a periodic curve is opened at its
  // first knot (t taken round by whole periods), so both parts are open curves.
  int32_t splitAt(double t, int32_t which, CNURBS** first, CNURBS** second) const;
  // Sets control points a .. a+m-1 so that the curve interpolates `source` at their Greville abscissae.
  int32_t fitToCurve(const CCurve& source, int32_t a, int32_t m);

  // The walk used by ray crossings and line intersections: every sample (homogeneous point, weight,
  // parameter) goes to the prober; a nonzero return stops the walk with that status.
  int32_t walk(CProber* prober) const;

 private:
  // One inserted knot (Boehm); a periodic curve whose window wraps is renumbered first.
  int32_t insertOneKnot(double u);
  int32_t rotateStorage(int32_t shift);
  // The periodic curve over [t, t + period] as a new clamped curve (the caller owns it).
  int32_t openAt(double t, CNURBS** out) const;
  int32_t findSpan(double t, int32_t* span) const;
  double storedWeight(int32_t i) const;

  double m_start = 0.0;
  double m_end = 0.0;
  double m_period = 0.0;
  int32_t m_coplanar = 1;
  CKnots* m_knots = nullptr;
  CControlPoints* m_points = nullptr;
  CRealArray* m_weights = nullptr;
};
