// Line-break marks for double-byte text. Lead bytes and half-width katakana are recognised with the
// text's own code page, so a text converted for one code page is not parsed with another's structure.
#include "drawing/editor/KvLineBreakMarks.h"

#include "afx/core/afxcodepage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

// The characters that may not end and may not begin a line, per code page (16-bit codes: lead byte
// × 256 + trail byte, or the single byte). The codes below 0x80 are kept with the lists but never
// looked up: only characters that start with a byte of 0x80 or above are classified.
constexpr std::uint16_t k932NotAtEnd[] = {0x24,   0xA2,   0x816D, 0x8177, 0x28,   0x8165, 0x816F,
                                          0x8179, 0x5B,   0x8167, 0x8171, 0x818F, 0x5C,   0x8169,
                                          0x8173, 0x8190, 0x7B,   0x816B, 0x8175, 0x8192};
constexpr std::uint16_t k932NotAtStart[] = {
    0x21,   0xB0,   0x8168, 0x82A7, 0x25,   0xDE,   0x816A, 0x82C1, 0x29,   0xDF,   0x816C, 0x82E1, 0x2C,   0x8141,
    0x816E, 0x82E3, 0x2E,   0x8142, 0x8170, 0x82E5, 0x3F,   0x8143, 0x8172, 0x82EC, 0x5D,   0x8144, 0x8174, 0x8340,
    0x7D,   0x8145, 0x8176, 0x8342, 0xA1,   0x8146, 0x8178, 0x8344, 0xA3,   0x8147, 0x817A, 0x8346, 0xA4,   0x8148,
    0x818B, 0x8348, 0xA5,   0x8149, 0x818C, 0x8362, 0xA7,   0x814A, 0x818D, 0x8383, 0xA8,   0x814B, 0x818E, 0x8385,
    0xA9,   0x8152, 0x8191, 0x8387, 0xAA,   0x8153, 0x8193, 0x838E, 0xAB,   0x8154, 0x81F1, 0x8395, 0xAC,   0x8155,
    0x829F, 0x8396, 0xAD,   0x8158, 0x82A1, 0xAE,   0x815B, 0x82A3, 0xAF,   0x8166, 0x82A5};
constexpr std::uint16_t k950NotAtEnd[] = {0x28,   0xA165, 0xA173, 0xA1A3, 0x5B,   0xA167, 0xA175, 0xA1A5, 0x7B,
                                          0xA169, 0xA177, 0xA1A7, 0xA15D, 0xA16B, 0xA179, 0xA1A9, 0xA15F, 0xA16D,
                                          0xA17B, 0xA1AB, 0xA161, 0xA16F, 0xA17D, 0xA163, 0xA171, 0xA1A1};
constexpr std::uint16_t k950NotAtStart[] = {
    0x21,   0xA147, 0xA156, 0xA16E, 0x29,   0xA148, 0xA157, 0xA170, 0x2C,   0xA149, 0xA158, 0xA172,
    0x2E,   0xA14A, 0xA159, 0xA174, 0x3A,   0xA14B, 0xA15A, 0xA176, 0x3B,   0xA14C, 0xA15B, 0xA178,
    0x3F,   0xA14D, 0xA15C, 0xA17A, 0x5D,   0xA14E, 0xA15E, 0xA17C, 0x7D,   0xA14F, 0xA160, 0xA17E,
    0xA141, 0xA150, 0xA162, 0xA1A2, 0xA142, 0xA151, 0xA164, 0xA1A4, 0xA143, 0xA152, 0xA166, 0xA1A6,
    0xA144, 0xA153, 0xA168, 0xA1A8, 0xA145, 0xA154, 0xA16A, 0xA1AA, 0xA146, 0xA155, 0xA16C, 0xA1AC};
constexpr std::uint16_t k936NotAtEnd[] = {0x28,   0xA1B6, 0xA3B0, 0xA3B7, 0x5B,   0xA1B8, 0xA3B1, 0xA3B8, 0x7B,
                                          0xA1BA, 0xA3B2, 0xA3B9, 0xA1AE, 0xA1BC, 0xA3B3, 0xA3DB, 0xA1B0, 0xA1BE,
                                          0xA3B4, 0xA3FB, 0xA1B2, 0xA3A8, 0xA3B5, 0xA1B4, 0xA3AE, 0xA3B6};
constexpr std::uint16_t k936NotAtStart[] = {0x21,   0xA1A4, 0xA1B1, 0xA3A7, 0x29,   0xA1A5, 0xA1B3, 0xA3A9, 0x2C,
                                            0xA1A6, 0xA1B5, 0xA3AC, 0x2E,   0xA1A7, 0xA1B7, 0xA3AE, 0x3A,   0xA1A8,
                                            0xA1B9, 0xA3BA, 0x3B,   0xA1A9, 0xA1BB, 0xA3BB, 0x3F,   0xA1AA, 0xA1BD,
                                            0xA3BF, 0x5D,   0xA1AB, 0xA1BF, 0xA3DD, 0x7D,   0xA1AC, 0xA1C3, 0xA3E0,
                                            0xA1A2, 0xA1AD, 0xA3A1, 0xA3FC, 0xA1A3, 0xA1AF, 0xA3A2, 0xA3FD};

struct BreakLists {
  std::span<const std::uint16_t> notAtEnd;
  std::span<const std::uint16_t> notAtStart;
};

bool ListsOf(int codePage, BreakLists* lists) {
  switch (codePage) {
    case 932:
      *lists = {k932NotAtEnd, k932NotAtStart};
      return true;
    case 936:
      *lists = {k936NotAtEnd, k936NotAtStart};
      return true;
    case 950:
      *lists = {k950NotAtEnd, k950NotAtStart};
      return true;
    default:
      return false;
  }
}

bool IsLead(int codePage, char byte) { return afx::IsLeadByte(static_cast<UINT>(codePage), static_cast<BYTE>(byte)); }

bool IsHighByte(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

// The 16-bit code of the character at `ch`; `length` gets its byte count (a lead byte before the
// terminator counts as a single byte).
std::uint16_t CodeAt(const char* ch, int codePage, int* length) {
  const auto first = static_cast<unsigned char>(ch[0]);
  if (IsLead(codePage, ch[0]) && ch[1] != '\0') {
    *length = 2;
    return static_cast<std::uint16_t>(first * 256 + static_cast<unsigned char>(ch[1]));
  }
  *length = 1;
  return first;
}

// Copies text into out, inserting the marks; returns the end of the output.
class MarkWriter {
 public:
  MarkWriter(const char* text, char* out, int codePage) : m_in(text), m_out(out), m_codePage(codePage) {}

  char* Run() {
    while (*m_in != '\0') {
      if (IsLead(m_codePage, *m_in) && m_in[1] != '\0') {
        CopyDoubleByte();
      } else if (m_in[0] == '\\' && m_in[1] == 'f' && SkipFontCode()) {
        continue;
      } else {
        CopySingleByte();
      }
    }
    *m_out = '\0';
    return m_out;
  }

 private:
  void CopyDoubleByte() {
    const char* ch = m_in;
    *m_out++ = *m_in++;
    *m_out++ = *m_in++;
    MarkAfter(ch);
  }

  void CopySingleByte() {
    const char* ch = m_in;
    *m_out++ = *m_in++;
    if (m_codePage == 932 && afx::IsKanaByte(932, static_cast<BYTE>(*ch))) {
      MarkAfter(ch);
    }
  }

  // A font code runs from the backslash to the next semicolon and is copied whole, without marks;
  // false (nothing copied) when no semicolon closes it.
  bool SkipFontCode() {
    const char* end = m_in + 2;
    while (*end != '\0' && *end != ';') {
      end += (IsLead(m_codePage, *end) && end[1] != '\0') ? 2 : 1;
    }
    if (*end != ';') {
      return false;
    }
    while (m_in != end) {
      *m_out++ = *m_in++;
    }
    return true;
  }

  // The place between the character at `ch` (just copied) and the next one, when that starts with a
  // high byte: marked unless the first may not end a line or the second may not begin one.
  void MarkAfter(const char* ch) {
    if (!IsHighByte(*m_in)) {
      return;
    }
    if (GetLineBreakClass(ch, m_codePage) == kLineBreakNotAtEnd) {
      return;
    }
    if (GetLineBreakClass(m_in, m_codePage) == kLineBreakNotAtStart) {
      return;
    }
    *m_out++ = '\\';
  }

  const char* m_in;
  char* m_out;
  int m_codePage;
};

}  // namespace

int GetLineBreakClass(const char* ch, int codePage) {
  BreakLists lists;
  if (ch == nullptr || !ListsOf(codePage, &lists)) {
    return kLineBreakFree;
  }
  int length = 0;
  const std::uint16_t code = CodeAt(ch, codePage, &length);
  if (std::ranges::find(lists.notAtEnd, code) != lists.notAtEnd.end()) {
    return kLineBreakNotAtEnd;
  }
  if (std::ranges::find(lists.notAtStart, code) != lists.notAtStart.end()) {
    return kLineBreakNotAtStart;
  }
  return kLineBreakFree;
}

char* MarkDoubleByteLineBreaks(const char* text, int codePage) {
  const std::size_t length = text ? std::strlen(text) : 0;
  char* out = new char[2 * length + 1];
  BreakLists lists;
  if (text == nullptr || !ListsOf(codePage, &lists)) {
    std::memcpy(out, text ? text : "", length + 1);
    return out;
  }
  MarkWriter(text, out, codePage).Run();
  return out;
}
