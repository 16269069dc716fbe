// Circular arc handles: construction with the repair of degenerate bulge input, and the intersections
// with their radius retries.
#include "geometry/KcGeCircArc2d.h"

#include "geometry/KcGeEntity2dImp.h"
#include "geometry/KcGeKit_p.h"
#include "geometry/KcGeLinearEnt2d.h"

#include "base/KvDebug.h"
#include "base/KvMath.h"

#include "afx/core/afxhost.h"

#include "kit/OdError.h"

#include <cmath>
#include <memory>

namespace {

// The kernel refuses some arcs (negative radius, collinear points): the handle then keeps a default arc.
template <class... A>
OdGeCircArc2d* newArc(const A&... args) {
  try {
    return new OdGeCircArc2d(args...);
  } catch (const OdError&) {
    return new OdGeCircArc2d();
  }
}

// A bulge this close to 0 is raised to it (and two equal points are parted by it), so the kernel builds an arc.
constexpr double kSmallestBulge = 1e-9;

// The arc of two points and a bulge, repaired as the drawing library's polylines need it, handed to
// `build` (which makes it from the kernel constructor's arguments, or the default arc from none).
template <class Build>
auto buildBulgeArc(const KcGePoint2d& s, const KcGePoint2d& e, double b, bool f, const Build& build) {
  const auto orDefault = [&build](const OdGePoint2d& from, const OdGePoint2d& to, double bulge, bool flag) {
    try {
      return build(from, to, bulge, flag);
    } catch (const OdError&) {
      return build();
    }
  };
  if (KvT::IsZero(b, kSmallestBulge)) {
    b = kSmallestBulge;
    KvDebug& debug = Kv::BugObj();
    debug.OutInfoBegin(u"File:%s,Line:%d", u"KcGeCircArc2d", 29);
    debug.OutInfoEnd(u"开始点:%lf,%lf,结束点:%lf,%lf,凸度为:%lf的圆弧凸度非常小，接近为0,作个特殊处理", s.x, s.y, e.x,
                     e.y, b);
  }
  const double d = s.distanceTo(e);
  if (KvT::IsZero(d, KvBase::kDblEpsilon) || d <= KcGeContext::gTol.equalPoint()) {
    try {
      return build(kvge::od(s), OdGePoint2d(s.x + kSmallestBulge, s.y + kSmallestBulge), b, f);
    } catch (...) {
      return orDefault(kvge::od(s), OdGePoint2d(s.x + 0.001, s.y + 0.001), b, f);
    }
  }
  return orDefault(kvge::od(s), kvge::od(e), b, f);
}

OdGeCircArc2d* newBulgeArc(const KcGePoint2d& s, const KcGePoint2d& e, double b, bool f) {
  return buildBulgeArc(s, e, b, f, [](const auto&... args) { return new OdGeCircArc2d(args...); });
}

KcGeCircArc2d::Values valuesOf(const OdGeCircArc2d& arc) {
  return KcGeCircArc2d::Values{kvge::kc(arc.center()), arc.radius(),           arc.startAng(),
                               arc.endAng(),           kvge::kc(arc.refVec()), arc.isClockWise()};
}

// An arc as (centre, radius, absolute start, absolute end), counter-clockwise.
struct AbsArc {
  double cx;
  double cy;
  double r;
  double start;
  double end;
};

AbsArc absoluteArc(const OdGeCircArc2d& arc) {
  const double ref = kvge::kc(arc.refVec()).angle();
  AbsArc a{arc.center().x, arc.center().y, arc.radius(), 0.0, 0.0};
  if (arc.isClockWise()) {
    a.start = ref - arc.endAng();
    a.end = ref - arc.startAng();
  } else {
    a.start = ref + arc.startAng();
    a.end = ref + arc.endAng();
  }
  return a;
}

int intersectArcs(const AbsArc& a, double ra, const AbsArc& b, double rb, double& x1, double& y1, double& x2,
                  double& y2) {
  return KvT::ComputerIntersectArcAndArc(a.cx, a.cy, ra, a.start, a.end, b.cx, b.cy, rb, b.start, b.end, x1, y1, x2,
                                         y2);
}

}  // namespace

KcGeCircArc2d::KcGeCircArc2d() : KcGeCurve2d(KcGe::kCircArc2d) {}

KcGeCircArc2d::KcGeCircArc2d(void* kernelObject) : KcGeCurve2d(KcGe::kCircArc2d, kernelObject) {}

KcGeCircArc2d::KcGeCircArc2d(const KcGePoint2d& center, double radius)
    : KcGeCurve2d(KcGe::kCircArc2d, newArc(kvge::od(center), radius)) {}

KcGeCircArc2d::KcGeCircArc2d(const KcGePoint2d& center, double radius, double startAngle, double endAngle,
                             const KcGeVector2d& refVec, bool isClockWise)
    : KcGeCurve2d(KcGe::kCircArc2d,
                  newArc(kvge::od(center), radius, startAngle, endAngle, kvge::od(refVec), isClockWise)) {}

KcGeCircArc2d::KcGeCircArc2d(const KcGePoint2d& startPoint, const KcGePoint2d& point, const KcGePoint2d& endPoint)
    : KcGeCurve2d(KcGe::kCircArc2d, newArc(kvge::od(startPoint), kvge::od(point), kvge::od(endPoint))) {}

KcGeCircArc2d::KcGeCircArc2d(const KcGePoint2d& startPoint, const KcGePoint2d& endPoint, double bulge, bool bulgeFlag)
    : KcGeCurve2d(KcGe::kCircArc2d, newBulgeArc(startPoint, endPoint, bulge, bulgeFlag)) {}

KcGeCircArc2d::~KcGeCircArc2d() = default;

KcGeCircArc2d::Values KcGeCircArc2d::bulgeArcValues(const KcGePoint2d& startPoint, const KcGePoint2d& endPoint,
                                                    double bulge, bool bulgeFlag) {
  return buildBulgeArc(startPoint, endPoint, bulge, bulgeFlag,
                       [](const auto&... args) { return valuesOf(OdGeCircArc2d(args...)); });
}

KcGePoint2d KcGeCircArc2d::center() const { return kvge::kc(m_pImp->GetOdGeCircArc2d().center()); }
double KcGeCircArc2d::radius() const { return m_pImp->GetOdGeCircArc2d().radius(); }
double KcGeCircArc2d::startAng() const { return m_pImp->GetOdGeCircArc2d().startAng(); }
double KcGeCircArc2d::endAng() const { return m_pImp->GetOdGeCircArc2d().endAng(); }
KcGeVector2d KcGeCircArc2d::refVec() const { return kvge::kc(m_pImp->GetOdGeCircArc2d().refVec()); }
bool KcGeCircArc2d::isClockWise() const { return m_pImp->GetOdGeCircArc2d().isClockWise(); }
KcGePoint2d KcGeCircArc2d::startPoint() const { return kvge::kc(m_pImp->GetOdGeCircArc2d().startPoint()); }
KcGePoint2d KcGeCircArc2d::endPoint() const { return kvge::kc(m_pImp->GetOdGeCircArc2d().endPoint()); }

KcGeCircArc2d& KcGeCircArc2d::transformBy(const KcGeMatrix2d& matrix) {
  try {
    m_pImp->GetOdGeCircArc2d().transformBy(kvge::od(matrix));
  } catch (...) {
    AfxOutputDebugString(u"KcGeCircArc2d::transformBy failed");
  }
  return *this;
}

bool KcGeCircArc2d::intersectWith(const KcGeLinearEnt2d& line, int& count, KcGePoint2d& p1, KcGePoint2d& p2,
                                  const KcGeTol& tol) const {
  const KcGeEntity2dImp* other = KcGeEntity2dImp::of(line);
  if (!other || !other->kernel()) {
    return false;
  }
  const OdGeCircArc2d& arc = m_pImp->GetOdGeCircArc2d();
  const OdGeLinearEnt2d& linear = other->GetOdGeLinearEnt2d();
  const OdGeTol odTol = kvge::od(tol);
  OdGePoint2d a;
  OdGePoint2d b;
  auto answer = [&](const OdGeCircArc2d& candidate) {
    if (!candidate.intersectWith(linear, count, a, b, odTol)) {
      return false;
    }
    p1 = kvge::kc(a);
    p2 = kvge::kc(b);
    return true;
  };
  try {
    if (answer(arc)) {
      return true;
    }
    // A tangent line may miss the arc by rounding: retry on a slightly larger, then smaller circle.
    OdGeCircArc2d copy(arc);
    copy.setRadius(arc.radius() + tol.equalPoint());
    if (answer(copy)) {
      return true;
    }
    copy.setRadius(arc.radius() - tol.equalPoint());
    return answer(copy);
  } catch (const OdError&) {
    return false;
  }
}

bool KcGeCircArc2d::intersectWith(const KcGeCircArc2d& other, int& count, KcGePoint2d& p1, KcGePoint2d& p2,
                                  const KcGeTol& tol) const {
  count = 0;
  const AbsArc a = absoluteArc(m_pImp->GetOdGeCircArc2d());
  const AbsArc b = absoluteArc(other.m_pImp->GetOdGeCircArc2d());
  const double grow = tol.equalPoint();
  const double radii[4][2] = {{a.r, b.r}, {a.r + grow, b.r}, {a.r + grow, b.r + grow}, {a.r - grow, b.r - grow}};
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  int mask = -1;
  for (const auto& r : radii) {
    mask = intersectArcs(a, r[0], b, r[1], x1, y1, x2, y2);
    if (mask > 0) {
      break;
    }
  }
  if (mask <= 0) {
    return false;
  }
  if ((mask & 3) == 3) {
    p1.set(x1, y1);
    count = 1;
  }
  if ((mask & 12) == 12) {
    if (count == 1) {
      p2.set(x2, y2);
      count = 2;
    } else {
      p1.set(x2, y2);
      count = 1;
    }
  }
  return count != 0;
}
