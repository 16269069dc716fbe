// KcGeSplineEnt2d: the base of the spline handles.
#pragma once

#include "geometry/KcGeCurve2d.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KvGeExport.h"

class KVGE52_API KcGeSplineEnt2d : public KcGeCurve2d {
 public:
  ~KcGeSplineEnt2d() override;

  //! The kernel's values for a NURBS handle; 0 or the origin for any other kind or a kernel error.
  double startParam() const;
  double endParam() const;
  KcGePoint2d startPoint() const;
  KcGePoint2d endPoint() const;

 protected:
  explicit KcGeSplineEnt2d(KcGe::EntityId id, void* kernelObject = nullptr) : KcGeCurve2d(id, kernelObject) {}
  KcGeSplineEnt2d(const KcGeSplineEnt2d& other) = default;
  KcGeSplineEnt2d& operator=(const KcGeSplineEnt2d& other) = default;
};
