// The platform of tarvo-host natively: UTF-8 arguments, /proc/self/exe, the statically linked bridge.
#include "tools/host/HostPlatform.h"

#include "dwgbridge/IOdbdImp.h"
#include "kvpdf/KvPdfImp.h"

#include "drawing/startup/ArxBuiltInClasses.h"

#include "afx/core/afxpath.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace HostPlatform {

std::vector<CString> Arguments(int argc, char** argv) {
  std::vector<CString> args;
  for (int i = 1; i < argc; ++i) {
    args.push_back(CString::FromUtf8(argv[i]));
  }
  return args;
}

CString ProgramFolder() {
  std::error_code failed;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? CString(u".") : afx::FromNativePath(CString::FromUtf8(self.parent_path().string().c_str()));
}

bool ErrorIsTerminal() { return isatty(STDERR_FILENO) != 0; }

namespace {

//! The heap reserved at once and marked for huge pages (address space only until it is touched).
constexpr std::size_t kHeapReserve = std::size_t(1) << 30;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

//! A drawing's objects are hundreds of megabytes of small blocks: with 4 KiB pages, first touching
//! them (a page fault each) costs more than building them. The heap grows once by the reserve, which
//! is marked for transparent huge pages (2 MiB a fault); the C library grows it again by as much when
//! a drawing needs more.
void ReserveHugePageHeap() {
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's allocator has no such heap
  if (mallopt(M_TOP_PAD, static_cast<int>(kHeapReserve)) == 0) {
    return;
  }
  // Blocks taken until the top of the heap runs out make it grow now, by the reserve.
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  std::vector<void*> blocks;
  while (reinterpret_cast<std::uintptr_t>(sbrk(0)) == before && blocks.size() < 4096) {
    blocks.push_back(std::malloc(16 << 10));
  }
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  for (void* block : blocks) {
    std::free(block);
  }
  // The grown part, in whole huge pages (sbrk answers -1 when it fails).
  const std::uintptr_t start = (before + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t stop = end & ~(kHugePage - 1);
  if (end != static_cast<std::uintptr_t>(-1) && stop > start) {
    madvise(reinterpret_cast<void*>(start), stop - start, MADV_HUGEPAGE);
  }
#endif
}

}  // namespace

bool LoadComponent(CString& error) {
  ReserveHugePageHeap();
  ArxBuiltInClasses::registerAll();
  if (!Init()) {
    error = u"the DWG bridge did not start";
    return false;
  }
  // Natively the PDF module is a static library the program registers (on Windows the drawing library
  // loads it on the first import).
  KvPdfModule::Init();
  return true;
}

void UnloadComponent() {
  KvPdfModule::Uninit();
  Uninit();
}

void EndProcess(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace HostPlatform
