// Fuzz entry for the shape-file reader and the shape-byte decoder: the bytes are a font file; every
// shape it holds is decoded for horizontal and vertical text. A decoded glyph must stay within its
// own points and budget, and a refused file must leave the caller's font as it was.
#include "kernel/fonts/KvShxFont_p.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvshx::FontData font;
  font.fontName = "sentinel";
  if (!kvshx::ReadFont(std::vector<uint8_t>(data, data + size), font)) {
    if (font.fontName != "sentinel" || !font.shapes.empty()) std::abort();
    return 0;
  }
  KvShxGlyph glyph;
  for (const kvshx::ShapeEntry& shape : font.shapes) {
    if (size_t(shape.offset) + shape.length > font.image.size()) std::abort();
    for (bool vertical : {false, true}) {
      kvshx::DecodeGlyph(font, shape.number, vertical, glyph);
      if (!glyph.found || glyph.pts.size() > kvshx::kMaxPoints + 1) std::abort();
      for (const KvShxNode& node : glyph.nodes) {
        if (node.kind == KvShxNode::kRun &&
            (node.first < 0 || node.count < 2 || size_t(node.first) + size_t(node.count) > glyph.pts.size())) {
          std::abort();
        }
        if (node.kind == KvShxNode::kArc && !(node.r > 0.0 && node.a1 >= node.a0)) std::abort();
      }
    }
  }
  kvshx::DecodeGlyph(font, 0x10000, false, glyph);
  if (glyph.found) std::abort();
  return 0;
}
