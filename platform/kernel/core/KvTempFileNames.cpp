// Names for temporary files: "<temp>\<prefix><pid hex><counter hex>.tmp". The counter makes names of
// one process differ; the existence check skips names left by earlier processes with the same id.
#include "kernel/core/KvKernelT.h"

#include "kernel/core/KvKernelPlatform_p.h"

#include "afx/core/afxfile.h"

#include <cstdint>

namespace {

std::uint32_t g_counter = 0;  // UI thread only, as every caller

}  // namespace

namespace KvT {

CString GetTmpFileName() { return GetTmpFileNameEx(nullptr); }

CString GetTmpFileNameEx(PCXSTR prefix) {
  const CString folder = kvkernel::platform::TempFolder();
  const unsigned pid = static_cast<unsigned>(kvkernel::platform::ProcessId());
  CString name;
  // Bounded: a folder holding a million of our names is not worth waiting for.
  for (int attempt = 0; attempt < (1 << 20); ++attempt) {
    const unsigned counter = static_cast<unsigned>(++g_counter);
    name.Format(u"%s\\%s%x%x.tmp", folder.GetString(), prefix != nullptr ? prefix : u"", pid, counter);
    if (!afx::waccess(name, 0)) {
      break;
    }
  }
  return name;
}

}  // namespace KvT
