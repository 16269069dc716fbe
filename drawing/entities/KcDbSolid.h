// KcDbSolid and KcDbTrace: filled quadrilaterals (or triangles, when two corners coincide) of four
// corners. Both file the corners the same way and draw them, with heights dropped, through the
// filled-quadrilateral primitive; they differ in class and in the order a solid hands its corners
// over: a trace always as 0, 1, 3, 2, a solid so too unless corner 0 equals corner 3 (then 0-3).
#pragma once

#include "drawing/entities/KcDbEntity.h"

//! The four corners and their record, shared by the solid and the trace.
class KVARX52_API KcDbQuadCorners {
 public:
  Kcad::ErrorStatus getPointAt(unsigned short index, KcGePoint3d& point) const;
  Kcad::ErrorStatus setPointAt(unsigned short index, const KcGePoint3d& point);
  KcGePoint3d m_corners[4];
};

class KVARX52_API KcDbSolid : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbSolid);

  KcDbSolid();
  KcDbSolid(const KcGePoint3d& p0, const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3);
  //! A triangle: corner 3 repeats the third point.
  KcDbSolid(const KcGePoint3d& p0, const KcGePoint3d& p1, const KcGePoint3d& p2);
  ~KcDbSolid() override;

  //! 3 for an index above 3 (the output is untouched).
  Kcad::ErrorStatus getPointAt(unsigned short index, KcGePoint3d& point) const;
  Kcad::ErrorStatus setPointAt(unsigned short index, const KcGePoint3d& point);

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;

  //! The order the corners are handed to the primitive.
  static void drawOrder(const KcGePoint3d* corners, bool trace, int order[4]);

 private:
  KcDbQuadCorners m_quad;
};

class KVARX52_API KcDbTrace : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbTrace);

  KcDbTrace();
  KcDbTrace(const KcGePoint3d& p0, const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3);
  ~KcDbTrace() override;

  Kcad::ErrorStatus getPointAt(unsigned short index, KcGePoint3d& point) const;
  Kcad::ErrorStatus setPointAt(unsigned short index, const KcGePoint3d& point);

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;

 private:
  KcDbQuadCorners m_quad;
};
