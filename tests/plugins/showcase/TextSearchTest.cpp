// Text searches on the drawing of data/text_drawings.py: texts containing a string (case-sensitive,
// not inside block definitions), the region outlined around a text found by its whole string, and the
// text nearest a window's centre out of nested block references, with no copy left behind.
#include "tests/plugins/showcase/ScriptedDrawingFixture.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/runtime/KcDbExtents.h"

#include <set>

#if !defined(_WIN32)  // the ezdxf script runs natively

namespace {

class TextSearchTest : public ScriptedDrawingFixture {
 protected:
  void SetUp() override {
    ScriptedDrawingFixture::SetUp();
    Open("text_drawings.py", "all");
  }
  bool Find(const XCHAR* function, const XCHAR* text, KvResbuf& result) {
    KvResbuf arguments;
    arguments.AddString(text);
    return Call(function, arguments, result);
  }
  //! The polylines of the flag layer.
  std::vector<KcDbObjectId> FlagLines() { return ByLayer()["MyFlagLineLayer"]; }
};

TEST_F(TextSearchTest, FindTextTakesEveryTextContainingTheString) {
  KvResbuf result;
  ASSERT_TRUE(Find(u"Showcase_FindText", u"AB", result));
  std::set<KcDbObjectId> found;
  for (int i = 0; i < result.GetCount(); ++i) {
    found.insert(ResultId(result, i));
  }
  const auto has = ByLayer()["HAS"];
  EXPECT_EQ(found, std::set<KcDbObjectId>(has.begin(), has.end())) << "xABy and AB, not ab nor the block's zABz";
  KvResbuf none;
  EXPECT_FALSE(Find(u"Showcase_FindText", u"", none));
  EXPECT_FALSE(Find(u"Showcase_FindText", u"QQ", none));
  EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(TextSearchTest, FindTextAndHighlightOutlinesTheRoomOnce) {
  KvResbuf result;
  ASSERT_TRUE(Find(u"Showcase_FindTextAndHighlight", u"ROOM", result));
  const std::vector<KcDbObjectId> first = FlagLines();
  ASSERT_EQ(first.size(), 1u);
  {
    KcDbObjectPointer<KcDbPolyline> outline(first[0], KcDb::kForRead);
    ASSERT_EQ(outline.openStatus(), Kcad::eOk);
    EXPECT_EQ(outline->colorIndex(), 6);
    KcDbExtents box;
    ASSERT_EQ(outline->getGeomExtents(box), Kcad::eOk);
    EXPECT_NEAR(box.minPoint().x, 0, 1e-6);
    EXPECT_NEAR(box.minPoint().y, 0, 1e-6);
    EXPECT_NEAR(box.maxPoint().x, 100, 1e-6);
    EXPECT_NEAR(box.maxPoint().y, 50, 1e-6);
  }
  EXPECT_EQ(Tarvo::GetAllTwinkleEnt(m_control).count(first[0]), 1u);
  // A text outside any boundary fails and leaves the lines; a second call replaces them.
  EXPECT_FALSE(Find(u"Showcase_FindTextAndHighlight", u"LOOSE", result));
  EXPECT_EQ(FlagLines(), first);
  EXPECT_FALSE(Find(u"Showcase_FindTextAndHighlight", u"ROO", result)) << "the whole string only";
  ASSERT_TRUE(Find(u"Showcase_FindTextAndHighlight", u"ROOM", result));
  const std::vector<KcDbObjectId> second = FlagLines();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0], first[0]);
  EXPECT_EQ(result.GetCount(), 0);
  Tarvo::StopAllTwinkeEnt(m_control);
}

TEST_F(TextSearchTest, SearchTextReadsANestedBlocksTextAndLeavesNoCopy) {
  const std::size_t before = Entities().size();
  KvResbuf window;
  window.AddPoint({480, 480, 0});
  window.AddPoint({530, 530, 0});
  KvResbuf result;
  ASSERT_TRUE(Call(u"PzqdFun_SearchText", window, result));
  ASSERT_EQ(result.GetCount(), 1);
  EXPECT_EQ(result.AtString(0), CString(u"deep"));
  EXPECT_EQ(Entities().size(), before) << "the copies are erased";
  // Too far from the window's centre: a third of the diagonal is about 23.6 from (540, 540).
  KvResbuf offCentre;
  offCentre.AddPoint({490, 490, 0});
  offCentre.AddPoint({590, 590, 0});
  KvResbuf nothing;
  EXPECT_FALSE(Call(u"PzqdFun_SearchText", offCentre, nothing));
  EXPECT_EQ(nothing.GetCount(), 0);
  EXPECT_EQ(Entities().size(), before);
}

}  // namespace

#endif
