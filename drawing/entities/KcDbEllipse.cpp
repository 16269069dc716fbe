// KcDbEllipse: record, drawing, grips, snaps, edits and the curve queries of an elliptical arc.
#include "drawing/entities/KcDbEllipse.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/entities/KcDbSampledIntersect.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "geometry/KcGeBoundBlock2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeInterval.h"
#include "geometry/KcGeMatrix2d.h"

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

// Keeps an elliptical arc as a centre, a rotation, two radii and two polar angles, and answers
// geometry by building a planar arc from them on demand. The angles run from the major axis in the
// entity's own sense, so a normal of -Z has them reflected before use. geArc does that and turns
// angles into curve parameters for the queries, snaps, extents, samples, offsets and splits, while
// drawing hands over plain angles. Nothing is cached, so a changed field shows in the next query.
// Points that pass through lift have z 0.
KcGePoint3d lift(const KcGePoint2d& p) { return KcGePoint3d(p.x, p.y, 0.0); }

//! The counter-clockwise angle of a vector from +X about +Z, in [0, 2 pi).
double polarAngle(const KcGeVector3d& v) {
  // atan2 answers in [-pi, pi], so the lower half plane is moved up a turn: (0, -1) gives -pi/2
  // and then 3 pi/2. The z component plays no part.
  double a = std::atan2(v.y, v.x);
  return a < 0.0 ? a + KvBase::k2PI : a;
}

//! Polar angle (from the major axis) to curve parameter, and back.
double toParam(double angle, double a, double b) {
  // Preset to the input, so the angle comes back unchanged if the helper leaves t alone. The last
  // argument picks the direction: 0 here, 1 in toAngle.
  double t = angle;
  KvT::ComputerEllipseArcAng(angle, &t, a, b, 0);
  return t;
}
double toAngle(double param, double a, double b) {
  double t = param;
  KvT::ComputerEllipseArcAng(param, &t, a, b, 1);
  return t;
}

//! The whole ellipse an elliptical arc lies on (a temporary entity, no database).
std::unique_ptr<KcDbEllipse> wholeOf(const KcDbEllipse& e) {
  // The angles are left out, so this relies on the constructor's defaults spanning the full turn.
  return std::make_unique<KcDbEllipse>(e.center(), e.normal(), e.majorAxis(), e.radiusRatio());
}

//! An ellipse as a sampled operand: extended, its whole ellipse (closed, so without rays), kept in `whole`.
KcDbSampledCurve sampledOperand(const KcDbEllipse& e, bool extended, std::unique_ptr<KcDbEllipse>& whole) {
  if (!extended) {
    return KcDbSampledCurve{&e, false, nullptr};
  }
  // The returned operand holds only a raw pointer to this ellipse, so the caller's `whole` must
  // outlive it. When not extended, `whole` stays as it was and the operand points at `e` itself.
  whole = wholeOf(e);
  return KcDbSampledCurve{whole.get(), true, nullptr};
}

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbEllipse, KcDbCurve, KcRxFamily::create<KcDbEllipse>)

KcDbEllipse::KcDbEllipse() = default;

// The direction and length of majorAxis are stored apart: (0, 3, 0) with ratio 0.5 gives rotation
// pi/2 and radii 3 and 1.5. The angles are kept as given, without wrapping.
KcDbEllipse::KcDbEllipse(const KcGePoint3d& center, const KcGeVector3d& unitNormal, const KcGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle)
    : m_center(center),
      m_rotation(polarAngle(majorAxis)),
      m_majorRadius(majorAxis.length()),
      m_minorRadius(majorAxis.length() * radiusRatio),
      m_startAngle(startAngle),
      m_endAngle(endAngle) {
  setNormal(unitNormal);
}

KcDbEllipse::~KcDbEllipse() = default;

// Only a normal along -Z counts as reversed; with any other normal the angles are used as stored.
bool KcDbEllipse::isReversed() const { return KvT::IsEqual(normal().z, -1.0, KvBase::kDblEpsilon); }

// Builds the planar arc behind nearly all queries. `plain` leaves out the reflection for a -Z
// normal, which transformBy needs because it writes the angles back to the fields.
KcGeEllipArc2d KcDbEllipse::geArc(bool plain) const {
  double s = m_startAngle, e = m_endAngle;
  if (!plain && isReversed()) {
    // Seen from +Z the arc runs the other way, so the ends swap as well as change sign: 30 to 90
    // degrees becomes 270 to 330. A full turn maps onto itself.
    s = KvBase::k2PI - m_endAngle;
    e = KvBase::k2PI - m_startAngle;
  }
  const KcGeVector2d major(std::cos(m_rotation), std::sin(m_rotation));
  const KcGeVector2d minor(-std::sin(m_rotation), std::cos(m_rotation));
  // The full turn stays whole; other angles become parameters.
  const bool full = KvT::IsZero(s, KvConst::kZeroTol) && KvT::IsEqual(e, KvBase::k2PI, KvConst::kZeroTol);
  double ts = full ? 0.0 : toParam(s, m_majorRadius, m_minorRadius);
  double te = full ? KvBase::k2PI : toParam(e, m_majorRadius, m_minorRadius);
  // Normalising is left out for the full turn, whose two ends are the same direction and must stay
  // 0 and 2 pi.
  if (!full) {
    KvT::NormalizerAng(&ts, &te);
  }
  return KcGeEllipArc2d(m_center.convertXYPlanar2d(), major, minor, m_majorRadius, m_minorRadius, ts, te);
}

KcGePoint3d KcDbEllipse::center() const {
  readCheck();
  return m_center;
}
Kcad::ErrorStatus KcDbEllipse::setCenter(const KcGePoint3d& center) {
  writeCheck(KvWrite::kUndoRedraw);
  m_center = center;
  return Kcad::eOk;
}
double KcDbEllipse::startAngle() const {
  readCheck();
  return m_startAngle;
}
double KcDbEllipse::endAngle() const {
  readCheck();
  return m_endAngle;
}
// Like the other setters, calls writeCheck while the old value is still in place. The angle is
// polar, in radians from the major axis, not a curve parameter, and is stored without wrapping.
Kcad::ErrorStatus KcDbEllipse::setStartAngle(double angle) {
  writeCheck(KvWrite::kUndoRedraw);
  m_startAngle = angle;
  return Kcad::eOk;
}
Kcad::ErrorStatus KcDbEllipse::setEndAngle(double angle) {
  writeCheck(KvWrite::kUndoRedraw);
  m_endAngle = angle;
  return Kcad::eOk;
}
double KcDbEllipse::rotation() const {
  readCheck();
  return m_rotation;
}
double KcDbEllipse::majorRadius() const {
  readCheck();
  return m_majorRadius;
}
double KcDbEllipse::minorRadius() const {
  readCheck();
  return m_minorRadius;
}
// Rebuilt from rotation and radius, so it lies in the XY plane. A zero radius gives a zero vector
// although m_rotation still holds a direction.
KcGeVector3d KcDbEllipse::majorAxis() const {
  readCheck();
  return KcGeVector3d(std::cos(m_rotation), std::sin(m_rotation), 0.0) * m_majorRadius;
}
// A quarter turn counter-clockwise from the major axis, whatever the entity normal.
KcGeVector3d KcDbEllipse::minorAxis() const {
  readCheck();
  const double a = m_rotation + KvBase::kPIDiv2;
  return KcGeVector3d(std::cos(a), std::sin(a), 0.0) * m_minorRadius;
}
double KcDbEllipse::radiusRatio() const {
  readCheck();
  // A major radius of about 0 answers 1 instead of dividing by it.
  return KvT::IsZero(m_majorRadius, KvConst::kZeroTol) ? 1.0 : m_minorRadius / m_majorRadius;
}
Kcad::ErrorStatus KcDbEllipse::setRadiusRatio(double ratio) {
  writeCheck(KvWrite::kUndoRedraw);
  // The major radius is the reference and stays. The ratio itself is not stored: with a major
  // radius of 0 the minor becomes 0 and radiusRatio reads back 1.
  m_minorRadius = m_majorRadius * ratio;
  return Kcad::eOk;
}
// The minor radius is kept, so the ratio changes: radii 4 and 2 with a new axis of length 8 go
// from 0.5 to 0.25.
Kcad::ErrorStatus KcDbEllipse::setMajorAxis(const KcGeVector3d& axis) {
  writeCheck(KvWrite::kUndoRedraw);
  m_rotation = polarAngle(axis);
  m_majorRadius = axis.length();
  return Kcad::eOk;
}
Kcad::ErrorStatus KcDbEllipse::setMinorAxis(const KcGeVector3d& axis) {
  writeCheck(KvWrite::kUndoRedraw);
  m_minorRadius = axis.length();
  // The major radius is kept while its direction follows: a minor axis of (0, 2) turns into (2,
  // 0), so the rotation becomes 0.
  m_rotation = polarAngle(KcGeVector3d(axis.y, -axis.x, 0.0));  // a quarter turn clockwise
  return Kcad::eOk;
}

bool KcDbEllipse::worldDraw(KcGiWorldDraw* worldDraw) {
  double s = m_startAngle, e = m_endAngle;
  // The same reflection as in geArc, repeated because the primitive is given polar angles and not
  // the curve parameters geArc produces.
  if (isReversed()) {
    s = KvBase::k2PI - m_endAngle;
    e = KvBase::k2PI - m_startAngle;
  }
  worldDraw->geometry().Ellipse(m_center, m_majorRadius, m_minorRadius, m_rotation, s, e);
  return true;
}

// The fields must be read in the order dwgOutFields writes them, after those of the base class; a
// change to one needs the same change in the other.
Kcad::ErrorStatus KcDbEllipse::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbCurve::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->readPoint3d(&m_center);
  filer->readDouble(&m_rotation);
  filer->readDouble(&m_majorRadius);
  filer->readDouble(&m_minorRadius);
  filer->readDouble(&m_startAngle);
  filer->readDouble(&m_endAngle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbCurve::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writePoint3d(m_center);
  filer->writeDouble(m_rotation);
  filer->writeDouble(m_majorRadius);
  filer->writeDouble(m_minorRadius);
  filer->writeDouble(m_startAngle);
  filer->writeDouble(m_endAngle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  // The centre is the only grip, which makes it index 0 in moveGripPointsAt.
  points.append(m_center);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  // The empty test has to come before indices[0] is read. An empty array or another first index
  // moves nothing and still returns eOk.
  if (!indices.isEmpty() && indices[0] == 0) {
    m_center += offset;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  KcGePoint2d lo, hi;
  // The box is that of the arc actually covered, reflection included, not of the whole ellipse.
  geArc().orthoBoundBlock().getMinMaxPoints(lo, hi);
  extents.set(lift(lo), lift(hi));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::intersectWith(const KcDbEntity* other, KcDb::Intersect mode,
                                             KcArray<KcGePoint3d>& points, int thisMarker, int otherMarker,
                                             int extendFlags) const {
  readCheck();
  // Not with itself: its polyline would lie along its own copy.
  if (!other || other == this || mode < KcDb::kOnBothOperands || mode > KcDb::kExtendBoth) {
    return Kcad::eInvalidInput;
  }
  const bool thisExtended = mode == KcDb::kExtendThis || mode == KcDb::kExtendBoth;
  const bool argExtended = mode == KcDb::kExtendArg || mode == KcDb::kExtendBoth;
  // These own the temporary whole ellipses that `own` and `theirs` point to, so they must live
  // until the intersection call has returned.
  std::unique_ptr<KcDbEllipse> ownWhole, theirWhole;
  const KcDbSampledCurve own = sampledOperand(*this, thisExtended, ownWhole);
  // Another ellipse is met through its samples too; any other entity whole (a spline answers for itself).
  KcDbSampledCurve theirs{nullptr, argExtended, nullptr};
  // The exact class is compared, which makes the static_cast valid; for an entity of another class
  // `theirs` keeps its null curve.
  if (other->isA() == KcDbEllipse::desc()) {
    theirs = sampledOperand(*static_cast<const KcDbEllipse*>(other), argExtended, theirWhole);
  }
  return kcdbSampledIntersectWith(own, other, theirs, points, thisMarker, otherMarker, extendFlags);
}

Kcad::ErrorStatus KcDbEllipse::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  KcGeVector3d z = KcGeVector3d::kZAxis;
  double elevation = 0.0;
  // The plain arc carries the angles as stored, so the result can go straight back to the fields.
  // A reflected one would turn a stored 30 to 90 degrees into 270 to 330.
  KcGeEllipArc2d arc = geArc(true);
  arc.transformBy(matrix.convertToLocal(z, elevation));
  const KcGePoint2d c = arc.center();
  m_center.x = c.x;
  m_center.y = c.y;
  m_majorRadius = arc.majorRadius();
  m_minorRadius = arc.minorRadius();
  const double rot = arc.majorAxis().angle();
  m_rotation = rot < 0.0 ? rot + KvBase::k2PI : rot;
  double s = arc.startAng(), e = arc.endAng();
  // A transform that flips the sense leaves the arc clockwise; its range is turned back to a
  // counter-clockwise one, so 0.5 to 2 becomes about 4.28 to 5.78.
  if (arc.isClockWise()) {
    s = KvBase::k2PI - arc.endAng();
    e = KvBase::k2PI - arc.startAng();
  }
  // Tested on the old angles, before they are overwritten. A full turn keeps its stored 0 and 2 pi
  // and skips the conversion.
  const bool full =
      KvT::IsZero(m_startAngle, KvConst::kZeroTol) && KvT::IsEqual(m_endAngle, KvBase::k2PI, KvConst::kZeroTol);
  if (!full) {
    // The conversion needs the new radii assigned above: an uneven scale changes the polar angle
    // that belongs to a parameter.
    m_startAngle = toAngle(s, m_majorRadius, m_minorRadius);
    m_endAngle = toAngle(e, m_majorRadius, m_minorRadius);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  writeCheck(KvWrite::kUndoRedraw);
  // Two points within tolerance of each other define no mirror line.
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  const KcGeMatrix3d m = KcGeMatrix3d::mirroring(p1, p2);
  // The tip of the major axis must be taken before m_center is mirrored. Mirroring both gives the
  // new direction: centre (0, 0) and tip (3, 0) across the Y axis give (-3, 0), a rotation of pi.
  // The radii stay, as a reflection keeps lengths.
  KcGePoint3d end = m_center + KcGeVector3d(std::cos(m_rotation), std::sin(m_rotation), 0.0) * m_majorRadius;
  m_center.transformBy(m);
  end.transformBy(m);
  m_rotation = polarAngle(end - m_center);
  const bool full =
      KvT::IsZero(m_startAngle, KvConst::kZeroTol) && KvT::IsEqual(m_endAngle, KvBase::k2PI, KvConst::kZeroTol);
  if (!full) {
    // Mirroring reverses the sense of travel, so the ends swap and reflect. The old start is saved
    // because the next line overwrites it.
    const double s = m_startAngle;
    m_startAngle = KvBase::k2PI - m_endAngle;
    m_endAngle = KvBase::k2PI - s;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d& pick, const KcGePoint3d&,
                                              const KcGeMatrix3d&, KcArray<KcGePoint3d>& points, KcArray<int>&) const {
  readCheck();
  const KcGeEllipArc2d arc = geArc();
  KcGePoint2d p;
  // A mode without a case adds no points and still returns eOk, so the caller has to look at the
  // array.
  switch (mode) {
    case KcDb::kOsModeEnd:
      if (arc.hasStartPoint(p)) points.append(lift(p));
      if (arc.hasEndPoint(p)) points.append(lift(p));
      break;
    case KcDb::kOsModeCen:
      // The stored centre keeps its own z, while the end and nearest points are lifted to z 0.
      points.append(m_center);
      break;
    case KcDb::kOsModeNear: {
      bool ok = false;
      p = arc.closestPointTo(pick.convertXYPlanar2d(), KcGeContext::gTol, &ok);
      if (ok) points.append(lift(p));
      break;
    }
    default:
      break;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getStartParam(double& param) const {
  readCheck();
  KcGeInterval interval;
  geArc().getInterval(interval);
  // A curve parameter, not the stored start angle; with a -Z normal it comes from the stored end
  // angle, since the reflection swaps the ends.
  param = interval.lowerBound();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getEndParam(double& param) const {
  readCheck();
  KcGeInterval interval;
  geArc().getInterval(interval);
  param = interval.upperBound();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getStartPoint(KcGePoint3d& point) const {
  readCheck();
  KcGePoint2d p;
  if (!geArc().hasStartPoint(p)) return Kcad::eInvalidInput;
  // Just x and y are written and z stays as the caller had it, whereas getPointAtParam sets z to
  // 0.
  point.x = p.x;
  point.y = p.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getEndPoint(KcGePoint3d& point) const {
  readCheck();
  KcGePoint2d p;
  if (!geArc().hasEndPoint(p)) return Kcad::eInvalidInput;
  point.x = p.x;
  point.y = p.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getPointAtParam(double param, KcGePoint3d& point) const {
  readCheck();
  bool ok = false;
  const KcGePoint2d p = geArc().evalPoint(param, &ok);
  // The output is assigned after this test, so a parameter the arc refuses leaves `point`
  // untouched. The other queries follow the same pattern.
  if (!ok) return Kcad::eInvalidInput;
  point = lift(p);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getParamAtPoint(const KcGePoint3d& point, double& param) const {
  readCheck();
  bool ok = false;
  // The point is flattened first, so its z has no influence on the match.
  const double t = geArc().paramOf(point.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) return Kcad::eInvalidInput;
  param = t;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getDistAtParam(double param, double& dist) const {
  readCheck();
  bool ok = false;
  const double d = geArc().distanceOfParam(param, &ok);
  if (!ok) return Kcad::eInvalidInput;
  dist = d;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getParamAtDist(double dist, double& param) const {
  readCheck();
  bool ok = false;
  const double t = geArc().paramOfDis(dist, &ok);
  if (!ok) return Kcad::eInvalidInput;
  param = t;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getDistAtPoint(const KcGePoint3d& point, double& dist) const {
  readCheck();
  bool ok = false;
  const double d = geArc().distanceTo(point.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) return Kcad::eInvalidInput;
  dist = d;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getPointAtDist(double dist, KcGePoint3d& point) const {
  readCheck();
  const KcGeEllipArc2d arc = geArc();
  bool ok = false;
  const double t = arc.paramOfDis(dist, &ok);
  // Evaluated only if the distance gave a parameter. `ok` is reused, so the one test below covers
  // both steps.
  const KcGePoint2d p = ok ? arc.evalPoint(t, &ok) : KcGePoint2d();
  if (!ok) return Kcad::eInvalidInput;
  point = lift(p);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getFirstDeriv(double param, KcGeVector3d& deriv) const {
  readCheck();
  bool ok = false;
  const KcGeVector2d d = geArc().getFirstDeriv(param, &ok);
  if (!ok) return Kcad::eInvalidInput;
  deriv.x = d.x;
  deriv.y = d.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getFirstDeriv(const KcGePoint3d& point, KcGeVector3d& deriv) const {
  readCheck();
  const KcGeEllipArc2d arc = geArc();
  bool ok = false;
  const double t = arc.paramOf(point.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  // The same chain as in getPointAtDist: no derivative is asked for when the point has no
  // parameter on the arc.
  const KcGeVector2d d = ok ? arc.getFirstDeriv(t, &ok) : KcGeVector2d();
  if (!ok) return Kcad::eInvalidInput;
  deriv.x = d.x;
  deriv.y = d.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest, bool) const {
  readCheck();
  bool ok = false;
  // The extend flag is unnamed and has no effect; the same arc is searched either way.
  const KcGePoint2d c = geArc().closestPointTo(given.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) return Kcad::eInvalidInput;
  closest.x = c.x;
  closest.y = c.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                                    KcArray<double>& params) const {
  readCheck();
  KcArray<KcGePoint2d> flat;
  geArc().InnerGetSamplePoints(precision, flat, params);
  // The arc yields 2D points, so they are lifted one by one in order, while it fills `params`
  // directly.
  for (int i = 0; i < flat.length(); ++i) points.append(lift(flat[i]));
  return points.isEmpty() ? Kcad::eNothingDone : Kcad::eOk;
}

// Finds the side from the curve's normal at the point nearest to sidePoint, then makes an ellipse
// with both radii changed by `dist`. The exact parallel of an ellipse is not an ellipse, so the
// distance holds at the ends of the axes and only roughly between them.
Kcad::ErrorStatus KcDbEllipse::getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const {
  readCheck();
  const KcGeEllipArc2d arc = geArc();
  bool ok = false;
  const KcGePoint2d c = arc.closestPointTo(sidePoint.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  const double t = ok ? arc.paramOf(c, KcGeContext::gTol, &ok) : 0.0;
  const KcGeVector2d d = ok ? arc.getFirstDeriv(t, &ok) : KcGeVector2d();
  if (!ok) return Kcad::eCannotOffset;
  const KcGeVector3d n = KcGeVector3d(d.x, d.y, 0.0).perpVector();
  double a = m_majorRadius, b = m_minorRadius;
  // Radii 5 and 3 with a distance of 1 become 6 and 4 for a negative product, otherwise 4 and 2.
  // On the shrinking side a distance of 3 is refused, as the smaller radius would reach 0.
  if (n.dotProduct(sidePoint - lift(c)) < 0.0) {
    a += dist;
    b += dist;
  } else if (dist < std::min(a, b)) {
    a -= dist;
    b -= dist;
  } else {
    return Kcad::eCannotOffset;
  }
  auto* e = new KcDbEllipse;
  e->m_center = m_center;
  e->m_rotation = m_rotation;
  e->m_majorRadius = a;
  e->m_minorRadius = b;
  e->m_startAngle = m_startAngle;
  e->m_endAngle = m_endAngle;
  // Cast to KcDbCurve before it becomes a void pointer, so the receiver must cast back to
  // KcDbCurve and not to another class.
  curves.append(static_cast<KcDbCurve*>(e));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbEllipse::getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const {
  readCheck();
  const KcGeEllipArc2d arc = geArc();
  KcGeInterval interval;
  arc.getInterval(interval);
  // The set sorts the parameters and drops exact duplicates. Both ends are in from the start, so
  // the pieces cover the whole arc: two distinct inner parameters give three pieces.
  std::set<double> ordered{interval.lowerBound(), interval.upperBound()};
  for (int i = 0; i < params.length(); ++i) {
    bool ok = false;
    // Evaluated just to check the parameter; one bad value refuses the call before any piece is
    // made.
    arc.evalPoint(params[i], &ok);
    if (!ok) {
      return Kcad::eInvalidInput;
    }
    ordered.insert(params[i]);
  }
  // The polar angle (from the major axis, in the +Z frame) of the point at each parameter.
  const double c = std::cos(m_rotation), sn = std::sin(m_rotation);
  std::vector<double> angles;
  for (const double t : ordered) {
    bool ok = false;
    const KcGePoint2d p = arc.evalPoint(t, &ok);
    if (!ok) {
      return Kcad::eInvalidInput;
    }
    const double dx = p.x - m_center.x, dy = p.y - m_center.y;
    // The offset from the centre is turned back by the rotation, so the angle is measured from the
    // major axis, as the fields of a piece expect.
    double a = std::atan2(-sn * dx + c * dy, c * dx + sn * dy);
    angles.push_back(a < 0.0 ? a + KvBase::k2PI : a);
  }
  // Fetched once for all pieces and released after the loop. The failing returns lie above, so
  // none of them leaves it behind.
  resbuf* xdata = GetEntityImp()->xData(nullptr);
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    auto* piece = new KcDbEllipse;
    piece->m_center = m_center;
    piece->m_rotation = m_rotation;
    piece->m_majorRadius = m_majorRadius;
    piece->m_minorRadius = m_minorRadius;
    piece->m_startAngle = angles[i];
    // A piece that closes the turn ends at 2 pi rather than at 0.
    piece->m_endAngle = angles[i + 1] <= angles[i] ? angles[i + 1] + KvBase::k2PI : angles[i + 1];
    if (xdata) {
      piece->GetEntityImp()->setXData(xdata);
    }
    curves.append(static_cast<KcDbCurve*>(piece));
  }
  Kv::kcutRelRb(xdata);
  return Kcad::eOk;
}

// Turns each point into its parameter and leaves the rest to the other overload, which sorts, so
// the points may come in any order. One point without a parameter refuses the whole call with
// `curves` untouched.
Kcad::ErrorStatus KcDbEllipse::getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const {
  readCheck();
  const KcGeEllipArc2d arc = geArc();
  KcArray<double> params;
  for (int i = 0; i < points.length(); ++i) {
    bool ok = false;
    const double t = arc.paramOf(points[i].convertXYPlanar2d(), KcGeContext::gTol, &ok);
    if (!ok) {
      return Kcad::eInvalidInput;
    }
    params.append(t);
  }
  return getSplitCurves(params, curves);
}
