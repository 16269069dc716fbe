// OdGeLine2d: the unbounded line through two points, parameter t along (p2 − p1). Entity kind 18.
#pragma once

#include "kit/OdGeLinearEnt2d.h"

class KVKITCORE_API OdGeLine2d : public OdGeLinearEnt2d {
 public:
  //! The X axis.
  OdGeLine2d() noexcept = default;
  //! Through p1 (t = 0) and p2 (t = 1); equal points are an eInvalidInput geometry failure.
  OdGeLine2d(const OdGePoint2d& p1, const OdGePoint2d& p2);
  ~OdGeLine2d() override;

  static const OdGeLine2d kXAxis;
  static const OdGeLine2d kYAxis;

  OdGe::EntityId type() const override { return OdGe::kLine2d; }
  OdGeEntity2d* copy() const override;
  OdGeLine2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2);

 protected:
  void range(bool& boundedBelow, double& lower, bool& boundedAbove, double& upper) const noexcept override;
};
