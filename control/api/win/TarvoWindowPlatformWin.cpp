// The control's window object and the registration check of the control shell.
#include "control/api/TarvoWindowPlatform_p.h"

#include "afx/win/afxwin.h"

#include <windows.h>

namespace TarvoWindowPlatform {

namespace {

//! The class id of the control shell's ActiveX control.
constexpr wchar_t kShellServerKey[] = L"CLSID\\{6A1D4C2E-7B35-4F0A-9C8E-2D4B5F6A7C81}\\InprocServer32";

}  // namespace

CWnd* WindowObject(HWND wnd) { return wnd != nullptr ? CWnd::FromHandlePermanent(wnd) : nullptr; }

bool IsControlShellInstalled() {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, kShellServerKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  wchar_t path[260] = {};
  DWORD size = sizeof(path) - sizeof(wchar_t);
  DWORD type = 0;
  const LONG read = ::RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
  ::RegCloseKey(key);
  if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return false;
  }
  const HANDLE file = ::CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  ::CloseHandle(file);
  return true;
}

}  // namespace TarvoWindowPlatform
