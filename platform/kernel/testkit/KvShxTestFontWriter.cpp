// The synthetic shape-file writer: the layouts the kernel's reader takes, written from scratch.
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "afx/core/afxfile.h"

#include <algorithm>
#include <cstdio>

namespace {

// Collects a font's name, metrics, escape ranges and shapes, then lays them out as a compiled
// shape file. SetFont, AddEscapeRange and AddShape only fill members; Bytes builds the image anew
// on each call, choosing the layout by m_kind, and Write hands the result to WriteBytes. Integers
// go out low byte first through Put16 and Put32, whatever the host's byte order.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Low half first, so 0x12345678 goes out as 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutText(std::vector<uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

//! Name, NUL, bytes, and the end-of-shape 0.
std::vector<uint8_t> Definition(const std::string& name, const std::vector<uint8_t>& bytes) {
  // The result is the name length plus the byte count plus 2: "A" with six shape bytes gives 1 + 1
  // + 6 + 1 = 9. An empty name still leaves its NUL.
  std::vector<uint8_t> def(name.begin(), name.end());
  def.push_back(0);
  def.insert(def.end(), bytes.begin(), bytes.end());
  def.push_back(0);
  return def;
}

}  // namespace

void KvShxTestFontWriter::SetFont(const std::string& name, uint8_t above, uint8_t below, uint8_t modes,
                                  uint8_t cellWidth) {
  m_hasFont = true;
  m_name = name;
  // Assigned afresh, so a second call replaces the metrics of the first. A text font ends up with
  // three bytes, a big font with four and a unicode font with five.
  m_metrics = {above, below, modes};
  if (m_kind == kBigFont) {
    m_metrics.push_back(cellWidth);
  }
  if (m_kind == kUnicodeFont) {
    m_metrics.push_back(0);  // encoding
    m_metrics.push_back(0);  // embedding
  }
}

void KvShxTestFontWriter::AddEscapeRange(uint16_t first, uint16_t last) { m_escapes.emplace_back(first, last); }

// Shapes keep the order given; nothing sorts them or looks for a repeated number. Name, bytes and
// the two zeros must fit in 65535 bytes together, as Bytes stores that size in 16 bits.
void KvShxTestFontWriter::AddShape(uint16_t number, const std::string& name, const std::vector<uint8_t>& bytes) {
  m_shapes.push_back(Shape{number, name, bytes});
}

std::vector<uint8_t> KvShxTestFontWriter::Bytes() const {
  std::vector<uint8_t> out;
  std::vector<Shape> shapes;
  // Shape 0 goes in front of the added shapes whenever SetFont was called, for a symbol file too.
  // A unicode font carries the same data in its own block below.
  if (m_hasFont && m_kind != kUnicodeFont) {
    shapes.push_back(Shape{0, m_name, m_metrics});
  }
  shapes.insert(shapes.end(), m_shapes.begin(), m_shapes.end());
  switch (m_kind) {
    case kTextFont:
    case kShapeFile: {
      PutText(out, "Tarvo test shapes 1.1\r\n\x1A");
      // Starting from the far ends lets the first shape set both bounds. TwoShapeFont has shapes
      // 0, 65 and 66, so it writes 0, 66 and the count 3.
      uint16_t first = 0xFFFF, last = 0;
      for (const Shape& s : shapes) {
        first = std::min(first, s.number);
        last = std::max(last, s.number);
      }
      Put16(out, shapes.empty() ? 0 : first);
      Put16(out, last);
      Put16(out, static_cast<uint32_t>(shapes.size()));
      // The index holds sizes but no offsets, so the definitions must follow in exactly this
      // order. For TwoShapeFont the sizes are 15, 9 and 8.
      for (const Shape& s : shapes) {
        Put16(out, s.number);
        Put16(out, static_cast<uint32_t>(Definition(s.name, s.bytes).size()));
      }
      for (const Shape& s : shapes) {
        const std::vector<uint8_t> def = Definition(s.name, s.bytes);
        out.insert(out.end(), def.begin(), def.end());
      }
      break;
    }
    case kUnicodeFont: {
      PutText(out, "Tarvo test unifont 1.0\r\n\x1A");
      // The count includes the font's own block written next, hence the 1 added to the shapes.
      Put32(out, static_cast<uint32_t>(shapes.size() + 1));
      std::vector<uint8_t> info(m_name.begin(), m_name.end());
      info.push_back(0);
      info.insert(info.end(), m_metrics.begin(), m_metrics.end());
      info.push_back(0);
      Put16(out, static_cast<uint32_t>(info.size()));
      out.insert(out.end(), info.begin(), info.end());
      for (const Shape& s : shapes) {
        const std::vector<uint8_t> def = Definition(s.name, s.bytes);
        Put16(out, s.number);
        Put16(out, static_cast<uint32_t>(def.size()));
        out.insert(out.end(), def.begin(), def.end());
      }
      break;
    }
    case kBigFont: {
      PutText(out, "Tarvo test bigfont 1.0\r\n\x1A");
      Put16(out, 8);  // size of an index entry
      Put16(out, static_cast<uint32_t>(shapes.size()));
      Put16(out, static_cast<uint32_t>(m_escapes.size()));
      for (const auto& range : m_escapes) {
        Put16(out, range.first);
        Put16(out, range.second);
      }
      // Counted from the start of the file, past the whole index, and taken before the loop makes
      // out grow. With one escape range and two shapes: 25 signature bytes + 6 + 4 + 16 = 51.
      uint32_t offset = static_cast<uint32_t>(out.size() + shapes.size() * 8);
      std::vector<uint8_t> defs;
      for (const Shape& s : shapes) {
        const std::vector<uint8_t> def = Definition(s.name, s.bytes);
        Put16(out, s.number);
        Put16(out, static_cast<uint32_t>(def.size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(def.size());
        defs.insert(defs.end(), def.begin(), def.end());
      }
      out.insert(out.end(), defs.begin(), defs.end());
      break;
    }
  }
  return out;
}

bool KvShxTestFontWriter::WriteBytes(const CString& path, const std::vector<uint8_t>& bytes) {
  FILE* file = afx::wfopen(path, "wb");
  if (!file) {
    return false;
  }
  // An empty image skips fwrite and leaves an empty file, which counts as success.
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that the file is closed even after a failed write; its result matters
  // because buffered bytes may only reach the disk here.
  return std::fclose(file) == 0 && ok;
}

bool KvShxTestFontWriter::Write(const CString& path) const { return WriteBytes(path, Bytes()); }

KvShxTestFontWriter KvShxTestFontWriter::TwoShapeFont() {
  KvShxTestFontWriter font(kTextFont);
  // In the step bytes below, the high nibble is the length and the low one the direction, with 0
  // right, 4 up, 8 left and C down: 0x60 is 6 to the right.
  font.SetFont("two shapes", 8, 2);
  // "A": up 4, right 4, down 4, left 4, then pen up and on to the advance 6.
  font.AddShape('A', "A", {0x44, 0x40, 0x4C, 0x48, 0x02, 0x60});
  // "B": from (0, 0) a radius-2 arc from octant 4 (pointing left of its centre) clockwise over four
  // octants to (4, 0); pen up, then on 2 to the advance 6.
  font.AddShape('B', "B", {0x0A, 0x02, 0xC4, 0x02, 0x20});
  return font;
}
