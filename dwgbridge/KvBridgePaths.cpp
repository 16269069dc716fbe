// Joining drawing-given names into paths and addresses without leaving the folder.
#include "dwgbridge/KvBridgePaths.h"

#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxpath.h"

namespace KvBridgePaths {

namespace {

bool isSeparator(XCHAR c) { return c == u'\\' || c == u'/'; }

//! True when one of the name's parts between separators is "..".
bool hasParentPart(const CString& name) {
  const int length = name.GetLength();
  int start = 0;
  for (int i = 0; i <= length; ++i) {
    if (i < length && !isSeparator(name[i])) {
      continue;
    }
    if (i - start == 2 && name[start] == u'.' && name[start + 1] == u'.') {
      return true;
    }
    start = i + 1;
  }
  return false;
}

}  // namespace

bool StaysInFolder(const CString& name) {
  if (name.IsEmpty() || isSeparator(name[0]) || name.Find(u':') >= 0) {
    return false;
  }
  return !hasParentPart(name);
}

namespace {

//! The name joined to the base with `separator`, its own separators turned into that one; empty when
//! the name would leave the base.
CString joinWith(const CString& base, const CString& name, XCHAR separator) {
  if (!StaysInFolder(name)) {
    return CString();
  }
  CString tail = name;
  tail.Replace(separator == u'/' ? u'\\' : u'/', separator);
  CString joined = base;
  joined += separator;
  joined += tail;
  return joined;
}

//! The path with backslashes only.
CString backslashed(const CString& path) {
  CString copy = path;
  copy.Replace(u'/', u'\\');
  return copy;
}

}  // namespace

CString JoinInFolder(const CString& folder, const CString& name) { return joinWith(folder, name, u'\\'); }

CString JoinAddress(const CString& base, const CString& name) { return joinWith(base, name, u'/'); }

CString FileNameOf(const CString& path) {
  const CString copy = backslashed(path);
  const int slash = copy.ReverseFind(u'\\');
  return slash < 0 ? copy : copy.Mid(slash + 1);
}

CString FolderOf(const CString& path) {
  const CString copy = backslashed(path);
  const int slash = copy.ReverseFind(u'\\');
  return slash < 0 ? CString() : copy.Left(slash);
}

OdString KitPath(const CString& path) { return OdString(afx::ToNativePath(path).GetString()); }

CString ProgramPath(const OdString& path) { return afx::FromNativePath(CString(path.c_str())); }

CString UpperExtension4(const CString& name) {
  CString extension = name.GetLength() > 4 ? name.Right(4) : name;
  extension.MakeUpper();
  return extension;
}

bool HasPreviewExtension(const CString& path) {
  if (path.GetLength() < 4) {
    return false;
  }
  const CString extension = UpperExtension4(path);
  return extension == u".DWG" || extension == u".DXF";
}

bool MayOpenFromDrawing(const CString& path) { return Kv::isOpenNetworkFile() || !KvT::IsNetworkPath(path); }

}  // namespace KvBridgePaths
