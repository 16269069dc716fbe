// Web modules without a network: the file and cache folder names (outside text never leads out of the
// temporary folder), what fails before any request, local module names, a cached copy that does not
// verify, and the trusted publishers' setting.
#include "control/api/CKvLoadWebModule.h"
#include "control/api/KvModuleSignature_p.h"
#include "control/api/Tarvo.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "base/KvProcessFiles.h"

#include "afx/test/DebugCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class WebModuleTest : public TarvoTestFixture {
 protected:
  void TearDown() override {
    CKvLoadWebModule::SetVerifier(nullptr);
    TarvoTestFixture::TearDown();
  }
  //! The cache folder of a file and tag under the temporary folder.
  static std::filesystem::path CacheFolder(const CString& file, const CString& tag) {
    CString temp = Kv::GetTempPathW();
    while (temp.Right(1) == u"\\") {
      temp = temp.Left(temp.GetLength() - 1);
    }
    return kvtest::FsPath(temp + u"\\" + CKvLoadWebModule::CacheFolderName(file, tag));
  }
};

TEST_F(WebModuleTest, FileNamesComeFromTheUrlAndStayPlain) {
  const struct {
    const XCHAR* url;
    const XCHAR* tag;
    const XCHAR* file;
  } rows[] = {
      {u"http://h/mods/Tool52.kvx", u"t1", u"Tool52.kvx"},
      {u"http://h/mods/Tool", u"t1", u"Tool52.kvx"},    // no "." at all: the suffix goes on
      {u"http://h.example/mods/Tool", u"t1", u"Tool"},  // a "." in the host: nothing is added
      {u"http://h.example/mods/", u"t1", u""},          // ends with "/": no file
      {u"Tool52.kvx", u"t1", u""},                      // no "/" at all
      {u"http://h/mods/..", u"t1", u""},
      {u"http://h/a\\..\\..\\x.kvx", u"t1", u""},
      {u"http://h/m/x.kvx", u"..\\..\\up", u""},  // the tag names a folder too
      {u"http://h/m/x.kvx", u"c:", u""},
      {u"http://h/m/x.kvx", u"", u"x.kvx"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(CKvLoadWebModule::ModuleFileName(row.url, row.tag), CString(row.file))
        << CString(row.url).ToUtf8().GetString() << " " << CString(row.tag).ToUtf8().GetString();
  }
  const CString name = CKvLoadWebModule::CacheFolderName(u"Tool52.kvx", u"t1");
  EXPECT_EQ(name.Left(11), CString(u"Tool52.kvx#"));
  EXPECT_EQ(name.Right(3), CString(u"#t1"));
}

TEST_F(WebModuleTest, BadUrlsAndLocalNamesNeverReachTheTemporaryFolder) {
  int verified = 0;
  CKvLoadWebModule::SetVerifier([&](const CString&) {
    ++verified;
    return true;
  });
  // A URL ending in "/" fails before the cache folder is made or anything is fetched.
  EXPECT_FALSE(Tarvo::LoadWebModule(u"http://127.0.0.1:1/mods/", u"t"));
  EXPECT_FALSE(Tarvo::LoadWebModule(u"HTTP://127.0.0.1:1/mods/..", u"t"));
  EXPECT_FALSE(std::filesystem::exists(CacheFolder(u"..", u"t")));
  // A local name goes to the module loader as it is.
  EXPECT_FALSE(Tarvo::LoadWebModule(u"NoSuchModule52.kvx", u"t"));
  EXPECT_EQ(verified, 0);
}

TEST_F(WebModuleTest, ACachedModuleThatDoesNotVerifyIsDeleted) {
  const CString file = u"KvNoSuchWebModule52.kvx";
  const std::filesystem::path folder = CacheFolder(file, u"cached");
  std::filesystem::create_directories(folder);
  const std::filesystem::path cached = folder / "KvNoSuchWebModule52.kvx";
  std::ofstream(cached, std::ios::binary) << "MZ not a signed module";
  afx::test::DebugCapture debug;
  CString seen;
  CKvLoadWebModule::SetVerifier([&](const CString& path) {
    seen = path;
    return false;
  });
  EXPECT_FALSE(Tarvo::LoadWebModule(u"http://127.0.0.1:1/m/KvNoSuchWebModule52.kvx", u"cached"));
  EXPECT_NE(seen.Find(u"KvNoSuchWebModule52.kvx"), -1) << "the cached copy was checked, nothing fetched";
  EXPECT_FALSE(std::filesystem::exists(cached)) << "refused copies are deleted";
  EXPECT_TRUE(debug.contains(u"CKvLoadWebModule 加载:"));
  EXPECT_TRUE(debug.contains(u"失败"));
  std::filesystem::remove_all(folder);
}

TEST_F(WebModuleTest, TrustedPublishersAreThumbprints) {
  const std::vector<std::string> found = KvModuleSignature::Thumbprints(
      u"aa:bb:cc:dd:ee:ff:00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD; 0123456789abcdef0123456789ABCDEF01234567,short,"
      u"ZZ23456789abcdef0123456789ABCDEF01234567");
  EXPECT_EQ(found, (std::vector<std::string>{"AABBCCDDEEFF00112233445566778899AABBCCDD",
                                             "0123456789ABCDEF0123456789ABCDEF01234567"}));
  EXPECT_TRUE(KvModuleSignature::Thumbprints(u"").empty());
  EXPECT_TRUE(Tarvo::GetTrustedModulePublishers().IsEmpty()) << "none trusted by default";
  // Natively nothing verifies; on Windows a file without a signature does not either.
  const kvtest::ScratchFolder scratch{Kv::GetTempPathW() + u"kv-webmodule-sig"};
  const CString plain = scratch.file(u"plain.kvx");
  std::ofstream(kvtest::FsPath(plain), std::ios::binary) << "MZ";
  EXPECT_FALSE(KvModuleSignature::Verify(plain, u"0123456789abcdef0123456789ABCDEF01234567"));
}

}  // namespace
