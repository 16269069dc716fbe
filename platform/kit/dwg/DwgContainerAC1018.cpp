// The AC1018 container (also AC1024, AC1027 and AC1032): a plain file header, a second header enciphered
// with a fixed pseudo-random sequence, system pages (the page map and the section map) and data pages.
// The page map gives each page's number and size (pages follow one another from 0x100); the section map
// gives each named section's pages with their place in the section. Data pages open with a 32-byte
// header enciphered with their own address (type, section, sizes, start, 0, header checksum, data checksum).
#include "kit/dwg/DwgContainer_p.h"

#include "kit/dwg/DwgBits_p.h"

#include "kit/OdDiagnostics.h"
#include "kit/OdString.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace kitdwg {

namespace {

constexpr std::uint32_t kPageMapType = 0x41630E3B;
constexpr std::uint32_t kSectionMapType = 0x4163003B;
constexpr std::uint32_t kDataPageType = 0x4163043B;
constexpr std::size_t kEncryptedHeaderAt = 0x80;
constexpr std::size_t kEncryptedHeaderSize = 0x6C;
//! Sections together may not decompress to more than this many times the file (plus a little).
constexpr std::size_t kExpansionLimit = 256;

std::uint32_t rl(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint64_t rll(const std::uint8_t* p) { return rl(p) | (std::uint64_t(rl(p + 4)) << 32); }

struct SectionPage {
  std::uint32_t number = 0, dataSize = 0;
  std::uint64_t start = 0;
};

struct SectionInfo {
  std::string name;
  std::uint64_t size = 0;
  std::uint32_t maxPageSize = 0, compressed = 0, id = 0, encrypted = 0;
  std::vector<SectionPage> pages;
};

class Container {
 public:
  Container(const std::uint8_t* data, std::size_t size, bool recover) : m_data(data), m_size(size), m_recover(recover) {
    m_budget = size * kExpansionLimit + (1u << 20);
  }

  DwgSections run() {
    readPlainHeader();
    readEncryptedHeader();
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
  [[noreturn]] void fail(const std::string& section, std::size_t offset, const std::string& what) const {
    throw ContainerFault{section, offset, what};
  }

  void need(const char* section, std::uint64_t offset, std::uint64_t size) const {
    if (offset > m_size || size > m_size - offset) {
      fail(section, static_cast<std::size_t>(std::min<std::uint64_t>(offset, m_size)),
           std::to_string(size) + " bytes at " + std::to_string(offset) + " run past the end of the file (" +
               std::to_string(m_size) + " bytes)");
    }
  }

  void readPlainHeader() {
    need("file header", 0, kEncryptedHeaderAt + kEncryptedHeaderSize);
    m_out.version.assign(reinterpret_cast<const char*>(m_data), 6);
    m_out.maintenance = m_data[0x0B];
    m_out.codePage = static_cast<std::uint16_t>(m_data[0x13] | (m_data[0x14] << 8));
    m_out.previewAddress = rl(m_data + 0x0D);
    // Enciphered data or properties: the drawing is protected by a password.
    if (rl(m_data + 0x18) & 0x3) throw EncryptedDrawing{};
  }

  void readEncryptedHeader() {
    std::uint8_t h[kEncryptedHeaderSize];
    std::uint32_t seed = 1;
    for (std::size_t i = 0; i < kEncryptedHeaderSize; ++i) {
      seed = seed * 0x343FD + 0x269EC3;
      h[i] = static_cast<std::uint8_t>(m_data[kEncryptedHeaderAt + i] ^ (seed >> 16));
    }
    if (std::memcmp(h, "AcFssFcAJMB", 12) != 0) fail("file header", kEncryptedHeaderAt, "not a paged DWG container");
    const std::uint32_t stored = rl(h + 0x68);
    std::memset(h + 0x68, 0, 4);
    if (crc32(h, sizeof h) != stored && !m_recover) fail("file header", kEncryptedHeaderAt + 0x68, "CRC mismatch");
    m_pageMapAt = rll(h + 0x54) + 0x100;
    m_sectionMapId = rl(h + 0x5C);
  }

  //! A system page (page or section map): 20-byte header, then compressed data.
  std::vector<std::uint8_t> systemPage(const char* name, std::uint64_t at, std::uint32_t type) {
    need(name, at, 20);
    const std::uint8_t* p = m_data + at;
    if (rl(p) != type) fail(name, static_cast<std::size_t>(at), "not a " + std::string(name) + " page");
    const std::uint32_t size = rl(p + 4), compressedSize = rl(p + 8), compression = rl(p + 12);
    need(name, at + 20, compressedSize);
    std::uint8_t head[20];
    std::memcpy(head, p, 20);
    std::memset(head + 16, 0, 4);
    const std::uint32_t sum = pageChecksum(p + 20, compressedSize, pageChecksum(head, 20, 0));
    if (sum != rl(p + 16) && !m_recover) fail(name, static_cast<std::size_t>(at + 16), "checksum mismatch");
    spend(name, at, size);
    std::vector<std::uint8_t> out(size);
    if (compression != 2) {
      if (compressedSize != size) fail(name, static_cast<std::size_t>(at + 4), "stored size differs from its data");
      std::memcpy(out.data(), p + 20, size);
      return out;
    }
    try {
      const std::size_t written = decompressAC1018(p + 20, compressedSize, out.data(), size);
      if (written != size && !m_recover)
        fail(name, static_cast<std::size_t>(at),
             "decompresses to " + std::to_string(written) + " bytes, not " + std::to_string(size));
    } catch (const ContainerFault& f) {
      fail(name, static_cast<std::size_t>(at + 20 + f.offset), f.what);
    }
    return out;
  }

  void spend(const char* name, std::uint64_t at, std::uint64_t size) {
    if (size > m_budget) {
      fail(name, static_cast<std::size_t>(at),
           "decompressed size " + std::to_string(size) + " is out of proportion to the file's size");
    }
    m_budget -= static_cast<std::size_t>(size);
  }

  void readPageMap() {
    const std::vector<std::uint8_t> map = systemPage("page map", m_pageMapAt, kPageMapType);
    std::uint64_t address = 0x100;
    for (std::size_t at = 0; at + 8 <= map.size();) {
      const auto number = static_cast<std::int32_t>(rl(map.data() + at));
      const std::uint32_t size = rl(map.data() + at + 4);
      at += 8;
      if (number < 0) {
        at += 16;  // a gap: parent, left and right of the free-page tree, and a zero
      } else {
        m_pageAddress[static_cast<std::uint32_t>(number)] = address;
      }
      address += size;
    }
  }

  void readSectionMap() {
    auto it = m_pageAddress.find(m_sectionMapId);
    if (it == m_pageAddress.end()) fail("section map", 0, "the page map has no page " + std::to_string(m_sectionMapId));
    const std::vector<std::uint8_t> map = systemPage("section map", it->second, kSectionMapType);
    const std::uint8_t* p = map.data();
    if (map.size() < 20) fail("section map", static_cast<std::size_t>(it->second), "too short");
    const std::uint32_t count = rl(p);
    std::size_t at = 20;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (at + 96 > map.size()) fail("section map", at, "section " + std::to_string(i) + " runs past the map");
      SectionInfo s;
      s.size = rll(p + at);
      const std::uint32_t pages = rl(p + at + 8);
      s.maxPageSize = rl(p + at + 12);
      s.compressed = rl(p + at + 20);
      s.id = rl(p + at + 24);
      s.encrypted = rl(p + at + 28);
      const char* name = reinterpret_cast<const char*>(p + at + 32);
      s.name.assign(name, strnlen(name, 64));
      at += 96;
      if (pages > (map.size() - at) / 16) fail("section map", at, s.name + ": " + std::to_string(pages) + " pages");
      for (std::uint32_t k = 0; k < pages; ++k, at += 16) {
        s.pages.push_back({rl(p + at), rl(p + at + 4), rll(p + at + 8)});
      }
      m_sections.push_back(std::move(s));
    }
  }

  const SectionInfo* find(const std::string& name) const {
    for (const SectionInfo& s : m_sections) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }

  //! A section into `out`. An optional section (summary, preview, application data) that cannot be read
  //! is left out and named on the trace: it never sinks the drawing.
  void load(const std::string& name, std::vector<std::uint8_t>& out, bool required) {
    if (required) {
      loadSection(name, out, true);
      return;
    }
    try {
      loadSection(name, out, false);
    } catch (const ContainerFault& f) {
      out.clear();
      odTrace(u"DWG: the optional section %ls is left out (%ls)\n", OdString::fromUtf8(name).c_str(),
              OdString::fromUtf8(f.what).c_str());
    }
  }

  void loadSection(const std::string& name, std::vector<std::uint8_t>& out, bool required) {
    const SectionInfo* s = find(name);
    if (!s) {
      if (required) fail(name, 0, "the section map has no such section");
      return;
    }
    // Enciphered sections come with the file header's password flags, refused before.
    if (s->encrypted == 1) fail(name, 0, "the section is enciphered but the file has no password");
    if (s->pages.empty()) return;  // a section without pages holds nothing
    // Every page holds at most maxPageSize bytes: a larger size cannot be what the pages hold. A compressed
    // page is expanded into a buffer of that size, so it is bounded; a stored page lies in the file whole.
    const std::uint64_t pageLimit = s->compressed == 2 ? 0x100000 : m_size;
    if (s->maxPageSize > pageLimit || s->size > std::uint64_t(s->pages.size()) * s->maxPageSize)
      fail(name, 0, "section size " + std::to_string(s->size) + " exceeds what its pages hold");
    spend(name.c_str(), 0, s->size);
    out.assign(static_cast<std::size_t>(s->size), 0);
    std::vector<std::uint8_t> page;
    for (const SectionPage& sp : s->pages) loadPage(*s, sp, out, page);
  }

  void loadPage(const SectionInfo& s, const SectionPage& sp, std::vector<std::uint8_t>& out,
                std::vector<std::uint8_t>& page) {
    auto it = m_pageAddress.find(sp.number);
    if (it == m_pageAddress.end()) fail(s.name, 0, "the page map has no page " + std::to_string(sp.number));
    const std::uint64_t at = it->second;
    need(s.name.c_str(), at, 32);
    std::uint8_t head[32];
    const std::uint32_t mask = 0x4164536B ^ static_cast<std::uint32_t>(at);
    for (int i = 0; i < 8; ++i) {
      const std::uint32_t v = rl(m_data + at + 4 * i) ^ mask;
      std::memcpy(head + 4 * i, &v, 4);
    }
    if (rl(head) != kDataPageType) fail(s.name, static_cast<std::size_t>(at), "not a data page");
    const std::uint32_t dataSize = rl(head + 8);  // the page's size in the file follows (unused)
    const std::uint64_t start = sp.start;
    need(s.name.c_str(), at + 32, dataSize);
    // The data's checksum seeds the header's, taken with its own field zero.
    const std::uint32_t dataSum = pageChecksum(m_data + at + 32, dataSize, 0);
    const std::uint32_t headSum = rl(head + 24);
    std::memset(head + 24, 0, 4);
    if ((rl(head + 28) != dataSum || pageChecksum(head, 32, dataSum) != headSum) && !m_recover)
      fail(s.name, static_cast<std::size_t>(at), "page checksum mismatch");
    if (start > out.size()) fail(s.name, static_cast<std::size_t>(at), "page starts past the section's end");
    const std::size_t room = out.size() - static_cast<std::size_t>(start);
    // Every page but the last decompresses to the section's page size.
    const std::size_t want = std::min<std::size_t>(room, s.maxPageSize);
    if (s.compressed != 2) {
      std::memcpy(out.data() + start, m_data + at + 32, std::min<std::size_t>(want, dataSize));
      return;
    }
    // Pages named again and again would cost decompression without growing the section: each page's
    // output counts against the file's budget too.
    spend(s.name.c_str(), at, s.maxPageSize);
    page.assign(s.maxPageSize, 0);
    try {
      decompressAC1018(m_data + at + 32, dataSize, page.data(), page.size());
    } catch (const ContainerFault& f) {
      fail(s.name, static_cast<std::size_t>(at + 32 + f.offset), f.what);
    }
    std::memcpy(out.data() + start, page.data(), want);
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  bool m_recover;
  std::size_t m_budget;
  DwgSections m_out;
  std::uint64_t m_pageMapAt = 0;
  std::uint32_t m_sectionMapId = 0;
  std::unordered_map<std::uint32_t, std::uint64_t> m_pageAddress;
  std::vector<SectionInfo> m_sections;
};

}  // namespace

DwgSections readContainerAC1018(const std::uint8_t* data, std::size_t size, bool recover) {
  return Container(data, size, recover).run();
}

}  // namespace kitdwg
