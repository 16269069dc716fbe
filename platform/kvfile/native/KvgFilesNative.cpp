// Putting a saved file in its place: rename(2) replaces the target in one step.
#include "kvfile/KvgFiles.h"

#include "afx/core/afxpath.h"

#include <cstdio>

bool KvgFiles::replace(const CString& from, const CString& to) {
  const CStringA source = afx::ToNativePath(from).ToUtf8();
  const CStringA target = afx::ToNativePath(to).ToUtf8();
  return std::rename(source.GetString(), target.GetString()) == 0;
}
