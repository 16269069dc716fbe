// OdGeNurbCurve3d: the definition of a NURBS curve in space, carried for spline entities and graphics
// primitives; checked like the 2D curve but not evaluated by the kit.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGe.h"
#include "kit/OdGeArrays.h"
#include "kit/OdGeKnotVector.h"

class KVKITCORE_API OdGeNurbCurve3d {
 public:
  OdGeNurbCurve3d() = default;
  //! As set().
  OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                  const OdGeDoubleArray& weights = OdGeDoubleArray(), bool isPeriodic = false);
  virtual ~OdGeNurbCurve3d();

  OdGe::EntityId type() const noexcept { return OdGe::kNurbCurve3d; }
  //! The checks of OdGeNurbCurve2d::set; a refusal is an eInvalidInput geometry failure, curve unchanged.
  OdGeNurbCurve3d& set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool isPeriodic = false);
  //! The output arrays are replaced.
  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const;

  int degree() const noexcept { return m_degree; }
  bool isRational() const noexcept { return !m_weights.isEmpty(); }
  bool isPeriodic() const noexcept { return m_periodic; }
  int numControlPoints() const noexcept { return static_cast<int>(m_controlPoints.length()); }
  //! Out of range throws OdError(eInvalidIndex).
  OdGePoint3d controlPointAt(int index) const;
  int numKnots() const noexcept { return m_knots.length(); }
  double knotAt(int index) const { return m_knots[index]; }
  const OdGeKnotVector& knots() const noexcept { return m_knots; }
  //! 1 when the curve has no weights; out of range throws OdError(eInvalidIndex).
  double weightAt(int index) const;
  int numWeights() const noexcept { return static_cast<int>(m_weights.length()); }

 private:
  int m_degree = 0;
  OdGeKnotVector m_knots;
  OdGePoint3dArray m_controlPoints;
  OdGeDoubleArray m_weights;
  bool m_periodic = false;
};
