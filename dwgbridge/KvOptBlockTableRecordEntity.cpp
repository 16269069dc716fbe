// The block contents pass: every entity of every record pair through its converter, both directions.
#include "dwgbridge/KvOptBlockTableRecordEntity.h"

#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvReadExtents.h"
#include "dwgbridge/convert/Creators.h"
#include "dwgbridge/convert/EntityCreator.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/more-entities/KcDbViewport.h"

#include "base/KvOutTimeControl.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdError.h"
#include "kit/OdStaticRxObject.h"

#include <exception>
#include <map>
#include <memory>
#include <utility>

namespace {

const XCHAR* const kTipEntities = u"正在进行数据转换<实体>... ....";
const XCHAR* const kTimeOut = u"读取文件超时";
constexpr int kTimeOutPoll = 500;
constexpr int kMeteredBlock = 10000;

//! Creates the kit class "EntityCreator" for a read and deletes it again at the end.
class ConverterClassScope {
 public:
  explicit ConverterClassScope(bool reading) {
    if (reading && !EntityCreator::desc()) {
      EntityCreator::rxInit();
      m_bCreated = true;
    }
  }
  ~ConverterClassScope() {
    if (m_bCreated) {
      // Unhooking the class walks the class dictionary, which may run out of memory while a failed read
      // unwinds: the class then stays registered, and the next read takes it as it is.
      try {
        EntityCreator::rxUninit();
      } catch (...) {
      }
    }
  }
  ConverterClassScope(const ConverterClassScope&) = delete;
  ConverterClassScope& operator=(const ConverterClassScope&) = delete;

 private:
  bool m_bCreated = false;
};

//! The registry of one pass, filled at construction and emptied at the end.
class RegistryScope {
 public:
  explicit RegistryScope(KvOptBlockTableRecordEntity* pass) {
    // The registry is the holder's once the holder is made.
    auto creators = std::make_unique<CEntityCreators>();
    m_holder = std::make_unique<ProtocolExtension>(creators.get());
    creators.release();
    m_holder->creators()->AddProtocolExtensions(pass);
  }
  ~RegistryScope() { m_holder->creators()->RemoveProtocolExtensions(); }
  RegistryScope(const RegistryScope&) = delete;
  RegistryScope& operator=(const RegistryScope&) = delete;
  ProtocolExtension* holder() const { return m_holder.get(); }

 private:
  std::unique_ptr<ProtocolExtension> m_holder;
};

CString describe(const OdDbObjectId& id) {
  CString text;
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
  text.Format(u"%s %s", object ? object->isA()->name().c_str() : u"?", id.getHandle().ascii().c_str());
  return text;
}

//! Progress of one block: per entity for large blocks, one status tip for the others.
class BlockProgress {
 public:
  explicit BlockProgress(int count) : m_bMetered(count > kMeteredBlock) {
    CKvDwg50App& app = CKvDwg50App::instance();
    if (m_bMetered) {
      app.progressMeter()->setLimit(count);
      app.progressMeter()->start();
    } else if (app.currentDocument() && app.m_progressText != kTipEntities) {
      app.showTip(kTipEntities);
      app.m_progressText = kTipEntities;
    }
  }
  ~BlockProgress() {
    if (m_bMetered) {
      CKvDwg50App::instance().progressMeter()->stop();
    }
  }
  BlockProgress(const BlockProgress&) = delete;
  BlockProgress& operator=(const BlockProgress&) = delete;
  void step() const {
    if (m_bMetered) {
      CKvDwg50App::instance().progressMeter()->meterProgress();
    }
  }

 private:
  bool m_bMetered;
};

}  // namespace

KvOptBlockTableRecordEntity::~KvOptBlockTableRecordEntity() { closeOwnRecords(); }

// ---- record pairs -----------------------------------------------------------------------------------

void KvOptBlockTableRecordEntity::addSpacePair(std::vector<RecordPair>& pairs, const XCHAR* name,
                                               const OdDbObjectId& kitId) {
  if (kitId.isNull()) {
    return;
  }
  for (const RecordPair& pair : pairs) {
    if (pair.kit->objectId() == kitId) {
      return;
    }
  }
  KcDbObjectId programId = m_pOwner->BlockIdOd2Kc(kitId);
  if (programId.isNull()) {
    // No block table pass mapped it: the space of the same name.
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(m_pOwner->database(), KcDb::kForRead);
    if (blocks.openStatus() != Kcad::eOk || blocks->getAt(name, programId) != Kcad::eOk || programId.isNull()) {
      return;
    }
    m_pOwner->pair(KvOptDatabase::kBlocks).add(kitId, programId);
  }
  for (const RecordPair& pair : pairs) {
    if (pair.program->objectId() == programId) {
      return;
    }
  }
  KcDbBlockTableRecord* record = nullptr;
  if (kcdbOpenObject(record, programId, KcDb::kForWrite) != Kcad::eOk || !record) {
    return;
  }
  m_ownRecords.push_back(record);
  OdDbBlockTableRecordPtr kit = OdDbBlockTableRecord::cast(kitId.openObject(OdDb::kForWrite));
  if (!kit.isNull()) {
    pairs.push_back({record, kit.get()});
  }
}

std::vector<KvOptBlockTableRecordEntity::RecordPair> KvOptBlockTableRecordEntity::collectPairs() {
  // The block table pass holds each record pair open, the program record at the same place in its list as
  // the kit record in its own.
  std::vector<RecordPair> pairs;
  const std::vector<KcDbObject*>& programs = m_pOwner->heldProgramObjects();
  const std::vector<OdRxObject*>& kits = m_pOwner->heldKitObjects();
  for (std::size_t i = 0; i < programs.size() && i < kits.size(); ++i) {
    KcDbBlockTableRecord* record = KcDbBlockTableRecord::cast(programs[i]);
    OdDbBlockTableRecord* kit = OdDbBlockTableRecord::cast(kits[i]).get();
    if (record && kit) {
      pairs.push_back({record, kit});
    }
  }
  OdDbDatabase* kit = m_pOwner->kitDatabase();
  addSpacePair(pairs, u"*Model_Space", kit->getModelSpaceId());
  addSpacePair(pairs, u"*Paper_Space", kit->getPaperSpaceId());
  return pairs;
}

void KvOptBlockTableRecordEntity::closeOwnRecords() {
  for (KcDbBlockTableRecord* record : m_ownRecords) {
    record->close();
  }
  m_ownRecords.clear();
}

// An entity whose layer or linetype the maps do not hold takes the drawing's current one, else "0" and
// "ByLayer".
void KvOptBlockTableRecordEntity::findFallbacks() {
  KcDbDatabase* database = m_pOwner->database();
  OdDbDatabase* kit = m_pOwner->kitDatabase();
  m_fallbackLayer = m_pOwner->LayerIdOd2Kc(kit->getCLAYER());
  if (m_fallbackLayer.isNull()) {
    m_fallbackLayer = database->zeroLayerId();
  }
  m_fallbackLinetype = m_pOwner->LineTypeIdOd2Kc(kit->getCELTYPE());
  if (!m_fallbackLinetype.isNull()) {
    return;
  }
  KcDbSymbolTablePointer<KcDbLinetypeTable> linetypes(database, KcDb::kForRead);
  if (linetypes.openStatus() == Kcad::eOk) {
    linetypes->getAt(u"ByLayer", m_fallbackLinetype);
  }
}

void KvOptBlockTableRecordEntity::reportSkipped(const CString& what, const CString& reason) {
  CString message;
  message.Format(u"\n 实体转换失败, 已跳过: %s: %s", what.GetString(), reason.GetString());
  AfxOutputDebugString(message);
  m_skipped.push_back(what + u": " + reason);
  // The audit counts by class: `what` is the class, or the class and the handle.
  const int space = what.Find(u' ');
  m_pOwner->noteAudit((space < 0 ? what : what.Left(space)) + u" left out (" + reason + u")");
}

// ---- reading ----------------------------------------------------------------------------------------

bool KvOptBlockTableRecordEntity::Od2Kc() {
  m_bReading = true;
  findFallbacks();
  ConverterClassScope converterClass(true);
  bool result = true;
  {
    RegistryScope registry(this);
    for (const RecordPair& pair : collectPairs()) {
      if (!Od2KcRecord(pair.program, pair.kit, registry.holder())) {
        result = false;
        break;
      }
      if (m_pOwner->timeOutControl()->isOutTime()) {
        m_pOwner->setErrorText(kTimeOut);
        result = false;
        break;
      }
    }
  }
  closeOwnRecords();
  return result;
}

KcDbEntity* KvOptBlockTableRecordEntity::convertOd2Kc(OdDbEntity* entity, KcDbBlockTableRecord* record) {
  if (m_pOwner->customEntities()) {
    OdStaticRxObject<CreatorKvCustomEntity> custom;
    custom.Bind(this);
    if (KcDbEntity* rebuilt = custom.GetKvEntity(entity, record)) {
      return rebuilt;
    }
  }
  OdRxObjectPtr extension;
  extension.attach(entity->queryX(EntityCreator::desc()));
  EntityCreator* creator = static_cast<EntityCreator*>(extension.get());
  return creator ? creator->GetKvEntity(entity, record) : nullptr;
}

bool KvOptBlockTableRecordEntity::Od2KcRecord(KcDbBlockTableRecord* record, OdDbBlockTableRecord* kitRecord,
                                              ProtocolExtension* holder) {
  (void)holder;  // reading finds each converter through its kit class
  std::map<OdDbObjectId, int> drawOrder;
  if (m_pOwner->drawOrder()) {
    OdDbSortentsTablePtr sortTable = kitRecord->getSortentsTable(OdDb::kForRead, false);
    if (!sortTable.isNull()) {
      OdDbObjectIdArray ids;
      try {
        sortTable->getFullDrawOrder(ids);
      } catch (const OdError&) {
        AfxOutputDebugString(u"getFullDrawOrder error");
      }
      for (int i = 0; i < static_cast<int>(ids.length()); ++i) {
        drawOrder.emplace(ids[i], i);
      }
    }
  }
  OdDbObjectIteratorPtr it;
  try {
    it = kitRecord->newIterator(true, true, false);
  } catch (const OdError& error) {
    CString message;
    message.Format(u"dwg文件异常: %s \n", error.description().c_str());
    AfxOutputDebugString(message);
    m_pOwner->setErrorText(message);
    return false;
  } catch (...) {
    AfxOutputDebugString(u"pOdRec->newIterator() error");
    m_pOwner->setErrorText(u"dwg文件异常: \n");
    return false;
  }
  int count = 0;
  for (; !it->done(); it->step()) {
    ++count;
  }
  it->start(true, true);
  // The model space's extents are gathered on the way, so that no one walks it for them again.
  KvReadExtents* const extents =
      record->objectId() == m_pOwner->database()->modelSpace() ? m_pOwner->modelExtents() : nullptr;
  const BlockProgress progress(count);
  int sincePoll = 0;
  for (; !it->done(); it->step(), ++sincePoll) {
    if (sincePoll > kTimeOutPoll) {
      if (m_pOwner->timeOutControl()->isOutTime()) {
        m_pOwner->setErrorText(kTimeOut);
        return false;
      }
      sincePoll = 0;
    }
    progress.step();
    const OdDbObjectId id = it->objectId();
    const auto position = drawOrder.find(id);
    OdDbEntityPtr entity;
    try {
      entity = OdDbEntity::cast(id.safeOpenObject());
    } catch (...) {
      AfxOutputDebugString(u"spOdEnt = spIter->objectId().safeOpenObject() error");
      continue;
    }
    if (entity.isNull()) {
      continue;
    }
    KcDbEntity* converted = nullptr;
    try {
      converted = convertOd2Kc(entity.get(), record);
    } catch (const OdError& error) {
      reportSkipped(describe(id), CString(error.description().c_str()));
      continue;
    } catch (const std::exception& error) {
      reportSkipped(describe(id), CString::FromUtf8(error.what()));
      continue;
    }
    if (!converted) {
      const OdString& dxfName = entity->isA()->dxfName();
      m_pOwner->noteAudit(CString(dxfName.isEmpty() ? entity->isA()->name().c_str() : dxfName.c_str()) +
                          u" left out (nothing of it to convert)");
      continue;
    }
    if (position != drawOrder.end()) {
      Kv::SetEnityDrawOrder(converted, position->second);
    }
    m_pOwner->pair(KvOptDatabase::kEntities).od2kc[id] = converted->objectId();
    if (extents) {
      extents->Add(converted);
    }
    converted->close();
  }
  return true;
}

// ---- writing ----------------------------------------------------------------------------------------

bool KvOptBlockTableRecordEntity::Kc2Od() {
  m_bReading = false;
  bool result = true;
  {
    RegistryScope registry(this);
    for (const RecordPair& pair : collectPairs()) {
      if (!Kc2OdRecord(pair.program, pair.kit, registry.holder())) {
        result = false;
        break;
      }
    }
  }
  closeOwnRecords();
  return result;
}

OdDbObjectId KvOptBlockTableRecordEntity::convertKc2Od(KcDbEntity* entity, OdDbBlockTableRecord* kitRecord,
                                                       ProtocolExtension* holder, bool customFirst) {
  if (customFirst) {
    OdStaticRxObject<CreatorKvCustomEntity> custom;
    custom.Bind(this);
    custom.setOwnRegistry(holder);
    OdDbEntityPtr carrier = custom.GetOdEntity(entity, kitRecord);
    if (!carrier.isNull()) {
      return carrier->objectId();
    }
  }
  EntityCreator* creator = CEntityCreators::GetKcCreator(holder, entity);
  if (!creator) {
    m_pOwner->noteAudit(CString(entity->isA() ? entity->isA()->name() : u"?") + u" left out (no converter writes it)");
    return OdDbObjectId::kNull;
  }
  creator->setAppended(false);
  creator->setRegistry(holder);
  OdDbEntityPtr kit = creator->GetOdEntity(entity, kitRecord);
  if (kit.isNull()) {
    return OdDbObjectId::kNull;
  }
  if (creator->appended()) {
    return kit->objectId();
  }
  const OdDbObjectId id = m_pOwner->AddOdObjectWithHandle(OdDbObjectId::kNull, entity, kit.get());
  if (id.isNull() && kit->objectId().isNull()) {
    return OdDbObjectId::kNull;
  }
  return kitRecord->appendOdDbEntity(kit.get());
}

void KvOptBlockTableRecordEntity::writeEntity(KcDbEntity* entity, OdDbBlockTableRecord* kitRecord,
                                              ProtocolExtension* holder, bool customFirst,
                                              std::multimap<std::int32_t, OdDbObjectId>& drawOrder) {
  OdDbObjectId kitId;
  try {
    kitId = convertKc2Od(entity, kitRecord, holder, customFirst);
  } catch (const OdError& error) {
    reportSkipped(CString(entity->isA() ? entity->isA()->name() : u"?"), CString(error.description().c_str()));
    return;
  } catch (const std::exception& error) {
    reportSkipped(CString(entity->isA() ? entity->isA()->name() : u"?"), CString::FromUtf8(error.what()));
    return;
  }
  if (kitId.isNull()) {
    return;
  }
  const long order = Kv::GetEnityDrawOrder(entity);
  if (m_pOwner->drawOrder() && order != -1) {
    drawOrder.emplace(static_cast<std::int32_t>(order), kitId);
  }
  m_pOwner->pair(KvOptDatabase::kEntities).kc2od[entity->objectId()] = kitId;
}

bool KvOptBlockTableRecordEntity::Kc2OdRecord(KcDbBlockTableRecord* record, OdDbBlockTableRecord* kitRecord,
                                              ProtocolExtension* holder) {
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (record->newIterator(walk, false, true) != Kcad::eOk || !walk) {
    return false;
  }
  std::unique_ptr<KcDbBlockTableRecordIterator> iterator(walk);
  std::multimap<std::int32_t, OdDbObjectId> drawOrder;
  // In a layout block the valid viewports follow the other entities, until the first one that is not
  // valid (the layout's overall viewport), which with every later one stays in place.
  std::vector<KcDbObjectId> deferred;
  bool deferring = m_pOwner->IsLayoutBlock(record->objectId());
  for (iterator->start(false, true); !iterator->done(); iterator->step(false, true)) {
    KcDbObjectId id;
    iterator->getEntityId(id);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      return false;
    }
    if (deferring && entity->isA() == KcDbViewport::desc()) {
      if (KcDbViewport::cast(entity.object())->isValid()) {
        deferred.push_back(id);
        continue;
      }
      deferring = false;
    }
    writeEntity(entity.object(), kitRecord, holder, true, drawOrder);
  }
  for (const KcDbObjectId& id : deferred) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk) {
      writeEntity(entity.object(), kitRecord, holder, false, drawOrder);
    }
  }
  if (drawOrder.empty()) {
    return true;
  }
  try {
    OdDbSortentsTablePtr sortTable = kitRecord->getSortentsTable(OdDb::kForWrite, true);
    OdDbObjectIdArray ids;
    for (const auto& entry : drawOrder) {
      ids.append(entry.second);
    }
    sortTable->setRelativeDrawOrder(ids);
  } catch (...) {
    AfxOutputDebugString(u"sortTable->setRelativeDrawOrder(entityIds) error");
  }
  return true;
}
