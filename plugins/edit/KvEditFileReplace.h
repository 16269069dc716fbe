// Putting a finished file in the place of another in one step, so that a reader never meets a half
// written file under the final name (the export writes beside its target first).
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "afx/core/afxstr.h"

namespace KvEditFileReplace {

//! Moves `from` to `to`, replacing `to` when it exists; false when that fails (both files then stay
//! as they were).
KVEDIT52_API bool Replace(const CString& from, const CString& to);

}  // namespace KvEditFileReplace
