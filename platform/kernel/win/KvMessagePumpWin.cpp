// The Windows message source of the cycles: the thread's queue, with the class layer's
// pre-translation (so a command-line window's PreTranslateMessage still sees its keys while a cycle
// runs), key translation and dispatch to the window procedures.
#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvMessageCycle.h"

#include "afx/win/afxwin.h"

#include <windows.h>

namespace {

class KvQueueMessageSource : public IKvMessageSource {
 public:
  bool GetMessage(MSG& msg) override {
    // Taken as the class layer's own pump takes it: its pre-translate hook (installed for foreign
    // loops) must not walk a message that Translate walks again.
    const BOOL got = AfxGetMessage(&msg);
    if (got > 0) {
      return true;
    }
    if (got == 0) {
      // The loops outside must see the quit too.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      msg.message = WM_QUIT;
    } else {
      msg.message = WM_NULL;
    }
    return false;
  }

  bool Translate(MSG& msg) override {
    if (AfxPreTranslateMessage(&msg)) {
      return true;
    }
    ::TranslateMessage(&msg);
    return false;
  }

  void Dispatch(MSG& msg) override { ::DispatchMessageW(&msg); }

  bool HasPendingInput() override { return kvkernel::platform::HasPendingInput(); }
};

}  // namespace

namespace kvkernel::platform {

IKvMessageSource* DefaultMessageSource() {
  static KvQueueMessageSource source;
  return &source;
}

}  // namespace kvkernel::platform
