// Knot vectors: periodic extension, validation, span search, multiplicity, insertion and the B-spline
// basis with its first two derivatives.
#include "curves/CKnots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {

constexpr int32_t kMaxPeriodsAway = 8;

// a / b with the B-spline convention that a term over a vanishing knot difference is 0, so a
// degenerate span yields zeros rather than NaN.
double ratio(double a, double b) { return b != 0.0 ? a / b : 0.0; }

}  // namespace

CKnots::CKnots(int32_t degree, int32_t count, int32_t* status) : m_degree(degree) {
  int32_t result = count > 0 ? makeRoom(0, count) : kGeoOk;
  if (result == kGeoOk && (count > kMaxKnots || degree < 1 || degree > kMaxDegree)) result = kGeoInvalidKnots;
  if (status != nullptr) *status = result;
}

CKnots::CKnots(const CKnots& source, int32_t* status)
    : CRealArray(source, status), m_degree(source.m_degree), m_span(source.m_span), m_period(source.m_period) {}

CKnots::~CKnots() = default;

int32_t CKnots::removeRange(int32_t index, int32_t n) {
  if (n <= 0 || m_count == 0) return m_count;
  if (n >= m_count) {
    removeAll();
    m_span = 0;
    return 0;
  }
  wrapIndex(&index);
  const int32_t atEnd = std::min(n, m_count - index);
  closeGap(index, atEnd, sizeof(double));
  if (n > atEnd) closeGap(0, n - atEnd, sizeof(double));
  m_span = m_count - 1;
  return m_count;
}

void CKnots::sort() {}

int32_t CKnots::setAt(int32_t index, double value) {
  if (index == m_count && m_count > 0) {
    m_period = value - data()[0];
    return kGeoOk;
  }
  if (index < 0 || index >= m_count) return kGeoNotSupported;
  items()[index] = value;
  return kGeoOk;
}

int32_t CKnots::wrapIndex(int32_t* index) const {
  if (m_count <= 0) return 0;
  int32_t k = *index / m_count;
  int32_t i = *index % m_count;
  if (i < 0) {
    i += m_count;
    --k;
  }
  *index = i;
  return k;
}

double CKnots::knotAt(int32_t index) const {
  if (index >= 0 && index < m_count) return data()[index];  // no period to add: no division
  if (m_count <= 0) return 0.0;
  const int32_t k = wrapIndex(&index);
  return data()[index] + k * m_period;
}

double CKnots::isPeriodic() const {
  if (m_degree < m_count && m_degree >= 0 && data()[0] == data()[m_degree]) return 0.0;
  return m_period;
}

void CKnots::parameterRange(double* start, double* end) const {
  *start = knotAt(0);
  *end = *start + m_period;
}

void CKnots::rangeAndPeriod(double* first, double* last, double* period) const {
  *first = knotAt(0);
  *last = *first + m_period;
  *period = knotAt(0) != knotAt(m_degree) ? m_period : 0.0;
}

int32_t CKnots::validate() {
  if (m_degree < 1 || m_degree > kMaxDegree || !(m_period >= kGeoParamTol)) return kGeoInvalidKnots;
  if (m_count < std::min(m_degree, 3)) return kGeoInvalidKnots;
  double* k = items();
  int32_t i = 0;
  for (;;) {
    int32_t j = i + 1;
    while (j < m_count && std::fabs(k[j] - k[i]) <= kGeoParamTol) {
      k[j] = k[i];  // snap the run onto its first knot exactly
      ++j;
    }
    if (j - i > m_degree + 1) return kGeoInvalidKnots;
    if (j >= m_count) {
      if (k[0] + m_period < k[m_count - 1] || m_count > kMaxKnots) return kGeoInvalidKnots;
      m_span = m_count - 1;
      return kGeoOk;
    }
    if (!(k[i] <= k[j])) return kGeoInvalidKnots;
    i = j;
  }
}

int32_t CKnots::reduceToPeriod(double* t, int32_t* offset) const {
  *offset = 0;
  if (!(m_period > 0.0)) return kGeoOk;
  const double k0 = data()[0];
  int32_t k = 0;
  // Whole periods are taken off one at a time, as stored parameters expect; a parameter further away
  // than the accepted 8 periods is refused, so the loops stay short even for huge or infinite t.
  while (k0 + m_period < *t && k <= kMaxPeriodsAway) {
    *t -= m_period;
    ++k;
  }
  while (k0 > *t && k >= -kMaxPeriodsAway) {
    *t += m_period;
    --k;
  }
  if (std::abs(k) > kMaxPeriodsAway) return kGeoNotSupported;
  *offset = k * m_count;
  return kGeoOk;
}

int32_t CKnots::findSpan(double t, int32_t* span) const {
  if (m_count == 0) return kGeoInvalidKnots;
  int32_t status = kGeoOk;
  int32_t offset = 0;
  if (isPeriodic() != 0.0) status = reduceToPeriod(&t, &offset);

  const double* k = data();
  const int32_t last = m_count - 1;
  const int32_t c = std::clamp(m_span, 0, last);
  int32_t s = c;
  if (t >= k[c]) {
    if (c == last || t < k[c + 1]) {
      s = c;
    } else if (c + 1 == last || t < k[c + 2]) {
      s = c + 1;
    } else {
      // The bisection includes the last stored knot, so a parameter exactly on it lands in its span.
      s = bisectLastNotAbove(t, c + 2, m_count);
    }
  } else if (c > 0) {
    s = c - 1;
    if (c >= 2 && t < k[c - 1]) s = bisectLastNotAbove(t, 0, c - 1);
  }
  while (s < last && !(k[s + 1] > k[s])) ++s;
  m_span = s;
  *span = s + offset;
  return status;
}

int32_t CKnots::multiplicityAt(double* t, int32_t* first, int32_t* last, int32_t* multiplicity) const {
  int32_t s = 0;
  const int32_t status = findSpan(*t, &s);
  if (status != kGeoOk) return status;
  double v = *t;
  if (std::fabs(v - knotAt(s)) <= kGeoParamTol) {
    v = knotAt(s);
  } else if (std::fabs(v - knotAt(s + 1)) <= kGeoParamTol) {
    v = knotAt(s + 1);
    ++s;
  } else {
    *first = s;
    *last = s + 1;
    *multiplicity = 0;
    return kGeoOk;
  }
  // The walks are bounded by the count: a vector with period 0 would otherwise repeat forever.
  int32_t lo = s;
  int32_t hi = s;
  for (int32_t steps = 0; steps < m_count && std::fabs(knotAt(lo - 1) - v) <= kGeoParamTol; ++steps) --lo;
  for (int32_t steps = 0; steps < m_count && std::fabs(knotAt(hi + 1) - v) <= kGeoParamTol; ++steps) ++hi;
  *first = lo;
  *last = hi;
  *multiplicity = hi - lo + 1;
  *t = v;
  return kGeoOk;
}

int32_t CKnots::insertRepeated(double value, int32_t at, int32_t n) {
  if (n < 0) return kGeoInvalidKnots;
  if (static_cast<int64_t>(m_count) + n > kMaxKnots) return kGeoTooManyKnots;
  if (at < 0 || at > m_count) return kGeoInvalidArgument;
  const int32_t result = makeRoom(at, n);
  if (result != kGeoOk) return result;
  for (int32_t i = at; i < at + n; ++i) items()[i] = value;
  return kGeoOk;
}

int32_t CKnots::raiseMultiplicity(double* t, int32_t r, int32_t* index, int32_t* inserted) {
  *inserted = 0;
  int32_t first = 0;
  int32_t last = 0;
  int32_t m = 0;
  int32_t status = multiplicityAt(t, &first, &last, &m);
  if (status != kGeoOk) return status;
  const int32_t n = m_degree - m - r;
  if (n < 1) return kGeoOk;
  // A span found in a neighbouring period names the same place in the stored knots: bring index and
  // value back into the stored range before inserting.
  int32_t at = last;
  double value = *t;
  while (at > m_count) {
    at -= m_count;
    value -= m_period;
  }
  while (at < 0) {
    at += m_count;
    value += m_period;
  }
  status = insertRepeated(value, at, n);
  if (status != kGeoOk) return status;
  *index = at;
  *inserted = n;
  return kGeoOk;
}

int32_t CKnots::reverse() {
  if (m_count == 0) return kGeoOk;
  double* fresh = static_cast<double*>(std::malloc(static_cast<size_t>(m_count) * sizeof(double)));
  if (fresh == nullptr) return kGeoOutOfMemory;
  const int32_t a = m_degree + m_count;
  const double x = knotAt(a);
  for (int32_t i = 0; i < m_count; ++i) fresh[i] = x - knotAt(a - i);
  std::memcpy(items(), fresh, static_cast<size_t>(m_count) * sizeof(double));
  std::free(fresh);
  return kGeoOk;
}

int32_t CKnots::breaksIn(double a, double b, int32_t c, std::unique_ptr<CRealArray>* result) const {
  result->reset();
  std::unique_ptr<CRealArray> breaks(new (std::nothrow) CRealArray());
  if (!breaks) return kGeoOutOfMemory;
  int32_t status = kGeoOk;
  if (knotAt(m_degree) < a) status = breaks->append(a);
  // Runs of exactly equal knots; a run is reported once the knot after it is seen, when it is long
  // enough to lower the continuity below C^c.
  double runValue = knotAt(0);
  int32_t runLength = 1;
  for (int32_t j = 1; status == kGeoOk && j <= m_count; ++j) {
    const double u = knotAt(j);
    if (u > b) break;
    if (u == runValue) {
      ++runLength;
      continue;
    }
    if (runValue >= a && runLength > m_degree - c) status = breaks->append(runValue);
    runValue = u;
    runLength = 1;
  }
  if (status == kGeoOk && b > knotAt(m_degree) + m_period) status = breaks->append(b);
  if (status != kGeoOk) return status;
  *result = std::move(breaks);
  return kGeoOk;
}

int32_t CKnots::knotsOfMultiplicity(int32_t m, CRealArray* result) const {
  if (m > m_degree + 1) return result->count();
  const double* k = data();
  int32_t i = 0;
  while (i < m_count) {
    int32_t j = i + 1;
    while (j < m_count && std::fabs(k[j] - k[i]) <= kGeoParamTol) ++j;
    const int32_t run = j - i;
    const bool finalSingle = j == m_count && run == 1;
    if (run == m && !finalSingle && result->append(k[i]) != kGeoOk) return result->count();
    i = j;
  }
  if (isPeriodic() == 0.0 && m == m_degree + 1 && m_count > 0) result->append(k[0] + m_period);
  return result->count();
}

int32_t CKnots::basisFunctions(int32_t span, double t, double* values, double* firstDerivatives,
                               double* secondDerivatives) const {
  const int32_t p = m_degree;
  if (p < 1 || p > kMaxDegree) return kGeoInvalidKnots;
  constexpr int32_t kSize = kMaxDegree + 1;

  // left[j] = t - U(span + 1 - j), right[j] = U(span + j) - t, through the periodic extension.
  double left[kSize];
  double right[kSize];
  for (int32_t j = 1; j <= p; ++j) {
    left[j] = t - knotAt(span + 1 - j);
    right[j] = knotAt(span + j) - t;
  }

  // Upper triangle: basis functions of rising degree; lower triangle: their knot differences.
  double ndu[kSize][kSize];
  ndu[0][0] = 1.0;
  for (int32_t j = 1; j <= p; ++j) {
    double saved = 0.0;
    for (int32_t r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      const double temp = ratio(ndu[r][j - 1], ndu[j][r]);
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  if (values != nullptr) {
    for (int32_t r = 0; r <= p; ++r) values[r] = ndu[r][p];
  }
  if (firstDerivatives == nullptr && secondDerivatives == nullptr) return kGeoOk;

  // Derivatives from the lower-degree functions (the classic triangular scheme); beyond the degree
  // they vanish. The first derivatives do not depend on the second, which are skipped when not asked for.
  const int32_t orders = std::min(secondDerivatives != nullptr ? 2 : 1, p);
  double ders[3][kSize] = {};
  double a[2][kSize];
  for (int32_t r = 0; r <= p; ++r) {
    int32_t s1 = 0;
    int32_t s2 = 1;
    a[0][0] = 1.0;
    for (int32_t k = 1; k <= orders; ++k) {
      double d = 0.0;
      const int32_t rk = r - k;
      const int32_t pk = p - k;
      if (r >= k) {
        a[s2][0] = ratio(a[s1][0], ndu[pk + 1][rk]);
        d = a[s2][0] * ndu[rk][pk];
      }
      const int32_t j1 = rk >= -1 ? 1 : -rk;
      const int32_t j2 = r - 1 <= pk ? k - 1 : p - r;
      for (int32_t j = j1; j <= j2; ++j) {
        a[s2][j] = ratio(a[s1][j] - a[s1][j - 1], ndu[pk + 1][rk + j]);
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = ratio(-a[s1][k - 1], ndu[pk + 1][r]);
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  if (firstDerivatives != nullptr) {
    for (int32_t r = 0; r <= p; ++r) firstDerivatives[r] = ders[1][r] * p;
  }
  if (secondDerivatives != nullptr) {
    for (int32_t r = 0; r <= p; ++r) secondDerivatives[r] = ders[2][r] * p * (p - 1);
  }
  return kGeoOk;
}

int32_t CKnots::writeTo(uint8_t** cursor) const {
  std::memcpy(*cursor, &m_count, 4);
  std::memcpy(*cursor + 4, &m_degree, 4);
  std::memcpy(*cursor + 8, &m_period, 8);
  *cursor += 16;
  if (m_count > 0) std::memcpy(*cursor, data(), static_cast<size_t>(m_count) * sizeof(double));
  *cursor += static_cast<size_t>(m_count) * sizeof(double);
  return kGeoOk;
}
