// The global functions through which the control core loads and unloads plug-in modules: both go
// to the loader published in the system registry.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

namespace Kv {

//! KcRxDynamicLinker::loadModule of the registered loader; false when no loader is registered.
KVARX52_API bool kcrxLoadModule(PCXSTR moduleName, bool flag1, bool flag2);
//! KcRxDynamicLinker::unloadModule of the registered loader; false when no loader is registered.
KVARX52_API bool kcrxUnloadModule(PCXSTR moduleName, bool flag);

}  // namespace Kv
