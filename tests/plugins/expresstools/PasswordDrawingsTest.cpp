// "KvET_SaveEncryptionDWG" and "KvET_OpenEncryptionDWG" on a control's drawing. No protected file can be
// written, so every save through them (with the default password or a given one, DWG or DXF) answers
// false with the reason in the error object, writes no file and leaves an old one whole; a plain
// drawing opens through them, a protected one is refused with its reason and the open drawing stays.
#include "tests/plugins/expresstools/CommandFixture.h"

#include "plugins/expresstools/PasswordDrawings.h"

#include "drawing/entities/KcDbLine.h"

#include "base/KvError.h"
#include "kernel/core/KvKernelT.h"

#include "tests/support/KvTestPaths.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

std::string FileBytes(const CString& path) {
  std::ifstream in(kvtest::FsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const CString& path, const std::string& bytes) {
  std::ofstream out(kvtest::FsPath(path), std::ios::binary);
  out << bytes;
}

class PasswordDrawingsTest : public ExpressCommandFixture {
 protected:
  void SetUp() override {
    ExpressCommandFixture::SetUp();
    m_bridge = std::make_unique<BridgeForTest>();
    ASSERT_TRUE(BridgeForTest::Loaded());
    Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 5, 0)));
  }
  void TearDown() override {
    m_bridge.reset();
    ExpressCommandFixture::TearDown();
  }
  static CString Packed(const CString& path, const XCHAR* password) {
    CString packed;
    packed.Format(u"\"%s\"", path.GetString());
    if (password != nullptr) {
      packed += u",\"";
      packed += password;
      packed += u"\"";
    }
    return packed;
  }
  int Lines() {
    int count = 0;
    for (const KcDbObjectId& id : expresstest::ModelEntities(Db())) {
      count += KcDbObjectPointer<KcDbLine>(id, KcDb::kForRead).openStatus() == Kcad::eOk ? 1 : 0;
    }
    return count;
  }

  std::unique_ptr<BridgeForTest> m_bridge;
  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvExpressPassword")};
};

TEST_F(PasswordDrawingsTest, EverySaveIsRefusedWithItsReasonAndWritesNothing) {
  EXPECT_EQ(ExpressTools::DefaultPassword(), CString(u"240315"));
  struct Case {
    const XCHAR* name;
    const XCHAR* password;
    bool oldFile;
  };
  const Case cases[] = {{u"plan.dwg", nullptr, true},
                        {u"fresh.dwg", u"s3cret", false},
                        {u"plan.dxf", u"s3cret", true},
                        {u"fresh.dxf", nullptr, false}};
  for (const Case& c : cases) {
    const CString path = m_folder.file(c.name);
    SCOPED_TRACE(path.ToUtf8().GetString());
    if (c.oldFile) {
      WriteFileBytes(path, "the old drawing");
    }
    Kv::ErrObj().Set2(u"");
    EXPECT_FALSE(Call(u"KvET_SaveEncryptionDWG", Packed(path, c.password), [](KvScriptedInput&) {}));
    const CString reason = Kv::ErrObj().Get();
    EXPECT_NE(reason.Find(u"password-protected drawings are not supported"), -1) << reason.ToUtf8().GetString();
    EXPECT_NE(reason.Find(path), -1) << reason.ToUtf8().GetString();
    if (c.oldFile) {
      EXPECT_EQ(FileBytes(path), "the old drawing");
    } else {
      EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(path)));
    }
  }
  EXPECT_FALSE(Call(u"KvET_SaveEncryptionDWG", u"", [](KvScriptedInput&) {}));
  EXPECT_FALSE(Call(u"KvET_OpenEncryptionDWG", u"", [](KvScriptedInput&) {}));
  EXPECT_EQ(Lines(), 1) << "the drawing is untouched";
}

TEST_F(PasswordDrawingsTest, APlainDrawingOpensAndAProtectedOneIsRefused) {
  const CString plain = m_folder.file(u"plain.dwg");
  const std::wstring wide(plain.GetString(), plain.GetString() + plain.GetLength());
  ASSERT_EQ(Tarvo::SaveDwg(m_control, wide.c_str(), nullptr, static_cast<KcDb::KcDbDwgVersion>(409), nullptr, nullptr),
            1)
      << Kv::ErrObj().Get().ToUtf8().GetString();
  Add(new KcDbLine(KcGePoint3d(1, 1, 0), KcGePoint3d(2, 2, 0)));
  ASSERT_EQ(Lines(), 2);
  // The default password or a given one: a plain file needs none and opens either way.
  for (const XCHAR* password : {static_cast<const XCHAR*>(nullptr), u"s3cret"}) {
    EXPECT_TRUE(Call(u"KvET_OpenEncryptionDWG", Packed(plain, password), [](KvScriptedInput&) {}))
        << Kv::ErrObj().Get().ToUtf8().GetString();
    EXPECT_EQ(Lines(), 1);
    Add(new KcDbLine(KcGePoint3d(1, 1, 0), KcGePoint3d(2, 2, 0)));
  }

  std::string locked = FileBytes(CString(KV_KIT_DWG_CORPUS u"/minimal_ac1018.dwg"));
  ASSERT_GT(locked.size(), 0x20u);
  locked[0x18] = 1;  // the file header's flag of enciphered data
  const CString lockedPath = m_folder.file(u"locked.dwg");
  WriteFileBytes(lockedPath, locked);
  EXPECT_FALSE(Call(u"KvET_OpenEncryptionDWG", Packed(lockedPath, nullptr), [](KvScriptedInput&) {}));
  const CString reason = Kv::ErrObj().Get();
  EXPECT_NE(reason.Find(u"password-protected drawings are not supported"), -1) << reason.ToUtf8().GetString();
  EXPECT_EQ(Lines(), 2) << "a failed open keeps the drawing";
}

}  // namespace
