// CObjectPropertyManager: the definitions of what CObjectPropertyManager.h declares (described there).
#include "plugins/inspector/CObjectPropertyManager.h"

#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/CObjectPropertyKcDbEntity.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvTextHelpers.h"
#include "drawing/entities/KcDbEntity.h"

#include <set>

// The entity class itself gives 0, a direct child 1 and a grandchild 2; null also gives 0.
// placeRows sorts by this number, which puts the common rows first.
std::int32_t propertyClassDepth(const KcRxClass* cls) {
  const KcRxClass* entity = KcDbEntity::desc();
  std::int32_t depth = 0;
  for (const KcRxClass* c = cls; c != nullptr && c != entity; c = c->parentClass()) {
    ++depth;
  }
  return depth;
}

CObjectPropertyManager::~CObjectPropertyManager() { clear(); }

void CObjectPropertyManager::clear() {
  // The groups own their rows, so these are deleted before the map that holds the pointers is
  // emptied.
  for (auto& group : groups) {
    for (CObjectPropertyData* row : group.second) {
      delete row;
    }
  }
  groups.clear();
  groupNames.clear();
  depthGroups.clear();
  classCounts.clear();
}

bool CObjectPropertyManager::buildFromSelection(const KcArray<KcDbObjectId>& ids, KcRxClass* filter) {
  clear();
  std::vector<CObjectPropertyData*> rows;
  collectRows(ids, filter, rows);
  placeRows(rows);
  // Rows that placeRows did not reach belong to no group and are deleted here. The loop also reads
  // the flag of rows already merged, so merging must leave the single rows alive.
  for (CObjectPropertyData* row : rows) {
    if (!row->used) {
      delete row;
    }
  }
  return !groups.empty();
}

void CObjectPropertyManager::collectRows(const KcArray<KcDbObjectId>& ids, KcRxClass* filter,
                                         std::vector<CObjectPropertyData*>& rows) {
  Kv::kcedSetStatusBarProgressMeter(u"提取信息...", ids.length());
  std::map<CString, std::int32_t> indices;
  for (int i = 0; i < ids.length(); ++i) {
    Kv::kcedSetStatusBarProgressStep();
    addEntityRows(ids[i], filter, indices, rows);
  }
  Kv::kcedRestoreStatusBar();
  // Turns text-to-index round for the palette. Groups whose rows are dropped later keep their name
  // here.
  for (const auto& [text, index] : indices) {
    groupNames[index] = text;
  }
}

void CObjectPropertyManager::addEntityRows(const KcDbObjectId& id, KcRxClass* filter,
                                           std::map<CString, std::int32_t>& indices,
                                           std::vector<CObjectPropertyData*>& rows) {
  KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
  if (entity.openStatus() != Kcad::eOk) {
    return;
  }
  KcRxClass* cls = entity->isA();
  if (cls == nullptr || (filter != nullptr && cls != filter)) {
    return;
  }
  // Counted before the provider is looked up, so an entity without provider adds to its class
  // count but gives no rows. Entities that do not open or fail the filter are not counted.
  ++classCounts[cls];
  KcRxClass* protocol = CObjectPropertyKcDbEntity::protocolClass();
  auto* provider = protocol != nullptr ? static_cast<CObjectPropertyKcDbEntity*>(cls->queryX(protocol)) : nullptr;
  if (provider == nullptr) {
    return;
  }
  // Runs from the provider's own map towards the common one, so the groups of a derived class are
  // numbered before "基本".
  for (ObjectPropertyMap* level = provider->propertyDefinitions(); level != nullptr;
       level = level->base != nullptr ? level->base() : nullptr) {
    addMapLevelRows(*level, id, provider, indices, rows);
  }
}

void CObjectPropertyManager::addMapLevelRows(const ObjectPropertyMap& level, const KcDbObjectId& id, void* provider,
                                             std::map<CString, std::int32_t>& indices,
                                             std::vector<CObjectPropertyData*>& rows) {
  // An entry with a null class ends the array.
  for (const ObjectPropertyEntry* entry = level.entries; entry != nullptr && entry->propertyClass != nullptr; ++entry) {
    auto [found, added] = indices.try_emplace(CString(entry->group), 0);
    if (added) {
      // The size already includes the new text, so indices count from 1: the first group text met
      // gets 1, the second 2. The 0 given above is only a placeholder.
      found->second = static_cast<std::int32_t>(indices.size());
    }
    rows.push_back(new CObjectPropertyData(entry->key, entry->kind, found->second, entry->propertyClass, id,
                                           static_cast<CObjectPropertyKcDbEntity*>(provider), entry->readOnly));
  }
}

void CObjectPropertyManager::placeRows(std::vector<CObjectPropertyData*>& rows) {
  std::map<std::int32_t, std::vector<CObjectPropertyData*>> byDepth;
  for (CObjectPropertyData* row : rows) {
    byDepth[propertyClassDepth(row->propertyClass())].push_back(row);
  }
  Kv::kcedSetStatusBarProgressMeter(u"提取属性...", static_cast<int>(rows.size()));
  for (auto& [depth, level] : byDepth) {
    std::set<KcRxClass*> classes;
    for (CObjectPropertyData* row : level) {
      classes.insert(row->propertyClass());
    }
    // Ends the whole walk, not just this depth. With two classes directly below the entity class,
    // depth 0 is placed, depth 1 holds two classes, and everything from there on stays unused. A
    // depth whose first row falls in a group already placed ends it too.
    if (classes.size() > 1 || groups.count(level.front()->groupIndex) != 0) {
      break;
    }
    for (CObjectPropertyData* row : level) {
      Kv::kcedSetStatusBarProgressStep();
      auto [group, added] = groups.try_emplace(row->groupIndex);
      group->second.push_back(row);
      if (added) {
        // try_emplace keeps the first entry: a depth that makes groups 1 and 2 in that order
        // records 1.
        depthGroups.try_emplace(depth, row->groupIndex);
      }
      // From here on the row belongs to its group, and buildFromSelection must not delete it.
      row->used = true;
    }
  }
  for (auto& group : groups) {
    mergeGroupRows(group.second);
  }
  Kv::kcedRestoreStatusBar();
}

// Rows are matched by key alone, which relies on placeRows accepting a depth only when its rows
// share one class. Three entities with the eight common properties bring 24 rows and leave 8, each
// standing for three entities; a key met once keeps its single row.
void CObjectPropertyManager::mergeGroupRows(std::vector<CObjectPropertyData*>& rows) {
  std::map<std::int32_t, std::vector<CObjectPropertyData*>> byKey;
  for (CObjectPropertyData* row : rows) {
    byKey[row->key].push_back(row);
  }
  rows.clear();
  for (auto& [key, run] : byKey) {
    rows.push_back(run.size() == 1 ? run.front() : new CObjectPropertyDatas(std::move(run)));
  }
}
