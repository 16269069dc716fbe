// MakeDimensions: the arc and segment primitives of the angular geometry. Where a segment crosses
// or touches a dimension arc, the box of an arc, distances to segments and arcs, and the crossings
// of a turned text box with the arc (which cut the arc around the text). They work in the XY plane
// with fixed tolerances chosen for drawing coordinates.
#include "drawing/dimensions/MakeDimensions.h"
#include "drawing/dimensions/MakeDimensions_p.h"

#include "drawing/entities/KcDbArc.h"

#include <algorithm>
#include <cmath>

using namespace KvDimShared;

namespace {

//! Components below this are zero (their logarithms cannot be taken).
constexpr double kNoComponent = 1e-300;

double dist3d(const KcGePoint3d& a, const KcGePoint3d& b) { return MakeDimensions::distance3d(&a, &b); }

//! The parameter of `q` on the segment from b (0) to a (1), measured on x, or on y when the
//! segment is (nearly) vertical.
double segmentParameter(const KcGePoint3d& q, const KcGePoint3d& a, const KcGePoint3d& b) {
  if (std::fabs(a.x - b.x) > kDimZero) {
    return (q.x - b.x) / (a.x - b.x);
  }
  // For a segment of zero length both differences vanish and the result is 0, which
  // onSegmentParameter accepts, so the caller sees no division by zero.
  const double dy = a.y - b.y;
  return dy != 0.0 ? (q.y - b.y) / dy : 0.0;
}

bool onSegmentParameter(double u) { return u > -KvConst::kZeroTol && u < 1.0000000001; }

}  // namespace

// Returns the angle in the range -pi to pi, and 0 when both components vanish. For y = 1, x = -1,
// atan gives -pi/4 and adding pi gives 3pi/4.
double Kv::safeAtan2(double y, double x) {
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  if (ax < kNoComponent && ay < kNoComponent) {
    return 0.0;
  }
  // Beyond 300 decades the quotient y / x could overflow, so the angle is taken as vertical. The
  // order of the tests keeps log10 away from a zero argument.
  if (ax < kNoComponent || (ay >= kNoComponent && std::log10(ay) - std::log10(ax) > 300.0)) {
    return y < 0.0 ? -kHalfPi : kHalfPi;
  }
  const double a = std::atan(y / x);
  if (x < 0.0) {
    return y >= 0.0 ? a + kPi : a - kPi;
  }
  return a;
}

// Compares each component relative to p, or absolutely where p's component is within the
// tolerance. With tolerance 0.001, 1000 and 1000.5 are equal (ratio off by 0.0005) while 0.01 and
// 0.0105 are not (0.05). Since p is the reference, swapping the points can change a borderline
// result.
bool Kv::pointsEqual(const KcGePoint3d& p, const KcGePoint3d& q, double tolerance) {
  const double ps[3] = {p.x, p.y, p.z};
  const double qs[3] = {q.x, q.y, q.z};
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(ps[k]) > tolerance) {
      if (std::fabs(qs[k] / ps[k] - 1.0) >= tolerance) {
        return false;
      }
    } else if (std::fabs(qs[k]) > tolerance) {
      return false;
    }
  }
  return true;
}

// Returns 1 when the foot lies between a and b, 0 when it lies on the line beyond them, -1 when a
// and b coincide (b then serves as the foot), and -2 for a null pointer, which leaves both outputs
// untouched.
int Kv::projectPointOnLine(KcGePoint3d& foot, const KcGePoint3d* a, const KcGePoint3d* b, const KcGePoint3d* p,
                           double& distance) {
  if (a == nullptr || b == nullptr || p == nullptr) {
    return -2;
  }
  const double d[3] = {b->x - a->x, b->y - a->y, b->z - a->z};
  const double length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  if (std::sqrt(length2) <= kDimZero) {
    foot = *b;
    distance = dist3d(*p, *b);
    return -1;
  }
  const double t = ((p->x - a->x) * d[0] + (p->y - a->y) * d[1] + (p->z - a->z) * d[2]) / length2;
  foot = KcGePoint3d(a->x + t * d[0], a->y + t * d[1], a->z + t * d[2]);
  distance = dist3d(*p, foot);
  // The range test uses the axis along which the segment is longest, because on a nearly constant
  // axis rounding alone could push the foot outside.
  int axis = 0;
  for (int k = 1; k < 3; ++k) {
    if (std::fabs(d[k]) > std::fabs(d[axis])) {
      axis = k;
    }
  }
  const double f[3] = {foot.x, foot.y, foot.z};
  const double as[3] = {a->x, a->y, a->z};
  const double bs[3] = {b->x, b->y, b->z};
  const double lo = std::min(as[axis], bs[axis]);
  const double hi = std::max(as[axis], bs[axis]);
  return lo <= f[axis] && f[axis] <= hi ? 1 : 0;
}

// For kind 0, e0 and e1 are the segment's ends. For kinds 1 and 2, e1 is the centre and e0 is no
// point: its x holds the radius, and for an arc its y and z hold the start and end angles.
int Kv::distanceToSegmentOrArc(const KcGePoint3d& e0, const KcGePoint3d& e1, const KcGePoint3d& p, int kind,
                               double& distance) {
  switch (kind) {
    case 0: {
      KcGePoint3d foot;
      double d = 0.0;
      if (projectPointOnLine(foot, &e0, &e1, &p, d) == 1) {
        distance = d;
      } else {
        distance = std::min(dist3d(p, e0), dist3d(p, e1));
      }
      return 0;
    }
    case 1: {
      const double radius = e0.x;
      const double fromCentre = dist3d(p, e1);
      if (fromCentre <= kDimZero) {
        distance = radius;
        return 0;
      }
      double start = e0.y;
      double end = e0.z;
      NormalizeAngles(start, &end);
      const double angle = atLeast(safeAtan2(p.y - e1.y, p.x - e1.x), start);
      // Within the sweep the nearest arc point is on the ray through p; outside it, one of the
      // arc's two ends.
      if (angle < end) {
        distance = std::fabs(radius - fromCentre);
      } else {
        distance = std::min(dist3d(p, along(e1, start, radius)), dist3d(p, along(e1, end, radius)));
      }
      return 0;
    }
    case 2: {
      const double fromCentre = dist3d(p, e1);
      distance = fromCentre <= kDimZero ? e0.x : std::fabs(e0.x - fromCentre);
      return 0;
    }
    default:
      return -1;
  }
}

// A side reaches the full radius only if the sweep passes that axis direction; otherwise the ends
// decide. From 300 to 420 degrees, e passes 360, so maximum.x is centre.x + r, but not 450, so
// maximum.y comes from the end at 60 degrees.
void Kv::arcExtents(const double arc[3], KcGePoint3d& minimum, KcGePoint3d& maximum, const KcGePoint3d& centre) {
  const double r = std::fabs(arc[0]);
  double s = arc[1];
  double e = arc[2];
  NormalizeAngles(s, &e);
  const KcGePoint3d p0 = along(centre, s, r);
  const KcGePoint3d p1 = along(centre, e, r);
  maximum.x = e > kTwoPi ? centre.x + r : std::max(p0.x, p1.x);
  maximum.y = e > (s > kHalfPi ? kTwoPi + kHalfPi : kHalfPi) ? centre.y + r : std::max(p0.y, p1.y);
  minimum.x = e > (s > kPi ? 3.0 * kPi : kPi) ? centre.x - r : std::min(p0.x, p1.x);
  constexpr double kThreeHalfPi = 3 * kHalfPi;
  minimum.y = e > (s > kThreeHalfPi ? kTwoPi + kThreeHalfPi : kThreeHalfPi) ? centre.y - r : std::min(p0.y, p1.y);
  minimum.z = maximum.z = centre.z;
}

// Intersects the unbounded line with the full circle, then reports in bits what lies on the actual
// pieces: 1 and 4 for the first and second point on the segment, 2 and 8 for them on the arc. -1
// means no intersection and leaves the points unset, while 0 still comes with filled points.
int Kv::intersectSegmentWithArc(const KcGePoint3d& centre, double radius, double startAngle, double endAngle,
                                const KcGePoint3d& a, const KcGePoint3d& b, KcGePoint3d& first, KcGePoint3d& second) {
  KcGePoint3d foot;
  double off = 0.0;
  if (projectPointOnLine(foot, &a, &b, &centre, off) < 0 || off > radius) {
    return -1;
  }
  const double r = radius;
  double u[2] = {0.0, 0.0};
  int points = 2;
  if (std::fabs(r * r - off * off) <= KvConst::kZeroTol) {
    // Tangent: the foot is the one touching point.
    first = second = foot;
    u[0] = segmentParameter(foot, a, b);
    points = 1;
  } else if (off / r > KvConst::kZeroTol) {
    // Solves for u in b + u(a - b). With centre (0,0), radius 5, a = (3,10), b = (3,0): qa = 100,
    // g = 0, disc = 6400, so u is 0.4 and -0.4, giving (3,4) and (3,-4). On an arc from 0 to 90
    // degrees the status is 3.
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double fx = b.x - centre.x;
    const double fy = b.y - centre.y;
    const double qa = dx * dx + dy * dy;
    const double g = 2.0 * (dx * fx + dy * fy);
    const double disc = g * g - 4.0 * qa * (fx * fx + fy * fy - r * r);
    if (disc < 0.0) {
      return -1;
    }
    const double root = std::sqrt(disc);
    u[0] = (root - g) / (2.0 * qa);
    u[1] = -(root + g) / (2.0 * qa);
    first = KcGePoint3d(b.x + u[0] * dx, b.y + u[0] * dy, b.z + u[0] * (a.z - b.z));
    second = KcGePoint3d(b.x + u[1] * dx, b.y + u[1] * dy, b.z + u[1] * (a.z - b.z));
  } else {
    // The line passes through the centre: the points at the radius along the segment.
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double length = std::hypot(dx, dy);
    if (length <= 0.0) {
      return -1;
    }
    // The first point lies on the side towards a, matching the larger root of the quadratic
    // branch.
    first = KcGePoint3d(centre.x + r * dx / length, centre.y + r * dy / length, centre.z);
    second = KcGePoint3d(centre.x - r * dx / length, centre.y - r * dy / length, centre.z);
    u[0] = segmentParameter(first, a, b);
    u[1] = segmentParameter(second, a, b);
  }
  double s = startAngle;
  double e = endAngle;
  NormalizeAngles(s, &e);
  // The upper bound has no tolerance, so a point just past e loses its bit; arcSegmentContact can
  // still accept it by distance.
  auto withinArc = [&](const KcGePoint3d& q) { return atLeast(safeAtan2(q.y - centre.y, q.x - centre.x), s) <= e; };
  int status = 0;
  if (onSegmentParameter(u[0])) status |= 1;
  if (withinArc(first)) status |= 2;
  if (points == 2) {
    if (onSegmentParameter(u[1])) status |= 4;
    if (withinArc(second)) status |= 8;
  }
  return status;
}

// Returns the number of distinct contacts, 0 to 2. The array holds radius, start angle and end
// angle.
int Kv::arcSegmentContact(const double arc[3], const KcGePoint3d& a, const KcGePoint3d& b, const KcGePoint3d& centre,
                          double tolerance) {
  KcGePoint3d lo;
  KcGePoint3d hi;
  arcExtents(arc, lo, hi, centre);
  if (std::min(a.x, b.x) > hi.x + tolerance || std::max(a.x, b.x) < lo.x - tolerance ||
      std::min(a.y, b.y) > hi.y + tolerance || std::max(a.y, b.y) < lo.y - tolerance) {
    return 0;
  }
  const double r = arc[0];
  KcGePoint3d first;
  KcGePoint3d second;
  const int status = intersectSegmentWithArc(centre, r, arc[1], arc[2], a, b, first, second);
  if (status < 0) {
    // The line may still touch the arc within the tolerance.
    KcGePoint3d foot;
    double off = 0.0;
    const int where = projectPointOnLine(foot, &a, &b, &centre, off);
    if (std::fabs(dist3d(foot, centre) - r) > tolerance) {
      return 0;
    }
    double s = arc[1];
    double e = arc[2];
    NormalizeAngles(s, &e);
    // Dividing by r turns the length tolerance into an angle: 0.01 at radius 2 allows 0.005
    // radians.
    if (atLeast(MakeDimensions::angleOfLine(&centre, &foot), s) > e + tolerance / r) {
      return 0;
    }
    auto endNearFoot = [&](const KcGePoint3d& end) {
      return std::fabs(end.x - foot.x) <= tolerance && std::fabs(end.y - foot.y) <= tolerance;
    };
    // A foot beyond the segment counts only if an end is close to it. A zero-length segment passes
    // here too, as its foot is b itself.
    if (where != 1 && !endNearFoot(a) && !endNearFoot(b)) {
      return 0;
    }
    return 1;
  }
  const KcGePoint3d arcRecord(arc[0], arc[1], arc[2]);
  auto counts = [&](const KcGePoint3d& q, int bits) {
    if ((status & bits) == bits) {
      return true;
    }
    double toSegment = 0.0;
    double toArc = 0.0;
    distanceToSegmentOrArc(a, b, q, 0, toSegment);
    distanceToSegmentOrArc(arcRecord, centre, q, 1, toArc);
    return toSegment <= tolerance && toArc <= tolerance;
  };
  const bool firstCounts = counts(first, 3);
  // After a tangency the second point is a copy without bits, yet the distance test can accept it,
  // hence the duplicate check below.
  bool secondCounts = counts(second, 12);
  // A touch (both points the same) counts once.
  if (firstCounts && secondCounts && dist3d(first, second) <= tolerance) {
    secondCounts = false;
  }
  return (firstCounts ? 1 : 0) + (secondCounts ? 1 : 0);
}

// Packs one status byte per side, top in the lowest, then right, bottom and left. A missed side
// reads 0xFF, which has every hit bit set, so test for it before the bits. If only the top is hit
// with status 3, the value is 0xFFFFFF03.
std::int32_t MakeDimensions::intersectBoxWithArc(KcGePoint3d points[8], const double box[4], KcGePoint3d corners[4],
                                                 const KcGePoint3d& textPosition, const KcGePoint3d& centre,
                                                 double rotation, double radius, double startAngle, double endAngle) {
  const double c = std::cos(rotation);
  const double s = std::sin(rotation);
  auto corner = [&](double x, double y) {
    return KcGePoint3d(x * c - y * s + textPosition.x, x * s + y * c + textPosition.y, 0.0);
  };
  // The box holds left, bottom, right, top relative to the text position; the corners run top
  // left, top right, bottom left, bottom right.
  corners[0] = corner(box[0], box[3]);
  corners[1] = corner(box[2], box[3]);
  corners[2] = corner(box[0], box[1]);
  corners[3] = corner(box[2], box[1]);
  // Top, right, bottom, left: the first corner of each pair is the segment's A end.
  constexpr int kSides[4][2] = {{1, 0}, {3, 1}, {2, 3}, {0, 2}};
  std::uint32_t packed = 0;
  for (int i = 0; i < 4; ++i) {
    const int status = Kv::intersectSegmentWithArc(centre, radius, startAngle, endAngle, corners[kSides[i][0]],
                                                   corners[kSides[i][1]], points[2 * i], points[2 * i + 1]);
    // Without the mask, a -1 would also fill the bytes of the sides after it.
    packed |= (static_cast<std::uint32_t>(status) & 0xFFu) << (8 * i);
  }
  return static_cast<std::int32_t>(packed);
}
