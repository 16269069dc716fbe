// Visitor over curve kinds (CCurve::acceptVisitor and acceptKindVisitor). Every visit answers kGeoNotSupported unless
// the caller's visitor overrides it. Curves passed to a visit may be temporaries: a visitor must not
// keep them.
#pragma once

#include <cstdint>

class CCurve;
class CEllipArc;
class CEllipse;
class CLine;
class CNURBS;
class CUnboundedLine;

class CCurveVisitor {
 public:
  CCurveVisitor() = default;
  CCurveVisitor(const CCurveVisitor&) = default;
  CCurveVisitor& operator=(const CCurveVisitor&) = default;
  virtual ~CCurveVisitor();

  virtual int32_t visitCurve(CCurve* curve);
  virtual int32_t visitNURBS(CNURBS* curve);
  virtual int32_t visitSegment(CLine* segment);
  virtual int32_t visitUnboundedLine(CUnboundedLine* line);
  virtual int32_t visitEllipticalArc(CEllipArc* arc);
  virtual int32_t visitEllipse(CEllipse* ellipse);
  virtual int32_t visitSpline(CNURBS* curve);
};
