// The three sample entities: their records (through the plain and the custom-entity filer; a closed
// polyline comes back open, the suffix and the middle-point flags survive), what they draw, where a
// line text puts its text, the double line's side point, the grips, and the creators
// Showcase_MakeDoubleLine, Showcase_DrawRect and the command Showcase_TestRect.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "plugins/showcase/CMyDoubleLine.h"
#include "plugins/showcase/CMyLineTextShowcase.h"
#include "plugins/showcase/CTestRect.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class ShowcaseEntitiesTest : public ShowcaseFixture {};

// Builds a polyline from the x and y of the points, dropping z. `bulge0` reaches the first vertex
// alone, because numVerts() is 0 only before the first add. The object is allocated here and
// belongs to whoever receives the pointer.
KcDbPolyline* Polyline(std::initializer_list<KcGePoint3d> points, bool closed, double bulge0 = 0.0) {
  auto* polyline = new KcDbPolyline();
  for (const KcGePoint3d& p : points) {
    // numVerts() is the insertion index as well, so each vertex goes behind the last one and the
    // order of the list is kept.
    polyline->addVertexAt(polyline->numVerts(), KcGePoint2d(p.x, p.y), polyline->numVerts() == 0 ? bulge0 : 0.0);
  }
  polyline->setClosed(closed);
  return polyline;
}

//! Writes `source` with a filer of `type` and reads it into `copy`.
template <typename T>
void FileThrough(const T& source, T& copy, KcDb::FilerType type) {
  KcDbDwgFiler filer(type, KcDb::kKvEntityVersionCurrent);
  // A failed ASSERT leaves only this helper, not the calling test. The caller then goes on with an
  // unread or half-read copy, and its own checks fail as well.
  ASSERT_EQ(source.dwgOutFields(&filer), Kcad::eOk);
  // Writing leaves the filer behind the last item. The same filer is read next, so it has to go
  // back to the start first.
  filer.seek(0, 0);
  ASSERT_EQ(copy.dwgInFields(&filer), Kcad::eOk);
}

TEST_F(ShowcaseEntitiesTest, RecordsComeBackThroughBothFilers) {
  for (const KcDb::FilerType type : {KcDb::kCustomEntityFiler, KcDb::kCopyFiler}) {
    SCOPED_TRACE(type);
    CMyDoubleLine line;
    // The closed flag and the bulge of 0.5 are both set on purpose: one has to get lost on the way
    // through the record, the other has to survive it.
    line.setPolyline(Polyline({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, true, 0.5));
    line.setOffsetDistance(2.5);
    CMyDoubleLine lineBack;
    FileThrough(line, lineBack, type);
    // This has to be an ASSERT, since vertex 2 is read right below and needs three vertices to
    // exist.
    ASSERT_EQ(lineBack.polyline()->numVerts(), 3u);
    KcGePoint3d vertex;
    double bulge = 0.0;
    lineBack.polyline()->getPointAt(2, vertex);
    lineBack.polyline()->getBulgeAt(0, bulge);
    EXPECT_TRUE(kvtest::samePoint(vertex, {10, 5, 0}));
    EXPECT_EQ(bulge, 0.5);
    EXPECT_EQ(lineBack.offsetDistance(), 2.5);
    EXPECT_FALSE(lineBack.polyline()->isClosed()) << "the closed flag is not part of the record";

    CMyLineTextShowcase text(Db().textstyle(), {1, 2, 0}, {3, 4, 0});
    text.setLineSpacing(0.5);
    text.setLengthScale(2.0);
    text.setTextHeight(3.0);
    text.setLineWidth(0.25);
    text.setMidPoint2({2, 5, 0});
    text.setTextColorIndex(3);
    text.setSuffix(u"米 m");
    CMyLineTextShowcase textBack;
    // The source never gets a first middle point, but the target has one before reading.
    // hasMidPoint1() can therefore come back false only if reading overwrites the flag instead of
    // leaving it alone.
    textBack.setMidPoint1({9, 9, 9});  // flags are read, not kept
    FileThrough(text, textBack, type);
    EXPECT_TRUE(kvtest::samePoint(textBack.startPoint(), {1, 2, 0}));
    EXPECT_TRUE(kvtest::samePoint(textBack.endPoint(), {3, 4, 0}));
    EXPECT_EQ(textBack.textStyleId(), Db().textstyle());
    EXPECT_EQ(textBack.lineSpacing(), 0.5);
    EXPECT_EQ(textBack.lengthScale(), 2.0);
    EXPECT_EQ(textBack.textHeight(), 3.0);
    EXPECT_EQ(textBack.lineWidth(), 0.25);
    EXPECT_FALSE(textBack.hasMidPoint1());
    EXPECT_TRUE(textBack.hasMidPoint2());
    EXPECT_TRUE(kvtest::samePoint(textBack.midPoint2(), {2, 5, 0}));
    EXPECT_EQ(textBack.textColorIndex(), 3);
    EXPECT_EQ(textBack.suffix(), CString(u"米 m"));

    CTestRect rect;
    rect.setPoint1({1, 2, 3});
    rect.setPoint2({4, 5, 6});
    CTestRect rectBack;
    FileThrough(rect, rectBack, type);
    EXPECT_TRUE(kvtest::samePoint(rectBack.point1(), {1, 2, 3}));
    EXPECT_TRUE(kvtest::samePoint(rectBack.point2(), {4, 5, 6}));
  }
  // The custom-entity filer carries only the class's own items: version and two corners.
  CTestRect rect;
  // A point counts as one item and not as three reals, so 1 version + 2 corners = 3. A new field
  // in the record changes this count.
  KcDbDwgFiler own(KcDb::kCustomEntityFiler, KcDb::kKvEntityVersionCurrent);
  rect.dwgOutFields(&own);
  EXPECT_EQ(own.imp()->itemCount(), 3);
}

TEST_F(ShowcaseEntitiesTest, TheLengthTextSitsBesideTheSegmentBetweenTheMiddlePoints) {
  struct Case {
    const char* name;
    bool mid1;
    bool mid2;
    KcGePoint3d from, to;  // the segment the text is placed on
  };
  // The path runs start, m1, m2, end, leaving out the middle points that are not set. The text
  // belongs to the segment that begins at m1 (else start) and ends at m2 (else end).
  const KcGePoint3d start(0, 0, 0), end(30, 0, 0), m1(10, 10, 0), m2(20, 10, 0);
  for (const Case& c : {Case{"no middle points", false, false, start, end}, Case{"first only", true, false, m1, end},
                        Case{"second only", false, true, start, m2}, Case{"both", true, true, m1, m2}}) {
    SCOPED_TRACE(c.name);
    CMyLineTextShowcase line(KcDbObjectId(), start, end);
    line.setTextHeight(3.0);
    line.setLineSpacing(2.0);
    line.setLineWidth(1.0);
    if (c.mid1) {
      line.setMidPoint1(m1);
    }
    if (c.mid2) {
      line.setMidPoint2(m2);
    }
    // makeLengthText() hands out a new text that is not in the drawing, so the test has to delete
    // it.
    std::unique_ptr<KcDbText> text(line.makeLengthText());
    // The side of the segment that faces up, at spacing / 2 + height / 3 + width / 2 = 2.5 from its middle.
    KcGeVector3d along = (c.to - c.from).normal();
    // A quarter turn to the left of the direction. For the segment (0,0) to (30,0) the direction
    // is (1,0) and this gives (0,1).
    KcGeVector3d up(-along.y, along.x, 0.0);
    // A segment running toward -x would give a normal that points down. Negating it keeps the
    // expected text above the segment whichever way the segment was drawn.
    if (up.y < 0) {
      up = -up;
    }
    // With no middle points this is (15,0) + (0,1) * 2.5 = (15,2.5). With the first only, the
    // middle of (10,10) to (30,0) is (20,5) and the normal about (0.447,0.894), which gives about
    // (21.118,7.236).
    const KcGePoint3d expected = c.from + (c.to - c.from) * 0.5 + up * 2.5;
    EXPECT_TRUE(kvtest::samePoint(text->alignmentPoint(), expected, 1e-6));
    // The text's baseline is a quarter turn clockwise from the upward normal. For (10,10) to
    // (30,0) the normal stands at about 63.4 degrees, so the text is turned by about -26.6 degrees
    // and still reads from left to right.
    double rotation = std::atan2(up.y, up.x) - kPi / 2;
    EXPECT_NEAR(text->rotation(), rotation, 1e-8);
    EXPECT_EQ(text->horizontalMode(), KcDb::kTextCenter);
    EXPECT_EQ(text->verticalMode(), KcDb::kTextBottom);
    EXPECT_EQ(text->colorIndex(), 6);
    EXPECT_EQ(text->height(), 3.0);
  }
}

TEST_F(ShowcaseEntitiesTest, TheLengthIsThePathOverTheScaleAndTheSpacingChoosesTheOutline) {
  CMyLineTextShowcase line(KcDbObjectId(), {0, 0, 0}, {3, 4, 0});
  line.setSuffix(u"mm");
  std::unique_ptr<KcDbText> text(line.makeLengthText());
  // The ends (0,0) and (3,4) are sqrt(9 + 16) = 5 apart. The number has two decimals, then one
  // blank, then the suffix.
  EXPECT_EQ(CString(text->textStringConst()), CString(u"L=5.00 mm"));
  line.setSuffix(u"");
  text.reset(line.makeLengthText());
  EXPECT_EQ(CString(text->textStringConst()), CString(u"L=5.00 ")) << "the blank stays";
  line.setMidPoint1({3, 0, 0});
  line.setLengthScale(2.0);
  // The length follows the path through the middle point: 3 from (0,0) to (3,0) and 4 from there
  // to (3,4), then divided by the scale: 7 / 2 = 3.5. The straight distance would give 5 / 2 =
  // 2.5.
  EXPECT_DOUBLE_EQ(line.lineLength(), (3.0 + 4.0) / 2.0);

  const KcDbObjectId single = Add(new CMyLineTextShowcase(KcDbObjectId(), {0, 0, 0}, {10, 0, 0}));
  const KcDbObjectId outline = Add(new CMyLineTextShowcase(KcDbObjectId(), {0, 0, 0}, {10, 0, 0}));
  // The two spacings lie on either side of the switch: 0.0005 still draws a single line, 0.001
  // already draws the outline. Each temporary pointer ends with its statement, so neither entity
  // is still held for writing when it is drawn below.
  KcDbObjectPointer<CMyLineTextShowcase>(single, KcDb::kForWrite)->setLineSpacing(0.0005);
  KcDbObjectPointer<CMyLineTextShowcase>(outline, KcDb::kForWrite)->setLineSpacing(0.001);
  const std::vector<std::string> one = kvtest::textLines(kvtest::drawText(Db(), single), true);
  const std::vector<std::string> two = kvtest::textLines(kvtest::drawText(Db(), outline), true);
  // front() on an empty vector is undefined, so both lists are checked before their first lines
  // are read.
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  EXPECT_EQ(one.front(), "Line (0,0) (10,0)");
  // rfind with position 0 can match only at the very start, which makes this a test of the prefix.
  // The coordinates after it are not compared.
  EXPECT_EQ(two.front().rfind("Lines n=5", 0), 0u) << two.front();
}

TEST_F(ShowcaseEntitiesTest, GripsMoveTheEndsAndTheMiddleGripMovesBoth) {
  CMyLineTextShowcase line(KcDbObjectId(), {0, 0, 0}, {10, 0, 0});
  line.setMidPoint1({5, 5, 0});
  KcArray<KcGePoint3d> grips;
  KcArray<int> modes, ids;
  line.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 3);
  // Grip 2 is the middle of the straight line between the ends, (0,0) and (10,0). The middle point
  // at (5,5) has no influence on it and has no grip of its own, since there are three grips in
  // all.
  EXPECT_TRUE(kvtest::samePoint(grips[2], {5, 0, 0}));
  KcArray<int> middle;
  middle.append(2);
  // The second argument is an offset, not a target position. Moving grip 2 by (1,2) shifts both
  // ends by that much: (0,0) to (1,2) and (10,0) to (11,2).
  line.moveGripPointsAt(middle, {1, 2, 0});
  EXPECT_TRUE(kvtest::samePoint(line.startPoint(), {1, 2, 0}));
  EXPECT_TRUE(kvtest::samePoint(line.endPoint(), {11, 2, 0}));
  EXPECT_TRUE(kvtest::samePoint(line.midPoint1(), {5, 5, 0})) << "middle points stay";
  std::unique_ptr<KcDbGridPointData> data(line.getGripPointData(1));
  auto* grip = dynamic_cast<CMyLineTextShowcaseKcDbGridPointData*>(data.get());
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(grip->gripIndex(), 1);
  EXPECT_FALSE(grip->DragWhenXorDraw());
  KcArray<KcGePoint3d> snaps;
  // The middle snap uses the moved ends: halfway from (1,2) to (11,2) is (6,2). As with the grip,
  // the middle point at (5,5) is ignored.
  line.getOsnapPoints(KcDb::kOsModeMid, 0, {}, {}, KcGeMatrix3d(), snaps, ids);
  ASSERT_EQ(snaps.length(), 1);
  EXPECT_TRUE(kvtest::samePoint(snaps[0], {6, 2, 0}));
}

TEST_F(ShowcaseEntitiesTest, TheDoubleLineOffsetsTowardItsSidePoint) {
  CMyDoubleLine horizontal;
  horizontal.setPolyline(Polyline({{0, 0, 0}, {10, 0, 0}}, false));
  horizontal.setOffsetDistance(2.0);
  KcGePoint3d side;
  // A horizontal start is a case of its own: the side point lies 2 units from the first vertex
  // along +x, on the line itself and not beside it. The quarter-turn rule checked below would give
  // (0,-2) here.
  ASSERT_TRUE(horizontal.sidePoint(side));
  EXPECT_TRUE(kvtest::samePoint(side, {2, 0, 0})) << "a horizontal start: along +x";
  CMyDoubleLine rising;
  rising.setPolyline(Polyline({{0, 0, 0}, {10, 10, 0}}, false));
  rising.setOffsetDistance(2.0);
  ASSERT_TRUE(rising.sidePoint(side));
  // The start runs along (10,10), which is (0.707,0.707) as a unit vector. Turned clockwise it is
  // (0.707,-0.707), and times the distance of 2 it gives (sqrt 2, -sqrt 2).
  const double r = std::sqrt(2.0);
  EXPECT_TRUE(kvtest::samePoint(side, {r, -r, 0}, 1e-12)) << "a quarter turn clockwise from the start";
  KcArray<void*> pieces;
  // The pieces are new objects that the caller has to delete. Piece 0 is the copy of the polyline
  // and piece 1 the offset line, whose two ends are both shifted by (r, -r).
  ASSERT_EQ(rising.explode(pieces), Kcad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  KcGePoint3d from, to;
  static_cast<KcDbCurve*>(pieces[1])->getStartPoint(from);
  static_cast<KcDbCurve*>(pieces[1])->getEndPoint(to);
  EXPECT_TRUE(kvtest::samePoint(from, {r, -r, 0}, 1e-9));
  EXPECT_TRUE(kvtest::samePoint(to, {10 + r, 10 - r, 0}, 1e-9));
  for (int i = 0; i < pieces.length(); ++i) {
    // The array holds void pointers, and deleting through void* is undefined. The cast back to the
    // entity type has to come first.
    delete static_cast<KcDbEntity*>(pieces[i]);
  }
  // A single vertex has no segment and so no direction to offset along. explode() still succeeds,
  // with one piece instead of two.
  CMyDoubleLine lone;
  lone.setPolyline(Polyline({{3, 3, 0}}, false));
  KcArray<void*> alone;
  ASSERT_EQ(lone.explode(alone), Kcad::eOk);
  EXPECT_EQ(alone.length(), 1) << "one vertex: the copy alone";
  delete static_cast<KcDbEntity*>(alone[0]);
}

TEST_F(ShowcaseEntitiesTest, TheTestRectangleExplodesToAWideSquareAndTwoDimensions) {
  EXPECT_TRUE(Run(u"Showcase_TestRect", [](KvScriptedInput&) {})) << "it asks for nothing";
  // The command returns no id, so the rectangle is looked up by its class.
  const std::vector<KcDbObjectId> rects = EntitiesOf<CTestRect>();
  ASSERT_EQ(rects.size(), 1u);
  KcDbObjectPointer<CTestRect> rect(rects[0], KcDb::kForRead);
  KcArray<void*> pieces;
  ASSERT_EQ(rect->explode(pieces), Kcad::eOk);
  // The order of the pieces is part of what is tested: the square, the dimension on the left, the
  // dimension below. The casts further down rely on these positions.
  ASSERT_EQ(pieces.length(), 3);
  auto* square = KcDbPolyline::cast(static_cast<KcRxObject*>(pieces[0]));
  ASSERT_NE(square, nullptr);
  EXPECT_TRUE(square->isClosed());
  double width = 0.0;
  square->getConstantWidth(width);
  EXPECT_EQ(width, 2.0);
  // The corners are compared index by index, so the direction counts too: up from (100,100),
  // across, and down again.
  const KcGePoint3d corners[] = {{100, 100, 0}, {100, 300, 0}, {300, 300, 0}, {300, 100, 0}};
  ASSERT_EQ(square->numVerts(), 4u);
  for (unsigned int i = 0; i < 4; ++i) {
    KcGePoint3d p;
    square->getPointAt(i, p);
    EXPECT_TRUE(kvtest::samePoint(p, corners[i])) << i;
  }
  auto* left = KcDbAlignedDimension::cast(static_cast<KcRxObject*>(pieces[1]));
  auto* below = KcDbAlignedDimension::cast(static_cast<KcRxObject*>(pieces[2]));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(below, nullptr);
  // The dimension line passes beside the middle of its side: the left side runs from y 100 to 300,
  // so y = 200 and x = 100 - 12 = 88. For the lower side the two values change places.
  EXPECT_TRUE(kvtest::samePoint(left->dimLinePoint(), {88, 200, 0})) << "12 units left of x = 100";
  EXPECT_TRUE(kvtest::samePoint(below->dimLinePoint(), {200, 88, 0})) << "12 units below y = 100";
  EXPECT_EQ(left->dimscale(), 20.0);
  EXPECT_EQ(below->dimtxt(), 0.3);
  for (int i = 0; i < pieces.length(); ++i) {
    delete static_cast<KcDbEntity*>(pieces[i]);
  }
}

TEST_F(ShowcaseEntitiesTest, CreatorsMakeDoubleLinesAndRectangles) {
  const KcDbObjectId source = Add(Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true));
  KvResbuf arguments;
  AddId(arguments, source);
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_MakeDoubleLine", arguments, result));
  ASSERT_EQ(result.GetCount(), 1);
  {
    KcDbObjectPointer<CMyDoubleLine> line(ResultId(result, 0), KcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Kcad::eOk);
    EXPECT_EQ(line->offsetDistance(), 1.0) << "missing: 1.0";
    EXPECT_EQ(line->polyline()->numVerts(), 3u);
  }
  EXPECT_EQ(KcDbObjectPointer<KcDbPolyline>(source, KcDb::kForRead)->numVerts(), 3u) << "the source stays";

  KvResbuf withDistance;
  AddId(withDistance, source);
  withDistance.AddDouble(4.5);
  KvResbuf second;
  ASSERT_TRUE(Call(u"Showcase_MakeDoubleLine", withDistance, second));
  EXPECT_EQ(KcDbObjectPointer<CMyDoubleLine>(ResultId(second, 0), KcDb::kForRead)->offsetDistance(), 4.5);

  // A missing item, a null id, an object that is no polyline: false, nothing added.
  const KcDbObjectId line = Add(new KcDbLine({0, 0, 0}, {1, 1, 0}));
  // Counted after the plain line was added, so that line belongs to the expected number.
  const std::size_t before = Entities().size();
  // The first round passes an empty argument list, the second a list whose only item is the id 0.
  for (const bool withNullId : {false, true}) {
    KvResbuf bad;
    if (withNullId) {
      bad.AddLong(0);
    }
    KvResbuf none;
    EXPECT_FALSE(Call(u"Showcase_MakeDoubleLine", bad, none));
    EXPECT_EQ(none.GetCount(), 0);
  }
  KvResbuf notPolyline;
  AddId(notPolyline, line);
  KvResbuf none;
  EXPECT_FALSE(Call(u"Showcase_MakeDoubleLine", notPolyline, none));
  EXPECT_EQ(Entities().size(), before);

  KvResbuf corners;
  // One corner only, so the second has to come from the default.
  corners.AddPoint({1, 2, 0});
  KvResbuf rectResult;
  ASSERT_TRUE(Call(u"Showcase_DrawRect", corners, rectResult));
  KcDbObjectPointer<CTestRect> rect(ResultId(rectResult, 0), KcDb::kForRead);
  ASSERT_EQ(rect.openStatus(), Kcad::eOk);
  EXPECT_TRUE(kvtest::samePoint(rect->point1(), {1, 2, 0}));
  EXPECT_TRUE(kvtest::samePoint(rect->point2(), {0, 0, 0})) << "missing: the origin";
}

TEST_F(ShowcaseEntitiesTest, MistypedOrForeignItemsAreRefusedAndNothingIsWritten) {
  const KcDbObjectId line = Add(new KcDbLine({0, 0, 0}, {1, 1, 0}));
  // The lambda runs at once and leaves the id of a rectangle made by the plug-in itself. It serves
  // below as a sample entity of the wrong class.
  const KcDbObjectId rect = [this] {
    KvResbuf corners;
    corners.AddPoint({0, 0, 0});
    corners.AddPoint({1, 1, 0});
    KvResbuf result;
    Call(u"Showcase_DrawRect", corners, result);
    return ResultId(result, 0);
  }();
  struct Case {
    const char* name;
    const XCHAR* function;
    // Fills the argument list when the case runs, not when the table is built. The lambdas hold
    // `line` and `rect` by reference, so both have to outlive the loop.
    std::function<void(KvResbuf&)> items;
  };
  // The cases fail in one of two ways: an item has the wrong type, or an id names an entity of the
  // wrong class. Texts such as "12" and "1" look like numbers on purpose, to show that text is not
  // converted.
  const std::vector<Case> cases = {
      {"double line from a text item", u"Showcase_MakeDoubleLine", [](KvResbuf& a) { a.AddString(u"12"); }},
      {"double line from a real", u"Showcase_MakeDoubleLine", [](KvResbuf& a) { a.AddDouble(12.0); }},
      {"double line from a rectangle", u"Showcase_MakeDoubleLine", [&](KvResbuf& a) { AddId(a, rect); }},
      {"length of a line", u"Showcase_GetLineTextLen", [&](KvResbuf& a) { AddId(a, line); }},
      {"length from a text item", u"Showcase_GetLineTextLen", [](KvResbuf& a) { a.AddString(u"1"); }},
      {"suffix of a line", u"Showcase_SetLineTextSuffix",
       [&](KvResbuf& a) {
         AddId(a, line);
         a.AddString(u"x");
       }},
      {"suffix as a number", u"Showcase_SetLineTextSuffix",
       [&](KvResbuf& a) {
         AddId(a, rect);
         a.AddDouble(1.0);
       }},
      {"colour of a rectangle", u"Showcase_ModifyLineTextColor",
       [&](KvResbuf& a) {
         // This function takes the colour first and the entities after it, the reverse of the
         // suffix function, where the id comes first.
         a.AddLong(3);
         AddId(a, rect);
       }},
      {"width of a line", u"Showcase_ModifyLineWidth2",
       [&](KvResbuf& a) {
         a.AddLong(3);
         AddId(a, line);
       }},
      {"scale as a text item", u"Showcase_SetAllLineTextScale", [](KvResbuf& a) { a.AddString(u"2"); }},
      {"ends of a rectangle", u"Showcase_ExtendLineToBlock", [&](KvResbuf& a) { AddId(a, rect); }},
      {"line text from text items", u"Showcase_DrawLineText",
       [](KvResbuf& a) {
         for (int i = 0; i < 5; ++i) {
           a.AddString(u"1");
         }
       }},
  };
  const std::size_t before = Entities().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvResbuf arguments;
    c.items(arguments);
    // A new result for each case, so a count of 0 speaks for this call alone.
    KvResbuf result;
    EXPECT_FALSE(Call(c.function, arguments, result));
    EXPECT_EQ(result.GetCount(), 0);
  }
  // Checked once after the loop: a case that added an entity fails here, without its name in the
  // message.
  EXPECT_EQ(Entities().size(), before);
}

}  // namespace
