// The value lists of the property rows: line weights and attachment points, their option order, the
// translation both ways, and the unit text of the language replacing "毫米".
#include "plugins/inspector/KvValueTextList.h"

#include "control/api/TarvoLanguage.h"

#if defined(_WIN32)
#  include "afx/propgrid/afxpropertygridctrl.h"
#  include "afx/propgrid/afxvariant.h"
#endif

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Hundredths of a millimetre in rising order, the order of the options after the three named ones:
// 3 + 24 makes the 27 entries checked below.
const int kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                        53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// The weight 5 becomes "0.05" and 211 becomes "2.11", each followed directly by the unit.
CString WeightText(int weight, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%s", weight / 100.0, unit);
  return CString::FromUtf8(text);
}

TEST(ValueLists, LineWeightsInOptionOrderAndBothWays) {
  CKvLineWeightString list;
  const std::vector<CString>& options = list.Options();
  ASSERT_EQ(options.size(), 27u);
  EXPECT_EQ(options[0], CString(u"随层"));
  EXPECT_EQ(options[1], CString(u"随块"));
  EXPECT_EQ(options[2], CString(u"缺省"));
  for (std::size_t i = 0; i < std::size(kWeights); ++i) {
    const CString text = WeightText(kWeights[i], "毫米");
    EXPECT_EQ(options[3 + i], text);
    EXPECT_EQ(list.GetText(kWeights[i]), text);
    // No weight is -99, so a lookup that wrote nothing cannot pass the comparison.
    std::int32_t value = -99;
    EXPECT_TRUE(list.GetValue(text, value));
    EXPECT_EQ(value, kWeights[i]);
  }
  EXPECT_EQ(list.GetText(-1), CString(u"随层"));
  EXPECT_EQ(list.GetText(-3), CString(u"缺省"));
  EXPECT_TRUE(list.GetText(7).IsEmpty()) << "not a line weight";
  std::int32_t value = 42;
  // 7 is not among the weights, and the next text has a space at its end: a text must match
  // exactly. After both failures the value is still 42, so a failed lookup leaves the output
  // alone.
  EXPECT_FALSE(list.GetValue(u"0.07毫米", value));
  EXPECT_FALSE(list.GetValue(u"随层 ", value));
  EXPECT_EQ(value, 42);
}

TEST(ValueLists, TheLanguagesUnitReplacesMillimetresAndBothSpellingsFindTheWeight) {
  ASSERT_TRUE(TarvoLanguage::Get()->LoadJson(u"xx", R"({"xx": {"ID_MM": "mm", "ID_ARX_kBylayer": "ByLayer"}})"));
  CKvLineWeightString list;
  const std::vector<CString>& options = list.Options();
  // Cleared only after Options() has built the list, and before the checks, so a failed one cannot
  // leave the test language to other tests.
  TarvoLanguage::Get()->Clear();
  ASSERT_EQ(options.size(), 27u);
  EXPECT_EQ(options[0], CString(u"ByLayer"));
  // Option 10 is the weight at index 7, which is 25, after the three named entries.
  EXPECT_EQ(options[10], WeightText(25, "mm"));
  EXPECT_EQ(list.GetText(211), WeightText(211, "mm"));
  for (const char* unit : {"mm", "毫米"}) {
    std::int32_t value = 0;
    EXPECT_TRUE(list.GetValue(WeightText(25, unit), value)) << unit;
    EXPECT_EQ(value, 25);
  }
  // Built once: the language going back changes nothing of this list.
  EXPECT_EQ(list.GetText(-1), CString(u"ByLayer"));
}

TEST(ValueLists, AttachmentPointsInValueOrder) {
  CMTextAttachmentPoint list;
  const XCHAR* texts[] = {u"左上", u"中上", u"右上", u"左中", u"中中", u"右中", u"左下", u"中下", u"右下"};
  ASSERT_EQ(list.Options().size(), 9u);
  // Values run from 1 to 9, one above the option index, so 0 has no text.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(list.Options()[i], CString(texts[i]));
    EXPECT_EQ(list.GetText(i + 1), CString(texts[i]));
    std::int32_t value = 0;
    EXPECT_TRUE(list.GetValue(texts[i], value));
    EXPECT_EQ(value, i + 1);
  }
  EXPECT_TRUE(list.GetText(0).IsEmpty());
  std::int32_t value = 0;
  // A part of a name, here of "左上", does not count as a match.
  EXPECT_FALSE(list.GetValue(u"上", value));
}

#if defined(_WIN32)
TEST(ValueLists, OptionsGoToAGridItemInOrderOnce) {
  CKvLineWeightString weights;
  CMTextAttachmentPoint attachments;
  CMFCPropertyGridProperty weightItem(u"线宽", COleVariant(u""), nullptr);
  CMFCPropertyGridProperty attachmentItem(u"文字对齐方式", COleVariant(u""), nullptr);
  weights.AddOptions(&weightItem);
  // Added a second time on purpose: the item must still hold 27 options and not 54.
  weights.AddOptions(&weightItem);
  attachments.AddOptions(&attachmentItem);
  ASSERT_EQ(weightItem.GetOptionCount(), 27);
  EXPECT_EQ(CString(weightItem.GetOption(0)), CString(u"随层"));
  // Index 26 is the last weight, 211.
  EXPECT_EQ(CString(weightItem.GetOption(26)), CString(u"2.11毫米"));
  ASSERT_EQ(attachmentItem.GetOptionCount(), 9);
  EXPECT_EQ(CString(attachmentItem.GetOption(8)), CString(u"右下"));
}
#endif

}  // namespace
