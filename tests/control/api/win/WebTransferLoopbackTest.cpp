// Uploads against a real HTTP server on the loopback address, through libcurl and through the Windows
// internet functions, and the FTP download through the scripted internet transport.
#include "control/api/CMyUpFile.h"
#include "control/api/KvFtpDownload.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"

#include "afx/test/DebugCapture.h"
#include "afx/test/win/InternetScript.h"
#include "afx/test/win/LoopbackHttpServer.h"

#include "base/KvProcessFiles.h"

#include "afx/core/afxfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sizes the buffer from the file's length and reads it in one call, in binary mode, so zero bytes
// and line ends compare exactly.
std::string readAll(const CString& path) {
  CFile file(path, CFile::modeRead | CFile::typeBinary);
  std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

class WebTransferLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedUseCurl = Tarvo52::Data().m_useCurl;
    m_local = Kv::GetTempPathW() + u"WebTransferLoopbackTest.dwg";
    // Holds a zero byte, a high byte, a line end and two dashes, which text handling or a
    // multipart boundary could trip over. The length 15 counts the fourteen characters and the
    // literal's closing zero, so the zeros are part of the payload.
    m_bytes = std::string("AC1032\0\x01\xFF\r\n--x", 15);
    // The file object closes at the end of SetUp, so the bytes are on disk before a test uploads
    // them.
    CFile file(m_local, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.Write(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
  }
  void TearDown() override {
    Tarvo52::Data().m_useCurl = m_savedUseCurl;
    // Checked first, so that a file which is already gone does not disturb the clean-up.
    if (Kv::IsFileExist(m_local, false)) {
      CFile::Remove(m_local);
    }
  }
  // The request the tests start from. The server text carries no port; the port the loopback
  // server listens on goes in as text through its own field. A test changes only the fields it is
  // about.
  CMyUpFile request() const {
    CMyUpFile r;
    r.m_server = u"http://127.0.0.1";
    r.m_page = u"/upload";
    r.m_port.Format(u"%d", static_cast<int>(m_server.port()));
    r.m_fieldLabel = u"drawing";
    r.m_fileLabel = u"plan.dwg";
    return r;
  }
  bool m_savedUseCurl = true;
  CString m_local;
  std::string m_bytes;
  afx::test::LoopbackHttpServer m_server;
};

// A retry by address keeps the host's name in the URL: the connection goes to the address, the
// request still names the host (as the certificate check of an HTTPS server does).
TEST_F(WebTransferLoopbackTest, AnUploadByAddressKeepsTheHostNameInTheRequest) {
  ASSERT_TRUE(m_server.running());
  m_server.route("/upload", {200, "ok", "", true});
  Tarvo::SetUseCurL(true);
  CMyUpFile byName = request();
  // The top-level domain .invalid is reserved and does not resolve, so the first upload ends
  // before any connection is made and the server sees no request.
  byName.m_server = u"http://upload.tarvo.invalid";
  CString reply;
  EXPECT_EQ(CMyUpFile::Upload(reply, byName, m_local, false, nullptr), 0) << "the name does not resolve";
  EXPECT_TRUE(m_server.requests().empty());
  // Only the address is added; m_server keeps the name, and that name is what the Host header has
  // to show.
  byName.m_hostAddress = u"127.0.0.1";
  ASSERT_EQ(CMyUpFile::Upload(reply, byName, m_local, false, nullptr), 1) << reply.ToUtf8().GetString();
  const auto requests = m_server.requests();
  ASSERT_EQ(requests.size(), 1u);
  // The port belongs to the header because it is not the default one. Including the line end makes
  // the match cover the whole number, so a longer port with the same first digits would not pass.
  const std::string host = "Host: upload.tarvo.invalid:" + std::to_string(m_server.port()) + "\r\n";
  EXPECT_NE(requests[0].headers.find(host), std::string::npos) << requests[0].headers;
}

TEST_F(WebTransferLoopbackTest, LibcurlPostsTheThreePartFormAndWrapsTheReply) {
  ASSERT_TRUE(m_server.running());
  // The quotes in the answer test the escaping: inside the JSON reply each one has to appear with
  // a backslash before it.
  m_server.route("/upload", {200, "saved \"7\"", "", true});
  Tarvo::SetUseCurL(true);
  CString reply;
  EXPECT_EQ(CMyUpFile::Upload(reply, request(), m_local, false, nullptr), 1);
  EXPECT_EQ(reply, CString(u"{\"curlecode\":0,\"rsp\":\"saved \\\"7\\\"\"}"));
  const auto requests = m_server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& sent = requests[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.path, "/upload");
  // libcurl can add an "Expect: 100-continue" header to a POST by itself and then wait for the
  // server's go-ahead; the upload has to be sent without it.
  EXPECT_EQ(sent.headers.find("Expect:"), std::string::npos) << sent.headers;
  const size_t file = sent.body.find("name=\"file\"");
  // The blank line separates a part's headers from its value, so this matches the field together
  // with its content.
  const size_t submit = sent.body.find("name=\"submit\"\r\n\r\nOK\r\n");
  const size_t data = sent.body.find("name=\"senddata\"\r\n\r\n{\"component\":\"drawing\",\"tag\":\"plan.dwg\"}\r\n");
  // All three positions are checked before they are compared. The not-found value is the largest
  // size_t, so a comparison such as file < submit would hold for a part that is not there.
  ASSERT_NE(file, std::string::npos) << sent.body;
  ASSERT_NE(submit, std::string::npos) << sent.body;
  ASSERT_NE(data, std::string::npos) << sent.body;
  EXPECT_LT(file, submit);
  EXPECT_LT(submit, data);
  EXPECT_NE(sent.body.find(m_bytes), std::string::npos);
}

TEST_F(WebTransferLoopbackTest, InternetFunctionsPostTheFileUnderItsLabels) {
  ASSERT_TRUE(m_server.running());
  m_server.route("/upload", {200, "ok", "", true});
  Tarvo::SetUseCurL(false);
  CString reply;
  EXPECT_EQ(CMyUpFile::Upload(reply, request(), m_local, false, nullptr), 1);
  // On this path the reply is the server's text as it came, without the JSON wrapping of the
  // libcurl path.
  EXPECT_EQ(reply, CString(u"ok"));
  const auto requests = m_server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& body = requests[0].body;
  // The file part is named by the field label here, while the libcurl form names it "file" and
  // sends the labels in a part of their own.
  EXPECT_NE(body.find("name=\"drawing\"; filename=\"plan.dwg\""), std::string::npos) << body;
  EXPECT_NE(body.find("Content-Type: application/octet-stream"), std::string::npos);
  EXPECT_NE(body.find(m_bytes), std::string::npos);
  EXPECT_NE(body.find("name=\"submitted\""), std::string::npos);
}

TEST_F(WebTransferLoopbackTest, InternetFunctionsReportAServerError) {
  ASSERT_TRUE(m_server.running());
  m_server.route("/upload", {500, "broken", "", true});
  Tarvo::SetUseCurL(false);
  CString reply;
  EXPECT_EQ(CMyUpFile::Upload(reply, request(), m_local, false, nullptr), 0);
  CString expected;
  // The reply is filled on failure too. It names the server without its scheme, then the port and
  // the HTTP status.
  expected.Format(u"服务器返回一些错误信息,服务器名:127.0.0.1,端口:%d,错误码:500", static_cast<int>(m_server.port()));
  EXPECT_EQ(reply, expected);
}

// No real server takes part: the script answers each RETR by its path, one with eight bytes and
// one with a connection error.
TEST(WebTransferFtp, DownloadsInPassiveBinaryModeWithoutLoggingTheCredentials) {
  afx::test::InternetScript script;
  AfxInternetResponse file;
  file.body = std::string("AC1032\0\x02", 8);
  script.answer(u"RETR", u"/pub/plan.dwg", file);
  AfxInternetResponse refused;
  refused.error = ERROR_INTERNET_CANNOT_CONNECT;
  script.answer(u"RETR", u"/pub/gone.dwg", refused);
  // In place before the first download, so the debug output of the successful transfers is
  // searched as well as that of the failed one.
  afx::test::DebugCapture debug;
  const CString local = Kv::GetTempPathW() + u"WebTransferFtp.dwg";
  CString error;
  ASSERT_EQ(
      FtpDownLoadFile(u"ftp.example.com", u"secret-user", u"secret-password", 2121, u"/pub/plan.dwg", local, error), 1);
  EXPECT_EQ(readAll(local), file.body);
  // A second download replaces the local file.
  ASSERT_EQ(
      FtpDownLoadFile(u"ftp.example.com", u"secret-user", u"secret-password", 2121, u"/pub/plan.dwg", local, error), 1);
  ASSERT_FALSE(script.requests().empty());
  EXPECT_NE(script.requests()[0].flags & INTERNET_FLAG_PASSIVE, 0u);
  EXPECT_EQ(script.requests()[0].port, 2121);

  EXPECT_EQ(
      FtpDownLoadFile(u"ftp.example.com", u"secret-user", u"secret-password", 2121, u"/pub/gone.dwg", local, error), 0);
  // Two texts are accepted; they differ only in the closing exclamation mark.
  EXPECT_TRUE(error == CString(u"文件下载失败") || error == CString(u"文件下载失败!")) << error.ToUtf8().GetString();
  EXPECT_TRUE(debug.contains(u"文件下载失败 /pub/gone.dwg"));
  // The user name and the password both begin with this word, so one search covers both. The log
  // may name the remote path, as the line above expects, but neither of these.
  EXPECT_FALSE(debug.contains(u"secret"));
  CFile::Remove(local);
}

}  // namespace
