// The compiled shape-file reader and the shape-byte decoder (private to the kernel; plain standard
// C++ so the fuzz entry can build them alone).
//
// Three layouts share a text header that ends with byte 0x1A; the text before it names the kind:
//   "shapes 1.x"  text font (shape 0 holds the font's name and metrics) or symbol shape file (no
//                 shape 0): 16-bit first, last and count, then count (number, byte count) pairs, then
//                 the definitions in index order;
//   "unifont 1.x" unicode text font: 32-bit count, 16-bit length and the font's definition, then
//                 (number, byte count, definition) for each shape;
//   "bigfont 1.x" big font: 16-bit index entry size, shape count and escape-range count, the ranges
//                 (first, last lead byte codes), then (number, byte count, 32-bit file offset) entries.
// Each definition is a NUL-terminated name followed by the shape bytes. Numbers are little-endian.
// Every count and offset is checked against the bytes there are; a damaged entry is skipped and
// noted, a damaged header refuses the file.
#pragma once

#include "kernel/fonts/KvShxGlyph.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvshx {

enum FontKind : int { kUnknown = -1, kTextFont = 0, kUnicodeFont = 1, kBigFont = 2, kShapeFile = 3 };

//! Where one shape's bytes lie in the file image (after its name).
struct ShapeEntry {
  uint16_t number = 0;
  uint32_t offset = 0;
  uint32_t length = 0;
  std::string name;
};

//! A 16-bit code to index map in pages of 256, made as codes are set.
class CodeTable {
 public:
  int32_t Get(uint32_t code) const {
    if (code > 0xFFFF) {
      return -1;
    }
    const Page* page = m_pages[code >> 8].get();
    return page ? (*page)[code & 0xFF] : -1;
  }
  void Set(uint32_t code, int32_t value);
  void Clear();

 private:
  using Page = std::array<int32_t, 256>;
  std::array<std::unique_ptr<Page>, 256> m_pages;
};

struct FontData {
  FontKind kind = kUnknown;
  std::vector<uint8_t> image;
  //! The font's own name (shape 0's name or the unicode font's definition), as stored.
  std::string fontName;
  //! Shape 0 (or the unicode definition) was present with its metrics.
  bool hasHeader = false;
  int above = 0;
  int below = 0;
  int modes = 0;
  //! Big fonts: the cell width of shape 0 (0 when not given).
  int cellWidth = 0;
  //! Big fonts: lead-byte ranges, each [first, last] of 16-bit codes.
  std::vector<std::pair<uint16_t, uint16_t>> escapes;
  std::vector<ShapeEntry> shapes;
  CodeTable byNumber;
  //! Entries skipped as damaged (offset in the file of each).
  std::vector<size_t> damaged;

  const ShapeEntry* Find(uint32_t number) const {
    const int32_t i = byNumber.Get(number);
    return i < 0 ? nullptr : &shapes[static_cast<size_t>(i)];
  }
  //! A byte that starts a double-byte character of this big font.
  bool IsEscape(uint8_t lead) const;
};

//! Files above this size are refused (fonts are a few hundred kilobytes).
constexpr size_t kMaxFontFile = 32u << 20;

//! Reads the file image; false (out untouched) when it is no compiled shape file or its header is
//! damaged. `out` takes the image.
bool ReadFont(std::vector<uint8_t> image, FontData& out);

//! Decoding limits: sub-shape depth, commands and points per glyph, position stack depth.
constexpr int kMaxSubShapeDepth = 16;
constexpr int64_t kMaxCommands = 200000;
constexpr size_t kMaxPoints = 200000;
constexpr int kMaxStack = 16;

//! Decodes shape `number` into strokes in font units. `vertical` runs the vertical-only commands.
//! A shape the file does not hold gives found = false and no strokes.
void DecodeGlyph(const FontData& font, uint32_t number, bool vertical, KvShxGlyph& out);

}  // namespace kvshx
