// OdGeExtents2d: an axis-aligned 2D box. The default box is empty (min +1e20, max −1e20): adding the
// first point makes it that point.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGePoint2d.h"

class OdGeMatrix2d;

class KVKITCORE_API OdGeExtents2d {
 public:
  static constexpr double kEmptyBound = 1e20;

  OdGeExtents2d() noexcept = default;
  //! The box spanned by the two corners (in any order).
  OdGeExtents2d(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept;

  const OdGePoint2d& minPoint() const noexcept { return m_min; }
  const OdGePoint2d& maxPoint() const noexcept { return m_max; }
  OdGeExtents2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept;
  OdGeExtents2d& addPoint(const OdGePoint2d& point) noexcept;
  //! Adds another box; an empty one changes nothing.
  OdGeExtents2d& addExt(const OdGeExtents2d& other) noexcept;
  //! min <= max on every axis.
  bool isValidExtents() const noexcept;
  OdGePoint2d center() const noexcept;
  //! The box of the transformed corners; an empty box stays empty.
  OdGeExtents2d& transformBy(const OdGeMatrix2d& matrix) noexcept;

 private:
  OdGePoint2d m_min{kEmptyBound, kEmptyBound};
  OdGePoint2d m_max{-kEmptyBound, -kEmptyBound};
};
