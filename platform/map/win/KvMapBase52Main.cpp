// The exports the control core looks up: "Init" reads the tile index beside the library and registers
// the map layer, "Uninit" takes it out before the library is freed.
#include "map/KvMapModule.h"

#include <windows.h>

#include <string>

namespace {

//! The library's folder and its file name without extension.
bool OwnName(CString& folder, CString& name) {
  HMODULE self = nullptr;
  if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&OwnName), &self)) {
    return false;
  }
  wchar_t path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameW(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return false;
  }
  const CString full(reinterpret_cast<const XCHAR*>(path));
  const int slash = full.ReverseFind(u'\\');
  const int dot = full.ReverseFind(u'.');
  folder = full.Left(slash);
  name = full.Mid(slash + 1, (dot > slash ? dot : full.GetLength()) - slash - 1);
  return true;
}

}  // namespace

extern "C" __declspec(dllexport) bool Init() {
  CString folder;
  CString name;
  return OwnName(folder, name) && KvMapModule::Init(folder, name);
}

extern "C" __declspec(dllexport) void Uninit() { KvMapModule::Uninit(); }
