// Fuzz entry for the kernel's probes of outside files and texts: the bytes become a file that the
// image-size, DWF and DWG-version probes read, and (as UTF-16) a list text split at two separator sets
// and a URL downloaded through a stand-in transport: the file must land under a name the kernel made
// in the temporary folder, and a failed transfer must leave nothing.
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// One scratch file per process, removed at exit.
struct ScratchFile {
  CString name = KvT::GetTmpFileNameEx(u"KvProbeFuzz");
  ~ScratchFile() { afx::wremove(name); }
};

CString FolderOf(const CString& path) {
  int cut = -1;
  for (int i = 0; i < path.GetLength(); ++i) {
    if (path[i] == u'\\' || path[i] == u'/') cut = i;
  }
  return path.Left(cut);
}

void CheckDownload(const CString& url, const uint8_t* data, size_t size) {
  static const CString tempFolder = FolderOf(KvT::GetTmpFileName());
  CString given;
  const bool succeed = size > 0 && (data[0] & 1) != 0;
  Kv::SetTestFetcher([&](const CString&, CString& localFile) {
    given = localFile;
    if (FILE* out = afx::wfopen(localFile, "wb")) {
      std::fwrite(data, 1, size, out);
      std::fclose(out);
    }
    return succeed;
  });
  CString local;
  const bool ok = KvT::DownLoad(url, local);
  Kv::SetTestFetcher(nullptr);
  if (!given.IsEmpty() && (FolderOf(given) != tempFolder || given.Find(u"..") >= 0)) {
    std::abort();  // a name built from the URL's text
  }
  if (ok) {
    if (local != given) std::abort();
    afx::wremove(local);
  } else if (!given.IsEmpty() && afx::waccess(given, 0)) {
    std::abort();  // a failed download left its file
  }
}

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
  CheckDownload(text, data, size);
  CheckDownload(CString(u"http://host/") + text, data, size);
  return 0;
}
