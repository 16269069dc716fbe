// KcDbAbstractViewTableRecord: the common base of viewport records and named-view records: a named
// record holding the view data (window, 3D view parameters, previous views).
#pragma once

#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/runtime/KcCmColor.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>

class KcDbAbstractViewTable;
class KcDbAbstractViewTableRecordImp;

class KVARX52_API KcDbAbstractViewTableRecord : public KcDbSymbolTableRecord {
 public:
  KCRX_DECLARE_MEMBERS(KcDbAbstractViewTableRecord);
  using TableType = KcDbAbstractViewTable;

  enum RenderMode : std::int32_t {
    k2DOptimized = 0,
    kWireframe = 1,
    kHiddenLine = 2,
    kFlatShaded = 3,
    kGouraudShaded = 4,
    kFlatShadedWithWireframe = 5,
    kGouraudShadedWithWireframe = 6
  };

  KcDbAbstractViewTableRecord();
  ~KcDbAbstractViewTableRecord() override;

  KcDbAbstractViewTableRecordImp* GetViewImp() const { return m_pViewImp; }

  KcGePoint2d centerPoint() const;
  //! The four window setters mark the display for an update at close.
  void setCenterPoint(const KcGePoint2d& point);
  double height() const;
  void setHeight(double value);
  double width() const;
  void setWidth(double value);
  double viewTwist() const;
  void setViewTwist(double value);
  KcGePoint3d target() const;
  void setTarget(const KcGePoint3d& point);
  KcGeVector3d viewDirection() const;
  void setViewDirection(const KcGeVector3d& direction);
  double lensLength() const;
  void setLensLength(double value);
  double frontClipDistance() const;
  void setFrontClipDistance(double value);
  double backClipDistance() const;
  void setBackClipDistance(double value);
  bool perspectiveEnabled() const;
  void setPerspectiveEnabled(bool on);
  bool frontClipEnabled() const;
  void setFrontClipEnabled(bool on);
  bool backClipEnabled() const;
  void setBackClipEnabled(bool on);
  bool frontClipAtEye() const;
  void setFrontClipAtEye(bool on);
  RenderMode renderMode() const;
  void setRenderMode(RenderMode mode);
  bool isDefaultLightingOn() const;
  Kcad::ErrorStatus setDefaultLightingOn(bool on);
  std::int32_t defaultLightingType() const;
  Kcad::ErrorStatus setDefaultLightingType(std::int32_t type);
  double brightness() const;
  Kcad::ErrorStatus setBrightness(double value);
  double contrast() const;
  Kcad::ErrorStatus setContrast(double value);
  KcCmColor ambientLightColor() const;
  Kcad::ErrorStatus setAmbientLightColor(const KcCmColor& color);
  Kcad::ErrorStatus getUcs(KcGePoint3d& origin, KcGeVector3d& xAxis, KcGeVector3d& yAxis) const;
  //! The axes are stored as given.
  Kcad::ErrorStatus setUcs(const KcGePoint3d& origin, const KcGeVector3d& xAxis, const KcGeVector3d& yAxis);
  double elevation() const;
  Kcad::ErrorStatus setElevation(double value);

  //! The object fields and the name, then the view data; the view data's status is returned.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! For the record itself: with automatic graphics update on, updates the display and tells the
  //! installed close event (unless close events are suspended); otherwise drops the pending update.
  void objectClose(const KcDbObject* dbObj) override;
  //! Records the view before the change (kind 0, forced) unless a save is in progress.
  void openedForModify(const KcDbObject* dbObj) override;
  void unappended(const KcDbObject* dbObj) override;

 private:
  KcDbAbstractViewTableRecordImp* m_pViewImp;
};
