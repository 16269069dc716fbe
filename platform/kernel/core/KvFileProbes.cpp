// Probes of outside files: the DWF mark, image header sizes and the DWG version tag. Each reads a
// bounded prefix of the file and checks every length before use.
#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Reads up to `max` bytes from the start of a local file; empty when it cannot be opened.
std::vector<std::uint8_t> ReadPrefix(const CString& path, std::size_t max) {
  std::vector<std::uint8_t> bytes;
  if (path.IsEmpty() || KvT::IsWebPath(path)) {
    return bytes;
  }
  FILE* file = afx::wfopen(path, "rb");
  if (file == nullptr) {
    return bytes;
  }
  bytes.resize(max);
  const std::size_t got = std::fread(bytes.data(), 1, max, file);
  std::fclose(file);
  bytes.resize(got);
  return bytes;
}

std::uint32_t Be16(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }
std::uint32_t Be32(const std::uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }
std::uint32_t Le16(const std::uint8_t* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8); }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

// Sizes beyond this are no image a drawing references; treating them as damage keeps the int outputs
// meaningful.
constexpr std::uint32_t kMaxSide = 0x7FFFFFFF;

bool SizeOk(std::uint32_t w, std::uint32_t h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

bool PngSize(const std::vector<std::uint8_t>& b, std::uint32_t& w, std::uint32_t& h) {
  static const std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 24 || std::memcmp(b.data(), kSig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
    return false;
  }
  w = Be32(b.data() + 16);
  h = Be32(b.data() + 20);
  return true;
}

bool GifSize(const std::vector<std::uint8_t>& b, std::uint32_t& w, std::uint32_t& h) {
  if (b.size() < 10 || (std::memcmp(b.data(), "GIF87a", 6) != 0 && std::memcmp(b.data(), "GIF89a", 6) != 0)) {
    return false;
  }
  w = Le16(b.data() + 6);
  h = Le16(b.data() + 8);
  return true;
}

bool BmpSize(const std::vector<std::uint8_t>& b, std::uint32_t& w, std::uint32_t& h) {
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') {
    return false;
  }
  const std::uint32_t headerSize = Le32(b.data() + 14);
  if (headerSize == 12) {  // OS/2 core header: 16-bit sizes
    w = Le16(b.data() + 18);
    h = Le16(b.data() + 20);
    return true;
  }
  if (headerSize < 40) {
    return false;
  }
  // Heights are signed: a negative height is a top-down bitmap of the same size.
  const std::int32_t sw = static_cast<std::int32_t>(Le32(b.data() + 18));
  const std::int32_t sh = static_cast<std::int32_t>(Le32(b.data() + 22));
  if (sw <= 0 || sh == INT32_MIN) {
    return false;
  }
  w = static_cast<std::uint32_t>(sw);
  h = static_cast<std::uint32_t>(sh < 0 ? -sh : sh);
  return true;
}

// Walks the marker segments up to the first start-of-frame marker.
bool JpegSize(const std::vector<std::uint8_t>& b, std::uint32_t& w, std::uint32_t& h) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
    return false;
  }
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) {
      return false;
    }
    const std::uint8_t marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      i += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) {  // end of image or scan data before any frame header
      return false;
    }
    const std::size_t length = Be16(b.data() + i + 2);
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) {
      if (length < 7 || i + 9 > b.size()) {
        return false;
      }
      h = Be16(b.data() + i + 5);
      w = Be16(b.data() + i + 7);
      return true;
    }
    if (length < 2) {
      return false;
    }
    i += 2 + length;
  }
  return false;
}

}  // namespace

namespace KvT {

bool IsDwfFile(CString path) {
  const std::vector<std::uint8_t> b = ReadPrefix(path, 6);
  return b.size() == 6 && std::memcmp(b.data(), "(DWF V", 6) == 0;
}

int GetImageSize(CString path, int& width, int& height) {
  // Frame headers of ordinary JPEG files follow their metadata; 1 MiB covers large embedded previews.
  const std::vector<std::uint8_t> b = ReadPrefix(path, 1 << 20);
  std::uint32_t w = 0;
  std::uint32_t h = 0;
  const bool found = PngSize(b, w, h) || GifSize(b, w, h) || BmpSize(b, w, h) || JpegSize(b, w, h);
  if (!found || !SizeOk(w, h)) {
    return 0;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return 1;
}

int GetDwgVersionFromTag(const char* bytes, int count) {
  struct Tag {
    const char* text;
    int version;
  };
  static const Tag kTags[] = {{"AC1012", 19}, {"AC1014", 21}, {"AC1015", 23}, {"AC1018", 25},
                              {"AC1021", 27}, {"AC1024", 29}, {"AC1027", 31}, {"AC1032", 33}};
  if (bytes == nullptr || count < 6) {
    return 0;
  }
  for (const Tag& tag : kTags) {
    if (std::memcmp(bytes, tag.text, 6) == 0) {
      return tag.version;
    }
  }
  return 0;
}

int GetDwgVersion(CString path) {
  const std::vector<std::uint8_t> b = ReadPrefix(path, 6);
  return GetDwgVersionFromTag(reinterpret_cast<const char*>(b.data()), static_cast<int>(b.size()));
}

}  // namespace KvT
