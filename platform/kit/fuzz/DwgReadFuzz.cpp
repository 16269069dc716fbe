// Fuzz entry: DWG file bytes, read once strictly and, when that refuses, once in recovery mode (and their
// preview read on its own, which answers or refuses them). Either a
// read succeeds or it throws OdError, never a crash, a sanitizer report or another exception; a strict
// refusal of data of a version the reader reads is always the DWG read error (or, for a paged file, the
// password refusal). Beside byte mutations the fuzzer rewrites the structure's sizes: of AC1012-AC1015
// files (one container, the older object layouts of AC1012 and AC1014 beside AC1015's) the
// section locators, the data sizes of the sentinel sections and object map pages, with the file header's
// CRC made right; of paged files (AC1018 on) the second header's places, the system pages' sizes and
// compressed codes, the data pages' sizes, starts and compressed codes, with their checksums made right,
// so that strict reads get past them into the decompression. AC1021 files (Reed-Solomon coded) get the
// plain mutations: strict reads refuse most as damaged words; recovery reads take the maps' copies, walk
// the file for whole pages, tell the sections by their content and decompress what whole words hold.
#include "kit/dwg/DwgBits_p.h"
#include "kit/dwg/DwgContainer_p.h"
#include "kit/fuzz/KitReadFuzz_p.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

//! AC1012, AC1014 and AC1015: the file header with its section locators.
bool isLocated(const uint8_t* data, size_t size) {
  if (size < 6) return false;
  for (const char* tag : {"AC1012", "AC1014", "AC1015"}) {
    if (std::memcmp(data, tag, 6) == 0) return true;
  }
  return false;
}

bool isPaged(const uint8_t* data, size_t size) {
  if (size < 6) return false;
  for (const char* tag : {"AC1018", "AC1021", "AC1024", "AC1027", "AC1032"}) {
    if (std::memcmp(data, tag, 6) == 0) return true;
  }
  return false;
}

//! True when the drawing read; false when the reader refused it. A strict refusal of AC1012-AC1015 data
//! is always the DWG read error.
bool read(kitfuzz::Kit& kit, const uint8_t* data, size_t size, bool recover) {
  const bool located = isLocated(data, size);
  const bool paged = isPaged(data, size);
  return kitfuzz::readDrawing(kit, data, size, recover, [&](const OdError& error) {
    return recover || !(located || paged) || error.code() == eDwgObjectImproperlyRead ||
           (paged && error.code() == eDecryptionError);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kitfuzz::Kit kit;
  if (size > 0xFFFFFFFFu) return 0;  // the memory stream counts in 32 bits
  if (!read(kit, data, size, false)) read(kit, data, size, true);
  kitfuzz::readPreview(data, size);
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

//! Rewrites one size of the file's structure; false when the data has no AC1012-AC1015 file header.
bool mutateStructure(uint8_t* data, size_t size, unsigned seed) {
  if (size < 0x19 + 6 * 9 + 2 || !isLocated(data, size)) return false;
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

// ---- paged files ----

void putRl(uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

//! The second header (0x6C bytes at 0x80) is enciphered with a fixed sequence: the same step both ways.
void encipher(uint8_t* p) {
  std::uint32_t seed = 1;
  for (int i = 0; i < 0x6C; ++i) {
    seed = seed * 0x343FD + 0x269EC3;
    p[i] = static_cast<uint8_t>(p[i] ^ (seed >> 16));
  }
}

//! A byte of compressed data worth trying: codes with long lengths, far copies, the end, or any.
uint8_t mutatedCode(unsigned seed) {
  static constexpr uint8_t kCodes[] = {0x00, 0x0F, 0x10, 0x11, 0x12, 0x1F, 0x20, 0x21, 0x3F, 0x40, 0xFF};
  return seed % 3 ? kCodes[(seed / 3) % std::size(kCodes)] : static_cast<uint8_t>(seed >> 4);
}

void mutateSecondHeader(uint8_t* data, size_t size, unsigned seed) {
  uint8_t* h = data + 0x80;
  encipher(h);
  static constexpr std::size_t kFields[] = {0x28, 0x40, 0x50, 0x54, 0x5C, 0x60};
  uint8_t* field = h + kFields[seed % std::size(kFields)];
  putRl(field, mutatedSize(readRl(field), seed >> 4) % (seed & 8 ? 0xFFFFFFFFu : std::uint32_t(size)));
  putRl(h + 0x68, 0);
  putRl(h + 0x68, kitdwg::crc32(h, 0x6C));
  encipher(h);
}

//! A system page at `at`: its sizes or a code of its compressed data, its checksum made right.
bool mutateSystemPage(uint8_t* data, size_t size, std::size_t at, unsigned seed) {
  if (at + 20 > size) return false;
  uint8_t* p = data + at;
  const std::uint32_t packed = readRl(p + 8);
  if (packed > size - at - 20) return false;
  if (seed % 3 == 0)
    putRl(p + 4 + 4 * ((seed >> 2) % 2), mutatedSize(readRl(p + 4 + 4 * ((seed >> 2) % 2)), seed >> 3));
  else if (packed)
    p[20 + (seed >> 3) % packed] = mutatedCode(seed >> 5);
  const std::uint32_t newPacked = std::min<std::uint32_t>(readRl(p + 8), static_cast<std::uint32_t>(size - at - 20));
  uint8_t head[20];
  std::memcpy(head, p, 20);
  std::memset(head + 16, 0, 4);
  putRl(p + 16, kitdwg::pageChecksum(p + 20, newPacked, kitdwg::pageChecksum(head, 20, 0)));
  return true;
}

//! A data page (found by its enciphered header on a 32-byte step): a size, its start or a code of its
//! compressed data, both checksums made right.
bool mutateDataPage(uint8_t* data, size_t size, unsigned seed) {
  std::size_t pages[64];
  std::size_t count = 0;
  for (std::size_t at = 0x100; at + 32 <= size && count < std::size(pages); at += 32) {
    if ((readRl(data + at) ^ (0x4164536Bu ^ static_cast<std::uint32_t>(at))) == 0x4163043Bu) pages[count++] = at;
  }
  if (!count) return false;
  const std::size_t at = pages[seed % count];
  seed /= static_cast<unsigned>(count);
  const std::uint32_t mask = 0x4164536Bu ^ static_cast<std::uint32_t>(at);
  std::uint32_t head[8];
  for (int i = 0; i < 8; ++i) head[i] = readRl(data + at + 4 * i) ^ mask;
  if (seed % 3 == 0) {
    static constexpr int kFields[] = {1, 2, 4};  // section number, compressed size, start in the section
    const int f = kFields[(seed >> 2) % 3];
    head[f] = mutatedSize(head[f], seed >> 4);
  } else if (head[2] && head[2] <= size - at - 32) {
    data[at + 32 + (seed >> 2) % head[2]] = mutatedCode(seed >> 6);
  }
  const std::uint32_t packed = std::min<std::uint32_t>(head[2], static_cast<std::uint32_t>(size - at - 32));
  head[7] = kitdwg::pageChecksum(data + at + 32, packed, 0);
  head[6] = 0;
  uint8_t bytes[32];
  std::memcpy(bytes, head, 32);
  head[6] = kitdwg::pageChecksum(bytes, 32, head[7]);
  for (int i = 0; i < 8; ++i) putRl(data + at + 4 * i, head[i] ^ mask);
  return true;
}

bool mutatePaged(uint8_t* data, size_t size, unsigned seed) {
  // AC1021 pages are Reed-Solomon coded: plain mutations reach them, and recovery reads take damaged words.
  if (size < 0x100 || !isPaged(data, size) || std::memcmp(data, "AC1021", 6) == 0) return false;
  switch (seed % 3) {
    case 0:
      mutateSecondHeader(data, size, seed / 3);
      return true;
    case 1: {
      uint8_t h[0x6C];
      std::memcpy(h, data + 0x80, sizeof h);
      encipher(h);
      std::uint64_t pageMap;
      std::memcpy(&pageMap, h + 0x54, 8);
      return pageMap < size && mutateSystemPage(data, size, static_cast<std::size_t>(pageMap) + 0x100, seed / 3);
    }
    default:
      return mutateDataPage(data, size, seed / 3);
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  if (seed % 3 == 0 && mutateStructure(data, size, seed / 3)) return size;
  if (seed % 3 == 1 && mutatePaged(data, size, seed / 3)) return size;
  return LLVMFuzzerMutate(data, size, maxSize);
}
#endif
