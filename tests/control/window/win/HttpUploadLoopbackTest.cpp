// The multipart upload against a real HTTP server on the loopback address (started and stopped by the
// test; its waits are bounded): the request is byte-exact, names needing quoting included, the data
// holding the first boundary makes the form use the next, and the answer is read to its end.
#include "control/window/CMyHttpUpload.h"

#include "afx/test/win/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HttpUploadLoopbackTest : public ::testing::Test {
 protected:
  int post(const std::string& data, const CString& fileName, const CString& fieldName, CString& result) {
    CMyHttpUpload upload(3000);
    EXPECT_EQ(upload.SetServer(0, m_server.base(), 0), 1);
    return upload.PostFile(reinterpret_cast<const BYTE*>(data.data()), static_cast<int>(data.size()),
                           u"application/octet-stream", u"c:\\drawings\\plan.dwg", u"/upload", fileName, result,
                           fieldName);
  }
  afx::test::LoopbackHttpServer m_server;
};

TEST_F(HttpUploadLoopbackTest, TheRequestIsByteExact) {
  ASSERT_TRUE(m_server.running());
  m_server.route("/upload", {200, "stored", "", true});
  const std::string first = CMyHttpUpload::kBoundary;
  const std::string data = std::string("AC1032\0\xFF\r\n", 10) + "\r\n--" + first + "\r\nend";
  CString result;
  ASSERT_EQ(post(data, u"my \"plan\"\r\n.dwg", u"dr\"aw", result), 1) << result.ToUtf8().GetString();
  EXPECT_EQ(result, CString(u"stored"));

  const auto requests = m_server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string boundary = std::string(27, '-') + "7d6bb34502cf";
  const std::string expected =
      "--" + boundary +
      "\r\nContent-Disposition: form-data; name=\"dr%22aw\"; filename=\"my %22plan%22%0D%0A.dwg\"\r\n"
      "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: binary\r\n\r\n" +
      data + "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"submitted\"\r\n\r\nTarvo\r\n--" +
      boundary + "--\r\n";
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/upload");
  EXPECT_EQ(requests[0].body, expected);
  EXPECT_NE(requests[0].headers.find("Content-Type: multipart/form-data; boundary=" + boundary + "\r\n"),
            std::string::npos)
      << requests[0].headers;
  EXPECT_NE(requests[0].headers.find("Content-Length: " + std::to_string(expected.size()) + "\r\n"), std::string::npos)
      << requests[0].headers;
}

TEST_F(HttpUploadLoopbackTest, TheAnswerIsReadWhole) {
  ASSERT_TRUE(m_server.running());
  std::string long_answer;
  for (int i = 0; long_answer.size() < 20000; ++i) {
    long_answer += std::to_string(i) + ",";
  }
  m_server.route("/upload", {200, long_answer, "", false});
  CString result;
  ASSERT_EQ(post("x", u"", u"", result), 1);
  EXPECT_EQ(result, CString::FromUtf8(long_answer.c_str())) << "an answer without a length, in many pieces";

  m_server.route("/upload", {200, "", "", true});
  ASSERT_EQ(post("x", u"", u"", result), 1);
  EXPECT_EQ(result, CString(u"成功"));
  const auto requests = m_server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[1].body.find("name=\"file\"; filename=\"c:\\drawings\\plan.dwg\""), std::string::npos)
      << "the empty names become \"file\" and the local path";

  m_server.route("/upload", {404, "gone", "", true});
  EXPECT_EQ(post("x", u"", u"", result), 0);
  CString expected;
  expected.Format(u"服务器返回一些错误信息,服务器名:127.0.0.1,端口:%d,错误码:404", static_cast<int>(m_server.port()));
  EXPECT_EQ(result, expected);
}

}  // namespace
