// KcDbShape: accessors, drawing through the world geometry's shape output, and the record.
#include "drawing/more-entities/KcDbShape.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/graphics/KcGiTextStyle.h"
#include "drawing/graphics/KcGiWorldDraw.h"

namespace {}  // namespace

// The setters store what they are given without checking it, and the values meet the font only in
// worldDraw, which looks the text style up on each call. A style changed after the shape was made
// therefore takes effect at the next drawing. The two record methods must stay in step with each
// other.
KCRX_DEFINE_MEMBERS(KcDbShape, KcDbEntity, KcRxFamily::create<KcDbShape>)

KcDbShape::KcDbShape() = default;
KcDbShape::~KcDbShape() = default;

KcGePoint3d KcDbShape::position() const {
  readCheck();
  return m_position;
}
Kcad::ErrorStatus KcDbShape::setPosition(const KcGePoint3d& position) {
  // The write check stands before the assignment, here and in the setters below, so it runs while
  // the old value is still in place.
  writeCheck(KvWrite::kUndoRedraw);
  m_position = position;
  return Kcad::eOk;
}
double KcDbShape::size() const {
  readCheck();
  return m_size;
}
Kcad::ErrorStatus KcDbShape::setSize(double size) {
  writeCheck(KvWrite::kUndoRedraw);
  m_size = size;
  return Kcad::eOk;
}
CString KcDbShape::name() const {
  readCheck();
  return m_name;
}
Kcad::ErrorStatus KcDbShape::setName(const CString& name) {
  writeCheck(KvWrite::kUndoRedraw);
  m_name = name;
  return Kcad::eOk;
}
const XCHAR* KcDbShape::name2() const {
  readCheck();
  // The pointer leads into m_name and is good only until the name changes or the shape goes;
  // name() gives a copy to keep.
  return m_name.GetString();
}
Kcad::ErrorStatus KcDbShape::setName2(const XCHAR* name) {
  writeCheck(KvWrite::kUndoRedraw);
  // A null name is stored as an empty one.
  m_name = name ? name : u"";
  return Kcad::eOk;
}
double KcDbShape::rotation() const {
  readCheck();
  return m_rotation;
}
Kcad::ErrorStatus KcDbShape::setRotation(double rotation) {
  writeCheck(KvWrite::kUndoRedraw);
  m_rotation = rotation;
  return Kcad::eOk;
}
double KcDbShape::widthFactor() const {
  readCheck();
  return m_widthFactor;
}
Kcad::ErrorStatus KcDbShape::setWidthFactor(double factor) {
  writeCheck(KvWrite::kUndoRedraw);
  m_widthFactor = factor;
  return Kcad::eOk;
}
double KcDbShape::oblique() const {
  readCheck();
  return m_oblique;
}
Kcad::ErrorStatus KcDbShape::setOblique(double angle) {
  writeCheck(KvWrite::kUndoRedraw);
  m_oblique = angle;
  return Kcad::eOk;
}
std::int16_t KcDbShape::shapeNumber() const {
  readCheck();
  return m_shapeNumber;
}
Kcad::ErrorStatus KcDbShape::setShapeNumber(std::int16_t number) {
  writeCheck(KvWrite::kUndoRedraw);
  m_shapeNumber = number;
  return Kcad::eOk;
}
// The style id lives in the entity base, so this class keeps no member for it and its own record
// fields leave it out.
KcDbObjectId KcDbShape::styleId() const { return textStyle(); }
Kcad::ErrorStatus KcDbShape::setStyleId(const KcDbObjectId& id) { return setTextStyle(id); }

bool KcDbShape::worldDraw(KcGiWorldDraw* worldDraw) {
  KcDbObjectId styleOf = textStyle();
  // The fallback id is used for this drawing only and is not stored, so a shape without a style
  // follows the database's current one.
  if (styleOf.isNull() && database()) {
    styleOf = database()->textstyle();
  }
  KcDbObjectPointer<KcDbTextStyleTableRecord> record(styleOf, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return true;
  }
  // Both start null so that a name the record leaves unset becomes an empty string below.
  const XCHAR* font = nullptr;
  const XCHAR* bigFont = nullptr;
  record->fileName(font);
  record->bigFontFileName(bigFont);
  // The record gives only the font files and the vertical flag; size, width factor and oblique
  // come from the shape.
  KcGiTextStyle style(font ? font : u"", bigFont ? bigFont : u"", m_size, m_widthFactor, m_oblique, 1.0, false, false,
                      record->isVertical(), false, false);
  worldDraw->geometry().shape(m_position, normal(), m_rotation, m_size, m_widthFactor, m_oblique, m_shapeNumber, style,
                              0, 1);
  return true;
}

Kcad::ErrorStatus KcDbShape::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  // The fields carry no tags, so this order must match dwgOutFields exactly.
  filer->readPoint3d(&m_position);
  filer->readDouble(&m_size);
  const XCHAR* name = nullptr;
  filer->readString(name);
  // When no string comes back, the present name stays.
  if (name) {
    m_name = name;
  }
  filer->readDouble(&m_rotation);
  filer->readDouble(&m_widthFactor);
  filer->readDouble(&m_oblique);
  filer->readInt16(&m_shapeNumber);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbShape::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writePoint3d(m_position);
  filer->writeDouble(m_size);
  filer->writeString(m_name.GetString());
  filer->writeDouble(m_rotation);
  filer->writeDouble(m_widthFactor);
  filer->writeDouble(m_oblique);
  filer->writeInt16(m_shapeNumber);
  return Kcad::eOk;
}
