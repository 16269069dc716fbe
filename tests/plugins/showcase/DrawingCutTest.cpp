// Cutting a drawing to a window through the functions, on the drawings of data/cut_drawings.py and
// data/frame_drawings.py: the DWG as LibreDWG reads it, the PDF as poppler reads it, and the open
// drawing as ezdxf lists it (layouts and every entity) and its PDMODE just as before the cut.
#include "tests/plugins/showcase/ScriptedDrawingFixture.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "drawing/editor/KvxDbgUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#if !defined(_WIN32)  // the ezdxf script and the independent readers run natively

namespace {

class DrawingCutTest : public ScriptedDrawingFixture {
 protected:
  std::string Path(const char* name) const { return kvtest::FsPath(m_folder.file(u"")).string() + name; }
  //! The open drawing as ezdxf reads it back from a DXF of it.
  std::string Listing() {
    const std::string dxf = Path("listing.dxf");
    EXPECT_EQ(SaveAs(dxf), 1);
    return Run("/usr/bin/python3 '" + std::string(KV_SHOWCASE_TEST_DATA) + "/list_drawing.py' '" + dxf + "'");
  }
  static std::string Run(const std::string& command) {
    std::string out;
    EXPECT_EQ(kvtest::RunCommand(command + " 2>&1", out), 0) << command << "\n" << out;
    return out;
  }
  //! Width over height of the ink's box on the PDF's A4 landscape page (poppler's rendering).
  static double InkAspect(const std::string& pdf) {
    const std::string box = Run("pdftoppm -r 72 -gray '" + pdf + "' | /usr/bin/python3 '" +
                                std::string(KV_SHOWCASE_TEST_DATA) + "/ink_box.py'");
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    EXPECT_EQ(std::sscanf(box.c_str(), "%lf %lf %lf %lf", &x0, &y0, &x1, &y1), 4) << box;
    return (x1 - x0) * 297.0 / ((y1 - y0) * 210.0);
  }
  //! What the view draws, as a crossing selection around the whole drawing finds it, sorted.
  static std::vector<KcDbObjectId> Shown() {
    std::vector<KcDbObjectId> ids = Showcase::CrossingSelectWith({-1000, -1000, 0}, {2000, 2000, 0}, nullptr);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  static std::int32_t PointMode() {
    std::int32_t mode = -1;
    EXPECT_EQ(KvxDbgUtils::getSysVar(u"PDMODE", mode), 0);
    return mode;
  }
  static bool Cut(double x1, double y1, double x2, double y2, const std::string& path,
                  const std::function<void(KvResbuf&)>& more = nullptr) {
    KvResbuf arguments;
    arguments.AddDouble(x1);
    arguments.AddDouble(y1);
    arguments.AddDouble(x2);
    arguments.AddDouble(y2);
    arguments.AddString(CString::FromUtf8(path.c_str()));
    if (more) {
      more(arguments);
    }
    KvResbuf result;
    const bool done = Call(u"Showcase_CutDwg", arguments, result);
    EXPECT_EQ(result.GetCount(), 0);
    return done;
  }
};

TEST_F(DrawingCutTest, ADwgCutHoldsTheWindowAndTheDrawingStaysAsItWas) {
  Open("cut_drawings.py", "all");
  const std::string before = Listing();
  ASSERT_EQ(PointMode(), 3);
  const std::vector<KcDbObjectId> shown = Shown();
  ASSERT_EQ(shown.size(), 4u) << "every entity of the model space, those outside the window too";
  const std::string dwg = Path("cut.dwg");
  ASSERT_TRUE(Cut(400, 0, 0, 300, dwg)) << "x1 > x2 cuts the same window";
  EXPECT_EQ(Shown(), shown) << "the view draws (and selects) every entity put back";
  EXPECT_EQ(ReadDwg(dwg),
            "error=0\n"
            "CIRCLE IN\n"
            "LINE CROSS 100.000000,100.000000 400.000000,100.000000\n"
            "POINT IN\n")
      << "the line ends at the border; nothing outside, nothing of the other layouts";
  EXPECT_EQ(Listing(), before);
  EXPECT_EQ(PointMode(), 3);

  // Two points in either order, and a path without any "." saved as DWG.
  const std::string plain = Path("plain");
  KvResbuf corners;
  corners.AddPoint({400, 300, 0});
  corners.AddPoint({0, 0, 0});
  corners.AddString(CString::FromUtf8(plain.c_str()));
  KvResbuf result;
  ASSERT_TRUE(Call(u"PzqdFun_CutDWG", corners, result));
  EXPECT_EQ(ReadDwg(plain), ReadDwg(dwg));
  EXPECT_EQ(Listing(), before);
}

TEST_F(DrawingCutTest, APdfCutHoldsOnlyTheWindowAndPutsPdmodeBack) {
  Open("cut_drawings.py", "all");
  const std::string before = Listing();
  // Diagonal 400: 400 / 500 < PDSIZE 1, so the export runs with PDMODE 0.
  const std::string pdf = Path("cut.PDF");
  ASSERT_TRUE(Cut(0, 0, 240, 320, pdf, [](KvResbuf& more) {
    more.AddDouble(297.0);
    more.AddDouble(210.0);
    more.AddLong(2);
    more.AddString(u"Sheet one");
  }));
  const std::string info = Run("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Sheet one\n"), std::string::npos) << info;
  // The export fits what the sheet holds to the A4 landscape page: the ink's box has the shape of
  // what lies inside the window (x 100 to 240, y 100 to 220), not of the whole drawing (600 by 600),
  // as a cut around everything shows.
  EXPECT_NEAR(InkAspect(pdf), 140.0 / 120.0, 0.02);
  const std::string whole = Path("whole.pdf");
  ASSERT_TRUE(Cut(-1000, -1000, 2000, 2000, whole));
  EXPECT_NEAR(InkAspect(whole), 1.0, 0.02);
  EXPECT_EQ(Listing(), before);
  EXPECT_EQ(PointMode(), 3) << "PDMODE is put back";
}

TEST_F(DrawingCutTest, BadInputWritesNothingAndChangesNothing) {
  Open("cut_drawings.py", "all");
  const std::string before = Listing();
  EXPECT_FALSE(Cut(0, 0, 400, 300, Path("no/such/folder/cut.dwg")));
  EXPECT_FALSE(Cut(0, 0, 400, 300, ""));
  KvResbuf short_;
  short_.AddDouble(0.0);
  short_.AddDouble(0.0);
  short_.AddDouble(400.0);
  KvResbuf result;
  EXPECT_FALSE(Call(u"Showcase_CutDwg", short_, result));
  KvResbuf noPath;
  noPath.AddPoint({0, 0, 0});
  noPath.AddPoint({400, 300, 0});
  EXPECT_FALSE(Call(u"PzqdFun_CutDWG", noPath, result));
  EXPECT_EQ(Listing(), before);
  EXPECT_EQ(PointMode(), 3);
}

TEST_F(DrawingCutTest, FrameCutWritesEverySheetInsideItsFolder) {
  Open("frame_drawings.py", "titles");
  const std::string before = Listing();
  const std::string folder = Path("sheets");
  std::filesystem::create_directories(folder);
  KvResbuf arguments;
  arguments.AddString(CString::FromUtf8(folder.c_str()));
  arguments.AddLong(1);
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_FrameCut", arguments, result));
  std::set<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    names.insert(file.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"A-01.dwg", "A-01.pdf", ".._x.dwg", ".._x.pdf"}))
      << "the title \"..\\x\" stays inside the folder";
  EXPECT_FALSE(std::filesystem::exists(Path("x.dwg")));
  const std::string sheet = ReadDwg(folder + "/A-01.dwg");
  EXPECT_NE(sheet.find("LINE CONTENT 700.000000,100.000000 1201.480000,100.000000\n"), std::string::npos) << sheet;
  EXPECT_EQ(Listing(), before);

  KvResbuf missing;
  missing.AddString(CString::FromUtf8(Path("no/such").c_str()));
  EXPECT_FALSE(Call(u"Showcase_FrameCut", missing, result)) << "no sheet written";
  KvResbuf empty;
  empty.AddString(u"");
  EXPECT_FALSE(Call(u"Showcase_FrameCut", empty, result));
  EXPECT_EQ(Listing(), before);
}

TEST_F(DrawingCutTest, FrameCutWithoutTitleBlocksFails) {
  Open("frame_drawings.py", "rectangles");
  KvResbuf arguments;
  arguments.AddString(CString::FromUtf8(Path("").c_str()));
  KvResbuf result;
  EXPECT_FALSE(Call(u"Showcase_FrameCut", arguments, result));
}

}  // namespace

#endif
