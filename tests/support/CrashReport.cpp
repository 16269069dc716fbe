// Crash reports of the test programs: the handlers of abort(), std::terminate and (on Windows) unhandled
// exceptions, the listener that follows the running test, and the report itself.
#include "tests/support/CrashReport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>

#if defined(__GNUC__)
#  include <cxxabi.h>
#endif

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#  include <windows.h>
#else
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace kvtest {
namespace {

// What the handlers read, in fixed buffers: they run when the heap or the runtime may be broken.
char g_program[128] = "test program";
char g_where[512] = "before the first test";
int g_stderr = -1;  // a duplicate of the standard error the program started with
std::atomic<bool> g_reported{false};

void WriteAll(int fd, const char* text, std::size_t n) {
  while (n > 0) {
#if defined(_WIN32)
    const int done = ::_write(fd, text, static_cast<unsigned>(n));
#else
    const ssize_t done = ::write(fd, text, n);
#endif
    if (done <= 0) return;
    text += done;
    n -= static_cast<std::size_t>(done);
  }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, std::strlen(text)); }

#if defined(_WIN32)
// Whether two handles reach one file; two handles that are no files (consoles, pipes) count as one.
bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  const bool fileA = ::GetFileInformationByHandle(a, &x) != FALSE;
  const bool fileB = ::GetFileInformationByHandle(b, &y) != FALSE;
  if (!fileA || !fileB) return fileA == fileB;
  return x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
}

// A descriptor reading the file stderr is redirected to now, or -1 when it is not redirected to a file.
int OpenRedirect() {
  if (g_stderr < 0) return -1;
  const auto now = reinterpret_cast<HANDLE>(::_get_osfhandle(2));
  const auto start = reinterpret_cast<HANDLE>(::_get_osfhandle(g_stderr));
  if (now == INVALID_HANDLE_VALUE || start == INVALID_HANDLE_VALUE || SameFile(now, start)) return -1;
  wchar_t path[MAX_PATH + 1];
  const DWORD n = ::GetFinalPathNameByHandleW(now, path, MAX_PATH, FILE_NAME_NORMALIZED);
  if (n == 0 || n >= MAX_PATH) return -1;
  HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) ::CloseHandle(file);
  return fd;
}

long Seek(int fd, long offset, int whence) { return ::_lseek(fd, offset, whence); }
int ReadSome(int fd, char* buf, unsigned n) { return ::_read(fd, buf, n); }
void Close(int fd) { ::_close(fd); }
#else
int OpenRedirect() {
  if (g_stderr < 0) return -1;
  struct stat now {
  }, start{};
  if (::fstat(2, &now) != 0 || ::fstat(g_stderr, &start) != 0) return -1;
  if ((now.st_dev == start.st_dev && now.st_ino == start.st_ino) || !S_ISREG(now.st_mode)) return -1;
  return ::open("/proc/self/fd/2", O_RDONLY | O_CLOEXEC);
}

long Seek(int fd, long offset, int whence) { return static_cast<long>(::lseek(fd, offset, whence)); }
int ReadSome(int fd, char* buf, unsigned n) { return static_cast<int>(::read(fd, buf, n)); }
void Close(int fd) { ::close(fd); }
#endif

// Copies the last text written to the redirected stderr: gtest's own message when it failed a check
// while a death test held stderr, which would otherwise never reach the log.
void CopyRedirect(int out) {
  const int in = OpenRedirect();
  if (in < 0) return;
  constexpr long kTail = 4096;
  if (Seek(in, -kTail, SEEK_END) < 0) Seek(in, 0, SEEK_SET);
  WriteText(out, "[ CRASHED  ] stderr was redirected (CaptureStderr or a death test); the last it was given:\n");
  char buf[1024];
  char last = '\n';
  for (int n; (n = ReadSome(in, buf, sizeof buf)) > 0; last = buf[n - 1])
    WriteAll(out, buf, static_cast<std::size_t>(n));
  WriteText(out,
            last == '\n' ? "[ CRASHED  ] end of the redirected text\n" : "\n[ CRASHED  ] end of the redirected text\n");
  Close(in);
}

void Report(const char* what) {
  if (g_stderr < 0 || testing::internal::InDeathTestChild() || g_reported.exchange(true)) return;
  WriteCrashReport(g_stderr, what);
}

void OnAbortSignal(int) {
  Report("abort()");
  // Back to the default, so the program ends with the status abort() gives.
  std::signal(SIGABRT, SIG_DFL);
}

[[noreturn]] void OnTerminate() {
  char what[1024];
  DescribeTerminate(what, sizeof what);
  Report(what);
  std::abort();
}

#if defined(_WIN32)
LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info) {
  char what[128];
  std::snprintf(what, sizeof what, "unhandled exception 0x%08lX at %p",
                static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode),
                info->ExceptionRecord->ExceptionAddress);
  Report(what);
  return EXCEPTION_CONTINUE_SEARCH;  // the system's handling (Wine's debugger) goes on
}
#endif

void FormatTest(const char* format, const testing::TestInfo& test) {
  std::snprintf(g_where, sizeof g_where, format, test.test_suite_name(), test.name());
}

// Keeps g_where on the test that runs.
class FollowTests : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override { FormatTest("in %s.%s", test); }
  void OnTestEnd(const testing::TestInfo& test) override { FormatTest("after %s.%s, before the next test", test); }
  void OnTestProgramEnd(const testing::UnitTest&) override {
    std::snprintf(g_where, sizeof g_where, "%s", "after the last test");
  }
};

// The program's file name without its folders.
const char* BaseName(const char* path) {
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

}  // namespace

void WriteCrashReport(int fd, const char* what) {
  char line[1024];
  std::snprintf(line, sizeof line, "[ CRASHED  ] %s: %s %s\n", g_program, what, g_where);
  WriteText(fd, line);
  CopyRedirect(fd);
}

void DescribeTerminate(char* out, std::size_t size) {
  const std::exception_ptr current = std::current_exception();
  if (!current) {
    std::snprintf(out, size, "%s", "std::terminate without an exception (a joinable std::thread destroyed?)");
    return;
  }
  char type[256] = "of an unknown type";
#if defined(__GNUC__)
  if (const std::type_info* info = abi::__cxa_current_exception_type()) {
    int status = -1;
    char* name = abi::__cxa_demangle(info->name(), nullptr, nullptr, &status);
    std::snprintf(type, sizeof type, "%s", status == 0 && name ? name : info->name());
    std::free(name);
  }
#endif
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    std::snprintf(out, size, "std::terminate on an exception %s: %s", type, e.what());
  } catch (...) {
    std::snprintf(out, size, "std::terminate on an exception %s (no std::exception)", type);
  }
}

void InstallCrashReport(const char* program) {
  if (testing::internal::InDeathTestChild() || g_stderr >= 0) return;
  std::snprintf(g_program, sizeof g_program, "%s", BaseName(program));
#if defined(_WIN32)
  g_stderr = ::_dup(2);
#else
  g_stderr = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
#endif
  testing::UnitTest::GetInstance()->listeners().Append(new FollowTests);
  std::signal(SIGABRT, OnAbortSignal);
  std::set_terminate(OnTerminate);
#if defined(_WIN32)
  ::SetUnhandledExceptionFilter(OnUnhandledException);
#endif
}

}  // namespace kvtest
