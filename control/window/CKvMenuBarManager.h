// CKvMenuBarManager: the menu bar of one control window, built from a menu file (".mnu") of the
// resource folder or named by the host (local or downloaded). Items get command ids from the
// process-wide menu counter and run like toolbar buttons. The control window hands the host's menu
// file over with SetMenuFile before its window exists and calls Init once its command bars exist;
// it offers command ids and update passes to this manager second, after the toolbar manager.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/window/KvBarFiles.h"
#include "control/window/KvBarsSite.h"

#include "afx/core/afx.h"

#include <map>
#include <memory>
#include <vector>

class CCmdUI;
class CDownLoadToTempFile;
class KvMenuKit;

class TARVO52_API CKvMenuBarManager {
 public:
  CKvMenuBarManager();
  //! Clears the records and deletes downloaded menu files.
  ~CKvMenuBarManager();
  CKvMenuBarManager(const CKvMenuBarManager&) = delete;
  CKvMenuBarManager& operator=(const CKvMenuBarManager&) = delete;

  //! Remembers the menu file; a web path is downloaded now.
  void SetMenuFile(PCXSTR file);
  //! The full path of a menu file: empty gives the default menu of the resource folder, a relative
  //! path is taken in the resource folder.
  CString GetMenuFilePath(const CString& file) const;
  //! Builds the menu bar; non-zero on success.
  int Init(const KvBarsSite& site, int show);
  //! Reads the menu file, loads its icons and gives every item its id; false when it gives no menu.
  bool ReadMenuFile(const CString& path, KvMenuFile& menu);
  //! Replaces the menu bar's contents with a new menu file; 1 or 0.
  int ReLoadMenu(PCXSTR file);
  void Clear();
  int ExecuteCommandId(int id);
  int QueryCommandUI(int id, bool& enabled) const;
#if defined(_WIN32)
  int UpdateCommandUI(CCmdUI* ui);
#endif
  int EnableMenuBarControl(CString caption, int enable);
  int HideMenuBarControl(CString captions, int hide);
  //! Tarvo::ShowMenuBar: the menu bar, when there is one, shown or hidden.
  void ShowMenuBar(bool show);
  bool HasMenuBar() const;

  const MenuItemInfo* FindItem(int id) const;

 private:
  void AssignIds(std::vector<KvMenuNode>& nodes);
  void DropDownloads();

  bool m_attached = false;
  KvBarsSite m_site;
  std::unique_ptr<KvMenuKit> m_kit;
  std::vector<std::unique_ptr<CDownLoadToTempFile>> m_downloads;
  CString m_menuFile;
  CString m_webFolder;
  std::map<int, std::unique_ptr<MenuItemInfo>> m_ids;
};
