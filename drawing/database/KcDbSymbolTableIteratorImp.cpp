// KcDbSymbolTableIteratorImp: walking a name index.
#include "drawing/database/KcDbSymbolTableIteratorImp.h"

#include <iterator>

// Moves a map position through a table's name index, with end() as the done state in both
// directions. start and step place the position, then pass over records that are not live when
// asked. Construction leaves it at end(), so a step does nothing until start or seek has found an
// entry.
KcDbSymbolTableIteratorImp::KcDbSymbolTableIteratorImp(KcDbSymbolTableImp* table)
    : m_pTable(table), m_pIndex(&table->index()), m_position(table->index().end()) {
  m_pTable->attachIterator(this);
}

KcDbSymbolTableIteratorImp::~KcDbSymbolTableIteratorImp() {
  if (m_pTable) {
    m_pTable->detachIterator(this);
    m_pTable->setNoLiveIterator(true);
  }
}

void KcDbSymbolTableIteratorImp::advance(bool forward) {
  if (done()) {
    return;
  }
  if (forward) {
    ++m_position;
  } else if (m_position == m_pIndex->begin()) {
    // A map iterator must not be decremented at begin(), so a backward walk finishes at end() too.
    m_position = m_pIndex->end();
  } else {
    --m_position;
  }
}

void KcDbSymbolTableIteratorImp::skipErased(bool forward) {
  while (!done() && !KcDbSymbolTableImp::isLive(m_position->second)) {
    advance(forward);
  }
}

void KcDbSymbolTableIteratorImp::start(bool atBeginning, bool skipDeleted) {
  if (!m_pIndex) {
    return;
  }
  if (m_pIndex->empty()) {
    m_position = m_pIndex->end();
    return;
  }
  m_position = atBeginning ? m_pIndex->begin() : std::prev(m_pIndex->end());
  if (skipDeleted) {
    skipErased(atBeginning);
  }
}

void KcDbSymbolTableIteratorImp::step(bool forward, bool skipDeleted) {
  advance(forward);
  if (skipDeleted) {
    skipErased(forward);
  }
}

Kcad::ErrorStatus KcDbSymbolTableIteratorImp::seek(const KcDbObjectId& id) {
  if (id.isNull()) {
    return Kcad::eNullObjectId;
  }
  if (!m_pIndex) {
    return Kcad::eInvalidInput;
  }
  // The index is keyed by name, so finding an id takes a linear scan; erased records match as
  // well.
  for (m_position = m_pIndex->begin(); m_position != m_pIndex->end(); ++m_position) {
    if (m_position->second == id) {
      return Kcad::eOk;
    }
  }
  return Kcad::eInvalidInput;
}
