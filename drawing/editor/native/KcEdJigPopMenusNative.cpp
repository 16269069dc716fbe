// Natively there are no menus: the items stay a list.
#include "drawing/editor/KcEdJigPopMenus.h"

CMenu* KvJigMenu::ToMenu() const { return nullptr; }

void KvJigMenu::InsertInto(CMenu*, int) const {}
