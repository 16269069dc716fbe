// JPEG files of pixel rows, natively by libjpeg.
#include "afx/core/afxrastercanvas.h"

// jpeglib.h needs the size types and FILE declared before it.
#include <jpeglib.h>
#include <cstddef>
#include <cstdio>

#include <csetjmp>
#include <vector>

namespace {

// libjpeg sees only the manager, and the jump target sits behind it. manager must stay the first
// member, because JpegFailed casts info->err back to the whole struct.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg's default handler ends the process, and an error_exit must not return, so this one jumps
// back to the setjmp in Encode.
void JpegFailed(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

//! The rows through an encoder on `out`; false when libjpeg gave up.
bool Encode(std::FILE* out, const BYTE* rows, int width, int height, int stride) {
  jpeg_compress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = &JpegFailed;
  // Built before setjmp: a longjmp over a later construction would skip its destructor.
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * 3);
  volatile bool written = false;
  if (setjmp(error.jump) == 0) {
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < height; ++y) {
      const BYTE* px = rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
      for (int x = 0; x < width; ++x) {
        // Source pixels are four bytes with blue first, the encoder takes red first: 10 20 30 00
        // becomes 30 20 10.
        rgb[static_cast<std::size_t>(x) * 3] = px[x * 4 + 2];
        rgb[static_cast<std::size_t>(x) * 3 + 1] = px[x * 4 + 1];
        rgb[static_cast<std::size_t>(x) * 3 + 2] = px[x * 4];
      }
      JSAMPROW line = rgb.data();
      jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    written = true;
  }
  // Reached both after success and after a jump, so libjpeg's memory is released on either path.
  jpeg_destroy_compress(&info);
  return written;
}

}  // namespace

namespace afx {

bool WriteJpegFile(const BYTE* rows, int width, int height, int stride, const std::string& path) {
  if (rows == nullptr || width <= 0 || height <= 0 || stride < width * 4) {
    return false;
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    return false;
  }
  const bool written = Encode(out, rows, width, height, stride);
  // Closed before the result is judged, because fclose can still report a failed write of buffered
  // bytes.
  const bool closed = std::fclose(out) == 0;
  if (!(written && closed)) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace afx
