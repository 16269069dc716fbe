// The global functions over the command stack's context (the argument list and name of the running
// command, its result list, the ids of the entities the current and the previous command appended)
// and the custom functions. All of them take the stack from Kv::kcedRegCmds and answer their failure
// value while the library has not been started.
#pragma once

#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"

#include <cstdint>

class KvResbuf;
struct resbuf;

namespace Kv {

//! The direct-call arguments when present, else the command arguments; the stack keeps them.
KVARX52_API resbuf* kcedGetArgs();
//! The same choice, but the field is cleared and the caller releases the chain.
KVARX52_API resbuf* kcedGetReleaseArgs();
//! The result list; the stack keeps it.
KVARX52_API resbuf* kcedGetRetArgs();
//! The result list, taken out of the stack; the caller releases it.
KVARX52_API resbuf* kcedGetRetArgsNeedFree();
//! Releases the held result list and keeps `list` (taken over).
KVARX52_API void kcedSetRetArgs(resbuf* list);
//! The running command's name as it was sent; empty when none runs.
KVARX52_API CString kcedGetCommandName();

//! The entities appended since the running command started (ids that open for read as entities, in
//! the order appended) into `ids` (emptied first): 5100; -5001 when the command appended nothing.
KVARX52_API int kcdbEntitysNewAddCmd(KcArray<KcDbObjectId>& ids);
//! The same over the ids of the most recent earlier command that appended anything.
KVARX52_API int kcdbEntitysLastCmd(KcArray<KcDbObjectId>& ids);
//! The last id of that command's list as an entity name (two 32-bit halves, unchecked): 5100;
//! -5001 with the name zeroed when the list is empty.
KVARX52_API int kcdbEntityLast(std::int32_t name[2]);

//! Registers a custom function: 0; 3 for an empty group or name, a null callback, or a name already
//! registered in any group (the existing entry stays).
KVARX52_API Kcad::ErrorStatus AddCustomFunction(const XCHAR* group, const XCHAR* name, KvCustomFunction function,
                                                long data);
//! Removes the functions of `group` named `name` (every one of the group for a null name). 0.
KVARX52_API Kcad::ErrorStatus RemoveCustomFunction(const XCHAR* group, const XCHAR* name = nullptr);
//! Calls the function registered as `name` (case-sensitive) with the lists (empty ones stand in for
//! null); false, with a debugger line, when none is registered.
KVARX52_API bool CallCustomFunction(const CString& name, KvResbuf* arguments, KvResbuf* result);

//! Makes the block-record append hand every appended entity to the command stack (library start-up).
KVARX52_API void InstallCommandStackRecorder();

}  // namespace Kv
