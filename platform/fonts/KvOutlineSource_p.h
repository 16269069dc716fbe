// The platform's half of the outline fonts: one chain of faces for a request.
#pragma once

#include "fonts/KvOutlineFonts.h"

#include <memory>

//! One character's outline and advance, in ems.
struct KvOutlineGlyph {
  std::vector<KvOutlineContour> contours;
  double advance = 0.0;
};

class KvOutlineSource {
 public:
  virtual ~KvOutlineSource() = default;
  //! The character from the first face of the chain that holds it; false when none does.
  virtual bool Glyph(char32_t ch, KvOutlineGlyph& out) = 0;
  //! The first face's glyph for characters it does not hold (its box); false when it has none.
  virtual bool MissingGlyph(KvOutlineGlyph& out) = 0;
};

//! The chain of faces for the request; null when the platform has no face for it.
std::unique_ptr<KvOutlineSource> KvOpenOutlineSource(const KvOutlineFaceAsk& face);
