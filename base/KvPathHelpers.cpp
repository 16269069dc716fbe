// Path helpers of the KvT family.
#include "base/KvPathHelpers.h"

#include "base/KvBasePlatform.h"

#include "afx/core/afxfile.h"

namespace {

bool IsAsciiLetter(XCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsSeparator(XCHAR c) { return c == u'\\' || c == u'/'; }

bool IsFolder(const CString& path) {
  CFileStatus status;
  return CFile::GetStatus(path, status) && (status.m_attribute & CFile::directory) != 0;
}

// The run-time library's limits for the parts of a split path, without the terminating zero.
constexpr int kMaxDrive = 2;
constexpr int kMaxPart = 255;

}  // namespace

namespace KvT {

CString AnalyzeFilePath(PCXSTR path) {
  CString folder(path);
  folder.Replace(u'/', u'\\');
  const int last = folder.ReverseFind(u'\\');
  return last < 0 ? CString() : folder.Left(last);
}

CString AnalyzeFileName(PCXSTR path, int withExtension) {
  const CString whole(path);
  const int last = whole.ReverseFind(u'\\');
  if (last < 0) return whole;
  CString name = whole.Mid(last + 1);
  if (withExtension == 0) {
    const int stop = name.ReverseFind(u'.');
    if (stop >= 0) name.Truncate(stop);
  }
  return name;
}

int SplitPath(PCXSTR path, CString& drive, CString& dir, CString& name, CString& ext) {
  drive.Empty();
  dir.Empty();
  name.Empty();
  ext.Empty();
  const CString whole(path);
  int rest = 0;
  if (whole.GetLength() >= 2 && whole[1] == u':') rest = 2;

  int nameStart = rest;
  for (int i = rest; i < whole.GetLength(); ++i) {
    if (IsSeparator(whole[i])) nameStart = i + 1;
  }
  int extStart = whole.GetLength();
  for (int i = whole.GetLength() - 1; i >= nameStart; --i) {
    if (whole[i] == u'.') {
      extStart = i;
      break;
    }
  }
  if (rest > kMaxDrive || nameStart - rest > kMaxPart || extStart - nameStart > kMaxPart ||
      whole.GetLength() - extStart > kMaxPart) {
    return 1;  // a part that does not fit leaves all four empty
  }
  drive = whole.Left(rest);
  dir = whole.Mid(rest, nameStart - rest);
  name = whole.Mid(nameStart, extStart - nameStart);
  ext = whole.Mid(extStart);
  return 1;
}

bool isAbsolutePath(PCXSTR path) {
  const CString text(path);
  if (text.GetLength() > 2 && IsAsciiLetter(text[0]) && text[1] == u':') return true;
  return text.GetLength() >= 2 && text[0] == u'/' && text[1] == u'/';
}

bool isLocalAreaNetworkPath(PCXSTR path) {
  const CString text(path);
  return text.GetLength() >= 2 && text[0] == u'\\' && text[1] == u'\\';
}

bool createDir(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  CString folder = CString::FromAnsi(path);
  folder.Replace(u'/', u'\\');
  if (!IsFolder(folder)) KvBasePlatform::CreateOneDirectory(folder);
  return IsFolder(folder);
}

}  // namespace KvT
