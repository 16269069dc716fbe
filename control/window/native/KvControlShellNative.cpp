// A control's panels natively: there are no windows, so no rectangles and no command-line bar.
#include "control/window/KvControlShell.h"

RECT KvControlShell::ScreenRectOf(HWND /*wnd*/) { return RECT{0, 0, 0, 0}; }
bool KvControlShell::IsActiveWindow(HWND /*wnd*/) { return false; }
void KvControlShell::MoveScreenWindow(HWND /*wnd*/, const RECT& /*rect*/) {}
void KvControlShell::CreateCommandSplitter(CWnd* /*parent*/) {}
bool KvControlShell::SaveBarState(const CString& /*profileName*/) { return false; }
bool KvControlShell::LoadBarState(const CString& /*profileName*/) { return false; }
