// OdGeInterval: parameter ranges.
#include "kit/OdGeInterval.h"

#include <algorithm>

// Describes a parameter range whose ends can each be bounded or open. The two flags decide which
// ends contains checks, so the number stored for an open end has no effect there.
OdGeInterval::OdGeInterval() noexcept
    : m_tol(OdGeContext::gTol.equalPoint()), m_upper(0.0), m_lower(0.0), m_boundedAbove(false), m_boundedBelow(false) {}

OdGeInterval::OdGeInterval(double lower, double upper, double tol) noexcept
    : m_tol(tol),
      m_upper(std::max(lower, upper)),
      m_lower(std::min(lower, upper)),
      m_boundedAbove(true),
      m_boundedBelow(true) {}

OdGeInterval::OdGeInterval(bool boundedBelow, double bound, double tol) noexcept
    : m_tol(tol),
      m_upper(boundedBelow ? 0.0 : bound),
      m_lower(boundedBelow ? bound : 0.0),
      m_boundedAbove(!boundedBelow),
      m_boundedBelow(boundedBelow) {}

// -1 stands for "no finite length", so callers must test for it before using the result.
double OdGeInterval::length() const noexcept { return isBounded() ? m_upper - m_lower : -1.0; }

// The tolerance widens each bounded end: 0 to 1 with a tolerance of 0.1 contains 1.05.
bool OdGeInterval::contains(double value) const noexcept {
  return (!m_boundedBelow || value >= m_lower - m_tol) && (!m_boundedAbove || value <= m_upper + m_tol);
}

OdGeInterval& OdGeInterval::set(double lower, double upper) noexcept {
  m_lower = std::min(lower, upper);
  m_upper = std::max(lower, upper);
  m_boundedBelow = m_boundedAbove = true;
  return *this;
}

// Does not reorder the ends as set(lower, upper) does.
OdGeInterval& OdGeInterval::setUpper(double upper) noexcept {
  m_upper = upper;
  m_boundedAbove = true;
  return *this;
}

OdGeInterval& OdGeInterval::setLower(double lower) noexcept {
  m_lower = lower;
  m_boundedBelow = true;
  return *this;
}

OdGeInterval& OdGeInterval::set() noexcept {
  m_boundedBelow = m_boundedAbove = false;
  return *this;
}
