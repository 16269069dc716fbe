// Real polynomial c0 + c1 x + c2 x^2 + ... with closed-form roots up to degree four and bracketed roots
// in an interval for any degree.
#pragma once

#include <cstdint>
#include <memory>

class CRealArray;

class CPolynomial {
 public:
  // All coefficients 0; degree -1 has no coefficients. *status (optional) receives kGeoOk or kGeoOutOfMemory (then the
  // polynomial has no coefficients).
  explicit CPolynomial(int32_t degree, int32_t* status = nullptr);
  CPolynomial(double c0, double c1, double c2, int32_t* status = nullptr);
  CPolynomial(double c0, double c1, double c2, double c3, int32_t* status = nullptr);
  CPolynomial(double c0, double c1, double c2, double c3, double c4, int32_t* status = nullptr);
  CPolynomial(const CPolynomial&) = delete;
  CPolynomial& operator=(const CPolynomial&) = delete;
  virtual ~CPolynomial();

  // Horner's rule; 0 for no coefficients.
  virtual double evaluate(double x) const;
  // Lowering zeroes the dropped coefficients; raising copies and pads with 0. Returns kGeoOk or kGeoOutOfMemory
  // (unchanged).
  virtual int32_t setDegree(int32_t degree);
  virtual int32_t degree() const;
  // A new polynomial of one degree less; null when memory runs out.
  virtual std::unique_ptr<CPolynomial> derivative() const;
  // Clears roots, drops leading coefficients of magnitude 1e-6 or less from this polynomial, then
  // appends the real roots of degrees 1 to 4 in the order the closed forms give them (unsorted, a
  // double root may appear twice). True when at least one root was appended.
  virtual bool roots(CRealArray* roots);
  // Clears roots and appends the roots in [low, high], found by bisection between the critical points,
  // in ascending order. True when at least one was found.
  virtual bool rootsInInterval(CRealArray* roots, double low, double high) const;
  virtual bool isEqual(const CPolynomial& other) const;
  virtual bool isNotEqual(const CPolynomial& other) const;
  // Copies the other's coefficients (nothing for itself). Returns kGeoOk or kGeoOutOfMemory (unchanged).
  virtual int32_t assign(const CPolynomial& other);
  virtual void scaleBy(double factor);
  // This polynomial becomes the product; no coefficients when either has none. Returns kGeoOk or kGeoOutOfMemory.
  virtual int32_t multiplyBy(const CPolynomial& other);

  int32_t count() const { return m_count; }
  double coefficient(int32_t i) const { return i >= 0 && i < m_count ? m_coefficients[i] : 0.0; }
  void setCoefficient(int32_t i, double value) {
    if (i >= 0 && i < m_count) m_coefficients[i] = value;
  }

 private:
  int32_t initialize(const double* coefficients, int32_t count);
  // Appends the root in [a, b] found by one bisection, if the ends bracket one; false on memory
  // failure.
  bool bisect(double a, double b, CRealArray* roots) const;
  // Appends the roots in [low, high]: one bisection per bracket between the critical points.
  bool appendRootsIn(double low, double high, CRealArray* out) const;

  double* m_coefficients = nullptr;
  int32_t m_count = 0;
};
