// The picture natively: the class layer's raster canvas, written as PNG by libpng at its fastest
// compression (a drawing's picture is mostly one background colour, which compresses well anyway; the
// default level took a tenth of a large render).
#include "tools/host/HostPicture.h"

#include "tools/host/HostPaths.h"

#include "afx/core/afxdc.h"
#include "afx/core/afxrastercanvas.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace {

//! Writes the canvas's BGRX rows as 8-bit RGB; false when the file cannot be made or written.
bool WriteFastPng(const KvRasterCanvas& canvas, int width, int height, const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  volatile bool written = false;  // set between setjmp and a possible long jump
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(canvas.Data() + static_cast<size_t>(y) * canvas.Stride());
  }
  // libpng reports a failure by a long jump back here.
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return std::fclose(file) == 0 && written;
}

}  // namespace

namespace HostPicture {

bool PaintPng(int width, int height, const std::function<void(CDC*)>& paint, const CString& path, CString& error) {
  KvRasterCanvas canvas(width, height);
  if (!canvas.IsValid()) {
    error.Format(u"a picture of %d x %d pixels cannot be made", width, height);
    return false;
  }
  CDC dc(&canvas);
  paint(&dc);
  if (!WriteFastPng(canvas, width, height, HostPaths::FsPath(path))) {
    error.Format(u"%s cannot be written", path.GetString());
    return false;
  }
  return true;
}

}  // namespace HostPicture
