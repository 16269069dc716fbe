// The property boxes' items and choices.
#include "control/window/KvPropertyBoxes.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoCallbacks_p.h"
#include "control/window/KvSymbolTableIds.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KvColorServices.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvEditorUtilities.h"
#include "drawing/entities/KcDbEntity.h"

#include "kernel/core/KvDisplay.h"

#include <vector>

namespace {

//! The selection to change: its ids when entities are selected and no command runs, else none.
std::vector<KcDbObjectId> ChosenFor(KcDbDatabase* database) {
  std::vector<KcDbObjectId> ids;
  if (Kv::IsRuningCommand() != 0 || database->GetImp() == nullptr) {
    return ids;
  }
  for (const KcDbObjectId& id : database->GetImp()->CurSelectEntId()) {
    ids.push_back(id);
  }
  return ids;
}

//! Sets every entity of `ids` through `set` after one undo marker, then redraws `doc`; the ids that
//! opened.
template <class Set>
std::vector<KcDbObjectId> ChangeEntities(KvDocArx* doc, const std::vector<KcDbObjectId>& ids, Set set) {
  KcDbDatabase* database = doc->DataBase();
  if (KvUndo* undo = database->GetImp()->UndoController()) {
    undo->InCmdFlag(u"", 0);
  }
  std::vector<KcDbObjectId> changed;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk) {
      set(*entity.object());
      changed.push_back(id);
    }
  }
  KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
  return changed;
}

}  // namespace

std::uint32_t KvPackLayerItem(bool off, bool frozen, bool locked, unsigned long rgb) {
  std::uint32_t data = static_cast<std::uint32_t>(rgb) & 0xFFFFFFu;
  if (off) {
    data |= kKvLayerItemOff;
  }
  if (frozen) {
    data |= kKvLayerItemFrozen;
  }
  if (locked) {
    data |= kKvLayerItemLocked;
  }
  return data;
}

std::vector<KvLayerBoxItem> KvLayerBoxItems(KcDbDatabase* database) {
  std::vector<KvLayerBoxItem> items;
  for (const KcDbObjectId& id : KvSymbolTableIds<KcDbLayerTable>(database)) {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(id, KcDb::kForRead);
    if (layer.openStatus() != Kcad::eOk) {
      continue;
    }
    KvLayerBoxItem item;
    layer->getNameEx(item.name);
    CString colourName;
    unsigned long rgb = 0;
    Kv::GetColorInformation(layer->color(), colourName, rgb, KcDbObjectId());
    item.data = KvPackLayerItem(layer->isOff(), layer->isFrozen(), layer->isLocked(), rgb);
    items.push_back(item);
  }
  return items;
}

KvBoxChoice KvChooseLayer(KvDocArx* doc, const CString& name) {
  KcDbDatabase* database = doc != nullptr ? doc->DataBase() : nullptr;
  KcDbObjectId layer;
  {
    KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> record(name.GetString(), database, KcDb::kForRead);
    if (record.openStatus() != Kcad::eOk) {
      return KvBoxChoice::kNothing;
    }
    layer = record->objectId();
  }
  const std::vector<KcDbObjectId> selected = ChosenFor(database);
  if (selected.empty()) {
    database->setClayer(layer);
    return KvBoxChoice::kMadeCurrent;
  }
  const std::vector<KcDbObjectId> changed =
      ChangeEntities(doc, selected, [&](KcDbEntity& entity) { entity.setLayer(layer, true); });
  KvResbuf ids;
  for (const KcDbObjectId& id : changed) {
    ids.AddObjectId(id.asOldId());
  }
  CString answer;
  Tarvo::FireCustomEventToTarvoX(TarvoCallbacks::ControlOf(doc), L"Kv_ObjectLayerModify", &ids, answer);
  return KvBoxChoice::kMovedSelection;
}

KvBoxChoice KvChooseLinetype(KvDocArx* doc, const CString& name) {
  KcDbDatabase* database = doc != nullptr ? doc->DataBase() : nullptr;
  KcDbObjectId linetype;
  {
    KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> record(name.GetString(), database, KcDb::kForRead);
    if (record.openStatus() != Kcad::eOk) {
      return KvBoxChoice::kNothing;
    }
    linetype = record->objectId();
  }
  const std::vector<KcDbObjectId> selected = ChosenFor(database);
  if (selected.empty()) {
    database->setCeltype(linetype);
    return KvBoxChoice::kMadeCurrent;
  }
  ChangeEntities(doc, selected, [&](KcDbEntity& entity) { entity.setLinetype(linetype, true); });
  return KvBoxChoice::kMovedSelection;
}

KvBoxChoice KvChooseColor(KvDocArx* doc, const KcCmColor& colour) {
  KcDbDatabase* database = doc != nullptr ? doc->DataBase() : nullptr;
  if (database == nullptr) {
    return KvBoxChoice::kNothing;
  }
  const std::vector<KcDbObjectId> selected = ChosenFor(database);
  if (selected.empty()) {
    database->setCecolor(colour);
    return KvBoxChoice::kMadeCurrent;
  }
  const std::vector<KcDbObjectId> changed =
      ChangeEntities(doc, selected, [&](KcDbEntity& entity) { entity.setColor(colour, true); });
  KvResbuf ids;
  for (const KcDbObjectId& id : changed) {
    ids.AddObjectId(id.asOldId());
  }
  CString answer;
  Tarvo::FireCustomEventToTarvoX(TarvoCallbacks::ControlOf(doc), L"Kv_ObjectColorModify", &ids, answer);
  return KvBoxChoice::kMovedSelection;
}

CString KvColorText(const KcCmColor& colour) {
  CString name;
  unsigned long rgb = 0;
  Kv::GetColorInformation(colour, name, rgb, KcDbObjectId());
  return name;
}

const std::vector<int>& KvLineWeightValues() {
  static const std::vector<int> values{-1, -2, -3, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                       50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  return values;
}

CString KvLineWeightText(int value) {
  switch (value) {
    case -1:
      return u"ByLayer";
    case -2:
      return u"ByBlock";
    case -3:
      return Tarvo::GetLanguageString(u"KvLineWidthComboBox_T1", u"\u9ed8\u8ba4", u"default");
    default: {
      CString text;
      text.Format(
          CString(Tarvo::GetLanguageString(u"KvLineWidthComboBox_T2", u"%.2lf \u6beb\u7c73", u"%.2lf mm")).GetString(),
          value / 100.0);
      return text;
    }
  }
}

int KvLineWeightThickness(int value, double scale) {
  const int thickness = static_cast<int>(value * scale);
  return thickness < 1 ? 1 : thickness;
}
