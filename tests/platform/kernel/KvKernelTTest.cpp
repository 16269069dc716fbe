// KvT string and file probes: list splitting, web paths, DWG version tags of the shared sample
// drawings, image header sizes, search paths. Outside input of every shape must give an answer.
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The shared sample drawings are found at configure time; a checkout without them skips these tests.
#define KV_REQUIRE_SHARED_TEST_DATA()                                              \
  if (std::string(KV_SHARED_TEST_DATA).empty()) {                                  \
    GTEST_SKIP() << "the shared sample drawings were not found at configure time"; \
  }

// Both parts are converted from UTF-8, so a checkout folder with non-ASCII letters in its name is
// found too.
CString SharedData(const char* relative) {
  return CString::FromUtf8(KV_SHARED_TEST_DATA) + u"/" + CString::FromUtf8(relative);
}

// Writes `bytes` to a new temporary file and returns its name.
CString WriteTemp(const std::string& bytes) {
  // The caller owns the file and has to remove it. If it cannot be opened, the name is returned
  // all the same and the probe under test then meets a missing or empty file.
  const CString name = KvT::GetTmpFileNameEx(u"KvProbe");
  // Binary mode matters: text mode on Windows would turn each \n into \r\n and damage the PNG
  // signature and other header bytes.
  FILE* f = afx::wfopen(name, "wb");
  if (f != nullptr) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return name;
}

// The texts end at their first NUL, so a piece that contains one must be built with an explicit
// length, as the last row of the split table does.
std::vector<CString> Pieces(std::initializer_list<const char16_t*> texts) {
  std::vector<CString> out;
  for (const char16_t* t : texts) {
    out.emplace_back(t);
  }
  return out;
}

}  // namespace

TEST(KvTAnalyzeString, SplitsAtEverySeparatorKeepingEmptyPieces) {
  struct Case {
    const char* name;
    CString text;
    CString separators;
    // True only when a separator was found. "LINE" therefore gives one piece and false, and an
    // empty text gives no piece at all.
    bool result;
    std::vector<CString> pieces;
  };
  // The length is passed because the text would otherwise end after "a". Splitting must go by the
  // stored length as well, or the part behind the NUL would be lost.
  const CString withNul(u"a\0b,c", 5);
  const Case cases[] = {
      {"empty text", CString(), CString(u","), false, {}},
      {"no separator", CString(u"LINE"), CString(u","), false, Pieces({u"LINE"})},
      {"no separators given", CString(u"a,b"), CString(), false, Pieces({u"a,b"})},
      {"two parts", CString(u"LINE,画直线"), CString(u","), true, Pieces({u"LINE", u"画直线"})},
      {"only a separator", CString(u","), CString(u","), true, Pieces({u"", u""})},
      {"empty pieces kept", CString(u",a,,b,"), CString(u","), true, Pieces({u"", u"a", u"", u"b", u""})},
      {"any of several", CString(u"1,2;3 4"), CString(u",; "), true, Pieces({u"1", u"2", u"3", u"4"})},
      {"slash list", CString(u"圆弧(A)/宽度(W)"), CString(u"/"), true, Pieces({u"圆弧(A)", u"宽度(W)"})},
      {"NUL inside text", withNul, CString(u","), true, {CString(u"a\0b", 3), CString(u"c")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand to prove that old contents are dropped, even when the text is empty and
    // nothing is added.
    std::vector<CString> out = Pieces({u"stale"});
    EXPECT_EQ(KvT::AnalyzeString(c.text, c.separators, out), c.result);
    EXPECT_EQ(out, c.pieces);
  }
}

TEST(KvTAnalyzeString, HugeListSplitsCompletely) {
  CString text;
  for (int i = 0; i < 100000; ++i) {
    text += u"ab;";
  }
  std::vector<CString> out;
  EXPECT_TRUE(KvT::AnalyzeString(text, CString(u";"), out));
  // Each of the 100000 separators ends a piece and the last one is followed by an empty piece,
  // hence one more. Index 99999 is the last piece with text.
  ASSERT_EQ(out.size(), 100001u);
  EXPECT_EQ(out[99999], CString(u"ab"));
  EXPECT_TRUE(out.back().IsEmpty());
}

// Two leading slashes of either kind, in any mixture, mark a network path, also behind leading
// blanks; so does a scheme in any letter case. A doubled backslash further inside counts too:
// C:\data\\x.png is reported as network, so joining a folder and a name with one separator too
// many changes the answer.
TEST(KvTIsNetworkPath, EverySpellingOfANetworkPath) {
  const struct {
    const char16_t* path;
    bool network;
  } rows[] = {
      {u"\\\\host\\share\\x.dwg", true},
      {u"//host/share/x.dwg", true},
      {u"/\\host\\share\\x.dwg", true},
      {u"\\/host/share/x.dwg", true},
      {u"\\\\?\\UNC\\host\\s\\x", true},
      {u"\\\\.\\pipe\\x", true},
      {u"  \\\\host\\share", true},
      {u"FILE://host/x.png", true},
      {u"http://x/a.png", true},
      {u"ftp://x/a.png", true},
      {u"C:\\data\\\\x.png", true},
      {u"C:\\data\\x.png", false},
      {u"C:/data/x.png", false},
      {u"\\data\\x.png", false},
      {u"x.png", false},
      {u"sub\\x.png", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(KvT::IsNetworkPath(CString(row.path)), row.network) << CString(row.path).ToUtf8().GetString();
  }
}

TEST(KvTIsWebPath, SchemesInAnyCase) {
  EXPECT_TRUE(KvT::IsWebPath(CString(u"http://x/a.dwg")));
  EXPECT_TRUE(KvT::IsWebPath(CString(u"HTTPS://x")));
  EXPECT_TRUE(KvT::IsWebPath(CString(u"Ftp://x")));
  EXPECT_FALSE(KvT::IsWebPath(CString(u"http:/x")));
  EXPECT_FALSE(KvT::IsWebPath(CString(u"http")));
  EXPECT_FALSE(KvT::IsWebPath(CString(u"c:\\http://x")));
  EXPECT_FALSE(KvT::IsWebPath(CString()));
}

TEST(KvTGetDwgVersion, SampleDrawingsGiveTheirVersionNumbers) {
  // The macro has to stand in the test body itself, since GTEST_SKIP returns from the function it
  // is used in.
  KV_REQUIRE_SHARED_TEST_DATA();
  struct Case {
    const char* file;
    int version;
  };
  // The number follows from the version tag alone: two different drawings of the 2000 format both
  // give 23. Whatever cannot be read as a DWG file gives 0 and no error.
  const Case cases[] = {
      {"dwg/example_r14.dwg", 21},
      {"dwg/example_2000.dwg", 23},
      {"dwg/example_2004.dwg", 25},
      {"dwg/example_2007.dwg", 27},
      {"dwg/example_2010.dwg", 29},
      {"dwg/example_2013.dwg", 31},
      {"dwg/example_2018.dwg", 33},
      {"dwg/2000_Line.dwg", 23},
      {"dwg/2018_Arc.dwg", 33},
      // A DXF file, a missing file and a folder are no DWG files.
      {"dwg/example_2000.dxf", 0},
      {"dwg/missing.dwg", 0},
      {"dwg", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(KvT::GetDwgVersion(SharedData(c.file)), c.version);
  }
}

TEST(KvTGetDwgVersion, ShortDamagedAndWebInput) {
  struct Case {
    const char* name;
    std::string bytes;
    int version;
  };
  // Six bytes are enough for an answer and five are not. What follows the tag is not examined, and
  // the comparison is case-sensitive. The rows with NUL bytes pass their length, because the
  // string would otherwise stop at the first one.
  const Case cases[] = {
      {"empty file", "", 0},
      {"five bytes of a known tag", "AC101", 0},
      {"AC1012", "AC1012", 19},
      {"AC1032 then garbage", std::string("AC1032\0\xff\xfe", 9), 33},
      {"unknown tag", "AC1009xxxxxxxx", 0},
      {"lower case", "ac1015", 0},
      {"binary", std::string("\0\0\0\0\0\0\0\0", 8), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CString file = WriteTemp(c.bytes);
    EXPECT_EQ(KvT::GetDwgVersion(file), c.version);
    // Removed after a non-fatal EXPECT, so the file goes away even when the check fails.
    afx::wremove(file);
  }
  EXPECT_EQ(KvT::GetDwgVersion(CString()), 0);
  EXPECT_EQ(KvT::GetDwgVersion(CString(u"http://example.com/a.dwg")), 0);
  EXPECT_EQ(KvT::GetDwgVersionFromTag(nullptr, 6), 0);
  EXPECT_EQ(KvT::GetDwgVersionFromTag("AC1027", 6), 31);
  // The literal holds all six characters, but the length argument decides how many may be read.
  EXPECT_EQ(KvT::GetDwgVersionFromTag("AC1027", 5), 0);
}

TEST(KvTIsDwfFile, MarkAtTheStart) {
  const CString dwf = WriteTemp("(DWF V06.00)PK");
  // The file ends inside the mark, so a comparison has to check how many bytes were really read.
  const CString shortFile = WriteTemp("(DWF ");
  EXPECT_TRUE(KvT::IsDwfFile(dwf));
  EXPECT_FALSE(KvT::IsDwfFile(shortFile));
  // This needs no skip macro: the answer is false whether or not the sample drawing exists.
  EXPECT_FALSE(KvT::IsDwfFile(SharedData("dwg/sample_2000.dwg")));
  EXPECT_FALSE(KvT::IsDwfFile(CString(u"no such file")));
  afx::wremove(dwf);
  afx::wremove(shortFile);
}

TEST(KvTGetImageSize, HeadersOfTheFourFormats) {
  // PNG stores sizes with the high byte first: 01 2C is 300 and C8 is 200. The explicit length of
  // 29 keeps the NUL bytes.
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x2c\0\0\0\xc8\x08\x02\0\0\0", 29);
  // GIF stores the low byte first: 40 01 is 0x0140 = 320 and F0 00 is 240.
  const std::string gif = std::string("GIF89a\x40\x01\xf0\x00\x00\x00", 12);
  std::string bmp(54, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[14] = 40;
  bmp[18] = 0x20;                     // width 32
  bmp[22] = static_cast<char>(0xF0);  // height -16 (top-down)
  // Together with the F0 before them these bytes form the 32-bit value -16. The sign only gives
  // the row order, so the expected height is 16.
  bmp[23] = bmp[24] = bmp[25] = static_cast<char>(0xFF);
  // SOI, an APP0 segment of 16 bytes, then a baseline frame header of 640 x 480.
  std::string jpeg("\xff\xd8\xff\xe0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
  // Height comes before width here: 01 E0 is 480 and 02 80 is 640. The header claims 17 bytes but
  // the data stops right after the sizes, and that has to be enough. It is found by stepping over
  // the APP0 segment, whose length of 16 includes the two length bytes.
  jpeg += std::string("\xff\xc0\x00\x11\x08\x01\xe0\x02\x80\x03", 10);
  struct Case {
    const char* name;
    std::string bytes;
    int result;
    int w;
    int h;
  };
  // The PNG cut at 20 bytes still holds its width but not its height, and neither output may be
  // changed. A JPEG segment length of 0 is less than its own two length bytes; a reader that
  // stepped by it would not move forward properly.
  const Case cases[] = {
      {"png", png, 1, 300, 200},
      {"gif", gif, 1, 320, 240},
      {"bmp top-down", bmp, 1, 32, 16},
      {"jpeg", jpeg, 1, 640, 480},
      {"png cut short", png.substr(0, 20), 0, -1, -1},
      {"jpeg without frame", jpeg.substr(0, 20), 0, -1, -1},
      {"jpeg with zero segment length", std::string("\xff\xd8\xff\xe0\x00\x00", 6), 0, -1, -1},
      {"jpeg segment past the end", std::string("\xff\xd8\xff\xe0\xff\xff\x00", 7), 0, -1, -1},
      {"gif of size 0", std::string("GIF87a\0\0\0\0", 10), 0, -1, -1},
      {"text", "hello world, not an image", 0, -1, -1},
      {"empty", "", 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CString file = WriteTemp(c.bytes);
    int w = -1;
    int h = -1;
    EXPECT_EQ(KvT::GetImageSize(file, w, h), c.result);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    afx::wremove(file);
  }
  int w = -1, h = -1;
  EXPECT_EQ(KvT::GetImageSize(CString(u"https://example.com/a.png"), w, h), 0);
}

using KvTSearchPaths = KvTestKernel;

TEST_F(KvTSearchPaths, FirstFolderThatHoldsTheFileWins) {
  KV_REQUIRE_SHARED_TEST_DATA();
  const CString dwgFolder = CString::FromUtf8(KV_SHARED_TEST_DATA) + u"\\dwg";
  const CString dxfFolder = CString::FromUtf8(KV_SHARED_TEST_DATA) + u"\\dxf\\";
  // Two folders that cannot match come first and must be passed over. One of the real ones ends in
  // a backslash and the other does not, and the expected results contain exactly one separator in
  // both cases.
  const std::vector<CString> folders{CString(), CString(u"\\no\\such\\folder"), dxfFolder, dwgFolder};

  EXPECT_EQ(KvT::GetSearchFilePath(folders, CString(u"2000_Line.dwg")), dwgFolder + u"\\2000_Line.dwg");
  EXPECT_EQ(KvT::GetSearchFilePath(folders, CString(u"ASCII_R12.dxf")), dxfFolder + u"ASCII_R12.dxf");
  EXPECT_EQ(KvT::GetSearchFilePath(folders, CString(u"missing.dwg")), CString());
  EXPECT_EQ(KvT::GetSearchFilePath(folders, CString()), CString());
  EXPECT_EQ(KvT::GetSearchFilePath({}, CString(u"2000_Line.dwg")), CString());
  // A folder is not a file.
  EXPECT_EQ(KvT::GetSearchFilePath({CString::FromUtf8(KV_SHARED_TEST_DATA)}, CString(u"dwg")), CString());

  const CString absolute = dwgFolder + u"\\2018_Arc.dwg";
  // A full path to an existing file is returned as it is, without needing a folder in the list.
  EXPECT_EQ(KvT::GetSearchFilePath({}, absolute), absolute);
  CString huge;
  // Makes a name of 100000 characters, far longer than Windows accepts as a path. The search has
  // to answer with an empty string.
  for (int i = 0; i < 5000; ++i) {
    huge += u"very_long_component\\";
  }
  EXPECT_EQ(KvT::GetSearchFilePath(folders, huge + u"x.dwg"), CString());
}

TEST_F(KvTSearchPaths, DrawingSearchTriesAddedFoldersThenTheSearchPath) {
  KV_REQUIRE_SHARED_TEST_DATA();
  const CString data = CString::FromUtf8(KV_SHARED_TEST_DATA);
  EXPECT_FALSE(Kv::GetSearchPath().IsEmpty());  // the module's folder by default

  EXPECT_EQ(Kv::FindDwgFilePath(CString(u"c:\\old\\place\\2000_Arc.dwg")), CString());
  // This folder is asked first and does not hold the drawing, so the search has to go on to the
  // next one.
  Kv::AddDwgFileSearchPath(data + u"\\dxf");
  Kv::AddDwgFileSearchPath(data + u"\\dwg");
  EXPECT_EQ(Kv::FindDwgFilePath(CString(u"c:\\old\\place\\2000_Arc.dwg")), data + u"\\dwg\\2000_Arc.dwg");
  // The file name is cut off at either kind of slash.
  EXPECT_EQ(Kv::FindDwgFilePath(CString(u"c:/old/2000_Arc.dwg")), data + u"\\dwg\\2000_Arc.dwg");
  const CString existing = data + u"\\dwg\\2004_Line.dwg";
  EXPECT_EQ(Kv::FindDwgFilePath(existing), existing);
  EXPECT_EQ(Kv::FindDwgFilePath(CString()), CString());
  // Nothing follows the last backslash, so there is no file name to look for.
  EXPECT_EQ(Kv::FindDwgFilePath(CString(u"c:\\folder\\")), CString());

  // With the added folders gone only the search path can give a hit. It is set to the parent
  // folder, where the drawing does not lie directly, so the first form finds nothing.
  Kv::ClearDwgFileSearchPath();
  Kv::SetSearchPath(data);
  EXPECT_EQ(Kv::FindDwgFilePath(CString(u"x\\2000_Arc.dwg")), CString());
  // The second form also tries the last two components under each folder.
  EXPECT_EQ(Kv::FindDwgFilePath2(CString(u"c:\\elsewhere\\dwg\\2000_Arc.dwg")), data + u"\\dwg\\2000_Arc.dwg");
  // A bare name has no second component to try, so this form also looks only directly in the
  // folder.
  EXPECT_EQ(Kv::FindDwgFilePath2(CString(u"2000_Arc.dwg")), CString());
}
