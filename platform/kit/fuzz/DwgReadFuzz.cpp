// Fuzz entry: DWG file bytes, read once strictly and, when that refuses, once in recovery mode. Either a
// read succeeds or it throws OdError, never a crash, a sanitizer report or another exception; a strict
// refusal of AC1015 data is always the DWG read error. Beside byte mutations the fuzzer rewrites the
// structure's sizes: section locators, the data sizes of the sentinel sections and object map pages,
// with the file header's CRC made right so that strict reads get past it.
#include "kit/dwg/DwgBits_p.h"
#include "kit/fuzz/KitReadFuzz_p.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

//! True when the drawing read; false when the reader refused it. A strict refusal of AC1015 data is
//! always the DWG read error.
bool read(kitfuzz::Kit& kit, const uint8_t* data, size_t size, bool recover) {
  const bool dwg15 = size >= 6 && std::memcmp(data, "AC1015", 6) == 0;
  return kitfuzz::readDrawing(kit, data, size, recover, [&](const OdError& error) {
    return recover || !dwg15 || error.code() == eDwgObjectImproperlyRead;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kitfuzz::Kit kit;
  if (size > 0xFFFFFFFFu) return 0;  // the memory stream counts in 32 bits
  if (!read(kit, data, size, false)) read(kit, data, size, true);
  return 0;
}

#ifndef KV_FUZZ_CORPUS  // the replay of the corpus has no mutator
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

std::uint32_t readRl(const uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

//! A size worth trying: near the old one, at a boundary, or huge.
std::uint32_t mutatedSize(std::uint32_t old, unsigned seed) {
  switch (seed % 6) {
    case 0:
      return old + 1 + seed % 64;
    case 1:
      return old > 64 ? old - 1 - seed % 64 : 0;
    case 2:
      return 0;
    case 3:
      return 0x7FFFFFFFu;
    case 4:
      return 0x80000000u + seed;
    default:
      return old * 2 + 16;
  }
}

void fixHeaderCrc(uint8_t* data, size_t size) {
  const std::uint32_t count = readRl(data + 0x15);
  if (count < 3 || count > 6 || 0x19 + count * 9 + 2 > size) return;
  static constexpr std::uint16_t kXor[] = {0, 0, 0, 0xA598, 0x8101, 0x3CC4, 0x8461};
  const std::size_t at = 0x19 + count * 9;
  const std::uint16_t crc = kitdwg::crc16(data, at, 0) ^ kXor[count];
  data[at] = static_cast<uint8_t>(crc & 0xFF);
  data[at + 1] = static_cast<uint8_t>(crc >> 8);
}

//! Rewrites one size of the file's structure; false when the data has no AC1015 file header.
bool mutateStructure(uint8_t* data, size_t size, unsigned seed) {
  if (size < 0x19 + 6 * 9 + 2 || std::memcmp(data, "AC1015", 6) != 0) return false;
  const std::uint32_t count = readRl(data + 0x15);
  if (count < 3 || count > 6) return false;
  const unsigned which = (seed >> 4) % count;
  uint8_t* locator = data + 0x19 + which * 9;
  const std::uint32_t seeker = readRl(locator + 1);
  std::uint32_t v;
  switch (seed % 4) {
    case 0:  // the section's size in its locator
      v = mutatedSize(readRl(locator + 5), seed >> 8);
      std::memcpy(locator + 5, &v, 4);
      break;
    case 1:  // the section's place
      v = mutatedSize(seeker, seed >> 8);
      std::memcpy(locator + 1, &v, 4);
      break;
    case 2:  // the data size after the start sentinel (header variables, classes)
      if (std::size_t(seeker) + 20 > size) return false;
      v = mutatedSize(readRl(data + seeker + 16), seed >> 8);
      std::memcpy(data + seeker + 16, &v, 4);
      break;
    default:  // the size of an object map page (big-endian)
      if (std::size_t(seeker) + 2 > size) return false;
      v = mutatedSize((std::uint32_t(data[seeker]) << 8) | data[seeker + 1], seed >> 8);
      data[seeker] = static_cast<uint8_t>(v >> 8);
      data[seeker + 1] = static_cast<uint8_t>(v);
      break;
  }
  fixHeaderCrc(data, size);
  return true;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  if (seed % 3 == 0 && mutateStructure(data, size, seed / 3)) return size;
  return LLVMFuzzerMutate(data, size, maxSize);
}
#endif
