// The definitions of what KvGridCellRules.h declares (described there).
#include "base/KvGridCellRules.h"

#include "base/CStrList.h"

#include <algorithm>

namespace KvGridCellRules {

COLORREF ColorFromText(PCXSTR text) {
  constexpr COLORREF kWhite = 0xFFFFFF;
  CStrList list(text ? text : u"");
  if (list.GetCount() != 3) return kWhite;
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    parts[i] = list.GetIntAt(i);
    if (parts[i] == CStrList::kNotNumeric) return kWhite;
  }
  return RGB(static_cast<BYTE>(parts[0]), static_cast<BYTE>(parts[1]), static_cast<BYTE>(parts[2]));
}

RECT SwatchRect(const RECT& cell) {
  const LONG h = cell.bottom - cell.top;
  const LONG side = h / 2;
  const LONG left = cell.left + 1;
  const LONG top = cell.top + (h - side) / 2;
  return RECT{left, top, left + side, top + side};
}

int DroppedWidth(int widestOption, int scrollBarWidth, int zeroWidth) {
  return std::min(200, widestOption + scrollBarWidth + zeroWidth);
}

}  // namespace KvGridCellRules
