// Line origin + t * direction over a parameter range that may be infinite (-1e30 .. 1e30) or any finite
// interval; the region code works on segments turned into such lines over [0, 1].
#pragma once

#include <cstdint>

#include "curves/CRay.h"

class CUnboundedLine : public CRay {
 public:
  // Range -1e30 .. 1e30.
  CUnboundedLine(const C3Point& origin, const C3Point& direction);
  // The segment's points over [0, 1]: origin its start, direction end - start.
  explicit CUnboundedLine(const CLine& segment);
  CUnboundedLine(const CUnboundedLine& other);
  ~CUnboundedLine() override;

  // ---- CCurve operations. ----
  CCurve* clone() const override;
  double startParam() const override;
  double endParam() const override;
  int32_t typeCode() const override;
  int32_t normalizeParam(double* t) const override;
  int32_t isDegenerate() const override;
  // The points at the two ends of the range.
  int32_t addToExtents(int32_t tight, int32_t skipStart, CExtents* extents, const CTransform* transform) const override;
  // Bounded: the segment's length; else 1e30 and 14.
  int32_t length(double* length) const override;
  // Bounded: the segment's term; else the sum becomes 1e30 and 14.
  int32_t addAreaIntegral(double* sum, const C3Point* normal) const override;
  // Bounded: the points at the ends; else rays clipped by the receiver along each unbounded side.
  int32_t tessellateRange(double from, double to, double tolerance, const CTransform* transform,
                          CCache* receiver) const override;
  // Sets [from, to] when to - 1e-9 > from, else -1.
  int32_t setInterval(double from, double to) override;
  // start = t when t <= end, else -1.
  int32_t setStartParam(double t) override;
  // end = t when t >= start, else -1.
  int32_t setEndParam(double t) override;
  // The interval rule (setInterval) of every curve.
  int32_t trim(double from, double to, CCurve** out) override;
  // Direction negated and [start, end] becomes [-end, -start]: the same points backwards.
  int32_t reverse() override;
  // visitCurve when bounded, else 0.
  int32_t acceptVisitor(CCurveVisitor* visitor) override;
  // visitSegment with a temporary segment between the ends, or visitUnboundedLine when unbounded.
  int32_t acceptKindVisitor(CCurveVisitor* visitor) override;
  // The points at the range's ends; kGeoNothingToDo for an infinite end.
  int32_t getStartPoint(C3Point* point) const override;
  int32_t getEndPoint(C3Point* point) const override;
  // Bounded: as its segment; else count 0 and kGeoNothingToDo.
  int32_t getBulgeVertices(CPointArray* vertices, CRealArray* bulges, int32_t* count) const override;
  // A new unbounded line through the projected origin along the projected unit direction.
  CCurve* projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const override;

  // ---- Straight-curve operations. ----
  // Each finite end written; kGeoOk when the end is finite, else kGeoNothingToDo.
  int32_t getEndPoints(C3Point* start, C3Point* end) const override;
  // 1 when the range is 1e-6 or shorter.
  int32_t isZeroLength() const override;

 private:
  double m_startParam;
  double m_endParam;
};
