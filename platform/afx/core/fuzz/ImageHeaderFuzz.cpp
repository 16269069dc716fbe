// Fuzz entry: any bytes as an image file for the header reader of the native image stand-in (BMP, PNG,
// JPEG, GIF sizes). A truncated or lying header gives an error status, never an overrun.
#include "afx/core/gdiplus_shim.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::ScratchFile file(data, size, ".img");
  Gdiplus::Image image(file.Path().GetString());
  if (image.GetLastStatus() != Gdiplus::Ok && (image.GetWidth() != 0 || image.GetHeight() != 0)) std::abort();
  return 0;
}
