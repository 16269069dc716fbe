// The PNG decoder of preview images: zlib inflate and the 8-bit PNG kinds (grey, RGB, palette, grey
// with alpha, RGBA; not interlaced), producing a 24-bit bottom-up DIB (BITMAPINFOHEADER + pixels).
// Plain C++ on byte spans, every length checked: it reads bytes from drawing files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kitpng {

//! Inflates a zlib stream (header, deflate blocks; the checksum is not verified). False on malformed
//! data or when the output would pass `maxOut` bytes.
bool zlibInflate(const std::uint8_t* data, std::size_t size, std::size_t maxOut, std::vector<std::uint8_t>& out);

//! Decodes a PNG into a packed DIB; false (and `dib` empty) for malformed data or a kind not handled.
bool pngToDib(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& dib);

}  // namespace kitpng
