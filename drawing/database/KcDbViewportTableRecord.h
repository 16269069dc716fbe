// KcDbViewportTableRecord: the record of a tiled viewport: the view data of a view record plus the
// drawing aids (grid, snap, UCS icon) that the viewport shows.
#pragma once

#include "drawing/database/KcDbAbstractViewTableRecord.h"

#include <cstdint>

class KcDbViewportTable;
class KcDbViewportTableRecordImp;

class KVARX52_API KcDbViewportTableRecord : public KcDbAbstractViewTableRecord {
 public:
  KCRX_DECLARE_MEMBERS(KcDbViewportTableRecord);
  using TableType = KcDbViewportTable;

  KcDbViewportTableRecord();
  ~KcDbViewportTableRecord() override;

  KcDbViewportTableRecordImp* GetViewportImp() const { return m_pViewportImp; }

  // The setters store the values as they come.
  KcGePoint2d lowerLeftCorner() const;
  void setLowerLeftCorner(const KcGePoint2d& value);
  KcGePoint2d upperRightCorner() const;
  void setUpperRightCorner(const KcGePoint2d& value);
  bool ucsFollowMode() const;
  void setUcsFollowMode(bool value);
  std::uint16_t circleSides() const;
  void setCircleSides(std::uint16_t value);
  bool fastZoomsEnabled() const;
  void setFastZoomsEnabled(bool value);
  bool iconEnabled() const;
  void setIconEnabled(bool value);
  bool iconAtOrigin() const;
  void setIconAtOrigin(bool value);
  bool gridEnabled() const;
  void setGridEnabled(bool value);
  KcGePoint2d gridIncrements() const;
  void setGridIncrements(const KcGePoint2d& value);
  bool snapEnabled() const;
  void setSnapEnabled(bool value);
  bool isometricSnapEnabled() const;
  void setIsometricSnapEnabled(bool value);
  std::int16_t snapPair() const;
  void setSnapPair(std::int16_t value);
  double snapAngle() const;
  void setSnapAngle(double value);
  KcGePoint2d snapBase() const;
  void setSnapBase(const KcGePoint2d& value);
  KcGePoint2d snapIncrements() const;
  void setSnapIncrements(const KcGePoint2d& value);
  bool isUcsSavedWithViewport() const;
  void setUcsPerViewport(bool value);
  bool isGridBoundToLimits() const;
  void setGridBoundToLimits(bool value);
  bool isGridAdaptive() const;
  void setGridAdaptive(bool value);
  bool isGridSubdivisionRestricted() const;
  void setGridSubdivisionRestricted(bool value);
  bool isGridFollow() const;
  void setGridFollow(bool value);
  std::int16_t gridMajor() const;
  void setGridMajor(std::int16_t value);

  //! The view record, then (when its view data part gave 0) the viewport fields.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcDbViewportTableRecordImp* m_pViewportImp;
};
