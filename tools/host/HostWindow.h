// The show verb of tarvo-host: a window of its own holding the control, which shows the drawing with
// its command line and status bar, until the user closes it. Only Windows has it; natively the verb
// says so and ends.
#pragma once

#include "afx/core/afxstr.h"

#include <cstdio>

namespace HostWindow {

//! Shows `drawing` until the window is closed. The exit status: 0 closed, 1 the drawing or the
//! control failed (one line on `err`), 2 natively.
int Show(const CString& drawing, std::FILE* err);

}  // namespace HostWindow
