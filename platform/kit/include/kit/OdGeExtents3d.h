// OdGeExtents3d: an axis-aligned 3D box. The default box is empty (min +1e20, max −1e20): adding the
// first point makes it that point.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGePoint3d.h"

class OdGeMatrix3d;

class KVKITCORE_API OdGeExtents3d {
 public:
  static constexpr double kEmptyBound = 1e20;

  OdGeExtents3d() noexcept = default;
  //! The box spanned by the two corners (in any order).
  OdGeExtents3d(const OdGePoint3d& p1, const OdGePoint3d& p2) noexcept;

  const OdGePoint3d& minPoint() const noexcept { return m_min; }
  const OdGePoint3d& maxPoint() const noexcept { return m_max; }
  OdGeExtents3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2) noexcept;
  OdGeExtents3d& addPoint(const OdGePoint3d& point) noexcept;
  //! Adds another box; an empty one changes nothing.
  OdGeExtents3d& addExt(const OdGeExtents3d& other) noexcept;
  //! min <= max on every axis.
  bool isValidExtents() const noexcept;
  OdGePoint3d center() const noexcept;
  //! The box of the eight transformed corners; an empty box stays empty.
  OdGeExtents3d& transformBy(const OdGeMatrix3d& matrix) noexcept;

 private:
  OdGePoint3d m_min{kEmptyBound, kEmptyBound, kEmptyBound};
  OdGePoint3d m_max{-kEmptyBound, -kEmptyBound, -kEmptyBound};
};
