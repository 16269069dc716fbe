// The drawing library as a loaded module: its resource handle and its resources. On Windows the
// library's entry point joins the class layer's module state as an extension module and records the
// handle; natively the library's own load base stands for it and there are no resources.
#pragma once

#include "afx/core/afx.h"

namespace ArxModule {

//! The module that holds the library's resources.
HINSTANCE resourceHandle();
//! Icon group `id` of the library; null when it has none.
HICON loadIcon(int id);

}  // namespace ArxModule
