// Whole-file reading and the safe save of the .kvg module: a save writes a temporary file beside
// the target ("<path>N.tmp", the first free N), pushes it to the disk and only then puts it in the
// target's place, so that a failed save leaves the old file whole.
#pragma once

#include "kvfile/KvFile52Export.h"
#include "kvfile/KvgBytes.h"

#include "afx/core/afxstr.h"

namespace KvgFiles {

KVFILE52_API bool readAll(const CString& path, KvgBuffer& bytes);
//! The first 64 KiB at most (enough for the header and the preview's length).
KVFILE52_API bool readStart(const CString& path, std::size_t length, KvgBuffer& bytes);
KVFILE52_API bool saveSafely(const CString& path, const KvgBuffer& bytes);
//! Puts `from` in the place of `to`, replacing it in one step (platform part).
KVFILE52_API bool replace(const CString& from, const CString& to);
//! The file a save of `path` replaces: `path`, or the file a symbolic link there leads to (platform part).
KVFILE52_API CString saveTarget(const CString& path);
//! True when a file is at `path` and may not be written (platform part).
KVFILE52_API bool isReadOnly(const CString& path);

}  // namespace KvgFiles
