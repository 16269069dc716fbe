// Shared helpers of the base library's tests: readable strings and throw-away folders.
#pragma once

#include "base/KvBasePlatform.h"

#include "afx/core/afxpath.h"
#include "afx/core/afxstr.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

namespace kvtest {

//! UTF-8 form of a CString, for readable assertions.
inline std::string U8(const CString& s) {
  const CStringA a = s.ToUtf8();
  return std::string(a.GetString(), static_cast<std::size_t>(a.GetLength()));
}

//! A CString path (backslash spelling) from a file-system path.
inline CString ToKvPath(const std::filesystem::path& p) {
#if defined(_WIN32)
  const std::wstring w = p.wstring();
  return CString(reinterpret_cast<const char16_t*>(w.c_str()), static_cast<int>(w.size()));
#else
  const std::string u = p.string();
  return afx::FromNativePath(CString::FromUtf8(u.c_str(), static_cast<int>(u.size())));
#endif
}

//! A file-system path from a CString path.
inline std::filesystem::path ToFsPath(const CString& p) {
#if defined(_WIN32)
  return std::filesystem::path(std::wstring(reinterpret_cast<const wchar_t*>(p.GetString())));
#else
  return std::filesystem::path(std::string(afx::ToNativePath(p).ToUtf8().GetString()));
#endif
}

//! A new empty folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> serial{0};
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0;; ++attempt) {
      m_path = base / ("kvbase-hb1-" + std::to_string(std::random_device{}()) + "-" +
                       std::to_string(serial.fetch_add(1)) + "-" + std::to_string(attempt));
      std::error_code ec;
      if (std::filesystem::create_directory(m_path, ec)) break;
    }
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  //! The folder without trailing separator, backslash spelling.
  CString dir() const { return ToKvPath(m_path); }
  //! A path inside the folder.
  CString file(PCXSTR name) const { return dir() + u"\\" + name; }
  const std::filesystem::path& fsPath() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

//! The bytes of a file; empty when it cannot be read.
inline std::string ReadBytes(const CString& path) {
  std::ifstream in(ToFsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

//! Writes `bytes` to a new file.
inline void WriteBytes(const CString& path, const std::string& bytes) {
  std::ofstream out(ToFsPath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

//! Makes the base library see `folder` as the system's temporary folder while it lives.
class TempPathScope {
 public:
  explicit TempPathScope(const CString& folder)
      : m_previous(KvBasePlatform::SetTempPathSource([folder] { return folder; })) {}
  ~TempPathScope() { KvBasePlatform::SetTempPathSource(std::move(m_previous)); }
  TempPathScope(const TempPathScope&) = delete;
  TempPathScope& operator=(const TempPathScope&) = delete;

 private:
  KvBasePlatform::TempPathSource m_previous;
};

}  // namespace kvtest
