// Platform services of the Windows build.
#include "base/KvBasePlatform.h"

#include <windows.h>

#include <vector>

namespace KvBasePlatform {

CString ModuleFilePath(HMODULE module) {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(module, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return CString();
    if (n < buf.size()) return CString(afx::U(buf.data()), static_cast<int>(n));
    if (buf.size() >= 32768) return CString();  // longer than any Windows path
    buf.resize(buf.size() * 2);
  }
}

CString CurrentDirectory() {
  // The first call may report a size larger than MAX_PATH; a second call with that size gets it all.
  DWORD size = MAX_PATH;
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::vector<wchar_t> buf(size + 1);
    const DWORD n = ::GetCurrentDirectoryW(static_cast<DWORD>(buf.size()), buf.data());
    if (n == 0) return CString();
    if (n < buf.size()) return CString(afx::U(buf.data()), static_cast<int>(n));
    size = n;
  }
  return CString();
}

CString SystemTempPathFromSystem() {
  wchar_t buf[MAX_PATH + 1];
  const DWORD n = ::GetTempPathW(MAX_PATH + 1, buf);
  if (n == 0 || n > MAX_PATH) return CString();
  return CString(afx::U(buf), static_cast<int>(n));
}

bool CreateOneDirectory(const CString& path) {
  return !path.IsEmpty() && ::CreateDirectoryW(afx::W(path.GetString()), nullptr) != FALSE;
}

}  // namespace KvBasePlatform
