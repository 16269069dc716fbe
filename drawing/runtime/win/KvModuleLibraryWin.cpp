// Run-time library loading on Windows: LoadLibraryW, GetProcAddress, FreeLibrary.
#include "drawing/runtime/KvModuleLibrary_p.h"

#include <windows.h>

namespace KvModuleLibrary {

HMODULE Load(const CString& path) {
  if (path.IsEmpty()) {
    return nullptr;
  }
  return ::LoadLibraryW(afx::W(path.GetString()));
}

void* FindExport(HMODULE module, const char* name) {
  if (!module || !name) {
    return nullptr;
  }
  return reinterpret_cast<void*>(::GetProcAddress(module, name));
}

void Free(HMODULE module) {
  if (module) {
    ::FreeLibrary(module);
  }
}

}  // namespace KvModuleLibrary
