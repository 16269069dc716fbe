// The shared core of the symbol tables: name rules, the case-insensitive name index, numbering hooks
// and the iterator.
#include "kit/OdDbSymbolTable.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdError.h"
#include "kit/OdRxClass.h"

#include <algorithm>

// Provides what the named tables share: name checks, lookup without regard to case, numbering,
// duplicate control and iteration. A table keeps two structures in step: m_records holds the added
// ids in order, and m_index maps a folded name to the ids that carry it, erased ones included.
// Both add and setName check the name, pass it through acceptName and then update the index.
// Derived classes steer this through isSpecialName, isProtected, numberedName, allowsDuplicate and
// recordClass. Iterators work on the table's own list rather than on a copy.
KIT_RX_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject)
KIT_RX_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject)
KIT_RX_DEFINE_MEMBERS(OdDbSymbolTableIterator, OdRxObject)

bool odDbIsValidSymbolName(const OdString& name) {
  const int length = name.getLength();
  // This must come before front() and back() below, which need a text that is not empty. Lengths
  // from 1 to 255 are accepted.
  if (length == 0 || length > 255) {
    return false;
  }
  const std::u16string_view text = name.view();
  auto isBlank = [](OdChar ch) { return ch == u' ' || ch == u'\t'; };
  // Blanks are refused only at the ends: "A B" is valid, "A " is not.
  if (isBlank(text.front()) || isBlank(text.back())) {
    return false;
  }
  for (OdChar ch : text) {
    switch (ch) {
      case u'<':
      case u'>':
      case u'/':
      case u'\\':
      case u'"':
      case u':':
      case u';':
      case u'?':
      case u'*':
      case u'|':
      case u'=':
      case u'`':
        return false;
      default:
        if (ch < 0x20) {
          return false;  // control characters cannot be written to a file
        }
    }
  }
  return true;
}

// ---- records ----

OdDbSymbolTableRecord::OdDbSymbolTableRecord() = default;
OdDbSymbolTableRecord::~OdDbSymbolTableRecord() = default;

// Derived records override this to let in names that the character rules refuse, such as
// "*Model_Space".
bool OdDbSymbolTableRecord::isSpecialName(const OdString&) const { return false; }

bool OdDbSymbolTableRecord::isProtected() const { return false; }

OdResult OdDbSymbolTableRecord::subErase(bool erasing) {
  // Only erasing is refused; bringing a protected record back passes.
  if (erasing && isProtected()) {
    return eInvalidInput;
  }
  return eOk;
}

void OdDbSymbolTableRecord::setName(const OdString& name) {
  KIT_FAULT_POINT("OdDbSymbolTableRecord::setName", name);
  // The comparison is exact, so a change from "Walls" to "WALLS" goes on as a rename. Setting the
  // present name again succeeds even on a protected record, because this test comes before the
  // protection.
  if (name == m_name) {
    return;
  }
  if (isProtected()) {
    throw OdError(eInvalidInput, OdString().format(u"The record %ls cannot be renamed", m_name.c_str()));
  }
  if (!isSpecialName(name) && !odDbIsValidSymbolName(name)) {
    throw OdError(eInvalidSymbolTableName, OdString().format(u"Invalid symbol table name \"%ls\"", name.c_str()));
  }
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(ownerId().openObject(OdDb::kForWrite));
  // Only a record that its table already indexes needs a free name and an index update. Any other
  // record just stores the name, and add deals with numbering and duplicates later.
  if (table && table->has(objectId())) {
    // acceptName can throw, so it runs before anything changes. It gets this record so that a
    // rename that alters only the case does not collide with the record itself. The old m_name is
    // still needed by reindex and is replaced last.
    const OdString accepted = table->acceptName(name, this);
    table->reindex(objectId(), m_name, accepted);
    m_name = accepted;
  } else {
    m_name = name;
  }
}

// Leaves out the protection, the character rules, the numbering and the duplicate test, so the
// caller answers for the name. The index still has to follow, because has() looks a record up
// under its current name.
void OdDbSymbolTableRecord::setNameUnchecked(const OdString& name) {
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(ownerId().openObject(OdDb::kForWrite));
  if (table && table->has(objectId())) {
    table->reindex(objectId(), m_name, name);
  }
  m_name = name;
}

// ---- tables ----

OdDbSymbolTable::OdDbSymbolTable() = default;
OdDbSymbolTable::~OdDbSymbolTable() = default;

OdRxClass* OdDbSymbolTable::recordClass() const { return OdDbSymbolTableRecord::desc(); }

OdString OdDbSymbolTable::numberedName(const OdString& name) const { return name; }

bool OdDbSymbolTable::allowsDuplicate(const OdString&) const { return false; }

// Lookups and updates of the index must all go through this key, which is why "Walls" and "WALLS"
// count as the same name.
std::u16string OdDbSymbolTable::keyOf(const OdString& name) {
  OdString folded = name;
  folded.makeLower();
  return std::u16string(folded.view());
}

OdString OdDbSymbolTable::acceptName(const OdString& name, const OdDbSymbolTableRecord* record) const {
  // Numbering comes first so that the duplicate test sees the final name: a bare "*U" is tested
  // as, say, "*U5".
  const OdString numbered = numberedName(name);
  if (allowsDuplicate(numbered)) {
    return numbered;
  }
  const OdDbObjectId live = getAt(numbered);
  if (!live.isNull() && (!record || live != record->objectId())) {
    throw OdError(eDuplicateRecordName, OdString().format(u"Duplicate record name \"%ls\"", numbered.c_str()));
  }
  return numbered;
}

void OdDbSymbolTable::reindex(OdDbObjectId id, const OdString& oldName, const OdString& newName) {
  auto old = m_index.find(keyOf(oldName));
  if (old != m_index.end()) {
    std::erase(old->second, id);
    // The key goes away with its last id, so the index keeps no empty lists from old names.
    if (old->second.empty()) {
      m_index.erase(old);
    }
  }
  std::vector<OdDbObjectId>& ids = m_index[keyOf(newName)];
  // Keep insertion order among namesakes, so the first live record of a name stays the one found.
  const auto position = std::find(m_records.begin(), m_records.end(), id) - m_records.begin();
  // The place is found by position in m_records. If the records at 2 and 7 share a name and the
  // one at 5 is renamed to it, the list becomes 2, 5, 7.
  auto before = std::find_if(ids.begin(), ids.end(), [&](const OdDbObjectId& other) {
    return std::find(m_records.begin(), m_records.end(), other) - m_records.begin() > position;
  });
  ids.insert(before, id);
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode, bool openErased) const {
  return OdDbSymbolTableRecord::cast(getAt(name, openErased).openObject(mode, openErased));
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErasedRecord) const {
  auto it = m_index.find(keyOf(name));
  if (it == m_index.end()) {
    return OdDbObjectId();
  }
  for (const OdDbObjectId& id : it->second) {
    if (!id.isErased()) {
      return id;
    }
  }
  // Reached only if each namesake is erased. The first of them is returned then, but only to a
  // caller that asked for erased records.
  return getErasedRecord && !it->second.empty() ? it->second.front() : OdDbObjectId();
}

bool OdDbSymbolTable::has(const OdString& name) const { return !getAt(name).isNull(); }

// Ownership alone is not enough: the record must also be indexed under its current name. An erased
// record still counts, since it is opened with erased objects allowed.
bool OdDbSymbolTable::has(OdDbObjectId id) const {
  if (id.isNull() || id.database() != database()) {
    return false;
  }
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true));
  if (!record || record->ownerId() != objectId()) {
    return false;
  }
  auto it = m_index.find(keyOf(record->getName()));
  return it != m_index.end() && std::find(it->second.begin(), it->second.end(), id) != it->second.end();
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record) {
  KIT_FAULT_POINT("OdDbSymbolTable::add");
  if (!record) {
    throw OdError(eNullObjectPointer);
  }
  OdDbDatabase* db = database();
  if (!db) {
    throw OdError(eInvalidInput, u"The table is not in a database");
  }
  if (!record->isKindOf(recordClass())) {
    throw OdError(eInvalidInput, u"The record does not belong in this table");
  }
  if (record->database() && record->database() != db) {
    throw OdError(eInvalidInput, u"The record belongs to another database");
  }
  if (has(record->objectId())) {
    return record->objectId();
  }
  // A record owned by another symbol table is refused, so that two tables cannot list it. An owner
  // of any other kind is accepted and replaced below.
  if (OdDbObjectPtr holder = record->ownerId().openObject(OdDb::kForRead, true)) {
    if (holder.get() != this && holder->isKindOf(OdDbSymbolTable::desc())) {
      throw OdError(eInvalidInput, u"The record belongs to another table");
    }
  }
  const OdString& name = record->getName();
  if (!record->isSpecialName(name) && !odDbIsValidSymbolName(name)) {
    throw OdError(eInvalidSymbolTableName, OdString().format(u"Invalid symbol table name \"%ls\"", name.c_str()));
  }
  // The last check that can refuse the record. It stands before the first change, so a refused
  // record leaves both lists as they were.
  const OdString accepted = acceptName(name, nullptr);
  OdDbObjectId id = record->objectId();
  if (id.isNull()) {
    id = db->addOdDbObject(record, objectId());
  } else {
    record->setOwnerId(objectId());
  }
  record->m_name = accepted;
  m_records.push_back(id);
  // Appending here matches the append to m_records, which keeps namesakes in the order that
  // reindex relies on.
  m_index[keyOf(accepted)].push_back(id);
  return id;
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipDeleted) const {
  KIT_FAULT_POINT("OdDbSymbolTable::newIterator");
  OdDbSymbolTableIteratorPtr iterator(new OdDbSymbolTableIterator);
  iterator->m_table = const_cast<OdDbSymbolTable*>(this);
  iterator->start(atBeginning, skipDeleted);
  return iterator;
}

// ---- iterator ----

OdDbSymbolTableIterator::~OdDbSymbolTableIterator() = default;

void OdDbSymbolTableIterator::skip(bool forward) {
  const std::vector<OdDbObjectId>& records = m_table->m_records;
  while (m_position >= 0 && m_position < static_cast<std::ptrdiff_t>(records.size()) &&
         records[static_cast<std::size_t>(m_position)].isErased()) {
    m_position += forward ? 1 : -1;
  }
}

void OdDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  m_position = atBeginning ? 0 : static_cast<std::ptrdiff_t>(m_table->m_records.size()) - 1;
  if (skipDeleted) {
    skip(atBeginning);
  }
}

bool OdDbSymbolTableIterator::done() const noexcept {
  return m_position < 0 || m_position >= static_cast<std::ptrdiff_t>(m_table->m_records.size());
}

void OdDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  if (done()) {
    return;
  }
  // The position is an index into the table's list, so records added during a forward walk are
  // still reached.
  m_position += forward ? 1 : -1;
  if (skipDeleted) {
    skip(forward);
  }
}

OdDbObjectId OdDbSymbolTableIterator::getRecordId() const {
  if (done()) {
    throw OdError(eInvalidIndex);
  }
  return m_table->m_records[static_cast<std::size_t>(m_position)];
}

OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDb::OpenMode mode, bool openErased) const {
  return OdDbSymbolTableRecord::cast(getRecordId().openObject(mode, openErased));
}

bool OdDbSymbolTableIterator::seek(OdDbObjectId id) {
  const std::vector<OdDbObjectId>& records = m_table->m_records;
  auto it = std::find(records.begin(), records.end(), id);
  // If the id is not found, the position becomes the list's size and done() is true. Erased
  // records are found like others.
  m_position = it - records.begin();
  return it != records.end();
}
