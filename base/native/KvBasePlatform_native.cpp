// Platform services of the native build (POSIX).
#include "base/KvBasePlatform.h"

#include "afx/core/afxpath.h"
#include "afx/core/afxstate.h"

#include <dlfcn.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace KvBasePlatform {

namespace {

CString FromNative(const std::string& path) {
  return afx::FromNativePath(CString::FromUtf8(path.c_str(), static_cast<int>(path.size())));
}

std::string ToNative(const CString& path) {
  const CStringA utf8 = afx::ToNativePath(path).ToUtf8();
  return std::string(utf8.GetString(), static_cast<std::size_t>(utf8.GetLength()));
}

std::string ProgramPath() {
  // dladdr names the program by argv[0] at best; the kernel knows the real file.
  std::string buf(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::string();
  buf.resize(static_cast<std::size_t>(n));
  return buf;
}

}  // namespace

CString ModuleFilePath(HMODULE module) {
  const HMODULE program = afx::ModuleFromAddress(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
  if (module == nullptr || module == program) return FromNative(ProgramPath());
  Dl_info info{};
  if (dladdr(module, &info) == 0 || info.dli_fname == nullptr) return CString();
  return FromNative(info.dli_fname);
}

CString CurrentDirectory() {
  std::string buf(4096, '\0');
  if (getcwd(buf.data(), buf.size()) == nullptr) return CString();
  buf.resize(std::char_traits<char>::length(buf.c_str()));
  return FromNative(buf);
}

CString SystemTempPathFromSystem() {
  // As GetTempPathW: the folder from the environment, always ended by a separator.
  const char* dir = std::getenv("TMPDIR");
  std::string path = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
  if (path.back() != '/') path += '/';
  return FromNative(path);
}

bool CreateOneDirectory(const CString& path) {
  const std::string native = ToNative(path);
  return !native.empty() && mkdir(native.c_str(), 0777) == 0;
}

}  // namespace KvBasePlatform
