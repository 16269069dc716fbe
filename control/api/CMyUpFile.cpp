// One upload request and its choice of transport.
#include "control/api/CMyUpFile.h"

#include "control/api/CMyUpFileCURL.h"
#include "control/api/KvJsonText.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoWebNames.h"
#include "control/api/TarvoWebPlatform_p.h"

#include "afx/core/afxfile.h"

#include "afx/core/afxhost.h"

#include <cstdlib>

namespace {

constexpr int kPlainHttpPort = 80;

int curlUpload(CString& reply, const CMyUpFile& request, const CString& localFile) {
  CMyUpFileCURL transport(request.BuildUrl().ToUtf8().GetString());
  transport.SetResolve(request.ResolveEntry().ToUtf8().GetString());
  transport.Add(localFile, request.CurlDataText().ToUtf8().GetString());
  int code = 0;
  const bool ok = transport.Perform(code);
  if (!ok && transport.FilePartFailed()) {
    reply.Empty();
    return 0;
  }
  reply = CString::FromUtf8(CMyUpFileCURL::ReplyText(code, transport.FirstReply()).c_str());
  if (!ok) {
    AfxOutputDebugString(reply + u"\n");
  }
  return ok ? 1 : 0;
}

bool readWholeFile(const CString& path, std::string& bytes) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary) ||
      file.GetLength() > 0x7FFFFFFFull) {
    return false;
  }
  bytes.resize(static_cast<size_t>(file.GetLength()));
  return bytes.empty() || file.Read(bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
}

int internetUpload(CString& reply, const CMyUpFile& request, const CString& localFile, bool https,
                   KvOutTimeControl* timeOut) {
  std::string bytes;
  if (!readWholeFile(localFile, bytes)) {
    reply = u"读取文件数据异常，可能内存不够";
    return 0;
  }
  return TarvoWebPlatform::PostFile(request, bytes, localFile, https, timeOut, reply) ? 1 : 0;
}

}  // namespace

CMyUpFile::~CMyUpFile() = default;

CString CMyUpFile::BuildUrl() const {
  CString url;
  const int port = m_port.IsEmpty() ? kPlainHttpPort : std::atoi(m_port.ToUtf8().GetString());
  if (!m_port.IsEmpty() && port != kPlainHttpPort) {
    url.Format(u"%s:%d%s", m_server.GetString(), port, m_page.GetString());
  } else {
    url.Format(u"%s%s", m_server.GetString(), m_page.GetString());
  }
  return url;
}

CString CMyUpFile::ResolveEntry() const {
  const CString url = BuildUrl();
  const CString host = TarvoWebNames::HostPartOf(url);
  if (m_hostAddress.IsEmpty() || host.IsEmpty()) {
    return CString();
  }
  int port = url.Left(5).CompareNoCase(u"https") == 0 ? 443 : kPlainHttpPort;
  // A port written after the host, before the path.
  CString authority = url.Mid(url.Find(u"://") >= 0 ? url.Find(u"://") + 3 : 0);
  if (const int path = authority.FindOneOf(u"/?#"); path >= 0) {
    authority = authority.Left(path);
  }
  if (const int colon = authority.ReverseFind(u':'); colon >= 0 && authority.Find(u']', colon) < 0) {
    const int given = std::atoi(authority.Mid(colon + 1).ToUtf8().GetString());
    port = given > 0 && given < 65536 ? given : port;
  }
  CString entry;
  entry.Format(u"%s:%d:%s", host.GetString(), port, m_hostAddress.GetString());
  return entry;
}

CString CMyUpFile::CurlDataText() const {
  CString text;
  text.Format(u"{\"component\":\"%s\",\"tag\":\"%s\"}", KvJsonText::Escaped(m_fieldLabel).GetString(),
              KvJsonText::Escaped(m_fileLabel).GetString());
  return text;
}

bool CMyUpFile::UsesCurl(const CString& server) {
  return server.Left(5).CompareNoCase(u"https") == 0 || Tarvo52::Data().m_useCurl;
}

int CMyUpFile::Upload(CString& reply, const CMyUpFile& request, const CString& localFile, bool https,
                      KvOutTimeControl* timeOut) {
  if (request.m_server.IsEmpty()) {
    reply = u"服务器名为空";
    return 0;
  }
  if (UsesCurl(request.m_server)) {
    return curlUpload(reply, request, localFile);
  }
  return internetUpload(reply, request, localFile, https, timeOut);
}
