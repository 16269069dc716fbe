// Portable code-page decoding: the Unicode forms and ISO 8859-1, and the fallback when the platform
// has no converter for a page.
#include "kit/core/OdCodePage_p.h"

#include "kit/OdDiagnostics.h"
#include "kit/OdString.h"

namespace kit {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

void decodeLatin1(std::string_view bytes, std::u16string& out) {
  out.reserve(out.size() + bytes.size());
  for (unsigned char byte : bytes) {
    out.push_back(static_cast<char16_t>(byte));
  }
}

void decodeUtf16Le(std::string_view bytes, std::u16string& out) {
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out.push_back(
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  if (bytes.size() % 2 != 0) {
    out.push_back(kReplacement);  // a dangling half unit
  }
}

void appendCodePoint(char32_t cp, std::u16string& out) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
    return;
  }
  cp -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

}  // namespace

void decodeUtf8(std::string_view bytes, std::u16string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = p[i];
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // Length of the sequence and the range of its second byte, which excludes overlong forms,
    // surrogates and code points past U+10FFFF.
    int extra = 0;
    char32_t cp = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, cp = lead & 0x0F;
      low = lead == 0xE0 ? 0xA0 : 0x80;
      high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, cp = lead & 0x07;
      low = lead == 0xF0 ? 0x90 : 0x80;
      high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    int k = 1;
    for (; k <= extra && i + k < n; ++k) {
      const unsigned char cont = p[i + k];
      if (k == 1 ? cont < low || cont > high : (cont & 0xC0) != 0x80) {
        break;
      }
      cp = (cp << 6) | (cont & 0x3F);
    }
    if (k <= extra) {
      // A sequence cut short or broken: one replacement for the bytes that began it validly.
      out.push_back(kReplacement);
      i += k;
      continue;
    }
    appendCodePoint(cp, out);
    i += extra + 1;
  }
}

namespace {

//! Writes the code point (not a surrogate) as UTF-8 at `p`; returns the end.
char* putUtf8(char32_t cp, char* p) {
  if (cp < 0x80) {
    *p++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *p++ = static_cast<char>(0xC0 | (cp >> 6));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (cp >> 12));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (cp >> 18));
    *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return p;
}

}  // namespace

void encodeUtf8(std::u16string_view text, std::string& out) {
  // Written through a pointer into room for the longest form (three bytes a unit: a pair of units
  // takes four), then cut to what was written: one call a unit would dominate dumps and writers.
  const std::size_t n = text.size();
  const std::size_t start = out.size();
  out.resize(start + 3 * n);
  char* p = out.data() + start;
  for (std::size_t i = 0; i < n; ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      *p++ = static_cast<char>(cp);
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    p = putUtf8(cp, p);
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace kit

OdString::OdString(const OdAnsiString& bytes, OdCodePageId codePage) {
  if (bytes.isEmpty()) {
    return;
  }
  std::u16string text;
  switch (codePage) {
    case CP_UTF_8:
      kit::decodeUtf8(bytes.view(), text);
      break;
    case CP_ANSI_1200:
      kit::decodeUtf16Le(bytes.view(), text);
      break;
    case CP_UNDEFINED:
    case CP_8859_1:
      kit::decodeLatin1(bytes.view(), text);
      break;
    default:
      if (!kit::decodeWithPlatform(codePage, bytes.view(), text)) {
        odTrace(u"Code page %d has no converter here: text read as ISO 8859-1\n", static_cast<int>(codePage));
        text.clear();
        kit::decodeLatin1(bytes.view(), text);
      }
      break;
  }
  assign(std::move(text));
}
