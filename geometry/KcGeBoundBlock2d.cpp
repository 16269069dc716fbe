// 2D box handles.
#include "geometry/KcGeBoundBlock2d.h"

#include "geometry/KcGeEntity2dImp.h"
#include "geometry/KcGeKit_p.h"

KcGeBoundBlock2d::KcGeBoundBlock2d() : KcGeEntity2d(KcGe::kBoundBlock2d) {}

KcGeBoundBlock2d::KcGeBoundBlock2d(void* kernelObject) : KcGeEntity2d(KcGe::kBoundBlock2d, kernelObject) {}

KcGeBoundBlock2d::~KcGeBoundBlock2d() = default;

void KcGeBoundBlock2d::getMinMaxPoints(KcGePoint2d& minPoint, KcGePoint2d& maxPoint) const {
  if (!m_pImp || !m_pImp->kernel()) {
    minPoint = maxPoint = KcGePoint2d::kOrigin;
    return;
  }
  OdGePoint2d lo;
  OdGePoint2d hi;
  m_pImp->GetOdGeBoundBlock2d().getMinMaxPoints(lo, hi);
  minPoint = kvge::kc(lo);
  maxPoint = kvge::kc(hi);
}
