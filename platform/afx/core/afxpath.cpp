// Backslash <-> slash mapping of paths at the file-system boundary.
#include "afx/core/afxpath.h"

namespace afx {

CString ToNativePath(const CString& path) {
#if defined(_WIN32)
  return path;
#else
  CString native(path);
  native.Replace(u'\\', u'/');
  return native;
#endif
}

CString FromNativePath(const CString& path) {
#if defined(_WIN32)
  return path;
#else
  CString ours(path);
  ours.Replace(u'/', u'\\');
  return ours;
#endif
}

}  // namespace afx
