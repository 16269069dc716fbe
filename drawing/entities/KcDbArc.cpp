// KcDbArc: record, drawing, grips, snaps, three-point rebuilds, splits and the curve queries of an
// arc, each query asked of the geometry library's arc in the XY plane; and the angle normalisation
// shared with text, dimensions and the graphics.
#include "drawing/entities/KcDbArc.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/entities/KcDbGeCurveQueries_p.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeInterval.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePlane.h"
#include "kernel/core/KvGeometryTools.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

using KvConst::kTwoPi;
//! Two chords whose directions differ by less than this (as a sine) make collinear points.
constexpr double kCollinearSine = 1.1920928955078125e-6;
//! Segments of a dispersed arc drawn about a tilted normal.
constexpr int kTiltedArcSegments = 64;

// Points that come back from the planar library get z = 0 here, so the centre that rebuild or
// transformBy stores lies at z 0.
KcGePoint3d lift(const KcGePoint2d& p) { return KcGePoint3d(p.x, p.y, 0.0); }

//! Angles of constructors, setters and rebuilds: above 2 pi and below 0 are brought into [0, 2 pi]
//! (2 pi itself stays; NaN stays NaN).
double reduceAngle(double x) {
  // The comparison is strict so that the pair 0 and 2 pi stays a full turn; with 2 pi reduced to 0
  // both angles would be equal and unwoundEnd would leave no sweep. 5 pi / 2 becomes pi / 2.
  if (x > KvBase::k2PI) {
    return std::fmod(x, KvBase::k2PI);
  }
  if (x < 0.0) {
    // fmod keeps the sign of its first argument, so the remainder is negative or zero here and one
    // turn lifts it: -5 pi / 2 leaves -pi / 2 and gives 3 pi / 2, while -2 pi gives 2 pi and not
    // 0.
    return std::fmod(x, KvBase::k2PI) + KvBase::k2PI;
  }
  return x;
}

//! The counter-clockwise end angle not below the start (a sweep through 0 gets 2 pi added).
double unwoundEnd(double start, double end) { return end < start ? end + KvBase::k2PI : end; }

//! Three points that make an arc: pairwise distinct and not collinear. The test uses the sine of
//! the angle between the two chords from the first point, so that vertical chords are fine.
bool makesArc(const KcGePoint2d& a, const KcGePoint2d& b, const KcGePoint2d& c) {
  const double tol = KcGeContext::gTol.equalPoint();
  // These checks come first because the division below needs both chords to have a length.
  if (a.distanceTo(b) <= tol || a.distanceTo(c) <= tol || b.distanceTo(c) <= tol) {
    return false;
  }
  const double ux = c.x - a.x, uy = c.y - a.y, vx = b.x - a.x, vy = b.y - a.y;
  // The cross product over both lengths does not depend on the size of the arc. For a (0,0), b
  // (1,1) and c (2,0) it is 2 / (2 * 1.414) = 0.707, well clear of the limit.
  const double sine = (ux * vy - uy * vx) / (std::hypot(ux, uy) * std::hypot(vx, vy));
  // NaN coordinates pass the distance checks, since comparisons with NaN are false, and are
  // stopped here. The sign is dropped because both turning directions make an arc.
  return std::isfinite(sine) && std::fabs(sine) > kCollinearSine;
}

//! Centre, radius and counter-clockwise absolute angles (rule-reduced) of a geometry-library arc.
struct ArcData {
  KcGePoint3d center;
  double radius;
  // Each angle is reduced by itself, so the end is below the start when the arc runs through angle
  // 0, as in 3 pi / 2 to pi / 2.
  double start;
  double end;
};

ArcData dataOf(const KcGeCircArc2d& arc) {
  // The library measures its angles from the arc's reference vector; adding that vector's own
  // angle makes them absolute, counted from +X.
  const double a = arc.refVec().angle();
  ArcData d{lift(arc.center()), arc.radius(), 0.0, 0.0};
  // On a clockwise arc the angles grow the other way, so they are subtracted and the ends change
  // places to give a counter-clockwise run. Reference angle pi with 0 to pi / 2 clockwise covers
  // pi down to pi / 2 and is returned as start pi / 2, end pi.
  if (arc.isClockWise()) {
    d.start = reduceAngle(a - arc.endAng());
    d.end = reduceAngle(a - arc.startAng());
  } else {
    d.start = reduceAngle(arc.startAng() + a);
    d.end = reduceAngle(arc.endAng() + a);
  }
  return d;
}

//! The arc through three points, or false when they make none.
bool threePointArc(const KcGePoint2d& a, const KcGePoint2d& b, const KcGePoint2d& c, ArcData& out) {
  if (!makesArc(a, b, c)) {
    return false;
  }
  const KcGeCircArc2d arc(a, b, c);
  // The output is written before the radius is checked, so it may hold unusable data when false is
  // returned; callers pass a local and copy it only on success.
  out = dataOf(arc);
  return std::isfinite(out.radius) && out.radius > 0.0;
}

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbArc, KcDbCurve, KcRxFamily::create<KcDbArc>)

KcDbArc::KcDbArc() = default;

// The angles are reduced one by one and not ordered: 350 to 370 degrees is stored as 350 and 10,
// and code that needs a sweep has to unwind the end again.
KcDbArc::KcDbArc(const KcGePoint3d& center, double radius, double startAngle, double endAngle)
    : m_radius(radius), m_center(center), m_startAngle(reduceAngle(startAngle)), m_endAngle(reduceAngle(endAngle)) {}

KcDbArc::KcDbArc(const KcGePoint3d& center, const KcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : KcDbArc(center, radius, startAngle, endAngle) {
  // The centre and angles are stored as given, without conversion for the normal; drawing, grips
  // and extents take the normal into account when they read them.
  setNormal(normal);
}

KcDbArc::~KcDbArc() = default;

KcGePoint3d KcDbArc::center() const {
  readCheck();
  return m_center;
}

Kcad::ErrorStatus KcDbArc::setCenter(const KcGePoint3d& center) {
  // The write check runs before the member changes, an order the other setters keep too.
  writeCheck(KvWrite::kUndoRedraw);
  m_center = center;
  return Kcad::eOk;
}

double KcDbArc::radius() const {
  readCheck();
  return m_radius;
}

Kcad::ErrorStatus KcDbArc::setRadius(double radius) {
  writeCheck(KvWrite::kUndoRedraw);
  m_radius = radius;
  return Kcad::eOk;
}

double KcDbArc::startAngle() const {
  readCheck();
  return m_startAngle;
}

double KcDbArc::endAngle() const {
  readCheck();
  return m_endAngle;
}

Kcad::ErrorStatus KcDbArc::setStartAngle(double angle) {
  writeCheck(KvWrite::kUndoRedraw);
  // The end angle is not adjusted. A start moved beyond it is valid and means that the arc now
  // runs through angle 0.
  m_startAngle = reduceAngle(angle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArc::setEndAngle(double angle) {
  writeCheck(KvWrite::kUndoRedraw);
  m_endAngle = reduceAngle(angle);
  return Kcad::eOk;
}

KcGeCircArc2d KcDbArc::geArc() const {
  // With +X as reference, the library arc's angles are the stored absolute ones. Unwinding gives
  // the library a rising range: 3 pi / 2 to pi / 2 is passed as 3 pi / 2 to 5 pi / 2.
  return KcGeCircArc2d(m_center.convertXYPlanar2d(), m_radius, m_startAngle, unwoundEnd(m_startAngle, m_endAngle));
}

void KcDbArc::characteristicPoints(KcGePoint3d& s, KcGePoint3d& e, KcGePoint3d& q) const {
  const double cx = m_center.x, cy = m_center.y, r = m_radius;
  s = KcGePoint3d(cx + r * std::cos(m_startAngle), cy + r * std::sin(m_startAngle), 0.0);
  e = KcGePoint3d(cx + r * std::cos(m_endAngle), cy + r * std::sin(m_endAngle), 0.0);
  // Without the added turn the middle would fall on the opposite side: for 3 pi / 2 to pi / 2 the
  // end becomes 5 pi / 2 and the middle 2 pi, not pi. Equal angles count as a full turn here.
  const double end = m_startAngle < m_endAngle ? m_endAngle : m_endAngle + KvBase::k2PI;
  const double middle = m_startAngle + (end - m_startAngle) / 2;
  q = KcGePoint3d(cx + r * std::cos(middle), cy + r * std::sin(middle), 0.0);
}

// For a unit normal, z = -1 leaves nothing for x and y, so testing z alone is enough.
bool KcDbArc::isMinusZ() const { return KvT::IsEqual(normal().z, -1.0, KvBase::kDblEpsilon); }

KcGeMatrix3d KcDbArc::mirrorFrame() const {
  if (!isMinusZ()) {
    return KcGeMatrix3d();
  }
  const KcGeVector3d c(m_center.x, m_center.y, m_center.z);
  // The factors act from right to left: the centre goes to the origin, x changes sign, and the
  // centre goes back. With the centre at x = 5, a point at x = 7 goes to 2, then -2, then 3.
  return KcGeMatrix3d::translation(c) * KcGeMatrix3d::mirroring(KcGePlane::kYZPlane) * KcGeMatrix3d::translation(-c);
}

bool KcDbArc::rebuild(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3) {
  ArcData d{};
  // The second point must lie between the other two along the arc. The work is done on a local so
  // that a failure leaves all four members as they were.
  if (!threePointArc(p1.convertXYPlanar2d(), p2.convertXYPlanar2d(), p3.convertXYPlanar2d(), d)) {
    return false;
  }
  m_radius = d.radius;
  m_center = d.center;
  m_startAngle = d.start;
  m_endAngle = d.end;
  return true;
}

double KcDbArc::calcBugle() const {
  KcGePoint3d s, e;
  double t0 = 0.0, t1 = 0.0;
  if (getStartPoint(s) != Kcad::eOk || getEndPoint(e) != Kcad::eOk || getStartParam(t0) != Kcad::eOk ||
      getEndParam(t1) != Kcad::eOk) {
    return 0.0;
  }
  KcGePoint3d m;
  // The mean of the parameters is the middle of the arc because the end parameter is unwound: 3 pi
  // / 2 and 5 pi / 2 give 2 pi.
  if (getPointAtParam((t0 + t1) / 2, m) != Kcad::eOk) {
    return 0.0;
  }
  double bulge = 0.0;
  if (!KvT::GetArcBulge(s.convertXYPlanar2d(), m.convertXYPlanar2d(), e.convertXYPlanar2d(), bulge)) {
    return 0.0;
  }
  return bulge;
}

Kcad::ErrorStatus KcDbArc::computeArc(KcGePoint3d first, KcGePoint3d second, KcGePoint3d third) {
  writeCheck(KvWrite::kUndoRedraw);
  // Only x and y of the points count. The entity normal is left alone, unlike in moveGripPointsAt,
  // which sets it to +Z.
  return rebuild(first, second, third) ? Kcad::eOk : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbArc::correctMirror() {
  writeCheck(KvWrite::kUndoRedraw);
  if (isMinusZ()) {
    KcArray<int> grip;
    grip.append(0);
    // A move by zero is used for its side effect: the three points are taken through the mirroring
    // and the arc is rebuilt from them. A -Z quarter from 0 to pi / 2 becomes the +Z quarter from
    // pi / 2 to pi.
    moveGripPointsAt(grip, KcGeVector3d(0.0, 0.0, 0.0));
  }
  setNormal(KcGeVector3d::kZAxis);
  return Kcad::eOk;
}

KcDbArc* KcDbArc::createNoOcsObject() const {
  KcRxObject* copy = clone();
  if (!copy) {
    return nullptr;
  }
  // The class must match exactly, since a clone of a derived class is not to be handled as a plain
  // arc; it is deleted and the caller gets null.
  if (copy->isA() != KcDbArc::desc()) {
    delete copy;
    return nullptr;
  }
  auto* arc = static_cast<KcDbArc*>(copy);
  arc->correctMirror();
  return arc;
}

bool KcDbArc::worldDraw(KcGiWorldDraw* worldDraw) {
  KcGiGeometry& geometry = worldDraw->geometry();
  const KcGeVector3d n = normal();
  if (!n.isEqualTo(KcGeVector3d::kZAxis, KcGeContext::gTol) && !n.isEqualTo(-KcGeVector3d::kZAxis, KcGeContext::gTol)) {
    // A tilted arc: dispersed in its own plane (the arc primitive lies in XY).
    const KcGeMatrix3d toWorld = KcGeMatrix3d::planeToWorld(n);
    double sweep = m_endAngle - m_startAngle;
    // A negative difference means a run through angle 0: 3 pi / 2 to pi / 2 gives -pi, and one
    // turn makes it pi.
    if (sweep < 0.0) {
      sweep += KvBase::k2PI;
    }
    // dwgInFields stores angles unreduced, so the difference can be more than a turn; the limit
    // keeps the polyline from going round twice.
    if (std::fabs(sweep) > KvBase::k2PI) {
      sweep = KvBase::k2PI;
    }
    std::vector<KcGePoint3d> run;
    // 64 segments need 65 points, as both ends are included.
    run.reserve(kTiltedArcSegments + 1);
    for (int i = 0; i <= kTiltedArcSegments; ++i) {
      const double a = m_startAngle + sweep * i / kTiltedArcSegments;
      // Only the direction from the centre is rotated into the tilted plane. The centre is added
      // afterwards as it is, so it counts as a point in drawing coordinates.
      KcGeVector3d v(std::cos(a), std::sin(a), 0.0);
      v.transformBy(toWorld);
      run.push_back(m_center + v * m_radius);
    }
    geometry.polyline(static_cast<std::int32_t>(run.size()), run.data(), &n);
    return true;
  }
  // Only the values handed to the primitive are mirrored, and the entity keeps its data. A stored
  // 0 to pi / 2 is drawn as pi / 2 to pi, the same arc that correctMirror would store.
  if (isMinusZ()) {
    // The stored arc seen from -Z: mirrored about the vertical through the centre, the angle a
    // becomes pi - a and the counter-clockwise run from start to end becomes pi - end .. pi - start.
    geometry.Arc(m_center.convert2d(KcGePlane::kXYPlane), m_radius, reduceAngle(KvBase::kPI - m_endAngle),
                 reduceAngle(KvBase::kPI - m_startAngle));
    return true;
  }
  geometry.Arc(m_center.convert2d(KcGePlane::kXYPlane), m_radius, m_startAngle, m_endAngle);
  return true;
}

Kcad::ErrorStatus KcDbArc::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbCurve::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  // The order radius, centre, start, end must stay the same as in dwgOutFields, or records would
  // be read into the wrong members. The angles are kept as read, without reduceAngle.
  filer->readDouble(&m_radius);
  filer->readPoint3d(&m_center);
  filer->readDouble(&m_startAngle);
  filer->readDouble(&m_endAngle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArc::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbCurve::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  // dwgInFields reads these four values back in this order, after the base class part.
  filer->writeDouble(m_radius);
  filer->writePoint3d(m_center);
  filer->writeDouble(m_startAngle);
  filer->writeDouble(m_endAngle);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArc::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  KcGePoint3d s, e, q;
  characteristicPoints(s, e, q);
  const KcGeMatrix3d m = mirrorFrame();
  // The order start, end, middle fixes the grip indices 0, 1 and 2 that moveGripPointsAt expects.
  points.append(s.transformBy(m));
  points.append(e.transformBy(m));
  points.append(q.transformBy(m));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArc::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  if (indices.isEmpty()) {
    return Kcad::eOk;
  }
  KcGePoint3d s, e, q;
  characteristicPoints(s, e, q);
  // The points are mapped exactly as in getGripPoints, so the offset applies to the grip positions
  // that method reports.
  const KcGeMatrix3d m = mirrorFrame();
  s.transformBy(m);
  e.transformBy(m);
  q.transformBy(m);
  // Only the first index is looked at; further selected grips have no effect.
  switch (indices[0]) {
    case 0:
      s += offset;
      break;
    case 1:
      e += offset;
      break;
    default:
      q += offset;
      break;
  }
  // The middle point goes second here, although it is the last grip, because rebuild needs the
  // points in their order along the arc.
  if (!rebuild(s, q, e)) {
    return Kcad::eInvalidInput;  // the moved points make no arc: nothing changed
  }
  // The new data comes from points that were already mirrored; a normal left at -Z would mirror
  // them a second time.
  setNormal(KcGeVector3d::kZAxis);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArc::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  KcGePoint2d lo, hi;
  geArc().orthoBoundBlock().getMinMaxPoints(lo, hi);
  const KcGeMatrix3d m = mirrorFrame();
  // Mirroring swaps left and right, so the corners are sorted again below. With the centre at x =
  // 5, a box from 5 to 7 maps to 5 and 3 and is reported as 3 to 5.
  KcGePoint3d a = lift(lo), b = lift(hi);
  a.transformBy(m);
  b.transformBy(m);
  extents.set(KcGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), 0.0),
              KcGePoint3d(std::max(a.x, b.x), std::max(a.y, b.y), 0.0));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArc::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  // geArc knows nothing of the normal, so a -Z arc has to be rewritten as a +Z arc before its data
  // is transformed.
  if (isMinusZ()) {
    correctMirror();
  }
  KcGeVector3d z = KcGeVector3d::kZAxis;
  double elevation = 0.0;
  KcGeCircArc2d arc = geArc();
  arc.transformBy(matrix.convertToLocal(z, elevation));
  // The transform can turn the reference vector or reverse the direction of the arc; dataOf brings
  // both back to absolute counter-clockwise angles.
  const ArcData d = dataOf(arc);
  m_radius = d.radius;
  m_center = d.center;
  m_startAngle = d.start;
  m_endAngle = d.end;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArc::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  writeCheck(KvWrite::kUndoRedraw);
  // Two equal points define no mirror line.
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  KcGePoint3d s, e, q;
  characteristicPoints(s, e, q);
  const KcGeMatrix3d m = KcGeMatrix3d::mirroring(p1, p2);
  s.transformBy(m);
  e.transformBy(m);
  q.transformBy(m);
  // Mirroring reverses the direction, and rebuild puts the ends in counter-clockwise order again:
  // the quarter from 0 to pi / 2 mirrored about the y axis is stored as pi / 2 to pi.
  return rebuild(s, q, e) ? Kcad::eOk : Kcad::eInvalidInput;
}

void KcDbArc::snapPoints(KcDb::OsnapMode mode, const KcGePoint3d& pick, const KcGePoint3d& last,
                         KcArray<KcGePoint3d>& points) const {
  // The normal is not considered here; getOsnapPoints passes a flattened clone when the arc has
  // its own coordinate system.
  const KcGeCircArc2d arc = geArc();
  KcGePoint3d s, e, q;
  characteristicPoints(s, e, q);
  switch (mode) {
    case KcDb::kOsModeEnd:
      points.append(s);
      points.append(e);
      break;
    case KcDb::kOsModeMid:
      points.append(q);
      break;
    case KcDb::kOsModeCen:
      points.append(m_center);
      break;
    case KcDb::kOsModePerp: {
      bool ok = false;
      const KcGePoint2d c = arc.closestPointTo(last.convertXYPlanar2d(), KcGeContext::gTol, &ok);
      if (!ok) {
        break;
      }
      const double t = arc.paramOf(c, KcGeContext::gTol, &ok);
      const KcGeVector2d d = ok ? arc.getFirstDeriv(t, &ok) : KcGeVector2d();
      // The closest point may be an end of the arc, where the line from the last point need not
      // meet the tangent at a right angle. Such a point is no perpendicular foot and is left out.
      if (ok &&
          KvT::IsEqual((last - lift(c)).angleTo(KcGeVector3d(d.x, d.y, 0.0)), KvBase::kPIDiv2, KvBase::kDblEpsilon)) {
        points.append(lift(c));
      }
      break;
    }
    case KcDb::kOsModeTan: {
      const double r = m_radius;
      if (KvT::IsZero(r, KvBase::kDblEpsilon)) {
        break;
      }
      const double f = last.distanceTo(m_center);
      // From inside the circle no tangent can be drawn.
      if (f < r) {
        break;
      }
      // Centre, contact point and last point form a right triangle with its right angle at the
      // contact, so cos(alpha) = r / f: radius 1 and distance 2 give alpha = pi / 3. For a point
      // on the circle the quotient is replaced by 1, so that rounding cannot push it above 1 and
      // make acos return NaN.
      const double alpha = std::acos(KvT::IsEqual(f, r, KvBase::kDblEpsilon) ? 1.0 : r / f);
      // The direction from the centre to the last point; the two contacts lie alpha to either side
      // of it.
      const double lambda = std::atan2(last.y - m_center.y, last.x - m_center.x);
      const double end = m_startAngle > m_endAngle ? m_endAngle + KvBase::k2PI : m_endAngle;
      for (const double a : {lambda - alpha, lambda + alpha}) {
        // The contact angle taken into the turn that starts at the start angle.
        double t = a;
        while (t < m_startAngle) {
          t += KvBase::k2PI;
        }
        while (t - KvBase::k2PI >= m_startAngle) {
          t -= KvBase::k2PI;
        }
        // With start 3 pi / 2 and end 5 pi / 2, a contact at 0 becomes 2 pi and is kept, while one
        // at pi becomes 3 pi and lies off the arc.
        if (t <= end) {
          points.append(KcGePoint3d(m_center.x + r * std::cos(a), m_center.y + r * std::sin(a), 0.0));
        }
      }
      break;
    }
    case KcDb::kOsModeNear: {
      bool ok = false;
      // This mode measures from the pick point, whereas perpendicular and tangent measure from the
      // last point.
      const KcGePoint2d c = arc.closestPointTo(pick.convertXYPlanar2d(), KcGeContext::gTol, &ok);
      if (ok) {
        points.append(lift(c));
      }
      break;
    }
    default:
      break;
  }
}

Kcad::ErrorStatus KcDbArc::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d& pick, const KcGePoint3d& last,
                                          const KcGeMatrix3d&, KcArray<KcGePoint3d>& points, KcArray<int>&) const {
  readCheck();
  if (!isOCS()) {
    snapPoints(mode, pick, last, points);
    return Kcad::eOk;
  }
  // This method is const, so the rewriting to +Z is done on a clone, which is owned here and
  // deleted below.
  KcDbArc* flat = createNoOcsObject();
  if (flat && !flat->isOCS()) {
    flat->snapPoints(mode, pick, last, points);
  }
  delete flat;
  // Finding no snap point is not an error; the array is then simply left as it was.
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArc::getStartParam(double& param) const {
  readCheck();
  // The library arc is built anew from the members on each query, so there is no cached curve to
  // refresh after a setter.
  return KvGeCurveQuery::startParam(geArc(), param);
}

Kcad::ErrorStatus KcDbArc::getEndParam(double& param) const {
  readCheck();
  // For an arc through angle 0 this parameter lies beyond 2 pi, because geArc unwinds the end.
  return KvGeCurveQuery::endParam(geArc(), param);
}

Kcad::ErrorStatus KcDbArc::getStartPoint(KcGePoint3d& point) const {
  readCheck();
  return KvGeCurveQuery::startPoint(geArc(), point);
}

Kcad::ErrorStatus KcDbArc::getEndPoint(KcGePoint3d& point) const {
  readCheck();
  return KvGeCurveQuery::endPoint(geArc(), point);
}

Kcad::ErrorStatus KcDbArc::getPointAtParam(double param, KcGePoint3d& point) const {
  readCheck();
  return KvGeCurveQuery::pointAtParam(geArc(), param, point);
}

Kcad::ErrorStatus KcDbArc::getParamAtPoint(const KcGePoint3d& point, double& param) const {
  readCheck();
  return KvGeCurveQuery::paramAtPoint(geArc(), point, param);
}

Kcad::ErrorStatus KcDbArc::getDistAtParam(double param, double& dist) const {
  readCheck();
  return KvGeCurveQuery::distAtParam(geArc(), param, dist);
}

Kcad::ErrorStatus KcDbArc::getParamAtDist(double dist, double& param) const {
  readCheck();
  return KvGeCurveQuery::paramAtDist(geArc(), dist, param);
}

Kcad::ErrorStatus KcDbArc::getDistAtPoint(const KcGePoint3d& point, double& dist) const {
  readCheck();
  return KvGeCurveQuery::distAtPoint(geArc(), point, dist);
}

Kcad::ErrorStatus KcDbArc::getPointAtDist(double dist, KcGePoint3d& point) const {
  readCheck();
  return KvGeCurveQuery::pointAtDist(geArc(), dist, point);
}

Kcad::ErrorStatus KcDbArc::getFirstDeriv(double param, KcGeVector3d& deriv) const {
  readCheck();
  return KvGeCurveQuery::firstDeriv(geArc(), param, deriv);
}

Kcad::ErrorStatus KcDbArc::getFirstDeriv(const KcGePoint3d& point, KcGeVector3d& deriv) const {
  readCheck();
  return KvGeCurveQuery::firstDeriv(geArc(), point, deriv);
}

Kcad::ErrorStatus KcDbArc::getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest, bool extend) const {
  readCheck();
  if (extend) {
    // The full circle has no ends to extend past, so the query on it is made without extension.
    return KcDbCircle(m_center, KcGeVector3d::kZAxis, m_radius).getClosestPointTo(given, closest, false);
  }
  return KvGeCurveQuery::closestPoint(geArc(), given, closest);
}

Kcad::ErrorStatus KcDbArc::InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                                KcArray<double>& params) const {
  readCheck();
  KcArray<KcGePoint2d> flat;
  // The parameters go straight into the caller's array, while the points need lifting to three
  // dimensions first.
  geArc().InnerGetSamplePoints(precision, flat, params);
  for (int i = 0; i < flat.length(); ++i) {
    points.append(lift(flat[i]));
  }
  return points.isEmpty() ? Kcad::eNothingDone : Kcad::eOk;
}

Kcad::ErrorStatus KcDbArc::getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const {
  readCheck();
  const KcGeCircArc2d arc = geArc();
  bool ok = false;
  const KcGePoint2d p = arc.closestPointTo(sidePoint.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) {
    return Kcad::eCannotOffset;
  }
  const double t = arc.paramOf(p, KcGeContext::gTol, &ok);
  // The derivative is asked for only when the parameter was found, and the flag then reports on
  // both steps.
  const KcGeVector2d d = ok ? arc.getFirstDeriv(t, &ok) : KcGeVector2d();
  if (!ok) {
    return Kcad::eCannotOffset;
  }
  const KcGeVector3d n = KcGeVector3d(d.x, d.y, 0.0).perpVector();
  double r = 0.0;
  // The arc runs counter-clockwise, so the perpendicular is taken as pointing to the centre. For
  // radius 1 and a side point (3,0), the closest point is (1,0), the product of (-1,0) and (2,0)
  // is -2, and the radius grows. A side point on the arc itself gives 0 and counts as inside.
  if (n.dotProduct(sidePoint - lift(p)) < 0.0) {
    r = m_radius + dist;
  } else {
    constexpr double kSmallestShrink = 1e-6;  // an offset inward keeps this share of the radius at least
    // Radius 5 with distance 2 gives 3; a distance of 5 or more gives 5e-6, so the new radius does
    // not reach zero or turn negative.
    r = m_radius > dist ? m_radius - dist : m_radius * kSmallestShrink;
  }
  // The array holds untyped pointers, so the cast fixes what they point to: readers must cast back
  // to KcDbCurve first. The caller takes over the new arc.
  curves.append(static_cast<KcDbCurve*>(new KcDbArc(m_center, r, m_startAngle, m_endAngle)));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArc::getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const {
  readCheck();
  const KcGeCircArc2d arc = geArc();
  // The map sorts the parameters and drops repeated ones, which would otherwise make pieces
  // without length.
  std::map<double, KcGePoint2d> ordered;
  for (int i = 0; i < params.length(); ++i) {
    bool ok = false;
    const KcGePoint2d p = arc.evalPoint(params[i], &ok);
    if (!ok) {
      return Kcad::eInvalidInput;
    }
    ordered.emplace(params[i], p);
  }
  KcGeInterval interval;
  arc.getInterval(interval);
  KcGePoint2d s, e;
  if (!arc.hasStartPoint(s) || !arc.hasEndPoint(e)) {
    return Kcad::eInvalidInput;
  }
  // The ends of the arc close the list, so pi / 4 on a 0 to pi / 2 arc yields two pieces and an
  // empty input yields one. An end that the caller already gave is not added twice.
  ordered.emplace(interval.lowerBound(), s);
  ordered.emplace(interval.upperBound(), e);

  std::vector<ArcData> pieces;
  pieces.reserve(ordered.size());
  // At least the lower bound is in the map, so taking the element after the first is valid; with a
  // single entry the loop makes no piece.
  for (auto it = ordered.begin(), next = std::next(it); next != ordered.end(); ++it, ++next) {
    bool ok = false;
    // The half-way parameter gives the third point needed to rebuild the piece. A piece whose ends
    // coincide, such as an undivided full turn, makes no arc and fails the call.
    const KcGePoint2d middle = arc.evalPoint((it->first + next->first) / 2, &ok);
    ArcData d{};
    if (!ok || !threePointArc(it->second, middle, next->second, d)) {
      // Nothing is appended: the caller's array holds what it held before.
      return Kcad::eInvalidInput;
    }
    pieces.push_back(d);
  }
  // Marks where the new pieces begin, so that the extended data does not touch curves the caller
  // already had.
  const int first = curves.length();
  for (const ArcData& d : pieces) {
    curves.append(static_cast<KcDbCurve*>(new KcDbArc(d.center, d.radius, d.start, d.end)));
  }
  resbuf* xdata = GetEntityImp()->xData(nullptr);
  if (xdata) {
    for (int i = first; i < curves.length(); ++i) {
      static_cast<KcDbEntity*>(static_cast<KcDbCurve*>(curves[i]))->GetEntityImp()->setXData(xdata);
    }
    // The list is released only after the loop, since every piece is given the same one.
    Kv::kcutRelRb(xdata);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbArc::getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const {
  readCheck();
  const KcGeCircArc2d arc = geArc();
  KcArray<double> params;
  for (int i = 0; i < points.length(); ++i) {
    bool ok = false;
    const double t = arc.paramOf(points[i].convertXYPlanar2d(), KcGeContext::gTol, &ok);
    if (!ok) {
      return Kcad::eInvalidInput;
    }
    params.append(t);
  }
  // The points may come in any order, because the other overload sorts the parameters.
  return getSplitCurves(params, curves);
}

namespace Kv {

namespace {

bool validAngle(double a) {
  const int kind = std::fpclassify(a);
  // The limit also bounds the stepping in reduceIntoTurn, and NaN, infinite and subnormal values
  // are excluded by their class.
  return (kind == FP_NORMAL || kind == FP_ZERO) && std::fabs(a) <= 1e6;
}

void reduceIntoTurn(double& a) {
  const double big = 100000 * kTwoPi;
  const double mid = 1000 * kTwoPi;
  // Coarse steps come first to save work: 1e6 is about 159154.94 turns and takes 1 step of 100000
  // turns, 59 of 1000 and 154 single ones, ending at about 0.94 of a turn.
  for (const double step : {big, mid}) {
    while (a > step) {
      a -= step;
    }
    while (a < -step) {
      a += step;
    }
  }
  // The tolerance keeps rounding noise from jumping a whole turn: -1e-12 stays as it is and does
  // not become nearly 2 pi.
  if (a + KvConst::kZeroTol < 0.0) {
    while (a + KvConst::kZeroTol < 0.0) {
      a += kTwoPi;
    }
  } else if (a - KvConst::kZeroTol >= kTwoPi) {
    // 2 pi itself stays, as it is less than the tolerance above the limit, so 0 to 2 pi remains a
    // full turn.
    while (a - KvConst::kZeroTol >= kTwoPi) {
      a -= kTwoPi;
    }
  }
}

}  // namespace

void NormalizeAngles(double& startAngle, double* endAngle) {
  if (!validAngle(startAngle)) {
    startAngle = 0.0;
    return;
  }
  reduceIntoTurn(startAngle);
  if (!endAngle) {
    return;
  }
  if (!validAngle(*endAngle)) {
    *endAngle = 0.0;
    return;
  }
  reduceIntoTurn(*endAngle);
  // Both angles are within one turn by now, so one addition is enough: 3 pi / 2 and pi / 2 become
  // 3 pi / 2 and 5 pi / 2. The returned end can therefore exceed 2 pi.
  if (startAngle > *endAngle) {
    *endAngle += kTwoPi;
  }
}

// A NaN on either side or a negative bound gives false.
bool IsWithinBound(double value, double bound) { return value <= bound && value >= -bound; }

}  // namespace Kv
