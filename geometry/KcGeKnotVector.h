// KcGeKnotVector: the knots of a spline and the tolerance under which two knots count as equal.
#pragma once

#include "geometry/KcArray.h"
#include "geometry/KvGeExport.h"

#include "base/KvConstants.h"

#include <cstdint>

class KVGE52_API KcGeKnotVector {
 public:
  //! No knots, tolerance 1e-9.
  KcGeKnotVector() noexcept = default;
  //! The knots copied by assignment, with the given tolerance.
  explicit KcGeKnotVector(const KcArray<double>& knots, double tolerance = KvConst::kKnotTol);
  KcGeKnotVector(const KcGeKnotVector& other);
  KcGeKnotVector& operator=(const KcGeKnotVector& other);
  virtual ~KcGeKnotVector();

  //! The knot count.
  int32_t length() const noexcept { return m_knots.length(); }
  bool isEmpty() const noexcept { return m_knots.isEmpty(); }
  //! The index is not tested.
  double operator[](int32_t i) const noexcept { return m_knots[i]; }
  double& operator[](int32_t i) noexcept { return m_knots[i]; }
  //! Appends a knot and returns the new length.
  int32_t append(double knot);
  double tolerance() const noexcept { return m_tolerance; }
  KcGeKnotVector& setTolerance(double tolerance) noexcept {
    m_tolerance = tolerance;
    return *this;
  }
  const KcArray<double>& getDoubleArray() const noexcept { return m_knots; }

 private:
  KcArray<double> m_knots;
  double m_tolerance = KvConst::kKnotTol;
};
