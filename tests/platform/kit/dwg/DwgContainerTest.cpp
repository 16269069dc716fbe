// The paged containers of AC1018+ drawings: the LZ77 variant against an encoder written here from the
// format's description, the page checksum against a plain sum, the sample drawings' sections, and
// damaged containers that fail naming the section and offset; for AC1021 its own LZ77 variant on streams
// made by hand, its Reed-Solomon words against words built here from the codes' generator polynomials.
#include "kit/dwg/DwgBits_p.h"
#include "kit/dwg/DwgContainer_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace kitdwg;

namespace {

// ---- an encoder of the LZ77 variant (greedy, brute-force search) ----

class Encoder {
 public:
  std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& in) {
    m_in = &in;
    std::size_t at = 0, literalStart = 0;
    bool first = true;
    while (at < in.size()) {
      std::size_t length = 0, distance = 0;
      // The stream opens with at least four literals (a first run of 1-3 has no code).
      if (at - literalStart >= 4 || !first) findMatch(at, length, distance);
      if (length < 3) {
        ++at;
        continue;
      }
      flushLiterals(literalStart, at, first);
      first = false;
      m_pendingMatch = {length, distance};
      m_hasPending = true;
      at += length;
      literalStart = at;
    }
    flushLiterals(literalStart, in.size(), first);
    if (m_hasPending) writeMatch(0);
    m_out.push_back(0x11);
    m_out.push_back(0);
    m_out.push_back(0);
    return m_out;
  }

 private:
  void findMatch(std::size_t at, std::size_t& length, std::size_t& distance) const {
    const auto& in = *m_in;
    const std::size_t far = std::min<std::size_t>(at, 0xBFFF);
    for (std::size_t d = 1; d <= far; d += (d < 0x400 ? 1 : 61)) {
      std::size_t n = 0;
      while (at + n < in.size() && n < 300 && in[at + n] == in[at + n - d]) ++n;
      // Distances beyond 0x4000 have no code for three bytes.
      if (d > 0x4000 && n < 4) continue;
      if (n > length) length = n, distance = d;
    }
  }

  //! Literals in[from, to): after a pending match up to 3 ride in its code, more need a length byte.
  void flushLiterals(std::size_t from, std::size_t to, bool first) {
    const std::size_t count = to - from;
    if (m_hasPending) {
      writeMatch(count <= 3 ? static_cast<unsigned>(count) : 0);
      m_hasPending = false;
      if (count > 3) writeLiteralLength(count);
    } else if (count) {
      EXPECT_TRUE(first && count >= 4);
      writeLiteralLength(count);
    }
    m_out.insert(m_out.end(), m_in->begin() + static_cast<std::ptrdiff_t>(from),
                 m_in->begin() + static_cast<std::ptrdiff_t>(to));
  }

  void writeLiteralLength(std::size_t count) {
    if (count <= 0x12) {
      m_out.push_back(static_cast<std::uint8_t>(count - 3));
      return;
    }
    m_out.push_back(0);
    writeLong(count - 0x12);
  }

  void writeLong(std::size_t v) {
    while (v > 0xFF) {
      m_out.push_back(0);
      v -= 0xFF;
    }
    m_out.push_back(static_cast<std::uint8_t>(v));
  }

  void writeTwoByte(std::size_t offset, unsigned literals) {
    m_out.push_back(static_cast<std::uint8_t>(((offset & 0x3F) << 2) | literals));
    m_out.push_back(static_cast<std::uint8_t>(offset >> 6));
  }

  void writeMatch(unsigned literals) {
    const auto [n, d] = m_pendingMatch;
    if (d <= 0x400 && n <= 14) {
      m_out.push_back(static_cast<std::uint8_t>(((n + 1) << 4) | (((d - 1) & 3) << 2) | literals));
      m_out.push_back(static_cast<std::uint8_t>((d - 1) >> 2));
    } else if (d <= 0x4000) {
      if (n <= 0x21) {
        m_out.push_back(static_cast<std::uint8_t>(n + 0x1E));
      } else {
        m_out.push_back(0x20);
        writeLong(n - 0x21);
      }
      writeTwoByte(d - 1, literals);
    } else {
      if (n <= 17) {
        m_out.push_back(static_cast<std::uint8_t>(0x10 | (n - 2)));
      } else {
        m_out.push_back(0x10);
        writeLong(n - 9);
      }
      writeTwoByte(d - 0x4000, literals);
    }
  }

  const std::vector<std::uint8_t>* m_in = nullptr;
  std::vector<std::uint8_t> m_out;
  std::pair<std::size_t, std::size_t> m_pendingMatch;
  bool m_hasPending = false;
};

//! Data with short and long repeats, near and far (beyond 16 KiB), and random stretches.
std::vector<std::uint8_t> sampleData(unsigned seed, std::size_t size) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> out;
  while (out.size() < size) {
    const unsigned kind = rng() % 4;
    if (kind == 0 || out.size() < 64) {
      for (unsigned i = 0, n = 1 + rng() % 40; i < n; ++i) out.push_back(static_cast<std::uint8_t>(rng()));
    } else if (kind == 1) {
      out.insert(out.end(), 3 + rng() % 400, static_cast<std::uint8_t>(rng()));  // runs
    } else {
      const std::size_t back = 1 + rng() % std::min<std::size_t>(out.size(), kind == 2 ? 0x400 : 0xB000);
      const std::size_t n = 3 + rng() % 60;
      for (std::size_t i = 0; i < n; ++i) out.push_back(out[out.size() - back]);
    }
  }
  out.resize(size);
  return out;
}

TEST(DwgContainerTest, DecompressionUndoesAnEncoderOfEveryCodeForm) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    const std::vector<std::uint8_t> data = sampleData(seed, 0x7400);
    const std::vector<std::uint8_t> packed = Encoder().encode(data);
    ASSERT_LT(packed.size(), data.size());
    std::vector<std::uint8_t> out(data.size());
    EXPECT_EQ(decompressAC1018(packed.data(), packed.size(), out.data(), out.size()), data.size());
    EXPECT_EQ(out, data);
    // Every form of code was used: short (0x40+), near (0x20-0x3F) and far (0x10-0x1F) copies.
    bool forms[3] = {};
    for (std::uint8_t b : packed) {
      if (b >= 0x40) forms[0] = true;
      if (b >= 0x20 && b < 0x40) forms[1] = true;
      if (b >= 0x10 && b < 0x20 && b != 0x11) forms[2] = true;
    }
    EXPECT_TRUE(forms[0] && forms[1] && forms[2]);
  }
}

TEST(DwgContainerTest, HostileCompressedDataFailsNamingTheOffset) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    std::size_t outSize;
    const char* expected;
  };
  const Case cases[] = {
      {"copy before the start", {0x01, 'a', 'b', 'c', 'd', 0x24, 0xFC, 0x00, 0x11}, 64, "before the page's start"},
      {"copy past the page",
       {0x01, 'a', 'b', 'c', 'd', 0x20, 0x00, 0x00, 0x40, 0x0C, 0x00, 0x11},
       64,
       "past the page's size"},
      {"literals past the data", {0x0F, 'a', 'b'}, 64, "past the data"},
      {"literals past the page",
       {0x0F, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r'},
       8,
       "past the page's size"},
      {"code cut short", {0x01, 'a', 'b', 'c', 'd', 0x24}, 64, "ends inside a code"},
      {"endless long length", {0x01, 'a', 'b', 'c', 'd', 0x20, 0x00, 0x00, 0x00}, 64, "ends inside a code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> out(c.outSize);
    try {
      decompressAC1018(c.data.data(), c.data.size(), out.data(), out.size());
      ADD_FAILURE() << "decompressed";
    } catch (const ContainerFault& f) {
      EXPECT_NE(f.what.find(c.expected), std::string::npos) << f.what;
      EXPECT_LE(f.offset, c.data.size());
    }
  }
}

TEST(DwgContainerTest, PageChecksumIsTheSumTakenModuloEveryByte) {
  std::mt19937 rng(7);
  std::vector<std::uint8_t> data(20000);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  for (std::uint32_t seed : {0u, 0x12345678u, 0xFFF0FFF0u}) {
    std::uint64_t a = seed & 0xFFFF, b = seed >> 16;
    for (std::uint8_t v : data) {
      a = (a + v) % 0xFFF1;
      b = (b + a) % 0xFFF1;
    }
    EXPECT_EQ(pageChecksum(data.data(), data.size(), seed), static_cast<std::uint32_t>((b << 16) | a));
  }
}

// ---- the samples ----

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> pagedSamples() {
  std::vector<std::filesystem::path> out;
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) return out;
  for (const auto& e : std::filesystem::directory_iterator(root + "/dwg")) {
    if (e.path().extension() != ".dwg") continue;
    const std::string head = fileBytes(e.path()).substr(0, 6);
    if (head == "AC1018" || head == "AC1021" || head == "AC1024" || head == "AC1027" || head == "AC1032")
      out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

DwgSections sections(const std::string& bytes, bool recover = false) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (bytes.compare(0, 6, "AC1021") == 0) return readContainerAC1021(data, bytes.size(), recover);
  return readContainerAC1018(data, bytes.size(), recover);
}

TEST(DwgContainerTest, SamplesGiveTheirNamedSections) {
  const auto samples = pagedSamples();
  if (samples.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  EXPECT_GE(samples.size(), 14u);
  for (const auto& path : samples) {
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = fileBytes(path);
    DwgSections s;
    ASSERT_NO_THROW(s = sections(bytes));
    EXPECT_EQ(s.version, bytes.substr(0, 6));
    ASSERT_GE(s.header.size(), 16u);
    ASSERT_GE(s.classes.size(), 16u);
    EXPECT_EQ(std::memcmp(s.header.data(), kHeaderStart, 16), 0);
    EXPECT_EQ(std::memcmp(s.classes.data(), kClassesStart, 16), 0);
    // The object map's pages (big-endian sizes with a CRC each) cover the section up to its empty last page.
    std::size_t at = 0;
    int pages = 0;
    while (at + 2 <= s.handles.size()) {
      const std::size_t size = (std::size_t(s.handles[at]) << 8) | s.handles[at + 1];
      if (size <= 2) break;
      ASSERT_LE(at + size + 2, s.handles.size());
      const std::uint16_t crc = static_cast<std::uint16_t>((s.handles[at + size] << 8) | s.handles[at + size + 1]);
      EXPECT_EQ(crc16(s.handles.data() + at, size, 0xC0C1), crc);
      at += size + 2;
      ++pages;
    }
    EXPECT_GT(pages, 0);
    EXPECT_GT(s.objects.size(), 1000u);
    EXPECT_FALSE(s.summaryInfo.empty());
    EXPECT_FALSE(s.preview.empty());
  }
}

std::uint32_t rl(const std::string& d, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, d.data() + at, 4);
  return v;
}

//! The enciphered second header, as plain bytes, and back.
std::string secondHeader(const std::string& d) {
  std::string h = d.substr(0x80, 0x6C);
  std::uint32_t seed = 1;
  for (char& c : h) {
    seed = seed * 0x343FD + 0x269EC3;
    c = static_cast<char>(c ^ static_cast<char>(seed >> 16));
  }
  return h;
}
void putSecondHeader(std::string& d, std::string h) {
  std::memset(h.data() + 0x68, 0, 4);
  const std::uint32_t crc = crc32(reinterpret_cast<const std::uint8_t*>(h.data()), h.size());
  std::memcpy(h.data() + 0x68, &crc, 4);
  std::uint32_t seed = 1;
  for (char& c : h) {
    seed = seed * 0x343FD + 0x269EC3;
    c = static_cast<char>(c ^ static_cast<char>(seed >> 16));
  }
  d.replace(0x80, 0x6C, h);
}

TEST(DwgContainerTest, DamagedContainersFailNamingSectionAndOffset) {
  const auto samples = pagedSamples();
  if (samples.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  const std::string good = fileBytes(samples.front());
  const std::string plain = secondHeader(good);
  ASSERT_EQ(plain.substr(0, 11), "AcFssFcAJMB");
  const std::uint64_t pageMap = rl(plain, 0x54) + 0x100;
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* expected;
  };
  const Case cases[] = {
      {"cut inside the file header", [](std::string& d) { d.resize(0x90); }, "file header"},
      {"second header CRC", [](std::string& d) { d[0x80 + 0x30] ^= 1; }, "file header"},
      {"page map beyond the file",
       [&](std::string& d) {
         std::string h = plain;
         const std::uint32_t far = static_cast<std::uint32_t>(d.size());
         std::memcpy(h.data() + 0x54, &far, 4);
         putSecondHeader(d, h);
       },
       "page map"},
      {"page map's data checksum", [&](std::string& d) { d[pageMap + 24] ^= 0x40; }, "page map"},
      {"page map's decompressed size of 2^31",
       [&](std::string& d) {
         const std::uint32_t huge = 0x80000000u;
         std::memcpy(d.data() + pageMap + 4, &huge, 4);
       },
       "page map"},
      {"a data page's bytes (the objects, mid-file)", [](std::string& d) { d[d.size() / 2] ^= 0x55; }, "AcDb:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string d = good;
    c.damage(d);
    try {
      sections(d);
      ADD_FAILURE() << "read";
    } catch (const ContainerFault& f) {
      EXPECT_NE(f.section.find(c.expected), std::string::npos) << f.section << ": " << f.what;
    }
  }
  {
    // A decompressed size of 2^31 in recovery mode (checksums not checked): never allocated; the page map
    // is given up, the pages are found by walking the file and the sections come whole.
    std::string d = good;
    const std::uint32_t huge = 0x80000000u;
    std::memcpy(d.data() + pageMap + 4, &huge, 4);
    const DwgSections whole = sections(good);
    DwgSections back;
    ASSERT_NO_THROW(back = sections(d, true));
    EXPECT_EQ(back.header, whole.header);
    EXPECT_EQ(back.classes, whole.classes);
    EXPECT_EQ(back.handles, whole.handles);
    EXPECT_EQ(back.objects, whole.objects);
    EXPECT_FALSE(back.handlesIncomplete);
  }
  {
    // Enciphered data (a password): refused as such.
    std::string d = good;
    d[0x18] = 1;
    EXPECT_THROW(sections(d), EncryptedDrawing);
  }
}

// ---- a section map naming one page again and again ----

std::string systemPage(std::uint32_t type, const std::vector<std::uint8_t>& data) {
  const std::vector<std::uint8_t> packed = Encoder().encode(data);
  std::uint8_t head[20];
  const std::uint32_t fields[5] = {type, static_cast<std::uint32_t>(data.size()),
                                   static_cast<std::uint32_t>(packed.size()), 2, 0};
  std::memcpy(head, fields, 20);
  const std::uint32_t sum = pageChecksum(packed.data(), packed.size(), pageChecksum(head, 20, 0));
  std::memcpy(head + 16, &sum, 4);
  std::string out(reinterpret_cast<const char*>(head), 20);
  out.append(packed.begin(), packed.end());
  out.resize(out.size() + (-out.size() % 32), '\0');
  return out;
}

std::vector<std::uint8_t> systemData(const std::string& d, std::size_t at) {
  std::vector<std::uint8_t> out(rl(d, at + 4));
  decompressAC1018(reinterpret_cast<const std::uint8_t*>(d.data()) + at + 20, rl(d, at + 8), out.data(), out.size());
  return out;
}

// A section map whose objects section names its one page 4000 times (each 1 MiB when decompressed) is
// refused by the file's budget before the decompression work runs away.
TEST(DwgContainerTest, PagesNamedAgainAndAgainAreRefused) {
  std::string d = fileBytes(std::string(KIT_DWG_CORPUS) + "/minimal_ac1018.dwg");
  ASSERT_FALSE(d.empty());
  ASSERT_NO_THROW(sections(d));
  std::string h = secondHeader(d);
  const std::size_t pageMapAt = rl(h, 0x54) + 0x100;
  std::vector<std::uint8_t> pageMap = systemData(d, pageMapAt);
  std::size_t sectionMapAt = 0x100;
  for (std::size_t i = 0, address = 0x100; i + 8 <= pageMap.size(); i += 8) {
    if (rl(std::string(pageMap.begin(), pageMap.end()), i) == rl(h, 0x5C)) sectionMapAt = address;
    address += rl(std::string(pageMap.begin(), pageMap.end()), i + 4);
  }
  std::vector<std::uint8_t> map = systemData(d, sectionMapAt);
  // Rebuild the map: every section as it was, the objects with 4000 entries of its page and 1 MiB pages.
  std::vector<std::uint8_t> out(map.begin(), map.begin() + 20);
  std::size_t at = 20;
  for (std::uint32_t i = 0, count = rl(std::string(map.begin(), map.end()), 0); i < count; ++i) {
    std::vector<std::uint8_t> desc(map.begin() + at, map.begin() + at + 96);
    const std::uint32_t pages = desc[8] | (desc[9] << 8);
    std::vector<std::uint8_t> entries(map.begin() + at + 96, map.begin() + at + 96 + pages * 16);
    at += 96 + pages * 16;
    if (std::string(reinterpret_cast<const char*>(desc.data() + 32)) == "AcDb:AcDbObjects") {
      const std::uint32_t many = 4000, big = 0x100000;
      std::memcpy(desc.data() + 8, &many, 4);
      std::memcpy(desc.data() + 12, &big, 4);
      std::vector<std::uint8_t> one = entries;
      entries.clear();
      for (std::uint32_t k = 0; k < many; ++k) entries.insert(entries.end(), one.begin(), one.begin() + 16);
    }
    out.insert(out.end(), desc.begin(), desc.end());
    out.insert(out.end(), entries.begin(), entries.end());
  }
  // Append the new section map and a page map that lists it, and point the second header at both.
  const std::uint32_t mapId = 100, pageMapId = 101;
  const std::string newMap = systemPage(0x4163003B, out);
  const std::uint32_t entry[2] = {mapId, static_cast<std::uint32_t>(newMap.size())};
  pageMap.insert(pageMap.end(), reinterpret_cast<const std::uint8_t*>(entry),
                 reinterpret_cast<const std::uint8_t*>(entry) + 8);
  std::string newPageMap;
  for (int round = 0; round < 2; ++round) {  // the page map lists itself with its own size
    std::vector<std::uint8_t> withSelf = pageMap;
    const std::uint32_t self[2] = {pageMapId, static_cast<std::uint32_t>(newPageMap.size())};
    withSelf.insert(withSelf.end(), reinterpret_cast<const std::uint8_t*>(self),
                    reinterpret_cast<const std::uint8_t*>(self) + 8);
    newPageMap = systemPage(0x41630E3B, withSelf);
  }
  const std::uint64_t newPageMapAt = d.size() + newMap.size() - 0x100;
  d += newMap + newPageMap;
  std::memcpy(h.data() + 0x54, &newPageMapAt, 8);
  std::memcpy(h.data() + 0x5C, &mapId, 4);
  putSecondHeader(d, h);
  try {
    sections(d);
    ADD_FAILURE() << "read";
  } catch (const ContainerFault& f) {
    EXPECT_EQ(f.section, "AcDb:AcDbObjects") << f.what;
    EXPECT_NE(f.what.find("out of proportion"), std::string::npos) << f.section << ": " << f.what;
  }
}

// ---- the container written ----

// The compressor's output comes back whole through the decompressor (the reader's, the oracle of the
// format): data of every kind and the sizes at the codes' edges (the literal counts 1-3, 4-18 and long,
// copies up to the page's size); repeats pack to a fraction of their size.
TEST(DwgContainerTest, CompressedDataComesBackThroughTheDecompressor) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"one byte", {7}},
      {"three bytes", {1, 2, 3}},
      {"four bytes", {1, 2, 3, 4}},
      {"eighteen distinct", sampleData(9, 18)},
      {"zeros", std::vector<std::uint8_t>(0x7400, 0)},
      {"one repeat then a long literal run", {}},
  };
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) cases.push_back({"mixed", sampleData(seed, 0x7400)});
  std::mt19937 rng(11);
  std::vector<std::uint8_t> noise(5000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  cases.push_back({"noise", noise});
  std::vector<std::uint8_t>& mixedRuns = cases[6].data;
  mixedRuns = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  mixedRuns.insert(mixedRuns.end(), noise.begin(), noise.begin() + 300);
  mixedRuns.insert(mixedRuns.end(), {9, 9, 9, 9, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " of " + std::to_string(c.data.size()) + " bytes");
    std::vector<std::uint8_t> packed;
    compressAC1018(c.data.data(), c.data.size(), packed);
    std::vector<std::uint8_t> out(std::max<std::size_t>(c.data.size(), 4) + 64, 0xEE);
    std::size_t written = 0;
    ASSERT_NO_THROW(written = decompressAC1018(packed.data(), packed.size(), out.data(), out.size()));
    EXPECT_EQ(written, std::max<std::size_t>(c.data.size(), c.data.empty() ? 0 : 4));
    EXPECT_TRUE(std::equal(c.data.begin(), c.data.end(), out.begin()));
  }
  std::vector<std::uint8_t> packed;
  compressAC1018(cases[5].data.data(), cases[5].data.size(), packed);
  EXPECT_LT(packed.size(), 0x7400u / 50);
  packed.clear();
  compressAC1018(cases[7].data.data(), cases[7].data.size(), packed);
  EXPECT_LT(packed.size(), 0x7400u * 3 / 4);
}

PagedFile pagedFileOf(const DwgSections& s) {
  PagedFile f;
  f.version = s.version;
  f.codePage = s.codePage;
  f.sections.push_back({"AcDb:Preview", s.preview, false, static_cast<std::uint32_t>(s.preview.size())});
  f.sections.push_back({"AcDb:SummaryInfo", s.summaryInfo, true, 0x100});
  f.sections.push_back({"AcDb:Header", s.header});
  f.sections.push_back({"AcDb:Classes", s.classes});
  f.sections.push_back({"AcDb:Template", s.templ});
  f.sections.push_back({"AcDb:Handles", s.handles});
  f.sections.push_back({"AcDb:AcDbObjects", s.objects});
  return f;
}

// The sections of every paged sample written into a container of our own come back byte for byte from a
// strict read, over pages of the section's size (the objects of the larger samples take several); the
// preview stays stored whole, its data at the place the file header names.
TEST(DwgContainerTest, AWrittenContainerGivesBackTheSamplesSections) {
  const auto samples = pagedSamples();
  if (samples.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  std::size_t pagedObjects = 0;
  for (const auto& path : samples) {
    SCOPED_TRACE(path.filename().string());
    const DwgSections in = sections(fileBytes(path));
    const std::vector<std::uint8_t> file = writeContainerAC1018(pagedFileOf(in));
    DwgSections back;
    ASSERT_NO_THROW(back = readContainerAC1018(file.data(), file.size(), false));
    EXPECT_EQ(back.version, in.version == "AC1021" ? "AC1021" : in.version);
    EXPECT_EQ(back.codePage, in.codePage);
    EXPECT_EQ(back.header, in.header);
    EXPECT_EQ(back.classes, in.classes);
    EXPECT_EQ(back.handles, in.handles);
    EXPECT_EQ(back.objects, in.objects);
    EXPECT_EQ(back.summaryInfo, in.summaryInfo);
    EXPECT_EQ(back.templ, in.templ);
    EXPECT_EQ(back.preview, in.preview);
    EXPECT_EQ(back.previewAddress, kFirstPageData);
    ASSERT_LE(kFirstPageData + back.preview.size(), file.size());
    EXPECT_TRUE(std::equal(in.preview.begin(), in.preview.end(), file.begin() + kFirstPageData));
    if (in.objects.size() > 0x7400) ++pagedObjects;
    EXPECT_LT(file.size(), in.objects.size() + in.header.size() + in.preview.size() + 0x1000);
  }
  EXPECT_GT(pagedObjects, 0u);
}

// Damaged copies of a written container: every flipped byte and every cut either reads or fails with the
// container's fault (strict), and a recovery read of them never fails otherwise.
TEST(DwgContainerTest, DamagedWrittenContainersFailOrRecover) {
  DwgSections in;
  in.version = "AC1018";
  in.header = sampleData(21, 3000);
  in.objects = sampleData(22, 0x7400 + 900);
  in.handles = sampleData(23, 200);
  const std::vector<std::uint8_t> file = writeContainerAC1018(pagedFileOf(in));
  std::mt19937 rng(5);
  int refused = 0;
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<std::uint8_t> damaged = file;
    if (trial % 4 == 0) {
      damaged.resize(rng() % file.size());
    } else {
      for (int k = 0; k < 1 + trial % 3; ++k)
        damaged[rng() % damaged.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
    }
    for (bool recover : {false, true}) {
      try {
        (void)readContainerAC1018(damaged.data(), damaged.size(), recover);
      } catch (const ContainerFault&) {
        if (!recover) ++refused;
      } catch (const EncryptedDrawing&) {
      }
    }
  }
  EXPECT_GT(refused, 300);  // a strict read finds nearly every change: the checksums cover the pages
}

// ---- AC1021 ----

std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

std::string decompress21(const std::vector<std::uint8_t>& src, std::size_t outSize) {
  std::string out(outSize, '\0');
  const std::size_t n = decompressAC1021(src.data(), src.size(), reinterpret_cast<std::uint8_t*>(out.data()), outSize);
  out.resize(n);
  return out;
}

// Literal runs are stored shuffled (32-byte blocks in reverse 8-byte groups, a 3-byte tail reversed);
// copies overlap what they write, and the literal count that follows a copy rides in its last byte.
TEST(DwgContainerTest, Ac1021DecompressionReadsShuffledLiteralsAndCopies) {
  {
    std::vector<std::uint8_t> src = {0x0F, 35 - 0x17};  // a run of 35: 0x17 plus a length byte
    for (int group = 3; group >= 0; --group) {
      for (int k = 0; k < 8; ++k) src.push_back(static_cast<std::uint8_t>('a' + 8 * group + k));
    }
    for (int k : {34, 33, 32}) src.push_back(static_cast<std::uint8_t>('a' + k));
    std::string expected;
    for (int k = 0; k < 35; ++k) expected += static_cast<char>('a' + k);
    EXPECT_EQ(decompress21(src, 35), expected);
  }
  // 8 literals; copy 5 from 1 back with 2 literals after ("yx" stored reversed); copy 3 from 3 back.
  const std::vector<std::uint8_t> src =
      bytesOf({0x00, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0x50, 0x02, 'y', 'x', 0x32, 0x00});
  EXPECT_EQ(decompress21(src, 64), "ABCDEFGHHHHHHxyHxy");
  // Hostile data: a run past the data or the output, a copy before the start, a length without end.
  struct Case {
    std::vector<std::uint8_t> src;
    std::size_t outSize;
    const char* expected;
  };
  const Case cases[] = {
      {bytesOf({0x00, 'a', 'b', 'c'}), 64, "runs past the data"},
      {bytesOf({0x0F, 12}), 10, "runs past"},
      {bytesOf({0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x50, 0xF8}), 64, "before the page's start"},
      {bytesOf({0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 64, "ends inside a code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    try {
      decompress21(c.src, c.outSize);
      ADD_FAILURE() << "decompressed";
    } catch (const ContainerFault& f) {
      EXPECT_NE(f.what.find(c.expected), std::string::npos) << f.what;
    }
  }
}

//! Multiplication in GF(2^8) modulo `primitive`, bit by bit (no tables).
unsigned gfMul(unsigned a, unsigned b, unsigned primitive) {
  unsigned r = 0;
  for (; b; b >>= 1) {
    if (b & 1) r ^= a;
    a <<= 1;
    if (a & 0x100) a ^= primitive;
  }
  return r;
}

//! A code word m(x) g(x) with g(x) = (x - a)(x - a^2)...(x - a^parity), a = x; byte j holds x^j.
std::vector<std::uint8_t> codeWord(unsigned primitive, unsigned parity, std::uint32_t seed) {
  std::vector<unsigned> g = {1};
  unsigned root = 1;
  for (unsigned i = 1; i <= parity; ++i) {
    root = gfMul(root, 2, primitive);
    std::vector<unsigned> next(g.size() + 1, 0);
    for (std::size_t k = 0; k < g.size(); ++k) {
      next[k + 1] ^= g[k];
      next[k] ^= gfMul(g[k], root, primitive);
    }
    g = next;
  }
  std::mt19937 random(seed);
  std::vector<unsigned> word(255, 0);
  for (std::size_t k = 0; k < 255 - parity; ++k) {
    const unsigned m = random() & 0xFF;
    for (std::size_t j = 0; j < g.size(); ++j) word[k + j] ^= gfMul(m, g[j], primitive);
  }
  return std::vector<std::uint8_t>(word.begin(), word.end());
}

// Words built here from the codes' generator polynomials check; any changed byte, data or parity, is
// found; interleaved words give their data bytes in order.
TEST(DwgContainerTest, ReedSolomonWordsAreCheckedAndDeinterleaved) {
  const struct {
    RsCode code;
    unsigned primitive, parity;
  } codes[] = {{RsCode::kSystem, 0x169, 16}, {RsCode::kData, 0x11D, 4}};
  for (const auto& c : codes) {
    SCOPED_TRACE(c.parity);
    const std::vector<std::uint8_t> a = codeWord(c.primitive, c.parity, 1), b = codeWord(c.primitive, c.parity, 2);
    std::vector<std::uint8_t> interleaved(2 * 255), out;
    for (std::size_t j = 0; j < 255; ++j) interleaved[2 * j] = a[j], interleaved[2 * j + 1] = b[j];
    EXPECT_TRUE(rsDeinterleave(interleaved.data(), 2, c.code, 1000, out));
    const std::size_t k = rsDataBytes(c.code);
    ASSERT_EQ(out.size(), 2 * k);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(k), out.begin()));
    EXPECT_TRUE(std::equal(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(k),
                           out.begin() + static_cast<std::ptrdiff_t>(k)));
    EXPECT_TRUE(rsDeinterleave(interleaved.data(), 2, c.code, 10, out));
    EXPECT_EQ(out.size(), 10u);
    for (std::size_t at : {std::size_t(0), std::size_t(77), 2 * k + 1, interleaved.size() - 1}) {
      std::vector<std::uint8_t> damaged = interleaved;
      damaged[at] ^= 0x40;
      EXPECT_FALSE(rsDeinterleave(damaged.data(), 2, c.code, 1000, out)) << at;
    }
  }
}

std::string sample2007() {
  const std::string root = KV_SHARED_TEST_DATA;
  return root.empty() ? root : fileBytes(root + "/dwg/2007_Line.dwg");
}

// Damage of an AC1021 file: a parity byte of the coded file header fails a strict read naming the file
// header, while a recovery read, which takes the words as they stand, gives the sections; a hostile
// length reaches the parser in recovery and is refused; byte flips anywhere either read or fail with
// the container's fault, and flips inside coded pages are found by their words.
TEST(DwgContainerTest, DamagedAc1021ContainersFailOrRecover) {
  const std::string good = sample2007();
  if (good.empty()) GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  ASSERT_NO_THROW(sections(good));
  auto faultOf = [](const std::string& d, bool recover) -> std::string {
    try {
      sections(d, recover);
    } catch (const ContainerFault& f) {
      return f.section + ": " + f.what;
    }
    return std::string();
  };
  {
    std::string d = good;
    d[0x80 + 240 * 3] ^= 1;  // the first word's second parity byte
    EXPECT_NE(faultOf(d, false).find("file header: a Reed-Solomon code word does not check"), std::string::npos);
    EXPECT_EQ(faultOf(d, true), "");
  }
  {
    std::string d = good;
    for (int k = 0; k < 4; ++k) d[0x80 + (24 + k) * 3] = static_cast<char>(k == 3 ? 0x7F : 0xFF);  // length
    // Recovery takes the copy of the words at the end of the file; without it the length is refused.
    EXPECT_EQ(faultOf(d, true), "");
    EXPECT_NE(faultOf(d.substr(0, d.size() - 0x400), true).find("compressed header of 2147483647 bytes"),
              std::string::npos);
  }
  EXPECT_NE(faultOf(good.substr(0, 0x300), false).find("file header"), std::string::npos);
  EXPECT_NE(faultOf(good.substr(0, good.size() / 2), false), "");
  int words = 0;
  for (std::size_t at = 0x480; at < good.size(); at += 211) {
    std::string d = good;
    d[at] = static_cast<char>(d[at] ^ 0x24);
    const std::string fault = faultOf(d, false);
    words += fault.find("Reed-Solomon") != std::string::npos;
    (void)faultOf(d, true);
  }
  EXPECT_GT(words, 100);
}

// tools/kit/make_dwg_corpus.py puts the sections of its AC1018 drawing into an AC1021 container of its
// own making (Reed-Solomon words from its generator polynomials, literal runs in their stored order): the
// container gives back the very sections the AC1018 container gives.
TEST(DwgContainerTest, Ac1021ContainerOfOurOwnGivesItsSections) {
  const std::string folder = KIT_DWG_CORPUS;
  const std::string coded = fileBytes(folder + "/container_ac1021.dwg");
  const std::string paged = fileBytes(folder + "/minimal_ac1018.dwg");
  ASSERT_FALSE(coded.empty());
  ASSERT_FALSE(paged.empty());
  DwgSections a, b;
  ASSERT_NO_THROW(a = sections(coded));
  ASSERT_NO_THROW(b = sections(paged));
  EXPECT_EQ(a.version, "AC1021");
  EXPECT_FALSE(a.objects.empty());
  EXPECT_EQ(a.header, b.header);
  EXPECT_EQ(a.classes, b.classes);
  EXPECT_EQ(a.handles, b.handles);
  EXPECT_EQ(a.objects, b.objects);
  EXPECT_EQ(a.templ, b.templ);
}

// The same container cut short (its maps, kept at its end without copies, are lost) and with the first
// bytes of both maps' words changed: refused strictly; recovery finds the pages by their code words, tells
// the header, the classes, the object map and the objects by what they hold (stored pages here), and gives
// each back as it was, followed at most by the padding of its last word.
TEST(DwgContainerTest, Ac1021ContainerOfOurOwnWithoutItsMapsGivesItsSectionsInRecovery) {
  const std::string folder = KIT_DWG_CORPUS;
  const DwgSections whole = sections(fileBytes(folder + "/container_ac1021.dwg"));
  const auto opensWith = [](const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& want) {
    return got.size() >= want.size() && got.size() - want.size() < 251 &&
           std::equal(want.begin(), want.end(), got.begin());
  };
  for (const char* file : {"container_ac1021_cut.dwg", "container_ac1021_maps_lost.dwg"}) {
    SCOPED_TRACE(file);
    const std::string d = fileBytes(folder + "/" + file);
    ASSERT_FALSE(d.empty());
    EXPECT_THROW(sections(d), ContainerFault);
    DwgSections back;
    ASSERT_NO_THROW(back = sections(d, true));
    EXPECT_TRUE(opensWith(back.header, whole.header));
    EXPECT_TRUE(opensWith(back.classes, whole.classes));
    EXPECT_TRUE(opensWith(back.handles, whole.handles));
    EXPECT_TRUE(opensWith(back.objects, whole.objects));
    EXPECT_TRUE(back.handlesIncomplete);  // the objects are walked as well
    EXPECT_TRUE(back.templ.empty());
  }
}

// ---- an AC1021 file made here, for recovery reads (its parity is left zero) ----

//! Data bytes into interleaved words of `dataBytes` data each (byte k of the data in word k / dataBytes).
std::string interleave(const std::string& data, std::size_t dataBytes) {
  const std::size_t words = std::max<std::size_t>(1, (data.size() + dataBytes - 1) / dataBytes);
  std::string out(words * 255, '\0');
  for (std::size_t k = 0; k < data.size(); ++k) out[(k % dataBytes) * words + k / dataBytes] = data[k];
  return out;
}

//! One literal run of the AC1021 variant over `data` (a multiple of 32 bytes, at least 0x116).
std::string literalRun(const std::string& data) {
  std::string out = "\x0F\xFF";
  std::size_t rest = data.size() - 0x17 - 0xFF;
  for (;; rest -= 0xFFFF) {
    const std::size_t word = std::min<std::size_t>(rest, 0xFFFF);
    out += static_cast<char>(word & 0xFF);
    out += static_cast<char>(word >> 8);
    if (word < 0xFFFF) break;
  }
  for (std::size_t at = 0; at < data.size(); at += 32) {
    for (int group = 3; group >= 0; --group) out += data.substr(at + 8 * group, 8);
  }
  return out;
}

std::string le64(std::uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

// A section map whose objects section names its one 64 KiB page 4000 times at the same place is refused
// by the file's budget before the copying runs away (each listing counts, not only the section's size).
TEST(DwgContainerTest, Ac1021PagesNamedAgainAndAgainAreRefused) {
  const std::size_t pageSize = 0x10000;
  std::string map;
  auto section = [&](const char* name, std::uint64_t size, int listings) {
    std::string label;
    for (const char* c = name; *c; ++c) label += std::string(1, *c) + '\0';
    label += std::string(2, '\0');
    map += le64(size) + le64(0xF800) + le64(0) + le64(0) + le64(label.size()) + le64(0) + le64(1) + le64(listings);
    map += label;
    for (int i = 0; i < listings; ++i)
      map += le64(0) + le64(size) + le64(1) + le64(size) + le64(size) + le64(0) + le64(0);
  };
  section("AcDb:Header", 16, 1);
  section("AcDb:Classes", 16, 1);
  section("AcDb:Handles", 16, 1);
  section("AcDb:AcDbObjects", pageSize, 4000);
  map.resize((map.size() + 31) / 32 * 32, '\0');  // a run of whole blocks (a zero entry ends the map)
  // System pages: their compressed size rounded up to 8 bytes fills the words.
  auto systemWords = [](std::string run) { return interleave(run.append((8 - run.size() % 8) % 8, '\0'), 239); };
  const std::string mapPage = systemWords(literalRun(map));
  std::string pages = std::string(pageSize, 'x') + mapPage;
  std::string pageMap = le64(pageSize) + le64(1) + le64(mapPage.size()) + le64(2);
  pageMap += le64(0) + le64(3);
  pageMap.resize(0x120, '\0');  // zero-sized entries of page 0 pad the run
  const std::string pageMapPage = systemWords(literalRun(pageMap));
  std::string second(0x110, '\0');
  auto put = [&](std::size_t at, std::uint64_t v) { second.replace(at, 8, le64(v)); };
  put(0x18, 1);
  put(0x38, pages.size());
  put(0x50, literalRun(pageMap).size());
  put(0x58, pageMap.size());
  put(0xB0, literalRun(map).size());
  put(0xC0, 2);
  put(0xC8, map.size());
  put(0xD8, 1);
  const std::int32_t stored = -0x110;
  std::string coded(32, '\0');
  std::memcpy(coded.data() + 24, &stored, 4);
  coded += second;
  coded.resize(3 * 239, '\0');  // three words
  std::string d = "AC1021" + std::string(0x80 - 6, '\0') + interleave(coded, 239);
  d.resize(0x480, '\0');
  d += pages + pageMapPage;
  try {
    sections(d, true);
    ADD_FAILURE() << "read";
  } catch (const ContainerFault& f) {
    EXPECT_EQ(f.section, "AcDb:AcDbObjects") << f.what;
    EXPECT_NE(f.what.find("out of proportion"), std::string::npos) << f.section << ": " << f.what;
  }
}

}  // namespace
