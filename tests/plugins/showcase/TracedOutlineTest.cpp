// The traced outline through the registry with scripted cursor input: cursor positions become vertices
// only beyond 50 units from the last one, the click ends the trace with a closed polyline of bulged
// arcs; a click within 50 of the first point still gives two vertices; a cancel adds nothing.
#include "tests/plugins/showcase/ShowcaseFixture.h"

#include "drawing/complex/KcDbPolyline.h"

#include <functional>

namespace {

class TracedOutlineTest : public ShowcaseFixture {
 protected:
  bool Trace(const std::function<void(KvScriptedInput&)>& script) {
    KvScriptedInput input(Doc());
    script(input);
    input.Install();
    KvResbuf none;
    KvResbuf result;
    const bool answer = Call(u"MyTest", none, result);
    input.Uninstall();
    EXPECT_EQ(result.GetCount(), 0);
    return answer;
  }
  //! The vertices and bulges of the only polyline.
  std::vector<std::pair<KcGePoint2d, double>> Outline(bool& closed) const {
    std::vector<std::pair<KcGePoint2d, double>> out;
    const std::vector<KcDbObjectId> ids = EntitiesOf<KcDbPolyline>();
    EXPECT_EQ(ids.size(), 1u);
    if (ids.empty()) {
      return out;
    }
    KcDbObjectPointer<KcDbPolyline> polyline(ids[0], KcDb::kForRead);
    closed = polyline->isClosed();
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
      KcGePoint2d p;
      double bulge = 0;
      polyline->getPointAt(i, p);
      polyline->getBulgeAt(i, bulge);
      out.emplace_back(p, bulge);
    }
    return out;
  }
};

TEST_F(TracedOutlineTest, CursorPositionsBeyondFiftyBecomeVertices) {
  ASSERT_TRUE(Trace([](KvScriptedInput& s) {
    s.Type(u"100,100").MoveAt({130, 100}).MoveAt({160, 100}).MoveAt({200, 100}).MoveAt({220, 100}).ClickAt({230, 110});
  }));
  bool closed = false;
  const auto outline = Outline(closed);
  EXPECT_TRUE(closed);
  const std::vector<KcGePoint2d> expected = {{100, 100}, {160, 100}, {220, 100}, {230, 110}};
  ASSERT_EQ(outline.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(outline[i].first.x, expected[i].x, 1.0) << i;
    EXPECT_NEAR(outline[i].first.y, expected[i].y, 1.0) << i;
    EXPECT_DOUBLE_EQ(outline[i].second, -0.9);
  }
}

TEST_F(TracedOutlineTest, ANearClickGivesTwoVerticesAndACancelNothing) {
  ASSERT_TRUE(Trace([](KvScriptedInput& s) { s.Type(u"100,100").ClickAt({120, 100}); }));
  bool closed = false;
  EXPECT_EQ(Outline(closed).size(), 2u);
  EXPECT_TRUE(closed);
  const std::size_t before = Entities().size();
  EXPECT_FALSE(Trace([](KvScriptedInput& s) { s.Esc(); })) << "no first point";
  EXPECT_FALSE(Trace([](KvScriptedInput& s) { s.Type(u"100,100").MoveAt({200, 100}).Esc(); })) << "drag cancelled";
  EXPECT_EQ(Entities().size(), before);
}

}  // namespace
