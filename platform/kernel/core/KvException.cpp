// The portable part of exception handling: which faults are recoverable and the texts.
#include "kernel/core/KvException.h"

namespace Kv {

bool IsRecoverableExceptionCode(unsigned long code) {
  switch (code) {
    case 0xC0000005UL:  // access violation
    case 0xC0000006UL:  // in-page error
    case 0xC000008CUL:  // array bounds exceeded
    case 0xC0000094UL:  // integer divide by zero
    case 0xC000001DUL:  // illegal instruction
      return true;
    default:
      return false;
  }
}

}  // namespace Kv

CString KvSehGuard::RepairText(PCXSTR tag) {
  CString text(u"Tarvo异常修复,");
  if (tag != nullptr) {
    text += tag;
  }
  return text;
}
