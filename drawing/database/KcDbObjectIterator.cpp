// KcDbObjectIterator: moving over an owner's id list.
#include "drawing/database/KcDbObjectIterator.h"

#include "drawing/database/KcDbObject.h"
#include "drawing/database/KvIdList.h"

#include <iterator>

KCRX_DEFINE_MEMBERS(KcDbObjectIterator, KcRxObject, nullptr)

KcDbObjectIteratorImp::KcDbObjectIteratorImp(const KcDbObjectIdList* list) : m_pList(list), m_current(list->begin()) {}

KcDbObjectIteratorImp::~KcDbObjectIteratorImp() = default;

void KcDbObjectIteratorImp::start(bool atEnd) {
  m_current = m_pList->begin();
  if (atEnd && !m_pList->empty()) {
    m_current = std::prev(m_pList->end());
  }
}

bool KcDbObjectIteratorImp::done() const { return m_current == m_pList->end(); }

void KcDbObjectIteratorImp::move(bool backwards) {
  if (!backwards) {
    if (m_current != m_pList->end()) {
      ++m_current;
    }
  } else if (m_current == m_pList->begin()) {
    m_current = m_pList->end();  // before the first element lies the sentinel
  } else if (m_current != m_pList->end()) {
    --m_current;
  }
}

bool KcDbObjectIteratorImp::isShownAlive(const KcDbObjectId& id) {
  KcDbObject* object = nullptr;
  if (KvIdList::openObject(id, object, KcDb::kForRead, false) != Kcad::eOk || !object) {
    return false;
  }
  const bool alive = !object->isErased();
  object->close();
  return alive;
}

void KcDbObjectIteratorImp::step(bool backwards, bool skipErased) {
  move(backwards);
  if (!skipErased) {
    return;
  }
  while (!done() && !isShownAlive(*m_current)) {
    move(backwards);
  }
}

KcDbObjectId KcDbObjectIteratorImp::objectId() const { return done() ? KcDbObjectId::kNull : *m_current; }

void KcDbObjectIteratorImp::setPosition(const KcDbObjectId& id) {
  if (id.isNull()) {
    return;
  }
  for (m_current = m_pList->begin(); m_current != m_pList->end(); ++m_current) {
    if (*m_current == id) {
      return;
    }
  }
}

std::int32_t KcDbObjectIteratorImp::count() const { return static_cast<std::int32_t>(m_pList->size()); }

KcDbObjectId KcDbObjectIteratorImp::at(std::int32_t index) const {
  if (index < 0 || index >= count()) {
    return KcDbObjectId::kNull;
  }
  auto it = m_pList->begin();
  std::advance(it, index);
  return *it;
}

KcDbObjectIterator::KcDbObjectIterator(const KcDbObjectIdList* list)
    : m_pImp(list ? new KcDbObjectIteratorImp(list) : nullptr) {}

KcDbObjectIterator::~KcDbObjectIterator() { delete m_pImp; }

void KcDbObjectIterator::start(bool atEnd) {
  if (m_pImp) {
    m_pImp->start(atEnd);
  }
}

bool KcDbObjectIterator::done() const { return !m_pImp || m_pImp->done(); }

void KcDbObjectIterator::step(bool backwards, bool skipErased) {
  if (m_pImp) {
    m_pImp->step(backwards, skipErased);
  }
}

KcDbObjectId KcDbObjectIterator::objectId() const { return m_pImp ? m_pImp->objectId() : KcDbObjectId::kNull; }

void KcDbObjectIterator::setPosition(const KcDbObjectId& id) {
  if (m_pImp) {
    m_pImp->setPosition(id);
  }
}

std::int32_t KcDbObjectIterator::count() const { return m_pImp ? m_pImp->count() : 0; }

KcDbObjectId KcDbObjectIterator::at(std::int32_t index) const {
  return m_pImp ? m_pImp->at(index) : KcDbObjectId::kNull;
}
