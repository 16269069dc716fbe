// The bridge's system services on Windows.
#include "dwgbridge/KvBridgePlatform_p.h"

#include "afx/core/afxstate.h"

#include <windows.h>

#include <vector>

namespace KvBridgePlatform {

CString LibraryFilePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(afx::ThisModule(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) {
      return CString();
    }
    if (n < buffer.size()) {
      return CString(buffer.data());
    }
    buffer.resize(buffer.size() * 2);
  }
}

void LowerCurrentThreadPriority() { ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }

void PumpPaintMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
    if (!::GetMessageW(&message, nullptr, WM_PAINT, WM_PAINT)) {
      return;
    }
    ::DispatchMessageW(&message);
  }
}

}  // namespace KvBridgePlatform
