// Putting a saved file in its place: rename(2) replaces the target in one step; links are followed and
// read-only files found by their write bits.
#include "kvfile/KvgFiles.h"

#include "afx/core/afxpath.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

bool KvgFiles::replace(const CString& from, const CString& to) {
  const CStringA source = afx::ToNativePath(from).ToUtf8();
  const CStringA target = afx::ToNativePath(to).ToUtf8();
  return std::rename(source.GetString(), target.GetString()) == 0;
}

CString KvgFiles::saveTarget(const CString& path) {
  const CStringA native = afx::ToNativePath(path).ToUtf8();
  struct stat link {};
  if (lstat(native.GetString(), &link) != 0 || !S_ISLNK(link.st_mode)) {
    return path;
  }
  // A dangling link leads nowhere to replace: the link itself is written then.
  char* resolved = realpath(native.GetString(), nullptr);
  if (!resolved) {
    return path;
  }
  const CString target = afx::FromNativePath(CString::FromUtf8(resolved));
  std::free(resolved);
  return target;
}

bool KvgFiles::isReadOnly(const CString& path) {
  struct stat status {};
  // The write bits, not access(2): a privileged process may write anything, and must still keep a
  // file its owner marked read-only.
  return stat(afx::ToNativePath(path).ToUtf8().GetString(), &status) == 0 && (status.st_mode & 0222) == 0;
}
