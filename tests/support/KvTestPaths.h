// Paths in tests: a CString path (backslash spelling) as a std::filesystem path and back, and a
// scratch folder removed with its contents at the end of its scope (one of its own per process, so
// that runs of one test program side by side do not remove each other's files).
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxpath.h"
#include "afx/core/afxstr.h"

#include <filesystem>
#include <string>
#include <system_error>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <unistd.h>
#endif

namespace kvtest {

inline std::filesystem::path FsPath(const CString& path) {
  const CString native = afx::ToNativePath(path);
#if defined(_WIN32)
  return std::filesystem::path(std::wstring(native.GetString(), native.GetString() + native.GetLength()));
#else
  return std::filesystem::path(std::string(native.ToUtf8().GetString()));
#endif
}

inline CString FromFsPath(const std::filesystem::path& path) {
#if defined(_WIN32)
  const std::wstring w = path.wstring();
  return afx::FromNativePath(CString(reinterpret_cast<const char16_t*>(w.c_str()), static_cast<int>(w.size())));
#else
  return afx::FromNativePath(CString::FromUtf8(path.string().c_str()));
#endif
}

//! A new, empty folder (created at construction) that is removed with everything in it at the end. The
//! folder is the given path with this process's id appended.
class ScratchFolder {
 public:
  explicit ScratchFolder(const CString& path) : m_path(path + u"-" + CString::FromUtf8(ProcessTag().c_str())) {
    std::error_code ignored;
    std::filesystem::create_directories(FsPath(m_path), ignored);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FsPath(m_path), ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const CString& path() const { return m_path; }
  CString file(const XCHAR* name) const { return m_path + u"\\" + name; }

 private:
  static std::string ProcessTag() {
#if defined(_WIN32)
    return std::to_string(::GetCurrentProcessId());
#else
    return std::to_string(::getpid());
#endif
  }

  CString m_path;
};

}  // namespace kvtest
