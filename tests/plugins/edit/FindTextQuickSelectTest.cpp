// The text match of the find-text panel (its own rule and a host that answers the custom event) and
// the quick selection's filter over a drawing of lines and a circle in several colours and layers.
#include "plugins/edit/KvFindTextMatch.h"
#include "plugins/edit/KvQuickSelect.h"
#include "tests/plugins/edit/ModifyCommandsFixture.h"

#include "control/api/TarvoEvents.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/view/IntelliSelect.h"
#include "control/view/ViewTools.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"

#if defined(_WIN32)
#  include "afx/test/MessageBoxScript.h"
#endif

#include <set>
#include <string>
#include <vector>

namespace {

// Drives the text match, the drawing search built on it and the quick selection, from single
// decisions up to whole results. AnsweringHost stands in for the program around the control: it
// registers its own address for custom events, records each call and hands back a preset answer.
// The registration and the find-text switch outlive a single call, so the test that sets them must
// clear both before its host goes out of scope. The quick-selection tests first check MatchEntity
// on one entity at a time, then ApplySelection, which turns the matches into the database's
// current selection.
class AnsweringHost : public ITarvoCustomEventBase {
 public:
  bool CallCustomEvent(COcxDlg*, const wchar_t* eventName, KvResbuf* params, CString& result) override {
    names.push_back(eventName);
    // -1 tells a call without a parameter list from one with an empty list.
    counts.push_back(params != nullptr ? params->GetCount() : -1);
    result = answer;
    return true;
  }
  void Register() { InitCallCustomEvent(this); }
  static void Unregister() { InitCallCustomEvent(nullptr); }

  CString answer;
  std::vector<std::wstring> names;
  std::vector<int> counts;
};

using FindTextMatchTest = ModifyCommandsFixture;

TEST_F(FindTextMatchTest, SubstringWholeTextAndCaseAndTheHostsAnswer) {
  struct Case {
    const char16_t* text;
    bool whole;
    bool match;
  };
  // The search string is "door" throughout. Case counts in both modes, whole asks for equality,
  // and an empty text matches nothing. The last text matches because the search looks at the raw
  // string, formatting codes included.
  const Case cases[] = {
      {u"A-door-3", false, true}, {u"door", false, true}, {u"Door", false, false}, {u"A-door-3", true, false},
      {u"door", true, true},      {u"DOOR", true, false}, {u"", false, false},     {u"{\\fArial;door}", false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(isTextMatch(u"door", c.text, c.whole), c.match) << CString(c.text).ToUtf8().GetString() << c.whole;
  }

  AnsweringHost host;
  host.Register();
  host.answer = u"Y";
  EXPECT_FALSE(isTextMatch(u"door", u"window", false)) << "the host is asked only when the switch is on";
  EXPECT_TRUE(host.names.empty());
  Tarvo::SetCallFindTextEvent(true);
  EXPECT_TRUE(isTextMatch(u"door", u"window", false));
  // The host's answer outranks the rule both ways: Y accepted "window" above, and N now rejects an
  // exact match.
  host.answer = u"N";
  EXPECT_FALSE(isTextMatch(u"door", u"door", true));
  host.answer = u"y";
  EXPECT_FALSE(isTextMatch(u"door", u"door", false)) << "only Y is a match";
  host.answer = u"";
  EXPECT_TRUE(isTextMatch(u"door", u"a door", false)) << "an empty answer leaves it to the rule";
  EXPECT_FALSE(isTextMatch(u"door", u"a door", true));
  // Both are undone before the first ASSERT, which would leave the function on failure and keep a
  // pointer to the destroyed host registered.
  Tarvo::SetCallFindTextEvent(false);
  AnsweringHost::Unregister();
  // Five calls were made with the switch on: one each for Y, N and y, and two for the empty
  // answer, where the host is still asked before the rule decides.
  ASSERT_EQ(host.names.size(), 5u);
  EXPECT_EQ(host.names[0], std::wstring(L"Kv_IsFindText"));
  EXPECT_EQ(host.counts[0], 2) << "the search string and the text";
}

TEST_F(FindTextMatchTest, SearchesTheWholeDrawingOrARangeAndListsRawContents) {
  const KcDbObjectId inside = Add(new KcDbText(P(50, 50), u"A-door-3", KcDbObjectId(), 5));
  const KcDbObjectId exact = Add(new KcDbText(P(300, 250), u"door", KcDbObjectId(), 5));
  auto* mtext = new KcDbMText();
  mtext->setLocation(P(100, 200));
  mtext->setTextHeight(5);
  mtext->setContents(u"{\\C1;back door}");
  const KcDbObjectId multi = Add(mtext);
  // Neither this text, which differs in case, nor the line below may appear in any result.
  Add(new KcDbText(P(150, 50), u"Door", KcDbObjectId(), 5));
  AddLine(0, 0, 10, 10);
#if defined(_WIN32)
  afx::test::MessageBoxScript boxes;
  // The boxes are listed in the order the searches raise them: first the range that was never
  // picked, then the search for "window" that finds nothing.
  boxes.expect(u"请选择范围", MB_OK, IDOK);
  boxes.expect(u"没有查找到文字！", MB_OK, IDOK);
#endif
  KvFoundTexts found;
  ASSERT_TRUE(searchTexts(u"door", false, false, P(0, 0), P(0, 0), found));
  // Compared as sets, so the test does not depend on the order in which the search visits
  // entities.
  std::set<KcDbObjectId> ids;
  for (int i = 0; i < found.ids.length(); ++i) {
    ids.insert(found.ids[i]);
  }
  EXPECT_EQ(ids, (std::set<KcDbObjectId>{inside, exact, multi}));
  ASSERT_EQ(found.texts.size(), 3u);
  EXPECT_EQ(std::set<CString>(found.texts.begin(), found.texts.end()),
            (std::set<CString>{u"A-door-3", u"door", u"{\\C1;back door}"}))
      << "the multi-line text with its formatting codes";
  // The same found object is passed again, and its three earlier results must be replaced, not
  // added to. The multi-line text drops out because its raw contents are longer than the search
  // string.
  ASSERT_TRUE(searchTexts(u"door", true, false, P(0, 0), P(0, 0), found));
  EXPECT_EQ(found.texts, std::vector<CString>{u"door"});

  // A range never picked: the message, the results stay.
  EXPECT_FALSE(searchTexts(u"door", false, true, P(0, 0), P(0, 0), found));
  EXPECT_EQ(found.texts, std::vector<CString>{u"door"});
  // A range over the lower left only.
  ASSERT_TRUE(searchTexts(u"door", false, true, P(0, 0), P(120, 120), found));
  // Only the text at (50, 50) lies in the square from (0, 0) to (120, 120); the other two matches
  // sit at (300, 250) and (100, 200).
  ASSERT_EQ(found.ids.length(), 1);
  EXPECT_EQ(found.ids[0], inside);
  // Finding nothing still counts as a completed search: it returns true and empties the results,
  // unlike the unpicked range, which returns false and keeps them.
  ASSERT_TRUE(searchTexts(u"window", false, false, P(0, 0), P(0, 0), found));
  EXPECT_TRUE(found.texts.empty());
#if defined(_WIN32)
  EXPECT_EQ(boxes.pending(), 0u);
#endif
}

class QuickSelectTest : public ModifyCommandsFixture {
 protected:
  void SetUp() override {
    ModifyCommandsFixture::SetUp();
    // The document's selection tool, which the control's selection functions go through.
    ViewTools::Install();
    IntelliCmdDocData::Release(Doc());
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs without a
    // selection object.
    ASSERT_NE(IntelliSelect::Of(Doc()), nullptr);
  }
  // A negative index leaves the new entity's own colour, which the tests below expect to be
  // ByLayer. Properties are set before Add, while the caller still holds the entity open.
  KcDbObjectId Coloured(KcDbEntity* entity, int index, PCXSTR layer = nullptr) {
    if (index >= 0) {
      entity->setColorIndex(static_cast<std::uint16_t>(index));
    }
    if (layer != nullptr) {
      entity->setLayer(layer);
    }
    return Add(entity);
  }
  std::set<KcDbObjectId> Selected() const {
    const std::set<KcDbObjectId>& ids = Db()->GetImp()->CurSelectEntId();
    return std::set<KcDbObjectId>(ids.begin(), ids.end());
  }
  static KcCmColor Index(int index) {
    KcCmColor colour;
    colour.setColorIndex(static_cast<std::uint16_t>(index));
    return colour;
  }
};

TEST_F(QuickSelectTest, ColourWordsLayersAndExactClasses) {
  const KcDbObjectId red = Coloured(new KcDbLine(P(0, 0), P(10, 0)), 1);
  const KcDbObjectId byLayer = Coloured(new KcDbLine(P(0, 10), P(10, 10)), -1);
  const KcDbObjectId blue = Coloured(new KcDbCircle(P(50, 50), KcGeVector3d::kZAxis, 5), 5);
  const KcCmColor redColour = Index(1), byLayerColour;
  ASSERT_EQ(byLayerColour.color() >> 24, 1u) << "ByLayer";
  ASSERT_EQ(redColour.color() >> 24, 3u) << "by RGB";
  // As the cases show, property 1 is the colour and 2 the layer; operator 0 takes everything, 1 is
  // equal, 2 not equal, 3 greater and 4 less. Layers know only equality: "0" is not found even as
  // less than "Z". A class filter must be the entity's exact class, so KcDbCurve selects nothing.
  struct Case {
    const KcRxClass* cls;
    int property, op;
    CString value;
    KcCmColor colour;
    std::set<KcDbObjectId> matched;
  };
  const std::vector<Case> cases = {
      {nullptr, 1, 1, u"", redColour, {red}},
      {nullptr, 1, 2, u"", redColour, {byLayer, blue}},
      // ByLayer's word (kind 1) lies below every RGB colour's (kind 3).
      {nullptr, 1, 3, u"", byLayerColour, {red, blue}},
      {nullptr, 1, 4, u"", redColour, {byLayer, blue}},
      // ByLayer made by index 256 (as the colour list makes it) is the default colour too.
      {nullptr, 1, 1, u"", Index(256), {byLayer}},
      {nullptr, 1, 0, u"", redColour, {red, byLayer, blue}},
      {nullptr, 2, 1, u"0", redColour, {red, byLayer, blue}},
      {nullptr, 2, 2, u"0", redColour, {}},
      {nullptr, 2, 3, u"0", redColour, {}},
      {nullptr, 2, 4, u"Z", redColour, {}},
      {KcDbLine::desc(), 1, 0, u"", redColour, {red, byLayer}},
      {KcDbCurve::desc(), 1, 0, u"", redColour, {}},
      {nullptr, 7, 0, u"", redColour, {}},
  };
  for (const Case& c : cases) {
    std::set<KcDbObjectId> matched;
    for (const KcDbObjectId& id : {red, byLayer, blue}) {
      if (MatchEntity(id, c.cls, c.property, c.op, c.value, c.colour)) {
        matched.insert(id);
      }
    }
    EXPECT_EQ(matched, c.matched) << "property " << c.property << " operator " << c.op;
  }
  // With no class filter and operator 0 any entity that opens would match, so the false can only
  // come from the null id.
  EXPECT_FALSE(MatchEntity(KcDbObjectId(), nullptr, 1, 0, u"", redColour)) << "an entity that does not open";
}

TEST_F(QuickSelectTest, TheSelectionIsReplacedOrJoinedAndExcludeTakesTheRest) {
  const KcDbObjectId red = Coloured(new KcDbLine(P(0, 0), P(10, 0)), 1);
  const KcDbObjectId byLayer = Coloured(new KcDbLine(P(0, 10), P(10, 10)), -1);
  const KcDbObjectId circle = Coloured(new KcDbCircle(P(50, 50), KcGeVector3d::kZAxis, 5), 5);
  KvQuickSelectMaps maps;
  maps.CollectEntityClasses();
  std::set<CString> types;
  for (const auto& [name, cls] : maps.types) {
    types.insert(name);
  }
  // Two lines and a circle give one entry per class, plus the entry that stands for all entities.
  EXPECT_EQ(types, (std::set<CString>{u"所有图元", KcDbLine::desc()->App(), KcDbCircle::desc()->App()}));
  const KcCmColor byLayerColour;
  // Equal to ByLayer matches one line; the exclude flag, the first of the two booleans, then
  // selects the other two entities.
  ApplySelection(maps, u"所有图元", u"Color", u"= 等于", u"", true, false, byLayerColour);
  EXPECT_EQ(Selected(), (std::set<KcDbObjectId>{red, circle})) << "exclude: every colour that is not ByLayer";
  ApplySelection(maps, KcDbCircle::desc()->App(), u"Color", u"全部选择", u"", false, false, byLayerColour);
  EXPECT_EQ(Selected(), std::set<KcDbObjectId>{circle}) << "replaced";
  ApplySelection(maps, u"所有图元", u"Layer", u"= 等于", u"0", false, true, byLayerColour);
  EXPECT_EQ(Selected(), (std::set<KcDbObjectId>{red, byLayer, circle})) << "joined";
  // The filter matches nothing here, so exclude turns an empty match into all three entities.
  ApplySelection(maps, u"所有图元", u"Layer", u"> 大于", u"0", true, false, byLayerColour);
  EXPECT_EQ(Selected(), (std::set<KcDbObjectId>{red, byLayer, circle})) << "greater never matches a layer";
  ApplySelection(maps, u"所有图元", u"Weight", u"= 等于", u"", false, false, byLayerColour);
  EXPECT_TRUE(Selected().empty()) << "an unknown property matches nothing and the old selection goes";
}

}  // namespace
