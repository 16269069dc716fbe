// Exception handling natively: there are no structured exceptions; the guard runs the call plainly
// (the sanitizers report faults) and catches C++ exceptions.
#include "kernel/core/KvException.h"

#include "afx/core/afxhost.h"

namespace Kv {

void TarvoExceptionInit() {}
void TarvoExceptionUnInit() {}
long CallHandleExceptionFun(EXCEPTION_POINTERS*) { return 0; }

}  // namespace Kv

bool KvSehGuard::Run(const std::function<void()>& fn, PCXSTR tag) {
  if (!fn) {
    return true;
  }
  try {
    fn();
    return true;
  } catch (...) {
    AfxOutputDebugString(RepairText(tag));
    return false;
  }
}
