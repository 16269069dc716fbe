// The upload over the Windows internet functions: the session, the connection and the request.
#include "control/window/CMyHttpUpload.h"

#include "afx/win/afxinet.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Uploads a file as one multipart form post and hands back the server's answer or an error text.
// Connect builds the session and the connection and must return 1 before PostFile can send
// anything. The connection then serves any number of posts until Disconnect, a new Connect or the
// destructor frees it.
constexpr DWORD kConnectTimeoutMs = 5000;
constexpr DWORD kConnectBackoffMs = 1000;
constexpr DWORD kDefaultReadSize = 4096;
constexpr int kMaxErrorText = 1024;

//! The name the connection is asked for: a kept "http://www." or "https://www." loses its scheme.
CString HostOf(const CString& serverName) {
  // Find gives the position of the colon, so adding 3 skips the whole separator. A name without a
  // scheme is returned unchanged.
  const int scheme = serverName.Find(u"://");
  return scheme >= 0 ? serverName.Mid(scheme + 3) : serverName;
}

//! The answer's bytes, read until the request reports its end, in pieces of the announced length.
std::string ReadWhole(CHttpFile& file) {
  DWORD length = 0;
  CString text;
  if (file.QueryInfo(HTTP_QUERY_CONTENT_LENGTH, text)) {
    length = static_cast<DWORD>(std::max(0L, std::atol(text.ToUtf8().GetString())));
  }
  // The announced length only sizes the buffer; the loop stops when Read returns 0. A missing,
  // zero or negative length gives pieces of 4096 bytes.
  const UINT piece = length < 1 ? kDefaultReadSize : length;
  std::string bytes;
  std::string buffer(piece, '\0');
  for (UINT n; (n = file.Read(buffer.data(), piece)) > 0;) {
    bytes.append(buffer.data(), n);
  }
  return bytes;
}

// Closes and frees the request on every way out of PostFile, including early returns and
// exceptions.
struct RequestCloser {
  void operator()(CHttpFile* file) const {
    file->Close();
    delete file;
  }
};
using Request = std::unique_ptr<CHttpFile, RequestCloser>;

}  // namespace

CMyHttpUpload::~CMyHttpUpload() { Disconnect(); }

void CMyHttpUpload::Disconnect() {
  // The connection was opened from the session, so it is closed first. Both pointers are reset,
  // which makes a second call harmless.
  if (m_pConnection != nullptr) {
    m_pConnection->Close();
    delete m_pConnection;
    m_pConnection = nullptr;
  }
  if (m_pSession != nullptr) {
    m_pSession->Close();
    delete m_pSession;
    m_pSession = nullptr;
  }
}

int CMyHttpUpload::Connect() {
  // Drops an earlier session and connection, which would otherwise leak when the pointers are
  // overwritten.
  Disconnect();
  try {
    m_pSession = new CInternetSession(nullptr, 1, PRE_CONFIG_INTERNET_ACCESS, nullptr, nullptr, 0);
    m_pSession->SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, kConnectTimeoutMs);
    m_pSession->SetOption(INTERNET_OPTION_CONNECT_BACKOFF, kConnectBackoffMs);
    m_pSession->SetOption(INTERNET_OPTION_CONNECT_RETRIES, 0);
    // A timeout of 0 leaves the library's default for sending in place.
    if (m_nSendTimeOut != 0) {
      m_pSession->SetOption(INTERNET_OPTION_SEND_TIMEOUT, static_cast<DWORD>(m_nSendTimeOut));
    }
    m_pConnection = m_pSession->GetHttpConnection(HostOf(m_strServerName), m_nPort, nullptr, nullptr);
    return 1;
  } catch (CInternetException& e) {
    e.Delete();
    // The connection pointer is still null here, which is what PostFile tests. A session that was
    // already made stays until the next Disconnect.
    return 0;
  }
}

int CMyHttpUpload::PostFile(const BYTE* data, int length, CString contentType, CString localPath, CString objectPath,
                            CString fileName, CString& result, CString fieldName) {
  // On failure the method returns 0 and result holds a message for the user; on success it returns
  // 1 and result holds the answer.
  if (m_pConnection == nullptr) {
    result.Format(u"连接服务器失败,服务器名:%s,端口:%d", m_strServerName.GetString(), static_cast<int>(m_nPort));
    return 0;
  }
  // Null data or a length of 0 or less becomes an empty file part, and the form is still sent.
  const std::string_view bytes(reinterpret_cast<const char*>(data), data != nullptr && length > 0 ? length : 0);
  // The boundary is picked with the file's bytes at hand, because a multipart boundary must not
  // occur in the content it separates.
  const CString boundary = ChooseBoundary(bytes);
  const CStringA head = MakeFileHead(boundary, localPath, contentType, fileName, fieldName).ToAnsi();
  const CStringA tail = MakeFormTail(boundary).ToAnsi();
  // The size announced has to match the bytes written below, so head and tail are converted before
  // they are counted. A head of 200, a file of 1000 and a tail of 40 make 1240.
  const DWORD total = static_cast<DWORD>(head.GetLength() + bytes.size() + tail.GetLength());
  Request request;
  try {
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION;
    if (m_bSecure != 0) {
      flags |= INTERNET_FLAG_SECURE;
    }
    request.reset(
        m_pConnection->OpenRequest(CHttpConnection::HTTP_VERB_POST, objectPath, nullptr, 1, nullptr, nullptr, flags));
    request->AddRequestHeaders(MakeContentTypeHeader(boundary), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    if (!request->SendRequestEx(total, HSR_INITIATE | HSR_SYNC, 1)) {
      result.Format(u"与服务器通信失败,服务器名:%s,端口:%d", m_strServerName.GetString(), static_cast<int>(m_nPort));
      return 0;
    }
    request->Write(head.GetString(), static_cast<UINT>(head.GetLength()));
    request->Write(bytes.data(), static_cast<UINT>(bytes.size()));
    request->Write(tail.GetString(), static_cast<UINT>(tail.GetLength()));
    // SendRequestEx only opens the request with its total size. The three writes supply the body,
    // and the request must be ended before the status can be queried.
    request->EndRequest(HSR_SYNC, nullptr, 1);
    request->QueryInfoStatusCode(m_dwLastStatus);
    // Only 200 counts as success; other codes, even 201 or 204, end with the error text.
    if (m_dwLastStatus != 200) {
      result.Format(u"服务器返回一些错误信息,服务器名:%s,端口:%d,错误码:%d", m_strServerName.GetString(),
                    static_cast<int>(m_nPort), static_cast<int>(m_dwLastStatus));
      return 0;
    }
    const std::string answer = ReadWhole(*request);
    result = CString::FromAnsi(answer.data(), static_cast<int>(answer.size()));
    // An empty answer is replaced by a success text, so the caller gets something to show.
    if (result.IsEmpty()) {
      result = u"成功";
    }
    return 1;
  } catch (CInternetException& e) {
    const CString message = e.GetErrorMessage().Left(kMaxErrorText);
    result.Format(u"出现一些异常(%s),服务器名:%s,端口:%d", message.GetString(), m_strServerName.GetString(),
                  static_cast<int>(m_nPort));
    e.Delete();
    return 0;
  }
}
