// Heap wide strings handed across the library boundary: blocks from the run-time heap (malloc)
// that any module sharing the run-time library frees with Kv::kcutDelString.
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdint>

namespace Kv {

//! `size` zero bytes (a byte count) stored into `buffer`; always 0.
KVARX52_API Kcad::ErrorStatus kcutNewBuffer(XCHAR*& buffer, std::uint32_t size);
//! A zero-terminated copy of `source` stored into `copy`; the empty string for a null source.
//! Always 0.
KVARX52_API Kcad::ErrorStatus kcutNewString(const XCHAR* source, XCHAR*& copy);
//! Not provided: changes nothing and answers 20050.
KVARX52_API Kcad::ErrorStatus kcutUpdString(const XCHAR* source, XCHAR*& target);
//! Frees a block of the functions above (a null pointer is accepted) and nulls the pointer.
KVARX52_API void kcutDelString(XCHAR*& string);

}  // namespace Kv
