// Scoped replacement of the process-wide tolerance.
#include "geometry/KcGeTolTmpSet.h"

#include "geometry/KcGeContext.h"

// Swaps components of the shared gTol on construction and writes them back on destruction, so
// nested objects must end in reverse order of creation, or an inner object's saved value outlasts
// the outer one's.
KcGeTolTmpSet::KcGeTolTmpSet(double vectorTol, double pointTol) noexcept {
  if (vectorTol > 0.0) {
    m_savedVector = KcGeContext::gTol.equalVector();
    KcGeContext::gTol.setEqualVector(vectorTol);
  }
  if (pointTol > 0.0) {
    m_savedPoint = KcGeContext::gTol.equalPoint();
    KcGeContext::gTol.setEqualPoint(pointTol);
  }
}

KcGeTolTmpSet::~KcGeTolTmpSet() {
  if (m_savedVector > 0.0) {
    KcGeContext::gTol.setEqualVector(m_savedVector);
  }
  if (m_savedPoint > 0.0) {
    KcGeContext::gTol.setEqualPoint(m_savedPoint);
  }
}
