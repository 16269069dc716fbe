// The one-step replace natively: rename(2) replaces the target atomically.
#include "plugins/edit/KvEditFileReplace.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxpath.h"

#include <cstdio>

namespace KvEditFileReplace {

bool Replace(const CString& from, const CString& to) {
  const CStringA source = afx::ToMulti(afx::ToNativePath(from), CP_UTF8);
  const CStringA target = afx::ToMulti(afx::ToNativePath(to), CP_UTF8);
  return std::rename(source.GetString(), target.GetString()) == 0;
}

}  // namespace KvEditFileReplace
