// The picture natively: the class layer's raster canvas, written as PNG by libpng at its fastest
// compression (a drawing's picture is mostly one background colour, which compresses well anyway; the
// default level took a tenth of a large render).
#include "tools/host/HostPicture.h"

#include "tools/host/HostPaths.h"
#include "tools/host/HostPictureFile.h"

#include "afx/core/afxdc.h"
#include "afx/core/afxrastercanvas.h"

#include <png.h>
#include <cstddef>
#include <cstdio>

#include <csetjmp>
#include <cstdint>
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

void PutLe(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<unsigned char>(value >> (8 * i)));
  }
}

//! A 24-bit BMP file: the 14-byte file header, the 40-byte info header, bottom-up rows padded to four
//! bytes, no colour table.
bool WriteBmp(const KvRasterCanvas& canvas, int width, int height, const std::filesystem::path& path) {
  const std::uint32_t row = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t data = row * static_cast<std::uint32_t>(height);
  std::vector<unsigned char> bytes;
  bytes.reserve(54 + data);
  bytes.push_back('B');
  bytes.push_back('M');
  PutLe(bytes, 54 + data, 4);
  PutLe(bytes, 0, 4);
  PutLe(bytes, 54, 4);
  PutLe(bytes, 40, 4);
  PutLe(bytes, static_cast<std::uint32_t>(width), 4);
  PutLe(bytes, static_cast<std::uint32_t>(height), 4);
  PutLe(bytes, 1, 2);
  PutLe(bytes, 24, 2);
  PutLe(bytes, 0, 4);
  PutLe(bytes, data, 4);
  for (int i = 0; i < 4; ++i) {
    PutLe(bytes, 0, 4);
  }
  for (int y = height - 1; y >= 0; --y) {
    const unsigned char* px = canvas.Data() + static_cast<size_t>(y) * canvas.Stride();
    for (int x = 0; x < width; ++x, px += 4) {
      bytes.insert(bytes.end(), px, px + 3);
    }
    bytes.resize(bytes.size() + (row - static_cast<std::uint32_t>(width) * 3), 0);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

//! JPEG at libjpeg's default quality (75, as the Windows encoder's default); no file is left on failure.
bool WriteJpeg(const KvRasterCanvas& canvas, int width, int height, const std::filesystem::path& path) {
  return afx::WriteJpegFile(canvas.Data(), width, height, canvas.Stride(), path.string());
}

bool Write(const KvRasterCanvas& canvas, int width, int height, HostCommand::Output kind,
           const std::filesystem::path& path) {
  switch (kind) {
    case HostCommand::Output::kBmp:
      return WriteBmp(canvas, width, height, path);
    case HostCommand::Output::kJpeg:
      return WriteJpeg(canvas, width, height, path);
    default:
      return WriteFastPng(canvas, width, height, path);
  }
}

}  // namespace

namespace HostPicture {

bool Paint(int width, int height, HostCommand::Output kind, const std::function<void(CDC*)>& paint, const CString& path,
           CString& error) {
  KvRasterCanvas canvas(width, height);
  if (!canvas.IsValid()) {
    error.Format(u"a picture of %d x %d pixels cannot be made", width, height);
    return false;
  }
  CDC dc(&canvas);
  paint(&dc);
  return HostPictureFile::WriteWhole(
      path, [&](const CString& temporary) { return Write(canvas, width, height, kind, HostPaths::FsPath(temporary)); },
      error);
}

}  // namespace HostPicture
