// Elliptical (or circular) arc C + U cos t + V sin t over an angle interval. U and V are a conjugate pair
// (an affine map leaves them so); makeAxesPerpendicular turns them into the two semi-axes. A circle has
// perpendicular axes of equal length, which several operations answer in closed form.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CCurve.h"

class C3Vector;

class CEllipArc : public CCurve {
 public:
  // A zeroed arc: centre and axes (0, 0, 0), interval [0, 0].
  CEllipArc();
  // Semi-axes a and b, the first rotated by `rotation` in XY; the full interval [0, 2 pi]. *status kGeoOk.
  CEllipArc(const C3Point& centre, double a, double b, double rotation, int32_t* status);
  CEllipArc(const C3Point& centre, const C3Point& firstAxis, const C3Point& secondAxis, double start, double end);
  // A full circle in XY; *status kGeoNotSupported (and a zeroed arc) for |radius| <= 1e-6.
  CEllipArc(const C3Point& centre, double radius, int32_t* status);
  // A circular arc in XY over [start, start + sweep]; a negative sweep gives a clockwise arc with an
  // increasing interval. *status kGeoTooSmall (and a zeroed arc) for |radius| <= 1e-6.
  CEllipArc(double radius, const C3Point& centre, double startAngle, double sweep, int32_t* status);
  // The arc of a polyline segment from p0 to p1 with bulge tan(sweep / 4), counter-clockwise about the
  // normal (z for null) when positive; angle 0 is p0. *status kGeoInvalidArgument (and a zeroed arc) for a sweep below
  // 1e-9 or above 2 pi - 1e-9.
  CEllipArc(const C3Point& p0, const C3Point& p1, double bulge, int32_t* status, const C3Point* normal);
  CEllipArc(const CEllipArc& other);
  ~CEllipArc() override;

  // ---- CCurve operations. ----
  CCurve* clone() const override;
  double startParam() const override;
  double endParam() const override;
  double period() const override;
  // Angles with |t| <= 1000 are reduced by whole turns; a larger one is replaced by 0 (status kGeoNotSupported, the
  // point at angle 0 still written).
  int32_t evaluateDerivatives(double t, int32_t n, C3Point* out) const override;
  int32_t evaluateTangent(double t, C3Point* point, C3Point* derivative) const override;
  int32_t evaluatePoint(double t, C3Point* point) const override;
  int32_t typeCode() const override;
  int32_t cost() const override;
  int32_t isPlanar() const override;
  int32_t canTransformInPlace() const override;
  // End points and the extremes of every coordinate that lie on the arc.
  int32_t addToExtents(int32_t tight, int32_t skipStart, CExtents* extents, const CTransform* transform) const override;
  // Closed form for circular arcs, the incomplete elliptic integral otherwise.
  int32_t length(double* length) const override;
  // The exact integral of (P x P') . n.
  int32_t addAreaIntegral(double* sum, const C3Point* normal) const override;
  // Closed form for circles; otherwise the nearest of the ends and the stationary angles on the arc.
  int32_t closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance, double tolerance,
                         double excluded) const override;
  int32_t hitTest(const C3Point& point, const C3Point& viewDirection, double tolerance, double* param) const override;
  // Equal angle steps whose chords stay within the tolerance of the larger axis's circle.
  int32_t tessellateRange(double from, double to, double tolerance, const CTransform* transform,
                          CCache* receiver) const override;
  int32_t isClosed() const override;
  // [from, to] when to - 1e-6 > from, else -1.
  int32_t setInterval(double from, double to) override;
  int32_t setStartParam(double t) override;
  int32_t setEndParam(double t) override;
  // Circular arcs: a linear map; otherwise the arc-length map.
  int32_t reparametrize(double from, double to, CMappedCurve** out) const override;
  // Cubic knots at equal angle steps of about 64 tolerances of arc each; when that would overflow the
  // knot vector, the step a cubic needs for the tolerance (kGeoTooManyKnots when even that does not fit).
  int32_t approximateByNURBS(double tolerance, CKnots** out) const override;
  // Centre as a point, axes as vectors, then the axes made perpendicular (keeping every point).
  int32_t transformBy(const CTransform& transform) override;
  int32_t reverse() override;
  int32_t getSelfIntersections(CRealArray* params, double tolerance) const override;
  int32_t getPlanarSelfIntersections(CRealArray* params, double tolerance, const C3Point& direction,
                                     const C3Point* point) const override;
  int32_t translateBy(const C3Point& vector) override;
  // A clone.
  int32_t toNURBS(double tolerance, CCurve** out) const override;
  // Circular arcs: a concentric copy; kGeoZeroVector for a zero radius, kGeoOffsetFailure when the offset would pass
  // the centre.
  int32_t getOffsetCurve(double distance, CCurve** out, const C3Point* normal) const override;
  int32_t acceptVisitor(CCurveVisitor* visitor) override;
  int32_t acceptKindVisitor(CCurveVisitor* visitor) override;
  int32_t checkOffsetDistance(double distance, int32_t reserved1, int32_t reserved2,
                              const C3Point* normal) const override;
  int32_t paramOfTangentThroughPoint(const C3Point& point, double seed, double* param) const override;
  // The foot of a perpendicular from the point, nearest to nearPoint (by angle) or to the point.
  int32_t perpendicularFrom(const C3Point& point, const C3Point* nearPoint, C3Point* foot,
                            double* param) const override;
  int32_t countRayCrossings(const CRay& ray, int32_t* count) const override;
  // Circular arcs only: the start point (and the midpoint of an almost full circle) with their bulges.
  int32_t getBulgeVertices(CPointArray* vertices, CRealArray* bulges, int32_t* count) const override;
  CCurve* projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const override;
  int32_t distanceAtParam(double t, double* distance) const override;
  int32_t paramAtDistance(double distance, double* param) const override;

  // ---- Arc members. ----
  // Angles negated and V negated: the same points with the opposite sign of parameter.
  void flipParameters();
  // U becomes V and V becomes -U; an open arc's angles drop by pi / 2 so its points stay. Returns 1.
  int32_t quarterTurnAxes();
  // atan2(w . V, w . U) with w = point - centre; kGeoNotSupported when both are within 1e-9 of 0.
  int32_t angleOfPoint(const C3Point& point, double* angle) const;
  // The unit normal U x V; kGeoZeroVector when the axes are parallel.
  int32_t normalFrame(C3Vector* normal) const;
  // Replaces U, V by the principal semi-axes; *angle receives the shift theta0 by which the caller
  // lowers the interval to keep every point. 1 when changed, 0 (angle 0) when already perpendicular.
  int32_t makeAxesPerpendicular(double* angle);
  // 1 when the other arc lies in this arc's plane (within 1e-6).
  int32_t isCoplanarWith(const CEllipArc& other) const;
  int32_t isInXYPlane() const;
  // The interval spans 2 pi within 1e-9.
  bool isFullEllipse() const;
  // Axes of equal length (within 1e-6) and perpendicular; *radius (optional) the larger length.
  bool isCircular(double* radius) const;
  double majorRadius() const;

  const C3Point& centre() const { return m_centre; }
  const C3Point& firstAxis() const { return m_u; }
  const C3Point& secondAxis() const { return m_v; }

 protected:
  double m_start = 0.0;
  double m_end = 0.0;
  C3Point m_centre;
  C3Point m_u;
  C3Point m_v;
};
