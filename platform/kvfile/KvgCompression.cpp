// xz compression of the body through liblzma's threaded coders: the body is cut into blocks that
// are packed (and unpacked) side by side; the inflation is bounded by the length the header names.
#include "kvfile/KvgCompression.h"

#include "kvfile/KvgFormat.h"

#include <lzma.h>

#include <algorithm>
#include <thread>

namespace {

//! The fastest preset: the body is mostly doubles and repeated item types, which it packs as well as
//! the slower ones do.
constexpr std::uint32_t kPreset = 0;
//! Blocks of this size are packed side by side; a block is also the unit a reader unpacks on its own.
constexpr std::uint64_t kBlockBytes = 2u << 20;
constexpr std::uint32_t kMostThreads = 8;
//! The threaded decoder's memory for its threads; past it, it goes on with one thread.
constexpr std::uint64_t kThreadMemory = 256u << 20;
constexpr std::size_t kGrowStep = 4u << 20;

std::uint32_t threads() { return std::clamp<std::uint32_t>(std::thread::hardware_concurrency(), 1, kMostThreads); }

//! Runs `stream` over all its input into `out` (grown as needed, never past `limit` bytes).
lzma_ret run(lzma_stream& stream, KvgBuffer& out, std::uint64_t limit) {
  lzma_ret result = LZMA_OK;
  std::size_t produced = 0;
  while (result == LZMA_OK) {
    if (produced == out.size()) {
      if (produced > limit) {
        return LZMA_DATA_ERROR;
      }
      out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit + 1, produced + kGrowStep)));
    }
    stream.next_out = out.data() + produced;
    stream.avail_out = out.size() - produced;
    result = lzma_code(&stream, LZMA_FINISH);
    produced = out.size() - stream.avail_out;
  }
  out.resize(produced);
  return produced > limit ? LZMA_DATA_ERROR : result;
}

}  // namespace

namespace KvgCompression {

bool compress(const KvgBuffer& plain, KvgBuffer& packed) {
  packed.clear();
  lzma_mt options{};
  options.threads = threads();
  options.block_size = kBlockBytes;
  options.preset = kPreset;
  options.check = LZMA_CHECK_CRC64;
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_stream_encoder_mt(&stream, &options) != LZMA_OK) {
    return false;
  }
  stream.next_in = plain.data();
  stream.avail_in = plain.size();
  packed.reserve(plain.size() / 4);
  // Packed blocks never grow past their stored form, which the bound covers with room for the headers.
  const lzma_ret result = run(stream, packed, 2 * lzma_stream_buffer_bound(plain.size()));
  lzma_end(&stream);
  if (result != LZMA_STREAM_END) {
    packed.clear();
    return false;
  }
  return true;
}

bool decompress(const std::uint8_t* packed, std::size_t length, std::uint64_t plainLength, KvgBuffer& plain) {
  plain.clear();
  if (plainLength > Kvg::kMaxBodyBytes) {
    return false;
  }
  lzma_mt options{};
  options.threads = threads();
  options.flags = 0;  // one stream, no trailing garbage
  options.memlimit_threading = kThreadMemory;
  options.memlimit_stop = Kvg::kMaxBodyBytes;
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_stream_decoder_mt(&stream, &options) != LZMA_OK) {
    return false;
  }
  stream.next_in = packed;
  stream.avail_in = length;
  const lzma_ret result = run(stream, plain, plainLength);
  const bool whole = result == LZMA_STREAM_END && plain.size() == plainLength && stream.avail_in == 0;
  lzma_end(&stream);
  if (!whole) {
    plain.clear();
  }
  return whole;
}

}  // namespace KvgCompression
