// The show and print verbs of tarvo-host: a window of its own holding the control, which shows the
// drawing with its command line and status bar, until the user closes it; or the same control printing
// a window of the drawing on a printer of the system. Only Windows has them; natively the verbs say so
// and end.
#pragma once

#include "tools/host/HostCommandLine.h"

#include "afx/core/afxstr.h"

#include <cstdio>

namespace HostWindow {

//! Shows `drawing` until the window is closed. The exit status: 0 closed, 1 the drawing or the
//! control failed (one line on `err`), 2 natively.
int Show(const CString& drawing, std::FILE* err);
//! Prints the command's window (else the model space's extents) of its drawing on its printer, on its
//! paper, portrait or landscape by the window's shape, inside the printer's printable area. The exit
//! status: 0 printed (the window printed on `out`), 1 the drawing or the print failed (the reason on
//! `err`), 2 natively.
int Print(const HostCommand& command, std::FILE* out, std::FILE* err);

}  // namespace HostWindow
