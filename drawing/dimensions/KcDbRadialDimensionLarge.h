// KcDbRadialDimensionLarge: a radius whose centre lies far away: its dimension line is drawn from an
// override centre with a jog. It offers no grips.
#pragma once

#include "drawing/dimensions/KcDbDimension.h"

#include <cstdint>

class KcDbRadialDimensionLargeImp;

class KVARX52_API KcDbRadialDimensionLarge : public KcDbDimension {
 public:
  KCRX_DECLARE_MEMBERS(KcDbRadialDimensionLarge);

  //! The common data at its defaults and a record at its defaults.
  KcDbRadialDimensionLarge();
  //! Both extension-arc angles 0; the text is set when not null, the style when not null.
  KcDbRadialDimensionLarge(const KcGePoint3d& center, const KcGePoint3d& chordPoint, const KcGePoint3d& overrideCenter,
                           const KcGePoint3d& jogPoint, double jogAngle, const XCHAR* text = nullptr,
                           KcDbObjectId style = KcDbObjectId());
  ~KcDbRadialDimensionLarge() override;

  KcGePoint3d center() const;
  Kcad::ErrorStatus setCenter(const KcGePoint3d& value);
  KcGePoint3d chordPoint() const;
  Kcad::ErrorStatus setChordPoint(const KcGePoint3d& value);
  KcGePoint3d overrideCenter() const;
  Kcad::ErrorStatus setOverrideCenter(const KcGePoint3d& value);
  KcGePoint3d jogPoint() const;
  Kcad::ErrorStatus setJogPoint(const KcGePoint3d& value);
  double jogAngle() const;
  Kcad::ErrorStatus setJogAngle(double value);
  double extArcStartAngle() const;
  Kcad::ErrorStatus setExtArcStartAngle(double value);
  double extArcEndAngle() const;
  Kcad::ErrorStatus setExtArcEndAngle(double value);

  //! The common record, then the kind's record.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The existing block is carried along (not rebuilt); the kind's points follow the matrix.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! Not provided: the write check, then 20017 with nothing stored.
  Kcad::ErrorStatus setJogPointPP(const KcGePoint3d& point);
  Kcad::ErrorStatus setOverrideCenterPP(const KcGePoint3d& point);
  Kcad::ErrorStatus setTextPositionPP(const KcGePoint3d& point);

 private:
  KcDbRadialDimensionLargeImp* m_pRecord;
};
