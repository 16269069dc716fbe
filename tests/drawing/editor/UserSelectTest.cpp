// Interactive selection through the selection driver, played with scripted input: picks, window and
// crossing boxes, the options, the current selection, keywords, highlighting, draw order, groups,
// locked layers, Shift removal and the sub-entity collector.
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/CTempSSetToModel.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/editor/KvSSGet.h"
#include "drawing/editor/KvSSGetSubEntity.h"
#include "drawing/editor/KvSSGetUserSelect.h"
#include "drawing/editor/KvSelectionSets.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/testkit/KvScriptedInput.h"

#include "geometry/KcGeMatrix3d.h"

#include "../ArxTestDoubles.h"
#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// Lets a unique_ptr release a result chain through kcutRelRb, so a filter is freed even when a
// failed ASSERT leaves the test early.
struct ChainRelease {
  void operator()(resbuf* chain) const { Kv::kcutRelRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainRelease>;

// Copies the ids out of a set, so the result stays usable after kcedSSFree. A set without an id
// array gives an empty vector, which lets cancelled selections be compared with an empty list.
std::vector<KcDbObjectId> Members(const std::int32_t set[2]) {
  std::vector<KcDbObjectId> ids;
  if (const KcArray<KcDbObjectId>* array = Kv::SelectionSetIds(set)) {
    for (int i = 0; i < array->length(); ++i) {
      ids.push_back((*array)[i]);
    }
  }
  return ids;
}

// The highlight callback's record: (entity, on) in call order.
std::vector<std::pair<KcDbObjectId, bool>> g_highlights;
// The value the highlight callback returns to the driver. SetUp sets it to false before each test.
bool g_takeOver = false;
bool RecordHighlight(KcDbEntity* entity, bool on, void*) {
  g_highlights.emplace_back(entity->objectId(), on);
  return g_takeOver;
}

std::vector<CString> g_keywords;
// Notes the keyword and returns null, so the driver gets no result list from the callback.
resbuf* RecordKeyword(const XCHAR* keyword) {
  g_keywords.emplace_back(keyword);
  return nullptr;
}

// A control core that allows locked layers and puts entities in groups.
class SelectionArx : public kvtest::RecordingArx {
 public:
  bool IsSelectLockLayer() override { return lockedSelectable; }
  // An entity without an entry in groups returns false and leaves ids untouched. Otherwise the
  // whole list is appended, including the entity itself if the test put it there.
  bool AddGroupMembers(KcDbObjectId entity, KcDbDatabase*, KcArray<KcDbObjectId>& ids) override {
    const auto found = groups.find(entity);
    if (found == groups.end()) {
      return false;
    }
    for (const KcDbObjectId& member : found->second) {
      ids.append(member);
    }
    return true;
  }
  bool lockedSelectable = true;
  std::map<KcDbObjectId, std::vector<KcDbObjectId>> groups;
};

// Shows the drawing window (0, 0)-(400, 300) in a view of 400 x 300 pixels, so one drawing unit is
// about one pixel and scripted clicks can be given in drawing coordinates. Tests add entities,
// play a script through Select, read the set with Members and free it.
class UserSelectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    // Outside Windows the view's creation handler is called by hand.
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Kv::MessageCycleManager()->Reset();
    ASSERT_TRUE(Kv::ZoomW(0, 0, 400, 300, m_doc.KcApDoc()));
    // The callback records are globals, so they are emptied here to keep one test's calls out of
    // the next one's expectations.
    g_highlights.clear();
    g_keywords.clear();
    g_takeOver = false;
  }
  // Resets process-wide state here and not in the tests, so that it is also undone when an ASSERT
  // ends a test early. The control core is a local object of the test that sets it, so its pointer
  // must not stay registered.
  void TearDown() override {
    ArxData::current()->setControlInterface(nullptr);
    Kv::SetEnableOrderSelect(false);
    Kv::SetActiveDoc(nullptr);
  }

  KcDbObjectId Line(double x1, double y1, double x2, double y2) {
    return kvtest::appendEntity(m_doc.DataBase()->modelSpace(),
                                new KcDbLine(KcGePoint3d(x1, y1, 0), KcGePoint3d(x2, y2, 0)));
  }

  //! Runs the driver with `mode` while `script` plays; the result code, the set in `set`.
  int Select(const std::function<void(KvScriptedInput&)>& script, const XCHAR* mode, std::int32_t set[2],
             const resbuf* filter = nullptr, const void* first = nullptr, const void* second = nullptr,
             KcGePoint3d* pick1 = nullptr, KcGePoint3d* pick2 = nullptr) {
    // Entities appended since the last call have to reach the display before a pick can find them;
    // changes of layer or draw order are taken up here too.
    Kv::Regen(m_doc.KcApDoc());
    KvScriptedInput input(&m_doc);
    // The script only queues its events; they play once the input is installed and the driver runs
    // its cycle.
    script(input);
    input.Install();
    return Kv::ImpSSGet(filter, set, mode, first, second, pick1, pick2, nullptr, true, false);
  }

  // Cuts off the text that was already there, so a test searches only what its own selection
  // printed. `before` must be taken from the same document just ahead of the selection.
  CString Printed(const CString& before) { return m_doc.GetCmdFace()->GetCmdDisplay().Mid(before.GetLength()); }

  KvDocArx m_doc;
};

using Ids = std::vector<KcDbObjectId>;

//! Set order: ascending ids (ids are stub addresses, not creation order).
Ids Sorted(Ids ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

TEST_F(UserSelectTest, PicksWindowAndCrossingBoxesUntilEnter) {
  // A is picked directly. B, from x = 150 to 180, lies wholly inside the window box, while C, from
  // 250 to 350, sticks out of its right side at x = 300 and so is left for the crossing box.
  const KcDbObjectId a = Line(50, 50, 100, 50);
  const KcDbObjectId b = Line(150, 150, 180, 150);
  const KcDbObjectId c = Line(250, 100, 350, 100);
  std::int32_t set[2];
  KcGePoint3d pick1;
  KcGePoint3d pick2;
  const CString before = m_doc.GetCmdFace()->GetCmdDisplay();
  // A pick, a window box from left to right that holds B wholly and C partly, a crossing box from
  // right to left that meets C, then Enter.
  EXPECT_EQ(
      Select(
          [](KvScriptedInput& in) {
            // The first click hits A. (140, 90) and (300, 120) are empty space, so each opens a
            // box that the next click closes: (140, 90)-(300, 160) is a window, and (300,
            // 120)-(240, 80) a crossing that meets C at y = 100.
            in.ClickAt({75, 50}).ClickAt({140, 90}).ClickAt({300, 160}).ClickAt({300, 120}).ClickAt({240, 80}).Enter();
          },
          u"_", set, nullptr, nullptr, nullptr, &pick1, &pick2),
      KvRb::kRtNorm);
  EXPECT_EQ(Members(set), Sorted({a, b, c}));  // ascending id order
  Kv::kcedSSFree(set);
  // A click lands on a whole pixel, which can move it by about half a unit at this zoom; the
  // tolerance of 0.6 allows for that.
  EXPECT_TRUE(kvtest::samePoint(pick1, KcGePoint3d(300, 120, 0), 0.6));  // the corners of the last box
  EXPECT_TRUE(kvtest::samePoint(pick2, KcGePoint3d(240, 80, 0), 0.6));
  const CString printed = Printed(before);
  EXPECT_NE(printed.Find(u"\n 选择对象: "), -1);
  EXPECT_NE(printed.Find(u"\n 指定对角点:"), -1);
  EXPECT_NE(printed.Find(u" 找到 1 个，总计 2 个"), -1);  // the window: B met, A and B held
  EXPECT_NE(printed.Find(u" 找到 1 个，总计 3 个"), -1);  // the crossing: C met
}

TEST_F(UserSelectTest, EndingsAndTheirResultCodes) {
  const KcDbObjectId a = Line(50, 50, 100, 50);
  std::int32_t set[2];
  // One way to end a selection: the mode string, the script to play, and the result code and
  // members expected. The name labels failures and also singles out the case with the extra check
  // on the printed prompt.
  struct Case {
    const char* name;
    const XCHAR* mode;
    std::function<void(KvScriptedInput&)> script;
    int result;
    Ids members;
  };
  const std::vector<Case> cases = {
      {"Escape",
       u"_",
       [](KvScriptedInput& in) {
         // A is already selected when Escape comes, yet the result is a cancel with an empty set.
         in.ClickAt({75, 50}).Esc();
       },
       KvRb::kRtCancel,
       {}},
      {"Enter on nothing", u"_", [](KvScriptedInput& in) { in.Enter(); }, 5000, {}},
      {"Escape empties with :Q",
       u"_:Q",
       [](KvScriptedInput& in) {
         // With :Q, Escape on a selection that holds something only empties it and the driver goes
         // on asking, so an Enter has to follow. It then ends like Enter on nothing, with 5000. In
         // the next case the selection is already empty and Escape cancels.
         in.ClickAt({75, 50}).Esc().Enter();
       },
       5000,
       {}},
      {"Escape on nothing with :Q", u"_:Q", [](KvScriptedInput& in) { in.Esc(); }, KvRb::kRtCancel, {}},
      // Single: empty space asks again without a box; the first pick that selects ends.
      {"single",
       u"_+.:S",
       [](KvScriptedInput& in) {
         // (300, 250) is empty space and would open a box in the plain mode; here the second click
         // ends the selection without Enter.
         in.ClickAt({300, 250}).ClickAt({75, 50});
       },
       KvRb::kRtNorm,
       {a}},
      {"one pick with :NW",
       u"_:NW",
       [](KvScriptedInput& in) {
         in.ClickAt({75, 50});
       },
       KvRb::kRtNorm,
       {a}},
      {"lower-case options",
       u"_:nw",
       [](KvScriptedInput& in) {
         in.ClickAt({75, 50});
       },
       KvRb::kRtNorm,
       {a}},
  };
  for (const Case& c : cases) {
    const CString before = m_doc.GetCmdFace()->GetCmdDisplay();
    EXPECT_EQ(Select(c.script, c.mode, set), c.result) << c.name;
    EXPECT_EQ(Members(set), c.members) << c.name;
    // Only a normal result leaves a set to free; with the other codes both halves must be zero,
    // which the OR checks in one go.
    if (c.result == KvRb::kRtNorm) {
      Kv::kcedSSFree(set);
    } else {
      EXPECT_EQ(set[0] | set[1], 0) << c.name;
    }
    // The corner prompt belongs to boxes, so its absence shows that the click on empty space
    // opened none.
    if (std::string(c.name) == "single") {
      EXPECT_EQ(Printed(before).Find(u"指定对角点"), -1);
    }
  }
}

TEST_F(UserSelectTest, OrderedSelectionKeepsThePickOrder) {
  // The lines are created in the reverse of the order they are picked in, so creation order cannot
  // pass for pick order.
  const KcDbObjectId d = Line(250, 100, 260, 100);
  const KcDbObjectId c = Line(270, 100, 280, 100);
  const KcDbObjectId b = Line(150, 150, 180, 150);
  const KcDbObjectId a = Line(50, 50, 100, 50);
  const auto script = [](KvScriptedInput& in) {
    // Two picks take A and then B. The last two clicks form a window from (240, 90) to (290, 110),
    // which holds both C and D and adds them in one step.
    in.ClickAt({75, 50}).ClickAt({160, 150}).ClickAt({240, 90}).ClickAt({290, 110}).Enter();
  };
  std::int32_t set[2];
  Kv::SetEnableOrderSelect(true);
  ASSERT_EQ(Select(script, u"_", set), KvRb::kRtNorm);
  Ids expected{a, b};
  for (const KcDbObjectId& id : Sorted({c, d})) {  // one box: by id
    expected.push_back(id);
  }
  EXPECT_EQ(Members(set), expected);
  Kv::kcedSSFree(set);
  // The switch is global, so it is turned off for the second run, which plays the same script and
  // expects plain id order.
  Kv::SetEnableOrderSelect(false);
  ASSERT_EQ(Select(script, u"_", set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), Sorted({a, b, c, d}));
  Kv::kcedSSFree(set);
}

TEST_F(UserSelectTest, TheCurrentSelectionIsTakenAtOnce) {
  const KcDbObjectId a = Line(50, 50, 100, 50);
  const KcDbObjectId circle = kvtest::appendEntity(m_doc.DataBase()->modelSpace(),
                                                   new KcDbCircle(KcGePoint3d(200, 200, 0), KcGeVector3d::kZAxis, 10));
  KcDbDatabaseImp* db = m_doc.DataBase()->GetImp();
  // Both entities are put into the current selection, but the filter lets only circles through, so
  // the line must be missing from the result.
  db->AddCurSelectEntId(a, false);
  db->AddCurSelectEntId(circle, false);
  Chain circles(Kv::kcutBuildList(5020, u"CIRCLE", 0));
  std::int32_t set[2];
  const CString before = m_doc.GetCmdFace()->GetCmdDisplay();
  // Nothing to play: a selection that opened its cycle would be broken off.
  ASSERT_EQ(Select([](KvScriptedInput&) {}, u"_", set, circles.get()), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (Ids{circle}));
  Kv::kcedSSFree(set);
  EXPECT_NE(Printed(before).Find(u" 找到 1 个，总计 1 个"), -1);
  // Taking over the current selection also empties it, including the line that the filter turned
  // away.
  EXPECT_TRUE(db->CurSelectEntId().empty());

  // ":NL" leaves the current selection alone and asks; so does "+.:S" without "+L".
  for (const XCHAR* mode : {u"_:NL", u"_+.:S"}) {
    db->AddCurSelectEntId(a, false);
    // Escape on an empty selection gives a cancel, which shows that the driver did ask. The size
    // check after it shows that A stayed in the current selection.
    EXPECT_EQ(Select([](KvScriptedInput& in) { in.Esc(); }, mode, set), KvRb::kRtCancel);
    EXPECT_EQ(db->CurSelectEntId().size(), 1u);
    // Emptied so that the next mode again starts with A alone.
    db->ClearCurSelectEntId(false);
  }
  db->AddCurSelectEntId(a, false);
  // "+L" lets a single selection take the current one, so no input is needed.
  EXPECT_EQ(Select([](KvScriptedInput&) {}, u"_+.:S+L", set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (Ids{a}));
  Kv::kcedSSFree(set);
}

TEST_F(UserSelectTest, KeywordsPromptsAndTheRejectedCount) {
  Line(150, 150, 180, 150);
  // The circle, of radius 3 about (165, 140), and the line at y = 150 both fit the window box used
  // further down, so only the filter can separate them.
  const KcDbObjectId circle = kvtest::appendEntity(m_doc.DataBase()->modelSpace(),
                                                   new KcDbCircle(KcGePoint3d(165, 140, 0), KcGeVector3d::kZAxis, 3));
  ASSERT_EQ(Kv::kcedSSSetKwordCallbackPtr(&RecordKeyword), KvRb::kRtNorm);
  std::int32_t set[2];
  // In this mode the keyword list travels in the argument that otherwise holds the first point.
  // Typing one of the keywords ends the selection with -5005 and an empty set.
  EXPECT_EQ(Select([](KvScriptedInput& in) { in.Type(u"undo"); }, u"_:K", set, nullptr, nullptr, u"Undo Redo"), -5005);
  EXPECT_EQ(set[0] | set[1], 0);
  XCHAR input[512] = {};
  // The keyword itself is read back through kcedGetInput and arrives in capitals, although it was
  // typed in lower case.
  ASSERT_EQ(Kv::kcedGetInput(input), KvRb::kRtNorm);
  EXPECT_EQ(CString(input), CString(u"UNDO"));
  EXPECT_EQ(g_keywords, (std::vector<CString>{u"UNDO"}));

  // Without ":K" the pending list applies but the callback is not called.
  ASSERT_EQ(Kv::kcedInitGet(0, u"Fit"), KvRb::kRtNorm);
  // The callback is set again, so the unchanged count below shows that the mode kept it silent and
  // not that it was missing.
  ASSERT_EQ(Kv::kcedSSSetKwordCallbackPtr(&RecordKeyword), KvRb::kRtNorm);
  EXPECT_EQ(Select([](KvScriptedInput& in) { in.Type(u"fit"); }, u"_", set), -5005);
  EXPECT_EQ(g_keywords.size(), 1u);

  // The prompts of ":$"; a window with a circle filter rejects the line and says so.
  const XCHAR* prompts[2] = {u"Pick circles", u"were not circles"};
  Chain circles(Kv::kcutBuildList(5020, u"CIRCLE", 0));
  const CString before = m_doc.GetCmdFace()->GetCmdDisplay();
  ASSERT_EQ(Select(
                [](KvScriptedInput& in) {
                  // The two clicks draw a window around the line and the circle, and the empty
                  // input then ends the selection as Enter would.
                  in.ClickAt({140, 130}).ClickAt({190, 160}).Type(u"");
                },
                u"_:$", set, circles.get(), prompts),
            KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (Ids{circle}));
  Kv::kcedSSFree(set);
  const CString printed = Printed(before);
  EXPECT_NE(printed.Find(u"\n Pick circles"), -1);
  EXPECT_EQ(printed.Find(u"选择对象"), -1);
  // "Found" counts what the box held before filtering, both entities, while the total counts only
  // the circle that was kept.
  EXPECT_NE(printed.Find(u" 找到 2 个，总计 1 个"), -1);
  EXPECT_NE(printed.Find(u"\n  1 个  were not circles"), -1);
}

TEST_F(UserSelectTest, HighlightingLastsForTheSelection) {
  const KcDbObjectId a = Line(50, 50, 100, 50);
  const KcDbObjectId b = Line(150, 150, 180, 150);
  ASSERT_EQ(Kv::kcedSSGetHighlightFunPtr(&RecordHighlight, nullptr), KvRb::kRtNorm);
  std::int32_t set[2];
  ASSERT_EQ(Select(
                [](KvScriptedInput& in) {
                  in.ClickAt({75, 50}).ClickAt({160, 150}).Enter();
                },
                u"_", set),
            KvRb::kRtNorm);
  Kv::kcedSSFree(set);
  using Calls = std::vector<std::pair<KcDbObjectId, bool>>;
  const Ids held = Sorted({a, b});  // undone in set order
  // Switching on follows the picks, A then B, while switching off at the end follows the ids in
  // the set.
  EXPECT_EQ(g_highlights, (Calls{{a, true}, {b, true}, {held[0], false}, {held[1], false}}));

  // ":NH": nothing is highlighted, nothing undone.
  g_highlights.clear();
  // The callback is set again, so an empty record can be put down to ":NH" and not to a missing
  // callback.
  ASSERT_EQ(Kv::kcedSSGetHighlightFunPtr(&RecordHighlight, nullptr), KvRb::kRtNorm);
  ASSERT_EQ(Select([](KvScriptedInput& in) { in.ClickAt({75, 50}).Enter(); }, u"_:NH", set), KvRb::kRtNorm);
  Kv::kcedSSFree(set);
  EXPECT_TRUE(g_highlights.empty());
}

TEST_F(UserSelectTest, APickTakesTheTopmostEntity) {
  // Both lines pass through (75, 50), so the pick meets both and has to choose. The later one lies
  // on top until the draw order is changed.
  const KcDbObjectId lower = Line(50, 50, 100, 50);
  const KcDbObjectId upper = Line(40, 50, 110, 50);
  std::int32_t set[2];
  ASSERT_EQ(Select([](KvScriptedInput& in) { in.ClickAt({75, 50}); }, u"_:NW", set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (Ids{upper}));
  Kv::kcedSSFree(set);
  {
    // The inner block closes the entity before the next selection, which regenerates the view and
    // so sees the new draw order.
    KcDbObjectPointer<KcDbEntity> entity(lower, KcDb::kForWrite);
    entity->setDrawOrder(100000);
  }
  ASSERT_EQ(Select([](KvScriptedInput& in) { in.ClickAt({75, 50}); }, u"_:NW", set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (Ids{lower}));
  Kv::kcedSSFree(set);
}

TEST_F(UserSelectTest, GroupsAndLockedLayers) {
  const KcDbObjectId a = Line(50, 50, 100, 50);
  const KcDbObjectId member = Line(50, 200, 100, 200);
  auto* layer = new KcDbLayerTableRecord();
  layer->setName(u"LOCKED");
  layer->setIsLocked(true);
  const KcDbObjectId locked = kvtest::addLayerRecord(*m_doc.DataBase(), layer);
  // The line is created first and moved to the locked layer afterwards, through a pointer that is
  // closed again at the end of the block.
  const KcDbObjectId onLocked = Line(150, 150, 180, 150);
  {
    KcDbObjectPointer<KcDbEntity> entity(onLocked, KcDb::kForWrite);
    entity->setLayer(locked);
  }
  const auto pickBoth = [](KvScriptedInput& in) { in.ClickAt({75, 50}).ClickAt({160, 150}).Enter(); };
  std::int32_t set[2];
  // Without a control core: no groups, and locked layers are skipped.
  ASSERT_EQ(Select(pickBoth, u"_", set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (Ids{a}));
  Kv::kcedSSFree(set);

  SelectionArx arx;
  // The other member lies at y = 200, outside all the boxes below, so it can get into a set only
  // through the group.
  arx.groups[a] = {a, member};
  ArxData::current()->setControlInterface(&arx);
  ASSERT_EQ(Select(pickBoth, u"_", set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), Sorted({a, onLocked}));  // a pick stops at its entity: no group members
  Kv::kcedSSFree(set);
  // ":L" leaves out entities on locked layers even though the control core allows them.
  ASSERT_EQ(Select(pickBoth, u"_:L", set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (Ids{a}));
  Kv::kcedSSFree(set);
  // A box brings the groups of what it meets.
  const auto boxBoth = [](KvScriptedInput& in) { in.ClickAt({40, 40}).ClickAt({190, 160}).Enter(); };
  ASSERT_EQ(Select(boxBoth, u"_", set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), Sorted({a, member, onLocked}));
  Kv::kcedSSFree(set);
  // Now the core refuses locked layers, so the same box loses the line on the locked layer but
  // still brings in the group.
  arx.lockedSelectable = false;
  ASSERT_EQ(Select(boxBoth, u"_", set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), Sorted({a, member}));
  Kv::kcedSSFree(set);
  // The box modes do not expand groups unless asked.
  const KcGePoint3d p1(40, 40, 0);
  const KcGePoint3d p2(110, 60, 0);
  // The box (40, 40)-(110, 60) holds A alone. The same call with the last argument true, further
  // down, adds the rest of its group.
  ASSERT_EQ(Kv::kcedSSGet(u"W", &p1, &p2, nullptr, set), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (Ids{a}));
  Kv::kcedSSFree(set);
  ASSERT_EQ(Kv::kcedSSGet(u"W", &p1, &p2, nullptr, set, nullptr, true), KvRb::kRtNorm);
  EXPECT_EQ(Members(set), Sorted({a, member}));
  Kv::kcedSSFree(set);
}

#if defined(_WIN32)

TEST_F(UserSelectTest, ShiftRemovesTheTopmostSelectedEntityOrABoxFull) {
  const KcDbObjectId a = Line(50, 50, 100, 50);
  const KcDbObjectId b = Line(40, 50, 110, 50);  // over A
  const KcDbObjectId c = Line(150, 150, 180, 150);
  BYTE keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(keys));
  BYTE shifted[256];
  std::copy(std::begin(keys), std::end(keys), std::begin(shifted));
  // The high bit of a key's byte marks it as held down in the Windows keyboard state.
  shifted[VK_SHIFT] = 0x80;
  ASSERT_EQ(Kv::kcedSSGetHighlightFunPtr(&RecordHighlight, nullptr), KvRb::kRtNorm);
  std::int32_t set[2];
  const CString before = m_doc.GetCmdFace()->GetCmdDisplay();
  // A crossing box takes all three; a Shift-pick takes B (topmost) away; a Shift-box takes C away.
  const int result = Select(
      [&](KvScriptedInput& in) {
        // The first two clicks run from right to left and cross all three lines. Shift then goes
        // down for a pick on A and B, where B is on top, and for the box (140, 140)-(190, 160)
        // around C. It is released before Enter, leaving A.
        in.ClickAt({200, 170})
            .ClickAt({30, 40})
            .Call([&] { SetKeyboardState(shifted); })
            .ClickAt({75, 50})
            .ClickAt({140, 140})
            .ClickAt({190, 160})
            .Call([&] { SetKeyboardState(keys); })
            .Enter();
      },
      u"_", set);
  // Repeated outside the script and ahead of the ASSERT, so Shift does not stay down if the
  // selection ended before the script did.
  SetKeyboardState(keys);
  ASSERT_EQ(result, KvRb::kRtNorm);
  EXPECT_EQ(Members(set), (Ids{a}));
  Kv::kcedSSFree(set);
  using Calls = std::vector<std::pair<KcDbObjectId, bool>>;
  // The crossing box switches the lines on from the latest to the earliest, each Shift removal
  // switches its line off at once, and the end of the selection switches off only what is left, A.
  EXPECT_EQ(g_highlights, (Calls{{c, true}, {b, true}, {a, true}, {b, false}, {c, false}, {a, false}}));
  const CString printed = Printed(before);
  EXPECT_NE(printed.Find(u"总计 3 个"), -1);
  EXPECT_EQ(printed.Find(u"总计 1 个"), -1);  // a Shift box prints no count
}

#endif  // _WIN32

TEST_F(UserSelectTest, NestedEntitiesAreCollectedWithTheirTransforms) {
  // Block INNER holds a line; block OUTER holds a reference to INNER; model space references OUTER.
  KcDbDatabase& db = *m_doc.DataBase();
  const KcDbObjectId inner = kvtest::makeBlock(db, u"INNER");
  const KcDbObjectId nested = kvtest::appendEntity(inner, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0)));
  const KcDbObjectId outer = kvtest::makeBlock(db, u"OUTER");
  auto* innerRef = new KcDbBlockReference(KcGePoint3d(5, 0, 0), inner);
  // A quarter turn in radians. It is not the identity and does not commute with the shifts, so
  // transforms combined in the wrong order would give other end points.
  innerRef->setRotation(1.5707963267948966);
  const KcDbObjectId innerRefId = kvtest::appendEntity(outer, innerRef);
  auto* outerRef = new KcDbBlockReference(KcGePoint3d(100, 100, 0), outer);
  outerRef->setScaleFactors(KcGeScale3d(2, 2, 1));
  const KcDbObjectId outerRefId = kvtest::appendEntity(db.modelSpace(), outerRef);
  ASSERT_FALSE(innerRefId.isNull());
  Kv::Regen(m_doc.KcApDoc());

  // The line's world end points, composed by hand: (x, y) → rotated a quarter turn about the inner
  // reference, moved by (5, 0), scaled by 2 about the outer one and moved by (100, 100).
  const auto world = [](double x, double y) { return KcGePoint3d(100 + 2 * (5 - y), 100 + 2 * x, 0); };
  KvSSGetSubEntity collector;
  std::int32_t set[2];
  const KcGePoint3d p1(80, 80, 0);
  const KcGePoint3d p2(140, 140, 0);
  ASSERT_EQ(Kv::kcedSSGet(u"C", &p1, &p2, nullptr, set, &collector), KvRb::kRtNorm);
  // The set names only the reference in model space; the line inside it is reported through the
  // collector alone.
  EXPECT_EQ(Members(set), (Ids{outerRefId}));
  Kv::kcedSSFree(set);
  std::map<KcDbObjectId, KcGeMatrix3d*> matrices;
  collector.GetEntitys(matrices);
  // An ASSERT, because operator[] on a missing key would insert a null matrix pointer that the
  // next lines dereference.
  ASSERT_EQ(matrices.count(nested), 1u);
  EXPECT_TRUE(kvtest::samePoint(*matrices[nested] * KcGePoint3d(0, 0, 0), world(0, 0), 1e-9));
  // The point (10, 0) turns to (0, 10), moves to (5, 10), doubles to (10, 20) and ends at (110,
  // 120). The start point (0, 0) ends at (110, 100) in the same way. Both lie inside the selection
  // box.
  EXPECT_TRUE(kvtest::samePoint(*matrices[nested] * KcGePoint3d(10, 0, 0), world(10, 0), 1e-9));
  // The matrices handed out by GetEntitys belong to the caller, so they are deleted here.
  for (auto& entry : matrices) {
    delete entry.second;
  }
  // A box away from the nested line collects nothing.
  KvSSGetSubEntity empty;
  const KcGePoint3d q1(300, 300, 0);
  const KcGePoint3d q2(310, 310, 0);
  // A box that meets nothing gives kRtCancel, so no set is freed here, and the empty map leaves no
  // matrices to delete.
  EXPECT_EQ(Kv::kcedSSGet(u"C", &q1, &q2, nullptr, set, &empty), KvRb::kRtCancel);
  std::map<KcDbObjectId, KcGeMatrix3d*> none;
  empty.GetEntitys(none);
  EXPECT_TRUE(none.empty());
}

TEST_F(UserSelectTest, TheModelSpaceGuardSearchesTheModelWhileAPaperLayoutShows) {
  // The display of model space is kept for comparison, since DisplayHandle changes with the layout
  // that is showing.
  KvDisplay* model = m_doc.DisplayHandle();
  KcArray<KcGePoint3d> points;
  points.append(KcGePoint3d(1, 2, 0));
  {
    const CTempSSetToModel guard(points);  // model space shows: nothing changes
    EXPECT_EQ(m_doc.DisplayHandle(), model);
  }
  KcDbDatabase& db = *m_doc.DataBase();
  KcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db.getSymbolTable(blocks, KcDb::kForWrite), Kcad::eOk);
  auto* sheet = new KcDbBlockTableRecord;
  sheet->setName(u"*Paper_Space7");
  KcDbObjectId sheetId;
  EXPECT_EQ(blocks->add(sheetId, sheet), Kcad::eOk);
  // The table took the record in add, so the record is closed and not deleted; the table, open for
  // write since getSymbolTable, is closed after it.
  sheet->close();
  blocks->close();
  auto* layout = new KcDbLayout;
  layout->setLayoutName(u"Layout1");
  layout->setTabOrder(1);
  // Ties the layout to the sheet's block record in the layout dictionary, so that setCurrentLayout
  // can find it by name.
  ASSERT_EQ(layout->addToLayoutDict(&db, sheetId), Kcad::eOk);
  layout->close();
  KcDbLayoutManager layouts;
  layouts.setDatabase(&db);
  ASSERT_EQ(layouts.setCurrentLayout(u"Layout1"), Kcad::eOk);
  ASSERT_FALSE(m_doc.IsModelSpace());
  // The paper layout needs a display of its own; the ASSERT_NE below makes sure the handle really
  // changed before the guard is tried.
  ASSERT_TRUE(m_doc.CreateLayoutDisplay());
  KvDisplay* paper = m_doc.DisplayHandle();
  ASSERT_NE(paper, model);
  {
    // The guard works by scope: while it lives, the document answers with the display of the
    // model-space component, and leaving the block brings the paper display back.
    const CTempSSetToModel guard(points);
    EXPECT_EQ(m_doc.DisplayHandle(), m_doc.GetModelSpaceViewprotComponent()->DisplayHandle());
  }
  EXPECT_EQ(m_doc.DisplayHandle(), paper);
}

TEST_F(UserSelectTest, TheBoxIsDrawnAlongTheViewAndDashedForCrossing) {
  CKvSSGetUserSelectJig jig;
  CKvSSGetUserSelectEntity& box = jig.Entity();
  box.m_pDocument = &m_doc;
  box.m_firstCorner = KcGePoint3d(10, 10, 0);
  box.m_curCorner = KcGePoint3d(30, 20, 0);
  // Draws the box into a new recorder each time, so the lines of separate calls do not mix.
  // Drawing also settles the jig's dashed state from the current corners, which is why
  // isUseDashPen is asked only after a draw.
  const auto draw = [&] {
    kvtest::LineRecorder recorder;
    EntityWorldDrawOption option(&recorder, m_doc.DataBase());
    option.WorldDraw(&box);
    return recorder.lines;
  };
  EXPECT_TRUE(draw().empty());  // the first corner is being chosen
  box.m_bFirstCorner = false;
  auto lines = draw();
  ASSERT_EQ(lines.size(), 4u);
  // The edges run round the box from the first corner, (10, 10), (30, 10), (30, 20), (10, 20),
  // each starting at a corner of its own.
  EXPECT_EQ(lines[0].first, KcGePoint2d(10, 10));
  EXPECT_EQ(lines[1].first, KcGePoint2d(30, 10));
  EXPECT_EQ(lines[2].first, KcGePoint2d(30, 20));
  EXPECT_EQ(lines[3].first, KcGePoint2d(10, 20));
  EXPECT_FALSE(jig.isUseDashPen());  // left to right: a window
  std::swap(box.m_firstCorner, box.m_curCorner);
  // Called only to bring the dashed state up to date after the swap; the lines themselves are not
  // needed.
  draw();
  EXPECT_TRUE(jig.isUseDashPen());  // right to left: a crossing, dashed

  // With the view turned by 30°, the edges run along the view's axes from the first corner to the
  // opposite one.
  const double twist = std::numbers::pi / 6;
  box.m_dTwist = twist;
  box.m_firstCorner = KcGePoint3d(0, 0, 0);
  box.m_curCorner = KcGePoint3d(10, 8, 0);
  lines = draw();
  ASSERT_EQ(lines.size(), 4u);
  const KcGeVector2d along(std::cos(twist), std::sin(twist));
  const KcGeVector2d first = lines[0].second - lines[0].first;
  const KcGeVector2d second = lines[1].second - lines[1].first;
  // Both vectors have length 1, so a dot product of 1 means the same direction and not merely a
  // parallel one. It holds because the opposite corner lies ahead along the turned axis: 10 cos
  // 30° + 8 sin 30° is about 12.66.
  EXPECT_NEAR(first.normal().dotProduct(along), 1.0, 1e-12);
  EXPECT_NEAR(first.dotProduct(second), 0.0, 1e-9);
  // The third edge starts at the opposite corner, so the turned box still ends exactly where the
  // cursor is.
  EXPECT_TRUE(kvtest::samePoint(KcGePoint3d(lines[2].first.x, lines[2].first.y, 0), box.m_curCorner, 1e-9));
}
