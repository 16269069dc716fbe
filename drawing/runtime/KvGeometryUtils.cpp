// The definitions of what KvGeometryUtils.h declares (described there).
#include "drawing/runtime/KvGeometryUtils.h"

#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeVector2d.h"

#include "kernel/core/KvGeometryTools.h"

namespace {

KcGePoint3d toPoint(const double p[3]) { return p ? KcGePoint3d(p[0], p[1], p[2]) : KcGePoint3d(); }

}  // namespace

namespace Kv {

double kcutDistance(const KcGePoint3d& from, const KcGePoint3d& to) { return from.distanceTo(to); }

double kcutDistance(const double from[3], const double to[3]) { return kcutDistance(toPoint(from), toPoint(to)); }

double kcutAngle(const KcGePoint3d& from, const KcGePoint3d& to) {
  return KcGeVector2d(to.x - from.x, to.y - from.y).angle();
}

double kcutAngle(const double from[3], const double to[3]) { return kcutAngle(toPoint(from), toPoint(to)); }

void kcutCalcArc(const KcGePoint3d& start, const KcGePoint3d& second, const KcGePoint3d& end, KcGePoint3d& center,
                 double& radius, double& startAngle, double& endAngle) {
  const KcGeCircArc2d arc(KcGePoint2d(start.x, start.y), KcGePoint2d(second.x, second.y), KcGePoint2d(end.x, end.y));
  radius = arc.radius();
  const KcGePoint2d c = arc.center();
  center.set(c.x, c.y, 0.0);
  const double reference = arc.refVec().angle();
  if (arc.isClockWise()) {
    startAngle = reference - arc.endAng();
    endAngle = reference - arc.startAng();
  } else {
    startAngle = reference + arc.startAng();
    endAngle = reference + arc.endAng();
  }
}

bool kcutCalcBulge(const KcGePoint2d& start, const KcGePoint2d& middle, const KcGePoint2d& end, double& bulge) {
  return KvT::GetArcBulge(start, middle, end, bulge);
}

}  // namespace Kv
