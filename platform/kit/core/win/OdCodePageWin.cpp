// Code-page decoding on Windows through the system converter.
#include "kit/core/OdCodePageWindows_p.h"
#include "kit/core/OdCodePage_p.h"

#include <windows.h>

#include <cstdio>
#include <string>

// Converts between a code page and UTF-16 through the Windows converter, after mapping the page
// identifier to a system page number, where 0 means there is none. Decoding handles the bytes in
// one piece, encoding goes character by character, and both append to what `out` already holds.
bool kit::decodeWithPlatform(OdCodePageId codePage, std::string_view bytes, std::u16string& out) {
  const UINT page = windowsCodePageOf(codePage);
  if (page == 0 || bytes.size() > 0x7FFFFFFF) {
    return false;
  }
  const int length = static_cast<int>(bytes.size());
  // This call only counts the units. Empty input also counts 0, so it returns false with `out`
  // untouched.
  const int units = MultiByteToWideChar(page, 0, bytes.data(), length, nullptr, 0);
  if (units <= 0) {
    return false;
  }
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(units));
  MultiByteToWideChar(page, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(&out[start]), units);
  return true;
}

bool kit::decodePairWithPlatform(OdCodePageId codePage, unsigned char lead, unsigned char trail, char16_t& out) {
  const UINT page = windowsCodePageOf(codePage);
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  wchar_t unit = 0;
  // Strict conversion with room for one unit: an undefined pair, or one giving two units, fails
  // and leaves `out` alone.
  if (page == 0 || MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, pair, 2, &unit, 1) != 1) {
    return false;
  }
  out = static_cast<char16_t>(unit);
  return true;
}

bool kit::encodeWithPlatform(OdCodePageId codePage, std::u16string_view text, std::string& out) {
  const UINT page = windowsCodePageOf(codePage);
  if (page == 0) {
    return false;
  }
  // One character at a time with no best-fit mapping, so a character the page lacks becomes its
  // escape instead of a look-alike or "?".
  for (std::size_t i = 0; i < text.size();) {
    const bool pair =
        text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
    const int units = pair ? 2 : 1;
    char buffer[16];
    BOOL usedDefault = FALSE;
    // Windows refuses this flag and the used-default pointer for pages such as UTF-8 (65001), so
    // there the length alone decides.
    const DWORD flags = page >= 50000 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length = WideCharToMultiByte(page, flags, reinterpret_cast<const wchar_t*>(text.data() + i), units,
                                           buffer, sizeof buffer, nullptr, flags ? &usedDefault : nullptr);
    if (length > 0 && !usedDefault) {
      out.append(buffer, static_cast<std::size_t>(length));
    } else {
      // A surrogate pair gives two escapes: U+1F600 becomes \U+D83D\U+DE00. Seven characters and
      // the terminator fill the buffer exactly.
      for (int k = 0; k < units; ++k) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(text[i + static_cast<std::size_t>(k)]));
        out += escape;
      }
    }
    i += static_cast<std::size_t>(units);
  }
  return true;
}
