// The selection tool: picking, Escape, taking a selection down and removing from it.
#include "control/view/IntelliSelect.h"

#include "control/api/TarvoData.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/view/IntelliSelect_p.h"
#include "control/view/KvViewGrips.h"
#include "control/view/KvViewPlatform_p.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDatabaseFunctions.h"
#include "drawing/database/KvIdListDirectReadObject.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/editor/KvxDbgSelSet.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KcDbFullSubentPath.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewData.h"

#include <map>
#include <memory>

namespace IntelliSelectKit {

// Keeps the interactive selection of a document, where one entity is recorded in several places:
// the tool's own set, the database's current selection, the grips, the extended frame and the
// highlight. A left click derives its rules from settings and modifier keys, picks the topmost
// entity or falls back to a precise search, widens the hit by its group, and then removes,
// replaces or adds. A click that hits nothing stores its point and queues "IntelliSel". Clearing
// takes the highlight down first, because that step reads the id lists which the next one empties.
Switches Of(KvDocBase* doc) {
  Switches switches;
  const TarvoData& data = Tarvo52::Data();
  if (auto* ocx = dynamic_cast<COcxDoc*>(doc)) {
    switches.alternate = ocx->IsCorelDRAWMode();
    switches.single = ocx->IsSingleSelection();
    switches.grips = ocx->IsGripPointEnabled();
    switches.exGrips = ocx->IsExGripPointEnabled();
    switches.maxGrips = ocx->GetMaxGridNum();
    switches.creation = ocx->GetCreationValue();
    switches.hasControl = ocx->GetOwner() != nullptr;
    return switches;
  }
  // The global settings serve only documents that are not a COcxDoc. For these, creation and
  // hasControl keep the defaults of Switches.
  switches.alternate = data.m_corelDrawMode;
  switches.single = data.m_singleSelection;
  switches.grips = data.m_gripPoint;
  switches.exGrips = data.m_exGripPoint;
  switches.maxGrips = data.m_maxGridNum;
  return switches;
}

KcDbDatabase* Database(KvDocBase* doc) {
  auto* arx = dynamic_cast<KvDocArx*>(doc);
  return arx != nullptr ? arx->DataBase() : nullptr;
}

KcArray<KcDbObjectId> CurrentSelection(KcDbDatabase* database) {
  KcArray<KcDbObjectId> ids;
  // A missing database or implementation object gives an empty list, which ClearSelectionSet
  // relies on as its null check.
  if (database != nullptr && database->GetImp() != nullptr) {
    database->GetImp()->CurSelectEntId(ids);
  }
  return ids;
}

void FireSelectModified(KcDbDatabase* database, const KcArray<KcDbObjectId>& first, const KcArray<KcDbObjectId>& second,
                        bool added, const KcGePoint3d* p1, const KcGePoint3d* p2) {
  if (auto* editor = dynamic_cast<KcEditorImp*>(Kv::kcedEditor())) {
    editor->FireSelectModified(database, first, second, added, p1, p2);
  }
}

bool SetHighlight(const KcDbObjectId& id, bool on) {
  // Declared before the entity pointer and so destroyed after it: the guard covers the write open
  // and the release of the entity as well as the highlight call.
  CDesableNodifyObjectModify quiet;
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
  // An entity that cannot be opened is left as it is; the loops calling this ignore the answer and
  // go on with the next id.
  if (entity.openStatus() != Kcad::eOk) {
    return false;
  }
  if (on) {
    entity->highlight(KcDbFullSubentPath::kNullSubent, false);
  } else {
    entity->unhighlight(KcDbFullSubentPath::kNullSubent, false);
  }
  return true;
}

void Redraw(KvDocBase* doc) {
  if (doc != nullptr && doc->DisplayHandle() != nullptr) {
    KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }
}

}  // namespace IntelliSelectKit

namespace {

namespace kit = IntelliSelectKit;
constexpr unsigned kShiftFlag = 0x0004;    // MK_SHIFT
constexpr unsigned kControlFlag = 0x0008;  // MK_CONTROL
constexpr unsigned kKeyDown = 0x0100;      // WM_KEYDOWN
constexpr unsigned kEscape = 27;
constexpr int kPreciseBatch = 50;

// Frees a selection set on each way out of the scope. The name stays 0, 0 until a query fills it,
// and only a filled name is freed.
struct SetRelease {
  std::int32_t name[2] = {0, 0};
  ~SetRelease() {
    if (name[0] != 0 || name[1] != 0) {
      Kv::kcedSSFree(name);
    }
  }
};

// A resbuf chain is released as a whole by kcutRelRb, so a unique_ptr holding one needs this
// instead of the default delete.
struct ChainRelease {
  void operator()(resbuf* chain) const { Kv::kcutRelRb(chain); }
};

bool Contains(const KcArray<KcDbObjectId>& ids, const KcDbObjectId& id) {
  for (int i = 0; i < ids.length(); ++i) {
    if (ids[i] == id) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The enabled setting is taken once, at construction, whereas the settings from kit::Of are read
// anew for each click.
IntelliSelect::IntelliSelect(KvDocBase* doc) : IIntelliCmd(doc) { m_bEnabled = Tarvo52::Data().m_intelliSelect != 0; }

IntelliSelect::~IntelliSelect() = default;

IntelliSelect* IntelliSelect::Of(KvDocBase* doc) {
  IntelliCmdDocData* tools = IntelliCmdDocData::Of(doc);
  return tools != nullptr ? dynamic_cast<IntelliSelect*>(tools->Get(IntelliCmdDocData::kSelect)) : nullptr;
}

bool IntelliSelect::IsSelectableEntity(const KcDbObjectId& id, bool pickRules) {
  KvIdListDirectReadObject read(id);
  auto* entity = dynamic_cast<KcDbEntity*>(read.GetObjectW());
  if (entity == nullptr) {
    return false;
  }
  KvIdListDirectReadObject layerRead(entity->layerId());
  auto* layer = dynamic_cast<KcDbLayerTableRecord*>(layerRead.GetObjectW());
  if (layer == nullptr) {
    return true;  // no layer record: nothing forbids it
  }
  const TarvoData& data = Tarvo52::Data();
  if (layer->isOff() || layer->isFrozen()) {
    return false;  // found only because the query also reports hidden units
  }
  // Off and frozen layers rule an entity out in either case; the lock and the disabled layer names
  // count only under the pick rules.
  if (!pickRules) {
    return true;
  }
  if (layer->isLocked() && !data.m_selectLockLayer) {
    return false;
  }
  CString name;
  layer->getNameEx(name);
  return !data.IsDisableSelectLayer(name);
}

IntelliSelect::Rules IntelliSelect::ClickRules(unsigned flags, bool firstClick) {
  const kit::Switches switches = kit::Of(GetDoc());
  Rules rules;
  rules.alternate = switches.alternate;
  // Either source is enough: the flags that came with the mouse message or the key state asked for
  // now.
  rules.ctrl = (flags & kControlFlag) != 0 || KvViewPlatform::IsCtrlDown();
  // In alternate mode a click without Ctrl empties the selection at once, even when it then hits
  // nothing. The clearing sends no event.
  if (firstClick && rules.alternate && !rules.ctrl) {
    ClearHighlight(false);
    ClearSelectionSet(false, false);
  }
  // Alternate mode ignores the single-selection setting and lets Ctrl decide. With Ctrl held,
  // single and therefore replace are false, and Decide toggles the picked ids.
  rules.single = rules.alternate ? !rules.ctrl : switches.single;
  const bool shift = (flags & kShiftFlag) != 0 || KvViewPlatform::IsShiftDown();
  // A plain click in single selection replaces the selection; Shift adds there and removes
  // elsewhere.
  rules.remove = rules.single ? false : shift;
  rules.replace = rules.single && !shift;
  return rules;
}

// Splits the picked ids without changing the selection. Both output arrays must come in empty,
// because the toggle appends to them.
void IntelliSelect::Decide(const Rules& rules, const KcArray<KcDbObjectId>& picked, KcArray<KcDbObjectId>& removeIds,
                           KcArray<KcDbObjectId>& addIds) const {
  if (rules.alternate && rules.ctrl) {
    const KcArray<KcDbObjectId> current = kit::CurrentSelection(kit::Database(GetDoc()));
    for (int i = 0; i < picked.length(); ++i) {
      (Contains(current, picked[i]) ? removeIds : addIds).append(picked[i]);
    }
    // Removal wins over adding. With A selected and a picked group of A and B, the loop gives
    // remove {A} and add {B}; B is then dropped, so the click only deselects A.
    if (!removeIds.isEmpty()) {
      addIds.setLogicalLength(0);
    }
  } else if (rules.alternate || !rules.remove) {
    addIds = picked;
  } else {
    removeIds = picked;
  }
}

// Carries out the replacing and the removing, but only reports what to add: the caller passes
// addIds to AddToSelection together with the grip limit and the points.
void IntelliSelect::ApplyClick(const Rules& rules, const KcArray<KcDbObjectId>& picked, KcArray<KcDbObjectId>& addIds,
                               bool update) {
  if (rules.replace) {
    ClearHighlight(false);
    ClearSelectionSet(false, false);
  }
  KcArray<KcDbObjectId> removeIds;
  Decide(rules, picked, removeIds, addIds);
  if (!removeIds.isEmpty()) {
    RemoveFromSelection(GetDoc(), removeIds, update);
  }
}

KcDbObjectId IntelliSelect::Pick(const KcGePoint3d& world) const {
  KcDbDatabase* database = kit::Database(GetDoc());
  // The query takes its point in user coordinates, while the click arrives in world coordinates.
  const KcGePoint3d ucs = Kv::wcsToUcs(world, database);
  // Selected entities are highlighted, and the kernel keeps highlighted units out of its queries
  // unless asked; entities of hidden layers that this lets in are left out below.
  const SpaceDataGetHideObject withHighlighted;
  // Declared ahead of the query so that the set is freed on the early return too.
  SetRelease set;
  if (Kv::kcedSSGet(u"_POINT", &ucs, nullptr, nullptr, set.name, nullptr, true, false) != KvRb::kRtNorm) {
    return KcDbObjectId();
  }
  // The topmost entity: the highest draw order; among equal ones the first found.
  std::map<long, KcDbObjectId> byOrder;
  std::int32_t count = 0;
  Kv::kcedSSLength(set.name, &count);
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t name[2];
    KcDbObjectId id;
    // An entry that cannot be resolved, or whose layer rules it out, is passed over, so the pick
    // can fall to an entity beneath it.
    if (Kv::kcedSSName(set.name, i, name) != KvRb::kRtNorm || Kv::kcdbGetObjectId(id, name) != Kcad::eOk ||
        id.isNull() || !IsSelectableEntity(id)) {
      continue;
    }
    KvIdListDirectReadObject read(id);
    if (auto* entity = dynamic_cast<KcDbEntity*>(read.GetObjectW())) {
      // emplace keeps the entry already stored for a key. With draw orders 5, 9 and 9, the first
      // entity of order 9 stays and rbegin returns it.
      byOrder.emplace(Kv::GetEnityDrawOrder(entity), id);
    }
  }
  return byOrder.empty() ? KcDbObjectId() : byOrder.rbegin()->second;
}

long IntelliSelect::OnViewLButtonDown(unsigned flags, KcGePoint2d point) {
  KvDocBase* doc = GetDoc();
  const kit::Switches switches = kit::Of(doc);
  KvDisplay* display = doc != nullptr ? doc->DisplayHandle() : nullptr;
  // Nothing is counted, cleared or picked while the tool is off, a creation value is set or the
  // document has no display.
  if (!m_bEnabled || switches.creation != 0 || display == nullptr) {
    return 0;
  }
  Kv::AddSelectCount();
  // Must come before Pick: in alternate mode this call clears the old selection, whether or not
  // the click hits something.
  const Rules rules = ClickRules(flags, true);
  if (switches.hasControl) {
    Kv::SetActiveDoc(doc);
  }
  const KcGePoint2d world2d = KvDisplay::GetViewData(display)->VpointToDpoint(point);
  const KcGePoint3d world(world2d.x, world2d.y, 0);
  KcDbObjectId picked = Pick(world);
  // The precise search scans the whole visible view, so it runs only when the ordinary point pick
  // finds nothing.
  if (picked.isNull()) {
    FindPreciseEntity(picked, this, world);
  }
  if (picked.isNull()) {
    // The command is queued without an argument list, so the missed click's point is kept in the
    // member first.
    m_firstCorner = world;
    if (auto* arx = dynamic_cast<KvDocArx*>(doc); arx != nullptr && Kv::kcDocManager() != nullptr) {
      Kv::kcDocManager()->sendStringToExecute(arx->KcApDoc(), u"IntelliSel", true, false, false, nullptr, false, false);
    }
    return 1;
  }
  KcArray<KcDbObjectId> clicked;
  CollectGroupMembers(clicked, picked, kit::Database(doc));
  clicked.append(picked);
  KcArray<KcDbObjectId> addIds;
  ApplyClick(rules, clicked, addIds, true);
  if (!addIds.isEmpty()) {
    // A grip limit of 0 means no limit, so a click shows the grips of a whole group. Both points
    // are the click itself.
    AddToSelection(addIds, 0, switches.grips && switches.creation == 0, world, world, true);
  }
  return 1;
}

// Enters each id in the tool's set, the database, the grips and the highlight, then reports the
// change once for the whole batch.
void IntelliSelect::AddToSelection(const KcArray<KcDbObjectId>& ids, int gripLimit, bool showGrips,
                                   const KcGePoint3d& p1, const KcGePoint3d& p2, bool redraw) {
  KvDocBase* doc = GetDoc();
  KcDbDatabase* database = kit::Database(doc);
  const kit::Switches switches = kit::Of(doc);
  const bool exGrips = switches.exGrips && switches.creation == 0;
  KvViewGrips& grips = KvViewGrips::Installed();
  std::set<KcDbObjectId> owners;
  if (showGrips) {
    grips.CollectGripEntities(doc, owners);
  }
  bool exAdded = false;
  for (int i = 0; i < ids.length(); ++i) {
    const KcDbObjectId& id = ids[i];
    m_selected.insert(id);
    if (database != nullptr && database->GetImp() != nullptr) {
      database->GetImp()->AddCurSelectEntId(id, false);
    }
    if (showGrips) {
      // Tested after the grips are added, so the entity that crosses the limit still has its own.
      // With limit 10 and four grips each, the count runs 4, 8, 12: the third entity gets grips,
      // the fourth none.
      grips.AddEntityGrips(doc, id, owners);
      // Past the limit the remaining entities get no grips.
      showGrips = gripLimit <= 0 || grips.GripCount(doc) <= gripLimit;
    }
    if (exGrips) {
      grips.AddExEntity(doc, id);
      exAdded = true;
    }
    kit::SetHighlight(id, true);
  }
  // The frame spans all extended entities, so it is computed once after the loop rather than for
  // each id.
  if (exAdded) {
    grips.RecomputeExFrame(doc);
  }
  if (redraw) {
    Redraw();
  }
  // Sent last, so that the current selection passed along already contains the new ids.
  kit::FireSelectModified(database, kit::CurrentSelection(database), ids, true, &p1, &p2);
}

bool IntelliSelect::HasSomethingToClear() const {
  KvViewGrips& grips = KvViewGrips::Installed();
  // Any one of the three is enough, since grips or a frame can be present while the tool's own set
  // is empty.
  return !m_selected.empty() || !grips.HasNoGrips(GetDoc()) || !grips.HasNoExEntities(GetDoc());
}

long IntelliSelect::OnCmdEditMsg(MSG* msg) {
  // With nothing to clear, Escape is answered with 0 and has no effect here.
  if (msg == nullptr || msg->message != kKeyDown || msg->wParam != kEscape || !HasSomethingToClear()) {
    return 0;
  }
  // The order matters: ClearHighlight collects its ids from the tool's set and the database
  // selection, and ClearSelectionSet empties both.
  ClearHighlight(true);
  ClearSelectionSet(true, false);
  Redraw();
  return 1;
}

void IntelliSelect::ClearHighlight(bool withCurrentSelection) {
  // A set merges the two sources, so an entity found in both is opened and unhighlighted once.
  std::set<KcDbObjectId> ids = m_selected;
  if (withCurrentSelection) {
    const KcArray<KcDbObjectId> current = kit::CurrentSelection(kit::Database(GetDoc()));
    for (int i = 0; i < current.length(); ++i) {
      ids.insert(current[i]);
    }
  }
  for (const KcDbObjectId& id : ids) {
    kit::SetHighlight(id, false);
  }
  KvViewGrips::Installed().ClearGrips(GetDoc());
  KvViewGrips::Installed().ClearEx(GetDoc());
}

void IntelliSelect::ClearSelectionSet(bool notify, bool restoreKept) {
  m_selected.clear();
  KcDbDatabase* database = kit::Database(GetDoc());
  // Copied before the clearing, because the event below has to name the ids that went.
  const KcArray<KcDbObjectId> old = kit::CurrentSelection(database);
  // This also covers a missing database, for which CurrentSelection returns an empty list, so the
  // pointer can be used below.
  if (old.isEmpty()) {
    return;
  }
  database->GetImp()->ClearCurSelectEntId(restoreKept);
  if (notify) {
    kit::FireSelectModified(database, KcArray<KcDbObjectId>(), old, false, nullptr, nullptr);
  }
}

void IntelliSelect::ClearBeforeLeftButtonPan() {
  if (HasSomethingToClear()) {
    ClearHighlight(false);
    ClearSelectionSet(true, false);
    Redraw();
  }
}

void IntelliSelect::Redraw() const { kit::Redraw(GetDoc()); }

// Undoes for each id what AddToSelection did, on the tool that belongs to `doc`; false means the
// document has no such tool.
bool IntelliSelect::RemoveFromSelection(KvDocBase* doc, const KcArray<KcDbObjectId>& ids, bool update) {
  IntelliSelect* tool = Of(doc);
  if (tool == nullptr) {
    return false;
  }
  KcDbDatabase* database = kit::Database(doc);
  KvViewGrips& grips = KvViewGrips::Installed();
  for (int i = 0; i < ids.length(); ++i) {
    tool->m_selected.erase(ids[i]);
    if (database != nullptr && database->GetImp() != nullptr) {
      database->GetImp()->RemoveCurSelectEntId(ids[i]);
    }
    grips.RemoveEntityGrips(doc, ids[i]);
    grips.RemoveExEntity(doc, ids[i]);
    kit::SetHighlight(ids[i], false);
  }
  // The frame still spans the removed entities until it is recomputed, once for the whole batch.
  if (!ids.isEmpty()) {
    grips.RecomputeExFrame(doc);
  }
  kit::FireSelectModified(database, kit::CurrentSelection(database), ids, false, nullptr, nullptr);
  // A caller that has more to change passes false and redraws once itself.
  if (update) {
    kit::Redraw(doc);
  }
  return true;
}

bool IntelliSelect::CollectGroupMembers(KcArray<KcDbObjectId>& out, const KcDbObjectId& entity,
                                        KcDbDatabase* database) {
  // Members are handed back through `out`. Without the control interface or a database nothing is
  // added, and the click then covers only the picked entity.
  if (IKvArx* control = Kv::GetIKvArx(); control != nullptr && database != nullptr) {
    control->AddGroupMembers(entity, database, out);
  }
  return false;
}

bool IntelliSelect::FindPreciseEntity(KcDbObjectId& out, IntelliSelect* tool, const KcGePoint3d& point) {
  auto* doc = tool != nullptr ? dynamic_cast<KvDocArx*>(tool->GetDoc()) : nullptr;
  if (!Kv::IsPreciseSelection() || doc == nullptr) {
    return false;
  }
  KcGePoint3d corners[2];
  {
    // The block releases the viewport record before the selection query starts.
    KcDbObjectPointer<KcDbAbstractViewTableRecord> view(doc->GetAcitveViewportId(), KcDb::kForRead);
    if (view.openStatus() != Kcad::eOk) {
      return false;
    }
    const KcGePoint2d centre = view->centerPoint();
    // The corners are the visible rectangle: centre (100, 50), width 40 and height 20 give (80,
    // 40) and (120, 60).
    const double halfWidth = view->width() / 2;
    const double halfHeight = view->height() / 2;
    corners[0] = KcGePoint3d(centre.x - halfWidth, centre.y - halfHeight, 0);
    corners[1] = KcGePoint3d(centre.x + halfWidth, centre.y + halfHeight, 0);
  }
  // A view without extent leaves no area to search.
  if (corners[0].distanceTo(corners[1]) == 0) {
    return false;
  }
  KcDbDatabase* database = doc->DataBase();
  // The chain stays owned here and is released on return; the selection only borrows it through
  // get().
  std::unique_ptr<resbuf, ChainRelease> filter(Kv::kcutBuildList(5020, u"HATCH,TarvoXCustomEntity", 0));
  KvxDbgSelSet set;
  set.crossingSelect(Kv::wcsToUcs(corners[0], database), Kv::wcsToUcs(corners[1], database), filter.get());
  KcArray<KcDbObjectId> ids;
  set.asArray(ids);
  // Old mouse moves are dropped so that only one arriving during the search can stop it. With 50
  // ids or fewer the loop never reaches its first check at index 50.
  if (ids.length() >= kPreciseBatch) {
    KvViewPlatform::RemovePendingMouseMoves();
  }
  for (int i = 0; i < ids.length(); ++i) {
    // A long search gives way to the mouse: the user has moved on.
    if (i > 0 && i % kPreciseBatch == 0 && KvViewPlatform::IsMouseMovePending()) {
      break;
    }
    if (!IsSelectableEntity(ids[i])) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk && entity->isSelect(point)) {
      // The first entity that contains the point wins, in the order of the set; draw order plays
      // no part here, unlike in Pick.
      out = ids[i];
      break;
    }
  }
  // The answer is read from `out`, which stays untouched when nothing matches, so callers must
  // pass in a null id, as OnViewLButtonDown does.
  return out.isValid();
}
