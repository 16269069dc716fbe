// KcDbText: the single-line text: a string drawn with the fonts of a text style at a position, with
// a height, width factor, oblique angle and rotation, justified by a horizontal and a vertical mode.
// The position is the left end of the baseline; the alignment point is the point the justification
// refers to. Changing a text marks its alignment pending; the close (or adjustAlignment) recomputes
// the position from the alignment point and the measured text, or, for aligned and fit texts, the
// rotation and the height or width factor from both points.
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include "afx/core/afx.h"

#include <cstdint>

class KcDbDatabase;
class KcDbTextStyleTableRecord;

namespace KcDb {
enum TextHorzMode : std::int32_t {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAlign = 3,
  kTextMid = 4,
  kTextFit = 5
};
enum TextVertMode : std::int32_t { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace KcDb

//! The fields of a text (shared with the attribute classes).
struct KcDbTextData {
  KcGePoint3d position;
  KcGePoint3d alignmentPoint;
  double oblique = 0.0;
  double rotation = 0.0;
  double height = 1.0;
  double widthFactor = 1.0;
  CString text;
  std::int32_t horizontalMode = 0;
  std::int32_t verticalMode = 1;
  bool mirroredInX = false;
  bool mirroredInY = false;
  bool alignmentPending = false;
};

class KVARX52_API KcDbText : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbText);

  KcDbText();
  //! Position and alignment point both `position`; alignment pending.
  KcDbText(const KcGePoint3d& position, const XCHAR* text, KcDbObjectId style = KcDbObjectId(), double height = 0.0,
           double rotation = 0.0);
  ~KcDbText() override;

  KcGePoint3d position() const;
  Kcad::ErrorStatus setPosition(const KcGePoint3d& position);
  KcGePoint3d alignmentPoint() const;
  Kcad::ErrorStatus setAlignmentPoint(const KcGePoint3d& point);
  double oblique() const;
  Kcad::ErrorStatus setOblique(double angle);
  double rotation() const;
  Kcad::ErrorStatus setRotation(double angle);
  double height() const;
  Kcad::ErrorStatus setHeight(double height);
  double widthFactor() const;
  Kcad::ErrorStatus setWidthFactor(double factor);
  bool isMirroredInX() const;
  Kcad::ErrorStatus mirrorInX(bool on);
  bool isMirroredInY() const;
  Kcad::ErrorStatus mirrorInY(bool on);
  KcDb::TextHorzMode horizontalMode() const;
  Kcad::ErrorStatus setHorizontalMode(KcDb::TextHorzMode mode);
  KcDb::TextVertMode verticalMode() const;
  Kcad::ErrorStatus setVerticalMode(KcDb::TextVertMode mode);
  //! The stored string.
  const XCHAR* textStringConst() const;
  //! A new copy (Kv::kcutNewString; the caller frees it), null when the copy fails.
  XCHAR* textString() const;
  Kcad::ErrorStatus setTextString(const XCHAR* text);
  const XCHAR* _textString() const { return textStringConst(); }
  Kcad::ErrorStatus _setTextString(const XCHAR* text) { return setTextString(text); }
  bool isAlignmentPending() const { return m_data.alignmentPending; }

  //! Aligns the text with its style (the database's current style when it has none); `database` null
  //! means the text's own. 3 when no style can be found for want of a database, else 0.
  virtual Kcad::ErrorStatus adjustAlignment(const KcDbDatabase* database = nullptr);
  //! Aligns a pending text unless a file is being read; clears the pending mark.
  void objectClose(const KcDbObject* dbObj) override;
  void recordGraphicsModified(bool setModified = true) override;

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  //! The measured box (291 for a zero height, a blank string or no usable style).
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus getGeomExtentsFast(KcDbExtents& extents, bool precise) const override;
  //! Points moved; rotation turned and height scaled by the matrix's effect on a 10-unit X vector.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! 1: no control core is installed to turn texts into curves.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  Kcad::ErrorStatus getOsnapPoints(KcDb::OsnapMode mode, int gsMarker, const KcGePoint3d& pick, const KcGePoint3d& last,
                                   const KcGeMatrix3d& view, KcArray<KcGePoint3d>& points,
                                   KcArray<int>& geomIds) const override;
  //! Re-places the text so that it stays readable (3 for equal points).
  Kcad::ErrorStatus Mirror(KcGePoint3d p1, KcGePoint3d p2) override;

  //! The text box: status 291 for a zero height, a blank string or no usable style. `rotation` < 0
  //! takes the text's own; `replacement` measures another string; corners (lower left, upper left,
  //! lower right, upper right) when asked. `naturalWidth` measures a fit text unstretched.
  Kcad::ErrorStatus measureTextBox(KcDbExtents& extents, KcGePoint2d* corners, KcDbObjectId styleId, double rotation,
                                   const XCHAR* replacement, bool naturalWidth = false) const;

  //! The fields, for the classes that share them.
  const KcDbTextData& textData() const { return m_data; }
  KcDbTextData& textData() { return m_data; }

 protected:
  //! Object base, entity record and text fields.
  Kcad::ErrorStatus subDwgInFields(KcDbDwgFiler* filer);
  Kcad::ErrorStatus subDwgOutFields(KcDbDwgFiler* filer) const;
  //! The text style to use: the own one, else the database's current one (null when none).
  KcDbObjectId effectiveStyle(const KcDbDatabase* database) const;
  //! The alignment with style `style` (may be null).
  void align(KcDbObjectId style);
  //! The width and height of the unrotated text's box at `height`; unchanged when it cannot be measured.
  void measureUnrotated(KcDbObjectId style, double height, double& width, double& boxHeight);
  bool drawText(KcGiWorldDraw* worldDraw, const CString& text);

  KcDbTextData m_data;
};

namespace Kv {
//! Mirrors a single-line text about the line through a and b so that it stays readable: moved,
//! turned and re-anchored, not flipped. Nothing changes when the points coincide or the text box
//! cannot be measured.
KVARX52_API void mirrorTextAboutLine(KcDbText* text, const KcGePoint3d& a, const KcGePoint3d& b);
}  // namespace Kv
