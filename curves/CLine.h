// Straight segment between two points, parameter range [0, 1]. The base of the ray and of the unbounded
// line, which reuse its two point fields as origin and direction, so the line operations below are
// written in terms of originRef() and direction() wherever the two kinds share a rule.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CCurve.h"

class CUnboundedLine;

class CLine : public CCurve {
 public:
  // Both points (0, 0, 0).
  CLine();
  CLine(const C3Point& start, const C3Point& end);
  CLine(const CLine& other);
  // The segment between the line's end points; *status kGeoNothingToDo (and the missing point (0, 0, 0)) when
  // either end is infinite, else 0.
  CLine(const CUnboundedLine& line, int32_t* status);
  ~CLine() override;

  // ---- CCurve operations. ----
  CCurve* clone() const override;
  double startParam() const override;
  double endParam() const override;
  double period() const override;
  // Point (1 - t) start + t end, first derivative end - start, higher derivatives zero.
  int32_t evaluateDerivatives(double t, int32_t n, C3Point* out) const override;
  int32_t evaluateTangent(double t, C3Point* point, C3Point* derivative) const override;
  int32_t evaluatePoint(double t, C3Point* point) const override;
  int32_t typeCode() const override;
  int32_t cost() const override;
  int32_t canTransformInPlace() const override;
  // 1 when the points lie closer than 1e-9.
  int32_t isDegenerate() const override;
  // -1 replaces the first point field, anything else the second.
  int32_t setEndpoint(int32_t which, const C3Point& point) override;
  int32_t addToExtents(int32_t tight, int32_t skipStart, CExtents* extents, const CTransform* transform) const override;
  int32_t length(double* length) const override;
  int32_t addAreaIntegral(double* sum, const C3Point* normal) const override;
  // The foot of the perpendicular (kGeoNothingToDo when it lies off the curve or within 1e-6 of `excluded`). The
  // segment's ends are found by closestPointWithEnds.
  int32_t closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance, double tolerance,
                         double excluded) const override;
  int32_t hitTest(const C3Point& point, const C3Point& viewDirection, double tolerance, double* param) const override;
  // The two end points of [from, to] (the first unless the receiver skips it).
  int32_t tessellateRange(double from, double to, double tolerance, const CTransform* transform,
                          CCache* receiver) const override;
  // The single seed 0.
  int32_t getSampleParams(CRealArray* params, const double* from, const double* to) const override;
  // The start moves to the point at t.
  int32_t setStartParam(double t) override;
  // The end moves to the point at t.
  int32_t setEndParam(double t) override;
  // kGeoInvalidArgument (null) for to < from; else the segment becomes the part between the points at from and to.
  int32_t trim(double from, double to, CCurve** out) override;
  // Linear map from [0, |direction| (to - from)] onto [from, to].
  int32_t reparametrize(double from, double to, CMappedCurve** out) const override;
  // kGeoNotSupported unless the transform is affine; points mapped as points.
  int32_t transformBy(const CTransform& transform) override;
  int32_t reverse() override;
  // None: 0.
  int32_t getSelfIntersections(CRealArray* params, double tolerance) const override;
  int32_t getPlanarSelfIntersections(CRealArray* params, double tolerance, const C3Point& direction,
                                     const C3Point* point) const override;
  // Type code 0 (int32), then start and end: 52 bytes.
  int32_t pack(uint8_t** cursor) const override;
  int32_t packedSize() const override;
  int32_t translateBy(const C3Point& vector) override;
  // A clone.
  int32_t toNURBS(double tolerance, CCurve** out) const override;
  // A clone moved by normal x (distance * unit direction); kGeoZeroVector for a direction of 1e-6 or less.
  int32_t getOffsetCurve(double distance, CCurve** out, const C3Point* normal) const override;
  int32_t acceptVisitor(CCurveVisitor* visitor) override;
  int32_t acceptKindVisitor(CCurveVisitor* visitor) override;
  // 1 for a horizontal line; without an object, also for a vertical line at x = 0 or at x.
  int32_t isHorizontalOrBorder(const CGeoObject* object, double x) const override;
  // Any distance is valid: 0.
  int32_t checkOffsetDistance(double distance, int32_t reserved1, int32_t reserved2,
                              const C3Point* normal) const override;
  int32_t getStartPoint(C3Point* point) const override;
  int32_t getEndPoint(C3Point* point) const override;
  // The foot of the perpendicular from the point, as a curve parameter; kGeoNothingToDo when it lies off the curve.
  int32_t perpendicularFrom(const C3Point& point, const C3Point* nearPoint, C3Point* foot,
                            double* param) const override;
  int32_t countRayCrossings(const CRay& ray, int32_t* count) const override;
  // One vertex (the start point) with bulge 0; count 0 when the points agree within 1e-6.
  int32_t getBulgeVertices(CPointArray* vertices, CRealArray* bulges, int32_t* count) const override;
  // Hands out a new CUnboundedLine over [0, 1] tracing the same points and deletes this segment.
  int32_t nextPiece(int32_t* count, CCurve** piece) override;
  // Extends this segment to the end of a following collinear, equally directed straight curve.
  int32_t joinWith(const CCurve& other) override;
  CCurve* projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const override;
  int32_t lengthBetween(double from, double to, double* length) const override;
  // kGeoNotSupported unless the distance lies strictly inside the curve.
  int32_t pointAtDistance(double distance, double* param, C3Point* point) const override;
  // t snapped onto the interval's ends (library tolerance); kGeoNotSupported outside it.
  int32_t distanceAtParam(double t, double* distance) const override;
  int32_t paramAtDistance(double distance, double* param) const override;

  // ---- Straight-curve operations. ----
  virtual void setStartPoint(const C3Point& point);
  // The first point field: the start, or a ray's origin.
  virtual const C3Point* originRef() const;
  // The direction normalised ((1, 0, 0) when too short); rays answer the stored direction.
  virtual C3Point unitDirection() const;
  virtual int32_t getEndPoints(C3Point* start, C3Point* end) const;
  // The parameter's derivative: end - start, or a ray's stored direction.
  virtual C3Point direction() const;
  virtual void setOrigin(const C3Point& point);
  // The curve is made to pass through the point at parameter 1.
  virtual void setEndPointTo(const C3Point& point);
  // Point at t, unit direction (kGeoZeroVector when too short) and a third output that is always 0.
  virtual int32_t evaluateWithDirection(double t, C3Point* point, C3Point* unit, double* zero) const;
  // z of both point fields set to 0; returns 1.
  virtual int32_t flattenToXY();
  virtual int32_t isZeroLength() const;

  const C3Point& startPoint() const { return m_start; }
  const C3Point& endPoint() const { return m_end; }

 protected:
  // The segment rule of tessellation: the points at from (unless skipped) and to.
  int32_t tessellateSegment(double from, double to, const CTransform* transform, CCache* receiver) const;
  // Projection of the two point fields along the direction (or the plane's negated normal).
  int32_t projectPoint(const CPlane& plane, const C3Point* direction, bool keepPlaneCoordinates, const C3Point& point,
                       C3Point* out) const;

  C3Point m_start;  // the origin of rays and unbounded lines
  C3Point m_end;    // the direction of rays and unbounded lines
};
