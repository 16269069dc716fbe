// The AC1018 container written (also AC1024, AC1027 and AC1032): the twin of DwgContainerAC1018.cpp.
// Each named section is cut into pages of its page size, compressed (or stored) and given a 32-byte
// header enciphered with its address; the section map (system page) lists the sections with their
// pages, the page map (the last page) every page's number and size in file order from 0x100. The file
// header opens with the plain part (version, preview and summary addresses, code page) and the
// enciphered second part (the maps' ids and places) with its CRC; a copy of the whole 0x100 bytes
// closes the file.
#include "kit/dwg/DwgContainer_p.h"

#include "kit/dwg/DwgBits_p.h"

#include <algorithm>
#include <cstring>

namespace kitdwg {

namespace {

constexpr std::uint32_t kPageMapType = 0x41630E3B;
constexpr std::uint32_t kSectionMapType = 0x4163003B;
constexpr std::uint32_t kDataPageType = 0x4163043B;
constexpr std::size_t kFileHeaderSize = 0x100;
constexpr std::size_t kEncryptedHeaderAt = 0x80;
constexpr std::size_t kEncryptedHeaderSize = 0x6C;
constexpr std::size_t kPageAlign = 0x20;

void putRl(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(x >> (8 * i));
}
void putRll(std::vector<std::uint8_t>& v, std::size_t at, std::uint64_t x) {
  putRl(v, at, static_cast<std::uint32_t>(x));
  putRl(v, at + 4, static_cast<std::uint32_t>(x >> 32));
}
void appendRl(std::vector<std::uint8_t>& v, std::uint32_t x) {
  v.resize(v.size() + 4);
  putRl(v, v.size() - 4, x);
}
void appendRll(std::vector<std::uint8_t>& v, std::uint64_t x) {
  appendRl(v, static_cast<std::uint32_t>(x));
  appendRl(v, static_cast<std::uint32_t>(x >> 32));
}

//! The fixed pseudo-random sequence the second header is enciphered with.
void encipherHeader(std::uint8_t* p) {
  std::uint32_t seed = 1;
  for (std::size_t i = 0; i < kEncryptedHeaderSize; ++i) {
    seed = seed * 0x343FD + 0x269EC3;
    p[i] = static_cast<std::uint8_t>(p[i] ^ (seed >> 16));
  }
}

struct PageOut {
  std::uint32_t number = 0, dataSize = 0;
  std::uint64_t start = 0;
};

class ContainerWriter {
 public:
  explicit ContainerWriter(const PagedFile& in) : m_in(in) {}

  std::vector<std::uint8_t> run() {
    m_file.assign(kFileHeaderSize, 0);
    std::vector<std::vector<PageOut>> pages;
    for (std::size_t i = 0; i < m_in.sections.size(); ++i) pages.push_back(writeSection(m_in.sections[i], i + 1));
    const std::uint32_t sectionMapId = writeSystemPage(kSectionMapType, sectionMap(pages));
    const std::uint64_t pageMapAt = m_file.size();
    const std::uint32_t pageMapId = writePageMap();
    const std::uint64_t secondHeaderAt = m_file.size();
    fileHeader(sectionMapId, pageMapId, pageMapAt, secondHeaderAt);
    m_file.insert(m_file.end(), m_file.begin(), m_file.begin() + kFileHeaderSize);
    return std::move(m_file);
  }

 private:
  static std::size_t alignUp(std::size_t n) { return (n + kPageAlign - 1) / kPageAlign * kPageAlign; }

  std::uint32_t nextNumber() const { return static_cast<std::uint32_t>(m_pages.size() + 1); }

  //! Pads the page just written to the alignment and notes its number and size.
  std::uint32_t endPage(std::size_t pageAt) {
    m_file.resize(pageAt + alignUp(m_file.size() - pageAt), 0);
    const std::uint32_t number = nextNumber();
    m_pages.push_back({number, static_cast<std::uint32_t>(m_file.size() - pageAt)});
    return number;
  }

  std::vector<PageOut> writeSection(const PagedSection& s, std::size_t id) {
    std::vector<PageOut> out;
    std::vector<std::uint8_t> packed;
    for (std::size_t start = 0; start < s.data.size(); start += s.pageSize) {
      const std::size_t size = std::min<std::size_t>(s.pageSize, s.data.size() - start);
      packed.clear();
      if (s.compressed)
        compressAC1018(s.data.data() + start, size, packed);
      else
        packed.assign(s.data.begin() + static_cast<std::ptrdiff_t>(start),
                      s.data.begin() + static_cast<std::ptrdiff_t>(start + size));
      const std::size_t at = m_file.size();
      std::vector<std::uint8_t> head(32, 0);
      putRl(head, 0, kDataPageType);
      putRl(head, 4, static_cast<std::uint32_t>(id));
      putRl(head, 8, static_cast<std::uint32_t>(packed.size()));
      putRl(head, 12, static_cast<std::uint32_t>(size));
      putRll(head, 16, start);
      // The data's checksum seeds the header's, taken with its own field zero.
      const std::uint32_t dataSum = pageChecksum(packed.data(), packed.size(), 0);
      putRl(head, 28, dataSum);
      putRl(head, 24, pageChecksum(head.data(), 32, dataSum));
      const std::uint32_t mask = 0x4164536B ^ static_cast<std::uint32_t>(at);
      for (std::size_t i = 0; i < 32; i += 4) {
        std::uint32_t v;
        std::memcpy(&v, head.data() + i, 4);
        putRl(head, i, v ^ mask);
      }
      m_file.insert(m_file.end(), head.begin(), head.end());
      m_file.insert(m_file.end(), packed.begin(), packed.end());
      out.push_back({endPage(at), static_cast<std::uint32_t>(packed.size()), start});
      if (s.name == "AcDb:Preview" && start == 0) m_previewAt = static_cast<std::uint32_t>(at + 32);
      if (s.name == "AcDb:SummaryInfo" && start == 0) m_summaryAt = static_cast<std::uint32_t>(at + 32);
    }
    return out;
  }

  std::vector<std::uint8_t> sectionMap(const std::vector<std::vector<PageOut>>& pages) const {
    std::vector<std::uint8_t> map;
    const auto count = static_cast<std::uint32_t>(m_in.sections.size());
    appendRl(map, count);
    appendRl(map, 2);
    appendRl(map, 0x7400);
    appendRl(map, 0);
    appendRl(map, count);
    for (std::size_t i = 0; i < m_in.sections.size(); ++i) {
      const PagedSection& s = m_in.sections[i];
      appendRll(map, s.data.size());
      appendRl(map, static_cast<std::uint32_t>(pages[i].size()));
      appendRl(map, s.pageSize);
      appendRl(map, 1);
      appendRl(map, s.compressed ? 2 : 1);
      appendRl(map, static_cast<std::uint32_t>(i + 1));
      appendRl(map, 0);  // not enciphered
      std::uint8_t name[64] = {};
      std::memcpy(name, s.name.data(), std::min<std::size_t>(s.name.size(), 63));
      map.insert(map.end(), name, name + 64);
      for (const PageOut& p : pages[i]) {
        appendRl(map, p.number);
        appendRl(map, p.dataSize);
        appendRll(map, p.start);
      }
    }
    return map;
  }

  std::vector<std::uint8_t> pageMap() const {
    std::vector<std::uint8_t> map;
    for (const Page& p : m_pages) {
      appendRl(map, p.number);
      appendRl(map, p.size);
    }
    return map;
  }

  //! A system page: 20-byte header (type, sizes, compression, checksum), then the data.
  std::uint32_t writeSystemPage(std::uint32_t type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> packed;
    compressAC1018(data.data(), data.size(), packed);
    const std::size_t at = m_file.size();
    systemPageBody(type, data.size(), packed, 2);
    return endPage(at);
  }

  //! The page map, the last page: it lists itself, so its size is tried until its compressed data fits it.
  std::uint32_t writePageMap() {
    const std::size_t at = m_file.size();
    const std::uint32_t number = nextNumber();
    m_pages.push_back({number, 0});
    std::vector<std::uint8_t> packed;
    for (std::uint32_t size = 0;;) {
      m_pages.back().size = size;
      const std::vector<std::uint8_t> data = pageMap();
      packed.clear();
      compressAC1018(data.data(), data.size(), packed);
      const auto needed = static_cast<std::uint32_t>(alignUp(20 + packed.size()));
      if (size != 0 && needed <= size) {
        systemPageBody(kPageMapType, data.size(), packed, 2);
        break;
      }
      size = needed;
    }
    m_file.resize(at + m_pages.back().size, 0);
    return number;
  }

  void systemPageBody(std::uint32_t type, std::size_t size, const std::vector<std::uint8_t>& packed,
                      std::uint32_t compression) {
    std::vector<std::uint8_t> head(20, 0);
    putRl(head, 0, type);
    putRl(head, 4, static_cast<std::uint32_t>(size));
    putRl(head, 8, static_cast<std::uint32_t>(packed.size()));
    putRl(head, 12, compression);
    putRl(head, 16, pageChecksum(packed.data(), packed.size(), pageChecksum(head.data(), 20, 0)));
    m_file.insert(m_file.end(), head.begin(), head.end());
    m_file.insert(m_file.end(), packed.begin(), packed.end());
  }

  void fileHeader(std::uint32_t sectionMapId, std::uint32_t pageMapId, std::uint64_t pageMapAt,
                  std::uint64_t secondHeaderAt) {
    std::memcpy(m_file.data(), m_in.version.data(), std::min<std::size_t>(m_in.version.size(), 6));
    m_file[0x0B] = static_cast<std::uint8_t>(m_in.maintenance);
    m_file[0x0C] = 3;
    putRl(m_file, 0x0D, m_previewAt);
    m_file[0x11] = static_cast<std::uint8_t>(m_in.appVersion);
    m_file[0x12] = static_cast<std::uint8_t>(m_in.maintenance);
    m_file[0x13] = static_cast<std::uint8_t>(m_in.codePage & 0xFF);
    m_file[0x14] = static_cast<std::uint8_t>(m_in.codePage >> 8);
    putRl(m_file, 0x18, 0);  // no password: nothing enciphered
    putRl(m_file, 0x20, m_summaryAt);
    putRl(m_file, 0x28, 0x80);
    std::vector<std::uint8_t> h(kEncryptedHeaderSize, 0);
    std::memcpy(h.data(), "AcFssFcAJMB", 12);
    putRl(h, 0x10, 0x6C);
    putRl(h, 0x14, 0x04);
    putRl(h, 0x24, 1);
    putRl(h, 0x28, pageMapId);                          // the last page
    putRll(h, 0x2C, secondHeaderAt - kFileHeaderSize);  // the end of the last page
    putRll(h, 0x34, secondHeaderAt);
    putRl(h, 0x40, static_cast<std::uint32_t>(m_pages.size()));
    putRl(h, 0x44, 0x20);
    putRl(h, 0x48, 0x80);
    putRl(h, 0x4C, 0x40);
    putRl(h, 0x50, pageMapId);
    putRll(h, 0x54, pageMapAt - kFileHeaderSize);
    putRl(h, 0x5C, sectionMapId);
    putRl(h, 0x60, static_cast<std::uint32_t>(m_pages.size()));
    putRl(h, 0x68, crc32(h.data(), h.size()));
    encipherHeader(h.data());
    std::memcpy(m_file.data() + kEncryptedHeaderAt, h.data(), h.size());
  }

  struct Page {
    std::uint32_t number, size;
  };

  const PagedFile& m_in;
  std::vector<std::uint8_t> m_file;
  std::vector<Page> m_pages;
  std::uint32_t m_previewAt = 0, m_summaryAt = 0;
};

}  // namespace

std::vector<std::uint8_t> writeContainerAC1018(const PagedFile& file) { return ContainerWriter(file).run(); }

}  // namespace kitdwg
