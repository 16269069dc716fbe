// The palette's type combo: its entries for a selection (the sum first, then one per class with its
// count) and what a choice in it shows, without its window.
#include "tests/plugins/inspector/InspectorTestKit.h"

#include "plugins/inspector/CObjectPropertyDialog.h"

#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"

#include <set>
#include <string>

namespace {

using inspectortest::InspectorTest;

class PaletteTest : public InspectorTest {
 protected:
  KcDbObjectId Line() { return Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0))); }
  KcDbObjectId Circle() { return Add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0)); }
  void Select(std::initializer_list<KcDbObjectId> ids) {
    KcArray<KcDbObjectId> selection;
    for (const KcDbObjectId& id : ids) selection.append(id);
    m_palette.SetSelection(selection);
  }
  //! The item data of the entry whose text is `text`; -1 when there is none.
  std::intptr_t DataOf(const std::u16string& text) const {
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
  Select({Line(), Circle(), Line()});
  const std::vector<CObjectPropertyTypeEntry> entries = m_palette.TypeComboEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, CString(u"全部(3)"));
  EXPECT_EQ(entries[0].data, 0);
  std::set<std::string> types;
  std::set<std::intptr_t> numbers;
  for (std::size_t i = 1; i < entries.size(); ++i) {
    types.insert(entries[i].text.ToUtf8().GetString());
    numbers.insert(entries[i].data);
  }
  EXPECT_EQ(types, (std::set<std::string>{"直线(2)", "圆(1)"}));
  EXPECT_EQ(numbers, (std::set<std::intptr_t>{1, 2}));

  // Choosing the lines shows only them; the type list the combo's item data index stays.
  const std::intptr_t lines = DataOf(u"直线(2)"), circles = DataOf(u"圆(1)");
  ASSERT_TRUE(m_palette.ChooseType(1, lines));
  EXPECT_EQ(m_palette.Manager().classCounts, (std::map<KcRxClass*, std::int32_t>{{KcDbLine::desc(), 2}}));
  EXPECT_EQ(m_palette.TypeList().size(), 2u);
  ASSERT_TRUE(m_palette.ChooseType(2, circles));
  EXPECT_EQ(m_palette.Manager().classCounts, (std::map<KcRxClass*, std::int32_t>{{KcDbCircle::desc(), 1}}));

  // The first entry, an unknown number or a non-positive one show all types again; no choice does nothing.
  for (const auto& [position, data] : std::vector<std::pair<int, std::intptr_t>>{{0, 0}, {1, 99}, {2, 0}, {1, -1}}) {
    ASSERT_TRUE(m_palette.ChooseType(2, circles));
    EXPECT_TRUE(m_palette.ChooseType(position, data));
    EXPECT_EQ(m_palette.Manager().classCounts.size(), 2u) << position << " " << data;
  }
  ASSERT_TRUE(m_palette.ChooseType(2, circles));
  EXPECT_FALSE(m_palette.ChooseType(-1, 1));
  EXPECT_EQ(m_palette.Manager().classCounts.size(), 1u);
}

}  // namespace
