// The region query of the selection driver.
#include "drawing/editor/KvSSRegionQuery_p.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdAccess.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/editor/CKvLogicTree.h"
#include "drawing/editor/KvEditorPlatform_p.h"
#include "drawing/editor/KvSSGetSubEntity.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KcDbFullSubentPath.h"
#include "drawing/runtime/KvCommandLinePrint.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewData.h"
#include "kernel/core/SpaceData.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace KvSSGetImp {

namespace {

constexpr double kApertureFactor = 0.6;

//! A candidate of the loop: its entity, draw order and place in the kernel's report.
struct Candidate {
  KcDbObjectId id;
  long drawOrder;
  std::size_t reported;
};

//! Whether the entity's object is in memory (read without opening it).
bool IsLoaded(const KcDbObjectId& id) { return KvIdAccess::residentObject(id) != nullptr; }

//! Topmost first: highest draw order, then the later report. Entities not in memory are dropped.
std::vector<Candidate> InDrawOrder(const std::vector<KcDbObjectId>& reported) {
  std::vector<Candidate> candidates;
  candidates.reserve(reported.size());
  for (std::size_t i = 0; i < reported.size(); ++i) {
    if (!IsLoaded(reported[i])) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(reported[i], KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk) {
      candidates.push_back({reported[i], entity->getDrawOrder(), i});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.drawOrder != b.drawOrder ? a.drawOrder > b.drawOrder : a.reported > b.reported;
  });
  return candidates;
}

//! The order of the loop shows only when it stops at the first, when it highlights or removes; the
//! set it builds is the same in any order, so the kernel's order then serves.
std::vector<Candidate> InLoopOrder(const std::vector<KcDbObjectId>& reported, bool ordered) {
  if (ordered) {
    return InDrawOrder(reported);
  }
  std::vector<Candidate> candidates;
  candidates.reserve(reported.size());
  for (std::size_t i = 0; i < reported.size(); ++i) {
    if (IsLoaded(reported[i])) {
      candidates.push_back({reported[i], 0, i});
    }
  }
  return candidates;
}

//! Whether the entity's geometric extents lie in `box` (an entity without extents does).
bool ExtentsInside(const KcDbObjectId& id, const double box[4]) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  KcDbExtents extents;
  if (entity.openStatus() != Kcad::eOk || entity->getGeomExtents(extents) != Kcad::eOk) {
    return true;
  }
  return extents.minPoint().x >= box[0] && extents.minPoint().y >= box[1] && extents.maxPoint().x <= box[2] &&
         extents.maxPoint().y <= box[3];
}

enum class Inside { kYes, kNo, kUnknown };

//! Whether every unit the entity has in its display lies in `box`, read from the entity in memory
//! without opening it; unknown when its units are not at hand (the caller then measures its extents).
Inside UnitsInside(const KcDbObjectId& id, const double box[4]) {
  const KcDbObject* object = KvIdAccess::residentObject(id);
  auto* control =
      object ? dynamic_cast<KvEntityDisplayDataControl*>(object->GetImp()->GetDisplayDataControl()) : nullptr;
  const SpaceData::stuGraphUnit* head = control ? control->graphUnits() : nullptr;
  if (!head) {
    return Inside::kUnknown;
  }
  // The entity's units follow each other in its display, filed under the same id.
  for (const SpaceData::stuGraphUnit* unit = head; unit && unit->m_nOldId == head->m_nOldId; unit = unit->m_pNext) {
    const double* e = unit->m_ext;
    if (e[0] < box[0] || e[2] > box[2] || e[1] < box[1] || e[3] > box[3]) {
      return Inside::kNo;
    }
  }
  return Inside::kYes;
}

//! A window box from one kernel answer: the units its bounds meet, of which an entity's must all lie
//! inside the box; then its extents.
std::vector<KcDbObjectId> WindowBoxCandidates(const double q[4], KvDisplay* display) {
  std::unique_ptr<SpaceDataForGet> met(KvDisplay::GetFastSelectData(q[0], q[1], q[2], q[3], display, kCrossing, false));
  std::unordered_map<std::int64_t, bool> inside;  // entity → all its met units inside so far
  std::vector<std::int64_t> reported;
  for (const SpaceData::stuGraphUnit* unit = met ? met->Data : nullptr; unit; unit = unit->m_pNext) {
    if (unit->m_nOldId == 0) {
      continue;
    }
    const double* e = unit->m_ext;
    const bool unitInside = e[0] >= q[0] && e[2] <= q[2] && e[1] >= q[1] && e[3] <= q[3];
    bool& allInside = inside.try_emplace(unit->m_nOldId, true).first->second;
    allInside = allInside && unitInside;
    if (unitInside) {
      reported.push_back(unit->m_nOldId);
    }
  }
  // Each entity once, at its last report among the units wholly inside.
  std::vector<KcDbObjectId> kept;
  std::unordered_set<std::int64_t> seen;
  for (auto it = reported.rbegin(); it != reported.rend(); ++it) {
    if (inside[*it] && seen.insert(*it).second) {
      const KcDbObjectId id = KcDbObjectId().setFromOldId(*it);
      if (ExtentsInside(id, q)) {
        kept.push_back(id);
      }
    }
  }
  std::reverse(kept.begin(), kept.end());
  return kept;
}

//! The entities a box takes, in ascending id order, from the kernel's ids by entity alone: for a window
//! an entity is kept when none of its units the bounds meet is out; one whose units' chain the kernel
//! could not follow is measured by its own units (then its extents). Into `kept` (emptied first).
void AscendingBoxEntities(const double q[4], KvDisplay* display, int kind, KvDisplay::EntityIds& kept) {
  // The kernel's room for the asked is kept from query to query.
  thread_local std::vector<std::int64_t> asked;
  KvDisplay::GetSelectEntities(q[0], q[1], q[2], q[3], display, kind, kept, asked);
  const auto end = std::remove_if(asked.begin(), asked.end(), [&](std::int64_t oldId) {
    const KcDbObjectId id = KcDbObjectId().setFromOldId(oldId);
    const Inside drawn = UnitsInside(id, q);
    return drawn == Inside::kNo || (drawn == Inside::kUnknown && !ExtentsInside(id, q));
  });
  if (end != asked.begin()) {
    // Both ascending, and no id in both.
    const auto middle = kept.insert(kept.end(), asked.begin(), end);
    std::inplace_merge(kept.begin(), middle, kept.end());
  }
}

std::vector<KcDbObjectId> CandidatesOf(const RegionRequest& request) {
  const double* q = request.box;
  if (request.kind != kWindow) {
    return ReportedEntities(KvDisplay::GetFastSelectData(q[0], q[1], q[2], q[3], request.display, kCrossing, true));
  }
  return WindowBoxCandidates(q, request.display);
}

//! The loop over the candidates (step 5) and its counts.
class RegionLoop {
 public:
  RegionLoop(const RegionRequest& request, std::set<KcDbObjectId>& set, bool removal)
      : m_request(request), m_set(set), m_removal(removal) {}

  void Run(const std::vector<Candidate>& candidates, bool expandGroups) {
    for (const Candidate& candidate : candidates) {
      if (m_request.skipLocked && IsOnLockedLayer(candidate.id)) {
        continue;
      }
      ++m_met;
      if (m_removal ? Remove(candidate.id) : Take(candidate.id, expandGroups)) {
        break;
      }
    }
  }

  void PrintCounts() const {
    if (!m_request.messages || m_removal) {
      return;
    }
    Kv::kcutPrintf(Kv::GetLanguageString("ID_ARX_SSGET1", u" 找到 %d 个，总计 %d 个").GetString(), m_met,
                   static_cast<int>(m_set.size()));
    if (!m_request.secondText.IsEmpty() && m_rejected > 0) {
      Kv::kcutPrintf(Kv::GetLanguageString("ID_ARX_SSGET2", u"\n  %d 个  %s").GetString(), m_rejected,
                     m_request.secondText.GetString());
    }
  }

  bool Changed() const { return m_changed; }

 private:
  //! True when the loop ends here.
  bool Remove(const KcDbObjectId& id) {
    if (!m_set.erase(id)) {
      return false;
    }
    m_changed = true;
    SetHighlight(id, false, m_request.highlightFun, m_request.highlightData);
    return m_request.stopAfterFirst;
  }

  bool Take(const KcDbObjectId& id, bool expandGroups) {
    if (!m_request.filter->Test(id)) {
      ++m_rejected;
      return false;
    }
    if (!Add(id)) {
      return false;
    }
    if (m_request.stopAfterFirst) {
      return true;
    }
    if (expandGroups) {
      AddGroupMembers(id);
    }
    return false;
  }

  bool Add(const KcDbObjectId& id) {
    if (!m_set.insert(id).second) {
      return false;
    }
    m_changed = true;
    if (m_request.highlight) {
      SetHighlight(id, true, m_request.highlightFun, m_request.highlightData);
    }
    return true;
  }

  void AddGroupMembers(const KcDbObjectId& id) {
    IKvArx* control = Kv::GetIKvArx();
    KcArray<KcDbObjectId> members;
    if (!control || !control->AddGroupMembers(id, m_request.db, members)) {
      return;
    }
    for (int i = 0; i < members.length(); ++i) {
      if (m_set.contains(members[i])) {
        continue;
      }
      if (m_request.filter->Test(members[i])) {
        Add(members[i]);
      } else {
        ++m_rejected;
      }
    }
  }

  const RegionRequest& m_request;
  std::set<KcDbObjectId>& m_set;
  bool m_removal;
  bool m_changed = false;
  int m_met = 0;
  int m_rejected = 0;
};

//! The nested candidates of the box (asked before the loop highlights, which hides units from queries).
std::unique_ptr<SpaceDataForGet> NestedCandidates(const RegionRequest& request) {
  if (!request.subEntities) {
    return nullptr;
  }
  const double* q = request.box;
  return std::unique_ptr<SpaceDataForGet>(
      KvDisplay::GetFastSelectDataSubEntity(q[0], q[1], q[2], q[3], request.display, request.kind, true));
}

void CollectSubEntities(const RegionRequest& request, const SpaceDataForGet* nested) {
  const bool removal = request.removalAllowed && KvEditorPlatform::IsShiftDown();
  for (const SpaceData::stuGraphUnit* unit = nested ? nested->Data : nullptr; unit; unit = unit->m_pNext) {
    const KcDbObjectId id = KcDbObjectId().setFromOldId(unit->EntityId());
    if (request.skipLocked && IsOnLockedLayer(id)) {
      continue;
    }
    if (!removal) {
      request.subEntities->Add(id, unit->PathCount(), unit->Path(), request.filter);
    } else if (unit->PathCount() > 1) {
      request.subEntities->Remove(id);
    }
  }
}

}  // namespace

std::vector<KcDbObjectId> ReportedEntities(SpaceDataForGet* answer) {
  std::unique_ptr<SpaceDataForGet> owned(answer);
  std::vector<std::int64_t> reported;
  reported.reserve(answer ? static_cast<std::size_t>(answer->GetCount()) : 0);
  for (const SpaceData::stuGraphUnit* unit = answer ? answer->Data : nullptr; unit; unit = unit->m_pNext) {
    if (unit->m_nOldId != 0) {
      reported.push_back(unit->m_nOldId);
    }
  }
  // Each entity once, at its last report.
  std::unordered_set<std::int64_t> seen;
  std::vector<KcDbObjectId> ids;
  for (auto it = reported.rbegin(); it != reported.rend(); ++it) {
    if (seen.insert(*it).second) {
      ids.push_back(KcDbObjectId().setFromOldId(*it));
    }
  }
  std::reverse(ids.begin(), ids.end());
  return ids;
}

std::vector<KcDbObjectId> WhollyInside(SpaceDataForGet* windowAnswer, const double bounds[4], KvDisplay* display) {
  using UnitKey = std::pair<const void*, std::uint32_t>;  // a unit by its context and store place
  std::unique_ptr<SpaceDataForGet> inside(windowAnswer);
  std::vector<UnitKey> insideUnits;
  for (const SpaceData::stuGraphUnit* unit = inside ? inside->Data : nullptr; unit; unit = unit->m_pNext) {
    insideUnits.emplace_back(unit->m_pContext, unit->m_nStoreOffset);
  }
  std::sort(insideUnits.begin(), insideUnits.end());
  std::unordered_set<std::int64_t> partly;
  std::unique_ptr<SpaceDataForGet> met(
      KvDisplay::GetFastSelectData(bounds[0], bounds[1], bounds[2], bounds[3], display, kCrossing, false));
  for (const SpaceData::stuGraphUnit* unit = met ? met->Data : nullptr; unit; unit = unit->m_pNext) {
    if (!std::binary_search(insideUnits.begin(), insideUnits.end(), UnitKey(unit->m_pContext, unit->m_nStoreOffset))) {
      partly.insert(unit->m_nOldId);
    }
  }
  std::vector<KcDbObjectId> kept;
  for (const KcDbObjectId& id : ReportedEntities(inside.release())) {
    if (partly.contains(id.asOldId())) {
      continue;
    }
    if (ExtentsInside(id, bounds)) {
      kept.push_back(id);
    }
  }
  return kept;
}

void ApertureBox(KcDbDatabase* db, KvDisplay* display, const KcGePoint3d& point, double box[4]) {
  const KvViewData* view = KvDisplay::GetViewData(display);
  const double half = db->GetImp()->SysVar()->GetPickBox() * kApertureFactor;  // the pick box is in drawing units
  const double twist = view ? view->GetTwist() : 0.0;
  const double reach = half * (std::fabs(std::cos(twist)) + std::fabs(std::sin(twist)));
  box[0] = point.x - reach;
  box[1] = point.y - reach;
  box[2] = point.x + reach;
  box[3] = point.y + reach;
}

bool IsOnLockedLayer(const KcDbObjectId& id) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return true;
  }
  KcDbObjectPointer<KcDbLayerTableRecord> layer(entity->layerId(), KcDb::kForRead);
  return layer.openStatus() != Kcad::eOk || layer->isLocked();
}

void SetHighlight(const KcDbObjectId& id, bool on, KvSSHighlightFun fun, void* data) {
  // Highlighting changes the entity's display data: it needs a write open (refused on a locked
  // layer, where the callback still hears of it).
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
  if (entity.openStatus() != Kcad::eOk) {
    KcDbObjectPointer<KcDbEntity> readOnly(id, KcDb::kForRead);
    if (readOnly.openStatus() == Kcad::eOk && fun) {
      fun(readOnly.object(), on, data);
    }
    return;
  }
  if (fun && fun(entity.object(), on, data)) {
    return;
  }
  const KcDbFullSubentPath path;
  on ? entity->highlight(path) : entity->unhighlight(path);
}

void PlainRegionQuery(const RegionRequest& request, KvDisplay::EntityIds& ids) {
  const double* q = request.box;
  std::unique_ptr<SpaceDataForGet> nested = NestedCandidates(request);
  AscendingBoxEntities(q, request.display, request.kind == kWindow ? kWindow : kCrossing, ids);
  // No loop order here, so no draw order: the objects are not visited unless the filter asks.
  if (request.skipLocked || !request.filter->IsEmpty()) {
    std::erase_if(ids, [&](std::int64_t oldId) {
      const KcDbObjectId id = KcDbObjectId().setFromOldId(oldId);
      return (request.skipLocked && IsOnLockedLayer(id)) || !request.filter->Test(id);
    });
  }
  if (request.subEntities) {
    CollectSubEntities(request, nested.get());
  }
}

bool RegionQuery(const RegionRequest& request, std::set<KcDbObjectId>& set, bool* changed) {
  const bool removal = request.removalAllowed && KvEditorPlatform::IsShiftDown();
  std::vector<KcDbObjectId> reported;
  std::unique_ptr<SpaceDataForGet> nested;
  {
    // Highlighted members are drawn apart and hidden from plain queries: removal must see them.
    std::unique_ptr<SpaceDataGetHideObject> highlighted(removal ? new SpaceDataGetHideObject : nullptr);
    reported = CandidatesOf(request);
    nested = NestedCandidates(request);
  }
  if (!reported.empty()) {
    const bool ordered = request.stopAfterFirst || request.highlight || removal;
    const std::vector<Candidate> candidates = InLoopOrder(reported, ordered);
    RegionLoop loop(request, set, removal);
    loop.Run(candidates, request.expandGroups && candidates.size() <= kGroupExpansionLimit);
    loop.PrintCounts();
    if (loop.Changed() && changed) {
      *changed = true;
    }
  }
  if (request.subEntities) {
    CollectSubEntities(request, nested.get());
  }
  return !set.empty();
}

}  // namespace KvSSGetImp
