// KcGeRay2d: the 2D ray handle (entity id 26).
#pragma once

#include "geometry/KcGeLinearEnt2d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KvGeExport.h"

class KVGE52_API KcGeRay2d : public KcGeLinearEnt2d {
 public:
  //! The kernel's default ray (from the origin along +X).
  KcGeRay2d();
  //! From p1 through p2 (the default ray when they coincide).
  KcGeRay2d(const KcGePoint2d& p1, const KcGePoint2d& p2);
  KcGeRay2d(const KcGeRay2d& other) = default;
  KcGeRay2d& operator=(const KcGeRay2d& other) = default;
  ~KcGeRay2d() override;
};
