// Reading the container's drawing into a database: make or find every object, add it where its
// owner keeps it, then read every record with ids of this database.
#include "kvfile/KvgDatabaseReader.h"

#include "kvfile/KvgKeptObjects.h"
#include "kvfile/KvgRecordCodec.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbHandleGuards.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdListIterator.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvResultList.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// An entry that has an object in the database. `entry` points into the drawing's object list, so
// that list must stay unchanged as long as the Reader is in use.
struct Placed {
  const Kvg::ObjectEntry* entry = nullptr;
  KcDbObjectId id;
};

//! The draw order an entity's side record holds (after its extension dictionary).
std::int32_t drawOrderOf(const Kvg::ObjectEntry& entry) {
  resbuf* chain = nullptr;
  // Ids do not matter for the order, and most objects may not exist yet, so every handle is turned
  // into a null id. A side record that cannot be decoded gives order 0.
  if (!KvgRecordCodec::decode(
          entry.side, [](const KcDbHandle&) { return KcDbObjectId(); }, chain)) {
    return 0;
  }
  KcDbDwgFiler side(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  side.imp()->attachChain(chain);
  KcDbHardOwnershipId dictionary;
  // Read only to step over it: the filer hands out values in sequence, and the order comes second.
  side.readHardOwnershipId(&dictionary);
  std::int32_t order = 0;
  side.readInt32(&order);
  return order;
}

// Fills a database from a drawing in two passes. The first gives every entry an object under the
// file's handle, found, renumbered or created, and notes it in m_placed; entries whose class
// cannot be created go to m_kept. The second reads the records, when every handle that has an
// object can be resolved, whatever the order in the file. What depends on all objects being there,
// such as attributes, leftover defaults and variables, follows at the end. One Reader serves one
// run() on one database.
class Reader {
 public:
  // The database is used at once to get its handle table, so it must not be null.
  Reader(const Kvg::Drawing& drawing, KcDbDatabase* database)
      : m_drawing(drawing), m_database(database), m_handles(database->GetImp()->GetKcDbHandleTable()) {}

  Kvg::Result run();

 private:
  // Translates a handle of the file into an id of this database. place() takes a null result to
  // mean that no object has this handle yet.
  KcDbObjectId idOf(const KcDbHandle& handle) const {
    return handle.isNull() ? KcDbObjectId() : m_handles->getObjectId(handle);
  }
  // The returned function refers to this Reader and must not outlive it.
  KvgRecordCodec::HandleToId resolver() const {
    return [this](const KcDbHandle& handle) { return idOf(handle); };
  }
  // Stands in for resolver() while the referenced objects may still be missing; the references are
  // read again in fill().
  static KcDbObjectId noIds(const KcDbHandle&) { return KcDbObjectId(); }

  Kvg::Result place(const Kvg::ObjectEntry& entry);
  Kvg::Result reuse(const Kvg::ObjectEntry& entry, const KcDbObjectId& existing);
  Kvg::Result add(const Kvg::ObjectEntry& entry, KcDbObject* object);
  Kvg::Result addRecord(const Kvg::ObjectEntry& entry, KcDbObject* object);
  KcDbObjectId heldRecord(const Kvg::ObjectEntry& entry, KcDbObject* object);
  Kvg::Result addEntity(const Kvg::ObjectEntry& entry, KcDbObject* object);
  Kvg::Result fill(const Placed& placed);
  void fillSide(const Placed& placed, KcDbObject* object);
  void attachAttributes();
  void eraseDefaultsLeftOut();
  void setVariables();
  void setSummary();
  void closeBlock();
  bool readRecord(const KvgBuffer& bytes, std::uint8_t type, const KvgRecordCodec::HandleToId& ids,
                  KcDbObject* object) const;

  // Held by reference, not copied, so the caller's drawing must outlive the Reader.
  const Kvg::Drawing& m_drawing;
  KcDbDatabase* m_database;
  KcDbHandleTable* m_handles;
  // In file order. This list also decides what eraseDefaultsLeftOut() spares, so an object missing
  // from it is erased.
  std::vector<Placed> m_placed;
  // Copies of the entries for which no object could be made; run() hands them to KvgKeptObjects
  // instead of failing.
  std::vector<Kvg::ObjectEntry> m_kept;
  // The attributes of each block reference, gathered by fillSide() and appended by
  // attachAttributes() once all records are read.
  std::map<KcDbObjectId, std::vector<KcDbObjectId>> m_attributes;
  //! The block record entities are being appended to, kept open across one block's run.
  KcDbBlockTableRecord* m_block = nullptr;
  // The id that belongs to m_block; both are set and reset together.
  KcDbObjectId m_blockId;
};

// Decodes one record and lets the object read itself from it. The filer type comes from the entry,
// but the version is the drawing's, so that an object written by an earlier version reads its
// fields as they were then.
bool Reader::readRecord(const KvgBuffer& bytes, std::uint8_t type, const KvgRecordCodec::HandleToId& ids,
                        KcDbObject* object) const {
  resbuf* chain = nullptr;
  if (!KvgRecordCodec::decode(bytes, ids, chain)) {
    return false;
  }
  KcDbDwgFiler filer(static_cast<KcDb::FilerType>(type),
                     static_cast<KcDb::KcDbKvEntityVersion>(m_drawing.recordVersion));
  filer.imp()->attachChain(chain);
  return object->dwgIn(&filer) == Kcad::eOk;
}

// May be called with no block open. The id is reset too, so that the next entity of the same block
// opens the record again instead of using a closed one.
void Reader::closeBlock() {
  if (m_block) {
    m_block->close();
  }
  m_block = nullptr;
  m_blockId = KcDbObjectId();
}

Kvg::Result Reader::reuse(const Kvg::ObjectEntry& entry, const KcDbObjectId& existing) {
  KcDbObjectPointer<KcDbObject> object(existing, KcDb::kForRead, true);
  // The class must be the same, since fill() will read the entry's record into this object and
  // another class would take the fields for something else.
  if (object.openStatus() != Kcad::eOk || entry.className != object->isA()->name()) {
    return Kvg::kConflict;
  }
  // Nothing is changed yet; the object gets its contents in fill() like a newly made one.
  m_placed.push_back({&entry, existing});
  return Kvg::Result(0);
}

// Adds a new record to the symbol table that owns it. The table must already be in the database,
// either from the start or through an earlier entry.
Kvg::Result Reader::addRecord(const Kvg::ObjectEntry& entry, KcDbObject* object) {
  KcDbObjectPointer<KcDbSymbolTable> table(idOf(entry.owner), KcDb::kForWrite);
  auto* record = KcDbSymbolTableRecord::cast(object);
  // The table indexes its records by name: the record's own fields first, its references later.
  if (table.openStatus() != Kcad::eOk || !record || !readRecord(entry.record, entry.filerType, noIds, object)) {
    return Kvg::kDamaged;
  }
  // Must be in scope while the table adds the record, because it carries the file's handle for it.
  CSetObjectFixHandle fixed(object, entry.handle, m_database->GetImp());
  return table->add(record) == Kcad::eOk ? Kvg::Result(0) : Kvg::kDamaged;
}

//! The record of the entry's name that the new drawing holds already under another handle (its model and
//! paper space, which a read through the bridge gives the file's handles); null when there is none.
KcDbObjectId Reader::heldRecord(const Kvg::ObjectEntry& entry, KcDbObject* object) {
  KcDbObjectPointer<KcDbSymbolTable> table(idOf(entry.owner), KcDb::kForRead);
  auto* record = KcDbSymbolTableRecord::cast(object);
  const XCHAR* name = nullptr;
  KcDbObjectId held;
  // To learn the name, the record is read into `object` as a side effect. If no record of that
  // name is held, addRecord() reads the same fields into it again. A failure here also gives a
  // null id, and addRecord() then meets the same fault and reports it.
  if (table.openStatus() != Kcad::eOk || !record || !readRecord(entry.record, entry.filerType, noIds, object) ||
      record->getName(name) != Kcad::eOk || !name || table->getAt(name, held) != Kcad::eOk) {
    return KcDbObjectId();
  }
  return held;
}

// Appends an entity to its block. As long as the owner stays the same the block record stays open,
// so 1000 entities in a row from one block open it once; a change of owner closes it and opens the
// next.
Kvg::Result Reader::addEntity(const Kvg::ObjectEntry& entry, KcDbObject* object) {
  const KcDbObjectId owner = idOf(entry.owner);
  if (owner != m_blockId) {
    // Also clears m_block, so a failure below does not leave the former block behind as the
    // current one.
    closeBlock();
    KcDbObject* opened = nullptr;
    if (KvIdList::openObject(owner, opened, KcDb::kForWrite, false) != Kcad::eOk) {
      return Kvg::kDamaged;
    }
    m_block = KcDbBlockTableRecord::cast(opened);
    if (!m_block) {
      // m_block is null here, so closeBlock() could not close this object; it has to be done on
      // the spot.
      opened->close();
      return Kvg::kDamaged;
    }
    m_blockId = owner;
  }
  CSetObjectFixHandle fixed(object, entry.handle, m_database->GetImp());
  KcDbObjectId id;
  return m_block->appendAcDbEntity(id, object) == Kcad::eOk ? Kvg::Result(0) : Kvg::kDamaged;
}

// Puts a new object where its container says and settles who owns it. On return the caller must
// not touch `object` any more: it has been either deleted or closed.
Kvg::Result Reader::add(const Kvg::ObjectEntry& entry, KcDbObject* object) {
  Kvg::Result result = Kvg::Result(0);
  if (entry.container == Kvg::kTableRecord) {
    result = addRecord(entry, object);
  } else if (entry.container == Kvg::kBlockEntity) {
    result = addEntity(entry, object);
  } else {
    KcDbObjectId id;
    KcDbHandle handle = entry.handle;
    // Its owner may come later in the file: the owner is set when the records are read.
    if (m_database->GetImp()->addKcDbObject(id, object, &handle, false) != Kcad::eOk || handle != entry.handle) {
      result = Kvg::kConflict;
    }
  }
  // A null id means that nothing took the object, so it still belongs to this method and is
  // deleted. With an id it belongs to the database and is only closed, even if the result is an
  // error.
  if (object->objectId().isNull()) {
    delete object;
    return result == 0 ? Kvg::kDamaged : result;
  }
  const KcDbObjectId id = object->objectId();
  object->close();
  if (result == 0) {
    m_placed.push_back({&entry, id});
  }
  return result;
}

// First pass for one entry. An object that has the handle already is reused, an entry whose class
// cannot be created is kept aside, a table record whose name is already held takes over that
// record, and everything else is added as new.
Kvg::Result Reader::place(const Kvg::ObjectEntry& entry) {
  const KcDbObjectId existing = idOf(entry.handle);
  if (!existing.isNull()) {
    return reuse(entry, existing);
  }
  KcRxClass* cls = ArxData::current()->classHierarchy()->findByName(CString(entry.className.c_str()));
  // `made` stays null for an unknown class or one that cannot create objects. An object that is no
  // KcDbObject is deleted below, and its entry is kept too.
  KcRxObject* made = cls ? cls->create() : nullptr;
  KcDbObject* object = made ? KcDbObject::cast(made) : nullptr;
  if (!object) {
    delete made;
    m_kept.push_back(entry);
    return Kvg::Result(0);
  }
  if (entry.container == Kvg::kTableRecord) {
    // The held record takes the file's handle and is filled from the entry like any other reused one.
    if (const KcDbObjectId held = heldRecord(entry, object); !held.isNull()) {
      // The new object served only to find the name. moveTo() then puts the held record under the
      // entry's handle, so the references in other records lead to it; if that fails, the file and
      // the database do not fit together.
      delete object;
      return m_handles && m_handles->moveTo(held, entry.handle) ? reuse(entry, held) : Kvg::kConflict;
    }
  }
  if (entry.container == Kvg::kBlockEntity) {
    // Only entities can be appended to a block, so any other class in this container means a
    // damaged file.
    KcDbEntity* entity = KcDbEntity::cast(object);
    if (!entity) {
      delete object;
      return Kvg::kDamaged;
    }
    // The block takes the entity's own order (and counts on from the largest).
    entity->setDrawOrder(drawOrderOf(entry));
  }
  return add(entry, object);
}

// Reads what an object keeps beside its own record. The values come in a fixed sequence: extension
// dictionary, draw order for an entity, block for a dimension, count and ids of attributes for a
// block reference. Each must be read even if unused, or the following ones would be taken from the
// wrong place. A side record that cannot be decoded is passed over without failing the read.
void Reader::fillSide(const Placed& placed, KcDbObject* object) {
  resbuf* chain = nullptr;
  if (!KvgRecordCodec::decode(placed.entry->side, resolver(), chain)) {
    return;
  }
  KcDbDwgFiler side(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  side.imp()->attachChain(chain);
  KcDbHardOwnershipId dictionary;
  side.readHardOwnershipId(&dictionary);
  object->GetImp()->setExtensionDictionary(dictionary);
  if (KcDbEntity* entity = KcDbEntity::cast(object)) {
    std::int32_t order = 0;
    side.readInt32(&order);
    if (placed.entry->container != Kvg::kBlockEntity) {
      entity->setDrawOrder(order);  // a block's entity took it before it was appended
    }
  }
  if (KcDbDimension* dimension = KcDbDimension::cast(object)) {
    KcDbHardPointerId block;
    side.readHardPointerId(&block);
    dimension->setDimBlockId(block);
  }
  if (KcDbBlockReference::cast(object)) {
    std::int32_t count = 0;
    side.readInt32(&count);
    // Only collected here: the attributes may come later in m_placed and not have been read yet.
    std::vector<KcDbObjectId>& attributes = m_attributes[placed.id];
    for (std::int32_t i = 0; i < count && i < side.tell(); ++i) {
      KcDbHardOwnershipId id;
      side.readHardOwnershipId(&id);
      // An attribute that has no object in this database, for example because its entry was kept
      // aside, is left out.
      if (!id.isNull()) {
        attributes.push_back(id);
      }
    }
  }
}

// Second pass for one entry. Unlike in the first pass, handles now resolve to real ids, so the
// record is read in full, with its references.
Kvg::Result Reader::fill(const Placed& placed) {
  KcDbObjectPointer<KcDbObject> object(placed.id, KcDb::kForWrite, true);
  if (object.openStatus() != Kcad::eOk) {
    return Kvg::kDamaged;
  }
  if (!readRecord(placed.entry->record, placed.entry->filerType, resolver(), object.object())) {
    return Kvg::kDamaged;
  }
  fillSide(placed, object.object());
  // Table records and block entities belong to the table or block that holds them. Other objects
  // were added without an owner and get it here, after their record was read, when the owner
  // exists wherever it stood in the file.
  if (placed.entry->container == Kvg::kInDatabase) {
    object->setOwnerId(idOf(placed.entry->owner));
  }
  return Kvg::Result(0);
}

// Runs after every fill(), so that reference and attributes have their contents before they are
// joined. A reference or attribute that cannot be opened is skipped, and the read goes on.
void Reader::attachAttributes() {
  for (const auto& [referenceId, attributes] : m_attributes) {
    KcDbObjectPointer<KcDbBlockReference> reference(referenceId, KcDb::kForWrite);
    if (reference.openStatus() != Kcad::eOk) {
      continue;
    }
    for (const KcDbObjectId& id : attributes) {
      KcDbObjectPointer<KcDbAttribute> attribute(id, KcDb::kForWrite);
      if (attribute.openStatus() == Kcad::eOk) {
        reference->appendAttribute(attribute.object());
      }
    }
  }
}

// Removes what the database held before the read and the file does not have. If it held A, B and C
// and the file placed A and C, B is erased.
void Reader::eraseDefaultsLeftOut() {
  std::set<KcDbObjectId> held;
  for (const Placed& placed : m_placed) {
    held.insert(placed.id);
  }
  // The ids are gathered first and erased in a second loop, so that the list does not change while
  // the iterator walks over it.
  std::vector<KcDbObjectId> leftOut;
  std::unique_ptr<KvIdListIterator> it(KvIdList::newIterator(m_database->GetImp()->GetIdList()));
  for (it->start(true, true); !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    if (it->objectId(id) && !held.contains(id)) {
      leftOut.push_back(id);
    }
  }
  for (const KcDbObjectId& id : leftOut) {
    KcDbObjectPointer<KcDbObject> object(id, KcDb::kForWrite);
    // An object that cannot be opened for writing stays as it is.
    if (object.openStatus() == Kcad::eOk) {
      object->erase(true);
    }
  }
}

// Sets the extra data chain first, then the fields. It runs after all objects are placed, since
// both may hold handles that need an id. If the chain cannot be decoded, the fields are not read
// either, and the read as a whole still succeeds.
void Reader::setVariables() {
  KvDabebaseSystemVariable* variables = m_database->GetImp()->SysVar();
  resbuf* chain = nullptr;
  if (!variables || !KvgRecordCodec::decode(m_drawing.variableChain, resolver(), chain)) {
    return;
  }
  variables->SetInnerExData(chain);
  // This chain goes to no filer, so it is released here; the pointer is then reset for the second
  // decode.
  Kv::kcutRelRb(chain);
  chain = nullptr;
  if (KvgRecordCodec::decode(m_drawing.variables, resolver(), chain)) {
    KcDbDwgFiler filer(KcDb::kFileFiler, static_cast<KcDb::KcDbKvEntityVersion>(m_drawing.recordVersion));
    filer.imp()->attachChain(chain);
    variables->dwgInFields(&filer);
  }
}

void Reader::setSummary() {
  KcDbDatabaseImp* imp = m_database->GetImp();
  const std::vector<std::u16string>& texts = m_drawing.summary;
  // Texts the file does not have are set as empty, so values the database had before do not
  // remain.
  auto text = [&texts](std::size_t i) { return i < texts.size() ? texts[i].c_str() : u""; };
  imp->setTitle(text(0));
  imp->setSubject(text(1));
  imp->setAuthor(text(2));
  imp->setKeywords(text(3));
  imp->setComments(text(4));
  KcDbDatabaseImp::SummaryInfo pairs;
  // From the sixth text on they are name and value in turn. With 9 texts the pairs are 5-6 and
  // 7-8; with 8 only 5-6 is taken and the last text, which has no partner, is dropped.
  for (std::size_t i = 5; i + 1 < texts.size(); i += 2) {
    pairs.emplace_back(CString(texts[i].c_str()), CString(texts[i + 1].c_str()));
  }
  imp->setCustomSummaryInfo(pairs);
}

// Runs both passes and then the steps that need all objects. It stops at the first error and does
// not undo what was already placed, which is why check() has to come first.
Kvg::Result Reader::run() {
  for (const Kvg::ObjectEntry& entry : m_drawing.objects) {
    const Kvg::Result result = place(entry);
    if (result != 0) {
      // A block may still be open for writing when an entry fails, and it would stay open after
      // the return.
      closeBlock();
      return result;
    }
  }
  // The last block must be closed before the second pass, which opens the block records themselves
  // for writing.
  closeBlock();
  for (const Placed& placed : m_placed) {
    if (const Kvg::Result result = fill(placed); result != 0) {
      return result;
    }
  }
  attachAttributes();
  // Must come after the first pass is complete: an object not yet in m_placed would count as left
  // out.
  eraseDefaultsLeftOut();
  setVariables();
  setSummary();
  KvgKeptObjects::store(m_database, m_kept);
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  m_database->GetImp()->GetCurrentMaxHandle(low, high);
  // The highest handle is only ever raised. If the file says 0x500 and the database 0x3A0, it
  // becomes 0x500; if the database is at 0x600 already, it stays. New objects thus get no handle
  // that the file had already used.
  if (KcDbHandle(low, high) < m_drawing.maxHandle) {
    low = m_drawing.maxHandle.low();
    high = m_drawing.maxHandle.high();
    m_database->GetImp()->SetCurrentMaxHandle(low, high);
  }
  return Kvg::Result(0);
}

}  // namespace

namespace KvgDatabaseReader {

// Tests what can be told from the drawing alone, without a database, so it can run before anything
// is changed.
Kvg::Result check(const Kvg::Drawing& drawing) {
  std::vector<std::uint64_t> handles;
  handles.reserve(drawing.objects.size());
  for (const Kvg::ObjectEntry& entry : drawing.objects) {
    // Joins both words into one number for sorting: high 1 and low 2 give 0x100000002. The cast
    // must come before the shift, which would otherwise be done in 32 bits.
    handles.push_back((static_cast<std::uint64_t>(entry.handle.high()) << 32) | entry.handle.low());
  }
  std::sort(handles.begin(), handles.end());
  // After sorting, equal handles stand side by side. Without this test, place() would find the
  // first entry's object for the second and fill it twice.
  if (std::adjacent_find(handles.begin(), handles.end()) != handles.end()) {
    return Kvg::kDamaged;
  }
  // Versions run from 1 to the one this library writes; records of a newer one could have fields
  // it does not know.
  if (drawing.recordVersion == 0 || drawing.recordVersion > KcDb::kKvEntityVersionCurrent) {
    return Kvg::kBadVersion;
  }
  return Kvg::Result(0);
}

Kvg::Result apply(const Kvg::Drawing& drawing, KcDbDatabase* database) {
  // Repeated here although KvFileImp has checked the drawing, so that run() never starts on an
  // unchecked one, whoever calls.
  if (const Kvg::Result result = check(drawing); result != 0) {
    return result;
  }
  Reader reader(drawing, database);
  return reader.run();
}

}  // namespace KvgDatabaseReader
