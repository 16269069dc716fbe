// KcDbBlockTableRecord: the checked members of a block definition.
#include "drawing/database/KcDbBlockTableRecord.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KvStringBuffers.h"

// Puts the open-mode checks in front of a separately allocated implementation object that holds
// the block's data. Most members follow one path: assert read or write access, then forward to
// that object. The symbol table base class files its own part of the record before the block's
// part. Callers therefore open the record in the right mode first, and the implementation can be
// reached without repeating the check.
KCRX_DEFINE_MEMBERS(KcDbBlockTableRecord, KcDbSymbolTableRecord, KcRxFamily::create<KcDbBlockTableRecord>)

KcDbBlockTableRecord::KcDbBlockTableRecord() : m_pBlockImp(new KcDbBlockTableRecordImp(this)) {}

// The implementation object is created with the record and owned by it alone, so it lives exactly
// as long as the record.
KcDbBlockTableRecord::~KcDbBlockTableRecord() { delete m_pBlockImp; }

// For callers that don't need the new entity's id; it is received in a local and dropped.
Kcad::ErrorStatus KcDbBlockTableRecord::appendAcDbEntity(KcDbObject* entity) {
  KcDbObjectId id;
  return appendAcDbEntity(id, entity);
}

Kcad::ErrorStatus KcDbBlockTableRecord::appendAcDbEntity(KcDbObjectId& id, KcDbObject* entity) {
  // The record's own state is neither saved for undo nor marked as a graphics change.
  assertWriteEnabled(false, false);
  return m_pBlockImp->appendAcDbEntity(id, entity, nullptr);
}

Kcad::ErrorStatus KcDbBlockTableRecord::newIterator(KcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
  assertReadEnabled();
  return m_pBlockImp->newIterator(iterator, atBeginning, skipDeleted);
}

KcGePoint3d KcDbBlockTableRecord::origin() const {
  assertReadEnabled();
  return m_pBlockImp->origin();
}

Kcad::ErrorStatus KcDbBlockTableRecord::setOrigin(const KcGePoint3d& origin) {
  // The assertion must come before the change, so that any undo state it saves holds the old
  // origin. The other setters that assert keep the same order.
  assertWriteEnabled();
  m_pBlockImp->setOrigin(origin);
  return Kcad::eOk;
}

// Hands out a separate string made by kcutNewString, whose status is the result. Later changes to
// the record do not reach that string.
Kcad::ErrorStatus KcDbBlockTableRecord::comments(XCHAR*& text) const {
  assertReadEnabled();
  return Kv::kcutNewString(m_pBlockImp->comments().GetString(), text);
}

// Makes no copy: the pointer belongs to the record's string. The caller must not free it, nor keep
// it past a change such as setComments. The two pathName overloads differ in the same way.
Kcad::ErrorStatus KcDbBlockTableRecord::comments(const XCHAR*& text) const {
  assertReadEnabled();
  text = m_pBlockImp->comments().GetString();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockTableRecord::setComments(const XCHAR* text) {
  assertWriteEnabled();
  m_pBlockImp->setComments(text);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockTableRecord::pathName(XCHAR*& text) const {
  assertReadEnabled();
  return Kv::kcutNewString(m_pBlockImp->pathName().GetString(), text);
}

Kcad::ErrorStatus KcDbBlockTableRecord::pathName(const XCHAR*& text) const {
  assertReadEnabled();
  text = m_pBlockImp->pathName().GetString();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockTableRecord::setPathName(const XCHAR* text) {
  assertWriteEnabled();
  m_pBlockImp->setPathName(text);
  return Kcad::eOk;
}

bool KcDbBlockTableRecord::hasPreviewIcon() const {
  assertReadEnabled();
  return m_pBlockImp->hasPreviewIcon();
}

// The status is eOk whether or not an icon is stored, so ask hasPreviewIcon to tell the cases
// apart.
Kcad::ErrorStatus KcDbBlockTableRecord::getPreviewIcon(KcArray<std::uint8_t>& icon) const {
  assertReadEnabled();
  m_pBlockImp->getPreviewIcon(icon);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockTableRecord::setPreviewIcon(const KcArray<std::uint8_t>& icon) {
  assertWriteEnabled();
  m_pBlockImp->setPreviewIcon(icon);
  return Kcad::eOk;
}

bool KcDbBlockTableRecord::isFromExternalReference() const {
  assertReadEnabled();
  return m_pBlockImp->isFromExternalReference();
}

bool KcDbBlockTableRecord::isFromOverlayReference() const {
  assertReadEnabled();
  return m_pBlockImp->isFromOverlayReference();
}

bool KcDbBlockTableRecord::isUnloaded() const {
  assertReadEnabled();
  return m_pBlockImp->isUnloaded();
}

void KcDbBlockTableRecord::setIsUnloaded(bool on) {
  assertWriteEnabled();
  m_pBlockImp->setIsUnloaded(on);
}

bool KcDbBlockTableRecord::explodable() const {
  assertReadEnabled();
  return m_pBlockImp->explodable();
}

Kcad::ErrorStatus KcDbBlockTableRecord::setExplodable(bool on) {
  assertWriteEnabled();
  m_pBlockImp->setExplodable(on);
  return Kcad::eOk;
}

// Neither this getter nor its setter asserts an open mode, unlike the property pairs around them.
// The flag can be used on a record that is not open, and setting it does not pass through the undo
// handling of assertWriteEnabled.
bool KcDbBlockTableRecord::isInstanceworldDraw() const { return m_pBlockImp->isInstanceworldDraw(); }

void KcDbBlockTableRecord::setIsInstanceworldDraw(bool on) { m_pBlockImp->setIsInstanceworldDraw(on); }

std::int32_t KcDbBlockTableRecord::blockInsertUnits() const {
  assertReadEnabled();
  return m_pBlockImp->blockInsertUnits();
}

Kcad::ErrorStatus KcDbBlockTableRecord::setBlockInsertUnits(std::int32_t units) {
  assertWriteEnabled();
  m_pBlockImp->setBlockInsertUnits(units);
  return Kcad::eOk;
}

KcDbBlockTableRecord::BlockScaling KcDbBlockTableRecord::blockScaling() const {
  assertReadEnabled();
  // The cast does no range check: a stored value outside the enumeration is returned as it is.
  return static_cast<BlockScaling>(m_pBlockImp->blockScaling());
}

Kcad::ErrorStatus KcDbBlockTableRecord::setBlockScaling(BlockScaling scaling) {
  assertWriteEnabled();
  m_pBlockImp->setBlockScaling(scaling);
  return Kcad::eOk;
}

bool KcDbBlockTableRecord::isAnonymous() const {
  assertReadEnabled();
  return m_pBlockImp->isAnonymous();
}

bool KcDbBlockTableRecord::isLayout() const {
  assertReadEnabled();
  return m_pBlockImp->isLayout();
}

KcDbObjectId KcDbBlockTableRecord::getLayoutId() const {
  assertReadEnabled();
  return m_pBlockImp->getLayoutId();
}

Kcad::ErrorStatus KcDbBlockTableRecord::setLayoutId(const KcDbObjectId& id) {
  assertWriteEnabled();
  // The implementation's own status is returned here, so unlike the plain setters this call can
  // fail after the write check has passed.
  return m_pBlockImp->setLayoutId(id);
}

Kcad::ErrorStatus KcDbBlockTableRecord::getBlockReferenceIds(KcArray<KcDbObjectId>& ids) const {
  assertReadEnabled();
  return m_pBlockImp->getBlockReferenceIds(ids);
}

bool KcDbBlockTableRecord::hasAttributeDefinitions() const {
  assertReadEnabled();
  return m_pBlockImp->hasAttributeDefinitions();
}

// The base part is read first because the filer is sequential and dwgOutFields writes in that
// order; swapping the two calls on one side only would make each part read the other's data. When
// the base fails, the block part is not touched and the base's status is returned.
Kcad::ErrorStatus KcDbBlockTableRecord::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pBlockImp->dwgInFields(filer);
  return Kcad::eOk;
}

// Any change to the order or content written here needs the same change in dwgInFields. A base
// failure stops the writing before the block's fields.
Kcad::ErrorStatus KcDbBlockTableRecord::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pBlockImp->dwgOutFields(filer);
  return Kcad::eOk;
}
