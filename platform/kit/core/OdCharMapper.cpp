// Code-page descriptions and the escaping conversions of drawing text.
#include "kit/OdCharMapper.h"

#include "kit/core/OdCodePage_p.h"

#include <cstdio>
#include <iterator>

namespace {

// Maps code pages to their names and converts drawing text between bytes and UTF-16, writing
// characters a page cannot hold as escapes. Decoding turns the bytes into UTF-16 first and then
// replaces \U+XXXX and \M+nXXXX sequences; encoding writes \U+XXXX, which decoding reads back.
// Both name lookups scan one constant table. Nothing is kept between calls, and malformed escapes
// stay in the text as ordinary characters.
struct PageName {
  OdCodePageId id;
  const char16_t* desc;
};

// Searched from the top in both directions, so ids and names must each be unique. A page without a
// row is reported as eInvalidInput.
constexpr PageName kPages[] = {
    {CP_UNDEFINED, u"undefined"}, {CP_ASCII, u"ascii"},         {CP_8859_1, u"iso8859-1"},
    {CP_8859_2, u"iso8859-2"},    {CP_8859_3, u"iso8859-3"},    {CP_8859_4, u"iso8859-4"},
    {CP_8859_5, u"iso8859-5"},    {CP_8859_6, u"iso8859-6"},    {CP_8859_7, u"iso8859-7"},
    {CP_8859_8, u"iso8859-8"},    {CP_8859_9, u"iso8859-9"},    {CP_DOS437, u"dos437"},
    {CP_DOS850, u"dos850"},       {CP_DOS852, u"dos852"},       {CP_DOS855, u"dos855"},
    {CP_DOS857, u"dos857"},       {CP_DOS860, u"dos860"},       {CP_DOS861, u"dos861"},
    {CP_DOS863, u"dos863"},       {CP_DOS864, u"dos864"},       {CP_DOS865, u"dos865"},
    {CP_DOS869, u"dos869"},       {CP_DOS932, u"dos932"},       {CP_MACINTOSH, u"mac-roman"},
    {CP_BIG5, u"big5"},           {CP_KSC5601, u"ksc5601"},     {CP_JOHAB, u"johab"},
    {CP_DOS866, u"dos866"},       {CP_ANSI_1250, u"ansi_1250"}, {CP_ANSI_1251, u"ansi_1251"},
    {CP_ANSI_1252, u"ansi_1252"}, {CP_GB2312, u"gb2312"},       {CP_ANSI_1253, u"ansi_1253"},
    {CP_ANSI_1254, u"ansi_1254"}, {CP_ANSI_1255, u"ansi_1255"}, {CP_ANSI_1256, u"ansi_1256"},
    {CP_ANSI_1257, u"ansi_1257"}, {CP_ANSI_874, u"ansi_874"},   {CP_ANSI_932, u"ansi_932"},
    {CP_ANSI_936, u"ansi_936"},   {CP_ANSI_949, u"ansi_949"},   {CP_ANSI_950, u"ansi_950"},
    {CP_ANSI_1361, u"ansi_1361"}, {CP_ANSI_1200, u"ansi_1200"}, {CP_ANSI_1258, u"ansi_1258"},
    {CP_UTF_8, u"utf-8"},
};

int hexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

//! The 4-digit hex number at `at`, or -1.
int hex4(std::u16string_view text, std::size_t at) {
  // The text may end inside an escape; this test keeps the loop within the view.
  if (at + 4 > text.size()) {
    return -1;
  }
  int value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const int digit = hexDigit(text[at + i]);
    if (digit < 0) {
      return -1;
    }
    // Each digit shifts the earlier ones by four bits: "00E9" runs through 0, 0, 14 and 233.
    value = value * 16 + digit;
  }
  return value;
}

//! The double-byte page of a "\M+n" escape.
OdCodePageId multiBytePage(char16_t n) {
  switch (n) {
    case u'1':
      return CP_ANSI_932;
    case u'2':
      return CP_ANSI_950;
    case u'3':
      return CP_ANSI_949;
    case u'4':
      return CP_ANSI_1361;
    case u'5':
      return CP_ANSI_936;
    default:
      // Tells multiByteToWide to leave the escape as written.
      return CP_UNDEFINED;
  }
}

void appendEscape(char16_t unit, std::string& out) {
  // Exactly enough for three prefix characters, four digits and the terminator, as a 16-bit unit
  // never needs a fifth digit. A character beyond U+FFFF gives two escapes, one per surrogate:
  // U+1F600 becomes \U+D83D\U+DE00.
  char text[8];
  std::snprintf(text, sizeof text, "\\U+%04X", static_cast<unsigned>(unit));
  out += text;
}

}  // namespace

OdResult OdCharMapper::codepageIdToDesc(OdCodePageId id, OdString& desc) {
  for (const PageName& page : kPages) {
    if (page.id == id) {
      desc = OdString(page.desc);
      return eOk;
    }
  }
  desc = OdString();
  return eInvalidInput;
}

OdResult OdCharMapper::codepageDescToId(const OdString& desc, OdCodePageId& id) {
  for (const PageName& page : kPages) {
    // Case is ignored, so "ANSI_1252" finds the same row as "ansi_1252".
    if (desc.iCompare(page.desc) == 0) {
      id = page.id;
      return eOk;
    }
  }
  id = CP_UNDEFINED;
  return eInvalidInput;
}

OdString OdCharMapper::multiByteToWide(OdCodePageId codePage, const OdAnsiString& bytes) {
  // Decoding has to precede the search for escapes: in double-byte pages such as 932 the second
  // byte of a character can equal the backslash code, and a search over raw bytes would take it
  // for an escape.
  const OdString decoded(bytes, codePage);
  const std::u16string_view text = decoded.view();
  if (text.find(u'\\') == std::u16string_view::npos) {
    return decoded;
  }
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bounds test comes before text[i + 2] is read. An escape that fails any later check falls
    // through to the plain copy below, one character at a time.
    if (text[i] == u'\\' && i + 2 < text.size() && text[i + 2] == u'+') {
      const char16_t kind = text[i + 1];
      if (kind == u'U' || kind == u'u') {
        if (const int value = hex4(text, i + 3); value >= 0) {
          out.push_back(static_cast<char16_t>(value));
          // Six here and one from the loop skip the seven characters of "\U+00E9".
          i += 6;
          continue;
        }
      } else if ((kind == u'M' || kind == u'm') && i + 3 < text.size()) {
        const OdCodePageId page = multiBytePage(text[i + 3]);
        if (const int value = hex4(text, i + 4); value >= 0 && page != CP_UNDEFINED) {
          // A pair the page does not define stays as written (not as a default character).
          char16_t one = 0;
          // The four digits are a lead byte and a trail byte: "\M+182A0" selects page 932 with
          // 0x82 and 0xA0, which gives U+3042.
          if (kit::decodePairWithPlatform(page, static_cast<unsigned char>(value >> 8),
                                          static_cast<unsigned char>(value & 0xFF), one)) {
            out.push_back(one);
            // One more than for \U+, because of the page digit: eight characters in all.
            i += 7;
            continue;
          }
        }
      }
    }
    out.push_back(text[i]);
  }
  return OdString(out);
}

OdAnsiString OdCharMapper::wideToMultiByte(OdCodePageId codePage, const OdString& text) {
  std::string out;
  const std::u16string_view view = text.view();
  switch (codePage) {
    case CP_UTF_8:
      // Nothing is escaped here, since UTF-8 can hold all of Unicode; an unpaired surrogate
      // becomes U+FFFD.
      kit::encodeUtf8(view, out);
      return OdAnsiString(out);
    case CP_ANSI_1200:
      for (char16_t unit : view) {
        // Low byte first and no byte order mark, matching how OdString decodes this page: U+20AC
        // is written as AC 20.
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
      }
      return OdAnsiString(out);
    // An undefined page is treated as ISO 8859-1, as in the decoder, so units below 0x100 survive
    // a round trip as single bytes.
    case CP_UNDEFINED:
    case CP_8859_1:
      for (char16_t unit : view) {
        if (unit < 0x100) {
          out.push_back(static_cast<char>(unit));
        } else {
          appendEscape(unit, out);
        }
      }
      return OdAnsiString(out);
    default:
      break;
  }
  if (!kit::encodeWithPlatform(codePage, view, out)) {
    // A page the platform cannot convert: ASCII as is, everything else escaped.
    out.clear();
    for (char16_t unit : view) {
      // The limit is 0x80, not 0x100 as above, because the meaning of the upper half depends on
      // the page that could not be converted.
      if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
      } else {
        appendEscape(unit, out);
      }
    }
  }
  return OdAnsiString(out);
}
