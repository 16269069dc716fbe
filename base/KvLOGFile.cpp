// KvLOGFile: the temporary log file.
#include "base/KvLOGFile.h"

#include "base/KvBaseDll.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxfile.h"
#include "afx/core/afxhost.h"
#include "afx/core/afxtime.h"

#include <climits>
#include <cstdio>
#include <ctime>

namespace {

// The formatting buffer of WriteEx: 2048 bytes with the terminating zero.
constexpr int kMaxLineBytes = 2047;

void Warn(PCXSTR text) {
  if (!Kv::isServerMode()) AfxMessageBox(text, MB_OK, 0);
}

bool NameTaken(const CString& path) {
  CFileStatus status;
  return CFile::GetStatus(path, status) != FALSE;
}

// Cuts an ANSI text to at most `limit` bytes without splitting a double-byte character.
void CutAtCharacter(CStringA& text, int limit) {
  if (text.GetLength() <= limit) return;
  int end = 0;
  while (end < limit) {
    const int width = afx::IsLeadByte(CP_ACP, static_cast<BYTE>(text[end])) ? 2 : 1;
    if (end + width > limit) break;
    end += width;
  }
  text.Truncate(end);
}

}  // namespace

KvLOGFile::KvLOGFile() = default;
KvLOGFile::KvLOGFile(const KvLOGFile& other) = default;
KvLOGFile& KvLOGFile::operator=(const KvLOGFile& other) = default;
KvLOGFile::~KvLOGFile() = default;

CString KvLOGFile::GetTmpFileName(int& separatorCode) {
  separatorCode = 1;
  CString folder = Kv::GetTempPathW();
  if (folder.IsEmpty()) {
    Warn(_T("Kv:出现异常，创建临时文件时，取临目录失败，这可能与电脑系统设置或安全软件有关1"));
    folder = Kv::GetDllPath();
  }
  if (folder.IsEmpty()) {
    Warn(_T("Kv:出现异常，创建临时文件时失败!"));
    folder = _T("D:\\");
  }
  const XCHAR last = folder[folder.GetLength() - 1];
  if (last == u'/') {
    separatorCode = 2;
  } else if (last != u'\\') {
    separatorCode = 0;
    folder += u'\\';
  }

  int year = 0, month = 0, day = 0, hour = -1;
  struct tm local {};
  if (CTime::GetCurrentTime().GetLocalTm(&local) != nullptr) {
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    hour = local.tm_hour;
  }
  CString base;
  base.Format(_T("%sKvLog%d_%d_%d_%d"), folder, year, month, day, hour);

  CString name;
  for (int n = 1; n < INT_MAX; ++n) {
    name.Format(_T("%s-%d.log"), base, n);
    if (!NameTaken(name)) break;
  }
  return name;
}

bool KvLOGFile::Create() {
  int separatorCode = 1;
  const CString name = GetTmpFileName(separatorCode);
  bool lossy = false;
  const CStringA path = afx::ToMulti(name, CP_ACP, &lossy);
  m_strPath.Empty();

  // A name the ANSI code page cannot spell would send every later line to another file.
  FILE* file = lossy ? nullptr : afx::wfopen(name, "ab+");
  if (file == nullptr) {
    Warn(_T("Kv:出现异常，fopen 创建临时文件时失败!"));
    return false;
  }
  std::fclose(file);
  m_strPath = path;
  if (!WriteEx("KvLogFile Begin,%d", separatorCode)) {
    m_strPath.Empty();
    Warn(_T("Kv:出现异常，Write 临时文件时失败!"));
    return false;
  }
  return true;
}

bool KvLOGFile::Write(const char* text) {
  if (m_strPath.IsEmpty() || text == nullptr) return false;
  // Written as the Windows run time writes text files, "\r\n" for every line feed, on every platform.
  CStringA bytes(text);
  bytes.Replace("\n", "\r\n");
  bytes += "\r\n";
  const CString path = CString::FromAnsi(m_strPath.GetString(), m_strPath.GetLength());
  FILE* file = afx::wfopen(path, "ab+");
  if (file == nullptr) return false;
  const std::size_t size = static_cast<std::size_t>(bytes.GetLength());
  const bool written = std::fwrite(bytes.GetString(), 1, size, file) == size;
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

bool KvLOGFile::WriteExArgs(const char* fmt, std::span<const afx::FormatArg> args) {
  if (fmt == nullptr) return false;
  CStringA text;
  afx::FormatTo(text, fmt, args);
  CutAtCharacter(text, kMaxLineBytes);
  return Write(text);
}

void KvLOGFile::Erase() {
  if (m_strPath.IsEmpty()) return;
  afx::wremove(CString::FromAnsi(m_strPath.GetString(), m_strPath.GetLength()));
}
