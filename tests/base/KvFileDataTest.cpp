// Tests of whole-file reading, the hexadecimal file text and the 8-bit string copy.
#include "base/KvFileData.h"

#include "base/KvFileStringData.h"
#include "base/KvProcessFiles.h"
#include "base/KvW2A.h"

#include "afx/core/afxcodepage.h"

#include "tests/base/KvBaseTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvtest::U8;

namespace {

CString TestData(PCXSTR name) {
#if defined(_WIN32)
  // Wine shows the Unix root as drive Z:.
  CString path = CString(u"Z:") + CString::FromUtf8(KV_BASE_TEST_DATA);
  path.Replace(u'/', u'\\');
#else
  CString path = kvtest::ToKvPath(KV_BASE_TEST_DATA);
#endif
  return path + u"\\" + name;
}

}  // namespace

TEST(KvFileDataTest, GetFileDataStopsAtTheFirstZeroByte) {
  const CString fixture = TestData(u"zero_inside.bin");
  EXPECT_EQ(KvT::getFileData(fixture), "A");
  const CStringA ansi = afx::ToMulti(fixture, CP_ACP);
  EXPECT_EQ(KvT::getFileData(std::string(ansi.GetString())), "A");

  kvtest::TempFolder temp;
  const CString text = temp.file(u"text.txt");
  kvtest::WriteBytes(text, "line1\r\nline2");
  EXPECT_EQ(KvT::getFileData(text), "line1\r\nline2");
  kvtest::WriteBytes(temp.file(u"empty.txt"), "");
  EXPECT_EQ(KvT::getFileData(temp.file(u"empty.txt")), "");
  EXPECT_EQ(KvT::getFileData(temp.file(u"missing.txt")), "");
  EXPECT_EQ(KvT::getFileData(temp.dir()), "");  // a folder is no file
  EXPECT_EQ(KvT::getFileData(CString()), "");
  EXPECT_EQ(KvT::getFileData(std::string()), "");
}

TEST(KvFileStringDataTest, HexTextRoundTrip) {
  kvtest::TempFolder temp;
  const CString file = temp.file(u"bytes.bin");
  ASSERT_TRUE(KvFileStringData::StringToFile(u"0aFF", file));
  EXPECT_EQ(kvtest::ReadBytes(file), std::string("\x0A\xFF", 2));
  CString text;
  ASSERT_TRUE(KvFileStringData::FileToString(file, text));
  EXPECT_EQ(U8(text), "0AFF");

  // Pairs are read by the run-time library's unsigned conversion: the valid leading part counts.
  ASSERT_TRUE(KvFileStringData::StringToFile(u"1zzz00", file));
  EXPECT_EQ(kvtest::ReadBytes(file), std::string("\x01\x00\x00", 3));

  // A shorter text truncates the old file.
  ASSERT_TRUE(KvFileStringData::StringToFile(u"41", file));
  EXPECT_EQ(kvtest::ReadBytes(file), "A");

  kvtest::WriteBytes(file, "");
  text = u"old";
  ASSERT_TRUE(KvFileStringData::FileToString(file, text));
  EXPECT_TRUE(text.IsEmpty());
}

TEST(KvFileStringDataTest, RejectsBadTextAndMissingFiles) {
  kvtest::TempFolder temp;
  const CString file = temp.file(u"bytes.bin");
  EXPECT_FALSE(KvFileStringData::StringToFile(u"0aF", file));  // odd length
  EXPECT_FALSE(KvFileStringData::StringToFile(u"", file));
  EXPECT_FALSE(Kv::IsFileExist(file, false));
  EXPECT_FALSE(KvFileStringData::StringToFile(u"00", temp.file(u"no\\such\\folder.bin")));

  CString text(u"kept");
  EXPECT_FALSE(KvFileStringData::FileToString(temp.file(u"missing.bin"), text));
  std::vector<CString> pieces;
  EXPECT_FALSE(KvFileStringData::FileToVectorString(temp.file(u"missing.bin"), 4, pieces));
  EXPECT_TRUE(pieces.empty());
}

TEST(KvFileStringDataTest, PiecesOfTheHexText) {
  kvtest::TempFolder temp;
  const CString file = temp.file(u"three.bin");
  kvtest::WriteBytes(file, std::string("\x01\xAB\x7F", 3));

  std::vector<CString> pieces{CString(u"earlier")};
  ASSERT_TRUE(KvFileStringData::FileToVectorString(file, 4, pieces));
  ASSERT_EQ(pieces.size(), 3u);  // appended after what was there
  EXPECT_EQ(U8(pieces[1]), "01AB");
  EXPECT_EQ(U8(pieces[2]), "7F");
  EXPECT_FALSE(KvFileStringData::FileToVectorString(file, 0, pieces));

  const CString copy = temp.file(u"copy.bin");
  ASSERT_TRUE(KvFileStringData::VectorStringToFile({pieces[1], pieces[2]}, copy));
  EXPECT_EQ(kvtest::ReadBytes(copy), kvtest::ReadBytes(file));
  EXPECT_FALSE(KvFileStringData::VectorStringToFile({}, copy));
  EXPECT_FALSE(KvFileStringData::VectorStringToFile({CString(u"0"), CString(u"12")}, copy));  // odd total
}

TEST(KvW2ATest, ConvertsToTheNamedCodePage) {
  const KvW2A gbk(u"中a", 936);
  ASSERT_NE(gbk.Get(), nullptr);
  EXPECT_EQ(std::string(gbk.Get()),
            "\xD6\xD0"
            "a");
  const KvW2A utf8(u"中", CP_UTF8);
  ASSERT_NE(utf8.Get(), nullptr);
  EXPECT_EQ(std::string(utf8.Get()), "\xE4\xB8\xAD");
  const KvW2A big5(u"中", 950);
  ASSERT_NE(big5.Get(), nullptr);
  EXPECT_EQ(std::string(big5.Get()), "\xA4\xA4");
  EXPECT_EQ(KvW2A(u"", 936).Get(), nullptr);
  EXPECT_EQ(KvW2A(nullptr, 936).Get(), nullptr);
}
