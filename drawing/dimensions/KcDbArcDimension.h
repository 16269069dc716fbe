// KcDbArcDimension: gives the length of an arc between two extension lines, optionally over a part
// of the arc and with leaders. It offers no grips.
#pragma once

#include "drawing/dimensions/KcDbDimension.h"

#include <cstdint>

class KcDbArcDimensionImp;

class KVARX52_API KcDbArcDimension : public KcDbDimension {
 public:
  KCRX_DECLARE_MEMBERS(KcDbArcDimension);

  //! The common data at its defaults and a record at its defaults.
  KcDbArcDimension();
  //! The other fields at their defaults; the text is set when not null, the style when not null.
  KcDbArcDimension(const KcGePoint3d& centerPoint, const KcGePoint3d& xLine1Point, const KcGePoint3d& xLine2Point,
                   const KcGePoint3d& arcPoint, const XCHAR* text = nullptr, KcDbObjectId style = KcDbObjectId());
  ~KcDbArcDimension() override;

  KcGePoint3d arcPoint() const;
  Kcad::ErrorStatus setArcPoint(const KcGePoint3d& value);
  KcGePoint3d xLine1Point() const;
  Kcad::ErrorStatus setXLine1Point(const KcGePoint3d& value);
  KcGePoint3d xLine2Point() const;
  Kcad::ErrorStatus setXLine2Point(const KcGePoint3d& value);
  KcGePoint3d centerPoint() const;
  Kcad::ErrorStatus setCenterPoint(const KcGePoint3d& value);
  bool isPartial() const;
  Kcad::ErrorStatus setIsPartial(const bool& value);
  double arcStartParam() const;
  Kcad::ErrorStatus setArcStartParam(const double& value);
  double arcEndParam() const;
  Kcad::ErrorStatus setArcEndParam(const double& value);
  bool hasLeader() const;
  Kcad::ErrorStatus setHasLeader(const bool& value);
  KcGePoint3d leader1Point() const;
  Kcad::ErrorStatus setLeader1Point(const KcGePoint3d& value);
  KcGePoint3d leader2Point() const;
  Kcad::ErrorStatus setLeader2Point(const KcGePoint3d& value);
  std::int32_t arcSymbolType() const;
  Kcad::ErrorStatus setArcSymbolType(std::int32_t value);

  //! The common record, then the kind's record.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The existing block is carried along (not rebuilt); the kind's points follow the matrix.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;

 private:
  KcDbArcDimensionImp* m_pRecord;
};
