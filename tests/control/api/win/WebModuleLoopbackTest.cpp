// Web modules from the loopback HTTP server: a module signed by a test publisher downloads, verifies
// and loads (its entry runs) once the host trusts the publisher; a later load takes the cached copy
// without a request; an untrusted publisher, a changed copy and an unsigned module are refused and
// their files deleted, so the next load fetches them again.
#include "control/api/CKvLoadWebModule.h"
#include "control/api/KvModuleSignature_p.h"
#include "control/api/Tarvo.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/runtime/KvModuleApi.h"

#include "base/KvProcessFiles.h"

#include "afx/test/win/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string>* g_entries = nullptr;

//! The test plug-in's recorder: the modules whose entry got the load message.
std::int32_t RecordEntry(const char* module, std::int32_t message, void*, void*) {
  if (g_entries != nullptr && message == 1) {
    g_entries->push_back(module);
  }
  return 0;
}

std::filesystem::path ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WebModuleLoopbackTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    const std::filesystem::path folder = ProgramFolder() / KV_TARVO_WEB_TEST_FOLDER;
    m_signed = ReadBytes(folder / "WEBMOD52.kvx");
    m_unsigned = ReadBytes(folder / "WEBMOD52.unsigned");
    const std::string fingerprint = ReadBytes(folder / "publisher.txt");  // "SHA1 Fingerprint=AA:BB:..."
    m_publisher = CString::FromUtf8(fingerprint.substr(fingerprint.find('=') + 1).c_str());
    ASSERT_FALSE(m_signed.empty());
    ASSERT_EQ(KvModuleSignature::Thumbprints(m_publisher).size(), 1u) << fingerprint;
    ASSERT_TRUE(m_server.running());
    char hook[32];
    std::snprintf(hook, sizeof hook, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&RecordEntry)));
    _putenv_s("KVX_TEST_HOOK", hook);
    g_entries = &m_entries;
    m_tag = CString(u"loopback") + CString::FromUtf8(std::to_string(::GetCurrentProcessId()).c_str());
  }
  void TearDown() override {
    Kv::kcrxUnloadModule(u"WEBMOD", false);
    g_entries = nullptr;
    _putenv_s("KVX_TEST_HOOK", "");
    Tarvo::SetTrustedModulePublishers(CString());
    std::error_code ignored;
    std::filesystem::remove_all(CacheFolder().parent_path() / CacheFolder().filename(), ignored);
    TarvoTestFixture::TearDown();
  }
  CString Url() const { return m_server.base() + u"/mods/WEBMOD52.kvx"; }
  std::filesystem::path CacheFolder() const {
    CString temp = Kv::GetTempPathW();
    while (temp.Right(1) == u"\\") {
      temp = temp.Left(temp.GetLength() - 1);
    }
    return kvtest::FsPath(temp + u"\\" + CKvLoadWebModule::CacheFolderName(u"WEBMOD52.kvx", m_tag));
  }
  std::filesystem::path Cached() const { return CacheFolder() / "WEBMOD52.kvx"; }
  void Serve(const std::string& body) { m_server.route("/mods/WEBMOD52.kvx", {200, body, "", true}); }

  afx::test::LoopbackHttpServer m_server;
  std::string m_signed;
  std::string m_unsigned;
  CString m_publisher;
  CString m_tag;
  std::vector<std::string> m_entries;
};

TEST_F(WebModuleLoopbackTest, ASignedModuleOfATrustedPublisherLoadsAndIsCached) {
  Serve(m_signed);
  // Not trusted yet: fetched, refused, deleted.
  EXPECT_FALSE(Tarvo::LoadWebModule(Url(), m_tag));
  EXPECT_EQ(m_server.requests().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Cached()));
  EXPECT_TRUE(m_entries.empty());

  Tarvo::SetTrustedModulePublishers(m_publisher);
  ASSERT_TRUE(Tarvo::LoadWebModule(Url(), m_tag));
  EXPECT_EQ(m_server.requests().size(), 2u);
  EXPECT_EQ(m_server.requests().back().path, "/mods/WEBMOD52.kvx");
  EXPECT_EQ(m_entries, std::vector<std::string>{"WEBMOD52"}) << "the module's entry ran";
  EXPECT_TRUE(std::filesystem::exists(Cached()));

  // A later load (after the module went away) takes the cached copy, even though the server's changed.
  ASSERT_TRUE(Kv::kcrxUnloadModule(u"WEBMOD", false));
  Serve(m_unsigned);
  EXPECT_TRUE(Tarvo::LoadWebModule(Url(), m_tag));
  EXPECT_EQ(m_server.requests().size(), 2u) << "no request for a cached module";
  EXPECT_EQ(m_entries.size(), 2u);
}

TEST_F(WebModuleLoopbackTest, ChangedOrUnsignedModulesAreRefusedAndDeleted) {
  Tarvo::SetTrustedModulePublishers(m_publisher);
  // A cached copy changed after the download (one byte of its code) is refused and deleted.
  std::filesystem::create_directories(CacheFolder());
  std::string changed = m_signed;
  changed[changed.size() / 3] = static_cast<char>(changed[changed.size() / 3] ^ 0x5A);
  std::ofstream(Cached(), std::ios::binary) << changed;
  Serve(m_signed);
  EXPECT_FALSE(Tarvo::LoadWebModule(Url(), m_tag));
  EXPECT_TRUE(m_server.requests().empty()) << "the cached copy was tried";
  EXPECT_FALSE(std::filesystem::exists(Cached()));
  EXPECT_TRUE(m_entries.empty());

  // An unsigned module from the server: fetched, refused, deleted.
  Serve(m_unsigned);
  EXPECT_FALSE(Tarvo::LoadWebModule(Url(), m_tag));
  EXPECT_EQ(m_server.requests().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Cached()));
  // The server's signed copy: fetched again and loaded.
  Serve(m_signed);
  EXPECT_TRUE(Tarvo::LoadWebModule(Url(), m_tag));
  EXPECT_EQ(m_server.requests().size(), 2u);
  EXPECT_EQ(m_entries, std::vector<std::string>{"WEBMOD52"});
}

TEST_F(WebModuleLoopbackTest, AFailedDownloadLeavesNothing) {
  Tarvo::SetTrustedModulePublishers(m_publisher);
  m_server.route("/mods/WEBMOD52.kvx", {404, "missing", "", true});
  EXPECT_FALSE(Tarvo::LoadWebModule(Url(), m_tag));
  EXPECT_FALSE(std::filesystem::exists(Cached()));
  EXPECT_TRUE(m_entries.empty());
}

}  // namespace
