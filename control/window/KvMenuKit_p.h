// The command-bars side of the menu-bar and popup-menu managers: Windows menus built from menu-file
// nodes, the kit's menu bar, tracked popup bars and the icons of items (win/); the headless build
// (native/) keeps only the managers' records and ids.
#pragma once

#include "control/window/KvBarFiles.h"
#include "control/window/KvBarsSite.h"

#include <memory>
#include <set>

class CMenu;
class KvJigMenu;

class KvMenuKit {
 public:
  KvMenuKit();
  ~KvMenuKit();
  KvMenuKit(const KvMenuKit&) = delete;
  KvMenuKit& operator=(const KvMenuKit&) = delete;

  void Attach(const KvBarsSite& site);
  //! A new, empty 16 x 16 image list / none.
  void CreateImageList();
  void DeleteImageList();
  //! Loads every item's icon into the image list: modules and "local:" files from the search path,
  //! "web:" files from `webFolder` (none without one).
  void LoadIcons(const KvBarFileHeader& header, const CString& webFolder, KvMenuFile& menu);
  //! Registers the image list's icon `imageIndex` under command id `id` (16 pixels).
  void RegisterIcon(int id, int imageIndex);
  void RemoveIcon(int id);
  //! WM_IDLEUPDATECMDUI to every descendant of the control window.
  void RefreshBars();

  //! The kit's menu bar with `caption`, loaded with the file's drop-down menus.
  bool CreateMenuBar(const KvMenuFile& menu, const CString& caption, int show, bool insideBrowser);
  bool HasMenuBar() const;
  //! Removes every control of the menu bar.
  void ClearMenuBar();
  //! New title and drop-down menus for the existing menu bar.
  bool ReloadMenuBar(const KvMenuFile& menu, const CString& caption);
  //! Hides (`hide` != 0) or shows the listed controls, looking into drop-downs of controls not
  //! listed; true when any control changed.
  bool HideControls(const std::set<CString>& captions, int hide);
  void SetMenuBarVisible(bool visible);

  //! Builds the context menu from the file's first drop-down (items with negative ids left out); the
  //! jig's items, when given, go on top. Held until ForgetPopup.
  bool BuildPopup(const KvMenuFile* menu, const KvJigMenu* jigItems);
  bool HasPopup() const;
  void ForgetPopup();
  //! Shows the held menu at screen point (x, y); the chosen id reaches the control window as a
  //! command. The kit's answer.
  int TrackPopup(int x, int y);
  //! True while a context menu of this kit is open.
  bool IsTracking() const;
  //! Closes every popup bar open in this thread.
  void CloseAllPopups();
#if defined(_WIN32)
  //! Holds a menu the caller prepared (taken over) as the context menu.
  void AdoptPopup(CMenu* menu);
#endif

 private:
  struct Data;
  std::unique_ptr<Data> m_data;
};
