// Image sizes from file headers for the native GDI+ stand-in. The files are outside input: every read
// is checked against the file's size, and a header that ends early or makes no sense is an error.
#include "afx/core/gdiplus_shim.h"

#include "afx/core/afxpath.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Gdiplus {
namespace {

// Random access to a file's bytes; a read outside the file fails instead of returning less.
class FileBytes {
 public:
  FileBytes(std::FILE* file, std::uint64_t size) : m_file(file), m_size(size) {}

  bool read(std::uint64_t offset, void* out, std::size_t n) const {
    if (offset > m_size || n > m_size - offset) return false;
    if (fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return std::fread(out, 1, n, m_file) == n;
  }
  std::uint64_t size() const { return m_size; }

 private:
  std::FILE* m_file;
  std::uint64_t m_size;
};

std::uint32_t le16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
std::uint32_t be16(const std::uint8_t* p) { return p[0] << 8 | p[1]; }
std::uint32_t le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint32_t be32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

struct Size {
  UINT width = 0;
  UINT height = 0;
};

// Sizes above INT_MAX are not images any decoder accepts.
bool plausible(std::uint64_t w, std::uint64_t h) { return w > 0 && h > 0 && w <= 0x7FFFFFFF && h <= 0x7FFFFFFF; }

Status bmpSize(const FileBytes& f, Size& s) {
  std::uint8_t h[26];  // file header (14) + the size fields of the smallest info header (12)
  if (!f.read(0, h, sizeof h)) return GenericError;
  const std::uint32_t infoSize = le32(h + 14);
  std::int64_t w = 0, ht = 0;
  if (infoSize == 12) {  // OS/2 core header: 16-bit sizes
    w = le16(h + 18);
    ht = le16(h + 20);
  } else if (infoSize >= 16) {  // every later header: signed 32-bit, a negative height is top-down
    std::uint8_t more[4];
    if (!f.read(22, more, sizeof more)) return GenericError;
    w = static_cast<std::int32_t>(le32(h + 18));
    ht = static_cast<std::int32_t>(le32(more));
    if (ht < 0) ht = -ht;
  } else {
    return GenericError;
  }
  if (!plausible(static_cast<std::uint64_t>(w < 0 ? 0 : w), static_cast<std::uint64_t>(ht))) return GenericError;
  s = Size{static_cast<UINT>(w), static_cast<UINT>(ht)};
  return Ok;
}

Status pngSize(const FileBytes& f, Size& s) {
  std::uint8_t h[24];  // signature (8), IHDR length and type (8), width, height
  if (!f.read(0, h, sizeof h)) return GenericError;
  if (be32(h + 8) < 13 || h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return GenericError;
  const std::uint32_t w = be32(h + 16), ht = be32(h + 20);
  if (!plausible(w, ht)) return GenericError;
  s = Size{w, ht};
  return Ok;
}

Status gifSize(const FileBytes& f, Size& s) {
  std::uint8_t h[10];  // signature and version (6), logical screen width and height
  if (!f.read(0, h, sizeof h)) return GenericError;
  const std::uint32_t w = le16(h + 6), ht = le16(h + 8);
  if (!plausible(w, ht)) return GenericError;
  s = Size{w, ht};
  return Ok;
}

// Start-of-frame markers SOF0-SOF15 carry the size; C4 (DHT), C8 (JPG) and CC (DAC) share the range
// but are tables.
bool isStartOfFrame(std::uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// Walks the marker segments up to the first frame header. Each step moves forward by at least two
// bytes, so the walk ends at the end of the file at the latest.
Status jpegSize(const FileBytes& f, Size& s) {
  std::uint64_t pos = 2;  // after SOI
  for (;;) {
    std::uint8_t b = 0;
    if (!f.read(pos, &b, 1) || b != 0xFF) return GenericError;
    while (b == 0xFF) {  // fill bytes before a marker
      if (!f.read(++pos, &b, 1)) return GenericError;
    }
    const std::uint8_t marker = b;
    ++pos;
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA || marker == 0x00) return GenericError;  // image data before any frame
    std::uint8_t len[2];
    if (!f.read(pos, len, sizeof len)) return GenericError;
    const std::uint32_t length = be16(len);  // counts itself
    if (length < 2) return GenericError;
    if (isStartOfFrame(marker)) {
      std::uint8_t frame[5];  // precision, height, width
      if (length < 2 + sizeof frame || !f.read(pos + 2, frame, sizeof frame)) return GenericError;
      const std::uint32_t ht = be16(frame + 1), w = be16(frame + 3);
      if (!plausible(w, ht)) return GenericError;  // height 0 (given later by DNL) is not supported
      s = Size{w, ht};
      return Ok;
    }
    pos += length;
  }
}

Status readSize(const FileBytes& f, Size& s) {
  std::uint8_t sig[8] = {};
  const std::size_t n = f.size() < sizeof sig ? static_cast<std::size_t>(f.size()) : sizeof sig;
  if (!f.read(0, sig, n)) return GenericError;
  auto starts = [&](const char* magic, std::size_t len) {
    return n >= len && std::equal(sig, sig + len, reinterpret_cast<const std::uint8_t*>(magic));
  };
  if (starts("BM", 2)) return bmpSize(f, s);
  if (starts("\x89PNG\r\n\x1A\n", 8)) return pngSize(f, s);
  if (starts("\xFF\xD8", 2)) return jpegSize(f, s);
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return gifSize(f, s);
  return UnknownImageFormat;
}

}  // namespace

Image::Image(const char16_t* path, BOOL) : m_status(InvalidParameter) {
  if (path == nullptr || *path == 0) return;
  const CStringA utf8 = afx::ToNativePath(CString(path)).ToUtf8();
  struct stat st {};
  if (::stat(utf8.GetString(), &st) != 0) {
    m_status = errno == ENOENT || errno == ENOTDIR ? FileNotFound : GenericError;
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    m_status = FileNotFound;
    return;
  }
  std::FILE* file = std::fopen(utf8.GetString(), "rb");
  if (file == nullptr) {
    m_status = GenericError;
    return;
  }
  Size size;
  m_status = readSize(FileBytes(file, static_cast<std::uint64_t>(st.st_size)), size);
  std::fclose(file);
  if (m_status == Ok) {
    m_width = size.width;
    m_height = size.height;
  }
}

Image::~Image() = default;

Status GdipGetImageWidth(GpImage* image, UINT* width) {
  if (image == nullptr || width == nullptr || image->GetLastStatus() != Ok) return InvalidParameter;
  *width = image->GetWidth();
  return Ok;
}

Status GdipGetImageHeight(GpImage* image, UINT* height) {
  if (image == nullptr || height == nullptr || image->GetLastStatus() != Ok) return InvalidParameter;
  *height = image->GetHeight();
  return Ok;
}

}  // namespace Gdiplus
