// Hatch: the entity's loops and pattern lines, the pattern-file reader, the flattening of loops into
// rings, the pattern fill engine (checked against point-in-region sampling and the area the lines
// sweep), drawing, the record, and the geometric queries.
#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbHatchImp.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KvHatchPatternFile.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeNurbCurve2d.h"
#include "kernel/core/KvGeometryTools.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"

#include "afx/core/afxfile.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/drawing/more-entities/FilerRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;

// Keeps a copy of the geometry that reaches each fill entry point and then forwards the call, so a
// test can inspect the loops and segments while the base class still records the call for Calls()
// and Text(). Both pattern overrides append to patterns, but PatternFillWithRings alone appends to
// patternRings and spacings. The three vectors share an index only when the pattern fills came
// through that override.
class Capture : public GraphUnitOptRecorder {
 public:
  void SolidFill(std::vector<stuLoop>& loops, double minx, double miny, double maxx, double maxy, bool frame,
                 unsigned char alpha, bool drawFrame, bool pathMode) override {
    // The copy is taken before forwarding because the loops arrive by mutable reference. What the
    // base class or the caller does to the vector later can't change what the test sees.
    solids.push_back(loops);
    GraphUnitOptRecorder::SolidFill(loops, minx, miny, maxx, maxy, frame, alpha, drawFrame, pathMode);
  }
  void PatternFill(double minx, double miny, double maxx, double maxy, std::vector<Kv::stuLineSeg>& segs) override {
    patterns.push_back(segs);
    GraphUnitOptRecorder::PatternFill(minx, miny, maxx, maxy, segs);
  }
  void PatternFillWithRings(double minx, double miny, double maxx, double maxy, std::vector<Kv::stuLineSeg>& segs,
                            std::vector<stuLoop>& rings, double spacing) override {
    patterns.push_back(segs);
    patternRings.push_back(rings);
    spacings.push_back(spacing);
    GraphUnitOptRecorder::PatternFillWithRings(minx, miny, maxx, maxy, segs, rings, spacing);
  }
  std::vector<std::vector<stuLoop>> solids;
  std::vector<std::vector<Kv::stuLineSeg>> patterns;
  std::vector<std::vector<stuLoop>> patternRings;
  std::vector<double> spacings;
};

// Four corners starting at (x0, y0), running counter-clockwise when x0 < x1 and y0 < y1. The first
// corner is not repeated at the end. Loops take the points as they are, while the fill engine
// tests pass them through closed() first.
KcArray<KcGePoint2d> square(double x0, double y0, double x1, double y1) {
  KcArray<KcGePoint2d> v;
  v.append(KcGePoint2d(x0, y0));
  v.append(KcGePoint2d(x1, y0));
  v.append(KcGePoint2d(x1, y1));
  v.append(KcGePoint2d(x0, y1));
  return v;
}

//! A 2 x 2 square with a 1 x 1 island in its middle.
void squareWithIsland(KcDbHatch& h) {
  // An ASSERT in a helper returns from the helper only. If this append fails, the calling test is
  // marked failed but runs on with an incomplete hatch.
  ASSERT_EQ(h.appendLoop(KcDbHatch::kExternal, square(0, 0, 2, 2), KcArray<double>()), Kcad::eOk);
  ASSERT_EQ(h.appendLoop(KcDbHatch::kOutermost, square(0.5, 0.5, 1.5, 1.5), KcArray<double>()), Kcad::eOk);
}

// Builds any list of doubles, not just dash lengths: the tests also use it for bulges, spline
// knots and weights, and gradient values.
KcArray<double> dashes(std::initializer_list<double> values) {
  KcArray<double> out;
  for (double v : values) {
    out.append(v);
  }
  return out;
}

// A pattern file that exists as long as the object does. The name has a member initialiser, so it
// is set before the constructor body opens the file, and the destructor removes that same path.
struct ScratchFile {
  explicit ScratchFile(const char* text) {
    // Binary mode writes the text byte for byte, so the mix of \r\n and \n line ends in the test
    // strings reaches the pattern reader unchanged.
    FILE* f = afx::wfopen(name, "wb");
    if (f) {
      std::fputs(text, f);
      std::fclose(f);
    }
  }
  ~ScratchFile() { afx::wremove(name); }
  CString name = KvT::GetTmpFileNameEx(u"KvPatTest");
};

// The region that squareWithIsland() builds, written as plain comparisons, so the two must change
// together. The comparisons are strict: a point on the outer edge counts as outside, while a point
// on the island's edge, such as (0.5, 1), counts as inside.
bool insideSquareWithIsland(double x, double y) {
  const bool outer = x > 0 && x < 2 && y > 0 && y < 2;
  const bool hole = x > 0.5 && x < 1.5 && y > 0.5 && y < 1.5;
  return outer && !hole;
}

double length(const Kv::stuLineSeg& s) { return std::hypot(s.x2 - s.x1, s.y2 - s.y1); }

class HatchTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite and before any fixture object exists, so the
  // classes are registered by the time m_db is constructed.
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  // Puts the entity into the model space of m_db and returns its id. The tests create these
  // entities with new and never delete them after passing them here; later access goes through the
  // id.
  KcDbObjectId add(KcDbEntity* e) {
    const KcDbObjectId id = kvtest::appendEntity(m_db.modelSpace(), e);
    return id;
  }

  void draw(KcDbObjectId id, Capture& out) { kvtest::drawInto(out, m_db, id); }

  // The framework makes a new fixture object for each test, so each one starts with its own
  // database and sees no entities from another.
  KcDbDatabase m_db;
};

// --- Pattern files.

TEST_F(HatchTest, PatternFileListsNamesDescriptionsAndRotatedLines) {
  // One text holds the awkward inputs together: commas inside a description, a ;; line, a blank
  // line, mixed line ends, a header without a comma (NOHEAD), and a pattern line with only four
  // fields in the middle of STOP.
  ScratchFile file(
      "*ANSI31, ANSI Iron, Brick, Stone masonry\n45, 0,0, 0,.125\n"
      ";; between\n\n*DASH,dashed\r\n0,0,0,0,.25,.25,-.125\r\n"
      "*NOHEAD\n0,0,0,0,1\n*STOP,stops\n0,0,0,0,1\n0,0,0,0\n90,0,0,0,1\n*LAST,x\n0,0,0,0,2\n");
  std::vector<CString> names, descriptions;
  std::vector<KcDbHatch*> hatches;
  ASSERT_TRUE(Kv::GetPatternName(file.name, names, descriptions, hatches));
  // The text has five headers but four are listed: NOHEAD has no comma and so no description. It
  // is left out of the listing only, since the lookup by name further down still finds it.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], CString(u"ANSI31"));
  EXPECT_EQ(descriptions[0], CString(u" ANSI Iron, Brick, Stone masonry"));
  EXPECT_EQ(names[1], CString(u"DASH"));
  EXPECT_EQ(names[2], CString(u"STOP"));
  EXPECT_EQ(names[3], CString(u"LAST"));
  const int expectedLines[] = {1, 1, 1, 1};  // the four-field line ends STOP before its 90-degree line
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(hatches[static_cast<std::size_t>(i)]->numPatternDefinitions(), expectedLines[i]) << i;
  }
  double a, bx, by, ox, oy;
  KcArray<double> d;
  ASSERT_EQ(hatches[0]->getPatternDefinitionAt(0, a, bx, by, ox, oy, d), Kcad::eOk);
  EXPECT_NEAR(a, kPi / 4, 1e-12);
  // A file gives the offset in the pattern line's own frame, and the reader turns it by the line's
  // angle. Here (0, 0.125) turned by 45 degrees becomes (-0.125 sin 45, 0.125 cos 45), about
  // (-0.0884, 0.0884).
  EXPECT_NEAR(ox, -0.125 * std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(oy, 0.125 * std::sqrt(0.5), 1e-12);
  EXPECT_EQ(d.length(), 0);
  ASSERT_EQ(hatches[1]->getPatternDefinitionAt(0, a, bx, by, ox, oy, d), Kcad::eOk);
  EXPECT_NEAR(oy, 0.25, 1e-12);
  ASSERT_EQ(d.length(), 2);
  EXPECT_EQ(d[0], 0.25);
  EXPECT_EQ(d[1], -0.125);
  // The listing allocates one hatch per listed name and leaves them to the caller, which has to
  // delete them.
  for (KcDbHatch* h : hatches) {
    delete h;
  }

  KcDbHatch exact, lower, nohead;
  // The lookup compares names with their case: ANSI31 is found and ansi31 is not.
  EXPECT_TRUE(Kv::GetPatternDefinition(file.name, u"ANSI31", &exact));
  EXPECT_EQ(exact.numPatternDefinitions(), 1);
  EXPECT_FALSE(Kv::GetPatternDefinition(file.name, u"ansi31", &lower));
  EXPECT_TRUE(Kv::GetPatternDefinition(file.name, u"NOHEAD", &nohead));
  EXPECT_FALSE(Kv::GetPatternDefinition(u"/no/such/file.pat", u"ANSI31", &nohead));
}

TEST_F(HatchTest, PatternFileRefusesValuesOutOfBoundsAndReportsTheLine) {
  ScratchFile file("*A,a\n0,0,0,0,1\n0,1e300,0,0,1\n0,0,0,0,2\n*B,b\n0,nan,0,0,1\n*C,c\n0,0,0,0,1\n");
  FILE* f = afx::wfopen(file.name, "rb");
  ASSERT_NE(f, nullptr);
  std::vector<CString> names, descriptions;
  std::vector<KcDbHatch*> hatches;
  std::vector<KvHatchPatternFileProblem> problems;
  KvReadHatchPatternFile(f, names, descriptions, hatches, &problems);
  std::fclose(f);
  // A refused line costs the rest of its pattern, not the pattern itself. A keeps its first line
  // and loses the valid one after the bad one, B stays listed with no lines, and reading picks up
  // again at *C.
  ASSERT_EQ(hatches.size(), 3u);
  EXPECT_EQ(hatches[0]->numPatternDefinitions(), 1);  // the huge base ends A
  EXPECT_EQ(hatches[1]->numPatternDefinitions(), 0);
  EXPECT_EQ(hatches[2]->numPatternDefinitions(), 1);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].line, 3);
  EXPECT_EQ(problems[1].line, 6);
  for (KcDbHatch* h : hatches) {
    delete h;
  }
}

TEST_F(HatchTest, PatternFileBoundsPatternsPerFileAndLinesPerPattern) {
  // One pattern past the file bound, whose lines must not be read; the first pattern has two lines
  // past the line bound and a valid pattern after it.
  std::string text = "*LONG,long\n";
  // With a bound of 1000 this writes 1002 lines under LONG. The base y differs from line to line,
  // so no two of them are duplicates.
  for (int i = 0; i < kKvPatternMaxLines + 2; ++i) {
    text += "0,0," + std::to_string(i) + ",0,1\n";
  }
  text += "*NEXT,next\n90,0,0,0,1\n";
  // LONG and NEXT are patterns 0 and 1, so numbering from 2 makes the number in each name equal to
  // its index. The last one, P10000, has index 10000 and is the first past a bound of 10000.
  for (int i = 2; i < kKvPatternMaxPatterns + 1; ++i) {
    text += "*P" + std::to_string(i) + ",p\n0,0,0,0,1\n";
  }
  // Adds up the lines before the last header: LONG's header, its 1002 lines, the two lines of
  // NEXT, and two lines for each of P2 to P9999. With bounds of 1000 and 10000 that is 1 + 1002 +
  // 2 + 19996, and the next line, 21002, is the header of P10000.
  const int lastHeaderLine = 1 + (kKvPatternMaxLines + 2) + 2 + 2 * (kKvPatternMaxPatterns - 2) + 1;
  ScratchFile file(text.c_str());
  FILE* f = afx::wfopen(file.name, "rb");
  ASSERT_NE(f, nullptr);
  std::vector<CString> names, descriptions;
  std::vector<KcDbHatch*> hatches;
  std::vector<KvHatchPatternFileProblem> problems;
  KvReadHatchPatternFile(f, names, descriptions, hatches, &problems);
  std::fclose(f);
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kKvPatternMaxPatterns));
  EXPECT_EQ(names.back(), CString(u"P9999"));  // P10000 is the one past the bound
  EXPECT_EQ(hatches[0]->numPatternDefinitions(), kKvPatternMaxLines);
  EXPECT_EQ(hatches[1]->numPatternDefinitions(), 1);
  ASSERT_EQ(problems.size(), 2u) << "each bound is reported once";
  EXPECT_EQ(problems[0].line, 2 + kKvPatternMaxLines);
  // These message texts, like the name P9999 above, spell out the bounds as numbers. A change to
  // either constant has to be carried into them by hand.
  EXPECT_NE(problems[0].what.Find(u"1000 lines"), -1);
  EXPECT_EQ(problems[1].line, lastHeaderLine);
  EXPECT_NE(problems[1].what.Find(u"10000 patterns"), -1);
  for (KcDbHatch* h : hatches) {
    delete h;
  }
}

// --- Entity.

TEST_F(HatchTest, LoopsFitBulgesAndKeepTheirKinds) {
  KcDbHatch h;
  EXPECT_TRUE(h.isSolid());
  EXPECT_EQ(h.appendLoop(0, KcArray<KcGePoint2d>(), KcArray<double>()), Kcad::eInvalidInput);
  KcArray<KcGePoint2d> three = square(0, 0, 1, 1);
  three.removeLast();
  // The bulge list is made to fit the vertex count. One bulge for three vertices is padded with
  // zeros to 0.5, 0, 0, and the five bulges of the next loop are cut to 1, 2, 3. The type reads
  // back as 3 because appending vertices sets bit 2 on top of the 1 passed in.
  ASSERT_EQ(h.appendLoop(1, three, dashes({0.5})), Kcad::eOk);
  ASSERT_EQ(h.appendLoop(0, three, dashes({1, 2, 3, 4, 5})), Kcad::eOk);
  long type = 0;
  KcArray<KcGePoint2d> v;
  KcArray<double> b;
  ASSERT_EQ(h.getLoopAt(0, type, v, b), Kcad::eOk);
  EXPECT_EQ(type, 3);
  ASSERT_EQ(b.length(), 3);
  EXPECT_EQ(b[0], 0.5);
  EXPECT_EQ(b[2], 0.0);
  ASSERT_EQ(h.getLoopAt(1, type, v, b), Kcad::eOk);
  ASSERT_EQ(b.length(), 3);
  EXPECT_EQ(b[2], 3.0);
  KcArray<void*> edges;
  KcArray<int> types;
  // Asking for the edges of a loop stored as vertices is refused with an error status, while
  // asking for the type of a loop that does not exist gives 0 and no error.
  EXPECT_EQ(h.getLoopAt(0, type, edges, types), static_cast<Kcad::ErrorStatus>(2));
  EXPECT_EQ(h.loopTypeAt(7), 0);
  // An edge loop: the flags lose bit 2; a mismatched type list is refused.
  edges.append(new KcGeLineSeg2d(KcGePoint2d(0, 0), KcGePoint2d(1, 0)));
  // One edge with an empty type list is refused. The same edge object is passed again two lines
  // below, so a refused call must neither delete nor keep the edges.
  EXPECT_EQ(h.appendLoop(2 | 1, edges, types), Kcad::eInvalidInput);
  types.append(KcDbHatch::kLine);
  ASSERT_EQ(h.appendLoop(2 | 1, edges, types), Kcad::eOk);
  EXPECT_EQ(h.loopTypeAt(2), 1);
  EXPECT_EQ(h.removeLoopAt(5), static_cast<Kcad::ErrorStatus>(2));
  EXPECT_EQ(h.removeLoopAt(0), Kcad::eOk);
  EXPECT_EQ(h.numLoops(), 2);

  // A hatch is solid when its pattern name begins with SOLID in any letter case. Solid_Grid
  // therefore counts, and SOLI, one letter short, does not.
  struct NameCase {
    const char16_t* name;
    bool solid;
  } names[] = {{u"SOLID", true}, {u"Solid_Grid", true}, {u"SOLI", false}, {u"ANSI31", false}};
  for (const NameCase& c : names) {
    h.setPattern(KcDbHatch::kPreDefined, c.name);
    EXPECT_EQ(h.isSolid(), c.solid) << std::string(CString(c.name).ToAnsi().GetString());
  }
  h.addPatternDefinition(0.3, 1, 0, 0, 3, dashes({0.5, -0.25}));
  // Scaling multiplies the base point, the offset and the dash lengths and leaves the angle alone:
  // base x goes from 1 to 2, offset y from 3 to 6, the dashes from 0.5, -0.25 to 1, -0.5, and the
  // angle stays 0.3.
  h.ScalePattern(2);
  double a, bx, by, ox, oy;
  KcArray<double> d;
  ASSERT_EQ(h.getPatternDefinitionAt(0, a, bx, by, ox, oy, d), Kcad::eOk);
  EXPECT_EQ(a, 0.3);
  EXPECT_EQ(bx, 2);
  EXPECT_EQ(oy, 6);
  EXPECT_EQ(d[0], 1.0);
  EXPECT_EQ(d[1], -0.5);
  EXPECT_EQ(h.getPatternDefinitionAt(1, a, bx, by, ox, oy, d), Kcad::eInvalidInput);
}

TEST_F(HatchTest, LoopFromASingleCircleIdIsTwoHalfCircles) {
  const KcDbObjectId id = add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0));
  KcDbHatch h;
  KcArray<KcDbObjectId> ids;
  ids.append(id);
  ASSERT_EQ(h.appendLoop(KcDbHatch::kExternal, ids), Kcad::eOk);
  long type = 0;
  KcArray<KcGePoint2d> v;
  KcArray<double> b;
  ASSERT_EQ(h.getLoopAt(0, type, v, b), Kcad::eOk);
  EXPECT_EQ(type, 3);
  ASSERT_EQ(v.length(), 3);
  EXPECT_TRUE(v[0].isEqualTo(KcGePoint2d(-1, 0)));
  EXPECT_TRUE(v[1].isEqualTo(KcGePoint2d(1, 0)));
  // A bulge is the tangent of a quarter of the arc's included angle, so a half circle has tan 45 =
  // 1. The absolute value leaves the direction open, and comparing b[0] with b[1] makes both
  // halves turn the same way and so form a full circle.
  EXPECT_NEAR(std::fabs(b[0]), 1.0, 1e-12);
  EXPECT_NEAR(b[0], b[1], 1e-12);
  double area = 0, girth = 0;
  ASSERT_TRUE(h.clacAreaAndGirth(area, girth));
  EXPECT_NEAR(area, kPi, 1e-3);
  EXPECT_NEAR(girth, 2 * kPi, 1e-3);
}

TEST_F(HatchTest, LoopFromLineIdsIsJoined) {
  KcArray<KcDbObjectId> ids;
  const KcArray<KcGePoint2d> c = square(0, 0, 3, 2);
  // Each line starts where the one before it ends, and the modulo brings the fourth back to the
  // first corner. Joined, they bound a 3 x 2 rectangle with area 6 and girth 10.
  for (int i = 0; i < 4; ++i) {
    const KcGePoint2d& p = c[i];
    const KcGePoint2d& q = c[(i + 1) % 4];
    ids.append(add(new KcDbLine(KcGePoint3d(p.x, p.y, 0), KcGePoint3d(q.x, q.y, 0))));
  }
  KcDbHatch h;
  ASSERT_EQ(h.appendLoop(KcDbHatch::kExternal, ids), Kcad::eOk);
  double area = 0, girth = 0;
  ASSERT_TRUE(h.clacAreaAndGirth(area, girth));
  EXPECT_NEAR(area, 6.0, 1e-9);
  EXPECT_NEAR(girth, 10.0, 1e-9);
}

// --- Flattening.

TEST_F(HatchTest, FlatteningSelectsOrdersAndMarksRings) {
  // Each row gives the hatch style, the fill kind and the raw loop flags, then the rings flatten()
  // must produce: which loop each came from, in what order, and its island mark. The last field is
  // passed on as flatten()'s drawing argument.
  struct Case {
    int style;
    bool solid;
    std::vector<int> flags;
    std::vector<int> ringFrom;  // loop index of each ring, in ring order
    std::vector<int> marks;
    bool drawing;
  } cases[] = {
      {1, true, {1, 0, 16}, {0, 2}, {0, 1}, false},
      {2, true, {1, 0, 16}, {0}, {0}, false},
      {0, true, {1 | 256}, {}, {}, true},
      {0, false, {1 | 256}, {0}, {0}, true},
      {0, false, {1 | 128}, {}, {}, true},
      {0, true, {1, 1}, {0, 1}, {0, 1}, true},
      {0, true, {1, 1, 1}, {0, 1, 2}, {0, 0, 0}, true},
      {0, true, {16, 0, 16}, {1, 0, 2}, {0, 1, 1}, true},
  };
  // One pass reused through every case, as the drawing reuses it from hatch to hatch, gives what a
  // fresh pass gives: slots left from a case with more rings carry nothing into the next.
  KvHatchRings reused;
  // In these rows style 1 drops the loop with flags 0, and style 2 keeps only the loop with flag
  // 1. Flag 256 drops a loop from a solid hatch but not from a patterned one, and 128 drops it
  // from a patterned one. Of two plain loops the second is marked as an island, of three none is.
  // In the last row the loop without flag 16 moves ahead of the two that have it.
  for (const Case& c : cases) {
    KcDbHatch h;
    if (!c.solid) {
      h.setPattern(KcDbHatch::kPreDefined, u"ANSI31");
    }
    h.setHatchStyle(static_cast<KcDbHatch::HatchStyle>(c.style));
    for (std::size_t i = 0; i < c.flags.size(); ++i) {
      // Loop i is a square of side i + 1, so a ring tells its loop by its width.
      const double s = static_cast<double>(i + 1);
      KcArray<KcGePoint2d> v = square(0, 0, s, s);
      h.appendLoop(c.flags[i], v, KcArray<double>());
      // appendLoop adds bit 2; put the flags back exactly as the case has them.
      h.imp()->m_loops.back()->flags = c.flags[i];
    }
    GraphUnitOpt builder(nullptr);
    KvHatchRings pass;
    h.imp()->flatten(builder, c.drawing, nullptr, -1.0, false, pass);
    ASSERT_EQ(pass.rings.size(), c.ringFrom.size());
    for (std::size_t r = 0; r < pass.rings.size(); ++r) {
      // The squares start at the origin, so a ring's maxx is the side of its square. A maxx of 3
      // means the ring came from loop 2.
      EXPECT_NEAR(pass.rings[r].maxx, static_cast<double>(c.ringFrom[r] + 1), 1e-12);
      EXPECT_EQ(pass.rings[r].islandMark, c.marks[r]);
    }
    // The reset has to come before each reuse, as the object still holds the rings of the previous
    // case. From here on it is compared with the fresh pass field by field.
    reused.reset(true);
    h.imp()->flatten(builder, c.drawing, nullptr, -1.0, false, reused);
    ASSERT_EQ(reused.rings.size(), pass.rings.size());
    EXPECT_EQ(reused.boundaries.size(), pass.boundaries.size());
    EXPECT_EQ(reused.maxx, pass.maxx);
    for (std::size_t r = 0; r < pass.rings.size(); ++r) {
      const GraphUnitOpt::stuLoop& a = reused.rings[r];
      const GraphUnitOpt::stuLoop& b = pass.rings[r];
      EXPECT_EQ(a.islandMark, b.islandMark);
      EXPECT_EQ(a.closedByRepetition, b.closedByRepetition);
      EXPECT_EQ(a.minx, b.minx);
      EXPECT_EQ(a.maxy, b.maxy);
      // The length is asserted before the points are compared, because the loop below indexes both
      // arrays by the length of one of them.
      ASSERT_EQ(a.pts.length(), b.pts.length());
      for (int i = 0; i < a.pts.length(); ++i) {
        EXPECT_EQ(a.pts[i].x, b.pts[i].x);
        EXPECT_EQ(a.pts[i].y, b.pts[i].y);
      }
    }
  }
}

TEST_F(HatchTest, PolylineAndEdgeLoopsBecomeClosedRings) {
  KcDbHatch h;
  KcArray<KcGePoint2d> v = square(0, 0, 1, 1);
  v.insertAt(1, KcGePoint2d(0, 0));  // a repeated vertex is skipped
  h.appendLoop(1, v, KcArray<double>());
  GraphUnitOpt builder(nullptr);
  KvHatchRings pass;
  h.imp()->flatten(builder, false, nullptr, -1.0, false, pass);
  ASSERT_EQ(pass.rings.size(), 1u);
  // Five vertices go in, one of them a repeat. Four distinct corners remain, and the ring ends
  // with a copy of its first point, which makes five again.
  ASSERT_EQ(pass.rings[0].pts.length(), 5);
  EXPECT_TRUE(pass.rings[0].pts[4].isEqualTo(KcGePoint2d(0, 0)));
  EXPECT_EQ(pass.maxx, 1.0);

  // Collinear vertices: no ring.
  KcDbHatch flat;
  KcArray<KcGePoint2d> line;
  line.append(KcGePoint2d(0, 0));
  line.append(KcGePoint2d(1, 0));
  line.append(KcGePoint2d(2, 0));
  flat.appendLoop(1, line, KcArray<double>());
  KvHatchRings none;
  flat.imp()->flatten(builder, false, nullptr, -1.0, false, none);
  EXPECT_TRUE(none.rings.empty());

  // Four edges close by themselves. Three edges stop at (0, 1), so the ring is closed by adding
  // the first point once more, and closedByRepetition records that. Both rings have five points,
  // while boundaries holds one entry per edge: 4 or 3.
  for (int sides : {4, 3}) {
    KcDbHatch e;
    KcArray<void*> edges;
    KcArray<int> types;
    const KcArray<KcGePoint2d> c = square(0, 0, 1, 1);
    for (int i = 0; i < sides; ++i) {
      edges.append(new KcGeLineSeg2d(c[i], c[(i + 1) % 4]));
      types.append(KcDbHatch::kLine);
    }
    ASSERT_EQ(e.appendLoop(1, edges, types), Kcad::eOk);
    KvHatchRings r;
    e.imp()->flatten(builder, false, nullptr, -1.0, false, r);
    ASSERT_EQ(r.rings.size(), 1u);
    EXPECT_EQ(r.rings[0].pts.length(), 5) << sides;
    EXPECT_EQ(r.rings[0].closedByRepetition, sides == 3);
    EXPECT_EQ(r.boundaries.size(), static_cast<std::size_t>(sides));
  }
}

// --- Fill engine.

std::vector<Kv::stuLineSeg> fill(const std::vector<KcArray<KcGePoint2d>>& boundaries,
                                 const std::vector<HatchPatternLine>& lines, bool* ok = nullptr,
                                 const std::vector<KcArray<KcGePoint2d>>* boxes = nullptr) {
  // The input holds pointers, not copies. The boundaries, lines and boxes must outlive the call
  // below, which they do here as the helper's own arguments.
  KvHatchFillInput in;
  in.boundaries = &boundaries;
  in.textBoxes = boxes;
  in.lines = &lines;
  // The extents start inverted so that the first point sets all four of them. With no boundary
  // points they would stay inverted.
  in.minx = in.miny = 1e300;
  in.maxx = in.maxy = -1e300;
  for (const KcArray<KcGePoint2d>& b : boundaries) {
    for (int i = 0; i < b.length(); ++i) {
      in.minx = std::min(in.minx, b[i].x);
      in.miny = std::min(in.miny, b[i].y);
      in.maxx = std::max(in.maxx, b[i].x);
      in.maxy = std::max(in.maxy, b[i].y);
    }
  }
  std::vector<GraphUnitOpt::stuLoop> rings(1);
  std::vector<Kv::stuLineSeg> out;
  const bool result = KvHatchFill::generateHatchSegments(in, out, rings);
  if (ok) {
    *ok = result;
  }
  return out;
}

// Returns a copy with the first point added at the end, as the fill engine's boundaries need, and
// leaves the argument open. The array must have at least one point.
KcArray<KcGePoint2d> closed(const KcArray<KcGePoint2d>& v) {
  KcArray<KcGePoint2d> c = v;
  c.append(v[0]);
  return c;
}

// Takes the angle in degrees and stores radians. The offset is stored as given, in drawing axes,
// and is not turned by the angle as the pattern-file reader does. A caller with a slanted family
// has to pass a vector that is already turned.
HatchPatternLine family(double angleDeg, double ox, double oy, std::initializer_list<double> d = {}) {
  HatchPatternLine line;
  line.angle = angleDeg * kPi / 180.0;
  line.offsetX = ox;
  line.offsetY = oy;
  line.dashes = dashes(d);
  return line;
}

TEST_F(HatchTest, FillOfAUnitSquareCountsPointsOnALineAsBelowIt) {
  bool ok = false;
  const std::vector<Kv::stuLineSeg> segs = fill({closed(square(0, 0, 1, 1))}, {family(0, 0, 0.25)}, &ok);
  ASSERT_TRUE(ok);
  // At y = 0 the bottom corners count as below the line and the top ones are above it, so the
  // sides cross and a segment results. At y = 1 all the corners count as below, nothing crosses,
  // and no segment is made.
  ASSERT_EQ(segs.size(), 4u);  // y = 0, 0.25, 0.5, 0.75; not y = 1
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(segs[i].y1, 0.25 * static_cast<double>(i), 1e-5);
    EXPECT_NEAR(std::fmin(segs[i].x1, segs[i].x2), 0.0, 1e-5);
    EXPECT_NEAR(std::fmax(segs[i].x1, segs[i].x2), 1.0, 1e-5);
  }
  // Tiny or zero spacing: the lines are spread over the extents, at most 10,001 of them.
  for (double oy : {0.00001, 0.0}) {
    // A spacing of 0.00001 would put 100,000 lines across a height of 1, and zero spacing would
    // never advance. The check on the last line's y shows that the limited number of lines still
    // reaches the top and isn't bunched at the bottom.
    const std::vector<Kv::stuLineSeg> many = fill({closed(square(0, 0, 1, 1))}, {family(0, oy, oy)}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_GE(many.size(), 9999u);
    EXPECT_LE(many.size(), 10001u);
    EXPECT_GT(many.back().y1, 0.99);
  }
}

TEST_F(HatchTest, DashesAreAnchoredAtTheLineOrigin) {
  // One horizontal line at y = 0.5 whose inside interval runs from x = 0.2 to 2.7.
  bool ok = false;
  std::vector<Kv::stuLineSeg> segs = fill({closed(square(0.2, 0.4, 2.7, 0.6))}, {family(0, 0, 0.5, {0.5, -0.5})}, &ok);
  // Offset 0.5 over the strip 0.4..0.6 gives the one line y = 0.5.
  ASSERT_TRUE(ok);
  ASSERT_EQ(segs.size(), 3u);
  // Half on, half off, counted from x = 0, gives dashes at 0 to 0.5, 1 to 1.5 and 2 to 2.5. Cut to
  // 0.2..2.7, the first one starts at 0.2. Dashes counted from the boundary would also be three,
  // at 0.2, 1.2 and 2.2, so it is the end points that tell the two apart.
  const double expect[3][2] = {{0.2, 0.5}, {1.0, 1.5}, {2.0, 2.5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(segs[static_cast<std::size_t>(i)].x1, expect[i][0], 1e-9);
    EXPECT_NEAR(segs[static_cast<std::size_t>(i)].x2, expect[i][1], 1e-9);
  }
  // Two negative entries are all gap, so nothing is drawn although the line crosses the region.
  segs = fill({closed(square(0.2, 0.4, 2.7, 0.6))}, {family(0, 0, 0.5, {-0.5, -0.5})}, &ok);
  EXPECT_TRUE(segs.empty());
  // A family with a non-finite offset is not filled; another one is, and the run succeeds.
  segs = fill({closed(square(0, 0, 1, 1))}, {family(0, 0, 0.25), family(90, 0, std::nan(""))}, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(segs.size(), 4u);
  // With its only family unusable the run reports failure. In the call before, one usable family
  // was enough for success, and its four lines came out as usual.
  fill({closed(square(0, 0, 1, 1))}, {family(90, 0, std::nan(""))}, &ok);
  EXPECT_FALSE(ok);
}

TEST_F(HatchTest, AnsiFillOfASquareWithAnIslandStaysInTheRegionAndSweepsItsArea) {
  const double spacing = 0.02;
  // This offset is perpendicular to 45 degrees and its length is exactly the spacing, so
  // neighbouring lines lie 0.02 apart.
  const HatchPatternLine ansi = family(45, -spacing * std::sqrt(0.5), spacing * std::sqrt(0.5));
  bool ok = false;
  const std::vector<Kv::stuLineSeg> segs =
      fill({closed(square(0, 0, 2, 2)), closed(square(0.5, 0.5, 1.5, 1.5))}, {ansi}, &ok);
  ASSERT_TRUE(ok);
  ASSERT_FALSE(segs.empty());
  double total = 0.0;
  for (const Kv::stuLineSeg& s : segs) {
    // Points along each segment lie in the region (not in the island).
    for (double t : {0.05, 0.5, 0.95}) {
      // The samples keep away from the segment's ends. Those lie on the boundary, where the strict
      // comparisons of insideSquareWithIsland() could go either way through rounding.
      const double x = s.x1 + t * (s.x2 - s.x1), y = s.y1 + t * (s.y2 - s.y1);
      ASSERT_TRUE(insideSquareWithIsland(x, y)) << x << "," << y;
    }
    total += length(s);
  }
  // Parallel lines `spacing` apart sweep the region's area: 4 - 1.
  EXPECT_NEAR(total * spacing, 3.0, 0.03);
  // Dense sampling: every point of the region lies within one spacing of a segment's line.
  int probes = 0;
  // The start values and steps keep the probes off the edges at 0, 0.5, 1.5 and 2, so no probe
  // depends on how a boundary point is counted.
  for (double x = 0.013; x < 2; x += 0.091) {
    for (double y = 0.017; y < 2; y += 0.093) {
      if (!insideSquareWithIsland(x, y)) {
        continue;
      }
      ++probes;
      bool covered = false;
      for (const Kv::stuLineSeg& s : segs) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l2 = dx * dx + dy * dy;
        // Distance from the probe to the nearest point of the segment: the projection is clamped
        // to 0..1 so that it can't run past an end. A segment of zero length uses its start point,
        // which avoids a division by zero.
        const double t = l2 > 0 ? std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / l2, 0.0, 1.0) : 0.0;
        if (std::hypot(s.x1 + t * dx - x, s.y1 + t * dy - y) <= spacing) {
          covered = true;
          break;
        }
      }
      EXPECT_TRUE(covered) << x << "," << y;
    }
  }
  // Keeps the coverage check from passing on too few probes. The grid has 22 x 22 points, of which
  // 110 fall in the island, leaving 374.
  EXPECT_GT(probes, 300);
}

TEST_F(HatchTest, TextBoxesCutGapsOutOfTheLines) {
  KcArray<KcGePoint2d> box = closed(square(0.4, 0.1, 0.6, 0.9));
  std::vector<KcArray<KcGePoint2d>> boxes{box};
  bool ok = false;
  std::vector<Kv::stuLineSeg> segs = fill({closed(square(0, 0, 1, 1))}, {family(0, 0, 0.25)}, &ok, &boxes);
  ASSERT_TRUE(ok);
  int cut = 0;
  for (const Kv::stuLineSeg& s : segs) {
    const double mid = (s.x1 + s.x2) / 2;
    EXPECT_FALSE(s.y1 > 0.1 && s.y1 < 0.9 && mid > 0.4 && mid < 0.6);
    // Counts the pieces at heights the box spans. The line at y = 0 passes below the box and is
    // not counted, while those at 0.25, 0.5 and 0.75 each lose the stretch from 0.4 to 0.6.
    cut += (s.y1 > 0.1 && s.y1 < 0.9) ? 1 : 0;
  }
  EXPECT_EQ(cut, 6);  // three lines, each in two pieces
  box.removeLast();   // four points: no cut
  boxes = {box};
  segs = fill({closed(square(0, 0, 1, 1))}, {family(0, 0, 0.25)}, &ok, &boxes);
  EXPECT_EQ(segs.size(), 4u);
}

// --- Drawing.

TEST_F(HatchTest, PatternDrawFillsTheRegionAndFallsBackToSolid) {
  auto* h = new KcDbHatch;
  squareWithIsland(*h);
  ScratchFile file("*ANSI31, ANSI Iron\n45, 0,0, 0,.125\n");
  ASSERT_TRUE(Kv::GetPatternDefinition(file.name, u"ANSI31", h));
  // This names the pattern after its definition has been read in. The definition has to survive
  // the call, as the fill checked below is spaced by the file's 0.125.
  h->setPattern(KcDbHatch::kPreDefined, u"ANSI31");
  const KcDbObjectId id = add(h);
  {
    // Never drawn: explode fills the pattern now.
    KcDbObjectPointer<KcDbHatch> hatch(id, KcDb::kForRead);
    KcArray<void*> pieces;
    ASSERT_EQ(hatch->explode(pieces), Kcad::eOk);
    EXPECT_GT(pieces.length(), 10);
    for (int i = 0; i < pieces.length(); ++i) {
      // explode() hands over newly made entities as void pointers, so the caller has to cast each
      // to its real type before deleting it. A pattern hatch gives lines here; the solid hatch in
      // the area test gives polylines.
      delete static_cast<KcDbLine*>(pieces[i]);
    }
  }
  Capture out;
  draw(id, out);
  ASSERT_EQ(out.patterns.size(), 1u);
  EXPECT_TRUE(out.solids.empty());
  // The painter gets the rings (outer square and island) and the distance between neighbouring
  // pattern lines, measured here from the segments themselves: the perpendicular gap between two
  // parallel 45-degree segments that are neighbours.
  ASSERT_EQ(out.patternRings.size(), 1u);
  EXPECT_EQ(out.patternRings[0].size(), 2u);
  {
    std::vector<double> offsets;  // each segment's line as x*sin - y*cos for 45 degrees
    for (const Kv::stuLineSeg& s : out.patterns[0]) {
      offsets.push_back((s.x1 - s.y1) * std::sqrt(0.5));
    }
    std::sort(offsets.begin(), offsets.end());
    double gap = 1e9;
    for (std::size_t i = 1; i < offsets.size(); ++i) {
      // A line cut in two by the island gives two segments with the same offset. Differences up to
      // 1e-9 are taken as the same line, otherwise the smallest gap would come out as zero.
      if (offsets[i] - offsets[i - 1] > 1e-9) {
        gap = std::min(gap, offsets[i] - offsets[i - 1]);
      }
    }
    EXPECT_NEAR(out.spacings[0], gap, 1e-9);
    EXPECT_NEAR(out.spacings[0], 0.125, 1e-9);
  }
  for (const Kv::stuLineSeg& s : out.patterns[0]) {
    const double mx = (s.x1 + s.x2) / 2, my = (s.y1 + s.y2) / 2;
    EXPECT_TRUE(insideSquareWithIsland(mx, my)) << mx << "," << my;
  }
  {
    KcDbObjectPointer<KcDbHatch> hatch(id, KcDb::kForRead);
    // Once drawn, the hatch has a valid fill, and explode() returns as many lines as were painted.
    EXPECT_TRUE(hatch->isValidPatternFillDraw());
    KcArray<void*> pieces;
    ASSERT_EQ(hatch->explode(pieces), Kcad::eOk);
    EXPECT_EQ(static_cast<std::size_t>(pieces.length()), out.patterns[0].size());
    for (int i = 0; i < pieces.length(); ++i) {
      delete static_cast<KcDbLine*>(pieces[i]);
    }
  }

  // A pattern whose lines miss the region (too coarse for it) leaves it empty whether the switch that
  // fills unusable patterns solid is on or off: before, the switch's default painted it solid.
  auto* sparse = new KcDbHatch;
  sparse->appendLoop(KcDbHatch::kExternal, square(0.1, 0.1, 0.2, 0.2), KcArray<double>());
  sparse->setPattern(KcDbHatch::kPreDefined, u"WIDE");
  // The lines lie 10 apart starting at y = 0, and the square spans 0.1 to 0.2, so no line crosses
  // it.
  sparse->addPatternDefinition(0, 0, 0, 0, 10, KcArray<double>());
  const KcDbObjectId sparseId = add(sparse);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    Kv::SetSolidReplacesTheWrongPattern(on);
    Capture coarse;
    draw(sparseId, coarse);
    EXPECT_TRUE(coarse.patterns.empty());
    EXPECT_TRUE(coarse.solids.empty());
  }
  // The switch is global and outlives this test, so it is put back to its default of on.
  Kv::SetSolidReplacesTheWrongPattern(true);
}

TEST_F(HatchTest, SolidAndGradientDrawHandTheRingsToTheKernel) {
  auto* h = new KcDbHatch;
  squareWithIsland(*h);
  // The flags are overwritten directly because appendLoop() adds the polyline bit and the helper
  // marks the loops external and outermost. Two loops with flag 1 are the flattening case whose
  // marks are 0 and 1.
  h->imp()->m_loops[1]->flags = 1;  // two plain loops: the second is the island
  h->imp()->m_loops[0]->flags = 1;
  const KcDbObjectId id = add(h);
  Capture out;
  draw(id, out);
  ASSERT_EQ(out.solids.size(), 1u);
  ASSERT_EQ(out.solids[0].size(), 2u);
  EXPECT_EQ(out.solids[0][0].islandMark, 0);
  EXPECT_EQ(out.solids[0][1].islandMark, 1);

  auto* g = new KcDbHatch;
  g->appendLoop(1, square(0, 0, 1, 1), KcArray<double>());
  g->setPattern(KcDbHatch::kPreDefined, u"ANSI31");
  // The pattern name alone would make this a line pattern. The gradient object type takes
  // precedence, and the region goes to the kernel as a solid fill.
  g->setHatchObjectType(KcDbHatch::kGradientObject);
  KcArray<KcCmColor> colours;
  KcCmColor red;
  red.setRGB(255, 0, 0);
  colours.append(red);
  g->setGradientColors(colours, dashes({0.0}));
  const KcDbObjectId gid = add(g);
  Capture gout;
  draw(gid, gout);
  ASSERT_EQ(gout.solids.size(), 1u);
  ASSERT_GE(gout.Calls().size(), 1u);
  bool redFill = false;
  for (const std::string& call : gout.Calls()) {
    // rfind(..., 0) == 0 tests whether the text begins with the prefix. The call's name and its
    // colour have to appear in the same recorded call.
    redFill = redFill || (call.rfind("SolidFill", 0) == 0 && call.find("255,0,0") != std::string::npos);
  }
  EXPECT_TRUE(redFill) << gout.Text();
}

TEST_F(HatchTest, MinusZNormalDrawsTheRingsMirrored) {
  auto* h = new KcDbHatch;
  h->appendLoop(1, square(1, 0, 2, 1), KcArray<double>());
  h->setNormal(KcGeVector3d(0, 0, -1));
  const KcDbObjectId id = add(h);
  Capture out;
  draw(id, out);
  ASSERT_EQ(out.solids.size(), 1u);
  ASSERT_EQ(out.solids[0].size(), 1u);
  // Under a normal of -Z the drawn x is the negative of the loop's x, so the square from 1 to 2
  // has to appear between -2 and -1.
  for (int i = 0; i < out.solids[0][0].pts.length(); ++i) {
    const double x = out.solids[0][0].pts[i].x;
    EXPECT_TRUE(x >= -2 - 1e-9 && x <= -1 + 1e-9) << x;
  }
}

TEST_F(HatchTest, SelectionLinesAndTemporaryOutlinesFollowTheRegenType) {
  auto* h = new KcDbHatch;
  h->appendLoop(1, square(0, 0, 10, 10), KcArray<double>());
  const KcDbObjectId id = add(h);
  auto drawAs = [&](int regen, Capture& out) { kvtest::drawInto(out, m_db, id, static_cast<KcGiRegenType>(regen)); };
  auto count = [](const Capture& out, const char* prefix) {
    int n = 0;
    for (const std::string& call : out.Calls()) {
      n += call.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
  };
  // The switch is on for both draws, yet only regen type 4 may give selection lines. The draw with
  // type 2 shows that the switch alone is not enough. It is turned off again before the checks, as
  // it is global.
  Kv::SetFillInSelect(true);
  Capture selected, plain;
  drawAs(4, selected);
  drawAs(2, plain);
  Kv::SetFillInSelect(false);
  // Lines at about 45 degrees, 1.414 apart, across the square's diagonal of 14.14: about 10.
  EXPECT_GE(count(selected, "SelectLine"), 9) << selected.Text();
  EXPECT_LE(count(selected, "SelectLine"), 11);
  EXPECT_EQ(count(plain, "SelectLine"), 0);
  Kv::SetDrawTemporaryFillOutline(true);
  Capture outlined;
  drawAs(7, outlined);
  Kv::SetDrawTemporaryFillOutline(false);
  EXPECT_EQ(count(outlined, "TempDrawLines"), 1) << outlined.Text();
}

// --- Record.

TEST_F(HatchTest, RecordRoundTripKeepsLoopsPatternAndGradient) {
  KcDbHatch h;
  squareWithIsland(h);
  KcArray<void*> edges;
  KcArray<int> types;
  // The line from (5, 5) to (7, 5) is the diameter of the arc around (6, 5), so the two edges
  // bound a half disc.
  edges.append(new KcGeLineSeg2d(KcGePoint2d(5, 5), KcGePoint2d(7, 5)));
  types.append(KcDbHatch::kLine);
  edges.append(new KcGeCircArc2d(KcGePoint2d(6, 5), 1.0, 0.0, kPi));
  types.append(KcDbHatch::kCirArc);
  ASSERT_EQ(h.appendLoop(1 | 64, edges, types), Kcad::eOk);
  h.setPattern(KcDbHatch::kCustomDefined, u"ANSI31");
  // The dash list has a positive, a negative and a zero entry, so the record must keep zeros and
  // signs as well as the count.
  h.addPatternDefinition(0.5, 1, 2, 3, 4, dashes({0.5, -0.25, 0}));
  h.setGradient(KcDbHatch::kUserDefinedGradient, u"LINEAR");
  h.setShadeTintValue(0.25f);
  h.setPatternDouble(false);
  KcArray<KcCmColor> colours;
  KcCmColor blue;
  blue.setRGB(0, 0, 255);
  colours.append(blue);
  h.setGradientColors(colours, dashes({0.75}));
  // A polyline loop longer than a 16-bit count holds.
  KcArray<KcGePoint2d> big;
  // 40000 is above 32767, the largest signed 16-bit value, so a count stored in that type would
  // come back wrong.
  for (int i = 0; i < 40000; ++i) {
    const double t = 2 * kPi * i / 40000;
    big.append(KcGePoint2d(10 + std::cos(t), std::sin(t)));
  }
  ASSERT_EQ(h.appendLoop(1, big, KcArray<double>()), Kcad::eOk);

  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(h.dwgOut(&filer), Kcad::eOk);
  // Reading goes on from the filer's current position, so it must be rewound after writing.
  filer.seek(0, 0);
  KcDbHatch copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  // Two square loops, the half disc and the large polyline loop. The order matters too, as the
  // checks below reach the edge loop by index 2 and the large one by index 3.
  ASSERT_EQ(copy.numLoops(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(copy.loopTypeAt(i), h.loopTypeAt(i)) << i;
  }
  long type = 0;
  KcArray<KcGePoint2d> v;
  KcArray<double> b;
  ASSERT_EQ(copy.getLoopAt(3, type, v, b), Kcad::eOk);
  EXPECT_EQ(v.length(), 40000);
  KcArray<void*> e2;
  KcArray<int> t2;
  ASSERT_EQ(copy.getLoopAt(2, type, e2, t2), Kcad::eOk);
  ASSERT_EQ(t2.length(), 2);
  EXPECT_EQ(t2[1], KcDbHatch::kCirArc);
  EXPECT_NEAR(static_cast<KcGeCircArc2d*>(e2[1])->endAng(), kPi, 1e-12);
  EXPECT_EQ(CString(copy.patternName()), CString(u"ANSI31"));
  EXPECT_EQ(copy.patternType(), KcDbHatch::kCustomDefined);
  EXPECT_FALSE(copy.patternDouble());
  EXPECT_EQ(copy.getShadeTintValue(), 0.25f);
  EXPECT_EQ(CString(copy.gradientName()), CString(u"LINEAR"));
  double a, bx, by, ox, oy;
  KcArray<double> d;
  ASSERT_EQ(copy.getPatternDefinitionAt(0, a, bx, by, ox, oy, d), Kcad::eOk);
  EXPECT_EQ(d.length(), 3);
  EXPECT_EQ(oy, 4.0);
  KcArray<KcCmColor> c2;
  KcArray<double> v2;
  copy.getGradientColors(c2, v2);
  ASSERT_EQ(c2.length(), 1);
  EXPECT_EQ(c2[0], blue);
  EXPECT_EQ(v2[0], 0.75);

  // A record cut short still ends its loop list.
  KcDbDwgFiler empty(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  KcDbHatch fromNothing;
  EXPECT_EQ(fromNothing.dwgIn(&empty), Kcad::eOk);
  EXPECT_EQ(fromNothing.numLoops(), 0);
  // Items of other kinds where the hatch part should be are not consumed: every list stops.
  KcDbDwgFiler mixed(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
  ASSERT_EQ(line.dwgOut(&mixed), Kcad::eOk);
  for (int i = 0; i < 4; ++i) {
    mixed.writePoint3d(KcGePoint3d(i, i, i));
  }
  mixed.seek(0, 0);
  KcDbHatch odd;
  EXPECT_EQ(odd.dwgIn(&mixed), Kcad::eOk);
  EXPECT_EQ(odd.numLoops(), 0);
}

// Turns the array into a vector, so that two lists compare in one step, length included, and a
// failure prints their values.
std::vector<double> values(const KcArray<double>& a) {
  return std::vector<double>(a.asArrayPtr(), a.asArrayPtr() + a.length());
}

//! Expects the edges of loop `index` of `copy` to match those of `source`, field by field.
void expectSameEdges(const KcDbHatch& source, const KcDbHatch& copy, int index) {
  SCOPED_TRACE(index);
  long type = 0, copyType = 0;
  KcArray<void*> edges, copyEdges;
  KcArray<int> types, copyTypes;
  ASSERT_EQ(source.getLoopAt(index, type, edges, types), Kcad::eOk);
  ASSERT_EQ(copy.getLoopAt(index, copyType, copyEdges, copyTypes), Kcad::eOk);
  EXPECT_EQ(copyType, type);
  ASSERT_EQ(copyTypes.length(), types.length());
  for (int i = 0; i < types.length(); ++i) {
    SCOPED_TRACE(i);
    // This has to be an assertion: the edges are void pointers, and the casts below rely on both
    // sides having the type code that the switch uses.
    ASSERT_EQ(copyTypes[i], types[i]);
    switch (types[i]) {
      case KcDbHatch::kLine: {
        const auto* a = static_cast<const KcGeLineSeg2d*>(edges[i]);
        const auto* b = static_cast<const KcGeLineSeg2d*>(copyEdges[i]);
        EXPECT_EQ(b->startPoint(), a->startPoint());
        EXPECT_EQ(b->endPoint(), a->endPoint());
        break;
      }
      case KcDbHatch::kCirArc: {
        const auto* a = static_cast<const KcGeCircArc2d*>(edges[i]);
        const auto* b = static_cast<const KcGeCircArc2d*>(copyEdges[i]);
        EXPECT_EQ(b->center(), a->center());
        EXPECT_EQ(b->radius(), a->radius());
        EXPECT_EQ(b->startAng(), a->startAng());
        EXPECT_EQ(b->endAng(), a->endAng());
        EXPECT_EQ(b->isClockWise(), a->isClockWise());
        break;
      }
      case KcDbHatch::kEllArc: {
        const auto* a = static_cast<const KcGeEllipArc2d*>(edges[i]);
        const auto* b = static_cast<const KcGeEllipArc2d*>(copyEdges[i]);
        EXPECT_EQ(b->center(), a->center());
        EXPECT_EQ(b->majorAxis(), a->majorAxis());
        EXPECT_EQ(b->majorRadius(), a->majorRadius());
        EXPECT_EQ(b->minorRadius(), a->minorRadius());
        EXPECT_EQ(b->startAng(), a->startAng());
        EXPECT_EQ(b->endAng(), a->endAng());
        break;
      }
      case KcDbHatch::kSpline: {
        std::int32_t degree = 0, copyDegree = 0;
        // The flags for the copy start out opposite to those of the source, so a call that left
        // them unset would show up as a mismatch.
        bool rational = false, periodic = false, copyRational = true, copyPeriodic = true;
        KcArray<double> knots, weights, copyKnots, copyWeights;
        KcArray<KcGePoint2d> points, copyPoints;
        double tolerance = 0.0;
        static_cast<const KcGeNurbCurve2d*>(edges[i])->getDefinitionData(degree, rational, periodic, knots, points,
                                                                         weights, tolerance);
        static_cast<const KcGeNurbCurve2d*>(copyEdges[i])
            ->getDefinitionData(copyDegree, copyRational, copyPeriodic, copyKnots, copyPoints, copyWeights, tolerance);
        EXPECT_EQ(copyDegree, degree);
        EXPECT_EQ(copyRational, rational);
        EXPECT_EQ(copyPeriodic, periodic);
        EXPECT_EQ(values(copyKnots), values(knots));
        ASSERT_EQ(copyPoints.length(), points.length());
        for (int k = 0; k < points.length(); ++k) {
          EXPECT_EQ(copyPoints[k], points[k]) << k;
        }
        // Weights are compared for a rational curve only. For any other, the weight list carries
        // no meaning of its own.
        if (rational) {
          EXPECT_EQ(values(copyWeights), values(weights));
        }
        break;
      }
      default:
        ADD_FAILURE() << "unexpected edge type " << types[i];
    }
  }
}

// Undo and redo file a hatch through the copy, undo and data-archive filers: every list of the record
// (loops, edges, knots, control points, weights, dashes, gradient colours) must come back whole from each.
TEST_F(HatchTest, EveryFilerGivesBackLoopsEdgesAndSplinesEntryByEntry) {
  KcDbHatch h;
  h.setPattern(KcDbHatch::kCustomDefined, u"ANSI31");
  h.addPatternDefinition(0.5, 1, 2, 3, 4, dashes({0.5, -0.25, 0}));
  KcArray<KcCmColor> colours;
  KcCmColor red, blue;
  red.setRGB(255, 0, 0);
  blue.setRGB(0, 0, 255);
  colours.append(red);
  colours.append(blue);
  h.setGradientColors(colours, dashes({0.0, 1.0}));
  // One bulge per corner, with a negative one among them, so a filer that lost the sign or shifted
  // the list would be caught.
  KcArray<double> bulges;
  bulges.append(0.0);
  bulges.append(0.5);
  bulges.append(0.0);
  bulges.append(-0.25);
  ASSERT_EQ(h.appendLoop(KcDbHatch::kExternal | KcDbHatch::kPolyline, square(0, 0, 20, 20), bulges), Kcad::eOk);

  KcArray<void*> edges;
  KcArray<int> types;
  edges.append(new KcGeLineSeg2d(KcGePoint2d(1, 1), KcGePoint2d(5, 1)));
  types.append(KcDbHatch::kLine);
  edges.append(new KcGeCircArc2d(KcGePoint2d(5, 2), 1.0, -kPi / 2, kPi / 2, KcGeVector2d::kXAxis, false));
  types.append(KcDbHatch::kCirArc);
  edges.append(new KcGeEllipArc2d(KcGePoint2d(3, 3), KcGeVector2d(1, 0), KcGeVector2d(0, 1), 2.0, 1.0, 0.0, kPi));
  types.append(KcDbHatch::kEllArc);
  // A spline needs as many knots as control points plus degree plus one: 5 + 3 + 1 = 9. The
  // repeated 0 and 1 at the ends tie the curve to its first and last control points.
  KcArray<double> knots = dashes({0, 0, 0, 0, 0.5, 1, 1, 1, 1});
  KcArray<KcGePoint2d> points;
  for (int i = 0; i < 5; ++i) {
    points.append(KcGePoint2d(1 + i * 0.25, 3 - i * 0.5 + (i % 2) * 0.1));
  }
  auto* spline = new KcGeNurbCurve2d;
  // The unequal weights make the curve rational, which is what brings the weight comparison in
  // expectSameEdges() into play.
  spline->set(3, knots, points, dashes({1, 0.5, 2, 0.5, 1}), false);
  edges.append(spline);
  types.append(KcDbHatch::kSpline);
  ASSERT_EQ(h.appendLoop(KcDbHatch::kOutermost, edges, types), Kcad::eOk);
  ASSERT_EQ(h.numLoops(), 2);

  // The checks run once for every copy that the helper makes. A failed ASSERT leaves only the
  // lambda for that copy, not the test.
  kvtest::forEachFilerCopy<KcDbHatch>(h, [&](const KcDbHatch& copy) {
    ASSERT_EQ(copy.numLoops(), h.numLoops());
    long type = 0, copyType = 0;
    KcArray<KcGePoint2d> v, copyV;
    KcArray<double> b, copyB;
    ASSERT_EQ(h.getLoopAt(0, type, v, b), Kcad::eOk);
    ASSERT_EQ(copy.getLoopAt(0, copyType, copyV, copyB), Kcad::eOk);
    EXPECT_EQ(copyType, type);
    ASSERT_EQ(copyV.length(), v.length());
    for (int i = 0; i < v.length(); ++i) {
      EXPECT_EQ(copyV[i], v[i]) << i;
      EXPECT_EQ(copyB[i], b[i]) << i;
    }
    expectSameEdges(h, copy, 1);
    ASSERT_EQ(copy.numPatternDefinitions(), 1);
    double a, bx, by, ox, oy;
    KcArray<double> d;
    ASSERT_EQ(copy.getPatternDefinitionAt(0, a, bx, by, ox, oy, d), Kcad::eOk);
    EXPECT_EQ(values(d), (std::vector<double>{0.5, -0.25, 0}));
    KcArray<KcCmColor> c2;
    KcArray<double> v2;
    copy.getGradientColors(c2, v2);
    ASSERT_EQ(c2.length(), 2);
    EXPECT_EQ(c2[0], red);
    EXPECT_EQ(c2[1], blue);
    EXPECT_EQ(values(v2), (std::vector<double>{0.0, 1.0}));
  });
}

TEST_F(HatchTest, ShellsAreFiledOnlyInFileRecordsOfNewVersions) {
  // Shells go into file records at versions 11 and 9, not at 5, and not into a copy record even at
  // version 11. Transparency depends on the version alone: the copy filer keeps it too, and only
  // version 5 loses it.
  struct Case {
    KcDb::FilerType type;
    int version;
    bool shells;
    bool transparency;
  } cases[] = {
      {KcDb::kFileFiler, 11, true, true},
      {KcDb::kFileFiler, 9, true, true},
      {KcDb::kCopyFiler, 11, false, true},
      {KcDb::kFileFiler, 5, false, false},
  };
  for (const Case& c : cases) {
    KcDbHatch h;
    h.appendLoop(1, square(0, 0, 1, 1), KcArray<double>());
    h.setTransparency(KcCmTransparency(static_cast<std::uint8_t>(77)));
    auto* shells = new std::vector<Kv::stuShell*>;
    auto* shell = new Kv::stuShell;
    shell->nPts = 3;
    // The point and face arrays come from malloc, so whoever releases the shell has to use free
    // for them, not delete.
    shell->pts = static_cast<KcGePoint3d*>(std::malloc(3 * sizeof(KcGePoint3d)));
    shell->pts[0] = KcGePoint3d(0, 0, 0);
    shell->pts[1] = KcGePoint3d(1, 0, 0);
    shell->pts[2] = KcGePoint3d(0, 1, 0);
    // nFaces is the length of the face list, not the number of faces: four entries describe one
    // triangle here, a count of 3 and then three point indexes.
    shell->nFaces = 4;
    shell->faces = static_cast<std::int16_t*>(std::malloc(4 * sizeof(std::int16_t)));
    const std::int16_t faces[4] = {3, 0, 1, 2};
    std::copy(faces, faces + 4, shell->faces);
    shells->push_back(shell);
    // The hatch takes over the vector and sets the caller's pointer to null, so the test neither
    // uses nor frees the shells afterwards.
    Kv::associateShellForKcDbHatch(&h, shells);
    EXPECT_EQ(shells, nullptr);
    KcDbDwgFiler filer(c.type, static_cast<KcDb::KcDbKvEntityVersion>(c.version));
    ASSERT_EQ(h.dwgOut(&filer), Kcad::eOk);
    filer.seek(0, 0);
    KcDbHatch copy;
    ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
    EXPECT_EQ(copy.numLoops(), 1);
    const std::vector<Kv::stuShell*>* got = copy.imp()->m_pShells;
    ASSERT_EQ(got != nullptr, c.shells) << c.type << "/" << c.version;
    if (got) {
      ASSERT_EQ(got->size(), 1u);
      EXPECT_EQ((*got)[0]->nPts, 3);
      EXPECT_EQ((*got)[0]->nFaces, 4);
      EXPECT_TRUE((*got)[0]->pts[2].isEqualTo(KcGePoint3d(0, 1, 0)));
      EXPECT_EQ((*got)[0]->faces[3], 2);
    }
    EXPECT_EQ(copy.transparency().alpha() == 77, c.transparency || c.version > 5);
  }
}

TEST_F(HatchTest, NegativePrecisionKeepsThePolylineLoopsBulges) {
  KcDbHatch h;
  KcArray<KcGePoint2d> v;
  v.append(KcGePoint2d(-1, 0));
  v.append(KcGePoint2d(1, 0));
  h.appendLoop(1, v, dashes({1.0, 1.0}));
  std::vector<KcDbPolyline*> exact, flat;
  // Two bulges of 1 make a full circle. A precision of -1 keeps the two vertices and their bulges,
  // while a precision of 1 replaces the arcs by chords, which takes more than 16 vertices.
  ASSERT_TRUE(h.getPolylines(exact, -1.0));
  ASSERT_TRUE(h.getPolylines(flat, 1.0));
  ASSERT_EQ(exact.size(), 1u);
  EXPECT_EQ(exact[0]->numVerts(), 2u);
  double b = 0.0;
  exact[0]->getBulgeAt(0, b);
  EXPECT_EQ(b, 1.0);
  EXPECT_GT(flat[0]->numVerts(), 16u);
  // getPolylines() allocates the polylines and leaves them to the caller.
  for (KcDbPolyline* p : exact) {
    delete p;
  }
  for (KcDbPolyline* p : flat) {
    delete p;
  }
}

TEST_F(HatchTest, PatternUnderAMinusZNormalIsMirroredLikeItsBoundary) {
  auto* h = new KcDbHatch;
  h->appendLoop(1, square(1, 0, 2, 1), KcArray<double>());
  h->setPattern(KcDbHatch::kPreDefined, u"LINES");
  h->addPatternDefinition(0, 0, 0, 0, 0.25, KcArray<double>());
  h->setNormal(KcGeVector3d(0, 0, -1));
  const KcDbObjectId id = add(h);
  Capture out;
  draw(id, out);
  ASSERT_EQ(out.patterns.size(), 1u);
  ASSERT_FALSE(out.patterns[0].empty());
  for (const Kv::stuLineSeg& s : out.patterns[0]) {
    // Both ends of each segment are tested. If only the boundary or only the pattern were
    // mirrored, the lines would miss the range from -2 to -1.
    EXPECT_TRUE(s.x1 >= -2 - 1e-6 && s.x1 <= -1 + 1e-6 && s.x2 >= -2 - 1e-6 && s.x2 <= -1 + 1e-6)
        << s.x1 << " " << s.x2;
  }
}

// --- Queries.

TEST_F(HatchTest, AreaSubtractsIslandsAndHitTestUsesTheRings) {
  auto* h = new KcDbHatch;
  squareWithIsland(*h);
  const KcDbObjectId id = add(h);
  KcDbObjectPointer<KcDbHatch> hatch(id, KcDb::kForRead);
  double area = 0, girth = 0;
  ASSERT_TRUE(hatch->clacAreaAndGirth(area, girth));
  // The island is taken off the area, 4 - 1 = 3, but its edge is added to the girth, 8 + 4 = 12.
  EXPECT_NEAR(area, 3.0, 1e-12);
  EXPECT_NEAR(girth, 12.0, 1e-12);
  EXPECT_TRUE(hatch->isSelect(KcGePoint3d(0.25, 0.25, 0)));
  EXPECT_TRUE(hatch->isSelect(KcGePoint3d(1, 1, 0)));  // inside the island's ring
  EXPECT_FALSE(hatch->isSelect(KcGePoint3d(3, 1, 0)));
  KcDbExtents box;
  ASSERT_EQ(hatch->getGeomExtents(box), Kcad::eOk);
  EXPECT_EQ(box.maxPoint().x, 2.0);
  KcArray<KcGePoint3d> grips;
  KcArray<int> s, g;
  hatch->getGripPoints(grips, s, g);
  // The hatch offers one grip, here at (1, 1), the middle of the square.
  ASSERT_EQ(grips.length(), 1);
  EXPECT_TRUE(grips[0].isEqualTo(KcGePoint3d(1, 1, 0)));
  KcArray<void*> pieces;
  ASSERT_EQ(hatch->explode(pieces), Kcad::eOk);
  // No pattern was set, so the hatch is solid and explode() gives its outlines: one closed
  // polyline for the outer square and one for the island.
  EXPECT_EQ(pieces.length(), 2);
  for (int i = 0; i < pieces.length(); ++i) {
    auto* pl = static_cast<KcDbPolyline*>(pieces[i]);
    EXPECT_TRUE(pl->isClosed());
    delete pl;
  }
}

TEST_F(HatchTest, AreaMatchesDenseSamplingForArcLoops) {
  // A circle of radius 2 made of two bulge half circles, with a square island.
  KcDbHatch h;
  KcArray<KcGePoint2d> v;
  v.append(KcGePoint2d(-2, 0));
  v.append(KcGePoint2d(2, 0));
  h.appendLoop(1, v, dashes({1.0, 1.0}));
  h.appendLoop(16, square(-0.5, -0.5, 0.5, 0.5), KcArray<double>());
  double area = 0, girth = 0;
  ASSERT_TRUE(h.clacAreaAndGirth(area, girth));
  int inside = 0, total = 0;
  const int n = 400;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // Samples the centre of each of 400 x 400 cells covering the 4 x 4 square around the circle.
      // The share of samples inside, times 16, estimates the area, about 4π - 1 = 11.57.
      const double x = -2 + 4 * (i + 0.5) / n, y = -2 + 4 * (j + 0.5) / n;
      ++total;
      const bool in = x * x + y * y < 4 && !(std::fabs(x) < 0.5 && std::fabs(y) < 0.5);
      inside += in ? 1 : 0;
    }
  }
  EXPECT_NEAR(area, 16.0 * inside / total, 0.02);
  EXPECT_NEAR(girth, 4 * kPi + 4, 0.01);
}

//! The perimeter of an ellipse by the arithmetic-geometric mean (Gauss-Kummer): 2π (a² − Σ 2ⁿ⁻¹ cₙ²) ÷ M(a, b).
double ellipsePerimeter(double a, double b) {
  // The sum starts with the n = 0 term, half of a² - b², so the loop begins at n = 1 with a factor
  // of 1. With a = b the loop does not run and the result is 2πa. Both axes must be positive.
  double an = a, bn = b, sum = (a * a - b * b) / 2.0, power = 1.0;
  while (std::fabs(an - bn) > 1e-15 * an) {
    const double cn = (an - bn) / 2.0;
    // Worked out before an is overwritten, since the geometric mean needs the old value of both
    // numbers.
    const double next = std::sqrt(an * bn);
    an = (an + bn) / 2.0;
    bn = next;
    sum += power * cn * cn;
    power *= 2.0;
  }
  return 2.0 * kPi * (a * a - sum) / ((an + bn) / 2.0);
}

TEST_F(HatchTest, AreaAndGirthOfCurvedLoopsAreExact) {
  struct Case {
    const char* name;
    std::function<void(KcDbHatch&)> build;
    double area, girth;
  };
  const double r = 30.0;
  const std::vector<Case> cases = {
      {"bulged circle",
       [&](KcDbHatch& h) {
         KcArray<KcGePoint2d> v;
         // The two vertices are 60 apart and each bulge of 1 spans a half circle, so the chord is
         // the diameter and the radius is 30.
         v.append(KcGePoint2d(-r, 5));
         v.append(KcGePoint2d(r, 5));
         h.appendLoop(1, v, dashes({1.0, 1.0}));
       },
       kPi * r * r, 2 * kPi * r},
      {"circle edge with a square island",
       [&](KcDbHatch& h) {
         KcArray<void*> edges;
         KcArray<int> types;
         edges.append(new KcGeCircArc2d(KcGePoint2d(7, -3), r));
         types.append(KcDbHatch::kCirArc);
         h.appendLoop(KcDbHatch::kExternal, edges, types);
         // The square from 0 to 4 lies well inside the circle around (7, -3), so it takes 16 off
         // the area and adds its perimeter of 16 to the girth.
         h.appendLoop(KcDbHatch::kOutermost, square(0, 0, 4, 4), KcArray<double>());
       },
       kPi * r * r - 16, 2 * kPi * r + 16},
      {"half disc, clockwise arc edge",
       [&](KcDbHatch& h) {
         KcArray<void*> edges;
         KcArray<int> types;
         edges.append(new KcGeLineSeg2d(KcGePoint2d(3, 3), KcGePoint2d(7, 3)));
         types.append(KcDbHatch::kLine);
         // The last argument makes the arc clockwise. The expected area is positive all the same:
         // π·2²/2 = 2π, with a girth of half the circle, 2π, plus the diameter of 4.
         edges.append(new KcGeCircArc2d(KcGePoint2d(5, 3), 2.0, 0.0, kPi, KcGeVector2d::kXAxis, true));
         types.append(KcDbHatch::kCirArc);
         h.appendLoop(KcDbHatch::kExternal, edges, types);
       },
       2 * kPi, 2 * kPi + 4},
      {"ellipse edge",
       [&](KcDbHatch& h) {
         KcArray<void*> edges;
         KcArray<int> types;
         // The major axis is tilted by 0.4 radians, so the result must not depend on the axes
         // being parallel to x and y. The expected area is still π·5·2.
         const KcGeVector2d major(std::cos(0.4), std::sin(0.4));
         edges.append(new KcGeEllipArc2d(KcGePoint2d(3, 3), major, major.perpVector(), 5.0, 2.0, 0.0, 2 * kPi));
         types.append(KcDbHatch::kEllArc);
         h.appendLoop(KcDbHatch::kExternal, edges, types);
       },
       kPi * 10, ellipsePerimeter(5.0, 2.0)},
      {"half ellipse closed by its axis",
       [&](KcDbHatch& h) {
         KcArray<void*> edges;
         KcArray<int> types;
         edges.append(
             new KcGeEllipArc2d(KcGePoint2d(0, 0), KcGeVector2d(1, 0), KcGeVector2d(0, 1), 4.0, 1.0, 0.0, kPi));
         types.append(KcDbHatch::kEllArc);
         h.appendLoop(KcDbHatch::kExternal, edges, types);
       },
       2 * kPi, ellipsePerimeter(4.0, 1.0) / 2 + 8},
      {"parabola closed by its chord",
       [&](KcDbHatch& h) {
         // The quadratic Bézier (0, 0), (1, 2), (2, 0) is y = 2x − x².
         KcArray<KcGePoint2d> controls;
         controls.append(KcGePoint2d(0, 0));
         controls.append(KcGePoint2d(1, 2));
         controls.append(KcGePoint2d(2, 0));
         auto* spline = new KcGeNurbCurve2d;
         // Three control points of degree 2 need 3 + 2 + 1 = 6 knots. The area under y = 2x - x²
         // from 0 to 2 is 4 - 8/3 = 4/3, and the girth is the length of the curve plus the chord
         // of 2.
         spline->set(2, dashes({0, 0, 0, 1, 1, 1}), controls, KcArray<double>(), false);
         KcArray<void*> edges;
         KcArray<int> types;
         edges.append(spline);
         types.append(KcDbHatch::kSpline);
         edges.append(new KcGeLineSeg2d(KcGePoint2d(2, 0), KcGePoint2d(0, 0)));
         types.append(KcDbHatch::kLine);
         h.appendLoop(KcDbHatch::kExternal, edges, types);
       },
       4.0 / 3.0, std::sqrt(5.0) + std::asinh(2.0) / 2 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KcDbHatch h;
    c.build(h);
    double area = 0, girth = 0;
    ASSERT_TRUE(h.clacAreaAndGirth(area, girth));
    // The tolerance is relative and far too tight for a sum over chords, so area and girth have to
    // come from the curves themselves.
    EXPECT_NEAR(area, c.area, 1e-10 * c.area);
    EXPECT_NEAR(girth, c.girth, 1e-10 * c.girth);
  }
}

TEST_F(HatchTest, TransformMovesLoopsButNotThePattern) {
  KcDbHatch h;
  h.appendLoop(1, square(0, 0, 2, 2), KcArray<double>());
  h.addPatternDefinition(0, 0, 0, 0, 1, KcArray<double>());
  KcArray<int> idx;
  // The hatch has one grip, with index 0. Moving index 1 must leave the loop where it is, and only
  // the second call shifts the square to 1..3.
  idx.append(1);
  h.moveGripPointsAt(idx, KcGeVector3d(1, 1, 0));
  KcDbExtents box;
  ASSERT_EQ(h.getGeomExtents(box), Kcad::eOk);
  EXPECT_EQ(box.minPoint().x, 0.0);
  idx[0] = 0;
  h.moveGripPointsAt(idx, KcGeVector3d(1, 1, 0));
  ASSERT_EQ(h.getGeomExtents(box), Kcad::eOk);
  EXPECT_NEAR(box.minPoint().x, 1.0, 1e-12);
  EXPECT_NEAR(box.maxPoint().y, 3.0, 1e-12);
  // Two equal points define no mirror axis, so the call is refused.
  EXPECT_EQ(h.Mirror(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0)), Kcad::eInvalidInput);
  h.transformBy(KcGeMatrix3d::rotation(kPi / 2, KcGeVector3d::kZAxis));
  ASSERT_EQ(h.getGeomExtents(box), Kcad::eOk);
  // A quarter turn takes (x, y) to (-y, x), so the y range of 1 to 3 becomes an x range of -3 to
  // -1. The pattern angle below still reads 0.
  EXPECT_NEAR(box.minPoint().x, -3.0, 1e-9);
  double a, bx, by, ox, oy;
  KcArray<double> d;
  h.getPatternDefinitionAt(0, a, bx, by, ox, oy, d);
  EXPECT_EQ(a, 0.0);
  KcDbHatch onLine;
  KcArray<KcGePoint2d> line;
  line.append(KcGePoint2d(0, 0));
  line.append(KcGePoint2d(3, 0));
  onLine.appendLoop(1, line, KcArray<double>());
  // Two vertices joined by a straight line enclose nothing. The hatch then reports no extents and
  // offers no grip.
  EXPECT_EQ(onLine.getGeomExtents(box), Kcad::eNothingDone);
  KcArray<KcGePoint3d> grips;
  KcArray<int> s, g;
  onLine.getGripPoints(grips, s, g);
  EXPECT_EQ(grips.length(), 0);
}

}  // namespace
