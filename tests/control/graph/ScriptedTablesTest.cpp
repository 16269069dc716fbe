// The table readers on a drawing written by a script with ezdxf (tools/control/table_drawing.py) and
// read through the file entry point into a control: both readers return the rows the script laid out.
#include "control/api/Tarvo.h"
#include "control/graph/KvTableSearch.h"
#include "tests/control/api/ControlDocTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvViewHelpers.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "tests/support/KvTestPaths.h"
#include "tests/support/RunCommand.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)  // the ezdxf script runs natively

namespace {

// The test lets a Python script lay out a table drawing and print its rows, then checks that both
// table readers give the same rows back. Control setup, the temporary font and their cleanup are
// in the fixture; the script's lines are sorted into rows, window and widths before the drawing is
// opened. Do is handed the database, but Do2 works on the active document, so SetActiveDoc has to
// come before it.
constexpr int kReadAll = 0x11FFFF;

// Turns a row into the form the script prints, with bars between cells and none at the ends:
// {"a1", "b1"} gives "a1|b1".
std::string Joined(const std::vector<CString>& row) {
  std::string out;
  for (std::size_t i = 0; i < row.size(); ++i) {
    out += (i ? "|" : "") + std::string(row[i].ToUtf8().GetString());
  }
  return out;
}

class ScriptedTablesTest : public ControlDocFixture {
 protected:
  void SetUp() override {
    ControlDocFixture::SetUp();
    m_bridge = Init();
    m_folder = KvT::GetTmpFileNameEx(u"KvScriptedTables");
    std::filesystem::create_directories(kvtest::FsPath(m_folder));
    // The font manager is reached through a global call, so it is reset here and again in
    // TearDown, before the font's folder is deleted.
    Kv::ShxFilesManager()->Reset();
    Kv::SetShxFileDir(m_folder);
    KvShxTestFontWriter font(KvShxTestFontWriter::kTextFont);
    font.SetFont("squares", 8, 2);
    for (const char* range : {"AZ", "az", "09"}) {
      for (int c = range[0]; c <= range[1]; ++c) {
        font.AddShape(static_cast<uint16_t>(c), std::string(1, static_cast<char>(c)),
                      {0x44, 0x40, 0x4C, 0x48, 0x02, 0x60});
      }
    }
    ASSERT_TRUE(font.Write(m_folder + u"\\squares.shx"));
  }
  void TearDown() override {
    Kv::SetActiveDoc(nullptr);
    Kv::ShxFilesManager()->Reset();
    std::error_code ignored;
    std::filesystem::remove_all(kvtest::FsPath(m_folder), ignored);
    if (m_bridge) {
      Uninit();
    }
    ControlDocFixture::TearDown();
  }

  CString m_folder;
  // True after a successful Init; it decides whether TearDown has an Uninit to make.
  bool m_bridge = false;
};

TEST_F(ScriptedTablesTest, BothReadersReturnTheScriptsRows) {
  ASSERT_TRUE(m_bridge);
  const std::string file = kvtest::FsPath(m_folder).string() + "/tables.dxf";
  std::string out;
  ASSERT_EQ(kvtest::RunCommand(
                std::string("/usr/bin/python3 '") + KV_CONTROL_TOOLS + "/table_drawing.py' '" + file + "'", out),
            0)
      << out;
  std::vector<std::string> head, rows;
  std::vector<double> window, widths;
  std::istringstream lines(out);
  // The first word of a line selects the list its rest goes to, and lines with another first word
  // are ignored. The order of the rows within each list is kept, and it counts in the comparisons
  // below.
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    std::string rest;
    std::getline(words, rest);
    rest = rest.empty() ? rest : rest.substr(1);
    if (word == "head") {
      head.push_back(rest);
    } else if (word == "row") {
      rows.push_back(rest);
    } else if (word == "window") {
      std::istringstream numbers(rest);
      // Numbers fill the window until it has four, then go to the widths, so seven numbers leave
      // three widths.
      for (double v; numbers >> v;) {
        (window.size() < 4 ? window : widths).push_back(v);
      }
    }
  }
  // Guards the indexing of window[0] to window[3] further down.
  ASSERT_EQ(window.size(), 4u);
  ASSERT_EQ(head.size(), 3u);

  COcxDlg* control = AddControl(800, 600);
  const std::wstring wide(file.begin(), file.end());
  ASSERT_EQ(Tarvo::ReadDwg(control, wide.c_str(), true, kReadAll, nullptr, nullptr, 0, nullptr, false, 0), 1);
  Kv::SetActiveDoc(DocOf(control));
  // A control without a window builds its display data when asked (a shown one does on its first paint).
  Kv::Regen(DocOf(control)->KcApDoc());

  KvTableSearch search;
  // The units are added in the order the cells are expected in, since each found row is compared
  // as one joined string.
  for (const XCHAR* unit : {u"A", u"B", u"C"}) {
    search.AddTableHeadUnit(CString(unit), 1.0);
  }
  std::vector<std::vector<CString>> found;
  ASSERT_TRUE(search.Do(found, DocOf(control)->DataBase(), nullptr));
  std::vector<std::string> foundRows;
  for (const auto& row : found) {
    foundRows.push_back(Joined(row));
  }
  EXPECT_EQ(foundRows, head);

  // Unlike Do, which fills rows held by value, Do2 returns pointers, so the loop below copies each
  // row into a string before deleting it.
  std::vector<std::vector<CString>*> read;
  ASSERT_TRUE(
      KvTableSearch::Do2(KcGePoint3d(window[0], window[1], 0), KcGePoint3d(window[2], window[3], 0), widths, read));
  std::vector<std::string> readRows;
  for (auto* row : read) {
    readRows.push_back(Joined(*row));
    delete row;
  }
  EXPECT_EQ(readRows, rows);
}

}  // namespace

#endif
