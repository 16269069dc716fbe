// What the runtime layer asks of the display kernel, in one place.
#pragma once

#include "kernel/core/KvKernelKv.h"

namespace ArxKernelLink {

//! True while the control runs inside a web browser.
inline bool isRunningAtIE() { return Kv::GetRunStatus() == Kv::kRuningAtIE; }

}  // namespace ArxKernelLink
