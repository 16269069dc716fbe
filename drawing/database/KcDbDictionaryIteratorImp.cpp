// KcDbDictionaryIteratorImp: the definitions of what KcDbDictionaryIteratorImp.h declares (described there).
#include "drawing/database/KcDbDictionaryIteratorImp.h"

#include "drawing/database/KcDbObject.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"

// Walks a dictionary's map in key order through a const iterator, without owning or copying the
// map. Construction, next and rewind all finish in skipDead, so they rest on a live entry or the
// end. setPosition does not, and can rest on an erased one.
KCRX_DEFINE_MEMBERS(KcDbDictionaryIteratorImp, KcDbDictionaryIterator, nullptr)

KcDbDictionaryIteratorImp::KcDbDictionaryIteratorImp(const KcDbDictionaryEntries* entries)
    : m_position(entries->begin()), m_pEntries(entries) {
  skipDead();
}

KcDbDictionaryIteratorImp::~KcDbDictionaryIteratorImp() = default;

bool KcDbDictionaryIteratorImp::isLive(const KcDbObjectId& id) {
  // The null test comes first so that stub flags are asked for only with a real id.
  return !id.isNull() && !KvIdList::hasStubFlags(id, KvIdStub::kErased);
}

void KcDbDictionaryIteratorImp::skipDead() {
  // The end test must come first, since the end position has no entry to read.
  while (m_position != m_pEntries->end() && !isLive(m_position->second)) {
    ++m_position;
  }
}

const XCHAR* KcDbDictionaryIteratorImp::name() const { return done() ? nullptr : m_position->first.GetString(); }

Kcad::ErrorStatus KcDbDictionaryIteratorImp::getObject(KcDbObject*& object, KcDb::OpenMode mode) {
  object = nullptr;
  if (done()) {
    return Kcad::eIteratorDone;
  }
  KcDbObject* opened = nullptr;
  const Kcad::ErrorStatus status = KvIdList::openObject(m_position->second, opened, mode, false);
  if (status == Kcad::eOk) {
    object = opened;
  }
  return status;
}

KcDbObjectId KcDbDictionaryIteratorImp::objectId() const { return done() ? KcDbObjectId::kNull : m_position->second; }

bool KcDbDictionaryIteratorImp::done() const { return m_position == m_pEntries->end(); }

bool KcDbDictionaryIteratorImp::next() {
  // Stepping past the end of a map is undefined, hence the guard. The result stays true at the
  // end, so loops have to test done().
  if (!done()) {
    ++m_position;
    skipDead();
  }
  return true;
}

bool KcDbDictionaryIteratorImp::setPosition(const KcDbObjectId& id) {
  if (id.isNull()) {
    return false;
  }
  // The search moves the iterator's own position, so a miss leaves it at the end until rewind or a
  // later successful search.
  for (m_position = m_pEntries->begin(); m_position != m_pEntries->end(); ++m_position) {
    if (m_position->second == id) {
      return true;
    }
  }
  return false;
}

bool KcDbDictionaryIteratorImp::rewind() {
  m_position = m_pEntries->begin();
  skipDead();
  return true;
}
