// The DWG reader's file header with its section locators, the paged container of AC1018 on, the header
// variables in each version's order, the preview, the summary information and MEASUREMENT.
#include "kit/dwg/DwgReader_p.h"

namespace kitdwg::reading {

void Reader::readFileHeader() {
  if (m_size < 0x19) fail("file header", 0, "the file is shorter than a DWG file header");
  const std::string tag(reinterpret_cast<const char*>(m_data), 6);
  // R13 and R14 files share the AC1015 container; their objects and header differ field by field.
  static const std::pair<const char*, std::pair<unsigned, OdDb::DwgVersion>> kLocated[] = {
      {"AC1012", {1012, OdDb::vAC1012}}, {"AC1014", {1014, OdDb::vAC1014}}, {"AC1015", {1015, OdDb::vAC1015}}};
  auto located = std::find_if(std::begin(kLocated), std::end(kLocated), [&](const auto& v) { return tag == v.first; });
  if (located == std::end(kLocated)) {
    readContainer(tag);
    return;
  }
  m_version = located->second.first;
  BitReader r(m_data, m_size);
  r.setBitPosition(0x0D * 8);
  m_previewSeeker = r.readRL();
  r.setBitPosition(0x13 * 8);
  const std::uint16_t codePage = r.readRS();
  if (codePage > 0 && codePage < 60) m_codePage = static_cast<OdCodePageId>(codePage);
  const std::uint32_t count = r.readRL();
  if (count > 16 || 0x19 + std::size_t(count) * 9 + 2 + 16 > m_size) {
    fail("file header", 0x15, "bad number of section locators (" + std::to_string(count) + ")");
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const unsigned number = r.readRC();
    Locator l;
    l.seeker = r.readRL();
    l.size = r.readRL();
    if (number < std::size(m_locators)) m_locators[number] = l;
  }
  const std::size_t crcAt = r.bitPosition() / 8;
  const std::uint16_t stored = r.readRS();
  static constexpr std::uint16_t kXor[] = {0, 0, 0, 0xA598, 0x8101, 0x3CC4, 0x8461};
  const std::uint16_t computed = crc16(m_data, crcAt, 0) ^ (count < std::size(kXor) ? kXor[count] : 0);
  if (stored != computed && !m_recover) fail("file header", crcAt, "CRC mismatch");
  if (!r.readSentinel(kFileHeaderEnd) && !m_recover) fail("file header", crcAt + 2, "end sentinel missing");
  m_db->setOriginalFileVersion(located->second.second);
  m_db->setDWGCODEPAGE(m_codePage);
}

//! AC1018 and later: the paged container (AC1021's of its own) gives the sections as bytes of their own.
void Reader::readContainer(const std::string& tag) {
  static const std::pair<const char*, std::pair<unsigned, OdDb::DwgVersion>> kPaged[] = {
      {"AC1018", {1018, OdDb::vAC1018}},
      {"AC1021", {1021, OdDb::vAC1021}},
      {"AC1024", {1024, OdDb::vAC1024}},
      {"AC1027", {1027, OdDb::vAC1027}},
      {"AC1032", {1032, OdDb::vAC1032}}};
  const auto* it = std::find_if(std::begin(kPaged), std::end(kPaged), [&](const auto& v) { return tag == v.first; });
  if (it == std::end(kPaged)) {
    throw OdError(eNotImplementedYet, OdString::fromUtf8("Reading DWG files of version " + tag + " is not available"));
  }
  try {
    m_sections = it->second.first == 1021 ? readContainerAC1021(m_data, m_size, m_recover)
                                          : readContainerAC1018(m_data, m_size, m_recover);
  } catch (const ContainerFault& f) {
    fail(f.section, f.offset, f.what);
  } catch (const EncryptedDrawing&) {
    throw OdError(eDecryptionError, u"The drawing is protected by a password; such drawings cannot be read");
  }
  m_version = it->second.first;
  m_objData = m_sections.objects.data();
  m_objSize = m_sections.objects.size();
  if (m_sections.codePage > 0 && m_sections.codePage < 60) m_codePage = static_cast<OdCodePageId>(m_sections.codePage);
  m_db->setOriginalFileVersion(it->second.second);
  m_db->setDWGCODEPAGE(m_codePage);
}

//! A section of an AC1018+ file: start sentinel, RL size (and from AC1024 a high RL), the data and an RS
//! CRC. From AC1021 the data begins with its size in bits, which ends the data and its strings; the
//! reader returned reads the data, with `strings` as its string stream, and `handles` (when given)
//! starts after them.
BitReader Reader::pagedSection(const char* name, const std::vector<std::uint8_t>& bytes,
                               const std::uint8_t (&start)[16], BitReader& strings, BitReader* handles) {
  BitReader r(bytes.data(), bytes.size());
  r.setVersion(m_version);
  if (!r.readSentinel(start)) fail(name, 0, "start sentinel missing");
  const std::uint32_t size = r.readRL();
  if (m_version >= 1024) (void)r.readRL();  // high 32 bits of the size
  const std::size_t dataAt = r.bitPosition() / 8;
  if (size > bytes.size() - dataAt) fail(name, 16, "data size " + std::to_string(size) + " runs past the section");
  r.setEndBit((dataAt + size) * 8);
  if (m_version < 1021) return r;
  const std::size_t endBit = dataAt * 8 + r.readRL();
  if (endBit > (dataAt + size) * 8) fail(name, dataAt, "bit size runs past the section");
  if (handles) {
    *handles = r;
    handles->setBitPosition(endBit);
  }
  strings = r;
  const std::size_t stringsAt = r.stringStreamStart(endBit);
  strings.setBitPosition(stringsAt);
  r.setEndBit(stringsAt);
  r.setStringStream(&strings);
  return r;
}

//! A section that opens and closes with sentinels and holds RL size, data and RS CRC.
BitReader Reader::sentinelSection(const char* name, const Locator& at, const std::uint8_t (&start)[16],
                                  const std::uint8_t (&end)[16]) {
  checkRange(name, at.seeker, at.size);
  BitReader r(m_data + at.seeker, at.size);
  if (!r.readSentinel(start)) fail(name, at.seeker, "start sentinel missing");
  const std::uint32_t size = r.readRL();
  if (size > at.size || std::size_t(size) + 16 + 4 + 2 > at.size) {
    fail(name, at.seeker + 16, "data size " + std::to_string(size) + " runs past the section");
  }
  const std::uint16_t stored =
      static_cast<std::uint16_t>(m_data[at.seeker + 20 + size] | (m_data[at.seeker + 21 + size] << 8));
  if (crc16(m_data + at.seeker + 16, size + 4, 0xC0C1) != stored && !m_recover) {
    fail(name, at.seeker + 20 + size, "CRC mismatch");
  }
  if (std::size_t(size) + 16 + 4 + 2 + 16 <= at.size && std::memcmp(m_data + at.seeker + 22 + size, end, 16) != 0 &&
      !m_recover) {
    fail(name, at.seeker + 22 + size, "end sentinel missing");
  }
  BitReader data(m_data + at.seeker + 20, size);
  return data;
}

void Reader::readHeaderSection() {
  if (m_version > 1015) {
    readNewerHeader();
    return;
  }
  BitReader r = sentinelSection("header variables", m_locators[0], kHeaderStart, kHeaderEnd);
  try {
    readHeaderVariables(r);
  } catch (const BitOverrun& o) {
    fail("header variables", m_locators[0].seeker + 20 + o.bit / 8, "the variables run past the section");
  }
}

Reader::Value Reader::readValue(BitReader& r, Kind kind) {
  Value v(kind);
  switch (kind) {
    case Kind::B:
      v.i = r.readB();
      break;
    case Kind::BS:
      v.i = r.readBS();
      break;
    case Kind::BL:
      v.i = r.readBL();
      break;
    case Kind::BD:
      v.d = r.readBD();
      break;
    case Kind::TV:
      v.s = r.readTV();
      break;
    case Kind::H:
      v.h = r.readH().value;
      break;
    case Kind::CMC:
      v.i = r.readCMC();
      break;
    case Kind::P3:
      v.p = r.read3BD();
      break;
    case Kind::P2: {
      const Point2 p = r.read2RD();
      v.p = Point3{p.x, p.y, 0.0};
      break;
    }
    case Kind::DATE:
      v.i = r.readBL();
      v.d = r.readBL();
      break;
    case Kind::RC:
      v.i = r.readRC();
      break;
    case Kind::BLL:
      v.i = static_cast<std::int64_t>(r.readBLL());
      break;
  }
  return v;
}

void Reader::readNewerHeader() {
  if (m_recover && m_sections.header.empty()) {
    odTrace(u"DWG recovery: the header variables are lost: every variable keeps its default\n");
    m_headerLost = true;
    m_modelSpace = kLostModelSpace;
    m_paperSpace = kLostPaperSpace;
    m_byBlock = kLostByBlock;
    m_continuous = kLostContinuous;
    return;
  }
  BitReader strings, handles;
  try {
    BitReader r = pagedSection("header variables", m_sections.header, kHeaderStart, strings, &handles);
    // Before AC1021 handles are among the values; from AC1021 all but the handle seed follow them.
    BitReader& h = m_version >= 1021 ? handles : r;
    struct Row {
      Kind kind;
      const char* name;
      unsigned first, last;
    };
    static const Row kRows[] = {
#define KIT_DWG_ROW(kind, NAME, first, last) {Kind::kind, #NAME, first, last},
        KIT_DWG_AC1018_HEADER(KIT_DWG_ROW)
#undef KIT_DWG_ROW
    };
    for (const Row& row : kRows) {
      if (m_version < row.first || m_version > row.last) continue;
      const std::string name = row.name;
      const unsigned before = r.nonFinite();
      const Value v = readValue(row.kind == Kind::H && name != "_HANDSEED" ? h : r, row.kind);
      if (name == "_CEPSNTYPE" && v.i == 3) (void)h.readH();  // the current plot style's handle
      if (finiteHeaderValue(r, before, name, 0)) headerVariable(name, v);
    }
  } catch (const BitOverrun& o) {
    fail("header variables", o.bit / 8, "the variables run past the section");
  }
}

void Reader::readHeaderVariables(BitReader& r) {
  struct Row {
    Kind kind;
    const char* name;
  };
#define KIT_DWG_ROW(kind, NAME) {Kind::kind, #NAME},
  static const Row kRows[] = {KIT_DWG_AC1015_HEADER(KIT_DWG_ROW)};
  static const Row kOlderRows[] = {KIT_DWG_AC1014_HEADER(KIT_DWG_ROW)};
#undef KIT_DWG_ROW
  const std::span<const Row> rows = m_version < 1015 ? std::span<const Row>(kOlderRows) : std::span<const Row>(kRows);
  for (const Row& row : rows) {
    const unsigned before = r.nonFinite();
    const Value v = readValue(r, row.kind);
    const std::string name = row.name;
    if (name == "_CEPSNTYPE" && v.i == 3) (void)r.readH();  // the current plot style's handle
    if (finiteHeaderValue(r, before, name, m_locators[0].seeker + 20)) headerVariable(name, v);
  }
}

//! Whether the variable just read was finite. One with a NaN or an infinity fails a strict read naming
//! the variable; recovery keeps the variable's default and says so.
bool Reader::finiteHeaderValue(const BitReader& r, unsigned before, const std::string& name, std::size_t sectionStart) {
  if (r.nonFinite() == before) return true;
  const std::string variable = "$" + (name[0] == '_' ? name.substr(1) : name);
  if (!m_recover) fail("header variables", sectionStart + r.firstNonFiniteBit() / 8, "non-finite value of " + variable);
  m_nonFinite += r.nonFinite() - before;
  odTrace(u"DWG recovery: non-finite value of %ls: the default kept\n", OdString::fromUtf8(variable).c_str());
  return false;
}

//! Stores a header variable of the kit's table by name; false when the name is not one.
bool Reader::setHeaderVariable(const std::string& name, const Value& value) {
  using Setter = std::function<void(Reader&, const Value&)>;
  static const std::unordered_map<std::string, Setter> kSetters = [] {
    std::unordered_map<std::string, Setter> map;
#define KIT_DWG_HEADER_SET(NAME, T, code, version, check, english, metric) \
  map.emplace(#NAME, [](Reader& r, const Value& v) { r.m_db->set##NAME(r.convert<T>(v)); });
#define KIT_DWG_HEADER_DIMSET(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  KIT_DWG_HEADER_SET(NAME, T, code, version, check, english, metric)
    KIT_HEADER_VARS(KIT_DWG_HEADER_SET)
    KIT_DIM_VARS(KIT_DWG_HEADER_DIMSET)
#undef KIT_DWG_HEADER_SET
#undef KIT_DWG_HEADER_DIMSET
    return map;
  }();
  auto it = kSetters.find(name);
  if (it == kSetters.end()) return false;
  try {
    it->second(*this, value);
  } catch (const OdError&) {
    ++m_refusedHeaderValues;  // a value the kit refuses keeps the default
  }
  return true;
}

void Reader::headerVariable(const std::string& name, const Value& v) {
  if (v.kind == Kind::H && name[0] != '_') {
    // Records are read later: the ids are set at the end.
    if (v.h) m_headerIds.push_back({name, v});
    return;
  }
  if (v.kind == Kind::DATE) {
    const OdDbDate date = OdDbDate::fromJulianFraction(static_cast<double>(v.i) + v.d / 86400000.0);
    if (name == "TDINDWG")
      m_db->setTDINDWG(date);
    else if (name == "TDUSRTIMER")
      m_db->setTDUSRTIMER(date);
    else
      m_localDates.push_back({name, date});
    return;
  }
  if (name[0] != '_') {
    if (name == "DIMLWD" || name == "DIMLWE") {
      Value w = v;
      setHeaderVariable(name, w);
      return;
    }
    setHeaderVariable(name, v);
    return;
  }
  if (name == "_HANDSEED") {
    m_handseed = v.h;
  } else if (name == "_VPENTHDR_CONTROL") {
    m_db->impl().dwgViewportEntityHeaders = v.h;
  } else if (name == "_HYPERLINKBASE") {
    if (!v.s.empty()) {
      OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(m_db.get());
      info->setHyperlinkBase(text(v.s));
      oddbPutSummaryInfo(info.get());
    }
  } else if (name == "_FLAGS") {
    const auto f = static_cast<std::uint32_t>(v.i);
    auto set = [&](const char* n, std::int64_t value) {
      Value x(Kind::BS);
      x.i = value;
      setHeaderVariable(n, x);
    };
    set("CELWEIGHT", lineWeightOfIndex(f & 0x1F));
    set("ENDCAPS", (f & 0x60) >> 5);
    set("JOINSTYLE", (f & 0x180) >> 7);
    set("LWDISPLAY", !(f & 0x200));
    set("XEDIT", !(f & 0x400));
    set("EXTNAMES", (f & 0x800) != 0);
    set("PSTYLEMODE", (f & 0x2000) != 0);
  } else if (name.size() > 8 && name.compare(name.size() - 8, 8, "_CONTROL") == 0) {
    m_controls[v.h] = name;
  } else if (name == "_DICT_NAMED_OBJECTS") {
    m_namedObjects = v.h;
  } else if (name == "_PAPER_SPACE") {
    m_paperSpace = v.h;
  } else if (name == "_MODEL_SPACE") {
    m_modelSpace = v.h;
  } else if (name == "_BYLAYER") {
    m_byLayer = v.h;
  } else if (name == "_BYBLOCK") {
    m_byBlock = v.h;
  } else if (name == "_CONTINUOUS") {
    m_continuous = v.h;
  }
}

//! The preview: a sentinel, its size, and a list of images (code, start, size); code 2 is a device-
//! independent bitmap, which becomes the drawing's thumbnail.
void Reader::readPreview() {
  if (m_version > 1015) {
    readPagedExtras();
    return;
  }
  if (!m_previewSeeker) return;
  checkRange("preview", m_previewSeeker, 16 + 4 + 1);
  BitReader r(m_data + m_previewSeeker, m_size - m_previewSeeker);
  if (!r.readSentinel(kPreviewStart)) fail("preview", m_previewSeeker, "start sentinel missing");
  try {
    (void)r.readRL();  // overall size
    const unsigned count = r.readRC();
    for (unsigned i = 0; i < count; ++i) {
      const unsigned code = r.readRC();
      const std::uint32_t start = r.readRL();
      const std::uint32_t size = r.readRL();
      if (code != 2) continue;
      checkRange("preview", start, size);
      m_db->setThumbnailBitmap(m_data + start, size);
    }
  } catch (const BitOverrun& o) {
    fail("preview", m_previewSeeker + o.bit / 8, "the image list runs past the end of the file");
  }
}

//! AC1018 on: the summary information and the preview have sections of their own. A damaged one
//! fails a strict read and is left out in recovery.
void Reader::readPagedExtras() {
  try {
    if (!m_sections.summaryInfo.empty()) {
      const SummaryTexts t = parseSummaryInfo(m_sections.summaryInfo, m_version >= 1021);
      OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(m_db.get());
      info->setTitle(text(t.title));
      info->setSubject(text(t.subject));
      info->setAuthor(text(t.author));
      info->setKeywords(text(t.keywords));
      info->setComments(text(t.comments));
      info->setLastSavedBy(text(t.lastSavedBy));
      info->setRevisionNumber(text(t.revision));
      if (!t.hyperlinkBase.empty()) info->setHyperlinkBase(text(t.hyperlinkBase));
      for (const auto& property : t.custom)
        guard([&] { info->addCustomSummaryInfo(text(property.first), text(property.second)); });
      oddbPutSummaryInfo(info.get());
    }
    if (!m_sections.preview.empty()) {
      for (const PreviewImage& image : parsePreview(m_sections.preview, m_sections.previewAddress))
        usePreviewImage(image);
    }
  } catch (const ContainerFault& f) {
    if (!m_recover) fail(f.section, f.offset, f.what);
  }
}

//! A bitmap becomes the thumbnail; a PNG (AC1027 on) too, as the bitmap it decodes to.
void Reader::usePreviewImage(const PreviewImage& image) {
  const std::uint8_t* bytes = m_sections.preview.data() + image.offset;
  if (image.code == 2 && image.size) {
    m_db->setThumbnailBitmap(bytes, image.size);
  } else if (image.code == 6 && image.size) {
    OdThumbnailImage thumbnail;
    thumbnail.png.resize(static_cast<unsigned>(image.size));
    std::memcpy(thumbnail.png.asArrayPtr(), bytes, image.size);
    thumbnail.convPngToBmp();
    if (!thumbnail.bmp.isEmpty()) m_db->setThumbnailBitmap(thumbnail.bmp.asArrayPtr(), thumbnail.bmp.length());
  }
}

//! The template section holds MEASUREMENT (a short after two bytes).
void Reader::readMeasurement() {
  Locator at = m_locators[4];
  const std::uint8_t* data = m_data;
  if (m_version > 1015) {
    // After a description (RS length in characters, UTF-16 from AC1021): 2 + length (or 2 x length) bytes.
    const std::vector<std::uint8_t>& t = m_sections.templ;
    const std::size_t skip = t.size() < 2 ? 0 : std::size_t(t[0] | (t[1] << 8)) * (m_version >= 1021 ? 2 : 1);
    if (t.size() < 4 || skip > t.size() - 4) return;
    data = t.data() + skip;
    at = Locator{0, 4};
  }
  if (at.size < 4) return;
  if (m_version <= 1015 && m_recover && (at.seeker > m_size || at.size > m_size - at.seeker)) {
    // The last section of the file: a cut file loses it first, and with it only the measurement system.
    odTrace(u"DWG recovery: the template section lies past the end of the file: MEASUREMENT keeps its default\n");
    return;
  }
  if (m_version <= 1015) checkRange("template", at.seeker, at.size);
  const int value = data[at.seeker + 2] | (data[at.seeker + 3] << 8);
  Value v(Kind::BS);
  v.i = value;
  if (value == 0 || value == 1) setHeaderVariable("MEASUREMENT", v);
}

}  // namespace kitdwg::reading
