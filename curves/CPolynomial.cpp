// Polynomials: arithmetic, closed-form roots (quadratic formula, Cardano, Ferrari) and bracketed roots.
#include "curves/CPolynomial.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "curves/CGeoStatus.h"
#include "curves/CRealArray.h"

namespace {

// Stores coefficients in ascending order, so item i multiplies x^i, and finds real roots in two
// ways. roots() drops negligible leading terms and picks a closed formula for degrees 1 to 4; the
// formula helpers append to the output and pass the work down a degree when the constant or
// leading term vanishes. rootsInInterval() handles higher degrees as well, by cutting the interval
// at the derivative's roots and bisecting the pieces. The degree is m_count - 1, so an empty
// polynomial has degree -1.
constexpr double kRootTol = 1e-6;  // coefficient, discriminant and residual threshold
constexpr double kOneThird = 0.3333333333333333;
constexpr int32_t kMaxHalvings = 2100;  // more than any finite double interval needs

// Real cube root of a signed value, as a power of the magnitude.
double signedCubeRoot(double v) {
  // pow returns NaN for a negative base with a fractional exponent, so the sign is put back
  // afterwards: -8 gives -2.
  const double r = std::pow(std::fabs(v), kOneThird);
  return v < 0.0 ? -r : r;
}

// True when some item from `from` on lies within the tolerance of 0.
bool hasRootNearZero(const CRealArray& roots, int32_t from) {
  // Starting at `from` ignores roots that were in the output before the current helper call.
  for (int32_t i = from; i < roots.count(); ++i) {
    if (std::fabs(roots[i]) <= kRootTol) return true;
  }
  return false;
}

// c + b x + a x^2.
void quadraticRoots(double c, double b, double a, CRealArray* out) {
  if (std::fabs(a) <= kRootTol) {
    // If b is negligible too, the polynomial is constant and nothing is appended, even when c is
    // 0.
    if (std::fabs(b) > kRootTol) out->append(-c / b);
    return;
  }
  double disc = b * b - 4.0 * a * c;
  // Snapping to 0 reports a nearly double root once instead of as two close values or none. For
  // x^2 - 2x + 1 the result is the single root 1.
  if (std::fabs(disc) < kRootTol) disc = 0.0;
  if (disc > 0.0) {
    const double root = std::sqrt(disc);
    out->append((root - b) / (2.0 * a));
    out->append((-b - root) / (2.0 * a));
  } else if (disc == 0.0) {
    out->append(-b / (2.0 * a));
  }
}

// c0 + c1 x + c2 x^2 + c3 x^3.
void cubicRoots(double c0, double c1, double c2, double c3, CRealArray* out) {
  // With no constant term, 0 is a root and x can be factored out. For x^3 - x^2 the remaining
  // quadratic x^2 - x already yields 1 and 0, so the check below avoids adding 0 again.
  if (std::fabs(c0) <= kRootTol) {
    const int32_t from = out->count();
    quadraticRoots(c1, c2, c3, out);
    if (!hasRootNearZero(*out, from)) out->append(0.0);
    return;
  }
  // A vanishing cubic term leaves a quadratic; dividing by it would only amplify noise.
  if (std::fabs(c3) <= kRootTol) {
    quadraticRoots(c0, c1, c2, out);
    return;
  }
  const double a = c2 / c3;
  const double b = c1 / c3;
  const double c = c0 / c3;
  // Substituting x = t - a/3 removes the square term and leaves t^3 + p t + q = 0; the shift is
  // subtracted from each result to return to x.
  const double p = (3.0 * b - a * a) / 3.0;
  const double q = (2.0 * a * a * a - 9.0 * a * b + 27.0 * c) / 27.0;
  // The sign decides the case: positive means one real root, negative three distinct ones, zero a
  // repeated root.
  double disc = p * p * p / 27.0 + q * q / 4.0;
  if (std::fabs(disc) <= kRootTol) disc = 0.0;
  const double shift = a / 3.0;
  if (disc > 0.0) {
    const double root = std::sqrt(disc);
    out->append(signedCubeRoot(root - q / 2.0) + signedCubeRoot(-q / 2.0 - root) - shift);
  } else if (disc < 0.0) {
    // A negative discriminant forces p < 0, so the square root is real. For x^3 - 6x^2 + 11x - 6,
    // p = -1, q = 0, r is about 0.577, phi is pi/6 and the shift is -2, giving 3, 1 and 2 in that
    // order.
    const double r = std::sqrt(-p / 3.0);
    const double phi = std::atan2(std::sqrt(-disc), -q / 2.0) / 3.0;
    const double root3 = std::sqrt(3.0);
    out->append(2.0 * r * std::cos(phi) - shift);
    out->append(-r * (std::cos(phi) + root3 * std::sin(phi)) - shift);
    out->append(-r * (std::cos(phi) - root3 * std::sin(phi)) - shift);
  } else {
    // 2m is the simple root and -m the double one. For a triple root m is 0 and the same value is
    // appended twice, as 1 is for (x - 1)^3.
    const double m = -signedCubeRoot(q / 2.0);
    out->append(2.0 * m - shift);
    out->append(-m - shift);
  }
}

// c0 + c1 x + ... + c4 x^4 by Ferrari's resolvent cubic.
void quarticRoots(double c0, double c1, double c2, double c3, double c4, CRealArray* out) {
  if (std::fabs(c0) <= kRootTol) {
    const int32_t from = out->count();
    cubicRoots(c1, c2, c3, c4, out);
    if (!hasRootNearZero(*out, from)) out->append(0.0);
    return;
  }
  if (std::fabs(c4) <= kRootTol) {
    cubicRoots(c0, c1, c2, c3, out);
    return;
  }
  const double a = c3 / c4;
  const double b = c2 / c4;
  const double c = c1 / c4;
  const double d = c0 / c4;
  CRealArray resolvent;
  // A real root y of this cubic lets the quartic split into two quadratics. Its leading
  // coefficient is 1, so the vanishing-cubic-term path is not taken.
  cubicRoots(4.0 * b * d - a * a * d - c * c, a * c - 4.0 * d, -b, 1.0, &resolvent);
  if (resolvent.count() == 0) return;
  const double y = resolvent[0];
  const double quarterA = a / 4.0;
  // For x^4 - 5x^2 + 4, a = 0, b = -5, d = 4 and the first resolvent root is y = 4. Then u = 9, r
  // = 3, base = 1 and w = 0, so s = 1 in both branches and the roots are 2, 1, -1 and -2.
  double u = y + a * a / 4.0 - b;
  if (std::fabs(u) <= kRootTol) u = 0.0;
  if (u > 0.0) {
    const double r = std::sqrt(u);
    const double base = 3.0 * a * a / 4.0 - r * r - 2.0 * b;
    const double w = (4.0 * a * b - 8.0 * c - a * a * a) / (4.0 * r);
    double plus = base + w;
    double minus = base - w;
    if (std::fabs(plus) <= kRootTol) plus = 0.0;
    if (std::fabs(minus) <= kRootTol) minus = 0.0;
    // A negative value means this pair of roots is complex and is left out; a value snapped to 0
    // appends the same root twice.
    if (plus >= 0.0) {
      const double s = std::sqrt(plus);
      out->append(-quarterA + (r + s) / 2.0);
      out->append(-quarterA + (r - s) / 2.0);
    }
    if (minus >= 0.0) {
      const double s = std::sqrt(minus);
      out->append(-quarterA + (s - r) / 2.0);
      out->append(-quarterA - (s + r) / 2.0);
    }
  } else if (u == 0.0) {
    // w above divides by r, so u = 0 needs its own form. For x^4 - 1, y = 0, inner = 4, t = 4 and
    // g = 0: v = 4 yields 1 and -1, and v = -4 is skipped as a complex pair.
    const double inner = y * y - 4.0 * d;
    if (inner < -kRootTol) return;
    const double t = 2.0 * std::sqrt(std::max(inner, 0.0));
    const double g = 3.0 * a * a / 4.0 - 2.0 * b;
    for (const double v : {g + t, g - t}) {
      if (v < -kRootTol) continue;
      const double s = std::sqrt(std::max(v, 0.0));
      if (s == 0.0) {
        out->append(-quarterA);
      } else {
        out->append(s / 2.0 - quarterA);
        out->append(-quarterA - s / 2.0);
      }
    }
  }
}

}  // namespace

CPolynomial::CPolynomial(int32_t degree, int32_t* status) {
  const int32_t result = setDegree(degree);
  if (status != nullptr) *status = result;
}

CPolynomial::CPolynomial(double c0, double c1, double c2, int32_t* status) {
  const double c[] = {c0, c1, c2};
  const int32_t result = initialize(c, 3);
  if (status != nullptr) *status = result;
}

CPolynomial::CPolynomial(double c0, double c1, double c2, double c3, int32_t* status) {
  const double c[] = {c0, c1, c2, c3};
  const int32_t result = initialize(c, 4);
  if (status != nullptr) *status = result;
}

CPolynomial::CPolynomial(double c0, double c1, double c2, double c3, double c4, int32_t* status) {
  const double c[] = {c0, c1, c2, c3, c4};
  const int32_t result = initialize(c, 5);
  if (status != nullptr) *status = result;
}

CPolynomial::~CPolynomial() { std::free(m_coefficients); }

int32_t CPolynomial::initialize(const double* coefficients, int32_t count) {
  // Sizes the storage first; a leading coefficient of 0 is stored as given and still counts
  // towards the degree.
  const int32_t status = setDegree(count - 1);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < count; ++i) m_coefficients[i] = coefficients[i];
  return kGeoOk;
}

double CPolynomial::evaluate(double x) const {
  double value = 0.0;
  // Horner's scheme from the highest power down; an empty polynomial evaluates to 0.
  for (int32_t i = m_count - 1; i >= 0; --i) value = value * x + m_coefficients[i];
  return value;
}

// Raising the degree keeps the existing coefficients and adds zero ones; lowering it drops the top
// terms but keeps the block. A negative degree empties the polynomial. On failure nothing has
// changed.
int32_t CPolynomial::setDegree(int32_t degree) {
  const int32_t count = degree < 0 ? 0 : degree + 1;
  if (count < m_count) {
    for (int32_t i = count; i < m_count; ++i) m_coefficients[i] = 0.0;
    m_count = count;
    return kGeoOk;
  }
  if (count == 0) return kGeoOk;
  if (count >= (int32_t{1} << 29)) return kGeoOutOfMemory;
  double* fresh = static_cast<double*>(std::calloc(static_cast<size_t>(count), sizeof(double)));
  if (fresh == nullptr) return kGeoOutOfMemory;
  for (int32_t i = 0; i < m_count; ++i) fresh[i] = m_coefficients[i];
  std::free(m_coefficients);
  m_coefficients = fresh;
  m_count = count;
  return kGeoOk;
}

int32_t CPolynomial::degree() const { return m_count - 1; }

std::unique_ptr<CPolynomial> CPolynomial::derivative() const {
  int32_t status = kGeoOk;
  // A constant asks for degree -1 and gets an empty polynomial, so null is returned purely for
  // allocation failure. 1 + 2x + 3x^2 becomes 2 + 6x.
  std::unique_ptr<CPolynomial> result(new (std::nothrow) CPolynomial(degree() - 1, &status));
  if (!result || status != kGeoOk) return nullptr;
  for (int32_t i = 1; i < m_count; ++i) result->m_coefficients[i - 1] = i * m_coefficients[i];
  return result;
}

// Not const: the trimming below lowers m_count for good, which changes degree() and later
// comparisons. False covers both no real roots and a degree outside 1 to 4 after trimming. The
// roots are not sorted and may repeat.
bool CPolynomial::roots(CRealArray* roots) {
  roots->removeAll();
  while (m_count > 0 && std::fabs(m_coefficients[m_count - 1]) <= kRootTol) --m_count;
  const double* c = m_coefficients;
  switch (degree()) {
    case 1:
      if (std::fabs(c[1]) > kRootTol) roots->append(-c[0] / c[1]);
      break;
    case 2:
      quadraticRoots(c[0], c[1], c[2], roots);
      break;
    case 3:
      cubicRoots(c[0], c[1], c[2], c[3], roots);
      break;
    case 4:
      quarticRoots(c[0], c[1], c[2], c[3], c[4], roots);
      break;
    default:
      break;
  }
  return roots->count() > 0;
}

// Finds at most one root, so the caller should pass a stretch on which the polynomial is
// monotonic. The result tells whether appending worked, not whether a root exists: equal signs at
// both ends return true with nothing added.
bool CPolynomial::bisect(double a, double b, CRealArray* roots) const {
  double fa = evaluate(a);
  if (std::fabs(fa) <= kRootTol) return roots->append(a) == kGeoOk;
  const double fb = evaluate(b);
  if (std::fabs(fb) <= kRootTol) return roots->append(b) == kGeoOk;
  if (fa * fb > 0.0) return true;
  // Enough halvings to bring the bracket below 1e-6.
  const double wanted = std::ceil((6.0 * std::log(10.0) + std::log(b - a)) / std::log(2.0));
  // A bracket of width 1 needs ceil(19.93) = 20 halvings. One already narrower than 1e-6 gives a
  // negative count, clamped to 0, and its midpoint is reported.
  const int32_t halvings =
      std::isfinite(wanted) ? static_cast<int32_t>(std::clamp(wanted, 0.0, double{kMaxHalvings})) : 0;
  double m = (a + b) / 2.0;
  for (int32_t i = 0; i < halvings; ++i) {
    m = (a + b) / 2.0;
    const double fm = evaluate(m);
    if (std::fabs(fm) <= kRootTol) break;
    if (fm * fa < 0.0) {
      b = m;
    } else {
      a = m;
      // fa must follow a, since the next sign test compares against the value at the left end.
      fa = fm;
    }
  }
  return roots->append(m) == kGeoOk;
}

bool CPolynomial::appendRootsIn(double low, double high, CRealArray* out) const {
  if (degree() < 1) return true;
  if (degree() == 1) return bisect(low, high, out);
  // Between neighbouring critical points the polynomial is monotonic, which is what bisect needs.
  // The recursion ends at degree 1, and the pieces are visited from left to right.
  std::unique_ptr<CPolynomial> slope = derivative();
  CRealArray critical;
  if (!slope || !slope->appendRootsIn(low, high, &critical)) return false;
  double from = low;
  for (int32_t i = 0; i < critical.count(); ++i) {
    // A critical point that is itself a root ends one piece and starts the next, so it can be
    // appended twice: x^2 on [-1, 1] yields 0 and 0.
    if (!bisect(from, critical[i], out)) return false;
    from = critical[i];
  }
  return bisect(from, high, out);
}

bool CPolynomial::rootsInInterval(CRealArray* roots, double low, double high) const {
  roots->removeAll();
  // The negated comparison rejects NaN limits as well as reversed ones. The caller sees the same
  // false for a bad interval as for one without roots.
  if (!(low <= high) || !std::isfinite(low) || !std::isfinite(high)) return false;
  appendRootsIn(low, high, roots);
  return roots->count() > 0;
}

bool CPolynomial::isEqual(const CPolynomial& other) const {
  // Unequal lengths differ even if the extra coefficients are 0, so 1 + 2x is not equal to 1 + 2x
  // + 0x^2.
  if (m_count != other.m_count) return false;
  for (int32_t i = 0; i < m_count; ++i) {
    if (m_coefficients[i] != other.m_coefficients[i]) return false;
  }
  return true;
}

bool CPolynomial::isNotEqual(const CPolynomial& other) const { return !isEqual(other); }

int32_t CPolynomial::assign(const CPolynomial& other) {
  if (&other == this) return kGeoOk;
  double* fresh = nullptr;
  if (other.m_count > 0) {
    // Copied into a new block before the old one is released, so an allocation failure leaves this
    // polynomial intact.
    fresh = static_cast<double*>(std::malloc(static_cast<size_t>(other.m_count) * sizeof(double)));
    if (fresh == nullptr) return kGeoOutOfMemory;
    for (int32_t i = 0; i < other.m_count; ++i) fresh[i] = other.m_coefficients[i];
  }
  std::free(m_coefficients);
  m_coefficients = fresh;
  m_count = other.m_count;
  return kGeoOk;
}

void CPolynomial::scaleBy(double factor) {
  // A factor of 0 leaves the count, and so the degree, unchanged.
  for (int32_t i = 0; i < m_count; ++i) m_coefficients[i] *= factor;
}

int32_t CPolynomial::multiplyBy(const CPolynomial& other) {
  // An empty polynomial acts as zero, so the product is empty as well.
  if (m_count == 0 || other.m_count == 0) {
    std::free(m_coefficients);
    m_coefficients = nullptr;
    m_count = 0;
    return kGeoOk;
  }
  const int32_t count = m_count + other.m_count - 1;
  if (count >= (int32_t{1} << 29)) return kGeoOutOfMemory;
  double* product = static_cast<double*>(std::calloc(static_cast<size_t>(count), sizeof(double)));
  if (product == nullptr) return kGeoOutOfMemory;
  for (int32_t i = 0; i < m_count; ++i) {
    // Powers add, so the product of terms i and j lands in slot i + j. (1 + x)(1 - x) has 2 + 2 -
    // 1 = 3 coefficients: 1, 0, -1.
    for (int32_t j = 0; j < other.m_count; ++j) product[i + j] += m_coefficients[i] * other.m_coefficients[j];
  }
  // The separate product buffer lets a polynomial be multiplied by itself: other's coefficients
  // are no longer read once the old block goes.
  std::free(m_coefficients);
  m_coefficients = product;
  m_count = count;
  return kGeoOk;
}
