// Web paths: which paths count as web paths, temporary names in the temporary folder, local files
// for paths and the guard that removes a fetched file; under Windows the fetch itself through a
// scripted transport (a picture keeps its extension, a 404 fails with the HTTP error, an upper-case
// scheme is no download path, FTP needs its settings) and a drawing opened from a web path.
#include "control/window/KvWebFiles.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "base/KvBasePlatform.h"
#include "base/KvProcessFiles.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include "control/api/COcxDlg.h"
#  include "control/window/COcxDoc.h"

#  include "afx/win/afxinet.h"
#  include "afx/win/afxwin.h"
#endif

namespace {

// Checks how a path becomes a local file: a local path is used as it stands, while a web path is
// fetched into a reserved temporary file that a guard object removes. The first tests need no
// transport, as they cover telling web paths apart, matching FTP addresses to the stored host and
// reserving names. Under Windows a scripted transport takes the place of the network, answers from
// a table and keeps each request, so the tests can examine both the file and what was asked for.
// Reserved names are real files on disk, so a test that asks for one also has to remove it.
bool Exists(const CString& path) { return Kv::IsFileExist(path.GetString(), false); }

// The error_code form does not throw, so clean-up also works when the file is already gone.
void Remove(const CString& path) {
  std::error_code ignored;
  std::filesystem::remove(kvtest::FsPath(path), ignored);
}

TEST(WebFilesTest, WebPathsAreKnownByTheirScheme) {
  const struct {
    const XCHAR* path;
    // The expected answer when the letters of the scheme must match exactly; the next field is the
    // answer when their case is ignored.
    bool exact;
    bool anyCase;
  } table[] = {{u"http://h/a.dwg", true, true},  {u"https://h/a.dwg", true, true}, {u"ftp://h/a.dwg", true, true},
               {u"HTTP://h/a.dwg", false, true}, {u"c:\\a\\b.dwg", false, false},  {u"", false, false}};
  for (const auto& row : table) {
    EXPECT_EQ(KvWebFiles::IsWebPath(row.path, false), row.exact) << CString(row.path).ToUtf8().GetString();
    EXPECT_EQ(KvWebFiles::IsWebPath(row.path, true), row.anyCase) << CString(row.path).ToUtf8().GetString();
  }
}

// Only an FTP URL on the stored host may use the stored credentials; an "ftp://" anywhere else in a
// URL, another host, a user part or a look-alike host gets none.
TEST(WebFilesTest, OnlyFtpUrlsOnTheStoredHostUseTheStoredSettings) {
  struct Case {
    const XCHAR* url;
    const XCHAR* remote;  // null: refused
  };
  const Case cases[] = {
      {u"ftp://files.test/a/b.dwg", u"/a/b.dwg"},
      {u"FTP://Files.Test/a.dwg", u"/a.dwg"},
      {u"ftp://files.test:2121/a.dwg", u"/a.dwg"},
      {u"ftp://files.test:21/a.dwg", nullptr},
      {u"http://evil.test/?u=ftp://files.test/a.dwg", nullptr},
      {u"xftp://files.test/a.dwg", nullptr},
      {u" ftp://files.test/a.dwg", nullptr},
      {u"ftp://evil.test/ftp://files.test/a.dwg", nullptr},
      {u"ftp://files.test.evil.test/a.dwg", nullptr},
      {u"ftp://files.test@evil.test/a.dwg", nullptr},
      {u"ftp://u:p@files.test/a.dwg", nullptr},
      {u"ftp://files.test\\a.dwg", nullptr},
      {u"ftp://files.test", nullptr},
      {u"ftp://files.test/", nullptr},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so that a refusal has to clear the result and cannot just leave it alone.
    CString remote = u"stale";
    // The stored port is 2121. An address without a port is accepted, as is one that names 2121,
    // but :21 is refused. The host is compared without regard to case, and an address with no file
    // after the host gives nothing.
    EXPECT_EQ(KvWebFiles::IsStoredFtpUrl(c.url, u"files.test", 2121, remote), c.remote != nullptr)
        << CString(c.url).ToUtf8().GetString();
    EXPECT_EQ(remote, CString(c.remote ? c.remote : u"")) << CString(c.url).ToUtf8().GetString();
  }
  // The host part of this address is empty and would equal an empty stored host, so a missing
  // setting has to be refused in its own right.
  CString remote;
  EXPECT_FALSE(KvWebFiles::IsStoredFtpUrl(u"ftp:///a.dwg", u"", 21, remote)) << "no stored host, no FTP";
}

TEST(WebFilesTest, TemporaryNamesAreReservedInTheTemporaryFolder) {
  const CString folder = Kv::GetTempPathW();
  const CString first = KvWebFiles::MakeUniqueTmpFileName(nullptr);
  // The first name already exists as a file, so the second request has to move on even within the
  // same second.
  const CString second = KvWebFiles::MakeUniqueTmpFileName(nullptr);
  const CString picture = KvWebFiles::MakeUniqueTmpFileName(u"png");
  EXPECT_EQ(first.Left(folder.GetLength()), folder);
  EXPECT_NE(first, second) << "names asked for in the same second differ";
  EXPECT_TRUE(Exists(first)) << "the name is reserved";
  // The extension is passed without its dot, which the function adds.
  EXPECT_EQ(picture.Right(4), CString(u".png"));
  EXPECT_EQ(picture.Left(folder.GetLength()), folder);
  for (const CString& name : {first, second, picture}) {
    Remove(name);
  }
}

#if !defined(_WIN32)
// A temporary name is told by the clock, so someone sharing the folder can place links at the next
// names: each is stepped over, and nothing is made where it leads.
TEST(WebFilesTest, ATemporaryNameIsNeverReservedThroughALink) {
  // The two lists run in step: the link at one index leads to the target at the same index.
  std::vector<std::filesystem::path> planted, targets;
  const std::filesystem::path folder = kvtest::FsPath(Kv::GetTempPathW());
  const std::time_t now = std::time(nullptr);
  // The name changes with each second, so links for the next one cover a clock that moves on
  // before the name is made.
  for (std::time_t t = now; t <= now + 1; ++t) {  // this second and the next
    struct tm local {};
    localtime_r(&t, &local);
    for (int n = 1; n <= 3; ++n) {
      // Rebuilds the name from its parts without leading zeros and without the hour: month 3, day
      // 7, minute 5 and second 9 put "3759" after the year. The counter and the extension follow.
      // If the naming changes, this has to change with it, or the links stand at names that are
      // not tried.
      const std::string leaf = std::to_string(local.tm_year + 1900) + std::to_string(local.tm_mon + 1) +
                               std::to_string(local.tm_mday) + std::to_string(local.tm_min) +
                               std::to_string(local.tm_sec) + "-" + std::to_string(n) + ".png";
      planted.push_back(folder / leaf);
      targets.push_back(folder / ("kvvictim-" + std::to_string(t) + "-" + std::to_string(n)));
      std::error_code ignored;
      // A link cannot be created over an existing entry, so one left by an earlier run is removed
      // first.
      std::filesystem::remove(planted.back(), ignored);
      // The target comes first, the link second. The target does not exist, so the link leads to
      // nothing yet. This form throws on failure, so the test cannot pass without its links.
      std::filesystem::create_symlink(targets.back(), planted.back());
    }
  }
  const CString name = KvWebFiles::MakeUniqueTmpFileName(u"png");
  EXPECT_FALSE(name.IsEmpty());
  EXPECT_TRUE(Exists(name));
  for (size_t i = 0; i < planted.size(); ++i) {
    EXPECT_NE(kvtest::FsPath(name), planted[i]);
    // exists() follows links, but the target is asked for directly here: it would be there only if
    // the reservation had been written through the link.
    EXPECT_FALSE(std::filesystem::exists(targets[i])) << "reserved through a link: " << targets[i];
    std::error_code ignored;
    // remove() takes away the link itself, not what it leads to, so the target needs its own call.
    std::filesystem::remove(planted[i], ignored);
    std::filesystem::remove(targets[i], ignored);
  }
  Remove(name);
}
#endif

TEST(WebFilesTest, ALocalPathIsUsedAsItIsAndKept) {
  // The reserved file serves as an ordinary local file here.
  const CString local = KvWebFiles::MakeUniqueTmpFileName(u"dxf");
  // Starts as true, so the false expected below must have been written by the call.
  bool temporary = true;
  EXPECT_EQ(KvWebFiles::GetLocalFileFromPath(local, temporary, false), local);
  EXPECT_FALSE(temporary);
  // An empty path gives an empty result and not some default file.
  EXPECT_TRUE(KvWebFiles::GetLocalFileFromPath(CString(), temporary, false).IsEmpty());
  {
    // The guard ends with this block, so the file's existence afterwards shows what its destructor
    // did.
    CDownLoadToTempFile guard(local, false);
    EXPECT_EQ(guard.GetFileName(), local);
    EXPECT_FALSE(guard.IsTemporary());
  }
  EXPECT_TRUE(Exists(local)) << "the guard removes only files it fetched";
  Remove(local);
}

#if !defined(_WIN32)

TEST(WebFilesTest, WithoutANetworkLayerAFetchFailsAndGivesNoFile) {
  // Set to true beforehand to show that a failed fetch also resets the flag.
  bool temporary = true;
  EXPECT_TRUE(KvWebFiles::GetLocalFileFromPath(u"http://example.test/a.png", temporary, false).IsEmpty());
  EXPECT_FALSE(temporary);
}

#else

// Binary mode keeps line ends as they are, so the text equals the stored bytes.
std::string Read(const CString& path) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

//! Answers every request from a table of objects; unknown objects get 404.
class ScriptedWeb : public IInternetTransport {
 public:
  // Installs itself and remembers the transport it replaces, which the destructor puts back.
  // Several of these must therefore end in the reverse order of their making.
  ScriptedWeb() : m_previous(AfxSetInternetTransport(this)) {}
  ~ScriptedWeb() override { AfxSetInternetTransport(m_previous); }
  // The request is noted before the look-up, so failed fetches are counted too. Only the object
  // decides the answer: the same path on any server gets the same page.
  AfxInternetResponse Send(const AfxInternetRequest& request) override {
    requests.push_back(request);
    AfxInternetResponse response;
    const auto it = pages.find(request.object);
    if (it == pages.end()) {
      response.status = 404;
    } else {
      response.body = it->second;
    }
    return response;
  }
  // Keyed by the path on the server with its leading slash, as in "/f.bin".
  std::map<CString, std::string> pages;
  std::vector<AfxInternetRequest> requests;

 private:
  IInternetTransport* m_previous;
};

class WebFetchTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
  }
  // As a member it is built before SetUp runs and destroyed after TearDown, so the control is
  // started and ended with the scripted transport in place.
  ScriptedWeb m_web;
};

TEST_F(WebFetchTest, APictureIsFetchedIntoATemporaryFileTheGuardRemoves) {
  m_web.pages[u"/pics/a.png"] = std::string(70000, 'p');  // several blocks
  // Declared outside the block, so the name is still known once the guard is gone.
  CString fetched;
  {
    CDownLoadToTempFile guard(u"https://example.test/pics/a.png", true);
    fetched = guard.GetFileName();
    ASSERT_TRUE(guard.IsTemporary());
    EXPECT_EQ(fetched.Left(Kv::GetTempPathW().GetLength()), Kv::GetTempPathW()) << "never the current directory";
    EXPECT_EQ(fetched.Right(4), CString(u".png"));
    EXPECT_EQ(Read(fetched), std::string(70000, 'p'));
  }
  EXPECT_FALSE(Exists(fetched)) << "removed when no longer needed";
  ASSERT_EQ(m_web.requests.size(), 1u);
  EXPECT_EQ(m_web.requests[0].verb, CString(u"GET"));
  EXPECT_EQ(m_web.requests[0].server, CString(u"example.test"));
  // The secure flag follows from the https scheme; the reload flag asks for the page from the
  // server and not from a cache.
  EXPECT_NE(m_web.requests[0].flags & INTERNET_FLAG_SECURE, 0u);
  EXPECT_NE(m_web.requests[0].flags & INTERNET_FLAG_RELOAD, 0u);
}

TEST_F(WebFetchTest, AMissingPageFailsWithTheHttpErrorAndLeavesNothing) {
  CString error;
  const CString local = KvWebFiles::MakeUniqueTmpFileName(nullptr);
  // Only the name is wanted: with the reserved file gone, a file found after the fetch could only
  // come from the fetch.
  Remove(local);
  EXPECT_FALSE(KvWebFiles::GetWebFile(&error, u"http://example.test/none.dwg", local, false));
  EXPECT_EQ(error, CString(u"读网络文件数据失败,HTTP_STATUS_FAILED"));
  EXPECT_FALSE(Exists(local));
  bool temporary = true;
  EXPECT_TRUE(KvWebFiles::GetLocalFileFromPath(u"http://example.test/none.png", temporary, false).IsEmpty());
  EXPECT_FALSE(temporary);
}

TEST_F(WebFetchTest, DownloadsNeedALowerCaseSchemeAndFtpItsSettings) {
  m_web.pages[u"/f.bin"] = "data";
  CString local;
  // The page exists in the table, so the refusal comes from the upper-case scheme and not from a
  // 404.
  EXPECT_FALSE(KvWebFiles::DownLoadWebFile(u"HTTP://example.test/f.bin", local, false));
  EXPECT_TRUE(local.IsEmpty());
  ASSERT_TRUE(KvWebFiles::DownLoadWebFile(u"http://example.test/f.bin", local, false));
  EXPECT_EQ(Read(local), "data");
  Remove(local);
  // The kernel's fetch goes the same way: 1 with the file, 0 for what is no web path.
  KernelInterface kernel;
  CString fetched;
  ASSERT_EQ(kernel.FetchWebFile(u"http://example.test/f.bin", fetched), 1);
  EXPECT_EQ(Read(fetched), "data");
  Remove(fetched);
  CString none;
  // A drive path is no web path, which is reported as 0.
  EXPECT_EQ(kernel.FetchWebFile(u"C:\\local.dwg", none), 0);

  CString error;
  // Without a stored host the address is refused with the path error, which differs from the error
  // of a failed read.
  Tarvo52::Data().m_ftpHost.Empty();
  EXPECT_FALSE(KvWebFiles::GetWebFile(&error, u"ftp://files.test/a/b.dwg", local, false));
  EXPECT_EQ(error, CString(u"取网络路径失败"));
}

// The stored FTP settings go to their own host only: a URL naming another host, or holding "ftp://"
// anywhere but at its start, reaches no FTP connection.
TEST_F(WebFetchTest, TheStoredFtpCredentialsGoToTheStoredHostOnly) {
  TarvoData& data = Tarvo52::Data();
  data.m_ftpHost = u"files.test";
  data.m_ftpUser = u"secret-user";
  data.m_ftpPassword = u"secret-password";
  data.m_ftpPort = 21;
  // The transport ignores the server name, so this page would be served for a wrong host as well.
  // The refusals below thus have to happen before a request is sent.
  m_web.pages[u"/a/b.dwg"] = "ftp data";
  const CString local = KvWebFiles::MakeUniqueTmpFileName(nullptr);
  CString error;
  // Another host, the stored name as a user part, the stored name as the start of a longer one,
  // and an upper-case scheme with another host.
  for (const XCHAR* url : {u"ftp://evil.test/a/b.dwg", u"ftp://files.test@evil.test/a/b.dwg",
                           u"ftp://files.test.evil.test/a/b.dwg", u"FTP://evil.test/a/b.dwg"}) {
    EXPECT_FALSE(KvWebFiles::GetWebFile(&error, url, local, false)) << CString(url).ToUtf8().GetString();
    EXPECT_EQ(error, CString(u"取网络路径失败"));
  }
  EXPECT_TRUE(m_web.requests.empty()) << "no connection for another host";
  // This fetch fails because the table has no such page, but one request does go out, and it has
  // to be a plain HTTP one.
  EXPECT_FALSE(KvWebFiles::GetWebFile(&error, u"http://evil.test/get?u=ftp://files.test/a/b.dwg", local, false));
  ASSERT_EQ(m_web.requests.size(), 1u);
  EXPECT_EQ(m_web.requests[0].verb, CString(u"GET")) << "an HTTP URL stays HTTP";
  EXPECT_EQ(m_web.requests[0].server, CString(u"evil.test"));
  // Emptied so that the count below covers the FTP request alone.
  m_web.requests.clear();
  ASSERT_TRUE(KvWebFiles::GetWebFile(&error, u"ftp://files.test/a/b.dwg", local, false)) << error.ToUtf8().GetString();
  ASSERT_EQ(m_web.requests.size(), 1u);
  EXPECT_EQ(m_web.requests[0].verb, CString(u"RETR"));
  EXPECT_EQ(m_web.requests[0].server, CString(u"files.test"));
  EXPECT_EQ(m_web.requests[0].object, CString(u"/a/b.dwg"));
  EXPECT_EQ(Read(local), "ftp data");
  Remove(local);
  // The settings are shared, so they are cleared for the tests that follow.
  data.m_ftpHost.Empty();
  data.m_ftpUser.Empty();
  data.m_ftpPassword.Empty();
}

// A fetch into a temporary name that fails takes the name back: nothing is left in the temporary folder.
TEST_F(WebFetchTest, AFailedDownloadLeavesNoTemporaryFile) {
  // A folder of its own makes the final emptiness check independent of other files in the
  // temporary folder. It is declared before the path source that refers to it.
  const kvtest::ScratchFolder temp(Kv::GetTempPathW() + u"kv-web-temp");
  const KvBasePlatform::TempPathSource previous =
      KvBasePlatform::SetTempPathSource([&temp] { return temp.path() + u"\\"; });
  CString local;
  EXPECT_FALSE(KvWebFiles::DownLoadWebFile(u"http://example.test/none.bin", local, false));
  EXPECT_TRUE(local.IsEmpty());
  m_web.pages[u"/f.bin"] = "data";
  EXPECT_TRUE(KvWebFiles::DownLoadWebFile(u"http://example.test/f.bin", local, false));
  // Shows that downloads really use the replaced folder; otherwise its being empty at the end
  // would prove nothing.
  EXPECT_EQ(local.Left(temp.path().GetLength()), temp.path());
  EXPECT_EQ(Read(local), "data");
  // The successful file belongs to the caller and is removed here, so anything still in the folder
  // must come from the failed fetch.
  Remove(local);
  KvBasePlatform::SetTempPathSource(previous);  // no assertion ends the test before this
  EXPECT_TRUE(std::filesystem::is_empty(kvtest::FsPath(temp.path())));
}

TEST_F(WebFetchTest, ADrawingOpensFromAWebPathUnderItsAddress) {
  // A minimal DXF drawing, with group codes and values on alternating lines: one circle on layer
  // 0, centre at the origin (10, 20, 30) and radius 5 (40).
  m_web.pages[u"/d/ring.dxf"] =
      "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n5\n0\nENDSEC\n0\nEOF\n";
  CWnd host;
  ASSERT_TRUE(
      host.CreateEx(0, AfxRegisterWndClass(0), u"Host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
  // The control is placed in the host window, which therefore has to exist first.
  COcxDlg* control = Tarvo::CreateTarvo(&host, CRect(0, 0, 300, 200), 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  CString error;
  EXPECT_TRUE(KvWebFiles::OpenWebDwgFile(&error, u"http://example.test/d/ring.dxf", control))
      << error.ToUtf8().GetString();
  // The document goes by the address it was opened from, not by the name of the temporary file.
  EXPECT_EQ(control->GetOcxDoc()->FileName(), CString(u"http://example.test/d/ring.dxf"));

  // A failed fetch passes its own error text through to the caller.
  EXPECT_FALSE(KvWebFiles::OpenWebDwgFile(&error, u"http://example.test/d/none.dxf", control));
  EXPECT_EQ(error, CString(u"读网络文件数据失败,HTTP_STATUS_FAILED"));
  // An empty path has a separate message, so it can be told from a failed fetch.
  EXPECT_FALSE(KvWebFiles::OpenWebDwgFile(&error, CString(), control));
  EXPECT_EQ(error, CString(u"路径字符串为空"));
  // The control is freed while its host window still exists; the host goes last.
  Tarvo::FreeTarvoMem(control);
  host.DestroyWindow();
}

#endif

}  // namespace
