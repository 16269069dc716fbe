// Folders and files of the process (Kv family): program, library, current and temporary folders,
// temporary file names and existence tests.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

namespace Kv {

//! Folder of the program's executable file, without trailing backslash.
KVBASE52_API CString GetAppPath();
//! Folder of the base library's own module, without trailing backslash.
KVBASE52_API CString GetDllPath();
//! The current directory.
KVBASE52_API CString GetCurrentPath();
//! The system's temporary folder as the system reports it (with its trailing backslash).
KVBASE52_API CString GetTempPathW();
//! A temporary file name that no file has yet: "<temp>KvBase<y><m><d><min><s>-<n>" with the first
//! free n from 1. The file is not created, so two calls in the same second give the same name.
KVBASE52_API CString GetTmpFileName();
//! Whether the file's status can be read and, with `nonEmpty`, its size is not zero.
KVBASE52_API bool IsFileExist(PCXSTR path, bool nonEmpty);

}  // namespace Kv
