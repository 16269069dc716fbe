// Path helpers of the KvT family: splitting, testing and creating paths. A backslash separates the
// parts of a path.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

namespace KvT {

//! The folder part: forward slashes become backslashes, then the text before the last backslash (no
//! trailing backslash); empty when there is no backslash.
KVBASE52_API CString AnalyzeFilePath(PCXSTR path);
//! The text after the last backslash; with `withExtension` 0 also without the text from its last full
//! stop on. A path without any backslash comes back whole.
KVBASE52_API CString AnalyzeFileName(PCXSTR path, int withExtension);
//! Splits like the run-time library's path splitter: drive ("c:"), folder (with its trailing
//! separator), name and extension (with its full stop). Drive up to 2 characters, each other part up
//! to 255; when a part does not fit, all four are empty. Always returns 1.
KVBASE52_API int SplitPath(PCXSTR path, CString& drive, CString& dir, CString& name, CString& ext);
//! True for "x:" followed by more (longer than 2 characters, ASCII letter, colon) or a path that
//! starts with "//".
KVBASE52_API bool isAbsolutePath(PCXSTR path);
//! True when the path starts with two backslashes.
KVBASE52_API bool isLocalAreaNetworkPath(PCXSTR path);
//! Creates one folder (no parents) named by an 8-bit path in the ANSI code page, forward slashes
//! taken as backslashes. Returns whether the folder exists afterwards.
KVBASE52_API bool createDir(const char* path);

}  // namespace KvT
