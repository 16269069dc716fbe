// Exception handling: which faults are recovered, the fault guard (a raised access violation under
// Wine comes back to the guard, which writes its text) and C++ exceptions on both platforms.
#include "kernel/core/KvException.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxhost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace {

using KvExceptions = KvTestKernel;

// Collects the debug output while it lives.
class DebugCapture {
 public:
  DebugCapture() {
    m_previous = AfxSetDebugOutputSink([this](const CString& text) { texts.push_back(text); });
  }
  ~DebugCapture() { AfxSetDebugOutputSink(m_previous); }
  bool Saw(const CString& text) const {
    for (const CString& t : texts) {
      if (t == text) return true;
    }
    return false;
  }
  std::vector<CString> texts;

 private:
  AfxDebugOutputSink m_previous;
};

TEST(KvExceptionCodes, OnlyHardwareFaultsAreRecoverable) {
  struct Case {
    unsigned long code;
    bool recoverable;
  };
  const Case cases[] = {{0xC0000005UL, true},  {0xC0000006UL, true},  {0xC000008CUL, true},
                        {0xC0000094UL, true},  {0xC000001DUL, true},  {0xC00000FDUL, false},  // stack overflow
                        {0x80000003UL, false}, {0x20474343UL, false}, {0x40010006UL, false},  // C++, debug text
                        {0xC0000096UL, false}, {0UL, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Kv::IsRecoverableExceptionCode(c.code), c.recoverable) << std::hex << c.code;
  }
  EXPECT_EQ(Kv::CallHandleExceptionFun(nullptr), 0);
}

TEST_F(KvExceptions, GuardCatchesCppExceptionsAndWritesItsText) {
  DebugCapture capture;
  EXPECT_TRUE(KvSehGuard::Run([] {}, u"ok"));
  EXPECT_TRUE(capture.texts.empty());
  EXPECT_FALSE(KvSehGuard::Run([] { throw std::runtime_error("bad"); }, u"KvTestSHE"));
  EXPECT_TRUE(capture.Saw(u"Tarvo异常修复,KvTestSHE"));
}

#if defined(_WIN32)

int g_afterFault = 0;

__attribute__((noinline)) void WriteThroughNull() {
  volatile int* volatile target = nullptr;
  *target = 42;
  ++g_afterFault;  // never reached
}

TEST_F(KvExceptions, GuardRecoversFromAnAccessViolation) {
  DebugCapture capture;
  bool innerDone = false;
  EXPECT_FALSE(KvSehGuard::Run(WriteThroughNull, u"null write"));
  EXPECT_EQ(g_afterFault, 0);
  EXPECT_TRUE(capture.Saw(u"Tarvo异常修复,null write"));

  // Raised by the system call, and inside a nested guard: only the inner one answers.
  const bool outer = KvSehGuard::Run(
      [&] {
        EXPECT_FALSE(KvSehGuard::Run([] { RaiseException(EXCEPTION_INT_DIVIDE_BY_ZERO, 0, 0, nullptr); }, u"inner"));
        innerDone = true;
      },
      u"outer");
  EXPECT_TRUE(outer);
  EXPECT_TRUE(innerDone);
  EXPECT_TRUE(capture.Saw(u"Tarvo异常修复,inner"));
  EXPECT_FALSE(capture.Saw(u"Tarvo异常修复,outer"));

  // The guard stack is back in order: a plain call runs normally.
  EXPECT_TRUE(KvSehGuard::Run([] {}, u"after"));
}

TEST_F(KvExceptions, FilterDecidesByCodeAndSwitch) {
  EXCEPTION_RECORD record{};
  CONTEXT context{};
  EXCEPTION_POINTERS info{&record, &context};
  record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
  EXPECT_EQ(Kv::CallHandleExceptionFun(&info), EXCEPTION_EXECUTE_HANDLER);
  record.ExceptionCode = EXCEPTION_BREAKPOINT;
  EXPECT_EQ(Kv::CallHandleExceptionFun(&info), EXCEPTION_CONTINUE_SEARCH);
  Kv::SetEnablePermanentTrySeh(false);
  record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
  EXPECT_EQ(Kv::CallHandleExceptionFun(&info), EXCEPTION_CONTINUE_SEARCH);
}

TEST_F(KvExceptions, CrashFilterWritesItsLogAndComesOff) {
  // The runtime installs a filter of its own; it is set aside so that the made-up fault below
  // reaches only the kernel's filter.
  LPTOP_LEVEL_EXCEPTION_FILTER runtime = SetUnhandledExceptionFilter(nullptr);
  Kv::TarvoExceptionInit();
  Kv::TarvoExceptionInit();  // a second start changes nothing
  LPTOP_LEVEL_EXCEPTION_FILTER ours = SetUnhandledExceptionFilter(nullptr);
  SetUnhandledExceptionFilter(ours);
  ASSERT_NE(ours, nullptr);
  Kv::TarvoExceptionUnInit();
  EXPECT_EQ(SetUnhandledExceptionFilter(runtime), nullptr) << "the filter found is back";

  // The filter as the system would call it for an unhandled fault; it lets the search go on.
  {
    EXCEPTION_RECORD record{};
    CONTEXT context{};
    record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
    record.ExceptionAddress = reinterpret_cast<void*>(&WriteThroughNull);
#  if defined(__x86_64__)
    context.Rip = 0x1234;
#  else
    context.Eip = 0x1234;
#  endif
    EXCEPTION_POINTERS info{&record, &context};
    DebugCapture capture;
    EXPECT_EQ(ours(&info), EXCEPTION_CONTINUE_SEARCH);
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring pattern =
        std::wstring(temp) + L"Tarvo_crash_" + std::to_wstring(GetCurrentProcessId()) + L"_*.log";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    const std::wstring path = std::wstring(temp) + found.cFileName;
    std::string contents;
    if (FILE* f = _wfopen(path.c_str(), L"rb")) {
      char buffer[4096];
      contents.assign(buffer, std::fread(buffer, 1, sizeof buffer, f));
      std::fclose(f);
    }
    DeleteFileW(path.c_str());
    EXPECT_NE(contents.find("code 0xC0000005"), std::string::npos) << contents;
    EXPECT_NE(contents.find("KvKernel52_tests"), std::string::npos) << "the module of the address";
#  if defined(__x86_64__)
    EXPECT_NE(contents.find("rip 0000000000001234"), std::string::npos) << contents;
#  else
    EXPECT_NE(contents.find("eip 00001234"), std::string::npos) << contents;
#  endif
    EXPECT_FALSE(capture.texts.empty());
  }
}

#endif

}  // namespace
