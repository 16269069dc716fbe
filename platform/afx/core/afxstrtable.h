// String tables for CString::LoadString. Natively there are no resources: modules register their strings
// in code with AfxRegisterStringTable. On Windows a registered table is consulted first, then the module's
// string resources (LoadStringW). The module-less lookup, LoadString(UINT id), searches the resource
// chain of the current module state (AfxLoadStringFromChain).
#pragma once

#include "afx/core/afx.h"

#include <initializer_list>
#include <utility>

//! Adds (or overrides) strings of `module`'s table. Entries registered later replace earlier ones with
//! the same id. A null module handle is a valid key (the "process" table).
KVAFX52_API void AfxRegisterStringTable(HINSTANCE module, std::initializer_list<std::pair<UINT, PCXSTR>> entries);
//! Removes the whole table of `module` (tests, unloading a module).
KVAFX52_API void AfxUnregisterStringTable(HINSTANCE module);

//! String `id` of `module`: its registered table, then (Windows) its string resources. FALSE and
//! `out` emptied when missing.
KVAFX52_API BOOL AfxLoadStringFrom(HINSTANCE module, UINT id, CString& out);
