// KcDbBlockTableRecordImp: the entity list of a block definition and its further data.
#include "drawing/database/KcDbBlockTableRecordImp.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbSymbolTableRecordImp.h"
#include "drawing/document/KvIdList.h"
#include "drawing/document/KvIdListIterator.h"
#include "drawing/document/KvIdStub.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"

#include <new>
#include <string>

namespace {

const XCHAR kModelSpaceName[] = u"*Model_Space";
const XCHAR kPaperSpacePrefix[] = u"*Paper_Space";

//! The class whose instances answer hasAttributeDefinitions; null until it is registered.
KcRxClass* attributeDefinitionClass() {
  return ArxData::current()->classHierarchy()->findByName(CString(u"KcDbAttributeDefinition"));
}

bool isSpaceName(const CString& name) {
  const int prefixLength = static_cast<int>(std::char_traits<XCHAR>::length(kPaperSpacePrefix));
  return name.CompareNoCase(kModelSpaceName) == 0 ||
         (name.GetLength() >= prefixLength && name.Left(prefixLength).CompareNoCase(kPaperSpacePrefix) == 0);
}

}  // namespace

KcDbBlockTableRecordImp::KcDbBlockTableRecordImp(KcDbBlockTableRecord* owner)
    : m_pOwner(owner), m_pEntityList(new KvIdList), m_previewIcon(0, 8) {}

KcDbBlockTableRecordImp::~KcDbBlockTableRecordImp() {
  delete m_pEntityList;
  delete m_pExternalDatabase;
}

Kcad::ErrorStatus KcDbBlockTableRecordImp::appendAcDbEntity(KcDbObject* entity, KcDbHandle* handle) {
  KcDbObjectId id;
  return appendAcDbEntity(id, entity, handle);
}

Kcad::ErrorStatus KcDbBlockTableRecordImp::appendAcDbEntity(KcDbObjectId& id, KcDbObject* entity,
                                                            KcDbHandle* handle) {
  if (!entity) {
    return Kcad::eInvalidInput;
  }
  KcDbDatabase* database = m_pOwner->GetImp()->database();
  if (!database || !database->GetImp()) {
    return Kcad::eNotInDatabase;
  }
  m_bExtentsValid = false;
  const Kcad::ErrorStatus status = database->GetImp()->addKcDbObject(id, entity, m_pEntityList, handle, true);
  if (status != Kcad::eOk) {
    return status;
  }
  entity->setOwnerId(m_pOwner->objectId());
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockTableRecordImp::newIterator(KcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                       bool skipDeleted) const {
  iterator = new KcDbBlockTableRecordIterator(m_pOwner, m_pEntityList);
  iterator->start(atBeginning, skipDeleted);
  return Kcad::eOk;
}

bool KcDbBlockTableRecordImp::isLayout() const {
  // A layout that has since been erased or destroyed no longer makes the record its sheet.
  if (!m_layoutId.isErased()) {
    return true;
  }
  return isSpaceName(m_pOwner->GetRecordImp()->name());
}

bool KcDbBlockTableRecordImp::isAnonymous() const {
  const CString& text = m_pOwner->GetRecordImp()->name();
  return !text.IsEmpty() && text[0] == u'*' && !isSpaceName(text);
}

Kcad::ErrorStatus KcDbBlockTableRecordImp::getBlockReferenceIds(KcArray<KcDbObjectId>&) const {
  return Kcad::eOk;
}

bool KcDbBlockTableRecordImp::hasAttributeDefinitions() const {
  KcRxClass* cls = attributeDefinitionClass();
  if (!cls) {
    return false;
  }
  KvIdListIterator* walk = KvIdList::newIterator(m_pEntityList);
  if (!walk) {
    return false;
  }
  bool found = false;
  for (walk->start(true, true); !found && !walk->done(); walk->step(true, true)) {
    KcDbObjectId id;
    walk->objectId(id);
    KcDbObject* entity = nullptr;
    if (KvIdList::openObject(id, entity, KcDb::kForRead, false) != Kcad::eOk || !entity) {
      continue;
    }
    found = KcRxFamily::isDerived(entity, cls);
    entity->close();
  }
  delete walk;
  return found;
}

KcDbDatabase* KcDbBlockTableRecordImp::CreateExternalReferenceDatabase() {
  if (!m_pExternalDatabase) {
    m_pExternalDatabase = new KcDbDatabase(true, false);
  }
  return m_pExternalDatabase;
}

Kcad::ErrorStatus KcDbBlockTableRecordImp::NewExternalReferenceIterator(KcDbBlockTableRecordIterator*& iterator,
                                                                        bool atBeginning, bool skipDeleted) const {
  iterator = nullptr;
  if (!m_pExternalDatabase) {
    return Kcad::eNothingDone;
  }
  KcDbBlockTable* blocks = nullptr;
  if (m_pExternalDatabase->getSymbolTable(blocks, KcDb::kForRead) != Kcad::eOk || !blocks) {
    return Kcad::eNothingDone;
  }
  KcDbBlockTableRecord* modelSpace = nullptr;
  const Kcad::ErrorStatus status = blocks->getAt(kModelSpaceName, modelSpace, KcDb::kForRead);
  blocks->close();
  if (status != Kcad::eOk || !modelSpace) {
    return Kcad::eNothingDone;
  }
  modelSpace->GetBlockImp()->newIterator(iterator, atBeginning, skipDeleted);
  modelSpace->close();
  return iterator ? Kcad::eOk : Kcad::eNothingDone;
}

void KcDbBlockTableRecordImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writePoint3d(m_origin);
  filer->writeString(m_comments.GetString());
  filer->writeString(m_pathName.GetString());
  filer->writeInt16(static_cast<std::int16_t>(m_nFlags));
  filer->writeString(m_layoutName.GetString());
  filer->writeInt16(static_cast<std::int16_t>(m_nInsertUnits));
  filer->writeInt16(static_cast<std::int16_t>(m_nScaling));
}

void KcDbBlockTableRecordImp::dwgInFields(KcDbDwgFiler* filer) {
  // Reads never fail: a missing item leaves the default the filer hands out, and a missing string
  // comes back null, which keeps the old text.
  auto readText = [filer](CString& field) {
    const XCHAR* text = nullptr;
    filer->readString(text);
    if (text) {
      field = text;
    }
  };
  filer->readPoint3d(&m_origin);
  readText(m_comments);
  readText(m_pathName);
  std::int16_t value = static_cast<std::int16_t>(m_nFlags);
  filer->readInt16(&value);
  m_nFlags = static_cast<std::uint16_t>(value);
  readText(m_layoutName);
  value = static_cast<std::int16_t>(m_nInsertUnits);
  filer->readInt16(&value);
  m_nInsertUnits = value;
  value = static_cast<std::int16_t>(m_nScaling);
  filer->readInt16(&value);
  m_nScaling = value;
}
