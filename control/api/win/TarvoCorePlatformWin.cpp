// The control core's platform calls on Windows.
#include "control/api/TarvoCorePlatform_p.h"

#include "afx/cmdbars/KvImageManager.h"
#include "afx/core/afxhost.h"
#include "afx/core/afxstate.h"
#include "afx/win/afxcmn.h"
#include "afx/win/afxwin.h"

#include <winsock2.h>
// The Windows headers after WinSock's, GDI+ after them.
#include <windows.h>

#include <commctrl.h>
#include <gdiplus.h>

namespace TarvoCorePlatform {

void InitCommonUi() {
  AfxInitRichEdit2();
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  AfxEnableControlContainer();
}

void RestrictModuleSearch() {
  static bool restricted = false;
  if (restricted) {
    return;
  }
  restricted = true;
  // Looked up at run time: a Windows 7 without its loader update has neither call.
  using SetDirectories = BOOL(WINAPI*)(DWORD);
  using AddDirectory = void*(WINAPI*)(PCWSTR);
  HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
  const auto setDefault =
      reinterpret_cast<SetDirectories>(reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDefaultDllDirectories")));
  const auto addDirectory =
      reinterpret_cast<AddDirectory>(reinterpret_cast<void*>(::GetProcAddress(kernel, "AddDllDirectory")));
  if (setDefault == nullptr || addDirectory == nullptr) {
    return;
  }
  constexpr DWORD kSearchDefaultDirs = 0x00001000;  // LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
  if (!setDefault(kSearchDefaultDirs)) {
    return;
  }
  // The control's modules import one another by name from the folder they were installed in.
  const CString folder = ModuleFolder();
  if (!folder.IsEmpty()) {
    addDirectory(reinterpret_cast<PCWSTR>(folder.GetString()));
  }
}

bool StartGdiplus(std::uint32_t& token) {
  Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback, nothing suppressed
  ULONG_PTR started = 0;
  if (Gdiplus::GdiplusStartup(&started, &input, nullptr) != Gdiplus::Ok) {
    return false;
  }
  token = static_cast<std::uint32_t>(started);
  return true;
}

void StopGdiplus(std::uint32_t token) { Gdiplus::GdiplusShutdown(static_cast<ULONG_PTR>(token)); }

void CleanupWinsock() { ::WSACleanup(); }

void UnloadMapLibrary(HMODULE& library) {
  if (library == nullptr) {
    return;
  }
  using Uninit = void (*)();
  if (auto uninit = reinterpret_cast<Uninit>(reinterpret_cast<void*>(::GetProcAddress(library, "Uninit")))) {
    uninit();
  }
  ::FreeLibrary(library);
  library = nullptr;
}

HMODULE LoadLibraryFile(const CString& path) { return ::LoadLibraryW(reinterpret_cast<LPCWSTR>(path.GetString())); }

void FreeLibraryModule(HMODULE library) {
  if (library != nullptr) {
    ::FreeLibrary(library);
  }
}

MapLibraryInit FindMapLibraryInit(HMODULE library) {
  return library != nullptr
             ? reinterpret_cast<MapLibraryInit>(reinterpret_cast<void*>(::GetProcAddress(library, "Init")))
             : nullptr;
}

CString ModuleFolder() {
  WCHAR path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameW(afx::ThisModule(), path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return CString();
  }
  CString folder(reinterpret_cast<const XCHAR*>(path));
  const int slash = folder.ReverseFind(u'\\');
  return slash < 0 ? CString() : folder.Left(slash);
}

void SetBarsTheme(int theme) { KvPaintManager::SetTheme(theme); }

void ReleaseBars() {
  KvImageManager::GetInstance()->RemoveAll();
  KvPaintManager::Done();
}

HCURSOR LoadCursorFromFile(const CString& path) {
  return static_cast<HCURSOR>(::LoadImageW(nullptr, reinterpret_cast<LPCWSTR>(path.GetString()), IMAGE_CURSOR, 0, 0,
                                           LR_LOADFROMFILE | LR_DEFAULTSIZE));
}

void DestroyCursorHandle(HCURSOR cursor) {
  if (cursor) {
    ::DestroyCursor(cursor);
  }
}

HCURSOR SetSystemCursor(HCURSOR cursor) { return ::SetCursor(cursor); }

unsigned long AskHostForFlags(CWnd* parent) {
  constexpr UINT kAskFlags = 3324;
  if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->GetSafeHwnd())) {
    return static_cast<unsigned long>(::SendMessageW(main->GetSafeHwnd(), kAskFlags, 0, 0));
  }
  if (parent == nullptr) {
    return 0;
  }
  const HWND wnd = parent->GetSafeHwnd();
  WCHAR className[16] = {};
  ::GetClassNameW(wnd, className, 16);
  if (lstrcmpW(className, L"#32770") == 0) {
    return static_cast<unsigned long>(::SendMessageW(wnd, kAskFlags, 0, 0));
  }
  const HWND grand = ::GetParent(wnd);
  return grand ? static_cast<unsigned long>(::SendMessageW(grand, kAskFlags, 0, 0)) : 0;
}

bool IsWindowHandle(HWND wnd) { return wnd != nullptr && ::IsWindow(wnd) != FALSE; }

void PostToWindow(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ::PostMessageW(wnd, message, wParam, lParam);
}

HWND WindowOf(CWnd* wnd) { return wnd ? wnd->GetSafeHwnd() : nullptr; }

int WindowMessageBox(HWND owner, const CString& text, const CString& caption, unsigned type) {
  // Through the class layer's message-box slot, so that a host (or a test) answering message boxes
  // answers the control's owned boxes too.
  return AfxMessageBoxOwned(owner, text.GetString(), caption.GetString(), type);
}

HMODULE ResourceModule() { return afx::ThisModule(); }

}  // namespace TarvoCorePlatform
