// The AC1021 container: a plain file header like AC1018's, then at 0x80 three Reed-Solomon code words
// holding the compressed second header (the places and sizes of the page map and section map), then the
// pages from 0x480. The page map lists each page's size and number (pages follow one another); the
// section map gives each named section (UTF-16 names) its pages with their place in the section and
// their compressed and decompressed sizes. System pages (the two maps) repeat their compressed data a
// number of times and are coded with the 239-byte words; data pages are coded with the 251-byte words
// when their section says so.
#include "kit/dwg/DwgContainer_p.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace kitdwg {

namespace {

constexpr std::size_t kCodedHeaderAt = 0x80;
constexpr std::size_t kPagesAt = 0x480;
constexpr std::size_t kSecondHeaderSize = 0x110;
//! Sections together may not decompress to more than this many times the file (plus a little).
constexpr std::size_t kExpansionLimit = 256;
//! A section coded page by page with 251-byte words says so with this value.
constexpr std::uint64_t kCodedPages = 4;

std::uint32_t rl(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint64_t rll(const std::uint8_t* p) { return rl(p) | (std::uint64_t(rl(p + 4)) << 32); }
std::uint64_t align8(std::uint64_t v) { return (v + 7) & ~std::uint64_t(7); }

//! The fields of the second header this reader uses.
struct SecondHeader {
  std::uint64_t pageMapCorrection = 0, pageMapAt = 0, pageMapPacked = 0, pageMapSize = 0;
  std::uint64_t sectionMapId = 0, sectionMapPacked = 0, sectionMapSize = 0, sectionMapCorrection = 0;
};

struct SectionPage {
  std::uint64_t start = 0, id = 0, size = 0, packed = 0;
};

struct SectionInfo {
  std::string name;
  std::uint64_t size = 0, encrypted = 0, encoding = 0;
  std::vector<SectionPage> pages;
};

struct PagePlace {
  std::uint64_t at = 0, size = 0;
};

class Container {
 public:
  Container(const std::uint8_t* data, std::size_t size, bool recover) : m_data(data), m_size(size), m_recover(recover) {
    m_budget = size * kExpansionLimit + (1u << 20);
  }

  DwgSections run() {
    readPlainHeader();
    readCodedHeader();
    readPageMap();
    readSectionMap();
    DwgSections out = std::move(m_out);
    load("AcDb:Header", out.header, true);
    load("AcDb:Classes", out.classes, true);
    load("AcDb:Handles", out.handles, true);
    load("AcDb:AcDbObjects", out.objects, true);
    load("AcDb:SummaryInfo", out.summaryInfo, false);
    load("AcDb:Preview", out.preview, false);
    load("AcDb:AppInfo", out.appInfo, false);
    load("AcDb:Template", out.templ, false);
    return out;
  }

 private:
  [[noreturn]] void fail(const std::string& section, std::uint64_t offset, const std::string& what) const {
    throw ContainerFault{section, static_cast<std::size_t>(std::min<std::uint64_t>(offset, m_size)), what};
  }

  void need(const std::string& section, std::uint64_t offset, std::uint64_t size) const {
    if (offset > m_size || size > m_size - offset) {
      fail(section, offset,
           std::to_string(size) + " bytes at " + std::to_string(offset) + " run past the end of the file (" +
               std::to_string(m_size) + " bytes)");
    }
  }

  void spend(const std::string& name, std::uint64_t at, std::uint64_t size) {
    if (size > m_budget) {
      fail(name, at, "decompressed size " + std::to_string(size) + " is out of proportion to the file's size");
    }
    m_budget -= static_cast<std::size_t>(size);
  }

  //! Code words whose parity does not check fail a strict read; a recovery read takes them as they are.
  void intact(bool ok, const std::string& name, std::uint64_t at) const {
    if (!ok && !m_recover) fail(name, at, "a Reed-Solomon code word does not check (damaged data)");
  }

  void readPlainHeader() {
    need("file header", 0, kPagesAt);
    m_out.version.assign(reinterpret_cast<const char*>(m_data), 6);
    m_out.maintenance = m_data[0x0B];
    m_out.codePage = static_cast<std::uint16_t>(m_data[0x13] | (m_data[0x14] << 8));
    m_out.previewAddress = rl(m_data + 0x0D);
    // Enciphered data or properties: the drawing is protected by a password.
    if (rl(m_data + 0x18) & 0x3) throw EncryptedDrawing{};
  }

  //! Three words of 239 bytes: sums and a key (32 bytes), then the second header, compressed (its
  //! length positive) or stored (negative).
  void readCodedHeader() {
    std::vector<std::uint8_t> words;
    intact(rsDeinterleave(m_data + kCodedHeaderAt, 3, RsCode::kSystem, 3 * 239, words), "file header", kCodedHeaderAt);
    const auto packed = static_cast<std::int32_t>(rl(words.data() + 24));
    const std::size_t room = words.size() - 32;
    std::uint8_t h[kSecondHeaderSize] = {};
    if (packed < 0) {
      const std::size_t stored = std::size_t(-std::int64_t(packed));
      if (stored > room)
        fail("file header", kCodedHeaderAt + 24, "stored header of " + std::to_string(stored) + " bytes");
      std::memcpy(h, words.data() + 32, std::min(stored, sizeof h));
    } else {
      if (std::size_t(packed) > room)
        fail("file header", kCodedHeaderAt + 24, "compressed header of " + std::to_string(packed) + " bytes");
      std::size_t written = 0;
      try {
        written = decompressAC1021(words.data() + 32, std::size_t(packed), h, sizeof h);
      } catch (const ContainerFault& f) {
        fail("file header", kCodedHeaderAt, f.what);
      }
      if (written != sizeof h && !m_recover)
        fail("file header", kCodedHeaderAt, "the header decompresses to " + std::to_string(written) + " bytes");
    }
    m_head.pageMapCorrection = rll(h + 0x18);
    m_head.pageMapAt = rll(h + 0x38);
    m_head.pageMapPacked = rll(h + 0x50);
    m_head.pageMapSize = rll(h + 0x58);
    m_head.sectionMapPacked = rll(h + 0xB0);
    m_head.sectionMapId = rll(h + 0xC0);
    m_head.sectionMapSize = rll(h + 0xC8);
    m_head.sectionMapCorrection = rll(h + 0xD8);
  }

  //! A system page at `at` (counted from 0x480): its compressed data, `correction` times over, in
  //! 239-byte words; returns the data decompressed to `size` bytes.
  std::vector<std::uint8_t> systemPage(const char* name, std::uint64_t at, std::uint64_t packed, std::uint64_t size,
                                       std::uint64_t correction) {
    if (packed > m_size || correction == 0 || correction > m_size / std::max<std::uint64_t>(align8(packed), 1) + 1)
      fail(name, kPagesAt + std::min<std::uint64_t>(at, m_size),
           "compressed size " + std::to_string(packed) + " repeated " + std::to_string(correction) + " times");
    const std::uint64_t total = align8(packed) * correction;
    const std::uint64_t words = (total + 238) / 239;
    if (at > m_size) fail(name, m_size, "the page starts past the end of the file");
    need(name, kPagesAt + at, words * 255);
    std::vector<std::uint8_t> coded;
    intact(rsDeinterleave(m_data + kPagesAt + at, static_cast<std::size_t>(words), RsCode::kSystem,
                          static_cast<std::size_t>(total), coded),
           name, kPagesAt + at);
    spend(name, kPagesAt + at, size);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size));
    unpack(name, kPagesAt + at, coded.data(), static_cast<std::size_t>(packed), out);
    return out;
  }

  //! Decompresses `packed` bytes into `out`, which must come out whole.
  void unpack(const std::string& name, std::uint64_t at, const std::uint8_t* src, std::size_t packed,
              std::vector<std::uint8_t>& out) {
    std::size_t written = 0;
    try {
      written = decompressAC1021(src, packed, out.data(), out.size());
    } catch (const ContainerFault& f) {
      fail(name, at, f.what + " (at " + std::to_string(f.offset) + " of the compressed data)");
    }
    if (written != out.size() && !m_recover)
      fail(name, at, "decompresses to " + std::to_string(written) + " bytes, not " + std::to_string(out.size()));
  }

  //! Pairs of page size and number; pages follow one another. A negative number is a free page.
  void readPageMap() {
    const std::vector<std::uint8_t> map =
        systemPage("page map", m_head.pageMapAt, m_head.pageMapPacked, m_head.pageMapSize, m_head.pageMapCorrection);
    std::uint64_t address = 0;
    for (std::size_t at = 0; at + 16 <= map.size(); at += 16) {
      const std::uint64_t size = rll(map.data() + at);
      const auto number = static_cast<std::int64_t>(rll(map.data() + at + 8));
      if (size > m_size - std::min<std::uint64_t>(address, m_size))
        fail("page map", at,
             "page " + std::to_string(number) + " of " + std::to_string(size) + " bytes runs past the file");
      if (number > 0) m_pages[static_cast<std::uint64_t>(number)] = PagePlace{address, size};
      address += size;
    }
  }

  void readSectionMap() {
    auto it = m_pages.find(m_head.sectionMapId);
    if (it == m_pages.end()) fail("section map", 0, "the page map has no page " + std::to_string(m_head.sectionMapId));
    const std::vector<std::uint8_t> map = systemPage("section map", it->second.at, m_head.sectionMapPacked,
                                                     m_head.sectionMapSize, m_head.sectionMapCorrection);
    const std::uint8_t* p = map.data();
    for (std::size_t at = 0; map.size() - at >= 64;) {
      SectionInfo s;
      s.size = rll(p + at);
      s.encrypted = rll(p + at + 16);
      const std::uint64_t nameBytes = rll(p + at + 32);
      s.encoding = rll(p + at + 48);
      const std::uint64_t pages = rll(p + at + 56);
      at += 64;
      if (nameBytes > map.size() - at) fail("section map", at, "a section name runs past the map");
      s.name = asciiName(p + at, static_cast<std::size_t>(nameBytes));
      at += static_cast<std::size_t>(nameBytes);
      if (pages > (map.size() - at) / 56) fail("section map", at, s.name + ": " + std::to_string(pages) + " pages");
      for (std::uint64_t k = 0; k < pages; ++k, at += 56) {
        s.pages.push_back({rll(p + at), rll(p + at + 16), rll(p + at + 24), rll(p + at + 32)});
      }
      if (!s.name.empty()) m_sections.push_back(std::move(s));
    }
  }

  //! Section names are UTF-16 with a closing NUL; the ones this reader looks for are ASCII.
  static std::string asciiName(const std::uint8_t* p, std::size_t bytes) {
    std::string name;
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
      const unsigned unit = p[i] | (p[i + 1] << 8);
      if (!unit) break;
      name += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return name;
  }

  const SectionInfo* find(const std::string& name) const {
    for (const SectionInfo& s : m_sections) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }

  void load(const std::string& name, std::vector<std::uint8_t>& out, bool required) {
    const SectionInfo* s = find(name);
    if (!s) {
      if (required) fail(name, 0, "the section map has no such section");
      return;
    }
    // Enciphered sections come with the file header's password flags, refused before.
    if (s->encrypted == 1) fail(name, 0, "the section is enciphered but the file has no password");
    if (s->pages.empty()) return;  // a section without pages holds nothing
    spend(name, 0, s->size);
    out.assign(static_cast<std::size_t>(s->size), 0);
    std::vector<std::uint8_t> coded, page;
    for (const SectionPage& sp : s->pages) loadPage(*s, sp, out, coded, page);
  }

  void loadPage(const SectionInfo& s, const SectionPage& sp, std::vector<std::uint8_t>& out,
                std::vector<std::uint8_t>& coded, std::vector<std::uint8_t>& page) {
    auto it = m_pages.find(sp.id);
    if (it == m_pages.end()) fail(s.name, 0, "the page map has no page " + std::to_string(sp.id));
    const std::uint64_t at = kPagesAt + it->second.at;
    need(s.name, at, it->second.size);
    if (sp.start > out.size() || sp.size > out.size() - sp.start)
      fail(s.name, at,
           "a page of " + std::to_string(sp.size) + " bytes at " + std::to_string(sp.start) +
               " runs past the section's " + std::to_string(out.size()) + " bytes");
    if (sp.packed > it->second.size)
      fail(s.name, at, "compressed size " + std::to_string(sp.packed) + " exceeds its page");
    // Pages named again and again would cost work without growing the section: each page's work counts
    // against the file's budget too.
    spend(s.name, at, sp.size + sp.packed);
    const std::uint8_t* src = m_data + at;
    if (s.encoding == kCodedPages) {
      const std::uint64_t words = (align8(sp.packed) + 250) / 251;
      if (words * 255 > it->second.size) fail(s.name, at, "the page's code words run past the page");
      intact(rsDeinterleave(src, static_cast<std::size_t>(words), RsCode::kData, static_cast<std::size_t>(sp.packed),
                            coded),
             s.name, at);
      src = coded.data();
    }
    std::uint8_t* const to = out.data() + sp.start;
    if (sp.packed == sp.size) {
      std::memcpy(to, src, static_cast<std::size_t>(sp.size));
      return;
    }
    page.assign(static_cast<std::size_t>(sp.size), 0);
    unpack(s.name, at, src, static_cast<std::size_t>(sp.packed), page);
    std::memcpy(to, page.data(), page.size());
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  bool m_recover;
  std::size_t m_budget;
  DwgSections m_out;
  SecondHeader m_head;
  std::unordered_map<std::uint64_t, PagePlace> m_pages;
  std::vector<SectionInfo> m_sections;
};

}  // namespace

DwgSections readContainerAC1021(const std::uint8_t* data, std::size_t size, bool recover) {
  return Container(data, size, recover).run();
}

}  // namespace kitdwg
