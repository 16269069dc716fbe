// Putting a saved file in its place: MoveFileEx replaces the target in one step; the read-only
// attribute keeps a file. (A symbolic link is replaced as the path it is.)
#include "kvfile/KvgFiles.h"

#include <windows.h>

bool KvgFiles::replace(const CString& from, const CString& to) {
  return MoveFileExW(reinterpret_cast<LPCWSTR>(from.GetString()), reinterpret_cast<LPCWSTR>(to.GetString()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

CString KvgFiles::saveTarget(const CString& path) { return path; }

bool KvgFiles::isReadOnly(const CString& path) {
  const DWORD attributes = GetFileAttributesW(reinterpret_cast<LPCWSTR>(path.GetString()));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
