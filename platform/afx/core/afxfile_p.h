// Private seam between the portable file classes and their Windows / POSIX halves. Paths reaching
// these functions are already in the system's form (afx::ToNativePath).
#pragma once

#include "afx/core/afxfile.h"

#include <cstdio>

namespace afx::fileimpl {

//! Why a system call failed: a CFileException cause and the system's own code.
struct Failure {
  int cause = CFileException::genericException;
  LONG osError = -1;
};

//! Opens with CFile's flags (already checked for consistency); a folder is refused (accessDenied).
bool Open(const CString& path, UINT flags, HANDLE* handle, Failure* failure);
bool Close(HANDLE handle, Failure* failure);
//! Reads up to `count` bytes; `*done` < count only at the end of the file.
bool Read(HANDLE handle, void* buffer, UINT count, UINT* done, Failure* failure);
//! Writes all bytes; a short write is a failure (diskFull).
bool Write(HANDLE handle, const void* buffer, UINT count, Failure* failure);
bool Seek(HANDLE handle, LONGLONG offset, UINT from, ULONGLONG* position, Failure* failure);
bool GetLength(HANDLE handle, ULONGLONG* length, Failure* failure);
//! Sets the length and leaves the position at the new end.
bool SetLength(HANDLE handle, ULONGLONG length, Failure* failure);
bool Flush(HANDLE handle, Failure* failure);

//! Status of `path` except m_szFullName; false when it does not exist or cannot be examined.
bool Status(const CString& path, CFileStatus* status);
//! `path` made absolute (system form), without "." and ".." components.
CString FullPath(const CString& path);
bool Rename(const CString& from, const CString& to, Failure* failure);
bool Remove(const CString& path, Failure* failure);

FILE* OpenStdio(const CString& path, const char* mode);
bool Access(const CString& path, int mode);
//! Makes a new empty file, failing when anything (a file, a folder, a link) is at the name.
bool CreateNew(const CString& path);

}  // namespace afx::fileimpl
