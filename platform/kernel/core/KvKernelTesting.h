// Hooks for test fixtures (kvkernel_testkit): the kernel's process state back to its start values.
#pragma once

#include "kernel/core/KvKernelExport.h"

namespace KvKernelTesting {

//! Every switch to its start value, no callback object, overlays or background hook, empty search
//! lists, the log off, the event states cleared and the animation state reset. Reactor lists are
//! left alone: static reactors of the libraries under test registered while they loaded. The
//! singletons themselves stay (callers may hold their pointers).
KVKERNEL52_API void ResetProcessState();

}  // namespace KvKernelTesting
