// The named sections of AC1018 and later files that hold no objects, as the writer stores them: the
// summary information, the preview, the auxiliary header, the template (MEASUREMENT) and the free-space
// notes of the objects section. Their readers: DwgNamedSections.cpp and DwgReadHeader.cpp.
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/dwg/DwgWriter_p.h"

#include <cmath>
#include <string_view>

namespace kitdwg {

namespace {

//! Little-endian values and texts of a section that is no bit stream.
class SectionBytes {
 public:
  explicit SectionBytes(bool wide) : m_wide(wide) {}

  void rc(std::uint8_t v) { m_bytes.push_back(v); }
  void rs(std::uint16_t v) {
    rc(static_cast<std::uint8_t>(v & 0xFF));
    rc(static_cast<std::uint8_t>(v >> 8));
  }
  void rl(std::uint32_t v) {
    rs(static_cast<std::uint16_t>(v & 0xFFFF));
    rs(static_cast<std::uint16_t>(v >> 16));
  }
  //! A date as its Julian day and milliseconds.
  void date(const OdDbDate& d) {
    const double jf = d.julianFraction();
    const double days = std::floor(jf);
    rl(static_cast<std::uint32_t>(days));
    rl(static_cast<std::uint32_t>(std::llround((jf - days) * 86400000.0)));
  }
  //! RS length with the closing NUL, then code-page bytes or (from AC1021) UTF-16 units.
  void text16(std::u16string_view units) {
    const std::size_t n = std::min<std::size_t>(units.size(), 0xFFFE);
    rs(static_cast<std::uint16_t>(n + 1));
    for (std::size_t i = 0; i < n; ++i) rs(units[i]);
    rs(0);
  }
  void text(const WritePlan& plan, const OdString& value) {
    if (m_wide) {
      text16(value.view());
      return;
    }
    std::string bytes = plan.bytes(value);
    if (bytes.size() > 0xFFFE) bytes.resize(0xFFFE);
    rs(static_cast<std::uint16_t>(bytes.size() + 1));
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    rc(0);
  }
  //! RS length with the closing NUL, then UTF-16 units, in every version.
  void wide(std::u16string_view units) {
    const bool keep = m_wide;
    m_wide = true;
    text16(units);
    m_wide = keep;
  }
  void zeros(std::size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
  std::vector<std::uint8_t>& bytes() { return m_bytes; }

 private:
  bool m_wide;
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace

std::vector<std::uint8_t> summaryInfoSection(const WritePlan& plan) {
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(plan.db);
  SectionBytes s(plan.version >= 1021);
  for (const OdString* t :
       {&info->getTitle(), &info->getSubject(), &info->getAuthor(), &info->getKeywords(), &info->getComments(),
        &info->getLastSavedBy(), &info->getRevisionNumber(), &info->getHyperlinkBase()})
    s.text(plan, *t);
  s.date(plan.db->getTDINDWG());
  s.date(plan.db->getTDCREATE());
  s.date(plan.db->getTDUPDATE());
  const int count = std::min(info->numCustomInfo(), 0xFFFF);
  s.rs(static_cast<std::uint16_t>(count));
  for (int i = 0; i < count; ++i) {
    OdString key, value;
    info->getCustomSummaryInfo(i, key, value);
    s.text(plan, key);
    s.text(plan, value);
  }
  s.rl(0);
  s.rl(0);
  return std::move(s.bytes());
}

std::vector<std::uint8_t> previewSection(const OdDbDatabase& db, std::uint32_t base, bool thumbnail) {
  std::size_t size = 0;
  const auto* dib = thumbnail ? static_cast<const std::uint8_t*>(db.thumbnailBitmap(size)) : nullptr;
  if (!dib) size = 0;
  BitWriter w;
  w.writeSentinel(kPreviewStart);
  w.writeRL(static_cast<std::uint32_t>(1 + (size ? 9 + size : 0)));
  w.writeRC(size ? 1 : 0);
  if (size) {
    w.writeRC(2);  // a bitmap, placed by its file address
    w.writeRL(static_cast<std::uint32_t>(base + 16 + 4 + 1 + 9));
    w.writeRL(static_cast<std::uint32_t>(size));
    w.writeBytes(dib, size);
  }
  w.writeSentinel(kPreviewEnd);
  return w.bytes();
}

std::vector<std::uint8_t> auxHeaderSection(const WritePlan& plan, std::uint64_t handseed) {
  SectionBytes s(false);
  const auto release = static_cast<std::uint16_t>(dwgReleaseNumber(plan.version));
  for (std::uint8_t b : {0xFF, 0x77, 0x01}) s.rc(b);
  // The maintenance release: a short, from AC1032 a long.
  const auto maintenance = [&] { plan.version >= 1032 ? s.rl(0) : s.rs(0); };
  s.rs(release);
  maintenance();
  s.rl(1);  // saves
  s.rl(0xFFFFFFFFu);
  s.rs(1);  // saves, part 1
  s.rs(0);  // part 2
  s.rl(0);
  for (int i = 0; i < 2; ++i) {
    s.rs(release);
    maintenance();
  }
  for (std::uint16_t v : {0x0005, 0x0893, 0x0005, 0x0893, 0x0000, 0x0001}) s.rs(v);
  for (int i = 0; i < 5; ++i) s.rl(0);
  s.date(plan.db->getTDCREATE());
  s.date(plan.db->getTDUPDATE());
  s.rl(handseed < 0x7FFFFFFF ? static_cast<std::uint32_t>(handseed) : 0xFFFFFFFFu);
  s.rl(0);  // educational plot stamp
  s.rs(0);
  s.rs(1);  // saves, part 1 less part 2
  for (int i = 0; i < 3; ++i) s.rl(0);
  s.rl(1);  // saves
  for (int i = 0; i < 4; ++i) s.rl(0);
  if (plan.version >= 1032) {
    for (int i = 0; i < 3; ++i) s.rs(0);
  }
  return std::move(s.bytes());
}

std::vector<std::uint8_t> templateSection(const WritePlan& plan) {
  SectionBytes s(false);
  s.rs(0);  // no description
  s.rs(static_cast<std::uint16_t>(plan.db->getMEASUREMENT()));
  return std::move(s.bytes());
}

std::vector<std::uint8_t> freeSpaceSection(unsigned version, std::size_t objects, std::size_t objectsSize) {
  SectionBytes s(false);
  // Before AC1024 longs and the objects' size; from AC1024 64-bit values and 128-bit limits.
  const bool wide = version >= 1024;
  const auto value = [&](std::uint64_t v) {
    s.rl(static_cast<std::uint32_t>(v));
    if (wide) s.rl(static_cast<std::uint32_t>(v >> 32));
  };
  value(0);
  value(objects);
  s.rl(0);  // the time of the last change: none
  s.rl(0);
  if (!wide) s.rl(static_cast<std::uint32_t>(objectsSize));
  s.rc(4);
  for (std::uint32_t v : {0x32u, 0x64u, 0x200u, 0xFFFFFFFFu}) {
    s.rl(v);
    s.rl(0);
    if (wide) s.zeros(8);
  }
  return std::move(s.bytes());
}

std::vector<std::uint8_t> appInfoSection(unsigned version) {
  SectionBytes s(false);
  static constexpr char16_t kName[] = u"AppInfoDataList";
  static constexpr char16_t kProduct[] = u"Tarvo";
  static constexpr char16_t kComment[] = u"";
  static constexpr char16_t kRelease[] = u"1.0";
  if (version < 1021) {
    s.rl(2);
    s.wide(kName);
    s.rl(3);
    s.wide(kComment);
    s.wide(kProduct);
    s.wide(kRelease);
  } else {
    // Each text after a 16-byte checksum, left zero.
    s.rl(3);
    s.wide(kName);
    s.rl(3);
    for (const char16_t* t : {kRelease, kComment, kProduct}) {
      s.zeros(16);
      s.wide(t);
    }
  }
  return std::move(s.bytes());
}

unsigned dwgReleaseNumber(unsigned version) {
  switch (version) {
    case 1018:
      return 25;
    case 1021:
      return 27;
    case 1024:
      return 29;
    case 1027:
      return 31;
    case 1032:
      return 33;
    default:
      return 23;
  }
}

}  // namespace kitdwg
