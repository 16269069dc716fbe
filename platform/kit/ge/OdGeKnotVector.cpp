// OdGeKnotVector: knot checks.
#include "kit/OdGeKnotVector.h"

// Accepts a knot that drops below its predecessor by no more than m_tol.
bool OdGeKnotVector::isNonDecreasing() const noexcept {
  const double* knots = m_knots.asArrayPtr();
  for (int i = 1; i < length(); ++i) {
    if (knots[i] < knots[i - 1] - m_tol) {
      return false;
    }
  }
  return true;
}
