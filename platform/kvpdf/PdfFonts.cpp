// Font encodings, ToUnicode maps and widths.
#include "kvpdf/PdfFonts.h"

#include "kvpdf/PdfDocument.h"
#include "kvpdf/PdfParser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace kvpdf {

namespace {

//! At most this many codes come from the ranges of one ToUnicode map or width array (a two-byte code
//! space has 65,536).
constexpr std::size_t kMaxMapped = 1u << 17;

// WinAnsiEncoding's codes 128 to 159; the rest of the page is Latin-1.
constexpr char16_t kWinAnsiHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Turns the bytes of a shown string into glyphs with Unicode text and widths, as a PDF font
// dictionary describes them. Font::load must run first: it fills the encoding table, the widths
// and the ToUnicode map, which decode and widthOf then only read. m_twoByte links the parts,
// deciding both how many bytes form a code and which width table applies. The caller's budget
// shrinks by the number of map entries stored, so fonts loaded with the same budget share one
// limit.
struct NamedGlyph {
  const char* name;
  char16_t code;
};

// clang-format off
constexpr NamedGlyph kGlyphNames[] = {
  {"space", 0x20}, {"exclam", 0x21}, {"quotedbl", 0x22}, {"numbersign", 0x23}, {"dollar", 0x24},
  {"percent", 0x25}, {"ampersand", 0x26}, {"quotesingle", 0x27}, {"quoteright", 0x2019}, {"parenleft", 0x28},
  {"parenright", 0x29}, {"asterisk", 0x2A}, {"plus", 0x2B}, {"comma", 0x2C}, {"hyphen", 0x2D}, {"minus", 0x2212},
  {"period", 0x2E}, {"slash", 0x2F}, {"zero", 0x30}, {"one", 0x31}, {"two", 0x32}, {"three", 0x33},
  {"four", 0x34}, {"five", 0x35}, {"six", 0x36}, {"seven", 0x37}, {"eight", 0x38}, {"nine", 0x39},
  {"colon", 0x3A}, {"semicolon", 0x3B}, {"less", 0x3C}, {"equal", 0x3D}, {"greater", 0x3E}, {"question", 0x3F},
  {"at", 0x40}, {"bracketleft", 0x5B}, {"backslash", 0x5C}, {"bracketright", 0x5D}, {"asciicircum", 0x5E},
  {"underscore", 0x5F}, {"grave", 0x60}, {"quoteleft", 0x2018}, {"braceleft", 0x7B}, {"bar", 0x7C},
  {"braceright", 0x7D}, {"asciitilde", 0x7E}, {"degree", 0xB0}, {"plusminus", 0xB1}, {"multiply", 0xD7},
  {"divide", 0xF7}, {"bullet", 0x2022}, {"endash", 0x2013}, {"emdash", 0x2014}, {"quotedblleft", 0x201C},
  {"quotedblright", 0x201D}, {"fi", 0xFB01}, {"fl", 0xFB02}, {"mu", 0xB5}, {"copyright", 0xA9},
  {"registered", 0xAE}, {"section", 0xA7}, {"paragraph", 0xB6}, {"periodcentered", 0xB7}, {"Euro", 0x20AC},
  {"Agrave", 0xC0}, {"Aacute", 0xC1}, {"Acircumflex", 0xC2}, {"Atilde", 0xC3}, {"Adieresis", 0xC4}, {"Aring", 0xC5},
  {"AE", 0xC6}, {"Ccedilla", 0xC7}, {"Egrave", 0xC8}, {"Eacute", 0xC9}, {"Ecircumflex", 0xCA}, {"Edieresis", 0xCB},
  {"Igrave", 0xCC}, {"Iacute", 0xCD}, {"Icircumflex", 0xCE}, {"Idieresis", 0xCF}, {"Ntilde", 0xD1}, {"Ograve", 0xD2},
  {"Oacute", 0xD3}, {"Ocircumflex", 0xD4}, {"Otilde", 0xD5}, {"Odieresis", 0xD6}, {"Oslash", 0xD8}, {"Ugrave", 0xD9},
  {"Uacute", 0xDA}, {"Ucircumflex", 0xDB}, {"Udieresis", 0xDC}, {"Yacute", 0xDD}, {"germandbls", 0xDF},
  {"agrave", 0xE0}, {"aacute", 0xE1}, {"acircumflex", 0xE2}, {"atilde", 0xE3}, {"adieresis", 0xE4}, {"aring", 0xE5},
  {"ae", 0xE6}, {"ccedilla", 0xE7}, {"egrave", 0xE8}, {"eacute", 0xE9}, {"ecircumflex", 0xEA}, {"edieresis", 0xEB},
  {"igrave", 0xEC}, {"iacute", 0xED}, {"icircumflex", 0xEE}, {"idieresis", 0xEF}, {"ntilde", 0xF1}, {"ograve", 0xF2},
  {"oacute", 0xF3}, {"ocircumflex", 0xF4}, {"otilde", 0xF5}, {"odieresis", 0xF6}, {"oslash", 0xF8}, {"ugrave", 0xF9},
  {"uacute", 0xFA}, {"ucircumflex", 0xFB}, {"udieresis", 0xFC}, {"yacute", 0xFD}, {"ydieresis", 0xFF},
};
// clang-format on

std::uint32_t bigEndian(const std::string& bytes) {
  std::uint32_t value = 0;
  // Bytes after the fourth are ignored. The bytes 01 02 give 258, and an empty string gives 0.
  for (std::size_t i = 0; i < bytes.size() && i < 4; ++i) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
  }
  return value;
}

// Pairs the bytes high byte first and drops an odd last one. Surrogates need no special care, as
// both halves are copied as separate units.
std::u16string utf16(const std::string& bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text.push_back(
        static_cast<char16_t>((static_cast<std::uint8_t>(bytes[i]) << 8) | static_cast<std::uint8_t>(bytes[i + 1])));
  }
  return text;
}

}  // namespace

// Returns 0 for a name it does not know, which callers take as "no mapping".
char16_t glyphNameToUnicode(const std::string& name) {
  // Plain letters name themselves and are left out of the table. The cast matters because isalpha
  // is undefined for negative char values.
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
    return static_cast<char16_t>(name[0]);
  }
  for (const NamedGlyph& glyph : kGlyphNames) {
    if (name == glyph.name) {
      return glyph.code;
    }
  }
  const auto hex = [](const std::string& digits) -> char16_t {
    if (digits.size() != 4) {
      return 0;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    // The end test refuses names with other characters among the digits: "00G1" stops at the G and
    // gives 0.
    return end && *end == 0 ? static_cast<char16_t>(value) : 0;
  };
  // Handles names such as uni0416, which gives U+0416; the next test takes the shorter form u0416.
  // Longer digit sequences match neither and give 0.
  if (name.size() == 7 && name.compare(0, 3, "uni") == 0) {
    return hex(name.substr(3));
  }
  if (name.size() == 5 && name[0] == 'u') {
    return hex(name.substr(1));
  }
  return 0;
}

// Nothing here clears earlier contents, and widths are appended, so load expects a Font that has
// not been loaded before.
void Font::load(Document& document, const Object& font, std::size_t& budget) {
  for (int code = 0; code < 256; ++code) {
    // The starting table is Latin-1 with the WinAnsi characters at 128 to 159, so code 128 gives
    // U+20AC. It is filled for two-byte fonts as well, because loadToUnicode may still switch the
    // font to one byte.
    m_encoding[code] = code >= 128 && code < 160 ? kWinAnsiHigh[code - 128] : static_cast<char16_t>(code);
  }
  const Object& subtype = document.lookup(font, "Subtype");
  // A simple font has its own descriptor; for a Type0 font it belongs to the descendant, so the
  // pointer moves there below.
  const Object* descriptorOwner = &font;
  if (subtype.isName("Type0")) {
    m_twoByte = true;
    const Object& descendants = document.lookup(font, "DescendantFonts");
    if (descendants.kind == Object::Kind::kArray && !descendants.items.empty()) {
      const Object& cidFont = document.resolve(descendants.items[0]);
      descriptorOwner = &cidFont;
      m_defaultWidth = document.lookup(cidFont, "DW").numberOr(1000.0);
      loadCidWidths(document, document.lookup(cidFont, "W"), budget);
    }
  } else {
    loadSimpleEncoding(document, document.lookup(font, "Encoding"));
    m_firstChar = static_cast<int>(document.lookup(font, "FirstChar").numberOr(0));
    const Object& widths = document.lookup(font, "Widths");
    // One-byte codes go no higher than 255, so more than 256 widths could not be used. Entries may
    // be references, hence the resolve.
    for (std::size_t i = 0; widths.kind == Object::Kind::kArray && i < widths.items.size() && i < 256; ++i) {
      m_widths.push_back(document.resolve(widths.items[i]).numberOr(0.0));
    }
  }
  const Object& descriptor = document.lookup(*descriptorOwner, "FontDescriptor");
  m_missingWidth = document.lookup(descriptor, "MissingWidth").numberOr(0.0);
  const double capHeight = document.lookup(descriptor, "CapHeight").numberOr(0.0);
  // Writers that take the value from the glyph box may give more than the em; such a one is passed over.
  if (capHeight > 0.0 && capHeight <= 1000.0) {
    m_capHeight = capHeight;
  }
  // Comes after the subtype has set m_twoByte, because the map's code space ranges may overrule
  // that choice.
  const Object& toUnicode = document.lookup(font, "ToUnicode");
  if (toUnicode.kind == Object::Kind::kStream) {
    loadToUnicode(document, toUnicode, budget);
  }
}

void Font::loadSimpleEncoding(Document& document, const Object& encoding) {
  // An encoding given as a name, or a dictionary without Differences, leaves the starting table as
  // it is.
  const Object& differences = encoding.isDict() ? document.lookup(encoding, "Differences") : nullObject();
  if (differences.kind != Object::Kind::kArray) {
    return;
  }
  int code = 0;
  // A number sets the current code, and each name after it takes that code and moves on by one:
  // [65 /B /C 97 /x] sets 65 to B, 66 to C and 97 to x.
  for (const Object& item : differences.items) {
    if (item.isNumber()) {
      code = static_cast<int>(item.number);
    } else if (item.kind == Object::Kind::kName) {
      if (code >= 0 && code < 256) {
        // An unknown name keeps the character already in the table. The code still advances, so
        // the names after it stay in line.
        if (const char16_t unicode = glyphNameToUnicode(item.text)) {
          m_encoding[code] = unicode;
        }
      }
      ++code;
    }
  }
}

void Font::loadCidWidths(Document& document, const Object& widths, std::size_t& budget) {
  // [first [w1 w2 ...]] or [first last w].
  if (widths.kind != Object::Kind::kArray) {
    return;
  }
  // A font may add no more entries than the budget has left, even when kMaxMapped would allow
  // more.
  const std::size_t limit = std::min(kMaxMapped, budget);
  const auto& items = widths.items;
  for (std::size_t i = 0; i + 1 < items.size() && m_cidWidths.size() < limit;) {
    const double first = document.resolve(items[i]).numberOr(-1);
    const Object& next = document.resolve(items[i + 1]);
    // Checked before the casts below, since converting a double that is out of range to an integer
    // is undefined. An entry that is not a number reads as -1 and ends the parse.
    if (first < 0 || first > 4294967295.0) {
      break;
    }
    if (next.kind == Object::Kind::kArray) {
      // The listed widths go to consecutive codes: 10 [500 600] gives code 10 a width of 500 and
      // code 11 a width of 600.
      for (std::size_t k = 0; k < next.items.size() && m_cidWidths.size() < limit; ++k) {
        m_cidWidths[static_cast<std::uint32_t>(first + k)] = document.resolve(next.items[k]).numberOr(0.0);
      }
      i += 2;
    } else if (i + 2 < items.size()) {
      // The end of the range is clipped near first + limit. The map size alone would not stop a
      // huge range that overwrites existing entries, because the map does not grow then. A last
      // value that is not a number becomes -1, which gives an empty range.
      const double last = std::min(next.numberOr(-1), std::min(first + static_cast<double>(limit), 4294967295.0));
      const double width = document.resolve(items[i + 2]).numberOr(0.0);
      for (double cid = first; cid <= last && m_cidWidths.size() < limit; ++cid) {
        m_cidWidths[static_cast<std::uint32_t>(cid)] = width;
      }
      i += 3;
    } else {
      break;
    }
  }
  // The min keeps the unsigned budget from wrapping below zero.
  budget -= std::min(budget, m_cidWidths.size());
}

void Font::loadToUnicode(Document& document, const Object& stream, std::size_t& budget) {
  std::vector<std::uint8_t> data;
  // Without a readable map the font still works: decode falls back to the encoding or to the code
  // itself.
  if (!document.streamData(stream, data)) {
    return;
  }
  const std::size_t limit = std::min(kMaxMapped, budget);
  // The map is read with the ordinary object parser: strings and arrays pile up as operands, and
  // anything that is not an object is treated as a keyword that changes the section.
  Parser parser(data.data(), data.size());
  std::vector<Object> operands;
  enum class Section { kNone, kCodeSpace, kChar, kRange } section = Section::kNone;
  std::size_t codeLength = 0;
  while (!parser.atEnd() && m_toUnicode.size() < limit) {
    const std::size_t before = parser.position();
    Object object;
    std::string keyword;
    if (parser.parseObject(object, &keyword)) {
      operands.push_back(std::move(object));
    } else {
      // When the parser has not moved, one byte is skipped; otherwise the loop would stay on it
      // forever.
      if (parser.position() == before) {
        parser.seek(before + 1);
      }
      if (keyword == "begincodespacerange") {
        section = Section::kCodeSpace;
      } else if (keyword == "beginbfchar") {
        section = Section::kChar;
      } else if (keyword == "beginbfrange") {
        section = Section::kRange;
      } else if (keyword.compare(0, 3, "end") == 0) {
        section = Section::kNone;
      }
      // Drops operands left over from an incomplete entry, so they cannot shift the entries of the
      // next section.
      operands.clear();
      continue;
    }
    if (section == Section::kCodeSpace && operands.size() == 2) {
      // Keeps the longest code length, in bytes, over the ranges, taken from the lower bound of
      // each.
      codeLength = std::max(codeLength, operands[0].text.size());
      operands.clear();
    } else if (section == Section::kChar && operands.size() == 2) {
      // The pair <41> <0042> maps code 65 to "B".
      m_toUnicode[bigEndian(operands[0].text)] = utf16(operands[1].text);
      operands.clear();
    } else if (section == Section::kRange && operands.size() == 3) {
      const std::uint32_t low = bigEndian(operands[0].text);
      const std::uint32_t high = bigEndian(operands[1].text);
      const Object& target = operands[2];
      // A range with low above high is empty. The test on code - low limits the work even when the
      // codes are already in the map and its size stays the same.
      for (std::uint32_t code = low; code <= high && code - low < limit && m_toUnicode.size() < limit; ++code) {
        if (target.kind == Object::Kind::kArray) {
          // An array holds one target per code, so codes beyond its end stay unmapped.
          if (code - low >= target.items.size()) {
            break;
          }
          m_toUnicode[code] = utf16(target.items[code - low].text);
        } else {
          std::u16string text = utf16(target.text);
          if (!text.empty()) {
            // Only the last unit counts up; units before it stay fixed. The range <10> <12> <0041>
            // maps 0x10 to A, 0x11 to B and 0x12 to C.
            text.back() = static_cast<char16_t>(text.back() + (code - low));
          }
          m_toUnicode[code] = text;
        }
        // When high is the largest 32-bit value, ++code would wrap to 0 and the loop condition
        // would still hold.
        if (code == 0xFFFFFFFFu) {
          break;
        }
      }
      operands.clear();
    } else if (section == Section::kNone) {
      operands.clear();
    }
  }
  budget -= std::min(budget, m_toUnicode.size());
  // With no code space range, or with codes of another length, the choice made from the subtype
  // stands.
  if (codeLength == 1) {
    m_twoByte = false;
  } else if (codeLength == 2) {
    m_twoByte = true;
  }
}

// Two-byte codes look in the sparse map and fall back to the default width. One-byte codes index
// an array that starts at m_firstChar: with a first character of 32, code 65 reads entry 33. Codes
// outside the array get the missing width.
double Font::widthOf(std::uint32_t code) const {
  if (m_twoByte) {
    const auto found = m_cidWidths.find(code);
    return found != m_cidWidths.end() ? found->second : m_defaultWidth;
  }
  const int index = static_cast<int>(code) - m_firstChar;
  return index >= 0 && index < static_cast<int>(m_widths.size()) ? m_widths[index] : m_missingWidth;
}

// Appends to glyphs without clearing it. In a two-byte font, an odd last byte is ignored.
void Font::decode(const std::string& bytes, std::vector<Glyph>& glyphs) const {
  const std::size_t step = m_twoByte ? 2 : 1;
  for (std::size_t i = 0; i + step <= bytes.size(); i += step) {
    const std::uint32_t code = bigEndian(bytes.substr(i, step));
    Glyph glyph;
    // The font's own map wins over the encoding, even when it maps the code to an empty text.
    if (const auto mapped = m_toUnicode.find(code); mapped != m_toUnicode.end()) {
      glyph.text = mapped->second;
    } else if (!m_twoByte && m_encoding[code]) {
      // A zero in the table, as at code 129, means no character; the glyph then has no text but is
      // still added with its width.
      glyph.text = std::u16string(1, m_encoding[code]);
    } else if (m_twoByte && code >= 32) {
      // With no mapping, the code itself is taken as a UTF-16 unit; codes below 32 get no text.
      glyph.text = std::u16string(1, static_cast<char16_t>(code));
    }
    glyph.width = widthOf(code);
    // PDF applies word spacing to the single-byte code 32 alone, so a two-byte 32 does not count,
    // nor does another code that maps to a space.
    glyph.wordSpace = !m_twoByte && code == 32;
    glyphs.push_back(std::move(glyph));
  }
}

}  // namespace kvpdf
