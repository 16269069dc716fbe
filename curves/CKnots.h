// Knot vector of a NURBS curve. It holds one knot per control point and extends itself periodically:
// knot i + k * count is knot i + k * period, so one layout serves clamped (open) and periodic curves.
// Also the span search, multiplicity and insertion rules and the B-spline basis functions.
#pragma once

#include <cstdint>
#include <memory>

#include "curves/CRealArray.h"

class CKnots : public CRealArray {
 public:
  static constexpr int32_t kMaxKnots = 2640;
  static constexpr int32_t kMaxDegree = 9;

  // count knots of value 0, period 0. *status (optional): kGeoOutOfMemory out of memory, else kGeoInvalidKnots for more
  // than 2640 knots or a degree outside 1..9 (the storage is kept; the caller deletes the object), else 0.
  CKnots(int32_t degree, int32_t count, int32_t* status);
  // Items, sorted flag, degree, cached span and period of the source. *status receives kGeoOk or kGeoOutOfMemory.
  CKnots(const CKnots& source, int32_t* status);
  ~CKnots() override;

  // Removes n knots from the wrapped index; a range running past the end continues at the front.
  // Resets the span cache. Returns the new count.
  int32_t removeRange(int32_t index, int32_t n) override;
  // Knots keep the order of their construction and validation: nothing to do.
  void sort() override;

  int32_t degree() const { return m_degree; }
  void setDegree(int32_t degree) { m_degree = degree; }
  double period() const { return m_period; }
  void setPeriod(double period) { m_period = period; }

  // Index equal to the count sets the period to value - knot 0; 0..count-1 stores the knot; other
  // indices are refused with -1.
  int32_t setAt(int32_t index, double value);
  // Knot at any whole index through the periodic extension (0 for an empty vector).
  double knotAt(int32_t index) const;
  // Wraps *index into 0..count-1; returns the number of whole counts removed (negative below 0).
  int32_t wrapIndex(int32_t* index) const;
  // 0 for a clamped start (degree below the count and knot 0 == knot degree exactly), else the period.
  double isPeriodic() const;
  // start = knotAt(0), end = start + period.
  void parameterRange(double* start, double* end) const;
  // first = knot 0, last = first + period; *period = the period unless the start is clamped, else 0.
  void rangeAndPeriod(double* first, double* last, double* period) const;

  // Checks degree, period, runs and order, snapping knots within 1e-9 of a run's first knot onto it.
  // kGeoOk or kGeoInvalidKnots; on success the span cache is count - 1.
  int32_t validate();
  // Span of t: the index s with knot s <= t < knot s+1 (repeated knots skipped), plus whole periods
  // for a periodic vector. kGeoInvalidKnots for an empty vector; kGeoNotSupported for a parameter more than 8 periods
  // away (the span is still computed).
  int32_t findSpan(double t, int32_t* span) const;
  // Multiplicity of t; *t is snapped onto a knot within 1e-9. first..last are the knot indices of the
  // run (a parameter between knots gives its span, span + 1 and multiplicity 0).
  int32_t multiplicityAt(double* t, int32_t* first, int32_t* last, int32_t* multiplicity) const;
  // n copies of value at index at (0..count). kGeoInvalidKnots for n < 0, kGeoTooManyKnots beyond 2640 knots,
  // kGeoInvalidArgument for a bad index, kGeoOutOfMemory out of memory.
  int32_t insertRepeated(double value, int32_t at, int32_t n);
  // Inserts degree - m - r copies of t (m its multiplicity), when that is at least 1, after its run.
  int32_t raiseMultiplicity(double* t, int32_t r, int32_t* index, int32_t* inserted);
  // Reverses the direction of the parameter (knot i becomes x - knotAt(degree + count - i)).
  // Returns kGeoOk, or kGeoOutOfMemory with the knots unchanged.
  int32_t reverse();
  // The parameters in [a, b] where the curve is less smooth than C^c, in a new array (null on
  // failure).
  int32_t breaksIn(double a, double b, int32_t c, std::unique_ptr<CRealArray>* result) const;
  // Appends the first value of every run of exactly m knots to result; returns its size.
  int32_t knotsOfMultiplicity(int32_t m, CRealArray* result) const;
  // The degree + 1 non-zero basis functions at t of the given span, and their first and second
  // derivatives; each output is optional. kGeoInvalidKnots for a degree outside 1..9.
  int32_t basisFunctions(int32_t span, double t, double* values, double* firstDerivatives,
                         double* secondDerivatives) const;
  // Writes count, degree (int32), period and the knots (doubles), advancing *cursor.
  int32_t writeTo(uint8_t** cursor) const;
  int32_t byteSize() const { return 8 * m_count + 16; }

 private:
  // Brings t into [knot 0, knot 0 + period]; *offset = whole periods removed times the count.
  int32_t reduceToPeriod(double* t, int32_t* offset) const;

  int32_t m_degree;
  mutable int32_t m_span = 0;  // last span found: only a starting guess for the next search
  double m_period = 0.0;
};
