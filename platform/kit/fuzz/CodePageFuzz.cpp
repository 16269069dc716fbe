// Fuzz entry for the kit's code-page conversions and the "\U+" and "\M+" escapes of drawing text. The
// first byte picks one of the pages the kit names. The rest is read twice: as 8-bit text of that page
// (escapes included), which decodes to at most one unit a byte; and as UTF-16 units. Each text the
// page can carry (no backslash, which would read back as an escape; for UTF-8 no unpaired surrogate)
// is encoded in the page and decoded again, and must come back unchanged: a character the page lacks
// travels as its escape.
#include "kit/OdCharMapper.h"
#include "kit/OdCodePage.h"
#include "kit/OdString.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool isHigh(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLow(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

//! Whether the page can carry `text` through its encoding and escapes.
bool carries(OdCodePageId page, std::u16string_view text) {
  if (text.find(u'\\') != std::u16string_view::npos) {
    return false;
  }
  if (page != CP_UTF_8) {
    return true;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isHigh(text[i]) && i + 1 < text.size() && isLow(text[i + 1])) {
      ++i;
    } else if (isHigh(text[i]) || isLow(text[i])) {
      return false;
    }
  }
  return true;
}

void roundTrip(OdCodePageId page, const OdString& text) {
  if (!carries(page, text.view())) {
    return;
  }
  const OdAnsiString bytes = OdCharMapper::wideToMultiByte(page, text);
  if (OdCharMapper::multiByteToWide(page, bytes) != text) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 16)) {
    return 0;
  }
  const auto page = static_cast<OdCodePageId>(data[0] % (CP_UTF_8 + 1));
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

  const OdString decoded = OdCharMapper::multiByteToWide(page, OdAnsiString(rest));
  if (static_cast<std::size_t>(decoded.getLength()) > rest.size() + 1) {
    std::abort();
  }
  roundTrip(page, decoded);

  std::u16string units;
  for (std::size_t i = 0; i + 1 < rest.size(); i += 2) {
    units.push_back(
        static_cast<char16_t>(static_cast<unsigned char>(rest[i]) | (static_cast<unsigned char>(rest[i + 1]) << 8)));
  }
  roundTrip(page, OdString(std::u16string_view(units)));
  return 0;
}
