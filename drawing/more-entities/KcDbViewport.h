// KcDbViewport: the paper-space viewport, a frame on the paper (centre, width, height) through which a
// layout shows model space (view target, view centre, view height, twist) with the view settings of a
// viewport. It maps paper points into model space and lists the model-space entities it shows; frozen
// layers are the 1003 names of its "ACAD" extended data. An off viewport shows its frame only.
#pragma once

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/entities/KcDbEntity.h"

#include <cstdint>

class KcDbViewportImp;
class KvDisplay;
class KcGiWorldGeometryImp;

class KVARX52_API KcDbViewport : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbViewport);

  using RenderMode = KcDbAbstractViewTableRecord::RenderMode;
  enum StandardScaleType : std::int32_t {
    kScaleToFit = 0,
    kCustomScale = 1,
    k1_1 = 2,
  };

  //! Off, valid, zero sizes, custom scale 1, standard scale 1:1.
  KcDbViewport();
  ~KcDbViewport() override;
  KcDbViewport(const KcDbViewport&) = delete;
  KcDbViewport& operator=(const KcDbViewport&) = delete;

  KcDbViewportImp* GetViewportImp() const { return m_pImp; }

  // Properties: getters read, setters store the value as given.
  double height() const;
  Kcad::ErrorStatus setHeight(double value);
  double width() const;
  Kcad::ErrorStatus setWidth(double value);
  KcGePoint3d centerPoint() const;
  Kcad::ErrorStatus setCenterPoint(const KcGePoint3d& value);
  KcGePoint3d viewTarget() const;
  Kcad::ErrorStatus setViewTarget(const KcGePoint3d& value);
  KcGeVector3d viewDirection() const;
  Kcad::ErrorStatus setViewDirection(const KcGeVector3d& value);
  double viewHeight() const;
  Kcad::ErrorStatus setViewHeight(double value);
  KcGePoint2d viewCenter() const;
  Kcad::ErrorStatus setViewCenter(const KcGePoint2d& value);
  double twistAngle() const;
  Kcad::ErrorStatus setTwistAngle(double value);
  bool isNonRectClipOn() const;
  Kcad::ErrorStatus setNonRectClipOn();
  Kcad::ErrorStatus setNonRectClipOff();
  KcGePoint2d snapBasePoint() const;
  void setSnapBasePoint(const KcGePoint2d& value);
  KcGeVector2d snapIncrement() const;
  void setSnapIncrement(const KcGeVector2d& value);
  KcGeVector2d gridIncrement() const;
  void setGridIncrement(const KcGeVector2d& value);
  double lensLength() const;
  void setLensLength(double value);
  bool isFrontClipOn() const;
  void setFrontClipOn();
  void setFrontClipOff();
  bool isBackClipOn() const;
  void setBackClipOn();
  void setBackClipOff();
  bool isFrontClipAtEyeOn() const;
  void setFrontClipAtEyeOn();
  void setFrontClipAtEyeOff();
  double frontClipDistance() const;
  void setFrontClipDistance(double value);
  double backClipDistance() const;
  void setBackClipDistance(double value);
  bool isPerspectiveOn() const;
  void setPerspectiveOn();
  void setPerspectiveOff();
  bool isUcsFollowModeOn() const;
  void setUcsFollowModeOn();
  void setUcsFollowModeOff();
  bool isUcsIconVisible() const;
  void setUcsIconVisible();
  void setUcsIconInvisible();
  bool isUcsIconAtOrigin() const;
  void setUcsIconAtOrigin();
  void setUcsIconAtCorner();
  bool isFastZoomOn() const;
  void setFastZoomOn();
  void setFastZoomOff();
  int circleSides() const;
  void setCircleSides(int value);
  bool isSnapOn() const;
  void setSnapOn();
  void setSnapOff();
  bool isSnapIsometric() const;
  void setSnapIsometric();
  void setSnapStandard();
  double snapAngle() const;
  void setSnapAngle(double value);
  bool isGridOn() const;
  void setGridOn();
  void setGridOff();
  bool hiddenLinesRemoved() const;
  void removeHiddenLines();
  void showHiddenLines();
  bool isLocked() const;
  void setLocked();
  void setUnlocked();
  bool isOn() const;
  void setOn();
  void setOff();
  RenderMode renderMode() const;
  void setRenderMode(RenderMode value);
  double brightness() const;
  void setBrightness(double value);
  double contrast() const;
  void setContrast(double value);
  bool isValid() const;
  void setIsValid(bool value);
  double customScale() const;
  void setCustomScale(double value);
  StandardScaleType standardScale() const;
  void setStandardScale(StandardScaleType value);
  KcDbObjectId nonRectClipEntityId() const;
  Kcad::ErrorStatus setNonRectClipEntityId(const KcDbObjectId& id);
  void getUcs(KcGePoint3d& origin, KcGeVector3d& xAxis, KcGeVector3d& yAxis) const;
  void setUcs(const KcGePoint3d& origin, const KcGeVector3d& xAxis, const KcGeVector3d& yAxis);
  const XCHAR* plotStyleSheet() const;
  void setPlotStyleSheet(const XCHAR* name);

  //! The frame, then the model window inside it, clipped by the clip entity's outline when there is
  //! one. Nothing of model space for a viewport of model space, without database or window.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The frame; 3 when not valid, 291 when a size or the view height is zero.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;

  //! Appends the model-space entities the viewport shows: with `crossing` those whose box meets the
  //! frame (edges included), otherwise those strictly inside it; entities on layers frozen in the
  //! viewport are left out. An off viewport empties the array. True when the array holds any id.
  bool getEntitys(KcArray<KcDbObjectId>& ids, bool crossing) const;
  //! Paper space to model space (the identity without a window).
  KcGeMatrix3d getLayoutToModelCoordMatrix() const;
  //! One paper point in model space (unchanged without a window).
  KcGePoint3d LayoutToModelCoord(KcGePoint3d point) const;

 private:
  //! Regenerates the model-space entities the viewport shows into `display` (zoomed to the model
  //! window), each with its own colour, linetype and lineweight.
  void drawContents(KvDisplay* display, double factor, double linetypeScale) const;

  KcDbViewportImp* m_pImp;
};

namespace Kv {
//! Process-wide: viewports draw model space with its own linetype scale (factor 1) rather than
//! their scale's. Off at start-up. The setter always answers true.
KVARX52_API bool SetViewportsUseModelSpaceLinetypeScale(bool on);
KVARX52_API bool IsViewportsUseModelSpaceLinetypeScale();
}  // namespace Kv
