// Internet classes: thin WinINet wrappers that throw on failure, or the same classes over a scripted
// transport that sees each request whole (verb, object, headers, body) and answers it.
#include "afx/win/afxinet.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxcrt.h"
#include "afx/core/afxstate.h"

#include <algorithm>
#include <atomic>
#include <cstring>

IMPLEMENT_DYNAMIC(CInternetException, CException)
IMPLEMENT_DYNAMIC(CInternetSession, CObject)
IMPLEMENT_DYNAMIC(CInternetConnection, CObject)
IMPLEMENT_DYNAMIC(CHttpConnection, CInternetConnection)
IMPLEMENT_DYNAMIC(CFtpConnection, CInternetConnection)
IMPLEMENT_DYNAMIC(CHttpFile, CObject)

namespace {

std::atomic<IInternetTransport*> g_transport{nullptr};

const wchar_t* W(PCXSTR s) { return s ? afx::W(s) : nullptr; }

// The value of header `name` (ignoring case) in CR LF separated "Name: value" lines.
bool HeaderValue(const CString& headers, PCXSTR name, CString& value) {
  const CString want(name);
  int pos = 0;
  while (pos < headers.GetLength()) {
    int end = headers.Find(u"\r\n", pos);
    if (end < 0) end = headers.GetLength();
    const CString line = headers.Mid(pos, end - pos);
    const int colon = line.Find(u':');
    if (colon > 0 && line.Left(colon).Trim().CompareNoCase(want) == 0) {
      value = line.Mid(colon + 1).Trim();
      return true;
    }
    pos = end + 2;
  }
  return false;
}

PCXSTR HeaderNameOf(DWORD level) {
  switch (level & 0xFFFF) {
    case HTTP_QUERY_CONTENT_LENGTH:
      return u"Content-Length";
    case HTTP_QUERY_CONTENT_TYPE:
      return u"Content-Type";
    case HTTP_QUERY_LOCATION:
      return u"Location";
    case HTTP_QUERY_LAST_MODIFIED:
      return u"Last-Modified";
    case HTTP_QUERY_CONTENT_DISPOSITION:
      return u"Content-Disposition";
    default:
      return nullptr;
  }
}

}  // namespace

// --- Exceptions and the seam.

CInternetException::CInternetException(DWORD error, DWORD_PTR context) : m_dwError(error), m_dwContext(context) {}
CInternetException::~CInternetException() = default;

CString CInternetException::GetErrorMessage() const {
  wchar_t* text = nullptr;
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD n = 0;
  if (m_dwError >= INTERNET_ERROR_BASE && m_dwError <= INTERNET_ERROR_LAST) {
    n = ::FormatMessageW(flags | FORMAT_MESSAGE_FROM_HMODULE, ::GetModuleHandleW(L"wininet.dll"), m_dwError, 0,
                         reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  }
  if (n == 0) {
    n = ::FormatMessageW(flags, nullptr, m_dwError, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  }
  CString message;
  if (n != 0 && text != nullptr) {
    message = CString(afx::U(text));
    message.TrimRight();
  } else {
    message.Format(u"Internet error %u", static_cast<unsigned>(m_dwError));
  }
  if (text != nullptr) ::LocalFree(text);
  return message;
}

void AfxThrowInternetException(DWORD_PTR context, DWORD error) {
  throw CInternetException(error != 0 ? error : ::GetLastError(), context);
}

IInternetTransport::~IInternetTransport() = default;

IInternetTransport* AfxSetInternetTransport(IInternetTransport* transport) { return g_transport.exchange(transport); }

// --- CInternetSession.

CInternetSession::CInternetSession(PCXSTR agent, DWORD_PTR context, DWORD access, PCXSTR proxy, PCXSTR bypass,
                                   DWORD flags)
    : m_dwContext(context), m_transport(g_transport.load()) {
  m_strAgent = agent ? CString(agent) : CString(AfxGetAppName());
  if (m_transport != nullptr) return;
  m_hSession = ::InternetOpenW(W(m_strAgent.GetString()), access, W(proxy), W(bypass), flags);
  if (m_hSession == nullptr) AfxThrowInternetException(context);
}

CInternetSession::~CInternetSession() { Close(); }

void CInternetSession::Close() {
  if (m_hSession != nullptr) ::InternetCloseHandle(m_hSession);
  m_hSession = nullptr;
}

BOOL CInternetSession::SetOption(DWORD option, DWORD value, DWORD) {
  if (m_transport != nullptr) {
    m_options[option] = value;
    return TRUE;
  }
  return ::InternetSetOptionW(m_hSession, option, &value, sizeof(value));
}

BOOL CInternetSession::QueryOption(DWORD option, DWORD& value) const {
  if (m_transport != nullptr) {
    auto it = m_options.find(option);
    if (it == m_options.end()) return FALSE;
    value = it->second;
    return TRUE;
  }
  DWORD size = sizeof(value);
  return ::InternetQueryOptionW(m_hSession, option, &value, &size);
}

CHttpConnection* CInternetSession::GetHttpConnection(PCXSTR server, INTERNET_PORT port, PCXSTR user, PCXSTR password) {
  return new CHttpConnection(this, server, port, user, password, m_dwContext);
}

CFtpConnection* CInternetSession::GetFtpConnection(PCXSTR server, PCXSTR user, PCXSTR password, INTERNET_PORT port,
                                                   BOOL passive) {
  return new CFtpConnection(this, server, user, password, m_dwContext, port, passive);
}

// --- Connections.

CInternetConnection::CInternetConnection(CInternetSession* session, PCXSTR server, INTERNET_PORT port,
                                         DWORD_PTR context)
    : m_pSession(session), m_strServerName(server), m_nPort(port), m_dwContext(context) {}

CInternetConnection::~CInternetConnection() { Close(); }

void CInternetConnection::Close() {
  if (m_hConnection != nullptr) ::InternetCloseHandle(m_hConnection);
  m_hConnection = nullptr;
}

void CInternetConnection::Connect(PCXSTR user, PCXSTR password, DWORD service, DWORD flags) {
  if (m_pSession == nullptr || m_pSession->Transport() != nullptr) return;
  m_hConnection = ::InternetConnectW(*m_pSession, W(m_strServerName.GetString()), m_nPort, W(user), W(password),
                                     service, flags, m_dwContext);
  if (m_hConnection == nullptr) AfxThrowInternetException(m_dwContext);
}

CHttpConnection::CHttpConnection(CInternetSession* session, PCXSTR server, INTERNET_PORT port, PCXSTR user,
                                 PCXSTR password, DWORD_PTR context)
    : CInternetConnection(session, server, port ? port : INTERNET_DEFAULT_HTTP_PORT, context) {
  Connect(user, password, INTERNET_SERVICE_HTTP, 0);
}

CHttpConnection::~CHttpConnection() = default;

CHttpFile* CHttpConnection::OpenRequest(PCXSTR verb, PCXSTR object, PCXSTR referer, DWORD_PTR context,
                                        PCXSTR* acceptTypes, PCXSTR version, DWORD flags) {
  AfxInternetRequest request;
  request.verb = verb ? CString(verb) : CString(u"GET");
  request.server = m_strServerName;
  request.port = m_nPort;
  request.object = object ? CString(object) : CString(u"/");
  request.flags = flags;
  HINTERNET file = nullptr;
  if (m_pSession == nullptr || m_pSession->Transport() == nullptr) {
    file = ::HttpOpenRequestW(m_hConnection, W(request.verb.GetString()), W(request.object.GetString()), W(version),
                              W(referer), reinterpret_cast<const wchar_t**>(acceptTypes), flags, context);
    if (file == nullptr) AfxThrowInternetException(context);
  }
  return new CHttpFile(this, file, request, context);
}

CHttpFile* CHttpConnection::OpenRequest(int verb, PCXSTR object, PCXSTR referer, DWORD_PTR context, PCXSTR* acceptTypes,
                                        PCXSTR version, DWORD flags) {
  static const PCXSTR kVerbs[] = {u"POST", u"GET", u"HEAD", u"PUT"};
  const PCXSTR name = verb >= 0 && verb < 4 ? kVerbs[verb] : u"GET";
  return OpenRequest(name, object, referer, context, acceptTypes, version, flags);
}

CFtpConnection::CFtpConnection(CInternetSession* session, PCXSTR server, PCXSTR user, PCXSTR password,
                               DWORD_PTR context, INTERNET_PORT port, BOOL passive)
    : CInternetConnection(session, server, port ? port : INTERNET_DEFAULT_FTP_PORT, context), m_bPassive(passive) {
  Connect(user, password, INTERNET_SERVICE_FTP, passive ? INTERNET_FLAG_PASSIVE : 0);
}

CFtpConnection::~CFtpConnection() = default;

BOOL CFtpConnection::GetFile(PCXSTR remote, PCXSTR local, BOOL failIfExists, DWORD attributes, DWORD flags,
                             DWORD_PTR context) {
  IInternetTransport* transport = m_pSession ? m_pSession->Transport() : nullptr;
  if (transport == nullptr) {
    return ::FtpGetFileW(m_hConnection, W(remote), W(local), failIfExists, attributes, flags, context);
  }
  AfxInternetRequest request;
  request.verb = u"RETR";
  request.server = m_strServerName;
  request.port = m_nPort;
  request.object = CString(remote);
  request.flags = flags | (m_bPassive ? INTERNET_FLAG_PASSIVE : 0);
  const AfxInternetResponse response = transport->Send(request);
  if (response.error != 0) {
    ::SetLastError(response.error);
    return FALSE;
  }
  HANDLE h = ::CreateFileW(W(local), GENERIC_WRITE, 0, nullptr, failIfExists ? CREATE_NEW : CREATE_ALWAYS, attributes,
                           nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  DWORD written = 0;
  const BOOL ok = ::WriteFile(h, response.body.data(), static_cast<DWORD>(response.body.size()), &written, nullptr) &&
                  written == response.body.size();
  ::CloseHandle(h);
  return ok;
}

// --- CHttpFile.

CHttpFile::CHttpFile(CHttpConnection* connection, HINTERNET file, AfxInternetRequest request, DWORD_PTR context)
    : m_pConnection(connection), m_hFile(file), m_dwContext(context), m_request(std::move(request)) {}

CHttpFile::~CHttpFile() { Close(); }

void CHttpFile::Close() {
  if (m_hFile != nullptr) ::InternetCloseHandle(m_hFile);
  m_hFile = nullptr;
}

BOOL CHttpFile::AddRequestHeaders(PCXSTR headers, DWORD flags, int length) {
  if (headers == nullptr) return FALSE;
  const CString text = length < 0 ? CString(headers) : CString(headers, length);
  if (m_hFile != nullptr) {
    return ::HttpAddRequestHeadersW(m_hFile, W(text.GetString()), static_cast<DWORD>(text.GetLength()), flags);
  }
  m_request.headers += text;
  if (text.Right(2) != u"\r\n") m_request.headers += u"\r\n";
  return TRUE;
}

void CHttpFile::Deliver() {
  IInternetTransport* transport = m_pConnection->GetSession()->Transport();
  m_response = transport->Send(m_request);
  m_sent = true;
  m_readPos = 0;
  if (m_response.error != 0) throw CInternetException(m_response.error, m_dwContext);
}

BOOL CHttpFile::SendRequest(PCXSTR headers, DWORD headersLength, const void* data, DWORD dataLength) {
  if (m_hFile != nullptr) {
    const DWORD length = headers ? (headersLength ? headersLength : static_cast<DWORD>(-1L)) : 0;
    if (!::HttpSendRequestW(m_hFile, W(headers), length, const_cast<void*>(data), dataLength)) {
      AfxThrowInternetException(m_dwContext);
    }
    return TRUE;
  }
  if (headers != nullptr) AddRequestHeaders(headers, HTTP_ADDREQ_FLAG_ADD, headersLength ? int(headersLength) : -1);
  if (data != nullptr) m_request.body.assign(static_cast<const char*>(data), dataLength);
  Deliver();
  return TRUE;
}

BOOL CHttpFile::SendRequestEx(DWORD totalLength, DWORD flags, DWORD_PTR context) {
  if (m_hFile != nullptr) {
    INTERNET_BUFFERSW buffers{};
    buffers.dwStructSize = sizeof(buffers);
    buffers.dwBufferTotal = totalLength;
    if (!::HttpSendRequestExW(m_hFile, &buffers, nullptr, flags, context)) AfxThrowInternetException(m_dwContext);
    return TRUE;
  }
  m_request.body.clear();
  m_request.body.reserve(totalLength);
  return TRUE;
}

void CHttpFile::Write(const void* data, UINT count) {
  if (count == 0) return;
  if (m_hFile != nullptr) {
    DWORD written = 0;
    if (!::InternetWriteFile(m_hFile, data, count, &written) || written != count) {
      AfxThrowInternetException(m_dwContext);
    }
    return;
  }
  m_request.body.append(static_cast<const char*>(data), count);
}

BOOL CHttpFile::EndRequest(DWORD flags, LPINTERNET_BUFFERSW buffers, DWORD_PTR context) {
  if (m_hFile != nullptr) {
    if (!::HttpEndRequestW(m_hFile, buffers, flags, context)) AfxThrowInternetException(m_dwContext);
    return TRUE;
  }
  Deliver();
  return TRUE;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& status) const {
  if (m_hFile != nullptr) {
    DWORD size = sizeof(status);
    return ::HttpQueryInfoW(m_hFile, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
  }
  if (!m_sent) return FALSE;
  status = m_response.status;
  return TRUE;
}

BOOL CHttpFile::QueryInfo(DWORD level, CString& value) const {
  value.Empty();
  if (m_hFile != nullptr) {
    DWORD size = 0;
    ::HttpQueryInfoW(m_hFile, level, nullptr, &size, nullptr);
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return FALSE;
    const int chars = static_cast<int>(size / sizeof(wchar_t));
    PXSTR buf = value.GetBufferSetLength(chars);
    const BOOL ok = ::HttpQueryInfoW(m_hFile, level, buf, &size, nullptr);
    value.ReleaseBuffer(ok ? static_cast<int>(size / sizeof(wchar_t)) : 0);
    return ok;
  }
  const PCXSTR name = HeaderNameOf(level);
  return m_sent && name != nullptr && HeaderValue(m_response.headers, name, value);
}

BOOL CHttpFile::QueryInfo(DWORD level, DWORD& value) const {
  if (m_hFile != nullptr) {
    DWORD size = sizeof(value);
    return ::HttpQueryInfoW(m_hFile, level | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr);
  }
  CString text;
  if (!QueryInfo(level, text)) return FALSE;
  PCXSTR end = nullptr;
  value = afx::wcstoul(text.GetString(), &end, 10);
  return end != text.GetString();
}

UINT CHttpFile::Read(void* buffer, UINT count) {
  if (count == 0) return 0;
  if (m_hFile != nullptr) {
    DWORD got = 0;
    if (!::InternetReadFile(m_hFile, buffer, count, &got)) AfxThrowInternetException(m_dwContext);
    return got;
  }
  const size_t left = m_response.body.size() - std::min(m_readPos, m_response.body.size());
  const size_t n = std::min<size_t>(left, count);
  std::memcpy(buffer, m_response.body.data() + m_readPos, n);
  m_readPos += n;
  return static_cast<UINT>(n);
}

ULONGLONG CHttpFile::GetLength() const {
  if (m_hFile != nullptr) {
    DWORD available = 0;
    if (!::InternetQueryDataAvailable(m_hFile, &available, 0, 0)) return 0;
    return available;
  }
  return m_response.body.size() - std::min(m_readPos, m_response.body.size());
}
