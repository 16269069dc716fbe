// Row-table files: comment and blank lines, write -> read round trips, the existence rules of
// Create and Write, and damaged or oversized files.
#include "base/CBiaoWJ.h"

#include "base/CStrList.h"
#include "base/KvBaseDll.h"
#include "base/KvError.h"

#include "KvBaseTestSupport.h"

#include "afx/core/afxfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvtest::U8;

CString DataFile(PCXSTR name) {
#if defined(_WIN32)
  const CString dir = CString::FromUtf8("Z:" KV_BASE_TEST_DATA "/CBiaoWJ/");
#else
  const CString dir = CString::FromUtf8(KV_BASE_TEST_DATA "/CBiaoWJ/");
#endif
  return dir + name;
}

std::vector<std::string> Rows(const CStringArray& rows) {
  std::vector<std::string> out;
  for (const CString& row : rows) out.push_back(U8(row));
  return out;
}

CString Message(PCXSTR fmt, const CString& path) {
  CString text;
  text.Format(fmt, path);
  return text;
}

class CBiaoWJTest : public testing::Test {
 protected:
  void SetUp() override { Kv::ErrObj().Clear(); }
  kvtest::TempFolder folder;
};

TEST_F(CBiaoWJTest, ReadKeepsOnlyTrimmedRows) {
  struct Case {
    const char16_t* file;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {u"comments.txt", {"a,b"}},
      {u"no_final_newline.txt", {"x", "y"}},
      {u"nul_bytes.bin", {"a", "c"}},                           // a line's text ends at a zero byte
      {u"cr_only.txt", {"a\rb\rc"}},                            // a carriage return alone ends no line
      {u"bad_dbcs.txt", {"?", "??,1", "\xE2\x82\xAC\"?\",2"}},  // 0x80 is the euro sign in 936
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.file));
    CStringArray rows;
    rows.Add(u"stale");
    ASSERT_EQ(1, CBiaoWJ::Read(DataFile(c.file), rows));
    EXPECT_EQ(c.rows, Rows(rows));
  }
}

TEST_F(CBiaoWJTest, RowsRoundTripThroughBothWriters) {
  CStringArray rows;
  for (PCXSTR row : {u"1, \"中文\", (2 3)", u"  leading blanks stay", u"trailing blanks go \t ", u"Nil"}) rows.Add(row);
  const CString viaWrite = folder.file(u"write.txt");
  const CString viaRows = folder.file(u"rows.txt");
  ASSERT_EQ(1, CBiaoWJ::Write(viaWrite, rows, 0));
  CBiaoWJ writer;
  ASSERT_EQ(1, writer.Create(viaRows, 0));
  for (const CString& row : rows) ASSERT_EQ(1, writer.WriteRow(row));
  EXPECT_EQ(1, writer.Close());

  const std::string bytes = kvtest::ReadBytes(viaWrite);
  EXPECT_EQ(bytes, kvtest::ReadBytes(viaRows));
  EXPECT_EQ(0u, bytes.find("1, \"\xD6\xD0\xCE\xC4\", (2 3)\r\n  leading")) << "code page 936, CR LF";

  CBiaoWJ table;
  ASSERT_EQ(1, table.Open(viaRows));
  CStringArray back;
  EXPECT_EQ(1, table.GetAllRow(back));
  EXPECT_EQ((std::vector<std::string>{"1, \"中文\", (2 3)", "leading blanks stay", "trailing blanks go", "Nil"}),
            Rows(back));
  CStrList list;
  ASSERT_EQ(1, table.GetRowAt(0, list));
  EXPECT_EQ(u"中文", list.GetStrAt(1));
  EXPECT_EQ(0, table.GetRowAt(4, list));
  EXPECT_EQ(0, table.GetRowAt(-1, list));
  EXPECT_EQ(u"1, \"中文\", (2 3)", list.Data()) << "a refused index leaves the list alone";
}

TEST_F(CBiaoWJTest, ExistingFilesAreKeptUnlessOverwriteIsGiven) {
  const CString path = folder.file(u"rows.txt");
  kvtest::WriteBytes(path, "old\r\n");
  CStringArray rows;
  rows.Add(u"new");

  CBiaoWJ table;
  EXPECT_EQ(0, table.Create(path, 0));
  EXPECT_EQ(Message(u"文件:%s已经存在!", path), Kv::ErrObj().Get());
  EXPECT_EQ(0, table.WriteRow(u"x")) << "no file was opened";
  EXPECT_EQ(0, CBiaoWJ::Write(path, rows, 0));
  EXPECT_EQ("old\r\n", kvtest::ReadBytes(path));

  ASSERT_EQ(1, CBiaoWJ::Write(path, rows, 1));
  EXPECT_EQ("new\r\n", kvtest::ReadBytes(path));
  ASSERT_EQ(1, table.Create(path, 1));
  ASSERT_EQ(1, table.WriteRow(u"newer"));
  table.Close();
  EXPECT_EQ("newer\r\n", kvtest::ReadBytes(path));

  // A folder in the way cannot be deleted: an error, not an exception.
  const CString dir = folder.file(u"sub");
  std::filesystem::create_directory(kvtest::ToFsPath(dir));
  EXPECT_EQ(0, table.Create(dir, 1));
  EXPECT_EQ(Message(u"删除文件:%s失败!", dir), Kv::ErrObj().Get());
}

TEST_F(CBiaoWJTest, FailuresLeaveTheirMessages) {
  CBiaoWJ table;
  CStringArray rows;
  EXPECT_EQ(0, table.WriteRow(u"x"));
  EXPECT_EQ(u"没有文件被打开!", Kv::ErrObj().Get());
  EXPECT_EQ(0, CBiaoWJ::Read(u"", rows));
  EXPECT_EQ(u"文件名为空!", Kv::ErrObj().Get());
  EXPECT_EQ(0, table.Create(u"", 1));
  EXPECT_EQ(u"文件名为空", Kv::ErrObj().Get());
  EXPECT_EQ(0, CBiaoWJ::Write(u"", rows, 1));
  EXPECT_EQ(u"打开文件:失败!", Kv::ErrObj().Get());

  const CString missing = folder.file(u"missing.txt");
  ASSERT_EQ(1, table.Open(DataFile(u"comments.txt")));
  EXPECT_EQ(0, table.Open(missing));
  EXPECT_EQ(Message(u"打开文件:%s失败!", missing), Kv::ErrObj().Get());
  EXPECT_EQ(0, table.GetRowCount()) << "a failed Open leaves an empty table";

  const CString noFolder = folder.file(u"no-such-folder\\rows.txt");
  EXPECT_EQ(0, table.Create(noFolder, 0));
  EXPECT_EQ(Message(u"打开文件:%s失败!", noFolder), Kv::ErrObj().Get());
}

TEST_F(CBiaoWJTest, LinesLongerThan4094BytesRefuseTheFile) {
  const CString path = folder.file(u"long.txt");
  const std::string longest(4094, '7');
  // The carriage return before a line feed is no part of the line.
  kvtest::WriteBytes(path, "1\r\n" + longest + "\r\n" + longest);
  CStringArray rows;
  ASSERT_EQ(1, CBiaoWJ::Read(path, rows));
  ASSERT_EQ(3, rows.GetSize());
  EXPECT_EQ(4094, rows[2].GetLength());

  for (const std::string& text : {"1\r\n" + longest + "7\r\n2", "1\n" + longest + "7", "1\n" + longest + "7\r"}) {
    rows.RemoveAll();
    kvtest::WriteBytes(path, text);
    EXPECT_EQ(0, CBiaoWJ::Read(path, rows));
    EXPECT_EQ(0, rows.GetSize());
    EXPECT_EQ(Message(u"文件:%s第2行超过4094字节!", path), Kv::ErrObj().Get());
  }
}

}  // namespace
