// Block table and block records: special and anonymous names with their numbering, entity lists and
// the external-reference definition.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdDbDictionary.h"
#include "kit/OdDbEntity.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdError.h"
#include "kit/db/OdDbDatabaseImpl_p.h"
#include "kit/db/OdDbRx_p.h"

#include <algorithm>

// Keeps the block table's naming rules, each block's ordered entity list and an iterator over that
// list. A record lets starred names in through isSpecialName, and the table turns a bare anonymous
// or paper-space name into a numbered one when the symbol table core calls numberedName. Entities
// enter a block through appendOdDbEntity, which registers a new one with the database or moves an
// existing one out of its previous block, so that list and owner change together. The iterator
// copies the ids when it is created, so later changes to the block do not disturb a walk.
KIT_DB_DEFINE_CREATE(OdDbBlockTableRecord, OdDbSymbolTableRecord, u"BLOCK_RECORD")
KIT_DB_DEFINE_CREATE(OdDbBlockTable, OdDbSymbolTable, u"BLOCK_RECORD")
KIT_RX_DEFINE_MEMBERS(OdDbObjectIterator, OdRxObject)

namespace {

// The position of a letter here is also its index in the database's anonymousCounters, and
// anonymousLetter looks at exactly six entries. Changing the order or the number of letters would
// break that match.
constexpr char16_t kAnonymousLetters[] = u"UDXTAE";

bool isDigits(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t ch) { return ch >= u'0' && ch <= u'9'; });
}

bool startsWithNoCase(const OdString& name, const char16_t* prefix, int length) {
  return name.getLength() >= length && name.left(length).iCompare(prefix) == 0;
}

//! The index of the anonymous letter of "*U", "*U12" …; -1 for other names.
int anonymousLetter(const OdString& name) {
  // The length test comes first because substr(2) throws on a shorter text. An empty rest counts
  // as digits, so "*U" and "*U12" pass while "*U1a" and "*Model_Space" do not.
  if (name.getLength() < 2 || name.getAt(0) != u'*' || !isDigits(name.view().substr(2))) {
    return -1;
  }
  OdChar letter = name.getAt(1);
  if (letter >= u'a' && letter <= u'z') {
    letter = static_cast<OdChar>(letter - u'a' + u'A');
  }
  for (int i = 0; i < 6; ++i) {
    if (kAnonymousLetters[i] == letter) {
      return i;
    }
  }
  return -1;
}

bool isPaperSpaceName(const OdString& name) {
  // The bare "*Paper_Space" passes because nothing is left to test after 12 characters;
  // "*Paper_Space3" passes as well, "*Paper_SpaceA" does not.
  return startsWithNoCase(name, u"*Paper_Space", 12) && isDigits(name.view().substr(12));
}

}  // namespace

// ---- records ----

OdDbBlockTableRecord::OdDbBlockTableRecord() = default;
OdDbBlockTableRecord::~OdDbBlockTableRecord() = default;

bool OdDbBlockTableRecord::isSpecialName(const OdString& name) const {
  return name.iCompare(u"*Model_Space") == 0 || isPaperSpaceName(name) || anonymousLetter(name) >= 0;
}

bool OdDbBlockTableRecord::isProtected() const {
  OdDbDatabase* db = database();
  return db && (objectId() == db->getModelSpaceId() || objectId() == db->getPaperSpaceId());
}

bool OdDbBlockTableRecord::isAnonymous() const noexcept { return anonymousLetter(getName()) >= 0; }

bool OdDbBlockTableRecord::isLayout() const noexcept {
  return !m_layoutId.isNull() || getName().iCompare(u"*Model_Space") == 0 || isPaperSpaceName(getName());
}

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity) {
  if (!entity) {
    throw OdError(eNullObjectPointer);
  }
  OdDbDatabase* db = database();
  if (!db) {
    throw OdError(eInvalidInput, u"The block is not in a database");
  }
  if (entity->database() && entity->database() != db) {
    throw OdError(eInvalidInput, u"The entity belongs to another database");
  }
  OdDbObjectId id = entity->objectId();
  if (id.isNull()) {
    id = db->addOdDbObject(entity, objectId());
  } else {
    const OdDbObjectId previous = entity->ownerId();
    // Both tests are needed: an entity can name this block as its owner without being in the list
    // yet. Only an entity that is really listed returns early, which keeps it from appearing
    // twice.
    if (previous == objectId() && std::find(m_entities.begin(), m_entities.end(), id) != m_entities.end()) {
      return id;
    }
    // The previous owner is opened even if it is erased, so that its list gives up the id too. An
    // owner that is not a block record is left alone.
    if (OdDbBlockTableRecordPtr from = OdDbBlockTableRecord::cast(previous.openObject(OdDb::kForWrite, true))) {
      from->removeEntity(id);
    }
    entity->setOwnerId(objectId());
  }
  m_entities.push_back(id);
  return id;
}

void OdDbBlockTableRecord::removeEntity(OdDbObjectId id) { std::erase(m_entities, id); }

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased, bool sorted) const {
  KIT_FAULT_POINT("OdDbBlockTableRecord::newIterator");
  OdDbObjectIteratorPtr iterator(new OdDbObjectIterator);
  iterator->m_ids = m_entities;
  // The sorted order comes from the ACAD_SORTENTS entry of the block's extension dictionary. If
  // either is absent, the order of appending stays.
  if (sorted) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(extensionDictionary().openObject());
    OdDbSortentsTablePtr table = dictionary
                                     ? OdDbSortentsTable::cast(dictionary->getAt(u"ACAD_SORTENTS", OdDb::kForRead))
                                     : OdDbSortentsTablePtr();
    if (table) {
      iterator->m_ids = table->drawOrder(true);
    }
  }
  iterator->start(atBeginning, skipErased);
  return iterator;
}

// ---- table ----

OdDbBlockTable::OdDbBlockTable() = default;
OdDbBlockTable::~OdDbBlockTable() = default;

OdRxClass* OdDbBlockTable::recordClass() const { return OdDbBlockTableRecord::desc(); }

OdString OdDbBlockTable::numberedName(const OdString& name) const {
  OdDbDatabase* db = database();
  const int letter = anonymousLetter(name);
  if (letter >= 0 && name.getLength() == 2 && db) {
    // The counter is a reference into the database, so numbering goes on from the last number
    // given. With the counter for U at 4, "*U" becomes "*U5", or "*U6" if "*U5" is taken.
    int& counter = db->impl().anonymousCounters[letter];
    OdString numbered;
    do {
      numbered.format(u"*%c%d", static_cast<OdChar>(kAnonymousLetters[letter]), ++counter);
    } while (has(numbered));
    return numbered;
  }
  // The bare name is used as long as it is free. After that the lowest free number from 0 is
  // taken, so the second paper space becomes "*Paper_Space0".
  if (name.iCompare(u"*Paper_Space") == 0 && has(name)) {
    OdString numbered;
    for (int n = 0;; ++n) {
      numbered.format(u"*Paper_Space%d", n);
      if (!has(numbered)) {
        return numbered;
      }
    }
  }
  return name;
}

OdDbObjectId odDbAddXRefDefBlock(OdDbDatabase* db, const OdString& path, const OdString& name, bool overlaid) {
  if (!db) {
    throw OdError(eNullObjectPointer);
  }
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  // Name, path and reference flags are set before the record is added, so that add checks and
  // indexes the final name.
  record->setName(name);
  record->setPathName(path);
  record->setIsFromExternalReference(true, overlaid);
  return blocks->add(record);
}

// ---- entity iterator ----

OdDbObjectIterator::~OdDbObjectIterator() = default;

void OdDbObjectIterator::skip(bool forward) {
  while (m_position >= 0 && m_position < static_cast<std::ptrdiff_t>(m_ids.size()) &&
         m_ids[static_cast<std::size_t>(m_position)].isErased()) {
    m_position += forward ? 1 : -1;
  }
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErased) {
  m_position = atBeginning ? 0 : static_cast<std::ptrdiff_t>(m_ids.size()) - 1;
  if (skipErased) {
    skip(atBeginning);
  }
}

bool OdDbObjectIterator::done() const noexcept {
  return m_position < 0 || m_position >= static_cast<std::ptrdiff_t>(m_ids.size());
}

void OdDbObjectIterator::step(bool forward, bool skipErased) {
  // A finished iterator stays finished: stepping backward from the end does not return to the last
  // entity.
  if (done()) {
    return;
  }
  m_position += forward ? 1 : -1;
  if (skipErased) {
    skip(forward);
  }
}

OdDbObjectId OdDbObjectIterator::objectId() const {
  if (done()) {
    throw OdError(eInvalidIndex);
  }
  return m_ids[static_cast<std::size_t>(m_position)];
}

OdDbEntityPtr OdDbObjectIterator::entity(OdDb::OpenMode mode, bool openErased) const {
  return OdDbEntity::cast(objectId().openObject(mode, openErased));
}

bool OdDbObjectIterator::seek(OdDbObjectId id) {
  auto it = std::find(m_ids.begin(), m_ids.end(), id);
  // A failed search leaves the position at the list's size, so done() is then true.
  m_position = it - m_ids.begin();
  return it != m_ids.end();
}
