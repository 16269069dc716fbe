// KvCommentEntity: one comment in a drawing. A leader line runs from the point commented on
// (`basePoint`, grip 0) to the elbow (`textPoint`, grip 1); a single-line text sits above a horizontal
// shoulder line that starts at the elbow, to the right when the elbow is not left of the point, else to
// the left; a frame (a circle for frame kind 2, a regular polygon for 3 or more corners) may surround
// the point. A circle comment draws only the circle around the point through the elbow.
//
// The record, after the common entity record (left out for the custom-entity filer), begins with its
// version (3): base point, elbow, text style, height, text, circle flag, frame kind (16 bits), frame
// radius. Version 1 records lack the circle flag and the frame, version 2 records the frame.
#pragma once

#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>

class KcDbText;

class KvCommentEntity : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KvCommentEntity);

  static constexpr std::int16_t kRecordVersion = 3;
  //! Frame kinds: a circle; this many corners or more, a regular polygon; anything else, none.
  static constexpr std::int32_t kCircleFrame = 2;
  static constexpr std::int32_t kFirstPolygonFrame = 3;

  KvCommentEntity();
  ~KvCommentEntity() override;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The base point, then the elbow.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! Only the first index counts: 0 moves the base point, 1 the elbow, others nothing.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! The box of the two points and of the text (shoulder and frame left out).
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  //! A leader line, the text and a shoulder line, each with the comment's colour (the caller owns them).
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  //! The two points for the end-point mode; nothing for the others.
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;

  KcGePoint3d basePoint() const;
  void setBasePoint(const KcGePoint3d& point);
  KcGePoint3d textPoint() const;
  void setTextPoint(const KcGePoint3d& point);
  CString text() const;
  void setText(const CString& text);
  KcDbObjectId textStyleId() const;
  void setTextStyleId(KcDbObjectId id);
  double textHeight() const;
  void setTextHeight(double height);
  bool isCircle() const;
  void setIsCircle(bool circle);
  std::int32_t frameKind() const;
  void setFrameKind(std::int32_t kind);
  double frameRadius() const;
  void setFrameRadius(double radius);

  //! True when the elbow is not left of the base point (the text then starts right of the elbow).
  bool facesRight() const;
  //! The radius the frame is drawn with: the frame radius above 0.001, else twice the height.
  double effectiveFrameRadius() const;
  //! A new text entity (in no database) as the comment shows it, in the comment's style or, without
  //! one, its drawing's current style; the caller deletes it.
  KcDbText* makeText() const;
  //! The far end of the shoulder line for the text `text` (as makeText gives it).
  KcGePoint3d shoulderEnd(const KcDbText& text) const;

 private:
  bool drawFrame(KcGiWorldDraw* worldDraw) const;

  KcGePoint3d m_basePoint;
  KcGePoint3d m_textPoint;
  CString m_text;
  KcDbHardPointerId m_textStyleId;
  double m_textHeight = 12.0;
  bool m_isCircle = false;
  std::int32_t m_frameKind = 0;
  double m_frameRadius = 0.0;
};

//! Registers the class ("KvCommentEntity" under "KcDbEntity", DXF name "CommentEntity", application
//! "TarvoObj CommentEntity Custom Entity") when the class dictionary does not know it; the class.
KcRxClass* RegisterKvCommentEntityClass();
