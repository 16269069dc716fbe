// Names for temporary files: "<temp>\<prefix><pid hex><counter hex>.tmp". The counter makes names of
// one process differ; the existence check skips names left by earlier processes with the same id. A
// file others could reach first is made exclusively (CreateTmpFile): a file or link someone placed at
// a name is stepped over, never written through.
#include "kernel/core/KvKernelT.h"

#include "kernel/core/KvKernelPlatform_p.h"

#include "afx/core/afxfile.h"

#include <cstdint>

namespace {

std::uint32_t g_counter = 0;  // UI thread only, as every caller

CString Candidate(PCXSTR prefix, PCXSTR extension) {
  const CString folder = kvkernel::platform::TempFolder();
  const unsigned pid = static_cast<unsigned>(kvkernel::platform::ProcessId());
  const unsigned counter = static_cast<unsigned>(++g_counter);
  CString name;
  name.Format(u"%s\\%s%x%x.%s", folder.GetString(), prefix != nullptr ? prefix : u"", pid, counter, extension);
  return name;
}

// Bounded: a folder holding a million of our names is not worth waiting for.
constexpr int kMaxAttempts = 1 << 20;

}  // namespace

namespace KvT {

CString GetTmpFileName() { return GetTmpFileNameEx(nullptr); }

CString GetTmpFileNameEx(PCXSTR prefix) {
  CString name;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    name = Candidate(prefix, u"tmp");
    if (!afx::waccess(name, 0)) {
      break;
    }
  }
  return name;
}

CString CreateTmpFile(PCXSTR prefix, PCXSTR extension) {
  // A name taken meanwhile (even by a dangling link, which looks absent) is stepped over; a folder
  // refusing new files costs no more than a thousand tries.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const CString name = Candidate(prefix, extension != nullptr && *extension ? extension : u"tmp");
    if (afx::wcreatenew(name)) {
      return name;
    }
  }
  return CString();
}

}  // namespace KvT
