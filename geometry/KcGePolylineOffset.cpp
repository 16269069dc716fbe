// The offset engine and the split of bulged polylines. The constants, orders and tie-breaks below are the
// design: results must not depend on the platform.
#include "geometry/KcGePolylineOffset.h"

#include "geometry/KcGeKnotVector.h"
#include "geometry/KcGePolyline2d.h"
#include "geometry/MyGePolyline2d.h"

#include "base/KvMath.h"

#include "curves/CEllipArc.h"
#include "curves/CExtents.h"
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

constexpr double kTwoPi = 6.2831853071796;
constexpr double kPi = 3.1415926535898;
constexpr double kJoin = 1e-6;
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

void setEnd(Path& path, size_t i, double t) {
  CCurve& c = *path.curves[i];
  path.curves[i] = trimmedCopy(c, c.startParam(), t);
}
void setStart(Path& path, size_t i, double t) {
  CCurve& c = *path.curves[i];
  path.curves[i] = trimmedCopy(c, t, c.endParam());
}

CExtents boxOf(const CCurve& c) {
  CExtents e;
  c.addToExtents(1, 0, &e, nullptr);
  return e;
}

double distanceToPath(const Path& path, const C3Point& p) {
  double best = 1e30;
  for (const CurvePtr& c : path.curves) {
    C3Point closest;
    double t = 0.0;
    double d = 0.0;
    if (c->closestPointWithEnds(p, &closest, &t, &d, 0) == kGeoOk) {
      best = std::min(best, d);
    }
  }
  return best;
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
    return KvT::IsEqual(std::fabs(dot), 1.0, 1e-9);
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
    if (byDirection && !out.curves.empty() && isLine(*out.curves.back()) &&
        directionsAgree(*out.curves.back(), *c)) {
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
      const bool extend = KvT::IsZero(gap, 1e-10) || KvT::IsZero(k, 1e-10) ||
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

// Offset arc a (radius a) with a neighbour: both neighbour curves (source and offset) lie on the far
// side of the arc's centre by more than its radius, and the arc is small against the distance.
bool isSwallowedArc(const CEllipArc& arc, double radius, const CCurve& neighbourSource, const CCurve& neighbourOffset,
                    double distance) {
  if (2.0 * radius > distance) {
    return false;
  }
  const C3Point c = arc.centre();
  double b = 0.0;
  double d = 0.0;
  double rs = 0.0;
  double ro = 0.0;
  if (isLine(neighbourSource) && isLine(neighbourOffset)) {
    auto lineDistance = [&c](const CCurve& line) {
      const C3Point s = startOf(line);
      const C3Point dir = unit(endOf(line) - s);
      const C3Point w = c - s;
      return (w - dir * w.dot(dir)).length();
    };
    b = lineDistance(neighbourSource);
    d = lineDistance(neighbourOffset);
  } else if (isArc(neighbourSource, &rs) && isArc(neighbourOffset, &ro)) {
    const double centres = C3Point::distance(c, arcOf(neighbourSource).centre());
    b = centres - std::min(rs, ro);
    d = std::max(rs, ro) - centres;
  } else {
    return false;
  }
  return KvT::IsZero(b + d - distance, 1e-10) && b > radius && d > radius;
}

void dropSwallowedCurves(Path& source, Path& offsets, double distance) {
  if (offsets.curves.size() < 2) {
    return;
  }
  for (size_t i = offsets.curves.size(); i-- > 0;) {
    if (curveLength(*offsets.curves[i]) <= kJoin) {
      offsets.curves.erase(offsets.curves.begin() + static_cast<long>(i));
      source.curves.erase(source.curves.begin() + static_cast<long>(i));
    }
  }
  for (size_t i = 0; i < offsets.curves.size();) {
    double radius = 0.0;
    const size_t n = offsets.curves.size();
    bool swallowed = false;
    if (isArc(*offsets.curves[i], &radius)) {
      const CEllipArc& arc = arcOf(*offsets.curves[i]);
      const bool hasPrev = i > 0 || offsets.closed;
      const bool hasNext = i + 1 < n || offsets.closed;
      if (n > 1 && hasPrev) {
        const size_t p = (i + n - 1) % n;
        swallowed = isSwallowedArc(arc, radius, *source.curves[p], *offsets.curves[p], distance);
      }
      if (!swallowed && n > 1 && hasNext) {
        const size_t q = (i + 1) % n;
        swallowed = isSwallowedArc(arc, radius, *source.curves[q], *offsets.curves[q], distance);
      }
    }
    if (swallowed) {
      offsets.curves.erase(offsets.curves.begin() + static_cast<long>(i));
      source.curves.erase(source.curves.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

// ---- Joining. ----

// Crossings of the extensions: a line as its infinite line, an arc as its full circle. Parameters are
// each curve's own (the line's along start→end, the arc's angle in its frame).
std::vector<std::pair<double, double>> extendedCrossings(const CCurve& m, const CCurve& u) {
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
  std::vector<std::pair<double, double>> out;
  std::vector<C3Point> points;
  if (a.line && b.line) {
    const double denom = C3Point::crossDot(a.dir, b.dir, nullptr);
    if (std::fabs(denom) <= 1e-12 * a.dir.length() * b.dir.length()) {
      return out;
    }
    const double t = C3Point::crossDot(b.p - a.p, b.dir, nullptr) / denom;
    points.push_back(a.p + a.dir * t);
  } else if (a.line != b.line) {
    const Carrier& l = a.line ? a : b;
    const Carrier& c = a.line ? b : a;
    const C3Point d = unit(l.dir);
    const double s = (c.p - l.p).dot(d);
    const C3Point foot = l.p + d * s;
    const double h = C3Point::distance(foot, c.p);
    if (h > c.r + 1e-9) {
      return out;
    }
    const double half = h >= c.r ? 0.0 : std::sqrt(c.r * c.r - h * h);
    points.push_back(foot - d * half);
    if (half > 0.0) {
      points.push_back(foot + d * half);
    }
  } else {
    const C3Point dc = b.p - a.p;
    const double dist = dc.length();
    if (dist <= 1e-12 || dist > a.r + b.r + 1e-9 || dist < std::fabs(a.r - b.r) - 1e-9) {
      return out;
    }
    const double along = (dist * dist + a.r * a.r - b.r * b.r) / (2.0 * dist);
    const double h2 = a.r * a.r - along * along;
    const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
    const C3Point e = dc / dist;
    const C3Point n(-e.y, e.x, 0.0);
    const C3Point foot = a.p + e * along;
    points.push_back(foot + n * h);
    if (h > 0.0) {
      points.push_back(foot - n * h);
    }
  }
  for (const C3Point& x : points) {
    out.emplace_back(a.line ? lineParam(a, x) : angleOf(a, x), b.line ? lineParam(b, x) : angleOf(b, x));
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

struct Trim {
  bool ok = false;
  bool mVanished = false;
  bool uVanished = false;
};

Trim trimJunction(Path& offsets, size_t mi, size_t ui) {
  Trim result;
  const CCurve& m = *offsets.curves[mi];
  const CCurve& u = *offsets.curves[ui];
  auto crossings = extendedCrossings(m, u);
  for (auto& [tm, tu] : crossings) {
    if (!isLine(u) && std::fabs(tu - kTwoPi) <= 5e-6 * kTwoPi) {
      tu = 0.0;
    }
    tm = nearTo(m, tm, m.endParam());
    tu = nearTo(u, tu, u.startParam());
  }
  if (crossings.size() == 2) {
    auto inside = [&](const std::pair<double, double>& x) {
      return x.first >= m.startParam() - kJoin && x.first <= m.endParam() + kJoin && x.second >= u.startParam() - kJoin &&
             x.second <= u.endParam() + kJoin;
    };
    const bool in0 = inside(crossings[0]);
    const bool in1 = inside(crossings[1]);
    size_t pick = 1;
    if (in0 != in1) {
      pick = in0 ? 0 : 1;
    } else if (std::fabs(crossings[0].first - m.endParam()) < std::fabs(crossings[1].first - m.endParam())) {
      pick = 0;
    }
    crossings = {crossings[pick]};
  }
  if (crossings.size() != 1) {
    return result;
  }
  const auto [tm, tu] = crossings[0];
  result.ok = true;
  if (tm > m.startParam() && tu < u.endParam()) {
    const double uEnd = u.endParam();
    const double mStart = m.startParam();
    if (std::fabs(tm - m.endParam()) > 0.0) {
      setEnd(offsets, mi, std::max(tm, mStart));
    }
    if (std::fabs(tu - offsets.curves[ui]->startParam()) > 0.0) {
      setStart(offsets, ui, std::min(tu, uEnd));
    }
    return result;
  }
  result.mVanished = tm <= m.startParam();
  result.uVanished = tu >= u.endParam();
  return result;
}

// A joining arc of radius |d| from m's end along m's tangent to u's start, for turns beyond a quarter.
CurvePtr roundJoin(const CCurve& m, const CCurve& u, double radius) {
  const C3Point pm = endOf(m);
  const C3Point tm = unit(tangentAt(m, m.endParam()));
  const C3Point pu = startOf(u);
  const C3Point tu = unit(tangentAt(u, u.startParam()));
  if (!(tm.dot(tu) < 0.0)) {
    return nullptr;
  }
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

bool isContinuation(Path& offsets, size_t mi, size_t ui) {
  CCurve& m = *offsets.curves[mi];
  CCurve& u = *offsets.curves[ui];
  if (isLine(m) && curveLength(m) <= kJoin) {
    return true;
  }
  if (isLine(m) && isLine(u)) {
    if (curveLength(u) <= kJoin) {
      return false;
    }
    const double dot = unit(endOf(m) - startOf(m)).dot(unit(endOf(u) - startOf(u)));
    if (std::fabs(dot - 1.0) > kJoin) {
      return false;
    }
    const C3Point me = endOf(m);
    const C3Point us = startOf(u);
    if (C3Point::distance(me, us) > kJoin) {
      const C3Point mid = (me + us) * 0.5;
      const C3Point ms = startOf(m);
      const C3Point ue = endOf(u);
      offsets.curves[mi] = makeLine(ms, mid);
      offsets.curves[ui] = makeLine(mid, ue);
    }
    return true;
  }
  double rm = 0.0;
  double ru = 0.0;
  if (isArc(m, &rm) && isArc(u, &ru)) {
    return arcOf(m).centre().isEqualTo(arcOf(u).centre(), kJoin) && std::fabs(rm - ru) <= kJoin;
  }
  return false;
}

// Joins the offset curves into a new path; `removed` receives the indices of vanished curves in the
// order they were noted.
int32_t joinCurves(Path& offsets, double radius, Path* joined, std::vector<size_t>* removed) {
  const size_t n = offsets.curves.size();
  joined->closed = false;
  size_t mi = 0;
  bool carried = false;  // m was added or noted in an earlier step
  while (mi + 1 < n) {
    size_t ui = mi + 1;
    bool mDone = carried;
    for (;;) {
      if (isContinuation(offsets, mi, ui)) {
        if (!mDone) {
          joined->curves.push_back(cloneOf(*offsets.curves[mi]));
        }
        break;
      }
      const Trim trim = trimJunction(offsets, mi, ui);
      if (!trim.ok) {
        CurvePtr arc = roundJoin(*offsets.curves[mi], *offsets.curves[ui], radius);
        if (!arc) {
          return KcGePolylineOffset::kNoJoiningArc;
        }
        if (!mDone) {
          joined->curves.push_back(cloneOf(*offsets.curves[mi]));
        }
        joined->curves.push_back(std::move(arc));
        break;
      }
      if (!mDone) {
        if (trim.mVanished) {
          removed->push_back(mi);
        } else {
          joined->curves.push_back(cloneOf(*offsets.curves[mi]));
        }
        mDone = true;
      }
      if (!trim.uVanished) {
        break;
      }
      removed->push_back(ui);
      if (trim.mVanished || ui + 1 >= n) {
        ++ui;  // skip the next step: the pair with u's follower is not joined
        break;
      }
      ++ui;  // join the same m with the curve after u
    }
    carried = false;
    mi = ui;
    if (mi >= n) {
      break;
    }
  }
  if (mi < n) {
    joined->curves.push_back(cloneOf(*offsets.curves[mi]));
  }
  if (offsets.closed && joined->curves.size() > 1) {
    Path ends;
    ends.curves.push_back(cloneOf(*joined->curves.back()));
    ends.curves.push_back(cloneOf(*joined->curves.front()));
    if (!isContinuation(ends, 0, 1)) {
      const Trim trim = trimJunction(ends, 0, 1);
      if (!trim.ok) {
        CurvePtr arc = roundJoin(*ends.curves[0], *ends.curves[1], radius);
        if (!arc) {
          return KcGePolylineOffset::kNoJoiningArc;
        }
        joined->curves.push_back(std::move(arc));
      } else {
        if (!trim.mVanished) {
          joined->curves.back() = std::move(ends.curves[0]);
        }
        if (!trim.uVanished) {
          joined->curves.front() = std::move(ends.curves[1]);
        }
      }
    } else {
      joined->curves.back() = std::move(ends.curves[0]);
      joined->curves.front() = std::move(ends.curves[1]);
    }
    joined->closed = true;
  }
  return KcGePolylineOffset::kOk;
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
  if (out.closed && !out.curves.empty() && !sameWithin(endOf(*out.curves.back()), startOf(*out.curves.front()), kJoin)) {
    out.curves.push_back(makeLine(endOf(*out.curves.back()), startOf(*out.curves.front())));
  }
  path = std::move(out);
}

// ---- Loops. ----

struct Position {
  size_t index;
  double param;
};

bool samePosition(const Position& a, const Position& b) {
  if (a.index != b.index) {
    return false;
  }
  if (KvT::IsZero(a.param, 1e-11) && KvT::IsZero(b.param, 1e-11)) {
    return true;
  }
  return b.param != 0.0 && KvT::IsEqual(a.param / b.param, 1.0, 1e-11);
}

// The curves from position a to position b (wrapping past the end only on a closed path).
Path extractSubPath(const Path& path, const Position& a, const Position& b) {
  Path piece;
  if (samePosition(a, b)) {
    return piece;
  }
  const bool forward = a.index < b.index || (a.index == b.index && a.param < b.param);
  if (!forward && !path.closed) {
    return piece;
  }
  const size_t n = path.curves.size();
  size_t i = a.index;
  double from = a.param;
  for (size_t guard = 0; guard <= n + 1; ++guard) {
    const CCurve& c = *path.curves[i];
    const bool last = i == b.index && (guard > 0 || forward);
    const double to = last ? b.param : c.endParam();
    if (to > from) {
      piece.curves.push_back(trimmedCopy(c, from, to));
    }
    if (last) {
      break;
    }
    i = (i + 1) % n;
    from = path.curves[i]->startParam();
  }
  return piece;
}

bool isTooClose(const Path& piece, const Path& source, double distance) {
  if (piece.curves.empty()) {
    return true;
  }
  const CCurve& c = *piece.curves[piece.curves.size() / 2];
  const double t0 = c.startParam();
  const double t1 = c.endParam();
  const double d = std::fabs(distance);
  const double e = d - 0.001;
  if (distanceToPath(source, pointAt(c, (t0 + t1) / 2.0)) < e) {
    return true;
  }
  double len = 0.0;
  if (c.lengthBetween(t0, t1, &len) != kGeoOk) {
    len = curveLength(c);
  }
  if (len > 2.0 * d + 0.001) {
    const double h = (d / 2.0) * (t1 - t0) / len;
    if (distanceToPath(source, pointAt(c, t0 + h)) < e || distanceToPath(source, pointAt(c, t1 - h)) < e) {
      return true;
    }
  }
  return false;
}

std::vector<Path> assembleLoops(std::vector<Path> pieces) {
  std::vector<Path> results;
  std::vector<bool> used(pieces.size(), false);
  for (size_t first = 0; first < pieces.size(); ++first) {
    if (used[first]) {
      continue;
    }
    Path chain;
    size_t current = first;
    used[current] = true;
    const C3Point chainStart = startOf(*pieces[current].curves.front());
    for (;;) {
      for (CurvePtr& c : pieces[current].curves) {
        chain.curves.push_back(std::move(c));
      }
      const C3Point end = endOf(*chain.curves.back());
      if (C3Point::distance(end, chainStart) <= kJoin && chain.curves.size() > 1) {
        chain.closed = true;
        break;
      }
      size_t next = pieces.size();
      if (current + 1 < pieces.size() && !used[current + 1] &&
          C3Point::distance(startOf(*pieces[current + 1].curves.front()), end) <= kJoin) {
        next = current + 1;
      } else {
        for (size_t k = 0; k < pieces.size(); ++k) {
          if (!used[k] && C3Point::distance(startOf(*pieces[k].curves.front()), end) <= kJoin) {
            next = k;
            break;
          }
        }
      }
      if (next == pieces.size()) {
        break;
      }
      used[next] = true;
      current = next;
    }
    if (!chain.curves.empty()) {
      results.push_back(std::move(chain));
    }
  }
  return results;
}

std::vector<Path> removeLoops(Path path, const Path& source, double distance) {
  std::vector<Position> positions;
  const size_t n = path.curves.size();
  std::vector<CExtents> boxes;
  boxes.reserve(n);
  for (const CurvePtr& c : path.curves) {
    boxes.push_back(boxOf(*c));
  }
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 2; j < n; ++j) {
      if (path.closed && i == 0 && j + 1 == n) {
        continue;
      }
      if (!boxes[i].overlaps(boxes[j], true)) {
        continue;
      }
      CRealArray li;
      CRealArray lj;
      intersectCurves(*path.curves[i], *path.curves[j], &li, &lj, 1e-9);
      for (int32_t k = 0; k < li.count() && k < lj.count(); ++k) {
        const CCurve& a = *path.curves[i];
        const CCurve& b = *path.curves[j];
        if (li[k] >= a.startParam() - 1e-9 && li[k] <= a.endParam() + 1e-9 && lj[k] >= b.startParam() - 1e-9 &&
            lj[k] <= b.endParam() + 1e-9) {
          positions.push_back({i, std::clamp(li[k], a.startParam(), a.endParam())});
          positions.push_back({j, std::clamp(lj[k], b.startParam(), b.endParam())});
        }
      }
    }
  }
  std::vector<Path> results;
  if (positions.empty()) {
    results.push_back(std::move(path));
    return results;
  }
  std::stable_sort(positions.begin(), positions.end(), [](const Position& a, const Position& b) {
    return a.index != b.index ? a.index < b.index : a.param < b.param;
  });
  std::vector<std::pair<Position, Position>> cuts;
  const Position origin{0, path.curves[0]->startParam()};
  const Position finish{n - 1, path.curves[n - 1]->endParam()};
  const bool startsAtOrigin = positions[0].index == 0 && KvT::IsZero(positions[0].param - origin.param, 1e-10);
  if (!startsAtOrigin) {
    if (path.closed) {
      cuts.emplace_back(positions.back(), positions.front());
    } else {
      cuts.emplace_back(origin, positions.front());
    }
  }
  for (size_t k = 0; k + 1 < positions.size(); ++k) {
    cuts.emplace_back(positions[k], positions[k + 1]);
  }
  if (path.closed) {
    if (startsAtOrigin) {
      cuts.emplace_back(positions.back(), positions.front());
    }
  } else {
    cuts.emplace_back(positions.back(), finish);
  }
  std::vector<Path> pieces;
  for (const auto& [a, b] : cuts) {
    Path piece = extractSubPath(path, a, b);
    if (!piece.curves.empty() && !isTooClose(piece, source, distance)) {
      pieces.push_back(std::move(piece));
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
    if (!KvT::IsZero(b, 1e-10)) {
      int32_t status = kGeoOk;
      auto arc = std::make_unique<CEllipArc>(p0, p1, b, &status, nullptr);
      if (status == kGeoOk) {
        path->curves.push_back(std::move(arc));
        continue;
      }
    }
    path->curves.push_back(makeLine(p0, p1));
  }
  path->closed = !path->curves.empty() &&
                 C3Point::distance(endOf(*path->curves.back()), startOf(*path->curves.front())) <= kJoin;
  return true;
}

int32_t KcGePolylineOffset::offsetPath(Path path, double distance, const KcGePoint3d& sidePoint, bool reverseSide,
                                       std::vector<Path>* results) {
  path = simplifyPath(std::move(path));
  if (path.curves.empty()) {
    return kUnusable;
  }
  for (const CurvePtr& c : path.curves) {
    if (!isLine(*c) && !isArc(*c)) {
      return kUnusable;
    }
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
    const bool collapses = isArc(c) && (status == kGeoOffsetFailure ||
                                        (status == kGeoOk && out && isArc(*out) &&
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
  for (size_t k = collapsed.size(); k-- > 0;) {
    path.curves.erase(path.curves.begin() + static_cast<long>(collapsed[k]));
  }
  dropSwallowedCurves(path, offsets, distance);
  if (offsets.curves.empty()) {
    return kUnusable;
  }
  if (offsets.curves.size() == 1) {
    results->push_back(std::move(offsets));
    return kOk;
  }
  Path joined;
  std::vector<size_t> removed;
  if (const int32_t status = joinCurves(offsets, std::fabs(d), &joined, &removed); status != kOk) {
    return status;
  }
  std::sort(removed.begin(), removed.end());
  removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
  for (size_t k = removed.size(); k-- > 0;) {
    if (removed[k] < path.curves.size()) {
      path.curves.erase(path.curves.begin() + static_cast<long>(removed[k]));
    }
  }
  closeGaps(joined);
  if (joined.curves.empty()) {
    return kNothingLeft;
  }
  for (Path& piece : removeLoops(std::move(joined), path, distance)) {
    results->push_back(std::move(piece));
  }
  return kOk;
}

std::unique_ptr<KcGePolyline2d> KcGePolylineOffset::pathToPolyline(const Path& path) {
  KcArray<KcGePoint2d> points;
  KcArray<double> bulges;
  for (const CurvePtr& c : path.curves) {
    const int32_t type = c->typeCode();
    if (type != CCurve::kLineType && type != CCurve::kRayType && !isArc(*c)) {
      return nullptr;
    }
    if (type == CCurve::kRayType && !c->isBounded()) {
      return nullptr;
    }
    CPointArray vertices;
    CRealArray values;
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
  const C3Point last = endOf(*path.curves.back());
  points.append(KcGePoint2d(last.x, last.y));
  bulges.append(0.0);
  return std::make_unique<KcGePolyline2d>(KcGeKnotVector(bulges, 1e-9), points);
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
