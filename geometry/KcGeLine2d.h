// KcGeLine2d: the unbounded 2D line handle (entity id 18).
#pragma once

#include "geometry/KcGeLinearEnt2d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KvGeExport.h"

class KVGE52_API KcGeLine2d : public KcGeLinearEnt2d {
 public:
  //! The kernel's default line (the X axis).
  KcGeLine2d();
  //! The line through the points (the kernel's default line when they coincide).
  KcGeLine2d(const KcGePoint2d& p1, const KcGePoint2d& p2);
  //! The line through (x, y) of the points.
  KcGeLine2d(const KcGePoint3d& p1, const KcGePoint3d& p2);
  KcGeLine2d(const KcGeLine2d& other) = default;
  KcGeLine2d& operator=(const KcGeLine2d& other) = default;
  ~KcGeLine2d() override;

  //! The kernel's set through the points; coincident points leave the line unchanged.
  KcGeLine2d& set(const KcGePoint2d& p1, const KcGePoint2d& p2);
  KcGeLine2d& set(const KcGePoint3d& p1, const KcGePoint3d& p2);
};
