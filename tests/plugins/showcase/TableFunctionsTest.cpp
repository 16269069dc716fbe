// Tables drawn as loose lines and texts, written by an ezdxf script (data/table_drawings.py, which also
// prints the rows a reader must give) and read into the control through its file entry, then read
// back through the four table functions of the function table.
#include "tests/plugins/showcase/ScriptedDrawingFixture.h"

#include <algorithm>
#include <sstream>

#if !defined(_WIN32)  // the ezdxf script runs natively

namespace {

class TableFunctionsTest : public ScriptedDrawingFixture {
 protected:
  //! Writes the case's drawing and reads it into the control; the rows the script laid out.
  std::vector<std::string> Open(const std::string& name) {
    std::vector<std::string> rows;
    std::istringstream lines(ScriptedDrawingFixture::Open("table_drawings.py", name));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("row ", 0) == 0) {
        rows.push_back(line.substr(4));
      }
    }
    return rows;
  }
  //! The result as rows: strings joined by "|", a row ended by an integer -1 item of `rowEndCode`.
  static std::vector<std::string> Rows(const KvResbuf& result, int rowEndCode = 1071) {
    std::vector<std::string> rows;
    std::string row;
    bool open = false;
    for (int i = 0; i < result.GetCount(); ++i) {
      if (result.ItemDataType(i) == 1000) {
        row += (open ? "|" : "") + std::string(result.AtString(i).ToUtf8().GetString());
        open = true;
      } else {
        EXPECT_EQ(result.ItemDataType(i), rowEndCode);
        EXPECT_EQ(result.AtLong(i), -1);
        rows.push_back(row);
        row.clear();
        open = false;
      }
    }
    EXPECT_FALSE(open) << "a row without its end";
    return rows;
  }
  static void Window(KvResbuf& arguments, double x1, double y1, double x2, double y2) {
    arguments.AddPoint({x1, y1, 0});
    arguments.AddPoint({x2, y2, 0});
  }
};

TEST_F(TableFunctionsTest, SearchTableGivesTheScriptsRowsBottomUp) {
  for (const char* name : {"grid", "tallbottom", "widths"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> expected = Open(name);
    ASSERT_FALSE(expected.empty());
    KvResbuf none;
    KvResbuf result;
    ASSERT_TRUE(Call(u"SearchTable", none, result));
    EXPECT_EQ(Rows(result), expected);
  }
}

TEST_F(TableFunctionsTest, TwoRowLinesAreNoTable) {
  EXPECT_TRUE(Open("two").empty());
  KvResbuf none;
  KvResbuf result;
  EXPECT_FALSE(Call(u"SearchTable", none, result));
  KvResbuf window;
  Window(window, -5, -5, 100, 20);
  EXPECT_FALSE(Call(u"Showcase_GetTable", window, result));
  EXPECT_FALSE(Call(u"PzqdFun_SearchTable", window, result));
  EXPECT_EQ(result.GetCount(), 0);
}

TEST_F(TableFunctionsTest, AWindowCrossingPartOfTheRowLinesReadsTheWholeTable) {
  const std::vector<std::string> expected = Open("grid");
  KvResbuf window;
  Window(window, 10, -1, 20, 21);  // the lower three row lines only
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_GetTable", window, result));
  EXPECT_EQ(Rows(result), expected);
  // A window holding no table, and a missing corner.
  KvResbuf empty;
  Window(empty, 500, 500, 600, 600);
  KvResbuf nothing;
  EXPECT_FALSE(Call(u"Showcase_GetTable", empty, nothing));
  KvResbuf onePoint;
  onePoint.AddPoint({10, -1, 0});
  EXPECT_FALSE(Call(u"Showcase_GetTable", onePoint, nothing));
  EXPECT_EQ(nothing.GetCount(), 0);
}

TEST_F(TableFunctionsTest, TheFourResultShapesOfOneSmallTable) {
  const std::vector<std::string> expected = Open("small");
  ASSERT_EQ(expected.size(), 2u);
  KvResbuf none;
  KvResbuf all;
  ASSERT_TRUE(Call(u"SearchTable", none, all));
  EXPECT_EQ(Rows(all), expected);

  KvResbuf window;
  Window(window, -1, -1, 121, 21);
  KvResbuf got;
  ASSERT_TRUE(Call(u"Showcase_GetTable", window, got));
  EXPECT_EQ(Rows(got), expected);

  KvResbuf counted;
  ASSERT_TRUE(Call(u"PzqdFun_SearchTable", window, counted));
  ASSERT_EQ(counted.GetCount(), 1 + 2 * (1 + 3));
  EXPECT_EQ(counted.AtLong(0), 2);
  std::vector<std::string> countedRows;
  for (int i = 1; i < counted.GetCount(); i += 4) {
    EXPECT_EQ(counted.ItemDataType(i), 1071);
    EXPECT_EQ(counted.AtLong(i), 3);
    countedRows.push_back(std::string(counted.AtString(i + 1).ToUtf8().GetString()) + "|" +
                          counted.AtString(i + 2).ToUtf8().GetString() + "|" +
                          counted.AtString(i + 3).ToUtf8().GetString());
  }
  EXPECT_EQ(countedRows, expected);

  // The control core's reader over the same window: its rows (it joins a cell's texts with a blank),
  // each ended under the code 5010.
  KvResbuf widths;
  Window(widths, -1, -1, 121, 21);
  for (int i = 0; i < 3; ++i) {
    widths.AddDouble(40);
  }
  widths.AddString(u"end");
  widths.AddDouble(1);
  KvResbuf read;
  ASSERT_TRUE(Call(u"SearchTable2", widths, read));
  std::vector<std::string> readRows = Rows(read, 5010);
  std::sort(readRows.begin(), readRows.end());
  std::vector<std::string> sorted = expected;
  sorted[0].insert(1, " ");
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(readRows, sorted);
  KvResbuf noWidth;
  Window(noWidth, -1, -1, 121, 21);
  KvResbuf untouched;
  EXPECT_FALSE(Call(u"SearchTable2", noWidth, untouched));
  EXPECT_EQ(untouched.GetCount(), 0);
}

}  // namespace

#endif
