// KcDbComment: a markup entity: a text label at a position, a leader from the label back to the
// commented spot, an optional mark at the leader's start (a polygon, a circle or an open arrowhead)
// and an optional boundary around the commented area (a circle, a rectangle, a polygon or a revision
// cloud of arcs). Only the defining values are stored; drawing, explode and extents rebuild the parts
// as ordinary entities each time.
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include "afx/core/afxstr.h"

#include <vector>

class KcDbCurve;
class KcDbMText;
class KcDbPolyline;

class KVARX52_API KcDbComment : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbComment);

  //! The mark at the leader's start.
  enum ArrowType : std::int32_t { kNoArrow = 0, kShapeArrow = 1, kLineArrow = 2 };
  //! The boundary around the commented area.
  enum BoundingBoxType : std::int32_t {
    kNoBox = 0,
    kCircleBox = 1,
    kRectBox = 2,
    kPolygonBox = 3,
    kCloudBox = 4,
    kCloudCircleBox = 5,
    kCornerCloudBox = 6,
  };

  KcDbComment();
  ~KcDbComment() override;

  KcGePoint3d GetBasePoint() const;
  void SetBasePoint(KcGePoint3d point);
  KcGePoint3d GetPosition() const;
  void SetPosition(KcGePoint3d point);
  CString GetText() const;
  void SetText(const CString& text);
  double GetTextHeight() const;
  void SetTextHeight(double height);
  int EdgeNumber() const;
  void SetEdgeNumber(int count);
  double ShapRadius() const;
  void SetShapRadius(double radius);
  ArrowType GetArrowType() const;
  void SetArrowType(ArrowType type);
  BoundingBoxType GetBoundingBoxType() const;
  void SetBoundingBoxType(BoundingBoxType type);
  const KcArray<KcGePoint3d>& getBounding() const;
  void setBounding(const KcArray<KcGePoint3d>& points);

  //! A new multi-line text laid out as the label (see GetDimText); the caller owns it.
  KcDbMText* createDimText() const;
  //! Takes the contents, text height, colour and (when set) text style of `mtext`, the label as an
  //! editor changed it.
  void copyPropFromMText(const KcDbMText* mtext);

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! Everything drawn: the parts explode gives, with the base point, the position and the bounding
  //! points.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  //! Moves the points; the text height and shape radius scale with the matrix.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! Boundary, leader, label (one multi-line text), landing line and mark, new and owned by the caller.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;

 protected:
  //! Appends the points from `start` every `step` along the segment (strictly before its end), then
  //! `end`, to `pline` as vertices of bulge -0.5.
  void createCloudLine(const KcGePoint3d& start, const KcGePoint3d& end, double step, KcDbPolyline* pline) const;
  //! A closed cloud through the points (null for fewer than 3); its arcs step a twentieth of the
  //! points' extents diagonal.
  KcDbCurve* createCloudeLineForPoints(KcArray<KcGePoint3d> points) const;
  //! The boundary for the bounding-box type, or null.
  KcDbCurve* getTmpBoundingBox() const;
  //! The label: a multi-line text at the position, offset a quarter of a text height up and half a
  //! height away from the leader, attached bottom left (label to the right of the base point) or
  //! bottom right, in the comment's colour and text style; laid out, new and owned by the caller.
  KcDbMText* GetDimText() const;

 private:
  KcGePoint3d m_basePoint;
  KcGePoint3d m_position;
  CString m_text;
  double m_textHeight = 12.0;
  std::int32_t m_edgeNumber = 0;
  double m_shapeRadius = 0.0;
  std::int32_t m_arrowType = kShapeArrow;
  std::int32_t m_boxType = kNoBox;
  KcArray<KcGePoint3d> m_bounding;
};
