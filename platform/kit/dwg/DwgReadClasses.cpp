// The DWG reader's classes section: the classes numbered from 500, with their names and whether their
// objects are entities.
#include "kit/dwg/DwgReader_p.h"

namespace kitdwg::reading {

// Fills m_classes, indexed by class number less 500, from one sentinel-framed section up to
// version 1015 and from a paged one after that. Both loops read a record to its end before judging
// its number, so a rejected one still leaves the reader at the next.
void Reader::readClassesSection() {
  if (m_version > 1015) {
    readNewerClasses();
    return;
  }
  BitReader r = sentinelSection("classes", m_locators[1], kClassesStart, kClassesEnd);
  try {
    // Fewer than 64 bits left end the list, so a short tail is not taken for a class.
    while (r.bitsLeft() >= 8 * 8) {
      ClassDef c;
      c.number = static_cast<std::uint16_t>(r.readBS());
      c.proxyFlags = static_cast<std::uint16_t>(r.readBS());
      c.application = r.readTV();
      c.className = r.readTV();
      c.dxfName = r.readTV();
      c.zombie = r.readB();
      c.isEntity = static_cast<std::uint16_t>(r.readBS()) == 0x1F2;
      if (c.number < 500 || c.number > 500 + 0xFFFF) continue;
      // Numbers may leave gaps: 503 as the first class makes four slots and fills the last, and a
      // repeated number replaces the earlier class.
      if (m_classes.size() <= c.number - 500) m_classes.resize(c.number - 500 + 1);
      m_classes[c.number - 500] = c;
    }
  } catch (const BitOverrun& o) {
    // In recovery the classes stored before the overrun stay; the half-read one was never stored.
    if (!m_recover) fail("classes", m_locators[1].seeker + 20 + o.bit / 8, "a class runs past the section");
  }
}

void Reader::readNewerClasses() {
  if (m_recover && m_sections.classes.empty()) {
    odTrace(u"DWG recovery: the classes are lost: objects of the file's own classes are left out\n");
    return;
  }
  BitReader strings;
  try {
    BitReader r = pagedSection("classes", m_sections.classes, kClassesStart, strings, nullptr);
    const unsigned maxNumber = static_cast<std::uint16_t>(r.readBS());
    (void)r.readRC();
    (void)r.readRC();
    (void)r.readB();
    unsigned number = 0;
    // The bound is the highest class number, not a count: with 502, the loop ends after the class
    // numbered 502.
    while (number < maxNumber && r.bitsLeft() >= 16) {
      ClassDef c;
      c.number = number = static_cast<std::uint16_t>(r.readBS());
      c.proxyFlags = static_cast<std::uint16_t>(r.readBS());
      c.application = r.readTV();
      c.className = r.readTV();
      c.dxfName = r.readTV();
      c.zombie = r.readB();
      c.isEntity = static_cast<std::uint16_t>(r.readBS()) == 0x1F2;
      (void)r.readBL();  // objects of the class
      (void)r.readBS();  // version
      (void)r.readBS();  // maintenance version
      (void)r.readBL();
      (void)r.readBL();
      if (c.number < 500 || c.number > 500 + 0xFFFF) continue;
      if (m_classes.size() <= c.number - 500) m_classes.resize(c.number - 500 + 1);
      m_classes[c.number - 500] = c;
    }
  } catch (const BitOverrun& o) {
    if (!m_recover) fail("classes", o.bit / 8, "a class runs past the section");
  }
}

}  // namespace kitdwg::reading
