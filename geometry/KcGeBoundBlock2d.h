// KcGeBoundBlock2d: the handle of an axis-aligned 2D box (entity id 61).
#pragma once

#include "geometry/KcGeEntity2d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KvGeExport.h"

class KVGE52_API KcGeBoundBlock2d : public KcGeEntity2d {
 public:
  //! The kernel's default box (both corners at the origin).
  KcGeBoundBlock2d();
  //! Adopts the kernel box (ownership passes to the handle), or a default one for null.
  explicit KcGeBoundBlock2d(void* kernelObject);
  KcGeBoundBlock2d(const KcGeBoundBlock2d& other) = default;
  KcGeBoundBlock2d& operator=(const KcGeBoundBlock2d& other) = default;
  ~KcGeBoundBlock2d() override;

  //! The minimum and maximum corners.
  void getMinMaxPoints(KcGePoint2d& minPoint, KcGePoint2d& maxPoint) const;
};
