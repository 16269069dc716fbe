// Web modules: the cache folder, the download and the checked load.
#include "control/api/CKvLoadWebModule.h"

#include "control/api/KvModuleSignature_p.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"

#include "drawing/runtime/KvModuleApi.h"

#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxhost.h"
#include "base/KvProcessFiles.h"

#include <filesystem>
#include <system_error>

namespace {

CKvLoadWebModule::Verifier& InstalledVerifier() {
  static CKvLoadWebModule::Verifier verifier;
  return verifier;
}

std::filesystem::path FsPath(const CString& path) {
  CString native = path;
#if !defined(_WIN32)
  native.Replace(u"\\", u"/");
#endif
  return std::filesystem::path(native.ToUtf8().GetString());
}

void Report(const XCHAR* format, const CString& what) {
  CString text;
  text.Format(format, what.GetString());
  AfxOutputDebugString(text);
}

bool IsFolder(const CString& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(FsPath(path), ignored);
}

void RemoveModuleFile(const CString& path) {
  std::error_code ignored;
  std::filesystem::remove(FsPath(path), ignored);
}

//! A URL without any "." names a module by its plain name: the build's suffix and extension go on.
CString WithModuleSuffix(const CString& url) {
  if (url.Find(u'.') != -1) {
    return url;
  }
  CString full;
  full.Format(u"%s%s%s%s.kvx", url.GetString(), u"52", u"", u"");
  return full;
}

}  // namespace

void CKvLoadWebModule::SetVerifier(Verifier verifier) { InstalledVerifier() = std::move(verifier); }

bool CKvLoadWebModule::IsPlainName(const CString& name) {
  if (name.IsEmpty() || name.Find(u"..") != -1 || name == u".") {
    return false;
  }
  for (int i = 0; i < name.GetLength(); ++i) {
    const XCHAR c = name[i];
    if (c < 0x20 || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
        c == u'>' || c == u'|') {
      return false;
    }
  }
  return true;
}

CString CKvLoadWebModule::ModuleFileName(const CString& url, const CString& tag) {
  const CString full = WithModuleSuffix(url);
  const int slash = full.ReverseFind(u'/');
  if (slash < 0 || slash + 1 >= full.GetLength()) {
    return CString();
  }
  const CString file = full.Mid(slash + 1);
  // The names become a folder and a file of the temporary folder: nothing may lead out of it.
  if (!IsPlainName(file) || (!tag.IsEmpty() && !IsPlainName(tag))) {
    return CString();
  }
  return file;
}

CString CKvLoadWebModule::CacheFolderName(const CString& file, const CString& tag) {
  int major = 0;
  int minor = 0;
  Kv::GetBulidVersion(major, minor);
  if (major == 0 && minor == 0) {
    major = 50;
  }
  CString version;
  version.Format(u"%d%d", major, minor);
  CString name;
  name.Format(u"%s#%s#%s", file.GetString(), version.GetString(), tag.GetString());
  return name;
}

bool CKvLoadWebModule::VerifyAndLoad(const CString& path) {
  const Verifier& replaced = InstalledVerifier();
  const bool trusted = replaced ? replaced(path) : KvModuleSignature::Verify(path, Tarvo::GetTrustedModulePublishers());
  bool loaded = false;
  if (trusted) {
    loaded = Kv::kcrxLoadModule(path.GetString(), false, false);
  } else {
    RemoveModuleFile(path);  // not the module its publisher signed: the next call fetches it again
  }
  Report(loaded ? u"\n CKvLoadWebModule 加载:%s成功" : u"\n CKvLoadWebModule 加载:%s失败", path);
  return loaded;
}

bool CKvLoadWebModule::Load(CString url, const CString& tag) {
  const CString file = ModuleFileName(url, tag);
  if (file.IsEmpty()) {
    return false;
  }
  url = WithModuleSuffix(url);
  const CString temp = Kv::GetTempPathW();
  if (temp.IsEmpty()) {
    return false;
  }
  CString base = temp;
  while (!base.IsEmpty() && (base.Right(1) == u"\\" || base.Right(1) == u"/")) {
    base = base.Left(base.GetLength() - 1);
  }
  CString folder;
  folder.Format(u"%s\\%s", base.GetString(), CacheFolderName(file, tag).GetString());
  CString local;
  local.Format(u"%s\\%s", folder.GetString(), file.GetString());
  if (Kv::IsFileExist(local.GetString(), false)) {
    return VerifyAndLoad(local);
  }
  if (!IsFolder(folder)) {
    std::error_code failed;
    std::filesystem::create_directory(FsPath(folder), failed);
    if (failed) {
      return false;
    }
  }
  CString target = local;
  if (Tarvo::DownLoad(url, target, 0) != 1) {
    RemoveModuleFile(local);
    Report(u"\n CKvLoadWebModule 下载:%s失败", url);
    return false;
  }
  return VerifyAndLoad(local);
}
