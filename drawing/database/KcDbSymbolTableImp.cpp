// KcDbSymbolTableImp: name index, naming rules and anonymous numbering of a symbol table.
#include "drawing/database/KcDbSymbolTableImp.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableIteratorImp.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KcDbSymbolTableRecordImp.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvIdStubPages_p.h"

#include "base/KvTextHelpers.h"

#include "afx/core/afxcrt.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Keeps the upper-cased names of a table and their ids in two containers that change together: one
// is walked for counting and numbering, the other answers lookups. Adding settles the name, lets
// the database take the record and then enters the key. Removing and renaming use the same key
// helpers, and noteKey keeps the cached largest number of each prefix in step. Iterators register
// here so that they can be detached when the index goes.
const XCHAR kAnonymousPrefix[] = u"*U";
const XCHAR kPaperPrefix[] = u"*PAPER";
const XCHAR kPaperSpacePattern[] = u"*PAPER*";
// Must equal the length of the pattern above, without its terminator.
constexpr int kPaperSpacePatternLength = 7;

}  // namespace

KcDbSymbolTableImp::~KcDbSymbolTableImp() {
  for (KcDbSymbolTableIteratorImp* iterator : m_iterators) {
    iterator->detach();
  }
}

void KcDbSymbolTableImp::attachIterator(KcDbSymbolTableIteratorImp* iterator) { m_iterators.push_back(iterator); }

void KcDbSymbolTableImp::detachIterator(KcDbSymbolTableIteratorImp* iterator) {
  m_iterators.erase(std::remove(m_iterators.begin(), m_iterators.end(), iterator), m_iterators.end());
}

// A null name gives the empty key, the same as an empty name.
CString KcDbSymbolTableImp::keyOf(PCXSTR name) {
  CString key(name ? name : u"");
  key.MakeUpper();
  return key;
}

bool KcDbSymbolTableImp::isLive(const KcDbObjectId& id) { return isLiveValue(id.asOldId()); }

bool KcDbSymbolTableImp::isLiveValue(std::int64_t value) {
  // As KvIdList::stubOf: a value names a stub only when the stub pages say it is one.
  const auto* stub = reinterpret_cast<const KvIdStub*>(static_cast<std::intptr_t>(value));
  // The order matters: the stub pages are asked before the stub is read, because the value may not
  // point to a stub at all.
  return stub && KvIdStubPages::isLive(stub) && stub->isLinked() && stub->m_pObject && !stub->has(KvIdStub::kErased);
}

// Both containers must get the same change, or lookups and counts would disagree.
void KcDbSymbolTableImp::insertKey(const CString& key, const KcDbObjectId& id) {
  m_index.emplace(key, id);
  m_byKey.insert(key, id);
}

void KcDbSymbolTableImp::eraseKey(const CString& key) {
  m_index.erase(key);
  m_byKey.erase(key);
}

Kcad::ErrorStatus KcDbSymbolTableImp::getAt(PCXSTR name, KcDbObjectId& id, bool getErased) const {
  // The slot's value is tested and copied as it is: a look-up makes no id object of its own.
  const std::int64_t* found = m_byKey.findValue(name);
  if (found == nullptr) {
    return Kcad::eKeyNotFound;
  }
  if (!getErased && !isLiveValue(*found)) {
    return Kcad::eWasErased;
  }
  id.setFromOldId(*found);
  return Kcad::eOk;
}

// Gives the prefix plus one more than the largest number in use. With "*U3" and "*U10" the result
// is "*U11"; with no numbered key it is "*U1". The index is walked once per prefix and the largest
// number is then cached.
CString KcDbSymbolTableImp::nextAnonymousName(PCXSTR prefix) const {
  const CString head(prefix ? prefix : kAnonymousPrefix);
  auto cached = m_anonymousLargest.find(head);
  if (cached == m_anonymousLargest.end()) {
    std::int64_t largest = 0;
    for (const auto& entry : m_index) {
      std::int64_t value = 0;
      if (numberAfter(entry.first, head, value)) {
        largest = std::max(largest, value);
      }
    }
    cached = m_anonymousLargest.emplace(head, largest).first;
  }
  const std::int64_t largest = cached->second;
  // At the top of the 64-bit range the number stays put, which avoids signed overflow.
  const std::int64_t next = largest < std::numeric_limits<std::int64_t>::max() ? largest + 1 : largest;
  CString name;
  name.Format(u"%s%lld", head.GetString(), static_cast<long long>(next));
  return name;
}

bool KcDbSymbolTableImp::numberAfter(const CString& key, const CString& head, std::int64_t& value) {
  const int headLength = head.GetLength();
  // Keys are upper-case already, so an exact comparison will do. A key equal to the prefix has no
  // number and is turned down.
  if (key.GetLength() <= headLength || key.Left(headLength).Compare(head) != 0) {
    return false;
  }
  const CString rest = key.Mid(headLength);
  if (!KvT::IsNumerical(rest)) {
    return false;
  }
  // 64-bit so that a name with a number at the top of the 32-bit range still has a successor.
  value = afx::wtoi64(rest);
  return true;
}

// Updates the cached numbers after a key comes or goes. With 10 cached, adding "*U12" raises it to
// 12, removing "*U3" changes nothing, and removing "*U10" drops the cache entry.
void KcDbSymbolTableImp::noteKey(const CString& key, bool added) {
  for (auto it = m_anonymousLargest.begin(); it != m_anonymousLargest.end();) {
    std::int64_t value = 0;
    if (!numberAfter(key, it->first, value)) {
      ++it;
    } else if (added) {
      it->second = std::max(it->second, value);
      ++it;
    } else if (value >= it->second) {
      it = m_anonymousLargest.erase(it);  // the largest went: count again when next asked
    } else {
      ++it;
    }
  }
}

void KcDbSymbolTableImp::removeKey(PCXSTR name) {
  const CString key = keyOf(name);
  if (m_byKey.contains(key)) {
    eraseKey(key);
    noteKey(key, false);
  }
}

bool KcDbSymbolTableImp::renameEntry(CString& newName, const CString& oldName) {
  if (!oldName.IsEmpty() && oldName.CompareNoCase(newName) == 0) {
    return true;  // a change of case keeps the key
  }
  if (!m_bNoLiveIterator) {
    return false;  // an iterator's position must not move under it
  }
  CString newKey = keyOf(newName);
  if (newKey.IsEmpty()) {
    newKey = nextAnonymousName(kAnonymousPrefix);
    // The generated name goes back through the reference, so the caller sees the name that was
    // indexed.
    newName = newKey;
  }
  const CString oldKey = keyOf(oldName);
  KcDbObjectId id;
  // Both tests come before the first change, so a refused rename leaves the index as it was.
  if (!m_byKey.find(oldKey, id) || m_byKey.contains(newKey)) {
    return false;
  }
  eraseKey(oldKey);
  noteKey(oldKey, false);
  insertKey(newKey, id);
  noteKey(newKey, true);
  return true;
}

Kcad::ErrorStatus KcDbSymbolTableImp::add(KcDbObjectId* id, KcDbSymbolTableRecord* record) {
  // A record already in a database would be refused by the database below; refusing it first keeps
  // the anonymous renaming from changing a name that another table has indexed.
  if (!record || !record->objectId().isNull()) {
    return Kcad::eInvalidInput;
  }
  KcDbSymbolTableRecordImp* recordImp = record->GetRecordImp();
  CString name = recordImp->name();
  if (name.IsEmpty()) {
    name = nextAnonymousName(kAnonymousPrefix);
    recordImp->storeName(name);
  }
  // "*Paper*7" is renumbered, for example to "*PAPER1", while "*Paper_Space" keeps its name
  // because its seventh character differs.
  if (name.GetLength() >= kPaperSpacePatternLength &&
      name.Left(kPaperSpacePatternLength).CompareNoCase(kPaperSpacePattern) == 0) {
    name = nextAnonymousName(kPaperPrefix);
    recordImp->storeName(name);
  }
  KcDbDatabase* database = m_pTable->GetImp()->database();
  if (!database) {
    return Kcad::eNotInDatabase;
  }
  const CString key = keyOf(name);
  if (m_byKey.contains(key)) {
    return Kcad::eDuplicateKey;
  }
  KcDbDatabaseImp* databaseImp = database->GetImp();
  KcDbObjectId newId;
  const Kcad::ErrorStatus status = databaseImp->addKcDbObject(newId, record, databaseImp->GetIdList(), nullptr, true);
  if (status != Kcad::eOk) {
    return status;
  }
  // The key is entered only once the database has accepted the record, so a failure leaves no
  // entry without an object.
  insertKey(key, newId);
  noteKey(key, true);
  recordImp->setOwningTable(this);
  record->setOwnerId(m_pTable->objectId());
  if (id) {
    *id = newId;
  }
  return Kcad::eOk;
}

// Walks the whole index on each call, because erased records keep their entries: five entries with
// two erased give 3.
std::int32_t KcDbSymbolTableImp::getSize() const {
  std::int32_t count = 0;
  for (const auto& entry : m_index) {
    if (isLive(entry.second)) {
      ++count;
    }
  }
  return count;
}
