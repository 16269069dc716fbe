// Multiline styles and multilines: style elements and records, vertex parameters and their
// ownership, records with large counts, and the lines a three-line style gives.
#include "drawing/complex/KcDbMline.h"
#include "drawing/complex/KcDbMlineImp.h"
#include "drawing/complex/KcDbMlineStyle.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbSolid.h"

#include "MarkupTestKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

// Most of these tests register a style in the drawing, hang a multiline on it, append that to
// model space and look at the pieces explode returns. Positions are checked against the path with
// separate plane geometry, so the expected values do not come from the multiline code. The
// remaining tests work on styles and multilines outside a drawing, for records and list ownership,
// or give a multiline a proxy that holds its graphics. Objects are opened in short scopes, because
// a later step often opens the same object again in another mode.
class MlineTest : public kvtest::MarkupTest {
 protected:
  //! A style in the drawing's multiline style dictionary with elements at the given offsets.
  KcDbObjectId addStyle(const std::vector<double>& offsets, bool caps = false,
                        const std::function<void(KcDbMlineStyle*)>& more = {}) {
    KcDbDictionary* named = nullptr;
    EXPECT_EQ(m_db.getNamedObjectsDictionary(named, KcDb::kForRead), Kcad::eOk);
    KcDbObjectId dictionaryId;
    EXPECT_EQ(named->getAt(KcDbDatabaseImp::kMLStyleDictionaryName, dictionaryId), Kcad::eOk);
    // The named objects dictionary was needed for one lookup and is closed by hand, since a raw
    // pointer does not close what it opened. The style dictionary below sits in an object pointer
    // that closes it on return.
    named->close();
    KcDbObjectPointer<KcDbDictionary> styles(dictionaryId, KcDb::kForWrite);
    EXPECT_EQ(styles.openStatus(), Kcad::eOk);
    auto* style = new KcDbMlineStyle;
    // Each style under a name of its own, so that a test may add several.
    std::u16string name = u"STYLE";
    // The counter goes up first, so a test's styles are STYLE1, STYLE2 and so on. Widening char by
    // char is enough because to_string gives plain digits here. A repeated name would make setAt
    // work on an entry that already exists.
    for (const char ch : std::to_string(++m_styles)) name += static_cast<char16_t>(ch);
    style->setName(name.c_str());
    for (double offset : offsets) {
      int index = -1;
      KcCmColor colour;
      // The element count is read before the element is added, so colours run 1, 2, 3 in the order
      // of the offsets. The explode test uses this to tell which element a line came from.
      colour.setColorIndex(static_cast<std::uint16_t>(style->numElements() + 1));
      style->addElement(index, offset, colour, KcDbObjectId());
    }
    style->setStartSquareCap(caps);
    style->setEndSquareCap(caps);
    // The hook runs after the square caps are set, so it can override them, and before the style
    // enters the dictionary, so the entry is complete from the start.
    if (more) more(style);
    KcDbObjectId id;
    EXPECT_EQ(styles->setAt(name.c_str(), style, id), Kcad::eOk);
    // The style stays open after setAt, and a multiline could not open it through its id while it
    // is open here for write.
    style->close();
    return id;
  }

  // Makes a list on the heap, because KcMLSegment holds pointers. Whoever ends up owning the
  // segment deletes it: the multiline after setParametersAt, the test itself after
  // setParametersAtEx.
  static KcArray<double>* list(std::initializer_list<double> values) {
    auto* l = new KcArray<double>();
    for (double v : values) l->append(v);
    return l;
  }

  // The test framework builds a new fixture for each test, so the count restarts together with an
  // empty drawing.
  int m_styles = 0;
};

TEST_F(MlineTest, StyleElementsAndRecord) {
  KcDbMlineStyle style;
  EXPECT_EQ(style.numElements(), 0);
  EXPECT_FALSE(style.showMiters() || style.filled() || style.startRoundCap());
  KcCmColor red, blue;
  red.setColorIndex(1);
  blue.setRGB(0, 0, 255);
  int index = -1;
  for (double offset : {0.5, 0.0, -0.5}) {
    // Offset 0.5 gets red; 0.0 and -0.5 get blue, as the condition is strictly greater than zero.
    // The elements thus mix an indexed colour with an RGB one, and both kinds go through the
    // record below.
    ASSERT_EQ(style.addElement(index, offset, offset > 0 ? red : blue, KcDbObjectId()), Kcad::eOk);
  }
  // A fourth element shows that index returns the zero-based place of the new one, 3. With four
  // elements, index 4 is the first invalid one; once the fourth is removed, index 3 becomes
  // invalid too, and three elements are left for the record.
  ASSERT_EQ(style.addElement(index, 9.0, red, KcDbObjectId()), Kcad::eOk);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(style.removeElementAt(4), Kcad::eInvalidInput);
  EXPECT_EQ(style.removeElementAt(3), Kcad::eOk);
  EXPECT_EQ(style.setElement(3, 1, red, KcDbObjectId()), Kcad::eInvalidInput);
  style.setName(u"Road");
  style.setDescription(u"two kerbs and a middle line");
  style.setEndRoundCap(true);
  style.setFilled(true);
  style.setFillColor(blue);
  style.setStartAngle(1.25);
  style.setEndAngle(2.5);

  // Each filer type gets a fresh copy, so no value can survive from the previous pass. Doubles are
  // compared exactly because writing and reading involve no arithmetic.
  for (KcDb::FilerType type : {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler}) {
    KcDbMlineStyle copy;
    roundTrip(style, copy, type);
    EXPECT_EQ(copy.name(), CString(u"Road"));
    EXPECT_EQ(copy.description(), style.description());
    EXPECT_TRUE(copy.endRoundCap());
    EXPECT_FALSE(copy.startRoundCap());
    EXPECT_TRUE(copy.filled());
    EXPECT_EQ(copy.fillColor().blue(), 255);
    EXPECT_EQ(copy.startAngle(), 1.25);
    EXPECT_EQ(copy.endAngle(), 2.5);
    ASSERT_EQ(copy.numElements(), 3);
    for (int i = 0; i < 3; ++i) {
      double a = 0, b = 0;
      KcCmColor ca, cb;
      KcDbObjectId la, lb;
      style.getElementAt(i, a, ca, la);
      copy.getElementAt(i, b, cb, lb);
      EXPECT_EQ(a, b);
      EXPECT_EQ(ca.colorIndex(), cb.colorIndex());
    }
  }

  // A record without the description keeps the one the style has.
  KcDbMlineStyle kept;
  kept.setDescription(u"old");
  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  // The qualified call skips the style's own override and writes just the base object's part. The
  // filer then stands where the style's first field, the description, would begin.
  style.KcDbObject::dwgOutFields(&filer);
  filer.writeInt32(7);  // in place of the description
  filer.seek(0, 0);
  // The reader meets an integer where it wants a string. It must still report success and leave
  // the old description alone.
  ASSERT_EQ(kept.dwgInFields(&filer), Kcad::eOk);
  EXPECT_EQ(kept.description(), CString(u"old"));
}

TEST_F(MlineTest, VertexParametersAreOwnedOnce) {
  KcDbMline mline;
  EXPECT_EQ(mline.justification(), KcMline::kBottom);
  EXPECT_EQ(mline.scale(), 1.0);
  // Asking an empty multiline for a vertex gives the origin instead of failing. getParametersAt is
  // stricter: with three vertices the valid indices are 0 to 2, and 3 is refused.
  EXPECT_EQ(mline.vertexAt(0), KcGePoint3d(0, 0, 0));
  for (int i = 0; i < 3; ++i) {
    mline.appendSeg(KcGePoint3d(i, 2 * i, 0));
  }
  EXPECT_EQ(mline.numVertices(), 3);
  EXPECT_EQ(mline.vertexAt(2), KcGePoint3d(2, 4, 0));
  KcArray<KcMLSegment> entries;
  EXPECT_EQ(mline.getParametersAt(3, entries), Kcad::eInvalidInput);

  KcMLSegment one{list({1, 2}), list({3})};
  KcArray<KcMLSegment> given;
  given.append(one);
  // This call appends copies. Two calls with the same entry leave two entries at vertex 1, and the
  // lists in one still belong to the test, which deletes them right after. Reading 2.0 from the
  // second entry afterwards shows that the multiline does not point at the freed lists.
  ASSERT_EQ(mline.GetMlineImp()->setParametersAtEx(1, given), Kcad::eOk);
  ASSERT_EQ(mline.GetMlineImp()->setParametersAtEx(1, given), Kcad::eOk);
  delete one.params;
  delete one.fillParams;
  // The lists that come back remain the multiline's own, so the test does not delete them. They
  // stay usable until the parameters of that vertex are replaced.
  ASSERT_EQ(mline.getParametersAt(1, entries), Kcad::eOk);
  ASSERT_EQ(entries.length(), 2);
  EXPECT_EQ((*entries[1].params)[1], 2.0);

  // Handing the same entries back, or new ones, neither frees twice nor leaks (the sanitizers watch).
  ASSERT_EQ(mline.setParametersAt(1, entries), Kcad::eOk);
  KcArray<KcMLSegment> fresh;
  fresh.append({list({9}), list({})});
  // Setting replaces where the Ex call appends: two entries become one. The multiline takes over
  // the fresh lists, so the test must not delete them.
  ASSERT_EQ(mline.setParametersAt(1, fresh), Kcad::eOk);
  // The pointers held in entries belonged to the parameters just replaced, so they are fetched
  // again before anything is read through them.
  ASSERT_EQ(mline.getParametersAt(1, entries), Kcad::eOk);
  ASSERT_EQ(entries.length(), 1);
  EXPECT_EQ((*entries[0].params)[0], 9.0);

  // Both objects free their lists at the end of the test, so a copy that shared the pointers would
  // free them twice.
  KcDbMlineImp copy(*mline.GetMlineImp());
  EXPECT_EQ(copy.m_vertices.size(), 3u);
  const KcArray<KcMLSegment>* own = nullptr;
  ASSERT_EQ(copy.getParametersAt(1, own), Kcad::eOk);
  EXPECT_NE((*own)[0].params, entries[0].params) << "a copy owns its own lists";
}

TEST_F(MlineTest, RecordsKeepVerticesParametersAndLargeCounts) {
  KcDbMline mline;
  mline.setJustification(KcMline::kTop);
  mline.setScale(2.5);
  mline.setClosedMline(true);
  mline.setSupressEndCaps(true);
  mline.setColorIndex(4);
  // More vertices than a 16-bit count holds.
  constexpr int kVertices = 70000;
  // A count cut to 16 bits would turn 70000 into 70000 - 65536 = 4464, which the vertex count
  // check would catch.
  for (int i = 0; i < kVertices; ++i) {
    mline.appendSeg(KcGePoint3d(i, -i, 0.5));
  }
  KcArray<KcMLSegment> entries;
  entries.append({list({0.25, 0.75}), list({1, 2, 3})});
  entries.append({list({}), list({4})});
  // The parameters sit on the last vertex, so the reader finds them only if it has stepped
  // correctly through the 69999 empty vertices before it. An empty list beside a filled one checks
  // that zero lengths are recorded as well.
  ASSERT_EQ(mline.setParametersAt(kVertices - 1, entries), Kcad::eOk);

  for (KcDb::FilerType type : {KcDb::kFileFiler, KcDb::kCopyFiler, KcDb::kUndoFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    KcDbMline copy;
    copy.appendSeg(KcGePoint3d(5, 5, 5));  // replaced by the record
    roundTrip(mline, copy, type);
    EXPECT_EQ(copy.justification(), KcMline::kTop);
    EXPECT_EQ(copy.scale(), 2.5);
    EXPECT_TRUE(copy.closedMline());
    EXPECT_FALSE(copy.supressStartCaps());
    EXPECT_TRUE(copy.supressEndCaps());
    EXPECT_EQ(copy.colorIndex(), 4);
    ASSERT_EQ(copy.numVertices(), kVertices);
    EXPECT_EQ(copy.vertexAt(kVertices - 1), KcGePoint3d(kVertices - 1, 1 - kVertices, 0.5));
    KcArray<KcMLSegment> read;
    ASSERT_EQ(copy.getParametersAt(kVertices - 1, read), Kcad::eOk);
    ASSERT_EQ(read.length(), 2);
    EXPECT_EQ(read[0].params->length(), 2);
    EXPECT_EQ((*read[0].params)[1], 0.75);
    EXPECT_EQ(read[0].fillParams->length(), 3);
    EXPECT_EQ(read[1].params->length(), 0);
    EXPECT_EQ((*read[1].fillParams)[0], 4.0);
    // The array still holds the two entries of the last vertex, so a length of 0 also shows that
    // getParametersAt clears what it is given.
    ASSERT_EQ(copy.getParametersAt(0, read), Kcad::eOk);
    EXPECT_EQ(read.length(), 0);
  }
}

//! The distance from p to the infinite line through a and b, signed positive to the left.
double leftDistance(const KcGePoint3d& p, const KcGePoint3d& a, const KcGePoint3d& b) {
  // The cross product of the direction a to b with a to p, divided by the length of ab. For a =
  // (0, 0), b = (10, 0) and p = (3, 1) it is (10 * 1 - 0 * 3) / 10 = 1, to the left. Z is ignored,
  // and a and b must differ or the division is by zero.
  const double dx = b.x - a.x, dy = b.y - a.y;
  return (dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

TEST_F(MlineTest, AThreeLineStyleExplodesIntoParallelMitredLines) {
  const KcDbObjectId style = addStyle({0.5, 0.0, -0.5}, true);
  struct Case {
    const char* name;
    std::int8_t justification;
    double shift;  //!< added to every offset
  };
  // The shift puts one outermost element on the path. At scale 2 the three elements lie at 1, 0,
  // -1 for zero, at 0, -1, -2 for top and at 2, 1, 0 for bottom.
  const Case cases[] = {{"zero", KcMline::kZero, 0.0}, {"top", KcMline::kTop, -0.5}, {"bottom", KcMline::kBottom, 0.5}};
  const KcGePoint3d path[3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* mline = new KcDbMline;
    mline->setStyle(style);
    mline->setScale(2.0);
    mline->setJustification(static_cast<char>(c.justification));
    for (const KcGePoint3d& p : path) {
      mline->appendSeg(p);
    }
    const KcDbObjectId id = append(mline);
    KcDbObjectPointer<KcDbMline> open(id, KcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    KcArray<void*> pieces;
    ASSERT_EQ(open->explode(pieces), Kcad::eOk);
    // Three elements of two segments, then the start and the end cap.
    ASSERT_EQ(pieces.length(), 8);
    const double offsets[3] = {0.5, 0.0, -0.5};
    for (int e = 0; e < 3; ++e) {
      const double d = 2.0 * (offsets[e] + c.shift);
      for (int s = 0; s < 2; ++s) {
        // Pieces come element by element, and within an element segment by segment: element 1 has
        // pieces 2 and 3, and the caps follow at 6 and 7.
        auto* line = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[e * 2 + s]));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->colorIndex(), e + 1);
        // Both ends lie at the element's distance to the left of the path's segment.
        EXPECT_NEAR(leftDistance(line->startPoint(), path[s], path[s + 1]), d, 1e-12);
        EXPECT_NEAR(leftDistance(line->endPoint(), path[s], path[s + 1]), d, 1e-12);
      }
      // The mitre: the two lines of one element meet at the corner.
      auto* first = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[e * 2]));
      auto* second = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[e * 2 + 1]));
      EXPECT_TRUE(first->endPoint().isEqualTo(second->startPoint(), KcGeTol()));
      // The path turns left from +x to +y, so the offset lines are y = d and x = 10 - d. For d = 1
      // they cross at (9, 1), inside the turn; for d = -1 at (11, -1), outside it.
      EXPECT_TRUE(first->endPoint().isEqualTo(KcGePoint3d(10 - d, d, 0), KcGeTol()));
    }
    auto* cap = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[6]));
    ASSERT_NE(cap, nullptr);
    // The cap spans the outermost offsets, 0.5 to -0.5, times the scale: 1 * 2 = 2. The shift
    // moves both ends alike, so the length is the same for each justification.
    EXPECT_NEAR(cap->startPoint().distanceTo(cap->endPoint()), 2.0, 1e-12);
    // The caller owns the exploded pieces and has to delete them.
    freeAll(pieces);

    KcDbExtents box;
    ASSERT_EQ(open->getGeomExtents(box), Kcad::eOk);
    // The rightmost line is the element at -0.5 along the second segment. Its x is 11 for zero, 12
    // for top and 10 for bottom.
    EXPECT_NEAR(box.maxPoint().x, 10 - 2.0 * (-0.5 + c.shift), 1e-12);
    EXPECT_EQ(draw(id).size(), 8u);
  }
}

//! Distance from p to the polyline through `path` (independent of the multiline's own geometry).
double distanceToPath(const KcGePoint3d& p, const std::vector<KcGePoint3d>& path) {
  // Projects p on each segment and clamps the parameter to 0..1, so a point past an end is
  // measured to the end vertex. For p = (-1, 0) and a segment from (0, 0) to (10, 0), t = -0.1
  // becomes 0 and the distance is 1. This is what makes a half circle round the tip have one
  // constant distance. Neighbouring vertices must differ, or the division is by zero.
  double best = 1e300;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const KcGePoint3d& a = path[i];
    const KcGePoint3d& b = path[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
  }
  return best;
}

TEST_F(MlineTest, RoundCapsAndInnerArcsAreHalfCirclesBeyondTheEnds) {
  // Four elements at ±1 and ±0.5 about the path: the round cap joins ±1, the inner arc ±0.5.
  const KcDbObjectId style = addStyle({1.0, 0.5, -0.5, -1.0}, false, [](KcDbMlineStyle* s) {
    s->setStartRoundCap(true);
    s->setStartInnerArcs(true);
    s->setEndRoundCap(true);
    s->setEndInnerArcs(true);
  });
  // The first path is square to the axes and turns left once. The second runs obliquely and turns
  // first right, then left, so a cap that is correct for axis-parallel ends alone would fail.
  const std::vector<std::vector<KcGePoint3d>> paths = {
      {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
      {{3, 7, 0}, {-4, 2, 0}, {-9, 8, 0}, {-12, -5, 0}},
  };
  // A negative scale swaps the sides of the elements. The caps must still bulge outward, and their
  // radius takes the absolute value: 2 and 1 at scale -2.
  for (const double scale : {1.0, -2.0}) {
    for (const auto& path : paths) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", " << path.size() << " vertices");
      auto* mline = new KcDbMline;
      mline->setStyle(style);
      mline->setJustification(KcMline::kZero);
      mline->setScale(scale);
      for (const KcGePoint3d& p : path) mline->appendSeg(p);
      const KcDbObjectId id = append(mline);
      KcDbObjectPointer<KcDbMline> open(id, KcDb::kForRead);
      KcArray<void*> pieces;
      ASSERT_EQ(open->explode(pieces), Kcad::eOk);
      const int segments = static_cast<int>(path.size()) - 1;
      // Four lines a segment plus four arcs: 12 pieces for the path of three vertices, 16 for the
      // one of four.
      ASSERT_EQ(pieces.length(), 4 * segments + 4);
      // Start: round cap, inner arc; end: round cap, inner arc.
      const double radii[4] = {1.0, 0.5, 1.0, 0.5};
      for (int k = 0; k < 4; ++k) {
        auto* arc = KcDbArc::cast(static_cast<KcDbEntity*>(pieces[4 * segments + k]));
        ASSERT_NE(arc, nullptr) << k;
        const double r = radii[k] * std::fabs(scale);
        const bool atStart = k < 2;
        const KcGePoint3d& tip = atStart ? path.front() : path.back();
        const KcGePoint3d& next = atStart ? path[1] : path[path.size() - 2];
        // Points from the tip back along the path. A sample whose offset from the tip has no
        // positive part in this direction lies beyond the end; the arc's own ends give zero, hence
        // the small tolerance.
        const KcGeVector3d inward = (next - tip).normal();
        EXPECT_NEAR(arc->radius(), r, 1e-12);
        EXPECT_TRUE(arc->center().isEqualTo(tip, KcGeTol()));
        // Dense samples: every point is the half circle's distance from the path and lies beyond
        // the end (the cap bulges outward, not back over the lines).
        double end = 0.0, startParam = 0.0;
        arc->getStartParam(startParam);
        arc->getEndParam(end);
        for (int i = 0; i <= 400; ++i) {
          KcGePoint3d p;
          ASSERT_EQ(arc->getPointAtParam(startParam + (end - startParam) * i / 400.0, p), Kcad::eOk);
          EXPECT_NEAR(distanceToPath(p, path), r, 1e-9) << i;
          EXPECT_LE((p - tip).dotProduct(inward), 1e-9) << i;
        }
        // The ends meet the lines of the paired elements.
        KcGePoint3d a, b;
        arc->getStartPoint(a);
        arc->getEndPoint(b);
        // Each end of the arc must touch one line, so two lines in all. The loop goes over all the
        // element lines, but just those of the first or last segment reach this end of the path.
        int met = 0;
        for (int e = 0; e < 4 * segments; ++e) {
          auto* line = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[e]));
          const KcGePoint3d q = atStart ? line->startPoint() : line->endPoint();
          met += q.isEqualTo(a, KcGeTol()) || q.isEqualTo(b, KcGeTol()) ? 1 : 0;
        }
        EXPECT_EQ(met, 2);
      }
      freeAll(pieces);
    }
  }
}

TEST_F(MlineTest, CapsFollowTheStyleAndTheMultilinesFlags) {
  struct Case {
    const char* name;
    std::vector<double> offsets;
    bool round, inner, closed, suppressStart;
    int arcs;
    bool miters = false;
    int miterLines = 0;
  };
  // Arcs are counted over both ends. Six elements pair up as 3/-3 for the round cap and 2/-2 and
  // 1/-1 for the inner arcs: three an end, six in all. With three elements the middle one has no
  // partner, so no inner arc appears. Suppressing the start drops its round cap and inner arc and
  // leaves the two at the end.
  const Case cases[] = {
      {"round only", {1, 0, -1}, true, false, false, false, 2},
      {"three elements have no inner pair", {1, 0, -1}, false, true, false, false, 0},
      {"six elements: two inner pairs a side", {3, 2, 1, -1, -2, -3}, true, true, false, false, 6},
      {"closed: no caps", {1, 0.5, -0.5, -1}, true, true, true, false, 0},
      {"start suppressed", {1, 0.5, -0.5, -1}, true, true, false, true, 2},
      {"one element: nothing to join", {0.5}, true, true, false, false, 0, true, 0},
      {"miters at the inner vertex", {1, -1}, false, false, false, false, 0, true, 1},
      {"miters at every vertex when closed", {1, -1}, false, false, true, false, 0, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KcDbObjectId style = addStyle(c.offsets, false, [&c](KcDbMlineStyle* s) {
      s->setStartRoundCap(c.round);
      s->setEndRoundCap(c.round);
      s->setStartInnerArcs(c.inner);
      s->setEndInnerArcs(c.inner);
      s->setShowMiters(c.miters);
    });
    auto* mline = new KcDbMline;
    mline->setStyle(style);
    mline->setClosedMline(c.closed);
    mline->setSupressStartCaps(c.suppressStart);
    for (const KcGePoint3d& p : {KcGePoint3d(0, 0, 0), KcGePoint3d(5, 0, 0), KcGePoint3d(5, 5, 0)}) {
      mline->appendSeg(p);
    }
    const KcDbObjectId id = append(mline);
    KcDbObjectPointer<KcDbMline> open(id, KcDb::kForRead);
    KcArray<void*> pieces;
    ASSERT_EQ(open->explode(pieces), Kcad::eOk);
    int arcs = 0;
    for (int i = 0; i < pieces.length(); ++i) {
      arcs += KcDbArc::cast(static_cast<KcDbEntity*>(pieces[i])) ? 1 : 0;
    }
    EXPECT_EQ(arcs, c.arcs);
    // Three vertices make two segments, or three when the closing one is added. Two elements on a
    // closed path therefore give 6 lines, and with a miter at each vertex 9 pieces.
    const int elementLines = static_cast<int>(c.offsets.size()) * (c.closed ? 3 : 2);
    EXPECT_EQ(pieces.length() - arcs, elementLines + c.miterLines);
    // A miter joins the outermost lines where they meet at a vertex.
    for (int m = elementLines; m < elementLines + c.miterLines; ++m) {
      auto* miter = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[m]));
      ASSERT_NE(miter, nullptr);
      for (const KcGePoint3d& end : {miter->startPoint(), miter->endPoint()}) {
        int joints = 0;
        for (int e = 0; e < elementLines; ++e) {
          auto* line = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[e]));
          joints += line->startPoint().isEqualTo(end, KcGeTol()) || line->endPoint().isEqualTo(end, KcGeTol()) ? 1 : 0;
        }
        // Each end of a miter is a corner of one element, where the line of one segment stops and
        // that of the next begins.
        EXPECT_EQ(joints, 2) << m;
      }
    }
    freeAll(pieces);
  }
}

TEST_F(MlineTest, WithoutStyleOrProxyNothingIsDrawnAndColoursStillChange) {
  auto* mline = new KcDbMline;
  mline->appendSeg(KcGePoint3d(0, 0, 0));
  mline->appendSeg(KcGePoint3d(5, 0, 0));
  EXPECT_TRUE(mline->GetMlineImp()->CreateProxyEntity().isNull()) << "no proxy outside a drawing";
  const KcDbObjectId id = append(mline);
  KcDbObjectPointer<KcDbMline> open(id, KcDb::kForWrite);
  ASSERT_EQ(open.openStatus(), Kcad::eOk);
  KcArray<void*> pieces;
  // Having nothing to show is no error for explode, which succeeds with an empty array, while
  // getGeomExtents reports eNothingDone because there is no box to give.
  EXPECT_EQ(open->explode(pieces), Kcad::eOk);
  EXPECT_EQ(pieces.length(), 0);
  KcDbExtents box;
  EXPECT_EQ(open->getGeomExtents(box), Kcad::eNothingDone);
  EXPECT_EQ(open->setColorIndex(1), Kcad::eOk);
  EXPECT_EQ(open->colorIndex(), 1);
  EXPECT_TRUE(static_cast<std::vector<KcDbObjectId>*>(open->GetInnerListId())->empty());
}

TEST_F(MlineTest, TheProxyHoldsTheGraphicsForDrawingExplodeExtentsAndColour) {
  auto* mline = new KcDbMline;
  mline->setStyle(addStyle({1.0, -1.0}));  // the proxy wins over the style
  mline->appendSeg(KcGePoint3d(0, 0, 0));
  mline->appendSeg(KcGePoint3d(100, 0, 0));
  const KcDbObjectId id = append(mline);
  KcDbObjectId proxyId;
  {
    KcDbObjectPointer<KcDbMline> open(id, KcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    proxyId = open->GetMlineImp()->CreateProxyEntity();
    ASSERT_FALSE(proxyId.isNull());
    EXPECT_EQ(open->GetMlineImp()->CreateProxyEntity(), proxyId) << "one proxy a multiline";
  }
  {
    // The graphics the DWG bridge would put in: two lines owned by the proxy.
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForWrite);
    ASSERT_EQ(proxy.openStatus(), Kcad::eOk);
    EXPECT_EQ(proxy->ownerId(), id);
    for (const auto& [a, b] : {std::pair{KcGePoint3d(0, 0, 3), KcGePoint3d(8, 6, 3)},
                               std::pair{KcGePoint3d(-2, 1, 0), KcGePoint3d(4, 4, 0)}}) {
      auto* line = new KcDbLine(a, b);
      ASSERT_EQ(proxy->GetProxyImp()->AddEnt(line), Kcad::eOk);
      // The line is still open after it was added. It has to be closed here so that later steps
      // can open it through its id.
      line->close();
    }
  }
  {
    KcDbObjectPointer<KcDbMline> open(id, KcDb::kForWrite);
    // The colour is set on the multiline, but the graphics live in the proxy, so the change has to
    // be passed on to each entity there.
    EXPECT_EQ(open->setColorIndex(3), Kcad::eOk);
    EXPECT_EQ(open->colorIndex(), 3);
  }
  std::vector<KcDbObjectId> owned;
  {
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForRead);
    proxy->GetEnttityIds(owned);
  }
  ASSERT_EQ(owned.size(), 2u);
  for (const KcDbObjectId& o : owned) {
    KcDbObjectPointer<KcDbLine> line(o, KcDb::kForRead);
    EXPECT_EQ(line->colorIndex(), 3) << "recolouring reaches the proxy's entities";
  }
  {
    KcDbObjectPointer<KcDbMline> open(id, KcDb::kForRead);
    auto* inner = static_cast<std::vector<KcDbObjectId>*>(open->GetInnerListId());
    ASSERT_EQ(inner->size(), 1u);
    EXPECT_EQ(inner->front(), proxyId);
    KcArray<void*> pieces;
    ASSERT_EQ(open->explode(pieces), Kcad::eOk);
    ASSERT_EQ(pieces.length(), 2);  // the proxy's copies, not the style's two lines and caps
    auto* first = KcDbLine::cast(static_cast<KcDbEntity*>(pieces[0]));
    ASSERT_NE(first, nullptr);
    // Explode keeps the line's height of 3, whereas the extents below are flat: both corners have
    // z = 0. In the plane the box joins (0, 0)-(8, 6) and (-2, 1)-(4, 4) into (-2, 0)-(8, 6).
    EXPECT_EQ(first->endPoint(), KcGePoint3d(8, 6, 3));
    freeAll(pieces);
    KcDbExtents box;
    ASSERT_EQ(open->getGeomExtents(box), Kcad::eOk);
    EXPECT_EQ(box.minPoint(), KcGePoint3d(-2, 0, 0));
    EXPECT_EQ(box.maxPoint(), KcGePoint3d(8, 6, 0));
  }
  // The second answer comes from the multiline's cache (its extents stay valid until it is edited).
  {
    // The edit goes to the line itself, past the multiline, so the cache is not told. A box worked
    // out anew would reach (20, 20).
    KcDbObjectPointer<KcDbLine> line(owned[0], KcDb::kForWrite);
    line->setEndPoint(KcGePoint3d(20, 20, 0));
  }
  {
    KcDbObjectPointer<KcDbMline> open(id, KcDb::kForRead);
    KcDbExtents box;
    ASSERT_EQ(open->getGeomExtents(box), Kcad::eOk);
    EXPECT_EQ(box.maxPoint(), KcGePoint3d(8, 6, 0));
  }
  // The drawing, too, shows the two lines held by the proxy.
  EXPECT_EQ(count(draw(id), "Line3d"), 2);

  // A multiline read from a record has no proxy until the inner id list hands one over.
  auto* copy = new KcDbMline;
  {
    KcDbObjectPointer<KcDbMline> open(id, KcDb::kForRead);
    roundTrip(*open.object(), *copy, KcDb::kFileFiler);
  }
  const KcDbObjectId copyId = append(copy);
  {
    KcDbObjectPointer<KcDbMline> open(copyId, KcDb::kForWrite);
    EXPECT_TRUE(static_cast<std::vector<KcDbObjectId>*>(open->GetInnerListId())->empty());
    std::vector<KcDbObjectId> inner{proxyId};
    open->SetInnerListId(&inner);
  }
  KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForRead);
  // Handing the id over moves the ownership as well: the proxy belonged to the first multiline and
  // now names the copy as its owner.
  EXPECT_EQ(proxy->ownerId(), copyId);
}

}  // namespace

namespace {

TEST_F(MlineTest, AFilledStyleDrawsTheBandBetweenItsOutermostElementsUnderTheLines) {
  const KcDbObjectId style = addStyle({0.5, 0.0, -0.5}, false, [](KcDbMlineStyle* s) {
    s->setFilled(true);
    KcCmColor fill;
    fill.setColorIndex(3);
    s->setFillColor(fill);
  });
  const std::vector<KcGePoint3d> path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  auto* mline = new KcDbMline;
  mline->setStyle(style);
  mline->setJustification(static_cast<char>(KcMline::kZero));
  for (const KcGePoint3d& p : path) {
    mline->appendSeg(p);
  }
  const KcDbObjectId id = append(mline);

  std::vector<KcDbEntity*> lines, fills;
  {
    KcDbObjectPointer<KcDbMline> open(id, KcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    // Lines and fills come back as separate entities outside the drawing. They outlive the closing
    // of the multiline, and the test deletes them itself.
    open->GetMlineImp()->styleLines(lines, &fills);
  }
  ASSERT_EQ(fills.size(), 2u);
  // Independent check: each solid's corners lie at the outermost offsets (+0.5 on the left edge,
  // -0.5 on the right) of its own segment's line, and the band's area is its length times its width.
  double area = 0.0;
  for (std::size_t k = 0; k < fills.size(); ++k) {
    auto* solid = KcDbSolid::cast(fills[k]);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->colorIndex(), 3);
    KcGePoint3d c[4];
    for (unsigned short i = 0; i < 4; ++i) {
      ASSERT_EQ(solid->getPointAt(i, c[i]), Kcad::eOk);
    }
    EXPECT_NEAR(leftDistance(c[0], path[k], path[k + 1]), -0.5, 1e-12);
    EXPECT_NEAR(leftDistance(c[1], path[k], path[k + 1]), -0.5, 1e-12);
    EXPECT_NEAR(leftDistance(c[2], path[k], path[k + 1]), 0.5, 1e-12);
    EXPECT_NEAR(leftDistance(c[3], path[k], path[k + 1]), 0.5, 1e-12);
    // A solid numbers its corners in a zigzag: 0 and 1 on the right edge, 2 and 3 on the left in
    // the same direction. Swapping the last two gives a ring round the outline; in plain order the
    // outline would cross itself and the area would come out wrong.
    const KcGePoint3d ring[4] = {c[0], c[1], c[3], c[2]};
    double twice = 0.0;
    for (int i = 0; i < 4; ++i) {
      twice += ring[i].x * ring[(i + 1) % 4].y - ring[(i + 1) % 4].x * ring[i].y;
    }
    // The ring may run either way round, so the sign is dropped. On the first leg the right edge
    // is 10.5 long and the left 9.5, which at width 1 gives (10.5 + 9.5) / 2 = 10.
    area += std::fabs(twice) / 2.0;
  }
  // Two legs of 10 with a mitred corner: each quadrilateral is a trapezoid of width 1 and mean length 10.
  EXPECT_NEAR(area, 2 * 10.0 * 1.0, 1e-9);
  for (KcDbEntity* e : lines) delete e;
  for (KcDbEntity* e : fills) delete e;

  // Drawing: the two fills come before the six lines.
  const std::vector<std::string> drawn = draw(id);
  ASSERT_EQ(drawn.size(), 8u);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // The comparison works both ways: the first two records must not be lines, and the six after
    // them must be. Fills drawn later would cover the lines.
    EXPECT_EQ(drawn[i].rfind("Line", 0) == 0, i >= 2) << drawn[i];
  }
}

}  // namespace
