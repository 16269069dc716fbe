// What the runtime layer asks of the display kernel, in one place. Until the kernel is part of the
// build, the run status reads as 0 (a normal desktop host).
#pragma once

#if defined(KV_ARX_HAVE_KERNEL)
#  include "kernel/core/KvKernelKv.h"
#endif

namespace ArxKernelLink {

//! True while the control runs inside a web browser.
inline bool isRunningAtIE() {
#if defined(KV_ARX_HAVE_KERNEL)
  return Kv::GetRunStatus() == Kv::kRuningAtIE;
#else
  return false;
#endif
}

}  // namespace ArxKernelLink
