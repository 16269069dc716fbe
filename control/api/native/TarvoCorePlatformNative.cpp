// The control core's platform calls natively: no window layer, no GDI+, no WinSock, no command bars.
#include "control/api/TarvoCorePlatform_p.h"

#include "base/KvProcessFiles.h"

namespace TarvoCorePlatform {

void InitCommonUi() {}

void RestrictModuleSearch() {}

bool StartGdiplus(std::uint32_t& token) {
  token = 0;
  return false;
}

void StopGdiplus(std::uint32_t /*token*/) {}

void CleanupWinsock() {}

// No map library is loaded natively.
void UnloadMapLibrary(HMODULE& library) { library = nullptr; }

HMODULE LoadLibraryFile(const CString& /*path*/) { return nullptr; }

void FreeLibraryModule(HMODULE /*library*/) {}

MapLibraryInit FindMapLibraryInit(HMODULE /*library*/) { return nullptr; }

// The library is linked into the program natively: its folder is the program's.
CString ModuleFolder() { return Kv::GetDllPath(); }

void SetBarsTheme(int /*theme*/) {}

void ReleaseBars() {}

HCURSOR LoadCursorFromFile(const CString& /*path*/) { return nullptr; }

void DestroyCursorHandle(HCURSOR /*cursor*/) {}

HCURSOR SetSystemCursor(HCURSOR /*cursor*/) { return nullptr; }

unsigned long AskHostForFlags(CWnd* /*parent*/) { return 0; }

bool IsWindowHandle(HWND /*wnd*/) { return false; }

void PostToWindow(HWND /*wnd*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}

HWND WindowOf(CWnd* /*wnd*/) { return nullptr; }

int WindowMessageBox(HWND /*owner*/, const CString& /*text*/, const CString& /*caption*/, unsigned /*type*/) {
  return 0;
}

// One module holds every resource natively: there is nothing to switch.
HMODULE ResourceModule() { return nullptr; }

}  // namespace TarvoCorePlatform
