// Writing the rich text back as a multi-line text content with codes: character by character, each
// code written only where the character's format differs from the previous one.
#include "control/commands/KvMTextConverter.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvColorServices.h"

#include "kernel/core/KvKernelKv.h"

#include "base/KvMath.h"

#include "afx/core/afxcodepage.h"

#include <cmath>
#include <cstdio>

using namespace KvMTextFormatBits;

namespace {

// Rebuilds the coded text in one pass over the rich-edit text, comparing the format of a character
// with the state left by the codes already written. Run reads a character, then calls Paragraph,
// Font, Colour and Height in that order, then writes underline and the character itself. At most
// one brace group is open at a time; a return to the entity's own look closes it instead of
// writing codes that undo the others. Closing drops what the group set, so the closing step resets
// parts of m_prev and the later steps write them again. Reading moves the control's selection.
constexpr double kSmallestHeight = 0.000001;
//! Letters after a backslash that the user typed as a code: the backslash is written as it is.
const XCHAR* const kCodeLetters = u"ACFHLMOPQSTUWacfhlmopqstuw~";

//! `format` applied to `value`, then trailing zeros and a trailing point removed.
CString trimmed(const char* format, double value) {
  // Zeros are cut only when there is a point, so 1.5000 gives 1.5 and 100.0000 gives 100, while a
  // plain 100 keeps its zeros.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  CString text;
  for (const char* c = buffer; *c; ++c) {
    text += static_cast<XCHAR>(*c);
  }
  if (text.Find(u'.') >= 0) {
    text.TrimRight(u'0');
    text.TrimRight(u'.');
  }
  return text;
}

bool equal(double a, double b) { return KvT::IsEqual(a, b, KvBase::kDblEpsilon); }
bool zero(double a) { return KvT::IsZero(a, KvBase::kDblEpsilon); }

}  // namespace

//! One pass over the rich text.
class KvMTextWriter {
 public:
  // The owner, its rich text and the height map are held by reference and must outlive the writer;
  // the style font name is copied.
  KvMTextWriter(const KvMTextConverter& owner, const CString& styleFont, const std::map<long, double>& heights)
      : m_owner(owner), m_text(owner.m_text), m_styleFont(styleFont), m_heights(heights) {}

  CString Run(double& baseHeight);

 private:
  // The format of one character as the comparison needs it. A size of -1 matches no real height,
  // so putting it into m_prev makes Height look at the size again.
  struct Char {
    bool bold = false, italic = false, underline = false;
    CString face;
    int charset = 0, pitchAndFamily = 0;
    long size = -1;
    uint32_t color = 0;
  };

  Char Read(long p) const;
  void Paragraph(long p);
  void Font(const Char& c);
  void Colour(const Char& c);
  void Height(const Char& c, long p);
  void Character(long& p);
  // Groups do not nest: with one already open this does nothing. The height in force outside is
  // kept, because the closing brace brings it back.
  void Open() {
    if (!m_group) {
      m_out += u"{";
      m_groupHeight = m_current;
      m_group = true;
    }
  }
  // Expects an open group. The height goes back to the one before the brace; the caller must reset
  // the m_prev fields whose codes ended with the group.
  void Close() {
    m_out += u"}";
    m_current = m_groupHeight;
    m_group = false;
  }
  bool IsStyleFont(const CString& face) const { return face.CompareNoCase(m_styleFont) == 0; }
  bool IsShapeFont(const CString& face) const;
  bool Encodable(char16_t c) const;

  const KvMTextConverter& m_owner;
  IKvMTextRichText& m_text;
  CString m_styleFont;
  const std::map<long, double>& m_heights;
  CString m_out;
  // The format the written codes leave in force, not simply the previous character: Font, Colour
  // and Height alter it to force a code to be repeated.
  Char m_prev;
  double m_h = 1.0;
  // The height that the next relative height code multiplies; 0 stands for the base height at the
  // start of the text.
  double m_current = 0.0;
  double m_groupHeight = 0.0;
  bool m_group = false;
  // The paragraph values in force without a paragraph code, so a text with no indents or tabs gets
  // none.
  CString m_indent = u"i0", m_left = u"l0", m_tabs;
  unsigned m_codePage = 0;
  unsigned m_ansi = 0;
};

// Selects the single character at p and reads its format. An effect counts as set only when the
// mask also reports it.
KvMTextWriter::Char KvMTextWriter::Read(long p) const {
  m_text.SetSel(p, p + 1);
  KvMTextCharFormat f;
  const uint32_t mask = m_owner.GetSelectionCharFormat(f);
  Char c;
  c.bold = (mask & kBold) && (f.effects & kBold);
  c.italic = (mask & kItalic) && (f.effects & kItalic);
  c.underline = (mask & kUnderline) && (f.effects & kUnderline);
  c.face = f.face;
  c.charset = f.charSet;
  c.pitchAndFamily = f.pitchAndFamily;
  c.size = f.height;
  c.color = KvMTextConverter::WordOf(f);
  return c;
}

bool KvMTextWriter::IsShapeFont(const CString& face) const {
  CString tail = face.Right(4);
  tail.MakeUpper();
  return tail == u".SHX" || m_styleFont.Right(4) == u".SHP";
}

// Writes the paragraph items that differ from those last written. With a scale of 100 twips per
// drawing unit, an offset of 200 and a start indent of 100 give i-2 and l3, written as \pi-2,l3;.
void KvMTextWriter::Paragraph(long p) {
  m_text.SetSel(p, p);
  KvMTextParaFormat f;
  m_text.GetParaFormat(f);
  const double scale = m_owner.m_zoom * KvMTextConverter::kTwipsPerUnit;
  const CString indent = u"i" + trimmed("%.4f", -f.offset / scale);
  const CString left = u"l" + trimmed("%.4f", (f.offset + f.startIndent) / scale);
  CString tabs;
  if (!f.tabs.empty()) {
    tabs = u"t";
    for (size_t i = 0; i < f.tabs.size(); ++i) {
      tabs += (i ? u"," : u"") + trimmed("%.4f", f.tabs[i] / scale);
    }
  }
  CString items;
  // The remembered value is updated with the output, so the remaining characters of the paragraph
  // add nothing.
  for (auto [now, remembered] :
       {std::pair<const CString*, CString*>{&indent, &m_indent}, {&left, &m_left}, {&tabs, &m_tabs}}) {
    if (*now != *remembered) {
      items += (items.IsEmpty() ? u"" : u",") + *now;
      *remembered = *now;
    }
  }
  if (!items.IsEmpty()) {
    m_out += u"\\p" + items + u";";
  }
}

// Opens a group for a face or emphasis that differs from the style's, or closes it when the text
// returns to the plain style font.
void KvMTextWriter::Font(const Char& c) {
  if (c.bold == m_prev.bold && c.italic == m_prev.italic && c.face.CompareNoCase(m_prev.face) == 0) {
    return;
  }
  // Underline is ended before the font change and marked as off, so Run starts it again after the
  // new codes.
  if (!m_out.IsEmpty() && c.underline) {
    m_out += u"\\l";
    m_prev.underline = false;
  }
  CString code;
  // Bold or italic in the style's own face needs the font code as much as another face does: without
  // it the emphasis would be lost on writing back.
  const bool emphasis = (c.bold || c.italic) && !IsShapeFont(c.face);
  // A shape font takes \F with italic alone; another face takes \f with bold, italic, character
  // set and pitch, as in \fArial|b1|i0|c0|p34;.
  if (!IsStyleFont(c.face) || emphasis) {
    Open();
    if (IsShapeFont(c.face)) {
      code.Format(u"\\F%s|i%d;", c.face.GetString(), c.italic ? 1 : 0);
    } else {
      code.Format(u"\\f%s|b%d|i%d|c%d|p%d;", c.face.GetString(), c.bold ? 1 : 0, c.italic ? 1 : 0, c.charset,
                  c.pitchAndFamily);
    }
  } else if (c.italic && IsShapeFont(c.face)) {
    Open();
    code.Format(u"\\F%s|i%d;", c.face.GetString(), 1);
  } else if (m_group) {
    // The brace also ends the group's colour and height. Resetting both here lets Colour and
    // Height open a new group for a character that is still red or still larger.
    Close();
    m_prev.color = m_owner.m_entityColor;
    m_prev.size = -1;
  }
  m_out += code;
}

// Relies on Font having run first, since Font may have closed the group and set m_prev.color back
// to the entity's.
void KvMTextWriter::Colour(const Char& c) {
  if (c.color == m_prev.color) {
    return;
  }
  if (!m_group) {
    Open();
  } else if (c.color == m_owner.m_entityColor && IsStyleFont(c.face)) {
    Close();
    m_prev.size = -1;
    m_prev.underline = false;
  }
  CString code;
  if (KvMTextConverter::IsByLayer(c.color)) {
    code = u"\\C256;";
  } else if (KvMTextConverter::IsByBlock(c.color)) {
    code = u"\\C0;";
  } else if (c.color != m_owner.m_entityColor || m_group) {
    // Index 0 means by block, so only a positive index counts as an exact match. Without one, the
    // nearest index is written first and the full colour after it.
    const int exact = Kv::kcedRGB2Index(c.color & 0x00FFFFFFu, false);
    if (exact > 0) {
      code.Format(u"\\C%u;", static_cast<unsigned>(exact));
    } else {
      const int nearest = Kv::kcedRGB2Index(c.color & 0x00FFFFFFu, true);
      code.Format(u"\\C%d;\\c%d;", nearest > 0 ? nearest : 256, static_cast<int>(c.color));
    }
  }
  m_out += code;
}

// Writes the height as a factor of the one in force. With a base of 2.5, a character of 5 gives
// \H2x; and a later 2.5 inside the same group gives \H0.5x;. A size missing from the map counts as
// the base height.
void KvMTextWriter::Height(const Char& c, long p) {
  const auto mapped = m_heights.find(c.size);
  const double height = mapped != m_heights.end() ? mapped->second : m_h;
  if (p == 0) {
    m_current = 0.0;
  }
  if (c.size != m_prev.size) {
    // Back at the base height in the style font and entity colour, the group has nothing left to
    // hold; Close restores the outer height, so often no factor is needed.
    if (m_group && equal(height, m_h) && IsStyleFont(c.face) && c.color == m_owner.m_entityColor) {
      Close();
      m_prev.underline = false;
    } else if (!m_group && !equal(height, m_h)) {
      Open();
    }
    if (!equal(height, m_current)) {
      const double factor = zero(m_current) ? height / m_h : height / m_current;
      if (!equal(factor, 1.0) && !zero(factor)) {
        m_out += u"\\H" + trimmed("%.6lf", factor) + u"x;";
      }
    }
  }
  m_current = height;
}

// A character is written directly only if it survives the trip through the drawing's code page and
// has the same bytes in the system's. With 936 and 1252, A passes, but a Chinese character of two
// bytes does not.
bool KvMTextWriter::Encodable(char16_t c) const {
  char bytes[8] = {};
  const int n = afx::WideToMulti(m_codePage, WC_COMPOSITECHECK, &c, 1, bytes, sizeof bytes);
  if (n <= 0) {
    return false;
  }
  char16_t back[4] = {};
  if (afx::MultiToWide(m_codePage, MB_PRECOMPOSED, bytes, n, back, 4) != 1 || back[0] != c) {
    return false;
  }
  if (m_codePage == m_ansi) {
    return true;
  }
  char ansi[8] = {};
  const int m = afx::WideToMulti(m_ansi, WC_COMPOSITECHECK, &c, 1, ansi, sizeof ansi);
  return m == n && std::equal(bytes, bytes + n, ansi);
}

// Takes p by reference because a pair of backslashes is consumed in one call: the pair is copied
// as a pair, while a lone backslash, also at the end of the text, is doubled unless a code letter
// follows.
void KvMTextWriter::Character(long& p) {
  const char16_t c = m_text.CharAt(p);
  if (c == u'\r') {
    m_out += u"\\P";
  } else if (c == u'{' || c == u'}') {
    m_out += u"\\";
    m_out += c;
  } else if (c == u'\\') {
    const char16_t next = m_text.CharAt(p + 1);
    if (next != 0 && next != u'\\' && CString(kCodeLetters).Find(next) >= 0) {
      m_out += u"\\";
    } else {
      m_out += u"\\\\";
      if (next == u'\\') {
        ++p;
      }
    }
  } else if (Encodable(c)) {
    m_out += c;
  } else {
    CString code;
    code.Format(u"\\U+%04X", static_cast<unsigned>(c));
    m_out += code;
  }
}

// Empty text returns an empty string and leaves baseHeight untouched.
CString KvMTextWriter::Run(double& baseHeight) {
  const long length = m_text.TextLength();
  if (length <= 0) {
    return CString();
  }
  KcDbMText* entity = m_owner.m_pEntity;
  KcDbDatabase* db = entity ? entity->database() : nullptr;
  m_codePage = db ? static_cast<unsigned>(db->getCodePage()) : Kv::SystemCodePage();
  if (m_codePage == 0) {
    m_codePage = Kv::SystemCodePage();
  }
  m_ansi = afx::GetACP();
  // The floor keeps the divisions by m_h in Height away from zero.
  m_h = std::fmax(entity ? entity->textHeight() : 0.0, kSmallestHeight);
  // The first character's mapped height, when there is one, replaces the entity's as the base, so
  // the text need not open with a height code.
  const auto first = m_heights.find(Read(0).size);
  if (first != m_heights.end()) {
    m_h = first->second;
  }
  baseHeight = m_h;
  m_prev.face = m_styleFont;
  m_prev.color = m_owner.m_entityColor;
  m_prev.size = m_owner.TextHeightToShowHeight(m_h);
  for (long p = 0; p < length; ++p) {
    if (m_text.CharAt(p) == 0) {
      break;
    }
    const Char c = Read(p);
    Paragraph(p);
    Font(c);
    Colour(c);
    Height(c, p);
    // Comes after the three format steps because they may have marked underline as off.
    if (c.underline != m_prev.underline) {
      m_out += c.underline ? u"\\L" : u"\\l";
    }
    Character(p);
    m_prev = c;
  }
  if (m_group) {
    m_out += u"}";
  }
  return m_out;
}

CString KvMTextConverter::GetMTextString(const CString& styleFont, const std::map<long, double>& heights,
                                         double& height) const {
  return KvMTextWriter(*this, styleFont, heights).Run(height);
}
