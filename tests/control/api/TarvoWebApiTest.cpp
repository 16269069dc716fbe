// The web members without a server: "Kv_EncryptString" registered at start-up and deciphered again,
// enciphered and plain local paths opened through the reader, downloads that are no downloads, and a
// failed save for an upload that leaves the document and no temporary file behind.
#include "control/api/COcxDlg.h"
#include "control/api/KvTextCipher.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoApiHooks.h"
#include "control/api/TarvoWebNames.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/FakeDwgBridge.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvCommandContext.h"

#include "base/KvError.h"
#include "base/KvProcessFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::wstring Wide(const CString& text) {
  std::wstring out;
  for (int i = 0; i < text.GetLength(); ++i) {
    out += static_cast<wchar_t>(text[i]);
  }
  return out;
}

CString g_readPath;
int g_readAnswer = 1;
int recordRead(COcxDlg*, const TarvoDrawingRead& request) {
  g_readPath = request.path;
  if (g_readAnswer == 0) {
    Kv::ErrObj().Set2(u"reader says no");
  }
  return g_readAnswer;
}

class TarvoWebApiTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_doc = std::make_unique<COcxDoc>(&m_control);
    m_control.SetDocument(m_doc.get());
    m_savedHooks = TarvoApiHooks::Installed();
  }
  void TearDown() override {
    TarvoApiHooks::Installed() = m_savedHooks;  // the document's own readers stay for later tests
    m_control.SetDocument(nullptr);
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }
  COcxDlg m_control;
  TarvoApiHooks m_savedHooks;
  std::unique_ptr<COcxDoc> m_doc;
};

TEST_F(TarvoWebApiTest, EncryptStringIsACustomFunctionWhoseResultDeciphersToItsArgument) {
  TarvoStartupParts::Defaults().registerCustomFunctions();
  for (const XCHAR* text : {u"http://h/a b/plan.dwg", u"x", u"文件.dwg"}) {
    KvResbuf arguments, result;
    arguments.AddString(text);
    ASSERT_TRUE(Kv::CallCustomFunction(u"Kv_EncryptString", &arguments, &result));
    const CString enciphered = result.AtString(0);
    EXPECT_EQ(enciphered.Left(2), CString(u"{<"));
    EXPECT_EQ(DesDecryptText(enciphered), CString(text));
  }
  KvResbuf empty, result;
  empty.AddString(u"");
  EXPECT_FALSE(Kv::CallCustomFunction(u"Kv_EncryptString", &empty, &result));
  KvResbuf none;
  EXPECT_FALSE(Kv::CallCustomFunction(u"Kv_EncryptString", &none, &result));
  EXPECT_EQ(result.GetCount(), 0);
  Kv::RemoveCustomFunction(u"Tarvo");
}

TEST_F(TarvoWebApiTest, AnEncipheredLocalPathIsDecipheredAndReadAFailureSaysWhy) {
  TarvoApiHooks::Installed().readDrawing = &recordRead;
  const CString plain = u"c:\\drawings\\plan 1.dwg";
  g_readAnswer = 1;
  EXPECT_EQ(Tarvo::OpenWebDwg(&m_control, Wide(DesEncryptText(plain)).c_str(), 0x11FFFF, nullptr, false), 1);
  EXPECT_EQ(g_readPath, plain);
  EXPECT_EQ(Tarvo::OpenWebDwg(&m_control, Wide(plain).c_str(), 0x11FFFF, nullptr, false), 1);
  EXPECT_EQ(g_readPath, plain);

  g_readAnswer = 0;
  EXPECT_EQ(Tarvo::OpenWebDwg(&m_control, Wide(plain).c_str(), 0x11FFFF, nullptr, false), 0);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"打开网上dwg文件失败"));
  // A broken enciphered text deciphers to nothing, which is not read.
  g_readPath = u"untouched";
  EXPECT_EQ(Tarvo::OpenWebDwg(&m_control, L"{<0102A>}", 0x11FFFF, nullptr, false), 0);
  EXPECT_EQ(g_readPath, CString(u"untouched"));
  EXPECT_EQ(Kv::ErrObj().Get(), CString(u"路径字符串为空"));
}

TEST_F(TarvoWebApiTest, OnlyLowerCaseWebSchemesAreDownloaded) {
  for (const XCHAR* url : {u"HTTP://127.0.0.1/a.dwg", u"c:\\a.dwg", u""}) {
    CString local;
    EXPECT_EQ(Tarvo::DownLoad(url, local, 0), 0) << CString(url).ToUtf8().GetString();
    EXPECT_TRUE(local.IsEmpty()) << "no temporary name was taken";
  }
}

TEST_F(TarvoWebApiTest, AFailedSaveForTheUploadLeavesTheDocumentAndNoTemporaryFile) {
  kvtest::FakeBridge bridge;
  bridge.fail = true;
  m_doc->SetFileName(u"c:\\own\\plan.dwg");
  m_doc->DataBase()->GetImp()->SetModifyed(true);
  CString reply;
  EXPECT_EQ(Tarvo::SaveDwgToURL(&m_control, u"http://127.0.0.1:", u"/up", u"f", u"9", reply, u"plan.dwg", 0, 0), 0);
  EXPECT_EQ(reply, CString(u"保存文件失败"));
  ASSERT_EQ(bridge.paths.size(), 1u);
  EXPECT_EQ(bridge.paths[0].Left(Kv::GetTempPathW().GetLength()), Kv::GetTempPathW());
  EXPECT_FALSE(Kv::IsFileExist(bridge.paths[0].GetString(), false));
  EXPECT_EQ(m_doc->FileName(), CString(u"c:\\own\\plan.dwg"));
  EXPECT_TRUE(m_doc->DataBase()->GetImp()->IsModifyed());
  EXPECT_EQ(Tarvo::SaveDwgToURL(nullptr, u"http://h", u"/up", u"f", u"", reply, u"a", 0, 0), 0);
}

TEST(TarvoWebNames, OnlyKnownOrPlainExtensionsReachAFileName) {
  const struct {
    const XCHAR* text;
    const XCHAR* fetched;
    const XCHAR* label;
  } table[] = {
      {u"http://h/a/plan.dwg", u"~kvtmp~", u"dwg"},
      {u"http://h/a/p.PNG?v=1", u"png", u""},
      {u"http://h/a.jpg/b", u"~kvtmp~", u""},
      {u"..\\..\\evil.p/ng", u"~kvtmp~", u""},
      {u"http://h/shot.Bmp", u"bmp", u"Bmp"},
      {u"name.abcdefghi", u"~kvtmp~", u""},
      {u"", u"~kvtmp~", u""},
  };
  for (const auto& row : table) {
    EXPECT_EQ(TarvoWebNames::FetchedFileExtension(row.text), CString(row.fetched))
        << CString(row.text).ToUtf8().GetString();
    EXPECT_EQ(TarvoWebNames::LabelExtension(row.text), CString(row.label)) << CString(row.text).ToUtf8().GetString();
  }
}

}  // namespace
