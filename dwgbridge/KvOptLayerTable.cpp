// The layer pass, both directions.
#include "dwgbridge/KvOptLayerTable.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptTableSupport.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableIterator.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/runtime/KvResultList.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdError.h"

#include <memory>

namespace {

// Reads the kit chain under its own catch, so a layer whose extended data cannot be read keeps the
// settings readLayer has already made and the walk goes on with the next layer.
void copyXDataOd2Kc(const OdDbLayerTableRecord& kit, KcDbLayerTableRecord* record) {
  OdResBufPtr chain;
  try {
    chain = kit.xData();
  } catch (...) {
    AfxOutputDebugString(u"Error pOdXRec->rbChain()");
    return;
  }
  resbuf* converted = KvTableSupport::XDataOd2Kc(chain.get());
  // A null result leaves the record's extended data alone. The converted list belongs to this
  // function and is released once setXData has had it.
  if (converted) {
    record->setXData(converted);
    Kv::kcutRelRb(converted);
  }
}

void readLayer(KvOptDatabase& owner, KcDbLayerTable* table, const OdDbLayerTableRecord& kit) {
  const OdString& name = kit.getName();
  // Closes the record however the layer ends, or deletes a new one the table refused.
  KcDbObjectPointer<KcDbLayerTableRecord> held;
  KcDbLayerTableRecord* found = nullptr;
  // The last argument lets the lookup find erased records too. Such a record is brought back with
  // erase(false), so no second layer of that name is added.
  if (table->getAt(name.c_str(), found, KcDb::kForWrite, true) == Kcad::eOk && found) {
    held.acquire(found);
    held->erase(false);
    KvTableSupport::TakeKitHandle(owner, held.object(), kit.getDbHandle());
  } else {
    auto* fresh = new KcDbLayerTableRecord;
    fresh->setName(name.c_str());
    const Kcad::ErrorStatus status = KvTableSupport::AddProgramRecord(owner, table, fresh, kit.getDbHandle());
    // Acquired before the status is looked at, so the early return also leaves the new record in
    // the holder's hands.
    held.acquire(fresh);
    if (status != Kcad::eOk) {
      return;
    }
  }
  KcDbLayerTableRecord* record = held.object();
  record->setIsFrozen(kit.isFrozen());
  record->setIsOff(kit.isOff());
  record->setIsLocked(kit.isLocked());
  record->setColor(KvTableSupport::ColorOd2Kc(kit.color()));
  record->setLineWeight(static_cast<std::int32_t>(kit.lineWeight()));
  record->setIsPlottable(kit.isPlottable());
  record->setVPDFLT(kit.VPDFLT());
  record->setPlotStyleName(kit.plotStyleName().c_str());
  record->setDescription(kit.description().c_str());
  record->setIsHidden(kit.isHidden());
  // Entered only here because a new record has an object id only after AddProgramRecord has put it
  // in the table.
  owner.pair(KvOptDatabase::kLayers).insertOd2Kc(kit.objectId(), record->objectId());
  // The linetype pass must have filled its map before this. A linetype without a counterpart gives
  // a null id, and the layer keeps the linetype it has.
  const KcDbObjectId linetype = owner.LineTypeIdOd2Kc(kit.linetypeObjectId());
  if (!linetype.isNull()) {
    record->setLinetypeObjectId(linetype);
  }
  // Reading needs both the switch and the transfer's extendedData(), while writeLayer asks the
  // switch alone.
  if (Kv::isSupportLayerxData() && owner.extendedData()) {
    copyXDataOd2Kc(kit, record);
  }
}

void copyXDataKc2Od(KvOptDatabase& owner, const KcDbLayerTableRecord& record, OdDbLayerTableRecord* kit) {
  resbuf* chain = record.xData(nullptr);
  if (!chain) {
    return;
  }
  OdResBufPtr converted = KvTableSupport::XDataKc2Od(chain);
  if (!converted.isNull()) {
    // Extended data may only name registered applications, so each non-empty 1001 name is
    // registered before setXData. For 1001 "A", 1040 2.5, 1001 "B" the loop registers A and B and
    // passes over the real.
    for (const resbuf* node = chain; node; node = node->rbnext) {
      if (node->restype == 1001 && node->resval.rstring && *node->resval.rstring) {
        owner.kitDatabase()->newRegApp(OdString(node->resval.rstring));
      }
    }
    kit->setXData(converted.get());
  }
  // The chain from xData() is released whether or not the conversion gave anything.
  Kv::kcutRelRb(chain);
}

// Finds or adds the kit record first and sets everything through the id that comes back, because a
// layer already in the kit table is used in place of `fresh`.
void writeLayer(KvOptDatabase& owner, OdDbSymbolTable* kitTable, KcDbLayerTableRecord* record) {
  CString name;
  record->getNameEx(name);
  OdDbLayerTableRecordPtr fresh = OdDbLayerTableRecord::createObject();
  const OdDbObjectId id =
      KvTableSupport::FindOrAddKitRecord(owner, kitTable, record, fresh.get(), name, u"KvOptLayerTable::Kc2Od() Error");
  owner.pair(KvOptDatabase::kLayers).insertKc2Od(record->objectId(), id);
  OdDbLayerTableRecordPtr kit = id.safeOpenObject(OdDb::kForWrite, true);
  kit->setIsFrozen(record->isFrozen());
  kit->setIsOff(record->isOff());
  kit->setIsLocked(record->isLocked());
  kit->setColor(KvTableSupport::ColorKc2Od(record->color()));
  const OdDbObjectId linetype = owner.LineTypeIdKc2Od(record->linetypeObjectId());
  if (!linetype.isNull()) {
    kit->setLinetypeObjectId(linetype);
  }
  kit->setLineWeight(static_cast<OdDb::LineWeight>(record->lineWeight()));
  kit->setIsPlottable(record->isPlottable());
  kit->setVPDFLT(record->VPDFLT());
  const XCHAR* plotStyle = record->plotStyleNameConst();
  // The program may give a null plot style name, which is written as empty text.
  kit->setPlotStyleName(OdString(plotStyle ? plotStyle : u""));
  kit->setIsHidden(record->isHidden());
  if (Kv::isSupportLayerxData()) {
    copyXDataKc2Od(owner, *record, kit.get());
  }
}

}  // namespace

KvOptLayerTable::~KvOptLayerTable() = default;

bool KvOptLayerTable::Od2Kc() {
  KcDbSymbolTablePointer<KcDbLayerTable> table(m_pOwner->database(), KcDb::kForWrite);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  // Layers read before an error stay in the program table and in the maps; only the return value
  // and the error text tell the caller that the walk stopped.
  try {
    OdDbSymbolTablePtr kitTable = m_pOwner->kitDatabase()->getLayerTableId().safeOpenObject();
    for (OdDbSymbolTableIteratorPtr it = kitTable->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbLayerTableRecordPtr kit = it->getRecordId().safeOpenObject();
      readLayer(*m_pOwner, table.object(), *kit);
    }
  } catch (...) {
    // The layers after this one would be missing: the read fails instead of going on without them.
    AfxOutputDebugString(u"KvOptLayerTable::Od2Kc Error");
    m_pOwner->setErrorText(u"KvOptLayerTable::Od2Kc Error");
    return false;
  }
  return true;
}

// Has no catch of its own. A table that gives no iterator counts as nothing to write and still
// returns true, and a record that cannot be opened is passed over.
bool KvOptLayerTable::Kc2Od() {
  KcDbSymbolTablePointer<KcDbLayerTable> table(m_pOwner->database(), KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  OdDbSymbolTablePtr kitTable = m_pOwner->kitDatabase()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  KcDbLayerTableIterator* raw = nullptr;
  if (table->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return true;
  }
  std::unique_ptr<KcDbLayerTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getRecordId(id);
    KcDbObjectPointer<KcDbLayerTableRecord> record(id, KcDb::kForRead);
    if (record.openStatus() == Kcad::eOk) {
      writeLayer(*m_pOwner, kitTable.get(), record.object());
    }
  }
  return true;
}
