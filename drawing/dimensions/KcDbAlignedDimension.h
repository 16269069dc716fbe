// KcDbAlignedDimension: measures the distance between two extension-line origins along the line
// through them.
#pragma once

#include "drawing/dimensions/KcDbDimension.h"

#include <cstdint>

class KcDbAlignedDimensionImp;

class KVARX52_API KcDbAlignedDimension : public KcDbDimension {
 public:
  KCRX_DECLARE_MEMBERS(KcDbAlignedDimension);

  //! The common data at its defaults and a record at its defaults.
  KcDbAlignedDimension();
  //! The oblique angle 0; the text (null: empty) and the style are set as given.
  KcDbAlignedDimension(const KcGePoint3d& xLine1Point, const KcGePoint3d& xLine2Point, const KcGePoint3d& dimLinePoint,
                       const XCHAR* text = nullptr, KcDbObjectId style = KcDbObjectId());
  ~KcDbAlignedDimension() override;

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
  //! After an origin moved: the dimension line keeps its offset from the line through the origins.
  void realign();

 private:
  KcDbAlignedDimensionImp* m_pRecord;
};
