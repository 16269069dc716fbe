// Straight segments: closed-form answers to the curve operations.
#include "curves/CLine.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "curves/CAffine.h"
#include "curves/CCache.h"
#include "curves/CCurveVisitor.h"
#include "curves/CExtents.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CGeoTol.h"
#include "curves/CLinearFunction.h"
#include "curves/CMappedCurve.h"
#include "curves/CPlane.h"
#include "curves/CPointArray.h"
#include "curves/CRay.h"
#include "curves/CRealArray.h"
#include "curves/CTransform.h"
#include "curves/CUnboundedLine.h"

namespace {
// Stores a straight segment as two points and answers the curve operations directly from them,
// with no iteration. Rules shared with rays and unbounded lines read the geometry through
// originRef() and direction() and limit parameters with normalizeParam, so a subclass that keeps a
// direction in the second field can reuse them. Rules that touch m_start and m_end as two
// positions fit the segment alone. Most operations return a status and write through pointers,
// while hitTest, joinWith and flattenToXY return 1 or 0. Editing operations compute the new points
// in locals first and store them afterwards.
constexpr double kViewAxisTol = 5e-6;  // a view direction this close to the z axis needs no frame
}  // namespace

CLine::CLine() = default;

CLine::CLine(const C3Point& start, const C3Point& end) : m_start(start), m_end(end) {}

CLine::CLine(const CLine& other) : CCurve(other), m_start(other.m_start), m_end(other.m_end) {}

// Both ends are asked for before either status is tested, so one infinite end does not lose the
// finite one. A failed end is reset because the getter wrote straight into the field.
CLine::CLine(const CUnboundedLine& line, int32_t* status) {
  const int32_t first = line.getStartPoint(&m_start);
  const int32_t second = line.getEndPoint(&m_end);
  if (first != kGeoOk) m_start = C3Point();
  if (second != kGeoOk) m_end = C3Point();
  if (status != nullptr) *status = first != kGeoOk || second != kGeoOk ? kGeoNothingToDo : kGeoOk;
}

CLine::~CLine() = default;

CCurve* CLine::clone() const { return new (std::nothrow) CLine(*this); }

double CLine::startParam() const { return 0.0; }

double CLine::endParam() const { return 1.0; }

double CLine::period() const { return 0.0; }

// out needs room for n + 1 points: the point itself, then derivatives 1 to n.
int32_t CLine::evaluateDerivatives(double t, int32_t n, C3Point* out) const {
  if (n < 0) return kGeoInvalidArgument;
  out[0] = m_start * (1.0 - t) + m_end * t;
  for (int32_t k = 1; k <= n; ++k) out[k] = k == 1 ? m_end - m_start : C3Point();
  return kGeoOk;
}

int32_t CLine::evaluateTangent(double t, C3Point* point, C3Point* derivative) const {
  *point = m_start + (m_end - m_start) * t;
  *derivative = m_end - m_start;
  return kGeoOk;
}

int32_t CLine::evaluatePoint(double t, C3Point* point) const {
  *point = m_start + (m_end - m_start) * t;
  return kGeoOk;
}

int32_t CLine::typeCode() const { return kLineType; }

int32_t CLine::cost() const { return 1; }

int32_t CLine::canTransformInPlace() const { return 1; }

// Stricter than isZeroLength, which uses the point tolerance: a segment 1e-7 long is zero length
// there but not degenerate here.
int32_t CLine::isDegenerate() const { return C3Point::distance(m_start, m_end) < kGeoParamTol ? 1 : 0; }

int32_t CLine::setEndpoint(int32_t which, const C3Point& point) {
  if (which == -1) {
    m_start = point;
  } else {
    m_end = point;
  }
  return kGeoOk;
}

// A straight segment reaches its extremes at its ends, so two points are enough. A nonzero
// skipStart leaves the start out, which suits a chain whose previous curve already added that
// point.
int32_t CLine::addToExtents(int32_t, int32_t skipStart, CExtents* extents, const CTransform* transform) const {
  extents->addTransformedPoint(m_end, transform);
  if (skipStart == 0) extents->addTransformedPoint(m_start, transform);
  return kGeoOk;
}

int32_t CLine::length(double* length) const {
  *length = (m_end - m_start).length();
  return kGeoOk;
}

// Adds to *sum, so the caller sets it to zero before the first curve. The term is twice the signed
// area of the triangle from the origin to the segment: (1,0,0) to (0,1,0) with normal (0,0,1) adds
// 1 for an area of 0.5. Around a closed loop the terms add up to twice the enclosed area.
int32_t CLine::addAreaIntegral(double* sum, const C3Point* normal) const {
  *sum += C3Point::tripleProduct(m_start, m_end - m_start, C3Point(normal));
  return kGeoOk;
}

// Projects the point onto the direction. For a segment from (0,0,0) to (10,0,0) and the point
// (3,4,0), dd is 100, the dot product 30, t 0.3, the foot (3,0,0) and the distance 4.
int32_t CLine::closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance, double,
                              double excluded) const {
  const C3Point d = direction();
  const C3Point& o = *originRef();
  const double dd = d.dot(d);
  // dd is a squared length, so the bound of 1e-9 already catches directions shorter than about
  // 3.2e-5. The origin then stands for the whole curve and `excluded` is not looked at.
  if (std::fabs(dd) <= kGeoParamTol) {
    *closest = o;
    *param = 0.0;
    *distance = C3Point::distance(point, o);
    return kGeoOk;
  }
  double t = d.dot(point - o) / dd;
  *param = t;
  // On failure here *param holds the raw projection, while *closest and *distance are untouched. A
  // foot rejected below as excluded has set *param and *closest but not *distance.
  if (normalizeParam(&t) == 0) return kGeoNothingToDo;
  *param = t;
  *closest = o + d * t;
  if (std::fabs(t - excluded) <= kGeoPointTol) return kGeoNothingToDo;
  *distance = C3Point::distance(point, *closest);
  return kGeoOk;
}

// Works on a copy, because the view transform and the flattening overwrite the points. Every
// failure on the way, from a zero view direction to lack of memory, reads as no hit.
int32_t CLine::hitTest(const C3Point& point, const C3Point& viewDirection, double tolerance, double* param) const {
  // The cast relies on clone() returning a CLine or a class derived from it.
  std::unique_ptr<CLine> copy(static_cast<CLine*>(clone()));
  if (!copy) return 0;
  C3Point view = viewDirection;
  if (view.normalize() != kGeoOk) return 0;
  C3Point target = point;
  if (!(std::fabs(view.x) <= kViewAxisTol && std::fabs(view.y) <= kViewAxisTol)) {
    CAffine toView;
    // The inverse of the view frame takes world points into view coordinates. The target and the
    // copy must both go through it, or they would be compared in different spaces.
    if (toView.setToInverse(CAffine(view)) != kGeoOk) return 0;
    toView.transformPoint(point, &target);
    if (copy->transformBy(toView) != kGeoOk) return 0;
    copy->flattenToXY();
  }
  C3Point found;
  double distance = 0.0;
  // A foot off the curve is no hit: nothing was found to measure against.
  if (copy->closestPointTo(target, &found, param, &distance, kGeoParamTol, kGeoInfinity) != kGeoOk) return 0;
  const double dx = found.x - target.x;
  const double dy = found.y - target.y;
  // Squares are compared to avoid a root; only x and y count, as depth along the view does not
  // matter.
  return tolerance * tolerance >= dx * dx + dy * dy ? 1 : 0;
}

int32_t CLine::tessellateSegment(double from, double to, const CTransform* transform, CCache* receiver) const {
  const double params[2] = {from, to};
  // Starting at 1 drops the point at `from` when the receiver skips it. The receiver gets the
  // transformed point together with the untransformed curve parameter.
  for (int32_t i = receiver->skipsFirstPoint() != 0 ? 1 : 0; i < 2; ++i) {
    C3Point p;
    int32_t status = evaluatePoint(params[i], &p);
    if (status == kGeoOk && transform != nullptr) status = transform->transformPoint(p, &p);
    if (status == kGeoOk) status = receiver->addPoint(p, params[i]);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}

int32_t CLine::tessellateRange(double from, double to, double, const CTransform* transform, CCache* receiver) const {
  return tessellateSegment(from, to, transform, receiver);
}

int32_t CLine::getSampleParams(CRealArray* params, const double*, const double*) const { return params->append(0.0); }

// The other end stays, so parameters take on new meanings: on a segment from x = 0 to x = 10,
// setStartParam(0.5) moves the start to 5, and 0.5 afterwards means x = 7.5.
int32_t CLine::setStartParam(double t) {
  C3Point p;
  const int32_t status = evaluatePoint(t, &p);
  if (status == kGeoOk) m_start = p;
  return status;
}

int32_t CLine::setEndParam(double t) {
  C3Point p;
  const int32_t status = evaluatePoint(t, &p);
  if (status == kGeoOk) m_end = p;
  return status;
}

int32_t CLine::trim(double from, double to, CCurve** out) {
  *out = nullptr;
  if (to < from) return kGeoInvalidArgument;
  C3Point a;
  C3Point b;
  // Both points are found before either field changes, since evaluatePoint reads those fields.
  // Trimming x = 0..10 to [0.2, 0.6] leaves 2..6.
  evaluatePoint(from, &a);
  evaluatePoint(to, &b);
  m_start = a;
  m_end = b;
  *out = this;
  return kGeoOk;
}

int32_t CLine::reparametrize(double from, double to, CMappedCurve** out) const {
  *out = nullptr;
  // The new parameter measures length from the point at `from`: with length 10 and [0.2, 0.6] it
  // runs over [0, 4]. The smart pointer frees the map if the mapped curve cannot be allocated.
  std::unique_ptr<CRealFunction> map(new (std::nothrow)
                                         CLinearFunction(0.0, direction().length() * (to - from), from, to));
  if (!map) return kGeoOutOfMemory;
  CMappedCurve* mapped = new (std::nothrow) CMappedCurve(this, map.get());
  if (mapped == nullptr) return kGeoOutOfMemory;
  map.release();  // now owned by the mapped curve
  *out = mapped;
  return kGeoOk;
}

int32_t CLine::transformBy(const CTransform& transform) {
  // An affine map keeps lines straight and ratios along them, so mapping two points maps the whole
  // segment. Both are mapped into locals, and a failure leaves the segment unchanged.
  if (transform.isAffine() == 0) return kGeoNotSupported;
  C3Point a;
  C3Point b;
  int32_t status = transform.transformPoint(m_start, &a);
  if (status == kGeoOk) status = transform.transformPoint(m_end, &b);
  if (status != kGeoOk) return status;
  m_start = a;
  m_end = b;
  return kGeoOk;
}

// The point formerly at t is found at 1 - t afterwards.
int32_t CLine::reverse() {
  const C3Point start = m_start;
  m_start = m_end;
  m_end = start;
  return kGeoOk;
}

int32_t CLine::getSelfIntersections(CRealArray*, double) const { return kGeoOk; }

int32_t CLine::getPlanarSelfIntersections(CRealArray*, double, const C3Point&, const C3Point*) const {
  return kGeoNotSupported;
}

int32_t CLine::pack(uint8_t** cursor) const {
  const int32_t type = kLineType;
  // memcpy writes the code at any alignment of the cursor. The bytes written must agree with
  // packedSize: 4 + 2 * 24 = 52.
  std::memcpy(*cursor, &type, sizeof(type));
  *cursor += sizeof(type);
  m_start.writeTo(cursor);
  return m_end.writeTo(cursor);
}

int32_t CLine::packedSize() const { return static_cast<int32_t>(sizeof(int32_t)) + 2 * C3Point::byteSize(); }

int32_t CLine::translateBy(const C3Point& vector) {
  m_start += vector;
  m_end += vector;
  return kGeoOk;
}

// The copy still has the type code of the curve it came from, so the caller must not treat it as a
// CNURBS. The caller owns it.
int32_t CLine::toNURBS(double, CCurve** out) const {
  *out = clone();
  return *out != nullptr ? kGeoOk : kGeoOutOfMemory;
}

int32_t CLine::getOffsetCurve(double distance, CCurve** out, const C3Point* normal) const {
  *out = nullptr;
  C3Point unit = direction();
  const double len = unit.length();
  if (len <= kGeoPointTol) return kGeoZeroVector;
  unit /= len;
  std::unique_ptr<CCurve> copy(clone());
  if (!copy) return kGeoOutOfMemory;
  // Normal cross direction points to the left seen from the normal's tip: a segment along +x with
  // normal +z and distance 2 moves by (0, 2, 0). A normal that is not of unit length scales the
  // offset.
  copy->translateBy(C3Point(normal).cross(unit * distance));
  *out = copy.release();
  return kGeoOk;
}

int32_t CLine::acceptVisitor(CCurveVisitor* visitor) { return visitor->visitCurve(this); }

int32_t CLine::acceptKindVisitor(CCurveVisitor* visitor) { return visitor->visitSegment(this); }

int32_t CLine::isHorizontalOrBorder(const CGeoObject* object, double x) const {
  const C3Point d = direction();
  // A direction of no length also passes as horizontal. The object is tested for null only and
  // never read.
  if (std::fabs(d.y) <= kGeoParamTol) return 1;
  if (object != nullptr) return 0;
  const double at = originRef()->x;
  return std::fabs(d.x) <= kGeoParamTol && (std::fabs(at) <= kGeoParamTol || std::fabs(at - x) <= kGeoParamTol) ? 1 : 0;
}

// Offsetting a straight curve merely shifts it, so no distance can make it collapse.
int32_t CLine::checkOffsetDistance(double, int32_t, int32_t, const C3Point*) const { return kGeoOk; }

int32_t CLine::getStartPoint(C3Point* point) const {
  *point = m_start;
  return kGeoOk;
}

int32_t CLine::getEndPoint(C3Point* point) const {
  *point = m_end;
  return kGeoOk;
}

int32_t CLine::perpendicularFrom(const C3Point& point, const C3Point*, C3Point* foot, double* param) const {
  const C3Point& o = *originRef();
  // Measured along the parameter's own direction, so the foot's parameter is a curve parameter.
  const C3Point d = direction();
  // A point already on the line goes to closestPointTo, which leaves *foot unset when the point is
  // off the curve.
  if (C3Point::isCollinear(o, o + d, point, kGeoPointTol) != 0) {
    double distance = 0.0;
    return closestPointTo(point, foot, param, &distance, kGeoParamTol, kGeoInfinity);
  }
  // Foot and parameter are stored before the range check, so kGeoNothingToDo still leaves the foot
  // on the extended line: for x = 0..10 and the point (12,5,0), b is 1.2 and the foot (12,0,0).
  double b = -d.dot(o - point) / d.dot(d);
  *foot = o + d * b;
  *param = b;
  if (normalizeParam(&b) == 0) return kGeoNothingToDo;
  *param = b;
  return kGeoOk;
}

// Solves ray origin + u e = line origin + s d by crossing both sides with d and with e. Segment
// (0,0)-(10,0) and a ray from (4,-3) along (0,1) give a = 10, u = 3 and s = 0.4. *count is added
// to, so the caller sets its start value.
int32_t CLine::countRayCrossings(const CRay& ray, int32_t* count) const {
  const C3Point d = direction();
  const C3Point e = ray.direction();
  const C3Point w = *ray.originRef() - *originRef();
  const double a = C3Point::crossDot(d, e, nullptr);
  if (std::fabs(a) <= kGeoParamTol) return kGeoNothingToDo;  // parallel: the caller picks another ray
  double u = C3Point::crossDot(w, d, nullptr) / a;
  double s = C3Point::crossDot(w, e, nullptr) / a;
  // A plain miss is a valid answer, kGeoOk with the count unchanged, unlike the undecided cases
  // that need another ray.
  if (ray.normalizeParam(&u) == 0 || normalizeParam(&s) == 0) return kGeoOk;
  // A crossing at a joint belongs to both neighbouring curves and could be counted twice.
  if (std::fabs(s - startParam()) <= kGeoParamTol || std::fabs(s - endParam()) <= kGeoParamTol) {
    return kGeoNothingToDo;  // through an end point: the caller picks another ray
  }
  ++*count;
  return kGeoOk;
}

int32_t CLine::getBulgeVertices(CPointArray* vertices, CRealArray* bulges, int32_t* count) const {
  vertices->removeAll();
  bulges->removeAll();
  *count = 0;
  if (m_start.isEqualTo(m_end, kGeoPointTol) != 0) return kGeoOk;
  // Only the start is given, as the end is the next curve's start in a chain. If the second append
  // fails, the vertex stays in its list and *count stays 0.
  int32_t status = vertices->append(m_start);
  if (status == kGeoOk) status = bulges->append(0.0);
  if (status != kGeoOk) return status;
  *count = 1;
  return kGeoOk;
}

int32_t CLine::nextPiece(int32_t* count, CCurve** piece) {
  *piece = nullptr;
  // Must come before the delete, as the new line is built from this segment. If it cannot be
  // allocated, the segment lives on and still belongs to the caller.
  CUnboundedLine* line = new (std::nothrow) CUnboundedLine(*this);
  if (line == nullptr) return kGeoOutOfMemory;
  *piece = line;
  ++*count;
  // The segment must have been created with new, and no member may be touched after this. The
  // status below comes with a valid *piece.
  delete this;  // the segment is consumed: its caller owned it and now owns the piece
  return kGeoNothingToDo;
}

// Returns 1 when joined and 0 when not, and leaves `other` unchanged. The caller must pass a curve
// that follows this one, because the gap between the two is not measured.
int32_t CLine::joinWith(const CCurve& other) {
  const int32_t kind = other.typeCode();
  if (kind != kLineType && kind != kRayType && kind != kUnboundedLineType) return 0;
  C3Point start;
  C3Point end;
  C3Point otherStart;
  C3Point otherEnd;
  if (getStartPoint(&start) != kGeoOk || getEndPoint(&end) != kGeoOk) return 0;
  if (other.getStartPoint(&otherStart) != kGeoOk || other.getEndPoint(&otherEnd) != kGeoOk) return 0;
  if (C3Point::isCollinear(start, end, otherEnd, kGeoPointTol) == 0) return 0;
  // Refuses a curve that runs back: after 0 to 4 along x, a curve from 4 to 9 gives 20 and extends
  // the segment to 9, while one from 4 to 1 gives -12.
  if ((end - start).dot(otherEnd - otherStart) < 0.0) return 0;
  setEndPointTo(otherEnd);
  return 1;
}

int32_t CLine::projectPoint(const CPlane& plane, const C3Point* direction, bool keepPlaneCoordinates,
                            const C3Point& point, C3Point* out) const {
  const C3Point along = direction != nullptr ? *direction : plane.normal().negated();
  return plane.projectAlong(point, along, out, keepPlaneCoordinates);
}

// Returns null both when a projection fails and when memory runs out; otherwise the caller owns
// the new segment.
CCurve* CLine::projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const {
  const int32_t kind = plane.principalCase();
  C3Point a = m_start;
  C3Point b = m_end;
  if (direction == nullptr && kind <= 2) {
    // A coordinate plane through the origin: drop one coordinate (or keep the in-plane pair as x, y).
    auto drop = [kind, flag](const C3Point& p) {
      // With a flag the kept pair is taken in cyclic order: the point (1,2,3) becomes (2,3,0) for
      // case 1 and (3,1,0) for case 2. Without it they become (0,2,3) and (1,0,3).
      if (flag != 0) {
        if (kind == 0) return C3Point(p.x, p.y, 0.0);
        if (kind == 1) return C3Point(p.y, p.z, 0.0);
        return C3Point(p.z, p.x, 0.0);
      }
      if (kind == 0) return C3Point(p.x, p.y, 0.0);
      if (kind == 1) return C3Point(0.0, p.y, p.z);
      return C3Point(p.x, 0.0, p.z);
    };
    a = drop(m_start);
    b = drop(m_end);
  } else if (projectPoint(plane, direction, flag != 0, m_start, &a) != kGeoOk ||
             projectPoint(plane, direction, flag != 0, m_end, &b) != kGeoOk) {
    return nullptr;
  }
  CLine* projected = new (std::nothrow) CLine(a, b);
  if (projected != nullptr) projected->setFlagByte(flag);
  return projected;
}

int32_t CLine::lengthBetween(double from, double to, double* length) const {
  C3Point a;
  C3Point b;
  if (evaluatePoint(from, &a) != kGeoOk || evaluatePoint(to, &b) != kGeoOk) return kGeoNotSupported;
  *length = C3Point::distance(a, b);
  return kGeoOk;
}

// The distance operations below are written over the parameter interval and the constant speed
// |direction|, which for a segment ([0, 1], speed = length) is the segment rule itself and keeps the
// unbounded line and the ray consistent with their own parameters.
int32_t CLine::pointAtDistance(double distance, double* param, C3Point* point) const {
  const double speed = direction().length();
  const double total = isBounded() != 0 ? (endParam() - startParam()) * speed : kGeoInfinity;
  // Written as a negation so that NaN is refused too. A segment of no length has total 0 and is
  // refused here, before the division by speed.
  if (!(distance > 0.0 && distance < total)) return kGeoNotSupported;
  *param = startParam() + distance / speed;
  return evaluatePoint(*param, point);
}

int32_t CLine::distanceAtParam(double t, double* distance) const {
  const double s = startParam();
  const double e = endParam();
  // Snapping comes before the range test, so a t that rounding put just below the start gives
  // distance 0 instead of an error.
  if (CGeoTol::isEqual(t, s)) t = s;
  if (CGeoTol::isEqual(t, e)) t = e;
  if (t < s || t > e) return kGeoNotSupported;
  *distance = (t - s) * direction().length();
  return kGeoOk;
}

// Unlike pointAtDistance this has no range check: distance 15 on a segment of length 10 gives 1.5.
// Without a usable speed it answers the start parameter.
int32_t CLine::paramAtDistance(double distance, double* param) const {
  const double speed = direction().length();
  *param = std::fabs(speed) <= kGeoParamTol ? startParam() : startParam() + distance / speed;
  return kGeoOk;
}

void CLine::setStartPoint(const C3Point& point) { m_start = point; }

const C3Point* CLine::originRef() const { return &m_start; }

C3Point CLine::unitDirection() const {
  C3Point d = m_end - m_start;
  if (d.normalize() != kGeoOk) return C3Point(1.0, 0.0, 0.0);
  return d;
}

int32_t CLine::getEndPoints(C3Point* start, C3Point* end) const {
  *start = m_start;
  *end = m_end;
  return kGeoOk;
}

C3Point CLine::direction() const { return m_end - m_start; }

// Only the first point moves, so a segment changes its direction and length; translateBy keeps
// both.
void CLine::setOrigin(const C3Point& point) { m_start = point; }

void CLine::setEndPointTo(const C3Point& point) { m_end = point; }

int32_t CLine::evaluateWithDirection(double t, C3Point* point, C3Point* unit, double* zero) const {
  // Through originRef and direction, so rays and unbounded lines inherit a correct answer.
  const C3Point d = direction();
  *point = *originRef() + d * t;
  *zero = 0.0;
  *unit = d;
  // The point is already stored when this fails for a direction that is too short.
  return unit->normalize();
}

int32_t CLine::flattenToXY() {
  m_start.z = 0.0;
  m_end.z = 0.0;
  return 1;
}

int32_t CLine::isZeroLength() const { return m_start.isEqualTo(m_end, kGeoPointTol); }
