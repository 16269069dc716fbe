// Picture-frame searches on the drawings of data/frame_drawings.py: the title blocks of every layout
// as JSON (parsed back with RapidJSON), the outermost rectangles of a layer, frames by size, and the
// border found around a title block.
#include "tests/plugins/showcase/ScriptedDrawingFixture.h"

#include "plugins/showcase/FrameSearch.h"

#include "drawing/editor/KvxDbgUtils.h"
#include "drawing/entities/KcDbBlockReference.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#if !defined(_WIN32)  // the ezdxf script runs natively

namespace {

using Corners = std::pair<KcGePoint3d, KcGePoint3d>;

class FrameSearchTest : public ScriptedDrawingFixture {
 protected:
  //! The result's points taken as corner pairs.
  static std::vector<Corners> Pairs(const KvResbuf& result) {
    std::vector<Corners> pairs;
    for (int i = 0; i + 1 < result.GetCount(); i += 2) {
      pairs.emplace_back(result.AtPoint(i), result.AtPoint(i + 1));
    }
    return pairs;
  }
  static void ExpectCorners(const Corners& found, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(found.first.x, x1, 1e-6);
    EXPECT_NEAR(found.first.y, y1, 1e-6);
    EXPECT_NEAR(found.second.x, x2, 1e-6);
    EXPECT_NEAR(found.second.y, y2, 1e-6);
  }
};

TEST_F(FrameSearchTest, GetAllFrameListsEveryLayoutsTitleBlocksAsJson) {
  Open("frame_drawings.py", "titles");
  const CString before = KvxDbgUtils::GetCurrentLayout();
  KvResbuf none;
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_GetAllFrame", none, result));
  ASSERT_EQ(result.GetCount(), 1);
  const std::string json(result.AtString(0).ToUtf8().GetString());
  // The model's two in selection order (the library's), then the other layout's.
  EXPECT_EQ(json,
            "[{\"fd_num\":\"..\\\\x\",\"fd_name\":\"Escape\",\"fd_space\":\"Model\"},"
            "{\"fd_num\":\"A-01\",\"fd_name\":\"Plan\",\"fd_space\":\"Model\"},"
            "{\"fd_num\":\"B-02\",\"fd_name\":\"Say \\\"hi\\\" \\\\ back\",\"fd_space\":\"Layout1\"}]")
      << "the current layout's first; one tag only or tags in capitals are no title block";
  rapidjson::Document parsed;
  parsed.Parse(json.c_str());
  ASSERT_FALSE(parsed.HasParseError());
  ASSERT_TRUE(parsed.IsArray());
  ASSERT_EQ(parsed.Size(), 3u);
  EXPECT_STREQ(parsed[0]["fd_num"].GetString(), "..\\x");
  EXPECT_STREQ(parsed[2]["fd_name"].GetString(), "Say \"hi\" \\ back");
  EXPECT_EQ(KvxDbgUtils::GetCurrentLayout(), before) << "the layout current before is current again";
}

TEST_F(FrameSearchTest, GetAllFrameWithoutTitleBlocksGivesTheEmptyString) {
  Open("frame_drawings.py", "rectangles");
  KvResbuf none;
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_GetAllFrame", none, result));
  ASSERT_EQ(result.GetCount(), 1);
  EXPECT_EQ(result.AtString(0), CString());
}

TEST_F(FrameSearchTest, SearchPictureFrameKeepsTheOutermostAxisRectangles) {
  Open("frame_drawings.py", "rectangles");
  KvResbuf layer;
  layer.AddString(u"FRAMES");
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_SearchPictureFrame", layer, result));
  std::vector<Corners> found = Pairs(result);
  std::sort(found.begin(), found.end(), [](const Corners& a, const Corners& b) { return a.first.x < b.first.x; });
  // Outer (not the one inside it), both sharing an edge, the clockwise one and the open one; not the
  // one a bit off, the five-vertex one nor the one on another layer.
  const double expected[][4] = {
      {0, 0, 100, 80}, {200, 0, 300, 80}, {300, 0, 400, 80}, {500, 0, 600, 80}, {700, 0, 800, 80}};
  ASSERT_EQ(found.size(), std::size(expected));
  for (std::size_t i = 0; i < found.size(); ++i) {
    ExpectCorners(found[i], expected[i][0], expected[i][1], expected[i][2], expected[i][3]);
  }
  for (const XCHAR* name : {u"", u"NOSUCH"}) {
    KvResbuf missing;
    missing.AddString(name);
    KvResbuf nothing;
    EXPECT_FALSE(Call(u"Showcase_SearchPictureFrame", missing, nothing));
    EXPECT_EQ(nothing.GetCount(), 0);
  }
  KvResbuf noArguments;
  KvResbuf nothing;
  EXPECT_FALSE(Call(u"Showcase_SearchPictureFrame", noArguments, nothing));
}

TEST_F(FrameSearchTest, SearchFramesBySizeWithinTheTolerance) {
  Open("frame_drawings.py", "sizes");
  KvResbuf arguments;
  arguments.AddDouble(1.0);
  arguments.AddLong(2);
  arguments.AddDouble(100.0);  // a size nothing has first: the second pair matches
  arguments.AddDouble(100.0);
  arguments.AddDouble(420.0);
  arguments.AddDouble(297.0);
  KvResbuf result;
  ASSERT_TRUE(Call(u"PzqdFun_SearchPictureFrame", arguments, result));
  std::vector<Corners> found = Pairs(result);
  std::sort(found.begin(), found.end(), [](const Corners& a, const Corners& b) { return a.first.x < b.first.x; });
  ASSERT_EQ(found.size(), 2u)
      << "420.5 passes, 421 not, the turned one not, the block reference always, the hidden one not";
  ExpectCorners(found[0], 0, 0, 420.5, 297);
  ExpectCorners(found[1], 3000, 0, 3420, 297);

  // No pair, a count far past the items, and no size that fits.
  for (const std::int32_t count : {0, -3, 2000000000}) {
    KvResbuf none;
    none.AddDouble(1.0);
    none.AddLong(count);
    KvResbuf nothing;
    EXPECT_FALSE(Call(u"PzqdFun_SearchPictureFrame", none, nothing)) << count;
    EXPECT_EQ(nothing.GetCount(), 0);
  }
}

TEST_F(FrameSearchTest, TheOuterBorderAroundATitleBlockWinsWidened) {
  Open("frame_drawings.py", "titles");
  std::vector<Showcase::TitleBlockFrame> frames;
  ASSERT_TRUE(Showcase::CollectTitleBlockFrames(frames));
  ASSERT_EQ(frames.size(), 2u);
  std::sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.lowerLeft.x < b.lowerLeft.x; });
  // Block width 180: size 216, margin 21.6, widening 6.48.
  EXPECT_EQ(frames[0].number, CString(u"A-01"));
  EXPECT_EQ(frames[0].name, CString(u"Plan"));
  ExpectCorners({frames[0].lowerLeft, frames[0].upperRight}, 590 - 6.48, -15 - 6.48, 1195 + 6.48, 410 + 6.48);
  EXPECT_EQ(frames[1].number, CString(u"..\\x"));
  ExpectCorners({frames[1].lowerLeft, frames[1].upperRight}, 2600 - 6.48, -10 - 6.48, 3190 + 6.48, 400 + 6.48);
}

}  // namespace

#endif
