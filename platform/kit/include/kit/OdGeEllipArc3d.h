// OdGeEllipArc3d: the data of an elliptical arc in space (graphics primitives, ellipse entities):
// point(t) = c + a·cos t·A + b·sin t·B with unit axes A, B and normal A×B.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGe.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

#include <numbers>

class KVKITCORE_API OdGeEllipArc3d {
 public:
  //! The unit circle in the XY plane.
  OdGeEllipArc3d() noexcept = default;
  //! Axes normalised; a zero or parallel axis or a radius <= 0 is an eInvalidInput geometry failure.
  OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAng = 0.0, double endAng = 2.0 * std::numbers::pi);
  virtual ~OdGeEllipArc3d();

  OdGe::EntityId type() const noexcept { return OdGe::kEllipArc3d; }
  OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startAng = 0.0,
                      double endAng = 2.0 * std::numbers::pi);

  OdGePoint3d center() const noexcept { return m_center; }
  //! The unit normal A×B.
  OdGeVector3d normal() const noexcept;
  OdGeVector3d majorAxis() const noexcept { return m_majorAxis; }
  OdGeVector3d minorAxis() const noexcept { return m_minorAxis; }
  double majorRadius() const noexcept { return m_majorRadius; }
  double minorRadius() const noexcept { return m_minorRadius; }
  double startAng() const noexcept { return m_startAng; }
  double endAng() const noexcept { return m_endAng; }
  //! The point at t clamped to [startAng, endAng].
  OdGePoint3d evalPoint(double param) const;
  OdGePoint3d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint3d endPoint() const { return evalPoint(m_endAng); }

 private:
  OdGePoint3d m_center;
  OdGeVector3d m_majorAxis{1.0, 0.0, 0.0};
  OdGeVector3d m_minorAxis{0.0, 1.0, 0.0};
  double m_majorRadius = 1.0;
  double m_minorRadius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 2.0 * std::numbers::pi;
};
