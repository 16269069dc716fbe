// KcDbBlockTableRecordImp: the entity list of a block definition and its further data.
#include "drawing/database/KcDbBlockTableRecordImp.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayerTableRecordImp.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbSymbolTableRecordImp.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdListDirectReadObject.h"
#include "drawing/database/KvIdListIterator.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcDbExtents.h"

#include <limits>
#include <new>
#include <string>

namespace {

// Maintains a block definition's entity list and the data derived from it. Appending numbers the
// entity for drawing, hands it to the database together with the list, sets its owner and reports
// the new id. Measuring and the attribute search both walk that list; for an external reference,
// measuring walks the model space of a separate database that the record owns. Measured extents
// are cached and reused until an append or a change of the database's stamp. The two filer methods
// must handle the same items in the same order.
const XCHAR kModelSpaceName[] = u"*Model_Space";
const XCHAR kPaperSpacePrefix[] = u"*Paper_Space";
//! Entities measured exactly before the rest are measured quickly.
constexpr int kExactExtentsCount = 50;

// One receiver shared by the block records of all databases; null means that nobody is told.
KvAppendedEntityProc s_pfnAppendedEntity = nullptr;

//! The class whose instances answer hasAttributeDefinitions; null until it is registered.
KcRxClass* attributeDefinitionClass() {
  return ArxData::current()->classHierarchy()->findByName(CString(u"KcDbAttributeDefinition"));
}

// Case is ignored. The model space must match in full, the paper spaces only by their first 12
// characters: "*Paper_Space3" is a space name, while "*Model_Space3" is not and so counts as
// anonymous.
bool isSpaceName(const CString& name) {
  const int prefixLength = static_cast<int>(std::char_traits<XCHAR>::length(kPaperSpacePrefix));
  return name.CompareNoCase(kModelSpaceName) == 0 ||
         (name.GetLength() >= prefixLength && name.Left(prefixLength).CompareNoCase(kPaperSpacePrefix) == 0);
}

}  // namespace

// The owner is a back pointer and is not deleted here; the entity list belongs to this object from
// the start.
KcDbBlockTableRecordImp::KcDbBlockTableRecordImp(KcDbBlockTableRecord* owner)
    : m_pOwner(owner), m_pEntityList(new KvIdList), m_previewIcon(0, 8) {}

KcDbBlockTableRecordImp::~KcDbBlockTableRecordImp() {
  delete m_pEntityList;
  delete m_pExternalDatabase;
}

// For callers that don't need the new id; the id is still made and still reaches the recorder.
Kcad::ErrorStatus KcDbBlockTableRecordImp::appendAcDbEntity(KcDbObject* entity, KcDbHandle* handle) {
  KcDbObjectId id;
  return appendAcDbEntity(id, entity, handle);
}

Kcad::ErrorStatus KcDbBlockTableRecordImp::appendAcDbEntity(KcDbObjectId& id, KcDbObject* entity, KcDbHandle* handle) {
  if (!entity) {
    return Kcad::eInvalidInput;
  }
  KcDbDatabase* database = m_pOwner->GetImp()->database();
  if (!database || !database->GetImp()) {
    return Kcad::eNotInDatabase;
  }
  // Done before the database is asked, so even a refused append costs a new measurement.
  m_bExtentsValid = false;
  if (KcDbEntity* drawable = KcDbEntity::cast(entity)) {
    // The entity is not in a database yet, so its data is set in place, without an open check.
    std::int32_t& order = drawable->GetEntityImp()->m_nDrawOrder;
    // The counter starts at 100, so the first entity without an order gets 101. One arriving with
    // 250 keeps it and moves the counter to 250, making the next 251; one arriving with 40 keeps
    // 40 and leaves the counter alone.
    if (order == kInvalidDrawOrder) {
      // The counter stops at the largest order instead of wrapping round to the smallest.
      if (m_nDrawOrder < std::numeric_limits<std::int32_t>::max()) {
        ++m_nDrawOrder;
      }
      order = m_nDrawOrder;
    } else if (order > m_nDrawOrder) {
      m_nDrawOrder = order;
    }
  }
  const Kcad::ErrorStatus status = database->GetImp()->addKcDbObject(id, entity, m_pEntityList, handle, true);
  if (status != Kcad::eOk) {
    return status;
  }
  // The owner is set before the recorder runs, so a receiver that looks up the id finds the entity
  // already owned by this record.
  entity->setOwnerId(m_pOwner->objectId());
  // Entities appended on the system's own behalf (merges, rebuilt blocks) run with recording off.
  if (s_pfnAppendedEntity && ArxData::current()->switches().m_bCommandStackAddNewObject) {
    s_pfnAppendedEntity(id);
  }
  return Kcad::eOk;
}

// Returning the previous receiver lets a caller install its own for a while and put the old one
// back.
KvAppendedEntityProc KcDbBlockTableRecordImp::SetAppendedEntityRecorder(KvAppendedEntityProc recorder) {
  const KvAppendedEntityProc previous = s_pfnAppendedEntity;
  s_pfnAppendedEntity = recorder;
  return previous;
}

// The flag alone is not enough, since editing an entity does not pass through this record. Extents
// cached at stamp 12 stop counting once the database reaches 13.
bool KcDbBlockTableRecordImp::extentsValid() const {
  if (!m_bExtentsValid) {
    return false;
  }
  const KcDbDatabase* database = m_pOwner->GetImp()->database();
  return database && database->GetImp() && database->GetImp()->changeStamp() == m_nExtentsStamp;
}

// Walks the list once and joins the boxes of the entities that pass the filters. On failure the
// caller's extents stay untouched and nothing is cached.
Kcad::ErrorStatus KcDbBlockTableRecordImp::getGeomExtents(KcDbExtents& extents) const {
  if (extentsValid()) {
    // Only x and y are cached, so an answer from the cache has z 0 in both corners.
    extents.set(KcGePoint3d(m_dMinX, m_dMinY, 0.0), KcGePoint3d(m_dMaxX, m_dMaxY, 0.0));
    return Kcad::eOk;
  }
  KcDbBlockTableRecordIterator* it = nullptr;
  if (isFromExternalReference()) {
    NewExternalReferenceIterator(it, true, true);
  } else if (newIterator(it, true, true) != Kcad::eOk) {
    delete it;
    return Kcad::eNothingDone;
  }
  // Reached with null when the external reference has no database or no readable model space.
  if (!it) {
    return Kcad::eInvalidInput;
  }
  KcRxClass* attributeDefinition = attributeDefinitionClass();
  KcDbExtents result;
  bool measured = false;
  int counted = 0;
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getEntityId(id);
    KvIdListDirectReadObject read(id);
    const KcDbEntity* entity = KcDbEntity::cast(read.GetObjectW());
    // The class is compared exactly, so an entity of a class derived from the attribute definition
    // is still measured.
    if (!entity || (attributeDefinition && entity->isA() == attributeDefinition)) {
      continue;
    }
    const KcDbEntityImp* data = entity->GetEntityImp();
    if (data->m_nVisibility != KcDb::kVisible) {
      continue;
    }
    // Counted before the layer test, so entities on frozen or switched-off layers use up exact
    // measurements too: with 10 of them among the first 49, only 39 are measured exactly.
    ++counted;
    if (data->m_layerId.isValid()) {
      KvIdListDirectReadObject layerRead(data->m_layerId);
      const KcDbLayerTableRecord* layer = KcDbLayerTableRecord::cast(layerRead.GetObjectW());
      if (layer && (layer->GetLayerImp()->isFrozen() || layer->GetLayerImp()->isOff())) {
        continue;
      }
    }
    KcDbExtents one;
    if (entity->getGeomExtentsFast(one, counted < kExactExtentsCount) != Kcad::eOk) {
      continue;
    }
    // The first box is copied rather than added, so the starting value of the result never enters
    // the union.
    if (measured) {
      result.addExt(one);
    } else {
      result = one;
      measured = true;
    }
  }
  delete it;
  if (!measured) {
    return Kcad::eNothingDone;
  }
  extents = result;
  m_dMinX = result.minPoint().x;
  m_dMinY = result.minPoint().y;
  m_dMaxX = result.maxPoint().x;
  m_dMaxY = result.maxPoint().y;
  const KcDbDatabase* database = m_pOwner->GetImp()->database();
  // The 0 stored without a database is never matched, because extentsValid refuses a record that
  // has none.
  m_nExtentsStamp = database && database->GetImp() ? database->GetImp()->changeStamp() : 0;
  m_bExtentsValid = true;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockTableRecordImp::newIterator(KcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                       bool skipDeleted) const {
  iterator = new KcDbBlockTableRecordIterator(m_pOwner, m_pEntityList);
  iterator->start(atBeginning, skipDeleted);
  return Kcad::eOk;
}

bool KcDbBlockTableRecordImp::isAnonymous() const {
  const CString& text = m_pOwner->GetRecordImp()->name();
  return !text.IsEmpty() && text[0] == u'*' && !isSpaceName(text);
}

// Unlike the extents walk, this accepts derived classes. Each entity is opened for read and closed
// again before the next, and the walk ends at the first match.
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

// The iterator points into the external database's entity list, so it must be deleted before this
// object, which owns that database.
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
  // Closed before the status is looked at, so a failed lookup doesn't leave the table open.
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
  // The flag word travels as a signed 16-bit value; casting back to unsigned restores the same
  // bits, so 0x84 is written as 132 and read as 0x84.
  m_nFlags = static_cast<std::uint16_t>(value);
  readText(m_layoutName);
  value = static_cast<std::int16_t>(m_nInsertUnits);
  filer->readInt16(&value);
  m_nInsertUnits = value;
  value = static_cast<std::int16_t>(m_nScaling);
  filer->readInt16(&value);
  m_nScaling = value;
}
