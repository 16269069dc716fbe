// KcDbOrdinateDimension: gives the X or Y coordinate of a defining point measured from an origin,
// written at the end of a leader. Its block is never rebuilt: it shows the block it was given or
// read with. It offers no grips.
#pragma once

#include "drawing/dimensions/KcDbDimension.h"

#include <cstdint>

class KcDbOrdinateDimensionImp;

class KVARX52_API KcDbOrdinateDimension : public KcDbDimension {
 public:
  KCRX_DECLARE_MEMBERS(KcDbOrdinateDimension);

  //! The common data at its defaults and a record at its defaults.
  KcDbOrdinateDimension();
  //! The X flag as given, the Y flag false and the origin (0,0,0); the text is set when not null, the
  //! style when not null.
  KcDbOrdinateDimension(bool useXAxis, const KcGePoint3d& definingPoint, const KcGePoint3d& leaderEndPoint,
                        const XCHAR* text = nullptr, KcDbObjectId style = KcDbObjectId());
  ~KcDbOrdinateDimension() override;

  bool isUsingXAxis() const;
  bool isUsingYAxis() const;
  KcGePoint3d origin() const;
  Kcad::ErrorStatus setOrigin(const KcGePoint3d& value);
  KcGePoint3d definingPoint() const;
  Kcad::ErrorStatus setDefiningPoint(const KcGePoint3d& value);
  KcGePoint3d leaderEndPoint() const;
  Kcad::ErrorStatus setLeaderEndPoint(const KcGePoint3d& value);

  //! The common record, then the kind's record.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The existing block is carried along (not rebuilt); the kind's points follow the matrix.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! Sets the uses-X-axis flag (the other flag stays).
  Kcad::ErrorStatus useXAxis();
  //! Sets the uses-Y-axis flag (the other flag stays).
  Kcad::ErrorStatus useYAxis();
  //! The points are mirrored and the block only moves with the origin; 3 for two equal points.
  Kcad::ErrorStatus Mirror(KcGePoint3d p1, KcGePoint3d p2) override;

 private:
  KcDbOrdinateDimensionImp* m_pRecord;
};
