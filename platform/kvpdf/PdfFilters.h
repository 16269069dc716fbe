// The stream filters the reader decodes: FlateDecode (zlib) with the PNG and TIFF predictors,
// ASCIIHexDecode, ASCII85Decode and RunLengthDecode. Every decoder stops at `budget` bytes of output,
// which bounds what a small hostile stream can make the reader allocate.
#pragma once

#include "kvpdf/PdfObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvpdf {

enum class FilterResult { kOk, kUnsupported, kDamaged, kTooLarge };

//! Decodes `size` bytes by the filter named `name` (full or abbreviated) with its parameters (a
//! dictionary or null) into `out`, which is replaced. At most `budget` bytes are produced.
FilterResult decodeFilter(const std::string& name, const Object* params, const std::uint8_t* data, std::size_t size,
                          std::size_t budget, std::vector<std::uint8_t>& out);

}  // namespace kvpdf
