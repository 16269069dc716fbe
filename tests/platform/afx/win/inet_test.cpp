// Internet classes under Wine: URL splitting beside the system's cracker, requests through the scripted
// transport seen whole, and real requests (GET 200 and 404, a multipart POST, a refused connection)
// against a loopback server that the test starts and stops.
#include "afx/win/afxinet.h"

#include "afx/core/afxmultipart.h"

#include "afx/test/win/InternetScript.h"
#include "afx/test/win/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Utf8(const CString& s) { return CStringA(s.ToUtf8()).GetString(); }

// The system's split of a URL, in AfxParseURL's terms.
bool Crack(PCXSTR url, DWORD& service, CString& server, CString& object, INTERNET_PORT& port) {
  wchar_t host[256] = {}, path[1024] = {}, extra[1024] = {};
  URL_COMPONENTSW uc{};
  uc.dwStructSize = sizeof(uc);
  uc.lpszHostName = host;
  uc.dwHostNameLength = 256;
  uc.lpszUrlPath = path;
  uc.dwUrlPathLength = 1024;
  uc.lpszExtraInfo = extra;
  uc.dwExtraInfoLength = 1024;
  if (!::InternetCrackUrlW(afx::W(url), 0, 0, &uc)) return false;
  service = uc.nScheme == INTERNET_SCHEME_HTTP    ? AFX_INET_SERVICE_HTTP
            : uc.nScheme == INTERNET_SCHEME_HTTPS ? AFX_INET_SERVICE_HTTPS
            : uc.nScheme == INTERNET_SCHEME_FTP   ? AFX_INET_SERVICE_FTP
                                                  : AFX_INET_SERVICE_UNK;
  server = CString(afx::U(host));
  object = CString(afx::U(path)) + CString(afx::U(extra));
  if (object.IsEmpty() || object[0] != u'/') object = CString(u"/") + object;
  port = uc.nPort;
  return true;
}

TEST(Internet, ParseUrlAgreesWithTheSystemCracker) {
  const PCXSTR urls[] = {u"http://www.example.com/dl/file.zip",
                         u"HTTP://Server7:8080",
                         u"https://secure.example.com/up?x=1&y=2",
                         u"https://127.0.0.1:8443/a/b",
                         u"ftp://user:secret@ftp.example.com/pub/x.dwg",
                         u"ftp://ftp.example.com:2121/",
                         u"http://host/a%20b/c.dwg?k=v"};
  for (PCXSTR url : urls) {
    SCOPED_TRACE(Utf8(url));
    DWORD s1 = 0, s2 = 0;
    CString server1, server2, object1, object2;
    INTERNET_PORT p1 = 0, p2 = 0;
    ASSERT_TRUE(AfxParseURL(url, s1, server1, object1, p1));
    ASSERT_TRUE(Crack(url, s2, server2, object2, p2));
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(server1, server2);
    EXPECT_EQ(object1, object2);
    EXPECT_EQ(p1, p2);
  }
}

constexpr char kBoundary[] = "---------------------------7d6bb34502ce";

// A form as an upload builds it: a file part and a text part.
std::string UploadForm(const std::string& data) {
  afx::MultipartForm form(kBoundary);
  form.AddFile("file", "plan.dwg", "application/octet-stream", data);
  form.AddField("submitted", "kv");
  return form.Finish();
}

// Posts `body` in three writes as the upload does; the status and the answer read in small pieces.
DWORD Post(CHttpConnection& connection, const std::string& body, std::string& answer) {
  CHttpFile* file =
      connection.OpenRequest(CHttpConnection::HTTP_VERB_POST, u"/upload", nullptr, 1, nullptr, nullptr,
                             INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_KEEP_CONNECTION);
  const CString header = CString::FromUtf8(afx::MultipartForm(kBoundary).ContentTypeHeader().c_str());
  file->AddRequestHeaders(header, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
  file->SendRequestEx(static_cast<DWORD>(body.size()), HSR_INITIATE | HSR_SYNC);
  const size_t third = body.size() / 3;
  file->Write(body.data(), static_cast<UINT>(third));
  file->Write(body.data() + third, static_cast<UINT>(third));
  file->Write(body.data() + 2 * third, static_cast<UINT>(body.size() - 2 * third));
  file->EndRequest(HSR_SYNC);
  DWORD status = 0;
  EXPECT_TRUE(file->QueryInfoStatusCode(status));
  char buf[5];
  for (UINT n; (n = file->Read(buf, sizeof(buf))) > 0;) answer.append(buf, n);
  file->Close();
  delete file;
  return status;
}

TEST(Internet, ScriptedTransportSeesTheMultipartPostByteExact) {
  afx::test::InternetScript script;
  AfxInternetResponse ok;
  ok.headers = u"Content-Length: 9\r\nContent-Type: text/plain\r\n";
  ok.body = "stored 42";
  script.answer(u"POST", u"/upload", ok);
  const std::string data("\x00\xFF\r\n--x", 7);
  const std::string body = UploadForm(data);

  CInternetSession session(u"Tarvo Session");
  EXPECT_TRUE(session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, 5000));
  DWORD timeout = 0;
  EXPECT_TRUE(session.QueryOption(INTERNET_OPTION_CONNECT_TIMEOUT, timeout));
  EXPECT_EQ(timeout, 5000u);
  CHttpConnection* connection = session.GetHttpConnection(u"upload.example.com", 8080);
  std::string answer;
  EXPECT_EQ(Post(*connection, body, answer), 200u);
  EXPECT_EQ(answer, "stored 42");
  delete connection;

  ASSERT_EQ(script.requests().size(), 1u);
  const AfxInternetRequest& sent = script.requests()[0];
  EXPECT_EQ(sent.verb, CString(u"POST"));
  EXPECT_EQ(sent.server, CString(u"upload.example.com"));
  EXPECT_EQ(sent.port, 8080);
  EXPECT_EQ(sent.object, CString(u"/upload"));
  EXPECT_EQ(sent.headers,
            CString(u"Content-Type: multipart/form-data; boundary=") + CString::FromUtf8(kBoundary) + u"\r\n");
  EXPECT_NE(sent.flags & INTERNET_FLAG_RELOAD, 0u);
  EXPECT_EQ(sent.body, body);
}

TEST(Internet, ScriptedFailureThrowsAndHeadersAreQueried) {
  afx::test::InternetScript script;
  AfxInternetResponse refused;
  refused.error = ERROR_INTERNET_CANNOT_CONNECT;
  script.answer(u"GET", u"/down", refused);
  AfxInternetResponse chunked;  // no Content-Length
  chunked.body = "abc";
  script.answer(u"GET", u"/plain", chunked);
  CInternetSession session;
  CHttpConnection* connection = session.GetHttpConnection(u"h");
  EXPECT_EQ(connection->GetPort(), INTERNET_DEFAULT_HTTP_PORT);
  CHttpFile* file = connection->OpenRequest(u"GET", u"/down");
  try {
    file->SendRequest();
    ADD_FAILURE() << "no exception";
  } catch (CInternetException& e) {
    EXPECT_EQ(e.m_dwError, static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
    EXPECT_FALSE(e.GetErrorMessage().IsEmpty());
  }
  delete file;
  file = connection->OpenRequest(u"GET", u"/plain");
  file->SendRequest();
  CString length;
  EXPECT_FALSE(file->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, length));
  EXPECT_EQ(file->GetLength(), 3u);
  delete file;
  delete connection;
}

TEST(Internet, ScriptedFtpDownloadWritesTheLocalFile) {
  afx::test::InternetScript script;
  AfxInternetResponse file;
  file.body = std::string("AC1032\0\x01", 8);
  script.answer(u"RETR", u"/pub/plan.dwg", file);
  wchar_t dir[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, dir);
  const CString local = CString(afx::U(dir)) + u"kvftp_plan.dwg";
  ::DeleteFileW(afx::W(local.GetString()));
  CInternetSession session;
  CFtpConnection* ftp = session.GetFtpConnection(u"ftp.example.com", u"anonymous", u"", 0, TRUE);
  EXPECT_EQ(ftp->GetPort(), INTERNET_DEFAULT_FTP_PORT);
  EXPECT_TRUE(ftp->GetFile(u"/pub/plan.dwg", local));
  EXPECT_FALSE(ftp->GetFile(u"/pub/plan.dwg", local, TRUE)) << "the file exists";
  delete ftp;
  HANDLE h = ::CreateFileW(afx::W(local.GetString()), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buf[16] = {};
  DWORD got = 0;
  ::ReadFile(h, buf, sizeof(buf), &got, nullptr);
  ::CloseHandle(h);
  ::DeleteFileW(afx::W(local.GetString()));
  EXPECT_EQ(std::string(buf, got), file.body);
  ASSERT_EQ(script.requests().size(), 2u);
  EXPECT_NE(script.requests()[0].flags & INTERNET_FLAG_PASSIVE, 0u);
  EXPECT_EQ(script.requests()[0].server, CString(u"ftp.example.com"));
}

// --- Against a real server on the loopback address.

struct Loopback {
  afx::test::LoopbackHttpServer server;
  CInternetSession session{u"Tarvo Session", 1, INTERNET_OPEN_TYPE_DIRECT};
  Loopback() {
    // Every wait of WinINet bounded.
    for (DWORD option :
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT})
      session.SetOption(option, 5000);
    session.SetOption(INTERNET_OPTION_CONNECT_RETRIES, 0);
  }
};

DWORD Get(CHttpConnection& connection, PCXSTR object, std::string& body, CString& length) {
  CHttpFile* file = connection.OpenRequest(u"GET", object, nullptr, 1, nullptr, nullptr,
                                           INTERNET_FLAG_RELOAD | INTERNET_FLAG_DONT_CACHE);
  file->SendRequest();
  DWORD status = 0;
  file->QueryInfoStatusCode(status);
  file->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, length);
  char buf[1024];
  for (UINT n; (n = file->Read(buf, sizeof(buf))) > 0;) body.append(buf, n);
  delete file;
  return status;
}

TEST(Internet, LoopbackGetOkAndNotFound) {
  Loopback l;
  ASSERT_TRUE(l.server.running());
  std::string payload(70000, '\0');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7 + 3);
  l.server.route("/files/plan.dwg", {200, payload, "Content-Type: application/octet-stream\r\n", true});
  CHttpConnection* connection = l.session.GetHttpConnection(u"127.0.0.1", l.server.port());
  std::string body;
  CString length;
  EXPECT_EQ(Get(*connection, u"/files/plan.dwg", body, length), 200u);
  EXPECT_EQ(body, payload);
  EXPECT_EQ(length, CString(u"70000"));
  body.clear();
  EXPECT_EQ(Get(*connection, u"/files/missing.dwg", body, length), 404u);
  EXPECT_EQ(body, "not found");
  delete connection;
  const auto requests = l.server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/files/plan.dwg");
  EXPECT_NE(requests[0].headers.find("User-Agent: Tarvo Session\r\n"), std::string::npos) << requests[0].headers;
  EXPECT_EQ(requests[1].path, "/files/missing.dwg");
}

TEST(Internet, LoopbackMultipartPostArrivesByteExact) {
  Loopback l;
  ASSERT_TRUE(l.server.running());
  l.server.route("/upload", {200, "成功", "", true});
  std::string data(5000, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(255 - i % 256);
  const std::string body = UploadForm(data);
  CHttpConnection* connection = l.session.GetHttpConnection(u"127.0.0.1", l.server.port());
  std::string answer;
  EXPECT_EQ(Post(*connection, body, answer), 200u);
  EXPECT_EQ(answer, "成功");
  delete connection;
  const auto requests = l.server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/upload");
  EXPECT_EQ(requests[0].body, body);
  EXPECT_NE(requests[0].headers.find("Content-Type: multipart/form-data; boundary=" + std::string(kBoundary)),
            std::string::npos);
  EXPECT_NE(requests[0].headers.find("Content-Length: " + std::to_string(body.size())), std::string::npos);
}

TEST(Internet, RefusedConnectionThrows) {
  unsigned short closedPort = 0;
  {
    afx::test::LoopbackHttpServer gone;  // a port that was just free, closed again
    closedPort = gone.port();
  }
  Loopback l;
  CHttpConnection* connection = l.session.GetHttpConnection(u"127.0.0.1", closedPort);
  CHttpFile* file = connection->OpenRequest(u"GET", u"/");
  const DWORD start = ::GetTickCount();
  EXPECT_THROW(file->SendRequest(), CInternetException);
  EXPECT_LT(::GetTickCount() - start, 10000u);
  delete file;
  delete connection;
}

}  // namespace
