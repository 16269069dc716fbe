// The control core's few platform calls used by its portable files; each has a Windows half (win/)
// and a native half (native/).
#pragma once

#include "afx/core/afxstr.h"
#include "afx/core/afxwintypes.h"

#include <vector>

class CDC;

//! The system's arrow cursor; null natively, where there are no cursors.
HCURSOR TarvoArrowCursor();

//! The value of the environment variable `name`; empty when it is missing or longer than
//! `maxChars` characters.
CString TarvoEnvironmentVariable(PCXSTR name, int maxChars);

//! Appends to `paths` the path "<folder>\<file>" of every file (no folder) in `folder` whose name
//! matches "<prefix>*.<extension>", the match ignoring ASCII case as the Windows file system does.
void TarvoFindFiles(const CString& folder, PCXSTR prefix, PCXSTR extension, std::vector<CString>& paths);

//! Lowers the calling thread's priority below normal (Windows; natively nothing).
void TarvoLowerThreadPriority();

//! The page of a device context as printing sees it: its height in pixels (a memory context's: its
//! bitmap's) and its width in pixels and millimetres. Natively a canvas is a page at 96 pixels an inch.
struct TarvoDevicePage {
  int heightPixels = 0;
  int widthPixels = 0;
  int widthMillimetres = 0;
};
TarvoDevicePage TarvoDevicePageOf(CDC* dc);
