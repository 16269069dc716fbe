// KcGiWorldGeometryImpWithEcs: primitives transformed by the entity coordinate system.
#include "drawing/graphics/KcGiWorldGeometryImpWithEcs.h"

#include "drawing/graphics/KcGiEntityPrimitives.h"

#include "base/KvConstants.h"
#include "geometry/KcGeCircArc2d.h"

#include <algorithm>
#include <cmath>

// Moves primitives from an entity's coordinates into drawing coordinates and sends them to the
// builder shared with the wrapped sink. The constructor settles a composed 3D matrix, its 2D plane
// form, the similar flag and the scale, and the drawing methods here only read them. A point must
// go through one of the two matrices, and only once. Some methods then pass the moved data to the
// base class version, while others call commit() and draw on the builder themselves.
KCRX_DEFINE_MEMBERS(KcGiWorldGeometryImpWithEcs, KcGiWorldGeometryImp, nullptr)

namespace {

using KvConst::kTwoPi;
constexpr double kDblEpsilon = KvConst::kZeroTol;

// Brings an angle into 0 to 2π with both ends kept: exactly 2π comes back unchanged, so an arc end
// at a full turn does not collapse to 0. For -π/2, fmod keeps the sign and gives -π/2, and adding
// a turn gives 3π/2.
double intoTurn(double a) {
  if (a > kTwoPi) {
    return std::fmod(a, kTwoPi);
  }
  if (a < 0.0) {
    return std::fmod(a, kTwoPi) + kTwoPi;
  }
  return a;
}

// Reduces the 3D matrix to its 2D form for the plane with normal +Z at elevation 0; what
// convertToLocal leaves in the two locals is dropped.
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
  // One look outward is enough, since an enclosing wrapper composed its own matrix with those
  // outside it when it was built. The product applies this entity's matrix first and the outer one
  // second. One dissimilar level makes the whole chain dissimilar, and scales multiply: 2 inside 3
  // gives 6.
  if (const auto* outer = dynamic_cast<const KcGiWorldGeometryImpWithEcs*>(wrapped)) {
    m_matrix = outer->m_matrix * matrix;
    m_bSimilar = outer->m_bSimilar && similar;
    m_dScale = outer->m_dScale * std::fabs(scale);
  }
  // Taken only after the composition above, otherwise 2D input would miss the outer matrices.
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
  // The point count is picked for the scaled size, but the points are made at the entity's own
  // radius because the matrix enlarges them afterwards: radius 2 at scale 10 is divided as for 20
  // and generated at 2.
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
  // A radius that vanishes after scaling is drawn as a zero-length line at the moved centre,
  // whatever the angles are.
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
      // Mirroring x, for example, gives rotation π and determinant -1, so an arc from 0 to π/2
      // becomes one from π/2 to π.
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
  // The arc is built and dispersed in entity coordinates, with the scale handed over separately;
  // only the resulting points are moved.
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

namespace {

KcGePoint2d planar(const KcGeMatrix2d& m, KcGePoint2d p) { return p.transformBy(m); }

}  // namespace

bool KcGiWorldGeometryImpWithEcs::Ellipse(const KcGePoint3d& centre, double a, double b, double rotation,
                                          double startAngle, double endAngle) {
  // The matrix travels with the untransformed ellipse, so moving the centre here too would apply
  // it twice.
  return ImpEllipseArc(centre, a, b, rotation, startAngle, endAngle, &m_planeMatrix, m_dScale);
}

bool KcGiWorldGeometryImpWithEcs::SelectLine(const KcGePoint3d& p1, const KcGePoint3d& p2) {
  return KcGiWorldGeometryImp::SelectLine(m_matrix * p1, m_matrix * p2);
}

bool KcGiWorldGeometryImpWithEcs::TempDrawLines(const KcArray<KcGePoint2d>& points) {
  KcArray<KcGePoint2d> moved;
  for (int i = 0; i < points.length(); ++i) {
    moved.append(planar(m_planeMatrix, points[i]));
  }
  return KcGiWorldGeometryImp::TempDrawLines(moved);
}

bool KcGiWorldGeometryImpWithEcs::PermanentGrid(const KcGePoint3d& position, std::uint32_t size, std::int32_t colour) {
  return KcGiWorldGeometryImp::PermanentGrid(m_matrix * position, size, colour);
}

bool KcGiWorldGeometryImpWithEcs::Wiepout(const KcArray<KcGePoint3d>& points, bool frame) {
  KcArray<KcGePoint3d> moved;
  for (int i = 0; i < points.length(); ++i) {
    moved.append(m_matrix * points[i]);
  }
  return KcGiWorldGeometryImp::Wiepout(moved, frame);
}

bool KcGiWorldGeometryImpWithEcs::OwnerDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, void* user,
                                            KvOwnerDrawFun draw, KvOwnerReleaseFun release, bool f1, bool f2) {
  return KcGiWorldGeometryImp::OwnerDraw(planar(m_planeMatrix, p1), planar(m_planeMatrix, p2), user, draw, release, f1,
                                         f2);
}

bool KcGiWorldGeometryImpWithEcs::DrawImage(const KcGePoint2d& ll, const KcGePoint2d& ul, const KcGePoint2d& ur,
                                            const KcGePoint2d& lr, Gdiplus::Image*& image,
                                            const std::vector<KcGePoint2d>& clip) {
  // The clip outline must go through the same matrix as the corners, or it would no longer line up
  // with the picture.
  std::vector<KcGePoint2d> movedClip;
  movedClip.reserve(clip.size());
  for (const KcGePoint2d& p : clip) {
    movedClip.push_back(planar(m_planeMatrix, p));
  }
  return KcGiWorldGeometryImp::DrawImage(planar(m_planeMatrix, ll), planar(m_planeMatrix, ul),
                                         planar(m_planeMatrix, ur), planar(m_planeMatrix, lr), image, movedClip);
}

bool KcGiWorldGeometryImpWithEcs::OleDraw(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& p3,
                                          const KcGePoint2d& p4, COleDocument* document, COleClientItem* item) {
  return KcGiWorldGeometryImp::OleDraw(planar(m_planeMatrix, p1), planar(m_planeMatrix, p2), planar(m_planeMatrix, p3),
                                       planar(m_planeMatrix, p4), document, item);
}

bool KcGiWorldGeometryImpWithEcs::circularArc(const KcGePoint3d& centre, double radius, const KcGeVector3d& normal,
                                              const KcGeVector3d& startVector, double sweep) {
  if (m_bSimilar) {
    const double length = normal.length();
    // The negated comparison refuses a NaN length along with a zero one, before the division.
    if (!(length > kDblEpsilon)) {
      return false;
    }
    const KcGeVector3d n = normal / length;
    // Only the part of the start vector square to the normal is kept: with normal (0, 0, 2) and
    // start (3, 0, 4), n is (0, 0, 1) and across is (3, 0, 0).
    const KcGeVector3d across = startVector - n * startVector.dotProduct(n);
    // The two axes of the arc's plane through the matrix: their cross product is the normal that
    // keeps the arc's sense, also under a mirroring.
    const KcGeVector3d u = m_matrix * across;
    const KcGeVector3d w = m_matrix * n.crossProduct(across);
    // Mirroring x continues that example: u is (-3, 0, 0), w is (0, 3, 0) and their product is (0,
    // 0, -9), so the normal flips and the sweep keeps its sign.
    return KcGiWorldGeometryImp::circularArc(m_matrix * centre, radius * m_dScale, u.crossProduct(w), u, sweep);
  }
  std::vector<KcGePoint2d> points;
  // The tolerance is found for the scaled radius and divided back into entity units, because the
  // points are enlarged later: 0.1 at scale 10 becomes 0.01. The floor on the divisor prevents a
  // division by zero at scale 0.
  if (!disperseCircularArc(centre, radius, normal, startVector, sweep,
                           m_pBuilder->ToolCalcDisperseApproxEps(radius * m_dScale) / std::max(m_dScale, kDblEpsilon),
                           points)) {
    return false;
  }
  for (KcGePoint2d& p : points) {
    p = planar(m_planeMatrix, p);
  }
  commit();
  m_pBuilder->Lines(points, false, false);
  return true;
}

bool KcGiWorldGeometryImpWithEcs::drawKvShell(std::vector<Kv::stuShell*>* shells) {
  commit();
  // The shells go on unmoved with the address of this sink's own matrix, which is valid only as
  // long as the sink exists.
  m_pBuilder->drawKvShell(shells, &m_matrix);
  return true;
}

bool KcGiWorldGeometryImpWithEcs::drawExDrawingEntity(std::vector<ODDRAWING::stuODDrawingEntityGLExchangeData*>* data) {
  commit();
  m_pBuilder->drawExDrawingEntity(data, &m_matrix);
  return true;
}

bool KcGiWorldGeometryImpWithEcs::pline(const KcDbPolyline& polyline, std::uint32_t, std::uint32_t, bool continuous) {
  // The polyline drawing is reached through an installed function; with none set the call fails
  // before commit(). The two index arguments are not used, so the function gets the whole
  // polyline.
  const KcGiEntityPrimitives::PlineDraw draw = KcGiEntityPrimitives::installed().pline;
  if (!draw) {
    return false;
  }
  commit();
  draw(polyline, &m_matrix, m_pBuilder, continuous, m_bSimilar, m_dScale);
  return true;
}
