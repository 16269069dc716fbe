// KcDbDimension: the common data of every dimension with its checks, the entity operations that
// go through the generated block, and the dimension variables by group code and by name.
#include "drawing/dimensions/KcDbDimension.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KcDbDimensionImp.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "geometry/KcGeContext.h"

#include <memory>

namespace {

//! Setters drop the entity's cached display data (and record the entity for undo).

KcCmColor colorFromIndex(std::int32_t index) {
  KcCmColor color;
  color.setColorIndex(static_cast<std::uint16_t>(index));
  return color;
}

//! 256 by layer, 0 by block, else the nearest palette index.
std::int32_t indexOfColor(const KcCmColor& color) {
  if (color.isByLayer()) {
    return 256;
  }
  if (color.isByBlock()) {
    return 0;
  }
  return color.colorIndex();
}

// The named variables through the by-code forms: flags are on only for 1, colours go by index.
void getByCode(const KcDbDimensionImp* imp, int code, std::int32_t& value) { value = imp->GetDimVarInt(code); }
void getByCode(const KcDbDimensionImp* imp, int code, bool& value) { value = imp->GetDimVarInt(code) == 1; }
void getByCode(const KcDbDimensionImp* imp, int code, double& value) { value = imp->GetDimVarDouble(code); }
void getByCode(const KcDbDimensionImp* imp, int code, KcDbObjectId& value) { value = imp->GetDimVarObjectId(code); }
void getByCode(const KcDbDimensionImp* imp, int code, KcCmColor& value) {
  value = colorFromIndex(imp->GetDimVarInt(code));
}
void getByCode(const KcDbDimensionImp* imp, int code, KcDb::LineWeight& value) {
  value = static_cast<KcDb::LineWeight>(imp->GetDimVarInt(code));
}
void setByCode(KcDbDimensionImp* imp, int code, std::int32_t value) { imp->SetDimVarInt(code, value); }
void setByCode(KcDbDimensionImp* imp, int code, bool value) { imp->SetDimVarInt(code, value ? 1 : 0); }
void setByCode(KcDbDimensionImp* imp, int code, double value) { imp->SetDimVarDouble(code, value); }
void setByCode(KcDbDimensionImp* imp, int code, const KcDbObjectId& value) { imp->SetDimVarObjectId(code, value); }
void setByCode(KcDbDimensionImp* imp, int code, const KcCmColor& value) {
  imp->SetDimVarInt(code, indexOfColor(value));
}
void setByCode(KcDbDimensionImp* imp, int code, KcDb::LineWeight value) {
  imp->SetDimVarInt(code, static_cast<std::int32_t>(value));
}

//! A new anonymous block of `database` holding copies of the entities of `source`; the null id when
//! either does not open.
KcDbObjectId copyBlock(const KcDbObjectId& source, KcDbDatabase* database) {
  KcDbObjectPointer<KcDbBlockTableRecord> from(source, KcDb::kForRead);
  KcDbBlockTable* table = nullptr;
  if (from.openStatus() != Kcad::eOk || !database || database->getSymbolTable(table, KcDb::kForWrite) != Kcad::eOk ||
      !table) {
    return KcDbObjectId();
  }
  auto* record = new KcDbBlockTableRecord();
  KcDbObjectId id;
  if (table->add(id, record) != Kcad::eOk) {
    delete record;
    table->close();
    return KcDbObjectId();
  }
  table->close();
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (from->newIterator(raw, false, true) == Kcad::eOk && raw) {
    // Oldest first, so that the copy lists the entities in the source's order.
    std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step(false, true)) {
      KcDbObject* object = nullptr;
      if (it->getEntity(object, KcDb::kForRead) != Kcad::eOk) {
        continue;
      }
      KcDbObject* copy = KcDbObject::cast(object->clone());
      object->close();
      if (!copy) {
        continue;
      }
      if (record->appendAcDbEntity(copy) == Kcad::eOk) {
        copy->close();
      } else {
        delete copy;
      }
    }
  }
  record->close();
  return id;
}

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbDimension, KcDbEntity, KcRxFamily::create<KcDbDimension>)

KcDbDimension::KcDbDimension() : m_pDimImp(new KcDbDimensionImp(this)) {}

KcDbDimension::~KcDbDimension() { delete m_pDimImp; }

void KcDbDimension::dimWriteCheck() { writeCheck(KvWrite::kUndoRedraw); }

// --- Entity operations.

KcRxObject* KcDbDimension::clone() const {
  KcRxObject* copy = KcDbEntity::clone();
  if (KcDbDimension* dimension = KcDbDimension::cast(copy)) {
    // A copy filer carries no block: the copy builds its own at its first drawing. (Clearing the
    // mark here would leave a copy that shows nothing.)
    dimension->imp()->m_bSetUp = dimension->imp()->m_blockId.isNull();
  }
  return copy;
}

bool KcDbDimension::worldDraw(KcGiWorldDraw* worldDraw) { return m_pDimImp->draw(worldDraw, GetImp()->database()); }

bool KcDbDimension::worldDrawEx(KcGiWorldDraw* worldDraw, KcDbDatabase* database) {
  return m_pDimImp->draw(worldDraw, database);
}

Kcad::ErrorStatus KcDbDimension::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pDimImp->dwgInFields(filer);
}

Kcad::ErrorStatus KcDbDimension::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pDimImp->dwgOutFields(filer);
}

Kcad::ErrorStatus KcDbDimension::deepClone(KcDbObject* owner, KcDbObject*& clone, KcDbIdMapping& idMapping,
                                           bool isPrimary) const {
  const Kcad::ErrorStatus status = KcDbEntity::deepClone(owner, clone, idMapping, isPrimary);
  if (status != Kcad::eOk) {
    return status;
  }
  KcDbDimension* copy = KcDbDimension::cast(clone);
  if (!copy || copy->imp()->m_blockId.isNull()) {
    return status;
  }
  // Two dimensions never share a block: the next regeneration of either would empty the other's.
  const KcDbObjectId block = copyBlock(copy->imp()->m_blockId, copy->GetImp()->database());
  copy->imp()->m_blockId = block;
  copy->imp()->m_bSetUp = block.isNull();
  return status;
}

void KcDbDimension::objectClose(const KcDbObject* dbObj) {
  if (ArxData::current()->switches().m_nCallReadOpt != 0) {
    m_pDimImp->m_bSetUp = false;  // a dimension read from a file shows the block it came with
  }
  KcDbEntity::objectClose(dbObj);
}

void KcDbDimension::modified(const KcDbObject* dbObj) {
  if (m_pDimImp->m_bAutoUpdate) {
    m_pDimImp->m_bSetUp = true;
  }
  KcDbEntity::modified(dbObj);
}

Kcad::ErrorStatus KcDbDimension::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  KcDbObjectImp* own = GetImp();
  const double* cache = m_pDimImp->m_extents;
  if (own->extentsCached()) {
    extents.set(KcGePoint3d(cache[0], cache[1], 0.0), KcGePoint3d(cache[2], cache[3], 0.0));
    return Kcad::eOk;
  }
  const Kcad::ErrorStatus status = m_pDimImp->extents(extents);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pDimImp->m_extents[0] = extents.minPoint().x;
  m_pDimImp->m_extents[1] = extents.minPoint().y;
  m_pDimImp->m_extents[2] = extents.maxPoint().x;
  m_pDimImp->m_extents[3] = extents.maxPoint().y;
  own->setExtentsCached(true);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimension::setColor(const KcCmColor& color, bool doSubents) {
  dimWriteCheck();
  return KcDbEntity::setColor(color, doSubents);
}

Kcad::ErrorStatus KcDbDimension::setColorIndex(std::uint16_t index, bool doSubents) {
  dimWriteCheck();
  return KcDbEntity::setColorIndex(index, doSubents);
}

Kcad::ErrorStatus KcDbDimension::setLayer(KcDbObjectId id, bool doSubents) {
  KcDbDimensionImpTempDisabledAutoUpDimBlock keepBlock(this);
  dimWriteCheck();
  return KcDbEntity::setLayer(id, doSubents);
}

Kcad::ErrorStatus KcDbDimension::setLayer(const XCHAR* name, bool doSubents) {
  KcDbDimensionImpTempDisabledAutoUpDimBlock keepBlock(this);
  dimWriteCheck();
  return KcDbEntity::setLayer(name, doSubents);
}

Kcad::ErrorStatus KcDbDimension::transformBy(const KcGeMatrix3d& matrix) {
  dimWriteCheck();
  return m_pDimImp->transform(matrix);
}

void KcDbDimension::transformTextAndMark(const KcGeMatrix3d& matrix) {
  if (ArxData::current()->switches().m_nDimensionTransformBy != 0) {
    return;
  }
  m_pDimImp->m_textPosition = matrix * m_pDimImp->m_textPosition;
  m_pDimImp->m_bSetUp = true;
}

Kcad::ErrorStatus KcDbDimension::transformByExplode(const KcGeMatrix3d& matrix) {
  dimWriteCheck();
  m_pDimImp->transformAsReference(matrix);
  CDisabledBrowseAssert_KcDbDimension_transformBy asReference;
  transformBy(matrix);  // the kind moves its points; text and block stay where the reference put them
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimension::explode(KcArray<void*>& entities) const {
  readCheck();
  if (!GetImp()->database()) {
    return Kcad::eOk;
  }
  return m_pDimImp->explode(entities);
}

Kcad::ErrorStatus KcDbDimension::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  return transformBy(KcGeMatrix3d::mirroring(p1, p2));
}

KcDbObjectId KcDbDimension::dimensionStyle() const {
  readCheck();
  return m_pDimImp->m_style;
}

bool KcDbDimension::isDimension() const { return true; }

Kcad::ErrorStatus KcDbDimension::setDimensionStyle(KcDbObjectId id) {
  dimWriteCheck();
  m_pDimImp->m_style = id;
  return Kcad::eOk;
}

// --- Text.

KcGePoint3d KcDbDimension::textPosition() const {
  readCheck();
  return m_pDimImp->m_textPosition;
}

Kcad::ErrorStatus KcDbDimension::setTextPosition(const KcGePoint3d& position) {
  dimWriteCheck();
  m_pDimImp->m_textPosition = position;
  return Kcad::eOk;
}

bool KcDbDimension::isUsingDefaultTextPosition() const {
  readCheck();
  return m_pDimImp->m_bUseDefaultTextPosition;
}

Kcad::ErrorStatus KcDbDimension::useDefaultTextPosition() {
  dimWriteCheck();
  m_pDimImp->m_bUseDefaultTextPosition = true;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimension::useSetTextPosition() {
  dimWriteCheck();
  m_pDimImp->m_bUseDefaultTextPosition = false;
  return Kcad::eOk;
}

double KcDbDimension::elevation() const {
  readCheck();
  return m_pDimImp->m_elevation;
}

Kcad::ErrorStatus KcDbDimension::setElevation(double elevation) {
  dimWriteCheck();
  m_pDimImp->m_elevation = elevation;
  return Kcad::eOk;
}

const XCHAR* KcDbDimension::dimensionText() const {
  readCheck();
  return m_pDimImp->m_text.GetString();
}

Kcad::ErrorStatus KcDbDimension::setDimensionText(const XCHAR* text) {
  dimWriteCheck();
  m_pDimImp->m_text = text ? text : u"";
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimension::_setDimensionText(const unsigned short* text) {
  return setDimensionText(reinterpret_cast<const XCHAR*>(text));
}

double KcDbDimension::textRotation() const {
  readCheck();
  return m_pDimImp->m_textRotation;
}

Kcad::ErrorStatus KcDbDimension::setTextRotation(double rotation) {
  dimWriteCheck();
  m_pDimImp->m_textRotation = rotation;
  return Kcad::eOk;
}

KcDbMText::AttachmentPoint KcDbDimension::textAttachment() const {
  readCheck();
  return static_cast<KcDbMText::AttachmentPoint>(m_pDimImp->m_attachment);
}

Kcad::ErrorStatus KcDbDimension::setTextAttachment(KcDbMText::AttachmentPoint attachment) {
  dimWriteCheck();
  m_pDimImp->m_attachment = attachment;
  return Kcad::eOk;
}

KcDb::LineSpacingStyle KcDbDimension::textLineSpacingStyle() const {
  readCheck();
  return static_cast<KcDb::LineSpacingStyle>(m_pDimImp->m_lineSpacingStyle);
}

Kcad::ErrorStatus KcDbDimension::setTextLineSpacingStyle(KcDb::LineSpacingStyle style) {
  dimWriteCheck();
  m_pDimImp->m_lineSpacingStyle = style;
  return Kcad::eOk;
}

double KcDbDimension::textLineSpacingFactor() const {
  readCheck();
  return m_pDimImp->m_lineSpacingFactor;
}

Kcad::ErrorStatus KcDbDimension::setTextLineSpacingFactor(double factor) {
  dimWriteCheck();
  m_pDimImp->m_lineSpacingFactor = factor;
  return Kcad::eOk;
}

double KcDbDimension::horizontalRotation() const {
  readCheck();
  return m_pDimImp->m_horizontalRotation;
}

Kcad::ErrorStatus KcDbDimension::setHorizontalRotation(double rotation) {
  dimWriteCheck();
  m_pDimImp->m_horizontalRotation = rotation;
  return Kcad::eOk;
}

bool KcDbDimension::IsMoveText() const {
  readCheck();
  if (m_pDimImp->m_style.isNull()) {
    return false;
  }
  KcDbSymbolTableRecordPointer<KcDbDimStyleTableRecord> style(m_pDimImp->m_style, KcDb::kForRead);
  return style.openStatus() == Kcad::eOk && style->dimtmove() != 0;
}

// --- Generated block.

KcDbObjectId KcDbDimension::dimBlockId() const {
  readCheck();
  return m_pDimImp->m_blockId;
}

void KcDbDimension::setDimBlockId(const KcDbObjectId& id) {
  dimWriteCheck();
  m_pDimImp->m_blockId = id;
}

KcGePoint3d KcDbDimension::dimBlockPosition() const {
  readCheck();
  return m_pDimImp->m_blockPosition;
}

void KcDbDimension::setDimBlockPosition(const KcGePoint3d& position) {
  dimWriteCheck();
  m_pDimImp->m_blockPosition = position;
}

double KcDbDimension::dimBlockRotation() const {
  readCheck();
  return m_pDimImp->m_blockRotation;
}

void KcDbDimension::setDimBlockRotation(double rotation) {
  dimWriteCheck();
  m_pDimImp->m_blockRotation = rotation;
}

KcGeScale3d KcDbDimension::dimBlockScale() const {
  readCheck();
  return m_pDimImp->m_blockScale;
}

void KcDbDimension::setDimBlockScale(const KcGeScale3d& scale) {
  dimWriteCheck();
  m_pDimImp->m_blockScale = scale;
}

void KcDbDimension::SetUpDimBlock(bool setUp) { m_pDimImp->m_bSetUp = setUp; }

Kcad::ErrorStatus KcDbDimension::recomputeDimBlock(bool force) {
  dimWriteCheck();
  const Kcad::ErrorStatus status = m_pDimImp->regenerate(GetImp()->database(), 1, force);
  if (status != Kcad::eOk) {
    return status;
  }
  // An arrowhead block the builder has just created becomes the override now.
  for (int which = KcDbDimensionImp::kDimblk; which <= KcDbDimensionImp::kDimldrblk; ++which) {
    const auto arrow = static_cast<KcDbDimensionImp::ArrowBlock>(which);
    const CString name = m_pDimImp->pendingName(arrow);
    if (!name.IsEmpty()) {
      m_pDimImp->resolveArrowBlock(arrow, name.GetString());
    }
  }
  m_pDimImp->m_bSetUp = false;
  return Kcad::eOk;
}

// --- Variables by group code.

std::int32_t KcDbDimension::GetDimVarInt(int code) const {
  readCheck();
  return m_pDimImp->GetDimVarInt(code);
}

double KcDbDimension::GetDimVarDouble(int code) const {
  readCheck();
  return m_pDimImp->GetDimVarDouble(code);
}

CString KcDbDimension::GetDimVarString(int code) const {
  readCheck();
  return m_pDimImp->GetDimVarString(code);
}

KcDbObjectId KcDbDimension::GetDimVarObjectId(int code) const {
  readCheck();
  return m_pDimImp->GetDimVarObjectId(code);
}

void KcDbDimension::SetDimVarInt(int code, std::int32_t value) {
  dimWriteCheck();
  m_pDimImp->SetDimVarInt(code, value);
}

void KcDbDimension::SetDimVarDouble(int code, double value) {
  dimWriteCheck();
  m_pDimImp->SetDimVarDouble(code, value);
}

void KcDbDimension::SetDimVarString(int code, const XCHAR* value) {
  dimWriteCheck();
  m_pDimImp->SetDimVarString(code, value);
}

void KcDbDimension::SetDimVarObjectId(int code, const KcDbObjectId& value) {
  dimWriteCheck();
  m_pDimImp->SetDimVarObjectId(code, value);
}

// --- Variables by name.

#define KC_DIMENSION_FORWARD_NAMED(kind, name, Name, NAME, code, initial, since, seeded) \
  KC_DIMVAR_NAMED_##kind(                                                                \
      KC_DIMENSION_TYPE_##kind KcDbDimension::name() const {                             \
        readCheck();                                                                     \
        KC_DIMENSION_TYPE_##kind value{};                                                \
        getByCode(imp(), code, value);                                                   \
        return value;                                                                    \
      } Kcad::ErrorStatus KcDbDimension::set##Name(KC_DIMENSION_ARG_##kind v) {          \
        writeCheck(KvWrite::kUndoRedraw);                                                \
        setByCode(imp(), code, v);                                                       \
        return Kcad::eOk;                                                                \
      })
KC_DIMSTYLE_VARS(KC_DIMENSION_FORWARD_NAMED)
#undef KC_DIMENSION_FORWARD_NAMED

Kcad::ErrorStatus KcDbDimension::setDimpost(const XCHAR* v) {
  writeCheck(KvWrite::kUndoRedraw);
  imp()->SetDimVarString(3, v);
  return Kcad::eOk;
}

const XCHAR* KcDbDimension::dimpost() const {
  readCheck();
  m_pDimImp->m_postText = m_pDimImp->GetDimVarString(3);
  return m_pDimImp->m_postText.GetString();
}

const XCHAR* KcDbDimension::dimapost() const {
  readCheck();
  m_pDimImp->m_apostText = m_pDimImp->GetDimVarString(4);
  return m_pDimImp->m_apostText.GetString();
}

Kcad::ErrorStatus KcDbDimension::setDimapost(const XCHAR* v) {
  dimWriteCheck();
  m_pDimImp->SetDimVarString(4, v);
  return Kcad::eOk;
}

XCHAR KcDbDimension::dimdsep() const {
  readCheck();
  return static_cast<XCHAR>(m_pDimImp->GetDimVarInt(278));
}

Kcad::ErrorStatus KcDbDimension::setDimdsep(XCHAR v) {
  dimWriteCheck();
  m_pDimImp->SetDimVarInt(278, static_cast<std::int32_t>(v));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimension::setDimblk(const XCHAR* name) {
  dimWriteCheck();
  return m_pDimImp->resolveArrowBlock(KcDbDimensionImp::kDimblk, name);
}

Kcad::ErrorStatus KcDbDimension::setDimblk1(const XCHAR* name) {
  dimWriteCheck();
  return m_pDimImp->resolveArrowBlock(KcDbDimensionImp::kDimblk1, name);
}

Kcad::ErrorStatus KcDbDimension::setDimblk2(const XCHAR* name) {
  dimWriteCheck();
  return m_pDimImp->resolveArrowBlock(KcDbDimensionImp::kDimblk2, name);
}

Kcad::ErrorStatus KcDbDimension::setDimldrblk(const XCHAR* name) {
  dimWriteCheck();
  return m_pDimImp->resolveArrowBlock(KcDbDimensionImp::kDimldrblk, name);
}

CString KcDbDimension::getDimblk() const {
  readCheck();
  return m_pDimImp->pendingName(KcDbDimensionImp::kDimblk);
}

CString KcDbDimension::getDimblk1() const {
  readCheck();
  return m_pDimImp->pendingName(KcDbDimensionImp::kDimblk1);
}

CString KcDbDimension::getDimblk2() const {
  readCheck();
  return m_pDimImp->pendingName(KcDbDimensionImp::kDimblk2);
}

CString KcDbDimension::getDimldrblk() const {
  readCheck();
  return m_pDimImp->pendingName(KcDbDimensionImp::kDimldrblk);
}

// --- The auto-update guard.

KcDbDimensionImpTempDisabledAutoUpDimBlock::KcDbDimensionImpTempDisabledAutoUpDimBlock(KcDbDimension* dimension)
    : m_pDimension(dimension), m_bSaved(dimension->GetDimensionImp()->m_bAutoUpdate) {
  dimension->GetDimensionImp()->m_bAutoUpdate = false;
}

KcDbDimensionImpTempDisabledAutoUpDimBlock::~KcDbDimensionImpTempDisabledAutoUpDimBlock() {
  m_pDimension->GetDimensionImp()->m_bAutoUpdate = m_bSaved;
}
