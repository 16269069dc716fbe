// The portable half of the outline fonts: the chains opened per request and the glyphs decoded from
// them, kept for the process, and the layout of a line of text over them.
#include "fonts/KvOutlineFonts.h"

#include "fonts/KvOutlineSource_p.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace {

//! Advance of a character no face holds, in ems, when the first face has no glyph for it either.
constexpr double kMissingAdvance = 0.5;

//! Control characters draw as characters no face holds, whatever a face offers for them.
bool IsControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

using FaceKey = std::tuple<std::u16string, bool, bool, int, int>;

struct Chain {
  std::unique_ptr<KvOutlineSource> source;
  //! Decoded glyphs; a character no face holds is kept with `found` false.
  struct Entry {
    bool found = false;
    KvOutlineGlyph glyph;
  };
  std::unordered_map<char32_t, Entry> glyphs;
  double capHeight = -1.0;
  bool missingRead = false;
  Entry missing;

  const Entry& At(char32_t ch) {
    auto it = glyphs.find(ch);
    if (it == glyphs.end()) {
      Entry entry;
      entry.found = !IsControl(ch) && source->Glyph(ch, entry.glyph);
      it = glyphs.emplace(ch, std::move(entry)).first;
    }
    return it->second.found ? it->second : Missing();
  }
  //! What a character no face holds draws: the first face's box, else nothing.
  const Entry& Missing() {
    if (!missingRead) {
      missingRead = true;
      missing.found = source->MissingGlyph(missing.glyph);
    }
    return missing;
  }
};

std::map<FaceKey, Chain>& Chains() {
  static std::map<FaceKey, Chain> chains;
  return chains;
}

//! The request's chain, opened on first use; null when the platform has no face for it (remembered).
Chain* ChainFor(const KvOutlineFaceAsk& face) {
  const FaceKey key(face.family, face.bold, face.italic, face.charset, face.pitchFamily);
  auto& chains = Chains();
  auto it = chains.find(key);
  if (it == chains.end()) {
    Chain chain;
    chain.source = KvOpenOutlineSource(face);
    it = chains.emplace(key, std::move(chain)).first;
  }
  return it->second.source ? &it->second : nullptr;
}

//! The character at text[i] (a surrogate pair as one), i moved past it.
char32_t NextChar(const char16_t* text, size_t n, size_t& i) {
  const char32_t c = text[i++];
  if (c >= 0xD800 && c < 0xDC00 && i < n && text[i] >= 0xDC00 && text[i] < 0xE000) {
    const char32_t low = text[i++];
    return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
  }
  return c;
}

}  // namespace

namespace KvOutlineFonts {

bool Layout(const KvOutlineFaceAsk& face, const char16_t* text, size_t n, bool withContours, KvOutlineRun& out) {
  out = KvOutlineRun();
  Chain* chain = ChainFor(face);
  if (!chain) {
    return false;
  }
  double pen = 0.0;
  for (size_t i = 0; i < n;) {
    const Chain::Entry& entry = chain->At(NextChar(text, n, i));
    if (!entry.found) {
      pen += kMissingAdvance;
      continue;
    }
    if (withContours) {
      for (const KvOutlineContour& contour : entry.glyph.contours) {
        out.contours.push_back(contour);
        for (KvOutlinePoint& p : out.contours.back()) {
          p.x += pen;
        }
      }
    }
    pen += entry.glyph.advance;
  }
  out.advance = pen;
  return true;
}

double CapHeight(const KvOutlineFaceAsk& face) {
  Chain* chain = ChainFor(face);
  if (!chain) {
    return 0.0;
  }
  if (chain->capHeight < 0.0) {
    double top = 0.0;
    const Chain::Entry& x = chain->At(U'X');
    for (const KvOutlineContour& contour : x.glyph.contours) {
      for (const KvOutlinePoint& p : contour) {
        top = std::max(top, p.y);
      }
    }
    chain->capHeight = top;
  }
  return chain->capHeight;
}

void Clear() { Chains().clear(); }

}  // namespace KvOutlineFonts
