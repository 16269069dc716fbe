// KcDbRotatedDimension: measures the distance between two extension-line origins along the direction
// of its rotation.
#pragma once

#include "drawing/dimensions/KcDbDimension.h"

#include <cstdint>

class KcDbRotatedDimensionImp;

class KVARX52_API KcDbRotatedDimension : public KcDbDimension {
 public:
  KCRX_DECLARE_MEMBERS(KcDbRotatedDimension);

  //! The common data at its defaults and a record at its defaults.
  KcDbRotatedDimension();
  //! The oblique angle 0; the text (null: empty) and the style are set as given.
  KcDbRotatedDimension(double rotation, const KcGePoint3d& xLine1Point, const KcGePoint3d& xLine2Point,
                       const KcGePoint3d& dimLinePoint, const XCHAR* text = nullptr,
                       KcDbObjectId style = KcDbObjectId());
  ~KcDbRotatedDimension() override;

  double rotation() const;
  Kcad::ErrorStatus setRotation(double value);
  KcGePoint3d xLine1Point() const;
  Kcad::ErrorStatus setXLine1Point(const KcGePoint3d& value);
  KcGePoint3d xLine2Point() const;
  Kcad::ErrorStatus setXLine2Point(const KcGePoint3d& value);
  KcGePoint3d dimLinePoint() const;
  Kcad::ErrorStatus setDimLinePoint(const KcGePoint3d& value);
  double oblique() const;
  Kcad::ErrorStatus setOblique(double value);

  //! The common record, then the kind's record.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The kind's points and the text follow the matrix; the block is rebuilt at the next drawing.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! The two origins, the text position when IsMoveText, and the dimension-line point (left out
  //! when it lies on a movable text).
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! The first index only: 0 and 1 the origins, 2 the text (or the dimension line with it), 3 the
  //! dimension line with the text. Always 0.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;

 private:
  KcDbRotatedDimensionImp* m_pRecord;
};
