// CMyLineTextShowcase: a line through its start point, up to two middle points and its end point,
// drawn single or, for a line spacing of 0.001 or more in size, as an outline that wide around each
// segment, with a text "L=<length> <suffix>" beside the segment between the middle points (or the end
// points standing in for them). The shown length is the path's length divided by the length scale.
//
// The record, after the common entity record (left out for the custom-entity filer): version (1),
// start, end, text style, line spacing, length scale, text height, line width, middle point 1, middle
// point 2, their two flags, text colour index, suffix.
#pragma once

#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <vector>

class KcDbText;

//! The data of one grip of a line text: its index; grips are not dragged in XOR drawing.
class CMyLineTextShowcaseKcDbGridPointData : public KcDbGridPointData {
 public:
  explicit CMyLineTextShowcaseKcDbGridPointData(std::int32_t index) : m_gripIndex(index) {}
  ~CMyLineTextShowcaseKcDbGridPointData() override = default;
  bool DragWhenXorDraw() const override { return false; }
  std::int32_t gripIndex() const { return m_gripIndex; }

 private:
  std::int32_t m_gripIndex;
};

class CMyLineTextShowcase : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(CMyLineTextShowcase);

  static constexpr std::int32_t kRecordVersion = 1;
  //! Registers the class ("CMyLineTextShowcase", DXF name "MyLineTextShowcase").
  static KcRxClass* registerClass();
  static KcRxObject* create();

  CMyLineTextShowcase() = default;
  CMyLineTextShowcase(KcDbObjectId textStyle, const KcGePoint3d& start, const KcGePoint3d& end);
  ~CMyLineTextShowcase() override = default;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The start, the end and their midpoint (middle points have no grips).
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! Only the first index counts: 0 moves the start, 1 the end, 2 both; others nothing.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! A new grip data object with the index (the caller owns it).
  KcDbGridPointData* getGripPointData(int index) const override;
  //! The box of the start and the end (middle points, width and text left out).
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus setColor(const KcCmColor& color, bool doSubents = true) override;
  Kcad::ErrorStatus setColorIndex(std::uint16_t index, bool doSubents = true) override;
  //! A line from the start to the end in colour index 7, then the length text.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  //! The end points for the end mode, their midpoint for the middle mode, nothing otherwise.
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;

  //! The path: start, the middle points that belong to it, end.
  std::vector<KcGePoint3d> pathPoints() const;
  //! The path's length divided by the length scale.
  double lineLength() const;
  //! A new text (in no database) as the line shows it; the caller deletes it.
  KcDbText* makeLengthText() const;

  KcGePoint3d startPoint() const;
  void setStartPoint(const KcGePoint3d& point);
  KcGePoint3d endPoint() const;
  void setEndPoint(const KcGePoint3d& point);
  KcDbObjectId textStyleId() const;
  void setTextStyleId(KcDbObjectId id);
  double lineSpacing() const;
  void setLineSpacing(double spacing);
  double lengthScale() const;
  void setLengthScale(double scale);
  double textHeight() const;
  void setTextHeight(double height);
  double lineWidth() const;
  void setLineWidth(double width);
  KcGePoint3d midPoint1() const;
  bool hasMidPoint1() const;
  void setMidPoint1(const KcGePoint3d& point);
  KcGePoint3d midPoint2() const;
  bool hasMidPoint2() const;
  void setMidPoint2(const KcGePoint3d& point);
  std::int32_t textColorIndex() const;
  void setTextColorIndex(std::int32_t index);
  CString suffix() const;
  void setSuffix(const CString& suffix);

 private:
  void drawSegment(KcGiWorldDraw* worldDraw, const KcGePoint3d& from, const KcGePoint3d& to) const;

  KcGePoint3d m_startPoint;
  KcGePoint3d m_endPoint;
  KcDbHardPointerId m_textStyleId;
  double m_lineSpacing = 0.0;
  double m_lengthScale = 1.0;
  double m_textHeight = 500.0;
  double m_lineWidth = 0.0;
  KcGePoint3d m_midPoint1;
  bool m_hasMidPoint1 = false;
  KcGePoint3d m_midPoint2;
  bool m_hasMidPoint2 = false;
  std::int32_t m_textColorIndex = 6;
  CString m_suffix;
};
