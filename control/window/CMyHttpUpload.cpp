// The upload's server name and port, and the text of its form.
#include "control/window/CMyHttpUpload.h"

#include "base/KvTextHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace {

// Builds the text parts of a multipart upload form and works out which server and port to connect
// to. SetServer reduces a URL to a host, takes a port from its tail and calls Connect when the
// target changed. ChooseBoundary picks a separator for the data, and that same string has to go
// into MakeContentTypeHeader, MakeFileHead and MakeFormTail, because a receiver splits the form by
// it.
constexpr std::size_t kBoundaryPrefix = 27;  // hyphens before the hexadecimal digits
constexpr std::size_t kBoundaryDigits = 12;

//! The URL without every `scheme`; a leading "<scheme>www." is set aside in `kept`.
CString WithoutScheme(CString url, const char16_t* scheme, CString& kept) {
  const CString www = CString(scheme) + u"www.";
  if (url.Left(www.GetLength()) == www) {
    kept = www;
    url = url.Mid(www.GetLength());
  }
  url.Replace(scheme, u"");
  return url;
}

//! Splits a ":<number>" ending off `host` into `port` when no port was given.
void TakePort(CString& host, std::uint16_t& port) {
  // The last colon counts. With port 0, "files.example:8080" becomes "files.example" and 8080; a
  // tail that is not a number leaves both arguments as they were.
  const int colon = host.ReverseFind(u':');
  if (colon < 0 || port != 0) {
    return;
  }
  const CString digits = host.Mid(colon + 1);
  if (!KvT::IsNumerical(digits)) {
    return;
  }
  port = static_cast<std::uint16_t>(std::atol(digits.ToUtf8().GetString()));
  host = host.Left(colon);
}

}  // namespace

CMyHttpUpload::CMyHttpUpload(int sendTimeOut) : m_nSendTimeOut(sendTimeOut) {}

int CMyHttpUpload::SetServer(std::uint16_t port, CString url, int secure) {
  const bool https = url.Left(5).MakeLower() == CString(u"https");
  CString kept;
  // Lower-casing comes first because the scheme is matched in lower case and the stored name is
  // later compared letter by letter.
  CString host = WithoutScheme(url.MakeLower(), https ? u"https://" : u"http://", kept);
  TakePort(host, port);
  host = kept + host;
  if (host == m_strServerName && port == m_nPort) {
    return 1;
  }
  m_strServerName = host;
  // An "https" URL overrides the caller's `secure`; with other URLs the caller's value is stored
  // as given.
  m_bSecure = https ? 1 : secure;
  m_nPort = port;
  return Connect();
}

CString CMyHttpUpload::MakeContentTypeHeader(const CString& boundary) {
  CString header;
  header.Format(u"Content-Type: multipart/form-data; boundary=%s\r\n", boundary.GetString());
  return header;
}

CString CMyHttpUpload::QuoteName(const CString& name) {
  CString quoted;
  for (int i = 0; i < name.GetLength(); ++i) {
    const char16_t c = name[i];
    switch (c) {
      case u'"':
        quoted += u"%22";
        break;
      case u'\r':
        quoted += u"%0D";
        break;
      case u'\n':
        quoted += u"%0A";
        break;
      default:
        quoted += c;
    }
  }
  return quoted;
}

CString CMyHttpUpload::MakeFileHead(const CString& boundary, const CString& localPath, const CString& contentType,
                                    CString fileName, CString fieldName) {
  if (fileName.IsEmpty()) {
    fileName = localPath;
  }
  if (fieldName.IsEmpty()) {
    fieldName = u"file";
  }
  CString head;
  // The empty line at the end closes the part's headers, so the file's bytes must follow directly.
  head.Format(
      u"--%s\r\nContent-Disposition: form-data; name=\"%s\"; filename=\"%s\"\r\n"
      u"Content-Type: %s\r\nContent-Transfer-Encoding: binary\r\n\r\n",
      boundary.GetString(), QuoteName(fieldName).GetString(), QuoteName(fileName).GetString(),
      QuoteName(contentType).GetString());
  return head;
}

CString CMyHttpUpload::MakeFormTail(const CString& boundary) {
  CString tail;
  // The leading CR LF belongs to the separator, not to the file. The final "--" after the boundary
  // marks the end of the form.
  tail.Format(u"\r\n--%s\r\nContent-Disposition: form-data; name=\"submitted\"\r\n\r\n%s\r\n--%s--\r\n",
              boundary.GetString(), kSubmittedValue, boundary.GetString());
  return tail;
}

CString CMyHttpUpload::ChooseBoundary(std::string_view data) {
  const std::string_view base(kBoundary);
  const std::string_view hyphens = base.substr(0, kBoundaryPrefix);
  // The digits that follow every run of the boundary's hyphens in the data: no candidate may be one.
  std::unordered_set<std::string_view> taken;
  // The search moves on by one character, so every position within a longer run of hyphens is
  // tested too. Digits cut short by the end of the data cannot equal a 12-digit candidate.
  for (std::size_t at = data.find(hyphens); at != std::string_view::npos; at = data.find(hyphens, at + 1)) {
    taken.insert(data.substr(at + kBoundaryPrefix, kBoundaryDigits));
  }
  unsigned long long digits = std::strtoull(std::string(base.substr(kBoundaryPrefix)).c_str(), nullptr, 16);
  for (;; ++digits) {
    char candidate[kBoundaryDigits + 1];
    // Counting goes from 7d6bb34502ce to 7d6bb34502cf, then 7d6bb34502d0. The mask keeps 48 bits,
    // exactly the 12 digits the buffer holds.
    std::snprintf(candidate, sizeof(candidate), "%012llx", digits & 0xFFFFFFFFFFFFull);
    if (taken.count(std::string_view(candidate, kBoundaryDigits)) == 0) {
      return CString::FromUtf8((std::string(hyphens) + candidate).c_str());
    }
  }
}
