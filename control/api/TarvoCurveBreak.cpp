// The facade's curve breaking: a curve's sample points turned into arcs through consecutive triples,
// or into lines where an arc does not fit (arc mode off: the two chords differ too much in length or
// the arc turns by 30 degrees or more).
#include "control/api/TarvoLinetypeApi.h"

#include "base/KvConstants.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kArcSegmentPrecision = 0.1;
constexpr double kMinChordRatio = 0.7;
constexpr double kMaxChordRatio = 1.4;
constexpr double kMaxSweepDegrees = 30.0;
constexpr double kDegreesPerRadian = KvConst::kRadToDeg;

bool samples(const KcDbCurve& curve, double precision, KcArray<KcGePoint3d>& points) {
  KcArray<double> params;
  return curve.InnerGetSamplePoints(precision, points, params) == Kcad::eOk && points.length() > 0;
}

// Whether an arc through a triple stands for the curve when arc mode is off.
bool arcFits(const KcDbArc& arc, const KcGePoint3d& a, const KcGePoint3d& b, const KcGePoint3d& c) {
  const double ab = a.distanceTo(b);
  const double cb = c.distanceTo(b);
  if (ab == 0 || cb == 0) {
    return false;
  }
  const double ratio = ab / cb;
  if (ratio < kMinChordRatio || ratio > kMaxChordRatio) {
    return false;
  }
  const double start = arc.startAngle() * kDegreesPerRadian;
  double end = arc.endAngle() * kDegreesPerRadian;
  if (end < start) {
    end += 360;
  }
  return std::fabs(end - start) < kMaxSweepDegrees;
}

void breakPoints(const KcArray<KcGePoint3d>& p, bool arcMode, std::vector<KcDbEntity*>& out) {
  const int n = p.length();
  for (int k = 2; k < n; k += 2) {
    auto arc = std::make_unique<KcDbArc>();
    const bool computed = arc->computeArc(p[k - 2], p[k - 1], p[k]) == Kcad::eOk;
    if (computed && (arcMode || arcFits(*arc, p[k - 2], p[k - 1], p[k]))) {
      out.push_back(arc.release());
      continue;
    }
    out.push_back(new KcDbLine(p[k - 2], p[k - 1]));
    out.push_back(new KcDbLine(p[k - 1], p[k]));
  }
  // An even count of points leaves the last one over after the triples.
  if (n >= 2 && n % 2 == 0) {
    out.push_back(new KcDbLine(p[n - 2], p[n - 1]));
  }
}

void breakPolyline(const KcDbPolyline& polyline, std::vector<KcDbEntity*>& out) {
  KcArray<void*> segments;
  if (polyline.explode(segments) != Kcad::eOk) {
    return;
  }
  for (int i = 0; i < segments.length(); ++i) {
    auto* entity = static_cast<KcDbEntity*>(segments[i]);
    if (KcDbLine::cast(entity) != nullptr) {
      out.push_back(entity);
      continue;
    }
    KcDbArc* arc = KcDbArc::cast(entity);
    KcArray<KcGePoint3d> points;
    if (arc != nullptr && samples(*arc, kArcSegmentPrecision, points) && points.length() > 2) {
      breakPoints(points, true, out);
      delete entity;
    } else if (arc != nullptr) {
      out.push_back(entity);
    } else {
      delete entity;
    }
  }
}

void breakCircle(const KcArray<KcGePoint3d>& p, std::vector<KcDbEntity*>& out) {
  for (int i = 1; i < p.length(); ++i) {
    out.push_back(new KcDbLine(p[i - 1], p[i]));
  }
}

}  // namespace

bool TarvoLinetypeApi::discreteCurve(KcDbCurve* curve, std::vector<KcDbEntity*>& out, double precision) {
  if (curve == nullptr) {
    return !out.empty();
  }
  const bool spline = KcDbSpline::cast(curve) != nullptr;
  const bool ellipse = KcDbEllipse::cast(curve) != nullptr;
  const bool arc = KcDbArc::cast(curve) != nullptr;
  const bool circle = KcDbCircle::cast(curve) != nullptr;
  const auto* polyline = KcDbPolyline::cast(curve);
  if (!spline && !ellipse && !arc && !circle && polyline == nullptr) {
    return !out.empty();
  }
  KcArray<KcGePoint3d> points;
  if (!samples(*curve, precision, points)) {
    return false;
  }
  if (polyline != nullptr) {
    breakPolyline(*polyline, out);
  } else if (circle) {
    breakCircle(points, out);
  } else {
    breakPoints(points, arc, out);
  }
  return !out.empty();
}
