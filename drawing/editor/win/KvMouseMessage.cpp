// Whether mouse input waits in the calling thread's queue (Windows).
#include "drawing/editor/KvEditorUtilities.h"

#include <windows.h>

bool Kv::IsMouseMessage() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_MOUSEFIRST, 0x20D, PM_NOREMOVE | PM_NOYIELD) != 0;
}
