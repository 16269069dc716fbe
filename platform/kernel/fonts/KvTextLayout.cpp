// Text layout over the loaded shape fonts: characters of the text font and double-byte characters
// of the big font, each at the pen position the previous one left, scaled so that the font's height
// above the baseline is the text height.
#include "kernel/fonts/KvShxFilesManageImp_p.h"

#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxcodepage.h"

#include <algorithm>

namespace {

//! Advance of a character no font holds, in text heights: half a cell, a whole one when double-byte.
constexpr double kMissingSingle = 0.5;
constexpr double kMissingDouble = 1.0;

}  // namespace

// The default text font stands in when the asked one is not available; false means neither is. The
// big font's id is only noted here and looked up by BigFont, so text without double-byte
// characters never asks for it.
bool KvShxFilesManageImp::Resolve(long fontId, long bigId, Fonts& fonts) {
  fonts.text = Font(fontId);
  if (!fonts.text) {
    fonts.text = Font(DefaultTextId());
  }
  fonts.bigId = bigId;
  return fonts.text != nullptr;
}

// The flag is set before the lookup, so a big font that cannot be had is tried once per layout and
// not once per character. The result can still be null after the default has been tried.
KvShxLoadedFont* KvShxFilesManageImp::BigFont(Fonts& fonts) {
  if (!fonts.bigTried) {
    fonts.bigTried = true;
    fonts.big = Font(fonts.bigId);
    if (!fonts.big) {
      fonts.big = Font(DefaultBigId());
    }
  }
  return fonts.big;
}

// Runs after the last Place call, since it reads out.chars and out.anyBig. The ratios are depth
// below the baseline over height above it: 0.25 at height 10 puts inkBottom at -2.5, while bottom
// stays on the baseline unless a big-font glyph was laid.
void KvShxFilesManageImp::Finish(double height, bool vertical, double bigBelowRatio, double textBelowRatio,
                                 KvTextLayout& out) {
  out.top = height;
  out.bottom = out.anyBig ? -bigBelowRatio * height : 0.0;
  out.inkBottom = std::min(out.bottom, -textBelowRatio * height);
  if (vertical) {
    // Characters stand one text height apart downwards; the box spans from the first one's top to the
    // last one's foot.
    const double lowest = out.chars.empty() ? 0.0 : out.chars.back().y;
    // Three characters of height 10 without spacing stand at y 0, -10 and -20, so bottom drops by
    // 20 and the box, with top at 10, is 30 tall.
    out.bottom += lowest;
    out.inkBottom += lowest;
  }
}

namespace {

//! Places one character: horizontally after the previous one, vertically one cell below it.
void Place(KvTextLayout& out, const KvShxGlyph* glyph, double scale, double advance, double height, double wf,
           double spacing, bool vertical, double& penX, double& penY, double& widest) {
  KvLaidChar laid;
  // A null glyph keeps its cell: the stroking code passes over it, yet the pen still moves on. The
  // layout only points at the glyph and does not own it.
  laid.glyph = glyph && glyph->found ? glyph : nullptr;
  laid.sx = scale * wf;
  laid.sy = scale;
  if (vertical) {
    laid.x = 0.0;
    laid.y = penY;
    penY -= height * (1.0 + spacing);
    // Downwards the advance does not move the pen; the widest one becomes the width of the column.
    widest = std::max(widest, advance);
  } else {
    if (!out.chars.empty()) {
      // The gap goes before every character but the first, so the width ends without a trailing
      // gap. The advance passed in already holds the width factor; the gap gets it here.
      penX += spacing * height * wf;
    }
    laid.x = penX;
    laid.y = 0.0;
    penX += advance;
  }
  out.chars.push_back(laid);
}

}  // namespace

bool KvShxFilesManageImp::Layout(const char16_t* text, int n, long fontId, long bigId, double height, double wf,
                                 double spacing, bool vertical, KvTextLayout& out) {
  out = KvTextLayout();
  Fonts fonts;
  if (!Resolve(fontId, bigId, fonts)) {
    return false;
  }
  // LayoutBytes makes the opposite test on the same ids and hands Unicode fonts back to Layout, so
  // both tests must stay complementary or the two would call each other without end.
  if (fonts.text->data.kind != kvshx::kUnicodeFont) {
    // Text and big fonts are indexed by the bytes of the system code page.
    const CStringA bytes = afx::ToMulti(CString(text, n), Kv::SystemCodePage());
    return LayoutBytes(bytes.GetString(), bytes.GetLength(), fontId, bigId, height, wf, spacing, vertical, out);
  }
  out.chars.reserve(static_cast<size_t>(n));
  KvShxLoadedFont* font = fonts.text;
  // Font units to text units: with 20 units above the baseline and height 10 the scale is 0.5, and
  // an advance of 16 units becomes 8 at width factor 1.
  const double scale = height / font->Above();
  double penX = 0.0, penY = 0.0, widest = 0.0;
  for (int i = 0; i < n; ++i) {
    const KvShxGlyph* glyph = font->Glyph(text[i], vertical);
    double advance = 0.0;
    if (glyph && glyph->found) {
      advance = glyph->advanceX * scale * wf;
    } else {
      advance = (text[i] < 0x80 ? kMissingSingle : kMissingDouble) * height * wf;
    }
    Place(out, glyph, scale, advance, height, wf, spacing, vertical, penX, penY, widest);
  }
  out.width = vertical ? widest : penX;
  Finish(height, vertical, 0.0, font->Below() / font->Above(), out);
  return true;
}

bool KvShxFilesManageImp::LayoutBytes(const char* text, int n, long fontId, long bigId, double height, double wf,
                                      double spacing, bool vertical, KvTextLayout& out) {
  out = KvTextLayout();
  Fonts fonts;
  if (!Resolve(fontId, bigId, fonts)) {
    return false;
  }
  const unsigned codePage = Kv::SystemCodePage();
  if (fonts.text->data.kind == kvshx::kUnicodeFont) {
    const CString wide = afx::ToWide(text, n, codePage);
    return Layout(wide.GetString(), wide.GetLength(), fontId, bigId, height, wf, spacing, vertical, out);
  }
  out.chars.reserve(static_cast<size_t>(n));
  KvShxLoadedFont* font = fonts.text;
  const double scale = height / font->Above();
  double bigBelow = 0.0;
  double penX = 0.0, penY = 0.0, widest = 0.0;
  for (int i = 0; i < n; ++i) {
    const auto lead = static_cast<uint8_t>(text[i]);
    KvShxLoadedFont* big = nullptr;
    bool dbcs = false;
    // A high byte at the very end, or one followed by a zero byte, has no partner and is laid as a
    // single character.
    if (lead >= 0x80 && i + 1 < n && text[i + 1] != '\0') {
      big = BigFont(fonts);
      // The code page is asked as well, so a pair stays together even when no big font is there to
      // claim it; it then takes one whole missing cell instead of two halves.
      dbcs = (big && big->data.IsEscape(lead)) || afx::IsLeadByte(codePage, lead);
    }
    if (!dbcs) {
      const KvShxGlyph* glyph = font->Glyph(lead, vertical);
      const double advance = glyph && glyph->found ? glyph->advanceX * scale * wf : kMissingSingle * height * wf;
      Place(out, glyph, scale, advance, height, wf, spacing, vertical, penX, penY, widest);
      continue;
    }
    const uint32_t code = (uint32_t(lead) << 8) | static_cast<uint8_t>(text[i + 1]);
    // Steps over the second byte, which the loop would otherwise lay as a character of its own.
    ++i;
    const KvShxGlyph* glyph = big ? big->Glyph(code, vertical) : nullptr;
    if (glyph && glyph->found) {
      // The big font has its own units above the baseline, so it needs its own scale to reach the
      // same text height as the text font.
      const double bigScale = height / big->Above();
      out.anyBig = true;
      bigBelow = big->Below() / big->Above();
      Place(out, glyph, bigScale, glyph->advanceX * bigScale * wf, height, wf, spacing, vertical, penX, penY, widest);
    } else {
      Place(out, nullptr, scale, kMissingDouble * height * wf, height, wf, spacing, vertical, penX, penY, widest);
    }
  }
  out.width = vertical ? widest : penX;
  Finish(height, vertical, bigBelow, font->Below() / font->Above(), out);
  return true;
}

bool KvShxFilesManageImp::CanDraw(const char16_t* text, int n, long fontId, long bigId) {
  KvShxLoadedFont* font = Font(fontId);
  if (!font) {
    font = Font(DefaultTextId());
  }
  if (!font) {
    return false;
  }
  // With a Unicode text font or the asked big font at hand the characters are not examined: the
  // answer is about fonts, not about whether each glyph exists.
  if (font->data.kind == kvshx::kUnicodeFont || Font(bigId)) {
    return true;
  }
  const unsigned codePage = Kv::SystemCodePage();
  bool doubleByte = false;
  for (int i = 0; i < n && !doubleByte; ++i) {
    // Pure ASCII text is settled here, without the conversion to the system code page.
    doubleByte = text[i] >= 0x80;
  }
  if (doubleByte) {
    const CStringA bytes = afx::ToMulti(CString(text, n), codePage);
    doubleByte = false;
    for (int i = 0; i + 1 < bytes.GetLength() && !doubleByte; ++i) {
      doubleByte = afx::IsLeadByte(codePage, static_cast<uint8_t>(bytes[i]));
    }
  }
  return !doubleByte || Font(DefaultBigId()) != nullptr;
}

// Unlike text, a shape gets no substitute: a missing font, a number outside 0 to 0xFFFF or a shape
// the font lacks all return false, with the layout left empty.
bool KvShxFilesManageImp::LayoutShape(int shapeNo, long fontId, double height, double wf, KvTextLayout& out) {
  out = KvTextLayout();
  KvShxLoadedFont* font = Font(fontId);
  if (!font || shapeNo < 0 || shapeNo > 0xFFFF) {
    return false;
  }
  const KvShxGlyph* glyph = font->Glyph(static_cast<uint32_t>(shapeNo), false);
  if (!glyph || !glyph->found) {
    return false;
  }
  const double scale = height / font->Above();
  KvLaidChar laid;
  laid.glyph = glyph;
  laid.sx = scale * wf;
  laid.sy = scale;
  out.chars.push_back(laid);
  out.width = glyph->advanceX * scale * wf;
  out.top = height;
  out.bottom = 0.0;
  out.inkBottom = -font->Below() / font->Above() * height;
  return true;
}
