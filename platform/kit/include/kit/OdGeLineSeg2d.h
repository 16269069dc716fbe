// OdGeLineSeg2d: the segment from p1 (t = 0) to p2 (t = 1); a zero length is allowed. Entity kind 22.
#pragma once

#include "kit/OdGeLinearEnt2d.h"

class KVKITCORE_API OdGeLineSeg2d : public OdGeLinearEnt2d {
 public:
  //! From (0, 0) to (1, 0).
  OdGeLineSeg2d() noexcept = default;
  OdGeLineSeg2d(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept;
  ~OdGeLineSeg2d() override;

  OdGe::EntityId type() const override { return OdGe::kLineSeg2d; }
  OdGeEntity2d* copy() const override;
  OdGeLineSeg2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept;

  OdGePoint2d startPoint() const noexcept { return m_point; }
  OdGePoint2d endPoint() const noexcept { return m_point + m_direction; }
  OdGePoint2d midPoint() const noexcept { return m_point + m_direction * 0.5; }

 protected:
  void range(bool& boundedBelow, double& lower, bool& boundedAbove, double& upper) const noexcept override;
};
