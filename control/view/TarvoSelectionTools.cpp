// The selection facade's members that work through the view tools: the selection tool's switch,
// clearing, removing and adding to a control's selection, the fast crossing query and blinking.
#include "control/api/COcxDlg.h"
#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoSelectionApi.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/view/CKvTwinkleManager.h"
#include "control/view/IntelliSelect.h"
#include "control/view/IntelliSelect_p.h"
#include "control/view/KvViewGrips.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDatabaseFunctions.h"
#include "drawing/database/KvIdListDirectReadObject.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KvEditorUtilities.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbFullSubentPath.h"
#include "drawing/runtime/KcRxClass.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"

#include <memory>

namespace {

namespace kit = IntelliSelectKit;

// Carries out facade calls by finding the document behind a control or an entity and handing the
// work to its tools. Adding to a selection keeps the tool's id set, the database's current
// selection and, on request, the grips in step, then reports the whole change once and repaints if
// asked. The crossing query changes no selection: it walks the display's units and reduces them to
// distinct entity ids. Blinking requests go to the document's twinkle manager.
KvDocBase* DocOf(COcxDlg* control) { return control != nullptr ? control->GetDocument() : nullptr; }

//! The document of an entity's database.
KvDocBase* DocOfEntity(const KcDbEntity* entity) {
  // A missing link anywhere between entity, database and document yields null, so callers can pass
  // the result on unchecked.
  KcDbDatabase* database = entity != nullptr ? entity->database() : nullptr;
  KcApDocument* document = database != nullptr ? database->GetDocument() : nullptr;
  return document != nullptr ? document->document() : nullptr;
}

}  // namespace

void TarvoSelectionApi::EnableIntelliSelect(COcxDlg* control, int on) {
  // Here a null control means the shared setting rather than the active control, and no document
  // is touched.
  if (control == nullptr) {
    Tarvo52::Data().m_intelliSelect = on != 0 ? 1 : 0;
    return;
  }
  IntelliCmdDocData* tools = IntelliCmdDocData::Of(DocOf(control));
  if (tools == nullptr) {
    return;
  }
  // The state is kept both for the tool's slot and in the tool itself, so both are set; the cast
  // skips the second when the slot holds no IntelliSelect.
  tools->SetEnabled(IntelliCmdDocData::kSelect, on != 0);
  if (auto* select = dynamic_cast<IntelliSelect*>(tools->Get(IntelliCmdDocData::kSelect))) {
    select->SetEnabled(on != 0);
  }
}

int TarvoSelectionApi::ClearCurrentSelect(COcxDlg* control, int repaint) {
  KvDocBase* doc = DocOf(TarvoApiDocs::ControlOrActive(control));
  IntelliSelect* select = IntelliSelect::Of(doc);
  if (select == nullptr) {
    return 0;
  }
  select->ClearHighlight(true);
  select->ClearSelectionSet(true, false);
  // Repainting is optional so that a caller making several changes can redraw once at the end.
  if (repaint != 0) {
    kit::Redraw(doc);
  }
  return 1;
}

int TarvoSelectionApi::RemoveCurrentSelect(COcxDlg* control, const KcArray<KcDbObjectId>& ids, int flag) {
  // Removal is refused while a command runs, whereas AddCurrentSelect goes ahead and passes the
  // running state to the database.
  if (Kv::IsRuningCommand() != 0) {
    return 0;
  }
  KvDocBase* doc = DocOf(TarvoApiDocs::ControlOrActive(control));
  if (doc == nullptr || ids.isEmpty()) {
    return 0;
  }
  return IntelliSelect::RemoveFromSelection(doc, ids, flag != 0) ? 1 : 0;
}

int TarvoSelectionApi::AddCurrentSelect(COcxDlg* control, const KcArray<KcDbObjectId>& ids, int withGrips,
                                        int repaint) {
  const bool running = Kv::IsRuningCommand() != 0;
  KvDocBase* doc = DocOf(TarvoApiDocs::ControlOrActive(control));
  if (doc == nullptr || ids.isEmpty()) {
    return 0;
  }
  IntelliSelect* select = IntelliSelect::Of(doc);
  KcDbDatabase* database = kit::Database(doc);
  if (select == nullptr || database == nullptr || database->GetImp() == nullptr) {
    return 0;
  }
  KvViewGrips& grips = KvViewGrips::Installed();
  // Left empty so that no entity counts as already showing its grips and none is skipped.
  const std::set<KcDbObjectId> owners;
  KcArray<KcDbObjectId> added;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObject* object = nullptr;
    // An id that cannot be opened for writing is left out of every record while the others go on:
    // of a, b and c with b failing, `added` holds a and c.
    if (Kv::kcdbOpenKcDbObject(object, ids[i], KcDb::kForWrite, false) != Kcad::eOk || object == nullptr) {
      continue;
    }
    if (auto* entity = dynamic_cast<KcDbEntity*>(object)) {
      entity->highlight(KcDbFullSubentPath::kNullSubent, false);
    }
    // Closed before the grips are added, so the entity is no longer held open for writing when
    // they are built.
    object->close();
    added.append(ids[i]);
    select->Selected().insert(ids[i]);
    database->GetImp()->AddCurSelectEntId(ids[i], running);
    if (withGrips != 0) {
      grips.AddEntityGrips(doc, ids[i], owners);
    }
  }
  // Sent once after the loop, so listeners see the finished selection and the whole batch instead
  // of one message per id.
  kit::FireSelectModified(database, kit::CurrentSelection(database), added, true, nullptr, nullptr);
  if (repaint != 0) {
    kit::Redraw(doc);
  }
  return 1;
}

bool TarvoSelectionApi::FastCrossingSelect(COcxDlg* control, KcGePoint2d corner1, KcGePoint2d corner2,
                                           KcArray<KcDbObjectId>& out, KcRxClass* filter) {
  KvDocBase* doc = DocOf(control);
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  if (display == nullptr) {
    // Ids are appended to `out` without clearing it, so the answer tells whether it holds anything
    // at all, including ids the caller brought along.
    return !out.isEmpty();
  }
  // Selected entities are highlighted, which hides their units from plain queries.
  const SpaceDataGetHideObject withHighlighted;
  // The answer owns the units walked below, so only ids are kept from them; a null answer leaves
  // the loop without a first unit.
  std::unique_ptr<SpaceDataForGet> answer(
      KvDisplay::GetFastSelectData(corner1.x, corner1.y, corner2.x, corner2.y, display, SpaceData::kCrossing, false));
  std::set<KcDbObjectId> seen;
  for (SpaceData::stuGraphUnit* unit = answer ? answer->Data : nullptr; unit != nullptr; unit = unit->m_pNext) {
    KcDbObjectId id;
    id.setFromOldId(unit->m_nOldId);
    // An entity drawn in several units is met once; entities of hidden layers stay out.
    if (id.isNull() || !seen.insert(id).second || !IntelliSelect::IsSelectableEntity(id, false)) {
      continue;
    }
    if (filter != nullptr) {
      KvIdListDirectReadObject read(id);
      // Compares the exact class, so an object of a class derived from `filter` is left out.
      if (read.GetObjectW() == nullptr || read.GetObjectW()->isA() != filter) {
        continue;
      }
    }
    out.append(id);
  }
  return !out.isEmpty();
}

bool TarvoSelectionApi::TwinkeEnt(KcDbObjectId id, long count) {
  KvDocBase* doc = nullptr;
  {
    // The inner scope closes the entity before the manager is called, leaving it free to be opened
    // again there.
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      return false;
    }
    doc = DocOfEntity(entity.object());
  }
  if (CKvTwinkleManager* manager = CKvTwinkleManager::Of(doc)) {
    manager->TwinkeEnt(id, count);
  }
  // True means the entity could be opened, even when its document has no twinkle manager.
  return true;
}

bool TarvoSelectionApi::StopTwinkeEnt(KcDbObjectId id) {
  // Unlike in TwinkeEnt, the entity stays open through the call because the manager works on the
  // object itself, and it needs write access.
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
  if (entity.openStatus() != Kcad::eOk) {
    return false;
  }
  if (CKvTwinkleManager* manager = CKvTwinkleManager::Of(DocOfEntity(entity.object()))) {
    manager->StopTwinkeEnt(entity.object(), true, true);
  }
  return true;
}

bool TarvoSelectionApi::StopAllTwinkeEnt(COcxDlg* control) {
  CKvTwinkleManager* manager = CKvTwinkleManager::Of(DocOf(control));
  return manager != nullptr && manager->StopAll();
}

const std::set<KcDbObjectId>& TarvoSelectionApi::GetAllTwinkleEnt(COcxDlg* control) {
  // Static because the function returns a reference, which would dangle if it pointed to a local
  // set.
  static const std::set<KcDbObjectId> none;
  const CKvTwinkleManager* manager = CKvTwinkleManager::Find(DocOf(control));
  return manager != nullptr ? manager->GetTwinkleEnts() : none;
}
