// CTestRect: a rectangle between two opposite corners, drawn as a closed polyline of width 2 with an
// aligned dimension 12 units outside its left side and one 12 units below its lower side (for
// corners ordered lower left, upper right). It draws what it explodes to.
//
// The record, after the common entity record (left out for the custom-entity filer): version (1),
// first corner, second corner.
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include "geometry/KcGePoint3d.h"

class CTestRect : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(CTestRect);

  static constexpr std::int32_t kRecordVersion = 1;
  //! Registers the class ("CTestRect", DXF name "TestRect").
  static KcRxClass* registerClass();
  static KcRxObject* create();

  CTestRect() = default;
  ~CTestRect() override = default;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The two corners.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! Only the first index counts: 0 moves the first corner, 1 the second, others nothing.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! The box of the two corners.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  //! The polyline, the dimension of the side from the first corner along y, then the one along x.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;

  KcGePoint3d point1() const;
  void setPoint1(const KcGePoint3d& point);
  KcGePoint3d point2() const;
  void setPoint2(const KcGePoint3d& point);

 private:
  KcGePoint3d m_point1;
  KcGePoint3d m_point2;
};
