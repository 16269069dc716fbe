// OdGeBoundBlock2d: an axis-aligned 2D box, the answer of the curves' orthoBoundBlock. Entity kind 61.
#pragma once

#include "kit/OdGeEntity2d.h"
#include "kit/OdGePoint2d.h"

class KVKITCORE_API OdGeBoundBlock2d : public OdGeEntity2d {
 public:
  //! Both corners (0, 0): the box unbounded curves answer.
  OdGeBoundBlock2d() noexcept = default;
  //! The box spanned by the two corners, in any order.
  OdGeBoundBlock2d(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept;
  ~OdGeBoundBlock2d() override;

  OdGe::EntityId type() const override { return OdGe::kBoundBlock2d; }
  bool isKindOf(OdGe::EntityId id) const override;
  OdGeEntity2d* copy() const override;
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  //! The box of the four transformed corners.
  OdGeBoundBlock2d& transformBy(const OdGeMatrix2d& matrix) override;

  OdGeBoundBlock2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept;
  void getMinMaxPoints(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const noexcept;
  const OdGePoint2d& minPoint() const noexcept { return m_min; }
  const OdGePoint2d& maxPoint() const noexcept { return m_max; }
  //! Grows the box to take in the point.
  OdGeBoundBlock2d& extend(const OdGePoint2d& point) noexcept;
  //! Inside or on the border, widened by tol.equalPoint.
  bool contains(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const noexcept;

 private:
  OdGePoint2d m_min;
  OdGePoint2d m_max;
};
