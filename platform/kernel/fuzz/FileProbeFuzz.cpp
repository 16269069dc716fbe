// Fuzz entry for the kernel's probes of outside files and texts: the bytes become a file that the
// image-size, DWF and DWG-version probes read, and (as UTF-16) a list text split at two separator sets.
#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// One scratch file per process, removed at exit.
struct ScratchFile {
  CString name = KvT::GetTmpFileNameEx(u"KvProbeFuzz");
  ~ScratchFile() { afx::wremove(name); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile scratch;
  FILE* f = afx::wfopen(scratch.name, "wb");
  if (f != nullptr) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    int w = 0;
    int h = 0;
    KvT::GetImageSize(scratch.name, w, h);
    KvT::IsDwfFile(scratch.name);
    KvT::GetDwgVersion(scratch.name);
  }
  KvT::GetDwgVersionFromTag(reinterpret_cast<const char*>(data), static_cast<int>(size));

  const CString text(reinterpret_cast<const char16_t*>(data), static_cast<int>(size / 2));
  std::vector<CString> pieces;
  KvT::AnalyzeString(text, CString(u",;"), pieces);
  KvT::AnalyzeString(text, text.Left(3), pieces);
  KvT::IsWebPath(text);
  return 0;
}
