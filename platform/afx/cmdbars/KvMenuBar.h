// KvMenuBar: the menu bar at the top of the owner, made from a Windows menu: one popup control per
// top-level popup, whose drop-down holds the items.
#pragma once

#include "afx/cmdbars/CKvToolBar.h"

class CMenu;

class KvMenuBar : public CKvToolBar {
  DECLARE_DYNCREATE(KvMenuBar)

 public:
  KvMenuBar();
  ~KvMenuBar() override;

  //! Replaces the controls with the menu's items; the menu is not kept. FALSE for a null menu.
  BOOL LoadMenu(CMenu* menu);
  //! Lays the bar out again after its controls changed.
  void RefreshMenu();
  //! Opens the drop-down of the top-level control at `index` and tracks it until it closes.
  void OpenPopup(int index);

  CKvToolBar* Clone(BOOL recursive) override;

 protected:
  CSize ControlSize(HDC dc, const KvControl& control) const override;
};
