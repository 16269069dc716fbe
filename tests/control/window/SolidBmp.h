// A picture file for the window tests: a 24-bit BMP of one colour.
#pragma once

#include "tests/support/KvTestPaths.h"

#include "afx/core/afxstr.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

namespace kvtest {

//! Writes a 24-bit BMP of w x h pixels, all of the colour (r, g, b), to `path`.
inline void WriteSolidBmp(const CString& path, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int row = (w * 3 + 3) & ~3;
  const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * h);
  std::vector<std::uint8_t> bytes(size, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t at = 54 + static_cast<std::size_t>(y * row + x * 3);
      bytes[at] = b;
      bytes[at + 1] = g;
      bytes[at + 2] = r;
    }
  }
  std::ofstream(FsPath(path), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), size);
}

}  // namespace kvtest
