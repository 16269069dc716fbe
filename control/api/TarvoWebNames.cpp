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

CString HostPartOf(const CString& address) {
  CString host = address;
  host.Trim();
  host.MakeLower();
  if (const int scheme = host.Find(u"://"); scheme >= 0) {
    host = host.Mid(scheme + 3);
  }
  for (const XCHAR stop : {u'/', u'\\', u'?', u'#'}) {
    if (const int at = host.Find(stop); at >= 0) {
      host = host.Left(at);
    }
  }
  host = host.Mid(host.ReverseFind(u'@') + 1);
  if (host.Left(1) == u"[") {
    const int close = host.Find(u']');
    return close < 0 ? CString() : host.Mid(1, close - 1);
  }
  if (const int port = host.Find(u':'); port >= 0) {
    host = host.Left(port);
  }
  return host;
}

}  // namespace TarvoWebNames
