// Code-page conversion of the native build, giving what Windows gives for the same bytes. Single-byte
// pages decode by tables of Windows' decoding (OdCodePageTables.cpp), so no converter state is left
// pending at the end of a string and combining marks stay as they are written (Vietnamese and Hebrew
// text is not composed). Double-byte pages convert each character through iconv (glibc's converters),
// with Windows' rules for what a page does not define: a lead byte takes the next byte with it, and a
// pair or a lone lead byte the page lacks becomes the page's default character.
#include "kit/core/OdCodePage_p.h"

#include "kit/core/native/OdCodePageTables_p.h"

#include <iconv.h>

#include <cstdio>

namespace {

struct ByteRange {
  unsigned char first;
  unsigned char last;
};

//! A double-byte page: its iconv name, its lead bytes and the character Windows puts for what the
//! page does not define.
struct DoubleBytePage {
  const char* iconvName;
  ByteRange leads[3];
  char16_t defaultChar;

  bool isLead(unsigned char byte) const {
    for (const ByteRange& range : leads) {
      if (range.first != 0 && byte >= range.first && byte <= range.last) {
        return true;
      }
    }
    return false;
  }
};

const DoubleBytePage* doubleBytePage(OdCodePageId codePage) {
  static constexpr DoubleBytePage kShiftJis{"CP932", {{0x81, 0x9F}, {0xE0, 0xFC}, {0, 0}}, 0x30FB};
  static constexpr DoubleBytePage kGbk{"CP936", {{0x81, 0xFE}, {0, 0}, {0, 0}}, u'?'};
  static constexpr DoubleBytePage kUhc{"CP949", {{0x81, 0xFE}, {0, 0}, {0, 0}}, u'?'};
  static constexpr DoubleBytePage kBig5{"CP950", {{0x81, 0xFE}, {0, 0}, {0, 0}}, u'?'};
  static constexpr DoubleBytePage kJohab{"JOHAB", {{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}, u'?'};
  switch (codePage) {
    case CP_DOS932:
    case CP_ANSI_932:
      return &kShiftJis;
    case CP_GB2312:
    case CP_ANSI_936:
      return &kGbk;
    case CP_KSC5601:
    case CP_ANSI_949:
      return &kUhc;
    case CP_BIG5:
    case CP_ANSI_950:
      return &kBig5;
    case CP_JOHAB:
    case CP_ANSI_1361:
      return &kJohab;
    default:
      return nullptr;
  }
}

//! One iconv converter for the length of a call; each conversion starts from the initial state.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) {
      iconv_close(m_cd);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

  //! Converts `length` bytes whole, flushing what the converter holds back at their end; the number of
  //! bytes written to `out` (at most 16), or -1 when the converter refuses any of them.
  int convert(const char* bytes, std::size_t length, char (&out)[16]) {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes);
    std::size_t inLeft = length;
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(m_cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
        iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return -1;
    }
    return static_cast<int>(sizeof out - outLeft);
  }

 private:
  iconv_t m_cd;
};

void appendUtf16Le(const char* bytes, int length, std::u16string& out) {
  for (int i = 0; i + 1 < length; i += 2) {
    out.push_back(
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
}

void decodeSingleByte(const char16_t* upper, std::string_view bytes, std::u16string& out) {
  out.reserve(out.size() + bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(byte < 0x80 ? byte : upper[byte - 0x80]);
  }
}

//! One character at `at`: a lead byte with the byte after it, or one byte. Returns the bytes taken.
std::size_t decodeOneDoubleByte(const DoubleBytePage& page, Converter& converter, std::string_view bytes,
                                std::size_t at, std::u16string& out) {
  const auto byte = static_cast<unsigned char>(bytes[at]);
  if (byte < 0x80) {
    out.push_back(byte);  // ASCII in every double-byte page (JOHAB's 0x5C too, as Windows reads it)
    return 1;
  }
  const std::size_t taken = page.isLead(byte) ? 2 : 1;
  if (at + taken > bytes.size()) {
    out.push_back(page.defaultChar);  // a lead byte cut off at the end
    return 1;
  }
  char units[16];
  const int written = converter.convert(bytes.data() + at, taken, units);
  if (written > 0) {
    appendUtf16Le(units, written, out);
  } else if (taken == 1 && byte < 0xA0) {
    out.push_back(byte);  // an undefined single byte of the control range stands for itself
  } else {
    out.push_back(page.defaultChar);
  }
  return taken;
}

bool decodeDoubleByte(const DoubleBytePage& page, std::string_view bytes, std::u16string& out) {
  Converter converter("UTF-16LE", page.iconvName);
  if (!converter.valid()) {
    return false;
  }
  for (std::size_t at = 0; at < bytes.size();) {
    at += decodeOneDoubleByte(page, converter, bytes, at, out);
  }
  return true;
}

void appendEscapes(std::u16string_view units, std::string& out) {
  for (const char16_t unit : units) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(unit));
    out += escape;
  }
}

//! The units of one character at `at`: a surrogate pair, or one unit.
std::u16string_view characterAt(std::u16string_view text, std::size_t at) {
  const bool pair = text[at] >= 0xD800 && text[at] < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
                    text[at + 1] < 0xE000;
  return text.substr(at, pair ? 2 : 1);
}

void encodeSingleByte(const char16_t* upper, std::u16string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size();) {
    const std::u16string_view character = characterAt(text, i);
    i += character.size();
    const char16_t unit = character[0];
    if (character.size() == 1 && unit < 0x80) {
      out.push_back(static_cast<char>(unit));
      continue;
    }
    int byte = -1;
    for (int k = 0; character.size() == 1 && k < 128 && byte < 0; ++k) {
      byte = upper[k] == unit ? 0x80 + k : -1;
    }
    if (byte >= 0) {
      out.push_back(static_cast<char>(byte));
    } else {
      appendEscapes(character, out);
    }
  }
}

bool encodeDoubleByte(const DoubleBytePage& page, std::u16string_view text, std::string& out) {
  Converter encoder(page.iconvName, "UTF-16LE");
  Converter decoder("UTF-16LE", page.iconvName);
  if (!encoder.valid() || !decoder.valid()) {
    return false;
  }
  for (std::size_t i = 0; i < text.size();) {
    const std::u16string_view character = characterAt(text, i);
    i += character.size();
    if (character.size() == 1 && character[0] < 0x80) {
      out.push_back(static_cast<char>(character[0]));
      continue;
    }
    char in[4];
    for (std::size_t k = 0; k < character.size(); ++k) {
      in[2 * k] = static_cast<char>(character[k] & 0xFF);
      in[2 * k + 1] = static_cast<char>(character[k] >> 8);
    }
    char bytes[16];
    const int length = encoder.convert(in, character.size() * 2, bytes);
    // Only bytes that read back as the same character: no one-way mappings.
    std::u16string back;
    for (std::size_t at = 0; length > 0 && at < static_cast<std::size_t>(length);) {
      at += decodeOneDoubleByte(page, decoder, std::string_view(bytes, static_cast<std::size_t>(length)), at, back);
    }
    if (length > 0 && back == character) {
      out.append(bytes, static_cast<std::size_t>(length));
    } else {
      appendEscapes(character, out);
    }
  }
  return true;
}

}  // namespace

bool kit::decodeWithPlatform(OdCodePageId codePage, std::string_view bytes, std::u16string& out) {
  if (const char16_t* upper = singleByteUpperHalf(codePage)) {
    decodeSingleByte(upper, bytes, out);
    return true;
  }
  const DoubleBytePage* page = doubleBytePage(codePage);
  return page && decodeDoubleByte(*page, bytes, out);
}

bool kit::decodePairWithPlatform(OdCodePageId codePage, unsigned char lead, unsigned char trail, char16_t& out) {
  const DoubleBytePage* page = doubleBytePage(codePage);
  if (!page || !page->isLead(lead)) {
    return false;
  }
  Converter converter("UTF-16LE", page->iconvName);
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  char units[16];
  if (!converter.valid() || converter.convert(pair, 2, units) != 2) {
    return false;
  }
  out = static_cast<char16_t>(static_cast<unsigned char>(units[0]) | (static_cast<unsigned char>(units[1]) << 8));
  return true;
}

bool kit::encodeWithPlatform(OdCodePageId codePage, std::u16string_view text, std::string& out) {
  if (const char16_t* upper = singleByteUpperHalf(codePage)) {
    encodeSingleByte(upper, text, out);
    return true;
  }
  const DoubleBytePage* page = doubleBytePage(codePage);
  return page && encodeDoubleByte(*page, text, out);
}
