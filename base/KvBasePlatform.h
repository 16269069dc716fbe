// The few operating-system services the base library needs beyond the class layer: its own module,
// module file names, the current and temporary folders and folder creation. One implementation in
// base/win/, one in base/native/; paths come and go in backslash spelling.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afx.h"

#include <functional>

namespace KvBasePlatform {

//! The base library's own module (the program itself where the library is linked statically).
HMODULE BaseModule();
//! Records the module handle that the library's entry point receives at process attach.
void SetBaseModule(HMODULE module);
//! Full file path of a loaded module; null stands for the program. Empty when unknown.
CString ModuleFilePath(HMODULE module);
//! The current directory; empty when it cannot be read.
CString CurrentDirectory();
//! The system's temporary folder as the system reports it (Windows: with its trailing backslash), or
//! what a test source answers.
CString SystemTempPath();
//! The system's answer alone (one definition per platform).
CString SystemTempPathFromSystem();
//! Creates one folder (no parents); false when the system refuses.
bool CreateOneDirectory(const CString& path);

//! Tests: answers SystemTempPath in place of the system while set (empty restores the system);
//! returns the previous source.
typedef std::function<CString()> TempPathSource;
KVBASE52_API TempPathSource SetTempPathSource(TempPathSource source);

}  // namespace KvBasePlatform
