// Tests of the temporary log file: names, first line, appending, erasing and failures.
#include "base/KvLOGFile.h"

#include "base/KvBaseDll.h"
#include "base/KvProcessFiles.h"

#include "afx/test/ClockFixture.h"
#include "afx/test/MessageBoxScript.h"

#include "tests/base/KvBaseTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using kvtest::U8;

namespace {

class ServerModeScope {
 public:
  explicit ServerModeScope(bool on) : m_previous(Kv::isServerMode()) { Kv::setServerMode(on); }
  ~ServerModeScope() { Kv::setServerMode(m_previous); }

 private:
  bool m_previous;
};

// Exposes the protected name choice.
class LogProbe : public KvLOGFile {
 public:
  using KvLOGFile::GetTmpFileName;
};

}  // namespace

TEST(KvLOGFileTest, CreateNamesTheFileAfterDateAndHourAndWritesTheFirstLine) {
  ServerModeScope interactive(false);
  afx::test::MessageBoxScript boxes;  // no box expected
  kvtest::TempFolder temp;
  kvtest::TempPathScope tempPath(temp.dir() + u"\\");
  afx::test::ClockFixture clock(2024, 12, 25, 14, 5, 0);

  KvLOGFile log;
  ASSERT_TRUE(log.Create());
  const CString first = temp.file(u"KvLog2024_12_25_14-1.log");
  EXPECT_EQ(kvtest::ReadBytes(first), "KvLogFile Begin,1\r\n");

  EXPECT_TRUE(log.Write("second line"));
  EXPECT_TRUE(log.WriteEx("%s=%d;%S", "count", 3, u"中"));
  EXPECT_TRUE(log.Write("two\nlines"));
  EXPECT_EQ(kvtest::ReadBytes(first), "KvLogFile Begin,1\r\nsecond line\r\ncount=3;\xD6\xD0\r\ntwo\r\nlines\r\n");

  KvLOGFile other;
  ASSERT_TRUE(other.Create());  // the same hour: the next number
  EXPECT_EQ(kvtest::ReadBytes(temp.file(u"KvLog2024_12_25_14-2.log")), "KvLogFile Begin,1\r\n");

  KvLOGFile copy(log);  // the copy writes to the same file
  EXPECT_TRUE(copy.Write("from copy"));
  EXPECT_NE(kvtest::ReadBytes(first).find("from copy\r\n"), std::string::npos);
}

TEST(KvLOGFileTest, WriteNeedsACreatedLogAndEraseLeavesTheNameSet) {
  kvtest::TempFolder temp;
  kvtest::TempPathScope tempPath(temp.dir() + u"\\");
  afx::test::ClockFixture clock(2024, 3, 9, 0, 59, 59);

  KvLOGFile log;
  EXPECT_FALSE(log.Write("too early"));
  EXPECT_FALSE(log.WriteEx("%d", 1));
  ASSERT_TRUE(log.Create());
  const CString file = temp.file(u"KvLog2024_3_9_0-1.log");
  ASSERT_TRUE(Kv::IsFileExist(file, true));
  log.Erase();
  EXPECT_FALSE(Kv::IsFileExist(file, false));
  EXPECT_TRUE(log.Write("again"));
  EXPECT_EQ(kvtest::ReadBytes(file), "again\r\n");
  log.Erase();
  log.Erase();  // nothing left to delete
  EXPECT_FALSE(Kv::IsFileExist(file, false));
}

TEST(KvLOGFileTest, SeparatorCodeTellsHowTheTemporaryFolderEnded) {
  kvtest::TempFolder temp;
  afx::test::ClockFixture clock(2024, 12, 25, 14, 5, 0);
  struct Case {
    CString folder;
    int code;
  };
  const Case cases[] = {
      {temp.dir() + u"\\", 1},
      {temp.dir() + u"/", 2},
      {temp.dir(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    kvtest::TempPathScope tempPath(c.folder);
    LogProbe probe;
    int code = -1;
    const CString name = probe.GetTmpFileName(code);
    EXPECT_EQ(code, c.code);
    const CString expectedFolder = c.code == 0 ? c.folder + u"\\" : c.folder;
    EXPECT_EQ(U8(name), U8(expectedFolder) + "KvLog2024_12_25_14-1.log");

    KvLOGFile log;
    ASSERT_TRUE(log.Create());
    EXPECT_EQ(kvtest::ReadBytes(temp.file(u"KvLog2024_12_25_14-1.log")),
              "KvLogFile Begin," + std::to_string(c.code) + "\r\n");
    log.Erase();
  }
}

TEST(KvLOGFileTest, LongLinesAreCutTo2047Bytes) {
  kvtest::TempFolder temp;
  kvtest::TempPathScope tempPath(temp.dir() + u"\\");
  afx::test::ClockFixture clock(2024, 12, 25, 14, 5, 0);
  KvLOGFile log;
  ASSERT_TRUE(log.Create());
  const std::string ascii(3000, 'x');
  ASSERT_TRUE(log.WriteEx("%s", ascii.c_str()));
  // 2046 ASCII bytes and then a double-byte character that would end beyond the limit.
  std::string mixed(2046, 'y');
  mixed += "\xD6\xD0";
  ASSERT_TRUE(log.WriteEx("%s", mixed.c_str()));
  const std::string expected =
      "KvLogFile Begin,1\r\n" + std::string(2047, 'x') + "\r\n" + std::string(2046, 'y') + "\r\n";
  EXPECT_EQ(kvtest::ReadBytes(temp.file(u"KvLog2024_12_25_14-1.log")), expected);
}

TEST(KvLOGFileTest, ProblemsAreShownUnlessInServerMode) {
  kvtest::TempFolder temp;
  afx::test::ClockFixture clock(2024, 12, 25, 14, 5, 0);
  const CString missing = temp.file(u"missing\\");
  {
    // A folder that does not exist: the file cannot be created.
    ServerModeScope interactive(false);
    afx::test::MessageBoxScript boxes;
    boxes.expect(u"Kv:出现异常，fopen 创建临时文件时失败!", MB_OK, IDOK);
    kvtest::TempPathScope tempPath(missing);
    KvLOGFile log;
    EXPECT_FALSE(log.Create());
    EXPECT_FALSE(log.Write("nothing"));
  }
  {
    ServerModeScope server(true);
    afx::test::MessageBoxScript boxes;  // any box fails the test
    kvtest::TempPathScope tempPath(missing);
    KvLOGFile log;
    EXPECT_FALSE(log.Create());
  }
  {
    // No temporary folder: the library's own folder stands in, after a warning.
    ServerModeScope interactive(false);
    afx::test::MessageBoxScript boxes;
    boxes.expect(u"Kv:出现异常，创建临时文件时，取临目录失败，这可能与电脑系统设置或安全软件有关1", MB_OK, IDOK);
    kvtest::TempPathScope tempPath{CString()};
    LogProbe probe;
    int code = -1;
    const CString name = probe.GetTmpFileName(code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(U8(name), U8(Kv::GetDllPath()) + "\\KvLog2024_12_25_14-1.log");
  }
}
