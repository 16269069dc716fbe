// A stand-in for the control shell TarvoX.ocx, which lies outside this system: its DllRegisterServer
// appends one line, the current directory, to "TarvoX.calls" beside the module, so that a test sees
// how often and from where it was registered.
#include <windows.h>

#include <string>

namespace {
HMODULE g_self = nullptr;
}

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_self = instance;
  }
  return TRUE;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
  wchar_t module[MAX_PATH] = {};
  wchar_t current[MAX_PATH] = {};
  ::GetModuleFileNameW(g_self, module, MAX_PATH);
  ::GetCurrentDirectoryW(MAX_PATH, current);
  std::wstring path(module);
  path = path.substr(0, path.find_last_of(L'\\') + 1) + L"TarvoX.calls";
  HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return E_FAIL;
  }
  const std::wstring line = std::wstring(current) + L"\n";
  DWORD written = 0;
  ::WriteFile(file, line.c_str(), static_cast<DWORD>(line.size() * sizeof(wchar_t)), &written, nullptr);
  ::CloseHandle(file);
  return S_OK;
}

}  // extern "C"
