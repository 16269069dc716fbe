// KvPopMenuBarManager: the context menus of one control window. The host shows a menu read from a
// menu file at a drawing point (TrackPopupMenu); while a jig runs, its two item providers add OK,
// Cancel and keyword items and run the object-snap menu. The menu, its item records and ids stay until
// the next menu, so the chosen id, which comes back through the control window's timer after the menu
// has closed, still finds its item. The control window offers ids and update passes to this manager
// last, after the toolbar and menu-bar managers.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/window/KvBarFiles.h"
#include "control/window/KvBarsSite.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afx.h"

#include <map>
#include <memory>

class CCmdUI;
class CMenu;
class IKvPopMenuBarCustom;
class IKvRightKeyOsmodeSetPopMenu;
class KvMenuKit;
struct resbuf;

class TARVO52_API KvPopMenuBarManager {
 public:
  //! The jig providers' id ranges.
  enum : int { kCustomFirst = 17025, kCustomLast = 18024, kOsmodeFirst = 18025, kOsmodeLast = 18054 };

  KvPopMenuBarManager();
  ~KvPopMenuBarManager();
  KvPopMenuBarManager(const KvPopMenuBarManager&) = delete;
  KvPopMenuBarManager& operator=(const KvPopMenuBarManager&) = delete;

  //! The control window's part; called once its window exists.
  void Attach(const KvBarsSite& site);
  //! Reads the popup file and shows it at the screen point; 0 when there is nothing to show, else the
  //! kit's answer. (x, y, z) is the drawing point the menu belongs to.
  int TrackPopupMenu(int screenX, int screenY, double x, double y, double z, const CString& file,
                     const CString& webFolder);
#if defined(_WIN32)
  //! Shows a menu the caller prepared; the manager takes it (the caller's pointer is nulled).
  int TrackMenu(CMenu** menu, int screenX, int screenY, double x, double y, double z);
  int UpdateCommandUI(CCmdUI* ui);
#endif
  //! The popup file's items, icons loaded and ids given; false without a top-level drop-down.
  bool ReadPopupMenuFile(const CString& file, KvMenuFile& menu);
  //! Forgets the current menu, its records and icons (the pending point and the providers stay).
  void Clear();
  int ExecuteCommandId(int id);
  //! 1 and `enabled` set for one of the menu's items; 0 otherwise (the providers' ids are handed to
  //! their update and answer 0).
  int QueryCommandUI(int id, bool& enabled) const;
  //! The entity nearest to where the last menu was opened; answers once per menu. The filter chain
  //! is released here.
  KcDbObjectId GetPopupMenuPosEntity(resbuf* filter);
  //! The running jig's providers (null, null when it ends).
  void SetProviders(IKvPopMenuBarCustom* custom, IKvRightKeyOsmodeSetPopMenu* osmode);

  //! For the control window: whether this window's context menu is open now (other windows then close
  //! it through their timer), and the timer's job of closing every open popup bar of the thread.
  bool IsTrackingPopup() const;
  void CloseTrackedPopups();

  bool HasMenu() const { return m_hasMenu; }
  const MenuItemInfo* FindItem(int id) const;
  bool IsPointPending() const { return m_pointPending; }

 private:
  void AssignIds(std::vector<KvMenuNode>& nodes);
  //! Steps common to both menus: the point, the pending flag, other windows' popups closed.
  int Show(int screenX, int screenY, double x, double y, double z);

  KvBarsSite m_site;
  std::unique_ptr<KvMenuKit> m_kit;
  std::map<int, std::unique_ptr<MenuItemInfo>> m_ids;
  bool m_hasMenu = false;
  double m_point[3] = {0.0, 0.0, 0.0};
  bool m_pointPending = false;
  CString m_webFolder;
  IKvPopMenuBarCustom* m_custom = nullptr;
  IKvRightKeyOsmodeSetPopMenu* m_osmode = nullptr;
};
