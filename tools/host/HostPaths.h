// A path the program was given (either spelling) as a file-system path of the platform: wide on Windows,
// UTF-8 natively.
#pragma once

#include "afx/core/afxpath.h"
#include "afx/core/afxstr.h"

#include <filesystem>
#include <string>

namespace HostPaths {

inline std::filesystem::path FsPath(const CString& path) {
  const CString native = afx::ToNativePath(path);
#if defined(_WIN32)
  return std::filesystem::path(std::wstring(native.GetString(), native.GetString() + native.GetLength()));
#else
  return std::filesystem::path(std::string(native.ToUtf8().GetString()));
#endif
}

}  // namespace HostPaths
