// OdGeRay2d: the half line from p1 through p2, t >= 0 along (p2 − p1). Entity kind 26.
#pragma once

#include "kit/OdGeLinearEnt2d.h"

class KVKITCORE_API OdGeRay2d : public OdGeLinearEnt2d {
 public:
  //! From the origin along +X.
  OdGeRay2d() noexcept = default;
  //! Equal points are an eInvalidInput geometry failure (a ray needs a direction).
  OdGeRay2d(const OdGePoint2d& p1, const OdGePoint2d& p2);
  ~OdGeRay2d() override;

  OdGe::EntityId type() const override { return OdGe::kRay2d; }
  OdGeEntity2d* copy() const override;
  OdGeRay2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2);

 protected:
  void range(bool& boundedBelow, double& lower, bool& boundedAbove, double& upper) const noexcept override;
};
