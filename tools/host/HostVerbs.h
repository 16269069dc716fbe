// The verbs of tarvo-host over the component's entry points: render a drawing into a PNG picture, tell
// what a drawing holds, convert it into another file. Each returns the exit status (0 done, 1 the
// drawing or picture failed, 2 a bad command line) and writes its result to `out`, its one-line error
// to `err`.
#pragma once

#include "tools/host/HostCommandLine.h"

#include <cstdio>

namespace HostVerbs {

//! Called by `render`, `info` and `convert` with their status once their output is written, while the
//! drawing they read is still open: a program may end there rather than free it object by object.
using Finish = void (*)(int status);

//! Runs `command`; the sample drawing for a render without one and the shape fonts are looked for in
//! `programFolder`. `finish`, when given, is called as said above (and returns only if it chooses to).
int Run(const HostCommand& command, const CString& programFolder, std::FILE* out, std::FILE* err,
        Finish finish = nullptr);

//! The sample drawing shipped beside the program.
CString SamplePath(const CString& programFolder);
//! The folder of the shape fonts shipped beside the program; its txt.shx, the kernel's default text
//! font, stands for every shape font the machine lacks.
CString FontFolder(const CString& programFolder);

//! The window of drawing coordinates (x1, y1, x2, y2) that shows the box lo-hi whole with a margin
//! (a share of the picture on each side), centred, in a picture of width x height pixels (square
//! pixels).
void FitWindow(double loX, double loY, double hiX, double hiY, int width, int height, double window[4],
               double margin = 0.03);

}  // namespace HostVerbs
