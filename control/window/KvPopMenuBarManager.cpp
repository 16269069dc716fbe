// KvPopMenuBarManager: popup files to item records and ids, the jig providers' ranges and the entity
// under the point a menu was opened at; the menus themselves are KvMenuKit's.
#include "control/window/KvPopMenuBarManager.h"

#include "control/window/KvBarCommands.h"
#include "control/window/KvMenuKit_p.h"
#include "control/window/KvShellPanels.h"

#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDatabaseFunctions.h"
#include "drawing/editor/KcEdJigPopMenus.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include "geometry/KcGePoint3d.h"

#include <limits>

namespace {

bool InRange(int id, int first, int last) { return id >= first && id <= last; }

//! The point of an entity that counts for its distance from `given`: a curve's closest point, any
//! other entity's extents centre. False when the entity gives none.
bool MeasurePoint(const KcDbEntity* entity, const KcGePoint3d& given, KcGePoint3d& point) {
  if (const KcDbCurve* curve = KcDbCurve::cast(entity)) {
    return curve->getClosestPointTo(given, point, false) == Kcad::eOk;
  }
  KcDbExtents extents;
  if (entity->getGeomExtents(extents) != Kcad::eOk) {
    return false;
  }
  const KcGePoint3d low = extents.minPoint();
  const KcGePoint3d high = extents.maxPoint();
  point = KcGePoint3d((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
  return true;
}

//! Releases the caller's filter chain however the call ends.
struct FilterRelease {
  resbuf* chain;
  ~FilterRelease() { Kv::kcutRelRb(chain); }
};

}  // namespace

KvPopMenuBarManager::KvPopMenuBarManager() : m_kit(std::make_unique<KvMenuKit>()) {}

KvPopMenuBarManager::~KvPopMenuBarManager() {
  KvShellPanels::Leave(this);
  Clear();
}

void KvPopMenuBarManager::Attach(const KvBarsSite& site) {
  m_site = site;
  m_kit->Attach(site);
}

void KvPopMenuBarManager::SetProviders(IKvPopMenuBarCustom* custom, IKvRightKeyOsmodeSetPopMenu* osmode) {
  m_custom = custom;
  m_osmode = osmode;
}

const MenuItemInfo* KvPopMenuBarManager::FindItem(int id) const {
  const auto it = m_ids.find(id);
  return it == m_ids.end() ? nullptr : it->second.get();
}

void KvPopMenuBarManager::Clear() {
  for (const auto& entry : m_ids) {
    if (entry.first > 0 && entry.first != KvBarCommands::kRedoId && entry.first != KvBarCommands::kUndoId) {
      m_kit->RemoveIcon(entry.first);
    }
  }
  m_ids.clear();
  m_kit->ForgetPopup();
  m_kit->DeleteImageList();
  m_hasMenu = false;
}

void KvPopMenuBarManager::AssignIds(std::vector<KvMenuNode>& nodes) {
  KvBarCommands::IdCounter& counter = KvBarCommands::PopupIds();
  for (KvMenuNode& node : nodes) {
    if (node.type == KvMenuNode::kPopup) {
      AssignIds(node.children);
    }
    if (node.type != KvMenuNode::kItem) {
      continue;
    }
    const int kind = node.item->kind;
    // OK, Cancel and keyword rows only ask the jig for its items: keyed by their kind, no menu item.
    node.id = kind == -5   ? KvBarCommands::kRedoId
              : kind == -6 ? KvBarCommands::kUndoId
              : kind <= -7 ? kind
                           : counter.Next();
    if (node.id > 0 && node.item->imageIndex >= 0) {
      m_kit->RegisterIcon(node.id, node.item->imageIndex);
    }
    if (m_ids.count(node.id) == 0) {
      m_ids[node.id] = std::move(node.item);
    }
    counter.Advance();
  }
}

bool KvPopMenuBarManager::ReadPopupMenuFile(const CString& file, KvMenuFile& menu) {
  CStringArray rows;
  if (KvBarFiles::ReadRows(file, rows) != KvBarFileStatus::kOk ||
      KvBarFiles::ParsePopupRows(rows, KvBarFileRules::FromSystem(), menu) != KvBarFileStatus::kOk) {
    Clear();
    return false;
  }
  m_kit->CreateImageList();
  m_kit->LoadIcons(menu.header, m_webFolder, menu);
  AssignIds(menu.menus);
  return true;
}

int KvPopMenuBarManager::TrackPopupMenu(int screenX, int screenY, double x, double y, double z, const CString& file,
                                        const CString& webFolder) {
  Clear();
  m_webFolder = webFolder;
  KvMenuFile menu;
  const bool read = ReadPopupMenuFile(file, menu);
  KvJigMenu jigItems;
  if (m_custom != nullptr) {
    const bool all = m_ids.empty();
    m_custom->AddMenuItems(jigItems, kCustomFirst, kCustomLast, all || m_ids.count(-7) != 0,
                           all || m_ids.count(-8) != 0, all || m_ids.count(-9) != 0);
  }
  if (!read && m_custom == nullptr) {
    return 0;
  }
  if (!m_kit->BuildPopup(read ? &menu : nullptr, m_custom != nullptr ? &jigItems : nullptr)) {
    return 0;
  }
  return Show(screenX, screenY, x, y, z);
}

int KvPopMenuBarManager::Show(int screenX, int screenY, double x, double y, double z) {
  m_point[0] = x;
  m_point[1] = y;
  m_point[2] = z;
  m_hasMenu = true;
  m_pointPending = true;
  if (m_site.closeOtherPopups) {
    m_site.closeOtherPopups();
  }
  return m_kit->TrackPopup(screenX, screenY);
}

int KvPopMenuBarManager::ExecuteCommandId(int id) {
  if (!m_hasMenu) {
    return KvBarCommands::kNotMine;
  }
  if (InRange(id, kCustomFirst, kCustomLast) && m_custom != nullptr) {
    m_custom->RunCommand(id);
    return 0;
  }
  if (InRange(id, kOsmodeFirst, kOsmodeLast) && m_osmode != nullptr) {
    m_osmode->RunCommand(id);
    return 0;
  }
  const MenuItemInfo* found = id > 0 ? FindItem(id) : nullptr;
  if (found == nullptr) {
    return KvBarCommands::kNotMine;
  }
  const MenuItemInfo item = *found;
  m_kit->RefreshBars();
  return KvBarCommands::Run(m_site.document, item.command, item.commandId, item.runInCommand, item.runInCommand != 0);
}

int KvPopMenuBarManager::QueryCommandUI(int id, bool& enabled) const {
  if (!m_hasMenu) {
    return 0;
  }
  if (InRange(id, kCustomFirst, kCustomLast) && m_custom != nullptr) {
    m_custom->UpdateCommandUI(id);
    return 0;
  }
  if (InRange(id, kOsmodeFirst, kOsmodeLast) && m_osmode != nullptr) {
    m_osmode->UpdateCommandUI(id);
    return 0;
  }
  const MenuItemInfo* item = id > 0 ? FindItem(id) : nullptr;
  if (item == nullptr) {
    return 0;
  }
  enabled = KvBarCommands::IsEnabled(m_site.document, id, item->enabled);
  return 1;
}

KcDbObjectId KvPopMenuBarManager::GetPopupMenuPosEntity(resbuf* filter) {
  FilterRelease release{filter};
  if (!m_pointPending) {
    return KcDbObjectId();
  }
  m_pointPending = false;
  const KcGePoint3d given(m_point[0], m_point[1], 0.0);
  double pick[3] = {m_point[0], m_point[1], 0.0};
  KvxDbgUtils::wcsToUcs(pick);
  std::int32_t set[2] = {0, 0};
  if (Kv::kcedSSGet(u"_POINT", pick, nullptr, filter, set) != KvRb::kRtNorm) {
    return KcDbObjectId();
  }
  std::int32_t count = 0;
  Kv::kcedSSLength(set, &count);
  KcDbObjectId best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t name[2] = {0, 0};
    KcDbObjectId id;
    if (Kv::kcedSSName(set, i, name) != KvRb::kRtNorm || Kv::kcdbGetObjectId(id, name) != Kcad::eOk) {
      continue;
    }
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcGePoint3d point;
    if (entity.openStatus() != Kcad::eOk || !MeasurePoint(entity.object(), given, point)) {
      continue;
    }
    point.z = 0.0;
    const double distance = point.distanceTo(given);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = id;
    }
  }
  Kv::kcedSSFree(set);
  return best;
}

bool KvPopMenuBarManager::IsTrackingPopup() const { return m_kit->IsTracking(); }

void KvPopMenuBarManager::CloseTrackedPopups() { m_kit->CloseAllPopups(); }
