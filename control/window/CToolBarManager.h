// CToolBarManager: the toolbars of one control window, built from toolbar files (".kvt") of the
// resource folder or named by the host, local or downloaded. Every button gets a command id from the
// process-wide toolbar counter; a clicked id runs the button's command string in the document or hands
// its numeric command id to the host. The control window creates one manager, passes the host's
// toolbar list (SetToolBarFiles) before its window exists and calls Init once its command bars exist;
// it offers every command id of 3024-18054 to ExecuteCommandId and UpdateCommandUI first.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/window/KvBarFiles.h"
#include "control/window/KvBarsSite.h"

#include "afx/core/afx.h"

#include <map>
#include <memory>
#include <vector>

class CCmdUI;
class KvToolBarKit;

class TARVO52_API CToolBarManager {
 public:
  CToolBarManager();
  //! Frees the records and deletes the downloaded toolbar files.
  ~CToolBarManager();
  CToolBarManager(const CToolBarManager&) = delete;
  CToolBarManager& operator=(const CToolBarManager&) = delete;

  //! The host's comma-separated list of toolbar file names (no folder) and web paths; null: every
  //! toolbar file of the resource folder. Web files are downloaded now.
  void SetToolBarFiles(PCXSTR files);
  //! Builds every toolbar found; 0 when no file is found, else 1.
  int Init(const KvBarsSite& site, int show);
  //! The toolbar files to load, in loading order; false when there is none.
  bool FindToolBarFiles(std::vector<CString>& files) const;
  //! Reads one local toolbar file and creates its toolbar; `webFolder` is the URL folder it came from.
  bool LoadToolBar(CString file, int show, CString webFolder);
  //! The body of Tarvo::LoadToolBar: a web path is downloaded first (its folder becomes the web
  //! folder of its "web:" icons), then LoadToolBar and, on success, the bars are laid out again.
  bool LoadToolBarFromPath(const CString& path, int show);
  int ReLoadToolBars(PCXSTR files, int show);
  //! The toolbars of Tarvo::SetBrowner (after the control's browser mode changed): on, every toolbar
  //! hidden and the browser toolbar of the resource folder loaded and shown; off, every toolbar shown
  //! and the browser toolbar ("浏览") hidden. The bars are laid out again.
  void SetBrowserToolBars(bool on);
  //! Removes the named toolbar; its ids leave the id map before its records are freed. 0 when no
  //! toolbar has that name.
  int UnLoadToolBar(CString name);
  void RemoveAllToolBars();
  void Clear();
  //! The command bars lay the control window's frame out again (after bars were shown, hidden,
  //! added or removed).
  void RecalcFrameLayout();
  int ShowToolBar(CString name, int show);
  void ShowAllToolBars(int show);
  void EnableToolBarControl(CString caption, int enable);
  int SetToolBarControlSeparator(CString captions, CString name, int set);
  int HideToolBarControl(CString captions, CString name, int hide);
  //! Runs the button of `id`; 291 when it is not one of this manager's buttons.
  int ExecuteCommandId(int id);
  //! 1 and `enabled` set when `id` is one of this manager's buttons, else 0.
  int QueryCommandUI(int id, bool& enabled) const;
#if defined(_WIN32)
  //! 1 when the id is one of this manager's buttons (then enabled or disabled), else 0.
  int UpdateCommandUI(CCmdUI* ui);
#endif

  //! The button of `id`; null when none.
  const ToolBarButtonInfo* FindButton(int id) const;
  //! The toolbar of an (upper-cased) name; null when none is loaded.
  ToolBarInfo* FindToolBar(CString name);
  const std::map<CString, std::unique_ptr<ToolBarInfo>>& ToolBars() const { return m_toolBars; }
  const std::vector<CString>& DownloadedFiles() const { return m_downloaded; }

 private:
  bool ReadToolBarFile(const CString& file, CString& name, ToolBarInfo& info, const CString& webFolder);
  void AddButtons(ToolBarInfo& info);
  void ForgetIds(const ToolBarInfo& info);
  void DeleteDownloads();
  int IconSize() const;

  bool m_attached = false;
  KvBarsSite m_site;
  std::unique_ptr<KvToolBarKit> m_kit;
  std::map<CString, std::unique_ptr<ToolBarInfo>> m_toolBars;
  std::map<int, ToolBarButtonInfo*> m_ids;
  CString m_filter;
  std::vector<CString> m_downloaded;
  std::map<CString, CString> m_webFolders;
};
