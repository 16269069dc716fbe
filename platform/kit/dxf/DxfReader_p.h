// The DXF reader's class (ASCII and binary, AC1009 to AC1032): what it collects for one object, the
// reader's state and its small helpers. The sections are read in files of their own (DxfReadHeader.cpp,
// DxfReadTables.cpp, DxfReadBlocks.cpp, DxfReadEntities.cpp and the entity families beside it,
// DxfReadObjects.cpp, DxfReadFinish.cpp); DxfReader.cpp runs them.
#pragma once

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
#include "kit/dxf/DxfDimensions_p.h"
#include "kit/dxf/DxfInsert_p.h"
#include "kit/dxf/DxfRaw_p.h"
#include "kit/dxf/DxfSymbolRecords_p.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <new>
#include <numbers>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace kitdxf {
struct DxfPolylineData;  // DxfPolylines_p.h
}  // namespace kitdxf

namespace kitdxf::reading {

constexpr double kDegToRad = std::numbers::pi / 180.0;

inline OdDb::DwgVersion versionOfTag(std::string_view tag) {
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

  void runInto();

  OdDbDatabasePtr run();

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
  void readSection();

  //! After a recovery read: references the damage left dangling are repaired (the audit with fixes), and
  //! what was left out or mended is reported through the trace handler.
  void repair();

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
  void loadObject();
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
  void readAcdsData();

  void skipSection();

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

  void readAppGroup(Common& c, const Group& open, std::string* raw);

  void readXData(Common& c, Group g);

  //! Adds the object with its handle (a fresh one when the file has none or a duplicate).
  OdDbObjectId add(OdDbObject* object, Common& c);

  //! The record of `table` named by the file bytes `name`; null when there is none (yet).
  OdDbObjectId cachedRecord(std::unordered_map<std::string, OdDbObjectId>& cache, OdDbObjectId table,
                            std::string_view name) {
    auto it = cache.find(std::string(name));
    if (it != cache.end()) return it->second;
    const OdDbObjectId id = recordId(table, decode(name));
    if (!id.isNull()) cache.emplace(std::string(name), id);
    return id;
  }

  void applyEntity(OdDbEntity* e, const Common& c);

  // ---- HEADER ----
  void readHeader();

  //! Room in the database for the objects the handle seed promises, so that its stores do not grow
  //! (and copy themselves) step by step. Handles of deleted objects leave gaps, and a damaged seed may
  //! promise anything: no more is reserved than the data can hold (an object takes some 64 bytes of
  //! even the shortest file).
  void reserveForHandles(std::uint64_t handseed) {
    constexpr std::size_t kShortestObject = 64;
    m_db->reserveObjects(
        static_cast<std::size_t>(std::min<std::uint64_t>(handseed, m_source.size() / kShortestObject)));
  }

  void headerVariable(const std::string& dollarName, const std::vector<Group>& values);

  void dateVariable(const std::string& name, double julian);

  // Typed conversions of header values (first group, or the point groups).
  OdGePoint3d headerPoint(const std::vector<Group>& values);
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
  bool readHeaderVariable(const std::string& name, const std::vector<Group>& values);

  // ---- CLASSES ----
  void readClasses();

  // ---- TABLES ----
  void readTables();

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
  OdDbSymbolTablePtr tableFor(const std::string& tableName, Common& c);

  //! The records up to ENDTAB. Recovery reads each record on its own (a damaged one is left out) and ends
  //! the table where the next table, section or the end of the data begins.
  void readTableRecords(const std::string& tableName, OdDbSymbolTablePtr table);

  //! The table a TABLE section of this name fills (null for R12 block records and unknown tables).
  OdDbSymbolTablePtr tableNamed(const std::string& name);

  void addRecord(OdDbSymbolTable* table, OdDbSymbolTableRecord* record, Common& c, const OdString& name);

  //! A record of the type of its table (the type names the class of DxfSymbolRecords_p.h).
  void readRecord(std::string_view type, OdDbSymbolTable* table);
  //! Group 2 into `name`: false for any other group.
  bool recordName(const Group& g, OdString& name);

  //! A record of class `Class` (DxfSymbolRecords_p.h): its groups into the class's record, starting from
  //! the class's read start, the record into the kit object (at the end of the read for a class that
  //! says so); groups the rows do not take are not kept.
  template <class Class>
  void readRecordByTable(OdDbSymbolTable* table) {
    using Data = typename Class::Data;
    Common c;
    OdString name;
    OdSmartPtr<typename Class::Record> r = make<typename Class::Record>();
    Data d = dxfReadStart<Class>(*r);
    int part = -1;
    bool flagsRead = false;
    readObject(
        c, false,
        [&](const Group& g, std::string_view) {
          if (recordName(g, name)) return true;
          if constexpr (std::is_same_v<Class, DxfDimStyleRecord>) {
            if (dimStyleGroup(d, g, flagsRead)) return true;
          }
          if constexpr (dxfHasParts<Class>) {
            if (partGroup<Class>(d, g, part)) return true;
          }
          return tableGroup<Data>(Class::kGroups, d, g) || Class::kTakesEveryGroup;
        },
        nullptr, dxfHandleCode<Class>());
    if constexpr (!dxfAppliedAtEnd<Class>()) Class::apply(*r, d);
    addRecord(table, r.get(), c, name);
    recordRead(r, d, name);
  }

  //! The groups of a dimension style its rows cannot tell apart: a group 70 after the record's flags (the
  //! text fill colour) and the arrowhead blocks by name (5 to 7). False for the others.
  bool dimStyleGroup(DxfDimStyleRecord::Data& d, const Group& g, bool& flagsRead);

  //! Group `g` of a part of the class's record (a dash of a linetype): false when no part takes its code.
  //! `part` counts the parts begun.
  template <class Class>
  bool partGroup(typename Class::Data& d, const Group& g, int& part) {
    using Part = typename Class::Part;
    const std::span<const DxfGroup<Part>> rows(Class::kPartGroups);
    if (!dxfRowOf(rows, g.code)) return false;
    if (g.code == rows.front().code) ++part;
    if (Part* p = part >= 0 ? Class::partAt(d, part) : nullptr) tableGroup<Part>(rows, *p, g);
    return true;
  }

  // What the reader does with a record once its table holds it.
  template <class Record, class Data>
  void recordRead(const OdSmartPtr<Record>&, const Data&, const OdString&) {}
  //! Its linetype is found by name at the end.
  void recordRead(const OdDbLayerTableRecordPtr& r, const DxfLayerRecord::Data& d, const OdString&) {
    if (!d.linetype.isEmpty()) m_layerLtypes.push_back({r, d.linetype});
  }
  //! Its values are set once every table is read.
  void recordRead(const OdDbDimStyleTableRecordPtr& r, const DxfDimStyleRecord::Data& d, const OdString&) {
    m_dimStyles.push_back({r, d});
  }
  //! Its preview is given at the end; model and paper space become the database's.
  void recordRead(const OdDbBlockTableRecordPtr& r, const DxfBlockRecord::Data& d, const OdString& name);

  //! Tables and records a drawing cannot do without, made when the file lacks them (R12 files, damaged
  //! files): the nine tables, model and paper space, layer "0", the standard linetypes.
  void ensureStandardObjects();

  void ensureSpace(const char16_t* name, OdDbDatabase::StandardObject which);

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
  void reserveFileHandles();

  // ---- recovery ----
  //! The group 0 that starts the next object of a section. Strict reads refuse anything else and the end
  //! of the data; recovery skips stray groups and ends the section at the end of the data.
  bool nextObject(Group& g);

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
  void readBlocks();

  void readBlock();

  // ---- ENTITIES ----
  void readEntities();

  //! One entity (with its attributes or vertices); `block` is the block being read or null in the
  //! ENTITIES section (the owner group or the paper-space flag decides there).
  void readEntity(std::string_view type, OdDbObjectId block);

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
  static BasicRead basicReader(std::string_view type);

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
    if (!row || row->out == DxfOut::Constant || row->out == DxfOut::WrittenOnly) return false;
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
      case DxfValue::Point2: {
        const OdGePoint3d p = point(g);
        d.*row->point2 = OdGePoint2d(p.x, p.y);
        break;
      }
      case DxfValue::Vector:
        d.*row->vector = vector(g);
        break;
      case DxfValue::Int:  // held to int's range, so a class's own range check sees a value beyond it as such
        d.*row->integer = static_cast<int>(
            std::clamp<std::int64_t>(parseInt(g), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        break;
      case DxfValue::Flag:
        d.*row->integer = parseInt(g) != 0 ? 1 : 0;
        break;
      case DxfValue::Text:
        d.*row->text = str(g);
        break;
      case DxfValue::Handle:
        d.*row->id = idOf(g);
        break;
      case DxfValue::Colour: {
        const std::int64_t index = parseInt(g);
        OdCmColor cm;
        if (index >= -257 && index <= 257) cm.setColorIndex(static_cast<OdUInt16>(index < 0 ? -index : index));
        d.*row->colour = cm;
        break;
      }
      case DxfValue::TrueColour: {
        const auto rgb = static_cast<std::uint32_t>(parseInt(g));
        OdCmColor cm;
        cm.setRGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        d.*row->colour = cm;
        break;
      }
      case DxfValue::Bytes:
        appendBinary(g, d.*row->bytes);
        break;
      case DxfValue::Handle64:
        d.*row->handle = handleOf(g);
        break;
      default:
        return false;
    }
    return true;
  }

  //! A TEXT, ATTRIB or ATTDEF (DxfTextEntities_p.h).
  OdDbEntityPtr readText(std::string_view type, Common& c);
  template <class Class>
  OdDbEntityPtr readTextByTable(Common& c);
  //! The style named by the file's bytes `style` ("Standard" when empty) into `e`, now or once the tables
  //! are read.
  template <class E>
  void textStyle(E& e, const std::string& style);

  OdDbEntityPtr readMText(Common& c);

  //! An insert and the attributes that follow it (66 = 1) up to SEQEND.
  void readInsert(Common& c, OdDbObjectId block);

  //! A spline, or the spline part of `into` (a helix) whose own groups go to `ownRaw`.
  OdDbEntityPtr readSpline(Common& c, OdDbSpline* into = nullptr, std::string* ownRaw = nullptr);

  //! A hatch: its boundary loops (polylines, or edges: lines, arcs, elliptical arcs, splines), pattern,
  //! seed points and gradient, read in the order the format gives them.
  OdDbEntityPtr readHatch(Common& c);

  //! Sequential reading of the hatch groups in m_obj.
  struct HatchParser;

  //! The groups of the current object after the common ones, as raw data (for a class whose values the
  //! kit refuses).
  std::string rebuildRaw();

  //! A light-weight polyline (DxfPolylines_p.h).
  OdDbEntityPtr readLwPolyline(Common& c);
  //! A 2D or 3D polyline with its vertices up to SEQEND; meshes keep their groups as one raw record.
  void readPolyline(Common& c, OdDbObjectId block);
  //! The vertices of `p2` or `p3` (the other is null) up to SEQEND, their widths defaulting to the
  //! polyline's.
  void readPolylineVertices(OdDb2dPolyline* p2, OdDb3dPolyline* p3, double startWidth, double endWidth);
  //! A vertex of class `Class` (DxfPolylines_p.h) from its record, added to the database.
  template <class Class>
  OdSmartPtr<typename Class::Entity> vertexOf(const typename Class::Data& d, Common& c);

  //! Meshes: the head's groups are in `raw`; the vertices and the end marker join them.
  void readRawSequenceTail(Common& c, std::string& raw, OdDbObjectId block);

  OdDbEntityPtr readImage(Common& c, bool wipeout);

  OdDbEntityPtr readViewport(Common& c);

  //! The view of an AC1009 viewport: the "MVIEW" extended data of application ACAD. When it is whole,
  //! its values go to `v`, `snap`, `grid` and `flags`, frozen layers are looked up by name, and the group
  //! leaves the extended data (writers make it afresh); otherwise nothing changes.
  bool readViewView(Common& c, const OdDbViewportPtr& v, OdGeVector2d& snap, OdGeVector2d& grid, unsigned& flags);

  // ---- dimensions, leaders, frames, multilines, ACIS bodies, OLE frames, proxies, meshes ----
  void lateRef(OdDbObjectId table, std::string_view name, std::function<void(OdDbObjectId)> set) {
    if (name.empty()) return;
    m_lateRefs.push_back({table, decode(name), std::move(set)});
  }

  //! The entity of `type` when it is one of these classes; null (nothing read) otherwise.
  OdDbEntityPtr readAnnotation(std::string_view type, Common& c);
  OdDbEntityPtr readLeader(Common& c);
  OdDbEntityPtr readTolerance(Common& c);
  //! A region, solid or body with its modeller data (or the ACDSDATA record that holds it).
  OdDbEntityPtr readAcis(std::string_view type, Common& c);
  OdDbEntityPtr readOle(Common& c);
  OdDbEntityPtr readHelix(Common& c);
  OdDbEntityPtr readTableEntity(Common& c);
  OdDbEntityPtr readArcText(Common& c);
  OdDbEntityPtr readMLeader(Common& c);
  OdDbEntityPtr readProxy(Common& c);

  //! A dimension of any kind (DxfDimensions_p.h): its groups into the family's record, by the rows of the
  //! kind part it is in and then by the common ones.
  OdDbEntityPtr readDimension(std::string_view type, Common& c);
  //! The dimension of the kind `type` and the flags name, with its kind's values (null when the kit does
  //! not know the kind or refuses a value).
  OdDbDimensionPtr makeDimension(std::string_view type, const DxfDimensionData& m);

  OdDbEntityPtr readMline(Common& c);

  //! Polyface and polygon meshes (DxfMeshes_p.h) with their vertices and face records, up to SEQEND;
  //! `head` the POLYLINE's record.
  void readMesh(Common& c, OdDbObjectId block, const DxfPolylineData& head);

  OdDbEntityPtr readUnsupportedEntity(std::string_view type, Common& c);

  void placeEntity(OdDbEntity* entity, Common& c, OdDbObjectId block);

  OdDbBlockTableRecord* blockPtr(OdDbObjectId id) {
    if (id == m_lastBlockId && m_lastBlock) return m_lastBlock.get();
    m_lastBlock = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite));
    m_lastBlockId = id;
    return m_lastBlock.get();
  }

  // ---- OBJECTS ----
  void readObjects();

  void readNamedObject(std::string_view type);
  //! A dictionary (also with a default); its entries are given once every object is read.
  void readDictionary(std::string_view type, Common& c);
  void readXrecord(Common& c);
  //! One group of an xrecord's data as a result buffer (a reference is given once every object is read).
  OdResBufPtr xrecordValue(const Group& g);
  //! A layout with its plot settings; its block is linked at the end.
  void readLayout(Common& c);
  void readMlineStyle(Common& c);
  void readGroup(Common& c);
  void readImageDef(Common& c);
  void readRasterVariables(Common& c);
  void readSortentsTable(Common& c);
  void readSpatialFilter(Common& c);
  void readWipeoutVariables(Common& c);
  void readDictionaryVar(Common& c);
  void readPlaceholder(Common& c);

  //! One group's value, for the entry hooks of the classes of DxfObjects_p.h.
  struct GroupValue {
    Reader& reader;
    const Group& group;
    OdString text() const { return reader.str(group); }
    std::uint64_t handle() const { return reader.handleOf(group); }
    std::int64_t integer() const { return parseInt(group); }
    double real() const { return reader.parseDouble(group); }
    OdGePoint3d point() const { return reader.point(group); }
  };
  //! The groups of a named object of class `Class` (DxfObjects_p.h) into the class's record `d`: those of
  //! its subclass that `entry` (the class's repeated entries) does not take go to the class's rows; every
  //! group is consumed.
  template <class Class, class Entry>
  void readObjectRows(Common& c, typename Class::Data& d, Entry&& entry);
  //! An object of class `Class` without repeated entries: its record into a new object, which is added.
  template <class Class>
  OdSmartPtr<typename Class::Object> readObjectByTable(Common& c);

  //! The preview: binary files give its bytes; ASCII files give hexadecimal text, which the database
  //! decodes only when the preview is asked for (a large preview costs a read nothing then).
  void readThumbnail();

  // ---- after the whole file ----
  OdDbObjectId recordId(OdDbObjectId tableId, const OdString& name) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead));
    return table ? table->getAt(name) : OdDbObjectId();
  }

  void finish();

  //! Names given before their records were read: layers, linetypes, text styles, the records of late
  //! references, blocks of inserts; block previews; owners and dictionary entries.
  void finishNames();

  //! Multiline-style elements (their linetypes by name) and the data of xrecords.
  void finishObjects();

  //! Extended data, dimension-style values that name records, group members.
  void finishXData();

  //! A layout whose block link names no block record of the file is read as it stands (an audit relinks
  //! it), but not in silence.
  void warnLayoutsWithoutBlock();

  //! Gives an object the extended data read with it and registers its applications. Data the kit refuses
  //! (unbalanced or other control strings, more than 65,535 bytes for one application, a bad application
  //! name) fails a strict read naming the object and line; recovery leaves that object's data out and
  //! says so.
  void applyXData(const XDataEntry& entry);

  //! The xrecord "DWGPROPS" of the named-objects dictionary becomes the drawing's summary information
  //! (and leaves the dictionary: the writer makes it again from the summary).
  void takeSummary();

  //! An object that owns itself, or a chain of owners that comes back to its start, is refused in strict
  //! mode, however long the chain. Recovery breaks each loop at the named-objects dictionary when it is in
  //! the loop (it owns nothing above it), else where the walk entered it: that object loses its owner and
  //! the entry through which the owner listed it, so that neither owners nor dictionary entries go round
  //! any more.
  void checkOwnership();

  void headerId(const std::string& name, const OdString& value);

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
  std::vector<std::pair<OdDbDimStyleTableRecordPtr, DxfDimStyleRecord::Data>> m_dimStyles;
  OdDbObjectId m_firstDictionary;
  OdDbObjectId m_lastBlockId;
  OdDbBlockTableRecordPtr m_lastBlock;
  OdDbObject* m_into = nullptr;  //!< the object a group chain is read into; null for a file
  bool m_intoRead = false;
};

}  // namespace kitdxf::reading
