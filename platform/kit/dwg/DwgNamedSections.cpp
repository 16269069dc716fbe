// The named sections of AC1018+ files that hold no objects: the summary information and the preview.
#include "kit/dwg/DwgContainer_p.h"

#include "kit/dwg/DwgBits_p.h"

#include <cstring>

namespace kitdwg {

namespace {

//! Reads little-endian values and texts (RS length with its NUL, then bytes or UTF-16 units) of a section.
class SectionReader {
 public:
  SectionReader(const char* name, const std::vector<std::uint8_t>& bytes, bool wide)
      : m_name(name), m_bytes(bytes), m_wide(wide) {}

  std::uint32_t rs() { return take(2); }
  std::uint32_t rl() { return take(4); }
  std::uint32_t rc() { return take(1); }

  std::string text() {
    // The count is in characters, so a wide text takes twice as many bytes; from two stored bytes
    // it is at most 65535, and the product cannot overflow.
    const std::size_t count = rs();
    const std::size_t bytes = count * (m_wide ? 2 : 1);
    need(bytes);
    std::string out;
    if (m_wide) {
      std::u16string units(count, u'\0');
      for (std::size_t i = 0; i < count; ++i)
        units[i] = static_cast<char16_t>(m_bytes[m_at + 2 * i] | (m_bytes[m_at + 2 * i + 1] << 8));
      out = utf8Of(units);
    } else {
      // Narrow bytes are copied as stored, with no conversion of their encoding here.
      out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_at), bytes);
    }
    // Advances by the stored length, before the cut at the NUL, so the next read starts after the
    // whole field.
    m_at += bytes;
    // The stored length counts the closing NUL.
    const std::size_t nul = out.find('\0');
    if (nul != std::string::npos) out.resize(nul);
    return out;
  }

  void need(std::size_t count) const {
    // m_at never passes the size, so the subtraction cannot wrap, while m_at + count could.
    if (count > m_bytes.size() - m_at) {
      throw ContainerFault{m_name, m_at, std::to_string(count) + " bytes run past the section"};
    }
  }
  std::size_t at() const noexcept { return m_at; }
  void skip(std::size_t count) {
    need(count);
    m_at += count;
  }

 private:
  std::uint32_t take(unsigned count) {
    need(count);
    std::uint32_t v = 0;
    // Low byte first: 34 12 (hex) gives 0x1234.
    for (unsigned i = 0; i < count; ++i) v |= std::uint32_t(m_bytes[m_at + i]) << (8 * i);
    m_at += count;
    return v;
  }

  const char* m_name;
  // Held by reference: the section must outlive the reader.
  const std::vector<std::uint8_t>& m_bytes;
  bool m_wide;
  std::size_t m_at = 0;
};

}  // namespace

SummaryTexts parseSummaryInfo(const std::vector<std::uint8_t>& section, bool wide) {
  SectionReader r("AcDb:SummaryInfo", section, wide);
  SummaryTexts s;
  // The list's order is the order the texts are stored in.
  for (std::string* t :
       {&s.title, &s.subject, &s.author, &s.keywords, &s.comments, &s.lastSavedBy, &s.revision, &s.hyperlinkBase})
    *t = r.text();
  r.skip(3 * 8);  // editing time, creation and change dates (the header keeps them)
  const std::size_t count = r.rs();
  for (std::size_t i = 0; i < count; ++i) {
    // Separate statements fix the order, key before value; as arguments of one call they could be
    // read in either order.
    std::string key = r.text();
    std::string value = r.text();
    s.custom.emplace_back(std::move(key), std::move(value));
  }
  return s;
}

std::vector<PreviewImage> parsePreview(const std::vector<std::uint8_t>& section, std::uint32_t base) {
  // The size is tested first, so the comparison never reads past a short section.
  if (section.size() < 16 || std::memcmp(section.data(), kPreviewStart, 16) != 0)
    throw ContainerFault{"AcDb:Preview", 0, "start sentinel missing"};
  SectionReader r("AcDb:Preview", section, false);
  r.skip(16);
  (void)r.rl();  // overall size
  const unsigned count = r.rc();
  std::vector<PreviewImage> out;
  for (unsigned i = 0; i < count; ++i) {
    // Taken before the entry is read, so a fault names the entry's start.
    const std::size_t entryAt = r.at();
    PreviewImage image;
    image.code = r.rc();
    const std::uint32_t start = r.rl();
    image.size = r.rl();
    // In this order neither subtraction wraps: with base 1000 and a section of 200 bytes, a start
    // of 1150 leaves room for 50.
    if (start < base || start - base > section.size() || image.size > section.size() - (start - base)) {
      throw ContainerFault{
          "AcDb:Preview", entryAt,
          "image of " + std::to_string(image.size) + " bytes at " + std::to_string(start) + " runs past the section"};
    }
    image.offset = start - base;
    out.push_back(image);
  }
  return out;
}

}  // namespace kitdwg
