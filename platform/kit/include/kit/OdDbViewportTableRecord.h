// The viewport, view and UCS tables and their records. Viewport records refuse a height or width ≤ 0
// and a zero view direction (OdError(eOutOfRange)); views and UCSs store what they are given.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector2d.h"
#include "kit/OdGeVector3d.h"

//! What viewports and views share.
class KVKITDB_API OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE_MEMBERS(OdDbAbstractViewTableRecord)

 public:
  ~OdDbAbstractViewTableRecord() override;

  const OdGePoint2d& centerPoint() const noexcept { return m_center; }
  void setCenterPoint(const OdGePoint2d& point) noexcept { m_center = point; }
  double height() const noexcept { return m_height; }
  void setHeight(double height);
  double width() const noexcept { return m_width; }
  void setWidth(double width);
  const OdGeVector3d& viewDirection() const noexcept { return m_direction; }
  void setViewDirection(const OdGeVector3d& direction);
  const OdGePoint3d& target() const noexcept { return m_target; }
  void setTarget(const OdGePoint3d& target) noexcept { m_target = target; }
  double lensLength() const noexcept { return m_lensLength; }
  void setLensLength(double length) noexcept { m_lensLength = length; }
  double frontClipDistance() const noexcept { return m_frontClip; }
  void setFrontClipDistance(double distance) noexcept { m_frontClip = distance; }
  double backClipDistance() const noexcept { return m_backClip; }
  void setBackClipDistance(double distance) noexcept { m_backClip = distance; }
  double viewTwist() const noexcept { return m_twist; }
  void setViewTwist(double twist) noexcept { m_twist = twist; }
  bool perspectiveEnabled() const noexcept { return m_perspective; }
  void setPerspectiveEnabled(bool on) noexcept { m_perspective = on; }
  bool frontClipEnabled() const noexcept { return m_frontClipOn; }
  void setFrontClipEnabled(bool on) noexcept { m_frontClipOn = on; }
  bool backClipEnabled() const noexcept { return m_backClipOn; }
  void setBackClipEnabled(bool on) noexcept { m_backClipOn = on; }
  bool frontClipAtEye() const noexcept { return m_frontClipAtEye; }
  void setFrontClipAtEye(bool atEye) noexcept { m_frontClipAtEye = atEye; }
  //! Render mode (DXF 281: 0 2D optimised … 6 flat shaded with edges).
  OdInt16 renderMode() const noexcept { return m_renderMode; }
  void setRenderMode(OdInt16 mode) noexcept { m_renderMode = mode; }
  double elevation() const noexcept { return m_elevation; }
  void setElevation(double elevation) noexcept { m_elevation = elevation; }
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  //! The named UCS the view is associated with (null: the world).
  OdDbObjectId ucsName() const noexcept { return m_ucsName; }
  void setUcsName(OdDbObjectId id) noexcept { m_ucsName = id; }

 protected:
  OdDbAbstractViewTableRecord();
  //! Viewports refuse degenerate sizes and directions.
  virtual bool refusesDegenerate() const;

 private:
  OdGePoint2d m_center;
  double m_height = 1.0;
  double m_width = 1.0;
  OdGeVector3d m_direction = OdGeVector3d(0.0, 0.0, 1.0);
  OdGePoint3d m_target;
  double m_lensLength = 50.0;
  double m_frontClip = 0.0;
  double m_backClip = 0.0;
  double m_twist = 0.0;
  bool m_perspective = false;
  bool m_frontClipOn = false;
  bool m_backClipOn = false;
  bool m_frontClipAtEye = false;
  OdInt16 m_renderMode = 0;
  double m_elevation = 0.0;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsX = OdGeVector3d(1.0, 0.0, 0.0);
  OdGeVector3d m_ucsY = OdGeVector3d(0.0, 1.0, 0.0);
  OdDbObjectId m_ucsName;
};

class KVKITDB_API OdDbViewportTableRecord : public OdDbAbstractViewTableRecord {
  KIT_RX_DECLARE_MEMBERS(OdDbViewportTableRecord)
  KIT_RX_DECLARE_CREATE(OdDbViewportTableRecord)

 public:
  ~OdDbViewportTableRecord() override;

  const OdGePoint2d& lowerLeftCorner() const noexcept { return m_lowerLeft; }
  void setLowerLeftCorner(const OdGePoint2d& point) noexcept { m_lowerLeft = point; }
  const OdGePoint2d& upperRightCorner() const noexcept { return m_upperRight; }
  void setUpperRightCorner(const OdGePoint2d& point) noexcept { m_upperRight = point; }
  const OdGePoint2d& snapBase() const noexcept { return m_snapBase; }
  void setSnapBase(const OdGePoint2d& point) noexcept { m_snapBase = point; }
  const OdGeVector2d& snapIncrements() const noexcept { return m_snapIncrements; }
  void setSnapIncrements(const OdGeVector2d& increments) noexcept { m_snapIncrements = increments; }
  const OdGeVector2d& gridIncrements() const noexcept { return m_gridIncrements; }
  void setGridIncrements(const OdGeVector2d& increments) noexcept { m_gridIncrements = increments; }
  double snapAngle() const noexcept { return m_snapAngle; }
  void setSnapAngle(double angle) noexcept { m_snapAngle = angle; }
  bool ucsFollowMode() const noexcept { return m_ucsFollow; }
  void setUcsFollowMode(bool on) noexcept { m_ucsFollow = on; }
  OdUInt16 circleSides() const noexcept { return m_circleSides; }
  void setCircleSides(OdUInt16 sides) noexcept { m_circleSides = sides; }
  bool fastZoomsEnabled() const noexcept { return m_fastZooms; }
  void setFastZoomsEnabled(bool on) noexcept { m_fastZooms = on; }
  bool iconEnabled() const noexcept { return m_iconEnabled; }
  void setIconEnabled(bool on) noexcept { m_iconEnabled = on; }
  bool iconAtOrigin() const noexcept { return m_iconAtOrigin; }
  void setIconAtOrigin(bool on) noexcept { m_iconAtOrigin = on; }
  bool isSnapEnabled() const noexcept { return m_snap; }
  void setSnapEnabled(bool on) noexcept { m_snap = on; }
  bool isGridEnabled() const noexcept { return m_grid; }
  void setGridEnabled(bool on) noexcept { m_grid = on; }
  bool isometricSnapEnabled() const noexcept { return m_isoSnap; }
  void setIsometricSnapEnabled(bool on) noexcept { m_isoSnap = on; }
  OdInt16 snapIsoPair() const noexcept { return m_isoPair; }
  void setSnapIsoPair(OdInt16 pair) noexcept { m_isoPair = pair; }
  bool isDefaultLightingOn() const noexcept { return m_defaultLighting; }
  void setDefaultLightingOn(bool on) noexcept { m_defaultLighting = on; }
  OdInt16 defaultLightingType() const noexcept { return m_lightingType; }
  void setDefaultLightingType(OdInt16 type) noexcept { m_lightingType = type; }
  bool isGridAdaptive() const noexcept { return m_gridFlags & 2; }
  void setGridAdaptive(bool on) noexcept { setGridFlag(2, on); }
  bool isGridBoundToLimits() const noexcept { return m_gridFlags & 1; }
  void setGridBoundToLimits(bool on) noexcept { setGridFlag(1, on); }
  bool isGridFollow() const noexcept { return m_gridFlags & 8; }
  void setGridFollow(bool on) noexcept { setGridFlag(8, on); }
  bool isGridSubdivisionRestricted() const noexcept { return m_gridFlags & 4; }
  void setGridSubdivisionRestricted(bool on) noexcept { setGridFlag(4, on); }
  OdUInt16 gridMajor() const noexcept { return m_gridMajor; }
  void setGridMajor(OdUInt16 major) noexcept { m_gridMajor = major; }
  double brightness() const noexcept { return m_brightness; }
  void setBrightness(double brightness) noexcept { m_brightness = brightness; }
  double contrast() const noexcept { return m_contrast; }
  void setContrast(double contrast) noexcept { m_contrast = contrast; }

 protected:
  OdDbViewportTableRecord();
  //! "*Active".
  bool isSpecialName(const OdString& name) const override;
  bool refusesDegenerate() const override;

 private:
  void setGridFlag(OdUInt16 bit, bool on) noexcept { m_gridFlags = on ? (m_gridFlags | bit) : (m_gridFlags & ~bit); }

  OdGePoint2d m_lowerLeft;
  OdGePoint2d m_upperRight = OdGePoint2d(1.0, 1.0);
  OdGePoint2d m_snapBase;
  OdGeVector2d m_snapIncrements = OdGeVector2d(0.5, 0.5);
  OdGeVector2d m_gridIncrements = OdGeVector2d(0.5, 0.5);
  double m_snapAngle = 0.0;
  bool m_ucsFollow = false;
  OdUInt16 m_circleSides = 1000;
  bool m_fastZooms = true;
  bool m_iconEnabled = true;
  bool m_iconAtOrigin = true;
  bool m_snap = false;
  bool m_grid = false;
  bool m_isoSnap = false;
  OdInt16 m_isoPair = 0;
  bool m_defaultLighting = true;
  OdInt16 m_lightingType = 1;
  OdUInt16 m_gridFlags = 2 | 1;
  OdUInt16 m_gridMajor = 5;
  double m_brightness = 0.0;
  double m_contrast = 0.0;
};

class KVKITDB_API OdDbViewTableRecord : public OdDbAbstractViewTableRecord {
  KIT_RX_DECLARE_MEMBERS(OdDbViewTableRecord)
  KIT_RX_DECLARE_CREATE(OdDbViewTableRecord)

 public:
  ~OdDbViewTableRecord() override;
  //! The view belongs to paper space (DXF 70 bit 1).
  bool isPaperspaceView() const noexcept { return m_paperspace; }
  void setIsPaperspaceView(bool paperspace) noexcept { m_paperspace = paperspace; }
  bool isUcsAssociatedToView() const noexcept { return m_ucsAssociated; }
  void setUcsAssociatedToView(bool associated) noexcept { m_ucsAssociated = associated; }

 protected:
  OdDbViewTableRecord();

 private:
  bool m_paperspace = false;
  bool m_ucsAssociated = false;
};

class KVKITDB_API OdDbUCSTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE_MEMBERS(OdDbUCSTableRecord)
  KIT_RX_DECLARE_CREATE(OdDbUCSTableRecord)

 public:
  ~OdDbUCSTableRecord() override;
  const OdGePoint3d& origin() const noexcept { return m_origin; }
  void setOrigin(const OdGePoint3d& origin) noexcept { m_origin = origin; }
  const OdGeVector3d& xAxis() const noexcept { return m_xAxis; }
  void setXAxis(const OdGeVector3d& axis) noexcept { m_xAxis = axis; }
  const OdGeVector3d& yAxis() const noexcept { return m_yAxis; }
  void setYAxis(const OdGeVector3d& axis) noexcept { m_yAxis = axis; }
  double elevation() const noexcept { return m_elevation; }
  void setElevation(double elevation) noexcept { m_elevation = elevation; }

 protected:
  OdDbUCSTableRecord();

 private:
  OdGePoint3d m_origin;
  OdGeVector3d m_xAxis = OdGeVector3d(1.0, 0.0, 0.0);
  OdGeVector3d m_yAxis = OdGeVector3d(0.0, 1.0, 0.0);
  double m_elevation = 0.0;
};

class KVKITDB_API OdDbViewportTable : public OdDbSymbolTable {
  KIT_RX_DECLARE_MEMBERS(OdDbViewportTable)
  KIT_RX_DECLARE_CREATE(OdDbViewportTable)

 public:
  ~OdDbViewportTable() override;

 protected:
  OdDbViewportTable();
  OdRxClass* recordClass() const override;
  //! Several "*Active" records (tiled viewports).
  bool allowsDuplicate(const OdString& name) const override;
};

class KVKITDB_API OdDbViewTable : public OdDbSymbolTable {
  KIT_RX_DECLARE_MEMBERS(OdDbViewTable)
  KIT_RX_DECLARE_CREATE(OdDbViewTable)

 public:
  ~OdDbViewTable() override;

 protected:
  OdDbViewTable();
  OdRxClass* recordClass() const override;
};

class KVKITDB_API OdDbUCSTable : public OdDbSymbolTable {
  KIT_RX_DECLARE_MEMBERS(OdDbUCSTable)
  KIT_RX_DECLARE_CREATE(OdDbUCSTable)

 public:
  ~OdDbUCSTable() override;

 protected:
  OdDbUCSTable();
  OdRxClass* recordClass() const override;
};

using OdDbViewportTablePtr = OdSmartPtr<OdDbViewportTable>;
using OdDbViewportTableRecordPtr = OdSmartPtr<OdDbViewportTableRecord>;
using OdDbViewTablePtr = OdSmartPtr<OdDbViewTable>;
using OdDbViewTableRecordPtr = OdSmartPtr<OdDbViewTableRecord>;
using OdDbUCSTablePtr = OdSmartPtr<OdDbUCSTable>;
using OdDbUCSTableRecordPtr = OdSmartPtr<OdDbUCSTableRecord>;
