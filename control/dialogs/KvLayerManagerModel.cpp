// The layer manager's rules: reading the rows, new names, the delete guards and the writing at OK.
#include "control/dialogs/KvLayerManagerModel.h"

#include "control/api/ML.h"
#include "control/window/KvSymbolTableIds.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvUndo.h"
#include "drawing/entities/KcDbEntity.h"

#include "kernel/core/KvKernelKv.h"

#include <memory>
#include <set>

namespace {

// Takes a copy, so the caller's text keeps its case. The result serves as the key wherever names
// are compared through a set.
CString Upper(CString text) {
  text.MakeUpper();
  return text;
}

//! Whether an entity of the block record `block` lies on `layer`.
bool BlockUses(const KcDbObjectId& block, const KcDbObjectId& layer) {
  KcDbObjectPointer<KcDbBlockTableRecord> record(block, KcDb::kForRead);
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (record.openStatus() != Kcad::eOk || record->newIterator(raw, true, true) != Kcad::eOk || raw == nullptr) {
    return false;
  }
  // Owns the iterator from here on, so the early return inside the loop frees it as well.
  std::unique_ptr<KcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    // Opened for the length of one pass only, so no more than one entity of the block is held open
    // at a time.
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk && entity->layerId() == layer) {
      return true;
    }
  }
  return false;
}

// Walks the block records one by one and stops at the first entity found on the layer. An unused
// layer is the slowest case, because the entities of every block are then opened.
bool InUse(KcDbDatabase* database, const KcDbObjectId& layer) {
  for (const KcDbObjectId& block : KvSymbolTableIds<KcDbBlockTable>(database)) {
    if (BlockUses(block, layer)) {
      return true;
    }
  }
  return false;
}

// Needs a database that is not null; EraseLayer and Apply both test it before they call. Without
// an undo controller no marker is set and the change still goes ahead.
void MarkUndoStep(KcDbDatabase* database, PCXSTR name) {
  KvUndo* undo = database->GetImp() != nullptr ? database->GetImp()->UndoController() : nullptr;
  if (undo != nullptr) {
    undo->InCmdFlag(name, 0);
  }
}

//! The record for a row added in the dialog: one of that name erased earlier comes back, else a new
//! record is added. Null when the table refuses.
KcDbObjectId CreateRecord(KcDbDatabase* database, const CString& name) {
  KcDbSymbolTablePointer<KcDbLayerTable> table(database, KcDb::kForWrite);
  if (table.openStatus() != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  // The last argument lets the search find erased records too. A live record of that name is also
  // accepted: its id is returned and Apply then writes the row into it.
  if (table->getAt(name.GetString(), id, true) == Kcad::eOk) {
    // The last argument is needed to open a record that is still erased; without it the record
    // could not be brought back.
    KcDbObjectPointer<KcDbLayerTableRecord> erased(id, KcDb::kForWrite, true);
    if (erased.openStatus() != Kcad::eOk) {
      return KcDbObjectId();
    }
    if (erased->isErased()) {
      erased->erase(false);
    }
    return id;
  }
  auto record = std::make_unique<KcDbLayerTableRecord>();
  record->setName(name.GetString());
  // Until the table takes the record, the unique_ptr owns it and frees it on the failing return.
  if (table->add(id, record.get()) != Kcad::eOk) {
    return KcDbObjectId();
  }
  // The database owns the record after a successful add, so it is released and closed, not
  // deleted. Closing it also lets Apply open it for write afterwards.
  record.release()->close();
  return id;
}

// A null id means that no linetype of that name opened; WriteRow then leaves the layer's linetype
// as it is.
KcDbObjectId LinetypeByName(KcDbDatabase* database, const CString& text) {
  KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> record(text.GetString(), database, KcDb::kForRead);
  return record.openStatus() == Kcad::eOk ? record->objectId() : KcDbObjectId();
}

//! Writes one row into its open record; whether the drawing needs a regeneration.
bool WriteRow(KcDbLayerTableRecord& layer, const KvLayerRow& row, KcDbDatabase* database) {
  // Set by the freeze, plot and linetype changes only; a new name, colour, off or lock state does
  // not ask for a regeneration. Each property is compared first, so a row without changes calls no
  // setter.
  bool regenerate = false;
  CString name;
  layer.getNameEx(name);
  if (name.CompareNoCase(row.name.GetString()) != 0) {
    layer.setName(row.name.GetString());
  }
  if (layer.isOff() != row.off) {
    layer.setIsOff(row.off);
  }
  KcCmColor colour = row.colour;
  // Only a colour given as RGB 0,0,0 and picked in this run is turned into index 7. A black that
  // ReadRows took from the drawing has colourChosen false and stays as it was.
  if (row.colourChosen && colour.isByColor() && colour.red() == 0 && colour.green() == 0 && colour.blue() == 0) {
    colour.setColorIndex(7);
  }
  if (colour.color() != layer.color().color()) {
    layer.setColor(colour);
  }
  if (layer.isLocked() != row.locked) {
    layer.setIsLocked(row.locked);
  }
  if (layer.isFrozen() != row.frozen) {
    layer.setIsFrozen(row.frozen);
    regenerate = true;
  }
  if (layer.isPlottable() != row.plotted) {
    layer.setIsPlottable(row.plotted);
    regenerate = true;
  }
  KcDbObjectId linetype = row.linetypeId;
  // Happens for a row from NewRow when its database had no "Continuous" to open: the row then
  // carries just the name, which is looked up in the drawing being written.
  if (linetype.isNull()) {
    linetype = LinetypeByName(database, row.linetypeText);
  }
  // An id that is still null is not written, so the record keeps the linetype it has.
  if (!linetype.isNull() && linetype != layer.linetypeObjectId()) {
    layer.setLinetypeObjectId(linetype);
    regenerate = true;
  }
  return regenerate;
}

}  // namespace

namespace KvLayerManager {

CString LinetypeText(const CString& name, const CString& description) {
  if (description.IsEmpty()) {
    return name;
  }
  CString text;
  text.Format(u"%s,%s", name.GetString(), description.GetString());
  return text;
}

CString LinetypeTextOf(const KcDbObjectId& linetype) {
  KcDbObjectPointer<KcDbLinetypeTableRecord> record(linetype, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return CString();
  }
  CString name;
  CString description;
  record->getNameEx(name);
  record->commentsEx(description);
  return LinetypeText(name, description);
}

// Leaves colourChosen at false in every row, which WriteRow relies on to keep the drawing's own
// black. Layers that do not open are left out of the list.
std::vector<KvLayerRow> ReadRows(KcDbDatabase* database) {
  std::vector<KvLayerRow> rows;
  for (const KcDbObjectId& id : KvSymbolTableIds<KcDbLayerTable>(database)) {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(id, KcDb::kForRead);
    if (layer.openStatus() != Kcad::eOk) {
      continue;
    }
    KvLayerRow row;
    row.id = id;
    layer->getNameEx(row.name);
    row.off = layer->isOff();
    row.locked = layer->isLocked();
    row.frozen = layer->isFrozen();
    row.plotted = layer->isPlottable();
    row.colour = layer->color();
    row.linetypeId = layer->linetypeObjectId();
    row.linetypeText = LinetypeTextOf(row.linetypeId);
    rows.push_back(row);
  }
  return rows;
}

CString NewLayerName(const std::vector<CString>& rowNames) {
  std::set<CString> taken;
  for (const CString& name : rowNames) {
    taken.insert(Upper(name));
  }
  CString candidate = Kv::GetLanguageString("ID_KV_NEWLAYER", u"新建图层1");
  const CString pattern = Kv::GetLanguageString("ID_KV_NEWLAYER2_", u"新建图层%d");
  // The first candidate has its own text, so counting starts at 2. With 新建图层1 and 新建图层2 taken, the
  // loop tries 2, then 3, and returns 新建图层3.
  for (int n = 2; taken.count(candidate) != 0; ++n) {
    candidate.Format(pattern.GetString(), n);
  }
  return candidate;
}

// The row's id stays null, and that is what makes Apply create a record for it. Nothing is added
// to a drawing here.
KvLayerRow NewRow(const CString& name, KcDbDatabase* linetypes) {
  KvLayerRow row;
  row.name = name;
  row.colour.setColorIndex(7);
  row.linetypeText = u"Continuous";
  KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> continuous(u"Continuous", linetypes, KcDb::kForRead);
  if (continuous.openStatus() == Kcad::eOk) {
    row.linetypeId = continuous->objectId();
    CString description;
    continuous->commentsEx(description);
    row.linetypeText = LinetypeText(u"Continuous", description);
  }
  return row;
}

// The checks run from cheap to costly: the name, the record, the current layer, and last the scan
// of the block records. A layer that is both current and in use is therefore reported as current.
KvLayerDeleteRefusal CheckDelete(KcDbDatabase* database, const CString& name) {
  if (name == u"0") {
    return KvLayerDeleteRefusal::kLayerZero;
  }
  KcDbObjectId id;
  {
    KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> layer(name.GetString(), database, KcDb::kForRead);
    if (layer.openStatus() != Kcad::eOk) {
      return KvLayerDeleteRefusal::kNoRecord;
    }
    // Just the id is kept, so the layer record is closed again before the scan opens the drawing's
    // entities.
    id = layer->objectId();
  }
  if (id == database->clayer()) {
    return KvLayerDeleteRefusal::kCurrent;
  }
  return InUse(database, id) ? KvLayerDeleteRefusal::kInUse : KvLayerDeleteRefusal::kNone;
}

CString RefusalText(KvLayerDeleteRefusal refusal, const CString& name) {
  CString format;
  switch (refusal) {
    case KvLayerDeleteRefusal::kLayerZero:
      format = Kv::GetLanguageString("ID_KV_NODELETE0LAYER", u"不能删除图层:\"0\",因为图层为系统默认图层");
      break;
    case KvLayerDeleteRefusal::kCurrent:
      format = Kv::GetLanguageString("ID_KV_NODELETECURLAYER", u"不能删除图层:\"%s\",因为图层为当前层");
      break;
    case KvLayerDeleteRefusal::kInUse:
      format = Kv::GetLanguageString("ID_KV_NODELETELAYER", u"不能删除图层:\"%s\",因为图层上还有依赖的对象");
      break;
    default:
      return CString();
  }
  CString text;
  // The built-in text for layer "0" has no %s, so the name passed here is ignored for it.
  text.Format(format.GetString(), name.GetString());
  return text;
}

CString ConfirmText(const CString& name) {
  CString text;
  text.Format(Kv::GetLanguageString("ID_KV_SURELAYER", u"你确定要删除图层:\"%s\"?").GetString(), name.GetString());
  return text;
}

// Runs none of the guards itself: a caller has to ask CheckDelete first, or layer "0", the current
// layer or a layer in use would reach the erase call.
bool EraseLayer(KcDbDatabase* database, const CString& name, bool ownUndoStep) {
  if (database == nullptr) {
    return false;
  }
  if (ownUndoStep) {
    MarkUndoStep(database, u"KvLayerManager");
  }
  KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> layer(name.GetString(), database, KcDb::kForWrite);
  // The open status is tested first, so erase is never called through a pointer that holds no
  // record.
  return layer.openStatus() == Kcad::eOk && layer->erase(true) == Kcad::eOk;
}

CString DuplicateText(const CString& name) {
  CString text;
  text.Format(ML::GetLanguageString("ID_LAYERNAMEIVALID", u"图层名:%s重复，无效图层名", u"Layer name %s repeated"),
              name.GetString());
  return text;
}

KvLayerApplyResult Apply(KcDbDatabase* database, const std::vector<KvLayerRow>& rows, bool ownUndoStep) {
  KvLayerApplyResult result;
  std::set<CString> names;
  for (const KvLayerRow& row : rows) {
    // All names are compared before the first write, so a repeat leaves the drawing untouched.
    // Rows "Wall" and "WALL" both give the key "WALL", and the second one ends the call with that
    // as the duplicate.
    if (!names.insert(Upper(row.name)).second) {
      result.duplicate = Upper(row.name);
      return result;
    }
  }
  // Says only that no repeated name stopped the call. It stays true for a null database and when
  // single rows are skipped below.
  result.written = true;
  if (database == nullptr) {
    return result;
  }
  if (ownUndoStep) {
    MarkUndoStep(database, u"KvLayerManager");
  }
  for (const KvLayerRow& row : rows) {
    if (row.name.IsEmpty()) {
      continue;
    }
    KcDbObjectId id = row.id;
    if (id.isNull()) {
      id = CreateRecord(database, row.name);
      // A row the table refuses is dropped alone; the rows after it are still written.
      if (id.isNull()) {
        continue;
      }
      result.created.push_back(id);
    }
    KcDbObjectPointer<KcDbLayerTableRecord> layer(id, KcDb::kForWrite);
    if (layer.openStatus() != Kcad::eOk) {
      continue;
    }
    // WriteRow has to stand on the left of ||. With the operands swapped, the first row that asks
    // for a regeneration would keep the call from running for the rows after it.
    result.regenerate = WriteRow(*layer.object(), row, database) || result.regenerate;
  }
  return result;
}

}  // namespace KvLayerManager
