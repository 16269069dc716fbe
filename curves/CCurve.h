// The abstract parametric curve of the curve library: every curve kind derives from it and is used only
// through its virtual operations, whose declaration order is kept fixed because adapters outside this
// library derive from CCurve and rely on it. Operations that can fail return a status (CGeoStatus.h);
// curves handed out through an output pointer belong to the caller unless an operation says it hands
// back the curve itself.
#pragma once

#include <cstdint>
#include <memory>

#include "curves/C3Point.h"
#include "curves/CGeoObject.h"

class CCache;
class CCurveVisitor;
class CExtents;
class CKnots;
class CMappedCurve;
class CPlane;
class CPointArray;
class CRay;
class CRealArray;
class CRealFunction;
class CTransform;

class CCurve : public CGeoObject {
 public:
  // Type codes answered by typeCode.
  static constexpr int32_t kLineType = 0;
  static constexpr int32_t kRayType = 1;
  static constexpr int32_t kUnboundedLineType = 2;
  static constexpr int32_t kEllipArcType = 4;
  static constexpr int32_t kNURBSType = 5;
  static constexpr int32_t kTransformedType = 8;
  static constexpr int32_t kCompositeType = 9;  // recognised by curve pairs; no class of this library
  static constexpr int32_t kMappedType = 10;
  static constexpr int32_t kGenericType = 11;

  CCurve();
  // Copies the flag byte and the tag; the auxiliary object is not shared.
  CCurve(const CCurve& other);
  CCurve& operator=(const CCurve&) = delete;
  // Deletes the owned auxiliary object.
  ~CCurve() override;

  // ---- The virtual operations, in their binding order. ----

  // A copy owned by the caller; null when memory runs out.
  virtual CCurve* clone() const = 0;
  virtual double startParam() const = 0;
  virtual double endParam() const = 0;
  // 0 when not periodic.
  virtual double period() const = 0;
  // Point, unit tangent, signed curvature about the normal (z axis for null) and speed (optional).
  virtual int32_t evaluateCurvature(double t, C3Point* point, C3Point* tangent, double* curvature, double* speed,
                                    const C3Point* normal) const;
  // out[0] the point, out[1..n] the derivatives: the caller provides n + 1 slots.
  virtual int32_t evaluateDerivatives(double t, int32_t n, C3Point* out) const;
  virtual int32_t evaluateTangent(double t, C3Point* point, C3Point* derivative) const;
  virtual int32_t evaluatePoint(double t, C3Point* point) const;
  virtual int32_t typeCode() const;
  // Relative cost of one evaluation.
  virtual int32_t cost() const;
  // 1 when t lies on the curve (shifted by whole periods and snapped onto an end within 1e-9); else 0
  // and t unchanged.
  virtual int32_t normalizeParam(double* t) const;
  virtual int32_t isPlanar() const;
  // 1 when transformBy maps the curve exactly.
  virtual int32_t canTransformInPlace() const;
  virtual int32_t isRational() const;
  virtual int32_t isDegenerate() const;
  virtual int32_t evaluateWeighted(double t, C3Point* point, double* weight) const;
  // which -1 moves the start, anything else the end.
  virtual int32_t setEndpoint(int32_t which, const C3Point& point);
  virtual int32_t addToExtents(int32_t tight, int32_t skipStart, CExtents* extents, const CTransform* transform) const;
  virtual int32_t addToTightExtents(int32_t skipStart, CExtents* extents, const CTransform* transform) const;
  virtual int32_t length(double* length) const;
  // Adds the integral of (C x C') . normal, twice the signed area swept about the origin.
  virtual int32_t addAreaIntegral(double* sum, const C3Point* normal) const;
  // The nearest point found to `point` whose parameter is more than 1e-6 from `excluded` (1e30: none).
  virtual int32_t closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance,
                                 double tolerance, double excluded) const;
  // One pull-back from the seed; *distance receives the squared distance.
  virtual int32_t pullBackFrom(const C3Point& point, double seed, C3Point* closest, double* param, double* distance,
                               double tolerance) const;
  // closestPointTo, then the end points (the start unless skipped) when strictly nearer.
  virtual int32_t closestPointWithEnds(const C3Point& point, C3Point* closest, double* param, double* distance,
                                       int32_t skipStart) const;
  virtual int32_t isPointOn(const C3Point& point, double tolerance) const;
  // 1 when the curve passes within the tolerance of the point as seen along the view direction.
  virtual int32_t hitTest(const C3Point& point, const C3Point& viewDirection, double tolerance, double* param) const;
  virtual int32_t tessellate(double tolerance, const CTransform* transform, CCache* receiver) const;
  virtual int32_t tessellateRange(double from, double to, double tolerance, const CTransform* transform,
                                  CCache* receiver) const;
  virtual int32_t isClosed() const;
  // Appends seed parameters over [from, to] (defaults: the curve's interval).
  virtual int32_t getSampleParams(CRealArray* params, const double* from, const double* to) const;
  virtual int32_t setInterval(double from, double to);
  virtual int32_t setStartParam(double t);
  virtual int32_t setEndParam(double t);
  // The caller hands the curve over and receives the trimmed curve (possibly this one) or null.
  virtual int32_t trim(double from, double to, CCurve** out);
  // A new array of the parameters where the curve may break (the argument is not used by the base).
  virtual int32_t getBreakParams(int32_t kind, CRealArray** out) const;
  // A new curve over [from, to] parametrised by arc length from 0; it refers to this curve.
  virtual int32_t reparametrize(double from, double to, CMappedCurve** out) const;
  // kGeoOk with the parameter of the next corner after t; kGeoNothingToDo (parameter: the end) when there is none.
  virtual int32_t nextCornerParam(double t, double* param) const;
  // A new knot vector for a cubic approximation within the tolerance.
  virtual int32_t approximateByNURBS(double tolerance, CKnots** out) const;
  // points[0] is the point at `from`; points[1..8] receive the points at from + k step / 8.
  virtual int32_t estimateStepError(double from, double step, double tolerance, C3Point points[9], double* error) const;
  virtual int32_t transformBy(const CTransform& transform);
  // A transformed copy, or a transformed view that refers to this curve and the transform.
  virtual int32_t transformedCopy(const CTransform& transform, CCurve** out) const;
  virtual int32_t reverse();
  virtual int32_t getSelfIntersections(CRealArray* params, double tolerance) const;
  // Self-intersections as seen along the direction, through a plane through the point (or the origin).
  virtual int32_t getPlanarSelfIntersections(CRealArray* params, double tolerance, const C3Point& direction,
                                             const C3Point* point) const;
  // Six-point Gauss-Legendre rule of f over [from, to].
  virtual int32_t integrate(const CRealFunction& f, double from, double to, double* value) const;
  virtual int32_t pack(uint8_t** cursor) const;
  virtual int32_t packedSize() const;
  virtual int32_t curvatureAt(double t, double* curvature, const C3Point* normal) const;
  virtual int32_t translateBy(const C3Point& vector);
  // A new curve approximating this one within the tolerance.
  virtual int32_t toNURBS(double tolerance, CCurve** out) const;
  // A new curve at the signed distance (to the left about the normal for positive distances).
  virtual int32_t getOffsetCurve(double distance, CCurve** out, const C3Point* normal) const;
  virtual int32_t acceptVisitor(CCurveVisitor* visitor);
  virtual int32_t acceptKindVisitor(CCurveVisitor* visitor);
  virtual int32_t isHorizontalOrBorder(const CGeoObject* object, double x) const;
  // kGeoOk when an offset by the distance is valid; kGeoOffsetFailure when it exceeds a radius of curvature.
  virtual int32_t checkOffsetDistance(double distance, int32_t reserved1, int32_t reserved2,
                                      const C3Point* normal) const;
  virtual int32_t getStartPoint(C3Point* point) const;
  virtual int32_t getEndPoint(C3Point* point) const;
  virtual int32_t isBounded() const;
  // A parameter near the seed whose tangent line passes through the point.
  virtual int32_t paramOfTangentThroughPoint(const C3Point& point, double seed, double* param) const;
  // The foot of a perpendicular from the point (nearest to `nearPoint` when given).
  virtual int32_t perpendicularFrom(const C3Point& point, const C3Point* nearPoint, C3Point* foot, double* param) const;
  // Updates the four optional outputs with the parameters on `other` where it meets this curve.
  virtual int32_t intersectWith(const CCurve& other, int32_t keepZero, double* nearestAhead, double* farthestAhead,
                                double* nearestBehind, double* farthestBehind) const;
  // Adds the crossings of the ray with this curve to *count; kGeoNothingToDo when the ray passes an end point or
  // touches the curve (the caller picks another ray).
  virtual int32_t countRayCrossings(const CRay& ray, int32_t* count) const;
  // Replaces the arrays' contents by the polyline vertices (and bulges) that trace the curve.
  virtual int32_t getBulgeVertices(CPointArray* vertices, CRealArray* bulges, int32_t* count) const;
  // Piece protocol: kGeoOk more pieces follow, kGeoNothingToDo last piece. The caller owns every piece handed out; a
  // curve may consume itself in the call.
  virtual int32_t nextPiece(int32_t* count, CCurve** piece);
  // 1 when the following curve was joined onto this one.
  virtual int32_t joinWith(const CCurve& other);
  // A new projected curve or null; `flag` (keep plane coordinates) becomes the new curve's flag byte.
  virtual CCurve* projectOntoPlane(const CPlane& plane, const C3Point* direction, uint8_t flag) const;
  virtual int32_t lengthBetween(double from, double to, double* length) const;
  virtual int32_t pointAtDistance(double distance, double* param, C3Point* point) const;
  virtual int32_t sampleByParam(int32_t n, CPointArray* points, CRealArray* params) const;
  virtual int32_t sampleByDistance(int32_t n, CPointArray* points, CRealArray* params) const;
  virtual int32_t distanceAtParam(double t, double* distance) const;
  virtual int32_t paramAtDistance(double distance, double* param) const;

  // ---- Non-virtual members. ----

  // Adaptive step of the cubic knot search: advances *t by a step whose fourth-difference error stays
  // within the tolerance (and at least minStep), re-evaluating points[0] at the new *t.
  int32_t stepAlong(double tolerance, double minStep, double* t, C3Point points[9], double* step,
                    int32_t* reachedEnd) const;
  // A random parameter between 8 % and 88 % of the interval (CGeoRandom), its point and derivative.
  int32_t randomPointAndTangent(double* param, C3Point* point, C3Point* derivative) const;
  // 1 (and *to = from) when the derivative at the middle of [from, *to] times the span is within bound.
  int32_t isSmallTurn(double from, double bound, double* to) const;

  // 1 marks a curve expressed in a plane's own coordinates (set by projectOntoPlane).
  uint8_t flagByte() const { return m_flag; }
  void setFlagByte(uint8_t flag) { m_flag = flag; }
  // A value that code outside the library hangs on the curve; copied with it.
  uint32_t tag() const { return m_tag; }
  void setTag(uint32_t tag) { m_tag = tag; }
  CGeoObject* auxiliary() const { return m_auxiliary.get(); }
  // Takes ownership; the previous auxiliary object is deleted.
  void setAuxiliary(CGeoObject* object) { m_auxiliary.reset(object); }

 private:
  uint8_t m_flag = 0;
  uint32_t m_tag = 0;
  std::unique_ptr<CGeoObject> m_auxiliary;
};
