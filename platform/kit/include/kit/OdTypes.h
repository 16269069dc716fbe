// Fixed-width scalar types of the kit. The kit targets little-endian x86-64 only: stored formats are
// read and written with plain loads and stores.
#pragma once

#include <bit>
#include <cstdint>

using OdInt8 = std::int8_t;
using OdUInt8 = std::uint8_t;
using OdInt16 = std::int16_t;
using OdUInt16 = std::uint16_t;
using OdInt32 = std::int32_t;
using OdUInt32 = std::uint32_t;
using OdInt64 = std::int64_t;
using OdUInt64 = std::uint64_t;

//! One UTF-16 code unit, the character type of every kit text.
using OdChar = char16_t;

static_assert(std::endian::native == std::endian::little, "the kit reads and writes little-endian data");
static_assert(sizeof(void*) == 8, "the kit is built for x86-64 only");
static_assert(sizeof(bool) == 1, "interval flags are stored as one byte");
