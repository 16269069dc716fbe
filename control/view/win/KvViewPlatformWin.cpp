// The view tools' platform calls on Windows.
#include "control/view/KvViewPlatform_p.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewBase.h"

#include <windows.h>

namespace KvViewPlatform {

namespace {
constexpr UINT kIdleUpdateCmdUi = 0x0363;

BOOL CALLBACK UpdateOne(HWND child, LPARAM) {
  ::SendMessageW(child, kIdleUpdateCmdUi, TRUE, 0);
  return TRUE;
}
}  // namespace

bool IsShiftDown() { return ::GetKeyState(VK_SHIFT) < 0; }

bool IsCtrlDown() { return ::GetKeyState(VK_CONTROL) < 0; }

void RemovePendingMouseMoves() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
  }
}

bool IsMouseMovePending() {
  MSG msg;
  return ::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE) != FALSE;
}

void UpdateDescendantsUi(HWND window) {
  if (window != nullptr && ::IsWindow(window)) {
    // EnumChildWindows walks every descendant, not only the direct children.
    ::EnumChildWindows(window, UpdateOne, 0);
  }
}

bool IsWindowHandle(HWND window) { return window != nullptr && ::IsWindow(window); }

HWND ViewWindow(KvDocBase* doc) {
  KvViewBase* view = doc != nullptr ? doc->GetView() : nullptr;
  return view != nullptr ? view->GetViewWnd() : nullptr;
}

bool IsViewVisible(KvDocBase* doc) {
  HWND window = ViewWindow(doc);
  return window != nullptr && ::IsWindow(window) && ::IsWindowVisible(window);
}

bool SetViewTimer(KvDocBase* doc, unsigned id, unsigned periodMs) {
  HWND window = ViewWindow(doc);
  return window != nullptr && ::IsWindow(window) && ::SetTimer(window, id, periodMs, nullptr) != 0;
}

void KillViewTimer(KvDocBase* doc, unsigned id) {
  if (HWND window = ViewWindow(doc)) {
    ::KillTimer(window, id);
  }
}

}  // namespace KvViewPlatform
