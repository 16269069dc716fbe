// Shortest routes over a small network through the registry and the command: the function's route
// between two curves (a loop with a tail: the shorter way round), the same curve twice, curves that
// do not meet; the command's pieces, table by table, for points on one curve, at vertices, inside
// curves, far from the centre lines or on curves of another layer.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "drawing/entities/KcDbLine.h"

#include "afx/test/MessageBoxScript.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr XCHAR kCentre[] = u"中心线层";

class ShortestPathTest : public ShowcaseFixture {
 protected:
  void SetUp() override {
    ShowcaseFixture::SetUp();
    kvtest::makeLayer(Db(), kCentre);
    a = Line(0, 0, 100, 0);
    b = Line(100, 0, 100, 50);
    c = Line(100, 50, 0, 120);
    d = Line(0, 120, 0, 0);
    e = Line(100, 50, 300, 50);
    Kv::Regen(Doc()->KcApDoc());
  }
  KcDbObjectId Line(double x1, double y1, double x2, double y2, const XCHAR* layer = kCentre) {
    const KcDbObjectId id = Add(new KcDbLine({x1, y1, 0}, {x2, y2, 0}));
    KcDbObjectPointer<KcDbEntity> line(id, KcDb::kForWrite);
    EXPECT_EQ(line->setLayer(layer), Kcad::eOk);
    return id;
  }
  static bool Route(const KcDbObjectId& first, const KcDbObjectId& last, std::vector<KcDbObjectId>& ids) {
    KvResbuf arguments;
    AddId(arguments, first);
    AddId(arguments, last);
    KvResbuf result;
    const bool answer = Call(u"Showcase_ShortestPath", arguments, result);
    ids.clear();
    for (int i = 0; i < result.GetCount(); ++i) {
      ids.push_back(ResultId(result, i));
    }
    return answer;
  }
  //! The red lines the command added, as their (start, end) pairs.
  std::vector<std::pair<KcGePoint3d, KcGePoint3d>> RedLines() const {
    std::vector<std::pair<KcGePoint3d, KcGePoint3d>> out;
    for (const KcDbObjectId& id : EntitiesOf<KcDbLine>()) {
      KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
      if (line->colorIndex() == 1) {
        out.emplace_back(line->startPoint(), line->endPoint());
      }
    }
    return out;
  }

  KcDbObjectId a;
  KcDbObjectId b;
  KcDbObjectId c;
  KcDbObjectId d;
  KcDbObjectId e;
};

TEST_F(ShortestPathTest, TheFunctionGivesTheShorterWayFromTheFirstCurveToTheLast) {
  std::vector<KcDbObjectId> ids;
  ASSERT_TRUE(Route(a, e, ids));
  EXPECT_EQ(ids, (std::vector<KcDbObjectId>{a, b, e})) << "not round by d and c";
  ASSERT_TRUE(Route(a, b, ids));
  EXPECT_EQ(ids, (std::vector<KcDbObjectId>{a, b}));
  ASSERT_TRUE(Route(c, c, ids));
  EXPECT_EQ(ids, (std::vector<KcDbObjectId>{c}));
  const KcDbObjectId apart = Line(500, 500, 600, 500);
  EXPECT_FALSE(Route(a, apart, ids)) << "not connected";
  EXPECT_TRUE(ids.empty());
  EXPECT_FALSE(Route(a, KcDbObjectId(), ids));
  KvResbuf one;
  AddId(one, a);
  KvResbuf result;
  EXPECT_FALSE(Call(u"Showcase_ShortestPath", one, result));
}

TEST_F(ShortestPathTest, TheCommandAddsTheRouteCutAtThePickedPoints) {
  using Segment = std::pair<KcGePoint3d, KcGePoint3d>;
  struct Case {
    const XCHAR* first;
    const XCHAR* second;
    std::vector<Segment> expected;
  };
  const Case cases[] = {
      // One curve: the part between the points, in the curve's direction.
      {u"60,-1", u"20,1", {{{20, 0, 0}, {60, 0, 0}}}},
      // Within 1 of each other: a straight line between the snapped points.
      {u"20,0", u"20.5,0", {{{20, 0, 0}, {20.5, 0, 0}}}},
      // At vertices (one within 1.00001 of a's start): the curves whole.
      {u"0.5,0", u"300,50", {{{0, 0, 0}, {100, 0, 0}}, {{100, 0, 0}, {100, 50, 0}}, {{100, 50, 0}, {300, 50, 0}}}},
      // Inside curves: pieces at both ends, the curve between whole.
      {u"50,2", u"200,49", {{{50, 0, 0}, {100, 0, 0}}, {{100, 0, 0}, {100, 50, 0}}, {{100, 50, 0}, {200, 50, 0}}}},
      // One edge from a vertex to a point inside: the piece, not the whole curve.
      {u"100,0", u"100,25", {{{100, 0, 0}, {100, 25, 0}}}},
  };
  for (const Case& k : cases) {
    const std::size_t before = Entities().size();
    afx::test::MessageBoxScript boxes;
    boxes.expect(u"Ok", MB_OK, IDOK);
    ASSERT_TRUE(Run(u"Showcase_TestSearchPath", [&k](KvScriptedInput& s) { s.Type(k.first).Type(k.second); }));
    EXPECT_EQ(boxes.pending(), 0u) << CString(k.first).ToUtf8().GetString();
    std::vector<Segment> red = RedLines();
    std::vector<Segment> expected = k.expected;
    const auto byStart = [](const Segment& l, const Segment& r) {
      return std::make_pair(l.first.x, l.first.y) < std::make_pair(r.first.x, r.first.y);
    };
    std::sort(red.begin(), red.end(), byStart);
    std::sort(expected.begin(), expected.end(), byStart);
    ASSERT_EQ(red.size(), expected.size()) << CString(k.first).ToUtf8().GetString();
    EXPECT_EQ(Entities().size(), before + k.expected.size());
    for (std::size_t i = 0; i < red.size(); ++i) {
      EXPECT_TRUE(kvtest::samePoint(red[i].first, expected[i].first, 1e-6))
          << CString(k.first).ToUtf8().GetString() << " " << i;
      EXPECT_TRUE(kvtest::samePoint(red[i].second, expected[i].second, 1e-6))
          << CString(k.first).ToUtf8().GetString() << " " << i;
    }
    for (const KcDbObjectId& id : EntitiesOf<KcDbLine>()) {
      KcDbObjectPointer<KcDbLine> line(id, KcDb::kForWrite);
      if (line->colorIndex() == 1) {
        line->erase();
      }
    }
  }
}

TEST_F(ShortestPathTest, PointsFarFromTheCentreLinesOrOnOtherLayersAddNothing) {
  Line(0, -40, 300, -40, u"0");
  const std::size_t before = Entities().size();
  afx::test::MessageBoxScript boxes;
  ASSERT_TRUE(Run(u"Showcase_TestSearchPath", [](KvScriptedInput& s) { s.Type(u"50,-25").Type(u"200,49"); }))
      << "21 from a, 15 from a line of layer 0";
  ASSERT_TRUE(Run(u"Showcase_TestSearchPath", [](KvScriptedInput& s) { s.Type(u"50,0").Esc(); }));
  EXPECT_EQ(Entities().size(), before);
  EXPECT_TRUE(boxes.boxes().empty()) << "no message";
}

}  // namespace
