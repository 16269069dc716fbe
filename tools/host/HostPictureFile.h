// A picture file written whole or not at all: the bytes go to a new file beside the picture (made
// exclusively, "<picture><n>.tmp" for the first n free), which takes the picture's place in one step
// once written and closed; a failure removes it and leaves an existing picture as it was. A read-only
// picture is refused rather than replaced, and a symbolic link is written through to the file it leads
// to (the link stays).
#pragma once

#include "afx/core/afxstr.h"

#include <functional>

namespace HostPictureFile {

//! Calls `write` with the temporary file's path and puts that file in the place of `path` when it
//! answers true. False with `error` set to one line on any failure.
bool WriteWhole(const CString& path, const std::function<bool(const CString& temporary)>& write, CString& error);

}  // namespace HostPictureFile
