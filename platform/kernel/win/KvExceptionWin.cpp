// Exception handling on Windows: the crash-log filter, the decision filter and the fault guard.
//
// KvSehGuard stands in for __try/__except, which GCC lacks. A vectored handler sees a fault first;
// when the faulting thread is inside a guard and CallHandleExceptionFun answers "execute handler",
// the handler rewrites the thread's context so that it resumes in a small trampoline on its own
// stack, and the trampoline jumps (__builtin_longjmp: no unwinding, like SEH) back into the guard.
#include "kernel/core/KvException.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelPlatform_p.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxhost.h"

#include <windows.h>

#include <cstdio>
#include <mutex>

namespace {

struct GuardFrame {
  void* jump[5];  // __builtin_setjmp buffer
  GuardFrame* outer;
};

thread_local GuardFrame* t_guard = nullptr;
thread_local bool t_inHandler = false;

LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;
bool g_filterInstalled = false;

[[noreturn]] __attribute__((noinline)) void ResumeInGuard() { __builtin_longjmp(t_guard->jump, 1); }

LONG CALLBACK GuardHandler(EXCEPTION_POINTERS* info) {
  // Cheap tests first: debug output and C++ exceptions raise exceptions of their own and pass here.
  if (t_guard == nullptr || t_inHandler || info == nullptr || info->ExceptionRecord == nullptr ||
      !Kv::IsRecoverableExceptionCode(info->ExceptionRecord->ExceptionCode)) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  t_inHandler = true;
  const long decision = Kv::CallHandleExceptionFun(info);
  t_inHandler = false;
  if (decision != EXCEPTION_EXECUTE_HANDLER) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  CONTEXT* context = info->ContextRecord;
  // Resume as if the faulting code had called the trampoline: below the faulting frame (with room
  // for the callee's home area), 16-byte aligned before the pushed return address.
#if defined(__x86_64__)
  DWORD64 sp = (context->Rsp - 512) & ~static_cast<DWORD64>(15);
  sp -= 8;
  context->Rsp = sp;
  context->Rip = reinterpret_cast<DWORD64>(&ResumeInGuard);
#else
  DWORD sp = (context->Esp - 512) & ~static_cast<DWORD>(15);
  sp -= 4;
  context->Esp = sp;
  context->Eip = reinterpret_cast<DWORD>(&ResumeInGuard);
#endif
  return EXCEPTION_CONTINUE_EXECUTION;
}

void EnsureGuardHandler() {
  static std::once_flag once;
  std::call_once(once, [] { AddVectoredExceptionHandler(1, &GuardHandler); });
}

CString ModuleOf(const void* address) {
  HMODULE module = nullptr;
  wchar_t path[MAX_PATH] = {};
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCWSTR>(address), &module) &&
      GetModuleFileNameW(module, path, MAX_PATH) > 0) {
    return CString(reinterpret_cast<const char16_t*>(path));
  }
  return CString(u"?");
}

LONG WINAPI CrashFilter(EXCEPTION_POINTERS* info) {
  if (info != nullptr && info->ExceptionRecord != nullptr && info->ContextRecord != nullptr) {
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    const CONTEXT& c = *info->ContextRecord;
    SYSTEMTIME now;
    GetLocalTime(&now);
    CString path;
    path.Format(u"%s\\Tarvo_crash_%u_%04u%02u%02u%02u%02u%02u.log", kvkernel::platform::TempFolder().GetString(),
                static_cast<unsigned>(GetCurrentProcessId()), now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                now.wSecond);
    CString text;
#if defined(__x86_64__)
    text.Format(
        u"code 0x%08X address %p module %s\r\n"
        u"rax %016llX rbx %016llX rcx %016llX rdx %016llX\r\n"
        u"rsi %016llX rdi %016llX rbp %016llX rsp %016llX\r\n"
        u"r8 %016llX r9 %016llX r10 %016llX r11 %016llX\r\n"
        u"r12 %016llX r13 %016llX r14 %016llX r15 %016llX rip %016llX\r\n",
        static_cast<unsigned>(record.ExceptionCode), record.ExceptionAddress,
        ModuleOf(record.ExceptionAddress).GetString(), c.Rax, c.Rbx, c.Rcx, c.Rdx, c.Rsi, c.Rdi, c.Rbp, c.Rsp, c.R8,
        c.R9, c.R10, c.R11, c.R12, c.R13, c.R14, c.R15, c.Rip);
#else
    text.Format(
        u"code 0x%08X address %p module %s\r\n"
        u"eax %08lX ebx %08lX ecx %08lX edx %08lX\r\n"
        u"esi %08lX edi %08lX ebp %08lX esp %08lX eip %08lX\r\n",
        static_cast<unsigned>(record.ExceptionCode), record.ExceptionAddress,
        ModuleOf(record.ExceptionAddress).GetString(), c.Eax, c.Ebx, c.Ecx, c.Edx, c.Esi, c.Edi, c.Ebp, c.Esp, c.Eip);
#endif
    if (FILE* file = afx::wfopen(path, "wb")) {
      const CStringA utf8 = text.ToUtf8();
      std::fwrite(utf8.GetString(), 1, static_cast<size_t>(utf8.GetLength()), file);
      std::fclose(file);
    }
    AfxOutputDebugString(CString(u"Tarvo crash log: ") + path);
  }
  return g_previousFilter != nullptr ? g_previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

namespace Kv {

void TarvoExceptionInit() {
  if (!g_filterInstalled) {
    g_previousFilter = SetUnhandledExceptionFilter(&CrashFilter);
    g_filterInstalled = true;
  }
  EnsureGuardHandler();
}

void TarvoExceptionUnInit() {
  if (g_filterInstalled) {
    SetUnhandledExceptionFilter(g_previousFilter);
    g_previousFilter = nullptr;
    g_filterInstalled = false;
  }
}

long CallHandleExceptionFun(EXCEPTION_POINTERS* info) {
  if (info == nullptr || info->ExceptionRecord == nullptr) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  const unsigned long code = info->ExceptionRecord->ExceptionCode;
  const bool handle = Kv::IsEnablePermanentTrySeh() && IsRecoverableExceptionCode(code);
  CString line;
  line.Format(u"Tarvo exception 0x%08X at %p, %s", static_cast<unsigned>(code), info->ExceptionRecord->ExceptionAddress,
              handle ? u"handled" : u"passed on");
  AfxOutputDebugString(line);
  if (Kv::isEnableLogNew()) {
    Kv::WriteLogNew(std::string(line.ToUtf8().GetString()));
  }
  return handle ? EXCEPTION_EXECUTE_HANDLER : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace Kv

bool KvSehGuard::Run(const std::function<void()>& fn, PCXSTR tag) {
  if (!fn) {
    return true;
  }
  EnsureGuardHandler();
  GuardFrame frame;
  frame.outer = t_guard;
  if (__builtin_setjmp(frame.jump) != 0) {
    // Back from a fault: the trampoline jumped here with the guard stack still pointing at us.
    t_guard = t_guard->outer;
    AfxOutputDebugString(RepairText(tag));
    return false;
  }
  t_guard = &frame;
  try {
    fn();
  } catch (...) {
    t_guard = frame.outer;
    AfxOutputDebugString(RepairText(tag));
    return false;
  }
  t_guard = frame.outer;
  return true;
}
