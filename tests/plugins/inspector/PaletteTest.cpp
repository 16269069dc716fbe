// The palette without its window: the type combo's entries for a selection (the sum first, then one
// per class with its count) and what a choice in it shows, the tokens that stand for grid items in
// the write-back command, and where the window's controls go for a client size.
#include "tests/plugins/inspector/InspectorTestKit.h"

#include "plugins/inspector/CObjectPropertyData.h"
#include "plugins/inspector/CObjectPropertyDialog.h"
#include "plugins/inspector/InspectorCommands.h"

#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"

#include "tests/drawing/EntityTestKit.h"

#include <set>
#include <string>

namespace {

using inspectortest::InspectorTest;

// Each test drives one palette, built with a null parent: Select hands it entities,
// TypeComboEntries shows what the combo would list, and Manager and TypeList show what a choice
// left visible. The palette keeps its filter and its tokens between calls, so the order of calls
// within a test matters.
class PaletteTest : public InspectorTest {
 protected:
  KcDbObjectId Line() { return Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0))); }
  KcDbObjectId Circle() { return Add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0)); }
  // A braced list is evaluated left to right, so the entities are created in the order written.
  void Select(std::initializer_list<KcDbObjectId> ids) {
    KcArray<KcDbObjectId> selection;
    for (const KcDbObjectId& id : ids) selection.append(id);
    m_palette.SetSelection(selection);
  }
  //! The item data of the entry whose text is `text`; -1 when there is none.
  std::intptr_t DataOf(const std::u16string& text) const {
    // Looks an entry up by its text, because the order of the class entries is not part of what is
    // tested. A missing text gives -1, which ChooseType would take as "show all types"; the class
    // counts checked after a choice would then fail.
    for (const CObjectPropertyTypeEntry& entry : m_palette.TypeComboEntries()) {
      if (entry.text == CString(text.c_str())) return entry.data;
    }
    return -1;
  }
  CObjectPropertyDialog m_palette{nullptr};
};

TEST_F(PaletteTest, NothingSelectedShowsNoChoice) {
  Select({});
  const std::vector<CObjectPropertyTypeEntry> entries = m_palette.TypeComboEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, CString(u"无选择"));
  EXPECT_EQ(entries[0].data, 0);
  EXPECT_FALSE(m_palette.ChooseType(0, 0)) << "an empty type list takes no choice";
}

TEST_F(PaletteTest, TwoLinesAndACircleListTheSumAndEachTypeAndAChoiceStays) {
  // The circle stands between the two lines, so a count of 2 needs grouping by class, not by
  // neighbours in the selection.
  Select({Line(), Circle(), Line()});
  const std::vector<CObjectPropertyTypeEntry> entries = m_palette.TypeComboEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, CString(u"全部(3)"));
  EXPECT_EQ(entries[0].data, 0);
  // Sets are compared because either class may come first after the sum.
  std::set<std::string> types;
  std::set<std::intptr_t> numbers;
  for (std::size_t i = 1; i < entries.size(); ++i) {
    types.insert(entries[i].text.ToUtf8().GetString());
    numbers.insert(entries[i].data);
  }
  EXPECT_EQ(types, (std::set<std::string>{"直线(2)", "圆(1)"}));
  // Class numbers start at 1, as 0 is the sum entry's item data.
  EXPECT_EQ(numbers, (std::set<std::intptr_t>{1, 2}));

  // Choosing the lines shows only them; the type list the combo's item data index stays.
  const std::intptr_t lines = DataOf(u"直线(2)"), circles = DataOf(u"圆(1)");
  // The item data decides the type shown: lines are chosen here with position 1 and circles below
  // with position 2, whichever order the combo has.
  ASSERT_TRUE(m_palette.ChooseType(1, lines));
  EXPECT_EQ(m_palette.Manager().classCounts, (std::map<KcRxClass*, std::int32_t>{{KcDbLine::desc(), 2}}));
  // Both types remain listed although only lines are shown, which is why the circles' number still
  // works without a new Select.
  EXPECT_EQ(m_palette.TypeList().size(), 2u);
  ASSERT_TRUE(m_palette.ChooseType(2, circles));
  EXPECT_EQ(m_palette.Manager().classCounts, (std::map<KcRxClass*, std::int32_t>{{KcDbCircle::desc(), 1}}));

  // The first entry, an unknown number or a non-positive one show all types again; no choice does nothing.
  for (const auto& [position, data] : std::vector<std::pair<int, std::intptr_t>>{{0, 0}, {1, 99}, {2, 0}, {1, -1}}) {
    // Narrowing to the circles first leaves one class, so the two classes counted afterwards show
    // that this round's choice widened the view again.
    ASSERT_TRUE(m_palette.ChooseType(2, circles));
    EXPECT_TRUE(m_palette.ChooseType(position, data));
    EXPECT_EQ(m_palette.Manager().classCounts.size(), 2u) << position << " " << data;
  }
  ASSERT_TRUE(m_palette.ChooseType(2, circles));
  // Position -1 is what a combo without a current entry reports. It is refused even with 1, a
  // valid class number, and the circle filter stays.
  EXPECT_FALSE(m_palette.ChooseType(-1, 1));
  EXPECT_EQ(m_palette.Manager().classCounts.size(), 1u);
}

TEST_F(PaletteTest, TokensNameLiveItemsUntilTheNextRefreshAndNothingElse) {
  const KcDbObjectId line = Line();
  Select({line});
  int itemA = 0, itemB = 0;
  // The test only compares this pointer and never dereferences it, so the address of an int
  // serves. The palette must hand both pointers back without reading through them.
  auto* row = reinterpret_cast<CObjectPropertyData*>(&itemB);
  const std::int64_t a = m_palette.IssueToken(&itemA, row);
  EXPECT_EQ(m_palette.IssueToken(&itemA, row), a) << "one token per item";
  const std::int64_t b = m_palette.IssueToken(&itemB, row);
  EXPECT_NE(a, b);
  void* item = nullptr;
  CObjectPropertyData* found = nullptr;
  ASSERT_TRUE(m_palette.Redeem(b, item, found));
  EXPECT_EQ(item, &itemB);
  EXPECT_EQ(found, row);
  // Made-up numbers, an address among them, are refused.
  for (const std::int64_t made : {std::int64_t{0}, std::int64_t{-1}, b + 1, reinterpret_cast<std::int64_t>(&itemA)}) {
    EXPECT_FALSE(m_palette.Redeem(made, item, found)) << made;
  }
  // Selecting the same line again is enough to end the old tokens; the selection need not differ.
  Select({line});
  EXPECT_FALSE(m_palette.Redeem(a, item, found)) << "a refresh drops the items the tokens named";
  // Numbers do not start over after a refresh, so one kept from before cannot name a newer item.
  EXPECT_NE(m_palette.IssueToken(&itemA, row), a) << "a token is not given out again";
}

TEST(PaletteLayout, CloseButtonSquareAtTheTopRightSeparatorAndComboBetweenGridInside) {
  struct Case {
    int cx, cy;
    RECT separator, close, combo;
    CObjectPropertyLayout expected;
  };
  // Expected: h = close height; close (cx-h, top, cx, top+h); separator and combo from h/2 to cx-h-h/2;
  // grid (2, combo bottom + 2) to (cx-2, cy-2).
  const Case cases[] = {
      {200,
       400,
       {0, 12, 150, 14},
       {160, 5, 178, 23},
       {3, 25, 150, 45},
       {{182, 5, 200, 23}, {9, 12, 173, 14}, {9, 25, 173, 45}, {2, 47, 198, 398}}},
      {141,
       90,
       {0, 10, 100, 11},
       {120, 4, 131, 21},
       {2, 24, 100, 300},
       {{124, 4, 141, 21}, {8, 10, 116, 11}, {8, 24, 116, 300}, {2, 302, 139, 88}}},
  };
  auto same = [](const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  for (const Case& c : cases) {
    // First case: h = 23 - 5 = 18, so close starts at 200 - 18 = 182, the separator and combo run
    // from 9 to 200 - 18 - 9 = 173, and the grid starts at 45 + 2 = 47. In the second, h = 17 and
    // h / 2 rounds down to 8; the combo's bottom of 300 puts the grid's top at 302, below its
    // bottom of 88, and the rectangle is returned unclamped.
    const CObjectPropertyLayout got = LayoutPaletteControls(c.cx, c.cy, c.separator, c.close, c.combo);
    EXPECT_TRUE(same(got.close, c.expected.close)) << c.cx;
    EXPECT_TRUE(same(got.separator, c.expected.separator)) << c.cx;
    EXPECT_TRUE(same(got.combo, c.expected.combo)) << c.cx;
    EXPECT_TRUE(same(got.grid, c.expected.grid)) << c.cx;
  }
}

TEST_F(PaletteTest, AWrittenBackValueReachesTheEntitiesAndRefusedTextsChangeNothing) {
  const KcDbObjectId walls = kvtest::makeLayer(Db(), u"walls");
  const KcDbObjectId circle = Circle();
  Select({circle});
  // Searches the manager's groups for the first row with this display name; null when no group has
  // it. The pointers still belong to the manager's current selection.
  auto rowNamed = [this](PCXSTR wanted) -> CObjectPropertyData* {
    for (auto& [index, rows] : m_palette.Manager().groups) {
      for (CObjectPropertyData* row : rows) {
        CString name, description;
        row->getNameAndDescription(name, description);
        if (name == CString(wanted)) return row;
      }
    }
    return nullptr;
  };
  auto radius = [&] {
    // Opened afresh on each call and closed on return, so the circle is not held open while the
    // next value is written.
    KcDbObjectPointer<KcDbCircle> entity(circle, KcDb::kForRead);
    return entity->radius();
  };
  CObjectPropertyData* radiusRow = rowNamed(u"半径");
  CObjectPropertyData* layerRow = rowNamed(u"图层");
  ASSERT_NE(radiusRow, nullptr);
  ASSERT_NE(layerRow, nullptr);
  ASSERT_EQ(radiusRow->kind(), 1040);
  ASSERT_EQ(layerRow->kind(), 8);

  struct Case {
    CObjectPropertyData* row;
    PCXSTR text;
    bool written;
    double radius;
  };
  // The cases run in order on the same circle: the refused texts must leave the 7.5 written first,
  // and the final 12 shows that the row still writes after refusals. "1x" is refused as a whole,
  // not read as 1.
  const Case cases[] = {
      {radiusRow, u"7.5", true, 7.5},     {radiusRow, u"abc", false, 7.5}, {radiusRow, u"", false, 7.5},
      {radiusRow, u"*多种*", false, 7.5}, {radiusRow, u"1x", false, 7.5},  {radiusRow, u"12", true, 12.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InspectorCommands::WriteRowValue(*c.row, c.text), c.written) << CString(c.text).ToUtf8().GetString();
    EXPECT_DOUBLE_EQ(radius(), c.radius) << CString(c.text).ToUtf8().GetString();
  }
  // The text shown for differing values is never a value itself, so it is refused here as it was
  // for the radius.
  EXPECT_FALSE(InspectorCommands::WriteRowValue(*layerRow, u"*多种*"));
  EXPECT_TRUE(InspectorCommands::WriteRowValue(*layerRow, u"walls"));
  KcDbObjectPointer<KcDbEntity> entity(circle, KcDb::kForRead);
  EXPECT_EQ(entity->layerId(), walls);
}

}  // namespace
