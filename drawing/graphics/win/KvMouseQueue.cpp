// The thread's message queue: looked into for waiting mouse messages, or emptied of them.
#include "drawing/graphics/KvMouseQueue.h"

#include <windows.h>

namespace {
bool (*g_probe)() = nullptr;
constexpr UINT kLastMouseMessage = 0x20D;  // WM_XBUTTONDBLCLK
}  // namespace

bool KvMouseQueue::waiting() {
  if (g_probe) {
    return g_probe();
  }
  MSG msg;
  return PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, kLastMouseMessage, PM_NOREMOVE) != 0;
}

void KvMouseQueue::drain() {
  if (g_probe) {
    return;
  }
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, kLastMouseMessage, PM_REMOVE)) {
  }
}

void KvMouseQueue::setProbe(bool (*probe)()) { g_probe = probe; }
