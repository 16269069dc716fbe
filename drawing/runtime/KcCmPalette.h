// KcCmPalette: the 256-entry colour-index palette shared by the whole library. Entries are 24-bit
// values with red in the low byte, green in the middle byte and blue in the high byte. Index 0
// stands for "by block" and is not drawable; index 256 ("by layer") has no entry.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

namespace KcCmPalette {

enum : std::int32_t { kEntryCount = 256 };

//! The palette entry of `index` (0 to 255); any other index gives entry 0.
KVARX52_API std::uint32_t entry(std::int32_t index);

//! The colour index (1 to 255) of a red, green, blue triple: black gives 7; otherwise the lowest
//! index whose entry is nearest by the sum of the channel differences. With `nearest` false only an
//! exact entry answers, else -1.
KVARX52_API std::int32_t indexOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue, bool nearest);

}  // namespace KcCmPalette
