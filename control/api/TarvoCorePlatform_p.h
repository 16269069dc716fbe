// The few platform calls of the control core's start-up, events and global functions: Windows does
// them for real; natively (no window layer) they do nothing and answer "no window".
#pragma once

#include "control/api/CLocalResource.h"

#include "afx/core/afx.h"

#include <cstdint>

class CWnd;

namespace TarvoCorePlatform {

//! Rich edit 2.0, the common controls and ActiveX containment.
void InitCommonUi();
//! Restricts where modules loaded by name are looked for: the application's folder, the system
//! folders and the control's own folder, never the current folder or the search path, so that a
//! missing import cannot load from a drawing's folder. Once per process; later calls do nothing.
void RestrictModuleSearch();
//! Starts GDI+ (version 1, no debug callback, background thread and codecs not suppressed); false
//! when it did not start.
bool StartGdiplus(std::uint32_t& token);
void StopGdiplus(std::uint32_t token);
//! WinSock's clean-up after the upload code started it.
void CleanupWinsock();
//! Calls the library's "Uninit" when it has one, frees it and clears the handle.
void UnloadMapLibrary(HMODULE& library);
//! Loads the library file at the full `path` (no search path); null when it does not load.
HMODULE LoadLibraryFile(const CString& path);
void FreeLibraryModule(HMODULE library);
//! The map library's "Init" export; null when it has none.
using MapLibraryInit = bool (*)();
MapLibraryInit FindMapLibraryInit(HMODULE library);
//! The folder of the control core's own module, without a trailing separator.
CString ModuleFolder();
//! The command-bars kit: its paint theme, and its images and paint resources released.
void SetBarsTheme(int theme);
void ReleaseBars();

//! A cursor from a file; null when it cannot be loaded. DestroyCursorHandle frees one.
HCURSOR LoadCursorFromFile(const CString& path);
void DestroyCursorHandle(HCURSOR cursor);
//! Makes `cursor` the system cursor and answers the previous one.
HCURSOR SetSystemCursor(HCURSOR cursor);

//! The window-part flags the host gives when a control is created with flags 3324: the calling
//! thread's main window is asked first, else the parent when it is a dialog, else the parent's parent.
unsigned long AskHostForFlags(CWnd* parent);
bool IsWindowHandle(HWND wnd);
void PostToWindow(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
//! The window handle of a window of the class layer; null for null.
HWND WindowOf(CWnd* wnd);
//! MessageBoxW on `owner` with `caption`.
int WindowMessageBox(HWND owner, const CString& text, const CString& caption, unsigned type);
//! The control core's own module, whose resources hold its cursors and images; null natively.
HMODULE ResourceModule();
//! Resource module of the control core for the length of a scope; the previous one is put back.
using ResourceScope = CLocalResource;

}  // namespace TarvoCorePlatform
