// KcDb3PointAngularDimension: measures the angle at a vertex between two points. It offers no grips.
#pragma once

#include "drawing/dimensions/KcDbDimension.h"

#include <cstdint>

class KcDb3PointAngularDimensionImp;

class KVARX52_API KcDb3PointAngularDimension : public KcDbDimension {
 public:
  KCRX_DECLARE_MEMBERS(KcDb3PointAngularDimension);

  //! The common data at its defaults and a record at its defaults.
  KcDb3PointAngularDimension();
  //! The text is set when not null, the style when not null.
  KcDb3PointAngularDimension(const KcGePoint3d& centerPoint, const KcGePoint3d& xLine1Point,
                             const KcGePoint3d& xLine2Point, const KcGePoint3d& arcPoint, const XCHAR* text = nullptr,
                             KcDbObjectId style = KcDbObjectId());
  ~KcDb3PointAngularDimension() override;

  KcGePoint3d centerPoint() const;
  Kcad::ErrorStatus setCenterPoint(const KcGePoint3d& value);
  KcGePoint3d xLine1Point() const;
  Kcad::ErrorStatus setXLine1Point(const KcGePoint3d& value);
  KcGePoint3d xLine2Point() const;
  Kcad::ErrorStatus setXLine2Point(const KcGePoint3d& value);
  KcGePoint3d arcPoint() const;
  Kcad::ErrorStatus setArcPoint(const KcGePoint3d& value);
  bool extArcOn() const;
  Kcad::ErrorStatus setExtArcOn(bool value);

  //! The common record, then the kind's record.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The existing block is carried along (not rebuilt); the kind's points follow the matrix.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;

 private:
  KcDb3PointAngularDimensionImp* m_pRecord;
};
