// CToolBarManager: toolbar files to records and ids; the kit's windows are KvToolBarKit's.
#include "control/window/CToolBarManager.h"

#include "control/api/TarvoData.h"
#include "control/api/TarvoLanguage.h"
#include "control/api/TarvoPlatform_p.h"
#include "control/window/KvBarCommands.h"
#include "control/window/KvShellPanels.h"
#include "control/window/KvToolBarKit_p.h"
#include "control/window/KvWebFiles.h"

#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvKernelKv.h"

#include "base/KvBaseDll.h"
#include "base/KvError.h"

#include "afx/core/afxfile.h"

#include <algorithm>
#include <set>

namespace {

constexpr XCHAR kBrowserToolBar[] = u"TARVO-BROWNER_TOOLBAR.KVT";
constexpr XCHAR kExpressToolBar[] = u"TARVO-TOOLBAR-ET.KVT";
constexpr int kInsideBrowser = 2;

CString Upper(CString text) {
  text.MakeUpper();
  return text;
}

using KvBarCommands::CaptionSet;
using KvBarCommands::ResourceFolder;
using KvBarCommands::SplitList;
using KvBarCommands::WebFolderOf;

// Without a dynamic linker the express tools count as not loaded, which keeps their toolbar file
// out of the default set.
bool ExpressToolsLoaded() {
  KcRxDynamicLinker* linker = Kv::kcedDynamicLinker();
  return linker != nullptr && linker->isModuleLoaded(u"KvExpressTools");
}

// Only an unsafe module or picture name is reported; the other refusals pass silently.
void ReportRefused(KvBarFileStatus status, const CString& file) {
  if (status == KvBarFileStatus::kUnsafeName) {
    Kv::ErrObj().Set1(u"工具条文件中的模块或图片名不是单纯的文件名，已拒绝:%s", file.GetString());
  }
}

}  // namespace

CToolBarManager::CToolBarManager() : m_kit(std::make_unique<KvToolBarKit>()) {}

// The ids go before the records because they point into the records' buttons. The temporary files
// of downloaded toolbars are deleted last.
CToolBarManager::~CToolBarManager() {
  KvShellPanels::Leave(this);
  m_ids.clear();
  m_toolBars.clear();
  DeleteDownloads();
}

int CToolBarManager::IconSize() const { return Tarvo52::Data().m_largeIcons ? 32 : 16; }

// Splits the list into web and local files. A null list clears the filter, so FindToolBarFiles
// goes back to its default choice.
void CToolBarManager::SetToolBarFiles(PCXSTR files) {
  m_filter.Empty();
  m_downloaded.clear();
  m_webFolders.clear();
  if (files == nullptr) {
    return;
  }
  std::vector<CString> webPaths;
  CString local;
  for (const CString& piece : SplitList(files)) {
    if (KvWebFiles::IsWebPath(piece, true)) {
      webPaths.push_back(piece);
    } else {
      local += local.IsEmpty() ? piece : CString(u",") + piece;
    }
  }
  if (!local.IsEmpty()) {
    // Local names become bracketed, upper-case tokens: "a.kvt,b.kvt" turns into "<A.KVT><B.KVT>".
    // The brackets make a search match whole names, so "LINE.KVT" is not found inside
    // "<DLINE.KVT>".
    local.Replace(u",", u"><");
    m_filter.Format(u"<%s>", local.GetString());
    m_filter.MakeUpper();
  } else if (!webPaths.empty()) {
    // With only web files listed, the filter must be non-empty yet match nothing, or the default
    // local bars would load too. This text has no brackets, so no "<NAME>" search can hit it.
    m_filter = u"__Tarvo_Empty.kvt";
  }
  for (const CString& url : webPaths) {
    CString temporary;
    // A failed download is skipped and the remaining files are still tried.
    if (!KvWebFiles::DownLoadWebFile(url, temporary, false)) {
      continue;
    }
    m_downloaded.push_back(temporary);
    const CString folder = WebFolderOf(url);
    if (!folder.IsEmpty()) {
      // Keyed by the temporary path, because that is what the loading loops hold when they need
      // the web folder for the bar's icons.
      m_webFolders[temporary] = folder;
    }
  }
}

bool CToolBarManager::FindToolBarFiles(std::vector<CString>& files) const {
  files = m_downloaded;
  std::vector<CString> found;
  TarvoFindFiles(ResourceFolder(), u"", u"kvt", found);
  const bool browser = m_site.isBrowser && m_site.isBrowser();
  std::vector<CString> taken;
  for (const CString& path : found) {
    // "C:\bars\Draw.kvt" gives "DRAW.KVT". Without a backslash ReverseFind returns -1, so the
    // whole path is taken as the name.
    const CString name = Upper(path.Mid(path.ReverseFind(u'\\') + 1));
    // A filter takes precedence over browser mode. With no filter, a browser gets only its own
    // bar, and elsewhere that bar is left out and the express bar needs its module loaded.
    if (!m_filter.IsEmpty()) {
      if (m_filter.Find((u"<" + name + u">").GetString()) >= 0) {
        taken.push_back(path);
      }
    } else if (browser) {
      if (name == kBrowserToolBar) {
        taken.push_back(path);
        break;
      }
    } else if (name != kBrowserToolBar && (name != kExpressToolBar || ExpressToolsLoaded())) {
      taken.push_back(path);
    }
  }
  // Local files are sorted in descending order, so b.kvt comes before a.kvt in the same folder.
  // They follow the downloads, which keep the order of the list.
  std::sort(taken.begin(), taken.end(), [](const CString& a, const CString& b) { return a.Compare(b) > 0; });
  files.insert(files.end(), taken.begin(), taken.end());
  return !files.empty();
}

// Uses the filter and downloads left by an earlier SetToolBarFiles. Returns 0 only when no file
// was found; a file that fails to load does not change the result 1.
int CToolBarManager::Init(const KvBarsSite& site, int show) {
  Clear();
  m_site = site;
  m_attached = true;
  m_kit->Attach(site);
  const TarvoData& data = Tarvo52::Data();
  m_kit->ApplyOptions(data.m_largeIcons, data.m_toolBarContextMenu);
  m_ids.clear();
  m_kit->CreateImageList(IconSize());
  std::vector<CString> files;
  if (!FindToolBarFiles(files)) {
    return 0;
  }
  for (const CString& file : files) {
    const auto folder = m_webFolders.find(file);
    LoadToolBar(file, show, folder == m_webFolders.end() ? CString() : folder->second);
  }
  return 1;
}

// Refuses everything in server mode. Icons are loaded only after the rows have parsed without
// error, so a refused file brings none in.
bool CToolBarManager::ReadToolBarFile(const CString& file, CString& name, ToolBarInfo& info, const CString& webFolder) {
  if (Kv::isServerMode()) {
    return false;
  }
  CStringArray rows;
  if (KvBarFiles::ReadRows(file, rows) != KvBarFileStatus::kOk) {
    return false;
  }
  KvBarFileHeader header;
  const KvBarFileStatus status =
      KvBarFiles::ParseToolBarRows(rows, file, KvBarFileRules::FromSystem(), header, name, info);
  if (status != KvBarFileStatus::kOk) {
    ReportRefused(status, file);
    return false;
  }
  m_kit->LoadIcons(header, file, webFolder, info);
  return true;
}

// Refused until Init has attached the site. The file name may be exchanged for its language
// version before reading, which is why the web folder comes in as a separate argument.
bool CToolBarManager::LoadToolBar(CString file, int show, CString webFolder) {
  if (!m_attached) {
    return false;
  }
  if (TarvoLanguage* language = TarvoLanguage::Get()) {
    file = language->GetLanguageFileName(file);
  }
  auto info = std::make_unique<ToolBarInfo>();
  CString name;
  if (!ReadToolBarFile(file, name, *info, webFolder)) {
    return false;
  }
  // The name is known only after the file has been read. A bar already loaded under it is kept,
  // and shown if asked, but the call still returns false because nothing new was loaded.
  if (m_toolBars.count(name) != 0) {
    if (show != 0) {
      ShowToolBar(name, show);
    }
    return false;
  }
  // The reference is taken before the move and stays valid, since moving the pointer into the map
  // does not move the record.
  ToolBarInfo& record = *info;
  m_toolBars[name] = std::move(info);
  const ToolBarInfo* neighbour = nullptr;
  if (!record.dockBeside.IsEmpty()) {
    // A bar can dock only beside one that is already loaded and has its window, so the order of
    // the files matters. A name that is loaded later gives no neighbour.
    const auto beside = m_toolBars.find(record.dockBeside);
    if (beside != m_toolBars.end() && beside->second->toolbar != nullptr) {
      neighbour = beside->second.get();
    }
  }
  if (!m_kit->CreateBar(name, record, show, TarvoDataFields::Get().m_useExToolBarTip != 0)) {
    return false;
  }
  AddButtons(record);
  m_kit->FinishBar(record, neighbour, Kv::GetRunStatus() == kInsideBrowser);
  return true;
}

void CToolBarManager::AddButtons(ToolBarInfo& info) {
  KvBarCommands::IdCounter& counter = KvBarCommands::ToolBarIds();
  bool beginGroup = false;
  for (const auto& button : info.buttons) {
    bool added = false;
    if (button->separator != 0) {
      // A separator adds no button; it marks the next added control as the start of a group. Two
      // in a row therefore make one group, and one at the end has no effect.
      beginGroup = true;
    } else if (button->kind <= -2 && button->kind >= -4 && m_kit->AddCombo(info, button->kind, beginGroup)) {
      added = true;
    } else {
      // Redo and undo use fixed ids, the other buttons take theirs from the counter.
      const int id = button->kind == -5   ? KvBarCommands::kRedoId
                     : button->kind == -6 ? KvBarCommands::kUndoId
                                          : counter.Next();
      m_ids.emplace(id, button.get());
      m_kit->AddButton(info, id, *button, beginGroup);
      added = true;
    }
    if (added) {
      beginGroup = false;
    }
    // Advances for each record, including separators, combos and the fixed-id buttons, so these
    // leave gaps in the numbering.
    counter.Advance();
  }
}

bool CToolBarManager::LoadToolBarFromPath(const CString& path, int show) {
  CDownLoadToTempFile guard(path, false);
  if (guard.GetFileName().IsEmpty()) {
    return false;
  }
  // The web folder comes from the original path, since the temporary file's path says nothing
  // about where the icons are.
  if (!LoadToolBar(guard.GetFileName(), show, WebFolderOf(path))) {
    return false;
  }
  m_kit->RecalcLayout();
  return true;
}

int CToolBarManager::ReLoadToolBars(PCXSTR files, int show) {
  // The old bars must go before the new list is set: RemoveAllToolBars deletes the downloaded
  // files and clears the web folders, and would otherwise wipe what SetToolBarFiles has just
  // fetched.
  if (!m_ids.empty()) {
    RemoveAllToolBars();
  }
  SetToolBarFiles(files);
  std::vector<CString> found;
  if (!FindToolBarFiles(found)) {
    return 0;
  }
  for (const CString& file : found) {
    const auto folder = m_webFolders.find(file);
    LoadToolBar(file, show, folder == m_webFolders.end() ? CString() : folder->second);
  }
  if (m_site.refreshCombos) {
    m_site.refreshCombos();
  }
  return 1;
}

void CToolBarManager::SetBrowserToolBars(bool on) {
  if (on) {
    ShowAllToolBars(0);
    LoadToolBarFromPath(ResourceFolder() + u"\\" + kBrowserToolBar, 1);
    return;
  }
  ShowAllToolBars(1);
  // Hidden after ShowAllToolBars, which has just shown it along with the others.
  if (ShowToolBar(u"浏览", 0) != 0) {
    m_kit->RecalcLayout();
  }
}

void CToolBarManager::ForgetIds(const ToolBarInfo& info) {
  // Ids are matched by the address of their button record, so buttons with equal captions on other
  // bars keep theirs.
  std::set<const ToolBarButtonInfo*> own;
  for (const auto& button : info.buttons) {
    own.insert(button.get());
  }
  for (auto it = m_ids.begin(); it != m_ids.end();) {
    it = own.count(it->second) != 0 ? m_ids.erase(it) : std::next(it);
  }
}

int CToolBarManager::UnLoadToolBar(CString name) {
  const auto it = m_toolBars.find(Upper(name));
  if (it == m_toolBars.end()) {
    return 0;
  }
  // The kit removes the window while the record it is given still exists.
  m_kit->RemoveBar(*it->second);
  // The ids go first: no id may name a record once it is freed.
  ForgetIds(*it->second);
  m_toolBars.erase(it);
  return 1;
}

void CToolBarManager::Clear() {
  for (const auto& entry : m_ids) {
    // Both ends are included, so ids 4025 and 6023 lose their icons. Ids outside the range are
    // dropped without touching any icon.
    if (entry.first >= 4025 && entry.first <= 6023) {
      m_kit->RemoveIcon(entry.first);
    }
  }
  m_ids.clear();
  m_toolBars.clear();
}

void CToolBarManager::DeleteDownloads() {
  for (const CString& file : m_downloaded) {
    afx::wremove(file.GetString());
  }
  m_downloaded.clear();
}

void CToolBarManager::RemoveAllToolBars() {
  // The windows go before Clear frees their records. The counter restarts only after m_ids is
  // empty, so the ids it gives out again cannot meet old entries of this manager.
  m_kit->RemoveAllBars();
  Clear();
  m_kit->CreateImageList(IconSize());
  KvBarCommands::ToolBarIds().Reset();
  DeleteDownloads();
  m_webFolders.clear();
  m_kit->DestroyCombos();
}

void CToolBarManager::RecalcFrameLayout() { m_kit->RecalcLayout(); }

ToolBarInfo* CToolBarManager::FindToolBar(CString name) {
  // The name is put in upper case before the search, so the case in which callers write it makes
  // no difference.
  const auto it = m_toolBars.find(Upper(name));
  return it == m_toolBars.end() ? nullptr : it->second.get();
}

const ToolBarButtonInfo* CToolBarManager::FindButton(int id) const {
  const auto it = m_ids.find(id);
  return it == m_ids.end() ? nullptr : it->second;
}

int CToolBarManager::ShowToolBar(CString name, int show) {
  ToolBarInfo* info = FindToolBar(name);
  if (info == nullptr) {
    return 0;
  }
  m_kit->ShowBar(*info, show);
  return 1;
}

void CToolBarManager::ShowAllToolBars(int show) {
  for (auto& entry : m_toolBars) {
    m_kit->ShowBar(*entry.second, show);
  }
}

// Changes only the first button found with exactly this caption, and redraws only if its flag
// really changes. A combo added without an id cannot be reached this way.
void CToolBarManager::EnableToolBarControl(CString caption, int enable) {
  for (auto& entry : m_ids) {
    if (entry.second->caption != caption) {
      continue;
    }
    if (entry.second->enabled != enable) {
      entry.second->enabled = enable;
      m_kit->RefreshBars();
    }
    return;
  }
}

int CToolBarManager::SetToolBarControlSeparator(CString captions, CString name, int set) {
  ToolBarInfo* info = FindToolBar(name);
  if (info == nullptr || info->toolbar == nullptr) {
    return 0;
  }
  // The same kit call serves both this method and HideToolBarControl; the boolean selects the
  // separator mark here and the hidden mark there.
  m_kit->MarkControls(*info, CaptionSet(captions), true, set);
  return 1;
}

int CToolBarManager::HideToolBarControl(CString captions, CString name, int hide) {
  ToolBarInfo* info = FindToolBar(name);
  if (info == nullptr || info->toolbar == nullptr) {
    return 0;
  }
  m_kit->MarkControls(*info, CaptionSet(captions), false, hide);
  return 1;
}

int CToolBarManager::ExecuteCommandId(int id) {
  const auto it = m_ids.find(id);
  if (it == m_ids.end()) {
    return KvBarCommands::kNotMine;
  }
  // Works on a copy, because a command may unload toolbars and free the record while it is still
  // running.
  const ToolBarButtonInfo button = *it->second;
  m_kit->RefreshBars();
  return KvBarCommands::Run(m_site.document, button.command, button.commandId, 0, false);
}

int CToolBarManager::QueryCommandUI(int id, bool& enabled) const {
  const auto it = m_ids.find(id);
  if (it == m_ids.end()) {
    return 0;
  }
  // The button's own flag is combined with the document and id. For an unknown id the method
  // returns 0 and leaves the caller's value as it was.
  enabled = KvBarCommands::IsEnabled(m_site.document, id, it->second->enabled);
  return 1;
}
