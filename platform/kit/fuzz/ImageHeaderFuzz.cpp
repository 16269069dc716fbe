// Fuzz entry: any bytes as an image file for the header reader of raster image definitions (BMP, PNG,
// JPEG, GIF, TIFF sizes and resolutions). A truncated or lying header gives false, never an overrun;
// a true answer always carries a positive size.
#include "../objects/OdDbImageHeader_p.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kitimage::MemorySource source(data, size);
  kitimage::Header header;
  if (kitimage::readHeader(source, header)) {
    if (header.width == 0 || header.height == 0 || header.width > 0x7FFFFFFFu || header.height > 0x7FFFFFFFu ||
        header.format == kitimage::Format::kUnknown || header.xPixelsPerMetre < 0.0 || header.yPixelsPerMetre < 0.0) {
      std::abort();
    }
  }
  return 0;
}
