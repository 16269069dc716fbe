// The view's custom functions for scripts.
#include "control/view/KvViewCustomFunctions.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoWebApi.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvTextHelpers.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbEntity.h"

#include "kernel/core/KvDocBase.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// Implements the view functions that scripts call by name. Register ties the names to the
// functions, which take their arguments from one KvResbuf and may add results to another. The two
// dialog functions go through ShowDialog to the replaceable callback stored here, which stays null
// until SetDrawSetDialog is called. The pan functions share two TarvoData flags with the pan tool,
// and HideEntitys works on the database directly.
KvViewCustomFunctions::DrawSetDialog g_dialog = nullptr;

//! Shows the dialog on `page` for the active document; false without one.
bool ShowDialog(int page) {
  auto* doc = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  if (doc == nullptr) {
    return false;
  }
  // A document that is not a COcxDoc still gets the dialog, with a null control.
  auto* ocx = dynamic_cast<COcxDoc*>(doc);
  KvViewCustomFunctions::ShowDrawSettings(doc, ocx != nullptr ? ocx->GetOwner() : nullptr, page);
  return true;
}

// A set makes the lookup per entity in HideEntitys cheap and folds duplicate ids; an empty
// selection gives an empty set.
std::set<KcDbObjectId> ImpliedSelection() {
  KvxDbgSelSet selection;
  selection.impliedSelect();
  KcArray<KcDbObjectId> ids;
  selection.asArray(ids);
  std::set<KcDbObjectId> set;
  for (int i = 0; i < ids.length(); ++i) {
    set.insert(ids[i]);
  }
  return set;
}

//! The entities of the block record, in order; false when it has no iterator.
bool EntitiesOf(KcDbBlockTableRecord* block, std::vector<KcDbObjectId>& ids) {
  KcDbBlockTableRecordIterator* walk = nullptr;
  if (block->newIterator(walk) != Kcad::eOk || walk == nullptr) {
    return false;
  }
  // The iterator is handed over by newIterator, so the smart pointer frees it on return.
  std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    // An entry whose id cannot be read is skipped and does not make the walk fail.
    if (it->getEntityId(id) == Kcad::eOk) {
      ids.push_back(id);
    }
  }
  return true;
}

bool ModelSpaceEntities(std::vector<KcDbObjectId>& ids) {
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  KcDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  KcDbBlockTable* table = nullptr;
  if (database == nullptr || database->getSymbolTable(table, KcDb::kForRead) != Kcad::eOk || table == nullptr) {
    return false;
  }
  KcDbBlockTableRecord* model = nullptr;
  const Kcad::ErrorStatus opened = table->getAt(u"*Model_Space", model, KcDb::kForRead);
  // The table is closed before the result is checked, so the failure path does not leave it open.
  table->close();
  if (opened != Kcad::eOk || model == nullptr) {
    return false;
  }
  const bool walked = EntitiesOf(model, ids);
  model->close();
  return walked;
}

}  // namespace

namespace KvViewCustomFunctions {

DrawSetDialog SetDrawSetDialog(DrawSetDialog dialog) { return std::exchange(g_dialog, dialog); }

void ShowDrawSettings(KvDocArx* doc, COcxDlg* control, int page) {
  // With no dialog installed this does nothing, yet ShowDialog still answers true: its result
  // tells whether there was a document, not whether a dialog appeared.
  if (g_dialog != nullptr && doc != nullptr) {
    TarvoCorePlatform::ResourceScope resources;
    g_dialog(doc, control, page);
  }
}

void Register() {
  const struct {
    const XCHAR* name;
    KvCustomFunction function;
  } functions[] = {
      {u"Kv_ShowOsmodeDialog", &ShowOsmodeDialog}, {u"Kv_GetPanRunning", &GetPanRunning},
      {u"Kv_SetPanExitNofity", &SetPanExitNofity}, {u"Kv_EncryptString", &TarvoWebApi::EncryptStringFunction},
      {u"Showcase_HideEntitys", &HideEntitys},     {u"Kv_ShowDrawSetDialog", &ShowDrawSetDialog},
  };
  for (const auto& f : functions) {
    Kv::AddCustomFunction(u"Tarvo", f.name, f.function, 0);
  }
}

bool ShowOsmodeDialog(KvResbuf* /*arguments*/, KvResbuf* /*result*/) { return ShowDialog(0); }

bool ShowDrawSetDialog(KvResbuf* arguments, KvResbuf* /*result*/) {
  std::int32_t page = 0;
  if (arguments == nullptr || !arguments->AtLong(0, page)) {
    page = 0;
  }
  return ShowDialog(page);
}

bool GetPanRunning(KvResbuf* /*arguments*/, KvResbuf* result) {
  if (result != nullptr) {
    // Reads the flag that BeginPan sets and that EndPan or AbandonPan clears.
    result->AddLong(Tarvo52::Data().m_panRunning ? 1 : 0, KvResbuf::kStandardCode);
  }
  return true;
}

bool SetPanExitNofity(KvResbuf* arguments, KvResbuf* /*result*/) {
  // Calling without arguments means on; any value other than 0, a negative one too, also means on.
  std::int32_t value = 1;
  if (arguments != nullptr && arguments->GetCount() > 0) {
    value = arguments->AtLong(0);
  }
  Tarvo52::Data().m_panExitNotify = value != 0;
  return true;
}

bool HideEntitys(KvResbuf* /*arguments*/, KvResbuf* /*result*/) {
  // Both guards last until the function returns and so cover the selection, the walk and the
  // hiding.
  const CDesableNodifyObjectModify quiet;
  const CDisableAssertRead noReadCheck;
  const std::set<KcDbObjectId> selected = ImpliedSelection();
  std::vector<KcDbObjectId> entities;
  // Leaves before the progress meter is shown, so there is no status bar to restore.
  if (!ModelSpaceEntities(entities)) {
    return false;
  }
  // Sizes the meter: 10 entities with 3 of them selected give 7.
  const int toHide = static_cast<int>(entities.size()) - static_cast<int>(selected.size());
  Kv::kcedSetStatusBarProgressMeter(u"隐藏实体...", toHide);
  int hidden = 0;
  for (const KcDbObjectId& id : entities) {
    if (selected.count(id) != 0) {
      continue;
    }
    Kv::kcedSetStatusBarProgressMeterPos(hidden);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    // An entity that does not open for write stays visible and is not counted, so the meter may
    // stop short of its end.
    if (entity.openStatus() == Kcad::eOk) {
      entity->setVisibility(KcDb::kInvisible, true);
      ++hidden;
    }
  }
  Kv::kcedRestoreStatusBar();
  Kv::kcedUpdateDisplay();
  return true;
}

}  // namespace KvViewCustomFunctions
