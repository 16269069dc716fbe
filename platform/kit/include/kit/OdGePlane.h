// OdGePlane: an unbounded plane {origin, unit normal}. The default is the XY plane. Entity kind 25.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGe.h"
#include "kit/OdGeContext.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeTol.h"
#include "kit/OdGeVector3d.h"

class KVKITCORE_API OdGePlane {
 public:
  //! The XY plane.
  constexpr OdGePlane() noexcept = default;
  //! Through `origin` with `normal` (normalised); a zero normal is an eInvalidInput geometry failure.
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);

  static const OdGePlane kXYPlane;  //!< normal +Z
  static const OdGePlane kYZPlane;  //!< normal +X
  static const OdGePlane kZXPlane;  //!< normal +Y

  OdGe::EntityId type() const noexcept { return OdGe::kPlane; }
  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
  //! The unit normal.
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  //! The origin given to set.
  const OdGePoint3d& pointOnPlane() const noexcept { return m_origin; }
  //! Positive on the side the normal points to.
  double signedDistanceTo(const OdGePoint3d& point) const noexcept;
  double distanceTo(const OdGePoint3d& point) const noexcept;

  //! Normals parallel in either sense within tol.equalVector and the other plane's origin within
  //! tol.equalPoint of this plane: the same set of points, whatever origin or orientation.
  bool isEqualTo(const OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const noexcept;

 private:
  // For the constants: a unit normal, no check, so they are initialised before any code runs.
  struct Trusted {};
  constexpr OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& unitNormal, Trusted) noexcept
      : m_origin(origin), m_normal(unitNormal) {}

  OdGePoint3d m_origin;
  OdGeVector3d m_normal{0.0, 0.0, 1.0};
};
