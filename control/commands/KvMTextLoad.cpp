// Loading a multi-line text's content: the raw content stands in the rich text; the walk deletes or
// replaces its codes one character at a time and gives every remaining character the running format.
#include "control/commands/KvMTextConverter.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvColorServices.h"

#include "afx/core/afxcodepage.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace KvMTextFormatBits;

namespace {

// Turns raw content standing in the rich text into formatted text in place. ConvertCodes resolves
// the layer's and the entity's colours, gives the whole text a base format and starts the walk in
// KvMTextLoader. There a backslash goes to Code and a brace to the group steps; these delete codes
// and change the running state, and Format stamps that state on the characters that stay. The
// results are the rich text itself and the caller's map from shown size to real height.
constexpr int kFaceChars = 32;

bool isHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

int hexValue(char16_t c) { return c <= u'9' ? c - u'0' : (c >= u'a' ? c - u'a' + 10 : c - u'A' + 10); }

//! The text's ASCII characters (others become a character no number holds).
std::string ascii(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) {
    out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
  }
  return out;
}

double toDouble(const CString& text) { return std::strtod(ascii(text).c_str(), nullptr); }

// Text without a leading number gives 0, so a "\C" code with an empty parameter sets by block.
long long toInteger(const CString& text) { return std::strtoll(ascii(text).c_str(), nullptr, 10); }

//! The number after `key` in a lower-cased paragraph parameter, up to the next comma; 0 without it.
double paragraphValue(const CString& param, XCHAR key) {
  const int at = param.Find(key);
  if (at < 0) {
    return 0.0;
  }
  const int comma = param.Find(u',', at + 1);
  return toDouble(comma < 0 ? param.Mid(at + 1) : param.Mid(at + 1, comma - at - 1));
}

//! The code page a "\M" code's digit names, when the running character set allows it; 0 otherwise.
unsigned codePageOf(char16_t digit, int charset) {
  // Character set 0 allows digits 1 to 5; otherwise set and digit must match. Digit 1 gives 932
  // with set 128 but 0 with set 134, and MultiByte then leaves the code as text.
  switch (digit) {
    case u'1':
      return charset == 0 || charset == 128 ? 932 : 0;
    case u'2':
      return charset == 0 || charset == 136 ? 950 : 0;
    case u'3':
      return charset == 0 || charset == 129 ? 949 : 0;
    case u'4':
      return charset == 0 || charset == 129 ? 1361 : 0;
    case u'5':
      return charset == 0 || charset == 134 ? 936 : 0;
    default:
      return 0;
  }
}

}  // namespace

//! One walk over the rich text.
class KvMTextLoader {
 public:
  KvMTextLoader(KvMTextConverter& owner, std::map<long, double>& heights)
      : m_owner(owner), m_text(owner.m_text), m_heights(heights) {}

  void Run(const CString& defaultFace, double height);

 private:
  struct State {
    double height = 0.0;
    double savedHeight = 0.0;
    bool bold = false, italic = false, underline = false;
    int charset = 0, pitchAndFamily = 0;
    CString face;
    uint32_t color = 0;
  };

  //! What one step did: the character at p stays (formatted, then the walk moves on), was removed
  //! or replaced (the walk looks at p again), or was replaced by text to keep as it is.
  enum class Step { kKeep, kAgain, kKeepReplaced };

  Step Code(long p);
  Step OpenGroup(long p);
  Step CloseGroup(long p);
  //! The parameter of the code at p: from p + 2 up to the next ";" or the end; `end` the position
  //! after the ";" (or the end).
  CString Parameter(long p, long& end) const;
  void Delete(long from, long to);
  void Replace(long from, long to, const CString& with);
  Step Font(long p);
  Step Height(long p);
  Step MultiByte(long p);
  Step Unicode(long p);
  void Paragraph(const CString& param);
  void Format(long p);
  void ResetFont();

  KvMTextConverter& m_owner;
  IKvMTextRichText& m_text;
  std::map<long, double>& m_heights;
  State m_state;
  CString m_defaultFace;
  bool m_escape = false;
};

CString KvMTextLoader::Parameter(long p, long& end) const {
  CString param;
  const long length = m_text.TextLength();
  // Starts behind the backslash and the letter. For "\H2.5;A" at p = 0 this gives "2.5" and end =
  // 6, the range the callers then delete. Without a semicolon the rest of the text is the
  // parameter.
  long at = p + 2;
  for (; at < length && m_text.CharAt(at) != u';'; ++at) {
    param += m_text.CharAt(at);
  }
  end = at < length ? at + 1 : length;
  return param;
}

void KvMTextLoader::Delete(long from, long to) { Replace(from, to, CString()); }

void KvMTextLoader::Replace(long from, long to, const CString& with) {
  m_text.SetSel(from, to);
  m_text.ReplaceSel(with);
}

void KvMTextLoader::ResetFont() {
  m_state.bold = m_state.italic = false;
  m_state.charset = m_state.pitchAndFamily = 0;
  m_state.face = m_defaultFace;
}

KvMTextLoader::Step KvMTextLoader::OpenGroup(long p) {
  ResetFont();
  m_state.savedHeight = m_state.height;
  Delete(p, p + 1);
  return Step::kAgain;
}

// The height comes back from the opening brace, the font goes to the default and the colour to the
// entity's; underline runs on unchanged.
KvMTextLoader::Step KvMTextLoader::CloseGroup(long p) {
  m_state.height = m_state.savedHeight;
  ResetFont();
  m_state.color = m_owner.m_entityColor;
  Delete(p, p + 1);
  return Step::kAgain;
}

KvMTextLoader::Step KvMTextLoader::Font(long p) {
  long end = 0;
  const CString param = Parameter(p, end);
  Delete(p, end);
  const int bar = param.Find(u'|');
  m_state.face = bar < 0 ? param : param.Left(bar);
  // Keys include the bar, so a letter in the face name is not mistaken for one. "Arial|b1|i0|c134"
  // gives bold, not italic, set 134; a missing item gives false or 0 and does not keep the earlier
  // value.
  auto item = [&](const XCHAR* key) -> CString {
    const int at = param.Find(key);
    if (at < 0) {
      return CString();
    }
    const int next = param.Find(u'|', at + 2);
    return next < 0 ? param.Mid(at + 2) : param.Mid(at + 2, next - at - 2);
  };
  m_state.bold = item(u"|b").Left(1) == u"1";
  m_state.italic = item(u"|i").Left(1) == u"1";
  m_state.charset = static_cast<int>(toInteger(item(u"|c")));
  m_state.pitchAndFamily = static_cast<int>(toInteger(item(u"|p")));
  return Step::kAgain;
}

KvMTextLoader::Step KvMTextLoader::Height(long p) {
  long end = 0;
  const CString param = Parameter(p, end);
  Delete(p, end);
  const double v = toDouble(param);
  // A trailing x scales the running height: "0.5x" at 10 gives 5, while "3" gives 3. Zero,
  // negative or unreadable values leave the height as it was, though the code is already gone.
  if (v > 0.0) {
    const XCHAR last = param.IsEmpty() ? 0 : param[param.GetLength() - 1];
    m_state.height = (last == u'x' || last == u'X') ? v * m_state.height : v;
  }
  return Step::kAgain;
}

// Turns eight characters into one: the digit at p + 3 picks the code page and four hex digits give
// two bytes, high byte first. "\M+182A0" gives 0x82 0xA0 in code page 932. The text is replaced
// after all checks pass; a failed check keeps the backslash as text and the walk goes on behind
// it.
KvMTextLoader::Step KvMTextLoader::MultiByte(long p) {
  if (p + 8 > m_text.TextLength()) {
    return Step::kKeep;
  }
  const unsigned cp = codePageOf(m_text.CharAt(p + 3), m_state.charset);
  int value = 0;
  for (long i = p + 4; i < p + 8; ++i) {
    if (!isHex(m_text.CharAt(i))) {
      return Step::kKeep;
    }
    value = value * 16 + hexValue(m_text.CharAt(i));
  }
  if (cp == 0) {
    return Step::kKeep;
  }
  const char bytes[2] = {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
  char16_t wide[4] = {};
  const int n = afx::MultiToWide(cp, MB_PRECOMPOSED | MB_ERR_INVALID_CHARS, bytes, 2, wide, 4);
  if (n != 1) {
    return Step::kKeep;
  }
  Replace(p, p + 8, CString(wide, 1));
  return Step::kKeepReplaced;
}

KvMTextLoader::Step KvMTextLoader::Unicode(long p) {
  if (p + 7 > m_text.TextLength()) {
    return Step::kKeep;
  }
  int value = 0;
  for (long i = p + 3; i < p + 7; ++i) {
    if (!isHex(m_text.CharAt(i))) {
      return Step::kKeep;
    }
    value = value * 16 + hexValue(m_text.CharAt(i));
  }
  const char16_t c = static_cast<char16_t>(value);
  Replace(p, p + 7, CString(&c, 1));
  // The walk steps past the new character, so "\U+007B" yields a brace that stays text and does
  // not open a group.
  return Step::kKeepReplaced;
}

void KvMTextLoader::Paragraph(const CString& raw) {
  CString param = raw;
  param.MakeLower();
  const double zoom = m_owner.m_zoom;
  const double first = paragraphValue(param, u'i');
  const double left = paragraphValue(param, u'l');
  KvMTextParaFormat format;
  format.mask = kParaStartIndent | kParaOffset;
  const int t = param.Find(u't');
  if (t >= 0) {
    format.mask |= kParaTabStops;
    // Stops run from the t to the end of the parameter, so anything after it is read as a stop.
    // "t4,8" at zoom 1 gives 1824 and 3648.
    const CString list = param.Mid(t + 1);
    int start = 0;
    while (static_cast<int>(format.tabs.size()) < kMaxTabStops) {
      const int comma = list.Find(u',', start);
      const CString stop = comma < 0 ? list.Mid(start) : list.Mid(start, comma - start);
      format.tabs.push_back(static_cast<int32_t>(std::trunc(KvMTextConverter::kTwipsPerUnit * toDouble(stop) * zoom)));
      if (comma < 0) {
        break;
      }
      start = comma + 1;
    }
  }
  // The first line starts at left plus first, and the offset moves later lines from there.
  // "i-2,l3" at zoom 1 gives start 456 × 1 = 456 and offset 912, which puts later lines at 1368,
  // three units in.
  format.startIndent = static_cast<int32_t>(std::trunc(KvMTextConverter::kTwipsPerUnit * (left + first) * zoom));
  format.offset = static_cast<int32_t>(std::trunc(-KvMTextConverter::kTwipsPerUnit * first * zoom));
  m_text.SetParaFormat(format);
}

KvMTextLoader::Step KvMTextLoader::Code(long p) {
  const char16_t d = m_text.CharAt(p + 1);
  long end = 0;
  switch (d) {
    case u'C': {
      const long long n = toInteger(Parameter(p, end));
      Delete(p, end);
      if (n == 256) {
        m_state.color = m_owner.m_layerColor | KvMTextConverter::kByLayerBits;
      } else if (n == 0) {
        m_state.color = m_owner.m_blockColor | KvMTextConverter::kByBlockBits;
      } else if (n >= 1 && n <= 255) {
        m_state.color = static_cast<uint32_t>(Kv::kcedGetRGB(static_cast<int>(n))) & 0x00FFFFFFu;
      } else {
        m_state.color = static_cast<uint32_t>(n);
      }
      return Step::kAgain;
    }
    case u'c': {
      m_state.color = static_cast<uint32_t>(toInteger(Parameter(p, end)));
      Delete(p, end);
      return Step::kAgain;
    }
    case u'F':
    case u'f':
      return Font(p);
    case u'H':
    case u'h':
      return Height(p);
    case u'L':
    case u'l':
      m_state.underline = d == u'L';
      Delete(p, p + 2);
      return Step::kAgain;
    case u'M':
    case u'm':
      return MultiByte(p);
    case u'U':
    case u'u':
      return Unicode(p);
    case u'P':
      Replace(p, p + 2, CString(u"\r"));
      return Step::kKeepReplaced;
    case u'p': {
      const CString param = Parameter(p, end);
      Delete(p, end);
      if (!param.IsEmpty()) {
        // The caret must stand in the paragraph to be formatted. Later "\P" codes are not yet
        // carriage returns, so the format reaches to the next real one, and paragraphs split off
        // afterwards keep it until a "\p" of their own.
        m_text.SetSel(p, p);
        Paragraph(param);
      }
      return Step::kAgain;
    }
    case u'~':
      Replace(p, p + 2, CString(u" "));
      return Step::kKeepReplaced;
    case u'\\':
      // Both backslashes stay in the text; the flag makes Run pass the second one instead of
      // reading it as the start of a code.
      m_escape = true;
      return Step::kKeep;
    case u'{':
    case u'}':
      // The backslash goes; the brace stays as text, never read as a group.
      Delete(p, p + 1);
      return Step::kKeepReplaced;
    default:
      return Step::kKeep;
  }
}

void KvMTextLoader::Format(long p) {
  m_text.SetSel(p, p + 1);
  KvMTextCharFormat font;
  font.mask = kSize | kFace | kCharset;
  font.height = static_cast<int32_t>(m_owner.TextHeightToShowHeight(m_state.height));
  font.face = m_state.face.GetLength() >= kFaceChars ? m_defaultFace : m_state.face;
  font.charSet = static_cast<uint8_t>(m_state.charset);
  font.pitchAndFamily = static_cast<uint8_t>(m_state.pitchAndFamily);
  m_owner.SetSelectionCharFormat(font);
  const std::pair<uint32_t, bool> effects[] = {{kBold, m_state.bold}, {kItalic, m_state.italic}};
  for (const auto& [bit, on] : effects) {
    KvMTextCharFormat one;
    one.mask = bit;
    one.effects = on ? bit : 0;
    m_text.SetSelFormat(one);
  }
  // Font and colour share the style word: this call keeps the number the font call stored, just as
  // that one kept the colour flags.
  m_owner.WriteColorWord(m_state.color);
  KvMTextCharFormat underline;
  underline.mask = kUnderline;
  underline.effects = m_state.underline ? kUnderline : 0;
  m_text.SetSelFormat(underline);
  // emplace keeps the first height seen for a size. At zoom 1, heights 10 and 10.01 both show as
  // 370, so if 10 came first, 370 stays mapped to 10.
  m_heights.emplace(static_cast<long>(font.height), m_state.height);
}

void KvMTextLoader::Run(const CString& defaultFace, double height) {
  m_defaultFace = defaultFace;
  m_state.height = m_state.savedHeight = height;
  m_state.face = defaultFace;
  m_state.color = m_owner.m_entityColor;
  // The length is read anew each time because codes shrink the text. After kAgain p stays put, so
  // a step that returns it must have deleted something or the loop would not end.
  for (long p = 0; p < m_text.TextLength();) {
    const char16_t c = m_text.CharAt(p);
    Step step = Step::kKeep;
    if (c == u'\\') {
      if (m_escape) {
        m_escape = false;
      } else if (p + 1 < m_text.TextLength()) {
        step = Code(p);
      }
    } else if (c == u'{') {
      step = OpenGroup(p);
    } else if (c == u'}') {
      step = CloseGroup(p);
    }
    if (step == Step::kAgain) {
      continue;
    }
    Format(p);
    ++p;
  }
}

void KvMTextConverter::ConvertCodes(std::map<long, double>& heights) {
  // White remains when there is no entity or its layer cannot be opened. The layer colour is
  // settled before EntityWord runs, which puts it into by-layer and by-block words.
  m_layerColor = 0x00FFFFFF;
  if (m_pEntity) {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(m_pEntity->layerId(), KcDb::kForRead);
    if (layer.openStatus() == Kcad::eOk) {
      CString name;
      unsigned long rgb = 0;
      Kv::GetColorInformation(layer->color(), name, rgb, KcDbObjectId());
      m_layerColor = static_cast<uint32_t>(rgb) & 0x00FFFFFFu;
    }
    m_entityColor = EntityWord(m_pEntity->color());
  }
  m_blockColor = m_layerColor;

  KvMTextCharFormat defaults;
  // This returns the real shape-font name, not the shown face, so setting it again below finds the
  // font's number and the loader starts from the real face.
  GetDefaultCharFormat(defaults);
  m_text.SetSel(0, -1);
  WriteColorWord(m_entityColor);
  KvMTextCharFormat all;
  all.mask = kSize | kFace;
  all.height = defaults.height;
  all.face = defaults.face;
  SetSelectionCharFormat(all);
  m_text.SetBackgroundColor(m_background);
  if (m_text.TextLength() > 0 && m_pEntity) {
    KvMTextLoader(*this, heights).Run(defaults.face, m_pEntity->textHeight());
  }
  m_text.SetSel(0, 0);
  m_text.EmptyUndoBuffer();
}
