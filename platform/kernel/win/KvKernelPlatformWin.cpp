// The kernel's operating-system services on Windows: GetTempPathW, the kernel DLL's folder, GetACP.
#include "kernel/core/KvKernelPlatform_p.h"

#include <windows.h>

namespace {

// Wraps Win32 calls for folders, process identity, input and the cursor in functions that keep no
// state between calls. Failed lookups come back as a value: an empty string, false, null or, for
// the temporary folder, a fixed path. Trimming stops at three characters, so "C:\Temp\" becomes
// "C:\Temp" while the root "C:\" keeps the backslash that makes it absolute.
CString TrimSeparator(CString path) {
  while (path.GetLength() > 3 && (path[path.GetLength() - 1] == u'\\' || path[path.GetLength() - 1] == u'/')) {
    path.Truncate(path.GetLength() - 1);
  }
  return path;
}

}  // namespace

namespace kvkernel::platform {

CString TempFolder() {
  wchar_t buffer[MAX_PATH + 2];
  const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  // On success n is the length without the terminator; a larger n is the size needed, and the
  // buffer then holds no usable path.
  if (n == 0 || n > MAX_PATH + 1) {
    return CString(u"C:\\Windows\\Temp");
  }
  return TrimSeparator(CString(afx::U(buffer), static_cast<int>(n)));
}

CString KernelModuleFolder() {
  HMODULE module = nullptr;
  // The module that holds this function: the kernel DLL (or the program linking it statically).
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&KernelModuleFolder), &module)) {
    // A null module makes GetModuleFileNameW name the running program, so its folder is the
    // fallback.
    module = nullptr;
  }
  wchar_t buffer[32768];
  const DWORD n = GetModuleFileNameW(module, buffer, 32768);
  // A truncated path is reported as the full buffer size, so n equal to 32768 is a failure too.
  if (n == 0 || n >= 32768) {
    return CString();
  }
  CString path(afx::U(buffer), static_cast<int>(n));
  const int slash = path.ReverseFind(u'\\');
  return slash < 0 ? CString() : path.Left(slash);
}

unsigned DefaultCodePage() { return GetACP(); }

std::uint32_t ProcessId() { return GetCurrentProcessId(); }

std::uint32_t ThreadId() { return GetCurrentThreadId(); }

bool CreateFolder(const CString& path) {
  if (path.IsEmpty()) {
    return false;
  }
  CreateDirectoryW(afx::W(path.GetString()), nullptr);
  // The attributes decide the result, not CreateDirectoryW, so a folder that already exists counts
  // as success. Missing parent folders are not created, and a file of that name gives false.
  const DWORD attributes = GetFileAttributesW(afx::W(path.GetString()));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const CString& path) {
  if (path.IsEmpty()) {
    return false;
  }
  const DWORD attributes = GetFileAttributesW(afx::W(path.GetString()));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool HasPendingInput() {
  MSG msg;
  // Peeks without removing, so the messages stay queued for the loop that will handle them.
  return PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, 0x20D, PM_NOREMOVE | PM_NOYIELD) != 0 ||
         PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE | PM_NOYIELD) != 0;
}

HWND RootOwnerWindow(HWND wnd) {
  if (wnd == nullptr || !IsWindow(wnd)) {
    return nullptr;
  }
  HWND root = GetAncestor(wnd, GA_ROOTOWNER);
  return root != nullptr ? root : wnd;
}

bool MoveSystemCursor(HWND wnd, int x, int y) {
  if (wnd == nullptr || !IsWindow(wnd)) {
    return false;
  }
  POINT pt{x, y};
  return ClientToScreen(wnd, &pt) && ::SetCursorPos(pt.x, pt.y);
}

HCURSOR SystemCursor() { return ::GetCursor(); }

HCURSOR SetSystemCursor(HCURSOR cursor) { return ::SetCursor(cursor); }

}  // namespace kvkernel::platform
