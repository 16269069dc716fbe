// Whether a mouse message waits in the thread's queue (the queue is only looked into).
#include "drawing/complex/KcDbPolylineImp.h"

#include <windows.h>

bool polylinePlatformMouseWaiting() {
  MSG msg;
  return PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, 0x20D, PM_NOREMOVE) != 0;
}
