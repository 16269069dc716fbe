// Picture files natively: PNG from the raster canvas behind the pixel buffer, JPEG by libjpeg at its
// default quality (75, the quality of the Windows encoder's default).
#include "control/api/TarvoPictureFile_p.h"

#include "kernel/core/KvRender.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxdc.h"
#include "afx/core/afxpath.h"
#include "afx/core/afxrastercanvas.h"

// jpeglib.h needs the size types and FILE declared before it.
#include <jpeglib.h>
#include <cstddef>
#include <cstdio>

#include <csetjmp>
#include <vector>

namespace {

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JpegFailed(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

//! The buffer's BGRX rows as an RGB JPEG file; false when it cannot be written (the file is removed).
bool WriteJpeg(const KvDIBSectionDC& pixels, const CString& path) {
  const unsigned char* data = pixels.Data();
  const int width = pixels.Width(), height = pixels.Height();
  if (data == nullptr || width <= 0 || height <= 0) {
    return false;
  }
  const CStringA file = afx::ToMulti(afx::ToNativePath(path), CP_UTF8);
  std::FILE* out = std::fopen(file.GetString(), "wb");
  if (out == nullptr) {
    return false;
  }
  jpeg_compress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = &JpegFailed;
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * 3);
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
      const unsigned char* px = data + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
      for (int x = 0; x < width; ++x) {
        rgb[static_cast<size_t>(x) * 3] = px[x * 4 + 2];
        rgb[static_cast<size_t>(x) * 3 + 1] = px[x * 4 + 1];
        rgb[static_cast<size_t>(x) * 3 + 2] = px[x * 4];
      }
      JSAMPROW line = rgb.data();
      jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    written = true;
  }
  jpeg_destroy_compress(&info);
  const bool closed = std::fclose(out) == 0;
  if (!(written && closed)) {
    std::remove(file.GetString());
    return false;
  }
  return true;
}

}  // namespace

namespace TarvoPictureFile {

bool SaveEncoded(const KvDIBSectionDC& pixels, const CString& path, bool png) {
  if (!png) {
    return WriteJpeg(pixels, path);
  }
  CDC* dc = pixels.GetDC();
  const auto* canvas = dc != nullptr ? dynamic_cast<const KvRasterCanvas*>(dc->GetCanvas()) : nullptr;
  if (canvas == nullptr) {
    return false;
  }
  return canvas->WritePng(afx::ToMulti(afx::ToNativePath(path), CP_UTF8).GetString());
}

bool CanEncode(bool /*png*/) { return true; }

int EncoderIndex(const CString& mime) {
  const XCHAR* const encoders[] = {u"image/bmp", u"image/jpeg", u"image/png"};
  for (int i = 0; i < 3; ++i) {
    if (mime == encoders[i]) {
      return i;
    }
  }
  return -1;
}

bool SaveAndDeleteBitmap(CBitmap* /*bitmap*/, const CString& /*path*/) { return false; }

}  // namespace TarvoPictureFile
