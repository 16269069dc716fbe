// Tests of the path helpers: splitting, classifying and creating paths.
#include "base/KvPathHelpers.h"

#include "afx/core/afxfile.h"

#include "tests/base/KvBaseTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using kvtest::U8;

TEST(KvPathHelpersTest, FolderAndNameParts) {
  struct Case {
    const char16_t* path;
    const char* folder;
    const char* nameWithoutExt;
    const char* nameWithExt;
  };
  const Case cases[] = {
      {u"c:/a/b.txt", "c:\\a", "c:/a/b.txt", "c:/a/b.txt"},  // only AnalyzeFilePath takes '/'
      {u"c:\\a\\b.txt", "c:\\a", "b", "b.txt"},
      {u"c:\\a\\b.tar.gz", "c:\\a", "b.tar", "b.tar.gz"},
      {u"c:\\a.d\\b", "c:\\a.d", "b", "b"},
      {u"c:\\a\\.cfg", "c:\\a", "", ".cfg"},
      {u"c:\\a\\", "c:\\a", "", ""},
      {u"b.txt", "", "b.txt", "b.txt"},  // no backslash: the name comes back whole
      {u"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.path));
    EXPECT_EQ(U8(KvT::AnalyzeFilePath(c.path)), c.folder);
    EXPECT_EQ(U8(KvT::AnalyzeFileName(c.path, 0)), c.nameWithoutExt);
    EXPECT_EQ(U8(KvT::AnalyzeFileName(c.path, 1)), c.nameWithExt);
  }
}

TEST(KvPathHelpersTest, AbsoluteAndNetworkPaths) {
  struct Case {
    const char16_t* path;
    bool absolute;
    bool network;
  };
  const Case cases[] = {
      {u"c:\\x", true, false},  {u"Z:/x", true, false},       {u"//srv/x", true, false},
      {u"c:", false, false},    {u"\\\\srv\\x", false, true}, {u"x\\y", false, false},
      {u"1:\\x", false, false}, {u"/x", false, false},        {u"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.path));
    EXPECT_EQ(KvT::isAbsolutePath(c.path), c.absolute);
    EXPECT_EQ(KvT::isLocalAreaNetworkPath(c.path), c.network);
  }
}

TEST(KvPathHelpersTest, SplitPathLikeTheRunTimeLibrary) {
  struct Case {
    std::u16string path;
    std::string drive;
    std::string dir;
    std::string name;
    std::string ext;
  };
  const std::u16string name255(255, u'n');
  const std::u16string name256(256, u'n');
  const Case cases[] = {
      {u"c:\\a\\b\\file.tar.gz", "c:", "\\a\\b\\", "file.tar", ".gz"},
      {u"c:/a/file", "c:", "/a/", "file", ""},
      {u"\\\\srv\\share\\f.txt", "", "\\\\srv\\share\\", "f", ".txt"},
      {u"a.d\\file", "", "a.d\\", "file", ""},
      {u"c:", "c:", "", "", ""},
      {u".cfg", "", "", "", ".cfg"},
      {u"c:\\" + name255 + u".x", "c:", "\\", std::string(255, 'n'), ".x"},
      {u"c:\\" + name256 + u".x", "", "", "", ""},  // a part that does not fit empties all four
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.path.c_str()).substr(0, 40));
    CString drive(u"old"), dir(u"old"), name(u"old"), ext(u"old");
    EXPECT_EQ(KvT::SplitPath(c.path.c_str(), drive, dir, name, ext), 1);
    EXPECT_EQ(U8(drive), c.drive);
    EXPECT_EQ(U8(dir), c.dir);
    EXPECT_EQ(U8(name), c.name);
    EXPECT_EQ(U8(ext), c.ext);
  }
}

TEST(KvPathHelpersTest, CreateDirMakesOneFolderAndReportsWhetherItExists) {
  kvtest::TempFolder temp;
  const std::string base = U8(temp.dir());
  const std::string made = base + "/made";  // forward slashes are taken as backslashes
  EXPECT_TRUE(KvT::createDir(made.c_str()));
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(temp.file(u"made"), status));
  EXPECT_NE(status.m_attribute & CFile::directory, 0);
  EXPECT_TRUE(KvT::createDir(made.c_str()));  // already there

  EXPECT_FALSE(KvT::createDir((base + "\\missing\\child").c_str()));  // parents are not made
  kvtest::WriteBytes(temp.file(u"plain"), "x");
  EXPECT_FALSE(KvT::createDir((base + "\\plain").c_str()));  // a file is no folder
  EXPECT_FALSE(KvT::createDir(""));
  EXPECT_FALSE(KvT::createDir(nullptr));
}
