// The kernel's operating-system services on Linux: $TMPDIR, the program's folder, code page 936.
#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvMessageCycle.h"

#include "afx/core/afxpath.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <string>

namespace {

std::string NativeBytes(const CString& path) { return std::string(afx::ToNativePath(path).ToUtf8().GetString()); }

}  // namespace

namespace kvkernel::platform {

CString TempFolder() {
  const char* env = std::getenv("TMPDIR");
  std::string folder = (env != nullptr && env[0] != 0) ? env : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  return afx::FromNativePath(CString::FromUtf8(folder.c_str()));
}

CString KernelModuleFolder() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) {
    return CString();
  }
  std::string path(buffer, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  path = slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
  return afx::FromNativePath(CString::FromUtf8(path.c_str()));
}

unsigned DefaultCodePage() { return 936; }

std::uint32_t ProcessId() { return static_cast<std::uint32_t>(getpid()); }

std::uint32_t ThreadId() { return static_cast<std::uint32_t>(syscall(SYS_gettid)); }

bool CreateFolder(const CString& path) {
  if (path.IsEmpty()) {
    return false;
  }
  const std::string bytes = NativeBytes(path);
  mkdir(bytes.c_str(), 0777);
  struct stat st {};
  return stat(bytes.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(const CString& path) {
  if (path.IsEmpty()) {
    return false;
  }
  struct stat st {};
  return stat(NativeBytes(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// No queue natively: input waits when the cycles' installed source (a test script) still has some.
bool HasPendingInput() {
  IKvMessageSource* source = Kv::MessageCycleManager()->GetMessageSource();
  return source != nullptr && source->HasPendingInput();
}

// Natively windows have no owners: a view that has a window handle is its own root.
HWND RootOwnerWindow(HWND wnd) { return wnd; }

bool MoveSystemCursor(HWND, int, int) { return false; }

namespace {
std::atomic<HCURSOR> g_systemCursor{nullptr};
}  // namespace

HCURSOR SystemCursor() { return g_systemCursor.load(); }

HCURSOR SetSystemCursor(HCURSOR cursor) { return g_systemCursor.exchange(cursor); }

}  // namespace kvkernel::platform
