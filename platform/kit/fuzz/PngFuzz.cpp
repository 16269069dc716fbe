// Fuzz entry: any bytes as the PNG of a drawing preview. Damaged data gives false, never an overrun;
// a decoded DIB always has the size its header states.
#include "../services/OdPngDecode_p.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::uint8_t> dib;
  if (kitpng::pngToDib(data, size, dib)) {
    const std::uint32_t width = dib[4] | (dib[5] << 8) | (dib[6] << 16) | (static_cast<std::uint32_t>(dib[7]) << 24);
    const std::uint32_t height = dib[8] | (dib[9] << 8) | (dib[10] << 16) | (static_cast<std::uint32_t>(dib[11]) << 24);
    if (dib.size() != 40 + ((static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3)) * height) {
      std::abort();
    }
  }
  std::vector<std::uint8_t> out;
  kitpng::zlibInflate(data, size, 1u << 20, out);
  return 0;
}
