// Exception handling: the filter that decides which hardware faults a guard recovers from, the
// crash-log filter of the process, and KvSehGuard, which runs a call and survives such a fault
// (GCC has no __try/__except). Correct code and fuzzed readers are the real defence; the guard keeps
// a fault in one drawing operation from taking the host program down.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "afx/core/afx.h"

#include <functional>

namespace Kv {

//! Installs the unhandled-exception filter that writes "%TEMP%\Tarvo_crash_<pid>_<time>.log" (code,
//! address, module, registers) and a debug line, then lets the search go on. Nothing natively.
KVKERNEL52_API void TarvoExceptionInit();
//! Puts the previous filter back.
KVKERNEL52_API void TarvoExceptionUnInit();
//! Writes one debug (and log) line about the exception; 1 (execute the handler) when permanent
//! guarding is on and the code is a recoverable fault, else 0 (go on searching). Null: 0.
KVKERNEL52_API long CallHandleExceptionFun(EXCEPTION_POINTERS* info);
//! Access violation, in-page error, array bounds exceeded, integer divide by zero, illegal instruction.
KVKERNEL52_API bool IsRecoverableExceptionCode(unsigned long code);

}  // namespace Kv

class KVKERNEL52_API KvSehGuard {
 public:
  //! Runs `fn`. Windows: a recoverable fault inside it (CallHandleExceptionFun answers 1) returns
  //! here; destructors between the fault and the guard do not run. A C++ exception leaving `fn` is
  //! caught on both platforms. Either way "Tarvo异常修复,<tag>" goes to the debug output and the
  //! answer is false; true when `fn` returned normally.
  static bool Run(const std::function<void()>& fn, PCXSTR tag);
  //! The debug text written when a guarded call failed.
  static CString RepairText(PCXSTR tag);
};
