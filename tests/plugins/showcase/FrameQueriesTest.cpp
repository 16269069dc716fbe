// Sheet queries on the drawing of data/sheet_drawings.py: the sheets with their file names, the table
// of the sheet that names its lead and designer, and every numbered sheet cut into its folder.
#include "tests/plugins/showcase/ScriptedDrawingFixture.h"

#include "afx/test/MessageBoxScript.h"

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#if !defined(_WIN32)  // the ezdxf script runs natively

namespace {

// Opens one scripted drawing before each test and checks what three registered functions make of
// it. Open hands back the text the script gives, kept in m_rows as the expected table, so the
// expectation comes from the script that made the drawing. Two functions answer with flat lists
// that the tests walk by index; the third writes files, which are read back through ReadDwg. The
// base SetUp has to run before Open.
class FrameQueriesTest : public ScriptedDrawingFixture {
 protected:
  void SetUp() override {
    ScriptedDrawingFixture::SetUp();
    m_rows = Open("sheet_drawings.py", "all");
  }
  std::string m_rows;
};

TEST_F(FrameQueriesTest, GetCoordListsTheSheetsWithPlainFileNames) {
  KvResbuf none;
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_GetCoord", none, result));
  // Three items per sheet: its two corners, then its file name.
  ASSERT_EQ(result.GetCount(), 6) << "two sheets: not the five-vertex one nor the one on another layer";
  // Keyed by the first corner's x, so the checks do not depend on the order in which the sheets
  // are found.
  std::map<double, std::pair<KcGePoint3d, CString>> byX;
  for (int i = 0; i < 6; i += 3) {
    byX[result.AtPoint(i).x] = {result.AtPoint(i + 1), result.AtString(i + 2)};
  }
  ASSERT_EQ(byX.size(), 2u);
  EXPECT_NEAR(byX.begin()->second.first.x, 84100, 1e-9);
  EXPECT_NEAR(byX.begin()->second.first.y, 59400, 1e-9);
  // The nearer of two texts, its "/" made plain; the sheet without a number has its index only.
  const std::set<CString> names{byX.begin()->second.second, byX.rbegin()->second.second};
  // The sum is 1 when exactly one of the two names is there. Either number text may be the one
  // taken, but not both.
  EXPECT_TRUE(names.count(u"c:\\Sample\\S_010.dwg") + names.count(u"c:\\Sample\\S_011.dwg") == 1)
      << byX.begin()->second.second.ToUtf8().GetString();
  EXPECT_TRUE(names.count(u"c:\\Sample\\0.dwg") + names.count(u"c:\\Sample\\1.dwg") == 1)
      << byX.rbegin()->second.second.ToUtf8().GetString();
}

TEST_F(FrameQueriesTest, GetInfoReadsTheNamedSheetsTable) {
  KvResbuf none;
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_GetInfo", none, result));
  std::ostringstream rows;
  ASSERT_GT(result.GetCount(), 0);
  // Item 0 is the number of rows; each row then gives its cell count followed by its cells. One
  // row of two cells is 1, 2, a, b, and the walk ends at 4, the item count.
  int at = 1;
  for (int r = 0; r < result.AtLong(0); ++r) {
    const int cells = result.AtLong(at++);
    rows << "row ";
    for (int c = 0; c < cells; ++c) {
      rows << (c > 0 ? "|" : "") << result.AtString(at++).ToUtf8().GetString();
    }
    rows << "\n";
  }
  EXPECT_EQ(at, result.GetCount());
  EXPECT_EQ(rows.str(), m_rows);
}

TEST_F(FrameQueriesTest, ZorvCutsTheNumberedSheetsIntoTheFolder) {
  // The folder must exist beforehand: the last call of this test shows that a missing one makes
  // the function fail.
  const std::string folder = kvtest::FsPath(m_folder.file(u"sheets")).string();
  std::filesystem::create_directories(folder);
  KvResbuf arguments;
  arguments.AddString(CString::FromUtf8(folder.c_str()));
  KvResbuf result;
  {
    afx::test::MessageBoxScript boxes;
    // The expected success box is scripted for this scope only; the refused calls further down run
    // outside it, since they should show none.
    boxes.expect(u"切图成功", MB_OK, IDOK);
    ASSERT_TRUE(Call(u"Showcase_Zorv", arguments, result));
  }
  std::set<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    names.insert(file.path().filename().string());
  }
  ASSERT_EQ(names.size(), 1u) << "one sheet has a number";
  const std::string name = *names.begin();
  EXPECT_TRUE(name == "S_010.dwg" || name == "S_011.dwg") << name << ": the nearer text, its \"/\" made plain";
  const std::string sheet = ReadDwg(folder + "/" + name);
  std::size_t lines = 0;
  // The newline in the pattern ties the match to the start of a row, so the "LINE" inside
  // "LWPOLYLINE" is not counted.
  for (std::size_t at = sheet.find("\nLINE 图框"); at != std::string::npos; at = sheet.find("\nLINE 图框", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 7u) << sheet;
  EXPECT_NE(sheet.find("LWPOLYLINE 图框"), std::string::npos) << "the sheet's frame";

  KvResbuf empty;
  empty.AddString(u"");
  EXPECT_FALSE(Call(u"Showcase_Zorv", empty, result)) << "not the root of a drive";
  KvResbuf missing;
  missing.AddString(CString::FromUtf8((folder + "/no/such").c_str()));
  EXPECT_FALSE(Call(u"Showcase_Zorv", missing, result)) << "no sheet written: no success box";
}

}  // namespace

#endif
