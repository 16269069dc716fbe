// The find-text panel's window-free parts: the history (moved to the newest place, ten shown, all
// saved, at most a hundred kept), the range asked through the real prompts, and the marker's
// geometry checked against the circle's equation and the zoom rule.
#include "plugins/edit/KvFindTextPanel.h"
#include "tests/plugins/edit/ModifyCommandsFixture.h"

#include "control/api/Tarvo.h"

#include "base/KvTextHelpers.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Calls the panel's static helpers and its history class directly and compares the results with
// worked values. The history test goes through the profile under "Tarvo", so it zeroes the stored
// count before the first load, and a second object then reads back what the first saved. The range
// test needs the fixture's document for its scripted points; the marker test is plain arithmetic
// without a fixture.
std::vector<std::string> Narrow(const std::vector<CString>& texts) {
  std::vector<std::string> out;
  for (const CString& text : texts) {
    out.emplace_back(text.ToUtf8().GetString());
  }
  return out;
}

class FindTextPanelTest : public ModifyCommandsFixture {};

TEST_F(FindTextPanelTest, HistoryMovesARepeatedStringShowsTenAndSavesAll) {
  Tarvo::SetProfileInt(u"HistoryArraySize", 0, u"Tarvo");
  KvFindTextHistory history;
  history.Load();
  for (int i = 0; i < 12; ++i) {
    history.Use(KvT::Format(u"w%d", i));
  }
  // w3 leaves its old place for the newest end, giving w0, w1, w2, w4 to w11, w3. Counted from the
  // newest, the tenth is w2, so w1 and w0 are stored but not shown.
  history.Use(u"w3");
  EXPECT_EQ(history.Entries().size(), 12u) << "one entry per string";
  EXPECT_EQ(Narrow(history.Shown()),
            (std::vector<std::string>{"w3", "w11", "w10", "w9", "w8", "w7", "w6", "w5", "w4", "w2"}));
  history.Save();
  KvFindTextHistory again;
  again.Load();
  EXPECT_EQ(again.Entries(), history.Entries()) << "every entry saved, oldest first";
  EXPECT_EQ(Tarvo::GetProfileStringW(u"HistoryArrayValue0", u"", u"Tarvo"), CString(u"w0"));

  // The 12 loaded entries and 150 new ones make 162; dropping the oldest 62 removes every w string
  // and x0 to x49.
  for (int i = 0; i < 150; ++i) {
    again.Use(KvT::Format(u"x%d", i));
  }
  const std::size_t most = KvFindTextHistory::kMostEntries;
  ASSERT_EQ(again.Entries().size(), most);
  EXPECT_EQ(again.Entries().front(), CString(u"x50")) << "the oldest go";
  EXPECT_EQ(again.Entries().back(), CString(u"x149"));
}

TEST_F(FindTextPanelTest, TheRangeTakesTwoPointsAndACancelKeepsTheOldOne) {
  KcGePoint3d a(1, 2, 0), b(3, 4, 0);
  {
    KvScriptedInput input(Doc());
    input.Type(u"10,20").Type(u"110,70");
    input.Install();
    ASSERT_TRUE(KvFindTextPanel::PickRange(a, b));
  }
  EXPECT_TRUE(a.isEqualTo(KcGePoint3d(10, 20, 0)));
  EXPECT_TRUE(b.isEqualTo(KcGePoint3d(110, 70, 0)));
  {
    KvScriptedInput input(Doc());
    // The first point is accepted before Esc, so a would read (0, 0) if points were stored as they
    // arrive.
    input.Type(u"0,0").Esc();
    input.Install();
    EXPECT_FALSE(KvFindTextPanel::PickRange(a, b));
  }
  EXPECT_TRUE(a.isEqualTo(KcGePoint3d(10, 20, 0))) << "a cancelled second point keeps the range";
}

TEST(FindTextMarkerTest, TheCircleBoxArrowAndZoomRule) {
  const KvFindTextPanel::Pixel centre{200, 150};
  const std::vector<KvFindTextPanel::Pixel> circle = KvFindTextPanel::MarkerCircle(centre);
  ASSERT_EQ(circle.size(), 400u);
  EXPECT_EQ(circle.front(), (KvFindTextPanel::Pixel{200, 50})) << "from the top";
  for (std::size_t k = 0; k < circle.size(); ++k) {
    const int dx = circle[k].x - centre.x, dy = circle[k].y - centre.y;
    // Each offset is a whole-pixel cut of the circle: |dy| = floor(sqrt(10000 - dx^2)).
    EXPECT_EQ(std::abs(dy), static_cast<int>(std::floor(std::sqrt(10000.0 - dx * dx)))) << k;
    // The modulo also pairs the last pixel with the first. Only x is held to one step: from dx 99
    // to dx 100 the height falls from 14 to 0.
    const KvFindTextPanel::Pixel& next = circle[(k + 1) % circle.size()];
    EXPECT_LE(std::abs(next.x - circle[k].x), 1) << "neighbours go round without jumps across";
  }
  const auto arrow = KvFindTextPanel::MarkerArrow(centre);
  EXPECT_EQ(arrow[0], (KvFindTextPanel::Pixel{270, 221}));
  EXPECT_EQ(arrow[1], (KvFindTextPanel::Pixel{230, 170}));
  EXPECT_EQ(arrow[2], (KvFindTextPanel::Pixel{220, 181}));

  const auto box = KvFindTextPanel::MarkerBox(KcGePoint3d(10, 20, 0), KcGePoint3d(30, 25, 0));
  EXPECT_TRUE(box[0].isEqualTo(KcGePoint3d(8, 18, 0)));
  EXPECT_TRUE(box[2].isEqualTo(KcGePoint3d(32, 27, 0)));
  // Both directions must pass: 5 * 24 = 120 is under 400 and 5 * 9 = 45 is under 300. The last
  // call fails on width alone, 100 against 120.
  EXPECT_TRUE(KvFindTextPanel::ZoomsIn(400, 300, 24, 9));
  EXPECT_FALSE(KvFindTextPanel::ZoomsIn(400, 300, 24, 60)) << "exactly five times is not more";
  EXPECT_FALSE(KvFindTextPanel::ZoomsIn(100, 300, 24, 9));
}

}  // namespace
