// Closed forms on the ellipse in its own frame: the stationary angles of a point's distance by the roots
// of the secular function, and arc lengths by Carlson's duplication algorithm.
#include "curves/CEllipseMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "curves/CGeoConstants.h"

namespace {

constexpr double kPi = kGeoExactPi;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr int32_t kMaxRootSteps = 200;
constexpr int32_t kPolishSteps = 6;
// A derivative of the distance this many units in the last place of its terms is zero within rounding.
constexpr double kPolishSettled = 4.0 * std::numeric_limits<double>::epsilon();
// A coordinate of the point this near an axis (the larger semi-axis scaled to 1) also seeds the feet of
// the axis' limiting case, where the roots below lose accuracy to the nearby pole.
constexpr double kNearAxis = 1e-6;
// (3 r)^(-1/6) and (r / 4)^(-1/6) for a relative error r of 1e-16 (Carlson 1995): duplication stops
// once every argument lies within the mean divided by these.
constexpr double kRFReach = 386.0;
constexpr double kRDReach = 585.0;
constexpr int32_t kMaxDuplications = 100;
// The share of a length the difference of two incomplete integrals may lose to rounding.
constexpr double kLengthRelTol = 1e-13;

// The ellipse with semi-axes 1 and e (0 < e <= 1) and the point (p, q): the secular function
// F(tau) = (p / (tau + 1))^2 + (e q / (tau + e^2))^2 - 1, whose roots are the feet
// X = p / (tau + 1), Y = e^2 q / (tau + e^2). F falls from +inf to -1 on (-e^2, inf) (the nearest
// point) and is convex on (-1, -e^2), where it has none or two roots.
struct Secular {
  double e;
  double p;
  double q;

  void evaluate(double tau, double* f, double* df) const {
    const double d0 = tau + 1.0;
    const double d1 = tau + e * e;
    const double r0 = p == 0.0 ? 0.0 : p / d0;
    const double r1 = q == 0.0 ? 0.0 : e * q / d1;
    *f = r0 * r0 + r1 * r1 - 1.0;
    *df = -2.0 * ((p == 0.0 ? 0.0 : r0 * r0 / d0) + (q == 0.0 ? 0.0 : r1 * r1 / d1));
  }
};

// The root of F in (lo, hi), where F is monotone (falling when `falling`), by Newton steps from `start`
// kept inside a bracket that shrinks by the sign of F, bisecting where a step leaves it.
double rootBetween(const Secular& secular, double lo, double hi, double start, bool falling) {
  double tau = start;
  for (int32_t i = 0; i < kMaxRootSteps; ++i) {
    double f = 0.0;
    double df = 0.0;
    secular.evaluate(tau, &f, &df);
    if (f == 0.0) return tau;
    if ((f > 0.0) == falling) {
      lo = tau;
    } else {
      hi = tau;
    }
    double next = tau - f / df;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) return tau;  // the bracket is down to adjacent doubles
    if (std::fabs(next - tau) <= 4.0 * kEpsilon * std::fabs(tau)) return next;
    tau = next;
  }
  return tau;
}

// Newton steps on g(s) = (e^2 - 1) sin s cos s + p sin s - e q cos s, the derivative of half the squared
// distance, from the angle s whose sine and cosine are given, each kept only while it lowers |g|. A g
// within rounding of its terms' size is left as it is: a step would move s by rounding alone.
double polish(const Secular& secular, double s, double sn, double cs) {
  const double c = secular.e * secular.e - 1.0;
  const double eq = secular.e * secular.q;
  const double settled = kPolishSettled * (std::fabs(c) + std::fabs(secular.p) + std::fabs(eq));
  double g = c * sn * cs + secular.p * sn - eq * cs;
  for (int32_t i = 0; i < kPolishSteps && std::fabs(g) > settled; ++i) {
    const double slope = c * (cs * cs - sn * sn) + secular.p * cs + eq * sn;
    if (!(slope != 0.0)) break;
    const double next = s - g / slope;
    const double nextSn = std::sin(next);
    const double nextCs = std::cos(next);
    const double nextG = c * nextSn * nextCs + secular.p * nextSn - eq * nextCs;
    if (!(std::fabs(nextG) < std::fabs(g))) break;
    s = next;
    sn = nextSn;
    cs = nextCs;
    g = nextG;
  }
  return s;
}

class Feet {
 public:
  explicit Feet(const Secular& secular, double* angles) : m_secular(secular), m_angles(angles) {}

  // The foot at (X, Y / e) on the unit circle of the ellipse's angles; `signOfOther` the sign of the
  // derived coordinate (both signs where it is 0).
  void addFromX(double x, double signOfOther) {
    const double other = std::sqrt(std::max(0.0, 1.0 - x * x));
    if (signOfOther >= 0.0) add(other, x);
    if (signOfOther <= 0.0) add(-other, x);
  }
  void addFromY(double y, double signOfOther) {
    const double other = std::sqrt(std::max(0.0, 1.0 - y * y));
    if (signOfOther >= 0.0) add(y, other);
    if (signOfOther <= 0.0) add(y, -other);
  }
  // The foot of the secular root tau. The coordinate relatively farther from its pole comes from tau,
  // the other from the ellipse's equation with the sign the root gives it.
  void addRoot(double tau) {
    const double e2 = m_secular.e * m_secular.e;
    const double d0 = tau + 1.0;
    const double d1 = tau + e2;
    if (std::fabs(d0) * e2 >= std::fabs(d1)) {
      addFromX(std::clamp(m_secular.p / d0, -1.0, 1.0), m_secular.q * d1);
    } else {
      addFromY(std::clamp(m_secular.e * m_secular.q / d1, -1.0, 1.0), m_secular.p * d0);
    }
  }
  int32_t count() const { return m_count; }

 private:
  // The foot at cosine `cs` and sine `sn` (a point of the unit circle).
  void add(double sn, double cs) {
    if (m_count < kMaxEllipseStationary) m_angles[m_count++] = polish(m_secular, std::atan2(sn, cs), sn, cs);
  }

  const Secular& m_secular;
  double* m_angles;
  int32_t m_count = 0;
};

// Every stationary angle of the point (p, q) about the ellipse with semi-axes 1 and e <= 1.
int32_t stationaryOnUnitMajor(const Secular& s, double* angles) {
  Feet feet(s, angles);
  const double e = s.e;
  const double e2 = e * e;
  const double ap = std::fabs(s.p);
  const double aq = std::fabs(s.q);
  // The nearest point: F(-e^2 + e |q|) >= 0 >= F(-e^2 + |(p, e q)|).
  const double lo = -e2 + e * aq;
  const double hi = -e2 + std::hypot(s.p, e * s.q);
  if (hi > lo) {
    feet.addRoot(rootBetween(s, lo, hi, hi, true));
  } else if (hi == lo && hi > -e2) {
    feet.addRoot(hi);
  }
  if (!(e < 1.0)) return feet.count();
  // The pair between the poles: F is least where |tau + e^2| / (tau + 1) = (e |q| / |p|)^(2/3). With p
  // or q at or below rounding that place is a pole itself.
  double least = ap > 0.0 ? -1.0 : -e2;
  if (ap > 0.0 && aq > 0.0) {
    const double k = std::cbrt((e * aq / ap) * (e * aq / ap));
    least = (1.0 - e2) / (1.0 + k) - 1.0;
  }
  if (ap > 0.0 && aq > 0.0 && least > -1.0 && least < -e2) {
    double f = 0.0;
    double df = 0.0;
    s.evaluate(least, &f, &df);
    if (f < 0.0) {
      feet.addRoot(rootBetween(s, -1.0, least, least, true));
      feet.addRoot(rootBetween(s, least, -e2, least, false));
    }
  }
  // Near the minor axis F rises over the whole interval: its root there is the far vertex of the minor
  // axis, and the pair nearest the major axis' ends closes onto the pole -1.
  const bool nearMinorAxis = ap <= kNearAxis || !(least > -1.0);
  const double yPole = e * s.q / (e2 - 1.0);
  if (nearMinorAxis && aq > 0.0 && std::fabs(yPole) < 1.0) {
    feet.addRoot(rootBetween(s, -1.0, -e2, -e2 - e * aq, false));
  }
  if (nearMinorAxis && std::fabs(yPole) <= 1.0) feet.addFromY(yPole, 0.0);
  // Near the major axis the pair nearest the minor axis' ends closes onto the pole -e^2.
  const bool nearMajorAxis = aq <= kNearAxis || !(least < -e2);
  const double xPole = s.p / (1.0 - e2);
  if (nearMajorAxis && std::fabs(xPole) <= 1.0) feet.addFromX(xPole, 0.0);
  return feet.count();
}

double incompleteE(double psi, double m, double complement) {
  const double sn = std::sin(psi);
  const double cs = std::cos(psi);
  const double c2 = cs * cs;
  const double y = c2 + complement * sn * sn;
  return sn * carlsonRF(c2, y, 1.0) - m / 3.0 * sn * sn * sn * carlsonRD(c2, y, 1.0);
}

}  // namespace

int32_t ellipseStationaryAngles(double a, double b, double x, double y, double* angles) {
  if (a >= b) {
    const Secular s{b / a, x / a, y / a};
    return stationaryOnUnitMajor(s, angles);
  }
  // The ellipse with the axes exchanged: (b cos r, a sin r) at r = pi/2 - s, the point mirrored likewise.
  const Secular s{a / b, y / b, x / b};
  const int32_t count = stationaryOnUnitMajor(s, angles);
  for (int32_t i = 0; i < count; ++i) angles[i] = kHalfPi - angles[i];
  return count;
}

double carlsonRF(double x, double y, double z) {
  double mean = (x + y + z) / 3.0;
  double reach = kRFReach * std::max({std::fabs(mean - x), std::fabs(mean - y), std::fabs(mean - z)});
  for (int32_t i = 0; i < kMaxDuplications && reach >= std::fabs(mean); ++i) {
    const double sx = std::sqrt(x);
    const double sy = std::sqrt(y);
    const double sz = std::sqrt(z);
    const double lambda = sx * sy + sx * sz + sy * sz;
    x = 0.25 * (x + lambda);
    y = 0.25 * (y + lambda);
    z = 0.25 * (z + lambda);
    mean = 0.25 * (mean + lambda);
    reach *= 0.25;
  }
  const double dx = 1.0 - x / mean;
  const double dy = 1.0 - y / mean;
  const double dz = -dx - dy;
  const double e2 = dx * dy - dz * dz;
  const double e3 = dx * dy * dz;
  return (1.0 - e2 / 10.0 + e3 / 14.0 + e2 * e2 / 24.0 - 3.0 * e2 * e3 / 44.0) / std::sqrt(mean);
}

double carlsonRD(double x, double y, double z) {
  double mean = (x + y + 3.0 * z) / 5.0;
  double reach = kRDReach * std::max({std::fabs(mean - x), std::fabs(mean - y), std::fabs(mean - z)});
  double sum = 0.0;
  double factor = 1.0;
  for (int32_t i = 0; i < kMaxDuplications && reach >= std::fabs(mean); ++i) {
    const double sx = std::sqrt(x);
    const double sy = std::sqrt(y);
    const double sz = std::sqrt(z);
    const double lambda = sx * sy + sx * sz + sy * sz;
    sum += factor / (sz * (z + lambda));
    factor *= 0.25;
    x = 0.25 * (x + lambda);
    y = 0.25 * (y + lambda);
    z = 0.25 * (z + lambda);
    mean = 0.25 * (mean + lambda);
    reach *= 0.25;
  }
  const double dx = 1.0 - x / mean;
  const double dy = 1.0 - y / mean;
  const double dz = -(dx + dy) / 3.0;
  const double xy = dx * dy;
  const double z2 = dz * dz;
  const double e2 = xy - 6.0 * z2;
  const double e3 = (3.0 * xy - 8.0 * z2) * dz;
  const double e4 = 3.0 * (xy - z2) * z2;
  const double e5 = xy * z2 * dz;
  const double series = 1.0 - 3.0 * e2 / 14.0 + e3 / 6.0 + 9.0 * e2 * e2 / 88.0 - 3.0 * e4 / 22.0 -
                        9.0 * e2 * e3 / 52.0 + 3.0 * e5 / 26.0;
  return factor * series / (mean * std::sqrt(mean)) + 3.0 * sum;
}

bool ellipseArcLength(double a, double b, double s1, double s2, double* length) {
  if (!std::isfinite(s1) || !std::isfinite(s2) || !(s2 >= s1) || !(a > 0.0) || !(b > 0.0)) return false;
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  // Speed^2 = a^2 sin^2 s + b^2 cos^2 s = major^2 (1 - m sin^2 phi) with phi = s - pi/2 when a >= b and
  // phi = s otherwise.
  const double major = std::max(a, b);
  const double ratio = std::min(a, b) / major;
  const double complement = ratio * ratio;
  const double m = 1.0 - complement;
  const double offset = a >= b ? -kHalfPi : 0.0;
  const double phi1 = s1 + offset;
  const double phi2 = s2 + offset;
  // E(n pi + psi) = 2 n E(m) + E(psi), |psi| <= pi / 2.
  const double n1 = std::nearbyint(phi1 / kPi);
  const double n2 = std::nearbyint(phi2 / kPi);
  const double e1 = incompleteE(phi1 - n1 * kPi, m, complement);
  const double e2 = incompleteE(phi2 - n2 * kPi, m, complement);
  double whole = 0.0;
  if (n2 != n1) whole = 2.0 * (n2 - n1) * (carlsonRF(0.0, complement, 1.0) - m / 3.0 * carlsonRD(0.0, complement, 1.0));
  const double total = whole + (e2 - e1);
  // Rounding of the reduced angles (the speed is at most 1 here) and of each integral.
  const double error =
      8.0 * kEpsilon * (std::fabs(whole) + std::fabs(e1) + std::fabs(e2) + std::fabs(phi1) + std::fabs(phi2));
  if (!(error <= kLengthRelTol * total)) return false;
  *length = major * total;
  return true;
}
