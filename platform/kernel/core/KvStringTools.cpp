// Splitting of list texts and the web-path test.
#include "kernel/core/KvKernelT.h"

namespace {

// Texts may hold NUL code units: both loops go by length, never by terminator.
bool IsSeparator(const CString& separators, XCHAR ch) {
  const PCXSTR set = separators.GetString();
  for (int i = 0, n = separators.GetLength(); i < n; ++i) {
    if (set[i] == ch) {
      return true;
    }
  }
  return false;
}

}  // namespace

namespace KvT {

bool AnalyzeString(CString text, CString separators, std::vector<CString>& out) {
  out.clear();
  const int n = text.GetLength();
  if (n == 0) {
    return false;
  }
  const PCXSTR units = text.GetString();
  int start = 0;
  for (int i = 0; i < n; ++i) {
    if (IsSeparator(separators, units[i])) {
      out.push_back(text.Mid(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(text.Mid(start, n - start));
  // One piece means no separator was met: the text comes back whole and the answer is false.
  return out.size() > 1;
}

bool IsWebPath(CString path) {
  static const char16_t* const kSchemes[] = {u"http://", u"https://", u"ftp://"};
  for (const char16_t* scheme : kSchemes) {
    const CString prefix(scheme);
    if (path.GetLength() >= prefix.GetLength() && path.Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
      return true;
    }
  }
  return false;
}

bool IsNetworkPath(CString path) {
  if (IsWebPath(path)) {
    return true;
  }
  path.Replace(u'/', u'\\');
  path.TrimLeft();
  // "\\host\share", "//host/share", "/\host", "\\?\UNC\host", "\\.\device" and a "file:" address
  // all leave the machine (or its ordinary files); so does a doubled separator anywhere after a name.
  if (path.GetLength() >= 5 && path.Left(5).CompareNoCase(u"file:") == 0) {
    return true;
  }
  return path.Find(u"\\\\") >= 0;
}

}  // namespace KvT
