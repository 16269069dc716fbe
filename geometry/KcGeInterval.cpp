// Parameter intervals.
#include "geometry/KcGeInterval.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeKit_p.h"

#include <cstddef>

// The kernel fills this record when a curve's interval is asked for: the layouts must agree.
static_assert(sizeof(KcGeInterval) == sizeof(OdGeInterval));

KcGeInterval::KcGeInterval() noexcept
    : m_tol(KcGeContext::gTol.equalPoint()), m_upper(0.0), m_lower(0.0), m_boundedAbove(0), m_boundedBelow(0) {}

bool KcGeInterval::isPeriodicallyOn(double /*period*/, double& /*value*/) const noexcept { return false; }
