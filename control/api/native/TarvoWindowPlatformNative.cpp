// Natively there are no windows and no registry.
#include "control/api/TarvoWindowPlatform_p.h"

namespace TarvoWindowPlatform {

CWnd* WindowObject(HWND /*wnd*/) { return nullptr; }

bool IsControlShellInstalled() { return false; }

}  // namespace TarvoWindowPlatform
