// Module queries of the native build: a module is identified by its load base (what dladdr reports as
// dli_fbase), the same notion as a Windows HMODULE. There are no resources.
#include "afx/core/afxmodule_p.h"

#include "afx/core/afxpath.h"

#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <string>

namespace afx::detail {

HMODULE ModuleContaining(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fbase == nullptr) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE MainProgramModule() {
  // The program headers of the main program lie inside its image.
  static const HMODULE module = ModuleContaining(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
  return module;
}

CString ModuleFilePath(HMODULE module) {
  if (module == nullptr) return CString();
  std::string path;
  if (module == MainProgramModule()) {
    // dladdr names the main program by its argv[0] (or not at all); the kernel knows the real file.
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) path.assign(buf, static_cast<std::size_t>(n));
  } else {
    Dl_info info{};
    if (dladdr(module, &info) != 0 && info.dli_fname != nullptr) path = info.dli_fname;
  }
  return afx::FromNativePath(CString::FromUtf8(path.c_str(), static_cast<int>(path.size())));
}

bool ModuleHasResource(HMODULE, PCXSTR, PCXSTR) { return false; }

}  // namespace afx::detail
