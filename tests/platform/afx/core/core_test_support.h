// Helpers shared by the class-layer tests: fixture paths, a scratch folder, and loading the test
// plug-in module beside the test program.
#pragma once

#include "afx/core/afx.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#if !defined(_WIN32)
#  include <dlfcn.h>
#  include <unistd.h>
#endif

namespace afx::coretest {

//! The folder of the running test program.
inline std::filesystem::path ProgramFolder() {
#if defined(_WIN32)
  wchar_t buf[4096];
  const DWORD n = ::GetModuleFileNameW(nullptr, buf, 4096);
  return std::filesystem::path(std::wstring(buf, n)).parent_path();
#else
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
}

inline CString ToCString(const std::filesystem::path& p) {
#if defined(_WIN32)
  return CString(p.wstring().c_str());
#else
  const std::string s = p.string();
  return CString::FromUtf8(s.c_str(), static_cast<int>(s.size()));
#endif
}

//! A file of the image fixtures folder (the image-header fuzz corpus, where they are kept). Wine's Windows programs
//! reach the POSIX tree through drive Z:.
inline CString TestDataPath(const char* name) {
#if defined(_WIN32)
  const std::string folder = std::string("Z:") + KV_AFX_TEST_DATA;
#else
  const std::string folder = KV_AFX_TEST_DATA;
#endif
  const std::string path = folder + "/" + name;
  return CString::FromUtf8(path.c_str(), static_cast<int>(path.size()));
}

//! A new empty folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto base = std::filesystem::temp_directory_path();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int i = 0;; ++i) {
      m_path = base / ("kvafx-test-" + std::to_string(stamp) + "-" + std::to_string(i));
      if (std::filesystem::create_directory(m_path)) break;
    }
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const char* name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

//! The KvAfxTestPlugin module, loaded for the life of this object (or until unload()).
class TestPlugin {
 public:
  TestPlugin() {
#if defined(_WIN32)
    m_handle = ::LoadLibraryW((ProgramFolder() / L"KvAfxTestPlugin.dll").wstring().c_str());
#else
    m_handle = ::dlopen((ProgramFolder() / "KvAfxTestPlugin.so").string().c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
  }
  ~TestPlugin() { unload(); }
  TestPlugin(const TestPlugin&) = delete;
  TestPlugin& operator=(const TestPlugin&) = delete;

  bool loaded() const { return m_handle != nullptr; }

  //! The address of an exported function of the plug-in, or null.
  const void* symbol(const char* name) const {
    if (!m_handle) return nullptr;
#if defined(_WIN32)
    return reinterpret_cast<const void*>(::GetProcAddress(m_handle, name));
#else
    return ::dlsym(m_handle, name);
#endif
  }

  //! An exported function of the plug-in, or null.
  template <class Fn>
  Fn* function(const char* name) const {
    return reinterpret_cast<Fn*>(const_cast<void*>(symbol(name)));
  }

  void unload() {
    if (!m_handle) return;
#if defined(_WIN32)
    ::FreeLibrary(m_handle);
#else
    ::dlclose(m_handle);
#endif
    m_handle = nullptr;
  }

 private:
#if defined(_WIN32)
  HMODULE m_handle = nullptr;
#else
  void* m_handle = nullptr;
#endif
};

}  // namespace afx::coretest
