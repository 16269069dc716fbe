// "KvET_Pencil", "KvET_SignName" and "_Revcloud" from their command strings with scripted cursor input
// on a control's 400 x 300 view of (0, 0)-(400, 300): strokes become polylines on the markup layer
// without their ending pick, cloud vertices lie an arc length (five pick boxes) apart with the bulge
// -0.9 on every vertex and stay open, cancelling adds nothing; the signature's pen.
#include "tests/plugins/expresstools/CommandFixture.h"

#include "plugins/expresstools/StrokeDynamicDraws.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbLayerTableRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#if !defined(_WIN32)
#  include "afx/core/afxcanvas.h"
#  include "afx/core/afxdc.h"
#endif

namespace {

struct Vertex {
  KcGePoint2d at;
  double bulge;
};

class StrokeCommandsTest : public ExpressCommandFixture {
 protected:
  //! The control's pick box in drawing units (the view shows one unit a pixel).
  double PickBox() {
    int pixels = 0;
    Tarvo::GetCursorPickRect(m_control, pixels);
    return Tarvo::ViewLongToDocCoord(m_control, pixels);
  }
  std::vector<KcDbObjectId> Polylines() {
    std::vector<KcDbObjectId> out;
    for (const KcDbObjectId& id : expresstest::ModelEntities(Db())) {
      if (KcDbObjectPointer<KcDbPolyline>(id, KcDb::kForRead).openStatus() == Kcad::eOk) {
        out.push_back(id);
      }
    }
    return out;
  }
  std::vector<Vertex> Vertices(const KcDbObjectId& id, bool& closed, KcDbObjectId& layer) {
    std::vector<Vertex> out;
    KcDbObjectPointer<KcDbPolyline> polyline(id, KcDb::kForRead);
    closed = polyline->isClosed();
    layer = polyline->layerId();
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
      Vertex v{};
      polyline->getPointAt(i, v.at);
      polyline->getBulgeAt(i, v.bulge);
      out.push_back(v);
    }
    return out;
  }
  bool MarkupLayerShown() {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(Tarvo::getKvDimLayerId(&Db()), KcDb::kForRead);
    return layer.openStatus() == Kcad::eOk && !layer->isOff();
  }
};

// A pick starts the stroke, cursor positions more than a pick box apart follow (a move 10 from the
// start is kept when the box is below 10), the next pick ends it and is left out; Escape at the next
// stroke ends the command.
TEST_F(StrokeCommandsTest, APencilStrokeEndsOnTheMarkupLayerWithoutItsLastPoint) {
  const double step = PickBox();
  ASSERT_GT(step, 0.01);
  ASSERT_LT(step, 10.0);
  const double keptStep = step + 5.0, shortStep = step / 2.0;
  Tarvo::showKvDimLayer(false, &Db());
  EXPECT_TRUE(Run(u"KvET_Pencil", [&](KvScriptedInput& s) {
    s.ClickAt({50, 50})
        .MoveAt({60, 50})
        .MoveAt({60 + shortStep, 50})
        .MoveAt({60 + keptStep, 50})
        .MoveAt({60 + keptStep, 50 + keptStep})
        .ClickAt({200, 200})
        .Esc();
  }));
  const std::vector<KcDbObjectId> strokes = Polylines();
  ASSERT_EQ(strokes.size(), 1u);
  bool closed = true;
  KcDbObjectId layer;
  const std::vector<Vertex> v = Vertices(strokes[0], closed, layer);
  // The stroke begins where the starting pick left the cursor.
  const std::vector<KcGePoint2d> expected = {{50, 50}, {60, 50}, {60 + keptStep, 50}, {60 + keptStep, 50 + keptStep}};
  ASSERT_EQ(v.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(v[i].at.x, expected[i].x, 1.0) << i;
    EXPECT_NEAR(v[i].at.y, expected[i].y, 1.0) << i;
    EXPECT_EQ(v[i].bulge, 0.0);
  }
  EXPECT_FALSE(closed);
  EXPECT_EQ(layer, Tarvo::getKvDimLayerId(&Db()));
  EXPECT_TRUE(MarkupLayerShown());

  // A stroke cancelled midway adds nothing.
  EXPECT_TRUE(Run(u"KvET_Pencil", [](KvScriptedInput& s) { s.ClickAt({10, 10}).MoveAt({100, 100}).Esc(); }));
  EXPECT_EQ(Polylines().size(), 1u);
}

TEST_F(StrokeCommandsTest, CloudVerticesLieAnArcLengthApartWithTheBulgeOnEveryVertex) {
  const double arc = 5.0 * PickBox();
  ASSERT_GT(arc, 0.01);
  ASSERT_LT(arc, 60.0);
  EXPECT_TRUE(Run(u"_Revcloud", [&](KvScriptedInput& s) {
    s.Type(u"100,100")
        .MoveAt({100 + arc / 2, 100})
        .MoveAt({100 + arc + 3, 100})
        .MoveAt({100 + arc + 3, 100 + arc / 3})
        .MoveAt({100 + arc + 3, 100 + arc + 6})
        .ClickAt({100 + arc + 5, 100 + arc + 8});
  }));
  std::vector<KcDbObjectId> clouds = Polylines();
  ASSERT_EQ(clouds.size(), 1u);
  bool closed = true;
  KcDbObjectId layer;
  std::vector<Vertex> v = Vertices(clouds[0], closed, layer);
  const std::vector<KcGePoint2d> expected = {
      {100, 100}, {100 + arc + 3, 100}, {100 + arc + 3, 100 + arc + 6}, {100 + arc + 5, 100 + arc + 8}};
  ASSERT_EQ(v.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(v[i].at.x, expected[i].x, 1.0) << i;
    EXPECT_NEAR(v[i].at.y, expected[i].y, 1.0) << i;
    EXPECT_EQ(v[i].bulge, -0.9) << "every vertex, the last too";
    if (i > 0 && i + 1 < expected.size()) {
      EXPECT_GT(v[i].at.distanceTo(v[i - 1].at), arc) << i;
    }
  }
  EXPECT_FALSE(closed) << "no closing segment";
  EXPECT_EQ(layer, Tarvo::getKvDimLayerId(&Db()));
  EXPECT_TRUE(MarkupLayerShown());

  // Moves within the arc length before the pick: two vertices. A cancel adds nothing.
  EXPECT_TRUE(Run(u"_Revcloud", [&](KvScriptedInput& s) {
    s.ClickAt({10, 10}).MoveAt({10 + arc / 2, 10}).ClickAt({10 + arc / 2, 12});
  }));
  clouds = Polylines();
  ASSERT_EQ(clouds.size(), 2u);
  EXPECT_EQ(Vertices(clouds[1], closed, layer).size(), 2u);
  EXPECT_TRUE(Run(u"_Revcloud", [](KvScriptedInput& s) { s.Type(u"10,10").MoveAt({300, 200}).Esc(); }));
  EXPECT_TRUE(Run(u"_Revcloud", [](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_EQ(Polylines().size(), 2u);
}

// The signature's current colour by layer becomes index 7 and stays; its pen is the width truncated,
// one pixel for a negative CELWEIGHT, and never white on a white view.
TEST_F(StrokeCommandsTest, TheSignatureSetsItsColourAndPen) {
  KcCmColor byLayer;
  byLayer.setColorIndex(256);
  Db().setCecolor(byLayer);
  EXPECT_TRUE(Run(u"KvET_SignName", [](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_EQ(Db().cecolor().colorIndex(), 7);
  EXPECT_TRUE(Polylines().empty());

  using ExpressTools::CSignNameDynamicDraw;
  struct Case {
    double width;
    int pixels;
  };
  for (const Case c : {Case{-3.0, 0}, Case{0.0, 0}, Case{0.9, 0}, Case{2.7, 2}, Case{25.0, 25}}) {
    EXPECT_EQ(CSignNameDynamicDraw::PenPixels(c.width), c.pixels) << c.width;
  }
  const unsigned long background = Tarvo::GetViewColor(m_control);
  const unsigned long pen = CSignNameDynamicDraw::PenColour(m_control);
  EXPECT_FALSE(pen == background && (pen == 0xFFFFFFu || pen == 0u)) << std::hex << pen;
  EXPECT_EQ(ExpressTools::ContrastColour(m_control), background == 0xFFFFFFu ? 0u : 0xFFFFFFu);
}

}  // namespace

#if !defined(_WIN32)
namespace {

struct Segment {
  int x1, y1, x2, y2, penWidth;
};

//! The "line" primitives of a recording canvas.
std::vector<Segment> LinesOf(const KvRecordingCanvas& canvas) {
  std::vector<Segment> out;
  for (const std::string& op : canvas.Ops()) {
    Segment s{};
    int style = 0;
    if (std::sscanf(op.c_str(), "line %d,%d %d,%d pen=%d/%d", &s.x1, &s.y1, &s.x2, &s.y2, &style, &s.penWidth) == 6) {
      out.push_back(s);
    }
  }
  return out;
}

// Natively the view's device context draws on a recording canvas: the signature's pen for a negative
// CELWEIGHT is the one-pixel pen, and a cloud arc is sampled on its circle (centre and radius from the
// bulge, computed here) with about one chord per degree.
TEST_F(StrokeCommandsTest, TheDynamicDrawingsPaintTheirPenAndArcs) {
  KvRecordingCanvas canvas(400, 300);
  CDC dc(&canvas);
  for (const double width : {-2.5, 0.0, 3.7}) {
    canvas.Clear();
    ExpressTools::CSignNameDynamicDraw signature(m_control, width, KcGePoint3d(0, 0, 0));
    signature.points = {{10, 10, 0}, {50, 10, 0}, {50, 40, 0}};
    EXPECT_EQ(signature.Draw(&dc), 1);
    const std::vector<Segment> lines = LinesOf(canvas);
    ASSERT_EQ(lines.size(), 2u) << width;
    EXPECT_EQ(lines[0].penWidth, width < 1.0 ? 1 : 3) << width;  // a pen of width 0 is one pixel wide
  }

  canvas.Clear();
  ASSERT_NEAR(Tarvo::ViewLongToDocCoord(m_control, 100), 100.0, 0.5) << "one unit a pixel";
  ExpressTools::CArcDynamicDraw arc(m_control, KcGePoint3d(100, 100, 0), KcGePoint3d(200, 100, 0), -0.9);
  EXPECT_EQ(arc.Draw(&dc), 1);
  const std::vector<Segment> chords = LinesOf(canvas);
  const double included = 4.0 * std::atan(0.9);  // radians
  const double radius = 50.0 / std::sin(included / 2.0);
  const double sagitta = 50.0 * 0.9;
  // Clockwise from left to right: the arc bulges up, its centre lies below its top by the radius.
  const CPoint centre = Tarvo::DocToViewCoord(m_control, KcGePoint3d(150, 100 + sagitta - radius, 0));
  const double degrees = included * 180.0 / 3.14159265358979;
  EXPECT_GE(static_cast<double>(chords.size()), degrees * 0.5);
  EXPECT_LE(static_cast<double>(chords.size()), degrees * 2.0);
  const CPoint top = Tarvo::DocToViewCoord(m_control, KcGePoint3d(150, 100 + sagitta, 0));
  int highest = 10000;
  for (const Segment& s : chords) {
    EXPECT_NEAR(std::hypot(s.x2 - centre.x, s.y2 - centre.y), radius, 1.5);
    EXPECT_EQ(s.penWidth, 1);
    highest = std::min(highest, s.y2);
  }
  EXPECT_NEAR(highest, top.y, 1.5) << "the arc reaches the sagitta above the chord";
}

}  // namespace
#endif
