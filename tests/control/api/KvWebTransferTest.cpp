// The upload request: its URL and data text, the choice of transport, the libcurl reply text, and the
// failures that need no server (an empty server, a missing local file, a refused connection).
#include "control/api/CMyUpFile.h"
#include "control/api/CMyUpFileCURL.h"
#include "control/api/KvFtpDownload.h"
#include "control/api/ResolveHostAddress.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoWebNames.h"

#include "afx/test/DebugCapture.h"

#include "base/KvProcessFiles.h"

#include "afx/core/afxfile.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

void removeIfPresent(const CString& path) {
  if (Kv::IsFileExist(path, false)) {
    CFile::Remove(path);
  }
}

CMyUpFile requestFor(const char16_t* server, const char16_t* page, const char16_t* port) {
  CMyUpFile request;
  request.m_server = server;
  request.m_page = page;
  request.m_port = port;
  return request;
}

class KvWebTransferTest : public ::testing::Test {
 protected:
  void SetUp() override { m_savedUseCurl = Tarvo52::Data().m_useCurl; }
  void TearDown() override { Tarvo52::Data().m_useCurl = m_savedUseCurl; }
  bool m_savedUseCurl = true;
};

TEST(KvWebTransfer, UrlCarriesThePortOnlyWhenItIsNot80) {
  struct Case {
    const char16_t* server;
    const char16_t* port;
    const char16_t* url;
  };
  const Case cases[] = {
      {u"http://host", u"", u"http://host/up/save.aspx"},
      {u"http://host", u"80", u"http://host/up/save.aspx"},
      {u"http://host", u"8080", u"http://host:8080/up/save.aspx"},
      {u"https://10.0.0.2", u"443", u"https://10.0.0.2:443/up/save.aspx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(requestFor(c.server, u"/up/save.aspx", c.port).BuildUrl(), CString(c.url))
        << CString(c.port).ToUtf8().GetString();
  }
}

// The host that an upload's retry by address resolves: "https" is a scheme, never the host.
TEST(KvWebTransfer, TheHostPartOfAnUploadAddress) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"http://Files.Example.com", u"files.example.com"},
      {u"https://files.example.com", u"files.example.com"},
      {u"HTTPS://files.example.com:8443/up/save.aspx", u"files.example.com"},
      {u"https://files.example.com/up:load", u"files.example.com"},
      {u"http://10.1.2.3:8080", u"10.1.2.3"},
      {u"http://host?x=1", u"host"},
      {u"http://host#top", u"host"},
      {u"https://user:secret@host:443/p", u"host"},
      {u"host.example/path", u"host.example"},
      {u"  http://host.example  ", u"host.example"},
      {u"http://[::1]:8080/p", u"::1"},
      {u"http://[::1", u""},
      {u"https://", u""},
      {u"", u""},
  };
  for (const auto& [address, host] : cases) {
    EXPECT_EQ(TarvoWebNames::HostPartOf(address), CString(host)) << CString(address).ToUtf8().GetString();
  }
}

TEST(KvWebTransfer, ResolveHostAddressGivesTheHostsIPv4AddressOrFails) {
  CString address = u"kept";
  EXPECT_TRUE(ResolveHostAddress(u"http://127.0.0.1:8080/up/save.aspx", address));
  EXPECT_EQ(address, CString(u"127.0.0.1"));
  address = u"kept";
  EXPECT_TRUE(ResolveHostAddress(u"HTTPS://LOCALHOST/up", address));
  EXPECT_EQ(address, CString(u"127.0.0.1"));
  for (const char16_t* bad : {u"", u"https://", u"http://:80/p", u"https://upload.tarvo.invalid/p"}) {
    address = u"kept";
    EXPECT_FALSE(ResolveHostAddress(bad, address)) << CString(bad).ToUtf8().GetString();
    EXPECT_EQ(address, CString(u"kept"));
  }
}

// libcurl's entry for a retry by address: the URL's host and port, then the address.
TEST(KvWebTransfer, TheRetryByAddressNamesTheHostAndPortOfTheUrl) {
  struct Case {
    const char16_t* server;
    const char16_t* port;
    const char16_t* entry;
  };
  const Case cases[] = {
      {u"https://files.example.com", u"", u"files.example.com:443:10.0.0.7"},
      {u"https://files.example.com", u"8443", u"files.example.com:8443:10.0.0.7"},
      {u"http://files.example.com", u"", u"files.example.com:80:10.0.0.7"},
      {u"https://files.example.com:9443", u"", u"files.example.com:9443:10.0.0.7"},
  };
  for (const Case& c : cases) {
    CMyUpFile request = requestFor(c.server, u"/up/save.aspx", c.port);
    EXPECT_TRUE(request.ResolveEntry().IsEmpty()) << "no address, no entry";
    request.m_hostAddress = u"10.0.0.7";
    EXPECT_EQ(request.ResolveEntry(), CString(c.entry)) << CString(c.server).ToUtf8().GetString();
  }
}

TEST(KvWebTransfer, DataTextAndReplyEscapeHostileTextsAsJsonStrings) {
  struct Case {
    const char* raw;
    const char* escaped;
  };
  const Case cases[] = {
      {"plan.dwg", "plan.dwg"},
      {"a \"b\".dwg", "a \\\"b\\\".dwg"},
      {"C:\\dir\\x.dwg", "C:\\\\dir\\\\x.dwg"},
      {"x\",\"tag\":\"y", "x\\\",\\\"tag\\\":\\\"y"},
      {"l1\nl2\r\t\b\f", "l1\\nl2\\r\\t\\b\\f"},
      {"\x01\x1f"
       "end",
       "\\u0001\\u001fend"},
      {"\xe5\x9b\xbe.dwg", "\xe5\x9b\xbe.dwg"},
  };
  for (const Case& c : cases) {
    CMyUpFile request;
    request.m_fieldLabel = CString::FromUtf8(c.raw);
    request.m_fileLabel = u"t";
    EXPECT_EQ(std::string(request.CurlDataText().ToUtf8().GetString()),
              std::string("{\"component\":\"") + c.escaped + "\",\"tag\":\"t\"}")
        << c.raw;
    request.m_fieldLabel = u"f";
    request.m_fileLabel = CString::FromUtf8(c.raw);
    EXPECT_EQ(std::string(request.CurlDataText().ToUtf8().GetString()),
              std::string("{\"component\":\"f\",\"tag\":\"") + c.escaped + "\"}")
        << c.raw;
    EXPECT_EQ(CMyUpFileCURL::ReplyText(7, c.raw), std::string("{\"curlecode\":7,\"rsp\":\"") + c.escaped + "\"}")
        << c.raw;
  }
  EXPECT_EQ(CMyUpFileCURL::ReplyText(0, ""), "{\"curlecode\":0}");
  EXPECT_EQ(CMyUpFileCURL::ReplyText(3, std::string("a\0b", 3)), "{\"curlecode\":3,\"rsp\":\"a\\u0000b\"}");
}

TEST_F(KvWebTransferTest, LibcurlServesHttpsAlwaysAndPlainHttpWhileTheSwitchIsOn) {
  Tarvo::SetUseCurL(true);
  EXPECT_TRUE(CMyUpFile::UsesCurl(u"http://host"));
  Tarvo::SetUseCurL(false);
  EXPECT_FALSE(CMyUpFile::UsesCurl(u"http://host"));
  EXPECT_TRUE(CMyUpFile::UsesCurl(u"HTTPS://host"));
  EXPECT_TRUE(CMyUpFile::UsesCurl(u"https://host"));
}

TEST_F(KvWebTransferTest, FailuresWithoutAServer) {
  CString reply;
  EXPECT_EQ(CMyUpFile::Upload(reply, requestFor(u"", u"/up", u""), u"x", false, nullptr), 0);
  EXPECT_EQ(reply, CString(u"服务器名为空"));

  // A local file that cannot be read: no transfer, an empty reply.
  const CString missing = Kv::GetTempPathW() + u"KvWebTransferTest-missing.dwg";
  removeIfPresent(missing);
  reply = u"before";
  EXPECT_EQ(CMyUpFile::Upload(reply, requestFor(u"http://127.0.0.1", u"/up", u"9"), missing, false, nullptr), 0);
  EXPECT_TRUE(reply.IsEmpty());
}

TEST_F(KvWebTransferTest, RefusedConnectionReportsLibcurlsCode) {
  const CString local = Kv::GetTempPathW() + u"KvWebTransferTest-refused.dwg";
  {
    CFile file(local, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.Write("AC1032", 6);
  }
  CString reply;
  afx::test::DebugCapture debug;
  // Port 9 (discard) on the loopback address: nothing listens there in the test environment.
  EXPECT_EQ(CMyUpFile::Upload(reply, requestFor(u"http://127.0.0.1", u"/up", u"9"), local, false, nullptr), 0);
  EXPECT_EQ(reply, CString(u"{\"curlecode\":7}"));
  EXPECT_TRUE(debug.contains(u"{\"curlecode\":7}"));
  removeIfPresent(local);
}

TEST(KvWebTransfer, FtpConnectionFailureKeepsTheCredentialsOutOfEveryMessage) {
  afx::test::DebugCapture debug;
  CString error;
  const CString local = Kv::GetTempPathW() + u"KvWebTransferTest-ftp.dwg";
  EXPECT_EQ(FtpDownLoadFile(u"127.0.0.1", u"secret-user", u"secret-password", 9, u"/pub/a.dwg", local, error), 0);
  EXPECT_EQ(error, CString(u"创建FTP连接失败!\n"));
  EXPECT_TRUE(debug.contains(u"创建FTP连接失败 "));
  EXPECT_FALSE(debug.contains(u"secret"));
  removeIfPresent(local);
}

}  // namespace
