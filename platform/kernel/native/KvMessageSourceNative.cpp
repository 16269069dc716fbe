// Natively there is no message queue: the default source has nothing, so a cycle run without a
// scripted source (the test kit's KvScriptedInput) is broken off at once instead of waiting forever.
#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvMessageCycle.h"

namespace {

class KvEmptyMessageSource : public IKvMessageSource {
 public:
  bool GetMessage(MSG& msg) override {
    msg.message = WM_NULL;
    return false;
  }
  bool Translate(MSG&) override { return false; }
  void Dispatch(MSG&) override {}
  bool HasPendingInput() override { return false; }
};

}  // namespace

namespace kvkernel::platform {

IKvMessageSource* DefaultMessageSource() {
  static KvEmptyMessageSource source;
  return &source;
}

}  // namespace kvkernel::platform
