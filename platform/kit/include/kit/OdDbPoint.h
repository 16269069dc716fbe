// [POINT]: a position in WCS with the angle of its display frame.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

// Keeps the point's state in four members that the getters read inline, while the setters and the
// geometry overrides are defined out of line.
class KVKITDB_API OdDbPoint : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbPoint)
  KIT_RX_DECLARE_CREATE(OdDbPoint)

 public:
  ~OdDbPoint() override;
  // Refers to the member itself, so copy it if the old value is needed after a later setPosition.
  const OdGePoint3d& position() const noexcept { return m_position; }
  void setPosition(const OdGePoint3d& position);
  double ecsRotation() const noexcept { return m_ecsRotation; }
  void setEcsRotation(double angle);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  double thickness() const noexcept { return m_thickness; }
  void setThickness(double thickness);

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  // Protected, so outside code cannot construct a point directly, but derived classes can.
  OdDbPoint();

 private:
  OdGePoint3d m_position;
  double m_ecsRotation = 0.0;
  // Starts as the Z axis, so a new point has a direction before setNormal is called.
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};

using OdDbPointPtr = OdSmartPtr<OdDbPoint>;
