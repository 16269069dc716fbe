// Extensions taken from URLs and upload labels for temporary file names.
#include "control/api/TarvoWebNames.h"

namespace {

bool isPlain(XCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

CString extensionOf(const CString& name) {
  const int dot = name.ReverseFind(u'.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

}  // namespace

namespace TarvoWebNames {

CString FetchedFileExtension(const CString& url) {
  CString tail = url.Mid(url.ReverseFind(u'/') + 1);
  if (const int query = tail.Find(u'?'); query >= 0) {
    tail = tail.Left(query);
  }
  const CString extension = extensionOf(tail);
  for (const XCHAR* known : {u"bmp", u"jpg", u"dwf", u"png"}) {
    if (extension.CompareNoCase(known) == 0) {
      return known;
    }
  }
  return u"~kvtmp~";
}

CString LabelExtension(const CString& label) {
  const CString extension = extensionOf(label);
  if (extension.IsEmpty() || extension.GetLength() > 8) {
    return CString();
  }
  for (int i = 0; i < extension.GetLength(); ++i) {
    if (!isPlain(extension[i])) {
      return CString();
    }
  }
  return extension;
}

}  // namespace TarvoWebNames
