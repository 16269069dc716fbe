// The compiled shape-file reader: header kind, shape index, names, font metrics and big-font escape
// ranges. Every offset and count is checked against the bytes that remain before it is used.
#include "kernel/fonts/KvShxFont_p.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kvshx {

namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) { return uint32_t(Le16(p)) | (uint32_t(Le16(p + 2)) << 16); }

//! The header text is at most this long before its 0x1A.
constexpr size_t kMaxHeaderText = 128;

FontKind HeaderKind(std::string_view header) {
  std::string lower(header);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  if (lower.find("unifont 1.") != std::string::npos) {
    return kUnicodeFont;
  }
  if (lower.find("bigfont 1.") != std::string::npos) {
    return kBigFont;
  }
  if (lower.find("shapes 1.") != std::string::npos) {
    return kTextFont;  // text font or symbol file: decided by shape 0
  }
  return kUnknown;
}

//! Splits a definition at its name's NUL; false when the name does not end inside it.
bool SplitDefinition(const std::vector<uint8_t>& image, size_t at, size_t length, ShapeEntry& entry) {
  const uint8_t* def = image.data() + at;
  size_t nameLength = 0;
  while (nameLength < length && def[nameLength] != 0) {
    ++nameLength;
  }
  if (nameLength == length) {
    return false;
  }
  entry.name.assign(reinterpret_cast<const char*>(def), nameLength);
  entry.offset = static_cast<uint32_t>(at + nameLength + 1);
  entry.length = static_cast<uint32_t>(length - nameLength - 1);
  return true;
}

void AddShape(FontData& font, ShapeEntry entry) {
  if (font.byNumber.Get(entry.number) >= 0) {
    return;  // the first of two shapes with one number wins
  }
  font.byNumber.Set(entry.number, static_cast<int32_t>(font.shapes.size()));
  font.shapes.push_back(std::move(entry));
}

//! Metrics from the bytes after shape 0's name (above, below, modes, and for big fonts the width).
void TakeMetrics(FontData& font, const uint8_t* bytes, size_t n) {
  if (n < 2) {
    return;
  }
  font.hasHeader = true;
  font.above = bytes[0];
  font.below = bytes[1];
  font.modes = n >= 3 ? bytes[2] : 0;
  if (font.kind == kBigFont && n >= 4) {
    font.cellWidth = bytes[3];
  }
}

bool ReadShapes(FontData& font, size_t pos) {
  const std::vector<uint8_t>& image = font.image;
  const size_t size = image.size();
  if (size - pos < 6) {
    return false;
  }
  const size_t count = Le16(image.data() + pos + 4);
  pos += 6;
  if ((size - pos) / 4 < count) {
    return false;
  }
  const size_t index = pos;
  pos += count * 4;
  for (size_t i = 0; i < count; ++i) {
    ShapeEntry entry;
    entry.number = Le16(image.data() + index + i * 4);
    const size_t length = Le16(image.data() + index + i * 4 + 2);
    // Definitions follow each other: one that runs past the end loses it and all after it.
    if (size - pos < length || !SplitDefinition(image, pos, length, entry)) {
      font.damaged.push_back(index + i * 4);
      break;
    }
    pos += length;
    if (entry.number == 0) {
      font.fontName = entry.name;
      TakeMetrics(font, image.data() + entry.offset, entry.length);
      continue;
    }
    AddShape(font, std::move(entry));
  }
  font.kind = font.hasHeader ? kTextFont : kShapeFile;
  return true;
}

bool ReadUnifont(FontData& font, size_t pos) {
  const std::vector<uint8_t>& image = font.image;
  const size_t size = image.size();
  if (size - pos < 6) {
    return false;
  }
  const uint32_t count = Le32(image.data() + pos);
  const size_t infoLength = Le16(image.data() + pos + 4);
  pos += 6;
  ShapeEntry info;
  if (size - pos < infoLength || !SplitDefinition(image, pos, infoLength, info)) {
    return false;
  }
  font.fontName = info.name;
  TakeMetrics(font, image.data() + info.offset, info.length);
  pos += infoLength;
  // The count includes the font's own definition; the bytes bound the loop whatever it says.
  for (uint32_t i = 1; i < count && size - pos >= 4; ++i) {
    ShapeEntry entry;
    entry.number = Le16(image.data() + pos);
    const size_t length = Le16(image.data() + pos + 2);
    if (size - pos - 4 < length || !SplitDefinition(image, pos + 4, length, entry)) {
      font.damaged.push_back(pos);
      break;
    }
    pos += 4 + length;
    AddShape(font, std::move(entry));
  }
  return true;
}

bool ReadBigfont(FontData& font, size_t pos) {
  const std::vector<uint8_t>& image = font.image;
  const size_t size = image.size();
  if (size - pos < 6) {
    return false;
  }
  const size_t count = Le16(image.data() + pos + 2);
  const size_t ranges = Le16(image.data() + pos + 4);
  pos += 6;
  if ((size - pos) / 4 < ranges) {
    return false;
  }
  for (size_t i = 0; i < ranges; ++i) {
    const uint16_t first = Le16(image.data() + pos + i * 4);
    const uint16_t last = Le16(image.data() + pos + i * 4 + 2);
    font.escapes.emplace_back(std::min(first, last), std::max(first, last));
  }
  pos += ranges * 4;
  if ((size - pos) / 8 < count) {
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = image.data() + pos + i * 8;
    ShapeEntry entry;
    entry.number = Le16(e);
    const size_t length = Le16(e + 2);
    const size_t offset = Le32(e + 4);
    if (length == 0) {
      continue;  // unused slot
    }
    if (offset > size || size - offset < length || !SplitDefinition(image, offset, length, entry)) {
      font.damaged.push_back(pos + i * 8);
      continue;  // entries carry their own offsets: the others stay readable
    }
    if (entry.number == 0) {
      font.fontName = entry.name;
      TakeMetrics(font, image.data() + entry.offset, entry.length);
      continue;
    }
    AddShape(font, std::move(entry));
  }
  return true;
}

}  // namespace

void CodeTable::Set(uint32_t code, int32_t value) {
  if (code > 0xFFFF) {
    return;
  }
  std::unique_ptr<Page>& page = m_pages[code >> 8];
  if (!page) {
    page = std::make_unique<Page>();
    page->fill(-1);
  }
  (*page)[code & 0xFF] = value;
}

void CodeTable::Clear() {
  for (auto& page : m_pages) {
    page.reset();
  }
}

bool FontData::IsEscape(uint8_t lead) const {
  for (const auto& range : escapes) {
    // Ranges are given as 16-bit codes; their high bytes bound the lead bytes (some files give the
    // lead byte alone).
    const unsigned lo = range.first > 0xFF ? (range.first >> 8) : range.first;
    const unsigned hi = range.second > 0xFF ? (range.second >> 8) : range.second;
    if (lead >= lo && lead <= hi) {
      return true;
    }
  }
  return false;
}

bool ReadFont(std::vector<uint8_t> image, FontData& out) {
  if (image.empty() || image.size() > kMaxFontFile) {
    return false;
  }
  const size_t limit = std::min(image.size(), kMaxHeaderText);
  size_t pos = 0;
  while (pos < limit && image[pos] != 0x1A) {
    ++pos;
  }
  if (pos >= limit) {
    return false;
  }
  FontData font;
  font.kind = HeaderKind(std::string_view(reinterpret_cast<const char*>(image.data()), pos));
  if (font.kind == kUnknown) {
    return false;
  }
  font.image = std::move(image);
  ++pos;
  bool ok = false;
  switch (font.kind) {
    case kUnicodeFont:
      ok = ReadUnifont(font, pos);
      break;
    case kBigFont:
      ok = ReadBigfont(font, pos);
      break;
    default:
      ok = ReadShapes(font, pos);
      break;
  }
  if (!ok) {
    return false;
  }
  out = std::move(font);
  return true;
}

}  // namespace kvshx
