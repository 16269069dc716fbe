// Dictionaries: case-insensitive keys with the case kept, insertion order, ownership of the entries.
#include "kit/OdDbDictionary.h"

#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionaryVar.h"
#include "kit/OdDbGroup.h"
#include "kit/OdError.h"
#include "kit/OdRxClass.h"
#include "kit/db/OdDbRx_p.h"

KIT_RX_DEFINE_MEMBERS_EX(OdDbDictionary, OdDbObject, &odrxPseudoConstructor<OdDbDictionary>, 0, 0, 0, u"DICTIONARY",
                         OdString())
OdSmartPtr<OdDbDictionary> OdDbDictionary::createObject() { return OdSmartPtr<OdDbDictionary>(new OdDbDictionary); }
KIT_RX_DEFINE_MEMBERS_EX(OdDbDictionaryWithDefault, OdDbDictionary, &odrxPseudoConstructor<OdDbDictionaryWithDefault>,
                         0, 0, 0, u"ACDBDICTIONARYWDFLT", OdString())
OdSmartPtr<OdDbDictionaryWithDefault> OdDbDictionaryWithDefault::createObject() {
  return OdSmartPtr<OdDbDictionaryWithDefault>(new OdDbDictionaryWithDefault);
}
KIT_RX_DEFINE_MEMBERS(OdDbDictionaryIterator, OdRxObject)

OdDbDictionary::OdDbDictionary() = default;
OdDbDictionary::~OdDbDictionary() = default;
OdDbDictionaryWithDefault::OdDbDictionaryWithDefault() = default;
OdDbDictionaryWithDefault::~OdDbDictionaryWithDefault() = default;
OdDbDictionaryIterator::~OdDbDictionaryIterator() = default;

std::u16string OdDbDictionary::keyOf(const OdString& name) {
  OdString folded = name;
  folded.makeLower();
  return std::u16string(folded.view());
}

void OdDbDictionary::reindex() {
  m_index.clear();
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    m_index.emplace(keyOf(m_entries[i].first), i);
  }
}

OdDbObjectPtr OdDbDictionary::getAt(const OdString& name, OdDb::OpenMode mode) const {
  return getAt(name).openObject(mode);
}

OdDbObjectId OdDbDictionary::getAt(const OdString& name) const {
  auto it = m_index.find(keyOf(name));
  return it == m_index.end() ? OdDbObjectId() : m_entries[it->second].second;
}

bool OdDbDictionary::has(const OdString& name) const { return m_index.count(keyOf(name)) != 0; }

bool OdDbDictionary::has(OdDbObjectId id) const { return !nameAt(id).isEmpty(); }

OdString OdDbDictionary::nameAt(OdDbObjectId id) const {
  for (const auto& entry : m_entries) {
    if (entry.second == id) {
      return entry.first;
    }
  }
  return OdString();
}

OdDbObjectId OdDbDictionary::setAt(const OdString& givenName, OdDbObject* object) {
  OdString name = givenName;
  // An anonymous group stored without a key of its own gets the next free "*A<n>".
  if ((name.isEmpty() || name == OdString(u"*")) && object && object->isKindOf(OdDbGroup::desc()) &&
      static_cast<OdDbGroup*>(object)->isAnonymous()) {
    for (int n = 1;; ++n) {
      name.format(u"*A%d", n);
      if (!has(name)) {
        break;
      }
    }
  }
  if (name.isEmpty()) {
    throw OdError(eInvalidInput, u"A dictionary key may not be empty");
  }
  if (!object) {
    throw OdError(eNullObjectPointer);
  }
  OdDbObjectId id = object->objectId();
  if (id.isNull()) {
    OdDbDatabase* db = database();
    if (!db) {
      throw OdError(eInvalidInput, u"A dictionary must be in a database before it holds entries");
    }
    id = db->addOdDbObject(object, objectId());
  } else {
    object->setOwnerId(objectId());
  }
  // Members appended before the group was resident name it among their reactors now.
  if (object->isKindOf(OdDbGroup::desc())) {
    for (const OdDbObjectId& member : static_cast<OdDbGroup*>(object)->memberIds()) {
      if (OdDbObjectPtr entity = member.openObject(OdDb::kForWrite, true)) {
        entity->addPersistentReactor(id);
      }
    }
  }
  const std::u16string key = keyOf(name);
  auto it = m_index.find(key);
  if (it != m_index.end()) {
    std::pair<OdString, OdDbObjectId>& entry = m_entries[it->second];
    if (entry.second != id) {
      if (OdDbObjectPtr replaced = entry.second.openObject(OdDb::kForWrite)) {
        replaced->erase();
      }
    }
    entry = {name, id};
  } else {
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(name, id);
  }
  return id;
}

OdDbObjectId OdDbDictionary::remove(const OdString& name) {
  auto it = m_index.find(keyOf(name));
  if (it == m_index.end()) {
    return OdDbObjectId();
  }
  const OdDbObjectId id = m_entries[it->second].second;
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(it->second));
  reindex();
  if (OdDbObjectPtr object = id.openObject(OdDb::kForWrite, true)) {
    if (object->ownerId() == objectId()) {
      object->setOwnerId(OdDbObjectId());
    }
  }
  return id;
}

bool OdDbDictionary::remove(OdDbObjectId id) {
  const OdString name = nameAt(id);
  return !name.isEmpty() && !remove(name).isNull();
}

bool OdDbDictionary::setName(const OdString& oldName, const OdString& newName) {
  auto it = m_index.find(keyOf(oldName));
  if (it == m_index.end() || newName.isEmpty()) {
    return false;
  }
  auto other = m_index.find(keyOf(newName));
  if (other != m_index.end() && other->second != it->second) {
    return false;
  }
  m_entries[it->second].first = newName;
  reindex();
  return true;
}

OdDbDictionaryIteratorPtr OdDbDictionary::newIterator() const {
  OdDbDictionaryIteratorPtr iterator(new OdDbDictionaryIterator);
  iterator->m_entries = m_entries;
  return iterator;
}

void OdDbDictionary::setMergeStyle(OdDb::DuplicateRecordCloning style) {
  if (style < OdDb::kDrcNotApplicable || style > OdDb::kDrcUnmangleName) {
    throw OdError(eOutOfRange, OdString().format(u"Invalid merge style %d", int(style)));
  }
  m_mergeStyle = style;
}

bool OdDbDictionaryIterator::next() noexcept {
  if (m_position < m_entries.size()) {
    ++m_position;
  }
  return !done();
}

const OdString& OdDbDictionaryIterator::name() const {
  if (done()) {
    throw OdError(eInvalidIndex);
  }
  return m_entries[m_position].first;
}

OdDbObjectId OdDbDictionaryIterator::objectId() const {
  if (done()) {
    throw OdError(eInvalidIndex);
  }
  return m_entries[m_position].second;
}

OdDbObjectPtr OdDbDictionaryIterator::getObject(OdDb::OpenMode mode) const { return objectId().openObject(mode); }

// ---- dictionary variables ----

KIT_DB_DEFINE_CREATE(OdDbDictionaryVar, OdDbObject, u"DICTIONARYVAR")
OdDbDictionaryVar::OdDbDictionaryVar() = default;
OdDbDictionaryVar::~OdDbDictionaryVar() = default;
