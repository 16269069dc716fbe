// Web paths: temporary names, local files for paths and opening a drawing from the web.
#include "control/window/KvWebFiles.h"

#include "control/api/COcxDlg.h"
#include "control/window/COcxDoc.h"

#include "base/KvDebug.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxtime.h"

#include <climits>
#include <ctime>

namespace KvWebFiles {
namespace {

//! The text after the last '.', or empty.
CString Extension(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  return dot < 0 ? CString() : path.Mid(dot + 1);
}

bool IsOneOf(const CString& extension, std::initializer_list<const XCHAR*> names) {
  for (const XCHAR* name : names) {
    if (extension.CompareNoCase(name) == 0) {
      return true;
    }
  }
  return false;
}

void RemoveFile(const CString& path) {
  if (!path.IsEmpty() && Kv::IsFileExist(path.GetString(), false)) {
    try {
      CFile::Remove(path.GetString());
    } catch (const CException&) {
    }
  }
}

//! Makes the empty file `path` exclusively; false when it cannot be made or anything (a file, a link
//! someone placed there) is at the name: nothing there is written through.
bool Reserve(const CString& path) { return afx::wcreatenew(path.GetString()); }

// Names tried before giving up: a taken name (even a dangling link, which looks absent) is stepped
// over, and a folder refusing new files costs no more than this.
constexpr int kMaxNames = 1000;

}  // namespace

bool IsWebPath(const CString& path, bool anyCase) {
  CString text = path;
  if (anyCase) {
    text.MakeLower();
  }
  return text.Find(u"http://") >= 0 || text.Find(u"ftp://") >= 0 || text.Find(u"https://") >= 0;
}

bool HasFtpScheme(const CString& url) { return url.Left(6).CompareNoCase(u"ftp://") == 0; }

bool IsStoredFtpUrl(const CString& url, const CString& host, int port, CString& remote) {
  remote.Empty();
  if (host.IsEmpty() || !HasFtpScheme(url)) {
    return false;
  }
  const CString rest = url.Mid(6);
  int end = 0;
  while (end < rest.GetLength() && rest[end] != u'/' && rest[end] != u'\\' && rest[end] != u'?' && rest[end] != u'#') {
    ++end;
  }
  const CString authority = rest.Left(end);
  CString withPort;
  withPort.Format(u"%s:%d", host.GetString(), port);
  if (authority.CompareNoCase(host) != 0 && authority.CompareNoCase(withPort) != 0) {
    return false;
  }
  if (end >= rest.GetLength() || rest[end] != u'/' || end + 1 == rest.GetLength()) {
    return false;
  }
  remote = rest.Mid(end);
  return true;
}

CString MakeUniqueTmpFileName(const XCHAR* extension) {
  int year = 0, month = 0, day = 0, minute = 0, second = 0;
  struct tm local {};
  if (CTime::GetCurrentTime().GetLocalTm(&local) != nullptr) {
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    minute = local.tm_min;
    second = local.tm_sec;
  }
  CString base;
  base.Format(u"%s%d%d%d%d%d", Kv::GetTempPathW(), year, month, day, minute, second);
  CString name;
  for (int n = 1; n <= kMaxNames; ++n) {
    if (extension != nullptr) {
      name.Format(u"%s-%d.%s", base, n, extension);
    } else {
      name.Format(u"%s-%d", base, n);
    }
    if (Reserve(name)) {
      return name;
    }
  }
  return CString();
}

CString GetLocalFileFromPath(const CString& path, bool& isTemporary, bool showProgress) {
  isTemporary = false;
  if (path.IsEmpty() || !IsWebPath(path, true)) {
    return path;
  }
  const CString extension = Extension(path);
  const CString local =
      MakeUniqueTmpFileName(IsOneOf(extension, {u"bmp", u"jpg", u"png"}) ? extension.GetString() : nullptr);
  if (!GetWebFile(nullptr, path, local, showProgress)) {
    Kv::BugObj().OutInfoBegin(u"GetWebFile Failed,%s,%s", path, local);
    Kv::BugObj().OutInfoEndNoFormat(u"");
    RemoveFile(local);
    return CString();
  }
  isTemporary = true;
  return local;
}

bool DownLoadWebFile(const CString& url, CString& localPath, bool showProgress) {
  if (!IsWebPath(url, false)) {
    return false;
  }
  if (!localPath.IsEmpty()) {
    return GetWebFile(nullptr, url, localPath, showProgress);
  }
  // The temporary name is reserved by an empty file: a failed fetch takes it back.
  const CString reserved = MakeUniqueTmpFileName(nullptr);
  if (!GetWebFile(nullptr, url, reserved, showProgress)) {
    RemoveFile(reserved);
    return false;
  }
  localPath = reserved;
  return true;
}

bool OpenWebDwgFile(CString* error, const CString& path, COcxDlg* control) {
  COcxDoc* doc = control ? control->GetOcxDoc() : nullptr;
  if (doc == nullptr) {
    return false;
  }
  if (path.IsEmpty()) {
    if (error) {
      *error = u"路径字符串为空";
    }
    doc->OpenDrawingFile(path);
    return false;
  }
  if (!IsWebPath(path, true)) {
    return doc->OpenDrawingFile(path);
  }
  CString extension = Extension(path);
  if (const int query = extension.ReverseFind(u'?'); query >= 0) {
    extension = extension.Left(query);
  }
  const CString local =
      MakeUniqueTmpFileName(IsOneOf(extension, {u"bmp", u"jpg", u"dwf", u"png"}) ? extension.GetString() : u".~kvtmp~");
  if (!GetWebFile(error, path, local, true)) {
    RemoveFile(local);
    return false;
  }
  const bool read = doc->OpenDrawingFile(local);
  if (!read && error) {
    error->Format(u"网址:%s上的文件错误，不能被打开，可能是服务器需要账号登陆验证", path);
  }
  doc->SetFileName(path);
  RemoveFile(local);
  return read;
}

}  // namespace KvWebFiles

CDownLoadToTempFile::CDownLoadToTempFile(const CString& path, bool showProgress) {
  bool temporary = false;
  m_path = KvWebFiles::GetLocalFileFromPath(path, temporary, showProgress);
  m_bOwnsFile = temporary;
}

CDownLoadToTempFile::~CDownLoadToTempFile() {
  if (m_bOwnsFile) {
    KvWebFiles::RemoveFile(m_path);
  }
}
