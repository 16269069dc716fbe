// The curve interface's short default answers, the piece and visitor protocols, and the seams that the
// NURBS and offset-curve classes fill.
#include "curves/CCurve.h"

#include "curves/CNURBS.h"
#include "curves/COffsetCurve.h"

#include <cmath>
#include <memory>
#include <new>

#include "curves/CCurveVisitor.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CRealArray.h"

namespace {
// Gives curve kinds their inherited behaviour, so that a kind overrides only what it can do.
// Operations that need a concrete shape answer with a status such as kGeoNotSupported, or with 0.
// Others are composed from virtual calls: the end points come from evaluatePoint, isClosed from
// the end points, and isPointOn from closestPointTo, so overriding the lower call changes the
// higher one too. toNURBS and getOffsetCurve instead create objects of derived classes and hand
// them to the caller.
constexpr int32_t kDefaultCost = 10000000;
constexpr int32_t kSampleCount = 5;
}  // namespace

CCurve::CCurve() = default;

CCurve::CCurve(const CCurve& other) : CGeoObject(other), m_flag(other.m_flag), m_tag(other.m_tag) {}

CCurve::~CCurve() = default;

int32_t CCurve::evaluateDerivatives(double, int32_t, C3Point*) const { return kGeoNotSupported; }

int32_t CCurve::evaluateTangent(double, C3Point*, C3Point*) const { return kGeoNotSupported; }

int32_t CCurve::evaluatePoint(double, C3Point*) const { return kGeoNotSupported; }

int32_t CCurve::typeCode() const { return kGenericType; }

int32_t CCurve::cost() const { return kDefaultCost; }

int32_t CCurve::isPlanar() const { return 0; }

int32_t CCurve::canTransformInPlace() const { return 0; }

int32_t CCurve::isRational() const { return 0; }

// An interval of 1e-9 or less (the comparison includes equality so that a span of exactly 1e-9 counts,
// whatever the rounding of start + 1e-9).
int32_t CCurve::isDegenerate() const { return startParam() + kGeoParamTol >= endParam() ? 1 : 0; }

int32_t CCurve::evaluateWeighted(double t, C3Point* point, double* weight) const {
  *weight = 1.0;
  return evaluatePoint(t, point);
}

int32_t CCurve::setEndpoint(int32_t, const C3Point&) { return kGeoOk; }

int32_t CCurve::addToExtents(int32_t, int32_t, CExtents*, const CTransform*) const { return kGeoNotSupported; }

int32_t CCurve::addToTightExtents(int32_t skipStart, CExtents* extents, const CTransform* transform) const {
  // Passes 1 for `tight`, so a kind that overrides addToExtents serves both calls.
  return addToExtents(1, skipStart, extents, transform);
}

int32_t CCurve::isPointOn(const C3Point& point, double tolerance) const {
  C3Point closest;
  double param = 0.0;
  double distance = 0.0;
  // kGeoInfinity as the excluded parameter excludes nothing. A failed search counts as not on the
  // curve.
  if (closestPointTo(point, &closest, &param, &distance, tolerance, kGeoInfinity) != kGeoOk) return 0;
  // The search may return a nearest point that is far away, so its distance still has to be
  // tested.
  return distance <= tolerance ? 1 : 0;
}

int32_t CCurve::tessellate(double tolerance, const CTransform* transform, CCache* receiver) const {
  return tessellateRange(startParam(), endParam(), tolerance, transform, receiver);
}

int32_t CCurve::isClosed() const {
  C3Point start;
  C3Point end;
  if (getStartPoint(&start) != kGeoOk || getEndPoint(&end) != kGeoOk) return 0;
  return start.isEqualTo(end);
}

int32_t CCurve::getSampleParams(CRealArray* params, const double* from, const double* to) const {
  const double a = from != nullptr ? *from : startParam();
  const double b = to != nullptr ? *to : endParam();
  // Four steps join the kSampleCount = 5 samples, ends included, so the divisor and the constant
  // must change together. Over [2, 10] the step is 2 and the samples are 2, 4, 6, 8, 10.
  const double h = (b - a) / 4.0;
  for (int32_t i = 0; i < kSampleCount; ++i) {
    const int32_t status = params->append(a + i * h);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}

int32_t CCurve::setInterval(double, double) { return kGeoNotSupported; }

int32_t CCurve::setStartParam(double) { return kGeoNotSupported; }

int32_t CCurve::setEndParam(double) { return kGeoNotSupported; }

int32_t CCurve::trim(double from, double to, CCurve** out) {
  // Trims in place: on success *out is this very object and not a copy, so it must not be deleted
  // twice.
  const int32_t status = setInterval(from, to);
  *out = status == kGeoOk ? this : nullptr;
  return status;
}

int32_t CCurve::getBreakParams(int32_t, CRealArray** out) const {
  *out = nullptr;
  std::unique_ptr<CRealArray> params(new (std::nothrow) CRealArray());
  if (!params) return kGeoOutOfMemory;
  // A periodic curve has no ends to break at.
  if (period() == 0.0) {
    // A non-periodic curve over [0, 3] yields {0, 3}, a periodic one an empty array with kGeoOk.
    // If an append fails, the array is freed and *out stays null.
    if (params->append(startParam()) != kGeoOk || params->append(endParam()) != kGeoOk) return kGeoOutOfMemory;
  }
  *out = params.release();
  return kGeoOk;
}

int32_t CCurve::nextCornerParam(double, double* param) const {
  *param = endParam();
  return kGeoNothingToDo;
}

int32_t CCurve::transformBy(const CTransform&) { return kGeoNotSupported; }

int32_t CCurve::reverse() { return kGeoNotSupported; }

int32_t CCurve::pack(uint8_t**) const { return kGeoNotSupported; }

int32_t CCurve::packedSize() const { return 0; }

int32_t CCurve::curvatureAt(double t, double* curvature, const C3Point* normal) const {
  C3Point point;
  C3Point tangent;
  // Only the curvature is wanted: point and tangent go to locals, and the optional speed is passed
  // as null.
  return evaluateCurvature(t, &point, &tangent, curvature, nullptr, normal);
}

int32_t CCurve::translateBy(const C3Point&) { return kGeoNotSupported; }

// The cubic approximation is built by the NURBS curve from approximateByNURBS's knots.
int32_t CCurve::toNURBS(double tolerance, CCurve** out) const {
  *out = nullptr;
  int32_t status = kGeoOk;
  std::unique_ptr<CNURBS> curve(new (std::nothrow) CNURBS(*this, tolerance, &status));
  if (!curve) return kGeoOutOfMemory;
  // The constructor reports failure through status, so a non-null curve may still be unusable. It
  // is freed here and *out stays null.
  if (status != kGeoOk) return status;
  *out = curve.release();
  return kGeoOk;
}

// The general offset is a COffsetCurve that refers to this curve (which must outlive it).
int32_t CCurve::getOffsetCurve(double distance, CCurve** out, const C3Point* normal) const {
  *out = new (std::nothrow) COffsetCurve(this, distance, normal);
  return *out != nullptr ? kGeoOk : kGeoOutOfMemory;
}

// The visitor receives the curve as non-const and may change it; it must not be null.
int32_t CCurve::acceptVisitor(CCurveVisitor* visitor) { return visitor->visitCurve(this); }

int32_t CCurve::acceptKindVisitor(CCurveVisitor*) { return kGeoNotSupported; }

int32_t CCurve::isHorizontalOrBorder(const CGeoObject*, double) const { return 0; }

int32_t CCurve::checkOffsetDistance(double, int32_t, int32_t, const C3Point*) const { return kGeoNotSupported; }

int32_t CCurve::getStartPoint(C3Point* point) const { return evaluatePoint(startParam(), point); }

int32_t CCurve::getEndPoint(C3Point* point) const { return evaluatePoint(endParam(), point); }

// The comparisons are strict, so an end exactly at kGeoInfinity counts as unbounded.
// CCompositeCurve::appendPiece relies on this answer to refuse pieces without a finite span.
int32_t CCurve::isBounded() const { return startParam() > -kGeoInfinity && endParam() < kGeoInfinity ? 1 : 0; }

int32_t CCurve::perpendicularFrom(const C3Point&, const C3Point*, C3Point*, double*) const { return kGeoOk; }

int32_t CCurve::countRayCrossings(const CRay&, int32_t*) const { return kGeoNotSupported; }

int32_t CCurve::getBulgeVertices(CPointArray*, CRealArray*, int32_t*) const { return kGeoNotSupported; }

int32_t CCurve::nextPiece(int32_t* count, CCurve** piece) {
  *piece = this;
  // The count is incremented, not set, so a caller can total pieces over several curves: 3 becomes
  // 4. Here kGeoNothingToDo marks the last piece and is no failure. The piece is this curve
  // itself, so its ownership passes to the caller.
  ++*count;
  return kGeoNothingToDo;
}

int32_t CCurve::joinWith(const CCurve&) { return 0; }

// Null means no projection is available; within a composite, one such piece makes the whole
// projection null.
CCurve* CCurve::projectOntoPlane(const CPlane&, const C3Point*, uint8_t) const { return nullptr; }

// *param is left unwritten, unlike in nextCornerParam, which stores the end parameter along with
// the same status.
int32_t CCurve::paramAtDistance(double, double*) const { return kGeoNothingToDo; }
