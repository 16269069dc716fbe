// The DWG reader for AC1012 to AC1015 files (and, through their containers, later ones): the file header
// with its section locators, the header variables, the classes, the object map, and the objects in handle
// order, each decoded with its class (unknown classes keep their data and graphics). References are handles: an object
// named before it is read takes its stub at once; tables, block contents, dictionaries and extended data are put
// together at the end.
#include "kit/dwg/DwgIO_p.h"

#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDictionaryVar.h"
#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLeader.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMText.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbOpaqueEntities.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSolid.h"
#include "kit/OdDbSortentsTable.h"
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdDbSpline.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdDbUnsupportedObject.h"
#include "kit/OdDbViewport.h"
#include "kit/OdDbViewportTableRecord.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdDiagnostics.h"
#include "kit/OdGeCircArc2d.h"
#include "kit/OdGeEllipArc2d.h"
#include "kit/OdGeKnotVector.h"
#include "kit/OdGeLineSeg2d.h"
#include "kit/OdGeNurbCurve2d.h"
#include "kit/OdThumbnailImage.h"
#include "kit/db/OdDbDatabaseImpl_p.h"
#include "kit/db/OdDbOwnerLoops_p.h"
#include "kit/dwg/DwgBits_p.h"
#include "kit/dwg/DwgContainer_p.h"
#include "kit/dwg/DwgDimStyle_p.h"
#include "kit/dwg/DwgHeaderAC1014_p.h"
#include "kit/dwg/DwgHeaderAC1015_p.h"
#include "kit/dwg/DwgHeaderAC1018_p.h"
#include "kit/dxf/DxfIO_p.h"
#include "kit/dxf/DxfTokens_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <numbers>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace kitdwg;

namespace {

// ---- values of the file ----

OdGePoint3d pt(const Point3& p) { return OdGePoint3d(p.x, p.y, p.z); }
OdGeVector3d vec(const Point3& p) { return OdGeVector3d(p.x, p.y, p.z); }

//! Line weights of entities, layers and the header flags are an index into this list.
OdDb::LineWeight lineWeightOfIndex(unsigned index) {
  static constexpr int kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                     53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  if (index < std::size(kWeights)) return static_cast<OdDb::LineWeight>(kWeights[index]);
  if (index == 29) return OdDb::kLnWtByLayer;
  if (index == 30) return OdDb::kLnWtByBlock;
  return OdDb::kLnWtByLwDefault;
}

//! Names of the object types with fixed numbers (below 500).
const char* fixedTypeName(unsigned type) {
  static const char* const kNames[] = {"",
                                       "TEXT",
                                       "ATTRIB",
                                       "ATTDEF",
                                       "BLOCK",
                                       "ENDBLK",
                                       "SEQEND",
                                       "INSERT",
                                       "MINSERT",
                                       "",
                                       "VERTEX_2D",
                                       "VERTEX_3D",
                                       "VERTEX_MESH",
                                       "VERTEX_PFACE",
                                       "VERTEX_PFACE_FACE",
                                       "POLYLINE_2D",
                                       "POLYLINE_3D",
                                       "ARC",
                                       "CIRCLE",
                                       "LINE",
                                       "DIMENSION_ORDINATE",
                                       "DIMENSION_LINEAR",
                                       "DIMENSION_ALIGNED",
                                       "DIMENSION_ANG3PT",
                                       "DIMENSION_ANG2LN",
                                       "DIMENSION_RADIUS",
                                       "DIMENSION_DIAMETER",
                                       "POINT",
                                       "3DFACE",
                                       "POLYLINE_PFACE",
                                       "POLYLINE_MESH",
                                       "SOLID",
                                       "TRACE",
                                       "SHAPE",
                                       "VIEWPORT",
                                       "ELLIPSE",
                                       "SPLINE",
                                       "REGION",
                                       "3DSOLID",
                                       "BODY",
                                       "RAY",
                                       "XLINE",
                                       "DICTIONARY",
                                       "OLEFRAME",
                                       "MTEXT",
                                       "LEADER",
                                       "TOLERANCE",
                                       "MLINE",
                                       "BLOCK_CONTROL",
                                       "BLOCK_HEADER",
                                       "LAYER_CONTROL",
                                       "LAYER",
                                       "STYLE_CONTROL",
                                       "STYLE",
                                       "",
                                       "",
                                       "LTYPE_CONTROL",
                                       "LTYPE",
                                       "",
                                       "",
                                       "VIEW_CONTROL",
                                       "VIEW",
                                       "UCS_CONTROL",
                                       "UCS",
                                       "VPORT_CONTROL",
                                       "VPORT",
                                       "APPID_CONTROL",
                                       "APPID",
                                       "DIMSTYLE_CONTROL",
                                       "DIMSTYLE",
                                       "VP_ENT_HDR_CONTROL",
                                       "VP_ENT_HDR",
                                       "GROUP",
                                       "MLINESTYLE",
                                       "OLE2FRAME",
                                       "DUMMY",
                                       "LONG_TRANSACTION",
                                       "LWPOLYLINE",
                                       "HATCH",
                                       "XRECORD",
                                       "ACDBPLACEHOLDER",
                                       "VBA_PROJECT",
                                       "LAYOUT"};
  return type < std::size(kNames) ? kNames[type] : "";
}

//! The sentinels around the second file header, which follows the object map.
constexpr std::uint8_t kSecondHeaderStart[16] = {0xD4, 0x7B, 0x21, 0xCE, 0x28, 0x93, 0x9F, 0xBF,
                                                 0x53, 0x24, 0x40, 0x09, 0x12, 0x3C, 0xAA, 0x01};
constexpr std::uint8_t kSecondHeaderEnd[16] = {0x2B, 0x84, 0xDE, 0x31, 0xD7, 0x6C, 0x60, 0x40,
                                               0xAC, 0xDB, 0xBF, 0xF6, 0xED, 0xC3, 0x55, 0xFE};

//! Fixed types that are entities.
bool isFixedEntity(unsigned type) {
  return (type >= 1 && type <= 47 && type != 9 && type != 42) || type == 0x4D || type == 0x4E;
}

struct ClassDef {
  unsigned number = 0;
  unsigned proxyFlags = 0;
  std::string application, className, dxfName;
  bool zombie = false;
  bool isEntity = false;
};

//! The common data of one object, read before its own fields.
struct ObjectData {
  std::uint64_t handle = 0;
  std::size_t offset = 0;  //!< of the object in the file
  std::string typeName;
  bool entity = false;
  // extended data: per application handle, the items' bytes
  std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>> eed;
  std::vector<std::uint8_t> graphics;
  bool hasGraphics = false;
  unsigned entMode = 0;
  std::int32_t numReactors = 0;
  bool noLinks = true;
  bool xdicMissing = false;  //!< AC1018 on: no extension dictionary handle
  unsigned materialFlags = 0;
  bool colorBook = false;                        //!< AC1018 on: a colour object's handle precedes the layer
  bool visualStyles[3] = {false, false, false};  //!< AC1024 on: full, face and edge visual style handles
  std::int16_t color = 256;
  double ltscale = 1.0;
  unsigned ltFlags = 0, psFlags = 0;
  std::int16_t invisible = 0;
  unsigned lineWeight = 29;
  // handles
  std::uint64_t owner = 0, xdict = 0, layer = 0, ltype = 0, prev = 0, next = 0, plotStyle = 0;
  std::vector<std::uint64_t> reactors;
};

//! The reader's own error: where, in which section, and why.
struct DwgFault {
  std::string section;
  std::size_t offset;
  std::string what;
};

class Reader {
 public:
  Reader(OdDbHostAppServices* services, std::string_view data, bool recover)
      : m_data(reinterpret_cast<const std::uint8_t*>(data.data())), m_size(data.size()), m_recover(recover) {
    m_db = OdDbDatabase::create(services, false);
  }

  OdDbDatabasePtr run() {
    readFileHeader();
    readHeaderSection();
    readMeasurement();
    readClassesSection();
    readObjectMap();
    readSecondHeader();
    readObjects();
    finish();
    readPreview();
    return m_db;
  }

 private:
  struct EntityEntry {
    OdDbEntityPtr entity;
    std::uint64_t block;
    std::uint64_t handle;
    std::uint64_t next;
  };
  using EntityEntryRef = const EntityEntry&;
  struct BlockEntry {
    OdDbBlockTableRecordPtr record;
    std::uint64_t first = 0, last = 0;
    std::vector<std::uint64_t> owned;  //!< AC1018 on: the entities in order (no chain)
  };
  struct AttributeRun {
    OdDbBlockReferencePtr insert;
    std::uint64_t first, last;
    std::vector<std::uint64_t> owned;  //!< AC1018 on: the attributes in order (no chain)
  };
  struct VertexRun {
    OdDbEntityPtr owner;
    std::uint64_t first, last;
    std::vector<std::uint64_t> owned;  //!< AC1018 on: the vertices in order (no chain)
  };
  struct MlineElement {
    double offset = 0.0;
    OdCmColor color;
    int linetype = 32767;              //!< an index of the linetype table; 32767 by layer, 32766 by block
    std::uint64_t linetypeHandle = 0;  //!< AC1032 on: the linetype by handle (the index is not stored)
  };
  struct DictEntry {
    OdDbObjectId dict;
    OdString name;
    std::uint64_t target;
  };

  // ---- errors ----
  [[noreturn]] void fail(const std::string& section, std::size_t offset, const std::string& what) const {
    throw DwgFault{section, offset, what};
  }

  //! A section of the file as bounds-checked bytes: offset and size within the file.
  void checkRange(const char* section, std::size_t offset, std::size_t size) const {
    if (offset > m_size || size > m_size - offset) {
      fail(section, offset,
           "size " + std::to_string(size) + " runs past the end of the file (" + std::to_string(m_size) + " bytes)");
    }
  }

  //! A text of the file: from AC1021 UTF-8 (read from UTF-16); before it plain ASCII (most texts) is widened
  //! at once and others go through the code page and the "\U+XXXX" escapes.
  OdString text(const std::string& bytes) {
    if (bytes.empty()) return OdString();
    if (m_version >= 1021) return decodeDxfText(bytes, true, m_codePage, false);
    m_wide.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c >= 0x80 || c == '\\') return decodeDxfText(bytes, false, m_codePage, false);
      m_wide[i] = c;
    }
    return OdString(m_wide.data(), static_cast<int>(m_wide.size()));
  }

  OdDbObjectId idOf(std::uint64_t handle) {
    return handle ? m_db->getOdDbObjectId(OdDbHandle(handle), true) : OdDbObjectId();
  }

  // ---- file header and section locators ----
  struct Locator {
    std::uint32_t seeker = 0, size = 0;
  };

  void readFileHeader() {
    if (m_size < 0x19) fail("file header", 0, "the file is shorter than a DWG file header");
    const std::string tag(reinterpret_cast<const char*>(m_data), 6);
    // R13 and R14 files share the AC1015 container; their objects and header differ field by field.
    static const std::pair<const char*, std::pair<unsigned, OdDb::DwgVersion>> kLocated[] = {
        {"AC1012", {1012, OdDb::vAC1012}}, {"AC1014", {1014, OdDb::vAC1014}}, {"AC1015", {1015, OdDb::vAC1015}}};
    auto located =
        std::find_if(std::begin(kLocated), std::end(kLocated), [&](const auto& v) { return tag == v.first; });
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
  void readContainer(const std::string& tag) {
    static const std::pair<const char*, std::pair<unsigned, OdDb::DwgVersion>> kPaged[] = {
        {"AC1018", {1018, OdDb::vAC1018}},
        {"AC1021", {1021, OdDb::vAC1021}},
        {"AC1024", {1024, OdDb::vAC1024}},
        {"AC1027", {1027, OdDb::vAC1027}},
        {"AC1032", {1032, OdDb::vAC1032}}};
    const auto* it = std::find_if(std::begin(kPaged), std::end(kPaged), [&](const auto& v) { return tag == v.first; });
    if (it == std::end(kPaged)) {
      throw OdError(eNotImplementedYet,
                    OdString::fromUtf8("Reading DWG files of version " + tag + " is not available"));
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
    if (m_sections.codePage > 0 && m_sections.codePage < 60)
      m_codePage = static_cast<OdCodePageId>(m_sections.codePage);
    m_db->setOriginalFileVersion(it->second.second);
    m_db->setDWGCODEPAGE(m_codePage);
  }

  //! A section of an AC1018+ file: start sentinel, RL size (and from AC1024 a high RL), the data and an RS
  //! CRC. From AC1021 the data begins with its size in bits, which ends the data and its strings; the
  //! reader returned reads the data, with `strings` as its string stream, and `handles` (when given)
  //! starts after them.
  BitReader pagedSection(const char* name, const std::vector<std::uint8_t>& bytes, const std::uint8_t (&start)[16],
                         BitReader& strings, BitReader* handles) {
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

  // ---- header variables ----
  enum class Kind { B, BS, BL, BD, TV, H, CMC, P3, P2, DATE, RC, BLL };
  struct Value {
    explicit Value(Kind k) : kind(k) {}
    Kind kind;
    double d = 0.0;
    std::int64_t i = 0;
    std::string s;
    Point3 p;
    std::uint64_t h = 0;
  };

  //! A section that opens and closes with sentinels and holds RL size, data and RS CRC.
  BitReader sentinelSection(const char* name, const Locator& at, const std::uint8_t (&start)[16],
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

  void readHeaderSection() {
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

  Value readValue(BitReader& r, Kind kind) {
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

  void readNewerHeader() {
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

  void readHeaderVariables(BitReader& r) {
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
  bool finiteHeaderValue(const BitReader& r, unsigned before, const std::string& name, std::size_t sectionStart) {
    if (r.nonFinite() == before) return true;
    const std::string variable = "$" + (name[0] == '_' ? name.substr(1) : name);
    if (!m_recover)
      fail("header variables", sectionStart + r.firstNonFiniteBit() / 8, "non-finite value of " + variable);
    m_nonFinite += r.nonFinite() - before;
    odTrace(u"DWG recovery: non-finite value of %ls: the default kept\n", OdString::fromUtf8(variable).c_str());
    return false;
  }

  template <class T>
  T convert(const Value& v) {
    if constexpr (std::is_same_v<T, double>)
      return v.d;
    else if constexpr (std::is_same_v<T, bool>)
      return v.i != 0;
    else if constexpr (std::is_same_v<T, OdGePoint3d>)
      return pt(v.p);
    else if constexpr (std::is_same_v<T, OdGePoint2d>)
      return OdGePoint2d(v.p.x, v.p.y);
    else if constexpr (std::is_same_v<T, OdGeVector3d>)
      return vec(v.p);
    else if constexpr (std::is_same_v<T, OdString>)
      return text(v.s);
    else if constexpr (std::is_same_v<T, OdCmColor>) {
      OdCmColor c;
      const int index = std::abs(static_cast<int>(v.i));
      if (index <= 257) c.setColorIndex(static_cast<OdUInt16>(index));
      return c;
    } else if constexpr (std::is_same_v<T, OdDbObjectId>)
      return idOf(v.h);
    else if constexpr (std::is_same_v<T, OdChar>)
      return static_cast<OdChar>(v.i);
    else
      return static_cast<T>(v.i);
  }

  //! Stores a header variable of the kit's table by name; false when the name is not one.
  bool setHeaderVariable(const std::string& name, const Value& value) {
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

  void headerVariable(const std::string& name, const Value& v) {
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
  void readPreview() {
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
  void readPagedExtras() {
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
  void usePreviewImage(const PreviewImage& image) {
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
  void readMeasurement() {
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
    if (m_version <= 1015) checkRange("template", at.seeker, at.size);
    const int value = data[at.seeker + 2] | (data[at.seeker + 3] << 8);
    Value v(Kind::BS);
    v.i = value;
    if (value == 0 || value == 1) setHeaderVariable("MEASUREMENT", v);
  }

  // ---- classes ----
  void readClassesSection() {
    if (m_version > 1015) {
      readNewerClasses();
      return;
    }
    BitReader r = sentinelSection("classes", m_locators[1], kClassesStart, kClassesEnd);
    try {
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
        if (m_classes.size() <= c.number - 500) m_classes.resize(c.number - 500 + 1);
        m_classes[c.number - 500] = c;
      }
    } catch (const BitOverrun& o) {
      if (!m_recover) fail("classes", m_locators[1].seeker + 20 + o.bit / 8, "a class runs past the section");
    }
  }

  void readNewerClasses() {
    BitReader strings;
    try {
      BitReader r = pagedSection("classes", m_sections.classes, kClassesStart, strings, nullptr);
      const unsigned maxNumber = static_cast<std::uint16_t>(r.readBS());
      (void)r.readRC();
      (void)r.readRC();
      (void)r.readB();
      unsigned number = 0;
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

  // ---- object map ----
  void readObjectMap() {
    if (m_version > 1015) {
      readMapPages(m_sections.handles.data(), 0, m_sections.handles.size());
      return;
    }
    const Locator at = m_locators[2];
    checkRange("object map", at.seeker, at.size);
    readMapPages(m_data, at.seeker, std::size_t(at.seeker) + at.size);
  }

  //! The object map's pages in `data` from `pos` to `end`; offsets lead into the objects' bytes.
  void readMapPages(const std::uint8_t* data, std::size_t pos, std::size_t end) {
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
      if (crc16(data + pos, pageSize, 0xC0C1) != stored && !m_recover)
        fail("object map", pos + pageSize, "CRC mismatch");
      BitReader r(data + pos + 2, pageSize - 2);
      try {
        while (r.bitsLeft() >= 16) {
          const std::size_t entryAt = pos + 2 + r.bitPosition() / 8;
          const std::uint32_t delta = r.readMC();
          const std::int32_t move = r.readSignedMC();
          handle += delta;
          offset += move;
          if (offset < 0 || static_cast<std::uint64_t>(offset) >= m_objSize) {
            if (!m_recover)
              fail("object map", entryAt, "object offset " + std::to_string(offset) + " outside the file");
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
  void readSecondHeader() {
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

  // ---- objects ----
  void readObjects() {
    m_handleOf.reserve(m_map.size());
    for (const auto& [handle, offset] : m_map) {
      try {
        readObject(handle, offset);
      } catch (const DwgFault& f) {
        if (!m_recover) throw;
        ++m_skippedObjects;
        odTrace(u"DWG recovery: object %llX left out (%ls at offset %llu: %ls)\n",
                static_cast<unsigned long long>(handle), OdString::fromUtf8(f.section).c_str(),
                static_cast<unsigned long long>(f.offset), OdString::fromUtf8(f.what).c_str());
      }
    }
  }

  void readObject(std::uint64_t handle, std::size_t offset) {
    const std::uint8_t* const data = m_objData;
    BitReader head(data + offset, m_objSize - offset);
    std::uint32_t size = 0;
    try {
      size = head.readMS();
      m_handleStreamBits = m_version >= 1024 ? head.readMC() : 0;
    } catch (const BitOverrun&) {
      fail("objects", offset, "object size runs past the end of the data");
    }
    const std::size_t start = offset + head.bitPosition() / 8;
    if (size > m_objSize - start || m_objSize - start - size < 2) {
      fail("objects", offset, "object size " + std::to_string(size) + " runs past the end of the data");
    }
    const std::uint16_t stored = static_cast<std::uint16_t>(data[start + size] | (data[start + size + 1] << 8));
    if (crc16(data + offset, start - offset + size, 0xC0C1) != stored && !m_recover) {
      fail("objects", start + size, "CRC mismatch of object " + hex(handle));
    }
    ObjectData o;
    o.offset = offset;
    BitReader bits(data + start, size);
    bits.setVersion(m_version);
    try {
      decodeObject(o, bits, size, handle);
    } catch (const BitOverrun& e) {
      fail("objects", start + e.bit / 8, "object " + hex(handle) + " (" + o.typeName + ") runs past its data");
    }
    if (bits.nonFinite()) nonFiniteNumbers(bits, start, "object " + hex(handle) + " (" + o.typeName + ")");
  }

  //! NaN and infinities where numbers belong fail a strict read naming the place; recovery has read them
  //! as 0 and says so.
  void nonFiniteNumbers(const BitReader& r, std::size_t sectionStart, const std::string& where) {
    if (!m_recover) fail("objects", sectionStart + r.firstNonFiniteBit() / 8, "non-finite number in " + where);
    m_nonFinite += r.nonFinite();
    odTrace(u"DWG recovery: %u non-finite numbers in %ls read as 0\n", r.nonFinite(),
            OdString::fromUtf8(where).c_str());
  }

  static std::string hex(std::uint64_t h) {
    char b[24];
    std::snprintf(b, sizeof b, "%llX", static_cast<unsigned long long>(h));
    return b;
  }

  void decodeObject(ObjectData& o, BitReader& bits, std::uint32_t size, std::uint64_t mapHandle) {
    const unsigned type = bits.readOT();
    // AC1015 to AC1021 store the data's size in bits after the type; AC1024 on the handle stream's size, at
    // the end; AC1012 and AC1014 the data's size after the common data (split below, once it is read).
    BitReader handles(bits.data(), size);
    if (m_version >= 1015) splitHandles(bits, handles, size, m_version >= 1024 ? 0 : bits.readRL());
    BitReader strings;
    if (m_version >= 1021) {
      strings = bits;
      const std::size_t stringsAt = bits.stringStreamStart(bits.endBit());
      strings.setBitPosition(stringsAt);
      bits.setEndBit(stringsAt);
      bits.setStringStream(&strings);
    }
    o.handle = bits.readH().value;
    if (o.handle != mapHandle && !m_recover) {
      fail("objects", o.offset, "object map names " + hex(mapHandle) + " but the object is " + hex(o.handle));
    }
    readEed(o, bits);
    const ClassDef* cls = nullptr;
    if (type >= 500) {
      if (type - 500 >= m_classes.size() || m_classes[type - 500].dxfName.empty()) {
        fail("objects", o.offset, "object " + hex(o.handle) + " of undeclared class " + std::to_string(type));
      }
      cls = &m_classes[type - 500];
      o.typeName = cls->dxfName;
      o.entity = cls->isEntity;
    } else {
      o.typeName = fixedTypeName(type);
      o.entity = isFixedEntity(type);
    }
    if (o.entity) {
      readEntityCommon(o, bits, handles, size);
    } else {
      if (m_version < 1015) splitHandles(bits, handles, size, bits.readRL());
      o.numReactors = bits.readBL();
      if (o.numReactors < 0 || o.numReactors > 1 << 20) throw BitOverrun{bits.bitPosition()};
      readNewerObjectFlags(o, bits);
    }
    const std::size_t dataStart = bits.bitPosition();
    if (o.entity) {
      readEntityHandles(o, handles);
    } else {
      o.owner = handles.readH().absolute(o.handle);
      readReactorsAndXdict(o, handles);
    }
    Decoded d{o, bits, handles};
    if (!decodeKnown(d) || d.unread) keepRaw(o, cls, bits, dataStart, size);
  }

  //! Ends the data where the handles start: `handleBits` into the object, or from AC1024 the handle stream's
  //! size before its end.
  void splitHandles(BitReader& bits, BitReader& handles, std::uint32_t size, std::size_t handleBits) {
    if (m_version >= 1024)
      handleBits = std::size_t(size) * 8 - std::min<std::size_t>(m_handleStreamBits, std::size_t(size) * 8);
    if (handleBits > std::size_t(size) * 8 || handleBits < bits.bitPosition()) throw BitOverrun{bits.bitPosition()};
    handles.setBitPosition(handleBits);
    bits.setEndBit(handleBits);
  }

  void readEed(ObjectData& o, BitReader& bits) {
    for (;;) {
      const std::uint16_t size = static_cast<std::uint16_t>(bits.readBS());
      if (!size) return;
      const std::uint64_t app = bits.readH().value;
      std::vector<std::uint8_t> bytes(size);
      if (std::size_t(size) * 8 > bits.bitsLeft()) throw BitOverrun{bits.bitPosition()};
      bits.readBytes(bytes.data(), size);
      o.eed.push_back({app, std::move(bytes)});
    }
  }

  //! AC1018 on: whether the extension dictionary's handle is left out; AC1027 on: binary data follows.
  void readNewerObjectFlags(ObjectData& o, BitReader& bits) {
    if (m_version >= 1018) o.xdicMissing = bits.readB();
    if (m_version >= 1027) (void)bits.readB();
  }

  void readEntityCommon(ObjectData& o, BitReader& bits, BitReader& handles, std::uint32_t objectSize) {
    o.hasGraphics = bits.readB();
    if (o.hasGraphics) {
      const std::uint64_t size = m_version >= 1024 ? bits.readBLL() : bits.readRL();
      if (size > bits.bitsLeft() / 8) throw BitOverrun{bits.bitPosition()};
      o.graphics.resize(static_cast<std::size_t>(size));
      bits.readBytes(o.graphics.data(), o.graphics.size());
    }
    if (m_version < 1015) splitHandles(bits, handles, objectSize, bits.readRL());
    o.entMode = bits.readBB();
    o.numReactors = bits.readBL();
    if (o.numReactors < 0 || o.numReactors > 1 << 20) throw BitOverrun{bits.bitPosition()};
    readNewerObjectFlags(o, bits);
    if (m_version < 1015) {
      readOlderEntityCommon(o, bits);
      return;
    }
    if (m_version < 1018) o.noLinks = bits.readB();  // later entities have no links to their neighbours
    if (m_version >= 1018) {
      const BitReader::EntityColor c = bits.readENC();
      o.color = c.index;
      o.colorBook = c.hasBookReference;
    } else {
      o.color = bits.readCMC();
    }
    o.ltscale = bits.readBD();
    o.ltFlags = bits.readBB();
    o.psFlags = bits.readBB();
    if (m_version >= 1021) {
      o.materialFlags = bits.readBB();
      (void)bits.readRC();  // shadow flags
    }
    if (m_version >= 1024) {
      for (int i = 0; i < 3; ++i) o.visualStyles[i] = bits.readB();  // full, face and edge
    }
    o.invisible = bits.readBS();
    o.lineWeight = bits.readRC();
  }

  //! AC1012 and AC1014: a by-layer linetype is a flag (else the linetype's handle follows the layer's);
  //! there are no plot styles and no line weights.
  void readOlderEntityCommon(ObjectData& o, BitReader& bits) {
    o.ltFlags = bits.readB() ? 0 : 3;
    o.noLinks = bits.readB();
    o.color = bits.readCMC();
    o.ltscale = bits.readBD();
    o.invisible = bits.readBS();
  }

  void readReactorsAndXdict(ObjectData& o, BitReader& h) {
    if (std::size_t(o.numReactors) * 8 > h.bitsLeft()) throw BitOverrun{h.bitPosition()};
    for (std::int32_t i = 0; i < o.numReactors; ++i) o.reactors.push_back(h.readH().absolute(o.handle));
    if (!o.xdicMissing) o.xdict = h.readH().absolute(o.handle);
  }

  void readEntityHandles(ObjectData& o, BitReader& h) {
    if (o.entMode == 0) o.owner = h.readH().absolute(o.handle);
    readReactorsAndXdict(o, h);
    if (m_version < 1015) {
      // The layer and linetype come before the neighbours.
      o.layer = h.readH().absolute(o.handle);
      if (o.ltFlags == 3) o.ltype = h.readH().absolute(o.handle);
    }
    if (m_version >= 1018) {
      // Entities are listed by their block; a book colour's object precedes the layer.
      if (o.colorBook) (void)h.readH();
    } else if (!o.noLinks) {
      o.prev = h.readH().absolute(o.handle);
      o.next = h.readH().absolute(o.handle);
    } else {
      o.prev = o.handle - 1;
      o.next = o.handle + 1;
    }
    if (m_version < 1015) return;
    o.layer = h.readH().absolute(o.handle);
    if (o.ltFlags == 3) o.ltype = h.readH().absolute(o.handle);
    if (o.materialFlags == 3) (void)h.readH();
    if (o.psFlags == 3) o.plotStyle = h.readH().absolute(o.handle);
    for (bool style : o.visualStyles) {
      if (style) (void)h.readH();
    }
  }

  //! What a decoder works on.
  struct Decoded {
    ObjectData& o;
    BitReader& bits;
    BitReader& h;
    bool unread = false;  //!< the kit class was made but the data could not be read whole
  };

  //! An object of a class the reader does not decode: its data and graphics are kept as they are.
  void keepRaw(ObjectData& o, const ClassDef* cls, BitReader& bits, std::size_t dataStart, std::uint32_t size) {
    (void)size;
    OdBinaryData raw;
    const std::size_t endBit = bits.endBit();
    bits.setBitPosition(dataStart);
    const std::size_t bytes = (endBit - dataStart) / 8;
    raw.resize(static_cast<unsigned>(bytes));
    if (bytes) bits.readBytes(raw.asArrayPtr(), bytes);
    if (o.entity) {
      if (cls) {
        OdDbProxyEntityPtr p = OdDbProxyEntity::createObject();
        p->setOriginalClass(OdString::fromUtf8(cls->className), OdString::fromUtf8(cls->dxfName),
                            OdString::fromUtf8(cls->application), cls->proxyFlags);
        p->setEntityData(raw);
        OdBinaryData g;
        g.resize(static_cast<unsigned>(o.graphics.size()));
        if (!o.graphics.empty()) std::memcpy(g.asArrayPtr(), o.graphics.data(), o.graphics.size());
        p->setGraphicsData(g);
        placeEntity(p.get(), o);
        return;
      }
      OdDbUnsupportedEntityPtr u = OdDbUnsupportedEntity::createObject();
      u->setDxfName(OdString::fromUtf8(dxfNameOf(o.typeName)));
      u->setRawData(raw);
      placeEntity(u.get(), o);
      return;
    }
    OdDbUnsupportedObjectPtr u = OdDbUnsupportedObject::createObject();
    u->setDxfName(OdString::fromUtf8(dxfNameOf(o.typeName)));
    u->setRawData(raw);
    addObject(u.get(), o);
  }

  static std::string dxfNameOf(const std::string& typeName) {
    if (typeName.rfind("DIMENSION", 0) == 0) return "DIMENSION";
    if (typeName.rfind("POLYLINE", 0) == 0) return "POLYLINE";
    if (typeName.rfind("VERTEX", 0) == 0) return "VERTEX";
    return typeName;
  }

  // ---- placing objects ----
  OdDbObjectId addObject(OdDbObject* object, ObjectData& o) {
    OdDbObjectId id;
    try {
      id = m_db->addOdDbObject(object, OdDbObjectId(), OdDbHandle(o.handle));
    } catch (const OdError& e) {
      if (e.code() != eHandleInUse) throw;
      fail("objects", o.offset, "handle " + hex(o.handle) + " used twice");
    }
    for (std::uint64_t r : o.reactors) {
      if (r) object->addPersistentReactor(idOf(r));
    }
    if (o.xdict) object->setExtensionDictionary(idOf(o.xdict));
    if (!o.entity && o.owner) m_owners.push_back({id, o.owner});
    if (!o.eed.empty()) m_eed.push_back({id, std::move(o.eed)});
    return id;
  }

  void placeEntity(OdDbEntity* e, ObjectData& o) {
    addObject(e, o);
    m_layers.push_back({e, o.layer});
    if (o.ltFlags == 1)
      m_ltypes.push_back({e, m_byBlock});
    else if (o.ltFlags == 2)
      m_ltypes.push_back({e, m_continuous});
    else if (o.ltFlags == 3)
      m_ltypes.push_back({e, o.ltype});
    OdCmColor color;
    const int index = std::abs(static_cast<int>(o.color));
    if (index <= 257) color.setColorIndex(static_cast<OdUInt16>(index));
    e->setColor(color, false);
    e->setLineWeight(lineWeightOfIndex(o.lineWeight), false);
    if (o.ltscale > 0.0 && std::isfinite(o.ltscale)) e->setLinetypeScale(o.ltscale, false);
    e->setVisibility(o.invisible ? OdDb::kInvisible : OdDb::kVisible, false);
    const std::uint64_t block = o.entMode == 1 ? m_paperSpace : o.entMode == 2 ? m_modelSpace : o.owner;
    m_entities.push_back({e, block, o.handle, o.next});
  }

  template <class F>
  void guard(F&& f) {
    try {
      f();
    } catch (const OdError&) {
      ++m_refusedValues;
    }
  }

  // ---- decoders by class ----
  bool decodeKnown(Decoded& d) {
    using Decoder = void (Reader::*)(Decoded&);
    static const std::unordered_map<std::string, Decoder> kDecoders = {
        {"LINE", &Reader::line},
        {"CIRCLE", &Reader::circle},
        {"ARC", &Reader::arc},
        {"POINT", &Reader::point},
        {"ELLIPSE", &Reader::ellipse},
        {"TEXT", &Reader::textEntity},
        {"ATTRIB", &Reader::textEntity},
        {"ATTDEF", &Reader::textEntity},
        {"MTEXT", &Reader::mtext},
        {"LWPOLYLINE", &Reader::lwpolyline},
        {"INSERT", &Reader::insert},
        {"SOLID", &Reader::solid},
        {"TRACE", &Reader::solid},
        {"3DFACE", &Reader::face},
        {"RAY", &Reader::rayOrXline},
        {"XLINE", &Reader::rayOrXline},
        {"BLOCK", &Reader::skipped},
        {"ENDBLK", &Reader::skipped},
        {"SEQEND", &Reader::skipped},
        {"BLOCK_CONTROL", &Reader::control},
        {"LAYER_CONTROL", &Reader::control},
        {"STYLE_CONTROL", &Reader::control},
        {"LTYPE_CONTROL", &Reader::control},
        {"VIEW_CONTROL", &Reader::control},
        {"UCS_CONTROL", &Reader::control},
        {"VPORT_CONTROL", &Reader::control},
        {"APPID_CONTROL", &Reader::control},
        {"DIMSTYLE_CONTROL", &Reader::control},
        {"VP_ENT_HDR_CONTROL", &Reader::skipped},
        {"VP_ENT_HDR", &Reader::skipped},
        {"BLOCK_HEADER", &Reader::blockHeader},
        {"LAYER", &Reader::layer},
        {"STYLE", &Reader::style},
        {"LTYPE", &Reader::linetype},
        {"APPID", &Reader::appid},
        {"DIMSTYLE", &Reader::dimstyle},
        {"DICTIONARY", &Reader::dictionary},
        {"XRECORD", &Reader::xrecord},
        {"MINSERT", &Reader::insert},
        {"POLYLINE_2D", &Reader::polyline2d},
        {"POLYLINE_3D", &Reader::polyline3d},
        {"POLYLINE_PFACE", &Reader::polyfaceMesh},
        {"POLYLINE_MESH", &Reader::polygonMesh},
        {"VERTEX_2D", &Reader::vertex2d},
        {"VERTEX_3D", &Reader::vertex3d},
        {"VERTEX_MESH", &Reader::vertex3d},
        {"VERTEX_PFACE", &Reader::vertex3d},
        {"VERTEX_PFACE_FACE", &Reader::faceRecord},
        {"DIMENSION_ORDINATE", &Reader::dimension},
        {"DIMENSION_LINEAR", &Reader::dimension},
        {"DIMENSION_ALIGNED", &Reader::dimension},
        {"DIMENSION_ANG3PT", &Reader::dimension},
        {"DIMENSION_ANG2LN", &Reader::dimension},
        {"DIMENSION_RADIUS", &Reader::dimension},
        {"DIMENSION_DIAMETER", &Reader::dimension},
        {"SPLINE", &Reader::spline},
        {"SHAPE", &Reader::shape},
        {"VIEWPORT", &Reader::viewport},
        {"VPORT", &Reader::viewportRecord},
        {"VIEW", &Reader::viewRecord},
        {"UCS", &Reader::ucsRecord},
        {"GROUP", &Reader::group},
        {"MLINESTYLE", &Reader::mlineStyle},
        {"LAYOUT", &Reader::layout},
        {"PLOTSETTINGS", &Reader::plotSettings},
        {"IMAGE", &Reader::image},
        {"HATCH", &Reader::hatch},
        {"REGION", &Reader::acisEntity},
        {"3DSOLID", &Reader::acisEntity},
        {"BODY", &Reader::acisEntity},
        {"WIPEOUT", &Reader::image},
        {"TOLERANCE", &Reader::tolerance},
        {"LEADER", &Reader::leader},
        {"MLINE", &Reader::mline},
        {"DICTIONARYVAR", &Reader::dictionaryVar},
        {"ACDBPLACEHOLDER", &Reader::placeHolder},
        {"ACDBDICTIONARYWDFLT", &Reader::dictionary},
        {"WIPEOUTVARIABLES", &Reader::wipeoutVariables},
        {"RASTERVARIABLES", &Reader::rasterVariables},
        {"IMAGEDEF", &Reader::imageDef},
        {"SORTENTSTABLE", &Reader::sortentsTable},
        {"SPATIAL_FILTER", &Reader::spatialFilter},
    };
    auto it = kDecoders.find(d.o.typeName);
    if (it == kDecoders.end()) return false;
    (this->*(it->second))(d);
    return true;
  }

  void skipped(Decoded&) {}

  void line(Decoded& d) {
    BitReader& b = d.bits;
    Point3 s, e;
    if (m_version < 1015) {
      s = b.read3BD();
      e = b.read3BD();
    } else {
      readLinePoints(b, s, e);
    }
    const double thickness = b.readBT();
    const Point3 normal = b.readBE();
    OdDbLinePtr l = OdDbLine::createObject();
    guard([&] {
      l->setStartPoint(pt(s));
      l->setEndPoint(pt(e));
      l->setThickness(thickness);
      l->setNormal(vec(normal));
    });
    placeEntity(l.get(), d.o);
  }

  //! AC1015 on: the end point's values default to the start point's; a flag leaves out both heights.
  static void readLinePoints(BitReader& b, Point3& s, Point3& e) {
    const bool zIsZero = b.readB();
    s.x = b.readRD();
    e.x = b.readDD(s.x);
    s.y = b.readRD();
    e.y = b.readDD(s.y);
    if (!zIsZero) {
      s.z = b.readRD();
      e.z = b.readDD(s.z);
    }
  }

  void circle(Decoded& d) {
    BitReader& b = d.bits;
    const Point3 center = b.read3BD();
    const double radius = b.readBD();
    const double thickness = b.readBT();
    const Point3 normal = b.readBE();
    OdDbCirclePtr c = OdDbCircle::createObject();
    guard([&] {
      c->setNormal(vec(normal));
      c->setCenter(pt(center));
      c->setRadius(radius);
      c->setThickness(thickness);
    });
    placeEntity(c.get(), d.o);
  }

  void arc(Decoded& d) {
    BitReader& b = d.bits;
    const Point3 center = b.read3BD();
    const double radius = b.readBD();
    const double thickness = b.readBT();
    const Point3 normal = b.readBE();
    const double start = b.readBD();
    const double end = b.readBD();
    OdDbArcPtr a = OdDbArc::createObject();
    guard([&] {
      a->setNormal(vec(normal));
      a->setCenter(pt(center));
      a->setRadius(radius);
      a->setStartAngle(start);
      a->setEndAngle(end);
      a->setThickness(thickness);
    });
    placeEntity(a.get(), d.o);
  }

  void point(Decoded& d) {
    BitReader& b = d.bits;
    const Point3 p = b.read3BD();
    const double thickness = b.readBT();
    const Point3 normal = b.readBE();
    const double angle = b.readBD();
    OdDbPointPtr e = OdDbPoint::createObject();
    guard([&] {
      e->setPosition(pt(p));
      e->setThickness(thickness);
      e->setNormal(vec(normal));
      e->setEcsRotation(angle);
    });
    placeEntity(e.get(), d.o);
  }

  void ellipse(Decoded& d) {
    BitReader& b = d.bits;
    const Point3 center = b.read3BD();
    const Point3 major = b.read3BD();
    const Point3 normal = b.read3BD();
    const double ratio = b.readBD();
    const double start = b.readBD();
    const double end = b.readBD();
    OdDbEllipsePtr e = OdDbEllipse::createObject();
    guard([&] { e->set(pt(center), vec(normal), vec(major), ratio, start, end); });
    placeEntity(e.get(), d.o);
  }

  void solid(Decoded& d) {
    BitReader& b = d.bits;
    const double thickness = b.readBT();
    const double elevation = b.readBD();
    OdGePoint3d pts[4];
    for (auto& p : pts) {
      const Point2 q = b.read2RD();
      p = OdGePoint3d(q.x, q.y, elevation);
    }
    const Point3 normal = b.readBE();
    OdDbEntityPtr e;
    if (d.o.typeName == "SOLID") {
      OdDbSolidPtr s = OdDbSolid::createObject();
      guard([&] {
        for (int i = 0; i < 4; ++i) s->setPointAt(i, pts[i]);
        s->setThickness(thickness);
        s->setNormal(vec(normal));
      });
      e = s;
    } else {
      OdDbTracePtr t = OdDbTrace::createObject();
      guard([&] {
        for (int i = 0; i < 4; ++i) t->setPointAt(i, pts[i]);
        t->setThickness(thickness);
        t->setNormal(vec(normal));
      });
      e = t;
    }
    placeEntity(e.get(), d.o);
  }

  void face(Decoded& d) {
    BitReader& b = d.bits;
    Point3 c[4];
    int invisible = 0;
    if (m_version < 1015) {
      for (Point3& corner : c) corner = b.read3BD();
      invisible = b.readBS();
    } else {
      const bool noFlags = b.readB();
      const bool zIsZero = b.readB();
      c[0].x = b.readRD();
      c[0].y = b.readRD();
      if (!zIsZero) c[0].z = b.readRD();
      for (int i = 1; i < 4; ++i) c[i] = b.read3DD(c[i - 1]);
      invisible = noFlags ? 0 : b.readBS();
    }
    OdDbFacePtr f = OdDbFace::createObject();
    guard([&] {
      for (int i = 0; i < 4; ++i) f->setVertexAt(i, pt(c[i]));
      for (int i = 0; i < 4; ++i) {
        if (invisible & (1 << i)) f->makeEdgeInvisibleAt(i);
      }
    });
    placeEntity(f.get(), d.o);
  }

  void rayOrXline(Decoded& d) {
    const Point3 base = d.bits.read3BD();
    const Point3 dir = d.bits.read3BD();
    if (d.o.typeName == "RAY") {
      OdDbRayPtr r = OdDbRay::createObject();
      guard([&] {
        r->setBasePoint(pt(base));
        r->setUnitDir(vec(dir));
      });
      placeEntity(r.get(), d.o);
    } else {
      OdDbXlinePtr x = OdDbXline::createObject();
      guard([&] {
        x->setBasePoint(pt(base));
        x->setUnitDir(vec(dir));
      });
      placeEntity(x.get(), d.o);
    }
  }

  //! The values a text, an attribute and its definition share.
  struct TextValues {
    double elevation = 0.0;
    Point2 at, align;
    Point3 normal;
    double thickness = 0.0, oblique = 0.0, rotation = 0.0, height = 0.0, width = 1.0;
    std::string value;
    int generation = 0, horizontal = 0, vertical = 0;
  };

  //! AC1015 on: a flag byte leaves out the values at their defaults, and the alignment point defaults to the
  //! insertion point.
  static TextValues readTextValues(BitReader& b) {
    TextValues v;
    const std::uint8_t flags = b.readRC();
    v.elevation = (flags & 0x01) ? 0.0 : b.readRD();
    v.at = v.align = b.read2RD();
    if (!(flags & 0x02)) {
      v.align.x = b.readDD(v.at.x);
      v.align.y = b.readDD(v.at.y);
    }
    v.normal = b.readBE();
    v.thickness = b.readBT();
    v.oblique = (flags & 0x04) ? 0.0 : b.readRD();
    v.rotation = (flags & 0x08) ? 0.0 : b.readRD();
    v.height = b.readRD();
    v.width = (flags & 0x10) ? 1.0 : b.readRD();
    v.value = b.readTV();
    v.generation = (flags & 0x20) ? 0 : b.readBS();
    v.horizontal = (flags & 0x40) ? 0 : b.readBS();
    v.vertical = (flags & 0x80) ? 0 : b.readBS();
    return v;
  }

  //! AC1012 and AC1014: every value is stored.
  static TextValues readOlderTextValues(BitReader& b) {
    TextValues v;
    v.elevation = b.readBD();
    v.at = b.read2RD();
    v.align = b.read2RD();
    v.normal = b.read3BD();
    v.thickness = b.readBD();
    v.oblique = b.readBD();
    v.rotation = b.readBD();
    v.height = b.readBD();
    v.width = b.readBD();
    v.value = b.readTV();
    v.generation = b.readBS();
    v.horizontal = b.readBS();
    v.vertical = b.readBS();
    return v;
  }

  void textEntity(Decoded& d) {
    BitReader& b = d.bits;
    const TextValues v = m_version < 1015 ? readOlderTextValues(b) : readTextValues(b);
    const double elevation = v.elevation, thickness = v.thickness, oblique = v.oblique, rotation = v.rotation;
    const double height = v.height, width = v.width;
    const Point2 at = v.at;
    Point2 align = v.align;
    const Point3 normal = v.normal;
    const std::string& value = v.value;
    const int generation = v.generation, horizontal = v.horizontal, vertical = v.vertical;
    OdDbTextPtr t;
    OdDbAttributePtr att;
    OdDbAttributeDefinitionPtr def;
    if (d.o.typeName == "ATTRIB")
      t = att = OdDbAttribute::createObject();
    else if (d.o.typeName == "ATTDEF")
      t = def = OdDbAttributeDefinition::createObject();
    else
      t = OdDbText::createObject();
    if (att || def) {
      if (m_version >= 1024) (void)b.readRC();  // version
      // From AC1032 an attribute may hold multi-line text: kept as raw data.
      if (m_version >= 1032 && b.readRC() > 1) {
        d.unread = true;
        return;
      }
      const std::string tag = b.readTV();
      const int fieldLength = b.readBS();
      const int attFlags = b.readRC();
      if (m_version >= 1021) (void)b.readB();  // lock position
      if (def) {
        def->setTag(text(tag));
        if (m_version >= 1024) (void)b.readRC();  // version
        def->setPrompt(text(b.readTV()));
        def->setFieldLength(static_cast<OdUInt16>(fieldLength));
        def->setInvisible(attFlags & 1);
        def->setConstant(attFlags & 2);
        def->setVerifiable(attFlags & 4);
        def->setPreset(attFlags & 8);
      } else {
        att->setTag(text(tag));
        att->setFieldLength(static_cast<OdUInt16>(fieldLength));
        att->setInvisible(attFlags & 1);
        att->setConstant(attFlags & 2);
      }
    }
    // Left-aligned text on the baseline has no alignment point of its own.
    if (horizontal == 0 && vertical == 0) align = at;
    guard([&] {
      t->setNormal(vec(normal));
      t->setPosition(OdGePoint3d(at.x, at.y, elevation));
      t->setAlignmentPoint(OdGePoint3d(align.x, align.y, elevation));
      t->setTextString(text(value));
      if (height > 0) t->setHeight(height);
      if (width > 0) t->setWidthFactor(width);
      t->setRotation(rotation);
      t->setOblique(oblique);
      t->setThickness(thickness);
      if (horizontal >= 0 && horizontal <= 5) t->setHorizontalMode(static_cast<OdDbText::TextHorzMode>(horizontal));
      if (vertical >= 0 && vertical <= 3) t->setVerticalMode(static_cast<OdDbText::TextVertMode>(vertical));
      t->mirrorInX(generation & 2);
      t->mirrorInY(generation & 4);
    });
    t->setTextStyle(idOf(d.h.readH().absolute(d.o.handle)));
    placeEntity(t.get(), d.o);
  }

  void mtext(Decoded& d) {
    BitReader& b = d.bits;
    const Point3 at = b.read3BD();
    const Point3 normal = b.read3BD();
    const Point3 xdir = b.read3BD();
    const double width = b.readBD();
    if (m_version >= 1021) (void)b.readBD();  // the frame's height
    const double height = b.readBD();
    const int attachment = b.readBS();
    const int direction = b.readBS();
    (void)b.readBD();  // extents height
    (void)b.readBD();  // extents width
    const std::string contents = b.readTV();
    int spacingStyle = 1;  // at least
    double spacing = 1.0;
    if (m_version >= 1015) {
      spacingStyle = b.readBS();
      spacing = b.readBD();
      (void)b.readB();
    }
    OdDbMTextPtr m = OdDbMText::createObject();
    guard([&] {
      m->setNormal(vec(normal));
      m->setLocation(pt(at));
      m->setDirection(vec(xdir));
      if (height > 0) m->setTextHeight(height);
      m->setWidth(width);
      if (attachment >= 1 && attachment <= 9) m->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
      m->setFlowDirection(static_cast<OdDbMText::FlowDirection>(direction));
      m->setContents(text(contents));
      m->setLineSpacingStyle(spacingStyle);
      m->setLineSpacingFactor(spacing);
    });
    m->setTextStyle(idOf(d.h.readH().absolute(d.o.handle)));
    placeEntity(m.get(), d.o);
  }

  void lwpolyline(Decoded& d) {
    BitReader& b = d.bits;
    const int flags = static_cast<std::uint16_t>(b.readBS());
    const double constWidth = (flags & 4) ? b.readBD() : 0.0;
    const double elevation = (flags & 8) ? b.readBD() : 0.0;
    const double thickness = (flags & 2) ? b.readBT() : 0.0;
    const Point3 normal = (flags & 1) ? b.readBE() : Point3{0, 0, 1};
    const std::int32_t count = b.readBL();
    const std::int32_t bulges = (flags & 16) ? b.readBL() : 0;
    const std::int32_t widths = (flags & 32) ? b.readBL() : 0;
    // Each count is at least one bit a value: larger counts cannot be in the data.
    if (count < 0 || bulges < 0 || widths < 0 || std::size_t(count) > b.bitsLeft() ||
        std::size_t(bulges) > b.bitsLeft() || std::size_t(widths) > b.bitsLeft()) {
      throw BitOverrun{b.bitPosition()};
    }
    std::vector<Point2> pts(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      if (i == 0 || m_version < 1015) {  // before AC1015 every point in full
        pts[i] = b.read2RD();
      } else {
        pts[i].x = b.readDD(pts[i - 1].x);
        pts[i].y = b.readDD(pts[i - 1].y);
      }
    }
    std::vector<double> bulge(static_cast<std::size_t>(count), 0.0);
    for (std::int32_t i = 0; i < bulges; ++i) {
      const double v = b.readBD();
      if (i < count) bulge[i] = v;
    }
    std::vector<std::pair<double, double>> width(static_cast<std::size_t>(count), {-1.0, -1.0});
    for (std::int32_t i = 0; i < widths; ++i) {
      const double s = b.readBD();
      const double e = b.readBD();
      if (i < count) width[i] = {s, e};
    }
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    guard([&] {
      p->setNormal(vec(normal));
      for (std::int32_t i = 0; i < count; ++i) {
        p->addVertexAt(p->numVerts(), OdGePoint2d(pts[i].x, pts[i].y), bulge[i], width[i].first, width[i].second);
      }
      p->setClosed(flags & 512);
      p->setElevation(elevation);
      p->setThickness(thickness);
      if (constWidth > 0 && widths == 0) p->setConstantWidth(constWidth);
    });
    placeEntity(p.get(), d.o);
  }

  void insert(Decoded& d) {
    BitReader& b = d.bits;
    const Point3 at = b.read3BD();
    OdGeScale3d scale(1.0, 1.0, 1.0);
    switch (m_version < 1015 ? 4 : b.readBB()) {
      case 4: {  // before AC1015 in full
        const Point3 s = b.read3BD();
        scale = OdGeScale3d(s.x, s.y, s.z);
        break;
      }
      case 3:
        break;
      case 1:
        scale.sy = b.readDD(1.0);
        scale.sz = b.readDD(1.0);
        break;
      case 2:
        scale.sx = scale.sy = scale.sz = b.readRD();
        break;
      default:
        scale.sx = b.readRD();
        scale.sy = b.readDD(scale.sx);
        scale.sz = b.readDD(scale.sx);
        break;
    }
    const double rotation = b.readBD();
    const Point3 normal = b.read3BD();
    const bool hasAttributes = b.readB();
    const std::int32_t owned = hasAttributes && m_version >= 1018 ? b.readBL() : 0;
    OdDbBlockReferencePtr e;
    if (d.o.typeName == "MINSERT") {
      OdDbMInsertBlockPtr m = OdDbMInsertBlock::createObject();
      m->setColumns(static_cast<OdUInt16>(b.readBS()));
      m->setRows(static_cast<OdUInt16>(b.readBS()));
      const double columnSpacing = b.readBD();
      const double rowSpacing = b.readBD();
      guard([&] {
        m->setColumnSpacing(columnSpacing);
        m->setRowSpacing(rowSpacing);
      });
      e = m;
    } else {
      e = OdDbBlockReference::createObject();
    }
    guard([&] {
      e->setNormal(vec(normal));
      e->setPosition(pt(at));
      e->setRotation(rotation);
      if (scale.sx == 0) scale.sx = 1;
      if (scale.sy == 0) scale.sy = 1;
      if (scale.sz == 0) scale.sz = 1;
      e->setScaleFactors(scale);
    });
    e->setBlockTableRecord(idOf(d.h.readH().absolute(d.o.handle)));
    if (hasAttributes && m_version >= 1018) {
      m_attributeRuns.push_back({e, 0, 0, ownedHandles(d, owned)});
    } else if (hasAttributes) {
      const std::uint64_t first = d.h.readH().absolute(d.o.handle);
      const std::uint64_t last = d.h.readH().absolute(d.o.handle);
      m_attributeRuns.push_back({e, first, last, {}});
    }
    placeEntity(e.get(), d.o);
  }

  // ---- polylines with vertex lists ----
  //! The head of a vertex list: its kind of data, then the first and last vertex and the end marker in the
  //! handle stream; the vertices are put in at the end, in the order of their entity chain.
  void polyline2d(Decoded& d) {
    BitReader& b = d.bits;
    const int flags = b.readBS();
    const int curve = b.readBS();
    const double startWidth = b.readBD();
    const double endWidth = b.readBD();
    const double thickness = b.readBT();
    const double elevation = b.readBD();
    const Point3 normal = b.readBE();
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    guard([&] {
      p->setNormal(vec(normal));
      p->setElevation(elevation);
      p->setThickness(thickness);
      p->setDefaultStartWidth(startWidth);
      p->setDefaultEndWidth(endWidth);
      if (flags & 4)
        p->setPolyType(curve == 5 ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly);
      else if (flags & 2)
        p->setPolyType(OdDb::k2dFitCurvePoly);
      if (flags & 1) p->makeClosed();
    });
    vertexList(d, p.get());
  }

  void polyline3d(Decoded& d) {
    const int spline = d.bits.readRC();
    const int closed = d.bits.readRC();
    OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
    guard([&] {
      // The curve-fit flags: 1 quadratic, 2 cubic B-spline.
      if (spline & 1)
        p->setPolyType(OdDb::k3dQuadSplinePoly);
      else if (spline & 2)
        p->setPolyType(OdDb::k3dCubicSplinePoly);
      if (closed & 1) p->makeClosed();
    });
    vertexList(d, p.get());
  }

  void polyfaceMesh(Decoded& d) {
    (void)d.bits.readBS();  // vertices
    (void)d.bits.readBS();  // faces
    OdDbPolyFaceMeshPtr p = OdDbPolyFaceMesh::createObject();
    vertexList(d, p.get());
  }

  void polygonMesh(Decoded& d) {
    BitReader& b = d.bits;
    const int flags = b.readBS();
    const int curve = b.readBS();
    const int m = b.readBS();
    const int n = b.readBS();
    (void)b.readBS();  // surface density in M
    (void)b.readBS();  // and in N
    OdDbPolygonMeshPtr p = OdDbPolygonMesh::createObject();
    p->setMSize(static_cast<OdInt16>(std::clamp(m, 0, 32767)));
    p->setNSize(static_cast<OdInt16>(std::clamp(n, 0, 32767)));
    if (flags & 1) p->makeMClosed();
    if (flags & 32) p->makeNClosed();
    if (flags & 4) {
      p->setPolyMeshType(curve == 5   ? OdDb::kQuadSurfaceMesh
                         : curve == 8 ? OdDb::kBezierSurfaceMesh
                                      : OdDb::kCubicSurfaceMesh);
    }
    vertexList(d, p.get());
  }

  void vertexList(Decoded& d, OdDbVertexOwner* owner) {
    if (m_version >= 1018) {
      const std::int32_t count = d.bits.readBL();
      std::vector<std::uint64_t> owned = ownedHandles(d, count);
      placeEntity(owner, d.o);
      m_vertexRuns.push_back({owner, 0, 0, std::move(owned)});
      return;
    }
    const std::uint64_t first = d.h.readH().absolute(d.o.handle);
    const std::uint64_t last = d.h.readH().absolute(d.o.handle);
    placeEntity(owner, d.o);
    m_vertexRuns.push_back({owner, first, last, {}});
  }

  void vertex2d(Decoded& d) {
    BitReader& b = d.bits;
    const int flags = b.readRC();
    const Point3 at = b.read3BD();
    double startWidth = b.readBD();
    // A negative start width stands for both widths.
    double endWidth = startWidth < 0 ? -startWidth : b.readBD();
    if (startWidth < 0) startWidth = -startWidth;
    const double bulge = b.readBD();
    const double tangent = b.readBD();
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    guard([&] {
      v->setPosition(pt(at));
      v->setStartWidth(startWidth);
      v->setEndWidth(endWidth);
      v->setBulge(bulge);
      if (flags & 2) {
        v->setTangent(tangent);
        v->useTangent();
      }
      if (flags & 16)
        v->setVertexType(OdDb::k2dSplineCtlVertex);
      else if (flags & 8)
        v->setVertexType(OdDb::k2dSplineFitVertex);
      else if (flags & 1)
        v->setVertexType(OdDb::k2dCurveFitVertex);
    });
    placeEntity(v.get(), d.o);
  }

  //! Vertices of 3D polylines and meshes: flags and a point.
  void vertex3d(Decoded& d) {
    const int flags = d.bits.readRC();
    const Point3 at = d.bits.read3BD();
    OdDb3dPolylineVertexPtr v;
    if (d.o.typeName == "VERTEX_MESH")
      v = OdDbPolygonMeshVertex::createObject();
    else if (d.o.typeName == "VERTEX_PFACE")
      v = OdDbPolyFaceMeshVertex::createObject();
    else
      v = OdDb3dPolylineVertex::createObject();
    guard([&] {
      v->setPosition(pt(at));
      if (d.o.typeName == "VERTEX_3D") {
        if (flags & 16)
          v->setVertexType(OdDb::k3dControlVertex);
        else if (flags & 8)
          v->setVertexType(OdDb::k3dFitVertex);
      }
    });
    placeEntity(v.get(), d.o);
  }

  void faceRecord(Decoded& d) {
    OdDbFaceRecordPtr f = OdDbFaceRecord::createObject();
    for (int i = 0; i < 4; ++i) {
      const auto index = static_cast<OdInt16>(d.bits.readBS());
      guard([&] { f->setVertexAt(i, index); });
    }
    placeEntity(f.get(), d.o);
  }

  // ---- dimensions ----
  //! Where each kind of dimension keeps its own points, in the order the file stores them: the DXF group
  //! code of each (10 to 16; 16 is a 2D point), then the kind's values.
  struct DimensionLayout {
    const char* type;
    int kind;              //!< the DXF kind (70 & 15)
    int points[5];         //!< DXF codes, 0 ends
    bool extLineRotation;  //!< an oblique angle follows
    bool dimRotation;      //!< and the rotation
    bool leaderLength;
    bool ordinateFlags;
  };
  static const DimensionLayout* dimensionLayout(const std::string& type) {
    static const DimensionLayout kLayouts[] = {
        {"DIMENSION_ORDINATE", 6, {10, 13, 14, 0}, false, false, false, true},
        {"DIMENSION_LINEAR", 0, {13, 14, 10, 0}, true, true, false, false},
        {"DIMENSION_ALIGNED", 1, {13, 14, 10, 0}, true, false, false, false},
        {"DIMENSION_ANG3PT", 5, {10, 13, 14, 15, 0}, false, false, false, false},
        {"DIMENSION_ANG2LN", 2, {16, 13, 14, 15, 10}, false, false, false, false},
        {"DIMENSION_RADIUS", 4, {10, 15, 0}, false, false, true, false},
        {"DIMENSION_DIAMETER", 3, {10, 15, 0}, false, false, true, false},
    };
    for (const DimensionLayout& l : kLayouts) {
      if (type == l.type) return &l;
    }
    return nullptr;
  }

  void dimension(Decoded& d) {
    BitReader& b = d.bits;
    const DimensionLayout& layout = *dimensionLayout(d.o.typeName);
    // The data every kind shares (from AC1024 after a version byte).
    if (m_version >= 1024) (void)b.readRC();
    const Point3 normal = b.read3BD();
    const Point2 textAt = b.read2RD();
    const double elevation = b.readBD();
    const int flags = b.readRC();
    const std::string userText = b.readTV();
    const double textRotation = b.readBD();
    const double horizontal = b.readBD();
    (void)b.read3BD();  // the block's scale
    (void)b.readBD();   // and rotation
    // AC1015 on: the text's attachment and line spacing and the measurement.
    const int attachment = m_version >= 1015 ? b.readBS() : 5;
    const int spacingStyle = m_version >= 1015 ? b.readBS() : 1;
    const double spacing = m_version >= 1015 ? b.readBD() : 1.0;
    if (m_version >= 1015) (void)b.readBD();  // the measurement
    if (m_version >= 1021) {
      (void)b.readB();  // unknown
      (void)b.readB();  // first arrow flipped
      (void)b.readB();  // second arrow flipped
    }
    const Point2 blockAt = b.read2RD();
    // The kind's points and values.
    OdGePoint3d pts[8];
    for (int code : layout.points) {
      if (!code) break;
      if (code == 16) {
        const Point2 p = b.read2RD();
        pts[6] = OdGePoint3d(p.x, p.y, elevation);
      } else {
        pts[code - 10] = pt(b.read3BD());
      }
    }
    const double oblique = layout.extLineRotation ? b.readBD() : 0.0;
    const double rotation = layout.dimRotation ? b.readBD() : 0.0;
    const double leader = layout.leaderLength ? b.readBD() : 0.0;
    const int ordinate = layout.ordinateFlags ? b.readRC() : 0;
    OdDbDimensionPtr dim = makeDimension(layout.kind, pts, oblique, rotation, leader, ordinate & 1);
    guard([&] { dim->setNormal(vec(normal)); });
    guard([&] { dim->setTextPosition(OdGePoint3d(textAt.x, textAt.y, elevation)); });
    if (flags & 1) dim->useDefaultTextPosition();
    guard([&] { dim->setDimBlockPosition(OdGePoint3d(blockAt.x, blockAt.y, elevation)); });
    dim->setTextAttachment(attachment);
    dim->setTextLineSpacingStyle(spacingStyle);
    guard([&] { dim->setTextLineSpacingFactor(spacing); });
    dim->setDimensionText(text(userText));
    guard([&] { dim->setTextRotation(textRotation); });
    guard([&] { dim->setHorizontalRotation(horizontal); });
    dim->setDimensionStyle(idOf(d.h.readH().absolute(d.o.handle)));
    dim->setDimBlockId(idOf(d.h.readH().absolute(d.o.handle)));
    placeEntity(dim.get(), d.o);
  }

  OdDbDimensionPtr makeDimension(int kind, const OdGePoint3d (&pts)[8], double oblique, double rotation, double leader,
                                 bool xAxis) {
    OdDbDimensionPtr d;
    guard([&] {
      if (kind == 0) {
        OdDbRotatedDimensionPtr k = OdDbRotatedDimension::createObject();
        d = k;
        k->setDimLinePoint(pts[0]);
        k->setXLine1Point(pts[3]);
        k->setXLine2Point(pts[4]);
        k->setRotation(rotation);
        k->setOblique(oblique);
      } else if (kind == 1) {
        OdDbAlignedDimensionPtr k = OdDbAlignedDimension::createObject();
        d = k;
        k->setDimLinePoint(pts[0]);
        k->setXLine1Point(pts[3]);
        k->setXLine2Point(pts[4]);
        k->setOblique(oblique);
      } else if (kind == 2) {
        OdDb2LineAngularDimensionPtr k = OdDb2LineAngularDimension::createObject();
        d = k;
        k->setXLine2End(pts[0]);
        k->setXLine1Start(pts[3]);
        k->setXLine1End(pts[4]);
        k->setXLine2Start(pts[5]);
        k->setArcPoint(pts[6]);
      } else if (kind == 3) {
        OdDbDiametricDimensionPtr k = OdDbDiametricDimension::createObject();
        d = k;
        k->setFarChordPoint(pts[0]);
        k->setChordPoint(pts[5]);
        k->setLeaderLength(leader);
      } else if (kind == 4) {
        OdDbRadialDimensionPtr k = OdDbRadialDimension::createObject();
        d = k;
        k->setCenter(pts[0]);
        k->setChordPoint(pts[5]);
        k->setLeaderLength(leader);
      } else if (kind == 5) {
        OdDb3PointAngularDimensionPtr k = OdDb3PointAngularDimension::createObject();
        d = k;
        k->setArcPoint(pts[0]);
        k->setXLine1Point(pts[3]);
        k->setXLine2Point(pts[4]);
        k->setCenterPoint(pts[5]);
      } else {
        OdDbOrdinateDimensionPtr k = OdDbOrdinateDimension::createObject();
        d = k;
        k->setOrigin(pts[0]);
        k->setDefiningPoint(pts[3]);
        k->setLeaderEndPoint(pts[4]);
        if (xAxis)
          k->useXAxis();
        else
          k->useYAxis();
      }
    });
    if (!d) d = OdDbRotatedDimension::createObject();
    return d;
  }

  // ---- curves and other entities ----
  void spline(Decoded& d) {
    BitReader& b = d.bits;
    std::int32_t scenario = b.readBL();
    if (m_version >= 1027) {
      // AC1027 on: the spline's flags and knot parameterisation decide between fit and control data.
      const std::int32_t flags = b.readBL();
      const std::int32_t knotParameter = b.readBL();
      if (flags & 1) scenario = 2;
      if (knotParameter == 15) scenario = 1;
    }
    const std::int32_t degree = b.readBL();
    double fitTol = 0.0, knotTol = OdDbSpline::kDefaultTol, controlTol = OdDbSpline::kDefaultTol;
    Point3 startTangent, endTangent;
    std::int32_t fitCount = 0, knotCount = 0, controlCount = 0;
    bool rational = false, closed = false, periodic = false, weighted = false;
    if (scenario == 2) {
      fitTol = b.readBD();
      startTangent = b.read3BD();
      endTangent = b.read3BD();
      fitCount = b.readBL();
    } else {
      rational = b.readB();
      closed = b.readB();
      periodic = b.readB();
      knotTol = b.readBD();
      controlTol = b.readBD();
      knotCount = b.readBL();
      controlCount = b.readBL();
      weighted = b.readB();
    }
    // Each count is at least two bits a value: larger counts cannot be in the data.
    for (std::int32_t n : {fitCount, knotCount, controlCount}) {
      if (n < 0 || std::size_t(n) * 2 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    }
    OdGeDoubleArray knots, weights;
    OdGePoint3dArray control, fit;
    for (std::int32_t i = 0; i < knotCount; ++i) knots.append(b.readBD());
    for (std::int32_t i = 0; i < controlCount; ++i) {
      control.append(pt(b.read3BD()));
      if (weighted) weights.append(b.readBD());
    }
    for (std::int32_t i = 0; i < fitCount; ++i) fit.append(pt(b.read3BD()));
    OdDbSplinePtr s = OdDbSpline::createObject();
    bool stored = false;
    guard([&] {
      if (fit.size() >= 2) {
        s->setFitData(fit, degree, fitTol, vec(startTangent), vec(endTangent));
        stored = true;
      } else if (control.size() > 0) {
        const bool useWeights = (rational || weighted) && weights.size() == control.size();
        s->setNurbsData(degree, useWeights, closed, periodic, control, knots, useWeights ? weights : OdGeDoubleArray(),
                        controlTol, knotTol);
        stored = true;
      }
    });
    if (!stored) {
      d.unread = true;  // a curve the kit's rules refuse keeps its data
      return;
    }
    placeEntity(s.get(), d.o);
  }

  void shape(Decoded& d) {
    BitReader& b = d.bits;
    const Point3 at = b.read3BD();
    const double size = b.readBD();
    const double rotation = b.readBD();
    const double width = b.readBD();
    const double oblique = b.readBD();
    const double thickness = b.readBD();
    const int number = b.readBS();
    const Point3 normal = b.read3BD();
    OdDbShapePtr s = OdDbShape::createObject();
    guard([&] {
      s->setNormal(vec(normal));
      s->setPosition(pt(at));
      s->setSize(size);
      s->setRotation(rotation);
      s->setWidthFactor(width);
      s->setOblique(oblique);
      s->setThickness(thickness);
    });
    s->setShapeNumber(static_cast<OdInt16>(number));
    s->setStyleId(idOf(d.h.readH().absolute(d.o.handle)));
    placeEntity(s.get(), d.o);
  }

  // ---- paper-space viewports ----
  //! The viewport's values in the order the file stores them (AC1015).
  void viewport(Decoded& d) {
    BitReader& b = d.bits;
    OdDbViewportPtr v = OdDbViewport::createObject();
    const Point3 center = b.read3BD();
    const double width = b.readBD();
    const double height = b.readBD();
    if (m_version < 1015) {
      // Before AC1015 a viewport stores its frame only (the view is in its extended data).
      guard([&] {
        v->setCenterPoint(pt(center));
        v->setWidth(width);
        v->setHeight(height);
      });
      placeEntity(v.get(), d.o);
      m_viewports.push_back({v, d.o.entMode == 1 ? m_paperSpace : d.o.owner});
      return;
    }
    const Point3 target = b.read3BD();
    const Point3 direction = b.read3BD();
    const double twist = b.readBD();
    const double viewHeight = b.readBD();
    const double lens = b.readBD();
    const double front = b.readBD();
    const double back = b.readBD();
    const double snapAngle = b.readBD();
    const Point2 viewCenter = b.read2RD();
    const Point2 snapBase = b.read2RD();
    const Point2 snap = b.read2RD();
    const Point2 grid = b.read2RD();
    const int circleSides = b.readBS();
    if (m_version >= 1021) (void)b.readBS();  // grid lines per major line
    const std::int32_t frozen = b.readBL();
    if (frozen < 0 || std::size_t(frozen) * 8 > d.h.bitsLeft()) throw BitOverrun{b.bitPosition()};
    const auto flags = static_cast<std::uint32_t>(b.readBL());
    const std::string styleSheet = b.readTV();
    const int renderMode = b.readRC();
    (void)b.readB();  // icon at origin (also in the flags)
    (void)b.readB();  // UCS per viewport
    const Point3 ucsOrigin = b.read3BD();
    const Point3 ucsX = b.read3BD();
    const Point3 ucsY = b.read3BD();
    guard([&] {
      v->setCenterPoint(pt(center));
      v->setWidth(width);
      v->setHeight(height);
      v->setViewTarget(pt(target));
      v->setViewDirection(vec(direction));
      v->setTwistAngle(twist);
      v->setViewHeight(viewHeight);
      v->setLensLength(lens);
      v->setFrontClipDistance(front);
      v->setBackClipDistance(back);
      v->setSnapAngle(snapAngle);
      v->setViewCenter(OdGePoint2d(viewCenter.x, viewCenter.y));
      v->setSnapBasePoint(OdGePoint2d(snapBase.x, snapBase.y));
      v->setCircleSides(static_cast<OdUInt16>(std::clamp(circleSides, 0, 20000)));
      v->setPlotStyleSheet(text(styleSheet));
      v->setRenderMode(static_cast<OdDbViewport::RenderMode>(std::clamp(renderMode, 0, 6)));
    });
    kitdxf::applyViewportFlags(*v, flags);
    if (flags & 0x20000) v->setOff();
    guard([&] { v->setSnapIncrement(OdGeVector2d(snap.x, snap.y)); });
    guard([&] { v->setGridIncrement(OdGeVector2d(grid.x, grid.y)); });
    guard([&] { v->setUcs(pt(ucsOrigin), vec(ucsX), vec(ucsY)); });
    OdDbObjectIdArray layers;
    for (std::int32_t i = 0; i < frozen; ++i) layers.append(idOf(d.h.readH().absolute(d.o.handle)));
    v->freezeLayersInViewport(layers);
    const std::uint64_t clip = d.h.readH().absolute(d.o.handle);
    if (clip) v->setNonRectClipEntityId(idOf(clip));
    if (m_version == 1015) (void)d.h.readH();  // the viewport entity header (AC1015 only)
    const std::uint64_t ucs = d.h.readH().absolute(d.o.handle);
    const std::uint64_t baseUcs = d.h.readH().absolute(d.o.handle);
    if (ucs) m_viewportUcs.push_back({v, ucs});
    if (baseUcs) v->setBaseUcsName(idOf(baseUcs));
    placeEntity(v.get(), d.o);
    m_viewports.push_back({v, d.o.entMode == 1 ? m_paperSpace : d.o.owner});
  }

  // ---- view records ----
  //! VPORT, VIEW and UCS records: the view's values in the order each record stores them.
  void viewportRecord(Decoded& d) {
    OdDbViewportTableRecordPtr r = OdDbViewportTableRecord::createObject();
    recordCommon(d, r.get());
    BitReader& b = d.bits;
    const double height = b.readBD();
    const double width = b.readBD();  // the aspect ratio times the height
    const Point2 center = b.read2RD();
    const Point3 target = b.read3BD();
    const Point3 direction = b.read3BD();
    const double twist = b.readBD();
    const double lens = b.readBD();
    const double front = b.readBD();
    const double back = b.readBD();
    for (int i = 0; i < 4; ++i) (void)b.readB();  // view mode
    if (m_version >= 1015) (void)b.readRC();      // render mode
    const Point2 lowerLeft = b.read2RD();
    const Point2 upperRight = b.read2RD();
    (void)b.readB();   // UCS follow
    (void)b.readBS();  // circle sides
    (void)b.readB();   // fast zoom
    (void)b.readBB();  // UCS icon
    (void)b.readB();   // grid on
    const Point2 grid = b.read2RD();
    (void)b.readB();   // snap on
    (void)b.readB();   // snap style
    (void)b.readBS();  // isometric pair
    const double snapAngle = b.readBD();
    const Point2 snapBase = b.read2RD();
    const Point2 snap = b.read2RD();
    guard([&] {
      r->setHeight(height);
      r->setWidth(width);
      r->setCenterPoint(OdGePoint2d(center.x, center.y));
      r->setTarget(pt(target));
      r->setViewDirection(vec(direction));
      r->setViewTwist(twist);
      r->setLensLength(lens);
      r->setFrontClipDistance(front);
      r->setBackClipDistance(back);
      r->setLowerLeftCorner(OdGePoint2d(lowerLeft.x, lowerLeft.y));
      r->setUpperRightCorner(OdGePoint2d(upperRight.x, upperRight.y));
      r->setGridIncrements(OdGeVector2d(grid.x, grid.y));
      r->setSnapAngle(snapAngle);
      r->setSnapBase(OdGePoint2d(snapBase.x, snapBase.y));
      r->setSnapIncrements(OdGeVector2d(snap.x, snap.y));
    });
  }

  void viewRecord(Decoded& d) {
    OdDbViewTableRecordPtr r = OdDbViewTableRecord::createObject();
    recordCommon(d, r.get());
    BitReader& b = d.bits;
    const double height = b.readBD();
    const double width = b.readBD();
    const Point2 center = b.read2RD();
    const Point3 target = b.read3BD();
    const Point3 direction = b.read3BD();
    const double twist = b.readBD();
    const double lens = b.readBD();
    const double front = b.readBD();
    const double back = b.readBD();
    guard([&] {
      r->setHeight(height);
      r->setWidth(width);
      r->setCenterPoint(OdGePoint2d(center.x, center.y));
      r->setTarget(pt(target));
      r->setViewDirection(vec(direction));
      r->setViewTwist(twist);
      r->setLensLength(lens);
      r->setFrontClipDistance(front);
      r->setBackClipDistance(back);
    });
  }

  void ucsRecord(Decoded& d) {
    OdDbUCSTableRecordPtr r = OdDbUCSTableRecord::createObject();
    recordCommon(d, r.get());
    BitReader& b = d.bits;
    const Point3 origin = b.read3BD();
    const Point3 xAxis = b.read3BD();
    const Point3 yAxis = b.read3BD();
    const double elevation = m_version >= 1015 ? b.readBD() : 0.0;
    r->setOrigin(pt(origin));
    r->setXAxis(vec(xAxis));
    r->setYAxis(vec(yAxis));
    r->setElevation(elevation);
  }

  // ---- groups and multiline styles ----
  void group(Decoded& d) {
    BitReader& b = d.bits;
    OdDbGroupPtr g = OdDbGroup::createObject();
    g->setDescription(text(b.readTV()));
    if (b.readBS()) g->setAnonymous();
    g->setSelectable(b.readBS() != 0);
    const std::int32_t count = b.readBL();
    if (count < 0 || std::size_t(count) * 8 > d.h.bitsLeft()) throw BitOverrun{b.bitPosition()};
    addObject(g.get(), d.o);
    std::vector<std::uint64_t> members;
    for (std::int32_t i = 0; i < count; ++i) members.push_back(d.h.readH().absolute(d.o.handle));
    m_groups.push_back({g, std::move(members)});
  }

  void mlineStyle(Decoded& d) {
    BitReader& b = d.bits;
    OdDbMlineStylePtr s = OdDbMlineStyle::createObject();
    s->setNameUnchecked(text(b.readTV()));
    guard([&] { s->setDescription(text(b.readTV())); });
    s->setFlags(b.readBS());
    OdCmColor fill;
    const int fillIndex = std::abs(b.readCMC());
    if (fillIndex <= 257) fill.setColorIndex(static_cast<OdUInt16>(fillIndex));
    s->setFillColor(fill);
    const double start = b.readBD();
    const double end = b.readBD();
    guard([&] { s->setStartAngle(start); });
    guard([&] { s->setEndAngle(end); });
    const int count = b.readRC();
    std::vector<MlineElement> elements;
    for (int i = 0; i < count; ++i) {
      MlineElement e;
      e.offset = b.readBD();
      const int index = std::abs(b.readCMC());
      if (index <= 257) e.color.setColorIndex(static_cast<OdUInt16>(index));
      if (m_version >= 1032)
        e.linetypeHandle = d.h.readH().absolute(d.o.handle);
      else
        e.linetype = b.readBS();
      elements.push_back(e);
    }
    addObject(s.get(), d.o);
    m_mlineStyles.push_back({s, std::move(elements)});
  }

  // ---- layouts ----
  //! Plot settings, alone or as the start of a layout, in the order the file stores them. From AC1018 the
  //! view to plot is a handle (its name comes once the view records are read).
  void readPlotSettings(Decoded& d, OdDbPlotSettings& settings) {
    BitReader& b = d.bits;
    OdDbPlotSettings::Data data;
    settings.setPlotSettingsName(text(b.readTV()));
    data.cfgName = text(b.readTV());
    data.flags = b.readBS();
    data.marginLeft = b.readBD();
    data.marginBottom = b.readBD();
    data.marginRight = b.readBD();
    data.marginTop = b.readBD();
    data.paperWidth = b.readBD();
    data.paperHeight = b.readBD();
    data.mediaName = text(b.readTV());
    data.originX = b.readBD();
    data.originY = b.readBD();
    data.paperUnits = static_cast<OdDbPlotSettings::PlotPaperUnits>(std::clamp<int>(b.readBS(), 0, 2));
    data.rotation = static_cast<OdDbPlotSettings::PlotRotation>(std::clamp<int>(b.readBS(), 0, 3));
    data.plotType = static_cast<OdDbPlotSettings::PlotType>(std::clamp<int>(b.readBS(), 0, 5));
    data.windowXMin = b.readBD();
    data.windowYMin = b.readBD();
    data.windowXMax = b.readBD();
    data.windowYMax = b.readBD();
    if (m_version <= 1015) data.viewName = text(b.readTV());
    data.scaleNumerator = b.readBD();
    data.scaleDenominator = b.readBD();
    data.styleSheet = text(b.readTV());
    data.stdScaleType = b.readBS();
    data.stdScale = b.readBD();
    (void)b.readBD();  // the paper image's origin
    (void)b.readBD();
    guard([&] { settings.setData(data); });
    if (m_version >= 1018) {
      for (int i = 0; i < 3; ++i) (void)b.readBS();  // shaded plot mode, resolution level and DPI
      const std::uint64_t view = d.h.readH().absolute(d.o.handle);
      if (view) m_plotViews.push_back({OdDbPlotSettingsPtr(&settings), view});
    }
    if (m_version >= 1021) (void)d.h.readH();  // the visual style
  }

  void plotSettings(Decoded& d) {
    OdDbPlotSettingsPtr p = OdDbPlotSettings::createObject();
    readPlotSettings(d, *p);
    addObject(p.get(), d.o);
  }

  //! A layout: its plot settings, then its own values, in the order the file stores them.
  void layout(Decoded& d) {
    BitReader& b = d.bits;
    OdDbLayoutPtr l = OdDbLayout::createObject();
    readPlotSettings(d, *l);
    l->setLayoutNameUnchecked(text(b.readTV()));
    l->setTabOrder(b.readBL());
    const int flags = b.readBS();
    l->setPSLTSCALE(flags & 1);
    l->setLIMCHECK(flags & 2);
    (void)b.read3BD();  // UCS origin
    const Point2 limMin = b.read2RD();
    const Point2 limMax = b.read2RD();
    l->setLIMMIN(OdGePoint2d(limMin.x, limMin.y));
    l->setLIMMAX(OdGePoint2d(limMax.x, limMax.y));
    l->setINSBASE(pt(b.read3BD()));
    (void)b.read3BD();  // UCS X axis
    (void)b.read3BD();  // UCS Y axis
    (void)b.readBD();   // elevation
    (void)b.readBS();   // orthographic view
    l->setEXTMIN(pt(b.read3BD()));
    l->setEXTMAX(pt(b.read3BD()));
    const std::uint64_t block = d.h.readH().absolute(d.o.handle);
    if (block) l->setBlockTableRecordId(idOf(block));
    addObject(l.get(), d.o);
    if (block) m_layoutBlocks.push_back({l, block});
  }

  // ---- images, wipeouts, tolerances, leaders, multilines ----
  void image(Decoded& d) {
    BitReader& b = d.bits;
    (void)b.readBL();  // class version
    const Point3 origin = b.read3BD();
    const Point3 u = b.read3BD();
    const Point3 v = b.read3BD();
    const Point2 size = b.read2RD();
    const int display = b.readBS();
    const bool clipping = b.readB();
    const int brightness = b.readRC();
    const int contrast = b.readRC();
    const int fade = b.readRC();
    const bool inverted = m_version >= 1024 && b.readB();  // AC1024 on: the clip keeps the outside
    const int clipType = b.readBS();
    OdGePoint2dArray clip;
    if (clipType == 1) {
      for (int i = 0; i < 2; ++i) {
        const Point2 p = b.read2RD();
        clip.append(OdGePoint2d(p.x, p.y));
      }
    } else {
      const std::int32_t count = b.readBL();
      if (count < 0 || std::size_t(count) * 128 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
      for (std::int32_t i = 0; i < count; ++i) {
        const Point2 p = b.read2RD();
        clip.append(OdGePoint2d(p.x, p.y));
      }
    }
    OdDbRasterImagePtr im;
    if (d.o.typeName == "WIPEOUT")
      im = OdDbWipeout::createObject();
    else
      im = OdDbRasterImage::createObject();
    im->setBrightness(static_cast<OdInt8>(std::clamp(brightness, 0, 100)));
    im->setContrast(static_cast<OdInt8>(std::clamp(contrast, 0, 100)));
    im->setFade(static_cast<OdInt8>(std::clamp(fade, 0, 100)));
    im->setClipInverted(inverted);
    OdGeVector2d pixels(size.x, size.y);
    if (!(pixels.x > 0 && pixels.y > 0 && std::isfinite(pixels.x) && std::isfinite(pixels.y)))
      pixels = OdGeVector2d(1, 1);
    guard([&] {
      im->setImageSize(pixels);
      if (!im->setOrientation(pt(origin), vec(u) * pixels.x, vec(v) * pixels.y)) ++m_refusedValues;
    });
    for (auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip,
                        OdDbRasterImage::kTransparent}) {
      im->setDisplayOpt(option, (display & option) != 0);
    }
    if (clipping) im->setDisplayOpt(OdDbRasterImage::kClip, true);
    // DWG files leave a polygon open; the model holds it closed, as DXF files give it.
    if (clipType == 2 && clip.size() >= 3 && clip.first() != clip.last()) clip.append(clip.first());
    if ((clipType == 1 && clip.size() == 2) || (clipType == 2 && clip.size() >= 3)) {
      guard([&] { im->setClipBoundary(static_cast<OdDbRasterImage::ClipBoundaryType>(clipType), clip); });
    }
    const std::uint64_t def = d.h.readH().absolute(d.o.handle);
    if (def) im->setImageDefId(idOf(def));
    placeEntity(im.get(), d.o);
  }

  void tolerance(Decoded& d) {
    BitReader& b = d.bits;
    if (m_version < 1015) {
      (void)b.readBS();
      (void)b.readBD();  // the text height
      (void)b.readBD();  // and the gap (the dimension style's)
    }
    const Point3 at = b.read3BD();
    const Point3 direction = b.read3BD();
    const Point3 normal = b.read3BD();
    const std::string value = b.readTV();
    OdDbFcfPtr f = OdDbFcf::createObject();
    guard([&] { f->setNormal(vec(normal)); });
    guard([&] { f->setLocation(pt(at)); });
    guard([&] { f->setDirection(vec(direction)); });
    f->setText(text(value));
    f->setDimensionStyle(idOf(d.h.readH().absolute(d.o.handle)));
    placeEntity(f.get(), d.o);
  }

  void leader(Decoded& d) {
    BitReader& b = d.bits;
    (void)b.readB();
    (void)b.readBS();  // annotation type
    const int path = b.readBS();
    const std::int32_t count = b.readBL();
    if (count < 0 || std::size_t(count) * 6 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    std::vector<Point3> points;
    for (std::int32_t i = 0; i < count; ++i) points.push_back(b.read3BD());
    (void)b.read3BD();  // the end point projected
    const Point3 normal = b.read3BD();
    (void)b.read3BD();                         // horizontal direction
    (void)b.read3BD();                         // offset from the block's insertion point
    if (m_version >= 1014) (void)b.read3BD();  // offset from the annotation
    if (m_version < 1015) (void)b.readBD();    // the gap to the annotation
    if (m_version <= 1021) {
      (void)b.readBD();  // box height
      (void)b.readBD();  // and width
    }
    (void)b.readB();  // hook line on the X direction
    const bool arrowHead = b.readB();
    OdDbLeaderPtr l = OdDbLeader::createObject();
    guard([&] { l->setNormal(vec(normal)); });
    for (const Point3& p : points) guard([&] { l->appendVertex(pt(p)); });
    if (arrowHead)
      l->enableArrowHead();
    else
      l->disableArrowHead();
    if (path)
      l->setToSplineLeader();
    else
      l->setToStraightLeader();
    const std::uint64_t annotation = d.h.readH().absolute(d.o.handle);
    if (annotation) l->attachAnnotation(idOf(annotation));
    l->setDimensionStyle(idOf(d.h.readH().absolute(d.o.handle)));
    placeEntity(l.get(), d.o);
  }

  void mline(Decoded& d) {
    BitReader& b = d.bits;
    const double scale = b.readBD();
    const int justification = b.readRC();
    (void)b.read3BD();  // base point (the first vertex)
    const Point3 normal = b.read3BD();
    const int flags = b.readBS();
    const int elements = b.readRC();
    const int count = b.readBS();
    if (count < 0 || std::size_t(count) * 9 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    std::vector<Point3> vertices;
    std::vector<OdMLSegmentArray> params(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      vertices.push_back(b.read3BD());
      (void)b.read3BD();  // segment direction
      (void)b.read3BD();  // miter direction
      for (int e = 0; e < elements; ++e) {
        OdMLSegment segment;
        for (OdGeDoubleArray* list : {&segment.m_SegParams, &segment.m_AreaFillParams}) {
          const int n = b.readBS();
          if (n < 0 || std::size_t(n) * 2 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
          for (int k = 0; k < n; ++k) list->append(b.readBD());
        }
        params[static_cast<std::size_t>(i)].append(segment);
      }
    }
    OdDbMlinePtr m = OdDbMline::createObject();
    guard([&] {
      m->setNormal(vec(normal));
      m->setScale(scale);
    });
    m->setJustification(
        static_cast<Mline::MlineJustification>(justification >= 0 && justification <= 2 ? justification : 0));
    m->setClosedMline(flags & 2);
    m->setSupressStartCaps(flags & 4);
    m->setSupressEndCaps(flags & 8);
    for (const Point3& v : vertices) guard([&] { m->appendSeg(pt(v)); });
    for (std::size_t i = 0; i < params.size() && static_cast<int>(i) < m->numVertices(); ++i) {
      guard([&] { m->setParametersAt(static_cast<int>(i), params[i]); });
    }
    const std::uint64_t style = d.h.readH().absolute(d.o.handle);
    if (style) m->setStyle(idOf(style));
    placeEntity(m.get(), d.o);
  }

  // ---- small named objects ----
  void dictionaryVar(Decoded& d) {
    OdDbDictionaryVarPtr v = OdDbDictionaryVar::createObject();
    v->setSchema(static_cast<OdInt16>(d.bits.readRC()));
    v->setValue(text(d.bits.readTV()));
    addObject(v.get(), d.o);
  }

  void placeHolder(Decoded& d) {
    OdDbPlaceHolderPtr p = OdDbPlaceHolder::createObject();
    addObject(p.get(), d.o);
  }

  void wipeoutVariables(Decoded& d) {
    OdDbWipeoutVariablesPtr w = OdDbWipeoutVariables::createObject();
    const int frame = d.bits.readBS();
    if (frame >= 0 && frame <= 2)
      w->setFrame(static_cast<OdInt16>(frame));
    else
      ++m_refusedValues;
    addObject(w.get(), d.o);
  }

  void rasterVariables(Decoded& d) {
    BitReader& b = d.bits;
    (void)b.readBL();  // class version
    const int frame = b.readBS();
    const int quality = b.readBS();
    const int units = b.readBS();
    OdDbRasterVariablesPtr r = OdDbRasterVariables::createObject();
    if (frame >= 0 && frame <= 2) r->setImageFrame(static_cast<OdDbRasterVariables::FrameSettings>(frame));
    if (quality >= 0 && quality <= 1) r->setImageQuality(static_cast<OdDbRasterVariables::ImageQuality>(quality));
    if (units >= 0 && units <= 5) r->setUserScale(static_cast<OdDbRasterImageDef::Units>(units));
    addObject(r.get(), d.o);
  }

  void imageDef(Decoded& d) {
    BitReader& b = d.bits;
    (void)b.readBL();  // class version
    const Point2 size = b.read2RD();
    const std::string path = b.readTV();
    (void)b.readB();  // loaded
    const int units = b.readRC();
    const Point2 pixel = b.read2RD();
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
    guard([&] { def->setSourceFileName(text(path)); });
    if (units == 0 || units == 2 || units == 5) def->setResolutionUnits(static_cast<OdDbRasterImageDef::Units>(units));
    def->setSize(OdGeVector2d(size.x, size.y));
    def->setResolutionMMPerPixel(OdGeVector2d(pixel.x, pixel.y));
    addObject(def.get(), d.o);
  }

  //! The draw order of a block: sort handles in the data, the block and the entities in the handle stream.
  void sortentsTable(Decoded& d) {
    BitReader& b = d.bits;
    const std::int32_t count = b.readBL();
    if (count < 0 || std::size_t(count) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    std::vector<std::uint64_t> sortHandles;
    for (std::int32_t i = 0; i < count; ++i) sortHandles.push_back(b.readH().value);
    OdDbSortentsTablePtr table = OdDbSortentsTable::createObject();
    addObject(table.get(), d.o);
    table->setBlockId(idOf(d.h.readH().absolute(d.o.handle)));
    if (std::size_t(count) * 8 > d.h.bitsLeft()) throw BitOverrun{d.h.bitPosition()};
    for (std::int32_t i = 0; i < count; ++i) {
      const std::uint64_t entity = d.h.readH().absolute(d.o.handle);
      if (entity && sortHandles[static_cast<std::size_t>(i)])
        table->setSortHandle(idOf(entity), OdDbHandle(sortHandles[static_cast<std::size_t>(i)]));
    }
  }

  void spatialFilter(Decoded& d) {
    BitReader& b = d.bits;
    OdDbSpatialFilterDefinition def;
    const int count = b.readBS();
    if (count < 0 || std::size_t(count) * 128 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    for (int i = 0; i < count; ++i) {
      const Point2 p = b.read2RD();
      def.points.append(OdGePoint2d(p.x, p.y));
    }
    def.normal = vec(b.read3BD());
    def.origin = pt(b.read3BD());
    def.enabled = b.readBS() != 0;
    def.frontClipOn = b.readBS() != 0;
    if (def.frontClipOn) def.frontClip = b.readBD();
    def.backClipOn = b.readBS() != 0;
    if (def.backClipOn) def.backClip = b.readBD();
    for (OdGeMatrix3d* m : {&def.inverseBlockXform, &def.clipSpaceToWcs}) {
      // Three rows of four values (the translation last in each row), as in DXF files.
      for (unsigned k = 0; k < 12; ++k) (*m)(k / 4, k % 4) = b.readBD();
    }
    OdDbSpatialFilterPtr f = OdDbSpatialFilter::createObject();
    guard([&] { f->setDefinition(def); });
    addObject(f.get(), d.o);
  }

  // ---- hatches ----
  //! A hatch: elevation, normal, pattern name and kind, the boundary loops (polylines, or edges: lines,
  //! arcs, elliptical arcs, splines), the pattern's lines and the seed points, in the file's order.
  void hatch(Decoded& d) {
    BitReader& b = d.bits;
    if (m_version >= 1018 && hatchGradient(b)) {
      d.unread = true;  // a gradient fill keeps its data
      return;
    }
    OdDbHatchPtr h = OdDbHatch::createObject();
    const double elevation = b.readBD();
    const Point3 normal = b.read3BD();
    const OdString name = text(b.readTV());
    const bool solid = b.readB();
    const bool associative = b.readB();
    const std::int32_t loops = b.readBL();
    if (loops < 0 || std::size_t(loops) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    guard([&] {
      h->setNormal(vec(normal));
      h->setElevation(elevation);
    });
    h->setAssociative(associative);
    bool derived = false;
    for (std::int32_t i = 0; i < loops; ++i) derived = hatchLoop(b, *h) || derived;
    const int style = b.readBS();
    const int patternType = b.readBS();
    double angle = 0.0, scale = 1.0;
    bool isDouble = false;
    OdHatchPattern lines;
    if (!solid) {
      angle = b.readBD();
      scale = b.readBD();
      isDouble = b.readB();
      const int count = b.readBS();
      if (count < 0 || std::size_t(count) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
      for (int k = 0; k < count; ++k) {
        OdHatchPatternLine line;
        line.m_dLineAngle = b.readBD();
        line.m_basePoint.x = b.readBD();
        line.m_basePoint.y = b.readBD();
        line.m_patternOffset.x = b.readBD();
        line.m_patternOffset.y = b.readBD();
        const int dashes = b.readBS();
        if (dashes < 0 || std::size_t(dashes) * 2 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
        for (int n = 0; n < dashes; ++n) line.m_dashes.append(b.readBD());
        lines.append(line);
      }
    }
    if (derived) (void)b.readBD();  // pixel size
    const std::int32_t seeds = b.readBL();
    if (seeds < 0 || std::size_t(seeds) * 128 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    std::vector<OdGePoint2d> seedPoints;
    for (std::int32_t k = 0; k < seeds; ++k) {
      const Point2 p = b.read2RD();
      seedPoints.emplace_back(p.x, p.y);
    }
    guard([&] {
      if (style >= 0 && style <= 2) h->setHatchStyle(static_cast<OdDbHatch::HatchStyle>(style));
      const auto type = static_cast<OdDbHatch::HatchPatternType>(std::clamp(patternType, 0, 2));
      if (solid)
        h->setPattern(OdDbHatch::kPreDefined, u"SOLID");
      else if (lines.length() > 0)
        h->setPattern(type, name, angle, scale, lines);
      else
        h->setPattern(type, name);
      h->setPatternDouble(isDouble);
      for (const OdGePoint2d& p : seedPoints) h->appendSeedPoint(p);
    });
    placeEntity(h.get(), d.o);
  }

  //! One boundary loop; true when it is a derived one (then a pixel size follows the pattern).
  //! AC1018 on: the gradient ahead of the hatch data (kind, angle, shift, tint, colours, name); whether the
  //! hatch is a gradient fill.
  bool hatchGradient(BitReader& b) {
    const std::int32_t gradient = b.readBL();
    (void)b.readBL();  // reserved
    (void)b.readBD();  // angle
    (void)b.readBD();  // shift
    (void)b.readBL();  // one colour
    (void)b.readBD();  // tint
    const std::int32_t colors = b.readBL();
    if (colors < 0 || std::size_t(colors) * 4 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    for (std::int32_t i = 0; i < colors; ++i) {
      (void)b.readBD();  // shift
      (void)b.readCMC();
    }
    (void)b.readTV();  // name
    return gradient != 0;
  }

  bool hatchLoop(BitReader& b, OdDbHatch& h) {
    const auto type = static_cast<OdInt32>(b.readBL());
    if (type & OdDbHatch::kPolyline) {
      const bool bulges = b.readB();
      (void)b.readB();  // closed
      const std::int32_t n = b.readBL();
      if (n < 0 || std::size_t(n) * 128 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
      OdGePoint2dArray points;
      OdGeDoubleArray values;
      for (std::int32_t k = 0; k < n; ++k) {
        const Point2 p = b.read2RD();
        points.append(OdGePoint2d(p.x, p.y));
        values.append(bulges ? b.readBD() : 0.0);
      }
      guard([&] { h.appendLoop(type, points, values); });
    } else {
      const std::int32_t n = b.readBL();
      if (n < 0 || std::size_t(n) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
      OdGeCurve2dPtrArray edges;
      try {
        for (std::int32_t k = 0; k < n; ++k) edges.append(hatchEdge(b));
      } catch (...) {
        for (OdGeCurve2d* e : edges) delete e;
        throw;
      }
      guard([&] { h.appendLoop(type, edges); });
    }
    const std::int32_t sources = b.readBL();  // their handles are in the handle stream
    if (sources < 0) throw BitOverrun{b.bitPosition()};
    return (type & 4) != 0;
  }

  //! Arcs turning clockwise are stored with angles measured clockwise (DXF files give the same).
  static OdGeCurve2d* hatchEdge(BitReader& b) {
    const int kind = b.readRC();
    auto point = [&b] {
      const Point2 p = b.read2RD();
      return OdGePoint2d(p.x, p.y);
    };
    constexpr double kTurn = 2.0 * std::numbers::pi;
    if (kind == 1) {
      const OdGePoint2d from = point();
      const OdGePoint2d to = point();
      return new OdGeLineSeg2d(from, to);
    }
    if (kind == 2) {
      const OdGePoint2d center = point();
      const double radius = b.readBD();
      double start = b.readBD(), end = b.readBD();
      const bool ccw = b.readB();
      if (!ccw) {
        start = kTurn - start;
        end = kTurn - end;
      }
      return new OdGeCircArc2d(center, radius, start, end, OdGeVector2d::kXAxis, !ccw);
    }
    if (kind == 3) {
      const OdGePoint2d center = point();
      const OdGePoint2d majorEnd = point();
      const double ratio = b.readBD();
      double start = b.readBD(), end = b.readBD();
      const bool ccw = b.readB();
      if (!ccw) {
        start = kTurn - start;
        end = kTurn - end;
      }
      OdGeVector2d major(majorEnd.x, majorEnd.y);
      const double length = major.length();
      OdGeVector2d minor(-major.y, major.x);
      if (!ccw) minor = -minor;
      return new OdGeEllipArc2d(center, major, minor, length, length * ratio, start, end);
    }
    if (kind == 4) {
      const auto degree = static_cast<int>(b.readBL());
      const bool rational = b.readB();
      const bool periodic = b.readB();
      const std::int32_t knotCount = b.readBL();
      const std::int32_t pointCount = b.readBL();
      if (knotCount < 0 || pointCount < 0 || std::size_t(knotCount) * 2 > b.bitsLeft() ||
          std::size_t(pointCount) * 128 > b.bitsLeft())
        throw BitOverrun{b.bitPosition()};
      OdGeDoubleArray knots, weights;
      OdGePoint2dArray points;
      for (std::int32_t k = 0; k < knotCount; ++k) knots.append(b.readBD());
      for (std::int32_t k = 0; k < pointCount; ++k) {
        points.append(point());
        if (rational) weights.append(b.readBD());
      }
      return new OdGeNurbCurve2d(degree, OdGeKnotVector(knots), points, weights, periodic);
    }
    throw BitOverrun{b.bitPosition()};  // not an edge kind: the rest cannot be read
  }

  // ---- modeller geometry ----
  //! Regions, solids and bodies: their SAT text in blocks, each character coded as 159 minus itself
  //! (printable ones); binary (SAB) data and the wireframe that follows are not read.
  void acisEntity(Decoded& d) {
    BitReader& b = d.bits;
    OdSmartPtr<OdDbAcisEntity> a;
    if (d.o.typeName == "REGION")
      a = OdDbRegion::createObject();
    else if (d.o.typeName == "BODY")
      a = OdDbBody::createObject();
    else
      a = OdDb3dSolid::createObject();
    std::string sat;
    if (b.readB()) {
      // From AC1027 the modeller data lives in a data-storage section of its own, not read: kept raw.
      if (m_version >= 1027) {
        d.unread = true;
        return;
      }
    } else {
      (void)b.readB();
      if (b.readBS() != 1) {
        d.unread = true;  // binary modeller data stays raw
        return;
      }
      for (;;) {
        const std::int32_t size = b.readBL();
        if (size == 0) break;
        if (size < 0 || std::size_t(size) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
        const std::size_t at = sat.size();
        sat.resize(at + static_cast<std::size_t>(size));
        b.readBytes(reinterpret_cast<std::uint8_t*>(sat.data() + at), static_cast<std::size_t>(size));
      }
      for (char& c : sat) {
        const auto u = static_cast<unsigned char>(c);
        if (u > 32 && u < 127) c = static_cast<char>(159 - u);
      }
    }
    OdBinaryData data;
    data.resize(static_cast<unsigned>(sat.size()));
    if (!sat.empty()) std::memcpy(data.asArrayPtr(), sat.data(), sat.size());
    a->setAcisData(data);
    placeEntity(a.get(), d.o);
  }

  // ---- tables ----
  void control(Decoded& d) {
    const std::int32_t count = d.bits.readBL();
    if (count < 0 || std::size_t(count) * 8 > d.h.bitsLeft()) throw BitOverrun{d.bits.bitPosition()};
    const std::string& name = d.o.typeName;
    OdDbSymbolTablePtr table;
    OdDbDatabase::StandardObject which;
    if (name == "BLOCK_CONTROL")
      table = OdDbBlockTable::createObject(), which = OdDbDatabase::kBlockTable;
    else if (name == "LAYER_CONTROL")
      table = OdDbLayerTable::createObject(), which = OdDbDatabase::kLayerTable;
    else if (name == "STYLE_CONTROL")
      table = OdDbTextStyleTable::createObject(), which = OdDbDatabase::kTextStyleTable;
    else if (name == "LTYPE_CONTROL")
      table = OdDbLinetypeTable::createObject(), which = OdDbDatabase::kLinetypeTable;
    else if (name == "VIEW_CONTROL")
      table = OdDbViewTable::createObject(), which = OdDbDatabase::kViewTable;
    else if (name == "UCS_CONTROL")
      table = OdDbUCSTable::createObject(), which = OdDbDatabase::kUCSTable;
    else if (name == "VPORT_CONTROL")
      table = OdDbViewportTable::createObject(), which = OdDbDatabase::kViewportTable;
    else if (name == "APPID_CONTROL")
      table = OdDbRegAppTable::createObject(), which = OdDbDatabase::kRegAppTable;
    else
      table = OdDbDimStyleTable::createObject(), which = OdDbDatabase::kDimStyleTable;
    std::vector<std::uint64_t> entries;
    for (std::int32_t i = 0; i < count; ++i) {
      const std::uint64_t h = d.h.readH().absolute(d.o.handle);
      if (h) entries.push_back(h);
    }
    d.o.owner = 0;
    const OdDbObjectId id = addObject(table.get(), d.o);
    m_db->setStandardObjectId(which, id);
    if (name == "BLOCK_CONTROL" || name == "LTYPE_CONTROL") {
      // The two layout blocks (ByBlock and ByLayer linetypes) follow the entries.
      for (int i = 0; i < 2; ++i) {
        const std::uint64_t h = d.h.readH().absolute(d.o.handle);
        // A null first handle leaves no entry, so a second one goes first.
        if (h) entries.insert(entries.begin() + std::min<std::size_t>(i, entries.size()), h);
      }
    }
    if (name == "LTYPE_CONTROL")
      m_linetypeEntries.assign(entries.begin() + std::min<std::size_t>(2, entries.size()), entries.end());
    m_tables.push_back({table, std::move(entries)});
  }

  //! The name and flags every table record starts with; the record is added to the database.
  OdString recordCommon(Decoded& d, OdDbSymbolTableRecord* r) {
    const OdString name = text(d.bits.readTV());
    (void)d.bits.readB();                         // 64-flag
    if (m_version < 1021) (void)d.bits.readBS();  // xref index (later files keep it in the flags)
    (void)d.bits.readB();                         // xref dependent
    addObject(r, d.o);
    r->setNameUnchecked(name);
    m_recordNames[d.o.handle] = name;
    m_records[d.o.handle] = r;
    return name;
  }

  void layer(Decoded& d) {
    OdDbLayerTableRecordPtr r = OdDbLayerTableRecord::createObject();
    recordCommon(d, r.get());
    const int flags = m_version >= 1015 ? d.bits.readBS() : readOlderLayerFlags(d.bits);
    const int color = d.bits.readCMC();
    (void)d.h.readH();                         // xref block
    if (m_version >= 1015) (void)d.h.readH();  // plot style
    const std::uint64_t ltype = d.h.readH().absolute(d.o.handle);
    OdCmColor cm;
    if (std::abs(color) >= 1 && std::abs(color) <= 255) cm.setColorIndex(static_cast<OdUInt16>(std::abs(color)));
    guard([&] { r->setColor(cm); });
    r->setIsOff(color < 0);
    r->setIsFrozen(flags & 1);
    r->setVPDFLT(flags & 4);
    r->setIsLocked(flags & 8);
    r->setIsPlottable(flags & 16);
    r->setLineWeight(lineWeightOfIndex((flags & 0x3E0) >> 5));
    m_layerLtypes.push_back({r, ltype});
  }

  //! AC1012 and AC1014: frozen, on (the colour's sign says it too), frozen in new viewports and locked as
  //! bits; returned as the later flags (plottable, line weight by layer's default index).
  static int readOlderLayerFlags(BitReader& b) {
    int flags = b.readB() ? 1 : 0;
    (void)b.readB();
    if (b.readB()) flags |= 4;
    if (b.readB()) flags |= 8;
    return flags | 16 | (31 << 5);
  }

  void style(Decoded& d) {
    OdDbTextStyleTableRecordPtr r = OdDbTextStyleTableRecord::createObject();
    recordCommon(d, r.get());
    BitReader& b = d.bits;
    r->setIsShapeFile(b.readB());
    r->setIsVertical(b.readB());
    r->setTextSize(std::max(0.0, b.readBD()));
    const double xscale = b.readBD();
    if (xscale > 0) r->setXScale(xscale);
    r->setObliquingAngle(b.readBD());
    const int generation = b.readRC();
    r->setIsBackwards(generation & 2);
    r->setIsUpsideDown(generation & 4);
    r->setPriorSize(b.readBD());
    r->setFileName(text(b.readTV()));
    r->setBigFontFileName(text(b.readTV()));
  }

  void linetype(Decoded& d) {
    OdDbLinetypeTableRecordPtr r = OdDbLinetypeTableRecord::createObject();
    recordCommon(d, r.get());
    BitReader& b = d.bits;
    r->setComments(text(b.readTV()));
    r->setPatternLength(b.readBD());
    (void)b.readRC();  // alignment
    const int dashes = b.readRC();
    r->setNumDashes(std::min(dashes, 12));
    std::vector<int> textAt;
    for (int i = 0; i < dashes; ++i) {
      const double length = b.readBD();
      const int shape = b.readBS();
      const double ox = b.readRD();
      const double oy = b.readRD();
      const double scale = b.readBD();
      const double rotation = b.readBD();
      const int shapeFlags = b.readBS();
      if (i >= 12) continue;
      r->setDashLengthAt(i, length);
      r->setShapeNumberAt(i, static_cast<OdUInt16>(shape));
      r->setShapeOffsetAt(i, OdGeVector2d(ox, oy));
      // A plain dash has no shape scale (files store 1, the kit keeps 0 as DXF files give it).
      if (shapeFlags & 6) r->setShapeScaleAt(i, scale);
      r->setShapeRotationAt(i, rotation);
      r->setShapeIsUcsOrientedAt(i, shapeFlags & 1);
      if (shapeFlags & 2) textAt.push_back(i);
    }
    // The strings area: 256 bytes before AC1021; from AC1021 512 bytes of UTF-16, only with texts.
    const bool wide = m_version >= 1021;
    std::uint8_t area[512];
    const std::size_t areaSize = wide ? (textAt.empty() ? 0 : 512) : 256;
    b.readBytes(area, areaSize);
    for (int i : textAt) {
      // Texts of dashes sit in the strings area at their shape number.
      const int at = r->shapeNumberAt(i);
      if (at >= 0 && std::size_t(at) < areaSize) {
        r->setTextAt(i, wide ? areaText16(area + at, areaSize - at) : text(areaText8(area + at, areaSize - at)));
        r->setShapeNumberAt(i, 0);
      }
    }
    (void)d.h.readH();  // xref block
    for (int i = 0; i < dashes; ++i) {
      const std::uint64_t shapeStyle = d.h.readH().absolute(d.o.handle);
      if (i < 12 && shapeStyle) r->setShapeStyleAt(i, idOf(shapeStyle));
    }
  }

  static std::string areaText8(const std::uint8_t* p, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), size));
  }
  static OdString areaText16(const std::uint8_t* p, std::size_t size) {
    std::u16string s;
    for (std::size_t i = 0; i + 1 < size && (p[i] || p[i + 1]); i += 2)
      s += static_cast<char16_t>(p[i] | (p[i + 1] << 8));
    return OdString(s.c_str());
  }

  void appid(Decoded& d) {
    OdDbRegAppTableRecordPtr r = OdDbRegAppTableRecord::createObject();
    recordCommon(d, r.get());
    (void)d.bits.readRC();
  }

  void blockHeader(Decoded& d) {
    OdDbBlockTableRecordPtr r = OdDbBlockTableRecord::createObject();
    recordCommon(d, r.get());
    BitReader& b = d.bits;
    (void)b.readB();  // anonymous
    r->setHasAttributeDefinitions(b.readB());
    const bool xref = b.readB();
    const bool overlaid = b.readB();
    if (m_version >= 1015) (void)b.readB();  // loaded
    if (xref) r->setIsFromExternalReference(true, overlaid);
    const std::int32_t owned = m_version >= 1018 && !xref && !overlaid ? b.readBL() : 0;
    r->setOrigin(pt(b.read3BD()));
    r->setPathName(text(b.readTV()));
    // AC1015 on: the inserts' count, a description and the preview.
    std::size_t inserts = 0;
    if (m_version >= 1015) readBlockExtras(b, *r, inserts);
    if (m_version >= 1021) {
      const int units = b.readBS();
      if (units >= 0 && units <= 24) r->setBlockInsertUnits(static_cast<OdDb::UnitsValue>(units));
      r->setExplodable(b.readB());
      r->setBlockScaling(b.readRC() ? OdDbBlockTableRecord::kUniform : OdDbBlockTableRecord::kAny);
    }
    BitReader& h = d.h;
    (void)h.readH();  // xref block
    (void)h.readH();  // BLOCK entity
    std::uint64_t first = 0, last = 0;
    std::vector<std::uint64_t> entities;
    if (m_version >= 1018) {
      entities = ownedHandles(d, owned);
    } else if (!xref && !overlaid) {
      first = h.readH().absolute(d.o.handle);
      last = h.readH().absolute(d.o.handle);
    }
    (void)h.readH();  // ENDBLK entity
    if (inserts * 8 > h.bitsLeft()) throw BitOverrun{h.bitPosition()};
    for (std::size_t i = 0; i < inserts; ++i) (void)h.readH();
    const std::uint64_t layout = m_version >= 1015 ? h.readH().absolute(d.o.handle) : 0;
    if (layout) r->setLayoutId(idOf(layout));
    m_blocks[d.o.handle] = {r, first, last, std::move(entities)};
  }

  void readBlockExtras(BitReader& b, OdDbBlockTableRecord& r, std::size_t& inserts) {
    while (b.readRC() != 0) ++inserts;
    r.setComments(text(b.readTV()));
    const std::int32_t previewSize = b.readBL();
    if (previewSize < 0 || std::size_t(previewSize) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    if (previewSize > 0) {
      OdBinaryData preview;
      preview.resize(static_cast<unsigned>(previewSize));
      b.readBytes(preview.asArrayPtr(), static_cast<std::size_t>(previewSize));
      r.setPreviewIcon(preview);
    }
  }

  //! AC1018 on: the handles of the entities a block or insert owns, `count` of them.
  std::vector<std::uint64_t> ownedHandles(Decoded& d, std::int32_t count) {
    if (count < 0 || std::size_t(count) * 8 > d.h.bitsLeft()) throw BitOverrun{d.h.bitPosition()};
    std::vector<std::uint64_t> out(static_cast<std::size_t>(count));
    for (auto& v : out) v = d.h.readH().absolute(d.o.handle);
    return out;
  }

  void dimstyle(Decoded& d) {
    OdDbDimStyleTableRecordPtr r = OdDbDimStyleTableRecord::createObject();
    recordCommon(d, r.get());
    r->setDefaults(OdDb::kEnglish);
    // The record's variables in the order the record stores them.
    struct Row {
      Kind kind;
      const char* name;
      unsigned first = 1015;  //!< the first version storing the value
    };
#define KIT_DWG_ROW(kind, NAME, first) {Kind::kind, #NAME, first},
    static const Row kRows[] = {KIT_DWG_DIMSTYLE(KIT_DWG_ROW)};
    static const Row kOlderRows[] = {KIT_DWG_DIMSTYLE_AC1014(KIT_DWG_ROW)};
#undef KIT_DWG_ROW
    const std::span<const Row> rows = m_version < 1015 ? std::span<const Row>(kOlderRows) : std::span<const Row>(kRows);
    for (const Row& row : rows) {
      if (m_version < row.first) continue;
      const Value v = readValue(d.bits, row.kind);
      if (row.name[0] != '_') setDimVariable(r.get(), row.name, v);
    }
    (void)d.h.readH();  // xref block
    static const char* const kHandles[] = {"DIMTXSTY", "DIMLDRBLK", "DIMBLK",   "DIMBLK1",
                                           "DIMBLK2",  "DIMLTYPE",  "DIMLTEX1", "DIMLTEX2"};
    // The linetypes of dimension lines and extension lines are stored from AC1021; before AC1015 the arrow
    // blocks are stored by name.
    const std::size_t handles = m_version >= 1021 ? std::size(kHandles) : m_version >= 1015 ? 5 : 1;
    for (const char* n : std::span(kHandles, handles)) {
      const std::uint64_t h = d.h.readH().absolute(d.o.handle);
      Value v(Kind::H);
      v.h = h;
      m_dimStyleIds.push_back({r, {n, v}});
    }
  }

  void setDimVariable(OdDbDimStyleTableRecord* r, const std::string& name, const Value& value) {
    using Setter = std::function<void(Reader&, OdDbDimStyleTableRecord*, const Value&)>;
    static const std::unordered_map<std::string, Setter> kSetters = [] {
      std::unordered_map<std::string, Setter> map;
#define KIT_DWG_DIM_SET(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  map.emplace(#NAME,                                                                              \
              [](Reader& rd, OdDbDimStyleTableRecord* rec, const Value& v) { rec->set##Camel(rd.convert<T>(v)); });
      KIT_DIM_VARS(KIT_DWG_DIM_SET)
      KIT_DIM_RECORD_VARS(KIT_DWG_DIM_SET)
#undef KIT_DWG_DIM_SET
      return map;
    }();
    auto it = kSetters.find(name);
    if (it == kSetters.end()) return;
    guard([&] { it->second(*this, r, value); });
  }

  // ---- named objects ----
  void dictionary(Decoded& d) {
    BitReader& b = d.bits;
    const std::int32_t count = b.readBL();
    if (count < 0 || std::size_t(count) * 2 > b.textBitsLeft()) throw BitOverrun{b.bitPosition()};
    if (m_version == 1014) (void)b.readRC();
    // AC1015 on: the merge style and whether the entries are owned hard.
    const int cloning = m_version >= 1015 ? b.readBS() : 1;
    const bool hard = m_version >= 1015 && b.readRC() != 0;
    OdDbDictionaryWithDefaultPtr withDefault;
    OdDbDictionaryPtr dict;
    if (d.o.typeName == "ACDBDICTIONARYWDFLT")
      dict = withDefault = OdDbDictionaryWithDefault::createObject();
    else
      dict = OdDbDictionary::createObject();
    dict->setTreatElementsAsHard(hard);
    guard([&] { dict->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(cloning)); });
    const OdDbObjectId id = addObject(dict.get(), d.o);
    for (std::int32_t i = 0; i < count; ++i) {
      const OdString name = text(b.readTV());
      m_dictEntries.push_back({id, name, 0});
    }
    for (std::int32_t i = 0; i < count; ++i) {
      m_dictEntries[m_dictEntries.size() - count + i].target = d.h.readH().absolute(d.o.handle);
    }
    if (withDefault) m_dictDefaults.push_back({withDefault, d.h.readH().absolute(d.o.handle)});
  }

  void xrecord(Decoded& d) {
    BitReader& b = d.bits;
    const std::int32_t bytes = b.readBL();
    if (bytes < 0 || std::size_t(bytes) * 8 > b.bitsLeft()) throw BitOverrun{b.bitPosition()};
    std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes));
    b.readBytes(data.data(), data.size());
    const int cloning = m_version >= 1015 ? b.readBS() : 1;
    OdDbXrecordPtr x = OdDbXrecord::createObject();
    guard([&] { x->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(cloning)); });
    addObject(x.get(), d.o);
    OdResBufPtr chain = xrecordChain(data, b);
    // Handles of the data (codes 330-369) are in the handle stream.
    m_xrecords.push_back({x, chain});
  }

  //! From AC1021 texts of xrecords and extended data: `count` UTF-16 units.
  static OdString wideText(BitReader& r, std::size_t count) {
    if (count * 16 > r.bitsLeft()) throw BitOverrun{r.bitPosition()};
    std::u16string s(count, u'\0');
    for (auto& c : s) c = static_cast<char16_t>(r.readRS());
    return OdString(s.c_str());
  }

  //! The items of an xrecord: RS group code, then the value in the code's binary form.
  //! Non-finite numbers of the data count in `record`, the object's reader.
  OdResBufPtr xrecordChain(const std::vector<std::uint8_t>& data, BitReader& record) {
    BitReader r(data.data(), data.size());
    OdResBufPtr chain;
    OdResBuf* last = nullptr;
    while (r.bitsLeft() >= 16) {
      const int code = r.readRS();
      OdResBufPtr rb = OdResBuf::newRb(code);
      if ((code >= 10 && code <= 17) || (code >= 1010 && code <= 1013)) {
        const double x = r.readRD(), y = r.readRD(), z = r.readRD();
        rb->setPoint3d(OdGePoint3d(x, y, z));
      } else if ((code >= 310 && code <= 319) || code == 1004) {
        const int n = r.readRC();
        OdBinaryData bin;
        bin.resize(static_cast<unsigned>(n));
        if (n) r.readBytes(bin.asArrayPtr(), static_cast<std::size_t>(n));
        rb->setBinaryChunk(bin);
      } else if ((code >= 320 && code <= 369) || (code >= 390 && code <= 399) || (code >= 480 && code <= 481) ||
                 code == 1005) {
        std::uint8_t h[8];
        r.readBytes(h, 8);
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | h[i];
        rb->setHandle(OdDbHandle(v));
      } else if ((code >= 280 && code <= 299)) {
        rb->setInt16(static_cast<OdInt16>(r.readRC()));
      } else {
        switch (kitdxf::groupKind(code)) {
          case kitdxf::GroupKind::Double:
            rb->setDouble(r.readRD());
            break;
          case kitdxf::GroupKind::Int16:
            rb->setInt16(static_cast<OdInt16>(r.readRS()));
            break;
          case kitdxf::GroupKind::Int32:
            rb->setInt32(static_cast<OdInt32>(r.readRL()));
            break;
          case kitdxf::GroupKind::Int64: {
            std::uint8_t v[8];
            r.readBytes(v, 8);
            std::int64_t value;
            std::memcpy(&value, v, 8);
            rb->setInt64(value);
            break;
          }
          default: {
            const std::uint16_t n = r.readRS();
            if (m_version >= 1021) {
              rb->setString(wideText(r, n));
              break;
            }
            (void)r.readRC();  // code page
            std::string s(n, '\0');
            if (n) r.readBytes(reinterpret_cast<std::uint8_t*>(s.data()), n);
            rb->setString(text(s));
            break;
          }
        }
      }
      if (last)
        last->setNext(rb.get());
      else
        chain = rb;
      last = rb.get();
    }
    record.addNonFinite(r.nonFinite(), record.bitPosition());
    return chain;
  }

  //! Extended data of one object: for each application its items after a 1001 group with the name.
  //! `nonFinite` counts the NaN and infinities among the numbers, each read as 0.
  OdResBufPtr eedChain(const std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>>& eed,
                       unsigned& nonFinite) {
    OdResBufPtr chain, last;
    auto append = [&](const OdResBufPtr& rb) {
      if (last)
        last->setNext(rb.get());
      else
        chain = rb;
      last = rb;
    };
    for (const auto& [app, bytes] : eed) {
      auto name = m_recordNames.find(app);
      if (name == m_recordNames.end()) continue;
      append(OdResBuf::newRb(1001, name->second));
      BitReader r(bytes.data(), bytes.size());
      while (r.bitsLeft() >= 8) {
        const int code = r.readRC();
        OdResBufPtr rb = OdResBuf::newRb(code + 1000);
        switch (code) {
          case 0: {
            if (m_version >= 1021) {
              rb->setString(wideText(r, r.readRS()));
              break;
            }
            const int n = r.readRC();
            (void)r.readRS();  // code page
            std::string s(static_cast<std::size_t>(n), '\0');
            if (n) r.readBytes(reinterpret_cast<std::uint8_t*>(s.data()), static_cast<std::size_t>(n));
            rb->setString(text(s));
            break;
          }
          case 2:
            rb->setString(r.readRC() ? OdString(u"}") : OdString(u"{"));
            break;
          case 3:
          case 5: {
            std::uint8_t h[8];
            r.readBytes(h, 8);
            std::uint64_t v = 0;
            for (int i = 0; i < 8; ++i) v = (v << 8) | h[i];
            if (code == 3) {
              auto layer = m_recordNames.find(v);
              rb->setString(layer != m_recordNames.end() ? layer->second : OdString());
            } else {
              rb->setHandle(OdDbHandle(v));
            }
            break;
          }
          case 4: {
            const int n = r.readRC();
            OdBinaryData bin;
            bin.resize(static_cast<unsigned>(n));
            if (n) r.readBytes(bin.asArrayPtr(), static_cast<std::size_t>(n));
            rb->setBinaryChunk(bin);
            break;
          }
          case 10:
          case 11:
          case 12:
          case 13: {
            const double x = r.readRD(), y = r.readRD(), z = r.readRD();
            rb->setPoint3d(OdGePoint3d(x, y, z));
            break;
          }
          case 40:
          case 41:
          case 42:
            rb->setDouble(r.readRD());
            break;
          case 70:
            rb->setInt16(static_cast<OdInt16>(r.readRS()));
            break;
          case 71:
            rb->setInt32(static_cast<OdInt32>(r.readRL()));
            break;
          default:
            throw BitOverrun{r.bitPosition()};  // not an item kind: the rest cannot be read
        }
        append(rb);
      }
      nonFinite += r.nonFinite();
    }
    return chain;
  }

  // ---- the end: tables, blocks, dictionaries, references ----
  void finish() {
    linkTables();
    applyHeaderIds();
    for (auto& [e, h] : m_layers) e->setLayer(idOf(h), false, true);
    for (auto& [e, h] : m_ltypes) {
      if (h) e->setLinetype(idOf(h), false);
    }
    linkEntities();
    linkLayouts();
    linkAttributes();
    linkVertices();
    linkViewports();
    linkGroupsAndStyles();
    linkDictionaries();
    checkOwnership();
    for (auto& [x, chain] : m_xrecords) {
      OdDbXrecord* xr = x.get();
      const OdResBufPtr& c = chain;
      guard([&] { (void)xr->adoptRbChain(c, m_db.get()); });
    }
    m_xrecords.clear();
    applyExtendedData();
    if (!m_namedObjects) throw DwgFault{"header variables", 0, "no named-objects dictionary"};
    m_db->setStandardObjectId(OdDbDatabase::kNamedObjectsDictionary, idOf(m_namedObjects));
    odDxfAddDefaultNamedObjects(*m_db);
    std::uint64_t top = m_handseed;
    for (const auto& entry : m_map) top = std::max(top, entry.first + 1);
    if (OdDbHandle(top) > m_db->handseed()) m_db->setHandseed(OdDbHandle(top));
  }

  //! Before AC1015 block records do not name their layouts (a later release's layouts are kept in the file
  //! as objects of their own): each takes the layout naming it.
  void linkLayouts() {
    for (auto& [layout, block] : m_layoutBlocks) {
      auto it = m_blocks.find(block);
      if (it == m_blocks.end() || !it->second.record || !it->second.record->getLayoutId().isNull()) continue;
      it->second.record->setLayoutId(layout->objectId());
    }
  }

  void linkTables() {
    for (auto& [table, entries] : m_tables) {
      for (std::uint64_t h : entries) {
        auto it = m_records.find(h);
        if (it == m_records.end()) continue;
        const OdDbSymbolTableRecordPtr& r = it->second;
        addRecord(table.get(), r.get());
      }
    }
    for (auto& [r, h] : m_layerLtypes) r->setLinetypeObjectId(h ? idOf(h) : idOf(m_continuous));
    auto standard = [&](OdDbDatabase::StandardObject which, std::uint64_t h) {
      if (h) m_db->setStandardObjectId(which, idOf(h));
    };
    standard(OdDbDatabase::kModelSpace, m_modelSpace);
    standard(OdDbDatabase::kPaperSpace, m_paperSpace);
    standard(OdDbDatabase::kLinetypeByLayer, m_byLayer);
    standard(OdDbDatabase::kLinetypeByBlock, m_byBlock);
    standard(OdDbDatabase::kLinetypeContinuous, m_continuous);
    if (OdDbLayerTablePtr layers = OdDbLayerTable::cast(m_db->getLayerTableId().openObject())) {
      m_db->setStandardObjectId(OdDbDatabase::kLayerZero, layers->getAt(u"0"));
    }
  }

  //! Adds a record to its table under the name the file gives it, even one the kit would refuse.
  void addRecord(OdDbSymbolTable* table, OdDbSymbolTableRecord* r) {
    const OdString name = r->getName();
    try {
      r->setNameUnchecked(u"*KitDwgReading");
      r->setName(name);
      table->add(r);
      // Anonymous names ("*D", "*U") and further paper-space blocks take the table's numbered name.
    } catch (const OdError&) {
      // A name the kit would refuse or a duplicate: the record keeps the file's name as it is.
      r->setNameUnchecked(OdString().format(u"KitDwg%u", static_cast<unsigned>(++m_tempNames)));
      guard([&] { table->add(r); });
      r->setNameUnchecked(name);
    }
  }

  void applyHeaderIds() {
    for (auto& [name, v] : m_headerIds) setHeaderVariable(name, v);
    for (auto& [r, entry] : m_dimStyleIds) {
      if (entry.second.h) setDimVariable(r.get(), entry.first, entry.second);
    }
  }

  //! Entities go into their blocks in the order of the block's entity chain; those the chain misses
  //! follow in handle order.
  void linkEntities() {
    std::unordered_map<std::uint64_t, std::size_t> byHandle;
    for (std::size_t i = 0; i < m_entities.size(); ++i) byHandle[m_entities[i].handle] = i;
    std::vector<char> placed(m_entities.size(), 0);
    for (auto& [handle, block] : m_blocks) {
      for (std::uint64_t owned : block.owned) {
        auto it = byHandle.find(owned);
        if (it == byHandle.end() || placed[it->second] || m_entities[it->second].block != handle) continue;
        append(m_entities[it->second], handle);
        placed[it->second] = 1;
      }
      std::uint64_t at = block.first;
      std::size_t guardCount = 0;
      while (at && guardCount++ <= m_entities.size()) {
        auto it = byHandle.find(at);
        if (it == byHandle.end()) break;
        EntityEntry& e = m_entities[it->second];
        if (placed[it->second] || e.block != handle) break;
        append(e, handle);
        placed[it->second] = 1;
        if (at == block.last) break;
        at = e.next;
      }
    }
    for (std::size_t i = 0; i < m_entities.size(); ++i) {
      if (!placed[i] && m_blocks.count(m_entities[i].block)) append(m_entities[i], m_entities[i].block);
    }
  }

  void append(EntityEntryRef e, std::uint64_t block) {
    OdDbBlockTableRecordPtr r = m_blocks[block].record;
    if (!r) return;
    r->appendOdDbEntity(e.entity.get());
  }

  void linkAttributes() {
    std::unordered_map<std::uint64_t, std::size_t> byHandle;
    for (std::size_t i = 0; i < m_entities.size(); ++i) byHandle[m_entities[i].handle] = i;
    for (auto& run : m_attributeRuns) {
      for (std::uint64_t owned : run.owned) {
        auto it = byHandle.find(owned);
        if (it == byHandle.end()) continue;
        if (OdDbAttribute* a = OdDbAttribute::cast(m_entities[it->second].entity).get()) {
          if (a->ownerId().isNull()) guard([&] { run.insert->appendAttribute(a); });
        }
      }
      std::uint64_t at = run.first;
      std::size_t count = 0;
      while (at && count++ <= m_entities.size()) {
        auto it = byHandle.find(at);
        if (it == byHandle.end()) break;
        EntityEntry& e = m_entities[it->second];
        if (OdDbAttribute* a = OdDbAttribute::cast(e.entity).get()) {
          if (a->ownerId().isNull()) guard([&] { run.insert->appendAttribute(a); });
        }
        if (at == run.last) break;
        at = e.next;
      }
    }
  }

  //! Vertices go to their polyline in the order of their entity chain from the first to the last (from
  //! AC1018 in the order of the polyline's list of them).
  void linkVertices() {
    std::unordered_map<std::uint64_t, std::size_t> byHandle;
    for (std::size_t i = 0; i < m_entities.size(); ++i) byHandle[m_entities[i].handle] = i;
    for (auto& run : m_vertexRuns) {
      for (std::uint64_t owned : run.owned) {
        auto it = byHandle.find(owned);
        if (it == byHandle.end()) continue;
        const EntityEntry& e = m_entities[it->second];
        if (e.entity->ownerId().isNull()) guard([&] { appendVertex(run.owner.get(), e.entity.get()); });
      }
      std::uint64_t at = run.first;
      std::size_t count = 0;
      while (at && count++ <= m_entities.size()) {
        auto it = byHandle.find(at);
        if (it == byHandle.end()) break;
        const EntityEntry& e = m_entities[it->second];
        if (e.entity->ownerId().isNull()) guard([&] { appendVertex(run.owner.get(), e.entity.get()); });
        if (at == run.last) break;
        at = e.next;
      }
    }
  }

  static void appendVertex(OdDbEntity* owner, OdDbEntity* vertex) {
    if (OdDb2dPolyline* p = OdDb2dPolyline::cast(owner).get()) {
      if (OdDb2dVertex* v = OdDb2dVertex::cast(vertex).get()) p->appendVertex(v);
    } else if (OdDb3dPolyline* p3 = OdDb3dPolyline::cast(owner).get()) {
      OdDb3dPolylineVertex* v = OdDb3dPolylineVertex::cast(vertex).get();
      if (v && !OdDbPolyFaceMeshVertex::cast(vertex) && !OdDbPolygonMeshVertex::cast(vertex)) p3->appendVertex(v);
    } else if (OdDbPolyFaceMesh* f = OdDbPolyFaceMesh::cast(owner).get()) {
      if (OdDbPolyFaceMeshVertex* v = OdDbPolyFaceMeshVertex::cast(vertex).get())
        f->appendVertex(v);
      else if (OdDbFaceRecord* r = OdDbFaceRecord::cast(vertex).get())
        f->appendFaceRecord(r);
    } else if (OdDbPolygonMesh* m = OdDbPolygonMesh::cast(owner).get()) {
      if (OdDbPolygonMeshVertex* v = OdDbPolygonMeshVertex::cast(vertex).get()) m->appendVertex(v);
    }
  }

  //! Viewports of the current paper space are numbered in their block's order from 1 (the files keep no
  //! number; the DXF form writes these); the named UCS comes once its record is read.
  void linkViewports() {
    OdInt16 number = 0;
    for (auto& [v, block] : m_viewports) {
      if (block == m_paperSpace) v->setNumber(++number);
    }
    for (auto& [v, ucs] : m_viewportUcs) {
      OdDbViewport* viewport = v.get();
      const OdDbObjectId id = idOf(ucs);
      guard([&] { viewport->setUcs(id); });
    }
    for (auto& [settings, view] : m_plotViews) {
      OdDbViewTableRecordPtr record = OdDbViewTableRecord::cast(idOf(view).openObject());
      if (!record) continue;
      OdDbPlotSettings::Data data = settings->data();
      data.viewName = record->getName();
      OdDbPlotSettings* target = settings.get();
      guard([&] { target->setData(data); });
    }
  }

  void linkGroupsAndStyles() {
    for (auto& [g, members] : m_groups) {
      for (std::uint64_t m : members) {
        OdDbGroup* group = g.get();
        if (m) guard([&] { group->append(idOf(m)); });
      }
    }
    for (auto& [s, elements] : m_mlineStyles) {
      for (const MlineElement& e : elements) {
        OdDbObjectId linetype;
        if (e.linetypeHandle)
          linetype = idOf(e.linetypeHandle);
        else if (e.linetype == 32767)
          linetype = idOf(m_byLayer);
        else if (e.linetype == 32766)
          linetype = idOf(m_byBlock);
        else if (e.linetype >= 0 && static_cast<std::size_t>(e.linetype) < m_linetypeEntries.size())
          linetype = idOf(m_linetypeEntries[static_cast<std::size_t>(e.linetype)]);
        OdDbMlineStyle* style = s.get();
        guard([&] { style->addElement(e.offset, e.color, linetype, false); });
      }
    }
  }

  void linkDictionaries() {
    for (auto& [id, owner] : m_owners) {
      OdDbObjectPtr o = id.openObject(OdDb::kForWrite);
      if (o && owner && o->ownerId().isNull()) o->setOwnerId(idOf(owner));
    }
    for (auto& [dict, h] : m_dictDefaults) {
      if (h) dict->setDefaultId(idOf(h));
    }
    for (DictEntry& entry : m_dictEntries) {
      OdDbDictionaryPtr d = OdDbDictionary::cast(entry.dict.openObject(OdDb::kForWrite));
      OdDbObjectPtr target = idOf(entry.target).openObject(OdDb::kForWrite);
      if (!d || !target || entry.name.isEmpty() || d->has(entry.name) || target.get() == d.get()) continue;
      const OdDbObjectId owner = target->ownerId();
      d->setAt(entry.name, target.get());
      if (!owner.isNull() && owner != entry.dict) target->setOwnerId(owner);  // soft entries keep their owner
    }
  }

  //! An object that owns itself, or a chain of owners that comes back to its start, is refused by a strict
  //! read, however long the chain. Recovery cuts each loop at the named-objects dictionary when it is in
  //! the loop, else where the walk entered it: that object loses its owner and the entry that listed it
  //! there, so that neither owners nor dictionary entries go round any more.
  void checkOwnership() {
    std::vector<OdDbObjectId> starts;
    starts.reserve(m_owners.size());
    for (const auto& owned : m_owners) starts.push_back(owned.first);
    const OdDbObjectId root = m_namedObjects ? idOf(m_namedObjects) : OdDbObjectId();
    for (const kitdb::OwnerLoop& loop : kitdb::findOwnerLoops(starts)) {
      if (!m_recover) {
        const std::uint64_t at = kitdb::ownerLoopCut(loop, root).getHandle().value();
        fail(
            "objects", offsetOf(at),
            (loop.size() == 1 ? "object " + hex(at) + " owns itself"
                              : "ownership cycle of " + std::to_string(loop.size()) + " objects at object " + hex(at)));
      }
      const kitdb::OwnerLoopCut cut = kitdb::cutOwnerLoop(loop, root);
      odTrace(u"DWG recovery: ownership cycle of %u objects broken at object %ls: owner %ls dropped%ls%ls%ls\n",
              static_cast<unsigned>(loop.size()), cut.object.getHandle().ascii().c_str(),
              cut.owner.getHandle().ascii().c_str(), cut.key.isEmpty() ? u"" : u" with its entry \"", cut.key.c_str(),
              cut.key.isEmpty() ? u"" : u"\"");
    }
  }

  //! Before AC1015 a viewport keeps its view in the "MVIEW" extended data: it moves into the viewport,
  //! and the group leaves the chain (writers make it afresh).
  void takeViewportView(OdDbObject* o, OdResBufPtr& chain) {
    OdDbViewport* v = OdDbViewport::cast(o).get();
    if (!v || !chain) return;
    kitdxf::MviewData view;
    view.flags = kitdxf::viewportFlags(*v);
    if (!kitdxf::takeMviewData(chain, *v, view)) return;
    kitdxf::applyViewportFlags(*v, view.flags);
    guard([&] { v->setSnapIncrement(view.snap); });
    guard([&] { v->setGridIncrement(view.grid); });
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(m_db->getLayerTableId().openObject());
    for (const OdString& name : view.frozenLayers) {
      const OdDbObjectId layer = layers && !name.isEmpty() ? layers->getAt(name) : OdDbObjectId();
      if (layer.isNull()) continue;
      OdDbObjectIdArray ids;
      ids.append(layer);
      guard([&] { v->freezeLayersInViewport(ids); });
    }
  }

  //! One object's extended data that does not read (runs past its bytes, an item kind the format lacks) or
  //! breaks the rules of extended data (unbalanced braces, more than 65,535 bytes for one application)
  //! fails a strict read naming the object and its place; recovery leaves only that object's extended data
  //! out and says so.
  void applyExtendedData() {
    for (auto& [id, eed] : m_eed) {
      OdDbObjectPtr o = id.openObject(OdDb::kForWrite, true);
      if (!o) continue;
      std::string refused;
      try {
        unsigned nonFinite = 0;
        OdResBufPtr chain = eedChain(eed, nonFinite);
        if (nonFinite) {
          if (!m_recover) throw OdError(eInvalidInput, u"a non-finite number");
          m_nonFinite += nonFinite;
          odTrace(u"DWG recovery: %u non-finite numbers in the extended data of object %llX read as 0\n", nonFinite,
                  static_cast<unsigned long long>(id.getHandle().value()));
        }
        if (m_version < 1015) takeViewportView(o.get(), chain);
        if (chain) o->setXDataUnchecked(chain.get());
      } catch (const BitOverrun&) {
        refused = "an item runs past the data";
      } catch (const OdError& e) {
        refused = std::string(e.description().toUtf8().view());
      }
      if (!refused.empty()) refuseExtendedData(id.getHandle().value(), refused);
    }
  }

  void refuseExtendedData(std::uint64_t handle, const std::string& why) {
    if (!m_recover) fail("objects", offsetOf(handle), "extended data of object " + hex(handle) + ": " + why);
    ++m_droppedXData;
    odTrace(u"DWG recovery: extended data of object %llX left out (%ls)\n", static_cast<unsigned long long>(handle),
            OdString::fromUtf8(why).c_str());
  }

  //! Where the object map puts an object (0 when it names none).
  std::size_t offsetOf(std::uint64_t handle) const {
    const auto entry = std::find_if(m_map.begin(), m_map.end(), [handle](const auto& e) { return e.first == handle; });
    return entry != m_map.end() ? entry->second : 0;
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  bool m_recover;
  unsigned m_version = 1015;               //!< 1012, 1014, 1015, 1018, 1021, 1024, 1027, 1032
  DwgSections m_sections;                  //!< AC1018 on
  const std::uint8_t* m_objData = m_data;  //!< the bytes the object map's offsets lead into
  std::size_t m_objSize = m_size;
  std::size_t m_handleStreamBits = 0;  //!< AC1024 on: the current object's handle stream size
  OdDbDatabasePtr m_db;
  OdCodePageId m_codePage = CP_ANSI_1252;
  std::u16string m_wide;  //!< the widening buffer of text()
  Locator m_locators[8];
  std::uint32_t m_previewSeeker = 0;
  std::vector<ClassDef> m_classes;
  std::vector<std::pair<std::uint64_t, std::size_t>> m_map;
  std::unordered_map<std::uint64_t, std::size_t> m_handleOf;
  std::uint64_t m_handseed = 0, m_namedObjects = 0, m_modelSpace = 0, m_paperSpace = 0;
  std::uint64_t m_byLayer = 0, m_byBlock = 0, m_continuous = 0;
  std::unordered_map<std::uint64_t, std::string> m_controls;
  std::vector<std::pair<std::string, Value>> m_headerIds;
  std::vector<std::pair<std::string, OdDbDate>> m_localDates;
  std::vector<std::pair<OdDbSymbolTablePtr, std::vector<std::uint64_t>>> m_tables;
  std::unordered_map<std::uint64_t, OdString> m_recordNames;
  std::unordered_map<std::uint64_t, OdDbSymbolTableRecordPtr> m_records;
  std::vector<std::pair<OdDbLayerTableRecordPtr, std::uint64_t>> m_layerLtypes;
  std::vector<std::pair<OdDbDimStyleTableRecordPtr, std::pair<std::string, Value>>> m_dimStyleIds;
  std::map<std::uint64_t, BlockEntry> m_blocks;
  std::vector<EntityEntry> m_entities;
  std::vector<std::pair<OdDbEntity*, std::uint64_t>> m_layers, m_ltypes;
  std::vector<AttributeRun> m_attributeRuns;
  std::vector<VertexRun> m_vertexRuns;
  std::vector<std::pair<OdDbViewportPtr, std::uint64_t>> m_viewports, m_viewportUcs;
  std::vector<std::pair<OdDbLayoutPtr, std::uint64_t>> m_layoutBlocks;     //!< layouts and the blocks they name
  std::vector<std::pair<OdDbPlotSettingsPtr, std::uint64_t>> m_plotViews;  //!< AC1018 on: the view to plot
  std::vector<std::pair<OdDbGroupPtr, std::vector<std::uint64_t>>> m_groups;
  std::vector<std::pair<OdDbMlineStylePtr, std::vector<MlineElement>>> m_mlineStyles;
  std::vector<std::uint64_t> m_linetypeEntries;
  std::vector<DictEntry> m_dictEntries;
  std::vector<std::pair<OdDbDictionaryWithDefaultPtr, std::uint64_t>> m_dictDefaults;
  std::vector<std::pair<OdDbObjectId, std::uint64_t>> m_owners;
  std::vector<std::pair<OdDbXrecordPtr, OdResBufPtr>> m_xrecords;
  std::vector<std::pair<OdDbObjectId, std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>>>> m_eed;
  unsigned m_tempNames = 0, m_refusedHeaderValues = 0, m_refusedValues = 0, m_skippedObjects = 0, m_droppedXData = 0,
           m_nonFinite = 0;
};

}  // namespace

OdDbDatabasePtr odDwgReadDatabase(OdDbHostAppServices* services, std::string_view data, bool recover) {
  try {
    // Built inside: its own allocations may fail too, and a failed read frees it before the error is made.
    Reader reader(services, data, recover);
    return reader.run();
  } catch (const DwgFault& f) {
    throw OdError(eDwgObjectImproperlyRead, OdString::fromUtf8("Invalid DWG data: " + f.section + " at offset " +
                                                               std::to_string(f.offset) + ": " + f.what));
  } catch (const BitOverrun& o) {
    throw OdError(eDwgObjectImproperlyRead, OdString::fromUtf8("Invalid DWG data: a value runs past its data (bit " +
                                                               std::to_string(o.bit) + ")"));
  } catch (const OdError& error) {
    if (error.code() == eDwgObjectImproperlyRead || error.code() == eNotImplementedYet ||
        error.code() == eFileAccessErr || error.code() == eUserBreak || error.code() == eDecryptionError)
      throw;
    // A refusal of the database model (a value or reference the reader did not catch): the file is what
    // is wrong.
    throw OdError(eDwgObjectImproperlyRead, OdString(u"Invalid DWG data: ") + error.description());
  } catch (const std::bad_alloc&) {
    throw OdError(eFileAccessErr, OdString().format(u"Not enough memory to read the drawing (%llu bytes of DWG data)",
                                                    static_cast<unsigned long long>(data.size())));
  } catch (const std::length_error&) {
    throw OdError(eFileAccessErr, u"Not enough memory to read the drawing");
  }
}
