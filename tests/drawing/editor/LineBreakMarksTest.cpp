// Line-break marks in double-byte text: the texts are converted into their code pages with the
// platform's code-page tables, so the expected marks are written in Unicode beside the inputs.
#include "drawing/editor/KvLineBreakMarks.h"

#include "afx/core/afxcodepage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Encode(const std::u16string& text, int codePage) {
  // The first call gets no buffer and returns the byte count, and the second fills a string of
  // that size. The length is passed explicitly, so no terminating null is converted, and an empty
  // text gives an empty string.
  const int size = afx::WideToMulti(codePage, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
  std::string out(static_cast<std::size_t>(size), '\0');
  BOOL usedDefault = FALSE;
  afx::WideToMulti(codePage, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, &usedDefault);
  // A character the code page lacks would turn into a substitute byte, so a mistyped table row
  // fails here and not as a wrong mark.
  EXPECT_FALSE(usedDefault) << "not in code page " << codePage;
  return out;
}

std::string Marked(const std::string& text, int codePage) {
  // The result is a new array owned by the caller; it is copied into the returned string before
  // the pointer frees it.
  std::unique_ptr<char[]> out(MarkDoubleByteLineBreaks(text.c_str(), codePage));
  return out.get();
}

}  // namespace

TEST(LineBreakMarksTest, MarksGoBetweenDoubleByteCharactersWhereALineMayBreak) {
  const struct {
    int codePage;
    std::u16string text;
    std::u16string marked;
  } cases[] = {
      {936, u"中文", u"中\\文"},
      {936, u"（中", u"（中"},
      {936, u"中。", u"中。"},
      {936, u"中（", u"中\\（"},
      {936, u"３中", u"３中"},
      {936, u"中３", u"中\\３"},
      {936, u"中．文", u"中\\．文"},  // the full stop stands in both lists: it may not end a line
      {936, u"中a文b", u"中a文b"},
      {936, u"abc def", u"abc def"},
      {936, u"", u""},
      {936, u"\\f宋体;中文", u"\\f宋体;中\\文"},
      {936, u"\\f宋体|b0;中文", u"\\f宋体|b0;中\\文"},
      {936, u"\\F宋体;中文", u"\\F宋\\体;中\\文"},
      {936, u"\\f宋体中文", u"\\f宋\\体\\中\\文"},
      {936, u"中文\\f宋体;文字", u"中\\文\\f宋体;文\\字"},
      {932, u"日本語", u"日\\本\\語"},
      {932, u"ｱ日", u"ｱ\\日"},
      {932, u"｢日", u"｢日"},
      {932, u"ｱ。", u"ｱ。"},
      {932, u"日ｰ", u"日ｰ"},
      {932, u"日ｱ", u"日\\ｱ"},
      {932, u"ｱｲ", u"ｱ\\ｲ"},
      {932, u"ちょっと", u"ちょっ\\と"},
      {932, u"「日本」", u"「日\\本」"},
      {950, u"中文字", u"中\\文\\字"},
      {950, u"「中」，", u"「中」，"},
      {950, u"（中）文", u"（中）\\文"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Marked(Encode(c.text, c.codePage), c.codePage), Encode(c.marked, c.codePage))
        << c.codePage << " case " << &c - cases;
  }
}

TEST(LineBreakMarksTest, OtherCodePagesAndNullTextAreCopiedUnchanged) {
  // Under 936 the pair 中文 alone would get a mark, so an unchanged result shows that these code
  // pages are not processed.
  const std::string text = Encode(u"中文（字）", 936);
  for (int codePage : {1252, 0, 65001, 949}) {
    EXPECT_EQ(Marked(text, codePage), text) << codePage;
  }
  std::unique_ptr<char[]> none(MarkDoubleByteLineBreaks(nullptr, 936));
  EXPECT_STREQ(none.get(), "");
}

TEST(LineBreakMarksTest, ClassesFollowTheCodePageListsOfEachCharacter) {
  // Class 1 means a character may not end a line, 2 that it may not start one, and 0 is neither.
  const struct {
    int codePage;
    std::u16string notAtEnd;
    std::u16string notAtStart;
  } pages[] = {
      {932, u"｢［『‘｛【“〈￥（《＄〔「￡",
       u"ｰ”ぉﾞ）っﾟ〕ゃ、］ゅ。｝ょ，〉ゎ．》ァ・」ィ｡：』ゥ｣；】ェ､？°ォ･！′ッｧ゛″ャｨ゜℃ュｩヽ￠ョｪヾ％ヮｫゝ‰ヵｬゞぁヶｭ"
       u"々ぃｮーぅｯ’ぇ"},
      {950, u"〔︿﹝︹「‘【﹁“（︻『〝︵《﹃‵｛︽﹙︷〈﹛",
       u"：–》？︱︾！—〉︰︳﹀…╴」‥︴﹂﹐﹏』﹑）﹄﹒︶﹚，·｝﹜、﹔︸﹞。﹕〕’．﹖︺”‧﹗】〞；｜︼′"},
      {936, u"《０７「１８『２９‘〖３［“【４｛〔（５〈．６",
       u"·”＇ˉ〕）ˇ〉，¨》〃」：々』；〗？～】］‖∶｀、…！｜。’＂｝"},
  };
  for (const auto& page : pages) {
    for (char16_t ch : page.notAtEnd) {
      EXPECT_EQ(GetLineBreakClass(Encode(std::u16string(1, ch), page.codePage).c_str(), page.codePage), 1)
          << page.codePage << " U+" << std::hex << int(ch);
    }
    for (char16_t ch : page.notAtStart) {
      EXPECT_EQ(GetLineBreakClass(Encode(std::u16string(1, ch), page.codePage).c_str(), page.codePage), 2)
          << page.codePage << " U+" << std::hex << int(ch);
    }
    for (char16_t ch : u"中文日本字") {
      // A range loop over a literal also visits its terminating null.
      if (ch == 0) break;
      const std::string encoded = Encode(std::u16string(1, ch), page.codePage);
      EXPECT_EQ(GetLineBreakClass(encoded.c_str(), page.codePage), 0) << page.codePage << " U+" << std::hex << int(ch);
    }
  }
  // The same bytes are class 1 under 936.
  EXPECT_EQ(GetLineBreakClass(Encode(u"（", 936).c_str(), 1252), 0);
}
