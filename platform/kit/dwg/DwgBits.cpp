// Bit streams of DWG files, CRCs and sentinels.
#include "kit/dwg/DwgBits_p.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace kitdwg {

// Reads and writes the bit-packed values of DWG data and computes its two CRCs. BitReader moves a
// bit cursor through a byte buffer up to an end bit and throws BitOverrun when a value would pass
// it; BitWriter appends to a growing byte vector, and its encodings mirror the reader's. Larger
// values are built from the small ones, so both sides must keep the same order of calls. When a
// separate string stream is attached, text goes through it instead of the main stream. The file
// version selects between several encodings, so it has to be right before the first value that
// depends on it.
const std::uint8_t kFileHeaderEnd[16] = {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                                         0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};
const std::uint8_t kHeaderStart[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                       0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
const std::uint8_t kHeaderEnd[16] = {0x30, 0x84, 0xE0, 0xDC, 0x02, 0x21, 0xC7, 0x56,
                                     0xA0, 0x83, 0x97, 0x47, 0xB1, 0x92, 0xCC, 0xA0};
const std::uint8_t kClassesStart[16] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                        0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
const std::uint8_t kClassesEnd[16] = {0x72, 0x5E, 0x3B, 0x47, 0x3B, 0x56, 0x07, 0x3A,
                                      0x3F, 0x23, 0x0B, 0xA0, 0x18, 0x30, 0x49, 0x75};
const std::uint8_t kPreviewStart[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                        0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
const std::uint8_t kPreviewEnd[16] = {0xE0, 0xDA, 0x92, 0xF8, 0x2B, 0xC9, 0xD7, 0xD7,
                                      0x62, 0xA8, 0x35, 0xC0, 0x62, 0xBB, 0xEF, 0xD4};
const std::uint8_t kSecondHeaderStart[16] = {0xD4, 0x7B, 0x21, 0xCE, 0x28, 0x93, 0x9F, 0xBF,
                                             0x53, 0x24, 0x40, 0x09, 0x12, 0x3C, 0xAA, 0x01};
const std::uint8_t kSecondHeaderEnd[16] = {0x2B, 0x84, 0xDE, 0x31, 0xD7, 0x6C, 0x60, 0x40,
                                           0xAC, 0xDB, 0xBF, 0xF6, 0xED, 0xC3, 0x55, 0xFE};

// Codes 6, 8, 0xA and 0xC store the handle relative to the object holding the reference; with any
// other code the value is already absolute. For holder 0x50, code 0xC and value 3 give 0x4D.
std::uint64_t HandleRef::absolute(std::uint64_t holder) const noexcept {
  switch (code) {
    case 6:
      return holder + 1;
    case 8:
      return holder - 1;
    case 0xA:
      return holder + value;
    case 0xC:
      return holder - value;
    default:
      return value;
  }
}

// ---- reading ----

void BitReader::need(std::size_t bits) const {
  // Compares with the bits that remain instead of adding to the cursor, so a huge count cannot
  // wrap around. This relies on the cursor not being past the end bit.
  if (bits > m_endBit - m_bit) throw BitOverrun{m_bit};
}

void BitReader::setBitPosition(std::size_t bit) {
  // The end itself is a valid position; only a read from there fails.
  if (bit > m_endBit) throw BitOverrun{bit};
  m_bit = bit;
}

void BitReader::setEndBit(std::size_t bit) {
  // The limit can only shrink, so a wrong size in the data cannot open up bits beyond the buffer.
  if (bit < m_endBit) m_endBit = bit;
  if (m_bit > m_endBit) throw BitOverrun{m_bit};
}

unsigned BitReader::readBits(unsigned count) {
  need(count);
  unsigned v = 0;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t b = m_bit++;
    // Bits run from the most significant of each byte: bit 0 of the stream is mask 0x80 of byte 0.
    v = (v << 1) | ((m_data[b >> 3] >> (7 - (b & 7))) & 1u);
  }
  return v;
}

bool BitReader::readB() { return readBits(1) != 0; }
unsigned BitReader::readBB() { return readBits(2); }

// A prefix code that ends at its first zero bit or after three bits, so the possible results are
// 0, 2, 6 and 7.
unsigned BitReader::read3B() {
  unsigned v = 0;
  for (int i = 0; i < 3; ++i) {
    const unsigned bit = readBits(1);
    v = (v << 1) | bit;
    if (!bit) break;
  }
  return v;
}

std::uint8_t BitReader::readRC() {
  need(8);
  const std::size_t shift = m_bit & 7;
  const std::size_t at = m_bit >> 3;
  m_bit += 8;
  if (shift == 0) return m_data[at];
  // An unaligned byte straddles two stored ones: at shift 3 it takes the low five bits of the
  // first and the top three of the next. The check above guarantees that the next byte is within
  // the data.
  return static_cast<std::uint8_t>((m_data[at] << shift) | (m_data[at + 1] >> (8 - shift)));
}

std::uint16_t BitReader::readRS() {
  // The low byte is read in its own statement because the operands of | have no fixed order of
  // evaluation.
  const std::uint8_t lo = readRC();
  return static_cast<std::uint16_t>(lo | (readRC() << 8));
}

std::uint32_t BitReader::readRL() {
  const std::uint32_t lo = readRS();
  return lo | (static_cast<std::uint32_t>(readRS()) << 16);
}

// NaN and infinity become 0.0, so callers never receive them; the count and the position of the
// first one are kept instead of throwing.
double BitReader::finite(double v, std::size_t bit) noexcept {
  if (std::isfinite(v)) return v;
  addNonFinite(1, bit);
  return 0.0;
}

void BitReader::addNonFinite(unsigned count, std::size_t bit) noexcept {
  if (!count) return;
  if (!m_nonFinite) m_firstNonFinite = bit;
  m_nonFinite += count;
}

double BitReader::readRD() {
  // Taken before the read, so a non-finite value is reported where it begins.
  const std::size_t start = m_bit;
  std::uint8_t b[8];
  readBytes(b, 8);
  double v;
  // The bytes are copied in stream order, which is lowest first, so this needs a little-endian
  // host with IEEE doubles.
  std::memcpy(&v, b, 8);
  return finite(v, start);
}

// A two-bit code chooses the length: a full short, one unsigned byte, or no data at all for 0 and
// 256. Negative values therefore always use the full form.
std::int16_t BitReader::readBS() {
  switch (readBB()) {
    case 0:
      return static_cast<std::int16_t>(readRS());
    case 1:
      return readRC();
    case 2:
      return 0;
    default:
      return 256;
  }
}

std::int32_t BitReader::readBL() {
  switch (readBB()) {
    case 0:
      return static_cast<std::int32_t>(readRL());
    case 1:
      return readRC();
    default:
      return 0;  // 11 is not used; read as 0 like 10
  }
}

std::uint64_t BitReader::readBLL() {
  const unsigned length = readBits(3);
  std::uint64_t v = 0;
  // Lowest byte first; the three-bit length allows zero to seven bytes, and zero bytes mean the
  // value 0.
  for (unsigned i = 0; i < length; ++i) v |= static_cast<std::uint64_t>(readRC()) << (8 * i);
  return v;
}

double BitReader::readBD() {
  switch (readBB()) {
    case 0:
      return readRD();
    case 1:
      return 1.0;
    default:
      return 0.0;  // 11 is not used
  }
}

double BitReader::readDD(double defaultValue) {
  const std::size_t start = m_bit;
  const unsigned code = readBB();
  if (code == 0) return defaultValue;
  if (code == 3) return readRD();
  // Codes 1 and 2 patch the default's bytes: code 1 replaces the low four, code 2 the low six, and
  // the sign, exponent and top mantissa bits stay.
  std::uint8_t b[8];
  std::memcpy(b, &defaultValue, 8);
  if (code == 1) {
    readBytes(b, 4);
  } else {
    // Bytes 4 and 5 precede bytes 0 to 3 in the stream, so these two reads cannot be swapped.
    readBytes(b + 4, 2);
    readBytes(b, 4);
  }
  double v;
  std::memcpy(&v, b, 8);
  return finite(v, start);
}

Point2 BitReader::read2RD() {
  Point2 p;
  p.x = readRD();
  p.y = readRD();
  return p;
}

Point2 BitReader::read2BD() {
  Point2 p;
  p.x = readBD();
  p.y = readBD();
  return p;
}

Point3 BitReader::read3BD() {
  Point3 p;
  p.x = readBD();
  p.y = readBD();
  p.z = readBD();
  return p;
}

Point3 BitReader::read3DD(const Point3& d) {
  Point3 p;
  p.x = readDD(d.x);
  p.y = readDD(d.y);
  p.z = readDD(d.z);
  return p;
}

// Before AC1015 thickness is a plain bit double and the extrusion three of them.
double BitReader::readBT() {
  if (m_version < 1015) return readBD();
  return readB() ? 0.0 : readBD();
}

Point3 BitReader::readBE() {
  if (m_version < 1015) return read3BD();
  // A set flag stands for the Z axis, the usual extrusion, and nothing follows it.
  if (readB()) return Point3{0.0, 0.0, 1.0};
  return read3BD();
}

// Seven bits a byte, lowest group first, with the high bit set while more follow. The bytes AC 02
// give 0x2C + (2 << 7) = 300.
std::uint32_t BitReader::readMC() {
  std::uint32_t v = 0;
  for (unsigned shift = 0; shift < 35; shift += 7) {
    const std::uint8_t b = readRC();
    v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return v;
  }
  throw BitOverrun{m_bit};  // more than five bytes: no 32-bit value
}

std::int32_t BitReader::readSignedMC() {
  std::uint32_t v = 0;
  for (unsigned shift = 0; shift < 35; shift += 7) {
    const std::uint8_t b = readRC();
    if (!(b & 0x80)) {
      // The last byte gives up bit 0x40 for the sign and carries only six value bits. The bytes E4
      // 40 give 100 from the first, then nothing but the sign, so -100.
      v |= static_cast<std::uint32_t>(b & 0x3F) << shift;
      const std::int32_t s = static_cast<std::int32_t>(v);
      return (b & 0x40) ? -s : s;
    }
    v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
  }
  throw BitOverrun{m_bit};
}

std::uint32_t BitReader::readMS() {
  std::uint32_t v = 0;
  // Groups of fifteen bits in shorts, lowest first; the shifts 0, 15 and 30 allow three shorts
  // before the value is refused.
  for (unsigned shift = 0; shift < 32; shift += 15) {
    const std::uint16_t w = readRS();
    v |= static_cast<std::uint32_t>(w & 0x7FFF) << shift;
    if (!(w & 0x8000)) return v;
  }
  throw BitOverrun{m_bit};
}

HandleRef BitReader::readH() {
  HandleRef h;
  const std::uint8_t first = readRC();
  h.code = first >> 4;
  // The first byte holds the code in its high half and the byte count in its low half. More than
  // eight bytes would not fit the 64-bit value.
  const unsigned count = first & 0x0F;
  if (count > 8) throw BitOverrun{m_bit};
  // Handle bytes are stored highest first, unlike the other integers here.
  for (unsigned i = 0; i < count; ++i) h.value = (h.value << 8) | readRC();
  return h;
}

std::string BitReader::readTV() {
  if (m_strings) return utf8Of(m_strings->readTU());
  const std::uint16_t length = static_cast<std::uint16_t>(readBS());
  need(std::size_t(length) * 8);
  // The whole stored length is consumed even when the value is later cut at a NUL, so the cursor
  // lands on the next field.
  std::string s(length, '\0');
  readBytes(reinterpret_cast<std::uint8_t*>(s.data()), length);
  // Texts end with a NUL in some files; the value stops there.
  const std::size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  return s;
}

std::int16_t BitReader::readCMC() {
  std::int16_t index = readBS();
  if (m_version < 1018) return index;
  const std::uint32_t rgb = readBL();
  const unsigned names = readRC();
  // The names are dropped but must still be read, or the fields after them would be misplaced.
  if (names & 1) (void)readTV();  // colour name
  if (names & 2) (void)readTV();  // book name
  // The method in the RGB value's top byte decides when the index is not given.
  switch (rgb >> 24) {
    case 0xC0:
      return index ? index : 256;
    case 0xC3:
      return index ? index : static_cast<std::int16_t>(rgb & 0xFF);
    default:
      return index;
  }
}

BitReader::EntityColor BitReader::readENC() {
  EntityColor c;
  const std::uint16_t v = static_cast<std::uint16_t>(readBS());
  // One short holds the index in its low nine bits and flags in the top three; the RGB value comes
  // before the transparency when both flags are set.
  c.index = static_cast<std::int16_t>(v & 0x1FF);
  if (v & 0x8000) c.rgb = readBL();
  if (v & 0x2000) c.transparency = readBL();
  c.hasBookReference = (v & 0x4000) != 0;
  return c;
}

std::uint16_t BitReader::readOT() {
  if (m_version < 1024) return static_cast<std::uint16_t>(readBS());
  switch (readBB()) {
    case 0:
      return readRC();
    case 1:
      // Code 1 covers types 0x1F0 to 0x2EF in one byte: type 500 (0x1F4) is stored as 4.
      return static_cast<std::uint16_t>(readRC() + 0x1F0);
    default:
      return readRS();
  }
}

// Finds the string data from its end: the last bit tells whether there is any, the size in bits
// stands before it and the data before that. With the end at 1000, the flag is bit 999, the size
// starts at 983 and a size of 160 puts the data at 823. Without strings the result is endBit.
std::size_t BitReader::stringStreamStart(std::size_t endBit) const {
  // Read without moving: a copy positioned at the end looks backwards.
  BitReader r(*this);
  r.m_endBit = std::min(endBit, m_endBit);
  if (r.m_endBit < 1) throw BitOverrun{endBit};
  std::size_t at = r.m_endBit - 1;
  r.setBitPosition(at);
  if (!r.readB()) return endBit;
  if (at < 16) throw BitOverrun{at};
  at -= 16;
  r.setBitPosition(at);
  std::size_t size = r.readRS();
  // A set top bit means the size needs more than fifteen bits; the higher ones are in the short
  // just before this one.
  if (size & 0x8000) {
    if (at < 16) throw BitOverrun{at};
    at -= 16;
    r.setBitPosition(at);
    size = (size & 0x7FFF) | (std::size_t(r.readRS()) << 15);
  }
  // Refuses a size larger than what precedes it, which would wrap the subtraction below.
  if (size > at) throw BitOverrun{at};
  return at - size;
}

std::string utf8Of(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // Joins a surrogate pair and steps over its second half: D83D DE00 becomes U+1F600. A half
      // without its partner becomes U+FFFD below.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string utf16Of(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    std::uint32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    bool valid = n != 0 && i + n <= text.size();
    for (std::size_t k = 1; valid && k < n; ++k) {
      const auto t = static_cast<unsigned char>(text[i + k]);
      valid = (t >> 6) == 2;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      c = (c << 6) | (t & 0x3F);
    }
    if (!valid || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
      out += u'\uFFFD';
      // Only one byte is skipped after a bad sequence, so decoding resumes at the next possible
      // lead byte, and one broken sequence may yield several replacement characters.
      ++i;
      continue;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += n;
  }
  return out;
}

std::u16string BitReader::readTU() {
  // The length counts UTF-16 units, not bytes or characters.
  const std::uint16_t length = static_cast<std::uint16_t>(readBS());
  need(std::size_t(length) * 16);
  std::u16string s(length, u'\0');
  for (auto& c : s) c = readRS();
  const std::size_t nul = s.find(u'\0');
  if (nul != std::u16string::npos) s.resize(nul);
  return s;
}

void BitReader::readBytes(std::uint8_t* out, std::size_t count) {
  // Checked for the whole block first, so a failed read copies nothing and leaves the cursor in
  // place.
  need(count * 8);
  if (count == 0) return;  // `out` may be the data of an empty buffer (null)
  if ((m_bit & 7) == 0) {
    std::memcpy(out, m_data + (m_bit >> 3), count);
    m_bit += count * 8;
    return;
  }
  for (std::size_t i = 0; i < count; ++i) out[i] = readRC();
}

bool BitReader::readSentinel(const std::uint8_t (&sentinel)[16]) {
  // A short remainder or a mismatch returns false with the cursor unmoved, so the caller can try
  // something else at the same position.
  if (bitsLeft() < 128) return false;
  const std::size_t start = m_bit;
  std::uint8_t b[16];
  readBytes(b, 16);
  if (std::memcmp(b, sentinel, 16) == 0) return true;
  m_bit = start;
  return false;
}

// ---- writing ----

void BitWriter::writeBits(std::uint32_t value, unsigned count) {
  // As many bits at a time as the current byte has room for, most significant first.
  while (count > 0) {
    const unsigned used = static_cast<unsigned>(m_bit & 7);
    // A new byte is added only when the last one is full, so m_bytes always holds just the bytes
    // m_bit needs, with unused low bits zero.
    if (used == 0) m_bytes.push_back(0);
    const unsigned room = 8 - used;
    const unsigned take = count < room ? count : room;
    // Bits of the value above `count` are masked off. Writing the five bits 10110 with two bits of
    // room puts 10 in this byte and 110 at the top of the next.
    const std::uint32_t bits = (value >> (count - take)) & ((1u << take) - 1u);
    m_bytes.back() |= static_cast<std::uint8_t>(bits << (room - take));
    m_bit += take;
    count -= take;
  }
}

void BitWriter::writeB(bool v) { writeBits(v ? 1 : 0, 1); }
void BitWriter::writeBB(unsigned v) { writeBits(v & 3u, 2); }

void BitWriter::write3B(unsigned v) {
  // 0, 10, 110, 111: the value's bits up to and including its first zero.
  if (v == 0)
    writeBits(0, 1);
  else if (v == 2)
    writeBits(2, 2);
  else if (v == 6)
    writeBits(6, 3);
  else
    writeBits(7, 3);
}

void BitWriter::writeRC(std::uint8_t v) { writeBits(v, 8); }

void BitWriter::writeRS(std::uint16_t v) {
  writeRC(static_cast<std::uint8_t>(v & 0xFF));
  writeRC(static_cast<std::uint8_t>(v >> 8));
}

void BitWriter::writeRL(std::uint32_t v) {
  writeRS(static_cast<std::uint16_t>(v & 0xFFFF));
  writeRS(static_cast<std::uint16_t>(v >> 16));
}

void BitWriter::writeRD(double v) {
  std::uint8_t b[8];
  std::memcpy(b, &v, 8);
  writeBytes(b, 8);
}

// Picks the shortest form readBS understands; the one-byte form is read back unsigned, so
// negatives are written in full.
void BitWriter::writeBS(std::int16_t v) {
  if (v == 0) {
    writeBB(2);
  } else if (v == 256) {
    writeBB(3);
  } else if (v > 0 && v < 256) {
    writeBB(1);
    writeRC(static_cast<std::uint8_t>(v));
  } else {
    writeBB(0);
    writeRS(static_cast<std::uint16_t>(v));
  }
}

void BitWriter::writeBL(std::int32_t v) {
  if (v == 0) {
    writeBB(2);
  } else if (v > 0 && v < 256) {
    writeBB(1);
    writeRC(static_cast<std::uint8_t>(v));
  } else {
    writeBB(0);
    writeRL(static_cast<std::uint32_t>(v));
  }
}

void BitWriter::writeBLL(std::uint64_t v) {
  unsigned length = 0;
  while (length < 8 && (v >> (8 * length)) != 0) ++length;
  if (length > 7) length = 7;  // three bits hold at most seven bytes
  writeBits(length, 3);
  for (unsigned i = 0; i < length; ++i) writeRC(static_cast<std::uint8_t>(v >> (8 * i)));
}

namespace {
// Compares the stored bytes because == treats -0.0 and 0.0 as equal, and the short codes would
// then lose the sign of zero.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

void BitWriter::writeBD(double v) {
  if (sameBits(v, 1.0)) {
    writeBB(1);
  } else if (sameBits(v, 0.0)) {
    writeBB(2);
  } else {
    writeBB(0);
    writeRD(v);
  }
}

void BitWriter::writeDD(double v, double d) {
  std::uint8_t a[8], b[8];
  std::memcpy(a, &v, 8);
  std::memcpy(b, &d, 8);
  // Tests run from the shortest form to the longest: nothing, the low four bytes, the low six,
  // then all eight. They look at the high bytes, so a value close to its default is usually
  // shorter.
  if (std::memcmp(a, b, 8) == 0) {
    writeBB(0);
  } else if (std::memcmp(a + 4, b + 4, 4) == 0) {
    writeBB(1);
    writeBytes(a, 4);
  } else if (std::memcmp(a + 6, b + 6, 2) == 0) {
    writeBB(2);
    writeBytes(a + 4, 2);
    writeBytes(a, 4);
  } else {
    writeBB(3);
    writeRD(v);
  }
}

void BitWriter::write2RD(const Point2& p) {
  writeRD(p.x);
  writeRD(p.y);
}

void BitWriter::write2BD(const Point2& p) {
  writeBD(p.x);
  writeBD(p.y);
}

void BitWriter::write3BD(const Point3& p) {
  writeBD(p.x);
  writeBD(p.y);
  writeBD(p.z);
}

void BitWriter::write3DD(const Point3& p, const Point3& d) {
  writeDD(p.x, d.x);
  writeDD(p.y, d.y);
  writeDD(p.z, d.z);
}

void BitWriter::writeBT(double v) {
  if (sameBits(v, 0.0)) {
    writeB(true);
  } else {
    writeB(false);
    writeBD(v);
  }
}

void BitWriter::writeBE(const Point3& v) {
  if (sameBits(v.x, 0.0) && sameBits(v.y, 0.0) && sameBits(v.z, 1.0)) {
    writeB(true);
  } else {
    writeB(false);
    write3BD(v);
  }
}

void BitWriter::writeMC(std::uint32_t v) {
  // The inverse of readMC: 300 leaves as AC, then 02.
  while (v >= 0x80) {
    writeRC(static_cast<std::uint8_t>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  writeRC(static_cast<std::uint8_t>(v));
}

void BitWriter::writeSignedMC(std::int32_t v) {
  const bool negative = v < 0;
  // The magnitude is formed in unsigned arithmetic, since negating the smallest int would
  // overflow.
  std::uint32_t m = negative ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
  // The limit is 0x40, not 0x80, because the last byte keeps bit 0x40 for the sign; 64 therefore
  // needs two bytes, C0 00.
  while (m >= 0x40) {
    writeRC(static_cast<std::uint8_t>((m & 0x7F) | 0x80));
    m >>= 7;
  }
  writeRC(static_cast<std::uint8_t>(m | (negative ? 0x40 : 0)));
}

void BitWriter::writeMS(std::uint32_t v) {
  // For 0x12345 the first short is 0x2345 with the top bit set, 0xA345, and the second is 2.
  while (v >= 0x8000) {
    writeRS(static_cast<std::uint16_t>((v & 0x7FFF) | 0x8000));
    v >>= 15;
  }
  writeRS(static_cast<std::uint16_t>(v));
}

void BitWriter::writeH(unsigned code, std::uint64_t value) {
  // Counts only the significant bytes, so a zero handle is a single byte with count 0.
  unsigned count = 0;
  while (count < 8 && (value >> (8 * count)) != 0) ++count;
  writeRC(static_cast<std::uint8_t>((code << 4) | count));
  for (unsigned i = count; i-- > 0;) writeRC(static_cast<std::uint8_t>(value >> (8 * i)));
}

void BitWriter::writeTV(std::string_view text) {
  if (m_strings) {
    // The string stream holds UTF-16, so the text is converted and nothing is written to the main
    // stream.
    m_strings->writeTU(utf16Of(text));
    return;
  }
  writeBS(static_cast<std::int16_t>(text.size()));
  writeBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void BitWriter::writeTU(std::u16string_view text) {
  writeBS(static_cast<std::int16_t>(text.size()));
  for (char16_t c : text) writeRS(c);
}

void BitWriter::writeOT(std::uint16_t type) {
  if (m_version < 1024) {
    writeBS(static_cast<std::int16_t>(type));
  } else if (type < 0x100) {
    writeBB(0);
    // Types from 0x100 to 0x1EF, and from 0x2F0 up, fit neither one-byte form and take the full
    // short.
    writeRC(static_cast<std::uint8_t>(type));
  } else if (type >= 0x1F0 && type < 0x2F0) {
    writeBB(1);
    writeRC(static_cast<std::uint8_t>(type - 0x1F0));
  } else {
    writeBB(2);
    writeRS(type);
  }
}

// Writes what stringStreamStart looks for, which is found only if nothing follows the final flag
// bit.
void BitWriter::writeStringStream(const BitWriter& strings) {
  const std::size_t size = strings.bitPosition();
  if (size == 0) {
    writeB(false);
    return;
  }
  append(strings);
  if (size >= 0x8000) {
    // The high part goes first so that the short carrying the marker bit ends up next to the flag,
    // where the backward search meets it first. A size of 40000 bits is written as 1, then 0x9C40.
    writeRS(static_cast<std::uint16_t>(size >> 15));
    writeRS(static_cast<std::uint16_t>((size & 0x7FFF) | 0x8000));
  } else {
    writeRS(static_cast<std::uint16_t>(size));
  }
  writeB(true);
}

void BitWriter::append(const BitWriter& from) {
  const std::size_t bits = from.m_bit;
  const std::size_t whole = bits / 8;
  if (m_bit % 8 == 0) {
    writeBytes(from.m_bytes.data(), whole);
  } else {
    for (std::size_t i = 0; i < whole; ++i) writeRC(from.m_bytes[i]);
  }
  // The last partial byte is copied bit by bit, so its unused padding does not enter this stream.
  for (std::size_t i = whole * 8; i < bits; ++i) writeB((from.m_bytes[i / 8] >> (7 - i % 8)) & 1);
}

void BitWriter::writeBytes(const std::uint8_t* data, std::size_t count) {
  if ((m_bit & 7) == 0) {
    m_bytes.insert(m_bytes.end(), data, data + count);
    m_bit += count * 8;
    return;
  }
  for (std::size_t i = 0; i < count; ++i) writeRC(data[i]);
}

void BitWriter::writeSentinel(const std::uint8_t (&sentinel)[16]) { writeBytes(sentinel, 16); }

// ---- CRCs ----

namespace {

// The table of the 16-bit CRC: polynomial 0x8005, reflected (0xA001).
constexpr std::array<std::uint16_t, 256> makeCrc16Table() {
  std::array<std::uint16_t, 256> t{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned c = i;
    // Eight shift steps work out the effect of one byte value in advance; the CRC loops then need
    // a single lookup for each byte.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
    t[i] = static_cast<std::uint16_t>(c);
  }
  return t;
}
constexpr std::array<std::uint16_t, 256> kCrc16 = makeCrc16Table();

// Tables of a byte followed by 1 to 7 zero bytes, for eight bytes a step: row k holds the CRC change of a
// byte k places before the end of the step.
constexpr std::array<std::array<std::uint16_t, 256>, 8> makeCrc16Slices() {
  std::array<std::array<std::uint16_t, 256>, 8> t{};
  // Row 0 is the ordinary table; each later row passes the one before it through one more zero
  // byte.
  t[0] = makeCrc16Table();
  for (std::size_t k = 1; k < 8; ++k) {
    for (unsigned i = 0; i < 256; ++i)
      t[k][i] = static_cast<std::uint16_t>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
  }
  return t;
}
constexpr std::array<std::array<std::uint16_t, 256>, 8> kCrc16Slices = makeCrc16Slices();

constexpr std::array<std::uint32_t, 256> makeCrc32Table() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // The reflected polynomial of the common CRC-32.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr std::array<std::uint32_t, 256> kCrc32 = makeCrc32Table();

}  // namespace

// There is no final inversion, so data can be checked in pieces by passing one result as the next
// seed; empty data returns the seed.
std::uint16_t crc16(const std::uint8_t* data, std::size_t size, std::uint16_t seed) {
  const auto& t = kCrc16Slices;
  unsigned crc = seed;
  std::size_t i = 0;
  // Eight bytes a step: the CRC joins the first two, each byte then changes it by its place's table.
  for (; i + 8 <= size; i += 8) {
    const unsigned x = crc ^ (data[i] | (unsigned(data[i + 1]) << 8));
    // The row falls from 7 to 0 because the first byte still has seven bytes after it in this step
    // and the last has none.
    crc = t[7][x & 0xFF] ^ t[6][x >> 8] ^ t[5][data[i + 2]] ^ t[4][data[i + 3]] ^ t[3][data[i + 4]] ^
          t[2][data[i + 5]] ^ t[1][data[i + 6]] ^ t[0][data[i + 7]];
  }
  // Handles the up to seven bytes left over, one at a time.
  for (; i < size; ++i) crc = (crc >> 8) ^ kCrc16[(crc ^ data[i]) & 0xFF];
  return static_cast<std::uint16_t>(crc);
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t seed) {
  // The seed is inverted on entry and the result on exit, so a previous result can be passed as
  // the seed to continue, and seed 0 starts a standard CRC-32.
  std::uint32_t crc = ~seed;
  for (std::size_t i = 0; i < size; ++i) crc = (crc >> 8) ^ kCrc32[(crc ^ data[i]) & 0xFF];
  return ~crc;
}

}  // namespace kitdwg
