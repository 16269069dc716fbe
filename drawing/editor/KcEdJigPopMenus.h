// The two pop-up menus of a running jig. The custom menu (OK, Cancel and the prompt's keywords) is
// merged by the control core into its context menu (ids 17025 to 18024); the right-key object-snap
// menu is shown on Shift and right click (ids 18025 to 18054) and restricts object snap to one kind,
// or switches it off, for the rest of the drag.
//
// The menus are built as portable item lists (KvJigMenu); on Windows they become menus of the class
// layer (ToMenu).
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <map>
#include <vector>

class CMenu;
class KcEdImpJig;
class KcEdImpJigCyc;

//! The items of a pop-up menu, top first.
class KVARX52_API KvJigMenu {
 public:
  struct Item {
    unsigned id;  //!< 0 for a separator
    CString text;
  };
  //! Inserts an item before the item at `position` (at the end when past it).
  void InsertItem(int position, unsigned id, const CString& text);
  void InsertSeparator(int position);
  const std::vector<Item>& Items() const { return m_items; }
  //! A new pop-up menu of the class layer with these items, owned by the caller; null natively.
  CMenu* ToMenu() const;
  //! Inserts the items at `position` of `menu` in this order (Windows; nothing natively).
  void InsertInto(CMenu* menu, int position) const;

 private:
  std::vector<Item> m_items;
};

//! The interface through which the control core asks a running jig for its menu items.
class KVARX52_API IKvPopMenuBarCustom {
 public:
  virtual void AddMenuItems(KvJigMenu& menu, int baseId, int lastId, bool ok, bool cancel, bool keywords) = 0;
  virtual void RunCommand(int id) = 0;
  virtual void UpdateCommandUI(int id) = 0;

 protected:
  ~IKvPopMenuBarCustom() = default;
};

class KVARX52_API IKvRightKeyOsmodeSetPopMenu {
 public:
  virtual void RunCommand(int id) = 0;
  virtual void UpdateCommandUI(int id) = 0;

 protected:
  ~IKvRightKeyOsmodeSetPopMenu() = default;
};

class KVARX52_API KcEdJigPopMenuBarCustom : public IKvPopMenuBarCustom {
 public:
  //! The base id the control core uses, and the last one.
  static constexpr int kBaseId = 17025;
  static constexpr int kLastId = 18024;

  KcEdJigPopMenuBarCustom(KcEdImpJig* jig, KcEdImpJigCyc* cycle) : m_pCycle(cycle), m_pJig(jig) {}
  virtual ~KcEdJigPopMenuBarCustom();
  KcEdJigPopMenuBarCustom(const KcEdJigPopMenuBarCustom&) = delete;
  KcEdJigPopMenuBarCustom& operator=(const KcEdJigPopMenuBarCustom&) = delete;

  //! Inserts at the top, so that the menu reads: OK, Cancel, separator, the keywords from the last
  //! to the first, separator, then what the menu held. The keyword map is rebuilt.
  void AddMenuItems(KvJigMenu& menu, int baseId, int lastId, bool ok, bool cancel, bool keywords) override;
  //! OK: Enter (2); Cancel: Escape; a keyword item posts its keyword; other ids do nothing.
  void RunCommand(int id) override;
  void UpdateCommandUI(int) override {}

 private:
  int m_nBaseId = kBaseId;
  KcEdImpJigCyc* m_pCycle;
  KcEdImpJig* m_pJig;
  std::map<std::int32_t, CString> m_keywords;
};

class KVARX52_API KcEdJigRightKeyOsmodeSetPopMenu : public IKvRightKeyOsmodeSetPopMenu {
 public:
  //! The command id of item 1 is kFirstId + 1.
  static constexpr int kFirstId = 18025;

  explicit KcEdJigRightKeyOsmodeSetPopMenu(KcEdImpJigCyc* cycle);
  virtual ~KcEdJigRightKeyOsmodeSetPopMenu();
  KcEdJigRightKeyOsmodeSetPopMenu(const KcEdJigRightKeyOsmodeSetPopMenu&) = delete;
  KcEdJigRightKeyOsmodeSetPopMenu& operator=(const KcEdJigRightKeyOsmodeSetPopMenu&) = delete;

  //! The eight snap items in order.
  KvJigMenu MenuItems() const;
  //! A new pop-up menu owned by the caller (null natively, where there are no menus).
  CMenu* CreatePopMenu() const;
  //! The editor's reactors may change the item's mode; then it becomes the drag's temporary
  //! object-snap mode. Ids without an item do nothing.
  void RunCommand(int id) override;
  void UpdateCommandUI(int) override {}

 private:
  std::map<std::int32_t, CString> m_labels;
  std::map<std::int32_t, std::int32_t> m_modes;
  KcEdImpJigCyc* m_pCycle;
};
