// KcDbMText: the multi-line text: contents with inline format codes, placed at a location and laid
// out to a width with a text height, line spacing and attachment point. Beside its defining values
// the entity keeps the fragments of its last layout; drawing, extents, explode and comparison work on
// them, and a stale mark decides when the text is laid out again. The data lives in KcDbMTextImp.
#pragma once

#include "drawing/complex/KvMTextLayout.h"
#include "drawing/entities/KcDbEntity.h"

#include <cstdint>
#include <vector>

class KcDbMTextImp;

class KVARX52_API KcDbMText : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbMText);

  enum AttachmentPoint : std::int32_t {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9,
  };
  enum FlowDirection : std::int32_t {
    kLtoR = 1,
    kRtoL = 2,
    kTtoB = 3,
    kBtoT = 4,
    kByStyle = 5,
  };

  KcDbMText();
  ~KcDbMText() override;

  KcDbMTextImp* imp() const { return m_pImp; }

  KcGePoint3d location() const;
  Kcad::ErrorStatus setLocation(const KcGePoint3d& location);
  //! +X turned about +Z by the rotation.
  KcGeVector3d direction() const;
  //! Keeps the vector only; the rotation decides the direction.
  Kcad::ErrorStatus setDirection(const KcGeVector3d& direction);
  double rotation() const;
  Kcad::ErrorStatus setRotation(double angle);
  double width() const;
  Kcad::ErrorStatus setWidth(double width);
  double textHeight() const;
  Kcad::ErrorStatus setTextHeight(double height);
  AttachmentPoint attachment() const;
  Kcad::ErrorStatus setAttachment(AttachmentPoint point);
  FlowDirection flowDirection() const;
  Kcad::ErrorStatus setFlowDirection(FlowDirection direction);
  CString contents() const;
  int setContents(const XCHAR* text);
  int _setContents(const XCHAR* text) { return setContents(text); }
  double lineSpacingFactor() const;
  Kcad::ErrorStatus setLineSpacingFactor(double factor);
  KcDb::LineSpacingStyle lineSpacingStyle() const;
  Kcad::ErrorStatus setLineSpacingStyle(KcDb::LineSpacingStyle style);

  //! Lays the text out again.
  Kcad::ErrorStatus reCompute();
  //! Width and height of the extents (0 when they cannot be measured).
  double actualWidth(KcGiWorldDraw* unused = nullptr) const;
  double actualHeight(KcGiWorldDraw* unused = nullptr) const;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  void objectClose(const KcDbObject* dbObj) override;
  void modified(const KcDbObject* dbObj) override;
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! The measured box of the fragments, cached until the text changes; 163 without a readable text
  //! style, 291 when nothing can be measured.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus getGeomExtentsFast(KcDbExtents& extents, bool precise) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! Single-line texts, one per fragment, and a line for each fraction bar; 3 when none.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;
  //! Re-places the text about the line through the points so that it stays readable (3 for equal
  //! points).
  Kcad::ErrorStatus Mirror(KcGePoint3d p1, KcGePoint3d p2) override;

 private:
  friend class KcDbMTextImp;
  void dropExtents() const;
  KcDbMTextImp* m_pImp;
};

//! The data of a multi-line text, its record and the work on its fragments.
class KVARX52_API KcDbMTextImp {
 public:
  KcDbMTextImp() = default;
  virtual ~KcDbMTextImp();
  KcDbMTextImp(const KcDbMTextImp&) = default;
  KcDbMTextImp& operator=(const KcDbMTextImp&) = default;

  KcGePoint3d location() const { return m_location; }
  void setLocation(const KcGePoint3d& p) { m_location = p; }
  KcGeVector3d direction() const { return m_direction; }
  void setDirection(const KcGeVector3d& v) { m_direction = v; }
  double rotation() const { return m_rotation; }
  void setRotation(double r) { m_rotation = r; }
  double width() const { return m_width; }
  void setWidth(double w) { m_width = w; }
  double textHeight() const { return m_textHeight; }
  void setTextHeight(double h) { m_textHeight = h; }
  std::int32_t attachment() const { return m_attachment; }
  void setAttachment(std::int32_t a) { m_attachment = a; }
  std::int32_t flowDirection() const { return m_flowDirection; }
  void setFlowDirection(std::int32_t f) { m_flowDirection = f; }
  const CString& contents() const { return m_contents; }
  void setContents(const CString& c) { m_contents = c; }
  double lineSpacingFactor() const { return m_lineSpacingFactor; }
  void setLineSpacingFactor(double f) { m_lineSpacingFactor = f; }
  std::int32_t lineSpacingStyle() const { return m_lineSpacingStyle; }
  void setLineSpacingStyle(std::int32_t s) { m_lineSpacingStyle = s; }

  void AddTextFragment(const KcDbMTextFragment& fragment) { m_fragments.push_back(fragment); }
  const std::vector<KcDbMTextFragment>& getTextFragment() const { return m_fragments; }
  bool isStale() const { return m_stale; }
  void SetIsUpTextFragment(bool stale) { m_stale = stale; }
  //! Empties the fragments and lays the text out again.
  void RecomputeMText(const KcDbMText* entity);
  //! Every "\r\n" of the contents becomes a paragraph break.
  void relpaceLineBreak();
  //! The first fragment's location, else the location.
  KcGePoint3d getOCSPostion() const;
  //! The layout's input: the defining values and the start format from the style and the entity.
  MTextLayoutInput layoutInput(const KcDbMText* entity) const;

  //! Moves, turns and scales the text and its fragments by the matrix; the fragments stay valid.
  void InnerTransformBy(const KcGeMatrix3d& matrix);
  bool worldDraw(KcGiWorldDraw* worldDraw, KcDbObjectId styleId, const KcDbMText* entity);
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents, KcDbObjectId styleId, KcGePoint2d* c1 = nullptr,
                                   KcGePoint2d* c2 = nullptr, KcGePoint2d* c3 = nullptr,
                                   KcGePoint2d* c4 = nullptr) const;
  Kcad::ErrorStatus getGeomExtentsFast(KcDbExtents& extents) const;
  //! The box of the text laid out afresh, one fragment at a time, none kept (the text stays as it is).
  Kcad::ErrorStatus getLayoutExtents(KcDbExtents& extents, KcDbObjectId styleId, const KcDbMText* entity) const;
  Kcad::ErrorStatus explode(KcArray<void*>& entities, KcDbObjectId styleId, const KcDbMText* entity);
  //! True when the two texts' fragment texts, trimmed and joined, differ.
  bool compareContent(const KcDbMText* other) const;
  static bool ModifyMtextColor(const CString& in, CString& out);
  static bool removeColorCodes(const CString& in, CString& out);

  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer);

  //! The cached extents (minimum x, minimum y, maximum x, maximum y).
  double m_extents[4] = {0.0, 0.0, 0.0, 0.0};

 private:
  std::vector<KcDbMTextFragment> m_fragments;
  KcGePoint3d m_location;
  KcGeVector3d m_direction{1.0, 0.0, 0.0};
  double m_rotation = 0.0;
  double m_width = 100000.0;
  double m_textHeight = 1.0;
  std::int32_t m_attachment = 1;
  std::int32_t m_flowDirection = 1;
  CString m_contents;
  double m_lineSpacingFactor = 1.0;
  std::int32_t m_lineSpacingStyle = 1;
  bool m_stale = true;
};

namespace Kv {
//! Mirrors a multi-line text about the line through a and b so that it stays readable: the location
//! is reflected, the direction reflected (and reversed for a line nearer to vertical) and the
//! attachment point's row or column swapped. Nothing changes when the points coincide.
KVARX52_API void mirrorMTextAboutLine(KcDbMText* text, const KcGePoint3d& a, const KcGePoint3d& b);
}  // namespace Kv
