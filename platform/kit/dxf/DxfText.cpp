// Text conversions of the DXF reader: code pages, UTF-8, the "\U+XXXX" / "\M+nXXXX" escapes and the
// caret notation of control characters; the status bits of viewports shared by the reader and the writer.
#include "kit/dxf/DxfIO_p.h"

#include "kit/OdDbViewport.h"

#include <cctype>

namespace kitdxf {

namespace {

int hexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

void appendCodePoint(std::u16string& out, std::uint32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

//! Replaces "\U+XXXX" by the character; "\M+nXXXX" (a double-byte character of code page n) by the
//! character where it decodes, else kept as written. With `carets`, the caret notation of control
//! characters that ASCII files use ("^J" a line feed, "^I" a tab: '^' and a character from '@' to '_')
//! is decoded too, and "^ " is the caret itself; a caret before anything else stays as written.
OdString unescape(const std::u16string& text, OdCodePageId codePage, bool carets) {
  const bool escapes = text.find(u'\\') != std::u16string::npos;
  if (!escapes && !(carets && text.find(u'^') != std::u16string::npos)) {
    return OdString(text.c_str(), static_cast<int>(text.size()));
  }
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (carets && text[i] == u'^' && i + 1 < text.size()) {
      const char16_t next = text[i + 1];
      if (next == u' ' || (next >= u'@' && next <= u'_')) {
        out.push_back(next == u' ' ? u'^' : static_cast<char16_t>(next - u'@'));
        ++i;
        continue;
      }
    }
    if (text[i] == u'\\' && i + 6 < text.size() + 0 && (text[i + 1] == u'U' || text[i + 1] == u'u') &&
        text[i + 2] == u'+') {
      std::uint32_t cp = 0;
      bool ok = i + 7 <= text.size();
      for (std::size_t k = 0; ok && k < 4; ++k) {
        const int d = hexDigit(text[i + 3 + k]);
        ok = d >= 0;
        cp = cp * 16 + static_cast<std::uint32_t>(d);
      }
      if (ok) {
        appendCodePoint(out, cp);
        i += 6;
        continue;
      }
    }
    if (text[i] == u'\\' && i + 8 <= text.size() && (text[i + 1] == u'M' || text[i + 1] == u'm') &&
        text[i + 2] == u'+') {
      std::uint32_t value = 0;
      bool ok = true;
      for (std::size_t k = 0; ok && k < 4; ++k) {
        const int d = hexDigit(text[i + 4 + k]);
        ok = d >= 0;
        value = value * 16 + static_cast<std::uint32_t>(d);
      }
      // The digit names the double-byte code page: 1 Japanese (932), 2 traditional Chinese (950),
      // 3 Korean (949), 4 Johab (1361), 5 simplified Chinese (936); another digit means the drawing's.
      static constexpr OdCodePageId kPages[] = {CP_ANSI_932, CP_ANSI_950, CP_ANSI_949, CP_ANSI_1361, CP_ANSI_936};
      const char16_t n = text[i + 3];
      const OdCodePageId page = n >= u'1' && n <= u'5' ? kPages[n - u'1'] : codePage;
      if (ok && page != CP_UNDEFINED) {
        char bytes[2] = {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
        const OdString decoded = OdCharMapper::multiByteToWide(page, OdAnsiString(bytes, 2));
        if (decoded.view().size() == 1 && decoded.view()[0] != u'\uFFFD') {
          out.append(decoded.view());
          i += 7;
          continue;
        }
      }
    }
    out.push_back(text[i]);
  }
  return OdString(out.c_str(), static_cast<int>(out.size()));
}

}  // namespace

OdString decodeDxfText(std::string_view bytes, bool utf8, OdCodePageId codePage, bool carets) {
  bool ascii = true;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  std::u16string wide;
  if (ascii) {
    wide.assign(bytes.begin(), bytes.end());
  } else if (utf8) {
    wide = std::u16string(OdString::fromUtf8(bytes).view());
  } else {
    wide = std::u16string(OdCharMapper::multiByteToWide(codePage, OdAnsiString(bytes)).view());
  }
  return unescape(wide, codePage, carets);
}

OdCodePageId codePageFromName(std::string_view name) {
  OdCodePageId id = CP_UNDEFINED;
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (OdCharMapper::codepageDescToId(OdString::fromUtf8(lower), id) != eOk) return CP_UNDEFINED;
  return id;
}

}  // namespace kitdxf

// ---- VIEWPORT status bits ----

namespace kitdxf {

namespace {

struct ViewportBit {
  unsigned bit;
  bool (OdDbViewport::*is)() const noexcept;
  void (OdDbViewport::*on)() noexcept;
  void (OdDbViewport::*off)() noexcept;
  bool inverted;  // the bit is set when the switch is off
};

const ViewportBit kViewportBits[] = {
    {0x1, &OdDbViewport::isPerspectiveOn, &OdDbViewport::setPerspectiveOn, &OdDbViewport::setPerspectiveOff, false},
    {0x2, &OdDbViewport::isFrontClipOn, &OdDbViewport::setFrontClipOn, &OdDbViewport::setFrontClipOff, false},
    {0x4, &OdDbViewport::isBackClipOn, &OdDbViewport::setBackClipOn, &OdDbViewport::setBackClipOff, false},
    {0x8, &OdDbViewport::isUcsFollowModeOn, &OdDbViewport::setUcsFollowModeOn, &OdDbViewport::setUcsFollowModeOff,
     false},
    {0x10, &OdDbViewport::isFrontClipAtEyeOn, &OdDbViewport::setFrontClipAtEyeOn, &OdDbViewport::setFrontClipAtEyeOff,
     true},
    {0x20, &OdDbViewport::isUcsIconVisible, &OdDbViewport::setUcsIconVisible, &OdDbViewport::setUcsIconInvisible,
     false},
    {0x40, &OdDbViewport::isUcsIconAtOrigin, &OdDbViewport::setUcsIconAtOrigin, &OdDbViewport::setUcsIconAtCorner,
     false},
    {0x80, &OdDbViewport::isFastZoomOn, &OdDbViewport::setFastZoomOn, &OdDbViewport::setFastZoomOff, false},
    {0x100, &OdDbViewport::isSnapOn, &OdDbViewport::setSnapOn, &OdDbViewport::setSnapOff, false},
    {0x200, &OdDbViewport::isGridOn, &OdDbViewport::setGridOn, &OdDbViewport::setGridOff, false},
    {0x400, &OdDbViewport::isSnapIsometric, &OdDbViewport::setSnapIsometric, &OdDbViewport::setSnapStandard, false},
    {0x800, &OdDbViewport::isHiddenLinesRemoved, &OdDbViewport::removeHiddenLines, &OdDbViewport::showHiddenLines,
     false},
    {0x4000, &OdDbViewport::isLocked, &OdDbViewport::setLocked, &OdDbViewport::setUnlocked, false},
    {0x20000, &OdDbViewport::isOn, &OdDbViewport::setOn, &OdDbViewport::setOff, true},
};

}  // namespace

unsigned viewportFlags(const OdDbViewport& viewport) {
  unsigned flags = viewport.isNonRectClipOn() ? 0x10000u : 0u;
  for (const ViewportBit& b : kViewportBits) {
    if ((viewport.*b.is)() != b.inverted) flags |= b.bit;
  }
  return flags;
}

void applyViewportFlags(OdDbViewport& viewport, unsigned flags) {
  if (flags & 0x10000u)
    viewport.setNonRectClipOn();
  else
    viewport.setNonRectClipOff();
  for (const ViewportBit& b : kViewportBits) {
    if (((flags & b.bit) != 0) != b.inverted)
      (viewport.*b.on)();
    else
      (viewport.*b.off)();
  }
}

}  // namespace kitdxf
