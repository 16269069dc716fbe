// Run-time library loading on Linux: dlopen, dlsym, dlclose. The handle dlopen answers travels as
// the HMODULE of the shim.
#include "drawing/runtime/KvModuleLibrary_p.h"

#include "afx/core/afxpath.h"

#include <dlfcn.h>

namespace KvModuleLibrary {

HMODULE Load(const CString& path) {
  if (path.IsEmpty()) {
    return nullptr;
  }
  const CStringA bytes = afx::ToNativePath(path).ToUtf8();
  // Each module keeps its own symbols, as a Windows DLL does.
  return static_cast<HMODULE>(::dlopen(bytes.GetString(), RTLD_NOW | RTLD_LOCAL));
}

void* FindExport(HMODULE module, const char* name) {
  if (!module || !name) {
    return nullptr;
  }
  return ::dlsym(static_cast<void*>(module), name);
}

void Free(HMODULE module) {
  if (module) {
    ::dlclose(static_cast<void*>(module));
  }
}

}  // namespace KvModuleLibrary
