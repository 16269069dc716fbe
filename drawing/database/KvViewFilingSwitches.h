// The process-wide switch that keeps view changes out of undo: while on, the undo filer carries no
// view data of view records, so undoing or redoing leaves the views as they are.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

namespace Kv {

//! Refused (false, nothing changed) once a view record has gone through an undo filer in this
//! process, since undo images already taken must read back the way they were written; true otherwise.
KVARX52_API bool SetDisableViewUndo(bool on);
//! Whether view changes are left out of undo (false at load).
KVARX52_API bool IsDisableViewUndo();

}  // namespace Kv
