// Win32 half of the file classes: CreateFileW and friends, with CFile's flags mapped as MFC maps them
// (shareCompat opens exclusively; handles are inherited unless modeNoInherit).
#include "afx/core/afxfile_p.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace afx::fileimpl {

namespace {

// Callers pass GetLastError() straight after the call that failed, since a later API call may
// overwrite it. The raw code is kept beside the CFileException cause mapped from it.
Failure FailureOf(DWORD error) {
  Failure failure;
  failure.osError = static_cast<LONG>(error);
  failure.cause = CFileException::OsErrorToException(failure.osError);
  return failure;
}

// A FILETIME of 116444736010000000 gives 10000000 ticks past 1970 and so CTime 1. The division
// drops fractions of a second.
CTime TimeOf(const FILETIME& ft) {
  const std::int64_t ticks =
      static_cast<std::int64_t>((static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
  return CTime((ticks - 116444736000000000LL) / 10000000);  // 100 ns since 1601 -> s since 1970
}

}  // namespace

// Writes *handle only on success and *failure only on failure, so the caller has to look at the
// result first.
bool Open(const CString& path, UINT flags, HANDLE* handle, Failure* failure) {
  DWORD access = GENERIC_READ;
  // Access is a two-bit value, not independent flags; whatever matches neither case keeps
  // GENERIC_READ.
  switch (flags & 0x3) {
    case CFile::modeWrite:
      access = GENERIC_WRITE;
      break;
    case CFile::modeReadWrite:
      access = GENERIC_READ | GENERIC_WRITE;
      break;
    default:
      break;
  }
  DWORD share = 0;  // shareCompat and shareExclusive
  switch (flags & 0x70) {
    case CFile::shareDenyWrite:
      share = FILE_SHARE_READ;
      break;
    case CFile::shareDenyRead:
      share = FILE_SHARE_WRITE;
      break;
    case CFile::shareDenyNone:
      share = FILE_SHARE_READ | FILE_SHARE_WRITE;
      break;
    default:
      break;
  }
  DWORD disposition = OPEN_EXISTING;
  // modeNoTruncate counts only together with modeCreate: modeCreate alone empties an existing
  // file, both together keep its content, and either way a missing file is made. Without
  // modeCreate a missing file is an error.
  if (flags & CFile::modeCreate) disposition = (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
  SECURITY_ATTRIBUTES security = {sizeof(SECURITY_ATTRIBUTES), nullptr, (flags & CFile::modeNoInherit) ? FALSE : TRUE};
  const HANDLE h =
      CreateFileW(afx::W(path.GetString()), access, share, &security, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *failure = FailureOf(GetLastError());
    return false;
  }
  *handle = h;
  return true;
}

bool Close(HANDLE handle, Failure* failure) {
  if (CloseHandle(handle)) return true;
  *failure = FailureOf(GetLastError());
  return false;
}

// A short count is still success: at the end of a file *done is 0 and the result true. *done stays
// unwritten on failure.
bool Read(HANDLE handle, void* buffer, UINT count, UINT* done, Failure* failure) {
  DWORD got = 0;
  if (!ReadFile(handle, buffer, count, &got, nullptr)) {
    const DWORD error = GetLastError();
    if (error != ERROR_BROKEN_PIPE) {  // the writer of a pipe went away: the end of the data
      *failure = FailureOf(error);
      return false;
    }
  }
  *done = got;
  return true;
}

bool Write(HANDLE handle, const void* buffer, UINT count, Failure* failure) {
  DWORD put = 0;
  if (!WriteFile(handle, buffer, count, &put, nullptr)) {
    *failure = FailureOf(GetLastError());
    return false;
  }
  // WriteFile succeeded here, so GetLastError() has no reason to offer and the disk-full codes are
  // set by hand. The bytes already put stay in the file.
  if (put != count) {
    *failure = Failure{CFileException::diskFull, static_cast<LONG>(ERROR_DISK_FULL)};
    return false;
  }
  return true;
}

bool Seek(HANDLE handle, LONGLONG offset, UINT from, ULONGLONG* position, Failure* failure) {
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  LARGE_INTEGER result = {};
  if (!SetFilePointerEx(handle, distance, &result, from)) {  // FILE_BEGIN/CURRENT/END == begin/current/end
    *failure = FailureOf(GetLastError());
    return false;
  }
  *position = static_cast<ULONGLONG>(result.QuadPart);
  return true;
}

bool GetLength(HANDLE handle, ULONGLONG* length, Failure* failure) {
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(handle, &size)) {
    *failure = FailureOf(GetLastError());
    return false;
  }
  *length = static_cast<ULONGLONG>(size.QuadPart);
  return true;
}

// On success the file position is left at the new end, whatever it was before.
bool SetLength(HANDLE handle, ULONGLONG length, Failure* failure) {
  LARGE_INTEGER distance;
  distance.QuadPart = static_cast<LONGLONG>(length);
  // Lengths from 2^63 up turn negative in the signed QuadPart and are refused before the file is
  // touched.
  if (distance.QuadPart < 0) {
    *failure = Failure{CFileException::badSeek, static_cast<LONG>(ERROR_NEGATIVE_SEEK)};
    return false;
  }
  // SetEndOfFile cuts or extends at the current position, so the seek must come first; if it
  // fails, the size is not changed.
  if (!SetFilePointerEx(handle, distance, nullptr, FILE_BEGIN) || !SetEndOfFile(handle)) {
    *failure = FailureOf(GetLastError());
    return false;
  }
  return true;
}

bool Flush(HANDLE handle, Failure* failure) {
  if (FlushFileBuffers(handle)) return true;
  *failure = FailureOf(GetLastError());
  return false;
}

bool Status(const CString& path, CFileStatus* status) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExW(afx::W(path.GetString()), GetFileExInfoStandard, &data)) return false;
  const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status->m_ctime = TimeOf(data.ftCreationTime);
  status->m_mtime = TimeOf(data.ftLastWriteTime);
  status->m_atime = TimeOf(data.ftLastAccessTime);
  // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301. Folders report 0.
  status->m_size = folder ? 0 : ((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  status->m_attribute = static_cast<BYTE>(data.dwFileAttributes & 0xFF);
  return true;
}

// Asks for the size first, then fills the buffer. For C:\a.txt the first call returns 9, counting
// the terminator, and the second 8, without it. On failure the path comes back as given.
CString FullPath(const CString& path) {
  const DWORD needed = GetFullPathNameW(afx::W(path.GetString()), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::vector<wchar_t> buffer(needed + 1);
  const DWORD length = GetFullPathNameW(afx::W(path.GetString()), needed + 1, buffer.data(), nullptr);
  // A result above needed means the full path grew between the two calls, for instance through a
  // changed current directory, and the buffer was not filled.
  if (length == 0 || length > needed) return path;
  return CString(afx::U(buffer.data()), static_cast<int>(length));
}

// MoveFileW does not replace an existing target; that case returns false.
bool Rename(const CString& from, const CString& to, Failure* failure) {
  if (MoveFileW(afx::W(from.GetString()), afx::W(to.GetString()))) return true;
  *failure = FailureOf(GetLastError());
  return false;
}

bool Remove(const CString& path, Failure* failure) {
  if (DeleteFileW(afx::W(path.GetString()))) return true;
  *failure = FailureOf(GetLastError());
  return false;
}

FILE* OpenStdio(const CString& path, const char* mode) {
  std::wstring wideMode;
  // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended.
  for (const char* p = mode; *p; ++p) wideMode.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
  return _wfopen(afx::W(path.GetString()), wideMode.c_str());
}

// CREATE_NEW tests and creates in one step, so of two callers racing for a name only one gets
// true. The file is left empty and closed.
bool CreateNew(const CString& path) {
  const HANDLE file =
      CreateFileW(afx::W(path.GetString()), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  return CloseHandle(file) != 0;
}

bool Access(const CString& path, int mode) {
  const DWORD attributes = GetFileAttributesW(afx::W(path.GetString()));
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // Bit 2 asks for writing: a read-only file passes modes 0 and 4 but fails 2 and 6. Folders are
  // exempt, as the attribute does not stop files being made inside them.
  if ((mode & 2) && !folder && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  return true;
}

}  // namespace afx::fileimpl
