// KcDbGroupIteratorImp: the definitions of what KcDbGroupIteratorImp.h declares (described there).
#include "drawing/database/KcDbGroupIteratorImp.h"

#include "drawing/database/KcDbObject.h"
#include "drawing/database/KvIdList.h"

KcDbGroupIteratorImp::~KcDbGroupIteratorImp() = default;

Kcad::ErrorStatus KcDbGroupIteratorImp::getObject(KcDbObject*& object, KcDb::OpenMode mode) {
  object = nullptr;
  if (done()) {
    return Kcad::eInvalidInput;
  }
  KcDbObject* opened = nullptr;
  if (KvIdList::openObject(*m_position, opened, mode, false) != Kcad::eOk || !opened) {
    return Kcad::eMemberNotOpened;
  }
  object = opened;
  return Kcad::eOk;
}

KcDbObjectId KcDbGroupIteratorImp::objectId() const { return done() ? KcDbObjectId::kNull : *m_position; }

bool KcDbGroupIteratorImp::done() const { return m_position == m_pIds->end(); }

bool KcDbGroupIteratorImp::next() {
  if (!done()) {
    ++m_position;
  }
  return true;
}
