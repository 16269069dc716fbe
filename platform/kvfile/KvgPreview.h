// The preview picture of a .kvg file as a bitmap: the bytes the drawing kept (a packed DIB: a
// BITMAPINFOHEADER, its colour table and the pixel rows), checked before a bitmap is made of them.
#pragma once

#include "kvfile/KvFile52Export.h"

#include <cstddef>
#include <cstdint>

class CBitmap;

namespace KvgPreview {

//! True when `data` is a whole uncompressed packed DIB (header, colours, rows within `length`).
KVFILE52_API bool isWholeDib(const std::uint8_t* data, std::size_t length);
//! A new bitmap (the caller owns it), or null for bytes that are not a whole DIB and natively.
KVFILE52_API CBitmap* toBitmap(const std::uint8_t* data, std::size_t length);

}  // namespace KvgPreview
