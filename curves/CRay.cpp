// Rays: origin and direction in the segment's two point fields.
#include "curves/CRay.h"

#include <cmath>
#include <new>

#include "curves/CCache.h"
#include "curves/CExtents.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CPlane.h"
#include "curves/CTransform.h"

// Implements a half-line on top of CLine by reading m_start as the origin and m_end as a
// direction, not as a second point. A position is therefore m_start + t * m_end, and translateBy
// and trim change only m_start. kGeoInfinity stands for the missing end: the evaluators refuse
// parameters that large, while trim and tessellateRange take it as the mark of an unbounded range.
// Several operations that would need a finite end report kGeoNotSupported or kGeoNothingToDo
// instead.
CRay::CRay(const C3Point& origin, const C3Point& direction) : CLine(origin, direction) {}

CRay::CRay(const CRay& other) = default;

CRay::~CRay() = default;

CCurve* CRay::clone() const { return new (std::nothrow) CRay(*this); }

double CRay::endParam() const { return kGeoInfinity; }

int32_t CRay::evaluateDerivatives(double t, int32_t n, C3Point* out) const {
  if (n < 0 || std::fabs(t) >= kGeoInfinity) return kGeoInvalidArgument;
  out[0] = m_start + m_end * t;
  // The position is linear in t, so derivatives from the second on are zero. out needs room for n
  // + 1 entries.
  for (int32_t k = 1; k <= n; ++k) out[k] = k == 1 ? m_end : C3Point();
  return kGeoOk;
}

int32_t CRay::evaluateTangent(double t, C3Point* point, C3Point* derivative) const {
  if (std::fabs(t) >= kGeoInfinity) return kGeoInvalidArgument;
  *point = m_start + m_end * t;
  *derivative = m_end;
  return kGeoOk;
}

int32_t CRay::evaluatePoint(double t, C3Point* point) const {
  if (std::fabs(t) >= kGeoInfinity) return kGeoInvalidArgument;
  *point = m_start + m_end * t;
  return kGeoOk;
}

int32_t CRay::typeCode() const { return kRayType; }

// A negative parameter is refused, not clamped to the origin.
int32_t CRay::normalizeParam(double* t) const { return *t >= 0.0 ? 1 : 0; }

int32_t CRay::isDegenerate() const { return 0; }

int32_t CRay::addToExtents(int32_t, int32_t skipStart, CExtents* extents, const CTransform* transform) const {
  if (skipStart == 0) extents->addTransformedPoint(m_start, transform);
  // Only axes the direction moves along grow: from (2, 3, 0) along (1, 0, 0), before any
  // transform, x reaches 1e30 while y stays 3.
  extents->addTransformedPoint(m_start + m_end * kGeoInfinity, transform);
  return kGeoOk;
}

int32_t CRay::addToTightExtents(int32_t skipStart, CExtents* extents, const CTransform* transform) const {
  if (skipStart == 0) extents->addTransformedPoint(m_start, transform);
  // Parameter 1 stands in for the far end, which keeps the box near the origin.
  extents->addTransformedPoint(m_start + m_end, transform);
  return kGeoOk;
}

int32_t CRay::length(double*) const { return kGeoNotSupported; }

int32_t CRay::addAreaIntegral(double*, const C3Point*) const { return kGeoNotSupported; }

int32_t CRay::tessellateRay(double from, const C3Point& direction, const CTransform* transform,
                            CCache* receiver) const {
  C3Point origin;
  int32_t status = evaluatePoint(from, &origin);
  if (status != kGeoOk) return status;
  C3Point along = direction;
  if (transform != nullptr) {
    status = transform->transformPoint(origin, &origin);
    if (status == kGeoOk) status = transform->transformVector(direction, &along);
    if (status != kGeoOk) return status;
  }
  return receiver->addRay(origin, along);
}

int32_t CRay::tessellateRange(double from, double to, double, const CTransform* transform, CCache* receiver) const {
  // A finite end makes the range an ordinary segment; the rest handles the unbounded case.
  if (to < kGeoInfinity) return tessellateSegment(from, to, transform, receiver);
  if (receiver->skipsFirstPoint() == 0) {
    C3Point origin;
    int32_t status = evaluatePoint(from, &origin);
    if (status == kGeoOk && transform != nullptr) status = transform->transformPoint(origin, &origin);
    if (status == kGeoOk) status = receiver->addPoint(origin, from);
    if (status != kGeoOk) return status;
  }
  // m_end goes in untransformed because tessellateRay applies the transform itself; doing it here
  // too would apply it twice.
  return tessellateRay(from, m_end, transform, receiver);
}

int32_t CRay::setEndParam(double) { return kGeoNotSupported; }

int32_t CRay::trim(double from, double to, CCurve** out) {
  *out = nullptr;
  if (to < kGeoInfinity) return kGeoNotSupported;
  C3Point origin;
  const int32_t status = evaluatePoint(from, &origin);
  if (status != kGeoOk) return status;
  // The ray is changed in place and handed back as *out, not copied. Parameters shift by from:
  // with origin 0, direction (2, 0, 0) and from 3, the origin becomes (6, 0, 0), and the point
  // once at t = 5 is now at t = 2.
  m_start = origin;
  *out = this;
  return kGeoOk;
}

int32_t CRay::transformBy(const CTransform& transform) {
  // A map that is not affine need not keep evenly spaced points evenly spaced, so origin plus t
  // times direction could not describe the result.
  if (transform.isAffine() == 0) return kGeoNotSupported;
  C3Point origin;
  C3Point direction;
  int32_t status = transform.transformPoint(m_start, &origin);
  if (status == kGeoOk) status = transform.transformVector(m_end, &direction);
  if (status != kGeoOk) return status;
  // Stored only after both parts succeeded, so a failure leaves the ray unchanged.
  m_start = origin;
  m_end = direction;
  return kGeoOk;
}

int32_t CRay::reverse() { return kGeoNotSupported; }

int32_t CRay::pack(uint8_t**) const { return kGeoNotSupported; }

int32_t CRay::packedSize() const { return 0; }

int32_t CRay::translateBy(const C3Point& vector) {
  m_start += vector;
  return kGeoOk;
}

int32_t CRay::acceptVisitor(CCurveVisitor*) { return kGeoNotSupported; }

int32_t CRay::acceptKindVisitor(CCurveVisitor*) { return kGeoNotSupported; }

int32_t CRay::getStartPoint(C3Point* point) const {
  *point = m_start;
  return kGeoOk;
}

int32_t CRay::getEndPoint(C3Point*) const { return kGeoNothingToDo; }

int32_t CRay::getBulgeVertices(CPointArray*, CRealArray*, int32_t* count) const {
  *count = 0;
  return kGeoNothingToDo;
}

int32_t CRay::nextPiece(int32_t* count, CCurve** piece) { return CCurve::nextPiece(count, piece); }

int32_t CRay::joinWith(const CCurve&) { return 0; }

CCurve* CRay::projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const {
  const C3Point along = direction != nullptr ? *direction : plane.normal().negated();
  C3Point origin;
  C3Point projected;
  // Null can mean a failed projection as well as lack of memory.
  if (plane.projectAlong(m_start, along, &origin, flag != 0) != kGeoOk) return nullptr;
  if (plane.projectVectorAlong(m_end, along, &projected, flag != 0) != kGeoOk) return nullptr;
  CRay* ray = new (std::nothrow) CRay(origin, projected);
  if (ray != nullptr) ray->setFlagByte(flag);
  return ray;
}

int32_t CRay::sampleByParam(int32_t, CPointArray*, CRealArray*) const { return kGeoNotSupported; }

int32_t CRay::sampleByDistance(int32_t, CPointArray*, CRealArray*) const { return kGeoNotSupported; }

C3Point CRay::unitDirection() const { return m_end; }

int32_t CRay::getEndPoints(C3Point* start, C3Point*) const {
  *start = m_start;
  return kGeoNothingToDo;
}

C3Point CRay::direction() const { return m_end; }

// The point lands at parameter 1: origin (1, 1, 0) and point (4, 5, 0) store (3, 4, 0).
void CRay::setEndPointTo(const C3Point& point) { m_end = point - m_start; }

int32_t CRay::isZeroLength() const { return 0; }

int32_t CRay::evaluateRay(double t, C3Point* point, C3Point* direction, double* zero) const {
  if (std::fabs(t) >= kGeoInfinity) return kGeoInvalidArgument;
  *point = m_start + m_end * t;
  *direction = m_end;
  *zero = 0.0;
  return kGeoOk;
}
