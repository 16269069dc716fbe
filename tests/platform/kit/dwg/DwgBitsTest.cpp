// The DWG bit streams: every value kind written and read back, the encodings the format fixes, the CRCs
// against their published check values, and reads past the end.
#include "kit/dwg/DwgBits_p.h"

#include "tests/platform/kit/KitTestConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace kitdwg;

namespace {

// Renders the written bits in stream order, most significant bit of each byte first: bit i sits in
// byte i / 8 at shift 7 - i % 8. It stops at bitPosition(), so the unused tail of the last byte
// never shows. After writeB(false) and writeBB(2) the result is "010".
std::string bitsOf(const BitWriter& w) {
  std::string s;
  for (std::size_t i = 0; i < w.bitPosition(); ++i) s += ((w.bytes()[i >> 3] >> (7 - (i & 7))) & 1) ? '1' : '0';
  return s;
}

// One value kind: `write` and `readAndCheck` must cover exactly the same bits, because the test
// compares the reader's position with the writer's afterwards. `bits` holds the value's own
// encoding, without the leading bit and the marker the loop puts around it.
struct Case {
  const char* name;
  std::function<void(BitWriter&)> write;
  std::function<void(BitReader&)> readAndCheck;
  const char* bits;  //!< the encoding the format fixes, or nullptr when only the round trip is checked
};

// Compares the stored bytes because == holds 0.0 and -0.0 equal, so a sign lost on the way through
// BD would pass unnoticed.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(DwgBitsTest, EveryValueKindRoundTripsWithTheFormatsEncoding) {
  // Pi is neither 1.0 nor 0.0, the values BD stores as the bare codes 01 and 10, so it has to
  // travel in full.
  const double pi = kittest::kPi;
  const Case cases[] = {
      {"B 1", [](BitWriter& w) { w.writeB(true); }, [](BitReader& r) { EXPECT_TRUE(r.readB()); }, "1"},
      {"BB 2", [](BitWriter& w) { w.writeBB(2); }, [](BitReader& r) { EXPECT_EQ(r.readBB(), 2u); }, "10"},
      {"3B 6", [](BitWriter& w) { w.write3B(6); }, [](BitReader& r) { EXPECT_EQ(r.read3B(), 6u); }, "110"},
      {"3B 0", [](BitWriter& w) { w.write3B(0); }, [](BitReader& r) { EXPECT_EQ(r.read3B(), 0u); }, "0"},
      {"RC", [](BitWriter& w) { w.writeRC(0xA5); }, [](BitReader& r) { EXPECT_EQ(r.readRC(), 0xA5); }, "10100101"},
      {"RS little-endian", [](BitWriter& w) { w.writeRS(0x1234); }, [](BitReader& r) { EXPECT_EQ(r.readRS(), 0x1234); },
       "0011010000010010"},
      {"RL", [](BitWriter& w) { w.writeRL(0xDEADBEEF); }, [](BitReader& r) { EXPECT_EQ(r.readRL(), 0xDEADBEEFu); },
       nullptr},
      {"RD", [&](BitWriter& w) { w.writeRD(pi); }, [&](BitReader& r) { EXPECT_TRUE(same(r.readRD(), pi)); }, nullptr},
      {"BS 0", [](BitWriter& w) { w.writeBS(0); }, [](BitReader& r) { EXPECT_EQ(r.readBS(), 0); }, "10"},
      {"BS 256", [](BitWriter& w) { w.writeBS(256); }, [](BitReader& r) { EXPECT_EQ(r.readBS(), 256); }, "11"},
      {"BS byte", [](BitWriter& w) { w.writeBS(7); }, [](BitReader& r) { EXPECT_EQ(r.readBS(), 7); }, "0100000111"},
      {"BS short", [](BitWriter& w) { w.writeBS(-2); }, [](BitReader& r) { EXPECT_EQ(r.readBS(), -2); },
       "001111111011111111"},
      {"BL 0", [](BitWriter& w) { w.writeBL(0); }, [](BitReader& r) { EXPECT_EQ(r.readBL(), 0); }, "10"},
      {"BL byte", [](BitWriter& w) { w.writeBL(255); }, [](BitReader& r) { EXPECT_EQ(r.readBL(), 255); }, "0111111111"},
      {"BL long", [](BitWriter& w) { w.writeBL(-70000); }, [](BitReader& r) { EXPECT_EQ(r.readBL(), -70000); },
       nullptr},
      {"BLL", [](BitWriter& w) { w.writeBLL(0x0102030405ull); },
       [](BitReader& r) { EXPECT_EQ(r.readBLL(), 0x0102030405ull); }, nullptr},
      {"BD 1", [](BitWriter& w) { w.writeBD(1.0); }, [](BitReader& r) { EXPECT_EQ(r.readBD(), 1.0); }, "01"},
      {"BD 0", [](BitWriter& w) { w.writeBD(0.0); }, [](BitReader& r) { EXPECT_EQ(r.readBD(), 0.0); }, "10"},
      {"BD -0 stays negative", [](BitWriter& w) { w.writeBD(-0.0); },
       [](BitReader& r) { EXPECT_TRUE(same(r.readBD(), -0.0)); }, nullptr},
      {"BD full", [&](BitWriter& w) { w.writeBD(pi); }, [&](BitReader& r) { EXPECT_TRUE(same(r.readBD(), pi)); },
       nullptr},
      {"DD default", [](BitWriter& w) { w.writeDD(2.5, 2.5); }, [](BitReader& r) { EXPECT_EQ(r.readDD(2.5), 2.5); },
       "00"},
      {"DD four bytes", [](BitWriter& w) { w.writeDD(1.0000000000000002, 1.0); },
       [](BitReader& r) { EXPECT_EQ(r.readDD(1.0), 1.0000000000000002); }, "0100000001000000000000000000000000"},
      {"DD six bytes", [](BitWriter& w) { w.writeDD(1.5, 1.25); }, [](BitReader& r) { EXPECT_EQ(r.readDD(1.25), 1.5); },
       nullptr},
      {"DD full", [](BitWriter& w) { w.writeDD(-1e300, 2.0); }, [](BitReader& r) { EXPECT_EQ(r.readDD(2.0), -1e300); },
       nullptr},
      {"2RD",
       [](BitWriter& w) {
         w.write2RD({1.5, -2.5});
       },
       [](BitReader& r) {
         const Point2 p = r.read2RD();
         EXPECT_EQ(p.x, 1.5);
         EXPECT_EQ(p.y, -2.5);
       },
       nullptr},
      {"2BD",
       [](BitWriter& w) {
         // Each coordinate is coded as its own BD: 0.0 gives 10 and 1.0 gives 01, together 1001.
         w.write2BD({0.0, 1.0});
       },
       [](BitReader& r) {
         const Point2 p = r.read2BD();
         EXPECT_EQ(p.x, 0.0);
         EXPECT_EQ(p.y, 1.0);
       },
       "1001"},
      {"3BD",
       [](BitWriter& w) {
         w.write3BD({1.0, 0.0, 7.25});
       },
       [](BitReader& r) {
         const Point3 p = r.read3BD();
         EXPECT_EQ(p.x, 1.0);
         EXPECT_EQ(p.z, 7.25);
       },
       nullptr},
      {"3DD",
       [](BitWriter& w) {
         // Only y differs from its default. The three defaults are distinct, so pairing a
         // coordinate with the wrong axis's default would show in the values read.
         w.write3DD({1.0, 5.0, 3.0}, {1.0, 2.0, 3.0});
       },
       [](BitReader& r) {
         // The defaults are not in the stream; the reader has to be given the same ones the writer
         // had.
         const Point3 p = r.read3DD({1.0, 2.0, 3.0});
         EXPECT_EQ(p.x, 1.0);
         EXPECT_EQ(p.y, 5.0);
         EXPECT_EQ(p.z, 3.0);
       },
       nullptr},
      {"BT zero", [](BitWriter& w) { w.writeBT(0.0); }, [](BitReader& r) { EXPECT_EQ(r.readBT(), 0.0); }, "1"},
      {"BT value", [](BitWriter& w) { w.writeBT(1.0); }, [](BitReader& r) { EXPECT_EQ(r.readBT(), 1.0); }, "001"},
      {"BE default",
       [](BitWriter& w) {
         w.writeBE({0, 0, 1});
       },
       [](BitReader& r) { EXPECT_EQ(r.readBE().z, 1.0); }, "1"},
      {"BE other",
       [](BitWriter& w) {
         // Differs from the default direction only in the sign of z, so a writer that chose the
         // one-bit form by x and y alone would read back as z = 1.
         w.writeBE({0, 0, -1});
       },
       [](BitReader& r) {
         const Point3 e = r.readBE();
         EXPECT_EQ(e.z, -1.0);
         EXPECT_EQ(e.x, 0.0);
       },
       nullptr},
      // The format's description: 4610 as modular char is 10000010 00100100.
      {"MC", [](BitWriter& w) { w.writeMC(4610); }, [](BitReader& r) { EXPECT_EQ(r.readMC(), 4610u); },
       "1000001000100100"},
      {"MC signed negative", [](BitWriter& w) { w.writeSignedMC(-112); },
       [](BitReader& r) { EXPECT_EQ(r.readSignedMC(), -112); }, nullptr},
      {"MC signed large", [](BitWriter& w) { w.writeSignedMC(1000000); },
       [](BitReader& r) { EXPECT_EQ(r.readSignedMC(), 1000000); }, nullptr},
      // 4650033 as modular short: 0x31 0xF4 0x8D 0x00.
      {"MS", [](BitWriter& w) { w.writeMS(4650033); }, [](BitReader& r) { EXPECT_EQ(r.readMS(), 4650033u); },
       "00110001111101001000110100000000"},
      {"H", [](BitWriter& w) { w.writeH(5, 0x1A2B); },
       [](BitReader& r) {
         // The expected bits split into code 0101, byte count 0010, then 0x1A and 0x2B, high byte
         // first, unlike the little-endian RS. The null handle below has a count of 0 and no value
         // bytes.
         const HandleRef h = r.readH();
         EXPECT_EQ(h.code, 5u);
         EXPECT_EQ(h.value, 0x1A2Bu);
       },
       "010100100001101000101011"},
      {"H null", [](BitWriter& w) { w.writeH(4, 0); }, [](BitReader& r) { EXPECT_EQ(r.readH().value, 0u); },
       "01000000"},
      {"TV", [](BitWriter& w) { w.writeTV("AB"); }, [](BitReader& r) { EXPECT_EQ(r.readTV(), "AB"); },
       "01000000100100000101000010"},
      {"TU", [](BitWriter& w) { w.writeTU(u"\u4e2d"); }, [](BitReader& r) { EXPECT_EQ(r.readTU(), u"\u4e2d"); },
       nullptr},
      {"CMC", [](BitWriter& w) { w.writeCMC(256); }, [](BitReader& r) { EXPECT_EQ(r.readCMC(), 256); }, "11"},
      {"OT", [](BitWriter& w) { w.writeOT(0x1F3); }, [](BitReader& r) { EXPECT_EQ(r.readOT(), 0x1F3); }, nullptr},
      {"sentinel", [](BitWriter& w) { w.writeSentinel(kHeaderStart); },
       [](BitReader& r) { EXPECT_TRUE(r.readSentinel(kHeaderStart)); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each value after one bit, so that byte values straddle bytes, and followed by a marker.
    BitWriter w;
    w.writeB(false);
    c.write(w);
    // Taken before the marker is written: it bounds the slice compared with `bits` and is where
    // the reader must stand after the value.
    const std::size_t end = w.bitPosition();
    w.writeRC(0x5A);
    // Drops the leading bit and the marker. For "B 1" end is 2, so substr(1, 1) leaves just "1".
    if (c.bits) {
      EXPECT_EQ(bitsOf(w).substr(1, end - 1), c.bits);
    }
    BitReader r(w.bytes().data(), w.bytes().size());
    EXPECT_FALSE(r.readB());
    c.readAndCheck(r);
    // A decoder can return the right value and still consume too many or too few bits, which would
    // garble whatever follows; the position and the marker catch that.
    EXPECT_EQ(r.bitPosition(), end);
    EXPECT_EQ(r.readRC(), 0x5A);
  }
}

TEST(DwgBitsTest, RelativeHandleCodesCountFromTheHolder) {
  // Codes 2 and 5 give the value itself and ignore the holder. 6 and 8 mean the holder plus or
  // minus one (0x99 gives 0x9A and 0x98), while 0xA and 0xC add or subtract the value (0x99 + 5 =
  // 0x9E, 0x99 - 5 = 0x94).
  struct Row {
    unsigned code;
    std::uint64_t value, holder, expected;
  } rows[] = {{2, 0x30, 0x99, 0x30}, {5, 0x1F, 0x99, 0x1F}, {6, 0, 0x99, 0x9A},
              {8, 0, 0x99, 0x98},    {0xA, 5, 0x99, 0x9E},  {0xC, 5, 0x99, 0x94}};
  for (const Row& row : rows) {
    HandleRef h{row.code, row.value};
    EXPECT_EQ(h.absolute(row.holder), row.expected) << row.code;
  }
}

TEST(DwgBitsTest, CrcsMatchTheirPublishedCheckValues) {
  // The length 9 passed below leaves out the terminating zero, which would change both sums.
  const char* text = "123456789";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
  // CRC-16/ARC (the table of the format's 16-bit CRC, seed 0) and CRC-32 (ISO-HDLC) of "123456789".
  EXPECT_EQ(crc16(bytes, 9, 0), 0xBB3D);
  EXPECT_EQ(crc32(bytes, 9), 0xCBF43926u);
  // Continuing from a seed equals one run over the whole.
  EXPECT_EQ(crc16(bytes + 4, 5, crc16(bytes, 4, 0xC0C1)), crc16(bytes, 9, 0xC0C1));
  // The seed is the first call's result exactly as returned, so callers can chain pieces without
  // adjusting it in between.
  EXPECT_EQ(crc32(bytes + 4, 5, crc32(bytes, 4)), crc32(bytes, 9));
}

// The 16-bit CRC, which takes eight bytes a step, against the polynomial's definition taken bit by bit:
// random data of every length up to 40 (every split of steps and remaining bytes), with several seeds.
TEST(DwgBitsTest, Crc16OfEveryLengthMatchesTheBitwiseDefinition) {
  // The reference: each byte goes into the low end, then eight shifts to the right, folding in
  // 0xA001 whenever a 1 drops out. The single byte 0x01 with seed 0 passes through 0xA001 and
  // 0xF001 and ends at 0xC0C1.
  auto bitwise = [](const std::uint8_t* data, std::size_t size, std::uint16_t seed) {
    unsigned crc = seed;
    for (std::size_t i = 0; i < size; ++i) {
      crc ^= data[i];
      for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
    }
    return static_cast<std::uint16_t>(crc);
  };
  // A fixed start gives the same bytes on every run, so a failure can be repeated. The unsigned
  // arithmetic wraps by definition.
  std::uint32_t state = 12345;
  std::vector<std::uint8_t> data(40);
  for (std::uint8_t& b : data) {
    state = state * 1103515245u + 12345u;
    // Takes bits 16 to 23, as the lowest bits of such a generator repeat after very few steps.
    b = static_cast<std::uint8_t>(state >> 16);
  }
  for (std::uint16_t seed : {0x0000, 0xC0C1, 0xFFFF, 0x1234}) {
    // Starts at 0, where the result must be the seed unchanged, and includes the full 40 bytes.
    for (std::size_t size = 0; size <= data.size(); ++size) {
      EXPECT_EQ(crc16(data.data(), size, seed), bitwise(data.data(), size, seed)) << size << " " << seed;
    }
  }
}

TEST(DwgBitsTest, ReadsPastTheEndThrowWhereTheMissingBytesStart) {
  const std::uint8_t data[] = {0x00, 0x07};  // BB 00 then a short whose high byte is missing
  // The two code bits and the low byte take bits 0 to 9. The high byte would start at bit 10,
  // where only six bits are left, so the overrun must report 10, neither the start of the value
  // nor the end of the data.
  BitReader r(data, sizeof data);
  try {
    (void)r.readBS();
    // FAIL() returns from the test, so the checks further down do not run if no overrun is thrown.
    FAIL() << "no overrun";
  } catch (const BitOverrun& o) {
    EXPECT_EQ(o.bit, 10u);
  }
  // A text longer than its stream is refused before anything is allocated for it.
  BitWriter w;
  // A TV opens with its length as a BS, so this stream is a length of 30000 with no characters
  // behind it: 18 bits in all.
  w.writeBS(30000);
  BitReader t(w.bytes().data(), w.bytes().size());
  EXPECT_THROW((void)t.readTV(), BitOverrun);
  // A handle claiming more than eight bytes, a modular char without end.
  const std::uint8_t badHandle[] = {0x59, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // 0x59 is code 5 with a count of 9, and nine bytes do follow, so it is the count that gets
  // refused and not a lack of data.
  BitReader h(badHandle, sizeof badHandle);
  EXPECT_THROW((void)h.readH(), BitOverrun);
  // The high bit of each byte announces another one, as in 4610, stored as 0x82 0x24: 0x82 carries
  // the low seven bits and the flag, 0x24 the rest. Here no byte clears it.
  const std::uint8_t endless[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  BitReader m(endless, sizeof endless);
  EXPECT_THROW((void)m.readMC(), BitOverrun);
  // An end set inside the data stops reads there.
  const std::uint8_t four[] = {1, 2, 3, 4};
  BitReader e(four, sizeof four);
  // The end is counted in bits: 16 leaves the first two bytes readable. The short fits exactly up
  // to it, and the next byte is refused although 3 and 4 are still in the array.
  e.setEndBit(16);
  EXPECT_EQ(e.readRS(), 0x0201);
  EXPECT_THROW((void)e.readRC(), BitOverrun);
}
