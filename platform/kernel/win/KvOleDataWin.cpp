// Windows OLE units: the item draws its object's cached picture through the class layer's OLE
// container; the unit's document is deleted with the unit.
#include "kernel/core/KvOleData_p.h"

#include "afx/win/afxgdi.h"
#include "afx/win/afxole.h"

#include <algorithm>

void KvDeleteOleData(COleDocument* document, COleClientItem* item) {
  if (document) {
    delete document;
  } else if (item) {
    item->Delete(TRUE);
  }
}

bool KvDrawOleItem(CDC* dc, COleClientItem* item, const POINT corners[4]) {
  if (!dc || !item) {
    return false;
  }
  RECT box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (int i = 1; i < 4; ++i) {
    box.left = std::min(box.left, corners[i].x);
    box.top = std::min(box.top, corners[i].y);
    box.right = std::max(box.right, corners[i].x);
    box.bottom = std::max(box.bottom, corners[i].y);
  }
  if (box.right <= box.left || box.bottom <= box.top) {
    return false;
  }
  return item->Draw(dc, &box) != FALSE;
}
