// The Reed-Solomon code words of AC1021 containers: 255 bytes each, data first, parity last, stored
// interleaved (byte j of word i at j x words + i). Byte j is the coefficient of x^j; a word is intact when
// it vanishes at a^1 ... a^parity. The file header and the system pages use 16 parity bytes over the
// field of x^8+x^6+x^5+x^3+1, data pages 4 over the field of x^8+x^4+x^3+x^2+1. Words are only checked,
// not corrected: a damaged page is refused (recovery keeps what its whole words hold).
#include "kit/dwg/DwgContainer_p.h"

#include <array>

namespace kitdwg {

namespace {

struct GaloisField {
  std::array<std::uint8_t, 512> exp{};
  std::array<std::uint8_t, 256> log{};
};

GaloisField makeField(unsigned primitive) {
  GaloisField f;
  unsigned x = 1;
  for (unsigned i = 0; i < 255; ++i) {
    f.exp[i] = static_cast<std::uint8_t>(x);
    f.log[x] = static_cast<std::uint8_t>(i);
    x <<= 1;
    if (x & 0x100) x ^= primitive;
  }
  for (unsigned i = 255; i < f.exp.size(); ++i) f.exp[i] = f.exp[i - 255];
  return f;
}

struct CodeInfo {
  const GaloisField& field;
  unsigned dataBytes, parity;
};

CodeInfo codeInfo(RsCode code) {
  static const GaloisField kSystemField = makeField(0x169);
  static const GaloisField kDataField = makeField(0x11D);
  return code == RsCode::kSystem ? CodeInfo{kSystemField, 239, 16} : CodeInfo{kDataField, 251, 4};
}

//! Whether the word (255 bytes, `stride` apart) vanishes at a^1 ... a^parity.
bool wordIntact(const GaloisField& f, const std::uint8_t* word, std::size_t stride, unsigned parity) {
  for (unsigned k = 1; k <= parity; ++k) {
    unsigned r = 0;
    for (std::size_t j = 255; j-- > 0;) r = (r ? f.exp[f.log[r] + k] : 0) ^ word[j * stride];
    if (r) return false;
  }
  return true;
}

}  // namespace

std::size_t rsDataBytes(RsCode code) { return codeInfo(code).dataBytes; }

bool rsWordChecks(const std::uint8_t* src, std::size_t words, RsCode code, std::size_t word) {
  const CodeInfo info = codeInfo(code);
  return wordIntact(info.field, src + word, words, info.parity);
}

bool rsDeinterleave(const std::uint8_t* src, std::size_t words, RsCode code, std::size_t size,
                    std::vector<std::uint8_t>& out, std::vector<bool>* intactWords) {
  const CodeInfo info = codeInfo(code);
  out.resize(std::min(size, words * info.dataBytes));
  if (intactWords) intactWords->assign(words, true);
  bool intact = true;
  std::size_t at = 0;
  for (std::size_t w = 0; w < words; ++w) {
    if ((intact || intactWords) && !wordIntact(info.field, src + w, words, info.parity)) {
      intact = false;
      if (intactWords) (*intactWords)[w] = false;
    }
    const std::size_t take = std::min<std::size_t>(out.size() - at, info.dataBytes);
    for (std::size_t j = 0; j < take; ++j) out[at + j] = src[w + j * words];
    at += take;
  }
  return intact;
}

}  // namespace kitdwg
