// KvCommentEntity: the definitions of what KvCommentEntity.h declares (described there).
#include "plugins/expresstools/KvCommentEntity.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvRxClassApi.h"

#include "geometry/KcGePoint2d.h"

#include <memory>
#include <new>

namespace {

// Draws, stores and edits a comment entity whose geometry is worked out anew from two points, a
// text and a frame setting. The text and the shoulder line are not kept: makeText builds a
// temporary text, and shoulderEnd measures it to find where the shoulder stops. Drawing and
// exploding go through both helpers, so the exploded pieces match the picture; the extents use
// makeText alone. The record functions write and read the fields in one fixed order, led by a
// version number. Class registration fills gpDesc, on which the type tests rely.
constexpr const XCHAR* kClassName = u"KvCommentEntity";
constexpr const XCHAR* kParentName = u"KcDbEntity";
constexpr const XCHAR* kDxfName = u"CommentEntity";
constexpr const XCHAR* kAppName = u"TarvoObj CommentEntity Custom Entity";
constexpr std::int32_t kFileVersion = 500;
constexpr std::int32_t kVersion = 201;
constexpr std::int32_t kProxyFlags = 0x0BFF;
//! Lengths and parameter steps below this count as none.
constexpr double kTiny = 0.001;
// Lower limit of the parameter step in drawFrame; it bounds the number of corners, however large
// the frame kind is.
constexpr double kSmallestStep = 0.01;

// The same test guards both reading and writing, so the two agree on whether the common entity
// record comes first.
bool carriesCommonData(const KcDbDwgFiler* filer) { return filer->filerType() != KcDb::kCustomEntityFiler; }

// Creation function handed to the class registration; it gives null when memory runs out instead
// of throwing.
KcRxObject* createComment() { return new (std::nothrow) KvCommentEntity(); }

}  // namespace

KcRxClass* KvCommentEntity::gpDesc = nullptr;

// Uses the cached class pointer and looks the class up by name while that is still null.
KcRxClass* KvCommentEntity::desc() { return gpDesc ? gpDesc : KcRxFamily::lookupDesc(gpDesc, kClassName); }

KcRxClass* KvCommentEntity::isA() const { return desc(); }

// Gives null for a null pointer and for an object of another class, so the result must be tested.
KvCommentEntity* KvCommentEntity::cast(const KcRxObject* inPtr) {
  return inPtr && KcRxFamily::isDerived(inPtr, desc()) ? static_cast<KvCommentEntity*>(const_cast<KcRxObject*>(inPtr))
                                                       : nullptr;
}

void KvCommentEntity::rxInit(PCXSTR, std::int16_t, PCXSTR) { RegisterKvCommentEntityClass(); }

// A class already in the dictionary is reused, which makes repeated calls harmless. When creation
// fails, gpDesc keeps its former value and null is returned.
KcRxClass* RegisterKvCommentEntityClass() {
  if (KcRxClass* known = Kv::ClassDictionaryAt(CString(kClassName))) {
    return KvCommentEntity::gpDesc = known;
  }
  KcRxClass* cls = Kv::newKcRxClass(CString(kClassName), CString(kParentName), kFileVersion, kVersion, kProxyFlags,
                                    &createComment, kDxfName, kAppName);
  if (cls != nullptr) {
    KvCommentEntity::gpDesc = cls;
  }
  return cls;
}

KvCommentEntity::KvCommentEntity() = default;

KvCommentEntity::~KvCommentEntity() = default;

// The dot product with the X axis is the elbow's x minus the base point's x. Base x 10 and elbow x
// 4 give -6, so the text goes left; a vertical leader gives 0 and goes right.
bool KvCommentEntity::facesRight() const { return (m_textPoint - m_basePoint).dotProduct(KcGeVector3d::kXAxis) >= 0.0; }

// With the default height of 12 and no radius set, the frame is drawn with radius 24.
double KvCommentEntity::effectiveFrameRadius() const {
  return m_frameRadius > kTiny ? m_frameRadius : 2.0 * m_textHeight;
}

// The result is built from the current fields on each call, so it must not be kept across a change
// to the comment. Null means that the allocation failed.
KcDbText* KvCommentEntity::makeText() const {
  const double h = m_textHeight;
  const bool right = facesRight();
  // For a height of 12 the text starts 6 units beyond the elbow and 3 above the shoulder line; to
  // the left the x offset is negated.
  const KcGePoint3d anchor = m_textPoint + KcGeVector3d(right ? 0.5 * h : -0.5 * h, 0.25 * h, 0.0);
  // A comment without a style of its own shows its text in its drawing's current style: the temporary
  // text is in no drawing and would find none.
  KcDbObjectId style = m_textStyleId;
  if (style.isNull() && database() != nullptr) {
    style = database()->textstyle();
  }
  auto* text = new (std::nothrow) KcDbText(anchor, m_text.GetString(), style, h, 0.0);
  if (text == nullptr) {
    return nullptr;
  }
  text->setPosition(anchor);
  text->setAlignmentPoint(anchor);
  // Text on the left is right-aligned, so that it ends near the elbow and grows away from it.
  text->setHorizontalMode(right ? KcDb::kTextLeft : KcDb::kTextRight);
  text->setVerticalMode(KcDb::kTextBottom);
  return text;
}

// The shoulder is the text's box width plus one text height, which leaves half a height free at
// either end. A box 40 wide at height 12 gives 40 + 12 = 52. If the text has no extents, the
// shoulder is one height long.
KcGePoint3d KvCommentEntity::shoulderEnd(const KcDbText& text) const {
  KcDbExtents box;
  double width = m_textHeight;
  if (text.getGeomExtents(box) == Kcad::eOk) {
    width += box.maxPoint().x - box.minPoint().x;
  }
  return m_textPoint + KcGeVector3d(facesRight() ? width : -width, 0.0, 0.0);
}

// The circle is drawn itself for kind 2 and otherwise serves to find the polygon's corners, which
// therefore lie at the effective radius from the base point.
bool KvCommentEntity::drawFrame(KcGiWorldDraw* worldDraw) const {
  const double radius = effectiveFrameRadius();
  KcDbCircle circle(m_basePoint, KcGeVector3d::kZAxis, radius);
  if (m_frameKind == kCircleFrame) {
    return circle.worldDraw(worldDraw);
  }
  if (m_frameKind < kFirstPolygonFrame) {
    return true;
  }
  double end = 0.0;
  circle.getEndParam(end);
  // The frame kind is the number of corners: kind 4 steps by a quarter of the circle's end
  // parameter. Kinds below 3 have returned above, so there is no division by zero.
  double step = end / m_frameKind;
  if (step < kSmallestStep) {
    step = kSmallestStep;
  }
  KcDbPolyline outline;
  unsigned int index = 0;
  // Each parameter is index times step rather than a running sum, so rounding errors do not pile
  // up. The kTiny margin lets the parameter at the end of the circle through despite rounding.
  for (double param = 0.0; param <= end + kTiny; param = ++index * step) {
    KcGePoint3d corner;
    circle.getPointAtParam(param, corner);
    outline.addVertexAt(index, KcGePoint2d(corner.x, corner.y), 0.0, -1.0, -1.0);
  }
  outline.setClosed(true);
  return outline.worldDraw(worldDraw);
}

bool KvCommentEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  assertReadEnabled();
  // A circle comment ends here, so its text and frame are stored but not shown.
  if (m_isCircle) {
    KcDbCircle circle(m_basePoint, KcGeVector3d::kZAxis, m_basePoint.distanceTo(m_textPoint));
    circle.worldDraw(worldDraw);
    return true;
  }
  worldDraw->geometry().line(m_basePoint, m_textPoint);
  std::unique_ptr<KcDbText> text(makeText());
  // The shoulder needs the text's width, so both are left out when no text could be made; the
  // leader and the frame are still drawn.
  if (text != nullptr) {
    text->worldDraw(worldDraw);
    worldDraw->geometry().line(m_textPoint, shoulderEnd(*text));
  }
  drawFrame(worldDraw);
  return true;
}

// The order of the writes is the file format and must match dwgInFields. A new field belongs at
// the end, together with a higher kRecordVersion and a version test in the reader.
Kcad::ErrorStatus KvCommentEntity::dwgOutFields(KcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (carriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  filer->writeInt16(kRecordVersion);
  filer->writePoint3d(m_basePoint);
  filer->writePoint3d(m_textPoint);
  filer->writeHardPointerId(m_textStyleId);
  filer->writeDouble(m_textHeight);
  filer->writeString(m_text.GetString());
  filer->writeBool(m_isCircle);
  filer->writeInt16(static_cast<std::int16_t>(m_frameKind));
  filer->writeDouble(m_frameRadius);
  return Kcad::eOk;
}

Kcad::ErrorStatus KvCommentEntity::dwgInFields(KcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (carriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  std::int16_t version = 1;
  filer->readInt16(&version);
  filer->readPoint3d(&m_basePoint);
  filer->readPoint3d(&m_textPoint);
  filer->readHardPointerId(&m_textStyleId);
  filer->readDouble(&m_textHeight);
  // A null string leaves the present text unchanged, since a null pointer is not assigned to
  // m_text.
  const XCHAR* text = nullptr;
  filer->readString(text);
  if (text != nullptr) {
    m_text = text;
  }
  // Cleared first, because a version 1 record has no flag to read and the object may hold one from
  // before.
  m_isCircle = false;
  if (version >= 2) {
    filer->readBool(&m_isCircle);
  }
  if (version >= 3) {
    // The record holds 16 bits while the member has 32, so the value is read through a local of
    // the stored width.
    std::int16_t kind = static_cast<std::int16_t>(m_frameKind);
    filer->readInt16(&kind);
    m_frameKind = kind;
    filer->readDouble(&m_frameRadius);
  }
  return Kcad::eOk;
}

// The order of the two appends gives the grips their indices, which moveGripPointsAt tests.
Kcad::ErrorStatus KvCommentEntity::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  assertReadEnabled();
  points.append(m_basePoint);
  points.append(m_textPoint);
  return Kcad::eOk;
}

Kcad::ErrorStatus KvCommentEntity::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  if (indices.isEmpty()) {
    return Kcad::eOk;
  }
  // Write access is asserted only when a point really moves; an unknown index returns eOk with the
  // comment untouched.
  if (indices[0] == 0 || indices[0] == 1) {
    assertWriteEnabled();
    (indices[0] == 0 ? m_basePoint : m_textPoint) += offset;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KvCommentEntity::getGeomExtents(KcDbExtents& extents) const {
  assertReadEnabled();
  extents.set(m_textPoint, m_basePoint);
  std::unique_ptr<KcDbText> text(makeText());
  KcDbExtents box;
  // When the text cannot be made or has no box, the extents rest on the two points alone.
  if (text != nullptr && text->getGeomExtents(box) == Kcad::eOk) {
    extents.addPoint(box.minPoint());
    extents.addPoint(box.maxPoint());
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KvCommentEntity::explode(KcArray<void*>& entities) const {
  assertReadEnabled();
  std::unique_ptr<KcDbText> text(makeText());
  if (text == nullptr) {
    return Kcad::eOutOfMemory;
  }
  // The end is computed while the unique_ptr still owns the text, before release() hands it to the
  // pieces.
  const KcGePoint3d end = shoulderEnd(*text);
  auto* leader = new (std::nothrow) KcDbLine(m_basePoint, m_textPoint);
  auto* shoulder = new (std::nothrow) KcDbLine(m_textPoint, end);
  // Nothing has been appended yet, so a failed allocation leaves the caller's array as it was.
  // Deleting the null one of the two has no effect.
  if (leader == nullptr || shoulder == nullptr) {
    delete leader;
    delete shoulder;
    return Kcad::eOutOfMemory;
  }
  KcDbEntity* pieces[] = {leader, text.release(), shoulder};
  for (KcDbEntity* piece : pieces) {
    piece->setColorIndex(colorIndex(), true);
    piece->setColor(color(), true);
    entities.append(piece);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KvCommentEntity::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d&, const KcGePoint3d&,
                                                  const KcGeMatrix3d&, KcArray<KcGePoint3d>& points,
                                                  KcArray<int>&) const {
  assertReadEnabled();
  if (mode == KcDb::kOsModeEnd) {
    points.append(m_basePoint);
    points.append(m_textPoint);
  }
  return Kcad::eOk;
}

KcGePoint3d KvCommentEntity::basePoint() const {
  assertReadEnabled();
  return m_basePoint;
}

// The setters assert write access before they change a field, and the getters assert read access.
// What is drawn follows the new value, because nothing derived from the fields is cached.
void KvCommentEntity::setBasePoint(const KcGePoint3d& value) {
  assertWriteEnabled();
  m_basePoint = value;
}

KcGePoint3d KvCommentEntity::textPoint() const {
  assertReadEnabled();
  return m_textPoint;
}

void KvCommentEntity::setTextPoint(const KcGePoint3d& value) {
  assertWriteEnabled();
  m_textPoint = value;
}

CString KvCommentEntity::text() const {
  assertReadEnabled();
  return m_text;
}

void KvCommentEntity::setText(const CString& value) {
  assertWriteEnabled();
  m_text = value;
}

KcDbObjectId KvCommentEntity::textStyleId() const {
  assertReadEnabled();
  return m_textStyleId;
}

// A null id is allowed: makeText then falls back to the current style of the comment's drawing.
void KvCommentEntity::setTextStyleId(KcDbObjectId value) {
  assertWriteEnabled();
  m_textStyleId = value;
}

double KvCommentEntity::textHeight() const {
  assertReadEnabled();
  return m_textHeight;
}

// The height also sets the text's offset from the elbow, the shoulder's length and, without a
// frame radius, the size of the frame.
void KvCommentEntity::setTextHeight(double value) {
  assertWriteEnabled();
  m_textHeight = value;
}

bool KvCommentEntity::isCircle() const {
  assertReadEnabled();
  return m_isCircle;
}

void KvCommentEntity::setIsCircle(bool value) {
  assertWriteEnabled();
  m_isCircle = value;
}

std::int32_t KvCommentEntity::frameKind() const {
  assertReadEnabled();
  return m_frameKind;
}

void KvCommentEntity::setFrameKind(std::int32_t value) {
  assertWriteEnabled();
  m_frameKind = value;
}

double KvCommentEntity::frameRadius() const {
  assertReadEnabled();
  return m_frameRadius;
}

// A value of 0.001 or less does not hide the frame; it selects the radius derived from the text
// height.
void KvCommentEntity::setFrameRadius(double value) {
  assertWriteEnabled();
  m_frameRadius = value;
}
