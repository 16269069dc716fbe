// The control's toolbar and menu-bar classes.
#include "control/window/CTarvoBars.h"

// Makes both bar classes creatable at run time and cloneable, and shows the toolbar's messages to
// the tooltip filter before they are handled.
IMPLEMENT_DYNCREATE(CTarvoToolBar, CKvToolBar)
IMPLEMENT_DYNCREATE(CMyKvMenuBar, KvMenuBar)

CKvToolBar* CTarvoToolBar::Clone(BOOL recursive) {
  auto* copy = new CTarvoToolBar;
  copy->Copy(this, recursive);
  return copy;
}

LRESULT CTarvoToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = m_hWnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  // A message's point is in screen coordinates, so the client position is converted; the casts
  // keep negative values.
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ::ClientToScreen(m_hWnd, &point);
  msg.pt = point;
  FilterToolTipMessage(&msg);
  return CKvToolBar::WindowProc(message, wParam, lParam);
}

CKvToolBar* CMyKvMenuBar::Clone(BOOL recursive) {
  auto* copy = new CMyKvMenuBar;
  copy->Copy(this, recursive);
  return copy;
}
