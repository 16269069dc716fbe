// The offset engine and the split of bulged polylines. The constants, orders and tie-breaks below are the
// design: results must not depend on the platform.
#include "geometry/KcGePolylineOffset.h"

#include "geometry/KcGeKnotVector.h"
#include "geometry/KcGePolyline2d.h"
#include "geometry/MyGePolyline2d.h"

#include "base/KvMath.h"

#include "base/KvConstants.h"
#include "curves/CEllipArc.h"
#include "curves/CExtents.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"
#include "curves/CPointArray.h"
#include "curves/CRealArray.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using Path = KcGePolylineOffset::Path;
using CurvePtr = std::unique_ptr<CCurve>;

// The curve library's rounded pi: the engine compares with the arcs that library builds.
constexpr double kTwoPi = kGeoTwoPi;
constexpr double kPi = kGeoPi;
constexpr double kJoin = 1e-6;
// Two unit tangents whose dot product is within this of +-1 run along one line.
constexpr double kSameDirection = 1e-9;
// Two line carriers whose cross product is at most this share of their lengths' product are parallel
// (kMeetParallel when the meeting points of the clip are wanted); circles this close are concentric.
constexpr double kCarrierParallel = 1e-12;
constexpr double kMeetParallel = 1e-14;
// A carrier misses a circle by more than this: no meeting point.
constexpr double kCarrierSlack = 1e-9;
// The slack of the clip's meeting points of carriers, also relative to their radii.
constexpr double kMeetSlack = 1e-12;
// The room left before an arc's start angle when an angle is turned to lie after it.
constexpr double kAngleRoom = 1e-12;
// Distances from the source: ties, reach and the limit are this share of the distance (plus this).
constexpr double kDistanceShare = 1e-9;
// A point this share of the distance (plus this) off the boundary counts as on it: a loose test.
constexpr double kBoundaryShare = 1e-7;
// The share of room for rounding when segments' middles are held against their reach.
constexpr double kReachRoom = 1e-12;
const C3Point kNormal(0.0, 0.0, 1.0);

bool isLine(const CCurve& c) { return c.typeCode() == CCurve::kLineType; }

bool isArc(const CCurve& c, double* radius = nullptr) {
  if (c.typeCode() != CCurve::kEllipArcType) {
    return false;
  }
  double r = 0.0;
  if (!static_cast<const CEllipArc&>(c).isCircular(&r)) {
    return false;
  }
  if (radius) {
    *radius = r;
  }
  return true;
}

const CEllipArc& arcOf(const CCurve& c) { return static_cast<const CEllipArc&>(c); }

C3Point pointAt(const CCurve& c, double t) {
  C3Point p;
  c.evaluatePoint(t, &p);
  return p;
}
C3Point startOf(const CCurve& c) { return pointAt(c, c.startParam()); }
C3Point endOf(const CCurve& c) { return pointAt(c, c.endParam()); }

C3Point tangentAt(const CCurve& c, double t) {
  C3Point p;
  C3Point d;
  c.evaluateTangent(t, &p, &d);
  return d;
}

double curveLength(const CCurve& c) {
  double len = 0.0;
  return c.length(&len) == kGeoOk ? len : 0.0;
}

C3Point unit(const C3Point& v) {
  C3Point u = v;
  u.normalize();
  return u;
}

bool sameWithin(const C3Point& a, const C3Point& b, double tol) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}

CurvePtr makeLine(const C3Point& a, const C3Point& b) { return std::make_unique<CLine>(a, b); }

CurvePtr cloneOf(const CCurve& c) { return CurvePtr(c.clone()); }

// A copy of the curve over [from, to]: arcs keep their frame, lines are rebuilt from their points.
CurvePtr trimmedCopy(const CCurve& c, double from, double to) {
  if (isLine(c)) {
    return makeLine(pointAt(c, from), pointAt(c, to));
  }
  CurvePtr copy = cloneOf(c);
  if (copy && copy->setInterval(from, to) != kGeoOk) {
    // A range too short for an interval: keep the arc as a point-like line.
    return makeLine(pointAt(c, from), pointAt(c, to));
  }
  return copy;
}

// A line moves its end point in place; an arc is replaced by its trimmed copy.
void setEnd(Path& path, size_t i, double t) {
  CCurve& c = *path.curves[i];
  if (isLine(c)) {
    c.setEndpoint(1, pointAt(c, t));
    return;
  }
  path.curves[i] = trimmedCopy(c, c.startParam(), t);
}
void setStart(Path& path, size_t i, double t) {
  CCurve& c = *path.curves[i];
  if (isLine(c)) {
    c.setEndpoint(-1, pointAt(c, t));
    return;
  }
  path.curves[i] = trimmedCopy(c, t, c.endParam());
}

CExtents boxOf(const CCurve& c) {
  CExtents e;
  c.addToExtents(1, 0, &e, nullptr);
  return e;
}

// ---- Pre-passes. ----

Path simplifyPath(Path in) {
  const size_t n = in.curves.size();
  const bool byDeviation = n >= 201;
  const bool byDirection = n >= 200;
  Path out;
  out.closed = in.closed;
  long pending = -1;  // index in out of the line that may still grow
  auto directionsAgree = [](const CCurve& a, const CCurve& b) {
    const double dot = unit(endOf(a) - startOf(a)).dot(unit(endOf(b) - startOf(b)));
    return KvT::IsEqual(std::fabs(dot), 1.0, kSameDirection);
  };
  for (CurvePtr& c : in.curves) {
    if (!isLine(*c)) {
      if (!out.curves.empty() && isLine(*out.curves.back())) {
        CCurve& last = *out.curves.back();
        if (C3Point::distance(endOf(last), startOf(*c)) > kJoin) {
          out.curves.back() = makeLine(startOf(last), startOf(*c));
        }
      }
      out.curves.push_back(std::move(c));
      pending = -1;
      continue;
    }
    if (sameWithin(startOf(*c), endOf(*c), 0.01)) {
      continue;
    }
    if (pending >= 0) {
      CCurve& p = *out.curves[static_cast<size_t>(pending)];
      const C3Point ps = startOf(p);
      const C3Point newEnd = endOf(*c);
      bool merge = false;
      if (byDeviation) {
        const C3Point along = unit(newEnd - ps);
        const C3Point w = endOf(p) - ps;
        const C3Point off = w - along * w.dot(along);
        merge = off.length() <= 0.0001;
      }
      merge = merge || (byDirection && directionsAgree(p, *c));
      if (merge) {
        out.curves[static_cast<size_t>(pending)] = makeLine(ps, newEnd);
      } else {
        out.curves.push_back(std::move(c));
        pending = -1;
      }
      continue;
    }
    if (byDirection && !out.curves.empty() && isLine(*out.curves.back()) && directionsAgree(*out.curves.back(), *c)) {
      out.curves.back() = makeLine(startOf(*out.curves.back()), endOf(*c));
      continue;
    }
    out.curves.push_back(std::move(c));
    pending = static_cast<long>(out.curves.size()) - 1;
  }
  return out;
}

Path smoothDensePath(Path in, double distance, double sign) {
  Path out;
  out.closed = in.closed;
  long pending = -1;
  for (CurvePtr& c : in.curves) {
    double radius = 0.0;
    if (isArc(*c, &radius)) {
      const CEllipArc& arc = arcOf(*c);
      const C3Point s = startOf(arc);
      const bool turnsRight = C3Point::tripleProduct(tangentAt(arc, arc.startParam()), arc.centre() - s, kNormal) < 0.0;
      if (!(radius <= distance && turnsRight && sign < 0.0)) {
        out.curves.push_back(std::move(c));
      }
      pending = -1;
      continue;
    }
    if (pending >= 0) {
      CCurve& p = *out.curves[static_cast<size_t>(pending)];
      const C3Point ps = startOf(p);
      const C3Point ns = startOf(*c);
      const C3Point u1 = unit(ns - ps);
      const C3Point u2 = unit(endOf(*c) - ns);
      const double gap = C3Point::distance(ns, ps);
      const double k = gap > 0.0 ? (u2 - u1).length() / gap : 0.0;
      const bool extend = KvT::IsZero(gap, KvConst::kZeroTol) || KvT::IsZero(k, KvConst::kZeroTol) ||
                          (1.0 / k + 0.1 < distance && C3Point::tripleProduct(u1, u2, kNormal) * sign > 0.0);
      if (extend) {
        out.curves[static_cast<size_t>(pending)] = makeLine(ps, endOf(*c));
        continue;
      }
    }
    out.curves.push_back(std::move(c));
    pending = static_cast<long>(out.curves.size()) - 1;
  }
  return out;
}

// Offset curves of no length are removed with their sources. Arcs that a neighbour swallows stay: the
// clipping against the source removes exactly the parts of them that come too near.
void dropVanishedCurves(Path& source, Path& offsets) {
  if (offsets.curves.size() < 2) {
    return;
  }
  size_t kept = 0;
  for (size_t i = 0; i < offsets.curves.size(); ++i) {
    if (curveLength(*offsets.curves[i]) > kJoin) {
      offsets.curves[kept] = std::move(offsets.curves[i]);
      source.curves[kept] = std::move(source.curves[i]);
      ++kept;
    }
  }
  offsets.curves.resize(kept);
  source.curves.resize(kept);
}

// ---- Joining. ----

// At most two pairs of parameters, kept in place.
struct Crossings {
  std::pair<double, double> at[2];
  size_t count = 0;
  const std::pair<double, double>* begin() const { return at; }
  const std::pair<double, double>* end() const { return at + count; }
};

// Crossings of the extensions: a line as its infinite line, an arc as its full circle. Parameters are
// each curve's own (the line's along start→end, the arc's angle in its frame).
Crossings extendedCrossings(const CCurve& m, const CCurve& u) {
  struct Carrier {
    bool line;
    C3Point p;    // line start or circle centre
    C3Point dir;  // line direction (end − start)
    C3Point ux;   // circle frame
    C3Point vy;
    double r = 0.0;
  };
  auto carrier = [](const CCurve& c) {
    Carrier k{};
    if (isLine(c)) {
      k.line = true;
      k.p = startOf(c);
      k.dir = endOf(c) - k.p;
    } else {
      const CEllipArc& a = arcOf(c);
      k.line = false;
      k.p = a.centre();
      k.ux = a.firstAxis();
      k.vy = a.secondAxis();
      a.isCircular(&k.r);
    }
    return k;
  };
  auto angleOf = [](const Carrier& k, const C3Point& x) {
    const C3Point w = x - k.p;
    double a = std::atan2(w.dot(k.vy), w.dot(k.ux));
    return a < 0.0 ? a + kTwoPi : a;
  };
  auto lineParam = [](const Carrier& k, const C3Point& x) { return (x - k.p).dot(k.dir) / k.dir.dot(k.dir); };
  const Carrier a = carrier(m);
  const Carrier b = carrier(u);
  Crossings out;
  C3Point points[2];
  size_t found = 0;
  if (a.line && b.line) {
    const double denom = C3Point::crossDot(a.dir, b.dir, nullptr);
    if (std::fabs(denom) <= kCarrierParallel * a.dir.length() * b.dir.length()) {
      return out;
    }
    const double t = C3Point::crossDot(b.p - a.p, b.dir, nullptr) / denom;
    points[found++] = a.p + a.dir * t;
  } else if (a.line != b.line) {
    const Carrier& l = a.line ? a : b;
    const Carrier& c = a.line ? b : a;
    const C3Point d = unit(l.dir);
    const double s = (c.p - l.p).dot(d);
    const C3Point foot = l.p + d * s;
    const double h = C3Point::distance(foot, c.p);
    if (h > c.r + kCarrierSlack) {
      return out;
    }
    const double half = h >= c.r ? 0.0 : std::sqrt((c.r - h) * (c.r + h));
    points[found++] = foot - d * half;
    if (half > 0.0) {
      points[found++] = foot + d * half;
    }
  } else {
    const C3Point dc = b.p - a.p;
    const double dist = dc.length();
    if (dist <= kCarrierParallel || dist > a.r + b.r + kCarrierSlack || dist < std::fabs(a.r - b.r) - kCarrierSlack) {
      return out;
    }
    const double along = (dist * dist + a.r * a.r - b.r * b.r) / (2.0 * dist);
    const double h2 = (a.r - along) * (a.r + along);
    const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
    const C3Point e = dc / dist;
    const C3Point n(-e.y, e.x, 0.0);
    const C3Point foot = a.p + e * along;
    points[found++] = foot + n * h;
    if (h > 0.0) {
      points[found++] = foot - n * h;
    }
  }
  for (size_t k = 0; k < found; ++k) {
    const C3Point& x = points[k];
    out.at[out.count++] = {a.line ? lineParam(a, x) : angleOf(a, x), b.line ? lineParam(b, x) : angleOf(b, x)};
  }
  return out;
}

// Brings an arc parameter by whole turns next to a reference value.
double nearTo(const CCurve& c, double t, double reference) {
  if (isLine(c)) {
    return t;
  }
  return t + kTwoPi * std::round((reference - t) / kTwoPi);
}

// A joining arc of radius |d| from m's end along m's tangent to u's start (about the source vertex the
// two offsets left), for at most a half turn.
CurvePtr roundJoin(const CCurve& m, const CCurve& u, double radius) {
  const C3Point pm = endOf(m);
  const C3Point tm = unit(tangentAt(m, m.endParam()));
  const C3Point pu = startOf(u);
  const double side = C3Point::crossDot(tm, pu - pm, nullptr) >= 0.0 ? 1.0 : -1.0;
  const C3Point normal(-tm.y * side, tm.x * side, 0.0);
  const C3Point centre = pm + normal * radius;
  const double a0 = std::atan2(pm.y - centre.y, pm.x - centre.x);
  double a1 = std::atan2(pu.y - centre.y, pu.x - centre.x);
  double sweep = a1 - a0;
  if (side > 0.0) {
    while (sweep < 0.0) {
      sweep += kTwoPi;
    }
  } else {
    while (sweep > 0.0) {
      sweep -= kTwoPi;
    }
  }
  if (std::fabs(sweep) > kPi) {
    return nullptr;
  }
  int32_t status = kGeoOk;
  auto arc = std::make_unique<CEllipArc>(radius, centre, a0, sweep, &status);
  if (status != kGeoOk || C3Point::distance(startOf(*arc), pm) > kJoin || C3Point::distance(endOf(*arc), pu) > kJoin) {
    return nullptr;
  }
  return arc;
}

void closeGaps(Path& path) {
  Path out;
  out.closed = path.closed;
  for (CurvePtr& c : path.curves) {
    if (!out.curves.empty() && !sameWithin(endOf(*out.curves.back()), startOf(*c), kJoin)) {
      out.curves.push_back(makeLine(endOf(*out.curves.back()), startOf(*c)));
    }
    out.curves.push_back(std::move(c));
  }
  if (out.closed && !out.curves.empty() &&
      !sameWithin(endOf(*out.curves.back()), startOf(*out.curves.front()), kJoin)) {
    out.curves.push_back(makeLine(endOf(*out.curves.back()), startOf(*out.curves.front())));
  }
  path = std::move(out);
}

// Chains the pieces (each one curve) end to start into paths, a piece's successor mostly being the next.
std::vector<Path> assembleLoops(std::vector<CurvePtr> pieces) {
  std::vector<Path> results;
  std::vector<bool> used(pieces.size(), false);
  std::vector<C3Point> starts;
  starts.reserve(pieces.size());
  for (const CurvePtr& c : pieces) {
    starts.push_back(startOf(*c));
  }
  // The pieces by the x of their starts, for finding the first unused piece that starts at a point;
  // sorted when first needed.
  std::vector<std::pair<double, size_t>> byStartX;
  const auto firstStartingAt = [&](const C3Point& end) {
    if (byStartX.empty()) {
      byStartX.reserve(pieces.size());
      for (size_t k = 0; k < pieces.size(); ++k) {
        byStartX.emplace_back(starts[k].x, k);
      }
      std::sort(byStartX.begin(), byStartX.end());
    }
    size_t found = pieces.size();
    auto at = std::lower_bound(byStartX.begin(), byStartX.end(), std::make_pair(end.x - kJoin, size_t{0}));
    for (; at != byStartX.end() && at->first <= end.x + kJoin; ++at) {
      const size_t k = at->second;
      if (k < found && !used[k] && C3Point::distance(starts[k], end) <= kJoin) {
        found = k;
      }
    }
    return found;
  };
  for (size_t first = 0; first < pieces.size(); ++first) {
    if (used[first]) {
      continue;
    }
    Path chain;
    size_t current = first;
    used[current] = true;
    const C3Point chainStart = starts[current];
    for (;;) {
      chain.curves.push_back(std::move(pieces[current]));
      const C3Point end = endOf(*chain.curves.back());
      if (C3Point::distance(end, chainStart) <= kJoin && chain.curves.size() > 1) {
        chain.closed = true;
        break;
      }
      size_t next = pieces.size();
      if (current + 1 < pieces.size() && !used[current + 1] && C3Point::distance(starts[current + 1], end) <= kJoin) {
        next = current + 1;
      } else {
        next = firstStartingAt(end);
      }
      if (next == pieces.size()) {
        break;
      }
      used[next] = true;
      current = next;
    }
    results.push_back(std::move(chain));
  }
  return results;
}

// ---- Joining without dropping, and clipping by the distance. ----

// A line or circular arc as plain geometry, for closed-form distances and crossings: the segment from a
// to b (c its middle and r half its length, for the quick test of segments far apart), or the arc of the
// circle (c, r) that runs from a to b over the angle `sweep`, counter-clockwise when `ccw`.
struct Piece {
  bool line = true;
  bool ccw = true;  // an arc's sense of travel from a to b
  C3Point a;
  C3Point b;
  C3Point c;
  double r = 0.0;
  double sweep = 0.0;
};

Piece segmentPiece(const C3Point& a, const C3Point& b) {
  Piece p;
  p.a = a;
  p.b = b;
  p.c = C3Point(0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.0);
  p.r = 0.5 * std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
  return p;
}

Piece pieceOf(const CCurve& curve) {
  if (isLine(curve)) {
    return segmentPiece(startOf(curve), endOf(curve));
  }
  Piece p;
  p.a = startOf(curve);
  p.b = endOf(curve);
  const CEllipArc& arc = arcOf(curve);
  p.line = false;
  p.c = arc.centre();
  arc.isCircular(&p.r);
  p.ccw = C3Point::crossDot(arc.firstAxis(), arc.secondAxis(), nullptr) >= 0.0;
  p.sweep = curve.endParam() - curve.startParam();
  return p;
}

// True when q lies in the arc's sector: turning counter-clockwise from the arc's first end, its
// direction from the centre comes within the sweep. Up to a half turn the sector is where q lies
// counter-clockwise of the first end and clockwise of the last; beyond, it is all but the narrower
// wedge from the last end round to the first.
bool inSector(const Piece& arc, const C3Point& q) {
  const C3Point& first = arc.ccw ? arc.a : arc.b;
  const C3Point& last = arc.ccw ? arc.b : arc.a;
  const double wx = q.x - arc.c.x;
  const double wy = q.y - arc.c.y;
  const double afterFirst = (first.x - arc.c.x) * wy - (first.y - arc.c.y) * wx;
  const double beforeLast = wx * (last.y - arc.c.y) - wy * (last.x - arc.c.x);
  if (arc.sweep <= kPi) {
    return afterFirst >= 0.0 && beforeLast >= 0.0;
  }
  return afterFirst >= 0.0 || beforeLast >= 0.0;
}

// Plain distances in the plane, kept inline in the loops that measure many.
inline double planar(const C3Point& p, const C3Point& q) {
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}

inline double toSegment2(const C3Point& q, const C3Point& a, const C3Point& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  const double t = l2 > 0.0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  const double ex = q.x - a.x - dx * t;
  const double ey = q.y - a.y - dy * t;
  return ex * ex + ey * ey;
}
inline double toSegment(const C3Point& q, const C3Point& a, const C3Point& b) { return std::sqrt(toSegment2(q, a, b)); }

double distanceTo(const Piece& s, const C3Point& q) {
  if (s.line) {
    return toSegment(q, s.a, s.b);
  }
  if (inSector(s, q)) {
    return std::fabs(planar(q, s.c) - s.r);
  }
  return std::min(planar(q, s.a), planar(q, s.b));
}

// True when q lies at least the distance whose square is limit2 from the segment from a to b, where
// `cross` is (b - a) x (q - a) and l2 = (b - a).(b - a): off the ends the nearer end decides, beside the
// segment cross^2 / l2 is the squared distance (compared without dividing).
inline bool pointKeeps(const C3Point& q, const C3Point& a, const C3Point& b, double cross, double l2, double limit2) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double along = (q.x - a.x) * dx + (q.y - a.y) * dy;
  if (along <= 0.0) {
    return (q.x - a.x) * (q.x - a.x) + (q.y - a.y) * (q.y - a.y) >= limit2;
  }
  if (along >= l2) {
    return (q.x - b.x) * (q.x - b.x) + (q.y - b.y) * (q.y - b.y) >= limit2;
  }
  return cross * cross >= limit2 * l2;
}

// True when the segments lie at least `limit` apart: surely when their middles lie farther apart than
// the limit and their half lengths (with a little room for rounding); else when they do not cross and
// each end keeps the limit from the other segment. The orientations that tell whether they cross are the
// cross products the distances of the ends need.
bool segmentsApart(const Piece& p, const Piece& q, double limit) {
  const double reach = limit + p.r + q.r;
  const double mx = p.c.x - q.c.x;
  const double my = p.c.y - q.c.y;
  if (reach > 0.0 && mx * mx + my * my >= reach * reach * (1.0 + kReachRoom)) {
    return true;
  }
  const C3Point& a = p.a;
  const C3Point& b = p.b;
  const C3Point& c = q.a;
  const C3Point& d = q.b;
  const auto orient = [](const C3Point& o, const C3Point& u, const C3Point& v) {
    return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
  };
  const double o1 = orient(a, b, c);
  const double o2 = orient(a, b, d);
  const double o3 = orient(c, d, a);
  const double o4 = orient(c, d, b);
  if (((o1 > 0.0 && o2 < 0.0) || (o1 < 0.0 && o2 > 0.0)) && ((o3 > 0.0 && o4 < 0.0) || (o3 < 0.0 && o4 > 0.0))) {
    return false;
  }
  const double limit2 = limit * limit;
  const double ab2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
  const double cd2 = (d.x - c.x) * (d.x - c.x) + (d.y - c.y) * (d.y - c.y);
  return pointKeeps(c, a, b, o1, ab2, limit2) && pointKeeps(d, a, b, o2, ab2, limit2) &&
         pointKeeps(a, c, d, o3, cd2, limit2) && pointKeeps(b, c, d, o4, cd2, limit2);
}

// How far q lies to the left of the source curve, measured from its nearest point along the normal
// of the curve's direction there (at an end, of the end's tangent).
double leftOf(const Piece& s, const C3Point& q) {
  C3Point foot;
  C3Point tangent;
  if (s.line) {
    const C3Point d = s.b - s.a;
    const double l2 = d.dot(d);
    foot = s.a + d * (l2 > 0.0 ? std::clamp((q - s.a).dot(d) / l2, 0.0, 1.0) : 0.0);
    tangent = d;
  } else {
    const C3Point w = q - s.c;
    if (inSector(s, q) && w.length() > 0.0) {
      foot = s.c + w * (s.r / w.length());
    } else {
      foot = C3Point::distance(q, s.a) <= C3Point::distance(q, s.b) ? s.a : s.b;
    }
    const C3Point radial = foot - s.c;
    tangent = s.ccw ? C3Point(-radial.y, radial.x, 0.0) : C3Point(radial.y, -radial.x, 0.0);
  }
  const double len = tangent.length();
  return len > 0.0 ? C3Point::crossDot(tangent, q - foot, nullptr) / len : 0.0;
}

// The source curves with their boxes, for distances from many points and for the curves near a box.
// The boxes are listed by their left edges (a distance query looks at the strip of them near the
// point's x) and kept in a static bounding-box tree over runs of consecutive curves, built once, for the
// places where that strip holds many and for box queries: the walk goes down nearer halves first and
// passes over every node whose box lies no nearer than the distance to beat.
// `hint` is the curve nearest to the last point asked: the points asked one after another lie close
// together, so that curve and its neighbours, measured first, give the bound the walk starts with.
struct SourceIndex {
  struct Node {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    uint32_t first = 0;  // a leaf's first entry in `order`; an inner node's first child (the second follows)
    uint32_t count = 0;  // entries of a leaf; 0 for an inner node
  };
  std::vector<Piece> pieces;
  std::vector<CExtents> boxes;
  std::vector<uint32_t> order;  // curve indices, grouped by leaf
  struct Box {
    double minX;
    double minY;
    double maxX;
    double maxY;
  };
  std::vector<Box> ordered;      // their boxes in that order, read in a row by the box queries
  std::vector<Node> nodes;       // nodes[0] is the root
  std::vector<uint32_t> byMinX;  // curve indices by the left edge of their boxes
  std::vector<double> minXs;     // those left edges, in that order
  double widest = 0.0;           // the widest box
  mutable size_t hint = 0;
};

constexpr uint32_t kLeafSize = 4;

// Builds the subtree over order[lo, hi) into nodes[at], halving the run of curves in path order: the
// curves of a path follow one another, so each run of them is a connected stretch with a tight box, and
// the tree needs no sorting (and is the same on every platform).
void buildNode(SourceIndex& index, size_t at, uint32_t lo, uint32_t hi) {
  SourceIndex::Node node;
  node.minX = node.minY = 1e300;
  node.maxX = node.maxY = -1e300;
  if (hi - lo <= kLeafSize) {
    for (uint32_t k = lo; k < hi; ++k) {
      const CExtents& b = index.boxes[index.order[k]];
      node.minX = std::min(node.minX, b.minX);
      node.minY = std::min(node.minY, b.minY);
      node.maxX = std::max(node.maxX, b.maxX);
      node.maxY = std::max(node.maxY, b.maxY);
    }
    node.first = lo;
    node.count = hi - lo;
    index.nodes[at] = node;
    return;
  }
  const uint32_t mid = lo + (hi - lo) / 2;
  const size_t children = index.nodes.size();
  index.nodes.resize(children + 2);
  buildNode(index, children, lo, mid);
  buildNode(index, children + 1, mid, hi);
  const SourceIndex::Node& a = index.nodes[children];
  const SourceIndex::Node& b = index.nodes[children + 1];
  node.minX = std::min(a.minX, b.minX);
  node.minY = std::min(a.minY, b.minY);
  node.maxX = std::max(a.maxX, b.maxX);
  node.maxY = std::max(a.maxY, b.maxY);
  node.first = static_cast<uint32_t>(children);
  node.count = 0;
  index.nodes[at] = node;
}

SourceIndex indexOf(const Path& path) {
  SourceIndex index{{}, {}, {}, {}, {}, {}, {}, 0.0, 0};
  const size_t n = path.curves.size();
  index.boxes.reserve(n);
  index.pieces.reserve(n);
  index.order.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    index.pieces.push_back(pieceOf(*path.curves[i]));
    index.boxes.push_back(boxOf(*path.curves[i]));
    index.widest = std::max(index.widest, index.boxes.back().maxX - index.boxes.back().minX);
    index.order.push_back(static_cast<uint32_t>(i));
  }
  index.byMinX = index.order;
  std::stable_sort(index.byMinX.begin(), index.byMinX.end(),
                   [&](uint32_t a, uint32_t b) { return index.boxes[a].minX < index.boxes[b].minX; });
  index.minXs.reserve(n);
  for (const uint32_t i : index.byMinX) {
    index.minXs.push_back(index.boxes[i].minX);
  }
  if (n > 0) {
    index.nodes.reserve(4 * (n / kLeafSize + 1));
    index.nodes.resize(1);
    buildNode(index, 0, 0, static_cast<uint32_t>(n));
  }
  index.ordered.reserve(n);
  for (const CExtents& b : index.boxes) {
    index.ordered.push_back({b.minX, b.minY, b.maxX, b.maxY});
  }
  return index;
}

// The distance from p to the source. The order in which the curves are measured does not change the
// answer: a curve (or a node of the tree) is passed over only when its box lies no nearer than the
// distance it would have to beat, and a node's box holds the boxes of all its curves.
double distanceToSource(const SourceIndex& index, const C3Point& p) {
  double best = 1e300;
  size_t bestIndex = index.hint;
  const size_t n = index.boxes.size();
  const auto bound = [&] { return best; };
  const auto boxDistance2 = [&p](double minX, double minY, double maxX, double maxY) {
    const double dx = std::max({minX - p.x, 0.0, p.x - maxX});
    const double dy = std::max({minY - p.y, 0.0, p.y - maxY});
    return dx * dx + dy * dy;
  };
  const auto measure = [&](size_t i) {
    const CExtents& b = index.boxes[i];
    const double limit = bound();
    if (boxDistance2(b.minX, b.minY, b.maxX, b.maxY) >= limit * limit) {
      return;
    }
    const double d = distanceTo(index.pieces[i], p);
    if (d < best) {
      best = d;
      bestIndex = i;
    }
  };
  const size_t h = index.hint < n ? index.hint : 0;
  const size_t first[] = {h, h + 1 < n ? h + 1 : h, h > 0 ? h - 1 : h};
  for (size_t k = 0; k < 3 && n > 0; ++k) {
    if (k == 0 || first[k] != h) {
      measure(first[k]);
    }
  }
  // Only the boxes whose left edge lies within the bound (and the widest width) of p.x can be near
  // enough. Where few are (most places), they are looked at in a row; across a long stretch of the
  // source running along the y axis the strip holds many, and the tree is walked instead.
  constexpr size_t kStripLimit = 48;
  const double reach = bound();
  size_t from = n;
  size_t to = n;
  if (reach < 1e300) {
    const auto begin = index.minXs.begin();
    from = static_cast<size_t>(std::lower_bound(begin, index.minXs.end(), p.x - reach - index.widest) - begin);
    to = static_cast<size_t>(std::upper_bound(begin + static_cast<long>(from), index.minXs.end(), p.x + reach) - begin);
  }
  if (reach < 1e300 && to - from <= kStripLimit) {
    for (size_t k = from; k < to; ++k) {
      const size_t i = index.byMinX[k];
      if (i != first[0] && i != first[1] && i != first[2]) {
        measure(i);
      }
    }
  } else if (!index.nodes.empty()) {
    // Depth-first, the nearer child first, each node kept with the squared distance to its box; a
    // balanced tree of 2^32 entries needs fewer than 64 slots.
    struct Entry {
      uint32_t node;
      double distance2;
    };
    Entry stack[128];
    size_t top = 0;
    const SourceIndex::Node& root = index.nodes[0];
    stack[top++] = {0, boxDistance2(root.minX, root.minY, root.maxX, root.maxY)};
    while (top > 0) {
      const Entry entry = stack[--top];
      const double limit = bound();
      if (entry.distance2 >= limit * limit) {
        continue;
      }
      const SourceIndex::Node& node = index.nodes[entry.node];
      if (node.count > 0) {
        for (uint32_t k = node.first; k < node.first + node.count; ++k) {
          const size_t i = index.order[k];
          if (i != first[0] && i != first[1] && i != first[2]) {
            measure(i);
          }
        }
        continue;
      }
      const SourceIndex::Node& a = index.nodes[node.first];
      const SourceIndex::Node& b = index.nodes[node.first + 1];
      const Entry ea{node.first, boxDistance2(a.minX, a.minY, a.maxX, a.maxY)};
      const Entry eb{node.first + 1, boxDistance2(b.minX, b.minY, b.maxX, b.maxY)};
      const bool aNearer = ea.distance2 <= eb.distance2;
      // The farther child goes first (popped last) and only while it may still hold a nearer curve.
      if ((aNearer ? eb : ea).distance2 < limit * limit) {
        stack[top++] = aNearer ? eb : ea;
      }
      if ((aNearer ? ea : eb).distance2 < limit * limit) {
        stack[top++] = aNearer ? ea : eb;
      }
    }
  }
  index.hint = bestIndex;
  return best;
}

// The source curves whose boxes overlap the box, by the tree: a child is looked at only when its box
// overlaps too.
void curvesNear(const SourceIndex& index, const CExtents& box, std::vector<uint32_t>* out) {
  out->clear();
  if (index.nodes.empty()) {
    return;
  }
  const auto overlaps = [&box](double minX, double minY, double maxX, double maxY) {
    return minX <= box.maxX && maxX >= box.minX && minY <= box.maxY && maxY >= box.minY;
  };
  const SourceIndex::Node& root = index.nodes[0];
  if (!overlaps(root.minX, root.minY, root.maxX, root.maxY)) {
    return;
  }
  uint32_t stack[128];
  size_t top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const SourceIndex::Node& node = index.nodes[stack[--top]];
    if (node.count == 0) {
      for (uint32_t child = node.first; child < node.first + 2; ++child) {
        const SourceIndex::Node& c = index.nodes[child];
        if (overlaps(c.minX, c.minY, c.maxX, c.maxY)) {
          stack[top++] = child;
        }
      }
      continue;
    }
    for (uint32_t k = node.first; k < node.first + node.count; ++k) {
      const SourceIndex::Box& b = index.ordered[k];
      if (overlaps(b.minX, b.minY, b.maxX, b.maxY)) {
        out->push_back(index.order[k]);
      }
    }
  }
}

// The points where a line (through p along dir) or a circle (centre p, radius r when `circle`) meets
// another line or circle; nothing for parallel lines and for circles that coincide.
struct Carrier {
  bool circle = false;
  C3Point p;
  C3Point dir;
  double r = 0.0;
};

void meet(const Carrier& x, const Carrier& y, std::vector<C3Point>* out) {
  if (!x.circle && !y.circle) {
    const double denom = C3Point::crossDot(x.dir, y.dir, nullptr);
    if (std::fabs(denom) <= kMeetParallel * x.dir.length() * y.dir.length()) {
      return;
    }
    out->push_back(x.p + x.dir * (C3Point::crossDot(y.p - x.p, y.dir, nullptr) / denom));
    return;
  }
  if (x.circle != y.circle) {
    const Carrier& l = x.circle ? y : x;
    const Carrier& c = x.circle ? x : y;
    const C3Point d = unit(l.dir);
    const C3Point foot = l.p + d * (c.p - l.p).dot(d);
    const double h = C3Point::distance(foot, c.p);
    if (h > c.r * (1.0 + kMeetSlack) + kMeetSlack) {
      return;
    }
    // (r - h)(r + h) keeps the digits that r^2 - h^2 would cancel near a tangency.
    const double half = h >= c.r ? 0.0 : std::sqrt((c.r - h) * (c.r + h));
    out->push_back(foot - d * half);
    if (half > 0.0) {
      out->push_back(foot + d * half);
    }
    return;
  }
  const C3Point dc = y.p - x.p;
  const double dist = dc.length();
  const double slack = kMeetSlack * (1.0 + x.r + y.r);
  if (dist <= slack || dist > x.r + y.r + slack || dist < std::fabs(x.r - y.r) - slack) {
    return;
  }
  const double along = (dist * dist + x.r * x.r - y.r * y.r) / (2.0 * dist);
  const double h2 = (x.r - along) * (x.r + along);
  const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
  const C3Point e = dc / dist;
  const C3Point n(-e.y, e.x, 0.0);
  out->push_back(x.p + e * along + n * h);
  if (h > 0.0) {
    out->push_back(x.p + e * along - n * h);
  }
}

// The boundary of the region within `distance` of a source curve lies on these carriers: a segment's
// two parallels and the circles about its ends; an arc's two concentric circles and the circles about
// its ends.
void boundaryCarriers(const Piece& s, double distance, std::vector<Carrier>* out) {
  out->clear();
  if (s.line) {
    const C3Point d = s.b - s.a;
    const double len = d.length();
    if (len > 0.0) {
      const C3Point normal(-d.y / len * distance, d.x / len * distance, 0.0);
      out->push_back({false, s.a + normal, d, 0.0});
      out->push_back({false, s.a - normal, d, 0.0});
    }
  } else {
    out->push_back({true, s.c, C3Point(), s.r + distance});
    if (s.r > distance) {
      out->push_back({true, s.c, C3Point(), s.r - distance});
    }
  }
  out->push_back({true, s.a, C3Point(), distance});
  out->push_back({true, s.b, C3Point(), distance});
}

// The parameter of a point of a line or circular arc, next to the curve's range.
double paramOf(const CCurve& c, const C3Point& x) {
  const double t0 = c.startParam();
  const double t1 = c.endParam();
  if (isLine(c)) {
    const C3Point s = startOf(c);
    const C3Point d = endOf(c) - s;
    const double l2 = d.dot(d);
    return l2 > 0.0 ? t0 + (t1 - t0) * (x - s).dot(d) / l2 : t0;
  }
  const CEllipArc& arc = arcOf(c);
  const C3Point w = x - arc.centre();
  const double a = std::atan2(w.dot(arc.secondAxis()), w.dot(arc.firstAxis()));
  // The turn that puts the angle at or after the start, with a little room before it.
  return a + kTwoPi * std::ceil((t0 - kAngleRoom - a) / kTwoPi);
}

// True when q lies on the offset side (the sign of `side`) of one of the source curves nearest to it.
// A stretch of the joined path that keeps the distance from the source but lies on the other side of
// its nearest source curve (the tip of a long corner that went through the source and out beyond it)
// belongs to no parallel of the source.
bool onOffsetSide(const SourceIndex& source, const C3Point& q, double nearest, double side,
                  const std::vector<uint32_t>& around, double reach, std::vector<uint32_t>* near) {
  const double tie = kDistanceShare * (1.0 + nearest);
  // The curves around the stretch hold every curve within `reach` of it.
  const std::vector<uint32_t>* list = &around;
  if (nearest + tie > reach) {
    CExtents box;
    box.addPoint(q);
    box.inflate(nearest + tie);
    curvesNear(source, box, near);
    list = near;
  }
  for (const uint32_t j : *list) {
    const Piece& s = source.pieces[j];
    if (distanceTo(s, q) <= nearest + tie && leftOf(s, q) * side >= -tie) {
      return true;
    }
  }
  return false;
}

// True when the segment surely keeps the limit from the source curve: for an arc, when the segment lies
// wholly outside or wholly inside the band of its circle within the limit.
bool keepsApart(const Piece& s, const Piece& segment, double limit) {
  if (s.line) {
    return segmentsApart(segment, s, limit);
  }
  const C3Point& p = segment.a;
  const C3Point& q = segment.b;
  const double nearest = toSegment(s.c, p, q);
  const double farthest = std::max(planar(s.c, p), planar(s.c, q));
  return nearest >= s.r + limit || farthest <= s.r - limit;
}

// How far from a curve the source curves count as near it: this share of the distance (plus this)
// beyond it. A point of the curve that lies a little farther than the distance from the source (the
// lengthened end of a sharp corner) then finds its nearest source curve among the near ones, and the
// side test of a point at the distance needs no search of its own.
constexpr double kNearRoom = 1e-3;
double nearReach(double distance) { return distance + kNearRoom * (1.0 + distance); }

// Working lists of the clipping, kept from one curve to the next.
struct ClipScratch {
  std::vector<uint32_t> near;
  std::vector<uint32_t> tipNear;
  std::vector<uint32_t> others;
  std::vector<Carrier> carriers;
  std::vector<double> cuts;
  std::vector<C3Point> points;
  std::vector<std::pair<double, double>> ranges;
};

// The parameter ranges of c whose points lie at least `limit` from the source (into scratch.ranges).
// The distance to the source crosses the limit only where c crosses the boundary of the region within
// the distance of some source curve, so the crossings of c's carrier with the boundary carriers of the
// source curves near c (those that do lie on that boundary) cut c into stretches that lie wholly on one
// side; the middle of each stretch tells which. The source curves near c are found by the tree, or
// among `candidates` when given (those near a box that holds c's).
void rangesAtDistance(const CCurve& c, const SourceIndex& source, double distance, double limit, double side,
                      ClipScratch& scratch, const std::vector<uint32_t>* candidates = nullptr) {
  const double t0 = c.startParam();
  const double t1 = c.endParam();
  CExtents box = boxOf(c);
  const double around = nearReach(distance);
  box.inflate(around);
  std::vector<uint32_t>& near = scratch.near;
  if (candidates) {
    near.clear();
    for (const uint32_t j : *candidates) {
      const CExtents& b = source.boxes[j];
      if (b.minX <= box.maxX && b.maxX >= box.minX && b.minY <= box.maxY && b.maxY >= box.minY) {
        near.push_back(j);
      }
    }
  } else {
    curvesNear(source, box, &near);
  }
  const bool straight = isLine(c);
  Carrier own;
  if (straight) {
    own.p = startOf(c);
    own.dir = endOf(c) - own.p;
  } else {
    own.circle = true;
    own.p = arcOf(c).centre();
    arcOf(c).isCircular(&own.r);
  }
  const double onBoundary = kBoundaryShare * (1.0 + distance);  // loose: a needless cut costs one more look
  std::vector<double>& cuts = scratch.cuts;
  cuts.assign({t0, t1});
  const Piece self = straight ? pieceOf(c) : Piece();
  for (const uint32_t j : near) {
    const Piece& s = source.pieces[j];
    // A source curve that keeps the limit from the whole of a straight c cannot bring it nearer.
    if (straight && (s.line ? segmentsApart(self, s, limit) : keepsApart(s, self, limit))) {
      continue;
    }
    boundaryCarriers(s, distance, &scratch.carriers);
    scratch.points.clear();
    for (const Carrier& k : scratch.carriers) {
      meet(own, k, &scratch.points);
    }
    for (const C3Point& x : scratch.points) {
      if (std::fabs(distanceTo(s, x) - distance) > onBoundary) {
        continue;
      }
      const double t = paramOf(c, x);
      if (t > t0 && t < t1) {
        cuts.push_back(t);
      }
    }
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::pair<double, double>>& ranges = scratch.ranges;
  ranges.clear();
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double a = cuts[i];
    const double b = cuts[i + 1];
    if (!(b > a)) {
      continue;
    }
    const C3Point middle = pointAt(c, 0.5 * (a + b));
    // Every source curve within `around` of c is near; only a middle farther than that from all of them
    // needs the whole source.
    double nearest = 1e300;
    for (const uint32_t j : near) {
      nearest = std::min(nearest, distanceTo(source.pieces[j], middle));
    }
    if (nearest > around) {
      nearest = distanceToSource(source, middle);
    }
    if (nearest < limit || !onOffsetSide(source, middle, nearest, side, near, around, &scratch.others)) {
      continue;
    }
    if (!ranges.empty() && ranges.back().second == a) {
      ranges.back().second = b;
    } else {
      ranges.emplace_back(a, b);
    }
  }
}

// True when a point of the two lengthened ends (from each curve's end to the tip) lies nearer than the
// limit to the source; the lengthened ends are lines, so their crossings with the boundaries of the
// regions within the distance of the nearby source curves settle it, with the middles between them.
// The lengthening of an offset curve from its end `from` to `to` (parameters of its line or circle): a line
// from point to point, the arc's own circle for an arc. Null when it is too short to matter.
CurvePtr lengthening(const CCurve& c, double from, double to) {
  if (C3Point::distance(pointAt(c, from), pointAt(c, to)) <= kJoin) {
    return nullptr;
  }
  return from < to ? trimmedCopy(c, from, to) : trimmedCopy(c, to, from);
}

bool tipTooNear(const SourceIndex& source, const CCurve* mEnd, const CCurve* uEnd, double distance, double limit,
                double side, ClipScratch& scratch) {
  const CCurve* const ends[] = {mEnd, uEnd};
  // Mostly the tip is short and only straight source segments lie near: each keeps the limit from both
  // lengthened ends, and nothing more is asked.
  if (!ends[0] && !ends[1]) {
    return false;
  }
  CExtents box;
  for (const CCurve* end : ends) {
    if (end) {
      end->addToExtents(1, 0, &box, nullptr);
    }
  }
  box.inflate(nearReach(distance));
  curvesNear(source, box, &scratch.tipNear);
  bool clear = true;
  for (const uint32_t j : scratch.tipNear) {
    const Piece& s = source.pieces[j];
    for (const CCurve* end : ends) {
      if (end && !keepsApart(s, pieceOf(*end), limit)) {
        clear = false;
      }
    }
    if (!clear) {
      break;
    }
  }
  if (clear) {
    return false;
  }
  for (const CCurve* end : ends) {
    if (!end) {
      continue;
    }
    // The box of either lengthened end, grown by the same reach, lies within the tip's.
    rangesAtDistance(*end, source, distance, limit, side, scratch, &scratch.tipNear);
    const auto& ranges = scratch.ranges;
    if (ranges.size() != 1 || ranges.front().first != end->startParam() || ranges.front().second != end->endParam()) {
      return true;
    }
  }
  return false;
}

// Joins every neighbouring pair of offset curves without dropping any: where the two meet at a crossing
// of their extensions that lengthens both (an outer corner), both end there, however far the tip
// reaches; otherwise a joining arc of the offset radius (turns beyond a quarter) or a straight line
// closes the gap. Curves that overlap are left for the clipping, which removes exactly what comes too
// near (also of a tip that reaches too near another part of the source).
Path joinKeepingAll(Path offsets, double radius, double side, const SourceIndex& source, double limit) {
  ClipScratch scratch;
  const size_t n = offsets.curves.size();
  std::vector<CurvePtr> joins(n);
  const size_t pairs = offsets.closed ? n : n - 1;
  for (size_t mi = 0; mi < pairs; ++mi) {
    const size_t ui = (mi + 1) % n;
    const CCurve& m = *offsets.curves[mi];
    const CCurve& u = *offsets.curves[ui];
    const C3Point me = endOf(m);
    const C3Point us = startOf(u);
    if (C3Point::distance(me, us) <= kJoin) {
      continue;
    }
    const C3Point gapMiddle = (me + us) * 0.5;
    // An outer corner turns away from the offset side (the offsets leave a gap there).
    const double turn = C3Point::crossDot(tangentAt(m, m.endParam()), tangentAt(u, u.startParam()), nullptr);
    const bool outer = turn * side < 0.0;
    bool trimmed = false;
    double bestTm = 0.0;
    double bestTu = 0.0;
    double nearest = 1e300;
    for (auto [tm, tu] : extendedCrossings(m, u)) {
      tm = nearTo(m, tm, m.endParam());
      tu = nearTo(u, tu, u.startParam());
      // An outer corner is joined where both, lengthened, meet. At an inner corner the curves overlap;
      // where they cross each other within both, close to the joint, each comes within the distance of
      // the other's source beyond the crossing, so both end there (the clipping would end them there
      // too, but each within its own tolerance, and at a joint of almost equal tangents that leaves them
      // apart with a short join between). Other crossings (a sharp turn back passes the neighbour's end,
      // a circle meets the other curve far round) are left to the clipping.
      const bool mLonger = tm >= m.endParam() - kJoin;
      const bool uLonger = tu <= u.startParam() + kJoin;
      const bool within = tm > m.startParam() && tm <= m.endParam() && tu >= u.startParam() && tu < u.endParam();
      if (!outer && within) {
        const double gap = C3Point::distance(pointAt(m, tm), gapMiddle);
        if (gap <= radius && gap < nearest) {
          nearest = gap;
          bestTm = tm;
          bestTu = tu;
          trimmed = true;
        }
        continue;
      }
      if (!(outer && mLonger && uLonger)) {
        continue;
      }
      // A sharp tip that reaches nearer than the distance to another part of the source (the tip of a
      // narrow notch pointing at an opposite side) is rounded: cut where it comes too near, the tip would
      // leave the result open there, and what passes through and beyond the source belongs to no
      // parallel.
      const C3Point tip = pointAt(m, tm);
      const CurvePtr mEnd = lengthening(m, m.endParam(), tm);
      const CurvePtr uEnd = lengthening(u, tu, u.startParam());
      if (tipTooNear(source, mEnd.get(), uEnd.get(), radius, limit, side, scratch)) {
        continue;
      }
      const double gap = C3Point::distance(tip, gapMiddle);
      if (gap < nearest) {
        nearest = gap;
        bestTm = tm;
        bestTu = tu;
        trimmed = true;
      }
    }
    if (trimmed) {
      setEnd(offsets, mi, bestTm);
      setStart(offsets, ui, bestTu);
      continue;
    }
    CurvePtr arc = roundJoin(m, u, radius);
    joins[mi] = arc ? std::move(arc) : makeLine(me, us);
  }
  Path joined;
  joined.closed = offsets.closed;
  for (size_t i = 0; i < n; ++i) {
    joined.curves.push_back(std::move(offsets.curves[i]));
    if (joins[i]) {
      joined.curves.push_back(std::move(joins[i]));
    }
  }
  return joined;
}

// Cuts the joined path down to the parts at least the distance from the source and chains them.
// A curve kept whole is moved, not copied.
std::vector<Path> clipToDistance(Path path, const SourceIndex& index, double distance, double limit, double side) {
  std::vector<CurvePtr> pieces;
  pieces.reserve(path.curves.size());
  ClipScratch scratch;
  for (CurvePtr& c : path.curves) {
    rangesAtDistance(*c, index, distance, limit, side, scratch);
    const double t0 = c->startParam();
    const double t1 = c->endParam();
    if (scratch.ranges.size() == 1 && scratch.ranges.front().first == t0 && scratch.ranges.front().second == t1) {
      pieces.push_back(std::move(c));
      continue;
    }
    for (const auto& [from, to] : scratch.ranges) {
      if (C3Point::distance(pointAt(*c, from), pointAt(*c, to)) <= kJoin && curveLength(*c) > kJoin &&
          to - from < 0.5 * (t1 - t0)) {
        continue;  // a point-like sliver
      }
      pieces.push_back(trimmedCopy(*c, from, to));
    }
  }
  return assembleLoops(std::move(pieces));
}

}  // namespace

bool KcGePolylineOffset::toPath(const MyGePolyline2d& polyline, Path* path) {
  const KcArray<KcGePoint2d>& v = polyline.m_vertices;
  if (v.length() < 2) {
    return false;
  }
  path->curves.clear();
  for (int32_t i = 0; i + 1 < v.length(); ++i) {
    const C3Point p0(v[i].x, v[i].y, 0.0);
    const C3Point p1(v[i + 1].x, v[i + 1].y, 0.0);
    if (C3Point::distance(p0, p1) < kJoin) {
      continue;
    }
    const double b = polyline.bulgeAt(i);
    if (!KvT::IsZero(b, KvConst::kZeroTol)) {
      int32_t status = kGeoOk;
      auto arc = std::make_unique<CEllipArc>(p0, p1, b, &status, nullptr);
      if (status == kGeoOk) {
        path->curves.push_back(std::move(arc));
        continue;
      }
    }
    path->curves.push_back(makeLine(p0, p1));
  }
  path->closed =
      !path->curves.empty() && C3Point::distance(endOf(*path->curves.back()), startOf(*path->curves.front())) <= kJoin;
  return true;
}

int32_t KcGePolylineOffset::offsetPath(Path path, double distance, const KcGePoint3d& sidePoint, bool reverseSide,
                                       std::vector<Path>* results) {
  // Only lines and circular arcs (the pre-passes make no other curves).
  for (const CurvePtr& c : path.curves) {
    if (!isLine(*c) && !isArc(*c)) {
      return kUnusable;
    }
  }
  // The result is measured against the source as given, before any pre-pass changes it.
  const SourceIndex index = indexOf(path);
  path = simplifyPath(std::move(path));
  if (path.curves.empty()) {
    return kUnusable;
  }
  // The side: the curve nearest to the side point, and on which side of its tangent the point lies.
  const C3Point side(sidePoint.x, sidePoint.y, sidePoint.z);
  long nearest = -1;
  double best = 100000.0;
  double nearestParam = 0.0;
  C3Point nearestPoint;
  for (size_t i = 0; i < path.curves.size(); ++i) {
    C3Point closest;
    double t = 0.0;
    double d = 0.0;
    if (path.curves[i]->closestPointWithEnds(side, &closest, &t, &d, 0) == kGeoOk && d < best) {
      best = d;
      nearest = static_cast<long>(i);
      nearestParam = t;
      nearestPoint = closest;
    }
  }
  if (nearest < 0) {
    return kUnusable;
  }
  const C3Point tangent = tangentAt(*path.curves[static_cast<size_t>(nearest)], nearestParam);
  double sign = C3Point::tripleProduct(tangent, side - nearestPoint, kNormal) < 0.0 ? -1.0 : 1.0;
  if (reverseSide) {
    sign = -sign;
  }
  if (path.curves.size() >= 51) {
    Path smooth = smoothDensePath(std::move(path), distance, sign);
    path = std::move(smooth);
    if (path.curves.empty()) {
      return kUnusable;
    }
  }
  const double d = sign * distance;
  Path offsets;
  offsets.closed = path.closed;
  std::vector<size_t> collapsed;
  for (size_t i = 0; i < path.curves.size(); ++i) {
    const CCurve& c = *path.curves[i];
    CCurve* raw = nullptr;
    const int32_t status = c.getOffsetCurve(d, &raw, &kNormal);
    CurvePtr out(raw);
    // The curve library refuses an arc whose offset would pass its centre: the arc collapses.
    const bool collapses =
        isArc(c) && (status == kGeoOffsetFailure || (status == kGeoOk && out && isArc(*out) &&
                                                     arcOf(*out).firstAxis().dot(arcOf(c).firstAxis()) <= 0.0));
    if (collapses) {
      collapsed.push_back(i);
      continue;
    }
    if (status != kGeoOk || !out || (!isLine(*out) && !isArc(*out))) {
      return kUnusable;
    }
    offsets.curves.push_back(std::move(out));
  }
  if (!collapsed.empty()) {
    std::vector<CurvePtr> kept;
    size_t next = 0;
    for (size_t i = 0; i < path.curves.size(); ++i) {
      if (next < collapsed.size() && collapsed[next] == i) {
        ++next;
      } else {
        kept.push_back(std::move(path.curves[i]));
      }
    }
    path.curves = std::move(kept);
  }
  dropVanishedCurves(path, offsets);
  if (offsets.curves.empty()) {
    return kUnusable;
  }
  // Every offset curve is kept through the joins; what comes nearer to the source than the distance
  // (overlaps at inner corners, loops of a self-crossing offset, parts of a swallowed curve) is then cut
  // away exactly, by measuring the whole of every curve against the source.
  const double limit = std::fabs(distance) - kDistanceShare * (1.0 + std::fabs(distance));
  Path joined = joinKeepingAll(std::move(offsets), std::fabs(d), d, index, limit);
  closeGaps(joined);
  for (Path& piece : clipToDistance(std::move(joined), index, std::fabs(distance), limit, d)) {
    results->push_back(std::move(piece));
  }
  return results->empty() ? kNothingLeft : kOk;
}

std::unique_ptr<KcGePolyline2d> KcGePolylineOffset::pathToPolyline(const Path& path) {
  KcArray<KcGePoint2d> points;
  KcArray<double> bulges;
  points.setPhysicalLength(static_cast<int32_t>(path.curves.size()) + 1);
  bulges.setPhysicalLength(static_cast<int32_t>(path.curves.size()) + 1);
  CPointArray vertices;
  CRealArray values;
  for (const CurvePtr& c : path.curves) {
    const int32_t type = c->typeCode();
    if (type != CCurve::kLineType && type != CCurve::kRayType && !isArc(*c)) {
      return nullptr;
    }
    if (type == CCurve::kRayType && !c->isBounded()) {
      return nullptr;
    }
    if (type == CCurve::kLineType) {
      // A line's bulge vertex is its start, unless it has no length.
      const C3Point s = startOf(*c);
      if (s.isEqualTo(endOf(*c), kGeoPointTol) == 0) {
        points.append(KcGePoint2d(s.x, s.y));
        bulges.append(0.0);
      }
      continue;
    }
    int32_t count = 0;
    if (c->getBulgeVertices(&vertices, &values, &count) != kGeoOk) {
      return nullptr;
    }
    for (int32_t i = 0; i < vertices.count() && i < values.count(); ++i) {
      points.append(KcGePoint2d(vertices[i].x, vertices[i].y));
      bulges.append(values[i]);
    }
  }
  if (path.curves.empty()) {
    return nullptr;
  }
  // A closed result ends exactly where it starts.
  const C3Point last = path.closed ? startOf(*path.curves.front()) : endOf(*path.curves.back());
  points.append(KcGePoint2d(last.x, last.y));
  bulges.append(0.0);
  return std::make_unique<KcGePolyline2d>(KcGeKnotVector(bulges, KvConst::kKnotTol), points);
}

bool KcGePolylineOffset::offset(const KcGePolyline2d& polyline, double distance, const KcGePoint3d& sidePoint,
                                std::vector<KcGePolyline2d*>& curves, bool reverseSide) {
  auto fail = [&curves]() {
    for (KcGePolyline2d* c : curves) {
      delete c;
    }
    curves.clear();
    return false;
  };
  Path path;
  if (!toPath(*polyline.m_pPolyline, &path)) {
    return fail();
  }
  std::vector<Path> results;
  if (offsetPath(std::move(path), distance, sidePoint, reverseSide, &results) != kOk || results.empty()) {
    return fail();
  }
  std::vector<std::unique_ptr<KcGePolyline2d>> made;
  for (const Path& result : results) {
    std::unique_ptr<KcGePolyline2d> p = pathToPolyline(result);
    if (!p) {
      return fail();
    }
    made.push_back(std::move(p));
  }
  for (auto& p : made) {
    curves.push_back(p.release());
  }
  return true;
}

bool KcGePolylineOffset::split(const KcGePolyline2d& polyline, const KcArray<double>& params,
                               std::vector<KcGePolyline2d*>& curves) {
  const MyGePolyline2d& source = *polyline.m_pPolyline;
  std::vector<KcGePolyline2d*> made;
  auto fail = [&]() {
    for (KcGePolyline2d* c : made) {
      delete c;
    }
    for (KcGePolyline2d* c : curves) {
      delete c;
    }
    curves.clear();
    return false;
  };
  std::set<double> cuts;
  for (int32_t i = 0; i < params.length(); ++i) {
    C3Point p;
    if (source.evaluatePoint(params[i], &p) != kGeoOk) {
      return fail();
    }
    cuts.insert(params[i]);
  }
  if (cuts.empty()) {
    curves.push_back(new KcGePolyline2d(polyline));
    return true;
  }
  std::vector<double> list;
  list.push_back(source.startParam());
  list.insert(list.end(), cuts.begin(), cuts.end());
  list.push_back(source.endParam());
  for (size_t k = 0; k + 1 < list.size(); ++k) {
    std::unique_ptr<MyGePolyline2d> piece = source.subPolyline(list[k], list[k + 1]);
    if (!piece) {
      return fail();
    }
    auto result = std::make_unique<KcGePolyline2d>();
    result->m_pPolyline->m_vertices = piece->m_vertices;
    result->m_pPolyline->m_bulges = piece->m_bulges;
    made.push_back(result.release());
  }
  curves.insert(curves.end(), made.begin(), made.end());
  return true;
}

bool KcGePolyline2d::GetOffsetCurves(double distance, KcGePoint3d sidePoint, std::vector<KcGePolyline2d*>& curves,
                                     bool reverseSide) const {
  return KcGePolylineOffset::offset(*this, distance, sidePoint, curves, reverseSide);
}

bool KcGePolyline2d::GetSplitCurves(const KcArray<double>& params, std::vector<KcGePolyline2d*>& curves) const {
  return KcGePolylineOffset::split(*this, params, curves);
}
