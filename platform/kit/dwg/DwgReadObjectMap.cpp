// The DWG reader's object map (handles and offsets in pages) and the second file header that follows it.
#include "kit/dwg/DwgReader_p.h"

namespace kitdwg::reading {

void Reader::readObjectMap() {
  if (m_version > 1015) {
    readMapPages(m_sections.handles.data(), 0, m_sections.handles.size());
    return;
  }
  const Locator at = m_locators[2];
  checkRange("object map", at.seeker, at.size);
  readMapPages(m_data, at.seeker, std::size_t(at.seeker) + at.size);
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
      fail("object map", pos, "page size " + std::to_string(pageSize) + " runs past the section");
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
