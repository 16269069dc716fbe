// The DXF reader (ASCII and binary, AC1009 to AC1032): sections, header variables, tables, blocks,
// entities and objects into a kit database. Handles are kept; references to objects that come later in
// the file take the object's stub at once and are filled when the object arrives. Classes the kit does not
// model keep their groups as raw data.
#include "kit/dxf/DxfIO_p.h"

#include "kit/OdDbAuditInfo.h"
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
#include "kit/OdDbOle2Frame.h"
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
#include "kit/OdHatchPattern.h"
#include "kit/db/OdDbDatabaseImpl_p.h"
#include "kit/db/OdDbOwnerLoops_p.h"
#include "kit/db/OdDbVarRules_p.h"
#include "kit/dxf/DxfBasicEntities_p.h"
#include "kit/dxf/DxfInsert_p.h"
#include "kit/dxf/DxfRaw_p.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <new>
#include <numbers>
#include <stdexcept>
#include <unordered_map>
#include <vector>

using namespace kitdxf;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

OdDb::DwgVersion versionOfTag(std::string_view tag) {
  struct Row {
    const char* tag;
    OdDb::DwgVersion version;
  };
  static constexpr Row kRows[] = {
      {"AC1006", OdDb::vAC1009}, {"AC1009", OdDb::vAC1009}, {"AC1012", OdDb::vAC1012}, {"AC1014", OdDb::vAC1014},
      {"AC1015", OdDb::vAC1015}, {"AC1018", OdDb::vAC1018}, {"AC1021", OdDb::vAC1021}, {"AC1024", OdDb::vAC1024},
      {"AC1027", OdDb::vAC1027}, {"AC1032", OdDb::vAC1032},
  };
  for (const Row& row : kRows) {
    if (tag == row.tag) return row.version;
  }
  if (tag.size() == 6 && tag.substr(0, 2) == "AC" && tag < "AC1009") return OdDb::vAC1009;
  return OdDb::vAC1032;
}

//! What the reader collects for one object before it knows its class's fields.
struct Common {
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;
  std::vector<std::uint64_t> reactors;
  std::uint64_t xdict = 0;
  OdResBufPtr xdata;
  OdResBufPtr xdataLast;
  std::size_t xdataWhere = 0;  //!< line or offset of the first 1001 group
  // entity data
  std::string layer;
  std::string linetype;
  bool hasColor = false;
  int colorIndex = 256;
  bool hasTrueColor = false;
  std::uint32_t trueColor = 0;
  std::string colorName;
  int lineWeight = -1;
  double ltscale = 1.0;
  int visibility = 0;
  bool hasTransparency = false;
  std::uint32_t transparency = 0;
  bool paperSpace = false;
};

//! A layout as read, with the handle its block link named (0: none) and where it stands.
struct LayoutRead {
  OdDbLayoutPtr layout;
  std::uint64_t block;
  std::size_t where;
};

//! The extended data of an object, given to it once every application is known.
struct XDataEntry {
  OdDbObjectId id;
  OdResBufPtr chain;
  std::size_t where;  //!< line or offset of its first 1001 group
};

class Reader {
 public:
  Reader(OdDbHostAppServices* services, const DxfSource& source, bool recover)
      : m_tok(source), m_source(source), m_recover(recover) {
    m_db = OdDbDatabase::create(services, false);
  }
  //! Reads the groups of one object (`data`: binary DXF of that object alone, text as UTF-8) into
  //! `into`, a resident object of the same class: its own reading code sets its fields, references are
  //! looked up in its database and names are not checked.
  Reader(OdDbObject* into, std::string_view data) : m_tok(data), m_source(data), m_recover(false), m_into(into) {
    m_db = into->database();
    m_utf8 = true;
    m_sawVersion = true;
    m_version = m_db->version() < OdDb::vAC1015 ? OdDb::vAC1015 : m_db->version();
  }

  void runInto() {
    rememberBlocks();
    const Group g = m_tok.need();
    if (g.code != 0) bad(g, "Group 0 expected");
    const std::string type(g.text);
    if (OdDbEntity::cast(m_into)) {
      readEntity(type, OdDbObjectId());
    } else if (OdDbSymbolTableRecord::cast(m_into)) {
      OdDbSymbolTablePtr table = OdDbSymbolTable::cast(m_into->ownerId().openObject(OdDb::kForWrite));
      if (!table) throw OdError(eInvalidInput, u"The record is in no table");
      readRecord(type, table.get());
    } else {
      readNamedObject(type);
    }
    if (!m_intoRead) throw OdError(eNotThatKindOfClass, u"The group chain names another kind of object");
    finishNames();
    finishObjects();
    finishXData();
  }

  OdDbDatabasePtr run() {
    Group g;
    bool sawEof = false;
    while (nextGroup(g)) {
      if (g.code != 0 || (g.text != "EOF" && g.text != "SECTION")) {
        if (m_recover) continue;  // stray groups between sections
        fail(g, m_tok.binary(), g.code != 0 ? "Group 0 expected" : "SECTION expected");
      }
      if (g.text == "EOF") {
        sawEof = true;
        break;
      }
      readSection();
    }
    if (!sawEof && !m_recover && !m_sawSection) {
      Group none;
      fail(none, m_tok.binary(), "No section in file");
    }
    finish();
    if (m_recover) repair();
    return m_db;
  }

  //! The next group between sections; recovery passes over damage that breaks the groups themselves.
  bool nextGroup(Group& g) {
    for (;;) {
      try {
        return m_tok.next(g);
      } catch (const OdError& e) {
        if (!m_recover || e.code() != eBadDxfSequence) throw;
        if (!m_tok.skipToObject()) return false;
      }
    }
  }

  //! A section from its name on. Recovery reads on past damage the objects' own recovery cannot pass (a
  //! broken header, table head or group between objects, the end of the data): the section's reader takes
  //! up again at the next object the damage left readable, so everything before the damage stays, and what
  //! was lost is reported.
  void readSection() {
    Group name;
    if (m_recover) {
      if (!nextGroup(name)) return;  // the data ends after "SECTION"
    } else {
      name = m_tok.need();
    }
    if (name.code != 2) {
      if (!m_recover) fail(name, m_tok.binary(), "Section name expected");
      m_tok.pushBack();
      return;
    }
    const std::string section(name.text);
    std::function<void()> read;
    if (section == "HEADER") {
      read = [this] {
        readHeader();
        if (m_sawVersion && m_version < OdDb::vAC1012) reserveFileHandles();
      };
    } else if (section == "CLASSES")
      read = [this] { readClasses(); };
    else if (section == "TABLES")
      read = [this] { readTables(); };
    else if (section == "BLOCKS")
      read = [this] { readBlocks(); };
    else if (section == "ENTITIES")
      read = [this] { readEntities(); };
    else if (section == "OBJECTS")
      read = [this] { readObjects(); };
    else if (section == "THUMBNAILIMAGE")
      read = [this] { readThumbnail(); };
    else if (section == "ACDSDATA")
      read = [this] { readAcdsData(); };
    else if (m_recover)
      read = [this] { skipSection(); };
    else
      fail(name, m_tok.binary(), "Unknown section");
    if (!m_recover) {
      read();
      return;
    }
    for (;;) {
      try {
        read();
        return;
      } catch (const OdError& e) {
        if (e.code() != eBadDxfSequence) throw;
        ++m_damagedSections;
        const bool more = m_tok.skipToObject();
        odTrace(u"DXF recovery: %ls section damaged (%ls); %ls\n", OdString::fromUtf8(section).c_str(),
                e.description().c_str(), more ? u"read on at the next object" : u"the rest of the data is lost");
        if (!more) return;
      }
    }
  }

  //! After a recovery read: references the damage left dangling are repaired (the audit with fixes), and
  //! what was left out or mended is reported through the trace handler.
  void repair() {
    struct Report : OdDbAuditInfo {
      void printError(const OdString& name, const OdString& value, const OdString& validation,
                      const OdString& fix) override {
        if (++shown <= 20) {
          odTrace(u"DXF recovery: %ls: %ls (expected %ls) -> %ls\n", name.c_str(), value.c_str(), validation.c_str(),
                  fix.c_str());
        }
      }
      void printInfo(const OdString& info) override { odTrace(u"DXF recovery: %ls\n", info.c_str()); }
      int shown = 0;
    } report;
    report.setFixErrors(true);
    m_db->auditDatabase(&report);
    if (m_skippedObjects) odTrace(u"DXF recovery: %u damaged objects left out\n", m_skippedObjects);
    if (m_damagedSections) odTrace(u"DXF recovery: %u damaged places between objects passed over\n", m_damagedSections);
    if (m_nonFinite) odTrace(u"DXF recovery: %u non-finite numbers read as 0\n", m_nonFinite);
    if (m_droppedXData) odTrace(u"DXF recovery: the extended data of %u objects left out\n", m_droppedXData);
  }

 private:
  // ---- common helpers ----
  //! The object a class's reading fills: a new one, or the object a group chain is read into (which
  //! must be of exactly that class).
  template <class T>
  OdSmartPtr<T> make() {
    if (!m_into) return T::createObject();
    if (m_into->isA() != T::desc()) throw OdError(eNotThatKindOfClass, u"The group chain names another kind of object");
    return OdSmartPtr<T>(static_cast<T*>(m_into));
  }
  //! The block records by name, for the references of a chain read into an object.
  void rememberBlocks() {
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(m_db->getBlockTableId().openObject());
    if (!blocks) return;
    for (const OdDbObjectId& id : blocks->recordIds()) {
      OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
      if (b) m_blocksByName[upper(b->getName())] = id;
    }
  }

  [[noreturn]] void bad(const Group& g, const char* what) { fail(g, m_tok.binary(), what); }

  //! Text of the file's bytes: its encoding, escapes and (in ASCII files) caret notation decoded.
  OdString decode(std::string_view bytes) const { return decodeDxfText(bytes, m_utf8, m_codePage, !m_tok.binary()); }
  OdString str(const Group& g) const { return decode(g.text); }

  //! A real value. NaN, infinities and numbers beyond the range of a double ("nan", "inf", "1e309", their
  //! binary forms) are refused by a strict read; recovery reads them as 0 and reports each.
  double parseDouble(const Group& g) {
    const double v = parseReal(g);
    if (std::isfinite(v)) return v;
    if (!m_recover) bad(g, "Non-finite number");
    ++m_nonFinite;
    odTrace(u"DXF recovery: non-finite number at %ls %u (group code %d) read as 0\n",
            m_tok.binary() ? u"offset" : u"line", static_cast<unsigned>(g.where), g.code);
    return 0.0;
  }

  //! Keeps one group of an object the kit holds as raw groups. Its value must be of its code's kind (a
  //! number, a hexadecimal chunk), as a writer has to give it in that kind: a strict read refuses one that
  //! is not, recovery leaves the object out (a drawing saved after recovery would need recovery again).
  //! A non-finite number is kept as 0 in recovery, as everywhere.
  void keepRaw(std::string& raw, const Group& g) {
    switch (groupKind(g.code)) {
      case GroupKind::Double:
        if (!std::isfinite(parseReal(g))) {
          parseDouble(g);  // refused, or reported and read as 0
          Group zero = g;
          zero.binary = false;
          zero.text = "0";
          appendRaw(raw, zero);
          return;
        }
        break;
      case GroupKind::Int16:
      case GroupKind::Int32:
      case GroupKind::Int64:
      case GroupKind::Bool:
        parseInt(g);
        break;
      case GroupKind::Binary:
        if (!g.binary && !isHexChunk(g.text)) bad(g, "Bad binary chunk");
        break;
      default:
        break;
    }
    appendRaw(raw, g);
  }
  static bool isHexChunk(std::string_view text) {
    if (text.size() % 2) return false;
    for (const char c : text) {
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
  }

  OdDbObjectId idOf(std::uint64_t handle) {
    // A chain read into an object names objects of its database only: no stubs for unknown handles.
    return handle ? m_db->getOdDbObjectId(OdDbHandle(handle), m_into == nullptr) : OdDbObjectId();
  }
  OdDbObjectId idOf(const Group& g) { return idOf(handleOf(g)); }

  //! The point whose x group is `first`, a group of the current object: y and z are the groups with
  //! code + 10 and code + 20 that follow it (next in order in well-formed files, later in some old ones).
  OdGePoint3d point(const Group& first) {
    OdGePoint3d p(parseDouble(first), 0.0, 0.0);
    p.y = coordinate(first.code + 10, true);
    p.z = coordinate(first.code + 20, false);
    return p;
  }
  double coordinate(int code, bool required) {
    if (m_at < m_obj.size() && m_obj[m_at].code == code) {
      return parseDouble(m_obj[m_at++]);
    }
    for (std::size_t i = m_at; i < m_obj.size(); ++i) {
      if (m_obj[i].code == code && !m_used[i]) {
        m_used[i] = true;
        return parseDouble(m_obj[i]);
      }
      if (m_obj[i].code == code - 10 || m_obj[i].code == code - 20) break;  // the next point starts
    }
    if (required && !m_recover) {
      Group g = m_at < m_obj.size() ? m_obj[m_at] : m_obj.back();
      bad(g, "Point coordinate expected");
    }
    return 0.0;
  }
  //! The groups of the current object, up to (not including) the next group 0.
  void loadObject() {
    m_obj.clear();
    Group g;
    while (m_tok.next(g)) {
      if (g.code == 0) {
        m_tok.pushBack();
        break;
      }
      m_obj.push_back(g);
    }
    m_used.assign(m_obj.size(), false);
    m_at = 0;
  }
  bool objNext(Group& g) {
    while (m_at < m_obj.size()) {
      if (m_used[m_at]) {
        ++m_at;
        continue;
      }
      g = m_obj[m_at++];
      return true;
    }
    return false;
  }
  OdGeVector3d vector(const Group& first) {
    const OdGePoint3d p = point(first);
    return OdGeVector3d(p.x, p.y, p.z);
  }

  //! The ACDSDATA section: each record that names an entity's handle (AcDbDs::ID, 320) and carries
  //! ASM_Data (310 chunks) gives that ACIS entity its bytes; schemas and other records are skipped.
  void readAcdsData() {
    bool inRecord = false;
    std::string field;
    std::uint64_t handle = 0;
    std::string bytes;
    bool hasData = false;
    auto flush = [&] {
      if (inRecord && hasData && handle) {
        auto it = m_acisByHandle.find(handle);
        if (it != m_acisByHandle.end()) it->second->setAcisData(toBinaryData(bytes));
      }
      inRecord = hasData = false;
      handle = 0;
      bytes.clear();
      field.clear();
    };
    Group g;
    while (m_tok.next(g)) {
      if (g.code == 0) {
        flush();
        if (g.text == "ENDSEC") return;
        inRecord = g.text == "ACDSRECORD";
        continue;
      }
      if (!inRecord) continue;
      if (g.code == 2) {
        field.assign(g.text);
        if (field == "ASM_Data") hasData = true;
      } else if (g.code == 320 && field == "AcDbDs::ID") {
        handle = handleOf(g);
      } else if (g.code == 310 && field == "ASM_Data") {
        appendBinary(g, bytes);
      }
    }
    Group end;
    end.where = m_tok.position();
    bad(end, "Missing ENDSEC");
  }

  void skipSection() {
    Group g;
    while (m_tok.next(g)) {
      if (g.code == 0 && g.text == "ENDSEC") return;
    }
    Group end;
    end.where = m_tok.position();
    bad(end, "Missing ENDSEC");
  }

  //! Reads the common groups of an object (handle, owner, reactors, extension dictionary, entity
  //! properties, extended data) and hands every other group to `field`; raw (when given) collects the
  //! groups not taken. Stops before the next group 0.
  template <class Field>
  void readObject(Common& c, bool entity, Field&& field, std::string* raw = nullptr, int handleCode = 5) {
    loadObject();
    std::string_view subclass;  // a view into the file's bytes
    Group g;
    bool ownerSeen = false;
    while (objNext(g)) {
      if (g.code == handleCode && subclass.empty()) {
        c.handle = handleOf(g);
        continue;
      }
      if (g.code == 102 && !g.text.empty() && g.text.front() == '{') {
        readAppGroup(c, g, raw);
        continue;
      }
      if (g.code == 330 && !ownerSeen && (subclass.empty() || subclass == "AcDbEntity")) {
        c.owner = handleOf(g);
        ownerSeen = true;
        continue;
      }
      if (g.code == 1001) {
        readXData(c, g);
        return;
      }
      if (g.code == 100) {
        subclass = g.text;
        if (raw && subclass != "AcDbEntity") keepRaw(*raw, g);
        continue;
      }
      if (entity && (subclass.empty() || subclass == "AcDbEntity") && entityField(c, g)) {
        continue;
      }
      if (!field(g, subclass) && raw) {
        keepRaw(*raw, g);
      }
    }
  }

  //! A handle group; text that is not hexadecimal (some writers put names there) reads as no handle.
  std::uint64_t handleOf(const Group& g) {
    try {
      return parseHandle(g);
    } catch (const OdError&) {
      ++m_refusedValues;
      return 0;
    }
  }

  bool entityField(Common& c, const Group& g) {
    switch (g.code) {
      case 8:
        c.layer.assign(g.text);
        return true;
      case 6:
        c.linetype.assign(g.text);
        return true;
      case 62:
        c.hasColor = true;
        c.colorIndex = static_cast<int>(parseInt(g));
        return true;
      case 420:
        c.hasTrueColor = true;
        c.trueColor = static_cast<std::uint32_t>(parseInt(g));
        return true;
      case 430:
        c.colorName.assign(g.text);
        return true;
      case 370:
        c.lineWeight = static_cast<int>(parseInt(g));
        return true;
      case 48:
        c.ltscale = parseDouble(g);
        return true;
      case 60:
        c.visibility = static_cast<int>(parseInt(g));
        return true;
      case 67:
        c.paperSpace = parseInt(g) != 0;
        return true;
      case 440:
        c.hasTransparency = true;
        c.transparency = static_cast<std::uint32_t>(parseInt(g));
        return true;
      case 347:
      case 348:
      case 390:
      case 284:
        return true;  // material, visual style, plot style, shadows
      default:
        return false;
    }
  }

  void readAppGroup(Common& c, const Group& open, std::string* raw) {
    const std::string_view name = open.text;
    const bool reactors = name == "{ACAD_REACTORS";
    const bool xdict = name == "{ACAD_XDICTIONARY";
    if (!reactors && !xdict && raw) keepRaw(*raw, open);
    Group g;
    while (objNext(g)) {
      if (g.code == 102) {
        if (!reactors && !xdict && raw) keepRaw(*raw, g);
        return;
      }
      if (reactors && g.code == 330)
        c.reactors.push_back(handleOf(g));
      else if (xdict && g.code == 360)
        c.xdict = handleOf(g);
      else if (!reactors && !xdict && raw)
        keepRaw(*raw, g);
    }
    if (!m_recover) bad(open, "Unclosed application group");
  }

  void readXData(Common& c, Group g) {
    if (!c.xdata) c.xdataWhere = g.where;
    // Extended data runs to the next group 0.
    for (;;) {
      OdResBufPtr rb = OdResBuf::newRb(g.code);
      switch (groupKind(g.code)) {
        case GroupKind::Double:
          if (g.code >= 1010 && g.code <= 1013) {
            rb->setPoint3d(point(g));
          } else {
            rb->setDouble(parseDouble(g));
          }
          break;
        case GroupKind::Int16:
          rb->setInt16(static_cast<OdInt16>(parseInt(g)));
          break;
        case GroupKind::Int32:
          rb->setInt32(static_cast<OdInt32>(parseInt(g)));
          break;
        case GroupKind::Binary: {
          std::string bytes;
          appendBinary(g, bytes);
          OdBinaryData data;
          data.resize(static_cast<unsigned>(bytes.size()));
          if (!bytes.empty()) std::memcpy(data.asArrayPtr(), bytes.data(), bytes.size());
          rb->setBinaryChunk(data);
          break;
        }
        default:
          if (g.code == 1005) {
            rb->setHandle(OdDbHandle(handleOf(g)));
          } else {
            rb->setString(str(g));
          }
          break;
      }
      if (c.xdataLast) {
        c.xdataLast->setNext(rb.get());
      } else {
        c.xdata = rb;
      }
      c.xdataLast = rb;
      if (!objNext(g)) return;
      if (g.code < 1000) {
        if (m_recover) continue;  // the object's extended data is left out at the end (applyXData)
        char handle[24];
        std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(c.handle));
        bad(g, (std::string("Group in the extended data of object ") + handle).c_str());
      }
    }
  }

  //! Adds the object with its handle (a fresh one when the file has none or a duplicate).
  OdDbObjectId add(OdDbObject* object, Common& c) {
    OdDbObjectId id;
    if (m_into) {
      // The object a chain is read into is resident already; no other object may come of the chain.
      if (object != m_into || m_intoRead) {
        throw OdError(eNotImplementedYet, u"This kind of object is not changed through its group chain");
      }
      m_intoRead = true;
      id = object->objectId();
    } else if (c.handle) {
      try {
        id = m_db->addOdDbObject(object, OdDbObjectId(), OdDbHandle(c.handle));
      } catch (const OdError& e) {
        if (e.code() != eHandleInUse) throw;  // a repeated handle: the object takes a fresh one below
      }
    }
    if (id.isNull()) {
      m_renumbered = true;
      id = m_db->addOdDbObject(object);
    }
    for (std::uint64_t r : c.reactors) {
      if (r) object->addPersistentReactor(idOf(r));
    }
    if (c.xdict) object->setExtensionDictionary(idOf(c.xdict));
    if (c.xdata) m_xdata.push_back({id, c.xdata, c.xdataWhere});
    return id;
  }

  //! The record of `table` named by the file bytes `name`; null when there is none (yet).
  OdDbObjectId cachedRecord(std::unordered_map<std::string, OdDbObjectId>& cache, OdDbObjectId table,
                            std::string_view name) {
    auto it = cache.find(std::string(name));
    if (it != cache.end()) return it->second;
    const OdDbObjectId id = recordId(table, decode(name));
    if (!id.isNull()) cache.emplace(std::string(name), id);
    return id;
  }

  void applyEntity(OdDbEntity* e, const Common& c) {
    // Without a layer group the entity is on layer "0". Names of records read already are set at once
    // (through a cache of the file's bytes); others wait for the end of the file.
    const OdDbObjectId layer = cachedRecord(m_layerCache, m_db->getLayerTableId(),
                                            c.layer.empty() ? std::string_view("0") : std::string_view(c.layer));
    if (!layer.isNull())
      e->setLayer(layer, false, true);
    else
      m_layerRefs.push_back({e, c.layer.empty() ? OdString(u"0") : decode(c.layer)});
    if (!c.linetype.empty()) {
      const OdDbObjectId linetype = cachedRecord(m_linetypeCache, m_db->getLinetypeTableId(), c.linetype);
      if (!linetype.isNull())
        e->setLinetype(linetype, false);
      else
        m_ltypeRefs.push_back({e, decode(c.linetype)});
    }
    OdCmColor color;
    if (c.hasTrueColor) {
      color.setRGB((c.trueColor >> 16) & 0xFF, (c.trueColor >> 8) & 0xFF, c.trueColor & 0xFF);
    } else if (c.hasColor) {
      const int index = std::abs(c.colorIndex);
      if (index <= 257) color.setColorIndex(static_cast<OdUInt16>(index));
    }
    if (!c.colorName.empty()) {
      const std::string& n = c.colorName;
      const auto dollar = n.find('$');
      if (dollar != std::string::npos) {
        color.setNames(decode(n.substr(dollar + 1)), decode(n.substr(0, dollar)));
      } else {
        color.setNames(decode(n));
      }
    }
    e->setColor(color, false);
    if (c.colorIndex < 0 && !c.hasTrueColor) {
      // A negative index marks a layer that is off; on entities it is a damaged value.
    }
    if (c.lineWeight >= -3 && c.lineWeight <= 211) e->setLineWeight(static_cast<OdDb::LineWeight>(c.lineWeight), false);
    if (c.ltscale > 0.0 && std::isfinite(c.ltscale)) e->setLinetypeScale(c.ltscale, false);
    e->setVisibility(c.visibility ? OdDb::kInvisible : OdDb::kVisible, false);
    if (c.hasTransparency) {
      const std::uint32_t method = c.transparency >> 24;
      if (method == 1)
        e->setTransparency(OdCmTransparency(OdCmTransparency::kByBlock), false);
      else if (method == 2)
        e->setTransparency(OdCmTransparency(static_cast<OdUInt8>(c.transparency & 0xFF)), false);
    }
  }

  // ---- HEADER ----
  void readHeader() {
    m_sawSection = true;
    Group g;
    std::vector<Group> values;
    std::string name;
    auto flush = [&] {
      if (!name.empty()) headerVariable(name, values);
      values.clear();
    };
    while (true) {
      g = m_tok.need();
      if (g.code == 0) {
        if (g.text != "ENDSEC" && !sectionEnded(g)) bad(g, "Missing ENDSEC");
        flush();
        return;
      }
      if (g.code == 9) {
        flush();
        name.assign(g.text);
        continue;
      }
      values.push_back(g);
    }
  }

  //! Room in the database for the objects the handle seed promises, so that its stores do not grow
  //! (and copy themselves) step by step. Handles of deleted objects leave gaps, and a damaged seed may
  //! promise anything: no more is reserved than the data can hold (an object takes some 64 bytes of
  //! even the shortest file).
  void reserveForHandles(std::uint64_t handseed) {
    constexpr std::size_t kShortestObject = 64;
    m_db->reserveObjects(
        static_cast<std::size_t>(std::min<std::uint64_t>(handseed, m_source.size() / kShortestObject)));
  }

  void headerVariable(const std::string& dollarName, const std::vector<Group>& values) {
    if (values.empty() || dollarName.size() < 2 || dollarName[0] != '$') return;
    const std::string name = dollarName.substr(1);
    const Group& v = values.front();
    if (name == "ACADVER") {
      m_version = versionOfTag(v.text);
      m_sawVersion = true;
      m_utf8 = m_version >= OdDb::vAC1021;
      m_db->setOriginalFileVersion(m_version);
      return;
    }
    if (name == "HANDSEED") {
      // Objects the reader makes itself (tables a file lacks) take handles from here on, above the
      // file's own.
      m_handseed = handleOf(v);
      if (m_handseed && OdDbHandle(m_handseed) > m_db->handseed()) m_db->setHandseed(OdDbHandle(m_handseed));
      reserveForHandles(m_handseed);
      return;
    }
    if (name == "HYPERLINKBASE") {
      // The drawing keeps its hyperlink base in the summary information.
      if (!v.text.empty()) {
        OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(m_db.get());
        info->setHyperlinkBase(str(v));
        oddbPutSummaryInfo(info.get());
      }
      return;
    }
    if (name == "DWGCODEPAGE") {
      const OdCodePageId cp = odCodePageFromName(OdString::fromUtf8(v.text));
      if (cp != CP_UNDEFINED) {
        m_codePage = cp;
        m_db->setDWGCODEPAGE(cp);
      }
      return;
    }
    if (name == "ACADMAINTVER") return;
    if (name == "TDCREATE" || name == "TDUCREATE" || name == "TDUPDATE" || name == "TDUUPDATE" || name == "TDINDWG" ||
        name == "TDUSRTIMER") {
      dateVariable(name, parseDouble(v));
      return;
    }
    if (readHeaderVariable(name, values)) return;
    // Variables the kit does not carry: kept by name and written back.
    OdResBufPtr chain;
    OdResBufPtr last;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const Group& g = values[i];
      OdResBufPtr rb = OdResBuf::newRb(g.code);
      switch (groupKind(g.code)) {
        case GroupKind::Double:
          rb->setDouble(parseDouble(g));
          break;
        case GroupKind::Int16:
          rb->setInt16(static_cast<OdInt16>(parseInt(g)));
          break;
        case GroupKind::Int32:
          rb->setInt32(static_cast<OdInt32>(parseInt(g)));
          break;
        case GroupKind::Int64:
          rb->setInt64(parseInt(g));
          break;
        case GroupKind::Bool:
          rb->setBool(parseInt(g) != 0);
          break;
        case GroupKind::Handle:
          rb->setHandle(OdDbHandle(handleOf(g)));
          break;
        default:
          rb->setString(str(g));
          break;
      }
      if (last)
        last->setNext(rb.get());
      else
        chain = rb;
      last = rb;
    }
    try {
      m_db->setUnlistedHeaderVariable(OdString::fromUtf8(name), chain.get());
    } catch (const OdError&) {
    }
  }

  void dateVariable(const std::string& name, double julian) {
    const OdDbDate date = OdDbDate::fromJulianFraction(julian);
    if (name == "TDUCREATE")
      m_db->setTDUCREATE(date);
    else if (name == "TDUUPDATE")
      m_db->setTDUUPDATE(date);
    else if (name == "TDINDWG")
      m_db->setTDINDWG(date);
    else if (name == "TDUSRTIMER")
      m_db->setTDUSRTIMER(date);
    else
      m_localDates.push_back({name, julian});
  }

  // Typed conversions of header values (first group, or the point groups).
  OdGePoint3d headerPoint(const std::vector<Group>& values) {
    OdGePoint3d p;
    for (const Group& g : values) {
      if (g.code >= 10 && g.code <= 19)
        p.x = parseDouble(g);
      else if (g.code >= 20 && g.code <= 29)
        p.y = parseDouble(g);
      else if (g.code >= 30 && g.code <= 39)
        p.z = parseDouble(g);
    }
    return p;
  }
  template <class T>
  T headerValue(const std::vector<Group>& values) {
    const Group& v = values.front();
    if constexpr (std::is_same_v<T, double>)
      return parseDouble(v);
    else if constexpr (std::is_same_v<T, bool>)
      return parseInt(v) != 0;
    else if constexpr (std::is_same_v<T, OdGePoint3d>)
      return headerPoint(values);
    else if constexpr (std::is_same_v<T, OdGePoint2d>) {
      const OdGePoint3d p = headerPoint(values);
      return OdGePoint2d(p.x, p.y);
    } else if constexpr (std::is_same_v<T, OdGeVector3d>) {
      const OdGePoint3d p = headerPoint(values);
      return OdGeVector3d(p.x, p.y, p.z);
    } else if constexpr (std::is_same_v<T, OdString>)
      return str(v);
    else if constexpr (std::is_same_v<T, OdCmColor>) {
      OdCmColor c;
      const int index = std::abs(static_cast<int>(parseInt(v)));
      if (index <= 257) c.setColorIndex(static_cast<OdUInt16>(index));
      return c;
    } else if constexpr (std::is_same_v<T, OdChar>)
      return static_cast<OdChar>(parseInt(v));
    else if constexpr (std::is_enum_v<T>)
      return static_cast<T>(parseInt(v));
    else
      return static_cast<T>(parseInt(v));
  }

  template <class T, class Set>
  void headerSet(const char* name, const std::vector<Group>& values, Set&& set) {
    if constexpr (std::is_same_v<T, OdDbObjectId>) {
      m_headerIds.push_back({name, str(values.front())});
    } else {
      set(headerValue<T>(values));
    }
  }

  //! Header variable of the kit's table: false when the name is not one.
  bool readHeaderVariable(const std::string& name, const std::vector<Group>& values) {
    using Setter = std::function<void(Reader&, const std::vector<Group>&)>;
    static const std::unordered_map<std::string, Setter> kSetters = [] {
      std::unordered_map<std::string, Setter> map;
#define KIT_DXF_HEADER_SET(NAME, T, code, version, check, english, metric)          \
  map.emplace(#NAME, [](Reader& r, const std::vector<Group>& v) {                   \
    r.headerSet<T>(#NAME, v, [&](const auto& value) { r.m_db->set##NAME(value); }); \
  });
#define KIT_DXF_HEADER_DIMSET(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  KIT_DXF_HEADER_SET(NAME, T, code, version, check, english, metric)
      KIT_HEADER_VARS(KIT_DXF_HEADER_SET)
      KIT_DIM_VARS(KIT_DXF_HEADER_DIMSET)
#undef KIT_DXF_HEADER_SET
#undef KIT_DXF_HEADER_DIMSET
      return map;
    }();
    auto it = kSetters.find(name);
    if (it == kSetters.end()) {
      // Names the header writes differently from the variable.
      if (name == "OBSCOLOR") return readHeaderVariable("OBSCUREDCOLOR", values);
      if (name == "OBSLTYPE") return readHeaderVariable("OBSCUREDLTYPE", values);
      return false;
    }
    try {
      it->second(*this, values);
    } catch (const OdError& e) {
      // A value the file breaks (a bad or non-finite number) fails a strict read as it does anywhere else.
      if (e.code() == eBadDxfSequence && !m_recover) throw;
      // A value the kit refuses keeps the default; the drawing still opens.
      ++m_refusedHeaderValues;
    }
    return true;
  }

  // ---- CLASSES ----
  void readClasses() {
    m_sawSection = true;
    Group g;
    while (true) {
      g = m_tok.need();
      if (g.code == 0 && g.text == "ENDSEC") return;
      if (g.code == 0 && sectionEnded(g)) return;
      if (g.code == 0 && g.text == "CLASS") {
        ClassDef def;
        while (m_tok.next(g)) {
          if (g.code == 0) {
            m_tok.pushBack();
            break;
          }
          if (g.code == 1)
            def.dxfName = str(g);
          else if (g.code == 2)
            def.className = str(g);
          else if (g.code == 3)
            def.application = str(g);
          else if (g.code == 90)
            def.flags = static_cast<OdUInt32>(parseInt(g));
          else if (g.code == 281)
            def.isEntity = parseInt(g) != 0;
        }
        m_classes.push_back(def);
        continue;
      }
      bad(g, "CLASS expected");
    }
  }

  // ---- TABLES ----
  void readTables() {
    m_sawSection = true;
    Group g;
    while (nextObject(g)) {
      if (g.text == "ENDSEC") break;
      if (g.text == "TABLE") {
        readTable();
        continue;
      }
      if (!m_recover) bad(g, "TABLE expected");
      if (sectionEnded(g)) break;
      if (isTableName(g.text)) {
        // Records without their table's head ("0 TABLE", the name, handle and count): recovery reads them
        // into the table of their kind.
        odTrace(u"DXF recovery: %ls table without its TABLE head near %ls %u read\n",
                OdString::fromUtf8(g.text).c_str(), m_tok.binary() ? u"offset" : u"line",
                static_cast<unsigned>(g.where));
        m_tok.pushBack();
        Common none;
        const std::string tableName(g.text);
        readTableRecords(tableName, tableFor(tableName, none));
        continue;
      }
      recovering(g, [&] { bad(g, "TABLE expected"); });  // a stray object: reported and passed over
    }
    ensureStandardObjects();
  }

  static bool isTableName(std::string_view name) {
    for (const char* table : {"BLOCK_RECORD", "LAYER", "LTYPE", "STYLE", "DIMSTYLE", "APPID", "VPORT", "VIEW", "UCS"}) {
      if (name == table) return true;
    }
    return false;
  }

  template <class T>
  OdSmartPtr<T> tableOf(OdDbDatabase::StandardObject which, Common& c) {
    OdDbObjectId id = m_db->standardObjectId(which);
    if (!id.isNull()) {
      return T::cast(id.safeOpenObject(OdDb::kForWrite));
    }
    OdSmartPtr<T> table = T::createObject();
    m_db->setStandardObjectId(which, add(table.get(), c));
    return table;
  }

  void readTable() {
    Group name = m_tok.need();
    if (name.code != 2) bad(name, "Table name expected");
    const std::string tableName(name.text);
    Common c;
    readObject(c, false, [](const Group&, std::string_view) { return true; });
    readTableRecords(tableName, tableFor(tableName, c));
  }

  //! The table a TABLE section of this name fills, made with the head's handle `c` when the database has
  //! none yet; null for R12 block records and unknown tables.
  OdDbSymbolTablePtr tableFor(const std::string& tableName, Common& c) {
    // R12 has no block record table: its blocks come from the BLOCKS section alone, and a table some
    // writers add anyway is passed over.
    if (tableName == "BLOCK_RECORD" && m_sawVersion && m_version < OdDb::vAC1012) return nullptr;
    if (tableName == "BLOCK_RECORD") return tableOf<OdDbBlockTable>(OdDbDatabase::kBlockTable, c);
    if (tableName == "LAYER") return tableOf<OdDbLayerTable>(OdDbDatabase::kLayerTable, c);
    if (tableName == "LTYPE") return tableOf<OdDbLinetypeTable>(OdDbDatabase::kLinetypeTable, c);
    if (tableName == "STYLE") return tableOf<OdDbTextStyleTable>(OdDbDatabase::kTextStyleTable, c);
    if (tableName == "DIMSTYLE") return tableOf<OdDbDimStyleTable>(OdDbDatabase::kDimStyleTable, c);
    if (tableName == "APPID") return tableOf<OdDbRegAppTable>(OdDbDatabase::kRegAppTable, c);
    if (tableName == "VPORT") return tableOf<OdDbViewportTable>(OdDbDatabase::kViewportTable, c);
    if (tableName == "VIEW") return tableOf<OdDbViewTable>(OdDbDatabase::kViewTable, c);
    if (tableName == "UCS") return tableOf<OdDbUCSTable>(OdDbDatabase::kUCSTable, c);
    return nullptr;
  }

  //! The records up to ENDTAB. Recovery reads each record on its own (a damaged one is left out) and ends
  //! the table where the next table, section or the end of the data begins.
  void readTableRecords(const std::string& tableName, OdDbSymbolTablePtr table) {
    Group g;
    while (nextObject(g)) {
      if (g.text == "ENDTAB") return;
      if (g.text == "ENDSEC" || g.text == "TABLE" || g.text == "SECTION" || g.text == "EOF") {
        if (m_recover) {
          m_tok.pushBack();
          return;
        }
        bad(g, "Missing ENDTAB");
      }
      if (table && g.text != tableName) {
        // A record of another kind inside this table.
        if (!m_recover) bad(g, "Record of another table");
        table = nullptr;
      }
      if (!table) {
        Common skip;
        readObject(skip, false, [](const Group&, std::string_view) { return true; });
        table = tableNamed(tableName);
        continue;
      }
      recovering(g, [&] { readRecord(g.text, table); });
    }
  }

  //! The table a TABLE section of this name fills (null for R12 block records and unknown tables).
  OdDbSymbolTablePtr tableNamed(const std::string& name) {
    OdDbObjectId id;
    if (name == "BLOCK_RECORD")
      id = m_sawVersion && m_version < OdDb::vAC1012 ? OdDbObjectId() : m_db->getBlockTableId();
    else if (name == "LAYER")
      id = m_db->getLayerTableId();
    else if (name == "LTYPE")
      id = m_db->getLinetypeTableId();
    else if (name == "STYLE")
      id = m_db->getTextStyleTableId();
    else if (name == "DIMSTYLE")
      id = m_db->getDimStyleTableId();
    else if (name == "APPID")
      id = m_db->getRegAppTableId();
    else if (name == "VPORT")
      id = m_db->getViewportTableId();
    else if (name == "VIEW")
      id = m_db->getViewTableId();
    else if (name == "UCS")
      id = m_db->getUCSTableId();
    return OdDbSymbolTable::cast(id.openObject(OdDb::kForWrite));
  }

  void addRecord(OdDbSymbolTable* table, OdDbSymbolTableRecord* record, Common& c, const OdString& name) {
    add(record, c);
    if (m_into) {
      if (record->getName() != name) record->setNameUnchecked(name);
      return;
    }
    record->setNameUnchecked(u"*KitDxfReading");
    try {
      record->setName(name);
      table->add(record);
      if (record->getName() != name) record->setNameUnchecked(name);  // "*U" stays "*U"
    } catch (const OdError&) {
      // A name the kit would refuse or a duplicate: the record keeps the file's name as it is.
      OdString temporary;
      temporary.format(u"KitDxf%u", static_cast<unsigned>(++m_tempNames));
      record->setNameUnchecked(temporary);
      table->add(record);
      record->setNameUnchecked(name);
    }
  }

  void readRecord(std::string_view type, OdDbSymbolTable* table) {
    Common c;
    OdString name;
    auto nameField = [&](const Group& g) {
      if (g.code == 2) {
        name = str(g);
        return true;
      }
      return false;
    };
    if (type == "LAYER") {
      OdDbLayerTableRecordPtr r = make<OdDbLayerTableRecord>();
      int color = 7;
      std::uint32_t rgb = 0;
      bool hasRgb = false;
      int flags = 0;
      std::string ltype;
      readObject(c, false, [&](const Group& g, std::string_view) {
        if (nameField(g)) return true;
        switch (g.code) {
          case 70:
            flags = static_cast<int>(parseInt(g));
            return true;
          case 62:
            color = static_cast<int>(parseInt(g));
            return true;
          case 420:
            rgb = static_cast<std::uint32_t>(parseInt(g));
            hasRgb = true;
            return true;
          case 6:
            ltype.assign(g.text);
            return true;
          case 290:
            r->setIsPlottable(parseInt(g) != 0);
            return true;
          case 370: {
            const int w = static_cast<int>(parseInt(g));
            if (w >= -3 && w <= 211) r->setLineWeight(static_cast<OdDb::LineWeight>(w));
            return true;
          }
          case 390:
          case 347:
          case 348:
            return true;
          default:
            return false;
        }
      });
      OdCmColor cm;
      if (hasRgb)
        cm.setRGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
      else if (std::abs(color) >= 1 && std::abs(color) <= 255)
        cm.setColorIndex(static_cast<OdUInt16>(std::abs(color)));
      try {
        r->setColor(cm);
      } catch (const OdError&) {
      }
      r->setIsOff(color < 0);
      r->setIsFrozen(flags & 1);
      r->setVPDFLT(flags & 2);
      r->setIsLocked(flags & 4);
      addRecord(table, r.get(), c, name);
      if (!ltype.empty()) m_layerLtypes.push_back({r.get(), decode(ltype)});
      return;
    }
    if (type == "LTYPE") {
      OdDbLinetypeTableRecordPtr r = make<OdDbLinetypeTableRecord>();
      int dash = -1;
      readObject(c, false, [&](const Group& g, std::string_view) {
        if (nameField(g)) return true;
        switch (g.code) {
          case 3:
            r->setComments(str(g));
            return true;
          case 72:
            return true;
          case 73:
            r->setNumDashes(static_cast<int>(std::clamp<std::int64_t>(parseInt(g), 0, 12)));
            return true;
          case 40:
            r->setPatternLength(parseDouble(g));
            return true;
          case 49:
            ++dash;
            if (dash < r->numDashes()) r->setDashLengthAt(dash, parseDouble(g));
            return true;
          case 74:
            return true;
          case 75:
            if (dash >= 0 && dash < r->numDashes()) r->setShapeNumberAt(dash, static_cast<OdUInt16>(parseInt(g)));
            return true;
          case 340:
            if (dash >= 0 && dash < r->numDashes()) r->setShapeStyleAt(dash, idOf(g));
            return true;
          case 46:
            if (dash >= 0 && dash < r->numDashes()) r->setShapeScaleAt(dash, parseDouble(g));
            return true;
          case 50:
            if (dash >= 0 && dash < r->numDashes()) r->setShapeRotationAt(dash, parseDouble(g) * kDegToRad);
            return true;
          case 44:
            if (dash >= 0 && dash < r->numDashes()) {
              OdGeVector2d o = r->shapeOffsetAt(dash);
              o.x = parseDouble(g);
              r->setShapeOffsetAt(dash, o);
            }
            return true;
          case 45:
            if (dash >= 0 && dash < r->numDashes()) {
              OdGeVector2d o = r->shapeOffsetAt(dash);
              o.y = parseDouble(g);
              r->setShapeOffsetAt(dash, o);
            }
            return true;
          case 9:
            if (dash >= 0 && dash < r->numDashes()) r->setTextAt(dash, str(g));
            return true;
          default:
            return false;
        }
      });
      addRecord(table, r.get(), c, name);
      return;
    }
    if (type == "STYLE") {
      OdDbTextStyleTableRecordPtr r = make<OdDbTextStyleTableRecord>();
      int flags = 0;
      readObject(c, false, [&](const Group& g, std::string_view) {
        if (nameField(g)) return true;
        switch (g.code) {
          case 70:
            flags = static_cast<int>(parseInt(g));
            return true;
          case 40:
            r->setTextSize(std::max(0.0, parseDouble(g)));
            return true;
          case 41: {
            const double x = parseDouble(g);
            if (x > 0) r->setXScale(x);
            return true;
          }
          case 50:
            r->setObliquingAngle(parseDouble(g) * kDegToRad);
            return true;
          case 71: {
            const auto f = parseInt(g);
            r->setIsBackwards(f & 2);
            r->setIsUpsideDown(f & 4);
            return true;
          }
          case 42:
            r->setPriorSize(parseDouble(g));
            return true;
          case 3:
            r->setFileName(str(g));
            return true;
          case 4:
            r->setBigFontFileName(str(g));
            return true;
          default:
            return false;
        }
      });
      r->setIsShapeFile(flags & 1);
      r->setIsVertical(flags & 4);
      if (name.isEmpty() && (flags & 1)) {
        // Shape files are unnamed records; the table still needs a key.
        addRecord(table, r.get(), c, name);
        return;
      }
      addRecord(table, r.get(), c, name);
      return;
    }
    if (type == "APPID") {
      OdDbRegAppTableRecordPtr r = make<OdDbRegAppTableRecord>();
      readObject(c, false, [&](const Group& g, std::string_view) { return nameField(g) || g.code == 70; });
      addRecord(table, r.get(), c, name);
      return;
    }
    if (type == "DIMSTYLE") {
      OdDbDimStyleTableRecordPtr r = make<OdDbDimStyleTableRecord>();
      r->setDefaults(OdDb::kEnglish);
      std::vector<std::pair<int, Group>> later;
      readObject(
          c, false,
          [&](const Group& g, std::string_view) {
            if (nameField(g)) return true;
            if (g.code == 70) return true;
            later.push_back({g.code, g});
            return true;
          },
          nullptr, 105);
      addRecord(table, r.get(), c, name);
      // Arrow blocks and linetypes come later in the file: the values are set at the end.
      for (auto& entry : later) m_dimStyleFields.push_back({r.get(), m_tok.keep(entry.second)});
      return;
    }
    if (type == "BLOCK_RECORD") {
      OdDbBlockTableRecordPtr r = make<OdDbBlockTableRecord>();
      std::string preview;
      readObject(c, false, [&](const Group& g, std::string_view) {
        if (nameField(g)) return true;
        switch (g.code) {
          case 340:
            r->setLayoutId(idOf(g));
            return true;
          case 70: {
            const auto u = parseInt(g);
            if (u >= 0 && u <= 24) r->setBlockInsertUnits(static_cast<OdDb::UnitsValue>(u));
            return true;
          }
          case 280:
            r->setExplodable(parseInt(g) != 0);
            return true;
          case 281:
            r->setBlockScaling(parseInt(g) ? OdDbBlockTableRecord::kUniform : OdDbBlockTableRecord::kAny);
            return true;
          case 310:
            appendBinary(g, preview);
            return true;
          default:
            return true;
        }
      });
      addRecord(table, r.get(), c, name);
      if (!preview.empty()) m_previewBytes.push_back({r, std::move(preview)});
      const std::u16string key = upper(name);
      if (key == u"*MODEL_SPACE")
        m_db->setStandardObjectId(OdDbDatabase::kModelSpace, r->objectId());
      else if (key == u"*PAPER_SPACE")
        m_db->setStandardObjectId(OdDbDatabase::kPaperSpace, r->objectId());
      m_blocksByName[key] = r->objectId();
      return;
    }
    if (type == "VPORT" || type == "VIEW" || type == "UCS") {
      OdDbSymbolTableRecordPtr r;
      if (type == "VPORT")
        r = make<OdDbViewportTableRecord>();
      else if (type == "VIEW")
        r = make<OdDbViewTableRecord>();
      else
        r = make<OdDbUCSTableRecord>();
      OdDbAbstractViewTableRecord* view = OdDbAbstractViewTableRecord::cast(r.get()).get();
      OdDbViewportTableRecord* vport = OdDbViewportTableRecord::cast(r.get()).get();
      OdDbUCSTableRecord* ucs = OdDbUCSTableRecord::cast(r.get()).get();
      readObject(c, false, [&](const Group& g, std::string_view) {
        if (nameField(g)) return true;
        try {
          if (vport) {
            switch (g.code) {
              case 10: {
                const OdGePoint3d p = point(g);
                vport->setLowerLeftCorner(OdGePoint2d(p.x, p.y));
                return true;
              }
              case 11: {
                const OdGePoint3d p = point(g);
                vport->setUpperRightCorner(OdGePoint2d(p.x, p.y));
                return true;
              }
              case 12: {
                const OdGePoint3d p = point(g);
                vport->setCenterPoint(OdGePoint2d(p.x, p.y));
                return true;
              }
              case 13: {
                const OdGePoint3d p = point(g);
                vport->setSnapBase(OdGePoint2d(p.x, p.y));
                return true;
              }
              case 14: {
                const OdGePoint3d p = point(g);
                vport->setSnapIncrements(OdGeVector2d(p.x, p.y));
                return true;
              }
              case 15: {
                const OdGePoint3d p = point(g);
                vport->setGridIncrements(OdGeVector2d(p.x, p.y));
                return true;
              }
              case 16:
                vport->setViewDirection(vector(g));
                return true;
              case 17:
                vport->setTarget(point(g));
                return true;
              case 40:
                vport->setHeight(parseDouble(g));
                return true;
              case 41:
                m_vportAspect[vport] = parseDouble(g);
                return true;
              case 42:
                vport->setLensLength(parseDouble(g));
                return true;
              case 43:
                vport->setFrontClipDistance(parseDouble(g));
                return true;
              case 44:
                vport->setBackClipDistance(parseDouble(g));
                return true;
              case 50:
                vport->setSnapAngle(parseDouble(g) * kDegToRad);
                return true;
              case 51:
                vport->setViewTwist(parseDouble(g) * kDegToRad);
                return true;
              default:
                return true;
            }
          }
          if (view) {
            switch (g.code) {
              case 10: {
                const OdGePoint3d p = point(g);
                view->setCenterPoint(OdGePoint2d(p.x, p.y));
                return true;
              }
              case 11:
                view->setViewDirection(vector(g));
                return true;
              case 12:
                view->setTarget(point(g));
                return true;
              case 40:
                view->setHeight(parseDouble(g));
                return true;
              case 41:
                view->setWidth(parseDouble(g));
                return true;
              case 42:
                view->setLensLength(parseDouble(g));
                return true;
              case 43:
                view->setFrontClipDistance(parseDouble(g));
                return true;
              case 44:
                view->setBackClipDistance(parseDouble(g));
                return true;
              case 50:
                view->setViewTwist(parseDouble(g) * kDegToRad);
                return true;
              default:
                return true;
            }
          }
          if (ucs) {
            switch (g.code) {
              case 10:
                ucs->setOrigin(point(g));
                return true;
              case 11:
                ucs->setXAxis(vector(g));
                return true;
              case 12:
                ucs->setYAxis(vector(g));
                return true;
              default:
                return true;
            }
          }
        } catch (const OdError& e) {
          if (e.code() == eBadDxfSequence) throw;
        }
        return true;
      });
      if (vport) {
        auto it = m_vportAspect.find(vport);
        if (it != m_vportAspect.end()) {
          try {
            vport->setWidth(vport->height() * it->second);
          } catch (const OdError&) {
          }
        }
      }
      addRecord(table, r.get(), c, name);
      return;
    }
    Common skip;
    readObject(skip, false, [](const Group&, std::string_view) { return true; });
  }

  template <class T, class Set>
  void typedSet(const Group& g, Set&& set) {
    guard([&] {
      if constexpr (std::is_same_v<T, OdDbObjectId>) {
        set(idOf(g));
      } else if constexpr (std::is_same_v<T, OdCmColor>) {
        OdCmColor cm;
        const int index = std::abs(static_cast<int>(parseInt(g)));
        if (index <= 257) cm.setColorIndex(static_cast<OdUInt16>(index));
        set(cm);
      } else if constexpr (std::is_same_v<T, OdString>) {
        set(str(g));
      } else if constexpr (std::is_same_v<T, double>) {
        set(parseDouble(g));
      } else if constexpr (std::is_same_v<T, bool>) {
        set(parseInt(g) != 0);
      } else {
        set(static_cast<T>(parseInt(g)));
      }
    });
  }

  void dimStyleField(OdDbDimStyleTableRecord* r, const Group& g) {
    switch (g.code) {
#define KIT_DXF_DIMREC(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  case recordCode:                                                                               \
    typedSet<T>(g, [&](const auto& value) { r->set##Camel(value); });                            \
    return;
      KIT_DIM_VARS(KIT_DXF_DIMREC)
      KIT_DIM_RECORD_VARS(KIT_DXF_DIMREC)
#undef KIT_DXF_DIMREC
      default:
        return;
    }
  }

  //! Tables and records a drawing cannot do without, made when the file lacks them (R12 files, damaged
  //! files): the nine tables, model and paper space, layer "0", the standard linetypes.
  void ensureStandardObjects() {
    Common none;
    tableOf<OdDbBlockTable>(OdDbDatabase::kBlockTable, none);
    OdDbLayerTablePtr layers = tableOf<OdDbLayerTable>(OdDbDatabase::kLayerTable, none);
    OdDbLinetypeTablePtr linetypes = tableOf<OdDbLinetypeTable>(OdDbDatabase::kLinetypeTable, none);
    tableOf<OdDbTextStyleTable>(OdDbDatabase::kTextStyleTable, none);
    tableOf<OdDbDimStyleTable>(OdDbDatabase::kDimStyleTable, none);
    tableOf<OdDbRegAppTable>(OdDbDatabase::kRegAppTable, none);
    tableOf<OdDbViewportTable>(OdDbDatabase::kViewportTable, none);
    tableOf<OdDbViewTable>(OdDbDatabase::kViewTable, none);
    tableOf<OdDbUCSTable>(OdDbDatabase::kUCSTable, none);
    auto linetype = [&](const char16_t* n, OdDbDatabase::StandardObject which) {
      OdDbObjectId id = linetypes->getAt(n);
      if (id.isNull()) {
        OdDbLinetypeTableRecordPtr r = OdDbLinetypeTableRecord::createObject();
        r->setName(n);
        id = linetypes->add(r.get());
      }
      m_db->setStandardObjectId(which, id);
    };
    linetype(u"ByBlock", OdDbDatabase::kLinetypeByBlock);
    linetype(u"ByLayer", OdDbDatabase::kLinetypeByLayer);
    linetype(u"Continuous", OdDbDatabase::kLinetypeContinuous);
    OdDbObjectId zero = layers->getAt(u"0");
    if (zero.isNull()) {
      OdDbLayerTableRecordPtr r = OdDbLayerTableRecord::createObject();
      r->setName(u"0");
      r->setLinetypeObjectId(m_db->getLinetypeContinuousId());
      zero = layers->add(r.get());
    }
    m_db->setStandardObjectId(OdDbDatabase::kLayerZero, zero);
    ensureSpace(u"*Model_Space", OdDbDatabase::kModelSpace);
    ensureSpace(u"*Paper_Space", OdDbDatabase::kPaperSpace);
  }

  void ensureSpace(const char16_t* name, OdDbDatabase::StandardObject which) {
    if (!m_db->standardObjectId(which).isNull()) return;
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(m_db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    OdDbObjectId id = blocks->getAt(name);
    if (id.isNull()) {
      OdDbBlockTableRecordPtr r = OdDbBlockTableRecord::createObject();
      r->setName(name);
      id = blocks->add(r.get());
    }
    m_db->setStandardObjectId(which, id);
    m_blocksByName[upper(name)] = id;
  }

  static std::u16string upper(const OdString& s) {
    std::u16string u(s.view());
    for (char16_t& ch : u) {
      if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
    }
    return u;
  }

  //! A new section or the end of file where a section's content goes on: ENDSEC is missing. Recovery
  //! ends the section there.
  bool sectionEnded(const Group& g) {
    if (g.text != "SECTION" && g.text != "EOF") return false;
    if (!m_recover) bad(g, "Missing ENDSEC");
    m_tok.pushBack();
    return true;
  }

  //! AC1009 files may give handles to some objects only (or none): the handles the reader gives the others
  //! start above every handle the file names, so that no given handle takes one the file uses later. The
  //! scan goes over the whole data before the read goes on (a stream a second time, through a window of
  //! its own).
  void reserveFileHandles() {
    Tokenizer scan(m_source);
    Group g;
    std::uint64_t top = 0;
    try {
      while (scan.next(g)) {
        if (g.code != 5 && g.code != 105) continue;
        std::uint64_t h = 0;
        const char* b = g.text.data();
        auto [p, ec] = std::from_chars(b, b + g.text.size(), h, 16);
        if (ec == std::errc() && p == b + g.text.size() && h < (std::uint64_t(1) << 48)) top = std::max(top, h);
      }
    } catch (const OdError&) {
      // The damage is met again by the read itself.
    }
    if (top && OdDbHandle(top + 1) > m_db->handseed()) m_db->setHandseed(OdDbHandle(top + 1));
  }

  // ---- recovery ----
  //! The group 0 that starts the next object of a section. Strict reads refuse anything else and the end
  //! of the data; recovery skips stray groups and ends the section at the end of the data.
  bool nextObject(Group& g) {
    if (!m_recover) {
      g = m_tok.need();
      if (g.code != 0) bad(g, "Group 0 expected");
      return true;
    }
    for (;;) {
      try {
        if (!m_tok.next(g)) return false;
        if (g.code == 0) return true;
      } catch (const OdError& e) {
        if (e.code() != eBadDxfSequence) throw;
        if (!m_tok.skipToObject()) return false;
      }
    }
  }

  //! Reads one object. Recovery skips an object the file damages (up to the next group 0), reports it and
  //! goes on; a strict read lets the error through.
  template <class F>
  void recovering(const Group& start, F&& read) {
    if (!m_recover) {
      read();
      return;
    }
    const std::string type(start.text);
    const std::size_t where = start.where;
    try {
      read();
    } catch (const OdError& e) {
      if (e.code() == eUserBreak) throw;
      ++m_skippedObjects;
      odTrace(u"DXF recovery: %ls near %ls %u left out: %ls\n", OdString::fromUtf8(type).c_str(),
              m_tok.binary() ? u"offset" : u"line", static_cast<unsigned>(where), e.description().c_str());
      m_tok.skipToObject();
    }
  }

  // ---- BLOCKS ----
  void readBlocks() {
    m_sawSection = true;
    if (m_db->getBlockTableId().isNull()) ensureStandardObjects();
    Group g;
    while (nextObject(g)) {
      if (g.text == "ENDSEC") return;
      if (sectionEnded(g)) return;
      if (g.text != "BLOCK") {
        if (!m_recover) bad(g, "BLOCK expected");
        recovering(g, [&] {
          readEntity(g.text, m_db->getModelSpaceId());
        });  // a block's content without its BLOCK: kept in model space
        continue;
      }
      recovering(g, [&] { readBlock(); });
    }
  }

  void readBlock() {
    Common c;
    OdString name;
    OdString name3;
    int flags = 0;
    OdGePoint3d base;
    OdString path;
    OdString description;
    readObject(c, true, [&](const Group& g, std::string_view) {
      switch (g.code) {
        case 2:
          name = str(g);
          return true;
        case 3:
          name3 = str(g);
          return true;
        case 70:
          flags = static_cast<int>(parseInt(g));
          return true;
        case 10:
          base = point(g);
          return true;
        case 1:
          path = str(g);
          return true;
        case 4:
          description = str(g);
          return true;
        default:
          return true;
      }
    });
    if (name.isEmpty()) name = name3;
    // R12 writers name the layout blocks "$MODEL_SPACE" and "$PAPER_SPACE".
    if (upper(name) == u"$MODEL_SPACE") name = u"*Model_Space";
    if (upper(name) == u"$PAPER_SPACE") name = u"*Paper_Space";
    OdDbBlockTableRecordPtr block;
    const std::u16string key = upper(name);
    auto it = m_blocksByName.find(key);
    if (c.owner) {
      block = OdDbBlockTableRecord::cast(idOf(c.owner).openObject(OdDb::kForWrite));
    }
    if (!block && it != m_blocksByName.end()) {
      block = OdDbBlockTableRecord::cast(it->second.openObject(OdDb::kForWrite));
    }
    if (!block) {
      // No record (R12, or a damaged file): made from the block.
      OdDbBlockTablePtr blocks = OdDbBlockTable::cast(m_db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
      block = OdDbBlockTableRecord::createObject();
      Common none;
      addRecord(blocks.get(), block.get(), none, name);
      m_blocksByName[key] = block->objectId();
      if (key == u"*MODEL_SPACE") m_db->setStandardObjectId(OdDbDatabase::kModelSpace, block->objectId());
      if (key == u"*PAPER_SPACE") m_db->setStandardObjectId(OdDbDatabase::kPaperSpace, block->objectId());
    }
    block->setOrigin(base);
    block->setPathName(path);
    block->setComments(description);
    block->setHasAttributeDefinitions(flags & 2);
    if (flags & 4) block->setIsFromExternalReference(true, flags & 8);
    if (flags & 32) block->setIsUnloaded(true);
    // The entities up to ENDBLK.
    Group g;
    while (nextObject(g)) {
      if (g.text == "ENDBLK") {
        Common end;
        readObject(end, true, [](const Group&, std::string_view) { return true; });
        return;
      }
      if (g.text == "ENDSEC" || g.text == "BLOCK" || g.text == "SECTION" || g.text == "EOF") {
        if (!m_recover) bad(g, "Missing ENDBLK");
        m_tok.pushBack();  // the block ends here
        return;
      }
      const OdDbObjectId blockId = block->objectId();
      recovering(g, [&] { readEntity(g.text, blockId); });
    }
  }

  // ---- ENTITIES ----
  void readEntities() {
    m_sawSection = true;
    if (m_db->getBlockTableId().isNull()) ensureStandardObjects();
    Group g;
    while (nextObject(g)) {
      if (g.text == "ENDSEC") return;
      if (sectionEnded(g)) return;
      recovering(g, [&] { readEntity(g.text, OdDbObjectId()); });
    }
  }

  //! One entity (with its attributes or vertices); `block` is the block being read or null in the
  //! ENTITIES section (the owner group or the paper-space flag decides there).
  void readEntity(std::string_view type, OdDbObjectId block) {
    Common c;
    OdDbEntityPtr entity;
    if (const BasicRead read = basicReader(type)) {
      entity = (this->*read)(c);
    } else if (type == "TEXT" || type == "ATTDEF" || type == "ATTRIB") {
      entity = readText(type, c);
    } else if (type == "MTEXT") {
      entity = readMText(c);
    } else if (type == "LWPOLYLINE") {
      OdDbPolylinePtr e = make<OdDbPolyline>();
      struct V {
        OdGePoint2d p;
        double sw = -1, ew = -1, bulge = 0;
      };
      std::vector<V> vs;
      int flags = 0;
      double constWidth = -1, elevation = 0, thickness = 0;
      OdGeVector3d normal = OdGeVector3d::kZAxis;
      readObject(c, true, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 90: {
            // The count only sizes the list: every vertex takes at least its 10 and 20 groups, so no
            // more is reserved than the object's groups can fill.
            const auto n = parseInt(g);
            if (n > 0 && static_cast<std::uint64_t>(n) <= m_obj.size() / 2) vs.reserve(static_cast<std::size_t>(n));
            return true;
          }
          case 70:
            flags = static_cast<int>(parseInt(g));
            return true;
          case 43:
            constWidth = parseDouble(g);
            return true;
          case 38:
            elevation = parseDouble(g);
            return true;
          case 39:
            thickness = parseDouble(g);
            return true;
          case 10:
            vs.emplace_back();
            vs.back().p.x = parseDouble(g);
            return true;
          case 20:
            if (!vs.empty()) vs.back().p.y = parseDouble(g);
            return true;
          case 40:
            if (!vs.empty()) vs.back().sw = parseDouble(g);
            return true;
          case 41:
            if (!vs.empty()) vs.back().ew = parseDouble(g);
            return true;
          case 42:
            if (!vs.empty()) vs.back().bulge = parseDouble(g);
            return true;
          case 91:
            return true;
          case 210:
            normal = vector(g);
            return true;
          default:
            return false;
        }
      });
      guard([&] {
        e->setNormal(normal);
        e->reset(false, static_cast<unsigned int>(vs.size()));
        for (const V& v : vs) {
          e->addVertexAt(e->numVerts(), v.p, v.bulge, v.sw, v.ew);
        }
        e->setClosed(flags & 1);
        e->setElevation(elevation);
        e->setThickness(thickness);
        if (constWidth > 0) {
          bool perVertex = false;
          for (const V& v : vs) perVertex = perVertex || v.sw >= 0 || v.ew >= 0;
          if (!perVertex) e->setConstantWidth(constWidth);
        }
      });
      entity = e;
    } else if (type == "INSERT") {
      readInsert(c, block);
      return;
    } else if (type == "POLYLINE") {
      readPolyline(c, block);
      return;
    } else if (type == "SPLINE") {
      entity = readSpline(c);
    } else if (type == "HATCH") {
      entity = readHatch(c);
    } else if (type == "VIEWPORT") {
      entity = readViewport(c);
    } else if (type == "IMAGE" || type == "WIPEOUT") {
      entity = readImage(c, type == "WIPEOUT");
    } else if (type == "SEQEND" || type == "VERTEX") {
      // A stray part of a sequence: skipped (recovery) or refused.
      Group g;
      g.where = m_tok.position();
      if (!m_recover) {
        Common skip;
        readObject(skip, true, [](const Group&, std::string_view) { return true; });
        return;
      }
      Common skip;
      readObject(skip, true, [](const Group&, std::string_view) { return true; });
      return;
    } else if (OdDbEntityPtr annotation = readAnnotation(type, c)) {
      entity = annotation;
    } else {
      entity = readUnsupportedEntity(type, c);
    }
    placeEntity(entity.get(), c, block);
  }

  template <class F>
  void guard(F&& f) {
    try {
      f();
    } catch (const OdError& e) {
      if (e.code() == eBadDxfSequence) throw;
      ++m_refusedValues;  // a value the kit refuses: the entity keeps its default there
    }
  }

  // ---- the classes read through their group tables (DxfBasicEntities_p.h) ----
  using BasicRead = OdDbEntityPtr (Reader::*)(Common&);

  //! The reading of the basic entity class named `type`; null when it is not one of them.
  static BasicRead basicReader(std::string_view type) {
    struct Row {
      const char* name;
      BasicRead read;
    };
    static constexpr Row kRows[] = {
        {DxfLine::kName, &Reader::readByTable<DxfLine>},       {DxfPoint::kName, &Reader::readByTable<DxfPoint>},
        {DxfCircle::kName, &Reader::readByTable<DxfCircle>},   {DxfArc::kName, &Reader::readByTable<DxfArc>},
        {DxfEllipse::kName, &Reader::readByTable<DxfEllipse>}, {DxfSolid::kName, &Reader::readByTable<DxfSolid>},
        {DxfTrace::kName, &Reader::readByTable<DxfTrace>},     {DxfFace::kName, &Reader::readByTable<DxfFace>},
        {DxfRay::kName, &Reader::readByTable<DxfRay>},         {DxfXline::kName, &Reader::readByTable<DxfXline>},
        {DxfShape::kName, &Reader::readByTable<DxfShape>},
    };
    for (const Row& row : kRows) {
      if (type == row.name) return row.read;
    }
    return nullptr;
  }

  //! An object of class `Class`: its groups into the class's record, the record into a new entity.
  template <class Class>
  OdDbEntityPtr readByTable(Common& c) {
    using Data = typename Class::Data;
    Data d;
    readObject(c, true, [&](const Group& g, std::string_view) { return tableGroup<Data>(Class::kGroups, d, g); });
    OdSmartPtr<typename Class::Entity> e = make<typename Class::Entity>();
    guard([&] { Class::apply(*e, d); });
    return e;
  }

  //! Group `g` into record `d` when the class's rows take it.
  template <class Data>
  bool tableGroup(std::span<const DxfGroup<Data>> rows, Data& d, const Group& g) {
    const DxfGroup<Data>* row = dxfRowOf(rows, g.code);
    if (!row) return false;
    switch (row->value) {
      case DxfValue::Real:
        d.*row->real = parseDouble(g);
        break;
      case DxfValue::Angle:
        d.*row->real = parseDouble(g) * kDegToRad;
        break;
      case DxfValue::Point:
        d.*row->point = point(g);
        break;
      case DxfValue::Vector:
        d.*row->vector = vector(g);
        break;
      case DxfValue::Int:
        d.*row->integer = static_cast<int>(parseInt(g));
        break;
      case DxfValue::Flag:
        d.*row->integer = parseInt(g) != 0 ? 1 : 0;
        break;
      case DxfValue::Text:
        d.*row->text = str(g);
        break;
      default:
        return false;
    }
    return true;
  }

  OdDbEntityPtr readText(std::string_view type, Common& c) {
    OdDbTextPtr text;
    OdDbAttributeDefinitionPtr def;
    OdDbAttributePtr att;
    if (type == "ATTDEF")
      text = def = make<OdDbAttributeDefinition>();
    else if (type == "ATTRIB")
      text = att = make<OdDbAttribute>();
    else
      text = make<OdDbText>();
    OdGePoint3d position, alignment;
    bool hasAlignment = false;
    double height = 0, width = 1, rotation = 0, oblique = 0, thickness = 0;
    int h = 0, v = 0, attFlags = 0, generation = 0;
    OdString value, tag, prompt;
    std::string style;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    readObject(c, true, [&](const Group& g, std::string_view sub) {
      const bool attrPart = sub == "AcDbAttribute" || sub == "AcDbAttributeDefinition";
      switch (g.code) {
        case 10:
          position = point(g);
          return true;
        case 11:
          alignment = point(g);
          hasAlignment = true;
          return true;
        case 40:
          height = parseDouble(g);
          return true;
        case 41:
          width = parseDouble(g);
          return true;
        case 50:
          rotation = parseDouble(g) * kDegToRad;
          return true;
        case 51:
          oblique = parseDouble(g) * kDegToRad;
          return true;
        case 39:
          thickness = parseDouble(g);
          return true;
        case 1:
          value = str(g);
          return true;
        case 2:
          tag = str(g);
          return true;
        case 3:
          prompt = str(g);
          return true;
        case 7:
          style.assign(g.text);
          return true;
        case 71:
          generation = static_cast<int>(parseInt(g));
          return true;
        case 72:
          h = static_cast<int>(parseInt(g));
          return true;
        case 73:
          if (attrPart || type == "TEXT") {
            if (type == "TEXT") v = static_cast<int>(parseInt(g));
          }
          return true;
        case 74:
          v = static_cast<int>(parseInt(g));
          return true;
        case 70:
          attFlags = static_cast<int>(parseInt(g));
          return true;
        case 210:
          normal = vector(g);
          return true;
        case 280:
          return true;
        default:
          return attrPart && g.code < 100;
      }
    });
    guard([&] {
      text->setNormal(normal);
      text->setPosition(position);
      text->setAlignmentPoint(hasAlignment ? alignment : position);
      text->setTextString(value);
      if (height > 0) text->setHeight(height);
      if (width > 0) text->setWidthFactor(width);
      text->setRotation(rotation);
      text->setOblique(oblique);
      text->setThickness(thickness);
      if (h >= 0 && h <= 5) text->setHorizontalMode(static_cast<OdDbText::TextHorzMode>(h));
      if (v >= 0 && v <= 3) text->setVerticalMode(static_cast<OdDbText::TextVertMode>(v));
      text->mirrorInX(generation & 2);
      text->mirrorInY(generation & 4);
    });
    if (def) {
      def->setTag(tag);
      def->setPrompt(prompt);
      def->setInvisible(attFlags & 1);
      def->setConstant(attFlags & 2);
      def->setVerifiable(attFlags & 4);
      def->setPreset(attFlags & 8);
    }
    if (att) {
      att->setTag(tag);
      att->setInvisible(attFlags & 1);
      att->setConstant(attFlags & 2);
    }
    // Without a style group the text uses "Standard".
    const OdDbObjectId styleId = cachedRecord(m_styleCache, m_db->getTextStyleTableId(),
                                              style.empty() ? std::string_view("Standard") : std::string_view(style));
    if (!styleId.isNull())
      text->setTextStyle(styleId);
    else
      m_styleRefs.push_back({text.get(), style.empty() ? OdString(u"Standard") : decode(style)});
    return text;
  }

  OdDbEntityPtr readMText(Common& c) {
    OdDbMTextPtr e = make<OdDbMText>();
    std::u16string contents;
    OdString tail;
    bool hasTail = false;
    std::string style;
    double rotation = 0;
    bool hasRotation = false, hasDirection = false;
    // After "101 Embedded Object" the file repeats location, size and column data for the text's
    // columns under the same codes; the text's own values come before it.
    bool embedded = false;
    readObject(c, true, [&](const Group& g, std::string_view sub) {
      if (sub != "AcDbMText" && !sub.empty()) return false;
      if (g.code == 101) embedded = true;
      if (embedded) return true;
      try {
        switch (g.code) {
          case 10:
            e->setLocation(point(g));
            return true;
          case 11:
            e->setDirection(vector(g));
            hasDirection = true;
            return true;
          case 210:
            e->setNormal(vector(g));
            return true;
          case 40: {
            const double h = parseDouble(g);
            if (h > 0) e->setTextHeight(h);
            return true;
          }
          case 41:
            e->setWidth(std::max(0.0, parseDouble(g)));
            return true;
          case 44: {
            const double f = parseDouble(g);
            if (f > 0) e->setLineSpacingFactor(f);
            return true;
          }
          case 73:
            e->setLineSpacingStyle(static_cast<int>(parseInt(g)));
            return true;
          case 71: {
            const auto a = parseInt(g);
            if (a >= 1 && a <= 9) e->setAttachment(static_cast<OdDbMText::AttachmentPoint>(a));
            return true;
          }
          case 72: {
            const auto f = parseInt(g);
            if (f >= 1 && f <= 5) e->setFlowDirection(static_cast<OdDbMText::FlowDirection>(f));
            return true;
          }
          case 3:
            contents += str(g).view();
            return true;
          case 1:
            tail = str(g);
            hasTail = true;
            return true;
          case 7:
            style.assign(g.text);
            return true;
          case 50:
            rotation = parseDouble(g) * kDegToRad;
            hasRotation = true;
            return true;
          default:
            return true;
        }
      } catch (const OdError& err) {
        if (err.code() == eBadDxfSequence) throw;
        return true;
      }
    });
    if (hasTail) contents += tail.view();
    e->setContents(OdString(contents.c_str(), static_cast<int>(contents.size())));
    if (hasRotation && !hasDirection) guard([&] { e->setRotation(rotation); });
    const OdDbObjectId styleId = cachedRecord(m_styleCache, m_db->getTextStyleTableId(),
                                              style.empty() ? std::string_view("Standard") : std::string_view(style));
    if (!styleId.isNull())
      e->setTextStyle(styleId);
    else
      m_styleRefs.push_back({e.get(), style.empty() ? OdString(u"Standard") : decode(style)});
    return e;
  }

  //! An insert and the attributes that follow it (66 = 1) up to SEQEND.
  void readInsert(Common& c, OdDbObjectId block) {
    DxfInsertData d;
    readObject(c, true,
               [&](const Group& g, std::string_view) { return tableGroup<DxfInsertData>(kDxfMInsertGroups, d, g); });
    OdDbBlockReferencePtr e =
        d.multiple() ? OdDbBlockReferencePtr(make<OdDbMInsertBlock>()) : make<OdDbBlockReference>();
    guard([&] { d.apply(*e); });
    const OdString& name = d.name;
    const bool follows = d.follows != 0;
    {
      auto known = m_blocksByName.find(upper(name));
      if (known != m_blocksByName.end())
        e->setBlockTableRecord(known->second);
      else
        m_insertRefs.push_back({e.get(), upper(name)});
    }
    placeEntity(e.get(), c, block);
    if (!follows || m_into) return;  // a chain carries the reference alone
    Group g;
    while (true) {
      g = m_tok.need();
      if (g.code != 0) bad(g, "Group 0 expected");
      if (g.text == "SEQEND") {
        Common end;
        readObject(end, true, [](const Group&, std::string_view) { return true; });
        return;
      }
      if (g.text != "ATTRIB") {
        if (!m_recover && g.text != "ENDBLK" && g.text != "ENDSEC") bad(g, "ATTRIB or SEQEND expected");
        m_tok.pushBack();
        return;  // missing SEQEND
      }
      Common ac;
      OdDbEntityPtr att = readText("ATTRIB", ac);
      add(att.get(), ac);
      applyEntity(att.get(), ac);
      e->appendAttribute(OdDbAttribute::cast(att).get());
    }
  }

  //! A spline, or the spline part of `into` (a helix) whose own groups go to `ownRaw`.
  OdDbEntityPtr readSpline(Common& c, OdDbSpline* into = nullptr, std::string* ownRaw = nullptr) {
    OdDbSplinePtr e = into ? OdDbSplinePtr(into) : make<OdDbSpline>();
    int flags = 0, degree = 3;
    bool hasNormal = false;
    OdGeDoubleArray knots, weights;
    OdGePoint3dArray control, fit;
    OdGeVector3d normal = OdGeVector3d::kZAxis, startTangent, endTangent;
    double knotTol = 1e-10, controlTol = 1e-10, fitTol = 0.0;
    readObject(
        c, true,
        [&](const Group& g, std::string_view subclass) {
          if (ownRaw && subclass != "AcDbSpline") return false;
          switch (g.code) {
            case 210:
              normal = vector(g);
              hasNormal = true;
              return true;
            case 70:
              flags = static_cast<int>(parseInt(g));
              return true;
            case 71:
              degree = static_cast<int>(parseInt(g));
              return true;
            case 72:
            case 73:
            case 74:
              return true;
            case 42:
              knotTol = parseDouble(g);
              return true;
            case 43:
              controlTol = parseDouble(g);
              return true;
            case 44:
              fitTol = parseDouble(g);
              return true;
            case 12:
              startTangent = vector(g);
              return true;
            case 13:
              endTangent = vector(g);
              return true;
            case 40:
              knots.append(parseDouble(g));
              return true;
            case 41:
              weights.append(parseDouble(g));
              return true;
            case 10:
              control.append(point(g));
              return true;
            case 11:
              fit.append(point(g));
              return true;
            default:
              return false;
          }
        },
        ownRaw);
    bool stored = false;
    guard([&] {
      // A spline that is not planar (flag 8 clear) and names no normal has none.
      if (!hasNormal && !(flags & 8)) normal = OdGeVector3d();
      e->setNormal(normal);
      // Fit data, when there is some the kit accepts, defines the curve (its control points follow).
      if (fit.size() >= 2) {
        try {
          e->setFitData(fit, degree, fitTol, startTangent, endTangent);
          stored = true;
        } catch (const OdError& error) {
          if (error.code() == eBadDxfSequence) throw;
        }
      }
      if (!stored && control.size() > 0) {
        const bool rational = (flags & 4) != 0 && weights.size() == control.size();
        e->setNurbsData(degree, rational, (flags & 1) != 0, (flags & 2) != 0, control, knots,
                        rational ? weights : OdGeDoubleArray(), controlTol, knotTol);
        stored = true;
      }
    });
    if (stored) return e;
    // A spline the kit's curve rules refuse keeps its groups.
    OdDbUnsupportedEntityPtr u = OdDbUnsupportedEntity::createObject();
    u->setDxfName(u"SPLINE");
    u->setRawData(toBinaryData(rebuildRaw()));
    return u;
  }

  //! A hatch: its boundary loops (polylines, or edges: lines, arcs, elliptical arcs, splines), pattern,
  //! seed points and gradient, read in the order the format gives them.
  OdDbEntityPtr readHatch(Common& c) {
    readObject(c, true, [](const Group&, std::string_view) { return true; });
    std::size_t at = 0;
    while (at < m_obj.size() && !(m_obj[at].code == 100 && m_obj[at].text == "AcDbHatch")) ++at;
    OdDbHatchPtr h = make<OdDbHatch>();
    bool ok = at < m_obj.size();
    if (ok) {
      try {
        HatchParser parser{*this, at + 1};
        parser.run(*h);
      } catch (const OdError& e) {
        if (e.code() == eBadDxfSequence && !m_recover) throw;
        ok = false;
      }
    }
    if (ok) return h;
    // A hatch the kit's rules refuse keeps its groups.
    OdDbUnsupportedEntityPtr u = OdDbUnsupportedEntity::createObject();
    u->setDxfName(u"HATCH");
    u->setRawData(toBinaryData(rebuildRaw()));
    return u;
  }

  //! Sequential reading of the hatch groups in m_obj.
  struct HatchParser {
    Reader& r;
    std::size_t at;

    bool more() const { return at < r.m_obj.size() && r.m_obj[at].code < 1000; }
    const Group& peek() const { return r.m_obj[at]; }
    const Group& next(int code) {
      if (!more() || r.m_obj[at].code != code) {
        const Group& g = at < r.m_obj.size() ? r.m_obj[at] : r.m_obj.back();
        r.bad(g, "Unexpected hatch group");
      }
      return r.m_obj[at++];
    }
    bool is(int code) const { return more() && r.m_obj[at].code == code; }
    double real(int code) { return r.parseDouble(next(code)); }
    std::int64_t integer(int code) { return parseInt(next(code)); }
    OdGePoint2d point2(int code) {
      const double x = real(code);
      const double y = real(code + 10);
      if (is(code + 20)) ++at;
      return OdGePoint2d(x, y);
    }
    std::size_t count(int code) {
      const std::int64_t n = integer(code);
      if (n < 0 || static_cast<std::size_t>(n) > r.m_obj.size()) r.bad(r.m_obj[at - 1], "Bad hatch count");
      return static_cast<std::size_t>(n);
    }

    void run(OdDbHatch& h) {
      OdGePoint3d elevation;
      OdGeVector3d normal = OdGeVector3d::kZAxis;
      OdString name;
      bool solid = false;
      while (more() && peek().code != 91) {
        const Group& g = r.m_obj[at++];
        if (g.code == 10)
          elevation.x = r.parseDouble(g);
        else if (g.code == 30)
          elevation.z = r.parseDouble(g);
        else if (g.code == 210)
          normal.x = r.parseDouble(g);
        else if (g.code == 220)
          normal.y = r.parseDouble(g);
        else if (g.code == 230)
          normal.z = r.parseDouble(g);
        else if (g.code == 2)
          name = r.str(g);
        else if (g.code == 70)
          solid = parseInt(g) != 0;
        else if (g.code == 71)
          h.setAssociative(parseInt(g) != 0);
      }
      h.setNormal(normal);
      h.setElevation(elevation.z);
      const std::size_t loops = count(91);
      for (std::size_t i = 0; i < loops; ++i) loop(h);
      int style = 0, patternType = 1, isDouble = 0;
      double angle = 0.0, scale = 1.0;
      OdHatchPattern lines;
      std::vector<OdGePoint2d> seeds;
      while (more()) {
        const Group& g = r.m_obj[at];
        if (g.code == 75) {
          style = static_cast<int>(integer(75));
          continue;
        }
        if (g.code == 76) {
          patternType = static_cast<int>(integer(76));
          continue;
        }
        if (g.code == 52) {
          angle = real(52) * kDegToRad;
          continue;
        }
        if (g.code == 41) {
          scale = real(41);
          continue;
        }
        if (g.code == 77) {
          isDouble = static_cast<int>(integer(77));
          continue;
        }
        if (g.code == 78) {
          const std::size_t n = count(78);
          for (std::size_t k = 0; k < n; ++k) {
            OdHatchPatternLine line;
            line.m_dLineAngle = real(53) * kDegToRad;
            line.m_basePoint.x = real(43);
            line.m_basePoint.y = real(44);
            line.m_patternOffset.x = real(45);
            line.m_patternOffset.y = real(46);
            const std::size_t dashes = count(79);
            for (std::size_t d = 0; d < dashes; ++d) line.m_dashes.append(real(49));
            lines.append(line);
          }
          continue;
        }
        if (g.code == 98) {
          const std::size_t n = count(98);
          for (std::size_t k = 0; k < n; ++k) seeds.push_back(point2(10));
          continue;
        }
        ++at;  // pixel size, gradient groups and others
      }
      r.guard([&] {
        if (style >= 0 && style <= 2) h.setHatchStyle(static_cast<OdDbHatch::HatchStyle>(style));
        const auto type = static_cast<OdDbHatch::HatchPatternType>(std::clamp(patternType, 0, 2));
        if (solid) {
          h.setPattern(OdDbHatch::kPreDefined, u"SOLID");
        } else if (lines.length() > 0) {
          h.setPattern(type, name, angle, scale, lines);
        } else {
          h.setPattern(type, name);
        }
        h.setPatternDouble(isDouble != 0);
        for (const OdGePoint2d& p : seeds) h.appendSeedPoint(p);
      });
    }

    void loop(OdDbHatch& h) {
      const OdInt32 type = static_cast<OdInt32>(integer(92));
      if (type & OdDbHatch::kPolyline) {
        const bool bulges = integer(72) != 0;
        if (is(73)) ++at;
        const std::size_t n = count(93);
        OdGePoint2dArray points;
        OdGeDoubleArray values;
        for (std::size_t k = 0; k < n; ++k) {
          points.append(point2(10));
          values.append(bulges && is(42) ? real(42) : 0.0);
        }
        r.guard([&] { h.appendLoop(type, points, values); });
      } else {
        const std::size_t n = count(93);
        OdGeCurve2dPtrArray edges;
        try {
          for (std::size_t k = 0; k < n; ++k) edges.append(edge());
        } catch (...) {
          for (OdGeCurve2d* e : edges) delete e;
          throw;
        }
        r.guard([&] { h.appendLoop(type, edges); });
      }
      if (is(97)) {
        const std::size_t sources = count(97);
        for (std::size_t k = 0; k < sources && is(330); ++k) ++at;
      }
    }

    OdGeCurve2d* edge() {
      const std::int64_t kind = integer(72);
      if (kind == 1) {
        const OdGePoint2d a = point2(10);
        const OdGePoint2d b = point2(11);
        return new OdGeLineSeg2d(a, b);
      }
      if (kind == 2) {
        const OdGePoint2d center = point2(10);
        const double radius = real(40);
        // A clockwise arc's angles are stored measured clockwise, as the kit's clockwise arc takes them.
        const double start = real(50), end = real(51);
        const bool ccw = integer(73) != 0;
        return new OdGeCircArc2d(center, radius, start * kDegToRad, end * kDegToRad, OdGeVector2d::kXAxis, !ccw);
      }
      if (kind == 3) {
        const OdGePoint2d center = point2(10);
        const OdGePoint2d majorEnd = point2(11);
        const double ratio = real(40);
        const double start = real(50), end = real(51);
        const bool ccw = integer(73) != 0;
        OdGeVector2d major(majorEnd.x, majorEnd.y);
        const double length = major.length();
        OdGeVector2d minor(-major.y, major.x);
        if (!ccw) minor = -minor;
        return new OdGeEllipArc2d(center, major, minor, length, length * ratio, start * kDegToRad, end * kDegToRad);
      }
      if (kind == 4) {
        const int degree = static_cast<int>(integer(94));
        const bool rational = integer(73) != 0;
        const bool periodic = integer(74) != 0;
        const std::size_t nKnots = count(95);
        const std::size_t nPoints = count(96);
        OdGeDoubleArray knots, weights;
        OdGePoint2dArray points;
        for (std::size_t k = 0; k < nKnots; ++k) knots.append(real(40));
        for (std::size_t k = 0; k < nPoints; ++k) {
          points.append(point2(10));
          if (rational && is(42)) weights.append(real(42));
        }
        if (is(97)) {
          const std::size_t fit = count(97);
          for (std::size_t k = 0; k < fit; ++k) (void)point2(11);
          if (is(12)) (void)point2(12);
          if (is(13)) (void)point2(13);
        }
        return new OdGeNurbCurve2d(degree, OdGeKnotVector(knots), points, weights, periodic);
      }
      r.bad(r.m_obj[at - 1], "Unknown hatch edge");
    }
  };

  //! The groups of the current object after the common ones, as raw data (for a class whose values the
  //! kit refuses).
  std::string rebuildRaw() {
    std::string raw;
    bool inEntity = false;
    for (const Group& g : m_obj) {
      if (g.code == 100) inEntity = g.text == "AcDbEntity";
      if (g.code == 5 || g.code == 330 || g.code == 102 || g.code >= 1000 || (inEntity && g.code != 100)) continue;
      if (g.code == 100 && g.text == "AcDbEntity") continue;
      keepRaw(raw, g);
    }
    return raw;
  }

  //! A 2D or 3D polyline with its vertices up to SEQEND; meshes keep their groups as one raw record.
  void readPolyline(Common& c, OdDbObjectId block) {
    int flags = 0;
    double elevation = 0.0, thickness = 0.0, startWidth = 0.0, endWidth = 0.0;
    int smooth = 0;
    m_meshM = m_meshN = m_meshSmooth = 0;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    readObject(c, true, [&](const Group& g, std::string_view) {
      switch (g.code) {
        case 70:
          flags = static_cast<int>(parseInt(g));
          return true;
        case 10:
          elevation = point(g).z;
          return true;
        case 30:
          elevation = parseDouble(g);
          return true;
        case 39:
          thickness = parseDouble(g);
          return true;
        case 40:
          startWidth = parseDouble(g);
          return true;
        case 41:
          endWidth = parseDouble(g);
          return true;
        case 75:
          smooth = static_cast<int>(parseInt(g));
          m_meshSmooth = smooth;
          return true;
        case 71:
          m_meshM = static_cast<int>(parseInt(g));
          return true;
        case 72:
          m_meshN = static_cast<int>(parseInt(g));
          return true;
        case 210:
          normal = vector(g);
          return true;
        default:
          return true;
      }
    });
    if (flags & (16 | 64)) {
      if (m_obj.size() < (1u << 20)) {
        readMesh(c, block, flags);
        return;
      }
      std::string raw = rebuildRaw();
      readRawSequenceTail(c, raw, block);
      return;
    }
    const bool is3d = (flags & 8) != 0;
    OdDb2dPolylinePtr p2;
    OdDb3dPolylinePtr p3;
    OdDbEntityPtr e;
    if (is3d)
      e = p3 = OdDb3dPolyline::createObject();
    else
      e = p2 = OdDb2dPolyline::createObject();
    guard([&] {
      if (p2) {
        p2->setNormal(normal);
        p2->setElevation(elevation);
        p2->setThickness(thickness);
        p2->setDefaultStartWidth(startWidth);
        p2->setDefaultEndWidth(endWidth);
        if (flags & 4)
          p2->setPolyType(smooth == 5 ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly);
        else if (flags & 2)
          p2->setPolyType(OdDb::k2dFitCurvePoly);
        if (flags & 1) p2->makeClosed();
      } else {
        if (flags & 4) p3->setPolyType(smooth == 5 ? OdDb::k3dQuadSplinePoly : OdDb::k3dCubicSplinePoly);
        if (flags & 1) p3->makeClosed();
      }
    });
    placeEntity(e.get(), c, block);
    Group g;
    while (true) {
      g = m_tok.need();
      if (g.code != 0) bad(g, "Group 0 expected");
      if (g.text == "SEQEND") {
        Common end;
        readObject(end, true, [](const Group&, std::string_view) { return true; });
        return;
      }
      if (g.text != "VERTEX") {
        if (!m_recover) bad(g, "VERTEX or SEQEND expected");
        m_tok.pushBack();
        return;
      }
      Common vc;
      OdGePoint3d position;
      double sw = startWidth, ew = endWidth, bulge = 0.0, tangent = 0.0;
      int vflags = 0;
      bool hasTangent = false;
      readObject(vc, true, [&](const Group& v, std::string_view) {
        switch (v.code) {
          case 10:
            position = point(v);
            return true;
          case 40:
            sw = parseDouble(v);
            return true;
          case 41:
            ew = parseDouble(v);
            return true;
          case 42:
            bulge = parseDouble(v);
            return true;
          case 50:
            tangent = parseDouble(v) * kDegToRad;
            hasTangent = true;
            return true;
          case 70:
            vflags = static_cast<int>(parseInt(v));
            return true;
          default:
            return true;
        }
      });
      if (p2) {
        OdDb2dVertexPtr v = OdDb2dVertex::createObject();
        guard([&] {
          v->setPosition(position);
          v->setStartWidth(sw);
          v->setEndWidth(ew);
          v->setBulge(bulge);
          if (hasTangent) {
            v->setTangent(tangent);
            v->useTangent();
          }
          if (vflags & 16)
            v->setVertexType(OdDb::k2dSplineCtlVertex);
          else if (vflags & 8)
            v->setVertexType(OdDb::k2dSplineFitVertex);
          else if (vflags & 1)
            v->setVertexType(OdDb::k2dCurveFitVertex);
        });
        add(v.get(), vc);
        applyEntity(v.get(), vc);
        p2->appendVertex(v.get());
      } else {
        OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
        guard([&] {
          v->setPosition(position);
          if (vflags & 16)
            v->setVertexType(OdDb::k3dControlVertex);
          else if (vflags & 8)
            v->setVertexType(OdDb::k3dFitVertex);
        });
        add(v.get(), vc);
        applyEntity(v.get(), vc);
        p3->appendVertex(v.get());
      }
    }
  }

  //! Meshes: the head's groups are in `raw`; the vertices and the end marker join them.
  void readRawSequenceTail(Common& c, std::string& raw, OdDbObjectId block) {
    Group g;
    while (m_tok.next(g)) {
      if (g.code == 0 && g.text != "VERTEX" && g.text != "SEQEND") {
        m_tok.pushBack();
        break;
      }
      keepRaw(raw, g);
      if (g.code == 0 && g.text == "SEQEND") {
        while (m_tok.next(g)) {
          if (g.code == 0) {
            m_tok.pushBack();
            break;
          }
          keepRaw(raw, g);
        }
        break;
      }
      if (g.code == 5) m_rawHandles.push_back(handleOf(g));
    }
    OdDbUnsupportedEntityPtr e = OdDbUnsupportedEntity::createObject();
    e->setDxfName(u"POLYLINE");
    e->setRawData(toBinaryData(raw));
    placeEntity(e.get(), c, block);
  }

  OdDbEntityPtr readImage(Common& c, bool wipeout) {
    OdDbRasterImagePtr im;
    if (wipeout)
      im = make<OdDbWipeout>();
    else
      im = make<OdDbRasterImage>();
    OdGePoint3d origin;
    OdGeVector3d u = OdGeVector3d::kXAxis, v = OdGeVector3d::kYAxis;
    OdGeVector2d size(1, 1);
    int clipType = 0;
    std::int64_t declared = -1;
    OdGePoint2dArray clip;
    int display = -1;
    bool clipping = false;
    readObject(c, true, [&](const Group& g, std::string_view) {
      switch (g.code) {
        case 10:
          origin = point(g);
          return true;
        case 11:
          u = vector(g);
          return true;
        case 12:
          v = vector(g);
          return true;
        case 13: {
          const OdGePoint3d p = point(g);
          size = OdGeVector2d(p.x, p.y);
          return true;
        }
        case 340:
          im->setImageDefId(idOf(g));
          return true;
        case 70:
          display = static_cast<int>(parseInt(g));
          return true;
        case 280:
          clipping = parseInt(g) != 0;
          return true;
        case 281:
          im->setBrightness(static_cast<OdInt8>(std::clamp<std::int64_t>(parseInt(g), 0, 100)));
          return true;
        case 282:
          im->setContrast(static_cast<OdInt8>(std::clamp<std::int64_t>(parseInt(g), 0, 100)));
          return true;
        case 283:
          im->setFade(static_cast<OdInt8>(std::clamp<std::int64_t>(parseInt(g), 0, 100)));
          return true;
        case 71:
          clipType = static_cast<int>(parseInt(g));
          return true;
        case 91:
          declared = parseInt(g);
          return true;
        case 14: {
          const OdGePoint3d p = point(g);
          if (clip.size() < 100000) clip.append(OdGePoint2d(p.x, p.y));
          return true;
        }
        case 290:
          im->setClipInverted(parseInt(g) != 0);
          return true;
        case 90:
        case 360:
          return true;
        default:
          return false;
      }
    });
    (void)declared;
    if (!(size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y))) size = OdGeVector2d(1, 1);
    try {
      im->setImageSize(size);
      if (!im->setOrientation(origin, u * size.x, v * size.y)) ++m_refusedValues;
    } catch (const OdError&) {
      ++m_refusedValues;
    }
    if (display >= 0) {
      for (auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip,
                          OdDbRasterImage::kTransparent}) {
        im->setDisplayOpt(option, (display & option) != 0);
      }
    }
    if (clipping) im->setDisplayOpt(OdDbRasterImage::kClip, true);
    if ((clipType == 1 && clip.size() == 2) || (clipType == 2 && clip.size() >= 3)) {
      try {
        im->setClipBoundary(static_cast<OdDbRasterImage::ClipBoundaryType>(clipType), clip);
      } catch (const OdError&) {
        ++m_refusedValues;
      }
    }
    return im;
  }

  OdDbEntityPtr readViewport(Common& c) {
    OdDbViewportPtr v = make<OdDbViewport>();
    OdGePoint3d ucsOrigin;
    OdGeVector3d ucsX = OdGeVector3d::kXAxis, ucsY = OdGeVector3d::kYAxis;
    OdGeVector2d snap(0.5, 0.5), grid(0.5, 0.5);
    bool off = false;
    unsigned flags = 0x20 | 0x80;  // icon shown, fast zoom: the switches of a viewport without group 90
    auto p2 = [](const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); };
    readObject(c, true, [&](const Group& g, std::string_view) {
      switch (g.code) {
        case 10:
          v->setCenterPoint(point(g));
          return true;
        case 40:
          v->setWidth(parseDouble(g));
          return true;
        case 41:
          v->setHeight(parseDouble(g));
          return true;
        case 68:
          off = parseInt(g) == 0;
          return true;
        case 69:
          v->setNumber(static_cast<OdInt16>(parseInt(g)));
          return true;
        case 12:
          v->setViewCenter(p2(point(g)));
          return true;
        case 13:
          v->setSnapBasePoint(p2(point(g)));
          return true;
        case 14: {
          const OdGePoint3d p = point(g);
          snap = OdGeVector2d(p.x, p.y);
          return true;
        }
        case 15: {
          const OdGePoint3d p = point(g);
          grid = OdGeVector2d(p.x, p.y);
          return true;
        }
        case 16:
          v->setViewDirection(vector(g));
          return true;
        case 17:
          v->setViewTarget(point(g));
          return true;
        case 42:
          v->setLensLength(parseDouble(g));
          return true;
        case 43:
          v->setFrontClipDistance(parseDouble(g));
          return true;
        case 44:
          v->setBackClipDistance(parseDouble(g));
          return true;
        case 45:
          v->setViewHeight(parseDouble(g));
          return true;
        case 50:
          v->setSnapAngle(parseDouble(g) * kDegToRad);
          return true;
        case 51:
          v->setTwistAngle(parseDouble(g) * kDegToRad);
          return true;
        case 72:
          v->setCircleSides(static_cast<OdUInt16>(std::clamp<std::int64_t>(parseInt(g), 0, 20000)));
          return true;
        case 90:
          flags = static_cast<unsigned>(parseInt(g));
          return true;
        case 340:
          v->setNonRectClipEntityId(idOf(g));
          return true;
        case 331:
        case 341: {
          OdDbObjectIdArray layer;
          layer.append(idOf(g));
          v->freezeLayersInViewport(layer);
          return true;
        }
        case 345: {
          const OdDbObjectId ucs = idOf(g);
          guard([&] { v->setUcs(ucs); });
          return true;
        }
        case 346:
          v->setBaseUcsName(idOf(g));
          return true;
        case 1:
          v->setPlotStyleSheet(str(g));
          return true;
        case 281:
          v->setRenderMode(static_cast<OdDbViewport::RenderMode>(std::clamp<std::int64_t>(parseInt(g), 0, 6)));
          return true;
        case 110:
          ucsOrigin = point(g);
          return true;
        case 111:
          ucsX = vector(g);
          return true;
        case 112:
          ucsY = vector(g);
          return true;
        case 141:
          v->setBrightness(parseDouble(g));
          return true;
        case 142:
          v->setContrast(parseDouble(g));
          return true;
        default:
          return false;
      }
    });
    // AC1009 files keep the view in extended data.
    if (m_version < OdDb::vAC1012) (void)readViewView(c, v, snap, grid, flags);
    kitdxf::applyViewportFlags(*v, flags);
    if (off) v->setOff();
    // Values the model refuses (zero increments, degenerate axes) keep the defaults.
    try {
      v->setSnapIncrement(snap);
    } catch (const OdError&) {
    }
    try {
      v->setGridIncrement(grid);
    } catch (const OdError&) {
    }
    try {
      v->setUcs(ucsOrigin, ucsX, ucsY);
    } catch (const OdError&) {
    }
    return v;
  }

  //! The view of an AC1009 viewport: the "MVIEW" extended data of application ACAD. When it is whole,
  //! its values go to `v`, `snap`, `grid` and `flags`, frozen layers are looked up by name, and the group
  //! leaves the extended data (writers make it afresh); otherwise nothing changes.
  bool readViewView(Common& c, const OdDbViewportPtr& v, OdGeVector2d& snap, OdGeVector2d& grid, unsigned& flags) {
    kitdxf::MviewData view;
    view.flags = flags;
    if (!kitdxf::takeMviewData(c.xdata, *v, view)) return false;
    flags = view.flags;
    snap = view.snap;
    grid = view.grid;
    c.xdataLast = nullptr;
    for (OdResBufPtr rb = c.xdata; rb; rb = rb->next()) c.xdataLast = rb;
    for (const OdString& name : view.frozenLayers) {
      if (name.isEmpty()) continue;
      m_lateRefs.push_back({m_db->getLayerTableId(), name, [v](OdDbObjectId id) {
                              OdDbObjectIdArray layer;
                              layer.append(id);
                              v->freezeLayersInViewport(layer);
                            }});
    }
    return true;
  }

  // ---- dimensions, leaders, frames, multilines, ACIS bodies, OLE frames, proxies, meshes ----
  void lateRef(OdDbObjectId table, std::string_view name, std::function<void(OdDbObjectId)> set) {
    if (name.empty()) return;
    m_lateRefs.push_back({table, decode(name), std::move(set)});
  }

  //! The entity of `type` when it is one of these classes; null (nothing read) otherwise.
  OdDbEntityPtr readAnnotation(std::string_view type, Common& c) {
    if (type == "DIMENSION" || type == "ARC_DIMENSION" || type == "LARGE_RADIAL_DIMENSION")
      return readDimension(type, c);
    if (type == "LEADER") {
      OdDbLeaderPtr l = make<OdDbLeader>();
      std::string_view style;
      readObject(c, true, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 3:
            style = g.text;
            return true;
          case 71:
            if (parseInt(g))
              l->enableArrowHead();
            else
              l->disableArrowHead();
            return true;
          case 72:
            if (parseInt(g))
              l->setToSplineLeader();
            else
              l->setToStraightLeader();
            return true;
          case 10: {
            const OdGePoint3d p = point(g);
            guard([&] { l->appendVertex(p); });
            return true;
          }
          case 340:
            l->attachAnnotation(idOf(g));
            return true;
          case 210: {
            const OdGeVector3d n = vector(g);
            guard([&] { l->setNormal(n); });
            return true;
          }
          default:
            return g.code != 1001 && g.code >= 11 && g.code <= 233;  // directions and offsets
        }
      });
      OdDbLeader* raw = l.get();
      lateRef(m_db->getDimStyleTableId(), style, [raw](OdDbObjectId id) { raw->setDimensionStyle(id); });
      return l;
    }
    if (type == "TOLERANCE") {
      OdDbFcfPtr f = make<OdDbFcf>();
      std::string_view style;
      readObject(c, true, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 3:
            style = g.text;
            return true;
          case 1:
            f->setText(str(g));
            return true;
          case 10: {
            const OdGePoint3d p = point(g);
            guard([&] { f->setLocation(p); });
            return true;
          }
          case 210: {
            const OdGeVector3d n = vector(g);
            guard([&] { f->setNormal(n); });
            return true;
          }
          case 11: {
            const OdGeVector3d d = vector(g);
            guard([&] { f->setDirection(d); });
            return true;
          }
          default:
            return false;
        }
      });
      OdDbFcf* raw = f.get();
      lateRef(m_db->getDimStyleTableId(), style, [raw](OdDbObjectId id) { raw->setDimensionStyle(id); });
      return f;
    }
    if (type == "MLINE") return readMline(c);
    if (type == "REGION" || type == "3DSOLID" || type == "BODY") {
      OdSmartPtr<OdDbAcisEntity> a;
      if (type == "REGION")
        a = make<OdDbRegion>();
      else if (type == "BODY")
        a = make<OdDbBody>();
      else
        a = make<OdDb3dSolid>();
      std::string sat;
      readObject(c, true, [&](const Group& g, std::string_view subclass) {
        if (subclass != "AcDbModelerGeometry") return subclass == "AcDb3dSolid";
        if (g.code == 1 || g.code == 3) {
          if (g.code == 1 && !sat.empty()) sat.push_back('\n');
          for (std::size_t i = 0; i < g.text.size(); ++i) {
            const unsigned char u = static_cast<unsigned char>(g.text[i]);
            sat.push_back(u > 32 && u < 127 ? static_cast<char>(159 - u) : g.text[i]);
            // The code of 'A' is followed by a space.
            if (u == 159 - 'A' && i + 1 < g.text.size() && g.text[i + 1] == ' ') ++i;
          }
          return true;
        }
        return g.code == 70 || g.code == 290 || g.code == 2;
      });
      if (!sat.empty()) sat.push_back('\n');
      a->setAcisData(toBinaryData(sat));
      if (c.handle) m_acisByHandle[c.handle] = a;  // from AC1027 on the data comes in ACDSDATA
      return a;
    }
    if (type == "OLE2FRAME") {
      OdDbOle2FramePtr o = make<OdDbOle2Frame>();
      OdGePoint3d upLeft, lowRight;
      std::string data;
      readObject(c, true, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 3:
            o->setUserType(str(g));
            return true;
          case 10:
            upLeft = point(g);
            return true;
          case 11:
            lowRight = point(g);
            return true;
          case 310:
            appendBinary(g, data);
            return true;
          case 70:
          case 71:
          case 72:
          case 73:
          case 90:
          case 1:
            return true;
          default:
            return false;
        }
      });
      OdRectangle3d r;
      r.upLeft = upLeft;
      r.lowRight = lowRight;
      r.upRight = OdGePoint3d(lowRight.x, upLeft.y, upLeft.z);
      r.lowLeft = OdGePoint3d(upLeft.x, lowRight.y, lowRight.z);
      guard([&] { o->setPosition(r); });
      o->getItemHandler()->setCompoundDocument(toBinaryData(data));
      return o;
    }
    if (type == "HELIX") {
      OdDbHelixPtr h = make<OdDbHelix>();
      std::string raw;
      OdDbEntityPtr read = readSpline(c, h.get(), &raw);
      if (read.get() != h.get()) return read;  // a curve the kit refuses keeps its groups
      h->setHelixData(toBinaryData(raw));
      return h;
    }
    if (type == "ACAD_TABLE") {
      OdDbTablePtr t = make<OdDbTable>();
      std::string raw;
      std::string_view block;
      OdGeScale3d scale(1.0, 1.0, 1.0);
      readObject(
          c, true,
          [&](const Group& g, std::string_view subclass) {
            if (subclass != "AcDbBlockReference") return false;
            switch (g.code) {
              case 2:
                block = g.text;
                return true;
              case 10: {
                const OdGePoint3d p = point(g);
                guard([&] { t->setPosition(p); });
                return true;
              }
              case 41:
                scale.sx = parseDouble(g);
                return true;
              case 42:
                scale.sy = parseDouble(g);
                return true;
              case 43:
                scale.sz = parseDouble(g);
                return true;
              case 50: {
                const double a = parseDouble(g) * kDegToRad;
                guard([&] { t->setRotation(a); });
                return true;
              }
              case 210: {
                const OdGeVector3d n = vector(g);
                guard([&] { t->setNormal(n); });
                return true;
              }
              default:
                return true;
            }
          },
          &raw);
      guard([&] { t->setScaleFactors(scale); });
      t->setTableData(toBinaryData(raw));
      OdDbTable* ptr = t.get();
      lateRef(m_db->getBlockTableId(), block, [ptr](OdDbObjectId id) { ptr->setBlockTableRecord(id); });
      return t;
    }
    if (type == "ARCALIGNEDTEXT") {
      OdDbArcAlignedTextPtr t = make<OdDbArcAlignedText>();
      std::string raw;
      std::string_view style;
      readObject(
          c, true,
          [&](const Group& g, std::string_view) {
            switch (g.code) {
              case 1:
                t->setTextString(str(g));
                return true;
              case 7:
                style = g.text;
                return true;
              case 10: {
                const OdGePoint3d p = point(g);
                guard([&] { t->setCenter(p); });
                return true;
              }
              case 40: {
                const double v = parseDouble(g);
                guard([&] { t->setRadius(v); });
                return true;
              }
              case 50: {
                const double v = parseDouble(g) * kDegToRad;
                guard([&] { t->setStartAngle(v); });
                return true;
              }
              case 51: {
                const double v = parseDouble(g) * kDegToRad;
                guard([&] { t->setEndAngle(v); });
                return true;
              }
              default:
                return false;
            }
          },
          &raw);
      t->setRawData(toBinaryData(raw));
      OdDbArcAlignedText* ptr = t.get();
      lateRef(m_db->getTextStyleTableId(), style, [ptr](OdDbObjectId id) { ptr->setTextStyle(id); });
      return t;
    }
    if (type == "MULTILEADER") {
      OdDbMLeaderPtr m = make<OdDbMLeader>();
      std::string raw;
      readObject(
          c, true, [](const Group&, std::string_view) { return false; }, &raw);
      m->setRawData(toBinaryData(raw));
      return m;
    }
    if (type == "ACAD_PROXY_ENTITY") {
      OdDbProxyEntityPtr p = make<OdDbProxyEntity>();
      std::string graphics, data;
      std::string* chunkTarget = &graphics;
      std::int64_t classNumber = -1;
      readObject(c, true, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 91:
            classNumber = parseInt(g);
            return true;
          case 92:
          case 160:
            chunkTarget = &graphics;
            return true;
          case 93:
            chunkTarget = &data;
            return true;
          case 310:
            appendBinary(g, *chunkTarget);
            return true;
          case 90:
          case 94:
          case 95:
          case 70:
            return true;
          default:
            return false;
        }
      });
      const std::int64_t index = classNumber - 500;
      if (index >= 0 && index < static_cast<std::int64_t>(m_classes.size())) {
        const ClassDef& def = m_classes[static_cast<std::size_t>(index)];
        p->setOriginalClass(def.className, def.dxfName, def.application, def.flags);
      }
      p->setGraphicsData(toBinaryData(graphics));
      p->setEntityData(toBinaryData(data));
      return p;
    }
    return OdDbEntityPtr();
  }

  OdDbEntityPtr readDimension(std::string_view type, Common& c) {
    OdGePoint3d pts[8];  // groups 10 to 17
    bool has[8] = {};
    double leader = 0.0, jog = 0.0, arcStart = 0.0, arcEnd = 0.0, oblique = 0.0, rotation = 0.0;
    double textRotation = 0.0, horizontal = 0.0, spacing = 1.0;
    int flags = 0, attachment = 5, spacingStyle = 1;
    bool partial = false, hasLeader = false;
    OdString text;
    std::string_view block, style;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    readObject(c, true, [&](const Group& g, std::string_view subclass) {
      if (g.code >= 10 && g.code <= 17) {
        pts[g.code - 10] = point(g);
        has[g.code - 10] = true;
        return true;
      }
      const bool arcPart = subclass == "AcDbArcDimension";
      switch (g.code) {
        case 2:
          block = g.text;
          return true;
        case 3:
          style = g.text;
          return true;
        case 1:
          text = str(g);
          return true;
        case 70:
          if (arcPart)
            partial = parseInt(g) != 0;
          else
            flags = static_cast<int>(parseInt(g));
          return true;
        case 71:
          if (arcPart)
            hasLeader = parseInt(g) != 0;
          else
            attachment = static_cast<int>(parseInt(g));
          return true;
        case 72:
          spacingStyle = static_cast<int>(parseInt(g));
          return true;
        case 40:
          if (subclass == "AcDbRadialDimensionLarge")
            jog = parseDouble(g);
          else if (arcPart)
            arcStart = parseDouble(g);
          else
            leader = parseDouble(g);
          return true;
        case 41:
          if (arcPart)
            arcEnd = parseDouble(g);
          else
            spacing = parseDouble(g);
          return true;
        case 50:
          rotation = parseDouble(g) * kDegToRad;
          return true;
        case 51:
          horizontal = parseDouble(g) * kDegToRad;
          return true;
        case 52:
          oblique = parseDouble(g) * kDegToRad;
          return true;
        case 53:
          textRotation = parseDouble(g) * kDegToRad;
          return true;
        case 210:
          normal = vector(g);
          return true;
        case 42:
        case 73:
        case 74:
        case 75:
        case 280:
          return true;
        default:
          return false;
      }
    });
    OdDbDimensionPtr d;
    const int kind = flags & 0x0F;
    guard([&] {
      if (type == "ARC_DIMENSION") {
        OdDbArcDimensionPtr k = make<OdDbArcDimension>();
        k->setArcPoint(pts[0]);
        k->setXLine1Point(pts[3]);
        k->setXLine2Point(pts[4]);
        k->setCenterPoint(pts[5]);
        k->setLeader1Point(pts[6]);
        k->setLeader2Point(pts[7]);
        k->setArcStartParam(arcStart);
        k->setArcEndParam(arcEnd);
        k->setIsPartial(partial);
        k->setHasLeader(hasLeader);
        d = k;
      } else if (type == "LARGE_RADIAL_DIMENSION") {
        OdDbRadialDimensionLargePtr k = make<OdDbRadialDimensionLarge>();
        k->setCenter(pts[0]);
        k->setChordPoint(pts[3]);
        k->setOverrideCenter(pts[4]);
        k->setJogPoint(pts[5]);
        k->setJogAngle(jog);
        d = k;
      } else if (kind == 0 || kind == 1) {
        if (kind == 0) {
          OdDbRotatedDimensionPtr k = make<OdDbRotatedDimension>();
          k->setDimLinePoint(pts[0]);
          k->setXLine1Point(pts[3]);
          k->setXLine2Point(pts[4]);
          k->setRotation(rotation);
          k->setOblique(oblique);
          d = k;
        } else {
          OdDbAlignedDimensionPtr k = make<OdDbAlignedDimension>();
          k->setDimLinePoint(pts[0]);
          k->setXLine1Point(pts[3]);
          k->setXLine2Point(pts[4]);
          k->setOblique(oblique);
          d = k;
        }
      } else if (kind == 2) {
        OdDb2LineAngularDimensionPtr k = make<OdDb2LineAngularDimension>();
        k->setXLine2End(pts[0]);
        k->setXLine1Start(pts[3]);
        k->setXLine1End(pts[4]);
        k->setXLine2Start(pts[5]);
        k->setArcPoint(pts[6]);
        d = k;
      } else if (kind == 3) {
        OdDbDiametricDimensionPtr k = make<OdDbDiametricDimension>();
        k->setFarChordPoint(pts[0]);
        k->setChordPoint(pts[5]);
        k->setLeaderLength(leader);
        d = k;
      } else if (kind == 4) {
        OdDbRadialDimensionPtr k = make<OdDbRadialDimension>();
        k->setCenter(pts[0]);
        k->setChordPoint(pts[5]);
        k->setLeaderLength(leader);
        d = k;
      } else if (kind == 5) {
        OdDb3PointAngularDimensionPtr k = make<OdDb3PointAngularDimension>();
        k->setArcPoint(pts[0]);
        k->setXLine1Point(pts[3]);
        k->setXLine2Point(pts[4]);
        k->setCenterPoint(pts[5]);
        d = k;
      } else if (kind == 6) {
        OdDbOrdinateDimensionPtr k = make<OdDbOrdinateDimension>();
        k->setOrigin(pts[0]);
        k->setDefiningPoint(pts[3]);
        k->setLeaderEndPoint(pts[4]);
        if (flags & 64)
          k->useXAxis();
        else
          k->useYAxis();
        d = k;
      }
    });
    if (!d) {
      // A kind the kit does not know: a rotated dimension keeps the defining points it can.
      OdDbRotatedDimensionPtr k = make<OdDbRotatedDimension>();
      d = k;
    }
    guard([&] { d->setNormal(normal); });
    guard([&] { d->setTextPosition(pts[1]); });
    if (!(flags & 128)) d->useDefaultTextPosition();
    if (has[2]) guard([&] { d->setDimBlockPosition(pts[2]); });
    d->setTextAttachment(attachment);
    d->setTextLineSpacingStyle(spacingStyle);
    guard([&] { d->setTextLineSpacingFactor(spacing); });
    d->setDimensionText(text);
    guard([&] { d->setTextRotation(textRotation); });
    guard([&] { d->setHorizontalRotation(horizontal); });
    OdDbDimension* raw = d.get();
    lateRef(m_db->getDimStyleTableId(), style.empty() ? std::string_view("Standard") : style,
            [raw](OdDbObjectId id) { raw->setDimensionStyle(id); });
    lateRef(m_db->getBlockTableId(), block, [raw](OdDbObjectId id) { raw->setDimBlockId(id); });
    return d;
  }

  OdDbEntityPtr readMline(Common& c) {
    OdDbMlinePtr m = make<OdDbMline>();
    std::uint64_t style = 0;
    double scale = 1.0;
    int justification = 0, flags = 0;
    std::int64_t elements = 0;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    std::vector<OdGePoint3d> vertices;
    std::vector<OdMLSegmentArray> params;
    std::int64_t pending = 0;  // values still to come for the current list
    OdGeDoubleArray* list = nullptr;
    readObject(c, true, [&](const Group& g, std::string_view) {
      switch (g.code) {
        case 340:
          style = handleOf(g);
          return true;
        case 40:
          scale = parseDouble(g);
          return true;
        case 70:
          justification = static_cast<int>(parseInt(g));
          return true;
        case 71:
          flags = static_cast<int>(parseInt(g));
          return true;
        case 73:
          elements = parseInt(g);
          return true;
        case 210:
          normal = vector(g);
          return true;
        case 11:
          vertices.push_back(point(g));
          params.emplace_back();
          return true;
        case 74:
        case 75:
          if (params.empty() || elements <= 0 || elements > 1024) return true;
          if (g.code == 74) params.back().append(OdMLSegment());
          if (params.back().isEmpty()) return true;
          list = g.code == 74 ? &params.back().last().m_SegParams : &params.back().last().m_AreaFillParams;
          pending = parseInt(g);
          return true;
        case 41:
        case 42:
          if (list && pending > 0) {
            list->append(parseDouble(g));
            --pending;
          }
          return true;
        case 2:
        case 10:
        case 12:
        case 13:
        case 72:
          return true;
        default:
          return false;
      }
    });
    guard([&] {
      m->setNormal(normal);
      m->setScale(scale);
    });
    m->setJustification(
        static_cast<Mline::MlineJustification>(justification >= 0 && justification <= 2 ? justification : 0));
    m->setClosedMline(flags & 2);
    m->setSupressStartCaps(flags & 4);
    m->setSupressEndCaps(flags & 8);
    for (const OdGePoint3d& v : vertices) guard([&] { m->appendSeg(v); });
    for (std::size_t i = 0; i < params.size() && static_cast<int>(i) < m->numVertices(); ++i) {
      guard([&] { m->setParametersAt(static_cast<int>(i), params[i]); });
    }
    if (style) m->setStyle(idOf(style));
    return m;
  }

  //! Polyface and polygon meshes with their vertices and face records, up to SEQEND.
  void readMesh(Common& c, OdDbObjectId block, int flags) {
    OdDbPolyFaceMeshPtr faces;
    OdDbPolygonMeshPtr grid;
    OdDbEntityPtr e;
    if (flags & 16) {
      e = grid = OdDbPolygonMesh::createObject();
      grid->setMSize(static_cast<OdInt16>(std::clamp(m_meshM, 0, 32767)));
      grid->setNSize(static_cast<OdInt16>(std::clamp(m_meshN, 0, 32767)));
      if (flags & 1) grid->makeMClosed();
      if (flags & 32) grid->makeNClosed();
      if (flags & 4) {
        grid->setPolyMeshType(m_meshSmooth == 5   ? OdDb::kQuadSurfaceMesh
                              : m_meshSmooth == 8 ? OdDb::kBezierSurfaceMesh
                                                  : OdDb::kCubicSurfaceMesh);
      }
    } else {
      e = faces = OdDbPolyFaceMesh::createObject();
    }
    placeEntity(e.get(), c, block);
    Group g;
    while (true) {
      g = m_tok.need();
      if (g.code != 0) bad(g, "Group 0 expected");
      if (g.text == "SEQEND") {
        Common end;
        readObject(end, true, [](const Group&, std::string_view) { return true; });
        return;
      }
      if (g.text != "VERTEX") {
        if (!m_recover) bad(g, "VERTEX or SEQEND expected");
        m_tok.pushBack();
        return;
      }
      Common vc;
      OdGePoint3d position;
      int vflags = 0;
      OdInt16 index[4] = {0, 0, 0, 0};
      readObject(vc, true, [&](const Group& v, std::string_view) {
        if (v.code == 10)
          position = point(v);
        else if (v.code == 70)
          vflags = static_cast<int>(parseInt(v));
        else if (v.code >= 71 && v.code <= 74)
          index[v.code - 71] = static_cast<OdInt16>(parseInt(v));
        return true;
      });
      if (faces && (vflags & 128) && !(vflags & 64)) {
        OdDbFaceRecordPtr f = OdDbFaceRecord::createObject();
        for (int i = 0; i < 4; ++i) guard([&] { f->setVertexAt(i, index[i]); });
        add(f.get(), vc);
        applyEntity(f.get(), vc);
        faces->appendFaceRecord(f.get());
      } else if (faces) {
        OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
        guard([&] { v->setPosition(position); });
        add(v.get(), vc);
        applyEntity(v.get(), vc);
        faces->appendVertex(v.get());
      } else {
        OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
        guard([&] { v->setPosition(position); });
        add(v.get(), vc);
        applyEntity(v.get(), vc);
        grid->appendVertex(v.get());
      }
    }
  }

  OdDbEntityPtr readUnsupportedEntity(std::string_view type, Common& c) {
    std::string raw;
    readObject(
        c, true, [](const Group&, std::string_view) { return false; }, &raw);
    const OdString dxfName = OdString::fromUtf8(type);
    for (const ClassDef& def : m_classes) {
      if (def.dxfName == dxfName && def.isEntity && def.className != OdString(u"AcDbProxyEntity")) {
        bool builtin = false;
        for (const char* n : {"AcDbLeader", "AcDbHatch", "AcDbMLeader"})
          builtin = builtin || def.className == OdString::fromUtf8(n);
        (void)builtin;
      }
    }
    OdDbUnsupportedEntityPtr e = make<OdDbUnsupportedEntity>();
    e->setDxfName(dxfName);
    e->setRawData(toBinaryData(raw));
    return e;
  }

  void placeEntity(OdDbEntity* entity, Common& c, OdDbObjectId block) {
    add(entity, c);
    applyEntity(entity, c);
    if (m_into) return;  // it stays where it is
    // In the ENTITIES section the paper-space flag decides (the owner group of some writers names a
    // block that is not the layout's).
    const OdDbObjectId owner = !block.isNull() ? block
                               : c.paperSpace  ? m_db->getPaperSpaceId()
                                               : m_db->getModelSpaceId();
    OdDbBlockTableRecord* btr = blockPtr(owner);
    if (!btr) {
      btr = blockPtr(m_db->getModelSpaceId());
      if (!btr) return;
    }
    btr->appendOdDbEntity(entity);
  }

  OdDbBlockTableRecord* blockPtr(OdDbObjectId id) {
    if (id == m_lastBlockId && m_lastBlock) return m_lastBlock.get();
    m_lastBlock = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite));
    m_lastBlockId = id;
    return m_lastBlock.get();
  }

  // ---- OBJECTS ----
  void readObjects() {
    m_sawSection = true;
    Group g;
    while (nextObject(g)) {
      if (g.text == "ENDSEC") return;
      if (sectionEnded(g)) return;
      recovering(g, [&] { readNamedObject(g.text); });
    }
  }

  void readNamedObject(std::string_view type) {
    Common c;
    if (type == "DICTIONARY" || type == "ACDBDICTIONARYWDFLT") {
      OdDbDictionaryPtr d;
      OdDbDictionaryWithDefaultPtr dd;
      if (type == "DICTIONARY")
        d = make<OdDbDictionary>();
      else
        d = dd = make<OdDbDictionaryWithDefault>();
      OdString key;
      std::vector<std::pair<OdString, std::uint64_t>> entries;
      std::uint64_t def = 0;
      readObject(c, false, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 3:
            key = str(g);
            return true;
          case 350:
          case 360:
            entries.push_back({key, handleOf(g)});
            return true;
          case 280:
            d->setTreatElementsAsHard(parseInt(g) != 0);
            return true;
          case 281: {
            const auto m = parseInt(g);
            if (m >= 0 && m <= 5) d->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(m));
            return true;
          }
          case 340:
            def = handleOf(g);
            return true;
          default:
            return true;
        }
      });
      const OdDbObjectId id = add(d.get(), c);
      if (dd && def) dd->setDefaultId(idOf(def));
      if (m_firstDictionary.isNull()) m_firstDictionary = id;
      for (auto& [name, h] : entries) m_dictEntries.push_back({id, name, h});
      m_owners.push_back({id, c.owner});
      return;
    }
    if (type == "XRECORD") {
      OdDbXrecordPtr x = make<OdDbXrecord>();
      OdResBufPtr chain, last;
      readObject(c, false, [&](const Group& g, std::string_view sub) {
        if (sub != "AcDbXrecord") return true;
        if (g.code == 280) {
          const auto m = parseInt(g);
          if (m >= 0 && m <= 5 && !chain) {
            x->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(m));
            return true;
          }
        }
        OdResBufPtr rb = OdResBuf::newRb(g.code);
        switch (groupKind(g.code)) {
          case GroupKind::Double:
            if ((g.code >= 10 && g.code <= 17) || (g.code >= 110 && g.code <= 112) ||
                (g.code >= 1010 && g.code <= 1013))
              rb->setPoint3d(point(g));
            else
              rb->setDouble(parseDouble(g));
            break;
          case GroupKind::Int16:
            rb->setInt16(static_cast<OdInt16>(parseInt(g)));
            break;
          case GroupKind::Int32:
            rb->setInt32(static_cast<OdInt32>(parseInt(g)));
            break;
          case GroupKind::Int64:
            rb->setInt64(parseInt(g));
            break;
          case GroupKind::Bool:
            rb->setBool(parseInt(g) != 0);
            break;
          case GroupKind::Handle:
            m_xrecordIds.push_back({rb, handleOf(g)});
            break;
          case GroupKind::Binary: {
            std::string bytes;
            appendBinary(g, bytes);
            rb->setBinaryChunk(toBinaryData(bytes));
            break;
          }
          default:
            rb->setString(str(g));
            break;
        }
        if (last)
          last->setNext(rb.get());
        else
          chain = rb;
        last = rb;
        return true;
      });
      add(x.get(), c);
      if (chain || m_into) m_xrecordChains.push_back({x.get(), chain});  // a chain without data empties it
      m_owners.push_back({x->objectId(), c.owner});
      return;
    }
    if (type == "LAYOUT") {
      OdDbLayoutPtr l = make<OdDbLayout>();
      OdDbPlotSettings::Data data;
      OdString name;
      int tab = 0;
      std::uint64_t btr = 0;
      OdGePoint2d limmin, limmax;
      OdGePoint3d insbase, extmin, extmax;
      readObject(c, false, [&](const Group& g, std::string_view sub) {
        if (sub == "AcDbPlotSettings") {
          switch (g.code) {
            case 1:
              l->setPlotSettingsName(str(g));
              return true;
            case 2:
              data.cfgName = str(g);
              return true;
            case 4:
              data.mediaName = str(g);
              return true;
            case 6:
              data.viewName = str(g);
              return true;
            case 7:
              data.styleSheet = str(g);
              return true;
            case 40:
              data.marginLeft = parseDouble(g);
              return true;
            case 41:
              data.marginBottom = parseDouble(g);
              return true;
            case 42:
              data.marginRight = parseDouble(g);
              return true;
            case 43:
              data.marginTop = parseDouble(g);
              return true;
            case 44:
              data.paperWidth = parseDouble(g);
              return true;
            case 45:
              data.paperHeight = parseDouble(g);
              return true;
            case 46:
              data.originX = parseDouble(g);
              return true;
            case 47:
              data.originY = parseDouble(g);
              return true;
            case 48:
              data.windowXMin = parseDouble(g);
              return true;
            case 49:
              data.windowYMin = parseDouble(g);
              return true;
            case 140:
              data.windowXMax = parseDouble(g);
              return true;
            case 141:
              data.windowYMax = parseDouble(g);
              return true;
            case 142:
              data.scaleNumerator = parseDouble(g);
              return true;
            case 143:
              data.scaleDenominator = parseDouble(g);
              return true;
            case 70:
              data.flags = static_cast<int>(parseInt(g));
              return true;
            case 72:
              data.paperUnits =
                  static_cast<OdDbPlotSettings::PlotPaperUnits>(std::clamp<std::int64_t>(parseInt(g), 0, 2));
              return true;
            case 73:
              data.rotation = static_cast<OdDbPlotSettings::PlotRotation>(std::clamp<std::int64_t>(parseInt(g), 0, 3));
              return true;
            case 74:
              data.plotType = static_cast<OdDbPlotSettings::PlotType>(std::clamp<std::int64_t>(parseInt(g), 0, 5));
              return true;
            case 75:
              data.stdScaleType = static_cast<int>(parseInt(g));
              return true;
            case 147:
              data.stdScale = parseDouble(g);
              return true;
            default:
              return true;
          }
        }
        if (sub == "AcDbLayout") {
          switch (g.code) {
            case 1:
              name = str(g);
              return true;
            case 71:
              tab = static_cast<int>(parseInt(g));
              return true;
            case 10: {
              const OdGePoint3d p = point(g);
              limmin = OdGePoint2d(p.x, p.y);
              return true;
            }
            case 11: {
              const OdGePoint3d p = point(g);
              limmax = OdGePoint2d(p.x, p.y);
              return true;
            }
            case 12:
              insbase = point(g);
              return true;
            case 14:
              extmin = point(g);
              return true;
            case 15:
              extmax = point(g);
              return true;
            case 330:
              btr = handleOf(g);
              return true;
            default:
              return true;
          }
        }
        return true;
      });
      guard([&] { l->setData(data); });
      l->setLayoutNameUnchecked(name);
      l->setTabOrder(tab);
      l->setLIMMIN(limmin);
      l->setLIMMAX(limmax);
      l->setINSBASE(insbase);
      l->setEXTMIN(extmin);
      l->setEXTMAX(extmax);
      if (btr) l->setBlockTableRecordId(idOf(btr));
      m_layouts.push_back({l, btr, m_obj.empty() ? 0 : m_obj.front().where});
      add(l.get(), c);
      m_owners.push_back({l->objectId(), c.owner});
      return;
    }
    if (type == "MLINESTYLE") {
      OdDbMlineStylePtr s = make<OdDbMlineStyle>();
      struct El {
        double offset = 0;
        OdCmColor color;
        std::string ltype;
      };
      std::vector<El> els;
      readObject(c, false, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 2:
            s->setNameUnchecked(str(g));
            return true;
          case 70:
            s->setFlags(static_cast<int>(parseInt(g)));
            return true;
          case 3:
            s->setDescription(str(g));
            return true;
          case 51:
            guard([&] { s->setStartAngle(parseDouble(g) * kDegToRad); });
            return true;
          case 52:
            guard([&] { s->setEndAngle(parseDouble(g) * kDegToRad); });
            return true;
          case 49:
            els.emplace_back();
            els.back().offset = parseDouble(g);
            return true;
          case 62: {
            OdCmColor cm;
            const int i = std::abs(static_cast<int>(parseInt(g)));
            if (i <= 257) cm.setColorIndex(static_cast<OdUInt16>(i));
            if (els.empty())
              s->setFillColor(cm);
            else
              els.back().color = cm;
            return true;
          }
          case 6:
            if (!els.empty()) els.back().ltype.assign(g.text);
            return true;
          default:
            return true;
        }
      });
      add(s.get(), c);
      m_mlineElements.push_back({s.get(), {}});
      for (const El& el : els) m_mlineElements.back().second.push_back({el.offset, el.color, decode(el.ltype)});
      m_owners.push_back({s->objectId(), c.owner});
      return;
    }
    if (type == "GROUP") {
      OdDbGroupPtr grp = make<OdDbGroup>();
      std::vector<std::uint64_t> members;
      readObject(c, false, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 300:
            grp->setDescription(str(g));
            return true;
          case 70:
            if (parseInt(g)) grp->setAnonymous();
            return true;
          case 71:
            grp->setSelectable(parseInt(g) != 0);
            return true;
          case 340:
            members.push_back(handleOf(g));
            return true;
          default:
            return true;
        }
      });
      add(grp.get(), c);
      m_owners.push_back({grp->objectId(), c.owner});
      m_groupMembers.push_back({grp.get(), std::move(members)});
      return;
    }
    if (type == "IMAGEDEF") {
      OdDbRasterImageDefPtr def = make<OdDbRasterImageDef>();
      OdGeVector2d size, mm;
      readObject(c, false, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 1:
            guard([&] { def->setSourceFileName(str(g)); });
            return true;
          case 10: {
            const OdGePoint3d p = point(g);
            size = OdGeVector2d(p.x, p.y);
            return true;
          }
          case 11: {
            const OdGePoint3d p = point(g);
            mm = OdGeVector2d(p.x, p.y);
            return true;
          }
          case 281: {
            const auto u = parseInt(g);
            if (u == 0 || u == 2 || u == 5) def->setResolutionUnits(static_cast<OdDbRasterImageDef::Units>(u));
            return true;
          }
          default:
            return true;
        }
      });
      def->setSize(size);
      def->setResolutionMMPerPixel(mm);
      add(def.get(), c);
      m_owners.push_back({def->objectId(), c.owner});
      return;
    }
    if (type == "RASTERVARIABLES") {
      OdDbRasterVariablesPtr rv = make<OdDbRasterVariables>();
      readObject(c, false, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 70: {
            const auto v = parseInt(g);
            if (v >= 0 && v <= 2) rv->setImageFrame(static_cast<OdDbRasterVariables::FrameSettings>(v));
            return true;
          }
          case 71: {
            const auto v = parseInt(g);
            if (v >= 0 && v <= 1) rv->setImageQuality(static_cast<OdDbRasterVariables::ImageQuality>(v));
            return true;
          }
          case 72: {
            const auto v = parseInt(g);
            if (v >= 0 && v <= 5) rv->setUserScale(static_cast<OdDbRasterImageDef::Units>(v));
            return true;
          }
          default:
            return true;
        }
      });
      add(rv.get(), c);
      m_owners.push_back({rv->objectId(), c.owner});
      return;
    }
    if (type == "SORTENTSTABLE") {
      OdDbSortentsTablePtr table = make<OdDbSortentsTable>();
      std::uint64_t blockHandle = 0;
      std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;  // entity, sort handle
      readObject(c, false, [&](const Group& g, std::string_view sub) {
        if (sub != "AcDbSortentsTable") return true;
        switch (g.code) {
          case 330:
            blockHandle = handleOf(g);
            return true;
          case 331:
            entries.emplace_back(handleOf(g), 0);
            return true;
          case 5:
            if (!entries.empty() && entries.back().second == 0) entries.back().second = handleOf(g);
            return true;
          default:
            return true;
        }
      });
      add(table.get(), c);
      table->setBlockId(idOf(blockHandle));
      for (const auto& [entity, sortHandle] : entries) {
        if (entity && sortHandle) table->setSortHandle(idOf(entity), OdDbHandle(sortHandle));
      }
      m_owners.push_back({table->objectId(), c.owner});
      return;
    }
    if (type == "SPATIAL_FILTER") {
      OdDbSpatialFilterPtr f = make<OdDbSpatialFilter>();
      OdDbSpatialFilterDefinition d;
      std::vector<double> matrix;
      bool inverted = false, frontTaken = false;
      readObject(c, false, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 10: {
            const OdGePoint3d p = point(g);
            d.points.append(OdGePoint2d(p.x, p.y));
            return true;
          }
          case 210:
            d.normal = vector(g);
            return true;
          case 11:
            d.origin = point(g);
            return true;
          case 71:
            d.enabled = parseInt(g) != 0;
            return true;
          case 72:
            d.frontClipOn = parseInt(g) != 0;
            return true;
          case 73:
            d.backClipOn = parseInt(g) != 0;
            return true;
          // 40 is the front distance when the front clip is on, then the matrices' values.
          case 40:
            if (d.frontClipOn && !frontTaken) {
              d.frontClip = parseDouble(g);
              frontTaken = true;
            } else if (matrix.size() < 24) {
              matrix.push_back(parseDouble(g));
            }
            return true;
          case 41:
            d.backClip = parseDouble(g);
            return true;
          case 290:
            inverted = parseInt(g) != 0;
            return true;
          default:
            return true;
        }
      });
      // Two matrices of twelve values each: the first three rows, four values a row.
      if (matrix.size() == 24) {
        OdGeMatrix3d* targets[] = {&d.inverseBlockXform, &d.clipSpaceToWcs};
        for (std::size_t k = 0; k < 24; ++k) {
          const std::size_t which = k / 12, within = k % 12;
          (*targets[which])(static_cast<unsigned>(within / 4), static_cast<unsigned>(within % 4)) = matrix[k];
        }
      }
      guard([&] { f->setDefinition(d); });
      f->setInverted(inverted);
      add(f.get(), c);
      m_owners.push_back({f->objectId(), c.owner});
      return;
    }
    if (type == "WIPEOUTVARIABLES") {
      OdDbWipeoutVariablesPtr wv = make<OdDbWipeoutVariables>();
      readObject(c, false, [&](const Group& g, std::string_view) {
        if (g.code == 70) {
          const auto frame = parseInt(g);
          if (frame >= 0 && frame <= 2)
            wv->setFrame(static_cast<OdInt16>(frame));
          else
            ++m_refusedValues;
        }
        return true;
      });
      add(wv.get(), c);
      m_owners.push_back({wv->objectId(), c.owner});
      return;
    }
    if (type == "DICTIONARYVAR") {
      OdDbDictionaryVarPtr var = make<OdDbDictionaryVar>();
      readObject(c, false, [&](const Group& g, std::string_view) {
        switch (g.code) {
          case 280:
            var->setSchema(static_cast<OdInt16>(parseInt(g)));
            return true;
          case 1:
            var->setValue(str(g));
            return true;
          default:
            return true;
        }
      });
      add(var.get(), c);
      m_owners.push_back({var->objectId(), c.owner});
      return;
    }
    if (type == "ACDBPLACEHOLDER") {
      OdDbPlaceHolderPtr p = make<OdDbPlaceHolder>();
      readObject(c, false, [](const Group&, std::string_view) { return true; });
      add(p.get(), c);
      m_owners.push_back({p->objectId(), c.owner});
      return;
    }
    std::string raw;
    readObject(
        c, false, [](const Group&, std::string_view) { return false; }, &raw);
    OdDbUnsupportedObjectPtr o = make<OdDbUnsupportedObject>();
    o->setDxfName(OdString::fromUtf8(type));
    o->setRawData(toBinaryData(raw));
    add(o.get(), c);
    m_owners.push_back({o->objectId(), c.owner});
  }

  //! The preview: binary files give its bytes; ASCII files give hexadecimal text, which the database
  //! decodes only when the preview is asked for (a large preview costs a read nothing then).
  void readThumbnail() {
    m_sawSection = true;
    std::string bytes;
    Group g;
    while (true) {
      g = m_tok.need();
      if (g.code == 0 && (g.text == "ENDSEC" || sectionEnded(g))) break;
      if (g.code == 310) bytes.append(g.text);
    }
    if (bytes.empty()) return;
    if (m_tok.binary()) {
      m_db->setThumbnailBitmap(bytes.data(), bytes.size());
    } else {
      m_db->setThumbnailBitmap(nullptr, 0);
      m_db->impl().thumbnailHex = std::move(bytes);
    }
  }

  // ---- after the whole file ----
  OdDbObjectId recordId(OdDbObjectId tableId, const OdString& name) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead));
    return table ? table->getAt(name) : OdDbObjectId();
  }

  void finish() {
    if (m_db->getBlockTableId().isNull()) ensureStandardObjects();
    finishNames();
    checkOwnership();
    // The named-objects dictionary is the first dictionary of the file (owner 0).
    if (!m_firstDictionary.isNull()) {
      m_db->setStandardObjectId(OdDbDatabase::kNamedObjectsDictionary, m_firstDictionary);
    } else {
      OdDbDictionaryPtr nod = OdDbDictionary::createObject();
      nod->setTreatElementsAsHard(true);
      m_db->setStandardObjectId(OdDbDatabase::kNamedObjectsDictionary, m_db->addOdDbObject(nod.get()));
    }
    // The named objects every drawing has (groups, layouts of every space block, multiline styles, plot
    // settings and plot style names) are made when the file lacks them.
    odDxfAddDefaultNamedObjects(*m_db);
    finishObjects();
    takeSummary();
    finishXData();
    // Header variables that name records.
    for (auto& [name, value] : m_headerIds) headerId(name, value);
    // Layout of the paper-space block, current layout.
    if (m_handseed) {
      if (OdDbHandle(m_handseed) > m_db->handseed()) m_db->setHandseed(OdDbHandle(m_handseed));
    }
    for (std::uint64_t h : m_rawHandles) {
      if (OdDbHandle(h + 1) > m_db->handseed()) m_db->setHandseed(OdDbHandle(h + 1));
    }
    warnLayoutsWithoutBlock();
  }

  //! Names given before their records were read: layers, linetypes, text styles, the records of late
  //! references, blocks of inserts; block previews; owners and dictionary entries.
  void finishNames() {
    // Layer and linetype names of entities and layers.
    std::unordered_map<std::u16string, OdDbObjectId> layers, ltypes, styles;
    auto lookup = [&](std::unordered_map<std::u16string, OdDbObjectId>& cache, OdDbObjectId table, const OdString& n) {
      const std::u16string key = upper(n);
      auto it = cache.find(key);
      if (it != cache.end()) return it->second;
      const OdDbObjectId id = recordId(table, n);
      cache.emplace(key, id);
      return id;
    };
    for (auto& [e, n] : m_layerRefs) {
      OdDbObjectId id = lookup(layers, m_db->getLayerTableId(), n);
      if (id.isNull()) {
        // An entity on a layer the file does not define: the layer is made (as other readers do).
        OdDbLayerTablePtr table = OdDbLayerTable::cast(m_db->getLayerTableId().safeOpenObject(OdDb::kForWrite));
        OdDbLayerTableRecordPtr r = OdDbLayerTableRecord::createObject();
        r->setLinetypeObjectId(m_db->getLinetypeContinuousId());
        Common none;
        addRecord(table.get(), r.get(), none, n);
        id = r->objectId();
        layers[upper(n)] = id;
      }
      e->setLayer(id, false, true);
    }
    for (auto& [e, n] : m_ltypeRefs) {
      const OdDbObjectId id = lookup(ltypes, m_db->getLinetypeTableId(), n);
      if (!id.isNull()) e->setLinetype(id, false);
    }
    for (auto& [r, n] : m_layerLtypes) {
      const OdDbObjectId id = lookup(ltypes, m_db->getLinetypeTableId(), n);
      r->setLinetypeObjectId(id.isNull() ? m_db->getLinetypeContinuousId() : id);
    }
    for (auto& [e, n] : m_styleRefs) {
      const OdDbObjectId id = lookup(styles, m_db->getTextStyleTableId(), n);
      if (OdDbText* t = OdDbText::cast(e).get())
        t->setTextStyle(id);
      else if (OdDbMText* m = OdDbMText::cast(e).get())
        m->setTextStyle(id);
    }
    for (LateRef& ref : m_lateRefs) {
      const OdDbObjectId id = recordId(ref.table, ref.name);
      if (!id.isNull()) ref.set(id);
    }
    for (auto& [e, key] : m_insertRefs) {
      auto it = m_blocksByName.find(key);
      if (it != m_blocksByName.end()) e->setBlockTableRecord(it->second);
    }
    for (auto& [r, bytes] : m_previewBytes) {
      r->setPreviewIcon(toBinaryData(bytes));
    }
    // Owners of named objects, then dictionary entries in order (an entry keeps an owner of its own).
    for (auto& [id, owner] : m_owners) {
      OdDbObjectPtr o = id.openObject(OdDb::kForWrite);
      if (o && owner && o->ownerId().isNull()) o->setOwnerId(idOf(owner));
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

  //! Multiline-style elements (their linetypes by name) and the data of xrecords.
  void finishObjects() {
    std::unordered_map<std::u16string, OdDbObjectId> ltypes;
    auto lookup = [&](const OdString& n) {
      const std::u16string key = upper(n);
      auto it = ltypes.find(key);
      if (it != ltypes.end()) return it->second;
      const OdDbObjectId id = recordId(m_db->getLinetypeTableId(), n);
      ltypes.emplace(key, id);
      return id;
    };
    for (auto& entry : m_mlineElements) {
      OdDbMlineStyle* style = entry.first;
      for (auto& el : entry.second) {
        OdDbObjectId lt = el.ltype.isEmpty() ? m_db->getLinetypeByLayerId() : lookup(el.ltype);
        guard([&] { style->addElement(el.offset, el.color, lt, false); });
      }
    }
    for (auto& [rb, h] : m_xrecordIds) rb->setObjectId(idOf(h));
    for (auto& entry : m_xrecordChains) {
      OdDbXrecord* x = entry.first;
      const OdResBuf* chain = entry.second.get();
      guard([&] { (void)x->setFromRbChain(chain, m_db.get()); });
    }
  }

  //! Extended data, dimension-style values that name records, group members.
  void finishXData() {
    for (const XDataEntry& entry : m_xdata) applyXData(entry);
    for (auto& [r, g] : m_dimStyleFields) dimStyleField(r, g);
    for (auto& entry : m_groupMembers) {
      OdDbGroup* grp = entry.first;
      for (std::uint64_t h : entry.second) {
        const OdDbObjectId id = idOf(h);
        if (!id.isNull() && id.openObject(OdDb::kForRead, true)) guard([&] { grp->append(id); });
      }
    }
  }

  //! A layout whose block link names no block record of the file is read as it stands (an audit relinks
  //! it), but not in silence.
  void warnLayoutsWithoutBlock() {
    for (const LayoutRead& read : m_layouts) {
      const OdDbObjectId block = read.layout->getBlockTableRecordId();
      if (!OdDbBlockTableRecord::cast(block.openObject()).isNull()) continue;
      const OdString link = read.block ? u"block " + OdDbHandle(read.block).ascii() : OdString(u"no block");
      odTrace(u"DXF: layout \"%ls\" near %ls %u names %ls, which the file does not hold; an audit relinks it\n",
              read.layout->getLayoutName().c_str(), m_tok.binary() ? u"offset" : u"line",
              static_cast<unsigned>(read.where), link.c_str());
    }
  }

  //! Gives an object the extended data read with it and registers its applications. Data the kit refuses
  //! (unbalanced or other control strings, more than 65,535 bytes for one application, a bad application
  //! name) fails a strict read naming the object and line; recovery leaves that object's data out and
  //! says so.
  void applyXData(const XDataEntry& entry) {
    OdDbObjectPtr o = entry.id.openObject(OdDb::kForWrite, true);
    if (!o) return;
    try {
      for (OdResBuf* rb = entry.chain.get(); rb; rb = rb->next().get()) {
        if (rb->restype() == 1001 && !odDbIsValidSymbolName(rb->getString())) {
          throw OdError(eInvalidSymbolTableName,
                        OdString().format(u"Invalid application name \"%ls\"", rb->getString().c_str()));
        }
      }
      o->setXDataUnchecked(entry.chain.get());
    } catch (const OdError& e) {
      if (e.code() == eUserBreak) throw;
      const OdString place = OdString().format(
          u"in the extended data of object %ls at %ls %u (group code 1001)", o->objectId().getHandle().ascii().c_str(),
          m_tok.binary() ? u"offset" : u"line", static_cast<unsigned>(entry.where));
      if (!m_recover) throw OdError(eBadDxfSequence, e.description() + u" " + place);
      ++m_droppedXData;
      odTrace(u"DXF recovery: %ls %ls: left out\n", e.description().c_str(), place.c_str());
      return;
    }
    for (OdResBuf* rb = entry.chain.get(); rb; rb = rb->next().get()) {
      if (rb->restype() == 1001) (void)m_db->newRegApp(rb->getString());
    }
  }

  //! The xrecord "DWGPROPS" of the named-objects dictionary becomes the drawing's summary information
  //! (and leaves the dictionary: the writer makes it again from the summary).
  void takeSummary() {
    OdDbDictionaryPtr nod = OdDbDictionary::cast(m_db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite));
    if (!nod) return;
    OdDbXrecordPtr x = OdDbXrecord::cast(nod->getAt(u"DWGPROPS", OdDb::kForWrite));
    if (!x) return;
    OdResBufPtr chain = x->rbChain(m_db.get());
    if (!chain || chain->restype() != 1 || chain->getString() != OdString(u"DWGPROPS COOKIE")) return;
    OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(m_db.get());
    info->clearCustomSummaryInfo();
    int ones = 0;
    OdString pendingKey;
    bool afterCount = false;
    for (OdResBuf* rb = chain->next().get(); rb; rb = rb->next().get()) {
      const int code = rb->restype();
      switch (code) {
        case 2:
          info->setTitle(rb->getString());
          break;
        case 3:
          info->setSubject(rb->getString());
          break;
        case 4:
          info->setAuthor(rb->getString());
          break;
        case 6:
          info->setComments(rb->getString());
          break;
        case 7:
          info->setKeywords(rb->getString());
          break;
        case 8:
          info->setLastSavedBy(rb->getString());
          break;
        case 9:
          info->setRevisionNumber(rb->getString());
          break;
        case 90:
          afterCount = true;
          break;
        case 1:
          if (!afterCount) {
            if (ones++ == 0) info->setHyperlinkBase(rb->getString());
          } else if (pendingKey.isEmpty()) {
            pendingKey = rb->getString();
            if (pendingKey.isEmpty()) pendingKey = u" ";
          } else {
            info->addCustomSummaryInfo(pendingKey, rb->getString());
            pendingKey = OdString();
          }
          break;
        default:
          if (code >= 300 && code <= 309) {
            const OdString text = rb->getString();
            const int eq = text.find(u'=');
            if (eq > 0) {
              info->addCustomSummaryInfo(OdString(text.c_str(), eq), OdString(text.c_str() + eq + 1));
            }
          }
          break;
      }
    }
    oddbPutSummaryInfo(info.get());
    nod->remove(u"DWGPROPS");
    x->erase();
  }

  //! An object that owns itself, or a chain of owners that comes back to its start, is refused in strict
  //! mode, however long the chain. Recovery breaks each loop at the named-objects dictionary when it is in
  //! the loop (it owns nothing above it), else where the walk entered it: that object loses its owner and
  //! the entry through which the owner listed it, so that neither owners nor dictionary entries go round
  //! any more.
  void checkOwnership() {
    std::vector<OdDbObjectId> starts;
    starts.reserve(m_owners.size());
    for (const auto& owned : m_owners) starts.push_back(owned.first);
    for (const kitdb::OwnerLoop& loop : kitdb::findOwnerLoops(starts)) {
      if (!m_recover) {
        const OdDbObjectId at = kitdb::ownerLoopCut(loop, m_firstDictionary);
        const std::string handle(at.getHandle().ascii().toUtf8().view());
        throw OdError(eBadDxfSequence, OdString::fromUtf8((loop.size() == 1 ? "Object " + handle + " owns itself"
                                                                            : "Ownership cycle at object " + handle) +
                                                          " (group code 330)"));
      }
      const kitdb::OwnerLoopCut cut = kitdb::cutOwnerLoop(loop, m_firstDictionary);
      ++m_refusedValues;
      odTrace(u"DXF recovery: ownership cycle of %u objects broken at object %ls: owner %ls dropped%ls%ls%ls\n",
              static_cast<unsigned>(loop.size()), cut.object.getHandle().ascii().c_str(),
              cut.owner.getHandle().ascii().c_str(), cut.key.isEmpty() ? u"" : u" with its entry \"", cut.key.c_str(),
              cut.key.isEmpty() ? u"" : u"\"");
    }
  }

  void headerId(const std::string& name, const OdString& value) {
    if (value.isEmpty() && name.rfind("DIMBLK", 0) != 0 && name != "DIMLDRBLK") return;
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtString, value);
    try {
      m_db->setSysVar(OdString::fromUtf8(name), rb.get());
    } catch (const OdError&) {
      ++m_refusedHeaderValues;  // a name without record keeps the default
    }
  }

  struct ClassDef {
    OdString dxfName;
    OdString className;
    OdString application;
    OdUInt32 flags = 0;
    bool isEntity = false;
  };
  struct DictEntry {
    OdDbObjectId dict;
    OdString name;
    std::uint64_t target;
  };

  OdDbDatabasePtr m_db;
  Tokenizer m_tok;
  std::vector<Group> m_obj;  //!< groups of the object being read
  //! References by record name resolved once every table is read (dimension and leader styles,
  //! dimension blocks).
  struct LateRef {
    OdDbObjectId table;
    OdString name;
    std::function<void(OdDbObjectId)> set;
  };
  std::vector<LateRef> m_lateRefs;
  int m_meshM = 0, m_meshN = 0, m_meshSmooth = 0;
  std::vector<char> m_used;
  std::size_t m_at = 0;
  DxfSource m_source;
  bool m_recover;
  bool m_sawSection = false;
  bool m_sawVersion = false;
  bool m_utf8 = false;
  bool m_renumbered = false;
  OdCodePageId m_codePage = CP_ANSI_1252;
  OdDb::DwgVersion m_version = OdDb::vAC1009;
  std::uint64_t m_handseed = 0;
  unsigned m_tempNames = 0;
  unsigned m_refusedHeaderValues = 0;
  unsigned m_refusedValues = 0;
  unsigned m_skippedObjects = 0;
  unsigned m_nonFinite = 0;
  unsigned m_damagedSections = 0;
  unsigned m_droppedXData = 0;
  std::vector<ClassDef> m_classes;
  std::vector<std::pair<std::string, OdString>> m_headerIds;
  std::vector<std::pair<std::string, double>> m_localDates;
  std::unordered_map<std::u16string, OdDbObjectId> m_blocksByName;
  std::unordered_map<std::uint64_t, OdSmartPtr<OdDbAcisEntity>> m_acisByHandle;
  // Objects waiting for names the file gives later are held by reference: recovery may drop an object
  // after it was listed, before the database holds it.
  std::vector<std::pair<OdDbEntityPtr, OdString>> m_layerRefs, m_ltypeRefs, m_styleRefs;
  std::vector<std::pair<OdDbLayerTableRecordPtr, OdString>> m_layerLtypes;
  std::vector<std::pair<OdDbBlockReferencePtr, std::u16string>> m_insertRefs;
  std::vector<std::pair<OdDbBlockTableRecordPtr, std::string>> m_previewBytes;
  std::unordered_map<OdDbViewportTableRecord*, double> m_vportAspect;
  std::vector<DictEntry> m_dictEntries;
  std::vector<std::pair<OdDbObjectId, std::uint64_t>> m_owners;
  struct MlineElement {
    double offset;
    OdCmColor color;
    OdString ltype;
  };
  std::vector<std::pair<OdDbMlineStylePtr, std::vector<MlineElement>>> m_mlineElements;
  std::vector<std::pair<OdResBufPtr, std::uint64_t>> m_xrecordIds;
  std::vector<std::pair<OdDbXrecordPtr, OdResBufPtr>> m_xrecordChains;
  std::vector<XDataEntry> m_xdata;
  std::vector<LayoutRead> m_layouts;
  std::vector<std::uint64_t> m_rawHandles;
  std::vector<std::pair<OdDbGroupPtr, std::vector<std::uint64_t>>> m_groupMembers;
  std::unordered_map<std::string, OdDbObjectId> m_layerCache, m_linetypeCache, m_styleCache;
  std::vector<std::pair<OdDbDimStyleTableRecordPtr, Group>> m_dimStyleFields;
  OdDbObjectId m_firstDictionary;
  OdDbObjectId m_lastBlockId;
  OdDbBlockTableRecordPtr m_lastBlock;
  OdDbObject* m_into = nullptr;  //!< the object a group chain is read into; null for a file
  bool m_intoRead = false;
};

}  // namespace

void odDxfReadInto(OdDbObject* object, std::string_view data) {
  if (!object || !object->database()) throw OdError(eNullObjectId, u"The object is not in a database");
  Reader reader(object, data);
  reader.runInto();
}

OdDbDatabasePtr odDxfReadDatabase(OdDbHostAppServices* services, const DxfSource& source, bool recover) {
  try {
    // Built inside: its own allocations may fail too, and a failed read frees it before the error is made.
    Reader reader(services, source, recover);
    return reader.run();
  } catch (const OdError& error) {
    // The file is damaged, or the stream could not give its bytes.
    if (error.code() == eBadDxfSequence || (source.stream && error.code() == eFileAccessErr)) throw;
    // A refusal of the database model (a record in the wrong table, a value out of range the reader
    // did not catch): the file is what is wrong.
    throw OdError(eBadDxfSequence, OdString(u"Invalid DXF data: ") + error.description());
  } catch (const std::bad_alloc&) {
    // The drawing does not fit the address space (a 32-bit process, a limit on the process): the read
    // fails as the kit's error, the partial database is gone.
    throw OdError(eFileAccessErr, OdString().format(u"Not enough memory to read the drawing (%llu bytes of DXF data)",
                                                    static_cast<unsigned long long>(source.size())));
  } catch (const std::length_error&) {
    throw OdError(eFileAccessErr, u"Not enough memory to read the drawing");
  }
}
