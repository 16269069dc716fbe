// The DWG reader's object map (handles and offsets in pages) and the second file header that follows it.
#include "kit/dwg/DwgReader_p.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace kitdwg::reading {

void Reader::readObjectMap() {
  if (m_version > 1015) {
    readMapPages(m_sections.handles.data(), 0, m_sections.handles.size());
    // The container names the pages of the map it lost; the objects they named are looked for.
    if (m_recover && (m_sections.handlesIncomplete || m_mapDamaged)) findObjectsByWalking();
    return;
  }
  const Locator at = m_locators[2];
  if (m_recover && (at.seeker > m_size || at.size > m_size - at.seeker)) {
    // A cut file: the whole pages of the map that are still there, and the objects the lost pages
    // named found by walking the file.
    if (at.seeker < m_size) readMapPages(m_data, at.seeker, m_size);
    odTrace(u"DWG recovery: the object map runs past the end of the file (%llu of its %llu bytes there)\n",
            static_cast<unsigned long long>(at.seeker < m_size ? m_size - at.seeker : 0),
            static_cast<unsigned long long>(at.size));
    findObjectsByWalking();
    return;
  }
  checkRange("object map", at.seeker, at.size);
  readMapPages(m_data, at.seeker, std::size_t(at.seeker) + at.size);
  if (m_mapDamaged) findObjectsByWalking();
}

namespace {

//! The sections of a file with locators that hold no objects, as [begin, end) ranges of the file.
struct Spans {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  void add(std::size_t begin, std::size_t size) {
    if (size > 0) ranges.push_back({begin, begin + size});
  }
  //! The end of the range holding `pos`, or `pos` when none does.
  std::size_t skip(std::size_t pos) const {
    for (const auto& [begin, end] : ranges) {
      if (pos >= begin && pos < end) return end;
    }
    return pos;
  }
};

}  // namespace

//! The handle an object's data names (after its type and, from AC1015 to AC1021, its size in bits, which
//! must fit the data); 0 when the data holds no such start.
std::uint64_t Reader::handleOfObjectAt(std::size_t start, std::uint32_t size) const {
  BitReader bits(m_objData + start, size);
  bits.setVersion(m_version);
  try {
    if (bits.readOT() >= 500 + m_classes.size()) return 0;
    // AC1015 to AC1021 give the data's size in bits here (AC1024 on the handle stream's, before the type).
    if (m_version >= 1015 && m_version < 1024 && bits.readRL() > std::uint64_t(size) * 8) return 0;
    return bits.readH().value;
  } catch (const BitOverrun&) {
    return 0;
  }
}

//! Every object of the file whose size and CRC check, walked from the end of the file header over the
//! sections that hold no objects, added to the map unless the map names its handle already. A walk that
//! meets bytes that are no object steps on one byte at a time until an object checks again; the start of
//! an object is tested before its CRC, and the bytes the CRCs cover are bounded by a multiple of the file's
//! size, so that no file makes the walk slow.
void Reader::findObjectsByWalking() {
  Spans spans;
  for (const Locator& l : m_locators) spans.add(l.seeker, l.size);
  if (m_previewSeeker > 0 && m_previewSeeker <= m_size && m_size - m_previewSeeker >= 20) {
    BitReader preview(m_data + m_previewSeeker + 16, 4);
    spans.add(m_previewSeeker, std::size_t(preview.readRL()) + 32);
  }
  std::unordered_set<std::uint64_t> known;
  for (const auto& entry : m_map) known.insert(entry.first);
  const std::size_t before = m_map.size();
  std::uint64_t budget = std::uint64_t(m_objSize) * 64;
  // The objects of a paged file have a section of their own (most writers open it with a 4-byte mark);
  // the others follow the file header.
  std::size_t pos = m_version > 1015 ? 0 : 0x19;
  while (pos + 4 <= m_objSize) {
    const std::size_t skipped = spans.skip(pos);
    if (skipped != pos) {
      pos = skipped;
      continue;
    }
    BitReader head(m_objData + pos, m_objSize - pos);
    std::uint32_t size = 0;
    try {
      size = head.readMS();
      if (m_version >= 1024) (void)head.readMC();  // the handle stream's size
    } catch (const BitOverrun&) {
      ++pos;  // no size here (too many continuation words)
      continue;
    }
    const std::size_t start = pos + head.bitPosition() / 8;
    std::uint64_t handle = 0;
    if (size < 4 || size > m_objSize - start || m_objSize - start - size < 2 ||
        (handle = handleOfObjectAt(start, size)) == 0) {
      ++pos;
      continue;
    }
    if (budget < size) {
      odTrace(u"DWG recovery: the walk for objects stopped at offset %llu (too many false starts)\n",
              static_cast<unsigned long long>(pos));
      break;
    }
    budget -= size;
    if (crc16(m_objData + pos, start - pos + size, 0xC0C1) !=
        static_cast<std::uint16_t>(m_objData[start + size] | (m_objData[start + size + 1] << 8))) {
      ++pos;
      continue;
    }
    if (known.insert(handle).second) m_map.push_back({handle, pos});
    pos = start + size + 2;
  }
  if (m_map.empty()) fail("objects", 0, "no object of the drawing is left in the file");
  std::sort(m_map.begin(), m_map.end());
  odTrace(u"DWG recovery: %llu objects the object map does not name found by walking the file\n",
          static_cast<unsigned long long>(m_map.size() - before));
}

//! The object map's pages in `data` from `pos` to `end`; offsets lead into the objects' bytes.
void Reader::readMapPages(const std::uint8_t* data, std::size_t pos, std::size_t end) {
  while (pos + 2 <= end) {
    // Each page counts its handles and offsets afresh.
    std::uint64_t handle = 0;
    std::int64_t offset = 0;
    const std::size_t pageSize = (std::size_t(data[pos]) << 8) | data[pos + 1];  // big-endian
    if (pageSize <= 2) break;                                                    // the last, empty page
    if (pageSize > 2040 || pos + pageSize + 2 > end) {
      if (!m_recover) fail("object map", pos, "page size " + std::to_string(pageSize) + " runs past the section");
      // The pages before it are kept; the objects of this one and those after are looked for in the file.
      odTrace(u"DWG recovery: object map page at offset %llu of size %llu runs past the section\n",
              static_cast<unsigned long long>(pos), static_cast<unsigned long long>(pageSize));
      m_mapDamaged = true;
      break;
    }
    const std::uint16_t stored = static_cast<std::uint16_t>((data[pos + pageSize] << 8) | data[pos + pageSize + 1]);
    if (crc16(data + pos, pageSize, 0xC0C1) != stored && !m_recover) fail("object map", pos + pageSize, "CRC mismatch");
    BitReader r(data + pos + 2, pageSize - 2);
    try {
      while (r.bitsLeft() >= 16) {
        const std::size_t entryAt = pos + 2 + r.bitPosition() / 8;
        const std::uint32_t delta = r.readMC();
        const std::int32_t move = r.readSignedMC();
        handle += delta;
        offset += move;
        if (offset < 0 || static_cast<std::uint64_t>(offset) >= m_objSize) {
          if (!m_recover) fail("object map", entryAt, "object offset " + std::to_string(offset) + " outside the file");
          continue;
        }
        if (delta == 0 && handle != 0 && !m_map.empty() && m_map.back().first == handle) {
          if (!m_recover) fail("object map", entryAt, "handle repeated");
          continue;
        }
        m_map.push_back({handle, static_cast<std::size_t>(offset)});
      }
    } catch (const BitOverrun& o) {
      if (!m_recover) fail("object map", pos + 2 + o.bit / 8, "an entry runs past its page");
    }
    pos += pageSize + 2;
  }
}

//! The second file header after the object map (and the free-space section when that follows the map):
//! its sentinels around RL size and data, the data starting with the header's own address (the rest
//! repeats the locators, which the first header gave). Paged files (AC1018 on) keep theirs in the container.
void Reader::readSecondHeader() {
  if (m_recover || m_version > 1015) return;
  std::size_t at = std::size_t(m_locators[2].seeker) + m_locators[2].size;
  if (m_locators[3].size && m_locators[3].seeker == at) at += m_locators[3].size;
  // A file may leave it out (the kit's own AC1015 writer does): the next section, the preview or the
  // end of the file follows the map at once. Anything else there must be a whole second header.
  if (at == m_size || at == m_previewSeeker || (m_locators[4].size && m_locators[4].seeker == at)) return;
  checkRange("second header", at, 16 + 4);
  if (std::memcmp(m_data + at, kSecondHeaderStart, 16) != 0) fail("second header", at, "start sentinel missing");
  const std::uint32_t size =
      m_data[at + 16] | (m_data[at + 17] << 8) | (m_data[at + 18] << 16) | (std::uint32_t(m_data[at + 19]) << 24);
  checkRange("second header", at + 16, std::size_t(size) + 16);
  if (std::memcmp(m_data + at + 16 + size, kSecondHeaderEnd, 16) != 0)
    fail("second header", at + 16 + size, "end sentinel missing");
  BitReader r(m_data + at + 20, size >= 4 ? size - 4 : 0);
  try {
    if (static_cast<std::uint32_t>(r.readBL()) != at) fail("second header", at + 20, "address is not its own");
  } catch (const BitOverrun&) {
    fail("second header", at + 20, "data runs past the section");
  }
}

}  // namespace kitdwg::reading
