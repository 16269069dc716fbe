// The PNG decoder of preview images: inflate (RFC 1951), the PNG chunks and filters, and the DIB it produces.
#include "OdPngDecode_p.h"

#include <array>
#include <cstring>

namespace {

// ---- inflate (RFC 1951) ----

struct BitReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos = 0;
  // Bits already taken from data but not yet handed out, the next one lowest; count says how many.
  // Bytes are loaded only on demand, so fewer than 8 bits stay behind after each successful get.
  std::uint32_t bits = 0;
  int count = 0;

  //! `n` bits (n <= 16), least significant first; false past the end.
  bool get(int n, std::uint32_t& value) {
    // With n at most 16, a load happens at 15 held bits or fewer, so the new byte always fits in
    // the 32-bit buffer. For n = 0 nothing is loaded and the value is 0, which codes without extra
    // bits rely on.
    while (count < n) {
      if (pos >= size) {
        return false;
      }
      bits |= static_cast<std::uint32_t>(data[pos++]) << count;
      count += 8;
    }
    value = bits & ((1u << n) - 1u);
    bits >>= n;
    count -= n;
    return true;
  }
};

// A canonical prefix code kept as two tables: how many codes each length has, and the symbols
// sorted by code length, then by value. The codes themselves are not stored; decode derives them
// from the counts.
struct Huffman {
  std::array<std::uint16_t, 16> counts{};
  std::array<std::uint16_t, 320> symbols{};

  //! Builds the canonical code; false for an over-subscribed set of lengths.
  bool build(const std::uint8_t* lengths, int n) {
    counts.fill(0);
    for (int i = 0; i < n; ++i) {
      ++counts[lengths[i]];
    }
    // Counts the free codes at each length: they double with each added bit and shrink by the
    // codes used. Three codes of length 1 give 2 - 3 = -1 and fail. Codes left over at the end are
    // accepted, as the fixed distance table and a block without distances need.
    int left = 1;
    for (int len = 1; len < 16; ++len) {
      left = left * 2 - counts[len];
      if (left < 0) {
        return false;
      }
    }
    // First slot in symbols for each length. Lengths 1, 2, 2 for symbols 0, 1, 2 give offsets[1] =
    // 0 and offsets[2] = 1.
    std::array<std::uint16_t, 16> offsets{};
    for (int len = 1; len < 15; ++len) {
      offsets[len + 1] = static_cast<std::uint16_t>(offsets[len] + counts[len]);
    }
    for (int i = 0; i < n; ++i) {
      if (lengths[i] != 0) {
        symbols[offsets[lengths[i]]++] = static_cast<std::uint16_t>(i);
      }
    }
    return true;
  }

  //! The next symbol, or -1.
  int decode(BitReader& in) const {
    // Here first is the lowest code of the current length and index the slot of its symbol. With
    // lengths 1, 2, 2 and the bits 1, 1: after one bit code - first = 1 is not below count 1, so
    // index becomes 1 and first 2; after the second bit code is 3, 3 - 2 = 1 is below 2, and
    // symbols[2] is the result.
    int code = 0;
    int first = 0;
    int index = 0;
    for (int len = 1; len < 16; ++len) {
      std::uint32_t bit = 0;
      if (!in.get(1, bit)) {
        return -1;
      }
      code |= static_cast<int>(bit);
      const int count = counts[len];
      if (code - first < count) {
        return symbols[index + (code - first)];
      }
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return -1;
  }
};

// Base values and extra-bit counts for length symbols 257 to 285. Symbol 266 is entry 9: base 13
// plus one extra bit, so a length of 13 or 14.
constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                         33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Appends one compressed block to out, up to its end symbol 256. Distances reach back over all of
// out, so earlier blocks must still be in it.
bool inflateBlock(BitReader& in, const Huffman& lengths, const Huffman& distances, std::size_t maxOut,
                  std::vector<std::uint8_t>& out) {
  for (;;) {
    const int symbol = lengths.decode(in);
    if (symbol < 0) {
      return false;
    }
    if (symbol < 256) {
      if (out.size() >= maxOut) {
        return false;
      }
      out.push_back(static_cast<std::uint8_t>(symbol));
      continue;
    }
    if (symbol == 256) {
      return true;
    }
    const int li = symbol - 257;
    // Symbols 286 and 287 have codes in the fixed table but no length entry, so they are refused
    // before the lookup.
    if (li >= 29) {
      return false;
    }
    std::uint32_t extra = 0;
    if (!in.get(kLengthExtra[li], extra)) {
      return false;
    }
    const std::size_t length = kLengthBase[li] + extra;
    const int di = distances.decode(in);
    if (di < 0 || di >= 30 || !in.get(kDistExtra[di], extra)) {
      return false;
    }
    const std::size_t distance = kDistBase[di] + extra;
    // A distance must not reach before the first output byte; checking the whole length here keeps
    // the copy loop free of limit tests.
    if (distance > out.size() || out.size() + length > maxOut) {
      return false;
    }
    const std::size_t from = out.size() - distance;
    // Copied byte by byte because source and destination may overlap: distance 1 with length 5
    // repeats the last byte five times, reading bytes this loop has just appended.
    for (std::size_t i = 0; i < length; ++i) {
      out.push_back(out[from + i]);
    }
  }
}

// Reads the tables of a dynamic block in two stages: a small code of up to 19 symbols first, then
// the literal and distance code lengths packed with it.
bool dynamicTables(BitReader& in, Huffman& lengths, Huffman& distances) {
  std::uint32_t hlit = 0;
  std::uint32_t hdist = 0;
  std::uint32_t hclen = 0;
  if (!in.get(5, hlit) || !in.get(5, hdist) || !in.get(4, hclen)) {
    return false;
  }
  hlit += 257;
  hdist += 1;
  hclen += 4;
  if (hlit > 286 || hdist > 30) {
    return false;
  }
  // The code lengths arrive in this order, so the ones sent last can be left out; entries beyond
  // hclen stay 0, meaning unused.
  static constexpr std::uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  std::uint8_t codeLengths[19] = {};
  for (std::uint32_t i = 0; i < hclen; ++i) {
    std::uint32_t v = 0;
    if (!in.get(3, v)) {
      return false;
    }
    codeLengths[kOrder[i]] = static_cast<std::uint8_t>(v);
  }
  Huffman codes;
  if (!codes.build(codeLengths, 19)) {
    return false;
  }
  // Literal and distance lengths form one sequence, since a repeat run may cross from the first
  // set into the second. They are split at hlit only after the whole sequence is read.
  std::uint8_t all[286 + 30] = {};
  std::uint32_t index = 0;
  while (index < hlit + hdist) {
    const int symbol = codes.decode(in);
    if (symbol < 0) {
      return false;
    }
    if (symbol < 16) {
      all[index++] = static_cast<std::uint8_t>(symbol);
      continue;
    }
    std::uint8_t value = 0;
    std::uint32_t repeat = 0;
    // Symbol 16 repeats the previous length 3 to 6 times and therefore needs one before it; 17
    // writes 3 to 10 zeros and 18 writes 11 to 138 zeros.
    if (symbol == 16) {
      if (index == 0 || !in.get(2, repeat)) {
        return false;
      }
      value = all[index - 1];
      repeat += 3;
    } else if (symbol == 17) {
      if (!in.get(3, repeat)) {
        return false;
      }
      repeat += 3;
    } else {
      if (!in.get(7, repeat)) {
        return false;
      }
      repeat += 11;
    }
    if (index + repeat > hlit + hdist) {
      return false;
    }
    while (repeat-- > 0) {
      all[index++] = value;
    }
  }
  // Index 256 is always within the literal part because hlit is at least 257.
  if (all[256] == 0) {
    return false;  // no end-of-block code
  }
  return lengths.build(all, static_cast<int>(hlit)) && distances.build(all + hlit, static_cast<int>(hdist));
}

std::uint32_t be32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

void le32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  }
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. For 10, 20,
// 12 the estimate is 18 with distances 8, 2 and 6, so 20 wins. Ties must go to a, then b, or the
// decoded bytes differ from the encoder's.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p;
  const int pb = p > b ? p - b : b - p;
  const int pc = p > c ? p - c : c - p;
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

}  // namespace

// Runs through the blocks until one carries the last flag. On false, out may hold the part decoded
// so far, so it is usable only after true.
bool kitpng::zlibInflate(const std::uint8_t* data, std::size_t size, std::size_t maxOut,
                         std::vector<std::uint8_t>& out) {
  out.clear();
  // The two header bytes read as a big-endian number must be a multiple of 31: 0x78 0x9C is 30876
  // = 31 * 996.
  if (size < 2 || (data[0] & 0x0F) != 8 || (data[0] >> 4) > 7 || ((data[0] << 8) | data[1]) % 31 != 0 ||
      (data[1] & 0x20)) {
    return false;  // not deflate, bad check bits or a preset dictionary
  }
  BitReader in{data + 2, size - 2};
  std::uint32_t last = 0;
  do {
    std::uint32_t type = 0;
    if (!in.get(1, last) || !in.get(2, type)) {
      return false;
    }
    if (type == 0) {
      // The reader never holds a whole unread byte at this point, so dropping its bits moves
      // exactly to the next byte boundary and pos needs no step back.
      in.bits = 0;
      in.count = 0;  // stored block: byte aligned
      if (in.size - in.pos < 4) {
        return false;
      }
      const std::size_t length = in.data[in.pos] | (in.data[in.pos + 1] << 8);
      const std::size_t check = in.data[in.pos + 2] | (in.data[in.pos + 3] << 8);
      in.pos += 4;
      // The second field is the complement of the length: a length of 5 comes with 0xFFFA.
      if ((length ^ 0xFFFF) != check || in.size - in.pos < length || out.size() + length > maxOut) {
        return false;
      }
      out.insert(out.end(), in.data + in.pos, in.data + in.pos + length);
      in.pos += length;
    } else if (type == 1) {
      // The fixed code of the format. The lengths cover all 288 symbols, although the last two are
      // invalid in data, because the codes of the others depend on them.
      std::uint8_t lengths[288];
      std::memset(lengths, 8, 144);
      std::memset(lengths + 144, 9, 112);
      std::memset(lengths + 256, 7, 24);
      std::memset(lengths + 280, 8, 8);
      std::uint8_t dists[30];
      std::memset(dists, 5, 30);
      Huffman literal;
      Huffman distance;
      literal.build(lengths, 288);
      distance.build(dists, 30);
      if (!inflateBlock(in, literal, distance, maxOut, out)) {
        return false;
      }
    } else if (type == 2) {
      Huffman literal;
      Huffman distance;
      if (!dynamicTables(in, literal, distance) || !inflateBlock(in, literal, distance, maxOut, out)) {
        return false;
      }
    } else {
      return false;
    }
  } while (!last);
  return true;
}

bool kitpng::pngToDib(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& dib) {
  dib.clear();
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) {
    return false;
  }
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // Stays -1 until a header chunk is read; this detects a second header, and a file without one
  // ends in the default case of the switch below.
  int colorType = -1;
  std::vector<std::uint8_t> palette;
  std::vector<std::uint8_t> compressed;
  bool ended = false;
  for (std::size_t pos = 8; !ended;) {
    // Each chunk has 12 bytes besides its body: length, type and a trailing CRC. pos never passes
    // size, so the subtractions here and below cannot wrap.
    if (size - pos < 12) {
      return false;
    }
    const std::uint32_t length = be32(data + pos);
    const std::uint8_t* type = data + pos + 4;
    if (length > size - pos - 12) {
      return false;
    }
    const std::uint8_t* body = data + pos + 8;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length != 13 || colorType >= 0) {
        return false;
      }
      width = be32(body);
      height = be32(body + 4);
      const int depth = body[8];
      colorType = body[9];
      if (depth != 8 || body[10] != 0 || body[11] != 0 || body[12] != 0) {
        return false;  // only 8-bit, not interlaced
      }
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      if (length % 3 != 0 || length > 768) {
        return false;
      }
      palette.assign(body, body + length);
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // The image data is one zlib stream that may be cut at any byte, so all pieces are joined
      // before inflating.
      compressed.insert(compressed.end(), body, body + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    pos += 12 + static_cast<std::size_t>(length);
  }
  // Samples per pixel; at 8 bits per sample this is also the byte distance to the left neighbour
  // used by the filters.
  int channels = 0;
  switch (colorType) {
    case 0:
      channels = 1;
      break;
    case 2:
      channels = 3;
      break;
    case 3:
      channels = 1;
      break;
    case 4:
      channels = 2;
      break;
    case 6:
      channels = 4;
      break;
    default:
      return false;
  }
  // Previews are small: a limit of 16384 per side and 64 M pixels keeps a damaged header harmless.
  if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
      static_cast<std::uint64_t>(width) * height > (64u << 20) || (colorType == 3 && palette.empty())) {
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  // Every row has one filter byte in front: 10 RGB pixels by 4 rows give (30 + 1) * 4 = 124. The
  // figure caps the inflate and must then be met exactly.
  const std::size_t expected = (stride + 1) * height;
  std::vector<std::uint8_t> raw;
  if (!zlibInflate(compressed.data(), compressed.size(), expected, raw) || raw.size() != expected) {
    return false;
  }
  // Undo the row filters in place.
  const std::size_t bpp = static_cast<std::size_t>(channels);
  // Rows go top to bottom and bytes left to right because each filter predicts from bytes that are
  // already restored.
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* row = raw.data() + y * (stride + 1);
    const std::uint8_t* prior = y > 0 ? raw.data() + (y - 1) * (stride + 1) + 1 : nullptr;
    const int filter = row[0];
    std::uint8_t* px = row + 1;
    for (std::size_t x = 0; x < stride; ++x) {
      const int a = x >= bpp ? px[x - bpp] : 0;
      const int b = prior ? prior[x] : 0;
      const int c = prior && x >= bpp ? prior[x - bpp] : 0;
      int add = 0;
      switch (filter) {
        case 0:
          add = 0;
          break;
        case 1:
          add = a;
          break;
        case 2:
          add = b;
          break;
        case 3:
          add = (a + b) / 2;
          break;
        case 4:
          add = paeth(a, b, c);
          break;
        default:
          return false;
      }
      // The sum wraps modulo 256, as the filters require: 200 + 100 gives 44.
      px[x] = static_cast<std::uint8_t>(px[x] + add);
    }
  }
  // DIB rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const std::size_t dibStride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
  // A 40-byte info header, then the pixels. The zero fill supplies the row padding and the header
  // fields not set below, among them compression 0 for plain RGB.
  dib.assign(40 + dibStride * height, 0);
  le32(dib, 0, 40);
  le32(dib, 4, width);
  // A positive height marks the rows as stored bottom-up, so it must agree with the row order
  // written below.
  le32(dib, 8, height);
  dib[12] = 1;   // planes
  dib[14] = 24;  // bits per pixel
  le32(dib, 20, static_cast<std::uint32_t>(dibStride * height));
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* px = raw.data() + y * (stride + 1) + 1;
    std::uint8_t* outRow = dib.data() + 40 + (height - 1 - y) * dibStride;  // bottom-up
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint8_t r = 0;
      std::uint8_t g = 0;
      std::uint8_t b = 0;
      const std::uint8_t* p = px + static_cast<std::size_t>(x) * bpp;
      if (colorType == 3) {
        const std::size_t index = static_cast<std::size_t>(p[0]) * 3;
        // A pixel may name an entry the palette lacks: index 5 needs at least 18 palette bytes.
        // The half-filled DIB is cleared so that failure leaves it empty.
        if (index + 2 >= palette.size()) {
          dib.clear();
          return false;
        }
        r = palette[index];
        g = palette[index + 1];
        b = palette[index + 2];
      } else if (colorType == 0 || colorType == 4) {
        // Gray fills all three colours. The alpha sample of types 4 and 6 is passed over, as a
        // 24-bit pixel has no place for it.
        r = g = b = p[0];
      } else {
        r = p[0];
        g = p[1];
        b = p[2];
      }
      // A DIB pixel is stored blue, green, red, the reverse of the PNG order.
      outRow[3 * x] = b;
      outRow[3 * x + 1] = g;
      outRow[3 * x + 2] = r;
    }
  }
  return true;
}
