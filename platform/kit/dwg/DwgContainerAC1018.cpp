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
#include <map>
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
//! The decompressed size of every page but a section's last, as writers make them.
constexpr std::uint32_t kPageSize = 0x7400;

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
  bool byContent = false;  //!< recovered without the section map: name and size from its pages
  std::vector<SectionPage> pages;
};

//! A data page found by walking the file: its address, its section's id and its start within the section.
struct FoundPage {
  std::uint64_t at = 0;
  std::uint32_t section = 0;
  std::uint64_t start = 0;
};

class Container {
 public:
  Container(const std::uint8_t* data, std::size_t size, bool recover) : m_data(data), m_size(size), m_recover(recover) {
    m_budget = size * kExpansionLimit + (1u << 20);
    m_checksumBudget = std::uint64_t(size) * 16;
  }

  DwgSections run() {
    readPlainHeader();
    readEncryptedHeader();
    readMaps();
    DwgSections out = std::move(m_out);
    load("AcDb:Header", out.header, true);
    load("AcDb:Classes", out.classes, true);
    load("AcDb:Handles", out.handles, true);
    out.handlesIncomplete = m_lostPages;
    load("AcDb:AcDbObjects", out.objects, true);
    if (m_recover && out.objects.empty()) fail("AcDb:AcDbObjects", 0, "no page of the objects is left in the file");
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

  //! The page map and the section map. Recovery of a file whose maps are lost (they are written last, so a
  //! cut file loses them first) or damaged finds the whole data pages by walking the file, the section map
  //! by its page type, and without it the sections the drawing needs by what their pages hold.
  void readMaps() {
    if (!m_recover) {
      readPageMap();
      readSectionMap();
      return;
    }
    try {
      readPageMap();
    } catch (const ContainerFault& f) {
      odTrace(u"DWG recovery: the page map does not read (%ls at offset %llu): the pages are looked for in the file\n",
              OdString::fromUtf8(f.what).c_str(), static_cast<unsigned long long>(f.offset));
      m_pageAddress.clear();
      walkForPages();
    }
    try {
      readSectionMap();
      return;
    } catch (const ContainerFault& f) {
      odTrace(u"DWG recovery: the section map does not read (%ls)\n", OdString::fromUtf8(f.what).c_str());
      m_sections.clear();
    }
    if (!findSectionMapPage()) sectionsByContent();
  }

  //! Every data page from 0x100 on whose header and data checksums check, by walking the file one byte at
  //! a time past bytes that are no page; the checksummed bytes are bounded by a multiple of the file's size.
  void walkForPages() {
    m_walked = true;
    std::uint64_t& budget = m_checksumBudget;
    for (std::size_t at = 0x100; at + 32 <= m_size;) {
      if ((rl(m_data + at) ^ pageMask(at)) != kDataPageType) {
        ++at;
        continue;
      }
      std::uint8_t head[32];
      pageHeader(at, head);
      const std::uint32_t dataSize = rl(head + 8);
      if (dataSize > m_size - at - 32 || budget < dataSize) {
        if (budget < dataSize) {
          odTrace(u"DWG recovery: the walk for pages stopped at offset %llu (too many false starts)\n",
                  static_cast<unsigned long long>(at));
          break;
        }
        ++at;
        continue;
      }
      budget -= dataSize;
      if (!pageChecks(at, head)) {
        ++at;
        continue;
      }
      m_found.push_back({at, rl(head + 4), rl(head + 16)});
      m_foundAt[{rl(head + 4), rl(head + 16)}] = at;
      at += 32 + dataSize;
    }
    odTrace(u"DWG recovery: %llu whole data pages found by walking the file\n",
            static_cast<unsigned long long>(m_found.size()));
  }

  //! The section map found by its page type where its checksum checks (the page map that named it lost).
  bool findSectionMapPage() {
    if (!m_walked) return false;
    for (std::size_t at = 0x100; at + 20 <= m_size; ++at) {
      if (rl(m_data + at) != kSectionMapType) continue;
      const std::uint32_t compressedSize = rl(m_data + at + 8);
      if (compressedSize > m_size - at - 20) continue;
      if (m_checksumBudget < compressedSize) {
        odTrace(u"DWG recovery: the search for the section map stopped at offset %llu (too many false starts)\n",
                static_cast<unsigned long long>(at));
        return false;
      }
      m_checksumBudget -= compressedSize;
      if (!systemPageChecks(at)) continue;
      try {
        parseSectionMap(systemPage("section map", at, kSectionMapType), at);
        odTrace(u"DWG recovery: the section map found at offset %llu\n", static_cast<unsigned long long>(at));
        return true;
      } catch (const ContainerFault&) {
        m_sections.clear();
      }
    }
    return false;
  }

  //! Without a section map: the pages found, section by section, taken for the header, the classes, the
  //! object map or the objects by what they hold; every other section is left out.
  void sectionsByContent() {
    if (!m_walked) walkForPages();
    std::unordered_map<std::uint32_t, SectionInfo> byId;
    for (const FoundPage& page : m_found) {
      SectionInfo& s = byId[page.section];
      s.id = page.section;
      s.pages.push_back({0, 0, page.start});
    }
    for (auto& [id, s] : byId) {
      s.compressed = 2;
      s.byContent = true;
      s.maxPageSize = kPageSize;
      s.size = 0;
      for (const SectionPage& p : s.pages) s.size = std::max<std::uint64_t>(s.size, p.start + kPageSize);
      s.name = nameByContent(s);
      if (!s.name.empty() && !find(s.name)) m_sections.push_back(std::move(s));
    }
    std::string names;
    for (const SectionInfo& s : m_sections) names += (names.empty() ? "" : ", ") + s.name;
    odTrace(
        u"DWG recovery: without the section map, sections taken by their content: %ls (the summary, the "
        u"preview and the template with MEASUREMENT are left out)\n",
        OdString::fromUtf8(names.empty() ? std::string("none") : names).c_str());
  }

  //! The section whose first page holds what the section of that name opens with, or "".
  std::string nameByContent(const SectionInfo& s) {
    const auto first = std::find_if(s.pages.begin(), s.pages.end(), [](const SectionPage& p) { return p.start == 0; });
    if (first == s.pages.end()) return std::string();
    std::vector<std::uint8_t> page(kPageSize);
    std::size_t written = 0;
    try {
      const std::uint64_t at = m_foundAt[{s.id, 0}];
      spend("pages", at, kPageSize);
      written = decompressAC1018(m_data + at + 32, pageDataSize(at), page.data(), page.size());
    } catch (const ContainerFault&) {
      return std::string();
    }
    const auto opens = [&](const std::uint8_t* bytes, std::size_t n) {
      return written >= n && std::memcmp(page.data(), bytes, n) == 0;
    };
    static const std::uint8_t kObjectsStart[4] = {0xCA, 0x0D, 0, 0};
    if (opens(kHeaderStart, 16)) return "AcDb:Header";
    if (opens(kClassesStart, 16)) return "AcDb:Classes";
    if (opens(kObjectsStart, 4) || opensWithAnObject(page.data(), written)) return "AcDb:AcDbObjects";
    return opensAnObjectMap(page.data(), written) ? "AcDb:Handles" : std::string();
  }

  //! Whether `data` opens with an object whose size and CRC check: its size, from AC1024 its handle
  //! stream's size, its bytes and their CRC.
  bool opensWithAnObject(const std::uint8_t* data, std::size_t size) const {
    try {
      BitReader head(data, size);
      const std::uint32_t objectSize = head.readMS();
      if (m_out.version >= "AC1024") (void)head.readMC();
      const std::size_t at = head.bitPosition() / 8;
      if (objectSize < 4 || objectSize > size - at || size - at - objectSize < 2) return false;
      const std::size_t end = at + objectSize;
      return crc16(data, end, 0xC0C1) == static_cast<std::uint16_t>(data[end] | (data[end + 1] << 8));
    } catch (const BitOverrun&) {
      return false;
    }
  }

  //! Whether `data` opens with an object map page: its big-endian size and CRC check.
  static bool opensAnObjectMap(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return false;
    const std::size_t pageSize = (std::size_t(data[0]) << 8) | data[1];
    if (pageSize <= 2 || pageSize > 2040 || pageSize + 2 > size) return false;
    const std::uint16_t stored = static_cast<std::uint16_t>((data[pageSize] << 8) | data[pageSize + 1]);
    return crc16(data, pageSize, 0xC0C1) == stored;
  }

  static std::uint32_t pageMask(std::uint64_t at) { return 0x4164536B ^ static_cast<std::uint32_t>(at); }

  //! The 32-byte header of the data page at `at`, deciphered.
  void pageHeader(std::uint64_t at, std::uint8_t (&head)[32]) const {
    const std::uint32_t mask = pageMask(at);
    for (int i = 0; i < 8; ++i) {
      const std::uint32_t v = rl(m_data + at + 4 * i) ^ mask;
      std::memcpy(head + 4 * i, &v, 4);
    }
  }

  std::uint32_t pageDataSize(std::uint64_t at) const {
    std::uint8_t head[32];
    pageHeader(at, head);
    return rl(head + 8);
  }

  //! Whether the data page at `at` (its data inside the file) has the data and header checksums it stores.
  bool pageChecks(std::uint64_t at, std::uint8_t (&head)[32]) const {
    // The data's checksum seeds the header's, taken with its own field zero.
    const std::uint32_t dataSum = pageChecksum(m_data + at + 32, rl(head + 8), 0);
    const std::uint32_t headSum = rl(head + 24);
    std::uint8_t zeroed[32];
    std::memcpy(zeroed, head, 32);
    std::memset(zeroed + 24, 0, 4);
    return rl(head + 28) == dataSum && pageChecksum(zeroed, 32, dataSum) == headSum;
  }

  //! Whether the system page at `at` lies in the file and has the checksum it stores.
  bool systemPageChecks(std::uint64_t at) const {
    const std::uint8_t* p = m_data + at;
    const std::uint32_t compressedSize = rl(p + 8);
    if (compressedSize > m_size - at - 20) return false;
    std::uint8_t head[20];
    std::memcpy(head, p, 20);
    std::memset(head + 16, 0, 4);
    return pageChecksum(p + 20, compressedSize, pageChecksum(head, 20, 0)) == rl(p + 16);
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
    parseSectionMap(systemPage("section map", it->second, kSectionMapType), it->second);
  }

  void parseSectionMap(const std::vector<std::uint8_t>& map, std::uint64_t mapAt) {
    const std::uint8_t* p = map.data();
    if (map.size() < 20) fail("section map", static_cast<std::size_t>(mapAt), "too short");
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
    m_lostPages = false;
    if (required && m_recover && !find(name)) {
      odTrace(u"DWG recovery: the section %ls is lost\n", OdString::fromUtf8(name).c_str());
      m_lostPages = true;
      return;
    }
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
    std::size_t end = 0;
    for (const SectionPage& sp : s->pages) {
      if (!m_recover) {
        loadPage(*s, sp, out, page, pageAddress(*s, sp));
        continue;
      }
      end = std::max(end, recoverPage(*s, sp, out, page));
    }
    // A section taken by its content has the size its pages give it.
    if (s->byContent && end < out.size()) out.resize(end);
  }

  //! A page in recovery: from its place in the page map, else from the place a walk of the file finds
  //! for it; a page neither gives is lost (its bytes stay zero, which no object's CRC takes) and named.
  std::size_t recoverPage(const SectionInfo& s, const SectionPage& sp, std::vector<std::uint8_t>& out,
                          std::vector<std::uint8_t>& page) {
    std::string why;
    std::uint64_t tried = ~std::uint64_t(0);
    try {
      tried = pageAddress(s, sp);
      return loadPage(s, sp, out, page, tried);
    } catch (const ContainerFault& f) {
      why = f.what;
    }
    if (!m_walked) walkForPages();
    const auto found = m_foundAt.find({s.id, sp.start});
    if (found != m_foundAt.end() && found->second != tried) {
      try {
        return loadPage(s, sp, out, page, found->second);
      } catch (const ContainerFault& f) {
        why = f.what;
      }
    }
    m_lostPages = true;
    odTrace(u"DWG recovery: the page of %ls at its byte %llu is lost (%ls)\n", OdString::fromUtf8(s.name).c_str(),
            static_cast<unsigned long long>(sp.start), OdString::fromUtf8(why).c_str());
    return 0;
  }

  //! The address of a section's page: from the page map, or from the pages found by walking the file.
  std::uint64_t pageAddress(const SectionInfo& s, const SectionPage& sp) const {
    if (auto it = m_pageAddress.find(sp.number); it != m_pageAddress.end()) return it->second;
    if (auto it = m_foundAt.find({s.id, sp.start}); it != m_foundAt.end()) return it->second;
    fail(
        s.name, 0,
        m_walked ? "no whole page of it is left in the file" : "the page map has no page " + std::to_string(sp.number));
  }

  //! One page at `at` into `out`; returns the end of what it wrote within the section.
  std::size_t loadPage(const SectionInfo& s, const SectionPage& sp, std::vector<std::uint8_t>& out,
                       std::vector<std::uint8_t>& page, std::uint64_t at) {
    need(s.name.c_str(), at, 32);
    std::uint8_t head[32];
    pageHeader(at, head);
    if (rl(head) != kDataPageType) fail(s.name, static_cast<std::size_t>(at), "not a data page");
    const std::uint32_t dataSize = rl(head + 8);  // the page's size in the file follows (unused)
    const std::uint64_t start = sp.start;
    need(s.name.c_str(), at + 32, dataSize);
    if (!pageChecks(at, head) && !m_recover) fail(s.name, static_cast<std::size_t>(at), "page checksum mismatch");
    if (start > out.size()) fail(s.name, static_cast<std::size_t>(at), "page starts past the section's end");
    const std::size_t room = out.size() - static_cast<std::size_t>(start);
    // Every page but the last decompresses to the section's page size.
    const std::size_t want = std::min<std::size_t>(room, s.maxPageSize);
    if (s.compressed != 2) {
      std::memcpy(out.data() + start, m_data + at + 32, std::min<std::size_t>(want, dataSize));
      return static_cast<std::size_t>(start) + std::min<std::size_t>(want, dataSize);
    }
    // Pages named again and again would cost decompression without growing the section: each page's
    // output counts against the file's budget too.
    spend(s.name.c_str(), at, s.maxPageSize);
    page.assign(s.maxPageSize, 0);
    std::size_t written = 0;
    try {
      written = decompressAC1018(m_data + at + 32, dataSize, page.data(), page.size());
    } catch (const ContainerFault& f) {
      fail(s.name, static_cast<std::size_t>(at + 32 + f.offset), f.what);
    }
    std::memcpy(out.data() + start, page.data(), want);
    return static_cast<std::size_t>(start) + std::min(want, written);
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
  bool m_walked = false;  //!< recovery walked the file for its pages
  //! The bytes the walks for pages may checksum: a file of false starts cannot make them slow.
  std::uint64_t m_checksumBudget = 0;
  bool m_lostPages = false;  //!< the section loaded last lost a page (or is lost)
  std::vector<FoundPage> m_found;
  std::map<std::pair<std::uint32_t, std::uint64_t>, std::uint64_t> m_foundAt;  //!< (section, start) -> address
};

}  // namespace

DwgSections readContainerAC1018(const std::uint8_t* data, std::size_t size, bool recover) {
  return Container(data, size, recover).run();
}

}  // namespace kitdwg
