// Module queries of the Windows build: module handles from addresses, file names and resources.
#include "afx/core/afxmodule_p.h"

#include <vector>

namespace afx::detail {

HMODULE ModuleContaining(const void* address) {
  HMODULE module = nullptr;
  // UNCHANGED_REFCOUNT: a lookup must not keep the module loaded.
  const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  if (address == nullptr || !::GetModuleHandleExW(flags, static_cast<LPCWSTR>(address), &module)) return nullptr;
  return module;
}

HMODULE MainProgramModule() { return ::GetModuleHandleW(nullptr); }

CString ModuleFilePath(HMODULE module) {
  if (module == nullptr) return CString();
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(module, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return CString();
    if (n < buf.size()) return CString(afx::U(buf.data()), static_cast<int>(n));
    if (buf.size() >= 32768) return CString();  // longer than any Windows path
    buf.resize(buf.size() * 2);
  }
}

bool ModuleHasResource(HMODULE module, PCXSTR name, PCXSTR type) {
  return module != nullptr && ::FindResourceW(module, afx::W(name), afx::W(type)) != nullptr;
}

}  // namespace afx::detail
