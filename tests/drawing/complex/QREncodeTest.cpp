// The QR encoder: symbols of known texts decode back through an independent reader (zbar, in the
// native build), the chosen version follows the data's modes and capacity, and the function patterns
// and format information of every symbol are sound.
#include "drawing/complex/KvQREncode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <memory>
#include <string>
#include <vector>

#ifdef KV_HAVE_ZBAR
#  include <zbar.h>
#endif

namespace {

// The matrix is stored column by column with a fixed stride of kQRMaxModules, whatever the
// symbol's own size: x picks the column, y the row.
bool dark(const KvQREncodeState& s, int x, int y) { return s.matrix[x * kQRMaxModules + y] != 0; }

// The state comes back even when encoding fails, so a test that expects failure must look at
// `result`, not at the pointer.
std::unique_ptr<KvQREncodeState> encode(const std::string& text, int* result = nullptr) {
  auto state = std::make_unique<KvQREncodeState>();
  const int ok =
      QREncodeImp(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), state.get());
  if (result) {
    *result = ok;
  }
  return state;
}

//! The 15 format bits read from the copy around the top-left finder, unmasked with 0x5412.
int formatBits(const KvQREncodeState& s) {
  int bits = 0;
  auto put = [&bits](int i, bool b) { bits |= (b ? 1 : 0) << i; };
  // Bits 0 to 5 run down column 8 from row 0. Row 6 belongs to the timing pattern, so bit 6 sits
  // at row 7.
  for (int i = 0; i <= 5; ++i) put(i, dark(s, 8, i));
  put(6, dark(s, 8, 7));
  put(7, dark(s, 8, 8));
  put(8, dark(s, 7, 8));
  for (int i = 9; i < 15; ++i) put(i, dark(s, 14 - i, 8));
  return bits ^ 0x5412;
}

//! The remainder of the format word by the BCH generator: 0 for a valid code word.
int bchRemainder(int word) {
  // Long division over GF(2): each set bit from 14 down to 10 is cleared by the degree 10
  // generator shifted under it, which leaves ten remainder bits. The word 0x537 itself clears at i
  // = 10 and gives 0.
  for (int i = 14; i >= 10; --i) {
    if (word & (1 << i)) {
      word ^= 0x537 << (i - 10);
    }
  }
  return word;
}

//! Finder, timing, dark module and both format copies; level L and the reported mask.
void expectSoundStructure(const KvQREncodeState& s) {
  const int n = s.moduleCount;
  // Version 1 gives 21 modules, version 40 gives 177. A failed ASSERT leaves only this helper; the
  // calling test goes on.
  ASSERT_EQ(n, 4 * s.version + 17);
  for (const auto& corner : {std::pair{0, 0}, std::pair{n - 7, 0}, std::pair{0, n - 7}}) {
    for (int dx = 0; dx < 7; ++dx) {
      for (int dy = 0; dy < 7; ++dy) {
        // Rings around the finder's centre: 3 is the dark border, 2 the light ring, 1 and 0 the
        // dark 3 by 3 core.
        const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
        EXPECT_EQ(dark(s, corner.first + dx, corner.second + dy), ring != 2) << dx << "," << dy;
      }
    }
  }
  // Indexes 8 to n - 9 lie between the finders' light separators. From version 7 on, alignment
  // patterns sit on these lines too, but their centres have even coordinates, so the alternation
  // still holds.
  for (int i = 8; i < n - 8; ++i) {
    EXPECT_EQ(dark(s, 6, i), i % 2 == 0);
    EXPECT_EQ(dark(s, i, 6), i % 2 == 0);
  }
  EXPECT_TRUE(dark(s, 8, n - 8));
  const int word = formatBits(s);
  EXPECT_EQ(bchRemainder(word), 0);
  EXPECT_EQ(word >> 13, 1) << "level L";
  EXPECT_EQ((word >> 10) & 7, s.mask);
  int second = 0;
  for (int i = 0; i < 8; ++i) second |= (dark(s, n - 1 - i, 8) ? 1 : 0) << i;
  // Bits 8 to 14 start at row n - 7, because row n - 8 of this column is the fixed dark module.
  for (int i = 8; i < 15; ++i) second |= (dark(s, 8, n - 15 + i) ? 1 : 0) << i;
  EXPECT_EQ(second ^ 0x5412, word);
  // Nothing outside the symbol is dark.
  for (int x = 0; x < kQRMaxModules; ++x) {
    for (int y = n; y < kQRMaxModules; ++y) {
      ASSERT_FALSE(dark(s, x, y) || dark(s, y, x));
    }
  }
}

#ifdef KV_HAVE_ZBAR
//! The text an independent reader finds in the symbol (rendered 4 pixels a module with a quiet zone).
std::string decode(const KvQREncodeState& s) {
  constexpr int kScale = 4, kQuiet = 4;
  const int side = (s.moduleCount + 2 * kQuiet) * kScale;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(side * side), 255);
  for (int x = 0; x < s.moduleCount; ++x) {
    for (int y = 0; y < s.moduleCount; ++y) {
      if (!dark(s, x, y)) continue;
      for (int py = 0; py < kScale; ++py) {
        for (int px = 0; px < kScale; ++px) {
          pixels[static_cast<std::size_t>(((y + kQuiet) * kScale + py) * side + (x + kQuiet) * kScale + px)] = 0;
        }
      }
    }
  }
  zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
  // The order matters: ZBAR_NONE applies to every symbology, so switching all off after enabling
  // QR codes would disable them again.
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::zbar_image_t* image = zbar::zbar_image_create();
  zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image, static_cast<unsigned>(side), static_cast<unsigned>(side));
  // With no cleanup handler the image only borrows the pixels; the vector keeps ownership and must
  // outlive the image.
  zbar::zbar_image_set_data(image, pixels.data(), pixels.size(), nullptr);
  std::string text = "<nothing decoded>";
  if (zbar::zbar_scan_image(scanner, image) > 0) {
    const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image);
    // Copied with its length before the image is destroyed, since the symbol's data goes with it.
    text.assign(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol));
  }
  zbar::zbar_image_destroy(image);
  zbar::zbar_image_scanner_destroy(scanner);
  return text;
}
#endif

struct Case {
  const char* name;
  std::string bytes;
  // 0 leaves the version unchecked.
  int version;
  //! What a reader gives back (the bytes themselves when empty).
  std::string decoded;
};

// Version 1 at level L holds 152 data bits. 41 digits take 4 mode bits, 10 count bits and 137
// digit bits, 151 in all; a 42nd digit makes 154. 25 capitals take 4 + 9 + 138 = 151, but as bytes
// 25 letters need 4 + 8 + 200 = 212.
std::vector<Case> cases() {
  return {
      {"eleven alphanumerics", "HELLO WORLD", 1, ""},
      {"41 digits fill version 1", std::string(41, '7'), 1, ""},
      {"42 digits need version 2", std::string(42, '7'), 2, ""},
      {"25 capitals fit version 1", std::string(25, 'Q'), 1, ""},
      {"25 small letters are bytes", std::string(25, 'q'), 2, ""},
      {"mixed modes", "Tarvo 2026-12-17: 31415926535897932384 ABC/DEF https://x.example/?q=1", 0, ""},
      {"UTF-8 Chinese stays bytes", "\xe4\xb8\xad\xe6\x96\x87\xe6\xb5\x8b\xe8\xaf\x95", 1, ""},
      {"Shift JIS pairs are Kanji", "\x93\xfa\x96\x7b\x8c\xea", 1, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"},
      {"version 7 with version information", std::string(200, 'z'), 0, ""},
      {"a long text", std::string(1200, 'k') + "0123456789", 0, ""},
  };
}

TEST(QREncodeTest, KnownTextsDecodeBackAndUseTheExpectedVersion) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    int ok = 0;
    const auto state = encode(c.bytes, &ok);
    ASSERT_EQ(ok, 1);
    if (c.version) {
      EXPECT_EQ(state->version, c.version);
    }
    expectSoundStructure(*state);
#ifdef KV_HAVE_ZBAR
    EXPECT_EQ(decode(*state), c.decoded.empty() ? c.bytes : c.decoded);
#endif
  }
}

TEST(QREncodeTest, VersionInformationIsAValidGolayWord) {
  const auto state = encode(std::string(200, 'z'));
  // Symbols below version 7 carry no version blocks, so the reads below would pick up ordinary
  // modules.
  ASSERT_GE(state->version, 7);
  const int n = state->moduleCount;
  long bits = 0;
  for (int i = 0; i < 18; ++i) {
    // The block is three columns wide and six rows high, left of the top-right finder; its
    // transposed copy lies above the bottom-left one.
    const bool a = dark(*state, n - 11 + i % 3, i / 3);
    EXPECT_EQ(a, dark(*state, i / 3, n - 11 + i % 3));
    bits |= static_cast<long>(a) << i;
  }
  EXPECT_EQ(bits >> 12, state->version);
  long rem = bits;
  // The upper six bits are the version and the lower twelve its check bits, so dividing by the
  // degree 12 generator must leave nothing.
  for (int i = 17; i >= 12; --i) {
    if (rem & (1L << i)) rem ^= 0x1F25L << (i - 12);
  }
  EXPECT_EQ(rem, 0);
}

TEST(QREncodeTest, EmptyAndOversizedInputsFail) {
  int ok = 1;
  encode("", &ok);
  EXPECT_EQ(ok, 0);
  KvQREncodeState state;
  // The literal has a zero after "ABC", so a count of 0 encodes three characters. The empty string
  // above fails because nothing precedes its zero.
  EXPECT_EQ(QREncodeImp(0, reinterpret_cast<const unsigned char*>("ABC\0DEF"), &state), 1) << "count 0: up to the zero";
  EXPECT_EQ(state.version, 1);
  EXPECT_EQ(QREncodeImp(5, nullptr, &state), 0);

  // Version 40 at level L holds 2953 bytes.
  const auto full = encode(std::string(2953, 'b'), &ok);
  // Version 40 at level L has 23648 data bits: 2953 bytes take 4 + 16 + 23624 = 23644, one more
  // byte makes 23652. 7089 digits take 4 + 14 + 23630 and fill it exactly.
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(full->version, 40);
  encode(std::string(2954, 'b'), &ok);
  EXPECT_EQ(ok, 0);
  encode(std::string(7089, '5'), &ok);
  EXPECT_EQ(ok, 1);
  encode(std::string(7090, '5'), &ok);
  EXPECT_EQ(ok, 0);
}

TEST(QREncodeTest, TheHostWrapperHandsOutACopyOfTheMatrix) {
  struct WrapperCase {
    const char* name;
    CString text;
    bool asIs;
    std::string bytes;  //!< what the encoder must have been given
  };
  const WrapperCase wrapperCases[] = {
      {"capitals", u"HELLO WORLD", false, "HELLO WORLD"},
      {"Chinese as UTF-8", u"\u4e2d\u6587 ok", false, "\xe4\xb8\xad\xe6\x96\x87 ok"},
      {"bytes as they are", u"abc 123", true, "abc 123"},
      {"code-page bytes", u"\u00e9t\u00e9", true, std::string(CString(u"\u00e9t\u00e9").ToAnsi().GetString())},
  };
  for (const WrapperCase& c : wrapperCases) {
    SCOPED_TRACE(c.name);
    unsigned char* buffer = nullptr;
    int width = -1, side = -1;
    ASSERT_TRUE(Kv::QREncode(c.text, c.asIs, buffer, width, side));
    ASSERT_NE(buffer, nullptr);
    // `side` is the stride of the buffer, `width` the modules in use.
    EXPECT_EQ(side, kQRMaxModules);
    const auto expected = encode(c.bytes);
    EXPECT_EQ(width, expected->moduleCount);
    EXPECT_EQ(std::memcmp(buffer, expected->matrix, sizeof expected->matrix), 0);
#ifdef KV_HAVE_ZBAR
    // Only the two fields that decode() reads are filled in.
    auto copy = std::make_unique<KvQREncodeState>();
    std::memcpy(copy->matrix, buffer, sizeof copy->matrix);
    copy->moduleCount = width;
    if (!c.asIs) {
      EXPECT_EQ(decode(*copy), c.bytes);
    }
#endif
    // The buffer belongs to the caller and is released with free, not delete.
    std::free(buffer);
  }
  for (const CString& bad : {CString(), CString(u'k', 3000)}) {
    // Starting from a non-null pointer shows that a failed call resets `buffer` itself; there is
    // then nothing to free.
    unsigned char marker = 0;
    unsigned char* buffer = &marker;
    int width = -1, side = -1;
    EXPECT_FALSE(Kv::QREncode(bad, false, buffer, width, side));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(side, kQRMaxModules);
  }
}

}  // namespace
