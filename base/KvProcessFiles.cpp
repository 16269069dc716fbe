// Folders and files of the process (Kv family).
#include "base/KvProcessFiles.h"

#include "base/KvBasePlatform.h"

#include "afx/core/afxfile.h"
#include "afx/core/afxtime.h"

#include <climits>
#include <ctime>

namespace {

CString FolderOf(const CString& filePath) {
  const int last = filePath.ReverseFind(u'\\');
  return last < 0 ? CString() : filePath.Left(last);
}

bool NameTaken(const CString& path) {
  CFileStatus status;
  return CFile::GetStatus(path, status) != FALSE;
}

}  // namespace

namespace Kv {

CString GetAppPath() { return FolderOf(KvBasePlatform::ModuleFilePath(nullptr)); }

CString GetDllPath() { return FolderOf(KvBasePlatform::ModuleFilePath(KvBasePlatform::BaseModule())); }

CString GetCurrentPath() { return KvBasePlatform::CurrentDirectory(); }

CString GetTempPathW() { return KvBasePlatform::SystemTempPath(); }

CString GetTmpFileName() {
  const CString folder = GetTempPathW();
  // Fields that cannot be read keep the values the stored names have always used.
  int year = 0, month = 0, day = 0, minute = -1, second = -1;
  struct tm local {};
  if (CTime::GetCurrentTime().GetLocalTm(&local) != nullptr) {
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    minute = local.tm_min;
    second = local.tm_sec;
  }
  CString base;
  base.Format(_T("%sKvBase%d%d%d%d%d"), folder, year, month, day, minute, second);

  CString name;
  for (int n = 1; n < INT_MAX; ++n) {
    name.Format(_T("%s-%d"), base, n);
    if (!NameTaken(name)) break;
  }
  return name;
}

bool IsFileExist(PCXSTR path, bool nonEmpty) {
  if (path == nullptr) return false;
  try {
    CFileStatus status;
    if (!CFile::GetStatus(path, status)) return false;
    return !nonEmpty || status.m_size != 0;
  } catch (const CException&) {
    return false;
  }
}

}  // namespace Kv
