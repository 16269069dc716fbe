// Spreadsheets out of OLE frames: the fixture's workbook (made by xlwt) in frames of the model space
// comes out as files of the same bytes (natively read back by xlrd to the same cells), named by the
// time and a counter within one folder; a frame holding no workbook and points off every frame give
// nothing; the name's time part written without leading zeros.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "plugins/showcase/SpreadsheetFunctions.h"

#include "drawing/complex/KcDbOle2Frame.h"

#include "kernel/core/KvKernelT.h"

#include "afx/core/afxtime.h"
#include "base/KvProcessFiles.h"

#include "tests/support/KvTestPaths.h"
#if !defined(_WIN32)
#  include "tests/support/RunCommand.h"
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

class SpreadsheetsTest : public ShowcaseFixture {
 protected:
  static Bytes Workbook() {
    std::ifstream in(std::string(KV_SHOWCASE_TEST_DATA) + "/parts.xls", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  //! A frame over (x0, y0)-(x1, y1) holding `document`.
  KcDbObjectId AddFrame(const Bytes& document, double x0, double y0, double x1, double y1) {
    auto* frame = new KcDbOle2Frame();
    KcRectangle3d rectangle;
    rectangle.corners[0] = KcGePoint3d(x0, y1, 0);
    rectangle.corners[1] = KcGePoint3d(x1, y1, 0);
    rectangle.corners[2] = KcGePoint3d(x0, y0, 0);
    rectangle.corners[3] = KcGePoint3d(x1, y0, 0);
    frame->setPosition(rectangle);
    frame->setCompoundDocument(document.data(), static_cast<long>(document.size()));
    return Add(frame);
  }
  static std::vector<CString> Strings(const KvResbuf& result) {
    std::vector<CString> out;
    for (int i = 0; i < result.GetCount(); ++i) {
      out.push_back(result.AtString(i));
    }
    return out;
  }
  static Bytes FileBytes(const CString& path) {
    std::ifstream in(kvtest::FsPath(path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  //! The stem the functions name a file of this second with.
  static CString StemNow(const CString& folder) {
    std::tm parts{};
    CTime::GetCurrentTime().GetLocalTm(&parts);
    return Showcase::SpreadsheetNameStem(folder, &parts);
  }
};

TEST_F(SpreadsheetsTest, FramesGiveTheirWorkbooksAsFilesCountedWithinTheSecond) {
  const Bytes workbook = Workbook();
  ASSERT_GT(workbook.size(), 512u);
  Bytes renamed = workbook;  // the same document with its stream called otherwise: no workbook
  const std::u16string name = u"Workbook";
  auto at = std::search(renamed.begin(), renamed.end(), reinterpret_cast<const unsigned char*>(name.data()),
                        reinterpret_cast<const unsigned char*>(name.data() + name.size()));
  ASSERT_NE(at, renamed.end());
  at[2] = 'x';
  AddFrame(workbook, 10, 10, 60, 40);
  AddFrame(renamed, 100, 10, 150, 40);
  AddFrame(Bytes{'n', 'o', 't', ' ', 'O', 'L', 'E'}, 200, 10, 250, 40);
  AddFrame(workbook, 300, 10, 350, 40);
  const std::size_t entities = Entities().size();

  kvtest::ScratchFolder folder(KvT::GetTmpFileNameEx(u"KvShowcaseXls"));
  std::vector<CString> paths, again;
  CString before, after;
  auto search = [&folder](std::vector<CString>& found) {
    KvResbuf arguments, result;
    arguments.AddString(folder.path().GetString());
    ASSERT_TRUE(Call(u"PzqdFun_SearchAllExcel", arguments, result));
    found = Strings(result);
  };
  do {  // files are counted on from one stem when all are written in one second, across calls too
    before = StemNow(folder.path());
    search(paths);
    search(again);
    after = StemNow(folder.path());
  } while (before != after);
  EXPECT_EQ(paths, (std::vector<CString>{before + u"-1.xls", before + u"-2.xls"}));
  EXPECT_EQ(again, (std::vector<CString>{before + u"-3.xls", before + u"-4.xls"}));
  for (const CString& path : paths) {
    EXPECT_EQ(FileBytes(path), workbook) << path.ToUtf8().GetString();
  }
  EXPECT_EQ(Entities().size(), entities) << "the drawing is not changed";

  // The temporary folder when none is given, and a frame found by a point on its border.
  KvResbuf none, all;
  ASSERT_TRUE(Call(u"Showcase_GetExcel", none, all));
  ASSERT_EQ(all.GetCount(), 2);
  const CString temporary = Kv::GetTempPathW();
  for (const CString& path : Strings(all)) {
    EXPECT_EQ(path.Left(temporary.GetLength()), temporary);
    EXPECT_EQ(FileBytes(path), workbook);
    std::remove(kvtest::FsPath(path).string().c_str());
  }
  for (const KcGePoint3d& off : {KcGePoint3d(80, 20, 0), KcGePoint3d(125, 20, 0), KcGePoint3d(225, 20, 0)}) {
    KvResbuf arguments, result;
    arguments.AddPoint(off);
    EXPECT_FALSE(Call(u"PzqdFun_SearchExcel", arguments, result)) << off.x;
  }
  KvResbuf arguments, result;
  arguments.AddPoint(KcGePoint3d(350, 40, 0));
  ASSERT_TRUE(Call(u"PzqdFun_SearchExcel", arguments, result));
  ASSERT_EQ(result.GetCount(), 1);
  const CString found = result.AtString(0);
  EXPECT_EQ(FileBytes(found), workbook);
#if !defined(_WIN32)
  std::string cells;
  ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 '" + std::string(KV_SHOWCASE_TEST_DATA) + "/read_cells.py' '" +
                                   kvtest::FsPath(found).string() + "' 2>&1",
                               cells),
            0)
      << cells;
  EXPECT_EQ(cells,
            "Parts|0|0|'part'\nParts|0|1|'count'\nParts|0|2|'mass'\n"
            "Parts|1|0|'flange'\nParts|1|1|4.0\nParts|1|2|2.5\n"
            "Parts|2|0|'bolt M12'\nParts|2|1|16.0\nParts|2|2|0.081\n"
            "Parts|3|0|'gasket'\nParts|3|1|2.0\nParts|3|2|0.3\n");
#endif
  std::remove(kvtest::FsPath(found).string().c_str());
}

TEST_F(SpreadsheetsTest, ADrawingWithoutFramesGivesNothing) {
  for (const XCHAR* function : {u"Showcase_GetExcel", u"PzqdFun_SearchAllExcel", u"PzqdFun_SearchExcel"}) {
    KvResbuf arguments, result;
    EXPECT_FALSE(Call(function, arguments, result)) << CString(function).ToUtf8().GetString();
    EXPECT_EQ(result.GetCount(), 0);
  }
}

// The time part: year, month, day, minute and second as plain numbers, the hour left out.
TEST(SpreadsheetNameStem, TheTimeWithoutLeadingZeros) {
  std::tm march{};
  march.tm_year = 124;
  march.tm_mon = 2;
  march.tm_mday = 5;
  march.tm_hour = 0;
  march.tm_min = 7;
  march.tm_sec = 9;
  std::tm december = march;
  december.tm_mon = 11;
  december.tm_mday = 31;
  december.tm_hour = 23;
  december.tm_min = 59;
  december.tm_sec = 58;
  EXPECT_EQ(Showcase::SpreadsheetNameStem(u"C:\\out", &march), CString(u"C:\\out\\20243579"));
  EXPECT_EQ(Showcase::SpreadsheetNameStem(u"C:\\out", &december), CString(u"C:\\out\\202412315958"));
  EXPECT_EQ(Showcase::SpreadsheetNameStem(u"D:", nullptr), CString(u"D:\\000-1-1"));
  EXPECT_EQ(Showcase::SpreadsheetNameStem(CString(), &march), Kv::GetTempPathW() + u"20243579");
}

}  // namespace
