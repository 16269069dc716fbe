// The linetype pass, both directions.
#include "dwgbridge/KvOptLineTypeTable.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptTableSupport.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableIterator.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"

#include "kit/OdDbLinetypeTableRecord.h"

#include <memory>

namespace {

//! A dash with a shape or a text.
bool isEmbedded(const OdDbLinetypeTableRecord& kit, int index) {
  return kit.shapeNumberAt(index) != 0 || !kit.textAt(index).isEmpty();
}

// Expects the record to have its number of dashes already, since it writes by index. Every dash
// gets its length, but only one with a shape or a text gets the style, offset, scale and rotation.
void copyDashesOd2Kc(const KvOptDatabase& owner, const OdDbLinetypeTableRecord& kit, KcDbLinetypeTableRecord* record) {
  for (int i = 0; i < kit.numDashes(); ++i) {
    const bool embedded = isEmbedded(kit, i);
    record->setDashLengthAt(i, kit.dashLengthAt(i));
    if (!embedded) {
      continue;
    }
    // A text style without a counterpart leaves the dash's style unset, while its shape number,
    // text and placement are still copied.
    const KcDbObjectId style = owner.TextStyleIdOd2Kc(kit.shapeStyleAt(i));
    if (!style.isNull()) {
      record->setShapeStyleAt(i, style);
    }
    record->setShapeNumberAt(i, static_cast<std::int32_t>(kit.shapeNumberAt(i)));
    record->setShapeOffsetAt(i, KcGeVector2d(kit.shapeOffsetAt(i).x, kit.shapeOffsetAt(i).y));
    record->setShapeScaleAt(i, kit.shapeScaleAt(i));
    record->setShapeIsUcsOrientedAt(i, kit.shapeIsUcsOrientedAt(i));
    record->setShapeRotationAt(i, kit.shapeRotationAt(i));
    record->setTextAt(i, kit.textAt(i).c_str());
  }
}

void readRecord(KvOptDatabase& owner, KcDbLinetypeTable* table, const OdDbLinetypeTableRecord& kit) {
  const OdString& name = kit.getName();
  // Closes the record however it ends, or deletes a new one that never reached the table.
  KcDbObjectPointer<KcDbLinetypeTableRecord> held;
  KcDbLinetypeTableRecord* record = nullptr;
  // Erased linetypes are found as well and brought back, so a name is not added twice.
  if (table->getAt(name.c_str(), record, KcDb::kForWrite, true) == Kcad::eOk && record) {
    record->erase(false);
    KvTableSupport::TakeKitHandle(owner, record, kit.getDbHandle());
  } else {
    record = new KcDbLinetypeTableRecord;
    // Not in the table yet, so its object id is still null. The test further down uses that to
    // tell a new record from a found one.
    record->setName(name.c_str());
  }
  KcDbLinetypeTableRecord* open = record;
  held.acquire(record);
  open->setComments(kit.comments().c_str());
  // The count goes before copyDashesOd2Kc, which sets the dashes by index.
  open->setNumDashes(kit.numDashes());
  open->setPatternLength(kit.patternLength());
  open->setIsScaledToFit(kit.isScaledToFit());
  copyDashesOd2Kc(owner, kit, open);
  // A new record joins the table only with its whole pattern.
  if (open->objectId().isNull() &&
      KvTableSupport::AddProgramRecord(owner, table, open, kit.getDbHandle()) != Kcad::eOk) {
    return;
  }
  // Reached only by a record that is in the table, so the map never gets a null program id for a
  // refused linetype.
  owner.pair(KvOptDatabase::kLinetypes).insertOd2Kc(kit.objectId(), open->objectId());
}

// `count` is the number of dashes the caller gave the kit record, which can be lower than the
// program record's own, so the loop runs by it.
void copyDashesKc2Od(const KvOptDatabase& owner, const KcDbLinetypeTableRecord& record, OdDbLinetypeTableRecord* kit,
                     int count) {
  for (int i = 0; i < count; ++i) {
    kit->setDashLengthAt(i, record.dashLengthAt(i));
    const XCHAR* text = nullptr;
    record.textAt(i, text);
    const std::int32_t number = record.shapeNumberAt(i);
    // No shape number and no text mean a plain dash, for which the length is enough.
    if (number == 0 && (!text || !*text)) {
      continue;
    }
    const OdDbObjectId style = owner.TextStyleIdKc2Od(record.shapeStyleAt(i));
    if (!style.isNull()) {
      kit->setShapeStyleAt(i, style);
    }
    // The kit holds shape numbers in 16 bits; values from 0 to 65535 pass unchanged.
    kit->setShapeNumberAt(i, static_cast<OdUInt16>(number));
    const KcGeVector2d offset = record.shapeOffsetAt(i);
    kit->setShapeOffsetAt(i, OdGeVector2d(offset.x, offset.y));
    kit->setShapeScaleAt(i, record.shapeScaleAt(i));
    kit->setShapeIsUcsOrientedAt(i, record.shapeIsUcsOrientedAt(i));
    kit->setShapeRotationAt(i, record.shapeRotationAt(i));
    kit->setTextAt(i, OdString(text ? text : u""));
  }
}

// An existing kit record is reused; otherwise a new one is named and added. Either way the pattern
// is then set through the id, so both cases share the code below.
void writeRecord(KvOptDatabase& owner, OdDbSymbolTable* kitTable, KcDbLinetypeTableRecord* record) {
  CString name;
  record->getNameEx(name);
  OdDbObjectId id = KvTableSupport::FindKitRecord(owner, kitTable, record, name);
  if (id.isNull()) {
    OdDbLinetypeTableRecordPtr fresh = OdDbLinetypeTableRecord::createObject();
    // A new record whose name contains an asterisk gets a GUID text from the start, while "DASHED"
    // goes in as it is. A record that was found keeps its name.
    const CString given = name.Find(u'*') >= 0 ? KvTableSupport::NewGuidName() : name;
    KvTableSupport::NameKitRecord(fresh.get(), given, u"KvOptLineTypeTable::Kc2Od() Error");
    id = KvTableSupport::AddKitRecord(owner, kitTable, record, fresh.get());
  }
  owner.pair(KvOptDatabase::kLinetypes).insertKc2Od(record->objectId(), id);
  OdDbLinetypeTableRecordPtr kit = id.safeOpenObject(OdDb::kForWrite, true);
  const XCHAR* comments = nullptr;
  record->comments(comments);
  kit->setComments(OdString(comments ? comments : u""));
  // A pattern takes at least two dashes. A record with one dash is written with 0 and none is
  // copied, and a record with two keeps both.
  const int count = record->numDashes() > 1 ? record->numDashes() : 0;
  kit->setNumDashes(count);
  kit->setPatternLength(record->patternLength());
  kit->setIsScaledToFit(record->isScaledToFit());
  copyDashesKc2Od(owner, *record, kit.get(), count);
}

}  // namespace

KvOptLineTypeTable::~KvOptLineTypeTable() = default;

// Has no catch, unlike the layer pass, so a kit error leaves the function and ends the walk. The
// linetypes read here also fill the map through which layers find theirs, so this pass has to come
// first.
bool KvOptLineTypeTable::Od2Kc() {
  KcDbSymbolTablePointer<KcDbLinetypeTable> table(m_pOwner->database(), KcDb::kForWrite);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  OdDbSymbolTablePtr kitTable = m_pOwner->kitDatabase()->getLinetypeTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = kitTable->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbLinetypeTableRecordPtr kit = it->getRecordId().safeOpenObject();
    readRecord(*m_pOwner, table.object(), *kit);
  }
  return true;
}

// Returns false only when the program table cannot be opened. A missing iterator counts as an
// empty table, and kit errors go to the caller.
bool KvOptLineTypeTable::Kc2Od() {
  KcDbSymbolTablePointer<KcDbLinetypeTable> table(m_pOwner->database(), KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  OdDbSymbolTablePtr kitTable = m_pOwner->kitDatabase()->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
  KcDbLinetypeTableIterator* raw = nullptr;
  if (table->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return true;
  }
  std::unique_ptr<KcDbLinetypeTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getRecordId(id);
    KcDbObjectPointer<KcDbLinetypeTableRecord> record(id, KcDb::kForRead);
    // A linetype that cannot be opened is left out and gets no map entry.
    if (record.openStatus() == Kcad::eOk) {
      writeRecord(*m_pOwner, kitTable.get(), record.object());
    }
  }
  return true;
}
