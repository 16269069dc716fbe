// Same-type searches on drawings written by data/same_type_drawings.py: the sample (layer "SAMPLE")
// pre-selected, the function's groups must be the sample and exactly the repetitions the script put on
// the layers "FOUND<n>", each blinking, and nothing of layer "NOT".
#include "tests/plugins/showcase/ScriptedDrawingFixture.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/entities/KcDbEllipse.h"

#include <set>

#if !defined(_WIN32)  // the ezdxf script runs natively

namespace {

using Group = std::set<KcDbObjectId>;

class SameTypeSearchTest : public ScriptedDrawingFixture {
 protected:
  //! The result's groups, split at the integer 0 items.
  static std::vector<Group> Groups(const KvResbuf& result) {
    std::vector<Group> groups(1);
    for (int i = 0; i < result.GetCount(); ++i) {
      if (result.ItemDataType(i) == 1071) {
        EXPECT_EQ(result.AtLong(i), 0);
        groups.emplace_back();
      } else {
        EXPECT_EQ(result.ItemDataType(i), -8000);
        groups.back().insert(ResultId(result, i));
      }
    }
    return groups;
  }
  //! The drawing's current selection, as a pick before the call leaves it (a control without a view
  //! has no selection tools of its own).
  void PreSelect(const std::vector<KcDbObjectId>& ids) {
    Db().GetImp()->ClearCurSelectEntId(false);
    for (const KcDbObjectId& id : ids) {
      Db().GetImp()->AddCurSelectEntId(id, false);
    }
  }
  //! Pre-selects the case's sample and runs the function; the groups the script expects against the
  //! ones found.
  void ExpectGroups(const XCHAR* function, const char* name) {
    SCOPED_TRACE(name);
    Open("same_type_drawings.py", name);
    auto layers = ByLayer();
    const std::vector<KcDbObjectId>& sample = layers["SAMPLE"];
    ASSERT_FALSE(sample.empty());
    PreSelect(sample);
    std::vector<Group> expected{Group(sample.begin(), sample.end())};
    for (const auto& [layer, ids] : layers) {
      if (layer.rfind("FOUND", 0) == 0) {
        expected.emplace_back(ids.begin(), ids.end());
      }
    }
    KvResbuf none;
    KvResbuf result;
    ASSERT_TRUE(Call(function, none, result));
    std::vector<Group> found = Groups(result);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), expected.front()) << "the sample comes first";
    EXPECT_EQ(std::set<Group>(found.begin(), found.end()), std::set<Group>(expected.begin(), expected.end()));
    const std::set<KcDbObjectId>& blinking = Tarvo::GetAllTwinkleEnt(m_control);
    for (const Group& group : found) {
      for (const KcDbObjectId& id : group) {
        EXPECT_EQ(blinking.count(id), 1u);
      }
    }
    Tarvo::StopAllTwinkeEnt(m_control);
  }
};

TEST_F(SameTypeSearchTest, EachSampleFindsItsRepetitionsOnly) {
  for (const char* name : {"lines", "circles", "labelled", "pair"}) {
    ExpectGroups(u"Showcase_SearchTheSameTypeLines", name);
  }
}

TEST_F(SameTypeSearchTest, BlocksPairWithTheNearestLabelOfTheSampleString) {
  Open("same_type_drawings.py", "blocks");
  auto layers = ByLayer();
  std::set<Group> expected;
  for (const auto& [layer, ids] : layers) {
    if (layer == "SAMPLE" || layer.rfind("FOUND", 0) == 0) {
      expected.emplace(ids.begin(), ids.end());
    }
  }
  PreSelect(layers["SAMPLE"]);
  KvResbuf none;
  KvResbuf result;
  ASSERT_TRUE(Call(u"Showcase_SearchTheSameTypeBlocks", none, result));
  ASSERT_EQ(result.GetCount() % 2, 0);
  std::set<Group> found;
  for (int i = 0; i < result.GetCount(); i += 2) {
    EXPECT_EQ(result.ItemDataType(i), -8000);
    found.insert({ResultId(result, i), ResultId(result, i + 1)});
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(Group({ResultId(result, 0), ResultId(result, 1)}), Group(layers["SAMPLE"].begin(), layers["SAMPLE"].end()))
      << "the sample pair first";

  // A factor below zero finds nothing beyond the sample.
  KvResbuf negative;
  negative.AddDouble(-1);
  KvResbuf alone;
  ASSERT_TRUE(Call(u"Showcase_SearchTheSameTypeBlocks", negative, alone));
  EXPECT_EQ(alone.GetCount(), 2);
  // Two references and no text are not a sample.
  PreSelect({layers["SAMPLE"][0], layers["FOUND1"][0]});
  KvResbuf wrong;
  EXPECT_FALSE(Call(u"Showcase_SearchTheSameTypeBlocks", none, wrong));
  PreSelect({});
  EXPECT_FALSE(Call(u"Showcase_SearchTheSameTypeBlocks", none, wrong));
  EXPECT_EQ(wrong.GetCount(), 0);
}

TEST_F(SameTypeSearchTest, AnEmptySelectionOrNoReferenceCurveAnswersFalse) {
  Open("same_type_drawings.py", "lines");
  PreSelect({});
  KvResbuf none;
  KvResbuf result;
  EXPECT_FALSE(Call(u"Showcase_SearchTheSameTypeLines", none, result));
  // A sample of an ellipse only has no reference curve.
  PreSelect({Add(new KcDbEllipse({0, 0, 0}, {0, 0, 1}, {10, 0, 0}, 0.5))});
  EXPECT_FALSE(Call(u"Showcase_SearchTheSameTypeLines", none, result));
  EXPECT_EQ(result.GetCount(), 0);
}

}  // namespace

#endif
