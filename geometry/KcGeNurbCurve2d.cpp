// NURBS handles: definition data through the kernel curve, fit data in the handle's own record.
#include "geometry/KcGeNurbCurve2d.h"

#include "geometry/KcGeEntity2dImp.h"
#include "geometry/KcGeKit_p.h"
#include "geometry/KcGeNurbCurve2dImp.h"
#include "geometry/KcGeNurbsFit_p.h"
#include "geometry/KcGeSplineEnt2d.h"

#include "base/KvMath.h"

#include "curves/CGeoStatus.h"

#include "base/KvConstants.h"
#include "kit/OdError.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Reads, builds and transforms a 2D NURBS curve, converting between the handle's arrays and points
// and those of the kernel. Two stores stand behind a curve handle: the kernel curve reached
// through m_pImp and the fit record m_pNurbImp. Both set overloads write the kernel curve alone,
// getFitData reads the record alone, and transformBy and a building setFitData update both. An
// OdError raised while setting or transforming the kernel curve is caught here, so callers see an
// unchanged curve or false, not an exception.
KcGeNurbCurve2dImp::~KcGeNurbCurve2dImp() = default;

KcGeSplineEnt2d::~KcGeSplineEnt2d() = default;

// Only a handle whose id is kNurbCurve2d is asked for its kernel spline; other spline kinds report
// 0.0, as endParam does, so their range reads as empty.
double KcGeSplineEnt2d::startParam() const {
  return m_pImp->id() == KcGe::kNurbCurve2d ? m_pImp->GetOdGeSplineEnt2d().startParam() : 0.0;
}

double KcGeSplineEnt2d::endParam() const {
  return m_pImp->id() == KcGe::kNurbCurve2d ? m_pImp->GetOdGeSplineEnt2d().endParam() : 0.0;
}

// The origin stands for both a non-NURBS handle and a kernel evaluation that throws, so a caller
// cannot tell these cases from a curve that really starts at (0, 0).
KcGePoint2d KcGeSplineEnt2d::startPoint() const {
  if (m_pImp->id() != KcGe::kNurbCurve2d) {
    return KcGePoint2d::kOrigin;
  }
  try {
    return kvge::kc(m_pImp->GetOdGeSplineEnt2d().startPoint());
  } catch (...) {
    return KcGePoint2d::kOrigin;
  }
}

KcGePoint2d KcGeSplineEnt2d::endPoint() const {
  if (m_pImp->id() != KcGe::kNurbCurve2d) {
    return KcGePoint2d::kOrigin;
  }
  try {
    return kvge::kc(m_pImp->GetOdGeSplineEnt2d().endPoint());
  } catch (...) {
    return KcGePoint2d::kOrigin;
  }
}

// Each constructor allocates a record, so m_pNurbImp is never null and the other methods use it
// without a test.
KcGeNurbCurve2d::KcGeNurbCurve2d() : KcGeSplineEnt2d(KcGe::kNurbCurve2d), m_pNurbImp(new KcGeNurbCurve2dImp()) {}

KcGeNurbCurve2d::KcGeNurbCurve2d(void* kernelObject)
    : KcGeSplineEnt2d(KcGe::kNurbCurve2d, kernelObject), m_pNurbImp(new KcGeNurbCurve2dImp()) {}

// The record is duplicated, not shared: each handle deletes its own in the destructor, and a
// shared pointer would be deleted twice.
KcGeNurbCurve2d::KcGeNurbCurve2d(const KcGeNurbCurve2d& other)
    : KcGeSplineEnt2d(other), m_pNurbImp(new KcGeNurbCurve2dImp(*other.m_pNurbImp)) {}

KcGeNurbCurve2d& KcGeNurbCurve2d::operator=(const KcGeNurbCurve2d& other) {
  if (this != &other) {
    // The base class assigns its part first; the record is then copied by value into the existing
    // allocation, so neither handle's pointer changes owner.
    KcGeSplineEnt2d::operator=(other);
    *m_pNurbImp = *other.m_pNurbImp;
  }
  return *this;
}

KcGeNurbCurve2d::~KcGeNurbCurve2d() { delete m_pNurbImp; }

KcGeNurbCurve2d& KcGeNurbCurve2d::transformBy(const KcGeMatrix2d& matrix) {
  try {
    m_pImp->GetOdGeNurbCurve2d().transformBy(kvge::od(matrix));
  } catch (const OdError&) {
    // The kernel maps control points exactly and does not fail; keep the curve if it ever does.
  }
  KcArray<KcGePoint2d>& points = m_pNurbImp->m_fitPoints;
  for (int32_t i = 0; i < points.length(); ++i) {
    points[i].transformBy(matrix);
  }
  // A tangent is a direction, so the translation must drop out: it is mapped as a point and the
  // image of the origin is subtracted. With a shift by (5, 0), tangent (1, 0) maps to (6, 0), less
  // (5, 0), and stays (1, 0). Scaling does change its length.
  const KcGePoint2d origin = matrix * KcGePoint2d::kOrigin;
  auto mapTangent = [&](KcGeVector2d& t) { t = (matrix * KcGePoint2d(t.x, t.y)) - origin; };
  mapTangent(m_pNurbImp->m_startTangent);
  mapTangent(m_pNurbImp->m_endTangent);
  return *this;
}

void KcGeNurbCurve2d::getDefinitionData(int32_t& degree, bool& rational, bool& periodic, KcArray<double>& knots,
                                        KcArray<KcGePoint2d>& controlPoints, KcArray<double>& weights,
                                        double& knotTolerance) const {
  int kernelDegree = 0;
  OdGeKnotVector odKnots;
  OdGePoint2dArray odPoints;
  OdGeDoubleArray odWeights;
  m_pImp->GetOdGeNurbCurve2d().getDefinitionData(kernelDegree, rational, periodic, odKnots, odPoints, odWeights);
  // Set on the local copy of the knots, so knotTolerance reports kKnotTol whatever tolerance the
  // curve itself carries.
  odKnots.setTolerance(KvConst::kKnotTol);
  degree = kernelDegree;
  for (int i = 0; i < odKnots.length(); ++i) {
    knots.append(odKnots[i]);
  }
  for (OdGePoint2dArray::size_type i = 0; i < odPoints.length(); ++i) {
    controlPoints.append(kvge::kc(odPoints[i]));
  }
  for (OdGeDoubleArray::size_type i = 0; i < odWeights.length(); ++i) {
    weights.append(odWeights[i]);
  }
  knotTolerance = odKnots.tolerance();
}

// The fit record keeps its old content, so getFitData still returns the points of an earlier
// setFitData after this call.
KcGeNurbCurve2d& KcGeNurbCurve2d::set(int32_t degree, const KcArray<double>& knots,
                                      const KcArray<KcGePoint2d>& controlPoints, const KcArray<double>& weights,
                                      bool periodic) {
  OdGeDoubleArray odKnotValues;
  for (int32_t i = 0; i < knots.length(); ++i) {
    odKnotValues.append(knots[i]);
  }
  OdGePoint2dArray odPoints;
  for (int32_t i = 0; i < controlPoints.length(); ++i) {
    odPoints.append(kvge::od(controlPoints[i]));
  }
  OdGeDoubleArray odWeights;
  for (int32_t i = 0; i < weights.length(); ++i) {
    odWeights.append(weights[i]);
  }
  try {
    m_pImp->GetOdGeNurbCurve2d().set(degree, OdGeKnotVector(odKnotValues, KvConst::kKnotTol), odPoints, odWeights,
                                     periodic);
  } catch (const OdError&) {
    // Inconsistent data (degree, counts, order, weights): the kernel refuses it and the curve stays.
  }
  return *this;
}

bool KcGeNurbCurve2d::set(const KcArray<KcGePoint2d>& points) {
  if (points.length() < 3) {
    return false;
  }
  // Three points give degree 2, four or more give degree 3.
  const int32_t degree = std::min(points.length() - 1, 3);
  const bool closed = points.first() == points.last();
  // Points repeating the first one within a relative 1e-11 close the polygon: the last one is dropped.
  constexpr double kClosingShare = 1e-11;
  const KcGePoint2d& a = points.first();
  const KcGePoint2d& b = points.last();
  auto same = [](double x, double y) {
    // The 1.0 makes the limit absolute for small coordinates: 1e-11 up to magnitude 1, but 1e-5 at
    // 1e6.
    return std::fabs(x - y) <= kClosingShare * std::max({1.0, std::fabs(x), std::fabs(y)});
  };
  const bool wraps = same(a.x, b.x) && same(a.y, b.y);
  const int32_t count = wraps ? points.length() - 1 : points.length();
  // Tested again because dropping the closing point can leave too few: three points whose last
  // repeats the first leave two.
  if (count < 3) {
    return false;
  }
  KcArray<KcGePoint2d> control;
  for (int32_t i = 0; i < count; ++i) {
    control.append(points[i]);
  }
  // Uniform knots; clamped at the start unless the polygon wraps.
  KcArray<double> knots;
  for (int32_t i = 0; i < count + degree + 1; ++i) {
    // Five distinct points at degree 3 give the nine knots 0, 0, 0, 0, 1, 2, 3, 4, 5; a wrapping
    // polygon gets the plain sequence 0, 1, 2 and so on, with no repeated start knot.
    knots.append(wraps ? static_cast<double>(i) : static_cast<double>(std::max(0, i - degree)));
  }
  try {
    OdGeDoubleArray odKnots;
    for (int32_t i = 0; i < knots.length(); ++i) {
      odKnots.append(knots[i]);
    }
    OdGePoint2dArray odPoints;
    for (int32_t i = 0; i < control.length(); ++i) {
      odPoints.append(kvge::od(control[i]));
    }
    m_pImp->GetOdGeNurbCurve2d().set(degree, OdGeKnotVector(odKnots, KvConst::kKnotTol), odPoints, OdGeDoubleArray(),
                                     closed);
  } catch (const OdError&) {
    return false;
  }
  return true;
}

bool KcGeNurbCurve2d::getFitData(KcArray<KcGePoint2d>& points, KcGeTol& tol, bool& tangentsGiven,
                                 KcGeVector2d& startTangent, KcGeVector2d& endTangent) const {
  points = m_pNurbImp->m_fitPoints;
  tol.setEqualPoint(m_pNurbImp->m_fitTolerance);
  tol.setEqualVector(m_pNurbImp->m_fitTolerance);
  const double zero = KcGeContext::gTol.equalVector();
  // Both tangents must be longer than the tolerance; with just one given the flag is false, yet
  // both vectors are still handed out.
  tangentsGiven =
      !KvT::IsZero(m_pNurbImp->m_startTangent.length(), zero) && !KvT::IsZero(m_pNurbImp->m_endTangent.length(), zero);
  startTangent = m_pNurbImp->m_startTangent;
  endTangent = m_pNurbImp->m_endTangent;
  return points.length() >= 2;
}

KcGeNurbCurve2d& KcGeNurbCurve2d::setFitData(const KcArray<KcGePoint2d>& points, const KcGeVector2d& startTangent,
                                             const KcGeVector2d& endTangent, const KcGeTol& tol, bool closed,
                                             bool build) {
  if (build) {
    // The fitter works in 3D, so points and tangents are lifted to z = 0; the solution then stays
    // in that plane and dropping z afterwards loses nothing.
    KcArray<KcGePoint3d> lifted;
    for (int32_t i = 0; i < points.length(); ++i) {
      lifted.append(points[i].Point3d());
    }
    kvge::CubicFit fit;
    // For a closed curve the fitter derives one common end derivative itself and ignores the two
    // tangents passed here, though they are still recorded below.
    const int32_t status =
        kvge::interpolateCubic(lifted, closed, tol.equalPoint(), KcGeVector3d(startTangent.x, startTangent.y, 0.0),
                               KcGeVector3d(endTangent.x, endTangent.y, 0.0), &fit);
    if (status != kGeoOk) {
      return *this;
    }
    OdGeDoubleArray odKnots;
    for (int32_t i = 0; i < fit.knots.length(); ++i) {
      odKnots.append(fit.knots[i]);
    }
    OdGePoint2dArray odPoints;
    for (int32_t i = 0; i < fit.controlPoints.length(); ++i) {
      odPoints.append(OdGePoint2d(fit.controlPoints[i].x, fit.controlPoints[i].y));
    }
    try {
      // Four accepted points yield 6 control points and 10 knots, which fits the cubic rule of
      // control points + 4.
      m_pImp->GetOdGeNurbCurve2d().set(3, OdGeKnotVector(odKnots, KvConst::kKnotTol), odPoints, OdGeDoubleArray(),
                                       closed);
    } catch (const OdError&) {
      return *this;
    }
  }
  // The record is written last, after every early return. Without build the kernel curve is not
  // touched, so the recorded points need not lie on it.
  m_pNurbImp->m_fitPoints = points;
  m_pNurbImp->m_startTangent = startTangent;
  m_pNurbImp->m_endTangent = endTangent;
  m_pNurbImp->m_fitTolerance = tol.equalPoint();
  m_pNurbImp->m_closed = closed;
  return *this;
}
