// AfxParseURL: a small parser of the URL forms the internet classes connect to.
#include "afx/core/afxurl.h"

#include <string_view>

namespace {

// Tests ASCII ranges only, so the answer does not depend on the locale and accented or full-width
// letters are refused.
bool IsAsciiAlpha(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ).
bool IsSchemeText(std::u16string_view s) {
  // The empty test must come before s[0]; it also makes "://host" fail for want of a scheme.
  if (s.empty() || !IsAsciiAlpha(s[0])) return false;
  for (char16_t c : s) {
    if (!IsAsciiAlpha(c) && !IsDigit(c) && c != u'+' && c != u'-' && c != u'.') return false;
  }
  return true;
}

// Folds only A to Z, enough for the ASCII literals it is compared with: "HTTPS" matches u"https".
bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

struct Scheme {
  DWORD service;
  INTERNET_PORT port;
};

Scheme SchemeOf(std::u16string_view name) {
  if (EqualsNoCase(name, u"http")) return {AFX_INET_SERVICE_HTTP, AFX_INET_DEFAULT_HTTP_PORT};
  if (EqualsNoCase(name, u"https")) return {AFX_INET_SERVICE_HTTPS, AFX_INET_DEFAULT_HTTPS_PORT};
  if (EqualsNoCase(name, u"ftp")) return {AFX_INET_SERVICE_FTP, AFX_INET_DEFAULT_FTP_PORT};
  // An unknown scheme is not an error: parsing goes on, and port 0 stays unless the URL names one.
  return {AFX_INET_SERVICE_UNK, 0};
}

// Decimal 1..65535; false for anything else (empty, signs, other characters, overflow).
bool ParsePort(std::u16string_view text, INTERNET_PORT& port) {
  // Five digits give at most 99999, so the sum below cannot overflow. Leading zeros count too:
  // "00080" is 80, "000080" is refused.
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (char16_t c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - u'0');
  }
  if (value == 0 || value > 65535) return false;
  // Written only on success, so a caller can preload its default.
  port = static_cast<INTERNET_PORT>(value);
  return true;
}

bool HasForbiddenServerChar(std::u16string_view s) {
  for (char16_t c : s) {
    if (c <= u' ' || c == 0x7F || c == u'\\') return true;
  }
  return false;
}

// Host and port of an authority (the user information already removed).
bool SplitHostPort(std::u16string_view authority, std::u16string_view& host, std::u16string_view& portText) {
  // Brackets come first because the colons inside an IPv6 address are not port separators:
  // "[::1]:8080" gives host "[::1]" and portText "8080".
  if (!authority.empty() && authority[0] == u'[') {
    const size_t close = authority.find(u']');
    if (close == std::u16string_view::npos) return false;
    host = authority.substr(0, close + 1);
    std::u16string_view rest = authority.substr(close + 1);
    if (rest.empty()) return true;
    if (rest[0] != u':') return false;
    portText = rest.substr(1);
    return true;
  }
  const size_t colon = authority.rfind(u':');
  // Without a colon, colon is npos and substr takes the whole authority.
  host = authority.substr(0, colon);
  if (colon != std::u16string_view::npos) portText = authority.substr(colon + 1);
  return true;
}

bool Parse(std::u16string_view url, DWORD& service, CString& server, CString& object, INTERNET_PORT& port) {
  const size_t mark = url.find(u"://");
  if (mark == std::u16string_view::npos || !IsSchemeText(url.substr(0, mark))) return false;
  const Scheme scheme = SchemeOf(url.substr(0, mark));
  std::u16string_view rest = url.substr(mark + 3);
  const size_t pathStart = rest.find_first_of(u"/?#");
  std::u16string_view authority = rest.substr(0, pathStart);
  std::u16string_view path = pathStart == std::u16string_view::npos ? std::u16string_view() : rest.substr(pathStart);
  // The last '@' ends the user information, so "u:p@x@host" still gives "host".
  if (const size_t at = authority.rfind(u'@'); at != std::u16string_view::npos) authority = authority.substr(at + 1);
  std::u16string_view host, portText;
  if (!SplitHostPort(authority, host, portText)) return false;
  if (host.empty() || HasForbiddenServerChar(host)) return false;
  INTERNET_PORT p = scheme.port;
  if (!portText.empty() && !ParsePort(portText, p)) return false;
  // "host:" with nothing after the colon keeps the default port.
  service = scheme.service;
  server = CString(host);
  object = (path.empty() || path[0] != u'/') ? CString(u"/") + CString(path) : CString(path);
  port = p;
  return true;
}

}  // namespace

BOOL AfxParseURL(PCXSTR url, DWORD& service, CString& server, CString& object, INTERNET_PORT& port) {
  service = AFX_INET_SERVICE_UNK;
  server.Empty();
  object.Empty();
  port = 0;
  if (url == nullptr || *url == 0) return FALSE;
  // Parse fills locals that are copied out only after it succeeds, so a failure leaves the reset
  // values above.
  DWORD s = 0;
  CString host, obj;
  INTERNET_PORT p = 0;
  if (!Parse(std::u16string_view(url), s, host, obj, p)) return FALSE;
  service = s;
  server = host;
  object = obj;
  port = p;
  return TRUE;
}
