// Bezier clipping of a polynomial in Bernstein form down to its roots.
#include "curves/CBernsteinRoots.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A clip that keeps more than this share of the interval halves it instead.
constexpr double kPoorClip = 0.8;
// An interval this narrow (a share of [0, 1]) holds its root closely enough for a seed.
constexpr double kClosedIn = 1e-12;
constexpr int32_t kMaxDepth = 80;

struct Poly {
  int32_t degree = 0;
  double c[kMaxBernsteinDegree + 1] = {};
};

// The part over [0, s] (left) and [s, 1] (right), de Casteljau.
void splitAt(const Poly& p, double s, Poly* left, Poly* right) {
  double work[kMaxBernsteinDegree + 1];
  const int32_t n = p.degree;
  std::copy(p.c, p.c + n + 1, work);
  left->degree = right->degree = n;
  left->c[0] = work[0];
  right->c[n] = work[n];
  for (int32_t r = 1; r <= n; ++r) {
    for (int32_t i = 0; i + r <= n; ++i) work[i] += (work[i + 1] - work[i]) * s;
    left->c[r] = work[0];
    right->c[n - r] = work[n - r];
  }
}

// The part over [a, b].
Poly clipTo(const Poly& p, double a, double b) {
  Poly left;
  Poly right;
  splitAt(p, b, &left, &right);
  if (a <= 0.0) return left;
  Poly middle;
  splitAt(left, a / b, &right, &middle);
  return middle;
}

class Clipper {
 public:
  Clipper(double margin, int32_t* budget, std::vector<double>* roots)
      : m_margin(margin), m_budget(budget), m_roots(roots) {}

  // The roots of p over [from, to] of the whole interval.
  void run(const Poly& p, double from, double to, int32_t depth) {
    double low = 0.0;
    double high = 0.0;
    if (!hullMeetsAxis(p, &low, &high)) return;
    // Within the margin all along (about a double root, or where the curves overlap): one seed for it.
    bool flat = true;
    for (int32_t i = 0; i <= p.degree && flat; ++i) flat = std::fabs(p.c[i]) <= m_margin;
    if (flat || to - from <= kClosedIn || depth >= kMaxDepth || *m_budget <= 0) {
      m_roots->push_back(from + (to - from) * 0.5 * (low + high));
      return;
    }
    --*m_budget;
    if (high - low > kPoorClip) {
      Poly left;
      Poly right;
      splitAt(p, 0.5, &left, &right);
      const double middle = 0.5 * (from + to);
      run(left, from, middle, depth + 1);
      run(right, middle, to, depth + 1);
      return;
    }
    // Widened a little so that rounding in the hull does not cut a root off.
    const double slack = 1e-9 * (high - low) + 1e-15;
    low = std::max(0.0, low - slack);
    high = std::min(1.0, high + slack);
    if (!(high > low)) {
      m_roots->push_back(from + (to - from) * low);
      return;
    }
    run(clipTo(p, low, high), from + (to - from) * low, from + (to - from) * high, depth + 1);
  }

 private:
  // The interval where the convex hull of the points (i / degree, c_i) meets the axis: between the least
  // and the largest crossing of a segment joining points on either side (or on it). False for none.
  bool hullMeetsAxis(const Poly& p, double* low, double* high) const {
    const int32_t n = p.degree;
    bool any = false;
    *low = 1.0;
    *high = 0.0;
    for (int32_t i = 0; i <= n; ++i) {
      const double ci = std::fabs(p.c[i]) <= m_margin ? 0.0 : p.c[i];
      if (ci == 0.0) {
        const double x = static_cast<double>(i) / n;
        *low = std::min(*low, x);
        *high = std::max(*high, x);
        any = true;
        continue;
      }
      for (int32_t j = i + 1; j <= n; ++j) {
        const double cj = std::fabs(p.c[j]) <= m_margin ? 0.0 : p.c[j];
        if (cj == 0.0 || (ci < 0.0) == (cj < 0.0)) continue;
        const double x = (i + (j - i) * ci / (ci - cj)) / n;
        *low = std::min(*low, x);
        *high = std::max(*high, x);
        any = true;
      }
    }
    return any;
  }

  double m_margin;
  int32_t* m_budget;
  std::vector<double>* m_roots;
};

}  // namespace

bool bernsteinRoots(const double* coefficients, int32_t degree, double margin, int32_t* budget,
                    std::vector<double>* roots) {
  if (degree < 1 || degree > kMaxBernsteinDegree) return false;
  Poly p;
  p.degree = degree;
  std::copy(coefficients, coefficients + degree + 1, p.c);
  Clipper(margin, budget, roots).run(p, 0.0, 1.0, 0);
  return true;
}
