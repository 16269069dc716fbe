// Private seams of the module bookkeeping: the class registry's per-module view (afxobject.cpp) and the
// operating system's module queries (win/afxstate_win.cpp, native/afxstate_native.cpp).
#pragma once

#include "afx/core/afx.h"

#include <vector>

class CObject;
struct CRuntimeClass;
struct AFX_MODULE_STATE;

namespace afx::detail {

// --- Class registry (afxobject.cpp)
//! Records registered by code of `module`, in registration order.
std::vector<CRuntimeClass*> ClassesOfModule(HMODULE module);
//! Unregisters every record of `module`; their AFX_CLASSINIT destructors then find nothing to do.
void RemoveClassesOfModule(HMODULE module);

// --- States of regular DLLs (afxstate.cpp)
//! A new state owned by `module`; null when the module already has one.
AFX_MODULE_STATE* CreateDllState(HMODULE module);
//! Forgets and deletes a state made by CreateDllState.
void DestroyDllState(AFX_MODULE_STATE* state);

// --- Operating system (one definition per platform)
//! The loaded module whose image contains `address`; null when none does. Natively the module's load
//! base, which is also what a Windows HMODULE is.
HMODULE ModuleContaining(const void* address);
//! The main program's module.
HMODULE MainProgramModule();
//! Full path of a loaded module's file, in our backslash spelling; empty when unknown.
CString ModuleFilePath(HMODULE module);
//! Whether `module` holds resource `name` of `type`; always false natively (no resources there).
bool ModuleHasResource(HMODULE module, PCXSTR name, PCXSTR type);

}  // namespace afx::detail
