// The kernel's file search: one search folder, the folders for referenced drawings, and the lookup
// of a file name in a list of folders.
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"

#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvKernelState_p.h"

using kvkernel::State;

namespace {

bool IsSeparator(XCHAR ch) { return ch == u'\\' || ch == u'/'; }

// "x:..." or "\..." (also "\\server\..."), in either slash spelling.
bool IsAbsolute(const CString& path) {
  const int n = path.GetLength();
  if (n >= 1 && IsSeparator(path[0])) {
    return true;
  }
  return n >= 3 && path[1] == u':' && IsSeparator(path[2]);
}

CString JoinPath(const CString& folder, const CString& name) {
  if (folder.IsEmpty()) {
    return name;
  }
  if (IsSeparator(folder[folder.GetLength() - 1])) {
    return folder + name;
  }
  return folder + u'\\' + name;
}

// The last `count` components of a path ("a\b\c.dwg", 2 -> "b\c.dwg"); the whole path when it has
// fewer; separators at the end are ignored.
CString LastComponents(const CString& path, int count) {
  int end = path.GetLength();
  while (end > 0 && IsSeparator(path[end - 1])) {
    --end;
  }
  int start = end;
  int found = 0;
  while (start > 0) {
    if (IsSeparator(path[start - 1]) && ++found == count) {
      break;
    }
    --start;
  }
  return path.Mid(start, end - start);
}

std::vector<CString> DwgFolders() {
  std::vector<CString> folders = State().dwgSearchPaths;
  folders.push_back(Kv::GetSearchPath());
  return folders;
}

}  // namespace

namespace Kv {

CString GetSearchPath() {
  if (!State().searchPath.IsEmpty()) {
    return State().searchPath;
  }
  return kvkernel::platform::KernelModuleFolder();
}

void SetSearchPath(CString folder) {
  if (folder != State().searchPath) {
    State().searchPath = folder;
    ++State().searchPathVersion;
  }
}

void AddDwgFileSearchPath(CString folder) {
  if (!folder.IsEmpty()) {
    State().dwgSearchPaths.push_back(folder);
  }
}

void ClearDwgFileSearchPath() { State().dwgSearchPaths.clear(); }

CString FindDwgFilePath(CString path) {
  if (path.IsEmpty()) {
    return CString();
  }
  if (kvkernel::platform::FileExists(path)) {
    return path;
  }
  const CString name = LastComponents(path, 1);
  if (name.IsEmpty()) {
    return CString();
  }
  return KvT::GetSearchFilePath(DwgFolders(), name);
}

CString FindDwgFilePath2(CString path) {
  CString found = FindDwgFilePath(path);
  if (!found.IsEmpty() || path.IsEmpty()) {
    return found;
  }
  const CString tail = LastComponents(path, 2);
  if (tail == LastComponents(path, 1)) {
    return CString();
  }
  return KvT::GetSearchFilePath(DwgFolders(), tail);
}

}  // namespace Kv

namespace KvT {

CString GetSearchFilePath(const std::vector<CString>& folders, const CString& name) {
  if (name.IsEmpty()) {
    return CString();
  }
  if (IsAbsolute(name)) {
    return kvkernel::platform::FileExists(name) ? name : CString();
  }
  for (const CString& folder : folders) {
    if (folder.IsEmpty()) {
      continue;
    }
    const CString candidate = JoinPath(folder, name);
    if (kvkernel::platform::FileExists(candidate)) {
      return candidate;
    }
  }
  return CString();
}

}  // namespace KvT
