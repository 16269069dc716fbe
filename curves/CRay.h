// Half-line origin + t * direction for t in [0, 1e30). The direction is not normalised. It reuses the
// segment's two point fields as origin and direction.
#pragma once

#include <cstdint>

#include "curves/CLine.h"

class CRay : public CLine {
 public:
  CRay(const C3Point& origin, const C3Point& direction);
  CRay(const CRay& other);
  ~CRay() override;

  // ---- CCurve operations. ----
  CCurve* clone() const override;
  double endParam() const override;
  // kGeoInvalidArgument for |t| >= 1e30.
  int32_t evaluateDerivatives(double t, int32_t n, C3Point* out) const override;
  int32_t evaluateTangent(double t, C3Point* point, C3Point* derivative) const override;
  int32_t evaluatePoint(double t, C3Point* point) const override;
  int32_t typeCode() const override;
  // 1 for every t >= 0, which is left as it is.
  int32_t normalizeParam(double* t) const override;
  int32_t isDegenerate() const override;
  // The origin (unless skipped) and the point at 1e30.
  int32_t addToExtents(int32_t tight, int32_t skipStart, CExtents* extents, const CTransform* transform) const override;
  // The origin (unless skipped) and origin + direction.
  int32_t addToTightExtents(int32_t skipStart, CExtents* extents, const CTransform* transform) const override;
  // No finite length: -1.
  int32_t length(double* length) const override;
  int32_t addAreaIntegral(double* sum, const C3Point* normal) const override;
  // The origin (unless skipped), then the ray clipped by the receiver; a finite range: the segment rule.
  int32_t tessellateRange(double from, double to, double tolerance, const CTransform* transform,
                          CCache* receiver) const override;
  // The far end of a ray cannot move: -1.
  int32_t setEndParam(double t) override;
  // Only an infinite end is kept: the origin moves to the point at from. A finite end: kGeoNotSupported, null.
  int32_t trim(double from, double to, CCurve** out) override;
  // Origin as a point, direction as a vector.
  int32_t transformBy(const CTransform& transform) override;
  int32_t reverse() override;
  // The packed format holds segments only: nothing is written for a ray.
  int32_t pack(uint8_t** cursor) const override;
  int32_t packedSize() const override;
  // The origin moves.
  int32_t translateBy(const C3Point& vector) override;
  int32_t acceptVisitor(CCurveVisitor* visitor) override;
  int32_t acceptKindVisitor(CCurveVisitor* visitor) override;
  // The origin; the end point does not exist (kGeoNothingToDo).
  int32_t getStartPoint(C3Point* point) const override;
  int32_t getEndPoint(C3Point* point) const override;
  // No vertices of a polyline trace a ray: count 0, 14.
  int32_t getBulgeVertices(CPointArray* vertices, CRealArray* bulges, int32_t* count) const override;
  // The ray itself as the only piece.
  int32_t nextPiece(int32_t* count, CCurve** piece) override;
  int32_t joinWith(const CCurve& other) override;
  CCurve* projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const override;
  int32_t sampleByParam(int32_t n, CPointArray* points, CRealArray* params) const override;
  int32_t sampleByDistance(int32_t n, CPointArray* points, CRealArray* params) const override;

  // ---- Straight-curve operations. ----
  // The stored direction, not normalised.
  C3Point unitDirection() const override;
  // The origin into start; kGeoNothingToDo (end untouched).
  int32_t getEndPoints(C3Point* start, C3Point* end) const override;
  C3Point direction() const override;
  // direction = point - origin.
  void setEndPointTo(const C3Point& point) override;
  int32_t isZeroLength() const override;
  // Point origin + t * direction, the direction as stored and 0; kGeoInvalidArgument for |t| >= 1e30.
  virtual int32_t evaluateRay(double t, C3Point* point, C3Point* direction, double* zero) const;

 protected:
  // The unbounded rule of tessellation: from the point at `from` along `direction`.
  int32_t tessellateRay(double from, const C3Point& direction, const CTransform* transform, CCache* receiver) const;
};
