// [SPLINE]: a NURBS curve in WCS, optionally defined by fit data (points, tolerance, end tangents); fit
// data determine the NURBS data through a clamped cubic interpolation at chord-length parameters.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGeArrays.h"

class KVKITDB_API OdDbSpline : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbSpline)
  KIT_RX_DECLARE_CREATE(OdDbSpline)

 public:
  //! The control point and knot tolerance of a spline whose data gives none.
  static constexpr double kDefaultTol = 1e-10;

  ~OdDbSpline() override;

  void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, OdGePoint3dArray& controlPoints,
                    OdGeDoubleArray& knots, OdGeDoubleArray& weights, double& controlPointTol, double& knotTol) const;
  //! Checks as the kit's NURBS curves (degree, knot count and order, weights); a refusal throws before
  //! anything changes. Drops the fit data.
  void setNurbsData(int degree, bool rational, bool closed, bool periodic, const OdGePoint3dArray& controlPoints,
                    const OdGeDoubleArray& knots, const OdGeDoubleArray& weights, double controlPointTol = kDefaultTol,
                    double knotTol = kDefaultTol);
  bool hasFitData() const noexcept { return !m_fitPoints.isEmpty(); }
  //! eNotApplicable when there are none.
  OdResult getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTol, bool& tangentsExist,
                      OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  //! Stores the fit data (at least 2 points that are not all within the tolerance of each other,
  //! finite values; else eInvalidInput) and recomputes the NURBS data: clamped cubic interpolation at
  //! chord-length parameters, the tangents as end derivatives (a zero tangent leaves that end free).
  void setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTol, const OdGeVector3d& startTangent,
                  const OdGeVector3d& endTangent);
  void purgeFitData() noexcept;
  int degree() const noexcept { return m_degree; }
  bool isRational() const noexcept { return !m_weights.isEmpty(); }
  bool isPeriodic() const noexcept { return m_periodic; }
  //! The first and last control points coincide, or the closed flag was given.
  bool isClosed() const noexcept;
  int numControlPoints() const noexcept { return int(m_controlPoints.length()); }
  //! A de Boor evaluation of the NURBS data (rational included); the origin when there are none.
  OdGePoint3d evalPoint(double param) const;
  double startParam() const;
  double endParam() const;
  //! Planar splines keep one (DXF 210); the zero vector when none is known.
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);

  //! The box of the control polygon; eNotApplicable without control points.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  //! Control points, fit points and tangents follow the matrix (a B-spline is affinely invariant).
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbSpline();

 private:
  int m_degree = 3;
  bool m_closed = false;
  bool m_periodic = false;
  OdGePoint3dArray m_controlPoints;
  OdGeDoubleArray m_knots;
  OdGeDoubleArray m_weights;
  double m_controlPointTol = kDefaultTol;
  double m_knotTol = kDefaultTol;
  OdGePoint3dArray m_fitPoints;
  int m_fitDegree = 3;
  double m_fitTol = 0.0;
  OdGeVector3d m_startTangent;
  OdGeVector3d m_endTangent;
  OdGeVector3d m_normal;
};

using OdDbSplinePtr = OdSmartPtr<OdDbSpline>;
