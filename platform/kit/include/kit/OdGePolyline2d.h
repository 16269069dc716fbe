// OdGePolyline2d: a linear entity that holds no geometry. The geometry library keeps polyline vertices
// in its own adapter and only needs a polyline holder to be a valid linear entity: it meets nothing,
// is parallel to nothing, and its interval is [0, 0]. Entity kind 34.
#pragma once

#include "kit/OdGeLinearEnt2d.h"

class KVKITCORE_API OdGePolyline2d : public OdGeLinearEnt2d {
 public:
  OdGePolyline2d() noexcept;
  ~OdGePolyline2d() override;

  OdGe::EntityId type() const override { return OdGe::kPolyline2d; }
  OdGeEntity2d* copy() const override;
  //! Any two polylines are equal (there is nothing to compare).
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePolyline2d& transformBy(const OdGeMatrix2d& matrix) override;
  bool intersectWith(const OdGeLinearEnt2d& other, OdGePoint2d& point,
                     const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isParallelTo(const OdGeLinearEnt2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;

 protected:
  void range(bool& boundedBelow, double& lower, bool& boundedAbove, double& upper) const noexcept override;
};
