// Downloads of web files through the control core's transport (KvFakeIKernel) or the test fetcher:
// names made by the kernel, nothing left behind by failures, the caller's file kept on failure.
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxfile.h"

#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#if !defined(_WIN32)
#  include <unistd.h>
#endif

namespace {

std::string ReadAll(const CString& path) {
  std::string bytes;
  if (FILE* f = afx::wfopen(path, "rb")) {
    char buffer[256];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
      bytes.append(buffer, n);
    }
    std::fclose(f);
  }
  return bytes;
}

void WriteAll(const CString& path, const std::string& bytes) {
  FILE* f = afx::wfopen(path, "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

bool Exists(const CString& path) { return afx::waccess(path, 0); }

// The folder part of a path in either spelling.
CString FolderOf(const CString& path) {
  int cut = -1;
  for (int i = 0; i < path.GetLength(); ++i) {
    if (path[i] == u'\\' || path[i] == u'/') cut = i;
  }
  return path.Left(cut);
}

class KvDownloadsTest : public KvTestKernel {
 protected:
  void SetUp() override {
    KvTestKernel::SetUp();
    m_source = KvT::GetTmpFileNameEx(u"kvsrc");
    WriteAll(m_source, "PNG bytes\n\x01\x02");
    m_tempFolder = FolderOf(KvT::GetTmpFileName());
  }
  void TearDown() override {
    afx::wremove(m_source);
    Kv::SetTestFetcher(nullptr);
    KvTestKernel::TearDown();
  }
  CString m_source;
  CString m_tempFolder;
};

TEST_F(KvDownloadsTest, DownloadsIntoANewTemporaryNameWithAPlainExtension) {
  struct Case {
    const char16_t* url;
    const char16_t* ext;
  };
  const Case cases[] = {
      {u"http://host/img/a.png", u".png"},    {u"HTTPS://host/a.JPG?size=2&x=/../../b.exe", u".JPG"},
      {u"ftp://host/dir.v2/readme", u".tmp"}, {u"http://host/..\\..\\windows\\evil.dll#frag.bat", u".dll"},
      {u"http://host/a.p%2fng", u".tmp"},     {u"http://host/a.longerthan8", u".tmp"},
      {u"http://host/a.", u".tmp"},           {u"http://host/%2e%2e%2fsecret.txt/..", u".tmp"},
  };
  for (const Case& c : cases) {
    FakeKernel()->SetWebFile(c.url, m_source);
    CString local;
    ASSERT_TRUE(KvT::DownLoad(c.url, local)) << CString(c.url).ToUtf8().GetString();
    EXPECT_EQ(FolderOf(local), m_tempFolder);
    EXPECT_EQ(local.Right(CString(c.ext).GetLength()), CString(c.ext));
    EXPECT_EQ(local.Find(u".."), -1);
    EXPECT_EQ(ReadAll(local), ReadAll(m_source));
    afx::wremove(local);
  }
}

TEST_F(KvDownloadsTest, FailuresLeaveNothingAndOnlyWebPathsAreFetched) {
  CString local;
  EXPECT_FALSE(KvT::DownLoad(u"http://host/missing.png", local));
  EXPECT_TRUE(local.IsEmpty());
  EXPECT_TRUE(KvT::DownLoad2(u"http://host/missing.png").IsEmpty());
  const int fetches = FakeKernel()->m_fetchCount;
  for (const char16_t* path : {u"c:\\x\\a.png", u"file:///etc/passwd", u"", u"httpx://a/b.png"}) {
    CString out;
    EXPECT_FALSE(KvT::DownLoad(path, out));
    EXPECT_TRUE(KvT::DownLoad2(path).IsEmpty());
  }
  EXPECT_EQ(FakeKernel()->m_fetchCount, fetches) << "non-web paths never reach the transport";
}

TEST_F(KvDownloadsTest, PartialDownloadsAreRemoved) {
  Kv::UnInitKernel();  // no control core: the test fetcher carries the transfer
  CString given;
  Kv::SetTestFetcher([&](const CString&, CString& localFile) {
    given = localFile;
    WriteAll(localFile, "half a fi");
    return false;  // the connection broke
  });
  CString local;
  EXPECT_FALSE(KvT::DownLoad(u"http://host/a.dwg", local));
  ASSERT_FALSE(given.IsEmpty());
  EXPECT_EQ(FolderOf(given), m_tempFolder);
  EXPECT_FALSE(Exists(given));

  // A transport that reports a file of its own choosing has not filled the kernel's name.
  const CString elsewhere = KvT::GetTmpFileNameEx(u"kvother");
  Kv::SetTestFetcher([&](const CString&, CString& localFile) {
    given = localFile;
    WriteAll(localFile, "ours");
    localFile = elsewhere;
    return true;
  });
  EXPECT_FALSE(KvT::DownLoad(u"http://host/a.dwg", local));
  EXPECT_FALSE(Exists(given));
  EXPECT_TRUE(local.IsEmpty());
}

// The file a download goes into is made by the kernel before the transport writes, exclusively:
// natively, dangling links placed at the next names the kernel would take (someone sharing the
// temporary folder can tell them) are stepped over, and nothing is made where they lead.
TEST_F(KvDownloadsTest, TheTransportWritesIntoAFileTheKernelMadeAnew) {
  Kv::UnInitKernel();  // the test fetcher carries the transfer
  bool madeBefore = false;
  Kv::SetTestFetcher([&](const CString&, CString& localFile) {
    madeBefore = Exists(localFile);
    WriteAll(localFile, "data");
    return true;
  });
  std::vector<std::filesystem::path> planted, targets;
#if !defined(_WIN32)
  // Where the links lead, named first: each name takes a count.
  for (int i = 0; i < 3; ++i) {
    targets.push_back(kvtest::FsPath(KvT::GetTmpFileNameEx(u"kvvictim")));
  }
  // "<temp>\\kvdl<pid hex><counter hex>.tmp": the next counters with the download's extension.
  const CString probe = KvT::GetTmpFileNameEx(u"kvdl");
  const int at = probe.ReverseFind(u'\\') + 1;
  char pid[16];
  std::snprintf(pid, sizeof pid, "%x", static_cast<unsigned>(getpid()));
  const std::string counterHex = probe
                                     .Mid(at + 4 + static_cast<int>(std::strlen(pid)),
                                          probe.GetLength() - at - 8 - static_cast<int>(std::strlen(pid)))
                                     .ToUtf8()
                                     .GetString();
  const unsigned long counter = std::strtoul(counterHex.c_str(), nullptr, 16);
  for (unsigned long next = counter + 1; next <= counter + 3; ++next) {
    char leaf[64];
    std::snprintf(leaf, sizeof leaf, "kvdl%s%lx.png", pid, next);
    planted.push_back(kvtest::FsPath(probe.Left(at)) / leaf);
    std::filesystem::create_symlink(targets[planted.size() - 1], planted.back());
  }
#endif
  CString local;
  ASSERT_TRUE(KvT::DownLoad(u"http://host/a.png", local));
  EXPECT_TRUE(madeBefore) << "the transport got a name with no file made";
  EXPECT_EQ(ReadAll(local), "data");
  for (size_t i = 0; i < planted.size(); ++i) {
    EXPECT_NE(kvtest::FsPath(local), planted[i]);
    EXPECT_FALSE(std::filesystem::exists(targets[i])) << "written through a link: " << targets[i];
    std::error_code ignored;
    std::filesystem::remove(planted[i], ignored);
    std::filesystem::remove(targets[i], ignored);
  }
  afx::wremove(local);
}

TEST_F(KvDownloadsTest, DownloadIntoAGivenFileReplacesItOnlyOnSuccess) {
  const CString target = KvT::GetTmpFileNameEx(u"kvtarget");
  WriteAll(target, "old contents");
  EXPECT_FALSE(KvT::DownLoad3(u"http://host/missing.png", target));
  EXPECT_EQ(ReadAll(target), "old contents");

  FakeKernel()->SetWebFile(u"http://host/new.png", m_source);
  EXPECT_TRUE(KvT::DownLoad3(u"http://host/new.png", target));
  EXPECT_EQ(ReadAll(target), ReadAll(m_source));
  CString same = target;
  EXPECT_TRUE(KvT::DownLoad(u"http://host/new.png", same));
  EXPECT_EQ(same, target);
  afx::wremove(target);
}

TEST_F(KvDownloadsTest, WithoutTransportDownloadsFail) {
  Kv::UnInitKernel();
  CString local;
  EXPECT_FALSE(KvT::DownLoad(u"http://host/a.png", local));
  EXPECT_TRUE(local.IsEmpty());
}

}  // namespace
