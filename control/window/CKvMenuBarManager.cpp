// CKvMenuBarManager: menu files to item records and ids; the menu bar itself is KvMenuKit's.
#include "control/window/CKvMenuBarManager.h"

#include "control/api/TarvoLanguage.h"
#include "control/window/KvBarCommands.h"
#include "control/window/KvMenuKit_p.h"
#include "control/window/KvShellPanels.h"
#include "control/window/KvWebFiles.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"

#include "base/KvBaseDll.h"
#include "base/KvProcessFiles.h"

namespace {

constexpr XCHAR kDefaultCaption[] = u"主菜单";
constexpr int kInsideBrowser = 2;

//! Windows' rule: a path is absolute when it begins with a backslash or a drive letter and colon.
bool IsRelativePath(const CString& path) {
  // A forward slash counts like a backslash. `C:menu.mnu` is absolute because of its colon, and an
  // empty path counts as relative.
  if (path.GetLength() >= 1 && (path[0] == u'\\' || path[0] == u'/')) {
    return false;
  }
  return !(path.GetLength() >= 2 && path[1] == u':');
}

}  // namespace

CKvMenuBarManager::CKvMenuBarManager() : m_kit(std::make_unique<KvMenuKit>()) {}

CKvMenuBarManager::~CKvMenuBarManager() {
  KvShellPanels::Leave(this);
  // Clear calls into m_kit to take the icons out, so it has to run here, while the members still
  // exist.
  Clear();
  DropDownloads();
}

bool CKvMenuBarManager::HasMenuBar() const { return m_kit->HasMenuBar(); }

void CKvMenuBarManager::DropDownloads() { m_downloads.clear(); }

void CKvMenuBarManager::SetMenuFile(PCXSTR file) {
  m_menuFile = file;
  // Emptied first, so that a local file set after a web one does not load its icons from the
  // former web folder.
  m_webFolder.Empty();
  if (!KvT::IsWebPath(m_menuFile)) {
    return;
  }
  // The object is kept in m_downloads because its temporary file is read later, by Init or
  // ReLoadMenu, and goes away with it.
  m_downloads.push_back(std::make_unique<CDownLoadToTempFile>(m_menuFile, false));
  const CString local = m_downloads.back()->GetFileName();
  // Must come before the next line, which replaces the web address with the local name.
  m_webFolder = KvBarCommands::WebFolderOf(m_menuFile);
  // An empty name would make GetMenuFilePath choose the default menu. After a failed download this
  // relative name is looked up in the resource folder instead, and Init returns 0 when no such
  // file is there.
  m_menuFile = local.IsEmpty() ? CString(u"ErrowWebMenu.mnu") : local;
}

CString CKvMenuBarManager::GetMenuFilePath(const CString& file) const {
  const CString base = KvBarCommands::ResourceFolder();
  CString path;
  if (file.IsEmpty()) {
    // The callback comes with the site that Init stores; while it is not set, the ordinary menu is
    // chosen.
    const bool browser = m_site.isBrowser && m_site.isBrowser();
    path.Format(browser ? u"%s\\kvbrowner.mnu" : u"%s\\kvmenu.mnu", base.GetString());
  } else if (IsRelativePath(file)) {
    path.Format(u"%s\\%s", base.GetString(), file.GetString());
  } else {
    path = file;
  }
  return path;
}

// Walks depth first, so the items inside a popup get their ids before the items that follow it.
// Popups and other nodes that are not items get none.
void CKvMenuBarManager::AssignIds(std::vector<KvMenuNode>& nodes) {
  KvBarCommands::IdCounter& counter = KvBarCommands::MenuBarIds();
  for (KvMenuNode& node : nodes) {
    if (node.type == KvMenuNode::kPopup) {
      AssignIds(node.children);
    }
    if (node.type != KvMenuNode::kItem) {
      continue;
    }
    const int kind = node.item->kind;
    // Kinds -5 and -6 share the fixed redo and undo ids; other items take theirs from the counter.
    // The counter is advanced for the fixed ones as well.
    node.id = kind == -5 ? KvBarCommands::kRedoId : kind == -6 ? KvBarCommands::kUndoId : counter.Next();
    if (node.item->imageIndex >= 0) {
      m_kit->RegisterIcon(node.id, node.item->imageIndex);
    }
    // The first record of an id wins, so a second item of kind -5 adds no record. The move leaves
    // node.item null, which is why its kind and image index are read above.
    if (m_ids.count(node.id) == 0) {
      m_ids[node.id] = std::move(node.item);
    }
    counter.Advance();
  }
}

bool CKvMenuBarManager::ReadMenuFile(const CString& path, KvMenuFile& menu) {
  if (Kv::isServerMode()) {
    return false;
  }
  CString file = path;
  if (TarvoLanguage* language = TarvoLanguage::Get()) {
    file = language->GetLanguageFileName(file);
  }
  CStringArray rows;
  if (KvBarFiles::ReadRows(file, rows) != KvBarFileStatus::kOk ||
      KvBarFiles::ParseMenuRows(rows, KvBarFileRules::FromSystem(), menu) != KvBarFileStatus::kOk) {
    // Drops the records of a former menu too, so that their ids no longer lead to a command after
    // a failed read.
    Clear();
    return false;
  }
  // Icons are loaded before ids are given, because AssignIds ties each id to an image index in the
  // kit.
  m_kit->LoadIcons(menu.header, m_webFolder, menu);
  AssignIds(menu.menus);
  return true;
}

int CKvMenuBarManager::Init(const KvBarsSite& site, int show) {
  m_site = site;
  // Set before the file is looked for: a missing menu file makes Init return 0 but leaves the
  // manager attached to its site.
  m_attached = true;
  m_kit->Attach(site);
  const CString path = GetMenuFilePath(m_menuFile);
  if (path.IsEmpty() || !Kv::IsFileExist(path.GetString(), false)) {
    return 0;
  }
  m_kit->CreateImageList();
  KvMenuFile menu;
  if (!ReadMenuFile(path, menu)) {
    return 0;
  }
  const CString caption = menu.header.name.IsEmpty() ? CString(kDefaultCaption) : menu.header.name;
  return m_kit->CreateMenuBar(menu, caption, show, Kv::GetRunStatus() == kInsideBrowser) ? 1 : 0;
}

int CKvMenuBarManager::ReLoadMenu(PCXSTR file) {
  if (!m_attached || !m_kit->HasMenuBar()) {
    return 0;
  }
  // The old contents go before the new file is looked for. When that file is missing or cannot be
  // read, the result is 0 and the former menu does not come back.
  m_kit->ClearMenuBar();
  // Needed before the new file is read, since AssignIds does not replace a record whose id is
  // already present.
  Clear();
  KvBarCommands::MenuBarIds().Reset();
  // Has to precede SetMenuFile, which may add a new download; dropping afterwards would delete the
  // file about to be read.
  DropDownloads();
  m_kit->DeleteImageList();
  SetMenuFile(file);
  const CString path = GetMenuFilePath(m_menuFile);
  if (path.IsEmpty() || !Kv::IsFileExist(path.GetString(), false)) {
    return 0;
  }
  m_kit->CreateImageList();
  KvMenuFile menu;
  if (!ReadMenuFile(path, menu)) {
    return 0;
  }
  const CString caption = menu.header.name.IsEmpty() ? CString(kDefaultCaption) : menu.header.name;
  return m_kit->ReloadMenuBar(menu, caption) ? 1 : 0;
}

void CKvMenuBarManager::Clear() {
  for (const auto& entry : m_ids) {
    // Icons are removed just for ids from 9025 to 11023; the records are dropped whatever their
    // id.
    if (entry.first >= 9025 && entry.first <= 11023) {
      m_kit->RemoveIcon(entry.first);
    }
  }
  m_ids.clear();
}

const MenuItemInfo* CKvMenuBarManager::FindItem(int id) const {
  const auto it = m_ids.find(id);
  return it == m_ids.end() ? nullptr : it->second.get();
}

int CKvMenuBarManager::ExecuteCommandId(int id) {
  const MenuItemInfo* found = m_kit->HasMenuBar() ? FindItem(id) : nullptr;
  if (found == nullptr) {
    return KvBarCommands::kNotMine;
  }
  // Works on a copy, because the record belongs to m_ids: a command that reloads the menu would
  // delete it while its text is still in use.
  const MenuItemInfo item = *found;
  m_kit->RefreshBars();
  return KvBarCommands::Run(m_site.document, item.command, item.commandId, 0, false);
}

int CKvMenuBarManager::QueryCommandUI(int id, bool& enabled) const {
  const MenuItemInfo* item = m_kit->HasMenuBar() ? FindItem(id) : nullptr;
  // A result of 0 means the id is not this manager's, and `enabled` keeps the caller's value.
  if (item == nullptr) {
    return 0;
  }
  enabled = KvBarCommands::IsEnabled(m_site.document, id, item->enabled);
  return 1;
}

int CKvMenuBarManager::EnableMenuBarControl(CString caption, int enable) {
  if (!m_kit->HasMenuBar()) {
    return 0;
  }
  for (auto& entry : m_ids) {
    // Changes one record only, the one with the lowest id when captions repeat, as the map is
    // walked in id order. QueryCommandUI reads the new value when it is next asked.
    if (entry.second->caption == caption) {
      entry.second->enabled = enable;
      return 1;
    }
  }
  return 0;
}

int CKvMenuBarManager::HideMenuBarControl(CString captions, int hide) {
  if (!m_kit->HasMenuBar() || captions.IsEmpty()) {
    return 0;
  }
  return m_kit->HideControls(KvBarCommands::CaptionSet(captions), hide) ? 1 : 0;
}

void CKvMenuBarManager::ShowMenuBar(bool show) { m_kit->SetMenuBarVisible(show); }
