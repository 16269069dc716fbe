// OdGeKnotVector: the knots of a spline with the tolerance under which two knots count as equal.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdArray.h"

class KVKITCORE_API OdGeKnotVector {
 public:
  static constexpr double kDefaultTolerance = 1e-9;

  OdGeKnotVector() = default;
  explicit OdGeKnotVector(const OdGeDoubleArray& knots, double tol = kDefaultTolerance) : m_knots(knots), m_tol(tol) {}

  int length() const noexcept { return static_cast<int>(m_knots.length()); }
  bool isEmpty() const noexcept { return m_knots.isEmpty(); }
  //! Checked like OdArray: out of range throws OdError(eInvalidIndex).
  double operator[](int i) const { return m_knots.at(index(i)); }
  double& operator[](int i) { return m_knots.at(index(i)); }
  //! Appends a knot and returns the new length.
  int append(double knot) {
    m_knots.append(knot);
    return length();
  }
  double tolerance() const noexcept { return m_tol; }
  OdGeKnotVector& setTolerance(double tol) noexcept {
    m_tol = tol;
    return *this;
  }
  //! First and last knot; an empty vector throws OdError(eInvalidIndex).
  double startParam() const { return m_knots.first(); }
  double endParam() const { return m_knots.last(); }
  //! Each knot at least its predecessor minus the tolerance.
  bool isNonDecreasing() const noexcept;

  const OdGeDoubleArray& getDoubleArray() const noexcept { return m_knots; }
  const double* asArrayPtr() const noexcept { return m_knots.asArrayPtr(); }

 private:
  // A negative index must fail as out of range, not wrap to a huge unsigned one that happens to fit.
  static OdGeDoubleArray::size_type index(int i) noexcept {
    return i < 0 ? static_cast<OdGeDoubleArray::size_type>(-1) : static_cast<OdGeDoubleArray::size_type>(i);
  }

  OdGeDoubleArray m_knots;
  double m_tol = kDefaultTolerance;
};
