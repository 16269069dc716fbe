// The machine's outline fonts: glyph outlines and advances of a face asked for by its family name, each
// character taken from the first face of the family's chain that holds it (the face itself, then the
// faces the platform offers in its place for that character).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

//! A point of an outline in ems (the em is 1), y up from the pen position on the baseline.
struct KvOutlinePoint {
  double x = 0.0;
  double y = 0.0;
};

//! One closed contour: its start point, then groups of three (two cubic control points and the end).
using KvOutlineContour = std::vector<KvOutlinePoint>;

//! The face a text asks for.
struct KvOutlineFaceAsk {
  //! The family name; empty for the substitute face that draws text whose own font is missing.
  std::u16string family;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchFamily = 0;
};

//! A text laid out in one line: the contours of its characters, each at the pen position the one
//! before left, and the pen's final advance, in ems.
struct KvOutlineRun {
  std::vector<KvOutlineContour> contours;
  double advance = 0.0;
};

namespace KvOutlineFonts {

//! Lays out `n` UTF-16 units of `text` (surrogate pairs as one character). A character no face holds
//! advances half an em and draws nothing. Contours are filled in only with `withContours`. False when
//! the platform has no face at all for the request.
bool Layout(const KvOutlineFaceAsk& face, const char16_t* text, size_t n, bool withContours, KvOutlineRun& out);

//! The height of the face's capitals above the baseline, in ems (from the glyph "X"); 0 without a face.
double CapHeight(const KvOutlineFaceAsk& face);

//! Drops the open faces and the glyphs kept from them.
void Clear();

}  // namespace KvOutlineFonts
