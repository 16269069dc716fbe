// The few operating-system services the portable kernel needs, with one definition per platform
// (win/ and native/). Paths are in the layer's backslash spelling (afx/core/afxpath.h).
#pragma once

#include "afx/core/afx.h"

#include <cstdint>

class IKvMessageSource;

namespace kvkernel::platform {

//! The system's temporary folder without a trailing separator.
CString TempFolder();
//! The folder of the module the kernel is linked into (the DLL on Windows), without a trailing separator.
CString KernelModuleFolder();
//! Windows: GetACP(); natively 936.
unsigned DefaultCodePage();
std::uint32_t ProcessId();
std::uint32_t ThreadId();
//! Creates one folder (no parents); true when it exists afterwards.
bool CreateFolder(const CString& path);
//! True for an existing regular file (not a folder).
bool FileExists(const CString& path);
//! Mouse or key input waits in the thread's queue (Windows: a look without removing; natively none).
bool HasPendingInput();
//! The thread's own message source of the cycles (Windows: the message queue through the class
//! layer's pre-translation; natively one that has nothing, so a cycle without a script ends at once).
IKvMessageSource* DefaultMessageSource();

//! The root owner of a window (Windows: GetAncestor GA_ROOTOWNER); null for null or a dead window.
HWND RootOwnerWindow(HWND wnd);

//! Moves the system cursor to client pixel (x, y) of `wnd` (Windows: on the screen; natively there is
//! no system cursor). True when it moved.
bool MoveSystemCursor(HWND wnd, int x, int y);
//! The system cursor shape (Windows: GetCursor; natively the one last set in this process).
HCURSOR SystemCursor();
//! Sets the system cursor shape; answers the previous one.
HCURSOR SetSystemCursor(HCURSOR cursor);

}  // namespace kvkernel::platform
