// The native half of the drawing-file members' file-system calls: rename(2) replaces in one step;
// there are no dialogs.
#include "control/api/TarvoFilePlatform_p.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxpath.h"

#include <cstdio>

namespace TarvoFilePlatform {

bool ReplaceFile(const CString& from, const CString& to) {
  const CStringA source = afx::ToMulti(afx::ToNativePath(from), CP_UTF8);
  const CStringA target = afx::ToMulti(afx::ToNativePath(to), CP_UTF8);
  return std::rename(source.GetString(), target.GetString()) == 0;
}

void SetHidden(const CString& /*path*/) {}

bool AskPassword(CString& /*password*/) { return false; }

}  // namespace TarvoFilePlatform
