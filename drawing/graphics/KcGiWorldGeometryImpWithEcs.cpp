// KcGiWorldGeometryImpWithEcs: primitives transformed by the entity coordinate system.
#include "drawing/graphics/KcGiWorldGeometryImpWithEcs.h"

#include "geometry/KcGeCircArc2d.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kDblEpsilon = 1e-10;

double intoTurn(double a) {
  if (a > kTwoPi) {
    return std::fmod(a, kTwoPi);
  }
  if (a < 0.0) {
    return std::fmod(a, kTwoPi) + kTwoPi;
  }
  return a;
}

KcGeMatrix2d planeOf(const KcGeMatrix3d& m) {
  KcGeVector3d normal(0.0, 0.0, 1.0);
  double elevation = 0.0;
  return m.convertToLocal(normal, elevation);
}

}  // namespace

KcGiWorldGeometryImpWithEcs::KcGiWorldGeometryImpWithEcs(KcGiWorldGeometryImp* wrapped, const KcGeMatrix3d& matrix,
                                                         bool similar, double scale)
    : KcGiWorldGeometryImp(wrapped->builder()),
      m_matrix(matrix),
      m_bSimilar(similar),
      m_dScale(std::fabs(scale)),
      m_pWrapped(wrapped) {
  SetWordDraw(wrapped->worldDraw(), wrapped->traits());
  if (const auto* outer = dynamic_cast<const KcGiWorldGeometryImpWithEcs*>(wrapped)) {
    m_matrix = outer->m_matrix * matrix;
    m_bSimilar = outer->m_bSimilar && similar;
    m_dScale = outer->m_dScale * std::fabs(scale);
  }
  m_planeMatrix = planeOf(m_matrix);
}

KcGiWorldGeometryImpWithEcs::~KcGiWorldGeometryImpWithEcs() = default;

bool KcGiWorldGeometryImpWithEcs::line(const KcGePoint2d& start, const KcGePoint2d& end) {
  return line(KcGePoint3d(start.x, start.y, 0.0), KcGePoint3d(end.x, end.y, 0.0));
}

bool KcGiWorldGeometryImpWithEcs::line(const KcGePoint3d& start, const KcGePoint3d& end) {
  commit();
  m_pBuilder->Line(m_matrix * start, m_matrix * end);
  return true;
}

bool KcGiWorldGeometryImpWithEcs::circle(const KcGePoint3d& centre, double radius, const KcGeVector3d& normal) {
  if (m_bSimilar) {
    return KcGiWorldGeometryImp::circle(m_matrix * centre, radius * m_dScale, normal);
  }
  const int n = m_pBuilder->CalcDisperseViewRadius(radius * m_dScale);
  std::vector<KcGePoint2d> pts;
  KcGePoint2d lo, hi;
  if (!m_pBuilder->ToolDisperseCircle(centre.x, centre.y, radius, pts, lo, hi, n)) {
    return true;
  }
  for (KcGePoint2d& p : pts) {
    p.transformBy(m_planeMatrix);
  }
  commit();
  m_pBuilder->Lines(pts, false, false);
  return true;
}

bool KcGiWorldGeometryImpWithEcs::Arc(const KcGePoint2d& centre, double radius, double startAngle, double endAngle) {
  if (std::fabs(radius * m_dScale) <= kDblEpsilon) {
    const KcGePoint3d c = m_matrix * KcGePoint3d(centre.x, centre.y, 0.0);
    commit();
    m_pBuilder->Line(c, c);
    return true;
  }
  if (m_bSimilar) {
    // The X axis under the plane matrix gives the rotation; a negative determinant mirrors the
    // arc, which then runs from the image of its end to the image of its start.
    const KcGeMatrix2d& m = m_planeMatrix;
    const double rotation = std::atan2(m.entry[1][0], m.entry[0][0]);
    const double det = m.entry[0][0] * m.entry[1][1] - m.entry[0][1] * m.entry[1][0];
    double s = 0.0, e = 0.0;
    if (det < 0.0) {
      s = rotation - endAngle;
      e = rotation - startAngle;
    } else {
      s = startAngle + rotation;
      e = endAngle + rotation;
    }
    e = intoTurn(e);
    s = intoTurn(s);
    KcGePoint2d c = centre;
    c.transformBy(m);
    commit();
    m_pBuilder->Arc(c, radius * m_dScale, s, e);
    return true;
  }
  const KcGeCircArc2d arc(centre, radius, startAngle, endAngle);
  std::vector<KcGePoint2d> pts;
  KcGePoint2d lo, hi;
  if (!m_pBuilder->ToolDisperseArc(arc, pts, lo, hi, m_dScale, -1.0)) {
    return true;
  }
  for (KcGePoint2d& p : pts) {
    p.transformBy(m_planeMatrix);
  }
  commit();
  m_pBuilder->Lines(pts, false, false);
  return true;
}

bool KcGiWorldGeometryImpWithEcs::point(const KcGePoint3d& position) {
  commit();
  m_pBuilder->Point(m_matrix * position);
  return true;
}

bool KcGiWorldGeometryImpWithEcs::xline(const KcGePoint3d& p1, const KcGePoint3d& p2) {
  return KcGiWorldGeometryImp::xline(m_matrix * p1, m_matrix * p2);
}

bool KcGiWorldGeometryImpWithEcs::ray(const KcGePoint3d& base, const KcGeVector3d& direction) {
  return KcGiWorldGeometryImp::ray(m_matrix * base, m_matrix * direction);
}

bool KcGiWorldGeometryImpWithEcs::lines(const std::vector<KcGePoint2d>& points, const std::vector<double>& dashes) {
  std::vector<KcGePoint2d> moved(points);
  for (KcGePoint2d& p : moved) {
    p.transformBy(m_planeMatrix);
  }
  return KcGiWorldGeometryImp::lines(moved, dashes);
}

bool KcGiWorldGeometryImpWithEcs::Solid(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3,
                                        const KcGePoint3d& p4) {
  auto moved = [this](const KcGePoint3d& p) {
    KcGePoint2d q(p.x, p.y);
    q.transformBy(m_planeMatrix);
    return KcGePoint3d(q.x, q.y, 0.0);
  };
  return KcGiWorldGeometryImp::Solid(moved(p1), moved(p2), moved(p3), moved(p4));
}
