// The definitions of what UiFixture.h declares (described there).
#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

namespace afx::test {

UiFixture::UiFixture() : m_previousIdle(AfxEnableIdleUpdates(TRUE)) {
  const BOOL created =
      m_host.CreateEx(0, nullptr, u"KvTestHost", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr);
  EXPECT_TRUE(created) << "host window";
  AfxInstallPreTranslateHook();
}

UiFixture::~UiFixture() {
  AfxRemovePreTranslateHook();
  m_host.DestroyWindow();
  pump();
  AfxEnableIdleUpdates(m_previousIdle);
}

void UiFixture::pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (msg.message == WM_QUIT) return;
    AfxPumpMessage();
  }
}

bool UiFixture::pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    pump();
    if (done()) return true;
    const DWORD elapsed = ::GetTickCount() - start;
    if (elapsed >= timeoutMs) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
  }
}

void UiFixture::idle() { AfxGetThread()->OnIdle(0); }

}  // namespace afx::test
