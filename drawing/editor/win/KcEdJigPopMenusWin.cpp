// The jig's menu items as menus of the class layer.
#include "drawing/editor/KcEdJigPopMenus.h"

#include "afx/win/afxmenu.h"

// Turns the jig's item list into a popup menu; the caller owns the result, and null means that the
// popup could not be created.
CMenu* KvJigMenu::ToMenu() const {
  auto* menu = new CMenu();
  if (!menu->CreatePopupMenu()) {
    delete menu;
    return nullptr;
  }
  InsertInto(menu, 0);
  return menu;
}

void KvJigMenu::InsertInto(CMenu* menu, int position) const {
  if (menu == nullptr) {
    return;
  }
  UINT at = static_cast<UINT>(position);
  for (const Item& item : m_items) {
    // Id 0 stands for a separator, which takes a position too.
    if (item.id == 0) {
      menu->InsertMenu(at, MF_BYPOSITION | MF_SEPARATOR);
    } else {
      menu->InsertMenu(at, MF_BYPOSITION | MF_STRING, item.id, item.text.GetString());
    }
    ++at;
  }
}
