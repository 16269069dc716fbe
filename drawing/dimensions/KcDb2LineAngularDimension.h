// KcDb2LineAngularDimension: measures the angle between two lines, each given by two points.
#pragma once

#include "drawing/dimensions/KcDbDimension.h"

#include <cstdint>

class KcDb2LineAngularDimensionImp;

class KVARX52_API KcDb2LineAngularDimension : public KcDbDimension {
 public:
  KCRX_DECLARE_MEMBERS(KcDb2LineAngularDimension);

  //! The common data at its defaults and a record at its defaults.
  KcDb2LineAngularDimension();
  //! The text is set when not null, the style when not null.
  KcDb2LineAngularDimension(const KcGePoint3d& xLine1Start, const KcGePoint3d& xLine1End,
                            const KcGePoint3d& xLine2Start, const KcGePoint3d& xLine2End, const KcGePoint3d& arcPoint,
                            const XCHAR* text = nullptr, KcDbObjectId style = KcDbObjectId());
  ~KcDb2LineAngularDimension() override;

  KcGePoint3d xLine1Start() const;
  Kcad::ErrorStatus setXLine1Start(const KcGePoint3d& value);
  KcGePoint3d xLine1End() const;
  Kcad::ErrorStatus setXLine1End(const KcGePoint3d& value);
  KcGePoint3d xLine2Start() const;
  Kcad::ErrorStatus setXLine2Start(const KcGePoint3d& value);
  KcGePoint3d xLine2End() const;
  Kcad::ErrorStatus setXLine2End(const KcGePoint3d& value);
  KcGePoint3d arcPoint() const;
  Kcad::ErrorStatus setArcPoint(const KcGePoint3d& value);
  bool extArcOn() const;
  Kcad::ErrorStatus setExtArcOn(bool value);

  //! The common record, then the kind's record.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The kind's points and the text follow the matrix; the block is rebuilt at the next drawing.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! With IsMoveText the text position, then the arc point unless it lies on the text; otherwise
  //! the arc point alone.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! The first index only. Always 0.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;

 private:
  KcDb2LineAngularDimensionImp* m_pRecord;
};
