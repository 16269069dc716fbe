// The block-table pass, both directions.
#include "dwgbridge/KvOptBlockTable.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptTableSupport.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbObjectPointer.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdError.h"

#include <memory>
#include <set>
#include <vector>

namespace {

//! Erases every live entity of a reused record, so it starts empty.
void emptyRecord(KcDbBlockTableRecord* record) {
  // Collects the ids first and erases in a second loop, after the iterator is gone, so that no
  // entity is erased under a running iterator. An entity that cannot be opened for writing is
  // skipped and stays in the record.
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (record->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return;
  }
  std::vector<KcDbObjectId> ids;
  {
    std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step(true, true)) {
      KcDbObjectId id;
      if (it->getEntityId(id) == Kcad::eOk) {
        ids.push_back(id);
      }
    }
  }
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbObject> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      entity->erase(true);
    }
  }
}

// Carries a block's own properties from the kit to the program; the layout name is handled apart,
// in copyLayoutName. Bit 0x4 of `content` asks for the preview icon: with content 0x8 the icon is
// skipped even if the file has one.
void copyAttributesOd2Kc(std::int32_t content, const OdDbBlockTableRecord& kit, KcDbBlockTableRecord* record) {
  const OdGePoint3d& origin = kit.origin();
  record->setOrigin(KcGePoint3d(origin.x, origin.y, origin.z));
  record->setComments(kit.comments().c_str());
  record->setPathName(kit.pathName().c_str());
  if ((content & 0x4) != 0 && kit.hasPreviewIcon()) {
    OdBinaryData bytes;
    kit.getPreviewIcon(bytes);
    KcArray<std::uint8_t> icon;
    for (OdUInt32 i = 0; i < bytes.size(); ++i) {
      icon.append(bytes[i]);
    }
    record->setPreviewIcon(icon);
  }
  record->setBlockInsertUnits(static_cast<std::int32_t>(kit.blockInsertUnits()));
  // Scaling has two outcomes: uniform stays uniform, and every other kit value becomes "any".
  record->setBlockScaling(kit.blockScaling() == OdDbBlockTableRecord::kUniform ? KcDbBlockTableRecord::kUniform
                                                                               : KcDbBlockTableRecord::kAny);
  record->setExplodable(kit.explodable());
  record->setIsUnloaded(kit.isUnloaded());
  // The two reference flags are set on the record's implementation object. writeRecord asks for
  // the first of them when the drawing is saved, to decide whether the block goes out as an
  // external reference.
  record->GetBlockImp()->setIsFromExternalReference(kit.isFromExternalReference());
  record->GetBlockImp()->setIsFromOverlayReference(kit.isFromOverlayReference());
}

// Nothing thrown here leaves the function: a layout that cannot be opened is only written to the
// debug output, and the block is still read, without a new layout name.
void copyLayoutName(const OdDbBlockTableRecord& kit, KcDbBlockTableRecord* record) {
  try {
    OdSmartPtr<OdDbLayout> layout = kit.getLayoutId().safeOpenObject();
    const CString name = KvOptBlockTable::MapLayoutName(CString(layout->getLayoutName().c_str()));
    record->GetBlockImp()->setLayoutName(name.GetString());
  } catch (const OdError& error) {
    CString message;
    message.Format(u"得到块的布局名异常: %s \n", error.description().c_str());
    AfxOutputDebugString(message);
  } catch (...) {
    AfxOutputDebugString(u"spOdRec->getLayoutId().safeOpenObject() Error");
  }
}

//! The name a kit record takes in the program: its own, or none (the table gives the next free anonymous
//! name) for "*U" and for a second record of a name the pass has given already (a file that lists a
//! table twice), which would otherwise take the first one's place.
OdString programNameFor(const OdDbBlockTableRecord& kit, std::set<CString>& taken) {
  // Only the bare "*U" counts as nameless; a numbered name such as "*U7" goes on to the duplicate
  // test and is kept.
  const OdString name = kit.getName();
  if (name == OdString(u"*U") || name == OdString(u"*u")) {
    return OdString();
  }
  CString key(name.c_str());
  // The upper-case key serves the comparison only, so "Door" and "DOOR" count as one name. The
  // first keeps its own spelling and the second becomes anonymous.
  key.MakeUpper();
  if (!taken.insert(key).second) {
    CString message;
    message.Format(u"块表记录重名, 作为匿名块读入: %s %s\n", key.GetString(), kit.getDbHandle().ascii().c_str());
    AfxOutputDebugString(message);
    return OdString();
  }
  return name;
}

//! The program record for a kit record: the one of `name`, emptied, or a new one added; null when
//! the table refuses the new one.
KcDbBlockTableRecord* programRecordFor(KvOptDatabase& owner, KcDbBlockTable* table, const OdDbBlockTableRecord& kit,
                                       const OdString& name) {
  // The record comes back open for writing on both paths, and the caller has to close it or hand
  // it to the owner.
  KcDbBlockTableRecord* record = nullptr;
  if (!name.isEmpty() && table->getAt(name.c_str(), record, KcDb::kForWrite, true) == Kcad::eOk && record) {
    // The lookup also finds erased records, so the record is brought back to life before it is
    // emptied and filled again.
    record->erase(false);
    emptyRecord(record);
    // A record the drawing held before the read (its spaces) takes the file's handle.
    if (KcDbHandleTable* handles = owner.database()->GetImp()->GetKcDbHandleTable()) {
      handles->moveTo(record->objectId(), KcDbHandle(kit.getDbHandle().ascii().c_str()));
    }
    return record;
  }
  record = new KcDbBlockTableRecord;
  record->setName(name.c_str());
  if (KvTableSupport::AddProgramRecord(owner, table, record, kit.getDbHandle()) != Kcad::eOk) {
    // The table did not take the record, so it still belongs to this function and is deleted here.
    delete record;
    return nullptr;
  }
  return record;
}

// Until HoldProgramObject is called, this function alone is responsible for the open record. A
// table that refuses the record makes the block be skipped without an error, and the pass goes on.
void readRecord(KvOptDatabase& owner, KcDbBlockTable* table, OdSmartPtr<OdDbBlockTableRecord> kit,
                std::set<CString>& taken) {
  KcDbBlockTableRecord* record = programRecordFor(owner, table, *kit, programNameFor(*kit, taken));
  if (!record) {
    return;
  }
  try {
    copyAttributesOd2Kc(owner.content(), *kit, record);
    // Bit 0x8 of the content asks for layout names. A block without a layout has a null id and is
    // passed over, which spares an open that would fail for every ordinary block.
    if ((owner.content() & 0x8) != 0 && !kit->getLayoutId().isNull()) {
      copyLayoutName(*kit, record);
    }
  } catch (...) {
    // The owner does not hold the record yet, so it is closed here before the error goes on to
    // Od2Kc, which ends the pass.
    record->close();
    throw;
  }
  // A record without an id is in no database, so it is deleted instead of being held and paired.
  if (record->objectId().isNull()) {
    delete record;
    return;
  }
  // Reached only when the copying threw nothing, so no pair of ids is entered for a block whose
  // copy broke off.
  owner.HoldProgramObject(record);
  owner.HoldKitObject(kit.get());
  owner.pair(KvOptDatabase::kBlocks).insertOd2Kc(kit->objectId(), record->objectId());
}

// Decides how a block is looked up in the kit table, which name a new kit record gets, and whether
// a record found there takes over the program's handle.
enum class BlockKind { kModel, kPaper, kAnonymous, kNamed };

// Works on the name alone, ignoring case. "*Model_Space" is a model block, "*Paper_Space0" a paper
// block, and "*D3" anonymous. The prefix must be followed by something: "*PAPER" by itself has
// just six characters and counts as anonymous. An empty name counts as named.
BlockKind kindOf(const CString& name) {
  if (name.IsEmpty() || name[0] != u'*') {
    return BlockKind::kNamed;
  }
  if (name.GetLength() > 6 && name.Left(6).CompareNoCase(u"*MODEL") == 0) {
    return BlockKind::kModel;
  }
  if (name.GetLength() > 6 && name.Left(6).CompareNoCase(u"*PAPER") == 0) {
    return BlockKind::kPaper;
  }
  return BlockKind::kAnonymous;
}

// A null result tells writeRecord to add a new record. Anonymous blocks are never looked up,
// because an equal name in the kit does not mean the same block. Under the new layout strategy a
// paper block is found by its object id through the owner, not by its name.
OdDbObjectId findKitRecord(const KvOptDatabase& owner, OdDbSymbolTable* kitTable, const KcDbBlockTableRecord& record,
                           BlockKind kind, const CString& name) {
  if (kind == BlockKind::kAnonymous) {
    return OdDbObjectId::kNull;
  }
  if (kind == BlockKind::kPaper && owner.newLayoutSaveStrategy()) {
    return owner.LayoutBlockIdKc2Od(record.objectId());
  }
  return kitTable->getAt(OdString(name.GetString()), true);
}

OdDbObjectId addKitRecord(KvOptDatabase& owner, OdDbSymbolTable* kitTable, KcDbBlockTableRecord* record, BlockKind kind,
                          const CString& name) {
  OdSmartPtr<OdDbBlockTableRecord> fresh = OdDbBlockTableRecord::createObject();
  switch (kind) {
    case BlockKind::kModel:
      fresh->setName(u"*Model_Space");
      break;
    case BlockKind::kPaper:
      // The same base name is asked for whatever number the program's name carries, so
      // "*Paper_Space3" is also added as "*Paper_Space".
      fresh->setName(u"*Paper_Space");
      break;
    case BlockKind::kAnonymous:
      // A drawing's anonymous block keeps its name ("*D3", "*T1", "*U7"); one the kit holds already, or
      // refuses, takes the next free "*U" name.
      try {
        fresh->setName(kitTable->has(OdString(name.GetString())) ? OdString(u"*U") : OdString(name.GetString()));
      } catch (...) {
        fresh->setName(u"*U");
      }
      break;
    case BlockKind::kNamed:
      try {
        fresh->setName(OdString(name.GetString()));
      } catch (...) {
        AfxOutputDebugString(u"spOdRec->setName(sName) error");
        // A name the kit refuses does not cost the block: it is saved as an anonymous one instead,
        // and the refusal shows only in the debug output.
        fresh->setName(u"*U");
      }
      break;
  }
  return KvTableSupport::AddKitRecord(owner, kitTable, record, fresh.get());
}

// Counterpart of copyAttributesOd2Kc, but without the external-reference flags: writeRecord sends
// such blocks through TransferXRefToDWGdirect, where the kit creates the reference itself.
void copyAttributesKc2Od(const KcDbBlockTableRecord& record, OdDbBlockTableRecord* kit) {
  const KcGePoint3d origin = record.origin();
  kit->setOrigin(OdGePoint3d(origin.x, origin.y, origin.z));
  // Starts as null so that a call which sets nothing ends as an empty text; the path below is
  // treated the same way.
  const XCHAR* comments = nullptr;
  record.comments(comments);
  kit->setComments(OdString(comments ? comments : u""));
  const XCHAR* path = nullptr;
  record.pathName(path);
  kit->setPathName(OdString(path ? path : u""));
  if (kit->hasPreviewIcon()) {
    KcArray<std::uint8_t> icon;
    record.getPreviewIcon(icon);
    OdBinaryData bytes;
    for (std::int32_t i = 0; i < icon.logicalLength(); ++i) {
      bytes.append(icon[i]);
    }
    kit->setPreviewIcon(bytes);
  }
  kit->setBlockInsertUnits(static_cast<OdDb::UnitsValue>(record.blockInsertUnits()));
  kit->setBlockScaling(record.blockScaling() == KcDbBlockTableRecord::kUniform ? OdDbBlockTableRecord::kUniform
                                                                               : OdDbBlockTableRecord::kAny);
  kit->setExplodable(record.explodable());
  kit->setIsUnloaded(record.isUnloaded());
}

// Last step of both ways through writeRecord. The kit record is opened first because that can
// throw, and at that point nothing is paired or held yet, so Kc2Od can still close the program
// record.
void hold(KvOptDatabase& owner, KcDbBlockTableRecord* record, const OdDbObjectId& kitId) {
  OdSmartPtr<OdDbBlockTableRecord> kit = kitId.safeOpenObject(OdDb::kForWrite, true);
  owner.pair(KvOptDatabase::kBlocks).insertKc2Od(record->objectId(), kitId);
  owner.HoldProgramObject(record);
  owner.HoldKitObject(kit.get());
}

void writeRecord(KvOptDatabase& owner, OdDbSymbolTable* kitTable, KcDbBlockTableRecord* record) {
  // External references are tried first. If the transfer gives null, the code falls through and
  // writes the record like any other block, under the kind its name gives.
  if (record->isFromExternalReference()) {
    const OdDbObjectId xref = KvOptBlockTable::TransferXRefToDWGdirect(record, owner.kitDatabase());
    if (!xref.isNull()) {
      hold(owner, record, xref);
      return;
    }
  }
  CString name;
  record->getNameEx(name);
  const BlockKind kind = kindOf(name);
  OdDbObjectId id = findKitRecord(owner, kitTable, *record, kind, name);
  if (id.isNull()) {
    id = addKitRecord(owner, kitTable, record, kind, name);
  } else if (kind == BlockKind::kModel || kind == BlockKind::kPaper) {
    // The spaces of the kit's default contents keep the drawing's handles.
    owner.KeepProgramHandle(id, record);
  }
  OdSmartPtr<OdDbBlockTableRecord> kit = id.safeOpenObject(OdDb::kForWrite, true);
  copyAttributesKc2Od(*record, kit.get());
  hold(owner, record, id);
}

}  // namespace

KvOptBlockTable::~KvOptBlockTable() = default;

// Only the exact model name is translated, while a layout name needs just the two-character
// prefix: "布局1" becomes "Layout1" and "布局" alone becomes "Layout". Other names, English ones
// included, come back unchanged.
CString KvOptBlockTable::MapLayoutName(const CString& name) {
  if (name == u"模型") {
    return u"Model";
  }
  if (name.Left(2) == u"布局") {
    return u"Layout" + name.Mid(2);
  }
  return name;
}

// Returns the new definition's id, or null after any exception. Nothing is thrown to the caller,
// so one reference that cannot be made does not stop the save.
OdDbObjectId KvOptBlockTable::TransferXRefToDWGdirect(KcDbBlockTableRecord* record, OdDbDatabase* kitDatabase) {
  try {
    CString name;
    record->getNameEx(name);
    const XCHAR* path = nullptr;
    record->pathName(path);
    // A record without a path gives the kit an empty text, not a null pointer.
    const OdString kitPath(path ? path : u"");
    const OdDbObjectId id =
        odDbAddXRefDefBlock(kitDatabase, kitPath, OdString(name.GetString()), record->isFromOverlayReference());
    OdSmartPtr<OdDbBlockTableRecord> kit = id.safeOpenObject(OdDb::kForWrite);
    kit->setPathName(kitPath);
    kit->setIsUnloaded(record->isUnloaded());
    const KcGePoint3d origin = record->origin();
    kit->setOrigin(OdGePoint3d(origin.x, origin.y, origin.z));
    kit->setBlockInsertUnits(static_cast<OdDb::UnitsValue>(record->blockInsertUnits()));
    kit->setBlockScaling(record->blockScaling() == KcDbBlockTableRecord::kUniform ? OdDbBlockTableRecord::kUniform
                                                                                  : OdDbBlockTableRecord::kAny);
    return id;
  } catch (...) {
    AfxOutputDebugString(u"TransferXRefToDWGdirect error");
  }
  return OdDbObjectId::kNull;
}

// Reads every kit block into the program's table, and stops at the first error that readRecord
// lets through. Blocks read before that stay in the table, so false can mean a partly filled one.
bool KvOptBlockTable::Od2Kc() {
  KcDbBlockTable* table = nullptr;
  if (!m_pOwner->database() || m_pOwner->database()->getSymbolTable(table, KcDb::kForWrite) != Kcad::eOk || !table) {
    return false;
  }
  KcDbObjectPointer<KcDbBlockTable> held;
  // Hands the open table to the smart pointer, which closes it on every way out, the error returns
  // included.
  held.acquire(table);
  OdDbDatabase* kitDatabase = m_pOwner->kitDatabase();
  OdDbSymbolTablePtr kitTable = kitDatabase->getBlockTableId().safeOpenObject();
  OdDbSymbolTableIteratorPtr it = kitTable->newIterator(true, true);
  // The kit's own spaces first: they take the program's spaces whatever else the table lists by their names.
  const OdDbObjectId spaces[] = {kitDatabase->getModelSpaceId(), kitDatabase->getPaperSpaceId()};
  // Shared by both loops below: the spaces enter their names first, so another record listed as
  // "*Model_Space" finds the name taken and is read as an anonymous block.
  std::set<CString> taken;
  try {
    for (const OdDbObjectId& space : spaces) {
      if (!space.isNull()) {
        readRecord(*m_pOwner, held.object(), space.safeOpenObject(), taken);
      }
    }
    for (; !it->done(); it->step(true, true)) {
      const OdDbObjectId id = it->getRecordId();
      // The two spaces are in the table's listing as well; without this test each would be read a
      // second time and end up as an extra anonymous block.
      if (id != spaces[0] && id != spaces[1]) {
        readRecord(*m_pOwner, held.object(), id.safeOpenObject(), taken);
      }
    }
  } catch (const OdError& error) {
    CString message;
    message.Format(u"dwg文件异常: %s \n", error.description().c_str());
    AfxOutputDebugString(message);
    // Only a kit error leaves its text with the owner; any other exception reaches the debug
    // output alone.
    m_pOwner->setErrorText(message);
    return false;
  } catch (...) {
    AfxOutputDebugString(u"KvOptBlockTable::Od2Kc() Error");
    return false;
  }
  return it->done();
}

// Unlike Od2Kc it catches nothing for good: an error in one block ends the pass and goes on to the
// caller after that block's record is closed.
bool KvOptBlockTable::Kc2Od() {
  KcDbSymbolTablePointer<KcDbBlockTable> table(m_pOwner->database(), KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  OdDbSymbolTablePtr kitTable = m_pOwner->kitDatabase()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  KcDbBlockTableIterator* raw = nullptr;
  if (table->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return true;
  }
  std::unique_ptr<KcDbBlockTableIterator> it(raw);
  for (; !it->done(); it->step(true, true)) {
    KcDbObjectId id;
    it->getRecordId(id);
    KcDbBlockTableRecord* record = nullptr;
    if (kcdbOpenObject(record, id, KcDb::kForRead) != Kcad::eOk || !record) {
      // A block that cannot be opened is left out of the save and the remaining ones are still
      // written.
      continue;
    }
    try {
      // On success the record stays open, as writeRecord has handed it to the owner; that is why
      // there is no close after the call.
      writeRecord(*m_pOwner, kitTable.get(), record);
    } catch (...) {
      record->close();  // not held yet
      throw;
    }
  }
  return true;
}
