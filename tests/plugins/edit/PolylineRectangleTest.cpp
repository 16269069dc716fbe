// "Kv_Pline", "Kv_Polygon2" and "Kv_Rectang" from their command strings with typed input through the
// real prompts: vertices, bulges and widths worked out by hand from the inputs, the previews gone at
// the end, the prompts offered, the remembered width and rectangle settings with the mode line, and,
// natively, length and area as ezdxf reads the saved polylines against our own.
#include "plugins/edit/KvPlineCommand.h"
#include "plugins/edit/KvRectangCommand.h"
#include "tests/plugins/edit/DrawingCommandsFixture.h"

#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvConstants.h"

#include <cmath>

namespace {

using KvConst::kPi;

class PolylineRectangleTest : public DrawingCommandsFixture {
 protected:
  void SetUp() override {
    DrawingCommandsFixture::SetUp();
    KvPlineCommand::SetRememberedWidth(0.0);
    KvRectangCommand::Remembered() = KvRectangCommand::Settings{};
  }
  void Type(PCXSTR command, const std::vector<PCXSTR>& inputs, resbuf* arguments = nullptr) {
    EXPECT_TRUE(Run(
        command,
        [&inputs](KvScriptedInput& s) {
          for (PCXSTR text : inputs) {
            if (CString(text) == u"<esc>") {
              s.Esc();
            } else {
              s.Type(text);
            }
          }
        },
        arguments));
  }
  static int Arcs(const PolyData& pl) {
    int n = 0;
    for (const PolyVertex& v : pl.vertices) {
      n += v.bulge != 0.0 ? 1 : 0;
    }
    return n;
  }
#if !defined(_WIN32)
  //! Each polyline's length and area as ezdxf reads them against ours.
  void ExpectEzdxfMeasures() {
    const std::vector<PolyData> ours = Polylines();
    std::vector<std::vector<double>> theirs;
    for (const std::string& line : EzdxfShapes()) {
      if (line.rfind("LWPOLYLINE", 0) == 0) {
        theirs.push_back(Numbers(line));
      }
    }
    ASSERT_EQ(theirs.size(), ours.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
      EXPECT_EQ(theirs[i][0], ours[i].closed ? 1.0 : 0.0) << i;
      EXPECT_EQ(theirs[i][1], static_cast<double>(ours[i].vertices.size())) << i;
      EXPECT_NEAR(theirs[i][2], ours[i].length, 1e-6 * ours[i].length) << "length " << i;
      if (ours[i].closed) {
        EXPECT_NEAR(std::fabs(theirs[i][3]), std::fabs(ours[i].area), 1e-6 * std::fabs(ours[i].area)) << "area " << i;
      }
    }
  }
#endif
};

}  // namespace

// --- Polyline.

TEST_F(PolylineRectangleTest, TwoPointsAndEscapeKeepAnOpenPolylineWithoutItsPreview) {
  const int mark = HistoryMark();
  Type(u"Kv_Pline", {u"0,0", u"10,0", u"<esc>"});
  ASSERT_EQ(Entities().size(), 1u) << "the preview segment is gone";
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 1u);
  EXPECT_FALSE(pls[0].closed);
  ExpectVertices(pls[0], {{0, 0}, {10, 0}});
  const CString printed = PrintedSince(mark);
  EXPECT_NE(printed.Find(u"\n 当前线宽为 0.000"), -1);
  EXPECT_NE(printed.Find(u"指定下一个点或 [圆弧(A)/宽度(W)]"), -1);
  EXPECT_NE(printed.Find(u"指定下一个点或 [回退(U)/圆弧(A)/宽度(W)]"), -1);
  // Only the start point: nothing.
  Type(u"Kv_Pline", {u"50,50", u""});
  EXPECT_EQ(Entities().size(), 1u);
}

TEST_F(PolylineRectangleTest, ThePreviewSegmentsAreRealEntitiesWhileTheCommandRuns) {
  std::size_t during = 0;
  EXPECT_TRUE(Run(u"Kv_Pline", [&](KvScriptedInput& s) {
    s.Type(u"0,0").Type(u"10,0").Type(u"10,10").Call([&] { during = EntitiesOf<KcDbPolyline>().size(); }).Type(u"");
  }));
  EXPECT_EQ(during, 2u);
  EXPECT_EQ(Entities().size(), 1u);
}

TEST_F(PolylineRectangleTest, Polygon2ClosesAndNeverOffersClose) {
  const int mark = HistoryMark();
  Type(u"Kv_Polygon2", {u"0,0", u"10,0", u"10,10", u"C", u""});
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 1u);
  EXPECT_TRUE(pls[0].closed);
  ExpectVertices(pls[0], {{0, 0}, {10, 0}, {10, 10}});
  EXPECT_EQ(PrintedSince(mark).Find(u"闭合(C)"), -1);
  // The polyline command offers it from the third vertex on.
  const int again = HistoryMark();
  Type(u"Kv_Pline", {u"0,50", u"10,50", u"10,60", u"C"});
  EXPECT_NE(PrintedSince(again).Find(u"指定下一个点或 [回退(U)/圆弧(A)/宽度(W)/闭合(C)]"), -1);
  ASSERT_EQ(Polylines().size(), 2u);
  EXPECT_TRUE(Polylines()[1].closed);
  EXPECT_NEAR(std::fabs(Polylines()[1].area), 50.0, 1e-9);
}

TEST_F(PolylineRectangleTest, WidthsTaperTheNextSegmentOnlyAndAreRemembered) {
  // A negative width is refused and asked again.
  Type(u"Kv_Pline", {u"0,0", u"W", u"-1", u"2", u"0", u"10,0", u"20,0", u"30,5", u""});
  std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 1u);
  ASSERT_EQ(pls[0].vertices.size(), 4u);
  EXPECT_EQ(pls[0].vertices[0].startWidth, 2.0);
  EXPECT_EQ(pls[0].vertices[0].endWidth, 0.0);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(pls[0].vertices[i].startWidth, 0.0) << i;
    EXPECT_EQ(pls[0].vertices[i].endWidth, 0.0) << i;
  }
  EXPECT_EQ(KvPlineCommand::RememberedWidth(), 0.0);
  // A width of 3 then Enter (the end width defaults to the start width) is printed next time.
  Type(u"Kv_Pline", {u"0,50", u"W", u"3", u"", u"10,50", u""});
  pls = Polylines();
  ASSERT_EQ(pls.size(), 2u);
  EXPECT_EQ(pls[1].vertices[0].startWidth, 3.0);
  EXPECT_EQ(pls[1].vertices[0].endWidth, 3.0);
  const int mark = HistoryMark();
  Type(u"Kv_Pline", {u"<esc>"});
  Type(u"Kv_Pline", {u"0,100", u"<esc>"});
  EXPECT_NE(PrintedSince(mark).Find(u"\n 当前线宽为 3.000"), -1);
}

TEST_F(PolylineRectangleTest, TangentArcSegmentsFollowTheLastDirection) {
  // The first arc leaves along X: (0, 0) to (10, 10) is a quarter turn about (0, 10), bulge tan(π/8).
  // The next leaves upwards: to (20, 20) it turns clockwise about (20, 10), arriving along +X; to
  // (20, 40) it is then a half turn about (20, 30), arriving along −X; on that tangent line, to
  // (0, 40), it is straight.
  Type(u"Kv_Pline", {u"0,0", u"A", u"10,10", u"20,20", u"20,40", u"0,40", u""});
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 1u);
  ASSERT_EQ(pls[0].vertices.size(), 5u);
  const double quarter = std::tan(kPi / 8);
  EXPECT_NEAR(pls[0].vertices[0].bulge, quarter, 1e-12);
  EXPECT_NEAR(pls[0].vertices[1].bulge, -quarter, 1e-12);
  EXPECT_NEAR(pls[0].vertices[2].bulge, 1.0, 1e-12);
  EXPECT_NEAR(pls[0].vertices[3].bulge, 0.0, 1e-12);
  EXPECT_NEAR(pls[0].length, 20 * kPi + 20, 1e-9);
#if !defined(_WIN32)
  ExpectEzdxfMeasures();
#endif
}

TEST_F(PolylineRectangleTest, CloseInArcModeAndTheThreePointArcAndUndo) {
  // (0, 0), (10, 0), (10, 10), then "C" in arc mode: the arc leaves (10, 10) upwards and returns to
  // (0, 0) about (0, 10), three quarters of a turn: bulge tan(3π/8).
  Type(u"Kv_Pline", {u"0,0", u"10,0", u"10,10", u"A", u"C"});
  // A three-point arc from (50, 0) through (55, 5) to (60, 0): a clockwise half circle, bulge −1;
  // collinear points are refused and the loop goes on; "U" takes the last vertex back.
  const int mark = HistoryMark();
  Type(u"Kv_Pline", {u"50,0", u"A", u"S", u"55,5", u"60,0", u"S", u"65,0", u"70,0", u"L", u"70,20", u"U", u""});
  EXPECT_NE(PrintedSince(mark).Find(u"\n 端点 *无效*"), -1);
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 2u);
  EXPECT_TRUE(pls[0].closed);
  ASSERT_EQ(pls[0].vertices.size(), 3u);
  EXPECT_NEAR(pls[0].vertices[2].bulge, std::tan(3 * kPi / 8), 1e-12);
  // The area: the triangle (0, 0), (10, 0), (10, 10) plus three quarters of the disc of radius 10
  // about (0, 10), less nothing: the arc lies outside the triangle.
  EXPECT_NEAR(std::fabs(pls[0].area), 50 + 0.75 * kPi * 100 + 50, 1e-9);
  EXPECT_FALSE(pls[1].closed);
  ExpectVertices(pls[1], {{50, 0}, {60, 0}});
  EXPECT_NEAR(pls[1].vertices[0].bulge, -1.0, 1e-12);
  EXPECT_EQ(Entities().size(), 2u);
#if !defined(_WIN32)
  ExpectEzdxfMeasures();
#endif
}

TEST_F(PolylineRectangleTest, AStartPointArgumentIsTakenAsItIs) {
  resbuf* start = Kv::kcutNewRb(1010);
  start->resval.rpoint[0] = 5;
  start->resval.rpoint[1] = 6;
  start->resval.rpoint[2] = 0;
  Type(u"Kv_Pline", {u"15,6", u""}, start);
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 1u);
  ExpectVertices(pls[0], {{5, 6}, {15, 6}});
}

// --- Rectangle.

TEST_F(PolylineRectangleTest, FilletedCornersInVertexOrderAndChamfers) {
  // 20 × 10, fillet 4: four arcs of a quarter turn each.
  Type(u"Kv_Rectang", {u"F", u"4", u"0,0", u"20,10"});
  // Fillet 5: the first two corners take it; the straight parts left for the other two are 5, not
  // more than the tangent length plus 0.01.
  Type(u"Kv_Rectang", {u"F", u"5", u"0,50", u"20,60"});
  // Chamfer 0 × 3: a point on the corner itself and one 3 along the next edge.
  Type(u"Kv_Rectang", {u"C", u"0", u"3", u"0,100", u"20,110"});
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 3u);
  EXPECT_EQ(Arcs(pls[0]), 4);
  EXPECT_EQ(pls[0].vertices.size(), 8u);
  const double quarter = std::tan(kPi / 8);
  for (const PolyVertex& v : pls[0].vertices) {
    EXPECT_TRUE(v.bulge == 0.0 || std::fabs(std::fabs(v.bulge) - quarter) < 1e-9) << v.bulge;
  }
  // Each corner loses a square of 4 less a quarter disc, and 8 of straight edge for a quarter arc.
  EXPECT_NEAR(std::fabs(pls[0].area), 200 - 4 * (16 - 4 * kPi), 1e-9);
  EXPECT_NEAR(pls[0].length, 60 - 32 + 8 * kPi, 1e-9);
  EXPECT_EQ(Arcs(pls[1]), 2);
  ExpectVertices(pls[1], {{0, 55}, {5, 50}, {15, 50}, {20, 55}, {20, 60}, {0, 60}});
  ExpectVertices(pls[2], {{0, 100}, {3, 100}, {20, 100}, {20, 103}, {20, 110}, {17, 110}, {0, 110}, {0, 107}});
  EXPECT_TRUE(pls[2].closed);
#if !defined(_WIN32)
  ExpectEzdxfMeasures();
#endif
}

TEST_F(PolylineRectangleTest, RectangleByAreaAndByDimensionsRotated) {
  Type(u"Kv_Rectang", {u"0,0", u"A", u"", u"L", u"20"});
  Type(u"Kv_Rectang", {u"50,0", u"A", u"100", u"W", u"20"});
  // Rotation 30 first, then the dimensions 4 × 2 about (100, 100).
  Type(u"Kv_Rectang", {u"100,100", u"R", u"30", u"D", u"4", u"2"});
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 3u);
  ExpectVertices(pls[0], {{0, 0}, {20, 0}, {20, 5}, {0, 5}});
  ExpectVertices(pls[1], {{50, 0}, {55, 0}, {55, 20}, {50, 20}});
  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  ExpectVertices(
      pls[2],
      {{100, 100}, {100 + 4 * c, 100 + 4 * s}, {100 + 4 * c - 2 * s, 100 + 4 * s + 2 * c}, {100 - 2 * s, 100 + 2 * c}});
  EXPECT_EQ(KvRectangCommand::Remembered().length, 4.0);
  EXPECT_EQ(KvRectangCommand::Remembered().breadth, 2.0);
}

TEST_F(PolylineRectangleTest, TheModeLineShowsRotationWidthAndTheArgumentsWidth) {
  int mark = HistoryMark();
  Type(u"Kv_Rectang", {u"0,0", u"R", u"30", u"<esc>"});
  EXPECT_EQ(PrintedSince(mark).Find(u"当前矩形模式"), -1) << "nothing to show yet";
  mark = HistoryMark();
  Type(u"Kv_Rectang", {u"W", u"0.5", u"<esc>"});
  EXPECT_NE(PrintedSince(mark).Find(u"\n当前矩形模式:  旋转=30.000 "), -1) << PrintedSince(mark).ToUtf8().GetString();
  mark = HistoryMark();
  Type(u"Kv_Rectang", {u"F", u"1.5", u"<esc>"});
  EXPECT_NE(PrintedSince(mark).Find(u"\n当前矩形模式:  宽度=0.500  旋转=30.000 "), -1);
  // The real argument 2 sets the width before the line is printed; the corner part shows the radius.
  resbuf* width = Kv::kcutNewRb(1040);
  width->resval.rreal = 2.0;
  mark = HistoryMark();
  Type(u"Kv_Rectang", {u"0,0", u"10,10"}, width);
  EXPECT_NE(PrintedSince(mark).Find(u"\n当前矩形模式:  圆角=1.500  宽度=2.000  旋转=30.000 "), -1)
      << PrintedSince(mark).ToUtf8().GetString();
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 1u);
  EXPECT_EQ(pls[0].vertices[0].startWidth, 2.0);
  EXPECT_EQ(Arcs(pls[0]), 4);
  // "C" offers the fillet radius as the first distance.
  mark = HistoryMark();
  Type(u"Kv_Rectang", {u"C", u"<esc>"});
  EXPECT_NE(PrintedSince(mark).Find(u"指定第一个倒角距离 <1.5>"), -1);
}

TEST_F(PolylineRectangleTest, TwoCornersTakeTheRotationAndACornerOnTheFirstIsRefused) {
  // Rotation 90: the cursor corner (110, 120) from (100, 100) is turned back into the rotated frame.
  Type(u"Kv_Rectang", {u"100,100", u"R", u"90", u"110,120"});
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 1u);
  ExpectVertices(pls[0], {{100, 100}, {100, 120}, {110, 120}, {110, 100}});
  const int mark = HistoryMark();
  Type(u"Kv_Rectang", {u"50,50", u"50,50"});
  EXPECT_NE(PrintedSince(mark).Find(u"\n 端点 *无效*"), -1);
  EXPECT_EQ(Polylines().size(), 1u);
}

TEST_F(PolylineRectangleTest, TheViewTwistTurnsTheTwoCornerRectangleOnly) {
  {
    KcApDocument* doc = Kv::kcDocManager()->document(Db());
    ASSERT_NE(doc, nullptr);
    KcDbObjectPointer<KcDbViewportTableRecord> viewport(doc->getAcitveViewportId(), KcDb::kForWrite);
    ASSERT_EQ(viewport.openStatus(), Kcad::eOk);
    viewport->setViewTwist(kPi / 2);
  }
  Type(u"Kv_Rectang", {u"100,100", u"110,120"});
  Type(u"Kv_Rectang", {u"200,100", u"D", u"4", u"2"});
  const std::vector<PolyData> pls = Polylines();
  ASSERT_EQ(pls.size(), 2u);
  ExpectVertices(pls[0], {{100, 100}, {100, 120}, {110, 120}, {110, 100}});
  ExpectVertices(pls[1], {{200, 100}, {204, 100}, {204, 102}, {200, 102}});
}
