// Parsing the contents of a multi-line text into runs: the inline format codes change the character
// format in force, paragraph codes set indents and tab stops, stack codes make the two parts of a
// fraction. Every write into the run-text buffer and the font-name area is bounded.
#include "drawing/complex/KvMTextLayout.h"

#include "afx/core/afxcodepage.h"
#include "base/KvConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>

namespace {

//! A tab interval below this is none (the default of one unit applies); a stop must lie past the pen by
//! more than kTabSlack.
constexpr double kLeastTab = 1e-6;
constexpr double kTabSlack = 1e-5;

using KvConst::kPi;

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

//! The parser's state over one narrow text.
class Parser {
 public:
  Parser(const std::string& input, const MTextCharFormat& initial, unsigned codePage, MTextRunLists& lists)
      : m_in(input), m_format(initial), m_codePage(codePage), m_lists(lists) {}

  int run();

 private:
  // --- Input.
  bool atEnd() const { return m_pos >= m_in.size(); }
  char peek(std::size_t ahead = 0) const { return m_pos + ahead < m_in.size() ? m_in[m_pos + ahead] : '\0'; }
  //! Bytes of the character at the cursor: 2 for a lead byte with a trail byte, else 1.
  std::size_t charBytes() const {
    if (atEnd()) {
      return 0;
    }
    const auto lead = static_cast<unsigned char>(m_in[m_pos]);
    if (lead >= 0x80 && m_pos + 1 < m_in.size() && m_in[m_pos + 1] != '\0' && afx::IsLeadByte(m_codePage, lead)) {
      return 2;
    }
    return 1;
  }

  // --- Output.
  void put(char c) { m_lists.text.push_back(c); }
  //! Copies the character at the cursor (one or two bytes) and moves past it.
  void copyChar() {
    const std::size_t n = charBytes();
    for (std::size_t i = 0; i < n; ++i) {
      put(m_in[m_pos++]);
    }
  }
  void close(std::int32_t kind);

  // --- Codes.
  double number(bool consumeEnd = true);
  void formatCode();
  bool escapedCharacter();
  void formatLetter(char code);
  void colourCode(char code);
  void sizeCode(bool height);
  void fontCode();
  void stackCode();
  void paragraphCode();
  template <typename Tabs>
  bool extendedParagraphItems(Tabs& tabs);
  void hexEscape(char letter);

  const std::string& m_in;
  std::size_t m_pos = 0;
  MTextCharFormat m_format;
  //! The format of the last run made, shared by the runs that follow while the format stays.
  std::shared_ptr<const MTextCharFormat> m_sharedFormat;
  unsigned m_codePage;
  MTextRunLists& m_lists;
  std::deque<MTextCharFormat> m_stack;
  MTextParagraphFormat m_paragraphFormat;
  std::size_t m_runStart = 0;
  std::int32_t m_paragraph = 0;
  std::int32_t m_ordinal = 1;
  bool m_bar = true;
};

void Parser::close(std::int32_t kind) {
  std::vector<char>& text = m_lists.text;
  if (text.size() <= m_runStart) {
    return;
  }
  MTextRun run;
  run.start = static_cast<std::int32_t>(m_runStart);
  text.push_back('\0');
  run.length = static_cast<std::int32_t>(text.size() - m_runStart);
  run.line = m_ordinal;
  run.paragraph = m_paragraph;
  run.kind = kind;
  // Runs of one format share it: a text of a million characters keeps a handful of formats.
  if (!m_sharedFormat || !(*m_sharedFormat == m_format)) {
    m_sharedFormat = std::make_shared<const MTextCharFormat>(m_format);
  }
  run.sharedFormat = m_sharedFormat;
  run.bar = m_bar;
  m_lists.runs.push_back(run);
  // Six spare bytes after the terminator, as the run texts are laid out in the buffer.
  text.insert(text.end(), 6, '\0');
  m_runStart = text.size();
}

double Parser::number(bool consumeEnd) {
  double value = 0.0;
  const int n = Kv::parseMTextNumber(static_cast<int>(std::min<std::size_t>(m_in.size() - m_pos, 1 << 20)),
                                     m_in.data() + m_pos, value);
  m_pos += static_cast<std::size_t>(n);
  if (consumeEnd && !atEnd()) {
    ++m_pos;
  }
  return value;
}

void Parser::hexEscape(char letter) {
  put('\\');
  put(letter);
  if (peek() != '+') {
    return;
  }
  put('+');
  ++m_pos;
  for (int i = 0; i < 4 && isHexDigit(peek()); ++i) {
    put(m_in[m_pos++]);
  }
}

void Parser::fontCode() {
  const std::size_t left = std::min<std::size_t>(m_in.size() - m_pos, 1 << 30);
  m_pos +=
      static_cast<std::size_t>(parseMTextFontCode(m_in.data() + m_pos, static_cast<int>(left), m_format, m_codePage));
  if (peek() == ';') {
    ++m_pos;
  }
}

void Parser::stackCode() {
  // The upper part.
  char separator = '\0';
  while (!atEnd()) {
    const char c = peek();
    if (c == '/' || c == '#' || c == '^' || c == ';') {
      separator = c;
      ++m_pos;
      break;
    }
    if (c == '\\' && m_pos + 1 < m_in.size()) {
      ++m_pos;
      const char next = peek();
      if (next == 'M' || next == 'U' || next == 'm' || next == 'u') {
        ++m_pos;
        hexEscape(next);
        continue;
      }
      if (next == '~') {
        ++m_pos;
        put(' ');
        continue;
      }
    } else if (c == '\\') {
      ++m_pos;
      continue;
    }
    copyChar();
  }
  if (separator == '\0') {
    return;  // the text ended inside the upper part: it stays pending
  }
  m_bar = separator != '^';
  close(kMTextRunStackUpper);
  // The lower part, up to the next ";".
  while (!atEnd()) {
    const char c = peek();
    if (c == ';') {
      ++m_pos;
      close(separator == '#' ? kMTextRunStackDiagonal : kMTextRunStackLower);
      return;
    }
    if (c == '\\' && m_pos + 1 < m_in.size()) {
      ++m_pos;
      const char next = peek();
      if (next == 'M' || next == 'U' || next == 'm' || next == 'u') {
        ++m_pos;
        hexEscape(next);
        continue;
      }
      if (next == '~') {
        ++m_pos;
        put(' ');
        continue;
      }
    } else if (c == '\\') {
      ++m_pos;
      continue;
    }
    copyChar();
  }
}

//! The items of an extended paragraph code ("\\px" then "i", "l" and "r" numbers, "q" with an
//! alignment letter and "t" stops, apart by commas, up to ";"); false when a number is cut off by the
//! end of the text. An item it does not know is skipped up to the next comma.
template <typename Tabs>
bool Parser::extendedParagraphItems(Tabs& tabs) {
  while (!atEnd()) {
    const char item = peek();
    ++m_pos;
    if (item == ';') {
      return true;
    }
    if (item == 't') {
      tabs();
      return true;
    }
    if (item == 'q') {
      static constexpr struct {
        char letter;
        std::int32_t alignment;
      } kAlignments[] = {{'l', MTextParagraphFormat::kAlignLeft},
                         {'c', MTextParagraphFormat::kAlignCentre},
                         {'r', MTextParagraphFormat::kAlignRight},
                         {'j', MTextParagraphFormat::kAlignJustified},
                         {'d', MTextParagraphFormat::kAlignDistributed}};
      for (const auto& a : kAlignments) {
        if (peek() == a.letter) {
          m_paragraphFormat.alignment = a.alignment;
        }
      }
    } else if (item == 'i' || item == 'l' || item == 'r') {
      double value = 0.0;
      const std::size_t left = std::min<std::size_t>(m_in.size() - m_pos, 1 << 20);
      const int n = Kv::parseMTextNumber(static_cast<int>(left), m_in.data() + m_pos, value);
      m_pos += static_cast<std::size_t>(n);
      if (atEnd() && n > 0) {
        return false;
      }
      if (item == 'i') {
        m_paragraphFormat.firstIndent = value;
      } else if (item == 'l') {
        m_paragraphFormat.leftIndent = value;
      }
    }
    while (!atEnd() && peek() != ',' && peek() != ';') {
      ++m_pos;
    }
    if (!atEnd() && peek() == ',') {
      ++m_pos;
    }
  }
  return true;
}

void Parser::paragraphCode() {
  // Items in order: "i" number, "l" number, then "t" numbers or "x" with "i", "q" or "t".
  int stage = 0;
  bool complete = true;
  auto tabs = [this, &complete]() {
    while (!atEnd()) {
      double value = 0.0;
      const std::size_t left = std::min<std::size_t>(m_in.size() - m_pos, 1 << 20);
      const int n = Kv::parseMTextNumber(static_cast<int>(left), m_in.data() + m_pos, value);
      m_pos += static_cast<std::size_t>(n);
      if (atEnd()) {
        complete = n == 0;  // a number cut off by the end of the text
        return;
      }
      if (n > 0) {
        m_paragraphFormat.addTabStop(value);
      }
      const char end = peek();
      ++m_pos;
      if (end != ',') {
        return;
      }
    }
  };
  while (!atEnd()) {
    const char c = peek();
    if (c == ';') {
      ++m_pos;
      break;
    }
    if (c == ',') {
      ++m_pos;
      continue;
    }
    if ((c == 'i' && stage == 0) || (c == 'l' && stage <= 1)) {
      ++m_pos;
      double value = 0.0;
      const std::size_t left = std::min<std::size_t>(m_in.size() - m_pos, 1 << 20);
      const int n = Kv::parseMTextNumber(static_cast<int>(left), m_in.data() + m_pos, value);
      m_pos += static_cast<std::size_t>(n);
      if (atEnd() && n > 0) {
        complete = false;  // the number is cut off by the end of the text
        break;
      }
      if (c == 'i') {
        m_paragraphFormat.firstIndent = value;
        stage = 1;
      } else {
        m_paragraphFormat.leftIndent = value;
        stage = 2;
      }
      const char end = peek();
      if (!atEnd()) {
        ++m_pos;
      }
      if (end == ';') {
        break;
      }
      continue;
    }
    if (c == 't' && stage <= 2) {
      ++m_pos;
      tabs();
      break;
    }
    if (c == 'x' && stage <= 2) {
      ++m_pos;
      const bool whole = extendedParagraphItems(tabs);
      complete = complete && whole;
      break;
    }
    // A letter out of order: dropped; what follows is read as text.
    ++m_pos;
    break;
  }
  if (complete) {
    m_lists.paragraphs[static_cast<std::size_t>(m_paragraph)].formatIndex =
        static_cast<std::int32_t>(m_lists.paragraphFormats.size());
    m_lists.paragraphFormats.push_back(m_paragraphFormat);
  }
}

void Parser::formatCode() {
  // The cursor stands after the backslash.
  if (atEnd() || escapedCharacter()) {
    return;
  }
  const char code = peek();
  if (charBytes() == 2) {
    // A backslash in front of a double-byte character: the character itself.
    close(kMTextRunText);
    copyChar();
    close(kMTextRunText);
    return;
  }
  close(kMTextRunText);
  ++m_pos;
  if (atEnd()) {
    return;  // a code letter with nothing after it
  }
  formatLetter(code);
}

bool Parser::escapedCharacter() {
  const char code = peek();
  switch (code) {
    case '\\':
    case '{':
    case '}':
      ++m_pos;
      put(code);
      return true;
    case 'M':
    case 'U':
    case 'm':
    case 'u':
      ++m_pos;
      hexEscape(code);
      return true;
    case '~':
      ++m_pos;
      put(' ');
      return true;
    default:
      return false;
  }
}

void Parser::formatLetter(char code) {
  switch (code) {
    case 'A':
    case 'a': {
      const double v = number();
      if (v >= 0.0 && v <= 2.0) {
        m_format.alignment = static_cast<std::int32_t>(v);
      }
      return;
    }
    case 'C':
    case 'c':
      colourCode(code);
      return;
    case 'F':
    case 'f':
      fontCode();
      return;
    case 'H':
    case 'h':
    case 'W':
    case 'w':
      sizeCode(code == 'H' || code == 'h');
      return;
    case 'L':
      m_format.flags |= 2u;
      return;
    case 'l':
      m_format.flags &= ~2u;
      return;
    case 'O':
      m_format.flags |= 1u;
      return;
    case 'o':
      m_format.flags &= ~1u;
      return;
    case 'P':
      ++m_paragraph;
      ++m_ordinal;
      m_lists.paragraphs.push_back({static_cast<std::int32_t>(m_lists.paragraphFormats.size() - 1), -1});
      return;
    case 'p':
      paragraphCode();
      return;
    case 'Q':
    case 'q': {
      double a = std::fmod(number(), 360.0);
      if (std::fabs(a) > 85.0 + KvConst::kZeroTol && std::fabs(a) < 274.9 - KvConst::kZeroTol) {
        a = 0.0;
      }
      m_format.obliquingAngle = a * kPi / 180.0;
      return;
    }
    case 'S':
    case 's':
      stackCode();
      return;
    case 'T':
    case 't': {
      const double v = number();
      if (v >= 0.25 && v <= 4.0) {
        m_format.tracking = v;
      }
      return;
    }
    default:
      // Any other letter stands for itself.
      --m_pos;
      copyChar();
      close(kMTextRunText);
      return;
  }
}

void Parser::colourCode(char code) {
  if (code == 'C') {
    // \C: a colour index.
    const double v = number();
    if (v >= 0.0 && v <= 256.0) {
      m_format.colorIndex = static_cast<std::int32_t>(v);
      m_format.rgb = MTextCharFormat::kUseIndex;
    }
    return;
  }
  // \c: a true colour as one number, with the index nearest to it.
  const double v = number(false);
  if (v >= 0.0 && peek() == ';') {
    ++m_pos;
    const auto value = static_cast<std::uint32_t>(std::fmod(std::floor(v), 16777216.0));
    m_format.rgb = value;
    KcCmColor color;
    color.setColor(value | (static_cast<std::uint32_t>(KcCmColor::kByColor) << 24));
    m_format.colorIndex = color.colorIndex();
  } else if (!atEnd()) {
    ++m_pos;
  }
}

void Parser::sizeCode(bool height) {
  // A height or width factor: a number, or a number followed by x for a share of the current one.
  const double v = number(false);
  if (peek() == 'x' || peek() == 'X') {
    ++m_pos;
    if (peek() == ';') {
      ++m_pos;
    }
    if (v > 0.0) {
      if (height) {
        m_format.height *= v;
      } else {
        m_format.widthFactor = v;
      }
    }
    return;
  }
  if (peek() == ';') {
    ++m_pos;
  }
  if (v > 0.0) {
    (height ? m_format.height : m_format.widthFactor) = v;
  }
}

int Parser::run() {
  m_lists.paragraphFormats.push_back(m_paragraphFormat);
  m_lists.paragraphs.push_back({0, -1});
  m_lists.text.assign(6, '\0');  // run texts start at offset 6
  m_runStart = m_lists.text.size();
  while (!atEnd()) {
    const char c = peek();
    switch (c) {
      case '\t':
        close(kMTextRunText);
        while (peek() == '\t') {
          ++m_pos;
          put(' ');
          close(kMTextRunTab);
        }
        break;
      case ' ':
        while (peek() == ' ') {
          ++m_pos;
          put(' ');
        }
        close(kMTextRunText);
        break;
      case '\n':
      case '\r':
        ++m_pos;
        break;
      case '{':
        ++m_pos;
        close(kMTextRunText);
        m_stack.push_back(m_format);
        break;
      case '}':
        ++m_pos;
        if (!m_stack.empty()) {
          close(kMTextRunText);
          m_format = m_stack.back();
          m_stack.pop_back();
        }
        break;
      case '\\':
        ++m_pos;
        formatCode();
        break;
      default:
        copyChar();
        close(kMTextRunText);
        break;
    }
  }
  close(kMTextRunText);
  return m_lists.runs.empty() ? 0 : m_ordinal;
}

}  // namespace

namespace {

//! A font code's argument: the name (a shape font and big font as "name,bigname"), then options
//! "|b", "|i", "|c" and "|p" with their numbers.
class FontCodeReader {
 public:
  FontCodeReader(const char* text, int length, unsigned codePage)
      : m_text(text), m_length(static_cast<std::size_t>(std::max(length, 0))), m_codePage(codePage) {}

  //! Sets the font of `format`; the characters read, up to and excluding the closing ";".
  int read(MTextCharFormat& format) {
    const std::string name = readName();
    readOptions();
    setFont(name, format);
    format.bold = m_bold;
    format.italic = m_italic;
    format.charset = m_charset;
    format.pitchAndFamily = m_pitch;
    return static_cast<int>(m_pos);
  }

 private:
  bool atEnd() const { return m_pos >= m_length; }
  char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
  std::size_t charBytes() const {
    const auto lead = static_cast<unsigned char>(m_text[m_pos]);
    if (lead >= 0x80 && m_pos + 1 < m_length && m_text[m_pos + 1] != '\0' && afx::IsLeadByte(m_codePage, lead)) {
      return 2;
    }
    return 1;
  }

  //! The name up to ";" or "|", kept up to the name limit (cut at a character boundary).
  std::string readName() {
    std::string name;
    bool cut = false;
    while (!atEnd() && peek() != ';' && peek() != '|') {
      const std::size_t n = charBytes();
      if (!cut && name.size() + n <= static_cast<std::size_t>(Kv::kMTextMaxFontName)) {
        name.append(m_text + m_pos, n);
      } else {
        cut = true;
      }
      m_pos += n;
    }
    return name;
  }

  void readOptions() {
    while (peek() == '|') {
      ++m_pos;
      if (atEnd()) {
        break;
      }
      const char option = peek();
      ++m_pos;
      // The option's value: the digits up to the next "|" or ";".
      std::string digits;
      while (!atEnd() && peek() != '|' && peek() != ';') {
        if (digits.size() < 16) {
          digits.push_back(peek());
        }
        ++m_pos;
      }
      const int value = std::atoi(digits.c_str());
      switch (option) {
        case 'b':
          m_bold = value != 0;
          break;
        case 'i':
          m_italic = value != 0;
          break;
        case 'c':
          m_charset = std::clamp(value, 0, 255);
          break;
        case 'p':
          m_pitch = std::clamp(value, 0, 255);
          break;
        default:
          m_bold = m_italic = false;
          m_charset = m_pitch = 0;
          break;
      }
    }
  }

  void setFont(const std::string& name, MTextCharFormat& format) const {
    std::string fontName = name, bigName;
    const std::size_t comma = name.find(',');
    if (comma != std::string::npos) {
      fontName = name.substr(0, comma);
      bigName = name.substr(comma + 1);
    }
    auto endsWith = [](const std::string& s, const char* tail) {
      const std::size_t n = std::char_traits<char>::length(tail);
      return s.size() > 4 && s.compare(s.size() - n, n, tail) == 0;
    };
    auto wide = [this](const std::string& s) { return afx::ToWide(s.c_str(), static_cast<int>(s.size()), m_codePage); };
    bool shape = false;
    if (comma != std::string::npos) {
      shape = true;
      if (!endsWith(fontName, ".shx")) {
        fontName += ".shx";
      }
      if (!endsWith(bigName, ".shx")) {
        bigName += ".shx";
      }
    } else {
      shape = endsWith(fontName, ".shx") || endsWith(fontName, ".shp");
    }
    if (shape) {
      format.fontFile = wide(fontName);
      format.bigFontFile = wide(bigName);
      format.faceName.Empty();
    } else {
      format.fontFile.Empty();
      format.bigFontFile.Empty();
      format.faceName = wide(fontName);
    }
  }

  const char* m_text;
  std::size_t m_length;
  unsigned m_codePage;
  std::size_t m_pos = 0;
  bool m_bold = false;
  bool m_italic = false;
  int m_charset = 0;
  int m_pitch = 0;
};

}  // namespace

int parseMTextFontCode(const char* text, int length, MTextCharFormat& format, unsigned codePage) {
  if (text == nullptr) {
    return 0;
  }
  return FontCodeReader(text, length, codePage).read(format);
}

void MTextRunLists::clear() {
  paragraphFormats.clear();
  paragraphs.clear();
  runs.clear();
  text.clear();
}

bool MTextParagraphFormat::addTabStop(double position) {
  if (tabCount >= kMaxTabs) {
    return false;
  }
  tabs[tabCount++] = position;
  return true;
}

MTextParagraphFormat& MTextParseState_init(MTextParagraphFormat& state, double interval) {
  for (double& tab : state.tabs) {
    tab = 0.0;
  }
  state.tabCount = 0;
  state.defaultTab = interval < kLeastTab ? 1.0 : interval;
  state.firstIndent = 0.0;
  state.leftIndent = 0.0;
  state.width = 0.0;
  state.alignment = MTextParagraphFormat::kAlignByAttachment;
  return state;
}

double MTextParagraphFormat::nextTabStop(double x) const {
  for (int i = 0; i < tabCount; ++i) {
    if (tabs[i] > x + kTabSlack) {
      return tabs[i];
    }
  }
  const double interval = defaultTab < kLeastTab ? 1.0 : defaultTab;
  const double past = x + 0.0001;
  double k = std::floor(past / interval);
  // A step or two past the rounding of the division; far out, where the multiples of the interval are
  // no longer apart by whole counts, the next stop is the next number after the place.
  for (int step = 0; step < 4 && k * interval <= past; ++step) {
    k += 1.0;
  }
  const double stop = k * interval;
  return stop > past || std::isnan(stop) ? stop : std::nextafter(past, std::numeric_limits<double>::infinity());
}

int Kv::parseMTextNumber(int length, const char* text, double& result) {
  int n = 0;
  while (n < length && isNumberChar(text[n])) {
    ++n;
  }
  // Long rows of digits are read from their first 63 characters.
  char digits[64];
  const int kept = std::min(n, 63);
  std::copy(text, text + kept, digits);
  digits[kept] = '\0';
  result = std::atof(digits);
  if (!std::isfinite(result)) {
    result = 0.0;
  }
  return n;
}

int parseMTextRuns(MTextRunLists& lists, const CString& contents, const MTextCharFormat& initial, unsigned codePage) {
  lists.clear();
  if (contents.IsEmpty()) {
    return 0;
  }
  CString prepared = contents;
  prepared.Replace(u"\u2205", u"%%c");
  prepared.Replace(u'\u00A0', u' ');
  const CStringA narrow = afx::ToMulti(prepared, codePage);
  const std::string input(narrow.GetString(), static_cast<std::size_t>(narrow.GetLength()));
  // Every run takes one byte of the input at least, and its text its bytes with a terminator and six
  // spare bytes: reserved once, the lists never hold the doubled copies of growing.
  lists.runs.reserve(input.size());
  lists.text.reserve(std::max<std::size_t>(0x8000, input.size() * 8));
  Parser parser(input, initial, codePage, lists);
  return parser.run();
}

bool Kv::removeMTextColorCodes(const CString& in, CString& out) {
  CString result;
  bool removed = false;
  const int n = in.GetLength();
  for (int i = 0; i < n;) {
    if (in[i] == u'\\' && i + 1 < n && (in[i + 1] == u'C' || in[i + 1] == u'c')) {
      i += 2;
      while (i < n && ((in[i] >= u'0' && in[i] <= u'9') || in[i] == u'+' || in[i] == u'-' || in[i] == u'.')) {
        ++i;
      }
      if (i < n && in[i] == u';') {
        ++i;
      }
      removed = true;
      continue;
    }
    result += in[i];
    ++i;
  }
  out = result;
  return removed;
}
