// Whole-file reading of the KvT family.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

#include <string>

namespace KvT {

//! The file's bytes up to the first zero byte. Empty when the path is empty, the file cannot be
//! opened or read, or it is empty. The file may be open elsewhere for reading and writing.
KVBASE52_API std::string getFileData(const CString& path);
//! The same for an 8-bit path in the ANSI code page.
KVBASE52_API std::string getFileData(const std::string& path);

}  // namespace KvT
