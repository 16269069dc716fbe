// Files: CStdioFile's text and binary modes (bytes checked independently of our classes), CFile's
// positions and failures, GetStatus, Rename / Remove, the C run-time replacements, and the exceptions
// they throw. Every path is written with backslashes, as callers write them; natively that exercises
// the path mapping. Each test works in a folder of its own that it removes.
#include "afx/core/afxfile.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxexcept.h"
#include "afx/core/afxpath.h"
#include "afx/test/MessageBoxScript.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives the file classes and the wide-path C functions against real files in a temporary folder.
// TempFolder creates the folder and hands out two forms of each path: the backslash form goes to
// the code being tested, while the native form goes to standard streams that prepare the input or
// read back the resulting bytes. Failures are compared by cause, mostly through CauseOf, which
// turns a thrown CFileException into a number. Written data is read back only after the writing
// object has closed or left its scope, because text may still be buffered until then.
std::u16string Text(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

//! A new, empty folder under the system's temporary folder, removed with its content at the end.
class TempFolder {
 public:
  // create_directory returns false when the name is already taken, and the loop then draws another
  // number. The object therefore ends up with a folder it made itself, which is what lets the
  // destructor delete the whole tree.
  TempFolder() {
    std::random_device random;
    for (;;) {
      m_path = fs::temp_directory_path() / ("kv_file_test_" + std::to_string(random()));
      if (fs::create_directory(m_path)) break;
    }
    m_name = afx::FromNativePath(CString(std::u16string_view(m_path.u16string())));
  }
  ~TempFolder() {
    // The error_code form reports a failed removal without throwing, as an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }

  //! The folder, backslash form.
  const CString& name() const { return m_name; }
  //! `leaf` inside the folder, backslash form.
  CString operator/(const char16_t* leaf) const { return m_name + u"\\" + leaf; }
  // Takes '/' between folders as well, so a nested file can be checked as u"sub/c.txt" on either
  // platform.
  fs::path native(const char16_t* leaf) const { return m_path / std::u16string(leaf); }

  // Binary mode stores the bytes exactly as given, with no line-end translation on Windows. The
  // stream closes when the function returns, so the content is complete before a test opens the
  // file.
  void write(const char16_t* leaf, const std::string& bytes) const {
    std::ofstream out(native(leaf), std::ios::binary);
    out << bytes;
  }
  // Binary here too: a "\r\n" has to come back as two bytes for the text-mode expectations to mean
  // anything.
  std::string read(const char16_t* leaf) const {
    std::ifstream in(native(leaf), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool exists(const char16_t* leaf) const { return fs::exists(native(leaf)); }

 private:
  fs::path m_path;
  // Derived once from m_path in the constructor; both members name the same folder and must not
  // change separately.
  CString m_name;
};

//! Cause of the CFileException that `call` throws, or -1 when it throws none.
int CauseOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const CFileException& e) {
    // Other exception types are not caught here; they reach the test framework and fail the test
    // instead of being taken for a cause.
    return e.m_cause;
  }
  return -1;
}

TEST(CStdioFile, TextModeWritesTheAnsiCodePageWithCrLf) {
  ASSERT_EQ(afx::GetACP(), 936u) << "tests expect the Chinese ANSI code page (Wine: LC_ALL=zh_CN.UTF-8)";
  TempFolder dir;
#if !defined(_WIN32)
  ASSERT_GE(dir.name().Find(u'\\'), 0);  // the native build really gets backslash paths
  ASSERT_LT(dir.name().Find(u'/'), 0);
#endif
  {
    CStdioFile file(dir / u"a.txt", CFile::modeCreate | CFile::modeWrite);  // text is the default
    file.WriteString(u"a中\n");
    file.Close();
  }
  // U+4E2D is D6 D0 in code page 936 and "\n" grows to 0D 0A, so three code units become five
  // bytes.
  EXPECT_EQ(dir.read(u"a.txt"), "\x61\xD6\xD0\x0D\x0A");

  {
    CStdioFile file(dir / u"b.txt", CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    file.WriteString(u"x\u0E01\r\n");  // Thai: not in 936; an existing "\r" gets another one
    // An empty string must add nothing, not even a line end.
    file.WriteString(u"");
    file.Write("p\nq", 3);  // raw writes in text mode are translated too
  }                         // the destructor writes what is pending
  EXPECT_EQ(dir.read(u"b.txt"), "x?\r\r\np\r\nq");

  CStdioFile file(dir / u"a.txt", CFile::modeRead);
  // Filled beforehand, so that the reads show that the old text is replaced, and that the failing
  // read at the end of the file clears it.
  CString line(u"old");
  EXPECT_TRUE(file.ReadString(line));
  EXPECT_EQ(Text(line), u"a中");
  EXPECT_FALSE(file.ReadString(line));
  EXPECT_TRUE(line.IsEmpty());
}

TEST(CStdioFile, TextModeReadsOutsideBytesSafely) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::u16string> lines;
  };
  // With 16383 letters the "\r" is at offset 16383 and the "\n" at 16384, the first byte of the
  // second 16 KB block.
  const std::string longLine(16383, 'x');  // puts the "\r\n" across the read buffer's edge
  // D6 is a lead byte in code page 936. Followed by a byte that can't complete a character, it
  // becomes '?' and that byte is still read by itself: D6 31 7A gives "?1z". The literal in that
  // row is split because "\xD61" would be taken as one longer hexadecimal escape.
  const Case cases[] = {
      {"crlf", "one\r\ntwo\r\n", {u"one", u"two"}},
      {"bare lf, no final line end", "one\ntwo", {u"one", u"two"}},
      {"lone cr is data", "a\rb\r\r\n", {u"a\rb\r"}},
      {"lone lead byte at the end", "x\xD6", {u"x?"}},
      {"lead byte before the line end", "\xD6\r\n\xD6\xD0", {u"?", u"中"}},
      {"lead byte before an ascii byte",
       "\xD6\x0A\xD6"
       "1z",
       {u"?", u"?1z"}},
      {"empty file", "", {}},
      {"empty lines", "\r\n\r\n", {u"", u""}},
      {"crlf across the buffer edge", longLine + "\r\ny", {std::u16string(longLine.begin(), longLine.end()), u"y"}},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write(u"in.txt", c.bytes);

    std::vector<std::u16string> lines;
    // Both stay open: on Windows the default share mode (shareCompat) would refuse the second.
    CStdioFile byLine(dir / u"in.txt", CFile::modeRead | CFile::shareDenyWrite);
    // A last line without a line end still counts as a line, while a final "\n" starts no further
    // empty one: "one\ntwo" and "one\ntwo\n" would both give two lines.
    for (CString line; byLine.ReadString(line);) lines.push_back(Text(line));
    EXPECT_EQ(lines, c.lines);

    // The fixed-buffer form, two code units at a time, must give the same text with its line ends.
    std::u16string expected;
    for (const std::u16string& line : c.lines) expected += line + u"\n";
    // The loop above ends every line with "\n", one too many if the file doesn't end with one:
    // "one\ntwo" first gives "one\ntwo\n" and loses the last unit here. An empty file has no last
    // byte to look at and nothing to remove.
    if (!c.bytes.empty() && c.bytes.back() != '\n') expected.pop_back();
    std::u16string joined;
    CStdioFile byBuffer(dir / u"in.txt", CFile::modeRead | CFile::shareDenyWrite);
    // Room for two code units and the terminator, so nearly every line arrives in pieces and a
    // line end may come in a call of its own.
    XCHAR buffer[3];
    while (XCHAR* got = byBuffer.ReadString(buffer, 3)) {
      // Success is reported by returning the caller's own buffer, and the end of the file by null,
      // which ends the loop.
      ASSERT_EQ(got, buffer);
      ASSERT_LE(std::char_traits<char16_t>::length(buffer), 2u);
      joined += buffer;
    }
    EXPECT_EQ(joined, expected);
  }
}

// Whole-line reads convert a line at once; fixed-buffer reads convert character by character. On any
// mix of line ends, double-byte characters and broken ones they must give the same text.
TEST(CStdioFile, LineAndBufferReadsAgreeOnRandomText) {
  // D6 D0 together make one character, but random order also leaves either byte stranded before a
  // letter, a digit, a line end or the end of the file.
  const char alphabet[] = {'a', '1', '\r', '\n', '\xD6', '\xD0'};
  // A fixed seed makes each run produce the same 300 texts, so a round number from a failure
  // message can be reproduced.
  std::mt19937 random(20240229);
  TempFolder dir;
  for (int round = 0; round < 300; ++round) {
    std::string bytes(random() % 40, ' ');
    for (char& b : bytes) b = alphabet[random() % sizeof alphabet];
    // The size passed to ReadString counts the terminator: 2 to 5 here, so 1 to 4 code units per
    // call, within the 8 of the buffer below.
    const UINT max = 2 + random() % 4;
    SCOPED_TRACE(testing::Message() << "round " << round << ", buffer " << max);
    dir.write(u"r.txt", bytes);

    std::u16string byLines;
    {
      CStdioFile file(dir / u"r.txt", CFile::modeRead);
      for (CString line; file.ReadString(line);) byLines += Text(line) + u"\n";
    }
    const bool endsWithLine = bytes.empty() || bytes.back() == '\n';
    // Same correction as in the table test. Bytes that are not empty and don't end in "\n" yield
    // at least one line, so there is a unit to remove.
    if (!endsWithLine) byLines.pop_back();

    std::u16string byBuffer;
    CStdioFile file(dir / u"r.txt", CFile::modeRead);
    XCHAR buffer[8];
    while (file.ReadString(buffer, max)) byBuffer += buffer;
    ASSERT_EQ(byBuffer, byLines);
  }
}

TEST(CStdioFile, BinaryModePassesBytesAndUtf16Unchanged) {
  TempFolder dir;
  {
    CStdioFile file(dir / u"b.bin", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.Write("a\nb\r\n", 5);
    file.WriteString(u"中\n");
    file.Close();
  }
  // Five raw bytes, then UTF-16 in little-endian order: 2D 4E for U+4E2D and 0A 00 for the line
  // end. The length 9 is given because the last byte is zero and would otherwise be lost.
  EXPECT_EQ(dir.read(u"b.bin"), std::string("a\nb\r\n\x2D\x4E\x0A\x00", 9));

  CStdioFile file(dir / u"b.bin", CFile::modeRead | CFile::typeBinary);
  char bytes[5] = {};
  // Leaves the position at the odd offset 5, where the UTF-16 text begins; ReadString must go on
  // from there without aligning to two bytes.
  EXPECT_EQ(file.Read(bytes, 5), 5u);
  EXPECT_EQ(std::string(bytes, 5), "a\nb\r\n");
  CString line;
  EXPECT_TRUE(file.ReadString(line));
  EXPECT_EQ(Text(line), u"中");
  EXPECT_FALSE(file.ReadString(line));
  file.Close();

  dir.write(u"odd.bin", std::string("A\0B", 3));  // cut inside the second code unit
  CStdioFile odd(dir / u"odd.bin", CFile::modeRead | CFile::typeBinary);
  EXPECT_TRUE(odd.ReadString(line));
  EXPECT_EQ(Text(line), u"A");
  // The single byte left over after "A" makes no code unit, so it is neither added to the line nor
  // returned as another one.
  EXPECT_FALSE(odd.ReadString(line));
}

TEST(CStdioFile, ReadingAndWritingShareOnePosition) {
  TempFolder dir;
  dir.write(u"rw.txt", "line1\r\nline2\r\n");
  CStdioFile file(dir / u"rw.txt", CFile::modeReadWrite);
  CString line;
  ASSERT_TRUE(file.ReadString(line));
  // "line1\r\n" is 7 bytes long.
  EXPECT_EQ(file.GetPosition(), 7u);  // not where the read-ahead left the system
  // Overwrites the 'l' of "line2" at offset 7. Were the write to land where the read-ahead
  // stopped, it would go to the end of the file instead.
  file.WriteString(u"X");
  EXPECT_EQ(file.GetPosition(), 8u);
  file.SeekToBegin();
  ASSERT_TRUE(file.ReadString(line));
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(Text(line), u"Xine2");
  file.SeekToEnd();
  file.WriteString(u"z\n");
  // 14 bytes were there before, and "z\n" is stored as three, "z\r\n".
  EXPECT_EQ(file.GetLength(), 17u);  // counts what is still buffered
  // Three back from 17 is 14, the start of the line just written; the read that follows must see
  // it although the file hasn't been closed.
  EXPECT_EQ(file.Seek(-3, CFile::current), 14u);
  ASSERT_TRUE(file.ReadString(line));
  EXPECT_EQ(Text(line), u"z");
  file.Close();
  EXPECT_EQ(dir.read(u"rw.txt"), "line1\r\nXine2\r\nz\r\n");
}

TEST(CFile, ReadWriteSeekAndLength) {
  TempFolder dir;
  const CString name = dir / u"data.bin";
  CFile file;
  ASSERT_TRUE(file.Open(name, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone));
  EXPECT_NE(file.m_hFile, CFile::hFileNull);
  EXPECT_EQ(Text(file.GetFilePath()), Text(name));
  EXPECT_EQ(Text(file.GetFileName()), u"data.bin");
  EXPECT_EQ(Text(file.GetFileTitle()), u"data");

  file.Write("hello world", 11);
  EXPECT_EQ(file.GetLength(), 11u);
  EXPECT_EQ(file.GetPosition(), 11u);
  EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
  char buffer[16] = {};
  // Asking for 16 bytes with 5 left is no error: the count returned tells how many came, and 0
  // means the end.
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
  EXPECT_EQ(std::string(buffer, 5), "world");
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
  // A refused seek must not move the file, so the position is still 11 afterwards.
  EXPECT_EQ(CauseOf([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
  EXPECT_EQ(file.GetPosition(), 11u);

  // Changing the length also moves the position to the new end, here from 11 to 5. Growing to 8
  // afterwards fills the gap with zero bytes, as the read below shows.
  file.SetLength(5);
  EXPECT_EQ(file.GetPosition(), 5u);
  file.SetLength(8);
  file.SeekToBegin();
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 8u);
  EXPECT_EQ(std::string(buffer, 8), std::string("hello\0\0\0", 8));
  file.Flush();
  file.Close();
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);
  EXPECT_EQ(CauseOf([&] { file.Read(buffer, 1); }), CFileException::invalidFile);
  file.Close();  // closing twice is harmless

  // modeNoTruncate keeps the 8 bytes that modeCreate alone would discard, as the later open
  // without it shows with a length of 0.
  ASSERT_TRUE(file.Open(name, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
  EXPECT_EQ(file.GetLength(), 8u);
  EXPECT_EQ(CauseOf([&] { file.Read(buffer, 1); }), CFileException::accessDenied);
  ASSERT_TRUE(file.Open(name, CFile::modeRead));  // reopening closes the first
  EXPECT_EQ(CauseOf([&] { file.Write("x", 1); }), CFileException::accessDenied);
  file.Flush();  // nothing to write through: no error
  ASSERT_TRUE(file.Open(name, CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(file.GetLength(), 0u);

  // Wrong arguments throw even from Open, which reports trouble with the file itself through its
  // return value.
  EXPECT_THROW(file.Open(nullptr, CFile::modeRead), CInvalidArgException);
  EXPECT_THROW(file.Open(name, CFile::modeWrite | CFile::modeReadWrite), CInvalidArgException);
  EXPECT_THROW(file.Seek(0, 3), CInvalidArgException);
}

TEST(CFile, OpenFailuresReportTheirCause) {
  TempFolder dir;
  dir.write(u"file.txt", "x");
  const CString longName = dir / (std::u16string(300, u'n') + u".txt").c_str();
  struct Case {
    const char* name;
    CString path;
    UINT flags;
    int cause;
  };
  // The cause depends on which part of the path fails: a missing last name gives fileNotFound,
  // while a missing parent, or a parent that is a file, gives badPath.
  const Case cases[] = {
      {"missing file", dir / u"missing.txt", CFile::modeRead, CFileException::fileNotFound},
      {"missing folder", dir / u"no\\file.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
      {"a folder to read", dir.name(), CFile::modeRead, CFileException::accessDenied},
      {"a folder to write", dir.name(), CFile::modeWrite, CFileException::accessDenied},
      {"a file as a folder", dir / u"file.txt\\x", CFile::modeRead, CFileException::badPath},
      {"name too long", longName, CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
      {"empty path", CString(), CFile::modeRead, CFileException::badPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(c.path, c.flags, &error));
    EXPECT_EQ(error.m_cause, c.cause);
    EXPECT_EQ(Text(error.m_strFileName), Text(c.path));
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    // The constructor has no return value for a failure, so it throws. Cause and system error must
    // match what Open stored for the same path and flags.
    try {
      CFile thrown(c.path, c.flags);
      ADD_FAILURE() << "opened";
    } catch (const CFileException& e) {
      EXPECT_EQ(e.m_cause, c.cause);
      EXPECT_EQ(e.m_lOsError, error.m_lOsError);
    }
  }
}

TEST(CFile, GetStatusOfFilesFoldersAndNothing) {
  TempFolder dir;
  dir.write(u"eleven.txt", "hello world");
  CFileStatus status;

  ASSERT_TRUE(CFile::GetStatus(dir / u"eleven.txt", status));
  EXPECT_EQ(status.m_size, 11u);
  EXPECT_EQ(status.m_attribute, CFile::archive);
  EXPECT_EQ(Text(status.m_szFullName), Text(dir / u"eleven.txt"));
  // Five minutes either way allow for a file system clock that differs from the one CTime reads.
  EXPECT_LE(std::abs((status.m_mtime - CTime::GetCurrentTime()).GetTotalSeconds()), 300);

  for (const CString& folder : {dir.name(), dir.name() + u"\\"}) {
    SCOPED_TRACE(Text(folder).size());
    ASSERT_TRUE(CFile::GetStatus(folder, status));
    EXPECT_EQ(status.m_attribute, 0x10);
    EXPECT_EQ(status.m_size, 0u);
  }

  // A marker value: the failing calls below must leave the structure alone, and an untouched 42
  // proves it for the size.
  status.m_size = 42;
  const CString absent[] = {dir / u"missing.txt", dir / u"no\\where.txt", dir / (std::u16string(300, u'n')).c_str(),
                            CString()};
  for (const CString& path : absent) {
    SCOPED_TRACE(Text(path).size());
    EXPECT_FALSE(CFile::GetStatus(path, status));
  }
  EXPECT_EQ(status.m_size, 42u);  // untouched by a failed call
  // Null is a wrong argument and throws, unlike the empty path above, which just names nothing.
  EXPECT_THROW(CFile::GetStatus(nullptr, status), CInvalidArgException);

  CFile open(dir / u"eleven.txt", CFile::modeRead | CFile::shareDenyNone);
  ASSERT_TRUE(open.GetStatus(status));
  EXPECT_EQ(status.m_size, 11u);
}

TEST(CFile, RenameAndRemove) {
  TempFolder dir;
  dir.write(u"a.txt", "A");
  dir.write(u"b.txt", "B");
  fs::create_directory(dir.native(u"sub"));

  // Written out instead of using CauseOf because the exception's file name and system error are
  // checked too; the name is the source path, not the target.
  try {
    CFile::Rename(dir / u"a.txt", dir / u"missing\\a.txt");
    ADD_FAILURE() << "renamed into a missing folder";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::badPath);
    EXPECT_EQ(Text(e.m_strFileName), Text(dir / u"a.txt"));
    EXPECT_NE(e.m_lOsError, -1);
  }
  EXPECT_EQ(CauseOf([&] { CFile::Rename(dir / u"missing.txt", dir / u"c.txt"); }), CFileException::fileNotFound);
  EXPECT_EQ(CauseOf([&] { CFile::Rename(dir / u"a.txt", dir / u"b.txt"); }), CFileException::accessDenied);
  EXPECT_EQ(dir.read(u"a.txt"), "A");  // nothing replaced
  EXPECT_EQ(dir.read(u"b.txt"), "B");
  EXPECT_EQ(CauseOf([&] { CFile::Rename(u"", dir / u"c.txt"); }), CFileException::badPath);

  CFile::Rename(dir / u"a.txt", dir / u"sub\\c.txt");
  EXPECT_FALSE(dir.exists(u"a.txt"));
  EXPECT_EQ(dir.read(u"sub/c.txt"), "A");
  CFile::Rename(dir / u"sub", dir / u"moved");  // folders move too
  EXPECT_EQ(dir.read(u"moved/c.txt"), "A");

  EXPECT_EQ(CauseOf([&] { CFile::Remove(dir / u"missing.txt"); }), CFileException::fileNotFound);
  // Remove deletes files only, so the folder must still be there afterwards.
  EXPECT_EQ(CauseOf([&] { CFile::Remove(dir / u"moved"); }), CFileException::accessDenied);
  EXPECT_TRUE(dir.exists(u"moved"));
  CFile::Remove(dir / u"moved\\c.txt");
  EXPECT_FALSE(dir.exists(u"moved/c.txt"));
  EXPECT_THROW(CFile::Remove(nullptr), CInvalidArgException);
}

TEST(CrtFiles, OpenAccessRemove) {
  TempFolder dir;
  dir.write(u"in.txt", "first\nsecond\n");

  FILE* in = afx::wfopen(dir / u"in.txt", "rt");
  ASSERT_NE(in, nullptr);
  char line[32] = {};
  ASSERT_NE(std::fgets(line, sizeof line, in), nullptr);
  EXPECT_STREQ(line, "first\n");
  std::fclose(in);
  FILE* out = afx::wfopen(dir / u"new 中.bin", "wb");
  ASSERT_NE(out, nullptr);
  std::fputs("x", out);
  std::fclose(out);
  EXPECT_EQ(dir.read(u"new 中.bin"), "x");
  EXPECT_EQ(afx::wfopen(dir / u"missing.txt", "r"), nullptr);
  // On POSIX, fopen can open a folder for reading and fail only at the first read; here the open
  // itself must give null.
  EXPECT_EQ(afx::wfopen(dir.name(), "r"), nullptr);
  EXPECT_EQ(afx::wfopen(nullptr, "r"), nullptr);

  struct Access {
    CString path;
    int mode;
    bool ok;
  };
  // Modes follow the C run time: 0 asks for existence, 2 for writing, 4 for reading and 6 for
  // both. The result is true for yes, whereas the C function returns 0.
  const Access cases[] = {{dir / u"in.txt", 0, true}, {dir / u"in.txt", 4, true},
                          {dir / u"in.txt", 6, true}, {dir / u"missing.txt", 0, false},
                          {dir.name(), 0, true},      {dir.name(), 2, true},
                          {CString(), 0, false}};
  for (const Access& c : cases) {
    SCOPED_TRACE(testing::Message() << Text(c.path).size() << " mode " << c.mode);
    EXPECT_EQ(afx::waccess(c.path, c.mode), c.ok);
  }

  EXPECT_FALSE(afx::wremove(dir.name()));
  EXPECT_TRUE(afx::wremove(dir / u"new 中.bin"));
  EXPECT_FALSE(afx::wremove(dir / u"new 中.bin"));
  EXPECT_FALSE(afx::wremove(nullptr));
}

// A new file is made only where nothing is: an existing file keeps its bytes, a folder is refused, and
// (natively) a link, dangling or not, is refused rather than written through.
TEST(CrtFiles, CreateNewMakesAFileOnlyWhereNothingIs) {
  TempFolder dir;
  EXPECT_TRUE(afx::wcreatenew(dir / u"fresh 中.tmp"));
  EXPECT_TRUE(dir.exists(u"fresh 中.tmp"));
  EXPECT_EQ(dir.read(u"fresh 中.tmp"), "");
  EXPECT_FALSE(afx::wcreatenew(dir / u"fresh 中.tmp"));
  dir.write(u"kept.txt", "mine");
  EXPECT_FALSE(afx::wcreatenew(dir / u"kept.txt"));
  EXPECT_EQ(dir.read(u"kept.txt"), "mine");
  EXPECT_FALSE(afx::wcreatenew(dir.name()));
  EXPECT_FALSE(afx::wcreatenew(dir / u"missing\\a.tmp"));
  EXPECT_FALSE(afx::wcreatenew(nullptr));
#if !defined(_WIN32)
  // The first argument is what the link points to. target.txt was never made, so this link
  // dangles, while the second one leads to a real file.
  fs::create_symlink(dir.native(u"target.txt"), dir.native(u"dangling"));
  fs::create_symlink(dir.native(u"kept.txt"), dir.native(u"link"));
  EXPECT_FALSE(afx::wcreatenew(dir / u"dangling"));
  EXPECT_FALSE(dir.exists(u"target.txt")) << "nothing is made through a dangling link";
  EXPECT_FALSE(afx::wcreatenew(dir / u"link"));
  EXPECT_EQ(dir.read(u"kept.txt"), "mine");
#endif
}

TEST(Exceptions, TextsReportsAndThrowHelpers) {
  const CFileException error(CFileException::fileNotFound, 2, u"C:\\data\\x.kvg");
  const CString text = error.GetErrorMessage();
  EXPECT_GE(text.Find(u"C:\\data\\x.kvg"), 0);
  // Six units hold five of the text and the terminator, hence the comparison with Left(5).
  XCHAR small[6];
  // Starts at 7 so that the 0 checked below must have been stored by the call.
  UINT helpId = 7;
  EXPECT_TRUE(error.GetErrorMessage(small, 6, &helpId));
  EXPECT_EQ(std::u16string(small), Text(text.Left(5)));
  EXPECT_EQ(helpId, 0u);
  EXPECT_FALSE(CFileException(99).GetErrorMessage().IsEmpty());  // unknown cause: still a sentence
  // These are Windows error numbers, and the mapping must hold in the native build as well, where
  // the system itself uses errno values.
  EXPECT_EQ(CFileException::OsErrorToException(3), CFileException::badPath);
  EXPECT_EQ(CFileException::OsErrorToException(32), CFileException::sharingViolation);
  EXPECT_EQ(CFileException::ErrnoToException(ENOSPC), CFileException::diskFull);

  {
    afx::test::MessageBoxScript boxes;
    // Expectations are queued before the boxes appear, in the order of the two ReportError calls,
    // and each one carries the answer its call returns.
    boxes.expect(u"x.kvg", MB_OK | MB_ICONSTOP, IDOK).expect(u"No error message", MB_OK, IDOK);
    EXPECT_EQ(error.ReportError(MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_EQ(CUserException().ReportError(), IDOK);  // no text of its own
  }

  struct Thrower {
    const char* name;
    std::function<void()> call;
    std::function<bool(const CException&)> isRightType;
  };
  const Thrower throwers[] = {
      {"file", [] { AfxThrowFileException(CFileException::diskFull, 112, u"f"); },
       [](const CException& e) {
         return e.IsKindOf(RUNTIME_CLASS(CFileException)) && !e.IsKindOf(RUNTIME_CLASS(CUserException));
       }},
      {"not supported", [] { AfxThrowNotSupportedException(); },
       [](const CException& e) { return dynamic_cast<const CNotSupportedException*>(&e) != nullptr; }},
      {"user", [] { AfxThrowUserException(); },
       [](const CException& e) { return dynamic_cast<const CUserException*>(&e) != nullptr; }},
      {"resource", [] { AfxThrowResourceException(); },
       [](const CException& e) { return dynamic_cast<const CResourceException*>(&e) != nullptr; }},
      {"memory", [] { AfxThrowMemoryException(); },
       [](const CException& e) {
         return e.IsKindOf(RUNTIME_CLASS(CMemoryException)) && e.IsKindOf(RUNTIME_CLASS(CObject));
       }},
  };
  for (const Thrower& t : throwers) {
    SCOPED_TRACE(t.name);
    try {
      t.call();
      ADD_FAILURE() << "nothing thrown";
    } catch (CException& e) {
      // The exception is caught by reference, which keeps its real type; a copy as CException
      // would fail these checks.
      EXPECT_TRUE(t.isRightType(e));
      e.Delete();  // kept for code that deletes what it caught; does nothing
    }
  }
  // Code that handles only the standard allocation failure must catch this exception as well.
  EXPECT_THROW(AfxThrowMemoryException(), std::bad_alloc);
}

}  // namespace
