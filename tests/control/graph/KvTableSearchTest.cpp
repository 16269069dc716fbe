// The table readers over texts in the active document: by header texts (Do) and by a window and
// column widths (Do2), on tables laid out here with known cells.
#include "control/graph/KvTableSearch.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "tests/control/api/DrawingLibraryStart.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<CString>>;

std::vector<std::vector<std::string>> Plain(const Rows& rows) {
  std::vector<std::vector<std::string>> out;
  for (const auto& row : rows) {
    out.emplace_back();
    for (const CString& cell : row) {
      out.back().push_back(cell.ToUtf8().GetString());
    }
  }
  return out;
}

class TableSearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { kvtest::StartDrawingLibrary(); }
  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 800, 600}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    // A font in which every letter and digit is a 4 by 4 square with advance 6 under a height of 8.
    m_folder = KvT::GetTmpFileNameEx(u"KvTableSearch");
    std::filesystem::create_directories(kvtest::FsPath(m_folder));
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
    font.AddShape(' ', " ", {0x02, 0x60});
    ASSERT_TRUE(font.Write(m_folder + u"\\squares.shx"));
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(Db().textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    ASSERT_EQ(style->setFileName(u"squares"), Kcad::eOk);
  }
  void TearDown() override {
    Kv::SetActiveDoc(nullptr);
    Kv::ShxFilesManager()->Reset();
    std::error_code ignored;
    std::filesystem::remove_all(kvtest::FsPath(m_folder), ignored);
  }

  KcDbDatabase& Db() { return *m_doc.DataBase(); }
  KcDbObjectId Text(double x, double y, const XCHAR* s, double h = 2.5) {
    return kvtest::appendEntity(Db().modelSpace(), new KcDbText(KcGePoint3d(x, y, 0), s, KcDbObjectId(), h, 0.0));
  }
  KcDbObjectId MText(double x, double y, const XCHAR* s, double h = 2.5) {
    auto* m = new KcDbMText();
    m->setLocation(KcGePoint3d(x, y, 0));
    m->setTextHeight(h);
    m->setContents(s);
    return kvtest::appendEntity(Db().modelSpace(), m);
  }
  //! Header texts at x = 0, 20, 40, ... on y = 0.
  void Header(const std::vector<const XCHAR*>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      Text(20.0 * i, 0, names[i]);
    }
  }
  static KvTableSearch Units(const std::vector<const XCHAR*>& names) {
    KvTableSearch search;
    for (const XCHAR* n : names) {
      EXPECT_TRUE(search.AddTableHeadUnit(CString(n), 1.0));
    }
    return search;
  }

  KvDocArx m_doc;
  CString m_folder;
};

TEST_F(TableSearchTest, HeadersInOrderWithOthersBetweenGiveTheRowsBelow) {
  Header({u"A", u"X", u"B", u"C"});
  // Cells under A (x 0), B (x 40), C (x 60); the X column has one text that is not asked for.
  Text(0, -5, u"a1");
  Text(40, -5, u"b1");
  Text(60, -5, u"c1");
  Text(20, -5, u"x1");
  Text(0, -10, u"a2");
  Text(40, -10, u"b2");
  Text(60, -10, u"c2");
  // Six header heights (15) below the last row: not part of the table.
  Text(0, -25, u"a3");
  Text(40, -25, u"b3");
  Text(60, -25, u"c3");
  Rows rows;
  KvTableSearch search = Units({u"A", u"B", u"C"});
  ASSERT_TRUE(search.Do(rows, nullptr, nullptr));
  const std::vector<std::vector<std::string>> expected{{"a1", "b1", "c1"}, {"a2", "b2", "c2"}};
  EXPECT_EQ(Plain(rows), expected);
  Rows named;
  ASSERT_TRUE(search.Do(named, &Db(), u"*Model_Space"));
  EXPECT_EQ(Plain(named), expected);

  // A unit twice is searched once, while the list keeps both.
  KvTableSearch twice = Units({u"A", u"B", u"B", u"C"});
  EXPECT_EQ(twice.Units().size(), 4u);
  Rows again;
  ASSERT_TRUE(twice.Do(again, nullptr, nullptr));
  EXPECT_EQ(Plain(again), expected);
  KvTableSearch copy(twice);
  EXPECT_EQ(copy.Units().size(), 4u);
}

TEST_F(TableSearchTest, OrderMissingCellsAndDirection) {
  Header({u"C", u"B", u"A"});
  Text(0, -5, u"c1");
  Text(20, -5, u"b1");
  Text(40, -5, u"a1");
  Rows rows{{CString(u"kept")}};
  KvTableSearch abc = Units({u"A", u"B", u"C"});
  EXPECT_TRUE(abc.Do(rows, nullptr, nullptr)) << "the caller's rows stay";
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], CString(u"kept"));

  // Read as C B A: a missing cell in the second row gives an empty string.
  Text(0, -10, u"c2");
  Text(40, -10, u"a2");
  Rows cba;
  KvTableSearch units = Units({u"C", u"B", u"A"});
  ASSERT_TRUE(units.Do(cba, nullptr, nullptr));
  const std::vector<std::vector<std::string>> expected{{"c1", "b1", "a1"}, {"c2", "", "a2"}};
  EXPECT_EQ(Plain(cba), expected);
}

TEST_F(TableSearchTest, ATableAboveItsHeaderIsReadUpwards) {
  Header({u"P", u"Q"});
  Text(0, 5, u"p1");
  Text(20, 5, u"q1");
  Text(0, 10, u"p2");
  Text(20, 10, u"q2");
  Text(20, -5, u"below");  // one column sees a text below too; the vote of both columns decides
  Rows rows;
  KvTableSearch units = Units({u"P", u"Q"});
  ASSERT_TRUE(units.Do(rows, nullptr, nullptr));
  const std::vector<std::vector<std::string>> expected{{"p1", "q1"}, {"p2", "q2"}};
  EXPECT_EQ(Plain(rows), expected);
}

TEST_F(TableSearchTest, NothingToFindLeavesTheRows) {
  Rows rows;
  KvTableSearch none;
  EXPECT_TRUE(none.TableHeadIsEmpty());
  EXPECT_FALSE(none.Do(rows, nullptr, nullptr)) << "no unit";
  KvTableSearch units = Units({u"A"});
  EXPECT_FALSE(units.TableHeadIsEmpty());
  EXPECT_FALSE(units.Do(rows, nullptr, nullptr)) << "no text";
  Text(0, 0, u"Z");
  EXPECT_FALSE(units.Do(rows, nullptr, nullptr)) << "no header line";
  EXPECT_FALSE(units.Do(rows, nullptr, u"NoSuchBlock"));
  EXPECT_TRUE(rows.empty());
  // A single unit: the column under it.
  Text(0, 0, u"A");
  Text(100, -4, u"far away");
  Text(0.2, -4, u"one");
  ASSERT_TRUE(units.Do(rows, nullptr, nullptr));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Plain(rows)[0], std::vector<std::string>{"one"});
}

// --- Do2

struct Do2Rows {
  std::vector<std::vector<CString>*> rows;
  ~Do2Rows() {
    for (auto* r : rows) {
      delete r;
    }
  }
  std::vector<std::vector<std::string>> Plain() const {
    Rows copy;
    for (auto* r : rows) {
      copy.push_back(*r);
    }
    return ::Plain(copy);
  }
};

TEST_F(TableSearchTest, Do2CutsAWindowIntoRowsAndColumns) {
  // Two rows of three texts in columns 10 wide from x = 0; a title of another height above; two
  // texts in one cell of the lower row; one multi-line text.
  Text(1, 10, u"r1a");
  Text(11, 10, u"r1b");
  MText(21, 10.5, u"r1c");
  Text(1, 5, u"r2a");
  Text(11, 5, u"left");
  Text(15, 5, u"rt");
  Text(21, 5, u"r2c");
  Text(1, 15, u"Title", 4.0);
  const std::vector<double> widths{10, 10, 10};
  const std::vector<std::vector<std::string>> expected{{"r1a", "r1b", "r1c"}, {"r2a", "left rt", "r2c"}};
  Do2Rows first;
  ASSERT_TRUE(KvTableSearch::Do2(KcGePoint3d(0, 0, 0), KcGePoint3d(40, 30, 0), widths, first.rows));
  EXPECT_EQ(first.Plain(), expected);
  Do2Rows swapped;
  ASSERT_TRUE(KvTableSearch::Do2(KcGePoint3d(40, 30, 0), KcGePoint3d(0, 0, 0), widths, swapped.rows));
  EXPECT_EQ(swapped.Plain(), expected);
  // Rows already there stay; an empty window leaves them and answers false.
  EXPECT_TRUE(KvTableSearch::Do2(KcGePoint3d(0, 0, 0), KcGePoint3d(40, 30, 0), widths, first.rows));
  EXPECT_EQ(first.rows.size(), 4u);
  EXPECT_FALSE(KvTableSearch::Do2(KcGePoint3d(500, 500, 0), KcGePoint3d(600, 600, 0), widths, first.rows));
  EXPECT_EQ(first.rows.size(), 4u);
  // No widths: rows without strings are not appended.
  Do2Rows none;
  EXPECT_FALSE(KvTableSearch::Do2(KcGePoint3d(0, 0, 0), KcGePoint3d(40, 30, 0), {}, none.rows));
}

TEST_F(TableSearchTest, Do2LeavesOutTextsOnTheWindowEdge) {
  const KcDbObjectId on = Text(1, 10, u"edge");
  Text(1, 3, u"in");
  KcDbExtents box;
  {
    KcDbObjectPointer<KcDbEntity> text(on, KcDb::kForRead);
    ASSERT_EQ(text->getGeomExtents(box), Kcad::eOk);
  }
  const double centreY = (box.minPoint().y + box.maxPoint().y) / 2;
  Do2Rows rows;
  ASSERT_TRUE(KvTableSearch::Do2(KcGePoint3d(0, 0, 0), KcGePoint3d(40, centreY, 0), {20}, rows.rows));
  EXPECT_EQ(rows.Plain(), (std::vector<std::vector<std::string>>{{"in"}}));
}

}  // namespace
