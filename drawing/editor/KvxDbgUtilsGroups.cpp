// KvxDbgUtils: groups, wipeouts and layouts.
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/more-entities/KcDbWipeout.h"
#include "drawing/runtime/KvArxServices.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 3;
constexpr int kNoGroup = 291;
constexpr std::int32_t kPolygonBoundary = 2;

//! The ids of the dictionary's entries in its order.
std::vector<std::pair<CString, KcDbObjectId>> EntriesOf(const KcDbDictionary* dictionary) {
  std::vector<std::pair<CString, KcDbObjectId>> entries;
  std::unique_ptr<KcDbDictionaryIterator> it(dictionary->newIterator());
  for (; it && !it->done(); it->next()) {
    entries.emplace_back(CString(it->name()), it->objectId());
  }
  return entries;
}

//! Removes the entry of `groupId` from the group dictionary and erases the group.
bool EraseGroup(KcDbDictionary* groups, const KcDbObjectId& groupId) {
  if (groups->remove(groupId) != Kcad::eOk) {
    return false;
  }
  KcDbObjectPointer<KcDbGroup> group(groupId, KcDb::kForWrite);
  return group.openStatus() == Kcad::eOk && group->erase() == Kcad::eOk;
}

//! The group of that name (a new one when the name is empty or absent); null when the dictionary
//! does not open or refuses the new group.
KcDbObjectId GroupNamed(KcDbDatabase* database, const XCHAR* name) {
  KcDbObjectPointer<KcDbDictionary> groups(database->groupDictionaryId(), KcDb::kForWrite);
  KcDbObjectId id;
  if (groups.openStatus() != Kcad::eOk) {
    return id;
  }
  const XCHAR* key = name ? name : u"";
  if (key[0] && groups->getAt(key, id) == Kcad::eOk) {
    return id;
  }
  auto* group = new KcDbGroup(key);
  if (groups->setAt(key, group, id) != Kcad::eOk) {
    delete group;
    return KcDbObjectId();
  }
  group->close();
  return id;
}

//! The 2D extents of the points as origin, width and height.
void ExtentsOf(const KcArray<KcGePoint3d>& points, KcGePoint3d* origin, double* width, double* height) {
  double box[4] = {points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < points.length(); ++i) {
    box[0] = std::min(box[0], points[i].x);
    box[1] = std::min(box[1], points[i].y);
    box[2] = std::max(box[2], points[i].x);
    box[3] = std::max(box[3], points[i].y);
  }
  *origin = KcGePoint3d(box[0], box[1], 0);
  *width = box[2] - box[0];
  *height = box[3] - box[1];
}

}  // namespace

// --- Groups.

int KvxDbgUtils::createGroup(const XCHAR* name, KcDbDatabase* database, const KcArray<KcDbObjectId>& ids,
                             KcDbObjectId* groupId) {
  if (!database) {
    return kNoGroup;
  }
  const KcDbObjectId id = GroupNamed(database, name);
  if (id.isNull()) {
    return kNoGroup;
  }
  KcDbObjectPointer<KcDbGroup> group(id, KcDb::kForWrite);
  if (group.openStatus() != Kcad::eOk) {
    return kNoGroup;
  }
  group->append(ids);
  if (groupId) {
    *groupId = id;
  }
  return kOk;
}

KcDbObjectId KvxDbgUtils::getGroup(const XCHAR* name, KcDbDatabase* database) {
  KcDbObjectId id;
  if (!database || !name || !name[0]) {
    return id;
  }
  KcDbObjectPointer<KcDbDictionary> groups(database->groupDictionaryId(), KcDb::kForRead);
  if (groups.openStatus() == Kcad::eOk && groups->getAt(name, id) != Kcad::eOk) {
    id = KcDbObjectId();
  }
  return id;
}

void KvxDbgUtils::getAllGroupName(KcArray<KcDbObjectId>& ids, KcDbDatabase* database) {
  if (!database) {
    return;
  }
  KcDbObjectPointer<KcDbDictionary> groups(database->groupDictionaryId(), KcDb::kForRead);
  if (groups.openStatus() != Kcad::eOk) {
    return;
  }
  for (const auto& entry : EntriesOf(groups.object())) {
    ids.append(entry.second);
  }
}

bool KvxDbgUtils::getGroupForEntity(const KcDbObjectId& entityId, KcArray<KcDbObjectId>& ids) {
  KcDbDatabase* db = nullptr;
  {
    KcDbObjectPointer<KcDbEntity> entity(entityId, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk) {
      return false;
    }
    db = entity->database();
  }
  KcArray<KcDbObjectId> all;
  getAllGroupName(all, db);
  for (int i = 0; i < all.length(); ++i) {
    KcDbObjectPointer<KcDbGroup> group(all[i], KcDb::kForRead);
    if (group.openStatus() == Kcad::eOk && group->has(entityId)) {
      ids.append(all[i]);
    }
  }
  return !ids.isEmpty();
}

int KvxDbgUtils::deleteGroupEx(const KcDbObjectId& entity) {
  KcArray<KcDbObjectId> holding;
  KcDbDatabase* db = nullptr;
  {
    KcDbObjectPointer<KcDbEntity> opened(entity, KcDb::kForRead);
    if (opened.openStatus() != Kcad::eOk) {
      return kFailed;
    }
    db = opened->database();
  }
  if (!db || !getGroupForEntity(entity, holding)) {
    return kFailed;
  }
  KcDbObjectPointer<KcDbDictionary> groups(db->groupDictionaryId(), KcDb::kForWrite);
  if (groups.openStatus() != Kcad::eOk) {
    return kFailed;
  }
  return EraseGroup(groups.object(), holding[0]) ? kOk : kFailed;
}

int KvxDbgUtils::deleteGroup(const XCHAR* name, KcDbDatabase* database) {
  if (!database || !name || !name[0]) {
    return kNoGroup;
  }
  KcDbObjectPointer<KcDbDictionary> groups(database->groupDictionaryId(), KcDb::kForWrite);
  KcDbObjectId id;
  if (groups.openStatus() != Kcad::eOk || groups->getAt(name, id) != Kcad::eOk) {
    return kNoGroup;
  }
  return EraseGroup(groups.object(), id) ? kOk : kNoGroup;
}

// --- Wipeouts and layouts.

KcDbObjectId KvxDbgUtils::createWipeout(const KcArray<KcGePoint3d>& points) {
  KvDocArx* doc = Kv::ActiveArxDoc();
  if (points.length() < 3 || !doc || !doc->DataBase()) {
    return KcDbObjectId();
  }
  KcArray<KcGePoint3d> outline(points);
  if (!outline.last().isEqualTo(outline.first())) {
    outline.append(outline.first());
  }
  KcArray<KcGePoint2d> boundary;
  for (int i = 0; i < outline.length(); ++i) {
    boundary.append(KcGePoint2d(outline[i].x, outline[i].y));
  }
  KcGePoint3d origin;
  double width = 0;
  double height = 0;
  ExtentsOf(outline, &origin, &width, &height);
  auto* wipeout = new KcDbWipeout;
  wipeout->setVertices(outline);
  wipeout->setClipBoundary(kPolygonBoundary, boundary);
  wipeout->setOrientation(origin, KcGeVector3d(width, 0, 0), KcGeVector3d(0, height, 0));
  if (addToCurrentSpace(wipeout, doc->DataBase()) != kOk) {
    delete wipeout;
    return KcDbObjectId();
  }
  const KcDbObjectId id = wipeout->objectId();
  wipeout->close();
  return id;
}

void KvxDbgUtils::GetAllLayoutName(std::vector<CString>& names, KcDbDatabase* database) {
  KcDbDatabase* db = database;
  if (!db) {
    KvDocArx* doc = Kv::ActiveArxDoc();
    db = doc ? doc->DataBase() : nullptr;
  }
  if (!db) {
    return;
  }
  KcDbObjectPointer<KcDbDictionary> layouts(db->layoutDictionaryId(), KcDb::kForRead);
  if (layouts.openStatus() != Kcad::eOk) {
    return;
  }
  for (const auto& entry : EntriesOf(layouts.object())) {
    KcDbObjectPointer<KcDbLayout> layout(entry.second, KcDb::kForRead);
    const XCHAR* name = nullptr;
    if (layout.openStatus() == Kcad::eOk && layout->getLayoutName(name) == Kcad::eOk && name) {
      names.emplace_back(name);
    }
  }
}

CString KvxDbgUtils::GetCurrentLayout() {
  KvDocArx* doc = Kv::ActiveArxDoc();
  KcDbObjectPointer<KcDbLayout> layout(doc ? doc->GetCurLayoutId() : KcDbObjectId(), KcDb::kForRead);
  const XCHAR* name = nullptr;
  if (layout.openStatus() != Kcad::eOk || layout->getLayoutName(name) != Kcad::eOk || !name) {
    return CString();
  }
  return CString(name);
}

KcDbObjectId KvxDbgUtils::getLayoutId(KcDbDatabase* database, const XCHAR* name) {
  KcDbObjectId id;
  if (!database || !name) {
    return id;
  }
  KcDbObjectPointer<KcDbDictionary> layouts(database->layoutDictionaryId(), KcDb::kForRead);
  if (layouts.openStatus() != Kcad::eOk || layouts->getAt(name, id) != Kcad::eOk) {
    return KcDbObjectId();
  }
  return id;
}
