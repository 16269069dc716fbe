// Walking a database into the container's drawing: the database's own list, then every block
// record's entities in their order; each object by handle with its record and its side record.
#include "kvfile/KvgDatabaseWriter.h"

#include "kvfile/KvgKeptObjects.h"
#include "kvfile/KvgRecordCodec.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdListIterator.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvResultList.h"

#include <memory>

namespace {

// Each object passes through addEntry and entryOf, which file it into in-memory filers and encode
// the result with every id replaced by the handle that handleOf finds. The variables and summary
// texts go first, then the objects of the id list, then the entities of the block records met in
// that list, and last the kept entries. The kept entries are loaded before the walk because
// loading also yields the handle of the object the walk must leave out. Objects are opened for
// read only, and the database is not changed.
KcDbHandle handleOf(KcDbDatabase* database, const KcDbObjectId& id) {
  const KvIdStub* stub = id.isNull() ? nullptr : KvIdList::stubOf(id);
  // A stub with no object behind it gives the null handle, so a reference to such an object files
  // as no reference instead of a dangling one.
  if (!stub || !stub->m_pObject) {
    return KcDbHandle();
  }
  const KcDbHandle handle(stub->m_nHandleLow, stub->m_nHandleHigh);
  // A reference into another database (or to an object without handle) files as no reference.
  return database->GetImp()->GetKcDbHandleTable()->getObjectId(handle) == id ? handle : KcDbHandle();
}

KvgRecordCodec::IdToHandle handlesOf(KcDbDatabase* database) {
  // The function holds the bare database pointer, so it must not be kept beyond the life of the
  // database.
  return [database](const KcDbObjectId& id) { return handleOf(database, id); };
}

//! The references and lists an object's record leaves to its owner: the extension dictionary, a
//! dimension's block and a block reference's attributes.
void fileSide(const KcDbObject* object, KcDbDwgFiler& filer) {
  // The order and the conditions here are the layout of the side record: extension dictionary,
  // draw order for entities, block for dimensions, attribute count and ids for block references. A
  // change on this side alone would make existing side records read wrongly.
  filer.writeHardOwnershipId(object->extensionDictionary());
  if (const KcDbEntity* entity = KcDbEntity::cast(object)) {
    filer.writeInt32(entity->getDrawOrder());
  }
  if (const KcDbDimension* dimension = KcDbDimension::cast(object)) {
    filer.writeHardPointerId(dimension->dimBlockId());
  }
  if (const KcDbBlockReference* reference = KcDbBlockReference::cast(object)) {
    std::unique_ptr<KcDbObjectIterator> attributes(reference->attributeIterator());
    // The ids are gathered first because their count is filed before them. Two attributes file as
    // 2, id, id; a reference without attributes, or without an iterator, files just 0.
    std::vector<KcDbObjectId> ids;
    if (attributes) {
      for (attributes->start(); !attributes->done(); attributes->step(false, true)) {
        ids.push_back(attributes->objectId());
      }
    }
    filer.writeInt32(static_cast<std::int32_t>(ids.size()));
    for (const KcDbObjectId& id : ids) {
      filer.writeHardOwnershipId(id);
    }
  }
}

std::uint8_t containerOf(const KcDbObject* object) {
  if (!KcDbSymbolTableRecord::cast(object)) {
    return Kvg::kInDatabase;
  }
  // Being a symbol table record is not enough: the owner must also open as a symbol table. A
  // record whose owner does not is filed as belonging to the database's own list.
  KcDbObjectPointer<KcDbSymbolTable> table(object->ownerId(), KcDb::kForRead);
  return table.openStatus() == Kcad::eOk ? Kvg::kTableRecord : Kvg::kInDatabase;
}

//! Adds the entry of a live object; true when it is a block record.
bool addEntry(KcDbDatabase* database, const KcDbObjectId& id, std::uint8_t container, const KcDbHandle& skip,
              Kvg::Drawing& drawing) {
  KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead);
  if (object.openStatus() != Kcad::eOk || object->isErased()) {
    return false;
  }
  const KcDbHandle handle = handleOf(database, id);
  // An object without a handle could be neither found nor referred to later, so it gets no entry.
  // A null skip therefore excludes nothing more than this test already does.
  if (handle.isNull() || handle == skip) {
    return false;
  }
  // Only the block walk knows that an object is a block's entity, so that kind is taken from the
  // caller; for the others it is worked out from the object and its owner.
  const std::uint8_t kind = container == Kvg::kBlockEntity ? container : containerOf(object.object());
  drawing.objects.push_back(KvgDatabaseWriter::entryOf(database, object.object(), kind));
  // The result is true only for a block record that was really added, so the entities of an erased
  // or skipped block are not collected either.
  return KcDbBlockTableRecord::cast(object.object()) != nullptr;
}

void collectBlockEntities(KcDbDatabase* database, const KcDbObjectId& blockId, Kvg::Drawing& drawing) {
  // Only ids are gathered while the block is open. The inner scope ends the iterator and then
  // closes the block before any of its entities is opened.
  std::vector<KcDbObjectId> ids;
  {
    KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead);
    KcDbBlockTableRecordIterator* raw = nullptr;
    if (block.openStatus() != Kcad::eOk || block->newIterator(raw, true, true) != Kcad::eOk || !raw) {
      return;
    }
    std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step(true, true)) {
      KcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
  }
  // The block's list keeps its newest entity first: appending them oldest first gives the same list.
  for (auto at = ids.rbegin(); at != ids.rend(); ++at) {
    addEntry(database, *at, Kvg::kBlockEntity, KcDbHandle(), drawing);
  }
}

void collectVariables(KcDbDatabase* database, Kvg::Drawing& drawing) {
  KvDabebaseSystemVariable* variables = database->GetImp()->SysVar();
  // Without a variable table both buffers stay empty.
  if (!variables) {
    return;
  }
  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  variables->dwgOutFields(&filer);
  KvgRecordCodec::encode(filer.imp()->firstItem(), handlesOf(database), drawing.variables);
  // The chain handed out here belongs to this function, so it is released below, after encoding
  // has finished reading it.
  resbuf* chain = variables->GetInnerExData();
  KvgRecordCodec::encode(chain, handlesOf(database), drawing.variableChain);
  Kv::kcutRelRb(chain);
}

void collectSummary(KcDbDatabase* database, Kvg::Drawing& drawing) {
  const KcDbDatabaseImp* imp = database->GetImp();
  // The five fixed texts always take places 0 to 4, a missing one as an empty string, so that the
  // custom pairs can be found by position. Pair i has its name at 5 + 2i and its value at 6 + 2i;
  // two pairs make nine texts.
  for (const XCHAR* text :
       {imp->getTitle(), imp->getSubject(), imp->getAuthor(), imp->getKeywords(), imp->getComments()}) {
    drawing.summary.emplace_back(text ? text : u"");
  }
  KcDbDatabaseImp::SummaryInfo pairs;
  imp->getCustomSummaryInfo(pairs);
  for (const auto& [name, value] : pairs) {
    drawing.summary.emplace_back(name.GetString());
    drawing.summary.emplace_back(value.GetString());
  }
}

}  // namespace

namespace KvgDatabaseWriter {

std::uint8_t filerTypeOf(const KcDbObject* object) {
  return static_cast<std::uint8_t>(KcDbLayout::cast(object) ? KcDb::kFileFiler : KcDb::kCopyFiler);
}

Kvg::ObjectEntry entryOf(KcDbDatabase* database, const KcDbObject* object, std::uint8_t container) {
  Kvg::ObjectEntry entry;
  entry.handle = handleOf(database, object->objectId());
  entry.owner = handleOf(database, object->ownerId());
  entry.container = container;
  entry.filerType = filerTypeOf(object);
  entry.className = object->isA()->name();
  // The filer gets the very type stored in the entry, since what an object files depends on it and
  // the record can be understood only with that type.
  KcDbDwgFiler record(static_cast<KcDb::FilerType>(entry.filerType), KcDb::kKvEntityVersionCurrent);
  object->dwgOut(&record);
  KvgRecordCodec::encode(record.imp()->firstItem(), handlesOf(database), entry.record);
  // The side record has a filer of its own, so its items never mix with the object's, and it is a
  // file filer whatever type the entry names.
  KcDbDwgFiler side(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  fileSide(object, side);
  KvgRecordCodec::encode(side.imp()->firstItem(), handlesOf(database), entry.side);
  return entry;
}

Kvg::Drawing collect(KcDbDatabase* database) {
  Kvg::Drawing drawing;
  // This is the same version that the filers are created with, so it describes the layout of every
  // record filed here.
  drawing.recordVersion = KcDb::kKvEntityVersionCurrent;
  KcDbDatabaseImp* imp = database->GetImp();
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  imp->GetCurrentMaxHandle(low, high);
  drawing.maxHandle = KcDbHandle(low, high);
  collectVariables(database, drawing);
  collectSummary(database, drawing);

  KcDbHandle keptHolder;
  // The object holding the kept entries is left out of the walk because its content is written as
  // ordinary entries at the end; otherwise the same data would be saved twice. The handle stays
  // null when there is no such object.
  std::vector<Kvg::ObjectEntry> kept = KvgKeptObjects::load(database, &keptHolder);
  std::vector<KcDbObjectId> listed;
  std::unique_ptr<KvIdListIterator> it(KvIdList::newIterator(imp->GetIdList()));
  for (it->start(true, true); !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    if (it->objectId(id)) {
      listed.push_back(id);
    }
  }
  // The list keeps the newest object first: the oldest go first, so that owners come before what
  // they own as far as the order of adding allows.
  std::vector<KcDbObjectId> blocks;
  for (auto at = listed.rbegin(); at != listed.rend(); ++at) {
    if (addEntry(database, *at, Kvg::kInDatabase, keptHolder, drawing)) {
      blocks.push_back(*at);
    }
  }
  // Entities are added only after the whole list, so every block record comes before the entities
  // it owns.
  for (const KcDbObjectId& block : blocks) {
    collectBlockEntities(database, block, drawing);
  }
  drawing.objects.insert(drawing.objects.end(), kept.begin(), kept.end());
  return drawing;
}

}  // namespace KvgDatabaseWriter
