// Copying objects between two databases: write block (a selection or a block into another
// database), insert (a whole database as a block definition), merge and paste. Every copy runs
// through one id mapping from the giving database to the receiving one; when the mapping ends, the
// references inside the copies are translated through it.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"

#include "drawing/database/KcDbAbstractViewTableRecordGuards.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDeepCloneSupport_p.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbIdPair.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableImp.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KvDatabaseCopy_p.h"
#include "drawing/database/KvMappedReferences.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/database/KvUndo.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbEntity.h"

#include "base/KvGuid.h"
#include "geometry/KcGeMatrix3d.h"

#include <map>
#include <memory>
#include <new>
#include <set>

namespace {

//! The block records of the receiving database's layouts; false when the layout dictionary does
//! not open.
bool collectLayoutBlocks(KcDbDatabase* database, std::set<KcDbObjectId>& blocks) {
  // False comes back when the dictionary itself does not open. A single layout that does not open
  // is skipped, so a true result can go with a set that lacks that layout's block.
  KcDbDictionary* layouts = nullptr;
  if (database->getLayoutDictionary(layouts, KcDb::kForRead) != Kcad::eOk || !layouts) {
    return false;
  }
  std::unique_ptr<KcDbDictionaryIterator> it(layouts->newIterator());
  for (; it && !it->done(); it->next()) {
    KcDbLayout* layout = nullptr;
    if (kcdbOpenObject(layout, it->objectId(), KcDb::kForRead) != Kcad::eOk) {
      continue;
    }
    blocks.insert(layout->getBlockTableRecordId());
    layout->close();
  }
  layouts->close();
  return true;
}

//! Copies the records of one kind of table from `source` to `destination` through `mapping`.
template <class Table>
void copyTable(KcDbDatabase* source, KcDbDatabase* destination, KcDbIdMapping& mapping) {
  // Both tables have to open before anything is copied. If one does not, this kind of record is
  // skipped without an error, and the mapping gets no pairs for it from here.
  KcDbSymbolTablePointer<Table> to(destination, KcDb::kForWrite);
  KcDbSymbolTablePointer<Table> from(source, KcDb::kForRead);
  if (to.openStatus() == Kcad::eOk && from.openStatus() == Kcad::eOk) {
    Kv::copySymbolTableRecords(from.object(), to.object(), &mapping);
  }
}

//! Gives `clone` a copy of the extension dictionary of `source` (made through `mapping`).
void copyExtensionDictionary(const KcDbObject* source, KcDbObject* clone, KcDbIdMapping& mapping) {
  // Most of the work is in the ownership: the dictionary is cloned with the new entity as its
  // owner, the owner id is set again, and the entity's implementation is then pointed at the copy.
  // Without that last step the copy would exist but the entity would not lead to it. An object
  // without an extension dictionary leaves at once, and a failed clone leaves the entity without
  // one.
  const KcDbObjectId sourceDictionary = source->extensionDictionary();
  if (sourceDictionary.isNull()) {
    return;
  }
  KcDbObject* dictionary = nullptr;
  if (KvIdList::openObject(sourceDictionary, dictionary, KcDb::kForRead, false) != Kcad::eOk || !dictionary) {
    return;
  }
  KcDbObject* copy = nullptr;
  if (dictionary->deepClone(clone, copy, mapping, false) == Kcad::eOk && copy) {
    copy->setOwnerId(clone->objectId());
    clone->GetImp()->setExtensionDictionary(copy->objectId());
    copy->close();
  }
  dictionary->close();
}

//! Erases every entity of `block` (open for write), erased ones included.
void eraseBlockEntities(KcDbBlockTableRecord* block) {
  // The record itself stays, with its id and name. Block references already pointing at it
  // therefore stay valid and show whatever copyEntities puts in afterwards.
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw, true, false) != Kcad::eOk || !raw) {
    return;
  }
  std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step(true, false)) {
    KcDbObject* entity = nullptr;
    if (it->getEntity(entity, KcDb::kForWrite, true) == Kcad::eOk && entity) {
      entity->erase(true);
      entity->close();
    }
  }
}

// The comparison ignores case, so "*MODEL_SPACE" matches too, but it covers the whole name:
// "*Model_Space1" does not match.
bool isModelSpaceName(const CString& name) { return name.CompareNoCase(u"*Model_Space") == 0; }

enum class CopyKind { kInsert, kMarge, kPaste };

//! The state of one insert, merge or paste.
struct DatabaseCopy {
  // The kind steers two places: resolve, which picks the receiving record for each giving block,
  // and finishClone, which completes each copied entity. The calling function fills in the fields
  // of its own kind before mergeBlocks runs.
  CopyKind kind;
  KcDbDatabase* receiving;
  KcDbDatabase* giving;
  KcDbIdMapping mapping;
  // Filled by insert and merge from the receiving database. resolve uses it to keep layout blocks
  // from being emptied or renamed like ordinary blocks.
  std::set<KcDbObjectId> layoutBlocks;
  // Giving block to receiving block, for those blocks whose entities are to be copied. resolve and
  // mergeBlocks fill it and copyEntities uses it up. It holds ids and not open records, because
  // every record is closed again between the two passes.
  std::map<KcDbObjectId, KcDbObjectId> blockCopies;
  // insert
  CString blockName;
  bool generated = false;
  bool redefine = false;
  bool copyExtensionDictionaries = false;
  KcDbObjectId blockId;
  // merge
  KcDbObjectId givingModelSpace;
  // Borrowed from the caller; null means the merged entities stay where they are.
  const KcGeMatrix3d* transform = nullptr;
  // paste
  KcDbObjectId currentSpace;
  KcArray<KcDbObjectId>* newIds = nullptr;

  DatabaseCopy(CopyKind k, KcDbDatabase* to, KcDbDatabase* from) : kind(k), receiving(to), giving(from) {
    mapping.setDestDb(to);
    mapping.setOrigDb(from);
  }

  void copyTables() {
    copyTable<KcDbLayerTable>(giving, receiving, mapping);
    copyTable<KcDbTextStyleTable>(giving, receiving, mapping);
    copyTable<KcDbLinetypeTable>(giving, receiving, mapping);
  }

  // In insert and merge this runs after mergeBlocks, so the block records already have their pairs
  // when the styles, which can refer to arrow blocks, are copied.
  void copyDimStyles() { copyTable<KcDbDimStyleTable>(giving, receiving, mapping); }

  //! A new record made from `record` with its origin, added to `table`; null on failure. With
  //! `name` null the name is kept; `viaImp` adds through the table implementation.
  KcDbBlockTableRecord* newRecord(KcDbBlockTable* table, const KcDbBlockTableRecord* record, const CString* name,
                                  bool viaImp) {
    // The clone belongs to this method until a table accepts it, which is why each failure before
    // that deletes it. On success it is returned still open, and the caller has to close it.
    KcRxObject* created = record->clone();
    KcDbBlockTableRecord* copy = KcDbBlockTableRecord::cast(created);
    if (!copy) {
      delete created;
      return nullptr;
    }
    copy->setOrigin(record->origin());
    if (name) {
      // Outside a table the record refuses an empty name; the table's add then numbers it.
      if (copy->setName(name->GetString()) != Kcad::eOk) {
        delete copy;
        return nullptr;
      }
    }
    Kcad::ErrorStatus status;
    if (viaImp) {
      KcDbObjectId id;
      status = table->GetTableImp()->add(&id, copy);
    } else {
      status = table->add(copy);
    }
    if (status != Kcad::eOk) {
      delete copy;
      return nullptr;
    }
    return copy;
  }

  //! A new record under the next anonymous name of the prefix taken from `name`.
  KcDbBlockTableRecord* newAnonymousRecord(KcDbBlockTable* table, const KcDbBlockTableRecord* record,
                                           const CString& name) {
    // The first two characters carry the kind of anonymous block over: "*D12" gives the prefix
    // "*D", and the table supplies the next name for it. A name shorter than two characters falls
    // back to "*U".
    const CString prefix = name.GetLength() >= 2 ? name.Left(2) : CString(u"*U");
    const CString anonymous = table->GetTableImp()->nextAnonymousName(prefix.GetString());
    return newRecord(table, record, &anonymous, false);
  }

  //! Decides the receiving record of one giving record; `copy` says whether its entities follow.
  //! `mapped` is false when no pair is to be written.
  KcDbBlockTableRecord* resolve(KcDbBlockTable* table, KcDbBlockTableRecord* record, bool& copy, bool& mapped) {
    // Three results are possible. An open record with copy set receives the giving entities. An
    // open record without copy just stands in for the giving one, so references go to the existing
    // definition. Null means there is no receiving record. A returned record is closed by
    // mergeBlocks.
    copy = false;
    mapped = true;
    CString name;
    record->getNameEx(name);
    // Merge recognises the model space by its id, the other kinds by its name, so givingModelSpace
    // must be set before a merge reaches this point.
    const bool isModel = kind != CopyKind::kMarge ? isModelSpaceName(name) : record->objectId() == givingModelSpace;
    if (kind == CopyKind::kPaste && isModel) {
      mapped = false;
      // The pasted model space goes into the current space, whichever that is. The entry is
      // written here because mergeBlocks records a block copy only for a returned record, and no
      // id pair is wanted for this one.
      blockCopies[record->objectId()] = currentSpace;
      return nullptr;
    }
    if (kind == CopyKind::kInsert && isModel) {
      if (generated) {
        return nullptr;
      }
      KcDbBlockTableRecord* target = nullptr;
      // The lookup accepts an erased record as well, and erase(false) brings it back. The target
      // is emptied whatever redefine says; that flag decides about the other blocks of the giving
      // database.
      if (table->getAt(blockName.GetString(), target, KcDb::kForWrite, true) == Kcad::eOk && target) {
        target->erase(false);
        eraseBlockEntities(target);
      } else {
        target = newRecord(table, record, &blockName, false);
        if (!target) {
          return nullptr;
        }
      }
      // The giving database's insertion base becomes the block's origin. With a base of (5,5,0),
      // an entity at (7,5,0) appears 2 units to the right of the point where the block is
      // inserted.
      target->setOrigin(giving->insbase());
      blockId = target->objectId();
      copy = true;
      return target;
    }
    KcDbBlockTableRecord* existing = nullptr;
    if (table->getAt(name.GetString(), existing, KcDb::kForWrite, true) != Kcad::eOk || !existing) {
      copy = true;
      return newRecord(table, record, nullptr, kind == CopyKind::kMarge);
    }
    const bool starred = name.GetLength() > 0 && name[0] == u'*';
    const bool layoutBlock = layoutBlocks.count(existing->objectId()) != 0;
    switch (kind) {
      case CopyKind::kMarge:
        // Anonymous names are numbered separately in each database, so "*U3" on both sides usually
        // means two different blocks, and the giving one gets a new number. Model space and layout
        // blocks also start with a star but must keep their record, hence the two exclusions.
        if (!layoutBlock && !isModel && starred) {
          // The existing record is not the one returned, so nobody else would close it.
          existing->close();
          copy = true;
          return newAnonymousRecord(table, record, name);
        }
        existing->erase(false);
        // Only the model space receives entities here. A block "DOOR" present in both databases
        // keeps the receiving definition, and merged references to "DOOR" are mapped to that.
        copy = isModel;
        return existing;
      case CopyKind::kInsert:
        if (starred) {
          existing->close();
          copy = true;
          return newAnonymousRecord(table, record, name);
        }
        existing->erase(false);
        // With redefine false the receiving "DOOR" is kept as it is; with redefine true the same
        // record is emptied and refilled, so older references change their look as well. A
        // layout's block is never emptied this way.
        if (!layoutBlock && redefine) {
          eraseBlockEntities(existing);
          copy = true;
        }
        return existing;
      case CopyKind::kPaste:
        existing->erase(false);
        return existing;
    }
    existing->close();
    return nullptr;
  }

  void mergeBlocks() {
    KcDbSymbolTablePointer<KcDbBlockTable> from(giving, KcDb::kForRead);
    KcDbSymbolTablePointer<KcDbBlockTable> to(receiving, KcDb::kForWrite);
    if (from.openStatus() != Kcad::eOk || to.openStatus() != Kcad::eOk) {
      return;
    }
    KcDbBlockTableIterator* raw = nullptr;
    if (from->newIterator(raw, true, true) != Kcad::eOk || !raw) {
      return;
    }
    // Records made below join the receiving table only; the giving table is walked on its own.
    std::unique_ptr<KcDbBlockTableIterator> it(raw);
    for (; !it->done(); it->step(true, true)) {
      KcDbBlockTableRecord* record = nullptr;
      if (it->getRecord(record, KcDb::kForRead, false) != Kcad::eOk || !record) {
        continue;
      }
      bool copy = false;
      bool mapped = true;
      KcDbBlockTableRecord* target = resolve(to.object(), record, copy, mapped);
      if (mapped) {
        // A pair is written even when there is no target, with a null id as its value. All pairs
        // are in place before copyEntities clones a reference, so it does not matter in which
        // order nested blocks are visited.
        mapping.assign(
            KcDbIdPair(record->objectId(), target ? target->objectId() : KcDbObjectId::kNull, true, true, true));
      }
      if (target) {
        if (copy) {
          blockCopies[record->objectId()] = target->objectId();
        }
        target->close();
      }
      record->close();
    }
  }

  void copyEntities() {
    // The source entities are opened for reading and stay in the giving database. A block or
    // entity that does not open, or does not clone, is passed over and the rest goes on.
    for (const auto& [sourceId, targetId] : blockCopies) {
      KcDbObjectPointer<KcDbBlockTableRecord> source(sourceId, KcDb::kForRead);
      KcDbObjectPointer<KcDbBlockTableRecord> target(targetId, KcDb::kForWrite);
      if (source.openStatus() != Kcad::eOk || target.openStatus() != Kcad::eOk) {
        continue;
      }
      KcDbBlockTableRecordIterator* raw = nullptr;
      if (source->newIterator(raw, true, true) != Kcad::eOk || !raw) {
        continue;
      }
      std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
      for (; !it->done(); it->step(true, true)) {
        KcDbObject* entity = nullptr;
        if (it->getEntity(entity, KcDb::kForRead, false) != Kcad::eOk || !entity) {
          continue;
        }
        KcDbObject* clone = nullptr;
        if (KvDatabaseCopy::cloneEntityInto(entity, target.object(), clone, mapping) == Kcad::eOk && clone) {
          finishClone(entity, clone, sourceId, targetId);
          clone->close();
        }
        entity->close();
      }
    }
    blockCopies.clear();
  }

  void finishClone(const KcDbObject* source, KcDbObject* clone, const KcDbObjectId& sourceBlock,
                   const KcDbObjectId& targetBlock) {
    switch (kind) {
      case CopyKind::kMarge:
        KvDatabaseCopy::copyDrawOrder(source, clone);
        // The class must match exactly: an object of a class derived from the block reference does
        // not get its extension dictionary copied here.
        if (source->isA() == KcDbBlockReference::desc()) {
          copyExtensionDictionary(source, clone, mapping);
        }
        // Entities inside other blocks are left untransformed, because the reference that shows
        // them is transformed already. Under a shift of 100, moving the contents as well would
        // place them 200 away.
        if (transform && sourceBlock == givingModelSpace) {
          if (KcDbEntity* entity = KcDbEntity::cast(clone)) {
            entity->transformBy(*transform);
          }
        }
        break;
      case CopyKind::kInsert:
        KvDatabaseCopy::copyDrawOrder(source, clone);
        if (copyExtensionDictionaries) {
          copyExtensionDictionary(source, clone, mapping);
        }
        break;
      case CopyKind::kPaste:
        // Entities copied into block definitions are not reported; the caller's list holds what
        // landed directly in the current space.
        if (targetBlock == currentSpace && newIds) {
          newIds->append(clone->objectId());
        }
        break;
    }
  }
};

}  // namespace

// The source is changed by this call when it holds a block of the requested name, since that block
// is renamed. The source's model space becomes the block, and its other blocks come along under
// the rules in resolve.
Kcad::ErrorStatus KcDbDatabase::insert(KcDbObjectId& blockId, const XCHAR* blockName, KcDbDatabase* source,
                                       bool /*unusedFlag*/, bool redefine, bool copyExtensionDictionaries) {
  blockId = KcDbObjectId::kNull;
  if (!source || source == this) {
    return Kcad::eInvalidInput;
  }
  DatabaseCopy copy(CopyKind::kInsert, this, source);
  if (!collectLayoutBlocks(this, copy.layoutBlocks)) {
    return Kcad::eNothingDone;
  }
  copy.blockName = blockName ? blockName : u"";
  copy.redefine = redefine;
  copy.copyExtensionDictionaries = copyExtensionDictionaries;
  if (copy.blockName.IsEmpty()) {
    copy.blockName = KvT::CreateGUID();
    // A generated name makes resolve skip the model space. The other blocks are still brought in,
    // blockId stays null and the call returns eOk, so a caller passing no name must not rely on
    // the id.
    copy.generated = true;
    copy.redefine = false;
  }
  {
    // A giving block of the requested name makes way: it becomes an anonymous block, so that the
    // giving model space can take the name in this database.
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(source, KcDb::kForRead);
    KcDbObjectId clashing;
    // Erased records are looked up too, as they can still hold the name.
    if (blocks.openStatus() == Kcad::eOk && blocks->getAt(copy.blockName.GetString(), clashing, true) == Kcad::eOk) {
      KcDbObjectPointer<KcDbBlockTableRecord> record(clashing, KcDb::kForWrite, true);
      if (record.openStatus() != Kcad::eOk || record->setName(u"") != Kcad::eOk) {
        return Kcad::eInvalidInput;
      }
    }
  }
  copy.copyTables();
  copy.mergeBlocks();
  copy.copyDimStyles();
  copy.copyEntities();
  blockId = copy.blockId;
  if (copy.generated) {
    return Kcad::eOk;
  }
  // The id is null when no record could be made for the giving model space.
  return blockId.isNull() ? Kcad::eInvalidInput : Kcad::eOk;
}

Kcad::ErrorStatus KcDbDatabase::insert(const KcGeMatrix3d& transform, KcDbDatabase* source, bool unusedFlag) {
  if (!source || source == this) {
    return Kcad::eInvalidInput;
  }
  const CString name = KvT::CreateGUID();
  // The base point is moved in the source itself and stays moved afterwards. A base of (1,2,0)
  // under a shift by (10,0,0) becomes (11,2,0), which the other overload then uses as the new
  // block's origin. The block's id is not handed back.
  KcGePoint3d base = source->insbase();
  base.transformBy(transform);
  source->setInsbase(base);
  KcDbObjectId id;
  return insert(id, name.GetString(), source, unusedFlag, true, false);
}

Kcad::ErrorStatus KcDbDatabase::Marge(KcDbDatabase* source, KcGeMatrix3d* transform) {
  if (!source || source == this) {
    return Kcad::eInvalidInput;
  }
  std::set<KcDbObjectId> layoutBlocks;
  if (!collectLayoutBlocks(this, layoutBlocks)) {
    return Kcad::eNothingDone;
  }
  // These guards last until the function returns, on every path from here. The layouts are
  // collected earlier, so a failure there leaves before any guard is set.
  CNoAutoUpdateGraphicsManager noGraphics(this);
  CNoRecordUndoManager noUndo(undoController(), false);
  CTempDisableKcDbAbstractViewTableRecordCloseEvent noViewCloseEvent;
  CDisableAssertWrite noWriteCheck;
  CDisableAssertRead noReadCheck;
  CDisablOpenNotify noOpenNotify;
  CDisableCloseOption noCloseOption;
  CDisableCommandStackAddNewObjectOption noCommandStack;
  {
    // The mapping ends, and the references are translated, while the guards still hold.
    DatabaseCopy copy(CopyKind::kMarge, this, source);
    copy.layoutBlocks = std::move(layoutBlocks);
    copy.transform = transform;
    copy.copyTables();
    // Must be set before mergeBlocks: resolve finds the model space by this id, and finishClone
    // uses it to choose which entities to transform.
    copy.givingModelSpace = source->modelSpace();
    copy.mergeBlocks();
    copy.copyDimStyles();
    copy.copyEntities();
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDatabaseImp::Paste(KcDbDatabase* source, KcArray<KcDbObjectId>& newIds) {
  if (!source || source == m_pDatabase) {
    return Kcad::eInvalidInput;
  }
  // The list is emptied first, so the final test on it concerns this paste alone. An eInvalidInput
  // at the end means nothing landed in the current space; table records and block definitions may
  // have been added all the same.
  newIds.setLogicalLength(0);
  DatabaseCopy copy(CopyKind::kPaste, m_pDatabase, source);
  copy.newIds = &newIds;
  copy.copyTables();
  // Needed before mergeBlocks, which sends the giving model space to this block.
  copy.currentSpace = m_pDatabase->currentSpaceId();
  if (copy.currentSpace.isNull()) {
    return Kcad::eNoCurrentSpace;
  }
  copy.mergeBlocks();
  copy.copyEntities();
  return newIds.isEmpty() ? Kcad::eInvalidInput : Kcad::eOk;
}

Kcad::ErrorStatus KcDbDatabase::wblock(KcDbDatabase*& destination, const KcArray<KcDbObjectId>& ids,
                                       const KcGePoint3d& basePoint, KcDbIdMapping* idMap,
                                       bool copyExtensionDictionaries) {
  if (!destination) {
    // A database made here is handed to the caller through the reference, also when a later step
    // fails. A database passed in is added to and not emptied.
    destination = new KcDbDatabase(true, false);
  }
  KcDbIdMapping mapping;
  mapping.setDestDb(destination);
  mapping.setOrigDb(this);
  // Declared after the mapping, so it is destroyed first: the model space is closed again by the
  // time the mapping ends and translates the references.
  KcDbSymbolTableRecordPointer<KcDbBlockTableRecord> modelSpace(u"*Model_Space", destination, KcDb::kForWrite);
  if (modelSpace.openStatus() != Kcad::eOk) {
    return Kcad::eInvalidInput;
  }
  for (int i = 0; i < ids.length(); ++i) {
    KcDbEntity* entity = nullptr;
    if (kcdbOpenObject(entity, ids[i], KcDb::kForRead) != Kcad::eOk) {
      continue;
    }
    // An entity that writes itself in its own way (a viewport writes what it shows) is not copied.
    const KvDatabaseCopy::InPlaceWriter writeInPlace = KvDatabaseCopy::inPlaceWriter();
    // The writer receives both mappings because a true result skips everything below, including
    // the draw order and the pair in idMap.
    if (writeInPlace && writeInPlace(entity, destination, modelSpace.object(), mapping, idMap)) {
      entity->close();
      continue;
    }
    KcDbObject* clone = nullptr;
    if (KvDatabaseCopy::cloneEntityInto(entity, modelSpace.object(), clone, mapping) == Kcad::eOk && clone) {
      KvDatabaseCopy::copyDrawOrder(entity, clone);
      if (copyExtensionDictionaries) {
        copyExtensionDictionary(entity, clone, mapping);
      }
      if (idMap) {
        // The caller's map is separate from the local one that translates references. It gets one
        // pair for each entity cloned here and may be null.
        idMap->assign(KcDbIdPair(ids[i], clone->objectId(), false, false, true));
      }
      clone->close();
    }
    entity->close();
  }
  // The entities keep their coordinates; the base point is just recorded, to act as the block
  // origin when this database is inserted elsewhere. Ids that did not open or clone do not change
  // the result.
  destination->setInsbase(basePoint);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDatabase::wblock(KcDbDatabase*& destination, KcDbObjectId blockId) {
  KcArray<KcDbObjectId> ids;
  {
    // The inner scope closes the block once its ids are collected, before the other overload opens
    // the entities.
    KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead);
    if (block.openStatus() != Kcad::eOk) {
      return Kcad::eObjectToBeOpenedFailed;
    }
    KcDbBlockTableRecordIterator* raw = nullptr;
    if (block->newIterator(raw, true, true) != Kcad::eOk || !raw) {
      return Kcad::eInvalidInput;
    }
    std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step(true, true)) {
      KcDbObjectId id;
      if (it->getEntityId(id) == Kcad::eOk) {
        ids.append(id);
      }
    }
  }
  // An empty block ends here, before a destination would be created.
  if (ids.isEmpty()) {
    return Kcad::eInvalidInput;
  }
  // The entities keep the coordinates they have inside the block, and the destination's insertion
  // base becomes (0,0,0).
  return wblock(destination, ids, KcGePoint3d(0, 0, 0), nullptr, false);
}
