// KcDbDictionary: the definitions of what KcDbDictionary.h declares (described there).
#include "drawing/database/KcDbDictionary.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionaryImp.h"
#include "drawing/database/KcDbDictionaryIteratorImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvRecordLists_p.h"

#include <new>

// Keeps named object ids in an ordered map inside the implementation object, which each dictionary
// allocates and owns. Lookups, edits and setting calls check the open mode first, then turn any
// name into its upper-cased key before touching the map. Only setAt reaches into the database: it
// adds the object there, takes back the new id and stores that under the key. Filing writes both
// settings, a count and the name and id pairs; reading takes them in the same order and replaces
// the whole map.
KCRX_DEFINE_MEMBERS(KcDbDictionary, KcDbObject, KcRxFamily::create<KcDbDictionary>)

KcDbDictionary::KcDbDictionary() : m_pDictionaryImp(new KcDbDictionaryImp(this)) {}

KcDbDictionary::~KcDbDictionary() { delete m_pDictionaryImp; }

Kcad::ErrorStatus KcDbDictionary::getAt(const XCHAR* name, KcDbObjectId& id) const {
  assertReadEnabled();
  const KcDbDictionaryEntries& entries = m_pDictionaryImp->entries();
  // Stored keys are upper-cased, so a lookup has to go through keyOf too: "Door" and "DOOR" reach
  // the same entry. A null name becomes the empty key. On a miss `id` keeps the value the caller
  // gave it.
  const auto it = entries.find(KcDbDictionaryImp::keyOf(name));
  if (it == entries.end()) {
    return Kcad::eKeyNotFound;
  }
  id = it->second;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDictionary::getAt(const XCHAR* name, KcDbObject*& object, KcDb::OpenMode mode) const {
  assertReadEnabled();
  // Cleared before the lookup so that every failing return leaves the caller with null.
  object = nullptr;
  const KcDbDictionaryEntries& entries = m_pDictionaryImp->entries();
  const auto it = entries.find(KcDbDictionaryImp::keyOf(name));
  if (it == entries.end()) {
    return Kcad::eKeyNotFound;
  }
  KcDbObject* opened = nullptr;
  // Any failure to open is reported as eKeyNotFound, so this result does not prove the name is
  // free: has(name) can still be true and setAt would then answer eDuplicateKey.
  if (KvIdList::openObject(it->second, opened, mode, false) != Kcad::eOk || !opened) {
    return Kcad::eKeyNotFound;
  }
  object = opened;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDictionary::setAt(const XCHAR* name, KcDbObject* object, KcDbObjectId& id) {
  assertWriteEnabled();
  if (!object) {
    return Kcad::eInvalidInput;
  }
  if (!object->objectId().isNull()) {
    return Kcad::eDuplicateKey;
  }
  // An empty or null name asks for a generated one. With keys "*U3" and "*U7" present the new key
  // is "*U8", because numbering goes on from the largest and not from the first gap.
  CString key = KcDbDictionaryImp::keyOf(name);
  if (key.IsEmpty()) {
    key = m_pDictionaryImp->nextAnonymousName();
    if (key.IsEmpty()) {
      return Kcad::eDuplicateKey;  // every anonymous number is taken
    }
  }
  KcDbDatabase* database = GetImp()->database();
  if (!database) {
    return Kcad::eNotInDatabase;
  }
  KcDbDictionaryEntries& entries = m_pDictionaryImp->entries();
  // The name is tested before the object is added. Found later, a clash would leave the object in
  // the database with no entry naming it.
  if (entries.find(key) != entries.end()) {
    return Kcad::eDuplicateKey;
  }
  KcDbDatabaseImp* databaseImp = database->GetImp();
  KcDbObjectId added;
  const Kcad::ErrorStatus status = databaseImp->addKcDbObject(added, object, databaseImp->GetIdList(), nullptr, true);
  if (status != Kcad::eOk) {
    return status;
  }
  // Owner and entry are set only once the add has succeeded, so a failed add returns with the map,
  // the owner and the caller's `id` as they were.
  object->setOwnerId(objectId());
  entries.emplace(key, added);
  id = added;
  return Kcad::eOk;
}

bool KcDbDictionary::has(const XCHAR* name) const {
  assertReadEnabled();
  const KcDbDictionaryEntries& entries = m_pDictionaryImp->entries();
  return entries.find(KcDbDictionaryImp::keyOf(name)) != entries.end();
}

bool KcDbDictionary::has(const KcDbObjectId& id) const {
  assertReadEnabled();
  // The map is ordered by name only, so a search by id walks the entries one by one and costs more
  // as the dictionary grows.
  return m_pDictionaryImp->findId(id) != m_pDictionaryImp->entries().end();
}

Kcad::ErrorStatus KcDbDictionary::remove(const XCHAR* name) {
  KcDbObjectId id;
  return remove(name, id);
}

Kcad::ErrorStatus KcDbDictionary::remove(const XCHAR* name, KcDbObjectId& id) {
  assertWriteEnabled();
  KcDbDictionaryEntries& entries = m_pDictionaryImp->entries();
  const auto it = entries.find(KcDbDictionaryImp::keyOf(name));
  if (it == entries.end()) {
    return Kcad::eInvalidInput;
  }
  // Copied out before the erase, which destroys the map node that `it` points to.
  id = it->second;
  entries.erase(it);
  return Kcad::eOk;
}

// Takes out the first entry in name order that holds `id`. If two names share the id, the second
// stays and has(id) remains true.
Kcad::ErrorStatus KcDbDictionary::remove(const KcDbObjectId& id) {
  assertWriteEnabled();
  const auto it = m_pDictionaryImp->findId(id);
  if (it == m_pDictionaryImp->entries().end()) {
    return Kcad::eInvalidInput;
  }
  m_pDictionaryImp->entries().erase(it);
  return Kcad::eOk;
}

KcDbDictionaryIterator* KcDbDictionary::newIterator() const {
  assertReadEnabled();
  // The iterator gets the address of the live map. Adding entries or erasing others leaves its
  // position valid, but erasing the entry it stands on, or reading the record again, does not.
  return new (std::nothrow) KcDbDictionaryIteratorImp(&m_pDictionaryImp->entries());
}

bool KcDbDictionary::isTreatElementsAsHard() const {
  assertReadEnabled();
  return m_pDictionaryImp->isTreatElementsAsHard();
}

void KcDbDictionary::setTreatElementsAsHard(bool hard) {
  assertWriteEnabled();
  m_pDictionaryImp->setTreatElementsAsHard(hard);
}

KcDb::DuplicateRecordCloning KcDbDictionary::mergeStyle() const {
  assertReadEnabled();
  return m_pDictionaryImp->mergeStyle();
}

void KcDbDictionary::setMergeStyle(KcDb::DuplicateRecordCloning style) {
  assertWriteEnabled();
  m_pDictionaryImp->setMergeStyle(style);
}

// The object's filing runs the read or write check first.
Kcad::ErrorStatus KcDbDictionary::dwgOutFields(KcDbDwgFiler* filer) const {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  const Kcad::ErrorStatus status = KcDbObject::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  // The flag is written ahead of the ids because dwgInFields needs it to choose between reading
  // hard and soft ownership ids.
  const bool hard = m_pDictionaryImp->isTreatElementsAsHard();
  filer->writeBool(hard);
  filer->writeInt(m_pDictionaryImp->mergeStyle());
  // The entries travel with the record, so that copies, clones and undo images keep them; the ids
  // are owning references, hard or soft as the dictionary treats its elements.
  const KcDbDictionaryEntries& entries = m_pDictionaryImp->entries();
  filer->writeInt32(static_cast<std::int32_t>(entries.size()));
  for (const auto& [name, id] : entries) {
    filer->writeString(name.GetString());
    if (hard) {
      filer->writeHardOwnershipId(KcDbHardOwnershipId(id));
    } else {
      filer->writeSoftOwnershipId(KcDbSoftOwnershipId(id));
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDictionary::dwgInFields(KcDbDwgFiler* filer) {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  const Kcad::ErrorStatus status = KcDbObject::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  bool hard = false;
  filer->readBool(&hard);
  int style = 0;
  filer->readInt(&style);
  m_pDictionaryImp->setTreatElementsAsHard(hard);
  m_pDictionaryImp->setMergeStyle(static_cast<KcDb::DuplicateRecordCloning>(style));
  std::int32_t count = 0;
  // An unreadable or negative count is taken as zero, which leaves the dictionary empty while the
  // call still returns eOk.
  if (filer->readInt32(&count) != Kcad::eOk || count < 0) {
    count = 0;
  }
  // Entries are gathered here and moved in at the end, so names held before the read do not mix
  // with those from the record.
  KcDbDictionaryEntries entries;
  // A record that ends early (or claims more entries than it holds) stops at its last whole entry:
  // the count is trusted only as far as the record still has items (or the archive bytes) to give.
  KvRecordLists::Progress progress(filer);
  for (std::int32_t i = 0; i < count && progress.next(); ++i) {
    const XCHAR* name = nullptr;
    if (filer->readString(name) != Kcad::eOk || !name) {
      break;  // no string item here: the record holds no further entry
    }
    const CString key(name ? name : u"");
    KcDbObjectId id;
    Kcad::ErrorStatus read;
    if (hard) {
      KcDbHardOwnershipId owned;
      read = filer->readHardOwnershipId(&owned);
      id = owned;
    } else {
      KcDbSoftOwnershipId owned;
      read = filer->readSoftOwnershipId(&owned);
      id = owned;
    }
    if (read != Kcad::eOk) {
      break;
    }
    // Both items of the pair have been read by now, so skipping an empty name or null id keeps the
    // next pair aligned. For a repeated key emplace keeps the first id.
    if (!key.IsEmpty() && !id.isNull()) {
      entries.emplace(key, id);
    }
  }
  m_pDictionaryImp->entries() = std::move(entries);
  return Kcad::eOk;
}
