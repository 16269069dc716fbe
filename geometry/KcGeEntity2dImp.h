// KcGeEntity2dImp: the holder behind every 2D handle: its entity id and the owned kernel object.
// Private to the geometry library.
#pragma once

#include "geometry/KcGe.h"
#include "geometry/KcGeEntity2d.h"

#include "base/UseMemPoolBaseObject.h"

#include "kit/OdGeBoundBlock2d.h"
#include "kit/OdGeCircArc2d.h"
#include "kit/OdGeCurve2d.h"
#include "kit/OdGeEllipArc2d.h"
#include "kit/OdGeLine2d.h"
#include "kit/OdGeLineSeg2d.h"
#include "kit/OdGeLinearEnt2d.h"
#include "kit/OdGeNurbCurve2d.h"
#include "kit/OdGePolyline2d.h"
#include "kit/OdGeRay2d.h"
#include "kit/OdGeSplineEnt2d.h"

class KcGeEntity2dImp : public UseMemPoolBaseObject {
 public:
  //! Adopts `kernelObject`, or creates a default one of kind `id` when it is null.
  KcGeEntity2dImp(KcGe::EntityId id, OdGeEntity2d* kernelObject);
  ~KcGeEntity2dImp() override;
  KcGeEntity2dImp(const KcGeEntity2dImp&) = delete;
  KcGeEntity2dImp& operator=(const KcGeEntity2dImp&) = delete;

  //! A new default kernel object for the nine kinds of the library; null for any other id.
  static OdGeEntity2d* NewObject(KcGe::EntityId id);
  //! The holder of a handle (null only when its allocation failed).
  static KcGeEntity2dImp* of(const KcGeEntity2d& entity) noexcept { return entity.m_pImp; }

  //! Nothing for the same holder or different ids; otherwise the kernel object copies the other's.
  void assign(const KcGeEntity2dImp& other);
  //! Same holder; or same id, both kernel objects present and equal under the kernel's 1e-10.
  bool isEqual(const KcGeEntity2dImp& other) const;

  KcGe::EntityId id() const noexcept { return m_id; }
  OdGeEntity2d* kernel() const noexcept { return m_kernel; }
  //! Replaces the kernel object (the old one is deleted).
  void replace(OdGeEntity2d* kernelObject) noexcept;

  // References to the held kernel object; the id is not tested.
  OdGeBoundBlock2d& GetOdGeBoundBlock2d() const noexcept { return *static_cast<OdGeBoundBlock2d*>(m_kernel); }
  OdGeCircArc2d& GetOdGeCircArc2d() const noexcept { return *static_cast<OdGeCircArc2d*>(m_kernel); }
  OdGeCurve2d& GetOdGeCurve2d() const noexcept { return *static_cast<OdGeCurve2d*>(m_kernel); }
  OdGeEllipArc2d& GetOdGeEllipArc2d() const noexcept { return *static_cast<OdGeEllipArc2d*>(m_kernel); }
  OdGeLine2d& GetOdGeLine2d() const noexcept { return *static_cast<OdGeLine2d*>(m_kernel); }
  OdGeLineSeg2d& GetOdGeLineSeg2d() const noexcept { return *static_cast<OdGeLineSeg2d*>(m_kernel); }
  OdGeLinearEnt2d& GetOdGeLinearEnt2d() const noexcept { return *static_cast<OdGeLinearEnt2d*>(m_kernel); }
  OdGeNurbCurve2d& GetOdGeNurbCurve2d() const noexcept { return *static_cast<OdGeNurbCurve2d*>(m_kernel); }
  OdGePolyline2d& GetOdGePolyline2d() const noexcept { return *static_cast<OdGePolyline2d*>(m_kernel); }
  OdGeRay2d& GetOdGeRay2d() const noexcept { return *static_cast<OdGeRay2d*>(m_kernel); }
  OdGeSplineEnt2d& GetOdGeSplineEnt2d() const noexcept { return *static_cast<OdGeSplineEnt2d*>(m_kernel); }

 private:
  static bool isOwnKind(KcGe::EntityId id) noexcept;

  KcGe::EntityId m_id;
  OdGeEntity2d* m_kernel = nullptr;
};
