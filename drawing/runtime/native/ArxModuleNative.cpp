// The drawing library's module natively: its load base stands for the resource handle; there are no
// resources to load.
#include "drawing/runtime/ArxModule_p.h"

#include "afx/core/afxstate.h"

namespace ArxModule {

HINSTANCE resourceHandle() { return afx::ThisModule(); }

HICON loadIcon(int) { return nullptr; }

}  // namespace ArxModule
