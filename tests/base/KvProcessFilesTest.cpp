// Tests of the process's folders, temporary file names and existence tests.
#include "base/KvProcessFiles.h"

#include "afx/core/afxfile.h"
#include "afx/test/ClockFixture.h"

#include "tests/base/KvBaseTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using kvtest::U8;

namespace {

bool IsFolder(const CString& path) {
  CFileStatus status;
  return CFile::GetStatus(path, status) && (status.m_attribute & CFile::directory) != 0;
}

}  // namespace

TEST(KvProcessFilesTest, FoldersOfTheProcess) {
  const CString app = Kv::GetAppPath();
  ASSERT_FALSE(app.IsEmpty());
  EXPECT_NE(app[app.GetLength() - 1], u'\\');
#if defined(_WIN32)
  EXPECT_TRUE(Kv::IsFileExist(app + u"\\KvBase52_tests.exe", true));
  EXPECT_TRUE(Kv::IsFileExist(Kv::GetDllPath() + u"\\KvBase52.dll", true));
#else
  EXPECT_TRUE(Kv::IsFileExist(app + u"\\KvBase52_tests", true));
  EXPECT_EQ(U8(Kv::GetDllPath()), U8(app));  // linked into the program
#endif
  EXPECT_EQ(kvtest::ToFsPath(Kv::GetCurrentPath()), std::filesystem::current_path());
  const CString temp = Kv::GetTempPathW();
  ASSERT_FALSE(temp.IsEmpty());
  EXPECT_EQ(temp[temp.GetLength() - 1], u'\\');
  EXPECT_TRUE(IsFolder(temp));
}

TEST(KvProcessFilesTest, TemporaryNamesCarryTheTimeAndSkipExistingFiles) {
  kvtest::TempFolder temp;
  kvtest::TempPathScope tempPath(temp.dir() + u"\\");
  afx::test::ClockFixture clock(2024, 12, 25, 14, 5, 7);

  const CString first = Kv::GetTmpFileName();
  EXPECT_EQ(U8(first), U8(temp.dir()) + "\\KvBase2024122557-1");
  EXPECT_EQ(Kv::GetTmpFileName(), first);  // nothing was created: the same name again
  kvtest::WriteBytes(first, "");
  EXPECT_EQ(U8(Kv::GetTmpFileName()), U8(temp.dir()) + "\\KvBase2024122557-2");
  EXPECT_FALSE(Kv::IsFileExist(temp.file(u"KvBase2024122557-2"), false));  // only named

  clock.setLocalTime(2025, 1, 2, 3, 40, 59);
  EXPECT_EQ(U8(Kv::GetTmpFileName()), U8(temp.dir()) + "\\KvBase2025124059-1");
}

TEST(KvProcessFilesTest, IsFileExistOptionallyWantsContent) {
  kvtest::TempFolder temp;
  const CString empty = temp.file(u"empty.bin");
  const CString full = temp.file(u"full.bin");
  kvtest::WriteBytes(empty, "");
  kvtest::WriteBytes(full, "x");
  EXPECT_TRUE(Kv::IsFileExist(empty, false));
  EXPECT_FALSE(Kv::IsFileExist(empty, true));
  EXPECT_TRUE(Kv::IsFileExist(full, true));
  EXPECT_FALSE(Kv::IsFileExist(temp.file(u"missing.bin"), false));
  EXPECT_FALSE(Kv::IsFileExist(u"", false));
  EXPECT_FALSE(Kv::IsFileExist(nullptr, false));
}
