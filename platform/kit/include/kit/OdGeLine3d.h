// OdGeLine3d: an unbounded 3D line {point, direction}, the axis of a 3D mirror. The direction is never
// zero: set refuses it.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

class KVKITCORE_API OdGeLine3d {
 public:
  //! The X axis.
  constexpr OdGeLine3d() noexcept = default;
  //! Through `point` along `direction`; a zero direction is an eInvalidInput geometry failure.
  OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction);
  //! Through two points; equal points (within gTol.equalPoint) are an eInvalidInput geometry failure.
  OdGeLine3d(const OdGePoint3d& p1, const OdGePoint3d& p2);

  static const OdGeLine3d kXAxis;
  static const OdGeLine3d kYAxis;
  static const OdGeLine3d kZAxis;

  OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& direction);
  OdGeLine3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2);
  const OdGePoint3d& pointOnLine() const noexcept { return m_point; }
  //! As given (not normalised).
  const OdGeVector3d& direction() const noexcept { return m_direction; }

 private:
  // For the constants: a non-zero direction, no check, so they are initialised before any code runs.
  struct Trusted {};
  constexpr OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction, Trusted) noexcept
      : m_point(point), m_direction(direction) {}

  OdGePoint3d m_point;
  OdGeVector3d m_direction{1.0, 0.0, 0.0};
};
