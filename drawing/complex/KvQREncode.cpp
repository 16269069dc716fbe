// The QR Code encoder: segmentation into the four modes, the bit stream, Reed-Solomon error
// correction over GF(256), block interleaving, function patterns, codeword placement and masking.
#include "drawing/complex/KvQREncode.h"

#include "afx/core/afxcodepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The values serve as indexes into kModeIndicator, kCountBits, Unit::modes and the cost arrays in
// segment(), so their order is fixed by those tables. A mode's numeric value is not what goes into
// the symbol; kModeIndicator supplies that.
enum Mode : int { kNumeric = 0, kAlphanumeric = 1, kByte = 2, kKanji = 3 };

constexpr int kModeIndicator[4] = {0x1, 0x2, 0x4, 0x8};
//! Character-count field lengths by mode and version group (1-9, 10-26, 27-40).
constexpr int kCountBits[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
// Version groups are inclusive ranges. Within one group the count fields keep their width, so one
// segmentation holds for all its versions, and a group index selects the column of kCountBits.
constexpr int kGroupFirst[3] = {1, 10, 27};
constexpr int kGroupLast[3] = {9, 26, 40};

//! Error-correction codewords per block and number of blocks at level L, by version.
constexpr int kEccPerBlockL[41] = {0,  7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
                                   28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
// Indexed directly by version; entry 0 is filler, as versions start at 1. Both tables must stay in
// step, since dataCodewords() multiplies them and interleave() splits the codewords by them.
constexpr int kBlocksL[41] = {0, 1, 1, 1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7, 8,
                              8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25};
//! Level L in the format information.
constexpr int kFormatLevelL = 1;
//! The most data bits any symbol holds (version 40, level L).
constexpr int kMaxDataBits = 23648;

constexpr char kAlphanumericSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// Returns the character's position in the set, so 'A' gives 10 and ':' gives 44, or -1 when it is
// not there. The zero test is needed because strchr also finds the terminator, which would give a
// zero byte the value 45.
int alphanumericValue(unsigned char c) {
  const char* at = std::strchr(kAlphanumericSet, c);
  return c != 0 && at ? static_cast<int>(at - kAlphanumericSet) : -1;
}

//! Modules that carry codewords or remainder bits.
int rawDataModules(int version) {
  // The polynomial covers the symbol without alignment patterns and version areas, which are taken
  // off below. Version 2 gives 384 - 25 = 359 modules: 44 whole codewords and 7 remainder bits.
  int result = (16 * version + 128) * version + 64;
  if (version >= 2) {
    const int align = version / 7 + 2;
    result -= (25 * align - 10) * align - 55;
    if (version >= 7) {
      result -= 36;
    }
  }
  return result;
}

// Capacity left for the bit stream, in bytes. Version 1 has 208 / 8 = 26 codewords, less 7 for
// correction, so 19; version 7 has 196 - 20 * 2 = 156.
int dataCodewords(int version) { return rawDataModules(version) / 8 - kEccPerBlockL[version] * kBlocksL[version]; }

// Accepts the Shift JIS double-byte ranges that Kanji mode can pack. The lower trail limit for
// lead 0xEB matters: 0xEBBF packs to 8191, the largest value 13 bits hold.
bool isKanjiPair(unsigned char lead, unsigned char trail) {
  if (trail < 0x40 || trail == 0x7F) {
    return false;
  }
  if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA)) {
    return trail <= 0xFC;
  }
  return lead == 0xEB && trail <= 0xBF;
}

//! Well-formed UTF-8 with at least one multi-byte sequence.
bool isMultiByteUtf8(const unsigned char* s, int n) {
  bool multi = false;
  for (int i = 0; i < n;) {
    const unsigned char c = s[i];
    int extra = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
    } else {
      return false;
    }
    // A sequence cut off by the end of the input makes the whole text count as not UTF-8, and this
    // test also keeps the loop below from reading past the end.
    if (i + extra >= n) {
      return false;
    }
    for (int k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) {
        return false;
      }
    }
    multi = true;
    i += extra + 1;
  }
  return multi;
}

//! One character of the input: one byte, or a Kanji byte pair.
struct Unit {
  // Byte offset of the unit in the input; encodeSegments() finds a segment's bytes through that of
  // its first unit.
  int at;
  int length;
  bool modes[4];
};

// Splits the input into units and notes which modes can carry each one. Byte mode is open to every
// unit, so a segmentation exists for any input.
std::vector<Unit> classify(const unsigned char* s, int n) {
  // Bytes inside UTF-8 sequences can look like Shift JIS pairs, so text that passes as multi-byte
  // UTF-8 gets no Kanji units and its non-ASCII bytes go out in byte mode.
  const bool kanjiAllowed = !isMultiByteUtf8(s, n);
  std::vector<Unit> units;
  units.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n;) {
    if (kanjiAllowed && i + 1 < n && isKanjiPair(s[i], s[i + 1])) {
      units.push_back({i, 2, {false, false, true, true}});
      i += 2;
      continue;
    }
    const unsigned char c = s[i];
    const bool digit = c >= '0' && c <= '9';
    units.push_back({i, 1, {digit, alphanumericValue(c) >= 0, true, false}});
    ++i;
  }
  return units;
}

// A run of consecutive units in one mode. unitCount and byteCount differ only where the run
// contains Kanji pairs, which are one unit of two bytes.
struct Segment {
  Mode mode;
  int firstUnit;
  int unitCount;
  int byteCount;
};

//! The shortest segmentation for one version group: a dynamic programme over the mode each unit is
//! encoded in, costs in sixths of a bit (a numeric digit costs 10/3 bits, an alphanumeric character
//! 11/2).
std::vector<Segment> segment(const std::vector<Unit>& units, int group) {
  constexpr std::int64_t kInfinite = std::int64_t{1} << 40;
  std::int64_t head[4];
  for (int m = 0; m < 4; ++m) {
    // Price of opening a segment: the 4-bit mode indicator plus the count field, in sixths of a
    // bit. Numeric in group 0 costs (4 + 10) * 6 = 84.
    head[m] = (4 + kCountBits[m][group]) * 6;
  }
  const std::size_t n = units.size();
  // from[i][m] is the mode unit i is encoded in when the state after it is m. It differs from m
  // when a new segment of mode m opens right after the unit, and is -1 while the state is
  // unreached.
  std::vector<std::array<signed char, 4>> from(n);
  // Each starting state already has its header paid, as if a segment of that mode had just been
  // opened.
  std::array<std::int64_t, 4> previous = {head[0], head[1], head[2], head[3]};
  for (std::size_t i = 0; i < n; ++i) {
    const Unit& u = units[i];
    std::array<std::int64_t, 4> current = {kInfinite, kInfinite, kInfinite, kInfinite};
    from[i] = {-1, -1, -1, -1};
    // Sixths of a bit per unit: 10/3, 11/2, 8 per byte and 13 bits. A Kanji pair kept in byte mode
    // therefore costs 96 against 78.
    const std::int64_t cost[4] = {20, 33, 48 * u.length, 78};
    for (int m = 0; m < 4; ++m) {
      if (u.modes[m] && previous[m] < kInfinite) {
        current[m] = previous[m] + cost[m];
        from[i][m] = static_cast<signed char>(m);
      }
    }
    // Switching after this unit: a new segment of mode `to` starts, this unit ends one of mode `m`.
    std::array<std::int64_t, 4> switched = current;
    for (int to = 0; to < 4; ++to) {
      for (int m = 0; m < 4; ++m) {
        // Reads current, not switched, so a mode reached only by a switch after this unit cannot
        // be the source of another switch. That rules out empty segments.
        if (from[i][m] < 0 || current[m] >= kInfinite) {
          continue;
        }
        // A finished segment occupies whole bits, so its cost is rounded up before the next header
        // is added. One digit in group 0 costs 84 + 20 = 104, rounded to 108, which is the 18 bits
        // really written: 4 + 10 + 4.
        const std::int64_t cost2 = (current[m] + 5) / 6 * 6 + head[to];
        if (from[i][to] < 0 || cost2 < switched[to]) {
          switched[to] = cost2;
          from[i][to] = static_cast<signed char>(m);
        }
      }
    }
    previous = switched;
  }
  // The mode each unit is encoded in, walking back from the cheapest end.
  int mode = 0;
  for (int m = 1; m < 4; ++m) {
    if (previous[m] < previous[mode]) {
      mode = m;
    }
  }
  std::vector<int> chosen(n);
  for (std::size_t i = n; i-- > 0;) {
    // The state after unit i gives the mode of unit i, and that mode is in turn the state after
    // unit i - 1. Going forwards would not work, because from only points back.
    mode = from[i][mode];
    chosen[i] = mode;
  }
  std::vector<Segment> segments;
  for (std::size_t i = 0; i < n; ++i) {
    if (segments.empty() || segments.back().mode != chosen[i]) {
      segments.push_back({static_cast<Mode>(chosen[i]), static_cast<int>(i), 0, 0});
    }
    ++segments.back().unitCount;
    segments.back().byteCount += units[i].length;
  }
  return segments;
}

//! The character count a segment's count field holds: bytes in byte mode, characters otherwise.
int segmentCount(const Segment& s) { return s.mode == kByte ? s.byteCount : s.unitCount; }

// Exact length of the encoded segments without terminator or padding, or -1 when a count does not
// fit its field. It must agree with what encodeSegments() writes, since the version is chosen from
// it.
std::int64_t segmentBits(const std::vector<Segment>& segments, int group) {
  std::int64_t bits = 0;
  for (const Segment& s : segments) {
    const int count = segmentCount(s);
    // In versions 1 to 9 a byte segment can state at most 255 bytes. A longer one fails here,
    // though a later group with its 16-bit field may still take it.
    if (count >= (1 << kCountBits[s.mode][group])) {
      return -1;
    }
    bits += 4 + kCountBits[s.mode][group];
    switch (s.mode) {
      case kNumeric:
        bits += 10 * (count / 3) + (count % 3 == 1 ? 4 : count % 3 == 2 ? 7 : 0);
        break;
      case kAlphanumeric:
        bits += 11 * (count / 2) + 6 * (count % 2);
        break;
      case kByte:
        bits += 8 * count;
        break;
      case kKanji:
        bits += 13 * count;
        break;
    }
  }
  return bits;
}

// Bits are held one per element, in writing order, so size() counts bits rather than bytes.
class BitStream {
 public:
  void put(unsigned value, int length) {
    for (int i = length - 1; i >= 0; --i) {
      m_bits.push_back(static_cast<unsigned char>((value >> i) & 1));
    }
  }
  std::size_t size() const { return m_bits.size(); }
  std::vector<unsigned char> bytes() const {
    // A trailing partial byte would be dropped, so the stream has to be filled up to a multiple of
    // 8 before this is called.
    std::vector<unsigned char> out(m_bits.size() / 8, 0);
    for (std::size_t i = 0; i < out.size() * 8; ++i) {
      out[i / 8] = static_cast<unsigned char>(out[i / 8] | (m_bits[i] << (7 - i % 8)));
    }
    return out;
  }

 private:
  std::vector<unsigned char> m_bits;
};

// Appends each segment as mode indicator, count and packed data. It needs the same group that
// segment() was run with, or the count fields get the wrong width.
void encodeSegments(const std::vector<Segment>& segments, const std::vector<Unit>& units, const unsigned char* s,
                    int group, BitStream& out) {
  for (const Segment& seg : segments) {
    out.put(static_cast<unsigned>(kModeIndicator[seg.mode]), 4);
    out.put(static_cast<unsigned>(segmentCount(seg)), kCountBits[seg.mode][group]);
    const int first = units[static_cast<std::size_t>(seg.firstUnit)].at;
    const int count = seg.unitCount;
    switch (seg.mode) {
      case kNumeric:
        for (int i = 0; i < count; i += 3) {
          const int take = std::min(3, count - i);
          unsigned value = 0;
          for (int k = 0; k < take; ++k) {
            value = value * 10 + static_cast<unsigned>(s[first + i + k] - '0');
          }
          // Three digits take 10 bits, two take 7 and one takes 4, which is exactly 3 * take + 1.
          out.put(value, take * 3 + 1);
        }
        break;
      case kAlphanumeric:
        for (int i = 0; i < count; i += 2) {
          if (i + 1 < count) {
            // Two characters form a base-45 number: "A1" becomes 10 * 45 + 1 = 451. The largest,
            // 44 * 45 + 44 = 2024, fits 11 bits.
            out.put(static_cast<unsigned>(alphanumericValue(s[first + i]) * 45 + alphanumericValue(s[first + i + 1])),
                    11);
          } else {
            out.put(static_cast<unsigned>(alphanumericValue(s[first + i])), 6);
          }
        }
        break;
      case kByte:
        for (int i = 0; i < seg.byteCount; ++i) {
          out.put(s[first + i], 8);
        }
        break;
      case kKanji:
        for (int i = 0; i < count; ++i) {
          unsigned pair = static_cast<unsigned>(s[first + 2 * i] << 8 | s[first + 2 * i + 1]);
          // Closes the gap between the two lead-byte ranges, so the packed values go on in order:
          // 0x9FFC becomes 30 * 192 + 188 = 5948 and 0xE040 becomes 31 * 192 + 0 = 5952.
          pair -= pair <= 0x9FFC ? 0x8140 : 0xC140;
          out.put((pair >> 8) * 0xC0 + (pair & 0xFF), 13);
        }
        break;
    }
  }
}

// --- Reed-Solomon over GF(256) with the polynomial 0x11D.

unsigned char gfMultiply(unsigned char x, unsigned char y) {
  unsigned z = 0;
  for (int i = 7; i >= 0; --i) {
    // Doubles z and, if bit 7 was set, cancels the overflow into bit 8 with the polynomial, so z
    // stays below 256. For example 0x80 doubled is 0x100 ^ 0x11D = 0x1D.
    z = (z << 1) ^ ((z >> 7) * 0x11D);
    z ^= ((y >> i) & 1u) * x;
  }
  return static_cast<unsigned char>(z);
}

//! The generator polynomial of the given degree (roots alpha^0 .. alpha^(degree-1)), leading term
//! left out, highest power first.
std::vector<unsigned char> generator(int degree) {
  std::vector<unsigned char> result(static_cast<std::size_t>(degree), 0);
  // Starts from the constant polynomial 1; each round then multiplies by (x - root). Degree 2 goes
  // from {0, 1} to {1, 1} to {3, 2}, meaning x^2 + 3x + 2.
  result.back() = 1;
  unsigned char root = 1;
  for (int i = 0; i < degree; ++i) {
    for (std::size_t j = 0; j < result.size(); ++j) {
      result[j] = gfMultiply(result[j], root);
      if (j + 1 < result.size()) {
        // result[j + 1] still holds its value from before this round because j ascends; running
        // the loop downwards would mix in updated coefficients.
        result[j] ^= result[j + 1];
      }
    }
    root = gfMultiply(root, 0x02);
  }
  return result;
}

// Polynomial long division one data byte at a time; result acts as a shift register whose final
// content is the block's correction codewords. The divisor must not be empty.
std::vector<unsigned char> remainder(const unsigned char* data, std::size_t length,
                                     const std::vector<unsigned char>& divisor) {
  std::vector<unsigned char> result(divisor.size(), 0);
  for (std::size_t k = 0; k < length; ++k) {
    // Has to be taken before the rotation, which moves the leading byte to the end, where it is
    // cleared.
    const unsigned char factor = data[k] ^ result[0];
    std::rotate(result.begin(), result.begin() + 1, result.end());
    result.back() = 0;
    for (std::size_t i = 0; i < result.size(); ++i) {
      result[i] ^= gfMultiply(divisor[i], factor);
    }
  }
  return result;
}

// Splits the data into blocks, appends correction codewords to each and reads the blocks out
// column by column. Data must hold exactly dataCodewords(version) bytes.
std::vector<unsigned char> interleave(const std::vector<unsigned char>& data, int version) {
  const int blocks = kBlocksL[version];
  const int eccLength = kEccPerBlockL[version];
  const int raw = rawDataModules(version) / 8;
  // Lengths differ by at most one data byte, short blocks first. Version 10 has 346 codewords in 4
  // blocks: 346 % 4 = 2, so two blocks of 86 and two of 87, carrying 68 + 68 + 69 + 69 = 274 data
  // bytes.
  const int shortBlocks = blocks - raw % blocks;
  const int shortLength = raw / blocks;
  const std::vector<unsigned char> divisor = generator(eccLength);
  std::vector<std::vector<unsigned char>> all;
  std::size_t k = 0;
  for (int i = 0; i < blocks; ++i) {
    const std::size_t take = static_cast<std::size_t>(shortLength - eccLength + (i < shortBlocks ? 0 : 1));
    std::vector<unsigned char> block(data.begin() + static_cast<std::int64_t>(k),
                                     data.begin() + static_cast<std::int64_t>(k + take));
    k += take;
    const std::vector<unsigned char> ecc = remainder(block.data(), block.size(), divisor);
    if (i < shortBlocks) {
      block.push_back(0);  // a place holder, skipped when interleaving
    }
    block.insert(block.end(), ecc.begin(), ecc.end());
    all.push_back(std::move(block));
  }
  std::vector<unsigned char> result;
  result.reserve(static_cast<std::size_t>(raw));
  for (std::size_t i = 0; i < all[0].size(); ++i) {
    for (std::size_t j = 0; j < all.size(); ++j) {
      // The place holder sits at this index in the short blocks only. With it all blocks are
      // equally long, so the correction codewords line up in the same columns.
      if (i != static_cast<std::size_t>(shortLength - eccLength) || static_cast<int>(j) >= shortBlocks) {
        result.push_back(all[j][i]);
      }
    }
  }
  return result;
}

// --- The matrix.

class Symbol {
 public:
  explicit Symbol(int version)
      : m_version(version),
        m_size(4 * version + 17),
        m_dark(static_cast<std::size_t>(m_size * m_size), 0),
        m_function(static_cast<std::size_t>(m_size * m_size), 0) {}

  int size() const { return m_size; }
  bool dark(int x, int y) const { return m_dark[index(x, y)] != 0; }

  // Must run before drawCodewords() and applyMask(), which leave out the modules marked here as
  // function modules. Finders come after the timing lines because they overwrite their ends.
  void drawFunctionPatterns() {
    for (int i = 0; i < m_size; ++i) {
      set(6, i, i % 2 == 0);
      set(i, 6, i % 2 == 0);
    }
    drawFinder(3, 3);
    drawFinder(m_size - 4, 3);
    drawFinder(3, m_size - 4);
    const std::vector<int> align = alignmentPositions();
    const std::size_t n = align.size();
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) {
        // These three positions would fall on the finder patterns.
        const bool corner = (i == 0 && j == 0) || (i == 0 && j == n - 1) || (i == n - 1 && j == 0);
        if (!corner) {
          drawAlignment(align[i], align[j]);
        }
      }
    }
    drawFormat(0);  // reserves the format areas; redrawn with the chosen mask
    drawVersion();
  }

  void drawCodewords(const std::vector<unsigned char>& codewords) {
    std::size_t bit = 0;
    const std::size_t total = codewords.size() * 8;
    // Walks two-module columns from the right edge, alternately up and down, starting upwards.
    // Column 6 holds the vertical timing line and belongs to no pair, so the walk steps over it.
    for (int right = m_size - 1; right >= 1; right -= 2) {
      if (right == 6) {
        right = 5;
      }
      for (int vertical = 0; vertical < m_size; ++vertical) {
        for (int j = 0; j < 2; ++j) {
          const int x = right - j;
          const bool upward = ((right + 1) & 2) == 0;
          const int y = upward ? m_size - 1 - vertical : vertical;
          // Modules left once the codewords run out are the remainder bits. They stay light here
          // but are masked like data later.
          if (!m_function[index(x, y)] && bit < total) {
            m_dark[index(x, y)] = (codewords[bit >> 3] >> (7 - (bit & 7))) & 1;
            ++bit;
          }
        }
      }
    }
  }

  //! XORs the data modules with mask `mask` (applying it twice undoes it).
  void applyMask(int mask) {
    for (int y = 0; y < m_size; ++y) {
      for (int x = 0; x < m_size; ++x) {
        bool invert = false;
        switch (mask) {
          case 0:
            invert = (x + y) % 2 == 0;
            break;
          case 1:
            invert = y % 2 == 0;
            break;
          case 2:
            invert = x % 3 == 0;
            break;
          case 3:
            invert = (x + y) % 3 == 0;
            break;
          case 4:
            invert = (x / 3 + y / 2) % 2 == 0;
            break;
          case 5:
            invert = x * y % 2 + x * y % 3 == 0;
            break;
          case 6:
            invert = (x * y % 2 + x * y % 3) % 2 == 0;
            break;
          default:
            invert = ((x + y) % 2 + x * y % 3) % 2 == 0;
            break;
        }
        if (invert && !m_function[index(x, y)]) {
          m_dark[index(x, y)] ^= 1;
        }
      }
    }
  }

  void drawFormat(int mask) {
    const int data = kFormatLevelL << 3 | mask;
    int rem = data;
    // Ten steps of binary division leave the 10 check bits. For mask 0 the data is 8, the
    // remainder 0x3D6, and the final value 0x23D6 ^ 0x5412 = 0x77C4.
    for (int i = 0; i < 10; ++i) {
      rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    }
    const int bits = (data << 10 | rem) ^ 0x5412;
    auto bitAt = [bits](int i) { return ((bits >> i) & 1) != 0; };
    // First copy, bent around the top-left finder; coordinate 6 is skipped for the timing lines.
    // The second copy below is split between the other two finders.
    for (int i = 0; i <= 5; ++i) {
      set(8, i, bitAt(i));
    }
    set(8, 7, bitAt(6));
    set(8, 8, bitAt(7));
    set(7, 8, bitAt(8));
    for (int i = 9; i < 15; ++i) {
      set(14 - i, 8, bitAt(i));
    }
    for (int i = 0; i < 8; ++i) {
      set(m_size - 1 - i, 8, bitAt(i));
    }
    for (int i = 8; i < 15; ++i) {
      set(8, m_size - 15 + i, bitAt(i));
    }
    set(8, m_size - 8, true);  // the dark module
  }

  //! The four penalty rules: runs of five or more, 2 × 2 blocks, finder-like 1:1:3:1:1 patterns with
  //! four light modules on one side, and the dark share's distance from one half.
  std::int64_t penalty() const {
    std::int64_t score = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (int a = 0; a < m_size; ++a) {
        // Four light modules are added at each end to stand for the quiet zone, so a finder-like
        // pattern touching the edge counts as having light beside it.
        std::vector<unsigned char> line(static_cast<std::size_t>(m_size) + 8, 0);
        for (int b = 0; b < m_size; ++b) {
          line[static_cast<std::size_t>(b) + 4] = pass == 0 ? dark(b, a) : dark(a, b);
        }
        int run = 1;
        // Runs one step past the last module so that a run reaching the edge is scored too. A run
        // of 7 adds 3 + 2 = 5.
        for (int b = 1; b <= m_size; ++b) {
          if (b < m_size && line[static_cast<std::size_t>(b) + 4] == line[static_cast<std::size_t>(b) + 3]) {
            ++run;
            continue;
          }
          if (run >= 5) {
            score += 3 + (run - 5);
          }
          run = 1;
        }
        static constexpr unsigned char kFinder[7] = {1, 0, 1, 1, 1, 0, 1};
        for (std::size_t i = 4; i + 7 <= static_cast<std::size_t>(m_size) + 4; ++i) {
          if (!std::equal(kFinder, kFinder + 7, line.begin() + static_cast<std::int64_t>(i))) {
            continue;
          }
          const bool lightBefore =
              std::all_of(line.begin() + static_cast<std::int64_t>(i) - 4, line.begin() + static_cast<std::int64_t>(i),
                          [](unsigned char v) { return v == 0; });
          bool lightAfter = i + 11 <= line.size();
          for (std::size_t k = i + 7; lightAfter && k < i + 11; ++k) {
            lightAfter = line[k] == 0;
          }
          if (lightBefore || lightAfter) {
            score += 40;
          }
        }
      }
    }
    std::int64_t darkCount = 0;
    for (int x = 0; x < m_size; ++x) {
      for (int y = 0; y < m_size; ++y) {
        darkCount += dark(x, y);
        if (x + 1 < m_size && y + 1 < m_size) {
          const bool c = dark(x, y);
          if (c == dark(x + 1, y) && c == dark(x, y + 1) && c == dark(x + 1, y + 1)) {
            score += 3;
          }
        }
      }
    }
    const std::int64_t total = static_cast<std::int64_t>(m_size) * m_size;
    // Ten points for every full 5 percent away from half dark. With 250 dark modules of 441, |5000
    // - 4410| / 441 truncates to 1, so 10 points.
    score += 10 * (std::llabs(darkCount * 20 - total * 10) / total);
    return score;
  }

 private:
  // Storage goes column by column, x first; the output matrix in QREncodeImp() keeps this order.
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(x * m_size + y); }

  // Also marks the module as a function module, for good, so data modules must not be written
  // through this.
  void set(int x, int y, bool isDark) {
    m_dark[index(x, y)] = isDark ? 1 : 0;
    m_function[index(x, y)] = 1;
  }

  void drawFinder(int cx, int cy) {
    for (int dy = -4; dy <= 4; ++dy) {
      for (int dx = -4; dx <= 4; ++dx) {
        const int distance = std::max(std::abs(dx), std::abs(dy));
        const int x = cx + dx, y = cy + dy;
        // Rings 2 and 4 are light; ring 4 is the separator around the 7 by 7 finder, and the part
        // of it outside the symbol is clipped.
        if (x >= 0 && x < m_size && y >= 0 && y < m_size) {
          set(x, y, distance != 2 && distance != 4);
        }
      }
    }
  }

  void drawAlignment(int cx, int cy) {
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        set(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
      }
    }
  }

  std::vector<int> alignmentPositions() const {
    if (m_version == 1) {
      return {};
    }
    const int count = m_version / 7 + 2;
    // Positions are laid out from the far edge with an even step, so any irregular gap falls after
    // the 6. Version 7 gives step 16 and {6, 22, 38}. For version 32 the formula would give 28,
    // hence the special case.
    const int step = m_version == 32 ? 26 : (m_version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int> result(static_cast<std::size_t>(count));
    result[0] = 6;
    for (int i = count - 1, position = m_size - 7; i >= 1; --i, position -= step) {
      result[static_cast<std::size_t>(i)] = position;
    }
    return result;
  }

  void drawVersion() {
    if (m_version < 7) {
      return;
    }
    // Twelve division steps give the check bits below the 6-bit version number: version 7 yields
    // 0x07C94. The 18 bits are then drawn twice, mirrored across the diagonal.
    int rem = m_version;
    for (int i = 0; i < 12; ++i) {
      rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    }
    const std::int64_t bits = static_cast<std::int64_t>(m_version) << 12 | rem;
    for (int i = 0; i < 18; ++i) {
      const bool bit = ((bits >> i) & 1) != 0;
      const int a = m_size - 11 + i % 3;
      const int b = i / 3;
      set(a, b, bit);
      set(b, a, bit);
    }
  }

  int m_version;
  int m_size;
  std::vector<unsigned char> m_dark;
  std::vector<unsigned char> m_function;
};

}  // namespace

// Returns 1 on success and 0 on null, empty or oversized input. A failure leaves version 0 and
// mask -1 but does not touch the matrix. A count of zero or less means the bytes are
// zero-terminated.
int QREncodeImp(int count, const unsigned char* bytes, KvQREncodeState* state) {
  if (!state) {
    return 0;
  }
  state->level = kFormatLevelL;
  state->mask = -1;
  state->version = 0;
  state->moduleCount = 0;
  if (!bytes) {
    return 0;
  }
  const int length = count > 0 ? count : static_cast<int>(std::strlen(reinterpret_cast<const char*>(bytes)));
  if (length <= 0) {
    return 0;
  }
  const std::vector<Unit> units = classify(bytes, length);

  int version = 0, group = 0;
  std::vector<Segment> segments;
  std::int64_t bits = 0;
  // Groups are tried from the smallest versions up, and the text is segmented anew for each
  // because wider count fields change which switches pay off.
  for (group = 0; group < 3 && version == 0; ++group) {
    segments = segment(units, group);
    bits = segmentBits(segments, group);
    if (bits < 0 || bits > kMaxDataBits) {
      continue;
    }
    for (int v = kGroupFirst[group]; v <= kGroupLast[group]; ++v) {
      if ((bits + 7) / 8 <= dataCodewords(v)) {
        version = v;
        break;
      }
    }
  }
  if (version == 0) {
    return 0;
  }
  // The loop increments group once more after a version is found; this brings it back to the group
  // the segments were made for.
  --group;

  BitStream stream;
  encodeSegments(segments, units, bytes, group, stream);
  const std::size_t capacity = static_cast<std::size_t>(dataCodewords(version)) * 8;
  // The terminator is cut short when fewer than 4 bits are left. For the text "1", 18 bits become
  // 22, then 24 at the byte boundary, and 16 pad bytes fill the 19 codewords of version 1.
  stream.put(0, static_cast<int>(std::min<std::size_t>(4, capacity - stream.size())));
  stream.put(0, static_cast<int>((8 - stream.size() % 8) % 8));
  for (unsigned pad = 0xEC; stream.size() < capacity; pad ^= 0xEC ^ 0x11) {
    stream.put(pad, 8);
  }

  Symbol symbol(version);
  symbol.drawFunctionPatterns();
  symbol.drawCodewords(interleave(stream.bytes(), version));
  int best = 0;
  std::int64_t bestScore = -1;
  for (int mask = 0; mask < 8; ++mask) {
    symbol.applyMask(mask);
    // The format bits count in the penalty, so they are redrawn for each mask before scoring. On
    // equal scores the lower mask number wins.
    symbol.drawFormat(mask);
    const std::int64_t score = symbol.penalty();
    if (bestScore < 0 || score < bestScore) {
      best = mask;
      bestScore = score;
    }
    symbol.applyMask(mask);
  }
  symbol.applyMask(best);
  symbol.drawFormat(best);

  state->version = version;
  state->mask = best;
  state->moduleCount = symbol.size();
  std::memset(state->matrix, 0, sizeof state->matrix);
  for (int x = 0; x < symbol.size(); ++x) {
    for (int y = 0; y < symbol.size(); ++y) {
      // Rows of the output are kQRMaxModules apart whatever the symbol's size; the rest stays zero
      // from the memset.
      state->matrix[x * kQRMaxModules + y] = symbol.dark(x, y) ? 1 : 0;
    }
  }
  return 1;
}

// On success the caller owns buffer and must release it with free(). Module (x, y) is at x * side
// + y, with x and y below width. On failure buffer is null and width 0, while side is set in both
// cases.
bool Kv::QREncode(CString text, bool bytesAsIs, unsigned char*& buffer, int& width, int& side) {
  buffer = nullptr;
  width = 0;
  side = kQRMaxModules;
  // UTF-8 straight from the wide text: the same bytes as going through the code page for every
  // character the code page holds, without turning the others into "?".
  const CStringA bytes = bytesAsIs ? text.ToAnsi() : afx::ToMulti(text, CP_UTF8);
  if (bytes.GetLength() == 0) {
    return false;
  }
  auto state = std::make_unique<KvQREncodeState>();
  if (!QREncodeImp(bytes.GetLength(), reinterpret_cast<const unsigned char*>(bytes.GetString()), state.get())) {
    return false;
  }
  auto* copy = static_cast<unsigned char*>(std::malloc(sizeof state->matrix));
  if (!copy) {
    return false;
  }
  std::memcpy(copy, state->matrix, sizeof state->matrix);
  buffer = copy;
  width = state->moduleCount;
  return true;
}
