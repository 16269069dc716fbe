// KcDbPoint: one position with an ECS rotation (filed, not used in drawing). It draws in the
// drawing's point display style: the "PDMODE" figure (dot, nothing, plus, cross or tick, optionally
// inside a circle and/or a square) of the "PDSIZE" size.
#pragma once

#include "drawing/entities/KcDbEntity.h"

class KcGiGeometry;
class KcGiSubEntityTraits;

class KVARX52_API KcDbPoint : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbPoint);

  KcDbPoint();
  explicit KcDbPoint(const KcGePoint3d& position);
  ~KcDbPoint() override;

  KcGePoint3d position() const;
  Kcad::ErrorStatus setPosition(const KcGePoint3d& position);
  double ecsRotation() const;
  Kcad::ErrorStatus setEcsRotation(double rotation);

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! The point's figure in the drawing's point display style, through `geometry`.
  bool drawWith(KcGiGeometry& geometry, const KcGiSubEntityTraits& traits) const;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! Grip 0 moves the position; any other first index changes nothing.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! Mode 4 (node) gives the position; every other mode nothing.
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  Kcad::ErrorStatus Mirror(KcGePoint3d p1, KcGePoint3d p2) override;

  //! The figure of a point display mode: shape 0 dot, 1 none, 2 plus, 3 cross, 4 tick, and the
  //! circle and square flags. Unlisted modes are a plain dot.
  struct DisplayFigure {
    int shape;
    bool circle;
    bool square;
  };
  static DisplayFigure decodeDisplayMode(std::int32_t mode);
  //! Draws the figure of `mode` and `size` at `position` with lines and a circle.
  static bool drawFigure(KcGiGeometry& geometry, const KcGePoint3d& position, std::int32_t mode, double size);
  //! The figure's size in drawing units for a "PDSIZE" of `pointSize` in a view `viewHeight` drawing
  //! units high (0: no view): a positive size as it is, a negative one that percentage of the view's
  //! height, zero five percent of it.
  static double figureSize(double pointSize, double viewHeight);

 private:
  KcGePoint3d m_position;
  double m_ecsRotation = 0.0;
};
