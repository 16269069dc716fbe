// The upload's server name and port taken from a URL, the form's text with names that need quoting,
// and the choice of a boundary the data does not contain.
#include "control/window/CMyHttpUpload.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds addresses, file names and raw data to the upload class and compares the server name, port,
// form text and boundary with exact values. SetServer keeps its result in the object between
// calls, so a second call depends on the first. The form parts and the boundary choice are static
// and need no object. The parts belong together: the header announces a boundary, the head and the
// tail repeat it, and it must not occur in the data between them.
TEST(HttpUploadTest, TheServerNameAndPortComeFromTheUrl) {
  const struct {
    std::uint16_t port;
    const char16_t* url;
    const char16_t* name;
    std::uint16_t expectedPort;
  } table[] = {
      {0, u"HTTP://Server7:8080", u"server7", 8080},
      {81, u"HTTP://Server7:8080", u"server7:8080", 81},
      {0, u"http://host/up:load", u"host/up:load", 0},
      {0, u"https://Secure.example:8443", u"secure.example", 8443},
      {0, u"http://www.Example.com:81", u"http://www.example.com", 81},
      {0, u"10.0.0.1:9000", u"10.0.0.1", 9000},
  };
  for (const auto& row : table) {
    CMyHttpUpload upload(0);
    upload.SetServer(row.port, row.url, 0);
    EXPECT_EQ(upload.GetServerName(), CString(row.name)) << CString(row.url).ToUtf8().GetString();
    EXPECT_EQ(upload.GetPort(), row.expectedPort) << CString(row.url).ToUtf8().GetString();
  }
}

TEST(HttpUploadTest, TheSameServerAgainKeepsItsConnectionAndSecureFlag) {
  CMyHttpUpload upload(0);
  upload.SetServer(0, u"https://a.example:8443", 0);
  EXPECT_EQ(upload.IsSecure(), 1);
  // Name and port equal the stored ones once the case is ignored, so the call changes nothing, not
  // even for the other scheme.
  EXPECT_EQ(upload.SetServer(0, u"http://A.example:8443", 0), 1);
  EXPECT_EQ(upload.IsSecure(), 1) << "an unchanged server keeps the secure flag";
  // Another name counts as a new server, so the flag is worked out again from the scheme.
  upload.SetServer(0, u"http://b.example:80", 0);
  EXPECT_EQ(upload.IsSecure(), 0);

  // A fresh object asked for an empty server at port 80 does not connect, and posting says so.
  CMyHttpUpload empty(0);
  EXPECT_EQ(empty.SetServer(80, u"", 0), 1);
  EXPECT_FALSE(empty.IsConnected());
  CString result;
  const BYTE data[] = {1, 2, 3};
  // The reason comes back in the result text, with the empty name and port 80 in it.
  EXPECT_EQ(empty.PostFile(data, 3, u"application/octet-stream", u"c:\\a.dwg", u"/up", u"", result, u""), 0);
  EXPECT_EQ(result, CString(u"连接服务器失败,服务器名:,端口:80"));
}

TEST(HttpUploadTest, TheFormQuotesItsNamesSafely) {
  const CString boundary(u"--B");
  // An empty field name becomes "file" and an empty file name falls back to the path. The line
  // starts with two hyphens before the boundary, so "--B" appears as "----B".
  EXPECT_EQ(CMyHttpUpload::MakeFileHead(boundary, u"c:\\d\\a.dwg", u"application/octet-stream", u"", u""),
            CString(u"----B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"c:\\d\\a.dwg\"\r\n"
                    u"Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: binary\r\n\r\n"));
  // Quotes, carriage returns and line feeds become %22, %0D and %0A, so a name cannot end its
  // quoted string or start a new header line. The semicolon can stay, as it remains inside the
  // quotes.
  EXPECT_EQ(
      CMyHttpUpload::MakeFileHead(boundary, u"x", u"text/plain", u"a\"b\r\nc.dwg", u"f\"; name=\"g"),
      CString(u"----B\r\nContent-Disposition: form-data; name=\"f%22; name=%22g\"; filename=\"a%22b%0D%0Ac.dwg\"\r\n"
              u"Content-Type: text/plain\r\nContent-Transfer-Encoding: binary\r\n\r\n"));
  // The leading line break ends the file's data, and the two hyphens after the last boundary close
  // the form.
  EXPECT_EQ(CMyHttpUpload::MakeFormTail(boundary),
            CString(u"\r\n----B\r\nContent-Disposition: form-data; name=\"submitted\"\r\n\r\nTarvo\r\n----B--\r\n"));
  EXPECT_EQ(CMyHttpUpload::MakeContentTypeHeader(boundary),
            CString(u"Content-Type: multipart/form-data; boundary=--B\r\n"));
}

TEST(HttpUploadTest, TheBoundaryNeverOccursInTheData) {
  const std::string first = CMyHttpUpload::kBoundary;
  const std::string hyphens(27, '-');
  EXPECT_EQ(CMyHttpUpload::ChooseBoundary("plain data"), CString::FromUtf8(first.c_str()));
  // The end of the boundary counts up in hexadecimal until the data no longer contains it: ce, cf,
  // d0. In the second row ce and cf both occur, so d0 is chosen. A match inside a longer run of
  // hyphens or before other text counts too, while the shortened text in the last row does not.
  const struct {
    std::string data;
    const char* expected;
  } table[] = {
      {"x" + first + "y", "7d6bb34502cf"},
      {first + "\r\n" + hyphens + "7d6bb34502cf", "7d6bb34502d0"},
      {"--" + hyphens + "7d6bb34502cfzz" + first, "7d6bb34502d0"},
      {std::string(200, '-') + "7d6bb34502ce", "7d6bb34502cf"},
      {hyphens + "7d6bb34502", "7d6bb34502ce"},
  };
  for (const auto& row : table) {
    const CString chosen = CMyHttpUpload::ChooseBoundary(row.data);
    EXPECT_EQ(chosen, CString::FromUtf8((hyphens + row.expected).c_str())) << row.data;
    // Checks the rule itself, independent of the expected values in the table.
    EXPECT_EQ(row.data.find(chosen.ToUtf8().GetString()), std::string::npos) << row.data;
  }
}

}  // namespace
