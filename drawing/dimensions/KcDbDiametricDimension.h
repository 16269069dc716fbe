// KcDbDiametricDimension: measures a diameter between two opposite points on the curve.
#pragma once

#include "drawing/dimensions/KcDbDimension.h"

#include <cstdint>

class KcDbDiametricDimensionImp;

class KVARX52_API KcDbDiametricDimension : public KcDbDimension {
 public:
  KCRX_DECLARE_MEMBERS(KcDbDiametricDimension);

  //! The common data at its defaults and a record at its defaults.
  KcDbDiametricDimension();
  //! The extension arc from 0 to 2 pi; the text is set when not null, the style when not null.
  KcDbDiametricDimension(const KcGePoint3d& chordPoint, const KcGePoint3d& farChordPoint, double leaderLength,
                         const XCHAR* text = nullptr, KcDbObjectId style = KcDbObjectId());
  ~KcDbDiametricDimension() override;

  KcGePoint3d chordPoint() const;
  Kcad::ErrorStatus setChordPoint(const KcGePoint3d& value);
  KcGePoint3d farChordPoint() const;
  Kcad::ErrorStatus setFarChordPoint(const KcGePoint3d& value);
  double leaderLength() const;
  Kcad::ErrorStatus setLeaderLength(double value);
  double extArcStartAngle() const;
  Kcad::ErrorStatus setExtArcStartAngle(double value);
  double extArcEndAngle() const;
  Kcad::ErrorStatus setExtArcEndAngle(double value);

  //! The common record, then the kind's record.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The kind's points and the text follow the matrix; the block is rebuilt at the next drawing.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! The chord point, then the far chord point.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! The first index only (0 and 1 the two points); the text keeps its distance from the chord
  //! point on the line through the two points, beyond the chord point. Always 0.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;

 private:
  KcDbDiametricDimensionImp* m_pRecord;
};
