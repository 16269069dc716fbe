// The body's compression: an xz stream (LZMA2 with a CRC-64 check) through liblzma, in blocks that
// are packed and unpacked on several threads.
#pragma once

#include "kvfile/KvFile52Export.h"
#include "kvfile/KvgBytes.h"

namespace KvgCompression {

//! False only when liblzma fails (memory).
KVFILE52_API bool compress(const KvgBuffer& plain, KvgBuffer& packed);
//! Inflates `packed`, which must be one whole xz stream inflating to exactly `plainLength` bytes
//! (at most Kvg::kMaxBodyBytes); the output grows with what the stream gives, never past that.
KVFILE52_API bool decompress(const std::uint8_t* packed, std::size_t length, std::uint64_t plainLength,
                             KvgBuffer& plain);

}  // namespace KvgCompression
