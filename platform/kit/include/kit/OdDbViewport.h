// [VIEWPORT]: a paper-space window onto model space: its frame, the view it shows, clipping, the
// viewport's UCS, snap and grid, and its on/off switches.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGeVector2d.h"

class KVKITDB_API OdDbViewport : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbViewport)
  KIT_RX_DECLARE_CREATE(OdDbViewport)

 public:
  enum RenderMode : int {
    k2DOptimized = 0,
    kWireframe = 1,
    kHiddenLine = 2,
    kFlatShaded = 3,
    kGouraudShaded = 4,
    kFlatShadedWithWireframe = 5,
    kGouraudShadedWithWireframe = 6
  };

  ~OdDbViewport() override;

  // Plain values (non-finite numbers are stored as 0; sizes and distances as given).
#define KIT_VIEWPORT_VALUES(V)                         \
  V(double, height, Height, 0.0)                       \
  V(double, width, Width, 0.0)                         \
  V(OdGePoint3d, centerPoint, CenterPoint, {})         \
  V(OdGePoint3d, viewTarget, ViewTarget, {})           \
  V(double, viewHeight, ViewHeight, 1.0)               \
  V(OdGePoint2d, viewCenter, ViewCenter, {})           \
  V(double, twistAngle, TwistAngle, 0.0)               \
  V(OdGePoint2d, snapBasePoint, SnapBasePoint, {})     \
  V(double, lensLength, LensLength, 50.0)              \
  V(double, frontClipDistance, FrontClipDistance, 0.0) \
  V(double, backClipDistance, BackClipDistance, 0.0)   \
  V(double, snapAngle, SnapAngle, 0.0)                 \
  V(double, customScale, CustomScale, 1.0)             \
  V(double, brightness, Brightness, 0.0)               \
  V(double, contrast, Contrast, 0.0)
#define KIT_VIEWPORT_DECLARE(T, name, Name, init) \
  T name() const noexcept { return m_##name; }    \
  void set##Name(const T& value);
  KIT_VIEWPORT_VALUES(KIT_VIEWPORT_DECLARE)
#undef KIT_VIEWPORT_DECLARE

  const OdGeVector3d& viewDirection() const noexcept { return m_viewDirection; }
  //! A zero vector becomes +Z.
  void setViewDirection(const OdGeVector3d& direction);
  const OdGeVector2d& snapIncrement() const noexcept { return m_snapIncrement; }
  //! Refuses (eInvalidInput) a zero or non-finite component.
  void setSnapIncrement(const OdGeVector2d& increment);
  const OdGeVector2d& gridIncrement() const noexcept { return m_gridIncrement; }
  void setGridIncrement(const OdGeVector2d& increment);
  OdUInt16 circleSides() const noexcept { return m_circleSides; }
  //! 0 is stored as 100.
  void setCircleSides(OdUInt16 sides) noexcept { m_circleSides = sides == 0 ? OdUInt16(100) : sides; }
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  //! Zero or parallel axes are refused (eInvalidInput).
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  bool isNonRectClipOn() const noexcept { return m_nonRectClip; }
  void setNonRectClipOn() noexcept { m_nonRectClip = true; }
  void setNonRectClipOff() noexcept { m_nonRectClip = false; }
  OdDbObjectId nonRectClipEntityId() const noexcept { return m_clipEntity; }
  void setNonRectClipEntityId(OdDbObjectId id) noexcept { m_clipEntity = id; }
  //! Layers frozen in this viewport only: freezing adds the ids not yet listed (null ids are ignored),
  //! thawing removes them.
  void freezeLayersInViewport(const OdDbObjectIdArray& layers);
  void thawLayersInViewport(const OdDbObjectIdArray& layers);
  void thawAllLayersInViewport() noexcept { m_frozenLayers.clear(); }
  bool isLayerFrozenInViewport(const OdDbObjectId& layer) const;
  void getFrozenLayerList(OdDbObjectIdArray& layers) const { layers = m_frozenLayers; }
  //! The named UCS the viewport's UCS comes from (null: an unnamed one). Setting an id that opens as a
  //! UCS record also takes its origin and axes.
  OdDbObjectId ucsName() const noexcept { return m_ucsName; }
  void setUcs(const OdDbObjectId& ucs);
  //! The UCS that orthographic views of the viewport are relative to (null: the world).
  OdDbObjectId baseUcsName() const noexcept { return m_baseUcsName; }
  void setBaseUcsName(const OdDbObjectId& ucs) noexcept { m_baseUcsName = ucs; }
  const OdString& plotStyleSheet() const noexcept { return m_plotStyleSheet; }
  void setPlotStyleSheet(const OdString& name) { m_plotStyleSheet = name; }
  RenderMode renderMode() const noexcept { return m_renderMode; }
  void setRenderMode(RenderMode mode) noexcept {
    m_renderMode = mode >= k2DOptimized && mode <= kGouraudShadedWithWireframe ? mode : k2DOptimized;
  }
  //! The viewport's number (DXF 69): kept as read or set; 0 until then.
  OdInt16 number() const noexcept { return m_number; }
  void setNumber(OdInt16 number) noexcept { m_number = number; }

  // On/off switches: isXxxOn() with setXxxOn()/setXxxOff().
#define KIT_VIEWPORT_SWITCHES(S)                                          \
  S(isPerspectiveOn, setPerspectiveOn, setPerspectiveOff, false)          \
  S(isFrontClipOn, setFrontClipOn, setFrontClipOff, false)                \
  S(isBackClipOn, setBackClipOn, setBackClipOff, false)                   \
  S(isUcsFollowModeOn, setUcsFollowModeOn, setUcsFollowModeOff, false)    \
  S(isFrontClipAtEyeOn, setFrontClipAtEyeOn, setFrontClipAtEyeOff, false) \
  S(isUcsIconVisible, setUcsIconVisible, setUcsIconInvisible, true)       \
  S(isUcsIconAtOrigin, setUcsIconAtOrigin, setUcsIconAtCorner, false)     \
  S(isFastZoomOn, setFastZoomOn, setFastZoomOff, true)                    \
  S(isSnapOn, setSnapOn, setSnapOff, false)                               \
  S(isGridOn, setGridOn, setGridOff, false)                               \
  S(isSnapIsometric, setSnapIsometric, setSnapStandard, false)            \
  S(isHiddenLinesRemoved, removeHiddenLines, showHiddenLines, false)      \
  S(isLocked, setLocked, setUnlocked, false)                              \
  S(isOn, setOn, setOff, true)
#define KIT_VIEWPORT_SWITCH_DECLARE(is, on, off, init) \
  bool is() const noexcept { return m_##is; }          \
  void on() noexcept { m_##is = true; }                \
  void off() noexcept { m_##is = false; }
  KIT_VIEWPORT_SWITCHES(KIT_VIEWPORT_SWITCH_DECLARE)
#undef KIT_VIEWPORT_SWITCH_DECLARE

  //! The frame: centre ± half width and height.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  //! Moves the centre and scales width and height (uniform scaling in the XY plane only).
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbViewport();

 private:
#define KIT_VIEWPORT_MEMBER(T, name, Name, init) T m_##name = init;
  KIT_VIEWPORT_VALUES(KIT_VIEWPORT_MEMBER)
#undef KIT_VIEWPORT_MEMBER
#define KIT_VIEWPORT_SWITCH_MEMBER(is, on, off, init) bool m_##is = init;
  KIT_VIEWPORT_SWITCHES(KIT_VIEWPORT_SWITCH_MEMBER)
#undef KIT_VIEWPORT_SWITCH_MEMBER
  OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;
  OdGeVector2d m_snapIncrement{0.5, 0.5};
  OdGeVector2d m_gridIncrement{0.5, 0.5};
  OdUInt16 m_circleSides = 100;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsX = OdGeVector3d::kXAxis;
  OdGeVector3d m_ucsY = OdGeVector3d::kYAxis;
  OdDbObjectIdArray m_frozenLayers;
  OdDbObjectId m_ucsName;
  OdDbObjectId m_baseUcsName;
  bool m_nonRectClip = false;
  OdDbObjectId m_clipEntity;
  OdString m_plotStyleSheet;
  RenderMode m_renderMode = k2DOptimized;
  OdInt16 m_number = 0;
};

using OdDbViewportPtr = OdSmartPtr<OdDbViewport>;
