// Loading a shared library at run time, for the plug-in loader: load by full path, find an export
// by name, free. One implementation in win/ (LoadLibraryW), one in native/ (dlopen). Paths come in
// the library's backslash spelling.
#pragma once

#include "afx/core/afx.h"

namespace KvModuleLibrary {

//! Loads the library at `path`; null when the system refuses (no such file, not a library, a
//! missing dependency).
HMODULE Load(const CString& path);
//! The address of the export `name`, or null when the library has none (or `module` is null).
void* FindExport(HMODULE module, const char* name);
//! Releases one load of `module`; null is ignored.
void Free(HMODULE module);

}  // namespace KvModuleLibrary
