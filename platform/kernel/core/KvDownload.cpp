// Downloads of web files (image and font references, drawings opened by URL). The transport is the
// control core's (IKernel::FetchWebFile), or a test fetcher without one. URLs come from drawings and
// scripts, so the file written is always one whose name the kernel made in the temporary folder
// (only a tidy extension is taken from the URL), and a failed or partial download leaves nothing.
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvKernelState_p.h"
#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kMaxExtension = 8;

bool IsAsciiAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The extension of the URL's last path segment ("png" of ".../a.png?x=1") when it is 1 to 8 ASCII
// letters and digits; otherwise "tmp". Nothing else of the URL reaches the file system.
CString SafeExtension(const CString& url) {
  int end = url.GetLength();
  for (int i = 0; i < url.GetLength(); ++i) {
    if (url[i] == u'?' || url[i] == u'#') {
      end = i;
      break;
    }
  }
  const CString path = url.Left(end);
  int slash = -1;
  for (int i = 0; i < path.GetLength(); ++i) {
    if (path[i] == u'/' || path[i] == u'\\') {
      slash = i;
    }
  }
  const CString segment = path.Mid(slash + 1);
  const int dot = segment.ReverseFind(u'.');
  if (dot < 0) {
    return CString(u"tmp");
  }
  const CString ext = segment.Mid(dot + 1);
  if (ext.IsEmpty() || ext.GetLength() > kMaxExtension) {
    return CString(u"tmp");
  }
  for (int i = 0; i < ext.GetLength(); ++i) {
    if (!IsAsciiAlnum(ext[i])) {
      return CString(u"tmp");
    }
  }
  return ext;
}

// A new empty file of ours in the temporary folder with the extension, made exclusively so that the
// transport writes into no file or link another user placed there; "" when none can be made.
CString NewDownloadName(const CString& ext) { return KvT::CreateTmpFile(u"kvdl", ext.GetString()); }

void RemoveIfPresent(const CString& path) {
  if (!path.IsEmpty() && kvkernel::platform::FileExists(path)) {
    afx::wremove(path);
  }
}

// Fetches `url` into `local` through the transport; true when the transport answered success and
// the file is there under the name it was given. Anything else removes what was written.
bool Fetch(const CString& url, const CString& local) {
  CString target = local;
  bool ok = false;
  if (IKernel* kernel = Kv::GetIKernel()) {
    ok = kernel->FetchWebFile(url, target) == 1;
  } else if (const auto& fetcher = kvkernel::State().testFetcher) {
    ok = fetcher(url, target);
  }
  // The name handed over is final: a transport that reports another file has not filled ours.
  ok = ok && target == local && kvkernel::platform::FileExists(local);
  if (!ok) {
    RemoveIfPresent(local);
  }
  return ok;
}

// Copies `from` to `to` (replacing it); on any failure `to` is removed.
bool CopyFileOver(const CString& from, const CString& to) {
  FILE* in = afx::wfopen(from, "rb");
  if (in == nullptr) {
    return false;
  }
  FILE* out = afx::wfopen(to, "wb");
  if (out == nullptr) {
    std::fclose(in);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
    if (std::fwrite(buffer.data(), 1, n, out) != n) {
      ok = false;
      break;
    }
  }
  ok = ok && !std::ferror(in);
  std::fclose(in);
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    RemoveIfPresent(to);
  }
  return ok;
}

}  // namespace

namespace Kv {

void SetTestFetcher(std::function<bool(const CString& url, CString& localFile)> fetcher) {
  kvkernel::State().testFetcher = std::move(fetcher);
}

}  // namespace Kv

namespace KvT {

bool DownLoad(CString url, CString& local) {
  if (!local.IsEmpty()) {
    return DownLoad3(url, local);
  }
  if (!IsWebPath(url)) {
    return false;
  }
  const CString name = NewDownloadName(SafeExtension(url));
  if (name.IsEmpty() || !Fetch(url, name)) {
    return false;
  }
  local = name;
  return true;
}

CString DownLoad2(CString url) {
  CString local;
  return DownLoad(url, local) ? local : CString();
}

bool DownLoad3(CString url, CString local) {
  if (!IsWebPath(url) || local.IsEmpty()) {
    return false;
  }
  // Into a name of our own first, so that a failure leaves the caller's file as it was.
  const CString name = NewDownloadName(SafeExtension(url));
  if (name.IsEmpty() || !Fetch(url, name)) {
    return false;
  }
  const bool ok = CopyFileOver(name, local);
  RemoveIfPresent(name);
  return ok;
}

int FreeOcx(KvDocBase* doc) {
  IKernel* kernel = Kv::GetIKernel();
  return kernel != nullptr ? kernel->FreeControl(doc) : 0;
}

int ClearCurrentSelect(KvDocBase* doc) {
  IKernel* kernel = Kv::GetIKernel();
  if (doc == nullptr) {
    doc = Kv::ActiveDoc();
  }
  return kernel != nullptr ? kernel->ClearSelection(doc) : 0;
}

}  // namespace KvT
