// The platform calls of the window members of the facade: Windows does them; natively there are
// no windows and no registry.
#pragma once

#include "afx/core/afx.h"

class CWnd;

namespace TarvoWindowPlatform {

//! The window object of the class layer for `wnd`; null natively or without one.
CWnd* WindowObject(HWND wnd);
//! Whether the control shell's class is registered with an in-process server whose file opens.
bool IsControlShellInstalled();

}  // namespace TarvoWindowPlatform
