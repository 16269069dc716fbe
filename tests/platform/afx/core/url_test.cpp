// URL splitting of the internet classes and multipart bodies, natively and under Wine (where the Windows
// test also holds the table against the system's own URL cracker).
#include "afx/core/afxmultipart.h"
#include "afx/core/afxurl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct UrlCase {
  PCXSTR url;
  BOOL ok;
  DWORD service;
  PCXSTR server;
  PCXSTR object;
  INTERNET_PORT port;
};

const UrlCase kUrlCases[] = {
    {u"http://www.example.com/dl/file.zip", TRUE, AFX_INET_SERVICE_HTTP, u"www.example.com", u"/dl/file.zip", 80},
    {u"HTTP://Server7:8080", TRUE, AFX_INET_SERVICE_HTTP, u"Server7", u"/", 8080},
    {u"https://secure.example.com/up?x=1&y=2", TRUE, AFX_INET_SERVICE_HTTPS, u"secure.example.com", u"/up?x=1&y=2",
     443},
    {u"https://127.0.0.1:8443/a/b#frag", TRUE, AFX_INET_SERVICE_HTTPS, u"127.0.0.1", u"/a/b#frag", 8443},
    {u"ftp://user:secret@ftp.example.com/pub/x.dwg", TRUE, AFX_INET_SERVICE_FTP, u"ftp.example.com", u"/pub/x.dwg", 21},
    {u"ftp://ftp.example.com:2121/", TRUE, AFX_INET_SERVICE_FTP, u"ftp.example.com", u"/", 2121},
    {u"http://[::1]:81/v6", TRUE, AFX_INET_SERVICE_HTTP, u"[::1]", u"/v6", 81},
    {u"http://host?q=1", TRUE, AFX_INET_SERVICE_HTTP, u"host", u"/?q=1", 80},
    {u"http://中文.example/路径", TRUE, AFX_INET_SERVICE_HTTP, u"中文.example", u"/路径", 80},
    {u"gopher://old.example/", TRUE, AFX_INET_SERVICE_UNK, u"old.example", u"/", 0},
    {u"garbage", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {u"", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {u"http://", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {u"://host/", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {u"1http://host/", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {u"http://host:0/", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {u"http://host:65536/", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {u"http://host:80x/", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {u"http://bad host/", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {u"http://[::1/", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
};

TEST(Url, ParseTable) {
  for (const UrlCase& c : kUrlCases) {
    SCOPED_TRACE(CStringA(CString(c.url).ToUtf8()).GetString());
    DWORD service = 12345;
    CString server = u"stale", object = u"stale";
    INTERNET_PORT port = 9;
    EXPECT_EQ(AfxParseURL(c.url, service, server, object, port), c.ok);
    EXPECT_EQ(service, c.service);
    EXPECT_EQ(server, CString(c.server));
    EXPECT_EQ(object, CString(c.object));
    EXPECT_EQ(port, c.port);
  }
  DWORD service = 0;
  CString server, object;
  INTERNET_PORT port = 0;
  EXPECT_FALSE(AfxParseURL(nullptr, service, server, object, port));
}

TEST(Multipart, BodyIsByteExact) {
  afx::MultipartForm form("---------------------------7d6bb34502ce");
  EXPECT_EQ(form.ContentTypeHeader(),
            "Content-Type: multipart/form-data; boundary=---------------------------7d6bb34502ce\r\n");
  const std::string data("\x00\x01\r\n--\xFF", 7);
  form.AddFile("file", "C:\\tmp\\a.dwg", "application/octet-stream", data);
  form.AddField("submitted", "kv");
  const std::string& body = form.Finish();
  const std::string want = std::string("-----------------------------7d6bb34502ce\r\n") +
                           "Content-Disposition: form-data; name=\"file\"; filename=\"C:\\tmp\\a.dwg\"\r\n" +
                           "Content-Type: application/octet-stream\r\n" + "Content-Transfer-Encoding: binary\r\n" +
                           "\r\n" + data + "\r\n" + "-----------------------------7d6bb34502ce\r\n" +
                           "Content-Disposition: form-data; name=\"submitted\"\r\n" + "\r\n" + "kv\r\n" +
                           "-----------------------------7d6bb34502ce--\r\n";
  EXPECT_EQ(body, want);
  form.AddField("late", "ignored");
  EXPECT_EQ(form.Finish(), want) << "nothing is added after the closing boundary";
}

TEST(Multipart, NamesCannotBreakTheirHeaderLine) {
  afx::MultipartForm form("b");
  form.AddFile("f\"x", "a\r\nContent-Type: text/evil", "t", "");
  const std::string body = form.Finish();
  EXPECT_NE(body.find("name=\"f%22x\"; filename=\"a%0D%0AContent-Type: text/evil\"\r\n"), std::string::npos) << body;
  EXPECT_EQ(body.find("\r\nContent-Type: text/evil"), std::string::npos);
}

}  // namespace
