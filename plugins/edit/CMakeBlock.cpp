// The block builder. Nothing is lost on the way: each source is erased only after its copy is in the
// block (and, when it is converted, after the reference that replaces it is in the current space), and a
// redefinition erases the old contents only once the new ones are in. When nothing can be copied the
// drawing stays as it was.
#include "plugins/edit/CMakeBlock.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbObjectIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include <memory>

namespace {

//! The ids of the record's entities, erased ones left out.
std::vector<KcDbObjectId> EntityIds(const KcDbBlockTableRecord* record) {
  // A snapshot, so that callers may append to the record or erase its entities afterwards. A
  // failed iterator gives the same empty list as an empty record.
  std::vector<KcDbObjectId> ids;
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (record->newIterator(walk, true, true) != Kcad::eOk || walk == nullptr) {
    return ids;
  }
  for (; !walk->done(); walk->step(true, true)) {
    KcDbObjectId id;
    if (walk->getEntityId(id) == Kcad::eOk) {
      ids.push_back(id);
    }
  }
  delete walk;
  return ids;
}

// Entities that cannot be opened for write are passed over without a report. Each one is closed at
// the end of its turn.
void EraseAll(const std::vector<KcDbObjectId>& ids) {
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->erase();
    }
  }
}

//! A copy of the reference appended to `record`, with a copy of each of its attributes. (The drawing
//! library's deep clone puts a copy in the database without entering it in the record's list.)
bool CopyReference(const KcDbBlockReference* source, KcDbBlockTableRecord* record) {
  auto copy = std::make_unique<KcDbBlockReference>(source->position(), source->blockTableRecord());
  copy->setPropertiesFrom(source);
  copy->setNormal(source->normal());
  copy->setScaleFactors(source->scaleFactors());
  copy->setRotation(source->rotation());
  // A refused copy is still held by the unique_ptr and is deleted on return.
  if (record->appendAcDbEntity(copy.get()) != Kcad::eOk) {
    return false;
  }
  KcDbBlockReference* added = copy.release();
  std::unique_ptr<KcDbObjectIterator> attributes(source->attributeIterator());
  // The iterator may be null, hence the test ahead of done().
  for (; attributes != nullptr && !attributes->done(); attributes->step()) {
    KcDbAttribute* attribute = nullptr;
    if (kcdbOpenObject(attribute, attributes->objectId(), KcDb::kForRead) != Kcad::eOk) {
      continue;
    }
    // The clone stands on its own, so the source attribute can be closed before the clone is
    // appended.
    KcRxObject* made = attribute->clone();
    attribute->close();
    KcDbAttribute* twin = KcDbAttribute::cast(made);
    // An attribute that cannot be cloned or appended is dropped, but the reference copy still
    // counts as made. `made` is deleted because `twin` may be null.
    if (twin == nullptr || added->appendAttribute(twin) != Kcad::eOk) {
      delete made;
      continue;
    }
    twin->close();
  }
  added->close();
  return true;
}

//! A copy of `source` appended to `record`: a block reference with its attributes, anything else on
//! its own. False when no copy went in.
bool CopyEntity(const KcDbEntity* source, KcDbBlockTableRecord* record) {
  // Compares the exact class, so a class derived from the block reference takes the clone path
  // below and keeps its own type.
  if (source->isA() == KcDbBlockReference::desc()) {
    return CopyReference(static_cast<const KcDbBlockReference*>(source), record);
  }
  KcRxObject* copy = source->clone();
  KcDbEntity* entity = KcDbEntity::cast(copy);
  if (entity == nullptr) {
    // `entity` is null here, so the clone is freed through the pointer it came in; a null clone
    // does no harm.
    delete copy;
    return false;
  }
  if (KcDbDimension* dimension = KcDbDimension::cast(entity)) {
    dimension->SetUpDimBlock(true);
  }
  // Ownership passes to the database only on success; until then a failed copy has to be deleted
  // here.
  if (record->appendAcDbEntity(entity) != Kcad::eOk) {
    delete entity;
    return false;
  }
  entity->close();
  return true;
}

}  // namespace

CMakeBlock::CMakeBlock(const CString& name, const CString& description, int mode, const KcGePoint3d& basePoint,
                       const KcArray<KcDbObjectId>& ids)
    : m_name(name), m_description(description), m_mode(mode), m_basePoint(basePoint), m_ids(ids) {}

CMakeBlock::~CMakeBlock() = default;

// The order protects the drawing: check for cycles, open the record, list its old contents, copy,
// erase the old, place the reference, and erase the sources last.
bool CMakeBlock::makeBlock() {
  // Tested before the record is opened or added, so a refusal leaves no empty block behind.
  if (isCircularReference()) {
    CString text;
    text.Format(u"块名 \"%s\" 被循环引用，\n创建块出错!", m_name.GetString());
    Tarvo::KvMessageBox(text, 0, nullptr);
    return false;
  }
  bool created = false, revived = false;
  KcDbBlockTableRecord* record = openOrAddRecord(created, revived);
  if (record == nullptr) {
    return false;
  }
  // Has to be listed before copyInto appends to the same record. With 3 old entities and 2 copies,
  // `old` holds 3 ids and erasing them leaves the 2 copies; listed later, it would take the copies
  // as well.
  const std::vector<KcDbObjectId> old = created ? std::vector<KcDbObjectId>() : EntityIds(record);
  // These are the ids of the sources that were copied, not of the copies.
  const std::vector<KcDbObjectId> copied = copyInto(record);
  if (copied.empty()) {
    // Nothing could be copied: a new or revived record goes again, a redefined one keeps its contents.
    if (created || revived) {
      record->erase();
    }
    record->close();
    return false;
  }
  EraseAll(old);
  record->setComments(m_description.GetString());
  record->setOrigin(m_basePoint);
  const KcDbObjectId recordId = record->objectId();
  record->close();

  KcDbObjectId referenceId;
  // Placing is tried in convert mode only, and a failure returns before the sources are erased. In
  // the other modes referenceId stays null and excludes nothing from the redraw.
  if (m_mode == kConvert && !placeReference(recordId, referenceId)) {
    return false;
  }
  if (m_mode == kConvert || m_mode == kDelete) {
    // Only sources with a copy in the block are erased; a chosen entity that could not be copied
    // stays in the drawing.
    EraseAll(copied);
  }
  // A new block can have no reference but the one just placed, so there is nothing to redraw. A
  // revived record is not `created` and does go through the redraw.
  return created || redrawReferences(recordId, referenceId);
}

// The record comes back open for write and the caller must close it. At most one of the two flags
// is set; neither is set for a plain redefinition.
KcDbBlockTableRecord* CMakeBlock::openOrAddRecord(bool& created, bool& revived) const {
  created = revived = false;
  KcDbDatabase* database = Kv::kcdbCurDwg();
  if (database == nullptr) {
    return nullptr;
  }
  KcDbBlockTable* table = nullptr;
  if (database->getSymbolTable(table, KcDb::kForRead) != Kcad::eOk) {
    return nullptr;
  }
  KcDbBlockTableRecord* record = nullptr;
  // The last argument lets an erased record of this name be found too, so that it is brought back
  // instead of a second one being added.
  if (table->getAt(m_name.GetString(), record, KcDb::kForWrite, true) == Kcad::eOk && record != nullptr) {
    table->close();
    if (record->isErased()) {
      revived = record->erase(false) == Kcad::eOk;
    }
    return record;
  }
  auto fresh = std::make_unique<KcDbBlockTableRecord>();
  fresh->setName(m_name.GetString());
  // The table was opened for read and is raised to write only when a record must be added. If
  // either step fails, the unique_ptr deletes the new record.
  if (table->upgradeOpen() != Kcad::eOk || table->add(fresh.get()) != Kcad::eOk) {
    table->close();
    return nullptr;
  }
  table->close();
  created = true;
  // The table has accepted the record, so it must not be deleted here; it is handed on still open.
  return fresh.release();
}

// Sources that cannot be opened or copied are skipped, so the result may be shorter than m_ids.
// Its order is that of the selection.
std::vector<KcDbObjectId> CMakeBlock::copyInto(KcDbBlockTableRecord* record) const {
  std::vector<KcDbObjectId> copied;
  for (int i = 0; i < m_ids.length(); ++i) {
    KcDbEntity* source = nullptr;
    if (kcdbOpenObject(source, m_ids[i], KcDb::kForRead) != Kcad::eOk) {
      continue;
    }
    if (CopyEntity(source, record)) {
      copied.push_back(m_ids[i]);
    }
    // Closed before the next source, as makeBlock may later need to open it for write to erase it.
    source->close();
  }
  return copied;
}

bool CMakeBlock::placeReference(const KcDbObjectId& recordId, KcDbObjectId& referenceId) const {
  // The record's origin is this same base point, so the geometry stays where it was. With base
  // (10, 5), a point copied at (12, 5) lies 2 from the origin and shows again at 10 + 2 = 12.
  auto* reference = new KcDbBlockReference(m_basePoint, recordId);
  if (KvxDbgUtils::addToCurrentSpace(reference) != 0) {
    delete reference;
    Kv::kcutPrompt(u"\n块参照无法加入当前空间, 所选对象保持不变.");
    return false;
  }
  reference->createAttribute();
  referenceId = reference->objectId();
  reference->close();
  return true;
}

// Looks at references lying directly in the current space; those nested in other blocks or lying
// in other spaces are not visited.
bool CMakeBlock::redrawReferences(const KcDbObjectId& recordId, const KcDbObjectId& except) const {
  KcDbDatabase* database = Kv::kcdbCurDwg();
  if (database == nullptr) {
    return false;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->currentSpaceId(), KcDb::kForRead);
  if (space.openStatus() != Kcad::eOk) {
    return false;
  }
  for (const KcDbObjectId& id : EntityIds(space.object())) {
    // The reference placed by a conversion already shows the new contents. In other modes `except`
    // is null.
    if (id == except) {
      continue;
    }
    KcDbBlockReference* reference = nullptr;
    if (kcdbOpenObject(reference, id, KcDb::kForRead) != Kcad::eOk) {
      continue;
    }
    if (reference->blockTableRecord() == recordId && reference->upgradeOpen() == Kcad::eOk) {
      reference->assertWriteEnabled(true, true, true);
    }
    reference->close();
  }
  return true;
}

bool CMakeBlock::isCircularReference() const {
  // Shared by the whole selection, so a block used by many chosen references is searched once.
  std::set<KcDbObjectId> visited;
  for (int i = 0; i < m_ids.length(); ++i) {
    if (referencesBlock(m_ids[i], visited)) {
      return true;
    }
  }
  return false;
}

// Follows a reference to its block, compares the name, then searches that block's own entities
// through recordReferencesBlock, which calls back here. Defining A from a reference to B is
// refused when B holds a reference to A.
bool CMakeBlock::referencesBlock(const KcDbObjectId& id, std::set<KcDbObjectId>& visited) const {
  KcDbObjectId recordId;
  {
    // The inner braces end this read once the record id is known, before the record itself is
    // read.
    KcDbDirectRead read(id);
    const KcDbBlockReference* reference = KcDbBlockReference::cast(read.GetObjectW());
    if (reference == nullptr) {
      return false;
    }
    recordId = reference->blockTableRecord();
  }
  // A record seen before needs no second look: a match would have ended the search, and one still
  // being searched further up is covered there. This also ends the recursion when blocks refer to
  // each other.
  if (recordId.isNull() || !visited.insert(recordId).second) {
    return false;
  }
  KcDbDirectRead read(recordId);
  const KcDbBlockTableRecord* record = KcDbBlockTableRecord::cast(read.GetObjectW());
  if (record == nullptr) {
    return false;
  }
  CString name;
  record->getNameEx(name);
  // Case is ignored, so "Door" and "DOOR" count as the same block. The contents are searched only
  // when the name differs.
  return name.CompareNoCase(m_name) == 0 || recordReferencesBlock(record, visited);
}

bool CMakeBlock::recordReferencesBlock(const KcDbBlockTableRecord* record, std::set<KcDbObjectId>& visited) const {
  for (const KcDbObjectId& id : EntityIds(record)) {
    if (referencesBlock(id, visited)) {
      return true;
    }
  }
  return false;
}

CMakeBlockPrvviewEntity::~CMakeBlockPrvviewEntity() = default;

// Draws the chosen entities themselves, without copies. Ids that cannot be opened are left out,
// and the result is true even when nothing was drawn.
bool CMakeBlockPrvviewEntity::worldDraw(KcGiWorldDraw* worldDraw) {
  for (int i = 0; i < m_ids.length(); ++i) {
    KcDbEntity* entity = nullptr;
    if (kcdbOpenObject(entity, m_ids[i], KcDb::kForRead) == Kcad::eOk) {
      entity->worldDraw(worldDraw);
      entity->close();
    }
  }
  return true;
}

Kcad::ErrorStatus CMakeBlockPrvviewEntity::getGeomExtents(KcDbExtents& extents) const {
  bool any = false;
  for (int i = 0; i < m_ids.length(); ++i) {
    KcDbEntity* entity = nullptr;
    if (kcdbOpenObject(entity, m_ids[i], KcDb::kForRead) != Kcad::eOk) {
      continue;
    }
    KcDbExtents one;
    if (entity->getGeomExtents(one) == Kcad::eOk) {
      // The first box replaces whatever the caller's extents held; later ones enlarge it. Boxes
      // (0,0)-(2,1) and (5,5)-(6,8) give (0,0)-(6,8).
      if (any) {
        extents.addExt(one);
      } else {
        extents = one;
        any = true;
      }
    }
    entity->close();
  }
  // Without a single readable box the caller's extents are left unchanged and the status says so.
  return any ? Kcad::eOk : Kcad::eNothingDone;
}
