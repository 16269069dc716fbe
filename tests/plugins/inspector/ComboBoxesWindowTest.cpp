// The property editor's owner-drawn lists as windows under Wine: whatever style they are made with
// they are drop-down lists, owner-drawn with strings and 16-pixel items; the colour list holds
// ByLayer, ByBlock and 1 to 7, the edited colour appended and selected only when it is none of those,
// and last the entry that asks for the dialog; the font list holds shape fonts, then big fonts, then
// TrueType families, no family twice and none a listed shape font's name begins with.
#if defined(_WIN32)

#  include "plugins/inspector/win/CFontComboBox.h"
#  include "plugins/inspector/win/CKvComboBoxes.h"
#  include "tests/plugins/inspector/PaletteWindowFixture.h"

#  include "drawing/document/KvColorServices.h"

#  include <set>

namespace {

using namespace palettetest;

class ComboBoxesWindowTest : public PaletteWindowFixture {
 protected:
  static std::vector<std::string> Entries(const CComboBox& box) {
    std::vector<std::string> entries;
    for (int i = 0; i < box.GetCount(); ++i) {
      CString text;
      box.GetLBText(i, text);
      entries.push_back(Utf8(text));
    }
    return entries;
  }
  static std::string NameOf(const KcCmColor& color) {
    CString name;
    unsigned long rgb = 0;
    Kv::kcedGetColorInformation(color, name, rgb);
    return Utf8(name);
  }
  static KcCmColor Index(int index) {
    KcCmColor color;
    color.setColorIndex(static_cast<std::uint16_t>(index));
    return color;
  }
  //! The styles a list ends up with and its items' height.
  static void ExpectListStyle(CComboBox& box) {
    const auto style = static_cast<DWORD>(::GetWindowLongW(box.GetSafeHwnd(), GWL_STYLE));
    EXPECT_EQ(style & 0xF, static_cast<DWORD>(CBS_DROPDOWNLIST));
    EXPECT_NE(style & CBS_OWNERDRAWVARIABLE, 0u);
    EXPECT_NE(style & CBS_HASSTRINGS, 0u);
    box.AddString(u"x");
    EXPECT_EQ(box.SendMessage(CB_GETITEMHEIGHT, 0, 0), 16);
  }
};

TEST_F(ComboBoxesWindowTest, EveryListIsAnOwnerDrawnDropDownList) {
  CKvComboBox plain;
  CMyColorComboBox colors;
  CFontComboBox fonts;
  CComboBox* boxes[] = {&plain, &colors, &fonts};
  int id = 100;
  for (CComboBox* box : boxes) {
    ASSERT_TRUE(box->Create(WS_CHILD | CBS_DROPDOWN | CBS_OWNERDRAWFIXED, CRect(0, 0, 120, 200), &m_host, ++id));
    ExpectListStyle(*box);
  }
}

TEST_F(ComboBoxesWindowTest, TheColourListAppendsOnlyAColourOutsideTheStandardOnes) {
  CMyColorComboBox colors;
  ASSERT_TRUE(colors.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &m_host, 100));
  std::vector<std::string> standard;
  for (int index : {256, 0, 1, 2, 3, 4, 5, 6, 7}) {
    standard.push_back(NameOf(Index(index)));
  }
  colors.FillColors(Index(3));
  std::vector<std::string> expected = standard;
  expected.push_back("选择颜色...");
  EXPECT_EQ(Entries(colors), expected);
  EXPECT_EQ(colors.GetCurSel(), 4) << "index 3, after ByLayer, ByBlock, 1 and 2";
  EXPECT_EQ(colors.GetItemColor(4).colorIndex(), 3);
  EXPECT_EQ(colors.GetItemColor(9).color() >> 24, CMyColorComboBox::kSelectColorMethod);

  KcCmColor rgb;
  rgb.setRGB(12, 34, 56);
  colors.FillColors(rgb);
  expected = standard;
  expected.push_back("12,34,56");
  expected.push_back("选择颜色...");
  EXPECT_EQ(Entries(colors), expected);
  EXPECT_EQ(colors.GetCurSel(), 9);
  EXPECT_EQ(colors.GetItemColor(9).color(), rgb.color());
}

TEST_F(ComboBoxesWindowTest, TheFontListHoldsEveryKindInOrderAndEachFamilyOnce) {
  CFontComboBox fonts;
  ASSERT_TRUE(fonts.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &m_host, 100));
  fonts.FillFonts();
  ASSERT_GT(fonts.GetCount(), 0);
  std::int32_t last = 0;
  std::set<std::string> families;
  std::vector<CString> shapes;
  int trueType = 0;
  for (int i = 0; i < fonts.GetCount(); ++i) {
    const FontItemData* item = fonts.ItemData(i);
    ASSERT_NE(item, nullptr);
    EXPECT_GE(item->kind, last) << "shape fonts, big fonts, TrueType families";
    EXPECT_LE(item->kind, 3);
    last = item->kind;
    if (item->kind == KvFontListEntries::kShapeFont) {
      shapes.push_back(item->name);
    } else if (item->kind == KvFontListEntries::kTrueType) {
      ++trueType;
      EXPECT_TRUE(families.insert(Utf8(item->name)).second) << Utf8(item->name);
      for (const CString& shape : shapes) {
        EXPECT_NE(shape.Left(item->name.GetLength()).CompareNoCase(item->name), 0) << Utf8(item->name);
      }
    } else {
      EXPECT_EQ(item->secondName, item->name) << "a big font names itself as its second file";
    }
  }
  EXPECT_GT(trueType, 0) << "the screen has TrueType families";
}

}  // namespace

#endif
