// KcDbSymbolTableRecord: name access and the name item of the record.
#include "drawing/database/KcDbSymbolTableRecord.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbSymbolTableRecordImp.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvStringBuffers.h"

// Gives a symbol table record its name, kept in an implementation object that the record creates
// and deletes. The name accessors assert the open mode first and then use that object, where a
// rename may also go through the owning table's index. Filing handles the base object's fields
// before the name, in the same order both ways.
KCRX_DEFINE_MEMBERS(KcDbSymbolTableRecord, KcDbObject, KcRxFamily::create<KcDbSymbolTableRecord>)

KcDbSymbolTableRecord::KcDbSymbolTableRecord() : m_pRecordImp(new KcDbSymbolTableRecordImp()) {}

KcDbSymbolTableRecord::~KcDbSymbolTableRecord() { delete m_pRecordImp; }

Kcad::ErrorStatus KcDbSymbolTableRecord::getName(XCHAR*& name) const {
  assertReadEnabled();
  return Kv::kcutNewString(m_pRecordImp->name().GetString(), name);
}

Kcad::ErrorStatus KcDbSymbolTableRecord::getName(const XCHAR*& name) const {
  assertReadEnabled();
  name = m_pRecordImp->name().GetString();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSymbolTableRecord::_getName(const unsigned short*& name) const {
  const XCHAR* own = nullptr;
  getName(own);
  // Only the pointer type changes; the buffer is still the record's own, with the same lifetime as
  // in getName.
  name = reinterpret_cast<const unsigned short*>(own);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSymbolTableRecord::getNameEx(CString& name) const {
  assertReadEnabled();
  name = m_pRecordImp->name();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSymbolTableRecord::setName(const XCHAR* name) {
  assertWriteEnabled();
  return m_pRecordImp->setName(name);
}

Kcad::ErrorStatus KcDbSymbolTableRecord::_setName(const unsigned short* name) {
  return setName(reinterpret_cast<const XCHAR*>(name));
}

bool KcDbSymbolTableRecord::isAnonymity() const {
  assertReadEnabled();
  const CString& name = m_pRecordImp->name();
  if (name.IsEmpty()) {
    return false;
  }
  // "*U3" is settled by its first character; a name without the star counts as anonymous only if
  // the ArxData set holds it.
  return name.GetAt(0) == u'*' || ArxData::current()->anonymousNames().count(name) != 0;
}

Kcad::ErrorStatus KcDbSymbolTableRecord::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbObject::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  const XCHAR* name = nullptr;
  filer->readString(name);
  // A refused name keeps the old one and reading goes on; a record without the item keeps its name
  // rather than being renamed anonymous.
  if (name) {
    // Going through setName, not storeName, keeps the index entry in step when the record already
    // belongs to a table.
    m_pRecordImp->setName(name);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSymbolTableRecord::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbObject::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writeString(m_pRecordImp->name().GetString());
  return Kcad::eOk;
}
