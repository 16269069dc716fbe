// The AC1021 container: a plain file header like AC1018's, then at 0x80 three Reed-Solomon code words
// holding the compressed second header (the places and sizes of the page map and section map), then the
// pages from 0x480. The page map lists each page's size and number (pages follow one another); the
// section map gives each named section (UTF-16 names) its pages with their place in the section and
// their compressed and decompressed sizes. System pages (the two maps) repeat their compressed data a
// number of times and are coded with the 239-byte words; data pages are coded with the 251-byte words
// when their section says so. Writers keep a copy of each map on a page of its own and of the coded second
// header at the file's end, which recovery takes when the first do not check.
#include "kit/dwg/DwgContainer_p.h"

#include "kit/dwg/DwgBits_p.h"

#include "kit/OdDiagnostics.h"
#include "kit/OdString.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace kitdwg {

namespace {

constexpr std::size_t kCodedHeaderAt = 0x80;
constexpr std::size_t kPagesAt = 0x480;
constexpr std::size_t kSecondHeaderSize = 0x110;
//! Writers end the file with a copy of the coded second header, 0x400 bytes long.
constexpr std::size_t kHeaderCopySize = 0x400;
//! Pages start on 0x20-byte boundaries (counted from 0x480).
constexpr std::uint64_t kPageAlignment = 0x20;
//! What a page read without the section map may decompress to.
constexpr std::size_t kLoosePageLimit = 0x20000;
//! The numbers given to pages found by walking the file, above any a page map holds.
constexpr std::uint64_t kWalkedPages = std::uint64_t(1) << 62;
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

//! A page as the page map places it (counted from 0x480).
struct PagePlace {
  std::uint64_t at = 0, size = 0;
};

//! A data page recovery read without the section map: its number, its place and its data.
struct LoosePage {
  std::uint64_t id = 0, at = 0;
  std::vector<std::uint8_t> data;
  std::uint64_t start = 0;  //!< its place within its section, once known
};

class Container {
 public:
  Container(const std::uint8_t* data, std::size_t size, bool recover) : m_data(data), m_size(size), m_recover(recover) {
    m_budget = size * kExpansionLimit + (1u << 20);
    m_checkBudget = std::uint64_t(size) * 16 + (1u << 16);
    m_crcBudget = std::uint64_t(size) * 4 + (1u << 16);
  }

  DwgSections run() {
    readPlainHeader();
    readCodedHeader();
    readMaps();
    DwgSections out = std::move(m_out);
    load("AcDb:Header", out.header, true);
    load("AcDb:Classes", out.classes, true);
    load("AcDb:Handles", out.handles, true);
    out.handlesIncomplete = m_lostPages || m_byContent;
    load("AcDb:AcDbObjects", out.objects, true);
    if (m_recover && out.objects.empty()) fail("AcDb:AcDbObjects", 0, "no page of the objects is left in the file");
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
      m_overBudget = true;  // no page is lost to it: the file is refused
      fail(name, at, "decompressed size " + std::to_string(size) + " is out of proportion to the file's size");
    }
    m_budget -= static_cast<std::size_t>(size);
  }

  static void trace(const std::string& text) { odTrace(u"DWG recovery: %ls\n", OdString::fromUtf8(text).c_str()); }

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
  //! length positive) or stored (negative). Writers keep a copy of the words in the file's last 0x400
  //! bytes, which recovery takes when the first do not check.
  void readCodedHeader() {
    std::vector<std::uint8_t> words;
    const bool intact = rsDeinterleave(m_data + kCodedHeaderAt, 3, RsCode::kSystem, 3 * 239, words);
    if (!intact && m_recover && m_size >= kPagesAt + kHeaderCopySize) {
      std::vector<std::uint8_t> copy;
      if (rsDeinterleave(m_data + m_size - kHeaderCopySize, 3, RsCode::kSystem, 3 * 239, copy)) {
        trace("the second file header does not check: its copy at the end of the file is taken");
        words = std::move(copy);
      } else {
        trace("neither the second file header nor its copy checks: it is read as it stands");
      }
    }
    if (!intact && !m_recover)
      fail("file header", kCodedHeaderAt, "a Reed-Solomon code word does not check (damaged data)");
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

  //! The code words of a system page of `packed` bytes repeated `correction` times.
  std::uint64_t systemWords(const char* name, std::uint64_t at, std::uint64_t packed, std::uint64_t correction) const {
    if (packed > m_size || correction == 0 || correction > m_size / std::max<std::uint64_t>(align8(packed), 1) + 1)
      fail(name, kPagesAt + std::min<std::uint64_t>(at, m_size),
           "compressed size " + std::to_string(packed) + " repeated " + std::to_string(correction) + " times");
    return (align8(packed) * correction + 238) / 239;
  }

  //! A system page at `at` (counted from 0x480): its compressed data, `correction` times over, in
  //! 239-byte words; returns the data decompressed to `size` bytes. Recovery takes the first repeat whose
  //! words all check (`asItStands`: any) and which decompresses whole; a page without one does not read.
  std::vector<std::uint8_t> systemPage(const char* name, std::uint64_t at, std::uint64_t packed, std::uint64_t size,
                                       std::uint64_t correction, bool asItStands = false) {
    const std::uint64_t words = systemWords(name, at, packed, correction);
    if (at > m_size) fail(name, m_size, "the page starts past the end of the file");
    need(name, kPagesAt + at, words * 255);
    std::vector<std::uint8_t> coded;
    std::vector<bool> intactWords;
    const bool intact = rsDeinterleave(m_data + kPagesAt + at, static_cast<std::size_t>(words), RsCode::kSystem,
                                       static_cast<std::size_t>(align8(packed) * correction), coded, &intactWords);
    if (!intact && !m_recover) fail(name, kPagesAt + at, "a Reed-Solomon code word does not check (damaged data)");
    spend(name, kPagesAt + at, size);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size));
    if (!m_recover) {
      unpack(name, kPagesAt + at, coded.data(), static_cast<std::size_t>(packed), out);
      return out;
    }
    for (std::uint64_t copy = 0; copy < correction; ++copy) {
      const std::uint64_t from = copy * align8(packed);
      const std::uint64_t last = packed ? (from + packed - 1) / 239 : from / 239;
      bool whole = true;
      for (std::uint64_t w = from / 239; w <= last && w < words; ++w) whole = whole && intactWords[w];
      if (!whole && !asItStands) continue;
      try {
        if (decompressAC1021(coded.data() + from, static_cast<std::size_t>(packed), out.data(), out.size()) == size)
          return out;
      } catch (const ContainerFault&) {
      }
    }
    fail(name, kPagesAt + at,
         asItStands ? "no copy of its data decompresses whole" : "no copy of its data has code words that all check");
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
    if (written != out.size())
      fail(name, at, "decompresses to " + std::to_string(written) + " bytes, not " + std::to_string(out.size()));
  }

  //! A system page of the given sizes looked for in the file, at every 0x20th byte from 0x480 but
  //! `skip`, whose data `fits` takes for the map (runs of constant bytes are code words too): its first
  //! word is tested before the rest, and the places tested are bounded by the file's size. Writers keep a
  //! copy of each map on a page of its own.
  bool findSystemPage(const char* name, std::uint64_t skip, std::uint64_t packed, std::uint64_t size,
                      std::uint64_t correction,
                      const std::function<bool(const std::vector<std::uint8_t>&, std::uint64_t)>& fits,
                      std::uint64_t& foundAt) {
    std::uint64_t words = 0;
    try {
      words = systemWords(name, 0, packed, correction);
    } catch (const ContainerFault&) {
      return false;
    }
    if (words == 0 || words * 255 > m_size - kPagesAt || size > m_budget) return false;
    for (std::uint64_t at = 0; kPagesAt + at + words * 255 <= m_size; at += kPageAlignment) {
      if (at == skip) continue;
      if (m_checkBudget < 255) {
        trace("the search for the " + std::string(name) + " stopped (too many places tested)");
        return false;
      }
      m_checkBudget -= 255;
      if (!rsWordChecks(m_data + kPagesAt + at, static_cast<std::size_t>(words), RsCode::kSystem, 0)) continue;
      try {
        if (!fits(systemPage(name, at, packed, size, correction), at)) continue;
        foundAt = at;
        return true;
      } catch (const ContainerFault&) {
      }
    }
    return false;
  }

  //! The page map and the section map. Recovery takes a map's copy when the map does not read, and
  //! without any copy of the section map tells the sections the drawing needs by their content.
  void readMaps() {
    if (!m_recover) {
      parsePageMap(
          systemPage("page map", m_head.pageMapAt, m_head.pageMapPacked, m_head.pageMapSize, m_head.pageMapCorrection));
      readSectionMap();
      return;
    }
    recoverPageMap();
    if (m_walked) {
      if (sectionsByContent()) return;
      // No page found holds objects: the page map's own words, as they stand, are all that is left.
      m_sections.clear();
      m_loose.clear();
      m_pages.clear();
      m_walked = m_byContent = false;
      try {
        parsePageMap(systemPage("page map", m_head.pageMapAt, m_head.pageMapPacked, m_head.pageMapSize,
                                m_head.pageMapCorrection, true));
        trace("the page map is read as it stands");
      } catch (const ContainerFault&) {
        return;
      }
    }
    try {
      readSectionMap();
      return;
    } catch (const ContainerFault& f) {
      trace("the section map does not read (" + f.what + ")");
      m_sections.clear();
    }
    std::uint64_t at = 0;
    const auto it = m_pages.find(m_head.sectionMapId);
    const auto namesTheObjects = [this](const std::vector<std::uint8_t>& map, std::uint64_t) {
      try {
        parseSectionMap(map);
      } catch (const ContainerFault&) {
      }
      if (find("AcDb:AcDbObjects")) return true;
      m_sections.clear();
      return false;
    };
    if (findSystemPage("section map", it == m_pages.end() ? ~std::uint64_t(0) : it->second.at, m_head.sectionMapPacked,
                       m_head.sectionMapSize, m_head.sectionMapCorrection, namesTheObjects, at)) {
      trace("a copy of the section map found at offset " + std::to_string(kPagesAt + at));
      return;
    }
    if (sectionsByContent() || it == m_pages.end()) return;
    // No page holds objects: the map's own words, as they stand, are all that is left.
    try {
      std::vector<std::uint8_t> stands = systemPage("section map", it->second.at, m_head.sectionMapPacked,
                                                    m_head.sectionMapSize, m_head.sectionMapCorrection, true);
      std::vector<SectionInfo> found;
      std::swap(found, m_sections);
      try {
        parseSectionMap(stands);
      } catch (const ContainerFault&) {
        m_sections = std::move(found);
        return;
      }
      m_byContent = false;
      m_loose.clear();
      trace("the section map is read as it stands");
    } catch (const ContainerFault&) {
    }
  }

  void recoverPageMap() {
    std::string why;
    try {
      parsePageMap(
          systemPage("page map", m_head.pageMapAt, m_head.pageMapPacked, m_head.pageMapSize, m_head.pageMapCorrection));
      return;
    } catch (const ContainerFault& f) {
      why = f.what;
      m_pages.clear();
    }
    std::vector<std::uint8_t> copy;
    std::uint64_t at = 0;
    // A page map lists its own page.
    const auto listsItself = [&copy](const std::vector<std::uint8_t>& map, std::uint64_t place) {
      std::uint64_t address = 0;
      for (std::size_t k = 0; k + 16 <= map.size(); k += 16) {
        const std::uint64_t size = rll(map.data() + k);
        if (address == place && size > 0 && static_cast<std::int64_t>(rll(map.data() + k + 8)) > 0) {
          copy = map;
          return true;
        }
        address += size;
      }
      return false;
    };
    if (findSystemPage("page map", m_head.pageMapAt, m_head.pageMapPacked, m_head.pageMapSize, m_head.pageMapCorrection,
                       listsItself, at)) {
      trace("the page map does not read (" + why + "): its copy at offset " + std::to_string(kPagesAt + at) +
            " is taken");
      parsePageMap(copy);
      return;
    }
    trace("the page map does not read (" + why + ") and no copy of it is left: the pages are looked for in the file");
    walkForPages();
  }

  //! The data pages that follow one another from 0x480, found by their code words: at each place the
  //! counts of words a page may have are tried, the first word before the rest, and the next page is
  //! looked for where a page ends (else at the next 0x20th byte). The words tested are bounded by a
  //! multiple of the file's size. The pages found get numbers of their own, which no section map names.
  void walkForPages() {
    m_walked = true;
    std::uint64_t budget = std::uint64_t(m_size) * 64;
    std::uint64_t next = kWalkedPages;
    for (std::uint64_t at = 0; kPagesAt + at + 255 <= m_size;) {
      const std::uint8_t* p = m_data + kPagesAt + at;
      const std::uint64_t most = std::min<std::uint64_t>((m_size - kPagesAt - at) / 255, kLoosePageLimit / 251 + 1);
      std::uint64_t words = 0;
      for (std::uint64_t k = 1; k <= most && !words; ++k) {
        if (budget < 255) {
          trace("the walk for pages stopped at offset " + std::to_string(kPagesAt + at) + " (too many places tested)");
          traceWalked(next);
          return;
        }
        budget -= 255;
        if (!rsWordChecks(p, static_cast<std::size_t>(k), RsCode::kData, 0)) continue;
        bool whole = true;
        for (std::uint64_t w = 1; w < k && whole; ++w)
          whole = rsWordChecks(p, static_cast<std::size_t>(k), RsCode::kData, w);
        if (whole) words = k;
      }
      if (!words) {
        at += kPageAlignment;
        continue;
      }
      const std::uint64_t size = (words * 255 + kPageAlignment - 1) / kPageAlignment * kPageAlignment;
      m_pages[next++] = PagePlace{at, std::min<std::uint64_t>(size, m_size - kPagesAt - at)};
      at += size;
    }
    traceWalked(next);
  }

  void traceWalked(std::uint64_t next) const {
    trace(std::to_string(next - kWalkedPages) + " pages whose code words all check found by walking the file");
  }

  //! Pairs of page size and number; pages follow one another. A negative number is a free page. Recovery
  //! keeps the pages that lie whole in a cut file.
  void parsePageMap(const std::vector<std::uint8_t>& map) {
    std::uint64_t address = 0, pastTheEnd = 0;
    for (std::size_t at = 0; at + 16 <= map.size(); at += 16) {
      const std::uint64_t size = rll(map.data() + at);
      const auto number = static_cast<std::int64_t>(rll(map.data() + at + 8));
      const std::uint64_t room = m_size - kPagesAt - std::min<std::uint64_t>(address, m_size - kPagesAt);
      if (size > room) {
        if (!m_recover)
          fail("page map", at,
               "page " + std::to_string(number) + " of " + std::to_string(size) + " bytes runs past the file");
        ++pastTheEnd;
      } else if (number > 0) {
        m_pages[static_cast<std::uint64_t>(number)] = PagePlace{address, size};
      }
      address = std::min<std::uint64_t>(address + size, m_size);
    }
    if (pastTheEnd) trace(std::to_string(pastTheEnd) + " pages of the page map lie past the end of the file");
  }

  void readSectionMap() {
    auto it = m_pages.find(m_head.sectionMapId);
    if (it == m_pages.end()) fail("section map", 0, "the page map has no page " + std::to_string(m_head.sectionMapId));
    parseSectionMap(systemPage("section map", it->second.at, m_head.sectionMapPacked, m_head.sectionMapSize,
                               m_head.sectionMapCorrection));
  }

  void parseSectionMap(const std::vector<std::uint8_t>& map) {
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

  //! Without a section map: every page of the page map whose data words all check, decompressed as far as
  //! its codes go, taken for the header, the classes, the object map or the objects by what it holds. The
  //! objects' pages are put in their places by the offsets the object map gives the objects they hold;
  //! when one cannot be placed, the pages follow their first in file order and the map is left out (its
  //! offsets no longer hold), so the objects are found by walking them. Every other section is left out.
  bool sectionsByContent() {
    m_byContent = true;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> inFileOrder;  // (address, page)
    for (const auto& [id, place] : m_pages) inFileOrder.push_back({place.at, id});
    std::sort(inFileOrder.begin(), inFileOrder.end());
    SectionInfo header, classes, handles, objects;
    header.name = "AcDb:Header";
    classes.name = "AcDb:Classes";
    handles.name = "AcDb:Handles";
    objects.name = "AcDb:AcDbObjects";
    std::vector<LoosePage> objectPages;
    bool objectsOpen = false;
    for (const auto& [address, id] : inFileOrder) {
      std::vector<std::uint8_t> stored;
      LoosePage page;
      page.id = id;
      page.at = address;
      if (!readLoosePage(page, stored)) continue;
      // A page is compressed, or stored when compressing would not make it smaller: either form may hold it.
      for (int form = 0; form < 2; ++form) {
        if (form == 1) page.data = std::move(stored);
        const auto opens = [&](const std::uint8_t* bytes, std::size_t n) {
          return page.data.size() >= n && std::memcmp(page.data.data(), bytes, n) == 0;
        };
        static const std::uint8_t kObjectsStart[4] = {0xCA, 0x0D, 0, 0};
        if (header.pages.empty() && opens(kHeaderStart, 16)) {
          takeLoose(header, page, 0);
        } else if (classes.pages.empty() && opens(kClassesStart, 16)) {
          takeLoose(classes, page, 0);
        } else if (handles.pages.empty() && opensAnObjectMap(page.data)) {
          takeLoose(handles, page, 0);
        } else if (!objectsOpen && (opens(kObjectsStart, 4) || objectsAt(page.data, 0))) {
          objectsOpen = true;
          objectPages.insert(objectPages.begin(), std::move(page));
        } else if (holdsObjects(page.data)) {
          objectPages.push_back(std::move(page));
        } else {
          continue;
        }
        break;
      }
    }
    if (!placeByTheMap(objectPages, handles)) {
      if (objectPages.size() > 1)
        trace(
            "the objects' pages cannot all be placed by the object map: they follow one another in the file's "
            "order, and their objects are found by walking them");
      handles.pages.clear();
      std::uint64_t start = 0;
      for (LoosePage& page : objectPages) {
        const std::size_t size = page.data.size();
        takeLoose(objects, page, start);
        start += size;
      }
    } else {
      for (LoosePage& page : objectPages) takeLoose(objects, page, page.start);
    }
    std::string names;
    for (SectionInfo* s : {&header, &classes, &handles, &objects}) {
      if (s->pages.empty()) continue;
      names += (names.empty() ? "" : ", ") + s->name;
      m_sections.push_back(std::move(*s));
    }
    trace("without the section map, sections taken by their content: " + (names.empty() ? "none" : names) +
          " (the summary, the preview and the template with MEASUREMENT are left out)");
    return find("AcDb:AcDbObjects") != nullptr;
  }

  //! Whether `data` opens with an object map page: its big-endian size and CRC check.
  static bool opensAnObjectMap(const std::vector<std::uint8_t>& data) {
    if (data.size() < 4) return false;
    const std::size_t pageSize = (std::size_t(data[0]) << 8) | data[1];
    if (pageSize <= 2 || pageSize > 2040 || pageSize + 2 > data.size()) return false;
    const std::uint16_t stored = static_cast<std::uint16_t>((data[pageSize] << 8) | data[pageSize + 1]);
    return crc16(data.data(), pageSize, 0xC0C1) == stored;
  }

  //! The handles and offsets of the object map's whole pages in `data`.
  static std::unordered_map<std::uint64_t, std::uint64_t> objectOffsets(const std::vector<std::uint8_t>& data) {
    std::unordered_map<std::uint64_t, std::uint64_t> offsets;
    for (std::size_t pos = 0; pos + 2 <= data.size();) {
      const std::size_t pageSize = (std::size_t(data[pos]) << 8) | data[pos + 1];
      if (pageSize <= 2 || pageSize > 2040 || pos + pageSize + 2 > data.size()) break;
      if (crc16(data.data() + pos, pageSize, 0xC0C1) !=
          static_cast<std::uint16_t>((data[pos + pageSize] << 8) | data[pos + pageSize + 1]))
        break;
      BitReader r(data.data() + pos + 2, pageSize - 2);
      std::uint64_t handle = 0;
      std::int64_t offset = 0;
      try {
        while (r.bitsLeft() >= 16) {
          handle += r.readMC();
          offset += r.readSignedMC();
          if (offset >= 0) offsets[handle] = static_cast<std::uint64_t>(offset);
        }
      } catch (const BitOverrun&) {
      }
      pos += pageSize + 2;
    }
    return offsets;
  }

  //! The handle of the object at `pos` of `data` (its size, type, size in bits, handle), or 0.
  static std::uint64_t handleAt(const std::vector<std::uint8_t>& data, std::size_t pos) {
    try {
      BitReader bits(data.data() + pos, data.size() - pos);
      bits.setVersion(1021);
      (void)bits.readMS();
      (void)bits.readOT();
      (void)bits.readRL();
      return bits.readH().value;
    } catch (const BitOverrun&) {
      return 0;
    }
  }

  //! Gives each objects' page its start within the section from the offsets the object map names for two
  //! objects in a row that check in the page (both must agree); false when a page finds none or two pages
  //! would overlap.
  bool placeByTheMap(std::vector<LoosePage>& pages, const SectionInfo& handles) {
    if (handles.pages.empty() || pages.empty()) return false;
    const auto offsets = objectOffsets(m_loose[handles.pages.front().id]);
    // The section is no longer than its pages decompressed.
    std::uint64_t total = 0;
    for (const LoosePage& page : pages) total += page.data.size();
    for (LoosePage& page : pages) {
      if (!placeOne(page, offsets) || page.start > total - m_kept[page.id]) return false;
    }
    std::sort(pages.begin(), pages.end(), [](const LoosePage& a, const LoosePage& b) { return a.start < b.start; });
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
      // What a page decompressed past its end (the padding of its last word) gives way to the next one.
      if (pages[i + 1].start < pages[i].start + m_kept[pages[i].id]) return false;
      if (pages[i].start + pages[i].data.size() > pages[i + 1].start)
        pages[i].data.resize(static_cast<std::size_t>(pages[i + 1].start - pages[i].start));
    }
    return true;
  }

  bool placeOne(LoosePage& page, const std::unordered_map<std::uint64_t, std::uint64_t>& offsets) {
    for (std::size_t pos = 0; pos < page.data.size() && m_crcBudget > 0 && tested(); ++pos) {
      const std::size_t first = objectAt(page.data, pos);
      if (first == 0) continue;
      const std::size_t second = objectAt(page.data, pos + first);
      if (second == 0) continue;
      const auto a = offsets.find(handleAt(page.data, pos));
      const auto b = offsets.find(handleAt(page.data, pos + first));
      if (a == offsets.end() || b == offsets.end() || a->second < pos || b->second != a->second + first) continue;
      page.start = a->second - pos;
      // The objects that check from here on end where the page's own data ends at the least.
      std::size_t end = pos;
      for (std::size_t size = 0; (size = objectAt(page.data, end)) != 0;) end += size;
      m_kept[page.id] = end;
      return true;
    }
    return false;
  }

  //! A page's data words deinterleaved (into `stored`) and decompressed as far as its codes go (into the
  //! page's data); false when a word does not check.
  bool readLoosePage(LoosePage& page, std::vector<std::uint8_t>& stored) {
    const std::uint64_t words = m_pages[page.id].size / 255;
    if (words == 0) return false;
    if (!rsDeinterleave(m_data + kPagesAt + page.at, static_cast<std::size_t>(words), RsCode::kData, words * 251,
                        stored))
      return false;
    m_scratch.resize(kLoosePageLimit);  // the codes only read back what they wrote
    const std::size_t written =
        decompressAC1021Prefix(stored.data(), stored.size(), m_scratch.data(), m_scratch.size());
    spend("pages", kPagesAt + page.at, written + stored.size());
    page.data.assign(m_scratch.begin(), m_scratch.begin() + static_cast<std::ptrdiff_t>(written));
    return true;
  }

  //! A loose page put into `s` at `start` (its data kept for `load`).
  void takeLoose(SectionInfo& s, LoosePage& page, std::uint64_t start) {
    s.size = std::max<std::uint64_t>(s.size, start + page.data.size());
    s.encoding = kCodedPages;
    s.pages.push_back({start, page.id, page.data.size(), 0});
    m_loose[page.id] = std::move(page.data);
  }

  //! The size of the object at `pos` whose size, size in bits and CRC check (its bytes with the size and
  //! CRC), or 0. The bytes its CRC covers count against the CRC budget first.
  std::size_t objectAt(const std::vector<std::uint8_t>& data, std::size_t pos) {
    if (pos >= data.size()) return 0;
    try {
      BitReader head(data.data() + pos, data.size() - pos);
      head.setVersion(1021);
      const std::uint32_t size = head.readMS();
      const std::size_t at = pos + head.bitPosition() / 8;
      if (size < 4 || size > data.size() - at || data.size() - at - size < 2) return 0;
      // The object's type, the size of its data in bits, which its bytes must hold, and its handle.
      (void)head.readOT();
      const std::uint32_t bits = head.readRL();
      if (bits < 32 || bits > std::uint64_t(size) * 8 || head.readH().value == 0) return 0;
      const std::size_t end = at + size;
      if (m_crcBudget < end - pos) return 0;
      m_crcBudget -= end - pos;
      if (crc16(data.data() + pos, end - pos, 0xC0C1) != static_cast<std::uint16_t>(data[end] | (data[end + 1] << 8)))
        return 0;
      return end + 2 - pos;
    } catch (const BitOverrun&) {
      return 0;
    }
  }

  //! Whether two objects that check follow one another from `pos` (one alone would pass a random 16-bit
  //! CRC too often).
  bool objectsAt(const std::vector<std::uint8_t>& data, std::size_t pos) {
    const std::size_t first = objectAt(data, pos);
    return first != 0 && objectAt(data, pos + first) != 0;
  }

  bool holdsObjects(const std::vector<std::uint8_t>& data) {
    for (std::size_t pos = 0; pos < data.size() && m_crcBudget > 0 && tested(); ++pos) {
      if (objectsAt(data, pos)) return true;
    }
    return false;
  }

  //! Counts one more place tested for an object; false when the searches have tested enough.
  bool tested() {
    if (m_checkBudget == 0) return false;
    --m_checkBudget;
    return true;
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

  //! A section into `out`. Recovery names a required section that is lost and leaves it empty; an optional
  //! section (summary, preview, application data, template) that cannot be read is left out and named:
  //! it never sinks the drawing.
  void load(const std::string& name, std::vector<std::uint8_t>& out, bool required) {
    m_lostPages = false;
    if (required && m_recover && !find(name)) {
      trace("the section " + name + " is lost");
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
    spend(name, 0, s->size);
    out.assign(static_cast<std::size_t>(s->size), 0);
    std::vector<std::uint8_t> coded, page;
    for (const SectionPage& sp : s->pages) {
      if (auto loose = m_loose.find(sp.id); loose != m_loose.end()) {
        std::copy(loose->second.begin(), loose->second.end(), out.begin() + static_cast<std::ptrdiff_t>(sp.start));
      } else if (!m_recover) {
        loadPage(*s, sp, out, coded, page);
      } else {
        recoverPage(*s, sp, out, coded, page);
      }
    }
  }

  //! A page in recovery: what its whole code words hold is kept, the rest (or a page that does not read)
  //! stays zero, which no object's CRC takes, and is named.
  void recoverPage(const SectionInfo& s, const SectionPage& sp, std::vector<std::uint8_t>& out,
                   std::vector<std::uint8_t>& coded, std::vector<std::uint8_t>& page) {
    try {
      const std::size_t kept = loadPage(s, sp, out, coded, page);
      if (kept == sp.size) return;
      trace("the page of " + s.name + " at its byte " + std::to_string(sp.start) +
            " is damaged: " + std::to_string(kept) + " of its " + std::to_string(sp.size) + " bytes are kept");
    } catch (const ContainerFault& f) {
      if (m_overBudget) throw;
      trace("the page of " + s.name + " at its byte " + std::to_string(sp.start) + " is lost (" + f.what + ")");
    }
    m_lostPages = true;
  }

  //! One page into `out`; returns the bytes of it that were whole (all of them in a strict read, which
  //! refuses any fault).
  std::size_t loadPage(const SectionInfo& s, const SectionPage& sp, std::vector<std::uint8_t>& out,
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
    std::size_t whole = static_cast<std::size_t>(sp.packed);  // the compressed bytes whose words check
    if (s.encoding == kCodedPages) {
      const std::uint64_t words = (align8(sp.packed) + 250) / 251;
      if (words * 255 > it->second.size) fail(s.name, at, "the page's code words run past the page");
      std::vector<bool> intactWords;
      if (!rsDeinterleave(src, static_cast<std::size_t>(words), RsCode::kData, static_cast<std::size_t>(sp.packed),
                          coded, &intactWords)) {
        if (!m_recover) fail(s.name, at, "a Reed-Solomon code word does not check (damaged data)");
        whole =
            static_cast<std::size_t>(std::find(intactWords.begin(), intactWords.end(), false) - intactWords.begin()) *
            251;
      }
      src = coded.data();
    }
    std::uint8_t* const to = out.data() + sp.start;
    if (sp.packed == sp.size) {
      const std::size_t kept = std::min<std::size_t>(whole, static_cast<std::size_t>(sp.size));
      if (kept) std::memcpy(to, src, kept);
      return kept;
    }
    page.assign(static_cast<std::size_t>(sp.size), 0);
    if (!m_recover) {
      unpack(s.name, at, src, static_cast<std::size_t>(sp.packed), page);
      std::memcpy(to, page.data(), page.size());
      return page.size();
    }
    // Recovery keeps what the codes give up to the first damaged word or the first code that does not decode.
    const std::size_t kept = decompressAC1021Prefix(src, whole, page.data(), page.size());
    if (kept) std::memcpy(to, page.data(), kept);
    return kept;
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  bool m_recover;
  std::size_t m_budget;
  //! The bytes recovery's searches may test (code words, objects' CRCs): a file of false starts cannot
  //! make them slow.
  std::uint64_t m_checkBudget, m_crcBudget;
  DwgSections m_out;
  SecondHeader m_head;
  std::unordered_map<std::uint64_t, PagePlace> m_pages;
  std::vector<SectionInfo> m_sections;
  bool m_lostPages = false;             //!< the section loaded last lost a page (or is lost)
  bool m_byContent = false;             //!< the sections were told by their content (no section map)
  bool m_walked = false;                //!< the pages were found by walking the file (no page map)
  bool m_overBudget = false;            //!< the decompressed bytes ran out of proportion to the file
  std::vector<std::uint8_t> m_scratch;  //!< a page read without the section map, decompressed
  std::unordered_map<std::uint64_t, std::vector<std::uint8_t>> m_loose;  //!< pages read without the section map
  std::unordered_map<std::uint64_t, std::size_t> m_kept;  //!< of a placed page, the end of its objects that check
};

}  // namespace

DwgSections readContainerAC1021(const std::uint8_t* data, std::size_t size, bool recover) {
  return Container(data, size, recover).run();
}

}  // namespace kitdwg
