// Start-up of the base library and the process-wide settings other libraries consult: server mode
// and the application code page.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxwintypes.h"

namespace Kv {

//! Makes the global lock ready and gives the process fresh debug and error objects: their texts, log
//! and prefix are dropped. References taken earlier from Kv::ErrObj() and Kv::BugObj() stay valid.
KVBASE52_API void InitBaseDll();

//! Server mode: no user interface may be shown; message boxes of the base library are suppressed.
KVBASE52_API void setServerMode(bool serverMode);
KVBASE52_API bool isServerMode();

//! The code page for 8-bit text the base library converts (0, the default, is the ANSI code page).
KVBASE52_API void SetAppCodePage(UINT codePage);
KVBASE52_API UINT GetAppCodePage();

}  // namespace Kv
