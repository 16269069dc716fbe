// The DWF export and import: the graphics stream written and read back in drawing units (points
// within half a unit of the stream's grid, worked out here), the other forms the reader takes, damaged
// files refused with a reason, and the product's road: a drawing exported by the write driver, its
// package checked by the system's unzip and xmllint (native build), and imported again by the read
// driver, for a small drawing and for every shared sample.
#include "dwgbridge/KvReadOpt.h"
#include "dwgbridge/KvWriteOpt.h"
#include "dwgbridge/export/KvDwfModules.h"
#include "dwgbridge/export/KvDwfPackage.h"
#include "dwgbridge/export/KvPdfExporter.h"
#include "dwgbridge/export/KvW2dStream.h"
#include "dwgbridge/export/KvZipPackage.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbExtents.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbPolyline.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bridgetest::entitiesOf;

// The bytes of one prepared file from the `dwf` folder of the fuzz corpus, whose root comes from
// the build as KV_DWGBRIDGE_FUZZ_CORPUS. The files are read as they lie on disk, so the tests
// below that count on exact points or byte positions depend on their contents.
std::string corpusFile(const char* name) {
  return bridgetest::readBytes(kvtest::FromFsPath(std::filesystem::path(KV_DWGBRIDGE_FUZZ_CORPUS) / "dwf" / name));
}

// Plain length between two points. Where a test compares it with exactly 0.0, both coordinates
// have to match to the last bit.
double distance(const KcGePoint2d& a, const KcGePoint2d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// ---- the graphics stream ----

TEST(BridgeDwfStream, WhatIsWrittenReadsBackInDrawingUnits) {
  // Drawing units to the grid: 1000 units a drawing unit, turned a quarter, moved by (5000, 7000).
  const double toGrid[6] = {0, -1000, 5000, 1000, 0, 7000};
  // Applies `toGrid` row by row: the first three numbers give the grid's x, the last three its y.
  // So (3, 4) becomes (0 * 3 - 1000 * 4 + 5000, 1000 * 3 + 0 * 4 + 7000) = (1000, 10000). SetUnits
  // gets the same six numbers in the same order, which is what lets the reader undo this step.
  auto grid = [&](const KcGePoint2d& p) {
    return KcGePoint2d(toGrid[0] * p.x + toGrid[1] * p.y + toGrid[2], toGrid[3] * p.x + toGrid[4] * p.y + toGrid[5]);
  };
  KvW2dContent content(RGB(10, 20, 30));
  content.SetUnits(toGrid);
  // A long run (more points than one opcode carries), a dot, a closed ring, then a fill of two rings.
  std::vector<KcGePoint2d> run;
  // Neighbouring points lie 0.01 apart in x, which is 10 grid units, so no two of them round to
  // the same grid point and the number of points can be compared after reading.
  for (int i = 0; i < 70000; ++i) {
    run.emplace_back(i * 0.01, std::sin(i * 0.001) * 3.0);
  }
  content.StrokeColour(RGB(200, 0, 0));
  // No Stroke follows this run: the dot's MoveTo below begins a second piece of the same path, and
  // the one Stroke after it draws both in the red set here.
  content.MoveTo(grid(run[0]).x, grid(run[0]).y);
  for (std::size_t i = 1; i < run.size(); ++i) {
    content.LineTo(grid(run[i]).x, grid(run[i]).y);
  }
  // The ring is given by three corners and closed by Close, while the dot is a MoveTo with no
  // LineTo at all. Both are edge cases of a stroke and both must still give a path.
  const KcGePoint2d dot(4.25, -2.5), ring[3] = {{0, 0}, {2, 0}, {2, 2}};
  content.MoveTo(grid(dot).x, grid(dot).y);
  content.Stroke();
  content.StrokeColour(RGB(0, 0, 255));
  content.MoveTo(grid(ring[0]).x, grid(ring[0]).y);
  content.LineTo(grid(ring[1]).x, grid(ring[1]).y);
  content.LineTo(grid(ring[2]).x, grid(ring[2]).y);
  content.Close();
  content.Stroke();
  content.FillColour(RGB(0, 128, 0));
  // Both triangles go into one path before the single FillEvenOdd, so the smaller one, 4 units
  // wide, becomes a hole in the one of 10. Filling inside the loop would give two separate fills
  // and break the check for a shared fill number.
  for (double size : {10.0, 4.0}) {
    content.MoveTo(grid({0, 0}).x, grid({0, 0}).y);
    content.LineTo(grid({size, 0}).x, grid({size, 0}).y);
    content.LineTo(grid({size, size}).x, grid({size, size}).y);
  }
  content.FillEvenOdd();
  // A text along the drawing's x axis (the grid's y), 2.5 units high.
  const KcGePoint2d at = grid({3, 4});
  // This matrix is ordered otherwise than `toGrid`: the first pair is the direction of the text's
  // x axis, (0, 1) on the grid, the second pair that of its y axis, and the last pair the
  // position.
  const double matrix[6] = {0, 1, -1, 0, at.x, at.y};
  // The height is passed in grid units: 2500 at 1000 a drawing unit is the 2.5 that the reader has
  // to return.
  content.InvisibleText(u"平面 A'1", matrix, 2500, 100);
  const std::string stream = content.Finish();

  KvDwfPicture picture;
  std::string error;
  ASSERT_TRUE(KvW2dReadStream::Read(stream, picture, error)) << error;
  EXPECT_TRUE(picture.hasBackground);
  EXPECT_EQ(picture.background, RGB(10, 20, 30));
  // Rounding to the grid moves each coordinate by at most half a grid unit, 0.0005 drawing units
  // here; the 1e-9 takes up floating point error. Distances are allowed 1.5 times this, because
  // both axes may be off by a half at once, which gives about 1.41 halves.
  const double half = 0.5 / 1000 + 1e-9;  // half a grid unit, in drawing units
  // The run comes back in opcodes of at most 65791 points, each going on from the last one.
  std::vector<KcGePoint2d> back;
  std::size_t at2 = 0;
  // Gathers pieces until the run is complete, leaving `at2` at the first path after it, from which
  // the later checks count. The second bound keeps the loop from running on into the dot and the
  // ring.
  while (at2 < picture.paths.size() && back.size() < run.size()) {
    const KvDwfPath& piece = picture.paths[at2++];
    EXPECT_EQ(piece.colour, RGB(200, 0, 0));
    EXPECT_FALSE(piece.filled);
    // From the second piece on, the first point repeats the last one of the piece before and is
    // dropped. With 65791 points in the first opcode, the second has 4209 new ones and the
    // repeated one, and together they give 70000 again.
    back.insert(back.end(), piece.points.begin() + (back.empty() ? 0 : 1), piece.points.end());
  }
  EXPECT_EQ(at2, 2u) << "two opcodes for 70000 points";
  ASSERT_EQ(back.size(), run.size());
  double worst = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    worst = std::max(worst, std::max(std::fabs(back[i].x - run[i].x), std::fabs(back[i].y - run[i].y)));
  }
  EXPECT_LE(worst, half);
  // Behind the run come four paths in the order they were drawn: the dot, the ring and the two
  // rings of the fill. This must hold before the indexed accesses below, up to `at2 + 3`.
  ASSERT_EQ(picture.paths.size(), at2 + 4);
  const KvDwfPath& dotBack = picture.paths[at2];
  ASSERT_EQ(dotBack.points.size(), 2u) << "a dot is a run of no length";
  EXPECT_LE(distance(dotBack.points[0], dot), half * 1.5);
  const KvDwfPath& ringBack = picture.paths[at2 + 1];
  ASSERT_EQ(ringBack.points.size(), 4u) << "a closed ring ends where it began";
  EXPECT_LE(distance(ringBack.points[3], ring[0]), half * 1.5);
  EXPECT_EQ(ringBack.colour, RGB(0, 0, 255));
  for (std::size_t k = 2; k < 4; ++k) {
    EXPECT_TRUE(picture.paths[at2 + k].filled);
    EXPECT_EQ(picture.paths[at2 + k].colour, RGB(0, 128, 0));
    // A filled ring comes back with its three corners only, without the first repeated at the end
    // as in the closed stroke above.
    EXPECT_EQ(picture.paths[at2 + k].points.size(), 3u);
  }
  // The second filled ring has to be the smaller triangle, whose second corner is (4, 0), so the
  // order of the rings is kept.
  EXPECT_NEAR(picture.paths[at2 + 3].points[1].x, 4.0, half);
  // A fill number of zero or more ties together the rings of one fill; a stroke belongs to none
  // and carries -1.
  EXPECT_GE(picture.paths[at2 + 2].fill, 0);
  EXPECT_EQ(picture.paths[at2 + 3].fill, picture.paths[at2 + 2].fill) << "the rings of one fill, a hole in it";
  EXPECT_EQ(ringBack.fill, -1);
  ASSERT_EQ(picture.texts.size(), 1u);
  const KvDwfText& text = picture.texts[0];
  EXPECT_EQ(text.text, CString(u"平面 A'1"));
  EXPECT_FALSE(text.visible);
  EXPECT_NEAR(text.height, 2.5, 1e-9);
  EXPECT_NEAR(text.rotation, 0.0, 1e-4) << "a quarter turn on the grid is none in the drawing";
  EXPECT_LE(distance(text.position, {3, 4}), half * 1.5);
}

TEST(BridgeDwfStream, WhatLiesOutsideThePageOrAClipIsCutOff) {
  // With the identity as units, a grid unit is a drawing unit, and whole coordinates survive the
  // writing unchanged. That is why the strokes below can be compared exactly.
  const double identity[6] = {1, 0, 0, 0, 1, 0};
  KvW2dContent content(RGB(255, 255, 255));
  content.SetUnits(identity);
  // The page runs from (0, 0) to (100, 100). What is drawn from here on is cut to it, and further
  // by a clip while one is set.
  content.SetArea(100, 100);
  auto segment = [&](double x1, double y1, double x2, double y2) {
    content.MoveTo(x1, y1);
    content.LineTo(x2, y2);
    content.Stroke();
  };
  segment(-50, 50, 150, 50);  // across the page: cut at both sides
  segment(200, 0, 300, 0);    // beside it: nothing
  // The clip is set between Save and Restore so that it can be taken off again; only the segment
  // drawn in between is cut to the square from 10 to 20.
  content.Save();
  content.MoveTo(10, 10);
  content.LineTo(20, 10);
  content.LineTo(20, 20);
  content.LineTo(10, 20);
  content.Close();
  content.Clip();
  segment(0, 15, 30, 15);  // cut at the clip
  content.Restore();
  // At y = 5 this segment lies wholly below the clip square, so it would vanish altogether if
  // Restore had left the clip in force.
  segment(0, 5, 30, 5);  // the clip is gone again
  content.MoveTo(-10, -10);
  content.LineTo(50, -10);
  content.LineTo(50, 50);
  content.Fill();  // a triangle cut along the page's lower edge
  KvDwfPicture picture;
  std::string error;
  ASSERT_TRUE(KvW2dReadStream::Read(content.Finish(), picture, error)) << error;
  // Five segments and fills less the one beside the page: an empty result must leave no path
  // behind, or the indexes below would shift.
  ASSERT_EQ(picture.paths.size(), 4u);
  const std::vector<std::vector<KcGePoint2d>> strokes = {{{0, 50}, {100, 50}}, {{10, 15}, {20, 15}}, {{0, 5}, {30, 5}}};
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    ASSERT_EQ(picture.paths[i].points.size(), 2u) << i;
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(distance(picture.paths[i].points[k], strokes[i][k]), 0.0) << i << " " << k;
    }
  }
  const KvDwfPath& fill = picture.paths[3];
  EXPECT_TRUE(fill.filled);
  // (-10,-10) (50,-10) (50,50) inside the page is the triangle (0,0) (50,0) (50,50): half of 50 by 50.
  ASSERT_GE(fill.points.size(), 3u);
  // The shoelace sum gives twice the signed area: for (0,0) (50,0) (50,50) it is 0 + 2500 + 0, so
  // 1250 after halving. It does not depend on the starting corner, and extra points along an edge
  // add nothing, so the test leaves the clipper free in how it lists the corners; fabs takes
  // either direction.
  double area = 0;
  for (std::size_t i = 0; i < fill.points.size(); ++i) {
    const KcGePoint2d& a = fill.points[i];
    const KcGePoint2d& b = fill.points[(i + 1) % fill.points.size()];
    area += a.x * b.y - b.x * a.y;
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x <= 100 && a.y <= 100) << a.x << ", " << a.y;
  }
  EXPECT_DOUBLE_EQ(std::fabs(area) / 2, 1250.0);
}

TEST(BridgeDwfStream, TheOtherFormsOfTheFormatAreRead) {
  // binary-stored.dwf: units scale 2 and move (10, 20), so a grid point (X, Y) is ((X - 10) / 2, (Y - 20) / 2).
  KvDwfPicture picture;
  std::string error;
  ASSERT_TRUE(KvDwfPackage::Read(corpusFile("binary-stored.dwf"), picture, error)) << error;
  // The inverse of the file's units, in the numbers the tests can name: the grid point (100, 100)
  // is (45, 40) in the drawing. Halves are exact in binary, so the comparisons with 0.0 hold.
  auto drawing = [](double x, double y) { return KcGePoint2d((x - 10) / 2, (y - 20) / 2); };
  // polyline 32R (0,0) (100,0) (100,100); polygon 16R from there (105,105) (115,105) (115,115);
  // line 16R (116,116) (118,118); polytriangle 32R (118,118) (128,118) (118,128) (128,128): 2 triangles.
  ASSERT_EQ(picture.paths.size(), 5u);
  EXPECT_EQ(picture.paths[0].colour, RGB(0x30, 0x20, 0x10)) << "the colour bytes are blue, green, red, alpha";
  // The R forms give each point relative to the one before. The polygon that follows starts from
  // this last point, (100, 100), which is how its first corner gets to (105, 105); a reader that
  // lost the current point would fail there.
  EXPECT_EQ(distance(picture.paths[0].points[2], drawing(100, 100)), 0.0);
  EXPECT_TRUE(picture.paths[1].filled);
  EXPECT_EQ(distance(picture.paths[1].points[0], drawing(105, 105)), 0.0);
  EXPECT_FALSE(picture.paths[2].filled);
  EXPECT_EQ(distance(picture.paths[2].points[1], drawing(118, 118)), 0.0);
  // A strip of four points gives a triangle for each three neighbours, so the second one ends at
  // the fourth point, (128, 128).
  EXPECT_TRUE(picture.paths[3].filled && picture.paths[4].filled);
  EXPECT_EQ(distance(picture.paths[4].points[2], drawing(128, 128)), 0.0);
  ASSERT_EQ(picture.circles.size(), 1u);
  // The centre is again relative: 3 units on both axes from the strip's last point, (128, 128), is
  // (131, 131).
  EXPECT_EQ(distance(picture.circles[0].centre, drawing(131, 131)), 0.0);
  EXPECT_EQ(picture.circles[0].radius, 25.0);
  ASSERT_EQ(picture.texts.size(), 2u);
  EXPECT_EQ(picture.texts[0].text, CString(u"plan A"));
  EXPECT_FALSE(picture.texts[0].visible);
  EXPECT_EQ(picture.texts[0].height, 20.0);
  EXPECT_NEAR(picture.texts[0].rotation, 3.14159265358979 / 2, 1e-9);
  EXPECT_EQ(picture.texts[1].text, CString(u"中文"));
  EXPECT_TRUE(picture.texts[1].visible);

  // ascii-deflated.dwf (a deflated package): ASCII line and polylines, a colour, opcodes passed over.
  ASSERT_TRUE(KvDwfPackage::Read(corpusFile("ascii-deflated.dwf"), picture, error)) << error;
  // The same `picture` is passed to each Read here. Three paths, and not eight, show that a read
  // replaces what the picture held before.
  ASSERT_EQ(picture.paths.size(), 3u);
  EXPECT_EQ(picture.paths[0].colour, RGB(255, 0, 0));
  EXPECT_EQ(distance(picture.paths[0].points[1], drawing(50, 50)), 0.0);
  EXPECT_EQ(picture.paths[1].points.size(), 3u);
  EXPECT_TRUE(picture.paths[2].filled);
  EXPECT_EQ(picture.paths[2].points.size(), 4u);
  // A file before 6.0: the stream right after the header.
  ASSERT_TRUE(KvDwfPackage::Read(corpusFile("old-version-stream.dwf"), picture, error)) << error;
  EXPECT_EQ(picture.paths.size(), 3u);
}

//! `file` with its byte at `at` replaced.
std::string withByte(std::string file, std::size_t at, char value) {
  // `file` is a copy, so the caller's good bytes stay intact for the next case. The length does
  // not change, which keeps every other offset valid; `at` has to lie within the string.
  file[at] = value;
  return file;
}

TEST(BridgeDwfStream, DamagedFilesAreRefusedWithAReason) {
  const std::string good = corpusFile("binary-stored.dwf");
  // The graphics stream's entry in the directory (the directory comes last, the stream's entry last in it).
  const std::size_t entry = good.rfind(std::string("PK\x01\x02", 4));
  ASSERT_EQ(good.substr(entry + 46, 12), "sec/page.W2D");
  const std::size_t end = good.rfind(std::string("PK\x05\x06", 4));
  // The stream is stored without compression, so its opening text can be found in the package's
  // raw bytes, and a byte changed behind it reaches the checksum directly.
  const std::size_t stored = good.find("(W2D V06.00)");
  // In a directory entry the flags start at byte 8, the compression method at 10, the packed size
  // at 20 and the local header's offset at 42; the end record has the directory's offset at 16.
  // The last three are four bytes, lowest first, so 0x7F in the highest one makes a value above
  // two thousand million, far past the end of the file.
  struct Case {
    const char* what;
    std::string file;
  } const packages[] = {
      {"no header", "PK" + good.substr(12)},
      {"cut in half", corpusFile("truncated.dwf")},
      {"no end mark", corpusFile("no-end-mark.dwf")},
      {"a stored byte changed (checksum)", withByte(good, stored + 20, '#')},
      {"the directory past the end", withByte(good, end + 19, '\x7F')},
      {"an encrypted entry", withByte(good, entry + 8, '\x01')},
      {"an unknown compression", withByte(good, entry + 10, '\x0E')},
      {"an entry's offset past the end", withByte(withByte(good, entry + 45, '\x7F'), entry + 44, '\x7F')},
      {"an entry longer than the file", withByte(good, entry + 23, '\x7F')},
      {"an empty file", ""},
      {"a header only", "(DWF V06.00)"},
  };
  for (const Case& c : packages) {
    // A new picture for each case, so the emptiness checked below shows that the failed read
    // itself left nothing half filled.
    KvDwfPicture picture;
    std::string error;
    EXPECT_FALSE(KvDwfPackage::Read(c.file, picture, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(picture.paths.empty() && picture.texts.empty() && picture.circles.empty()) << c.what;
  }
  KvDwfPicture picture;
  std::string error;
  EXPECT_TRUE(KvDwfPackage::Read(good, picture, error)) << "the cases above differ from a good file only there";

  // The graphics stream itself.
  KvZipReader zip;
  // The stream is taken out of the package and damaged on its own, because inside the package the
  // checksum would refuse it before its opcodes were looked at.
  ASSERT_TRUE(zip.Open(good));
  std::string stream;
  ASSERT_TRUE(zip.Read("sec/page.W2D", stream));
  // Takes the first byte 0x70 as the polyline's opcode. That is also the letter p, so the fixture
  // must have none in the text before the polyline. The byte after it is the point count, which
  // one case raises to 255.
  const std::size_t polyline = stream.find('\x70');
  // The opcode is followed by the first relative coordinate, 3, in four bytes. The length 5 is
  // given because the zero bytes would otherwise end the string early. The case that cuts at
  // `circle + 6` leaves a single byte of the second coordinate.
  const std::size_t circle = stream.find(std::string("\x72\x03\x00\x00\x00", 5));
  ASSERT_NE(circle, std::string::npos);
  // The short handwritten streams begin with the full version header, except for the case about
  // that header, so they are refused for what follows it. Units with zero rows cannot be inverted,
  // so grid points would have no place in the drawing.
  const Case streams[] = {
      {"an unknown opcode", withByte(stream, polyline, '\x01')},
      {"a point count past the end", withByte(stream, polyline + 1, '\xFF')},
      {"a circle past the end", stream.substr(0, circle + 6)},
      {"no version header", "(W3D V06.00)" + stream.substr(12)},
      {"an ASCII polyline short of points", "(W2D V06.00)P 3 0,0 1,1(EndOfDWF)"},
      {"an extended opcode that does not end", "(W2D V06.00)(Units 'mm' ((1 0 0 0)"},
      {"a string that does not end", "(W2D V06.00)(Text 1,1 'open)(EndOfDWF)"},
      {"a singular units transform", "(W2D V06.00)(Units 'mm' ((0 0 0 0)(0 0 0 0)(0 0 1 0)(0 0 0 1)))(EndOfDWF)"},
      {"a binary opcode past the end", std::string("(W2D V06.00){\xFF\x00\x00\x00", 17) + "(EndOfDWF)"},
      {"a text without its string", "(W2D V06.00)(Text 1,1)(EndOfDWF)"},
      {"odd hex in a string", "(W2D V06.00)(Text 1,1 \"4E2\")(EndOfDWF)"},
  };
  for (const Case& c : streams) {
    KvDwfPicture read;
    std::string reason;
    EXPECT_FALSE(KvW2dReadStream::Read(c.file, read, reason)) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
    EXPECT_TRUE(read.paths.empty() && read.texts.empty() && read.circles.empty()) << c.what;
  }
  EXPECT_TRUE(KvW2dReadStream::Read(stream, picture, error)) << error;
}

TEST(BridgeDwfStream, TheZipContainerNamesItsEntriesAndChecksThem) {
  KvZipWriter writer("(DWF V06.00)");
  writer.Add("a.txt", "first");
  // 70000 bytes are more than a 16-bit length can count, so this entry shows that sizes are kept
  // wider than that.
  writer.Add("dir/b.w2d", std::string(70000, 'x'));
  const std::string file = writer.Finish();
  KvZipReader reader;
  ASSERT_TRUE(reader.Open(file)) << reader.Error();
  // Names come in the order the entries were added; pageWindow below relies on this order when it
  // takes the third one as the stream.
  EXPECT_EQ(reader.Names(), (std::vector<std::string>{"a.txt", "dir/b.w2d"}));
  std::string data;
  ASSERT_TRUE(reader.Read("dir/b.w2d", data)) << reader.Error();
  EXPECT_EQ(data, std::string(70000, 'x'));
  EXPECT_FALSE(reader.Read("missing", data));
  // The CRC-32 of "123456789" is the check value of the standard.
  EXPECT_EQ(KvZipReader::Crc32("123456789"), 0xCBF43926u);
}

// ---- the product's road ----

//! The drawing window a DWF page of 720000 by 480000 grid units shows (x1, y1, x2, y2), from the "Units"
//! transform of its stream; false without one.
bool pageWindow(const std::string& file, double window[4]) {
  KvZipReader zip;
  std::string stream;
  // An export has three entries with the graphics stream last; any other number is refused before
  // the third name is used.
  if (!zip.Open(file) || zip.Names().size() != 3 || !zip.Read(zip.Names()[2], stream)) {
    return false;
  }
  const std::size_t at = stream.find("(Units 'mm' (");
  if (at == std::string::npos) {
    return false;
  }
  double m[16];
  // The text searched for is 13 characters long and ends with the bracket opening the matrix, so
  // reading starts at the first row. The three closing brackets end the last row, the matrix and
  // the opcode together.
  std::istringstream numbers(stream.substr(at + 13, stream.find(")))", at) - at - 13));
  for (double& value : m) {
    char open = 0;
    // The brackets between rows are not numbers and would put the stream into its failed state, so
    // they are consumed before each value is read.
    while (numbers.peek() == '(' || numbers.peek() == ')' || numbers.peek() == ' ') {
      numbers.get(open);
    }
    numbers >> value;
  }
  // Drawing to grid: gx = m0 x + m4 y + m12, gy = m1 x + m5 y + m13 (no turn in an export).
  if (m[4] != 0 || m[1] != 0 || !(m[0] > 0) || !(m[5] > 0)) {
    return false;
  }
  // Solves the two equations for the page's corners, grid 0 and grid 720000 or 480000. With m0 =
  // 7200 and m12 = 0 the window runs from 0 to 720000 / 7200 = 100 in x.
  window[0] = -m[12] / m[0];
  window[1] = -m[13] / m[5];
  window[2] = (720000 - m[12]) / m[0];
  window[3] = (480000 - m[13]) / m[5];
  return true;
}

TEST(BridgeDwfImport, TheRingsOfOneFillAreOneHatchAndStrokesPolylines) {
  KvDwfPicture picture;
  // The picture is built by hand, without a stream, to test the import step alone. All three fills
  // have the same colour, so only the last number, the fill they belong to, can tell which rings
  // go together.
  picture.paths.push_back({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, RGB(1, 2, 3), true, 0});
  picture.paths.push_back({{{2, 2}, {4, 2}, {4, 4}}, RGB(1, 2, 3), true, 0});      // its hole
  picture.paths.push_back({{{20, 0}, {30, 0}, {30, 10}}, RGB(1, 2, 3), true, 1});  // another fill
  picture.paths.push_back({{{0, 20}, {5, 25}}, RGB(200, 0, 0), false, -1});
  OdDbDatabasePtr db = bridgetest::newKitDatabase();
  KvDwfImporter::AddToDatabase(picture, db.get());
  std::vector<int> loops;
  int polylines = 0;
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    // The cast gives null for an entity of another class, which then falls through to the polyline
    // test. The loop counts are kept in the order of the entities, so the fill with the hole is
    // expected first.
    if (OdDbHatchPtr hatch = OdDbHatch::cast(entity.get()); !hatch.isNull()) {
      loops.push_back(hatch->numLoops());
    } else if (!OdDbPolyline::cast(entity.get()).isNull()) {
      ++polylines;
    }
  }
  EXPECT_EQ(loops, (std::vector<int>{2, 1}));
  EXPECT_EQ(polylines, 1);
}

class BridgeDwfExport : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so that the modules are registered before WriteDwf is
  // called; the registration has to bear being repeated in one process.
  void SetUp() override { KvRegisterExportModules(); }
  //! The drawing exported by the write driver; false with the driver's error.
  ::testing::AssertionResult Export(KcDbDatabase* db, const CString& path) {
    KvWriteOpt writer;
    if (!writer.WriteDwf(db, path.GetString())) {
      return ::testing::AssertionFailure() << writer.m_error.ToUtf8().GetString();
    }
    return ::testing::AssertionSuccess();
  }
  // Must stay declared before `m_path`: members are initialised in this order, and the path is
  // made by the folder.
  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvdwfexport")};
  CString m_path = m_folder.file(u"plan.dwf");
};

//! The union of the geometric extents of the entities of `space` (only the shown ones with `shownOnly`;
//! false without any).
bool extentsOf(const KcDbObjectId& space, KcDbExtents& box, bool shownOnly = false) {
  // `box` is only ever extended, never reset, so the caller passes a new one. It stays as it was
  // when the result is false.
  bool any = false;
  for (const KcDbObjectId& id : entitiesOf(space)) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    KcDbExtents extents;
    // The open status is tested first because the entity may be used only after a successful open;
    // entities that cannot tell their extents are left out without failing the whole.
    if (entity.openStatus() == Kcad::eOk && (!shownOnly || entity->visibility() == KcDb::kVisible) &&
        entity->getGeomExtents(extents) == Kcad::eOk && extents.IsValid()) {
      box.addExt(extents);
      any = true;
    }
  }
  return any;
}

TEST_F(BridgeDwfExport, ADrawingGoesOutAsOnePackageAndComesBackWithinTheGrid) {
  auto db = std::make_unique<KcDbDatabase>(true, true);
  // The line spans the whole extents, 100 by 50, with the circle inside them, and this fixes the
  // scale of the export that the tolerances below are worked out from.
  kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(100, 50, 0)));
  auto* circle = new KcDbCircle(KcGePoint3d(50, 25, 0), KcGeVector3d(0, 0, 1), 10.0);
  circle->setColorIndex(1);
  kvtest::appendEntity(db->modelSpace(), circle);
  kvtest::appendEntity(db->modelSpace(), new KcDbText(KcGePoint3d(10, 10, 0), u"Plan 平面", KcDbObjectId(), 5.0));
  ASSERT_TRUE(Export(db.get(), m_path));
  const std::string file = bridgetest::readBytes(m_path);
  ASSERT_EQ(file.substr(0, 12), "(DWF V06.00)");
  KvZipReader zip;
  ASSERT_TRUE(zip.Open(file)) << zip.Error();
  ASSERT_EQ(zip.Names().size(), 3u);
  EXPECT_EQ(zip.Names()[0], "manifest.xml");
#if !defined(_WIN32)
  // Independent readers: the package by unzip, each XML part by xmllint.
  const std::string native = kvtest::FsPath(m_path).string();
  // The path is in single quotes so that the shell takes it as one word even with spaces in it.
  // With -t unzip tests the entries against their checksums and exits with 0 only if all is well.
  EXPECT_EQ(std::system(("unzip -tq '" + native + "' > /dev/null 2>&1").c_str()), 0) << "unzip -t " << native;
  for (const std::string& name : zip.Names()) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".xml") {
      std::string xml;
      ASSERT_TRUE(zip.Read(name, xml));
      const CString part = m_folder.file(u"part.xml");
      bridgetest::writeBytes(part, xml);
      EXPECT_EQ(std::system(("xmllint --noout '" + kvtest::FsPath(part).string() + "'").c_str()), 0) << name;
    }
  }
#endif

  auto back = std::make_unique<KcDbDatabase>(true, true);
  KvReadOpt reader;
  // A value that is not the expected 0, so the check below passes only if ReadDwf really writes
  // the background.
  unsigned long background = 12345;
  ASSERT_TRUE(reader.ReadDwf(m_path.GetString(), back.get(), &background)) << reader.m_error.ToUtf8().GetString();
  EXPECT_EQ(background, 0u) << "the page is black";
  // 100 by 50 units (the extents) on a grid of 720000 by 480000: 7200 grid units a drawing unit.
  const double step = 1.0 / 7200;
  bool line = false, circleBack = false, text = false;
  for (const KcDbObjectId& id : entitiesOf(back->modelSpace())) {
    // Opening as a given class serves as the type test: the status is not eOk for an entity of
    // another class, and the same id is then tried as a text.
    KcDbObjectPointer<KcDbPolyline> polyline(id, KcDb::kForRead);
    if (polyline.openStatus() == Kcad::eOk) {
      std::vector<KcGePoint2d> points(polyline->numVerts());
      for (unsigned i = 0; i < points.size(); ++i) {
        polyline->getPointAt(i, points[i]);
      }
      if (points.size() == 2 && distance(points[0], {0, 0}) <= step && distance(points[1], {100, 50}) <= step) {
        line = true;
      }
      // More than 8 points rules out the line and other short strokes. Only the vertices are
      // measured, because the chords between them run inside the circle.
      const bool onCircle = points.size() > 8 && std::all_of(points.begin(), points.end(), [&](const KcGePoint2d& p) {
                              return std::fabs(distance(p, {50, 25}) - 10.0) <= step;
                            });
      if (onCircle) {
        circleBack = true;
        const KcCmColor colour = polyline->color();
        EXPECT_TRUE(colour.isByColor() && colour.red() == 255 && colour.green() == 0 && colour.blue() == 0)
            << "red comes back as red";
      }
    }
    KcDbObjectPointer<KcDbText> label(id, KcDb::kForRead);
    if (label.openStatus() == Kcad::eOk && CString(label->textStringConst()) == CString(u"Plan 平面")) {
      text = true;
      EXPECT_EQ(label->visibility(), KcDb::kInvisible) << "its strokes show it; the text is for search";
      EXPECT_NEAR(label->height(), 5.0, step);
      // The position is checked loosely, to within one text height, unlike the strokes that have
      // to keep to the grid.
      EXPECT_LE(distance(KcGePoint2d(label->position().x, label->position().y), {10, 10}), 5.0);
    }
  }
  EXPECT_TRUE(line) << "the line, within a grid unit at both ends";
  EXPECT_TRUE(circleBack) << "the circle's strokes, each on the circle within a grid unit";
  EXPECT_TRUE(text);
}

TEST_F(BridgeDwfExport, BadPathsAndDamagedFilesGetAnErrorAndLeaveNothing) {
  auto db = std::make_unique<KcDbDatabase>(true, true);
  kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0)));
  // The folder in this path is never created, so the output file cannot be opened and the writer
  // has to report it.
  const CString unwritable = m_folder.file(u"no such folder\\plan.dwf");
  KvWriteOpt writer;
  EXPECT_FALSE(writer.WriteDwf(db.get(), unwritable.GetString()));
  EXPECT_EQ(writer.m_error.Left(7), CString(u"Error: ")) << writer.m_error.ToUtf8().GetString();
  EXPECT_FALSE(std::filesystem::exists(kvtest::FsPath(unwritable)));

  // Three stages of damage: a package cut short, a right header with no package behind it, and
  // bytes without the header. ReadDwf gives the same message for each.
  const std::string damaged[] = {corpusFile("truncated.dwf"), "(DWF V06.00)PK", "not a DWF at all"};
  for (const std::string& bytes : damaged) {
    bridgetest::writeBytes(m_path, bytes);
    auto target = std::make_unique<KcDbDatabase>(true, true);
    // The line is there before the import, so the count of 1 at the end shows both that it was
    // kept and that nothing was added.
    kvtest::appendEntity(target->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(2, 2, 0)));
    KvReadOpt reader;
    EXPECT_FALSE(reader.ReadDwf(m_path.GetString(), target.get(), nullptr));
    EXPECT_EQ(reader.m_error, CString(u"导入dwf文件失败.."));
    EXPECT_EQ(entitiesOf(target->modelSpace()).size(), 1u) << "the drawing keeps what it had";
  }
}

TEST_F(BridgeDwfExport, EverySampleComesBackWithinItsPage) {
  const std::vector<bridgetest::Sample> samples = bridgetest::sampleDxfs();
  if (samples.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  for (const bridgetest::Sample& sample : samples) {
    SCOPED_TRACE(sample.file);
    KcDbDatabase db(true, true);
    ASSERT_EQ(db.GetImp()->readDwgFile(sample.path.GetString(), 64, true, nullptr, false, 0x11FFFF, nullptr, 0, nullptr,
                                       false, nullptr),
              Kcad::eOk);
    ASSERT_TRUE(Export(&db, m_path));
    // The page shows the layout the package names (the drawing's active one).
    const std::string file = bridgetest::readBytes(m_path);
    // The title is looked for in the package's raw bytes, so this works only while the part that
    // holds it is stored uncompressed. The marker is 7 characters long, hence the 7 added to reach
    // the name.
    const std::size_t title = file.find("title=\"");
    ASSERT_NE(title, std::string::npos);
    const std::string layout = file.substr(title + 7, file.find('"', title + 7) - title - 7);
    const KcDbObjectId space =
        KvPdfExporter::SpaceOfLayout(&db, OdString(CString::FromUtf8(layout.c_str()).GetString()));
    KcDbExtents original;
    const bool drawn = extentsOf(space, original);
    KcDbDatabase back(true, true);
    KvReadOpt reader;
    ASSERT_TRUE(reader.ReadDwf(m_path.GetString(), &back, nullptr)) << reader.m_error.ToUtf8().GetString();
    // The strokes, fills and circles that came back (the invisible texts' boxes are the reader's font's).
    KcDbExtents imported;
    // No visible entity with extents came back. That is accepted if the layout had none either, or
    // if something else, such as an invisible text, was imported; there is then no box to compare.
    if (!extentsOf(back.modelSpace(), imported, true)) {
      EXPECT_FALSE(drawn && entitiesOf(back.modelSpace()).empty()) << "a drawing with extents gives a picture";
      continue;
    }
    ASSERT_TRUE(drawn);
    // The page's window in drawing units, from the stream's own transform: the grid of 720000 by 480000
    // units mapped back. It covers the drawing's extents, and what comes back lies inside it.
    double window[4];
    ASSERT_TRUE(pageWindow(file, window));
    const KcGePoint3d lo = original.minPoint(), hi = original.maxPoint();
    // A millionth of the window's longer side, 0.0001 for a window 100 wide, to absorb the
    // rounding of the transform's numbers written as text.
    const double slack = 1e-6 * std::max(window[2] - window[0], window[3] - window[1]);
    EXPECT_LE(window[0], lo.x + slack);
    EXPECT_LE(window[1], lo.y + slack);
    EXPECT_GE(window[2], hi.x - slack);
    EXPECT_GE(window[3], hi.y - slack);
    // One grid unit: the page's width over 720000.
    const double unit = (window[2] - window[0]) / 720000 + slack;
    EXPECT_GE(imported.minPoint().x, window[0] - unit);
    EXPECT_GE(imported.minPoint().y, window[1] - unit);
    EXPECT_LE(imported.maxPoint().x, window[2] + unit);
    EXPECT_LE(imported.maxPoint().y, window[3] + unit);
  }
}

}  // namespace
