// KcDbRadialDimension: measures a radius from the centre to a point on the curve (the chord point).
#pragma once

#include "drawing/dimensions/KcDbDimension.h"

#include <cstdint>

class KcDbRadialDimensionImp;

class KVARX52_API KcDbRadialDimension : public KcDbDimension {
 public:
  KCRX_DECLARE_MEMBERS(KcDbRadialDimension);

  //! The common data at its defaults and a record at its defaults.
  KcDbRadialDimension();
  //! The extension arc from 0 to 2 pi; the text is set when not null, the style when not null.
  KcDbRadialDimension(const KcGePoint3d& center, const KcGePoint3d& chordPoint, double leaderLength,
                      const XCHAR* text = nullptr, KcDbObjectId style = KcDbObjectId());
  ~KcDbRadialDimension() override;

  KcGePoint3d center() const;
  Kcad::ErrorStatus setCenter(const KcGePoint3d& value);
  KcGePoint3d chordPoint() const;
  Kcad::ErrorStatus setChordPoint(const KcGePoint3d& value);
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
  //! The centre, then the chord point.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! The first index only (0 and 1 the two points); the text keeps its distance from the chord
  //! point on the line through the two points, beyond the chord point. Always 0.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;

 private:
  KcDbRadialDimensionImp* m_pRecord;
};
