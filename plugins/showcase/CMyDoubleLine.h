// CMyDoubleLine: a polyline (the centre line, owned, in no database) drawn together with its
// parallel copy at `offsetDistance`, on the side of `sidePoint`. It draws what it explodes to; grips,
// grip moves and extents are the polyline's. A copy (clone) goes through the record and so gets its
// own polyline.
//
// The record, after the common entity record (left out for the custom-entity filer): version (1), the
// offset distance, the vertex count, then each vertex (point with z) and its bulge. The polyline's
// closed flag and widths are not part of it: a closed polyline reads back open.
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include <memory>

class KcDbPolyline;

class CMyDoubleLine : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(CMyDoubleLine);

  static constexpr std::int32_t kRecordVersion = 1;
  //! Registers the class ("CMyDoubleLine", DXF name "MyDoubleLine").
  static KcRxClass* registerClass();
  static KcRxObject* create();

  CMyDoubleLine();
  ~CMyDoubleLine() override;
  CMyDoubleLine(const CMyDoubleLine&) = delete;
  CMyDoubleLine& operator=(const CMyDoubleLine&) = delete;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  //! A copy of the polyline, then (from two vertices on) its offset curves toward the side point;
  //! 3 when the copy is no entity.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;

  const KcDbPolyline* polyline() const;
  //! Takes `polyline` over (in no database), deleting the one before.
  void setPolyline(KcDbPolyline* polyline);
  double offsetDistance() const;
  void setOffsetDistance(double distance);
  //! The point that tells the offset which side: vertex 0 moved by the offset distance a quarter
  //! turn clockwise from the start direction (turned to point down, +x when that is vertical).
  bool sidePoint(KcGePoint3d& point) const;

 private:
  std::unique_ptr<KcDbPolyline> m_polyline;
  double m_offsetDistance = 1.0;
};
