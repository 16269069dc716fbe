// Unbounded lines and lines over a parameter range.
#include "curves/CUnboundedLine.h"

#include <cmath>
#include <new>

#include "curves/CCache.h"
#include "curves/CCurveVisitor.h"
#include "curves/CExtents.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CPlane.h"
#include "curves/CPointArray.h"
#include "curves/CRealArray.h"
#include "curves/CTransform.h"

// Handles the points m_start + t * m_end for t from m_startParam to m_endParam; m_end holds a
// direction here, not an end point. A limit at -kGeoInfinity or kGeoInfinity marks that side as
// unbounded, and the measuring, visiting and end-point methods branch on it. The interval setters
// change only the range, while reverse changes direction and range together. Work that needs a
// real segment builds a temporary CLine from the bounded piece.
CUnboundedLine::CUnboundedLine(const C3Point& origin, const C3Point& direction)
    : CRay(origin, direction), m_startParam(-kGeoInfinity), m_endParam(kGeoInfinity) {}

CUnboundedLine::CUnboundedLine(const CLine& segment)
    : CRay(segment.startPoint(), segment.endPoint() - segment.startPoint()), m_startParam(0.0), m_endParam(1.0) {}

CUnboundedLine::CUnboundedLine(const CUnboundedLine& other) = default;

CUnboundedLine::~CUnboundedLine() = default;

CCurve* CUnboundedLine::clone() const { return new (std::nothrow) CUnboundedLine(*this); }

double CUnboundedLine::startParam() const { return m_startParam; }

double CUnboundedLine::endParam() const { return m_endParam; }

int32_t CUnboundedLine::typeCode() const { return kUnboundedLineType; }

// Names CCurve so that the rule of CRay is bypassed; the range here may begin and end anywhere.
int32_t CUnboundedLine::normalizeParam(double* t) const { return CCurve::normalizeParam(t); }

int32_t CUnboundedLine::isDegenerate() const {
  if (CCurve::isDegenerate() != 0) return 1;
  // A piece of a zero-length segment has a zero direction: its interval covers no length.
  return m_end.length() * (m_endParam - m_startParam) < kGeoParamTol ? 1 : 0;
}

// The ends are enough for a straight piece, so the two flags make no difference. An infinite end
// is not skipped but enters as a point at parameter 1e30 or -1e30.
int32_t CUnboundedLine::addToExtents(int32_t, int32_t, CExtents* extents, const CTransform* transform) const {
  extents->addTransformedPoint(m_start + m_end * m_endParam, transform);
  extents->addTransformedPoint(m_start + m_end * m_startParam, transform);
  return kGeoOk;
}

// The direction need not be a unit vector, so its length scales the range: (3, 4, 0) over [0, 2]
// gives 5 * 2 = 10.
int32_t CUnboundedLine::length(double* length) const {
  if (isBounded() == 0) {
    *length = kGeoInfinity;
    return kGeoNothingToDo;
  }
  *length = m_end.length() * (m_endParam - m_startParam);
  return kGeoOk;
}

// Adds to *sum for a bounded piece but overwrites it for an unbounded one. Origin (1, 0, 0),
// direction (0, 1, 0) over [0, 2] and normal (0, 0, 1) add 2.
int32_t CUnboundedLine::addAreaIntegral(double* sum, const C3Point* normal) const {
  if (isBounded() == 0) {
    *sum = kGeoInfinity;
    return kGeoNothingToDo;
  }
  *sum += C3Point::tripleProduct(m_start + m_end * m_startParam, m_end * (m_endParam - m_startParam), C3Point(normal));
  return kGeoOk;
}

int32_t CUnboundedLine::tessellateRange(double from, double to, double, const CTransform* transform,
                                        CCache* receiver) const {
  const bool finiteFrom = from > -kGeoInfinity;
  const bool finiteTo = to < kGeoInfinity;
  if (finiteFrom && finiteTo) return tessellateSegment(from, to, transform, receiver);
  // An unbounded side is handed to the receiver as a ray, which it clips to its working square.
  if (finiteFrom) return tessellateRay(from, m_end, transform, receiver);
  // Only the low side is open, so the ray starts at the finite end and runs against the direction.
  if (finiteTo) return tessellateRay(to, m_end.negated(), transform, receiver);
  // With both sides open, two opposite rays from the origin cover the line.
  const int32_t status = tessellateRay(0.0, m_end, transform, receiver);
  if (status != kGeoOk) return status;
  return tessellateRay(0.0, m_end.negated(), transform, receiver);
}

int32_t CUnboundedLine::setInterval(double from, double to) {
  // The negated comparison refuses NaN as well as reversed or too short ranges, before anything is
  // stored.
  if (!(to - kGeoParamTol > from)) return kGeoNotSupported;
  m_startParam = from;
  m_endParam = to;
  return kGeoOk;
}

int32_t CUnboundedLine::setStartParam(double t) {
  // Equality passes, unlike in setInterval, so the range may shrink to a single parameter.
  if (!(t <= m_endParam)) return kGeoNotSupported;
  m_startParam = t;
  return kGeoOk;
}

int32_t CUnboundedLine::setEndParam(double t) {
  if (!(t >= m_startParam)) return kGeoNotSupported;
  m_endParam = t;
  return kGeoOk;
}

int32_t CUnboundedLine::trim(double from, double to, CCurve** out) { return CCurve::trim(from, to, out); }

// The point at old parameter t is found at -t, since (-t) * (-d) = t * d. A range [1, 3] becomes
// [-3, -1], and the new start -3 is the old end 3.
int32_t CUnboundedLine::reverse() {
  m_end = m_end.negated();
  const double start = m_startParam;
  m_startParam = -m_endParam;
  m_endParam = -start;
  return kGeoOk;
}

int32_t CUnboundedLine::acceptVisitor(CCurveVisitor* visitor) {
  return isBounded() != 0 ? visitor->visitCurve(this) : kGeoOk;
}

int32_t CUnboundedLine::acceptKindVisitor(CCurveVisitor* visitor) {
  C3Point start;
  C3Point end;
  if (getStartPoint(&start) == kGeoOk && getEndPoint(&end) == kGeoOk) {
    // The segment lives only for this call, so a visitor must not keep its address, and changes
    // made to it do not reach this line.
    CLine segment(start, end);
    return visitor->visitSegment(&segment);
  }
  return visitor->visitUnboundedLine(this);
}

int32_t CUnboundedLine::getStartPoint(C3Point* point) const {
  if (!(m_startParam > -kGeoInfinity)) return kGeoNothingToDo;
  return evaluatePoint(m_startParam, point);
}

int32_t CUnboundedLine::getEndPoint(C3Point* point) const {
  if (!(m_endParam < kGeoInfinity)) return kGeoNothingToDo;
  return evaluatePoint(m_endParam, point);
}

int32_t CUnboundedLine::getBulgeVertices(CPointArray* vertices, CRealArray* bulges, int32_t* count) const {
  *count = 0;
  vertices->removeAll();
  bulges->removeAll();
  int32_t status = kGeoOk;
  // The status tells whether this line could become a segment; if not, the arrays stay empty.
  CLine segment(*this, &status);
  if (status != kGeoOk) return kGeoNothingToDo;
  return segment.getBulgeVertices(vertices, bulges, count);
}

// The range is not carried over: a bounded piece also gives a line over the full infinite range.
// The result belongs to the caller and is null when a projection fails or memory runs out.
CCurve* CUnboundedLine::projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const {
  const C3Point along = direction != nullptr ? *direction : plane.normal().negated();
  C3Point unit = m_end;
  unit.normalize();
  C3Point origin;
  C3Point projected;
  if (plane.projectAlong(m_start, along, &origin, flag != 0) != kGeoOk) return nullptr;
  if (plane.projectVectorAlong(unit, along, &projected, flag != 0) != kGeoOk) return nullptr;
  CUnboundedLine* line = new (std::nothrow) CUnboundedLine(origin, projected);
  if (line != nullptr) line->setFlagByte(flag);
  return line;
}

// The status speaks for the end alone. With an infinite start, *start is left untouched even when
// kGeoOk is returned.
int32_t CUnboundedLine::getEndPoints(C3Point* start, C3Point* end) const {
  if (m_startParam > -kGeoInfinity) evaluatePoint(m_startParam, start);
  if (!(m_endParam < kGeoInfinity)) return kGeoNothingToDo;
  evaluatePoint(m_endParam, end);
  return kGeoOk;
}

// Looks at the parameter range only; the length of the direction plays no part, unlike in
// isDegenerate.
int32_t CUnboundedLine::isZeroLength() const { return std::fabs(m_startParam - m_endParam) <= kGeoPointTol ? 1 : 0; }
