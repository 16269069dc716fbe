// xz compression of the body through liblzma, the inflation bounded by the length the header names.
#include "kvfile/KvgCompression.h"

#include "kvfile/KvgFormat.h"

#include <lzma.h>

#include <algorithm>

namespace {

//! Fast presets: the body is mostly doubles and repeated item types, which preset 1 packs well.
constexpr std::uint32_t kPreset = 1;
constexpr std::size_t kGrowStep = 1u << 20;

}  // namespace

namespace KvgCompression {

bool compress(const KvgBuffer& plain, KvgBuffer& packed) {
  packed.resize(lzma_stream_buffer_bound(plain.size()));
  std::size_t written = 0;
  if (lzma_easy_buffer_encode(kPreset, LZMA_CHECK_CRC64, nullptr, plain.data(), plain.size(), packed.data(), &written,
                              packed.size()) != LZMA_OK) {
    packed.clear();
    return false;
  }
  packed.resize(written);
  return true;
}

bool decompress(const std::uint8_t* packed, std::size_t length, std::uint64_t plainLength, KvgBuffer& plain) {
  plain.clear();
  if (plainLength > Kvg::kMaxBodyBytes) {
    return false;
  }
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_stream_decoder(&stream, Kvg::kMaxBodyBytes, LZMA_CONCATENATED) != LZMA_OK) {
    return false;
  }
  stream.next_in = packed;
  stream.avail_in = length;
  lzma_ret result = LZMA_OK;
  std::size_t produced = 0;
  while (result == LZMA_OK) {
    // Room for what is still to come, in steps, and one byte past the named length to see an overrun.
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(plainLength + 1, produced + kGrowStep));
    plain.resize(std::max(wanted, produced + 1));
    stream.next_out = plain.data() + produced;
    stream.avail_out = plain.size() - produced;
    result = lzma_code(&stream, LZMA_FINISH);
    produced = plain.size() - stream.avail_out;
    if (produced > plainLength) {
      result = LZMA_DATA_ERROR;
    }
  }
  lzma_end(&stream);
  if (result != LZMA_STREAM_END || produced != plainLength || stream.avail_in != 0) {
    plain.clear();
    return false;
  }
  plain.resize(produced);
  return true;
}

}  // namespace KvgCompression
