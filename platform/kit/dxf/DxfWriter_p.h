// The DXF writer's class (ASCII and binary, AC1012 to AC1032; R12 goes through DxfR12.cpp): the writer's
// state and its small helpers. The sections are written in files of their own (DxfWriteHeader.cpp,
// DxfWriteTables.cpp, DxfWriteBlocks.cpp, DxfWriteEntities.cpp and the entity families beside it,
// DxfWriteObjects.cpp, DxfWriteStandard.cpp); DxfWriter.cpp runs them.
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
#include "kit/OdDxfWrite.h"
#include "kit/OdError.h"
#include "kit/OdGeBoundBlock2d.h"
#include "kit/OdGeCircArc2d.h"
#include "kit/OdGeEllipArc2d.h"
#include "kit/OdGeInterval.h"
#include "kit/OdGeLineSeg2d.h"
#include "kit/OdRxClass.h"
#include "kit/OdStreamBuf.h"
#include "kit/core/OdOutOfMemory_p.h"
#include "kit/dxf/DxfBasicEntities_p.h"
#include "kit/dxf/DxfGroupWriter_p.h"
#include "kit/dxf/DxfInsert_p.h"
#include "kit/dxf/DxfMTextColumns_p.h"
#include "kit/dxf/DxfSymbolRecords_p.h"
#include "kit/dxf/DxfTokens_p.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kitdxf::writing {

inline const char* versionTag(OdDb::DwgVersion v) {
  switch (v) {
    case OdDb::vAC1015:
      return "AC1015";
    case OdDb::vAC1018:
      return "AC1018";
    case OdDb::vAC1021:
      return "AC1021";
    case OdDb::vAC1024:
      return "AC1024";
    case OdDb::vAC1027:
      return "AC1027";
    case OdDb::vAC1032:
      return "AC1032";
    default:
      return nullptr;
  }
}

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

inline std::string utf8Of(const OdString& s) { return std::string(s.toUtf8().view()); }

//! A multi-line text's linked columns: their data and the texts of the second and later columns.
struct LinkedColumns {
  DxfMTextColumns data;
  std::vector<OdDbObjectId> texts;
};

class Writer {
 public:
  //! utf8Text: text as UTF-8 whatever the version (the groups of one object for its group chain).
  Writer(OdDbDatabase* db, OdStreamBuf* stream, OdDb::DwgVersion version, bool binary, bool thumbnail,
         bool utf8Text = false)
      : m_db(db),
        m_version(version),
        m_out(stream, binary, utf8Text || version >= OdDb::vAC1021, fileCodePage(db)),
        m_thumbnail(thumbnail) {}

  //! The code page of the file's 8-bit text: the drawing's, ANSI_1252 when it names none (as the header
  //! then says).
  static OdCodePageId fileCodePage(OdDbDatabase* db) {
    OdString desc;
    const OdCodePageId cp = db->getDWGCODEPAGE();
    return cp == CP_UNDEFINED || OdCharMapper::codepageIdToDesc(cp, desc) != eOk ? CP_ANSI_1252 : cp;
  }

  void run();

  //! The groups of one object as the file would hold them, from its group 0 to its extended data (an
  //! insert's attributes and a polyline's vertices follow it).
  void writeOne(const OdDbObject& o);

  //! The DXF table a record is written in; null for none.
  static const char* recordTableName(const OdDbSymbolTableRecord& r);

  //! Tells the audit what the version could not carry, one line per reason.
  void reportLeftOut(OdDbAuditInfo* audit) const {
    if (!audit) return;
    for (const std::string& why : m_leftOutWhy) {
      audit->printInfo(
          OdString::fromUtf8(std::string(versionTag(m_version)) + " DXF cannot carry " + why + ": left out"));
    }
  }

 private:
  std::uint64_t fresh() { return m_nextHandle++; }
  std::uint64_t handseedAfterWrite() const {
    // The markers of every block take two handles each.
    return m_nextHandle + 2 * m_blocks.size() + m_sequenceEnds;
  }

  void collect();

  //! Multi-line texts whose further columns are texts of their own, linked through extended data (as
  //! files before AC1032 keep them): AC1032 keeps every column in the first text, so the linked texts
  //! are written into it and not on their own.
  void collectLinkedColumns();

  // ---- objects newer versions require ----
  // Materials, colour books, table styles, visual styles, scale lists and multileader styles are not part
  // of the model. A version that requires them gets them here when the drawing lacks them: a missing
  // dictionary is added to the named-objects dictionary, a missing entry to the drawing's own dictionary,
  // each with a fresh handle above the database's. What the drawing holds is written as it is.
  enum class Standard { Material, TableStyle, VisualStyle, Scale, MLeaderStyle };
  struct StandardObject {
    Standard kind;
    std::size_t index;  // into the kind's table
    OdString name;      // the dictionary key
    std::uint64_t handle;
    std::uint64_t owner;
  };
  struct StandardDictionary {
    const char* key;
    std::uint64_t handle;
  };
  struct DictionaryEntry {
    OdString name;
    std::uint64_t handle;
  };

  struct VisualStyleDef {
    const char* name;
    int type;
    int faceModifiers;
    double opacity;
    bool internal;
  };
  static constexpr VisualStyleDef kVisualStyles[] = {
      {"2dWireframe", 4, 0, 0.6, false},
      {"Basic", 7, 1, 0.6, true},
      {"Brighten", 12, 2, 0.6, true},
      {"ColorChange", 16, 2, 0.6, true},
      {"Conceptual", 9, 3, 0.6, false},
      {"Dim", 11, 2, 0.6, true},
      {"EdgeColorOff", 22, 2, 0.6, true},
      {"Facepattern", 15, 2, 0.6, true},
      {"Flat", 0, 2, 0.6, true},
      {"FlatWithEdges", 1, 2, 0.6, true},
      {"Gouraud", 2, 2, 0.6, true},
      {"GouraudWithEdges", 3, 2, 0.6, true},
      {"Hidden", 6, 1, 0.6, false},
      {"JitterOff", 20, 2, 0.6, true},
      {"Linepattern", 14, 2, 0.6, true},
      {"Modeling", 10, 2, 0.6, false},
      {"OverhangOff", 21, 2, 0.6, true},
      {"Realistic", 8, 2, 0.6, false},
      {"Shaded", 27, 2, 0.6, false},
      {"Shaded with edges", 26, 2, 0.6, false},
      {"Shades of Gray", 23, 2, 0.6, false},
      {"Sketchy", 24, 1, 0.6, false},
      {"Thicken", 13, 2, 0.6, true},
      {"Wireframe", 5, 0, 0.6, false},
      {"X-Ray", 25, 2, 0.5, false},
  };
  struct ScaleDef {
    const char* name;
    double paper, drawing;
  };
  static constexpr ScaleDef kMetricScales[] = {
      {"1:1", 1, 1},   {"1:2", 1, 2},   {"1:4", 1, 4},   {"1:5", 1, 5},   {"1:8", 1, 8},     {"1:10", 1, 10},
      {"1:16", 1, 16}, {"1:20", 1, 20}, {"1:30", 1, 30}, {"1:40", 1, 40}, {"1:50", 1, 50},   {"1:100", 1, 100},
      {"2:1", 2, 1},   {"4:1", 4, 1},   {"8:1", 8, 1},   {"10:1", 10, 1}, {"100:1", 100, 1},
  };
  static constexpr ScaleDef kImperialScales[] = {
      {"1/128\" = 1'-0\"", 1, 1536}, {"1/64\" = 1'-0\"", 1, 768}, {"1/32\" = 1'-0\"", 1, 384},
      {"1/16\" = 1'-0\"", 1, 192},   {"3/32\" = 1'-0\"", 1, 128}, {"1/8\" = 1'-0\"", 1, 96},
      {"3/16\" = 1'-0\"", 1, 64},    {"1/4\" = 1'-0\"", 1, 48},   {"3/8\" = 1'-0\"", 1, 32},
      {"1/2\" = 1'-0\"", 1, 24},     {"3/4\" = 1'-0\"", 1, 16},   {"1\" = 1'-0\"", 1, 12},
      {"1-1/2\" = 1'-0\"", 1, 8},    {"3\" = 1'-0\"", 1, 4},      {"6\" = 1'-0\"", 1, 2},
      {"1'-0\" = 1'-0\"", 1, 1},
  };

  //! The scales of the drawing's measurement: metric first, the imperial ones added for English drawings.
  std::vector<ScaleDef> standardScales() const {
    std::vector<ScaleDef> scales(std::begin(kMetricScales), std::end(kMetricScales));
    if (m_db->getMEASUREMENT() == OdDb::kEnglish)
      scales.insert(scales.end(), std::begin(kImperialScales), std::end(kImperialScales));
    return scales;
  }

  static OdDbDictionaryPtr liveDictionary(const OdDbDictionary& parent, const OdString& key, bool& present) {
    const OdDbObjectId id = parent.getAt(key);
    present = !id.isNull() && !id.isErased();
    return present ? OdDbDictionary::cast(id.openObject()) : OdDbDictionaryPtr();
  }
  static bool liveEntry(const OdDbDictionary& d, const OdString& key) {
    const OdDbObjectId id = d.getAt(key);
    return !id.isNull() && !id.isErased();
  }
  static std::size_t liveEntries(const OdDbDictionary& d) {
    std::size_t n = 0;
    for (OdDbDictionaryIteratorPtr it = d.newIterator(); !it->done(); it->next()) {
      if (!it->objectId().isErased()) ++n;
    }
    return n;
  }

  void planStandardObjects();

  //! Objects of the kinds newer versions require, kept as read from a newer file, are left out when the
  //! drawing is written in an older version that does not define their kind (the target gets what it
  //! requires generated instead). A file of the same version gets back what it held.
  bool leftOutOfVersion(const OdDbObject& o) const;

  void standardHead(const char* type, std::uint64_t handle, std::uint64_t owner) {
    m_out.raw(0, type);
    m_out.handle(5, handle);
    m_out.raw(102, "{ACAD_REACTORS");
    m_out.handle(330, owner);
    m_out.raw(102, "}");
    m_out.handle(330, owner);
  }

  void writeStandardObjects();

  //! The generated entries of a dictionary (its own, or added to one the drawing has).
  void dictionaryExtras(std::uint64_t dictionary) {
    auto it = m_extraEntries.find(dictionary);
    if (it == m_extraEntries.end()) return;
    for (const DictionaryEntry& e : it->second) {
      m_out.text(3, e.name);
      m_out.handle(350, e.handle);
    }
  }

  //! A standard object of class `Class` (DxfStandardObjects_p.h): its head, then the rows with the values
  //! of `d`.
  template <class Class>
  void standardObject(const char* type, const StandardObject& o, const typename Class::Data& d);

  //! The text style "Standard" (the first style when the drawing has none of that name).
  std::uint64_t standardTextStyle() const;

  //! Content of a class this writer cannot carry yet is never dropped silently: the write is refused
  //! before any byte is written, naming the classes.
  //! Sorts the drawing's objects: classes the writer does not carry refuse the write before any byte is
  //! written; what the target version cannot carry (multileaders before AC1021, binary ACIS data before
  //! AC1027) is left out with everything it owns, and reported.
  void classify();

  //! Whether the kept groups of an entity the kit holds raw read again strictly: an entity that recovery
  //! kept from a damaged file would make the written file need recovery too. The groups are read on
  //! their own, as the only entity of a small file of the target version.
  bool rawEntityReads(const OdDbUnsupportedEntity& e) const;

  //! A named object whose owner is not in the drawing (a recovery kept it when its dictionary was lost):
  //! nothing reaches it, and the file would name an owner it lacks. Entities and table records are
  //! written in their block or table, whose handle they take.
  static bool ownerMissing(const OdDbObject& o) {
    if (o.isKindOf(OdDbEntity::desc()) || o.isKindOf(OdDbSymbolTable::desc()) ||
        o.isKindOf(OdDbSymbolTableRecord::desc())) {
      return false;
    }
    const OdDbObjectId owner = o.ownerId();
    return !owner.isNull() && (!owner.isValid() || owner.isErased());
  }

  void leaveOut(const OdDbObjectId& id, const std::string& why) {
    m_leftOut.insert(id);
    noteLeftOut(why);
  }

  //! Objects owned, directly or through other objects, by what is left out go too (an extension
  //! dictionary and its entries, a multileader's attributes): the file would name owners it lacks.
  void leaveOutDependents();

  //! Whether an owner of `id`, however far up its chain, is left out. The answer holds for every object
  //! of the chain walked and is kept in `known`, so each object is walked once; a chain that comes back
  //! to an object of its own (an ownership cycle of a damaged drawing) ends there.
  bool ownedByLeftOut(OdDbObjectId id, std::map<OdDbObjectId, bool>& known) const;

  bool isLeftOut(const OdDbObjectId& id) const { return m_leftOut.count(id) != 0; }

  //! Each reason once, in the order found.
  void noteLeftOut(const std::string& why) {
    if (std::find(m_leftOutWhy.begin(), m_leftOutWhy.end(), why) == m_leftOutWhy.end()) m_leftOutWhy.push_back(why);
  }

  //! ACIS data in the binary form: it starts with one of the binary signatures.
  static bool isBinaryAcis(const OdBinaryData& data) {
    const std::string_view bytes(reinterpret_cast<const char*>(data.asArrayPtr()), data.size());
    return bytes.starts_with("ACIS BinaryFile") || bytes.starts_with("ASM BinaryFile");
  }

  static bool writable(const OdDbObject& o);

  struct ProxyClass {
    OdString dxf, cpp, application;
    OdUInt32 flags = 0;
    std::int64_t count = 0;
  };
  void noteProxyClass(const OdDbProxyEntity& p);

  void summaryXrecord(std::uint64_t nod);

  // ---- HEADER ----
  template <class T>
  void headerValue(const char* name, int code, const T& value) {
    if constexpr (std::is_same_v<T, double>)
      m_out.real(code, value);
    else if constexpr (std::is_same_v<T, bool>)
      m_out.integer(code, value ? 1 : 0);
    else if constexpr (std::is_same_v<T, OdGePoint3d>)
      m_out.point(code, value);
    else if constexpr (std::is_same_v<T, OdGePoint2d>)
      m_out.point2(code, value);
    else if constexpr (std::is_same_v<T, OdGeVector3d>)
      m_out.vec(code, value);
    else if constexpr (std::is_same_v<T, OdString>)
      m_out.text(code, value);
    else if constexpr (std::is_same_v<T, OdCmColor>)
      m_out.integer(code, value.colorIndex());
    else if constexpr (std::is_same_v<T, OdDbObjectId>)
      m_out.text(code, headerIdName(value, name));
    else
      m_out.integer(code, static_cast<std::int64_t>(value));
  }

  OdString headerIdName(const OdDbObjectId& id, const char* variable) {
    if (id.isNull()) return recordName(id, variable);
    OdResBufPtr rb = m_db->getSysVar(OdString::fromUtf8(variable));
    return rb ? rb->getString() : recordName(id, variable);
  }

  OdString recordName(const OdDbObjectId& id, const char* variable);

  void writeHeader();

  //! The group code of a variable in this version (XCLIPFRAME was a flag of group 290 before AC1024).
  int headerCode(const char* name, int code) const {
    if (m_version < OdDb::vAC1024 && std::strcmp(name, "XCLIPFRAME") == 0) return 290;
    return code;
  }

  static const char* headerName(const char* name) {
    if (std::strcmp(name, "OBSCUREDCOLOR") == 0) return "$OBSCOLOR";
    if (std::strcmp(name, "OBSCUREDLTYPE") == 0) return "$OBSLTYPE";
    static thread_local std::string buffer;
    buffer = std::string("$") + name;
    return buffer.c_str();
  }
  bool headerWritten(const char* name) const {
    // HYPERLINKBASE travels in the summary information; WIPEOUTFRAME in the wipeout variables object.
    return std::strcmp(name, "WIPEOUTFRAME") != 0 && std::strcmp(name, "HYPERLINKBASE") != 0;
  }
  bool unlistedWritten(const OdString& name) const;

  void resbuf(const OdResBuf& rb);

  // ---- CLASSES ----
  void writeClasses();

  // ---- TABLES ----
  void writeTables();

  void table(const char* name, OdDbObjectId id);

  //! Handle-free part of every object's head: reactors, extension dictionary, owner (`owner` when given:
  //! the container the object is written in).
  void objectHead(const OdDbObject& o, bool reactorsAndXdict = true, const OdDbObjectId& owner = OdDbObjectId());

  void xdata(const OdDbObject& o);

  //! A table record, owned by the table it is written in (whatever a damaged file said).
  void record(const char* table, const OdDbSymbolTableRecord& r, const OdDbObjectId& tableId);

  //! The groups of a record of class `Class` (DxfSymbolRecords_p.h) after the common ones: its head and
  //! the class's rows.
  template <class Class>
  void recordByTable(const OdDbSymbolTableRecord& r) {
    m_out.raw(100, Class::kMarker);
    m_out.text(2, r.getName());
    writeDxfRecordGroups<Class>(m_out, static_cast<const typename Class::Record&>(r), m_version);
  }

  // ---- BLOCKS and ENTITIES ----
  void writeBlocks();

  bool isPaperBlock(const OdDbBlockTableRecord& b) const { return b.objectId() != m_modelSpace && b.isLayout(); }

  void writeEntities();

  //! Images and wipeouts: the file holds the vectors of one pixel; the model the frame's full vectors.
  void writeImage(const OdDbRasterImage& im, bool paper);

  void writeViewport(const OdDbViewport& v, bool paper);

  void entityHead(const OdDbEntity& e, const char* type, bool paper);

  //! The encoded name of a record (layers and linetypes repeat on every entity), `fallback` for none.
  const std::string& nameBytes(const OdDbObjectId& id, const char* fallback) {
    const OdUInt64 key = id.isNull() ? 0 : id.getHandle().value();
    auto it = m_names.find(key);
    if (it != m_names.end()) return it->second;
    const OdString name = recordName(id, "");
    std::string bytes = m_out.encoded(name.isEmpty() ? OdString::fromUtf8(fallback) : name);
    return m_names.emplace(key, std::move(bytes)).first->second;
  }

  void entity(const OdDbObjectId& id, bool paper);

  //! Writes the entity through its group table (DxfBasicEntities_p.h) when it is of one of those classes.
  bool basicEntity(const OdDbEntity& e, bool paper) {
    return visitDxfBasicEntity(&e, [&]<class Class>(Class, const typename Class::Entity& x) {
      entityHead(e, Class::kName, paper);
      writeDxfGroups<typename Class::Data>(m_out, Class::kGroups, Class::capture(x), m_version);
      return true;
    });
  }

  // ---- dimensions, leaders, frames, multilines, ACIS bodies, OLE frames, proxies, meshes ----
  //! Writes the entity when it is of one of these classes (with its extended data); false otherwise.
  bool annotationEntity(const OdDbEntity& e, bool paper);

  OdString styleName(const OdDbObjectId& id, const char16_t* fallback) {
    const OdString name = recordName(id, "");
    return name.isEmpty() ? OdString(fallback) : name;
  }

  void dimensionEntity(const OdDbDimension& d, bool paper);

  void leaderEntity(const OdDbLeader& l, bool paper);

  void mlineEntity(const OdDbMline& m, bool paper);

  //! ACIS data. Up to AC1024 it is text in the entity: lines in groups 1 (3 for the rest of a line
  //! longer than 255), each character c above the space as 159 - c ('A' followed by a space), as the format stores it.
  //! From AC1027 on the entity carries only a flag and an id, and the bytes go, unchanged, into a record of the
  //! ACDSDATA section keyed by the entity's handle (written after OBJECTS). The data stays opaque: text data (of a file
  //! before AC1027) goes into that record as text. Turning it into the binary form would take the modeler's schema
  //! (which tokens are integers, reals, positions or vectors, which words are logicals), which the kit does not have;
  //! binary data has no text form for the same reason, so older versions refuse it (see refuseUnwritableClasses).
  void acisEntity(const OdDbAcisEntity& a, bool paper);

  //! The ACDSDATA section: the schema head every such section starts with, then one record per ACIS
  //! entity, its handle (320) and its bytes (94 size, 310 chunks).
  void writeAcdsData();

  void oleEntity(const OdDbOle2Frame& o, bool paper);

  void proxyEntity(const OdDbProxyEntity& p, bool paper);

  //! The class number (500 + position in the CLASSES section) of a proxy's original class.
  int proxyClassNumber(const OdDbProxyEntity& p) const {
    for (std::size_t i = 0; i < m_proxyClasses.size(); ++i) {
      if (m_proxyClasses[i].dxf == p.originalDxfName() && m_proxyClasses[i].cpp == p.originalClassName()) {
        return static_cast<int>(500 + m_fixedClasses + i);
      }
    }
    return 499;
  }

  //! Raw groups of a class's own part, without the subclass markers (the writer puts its own).
  void writeRawSkippingMarkers(const OdBinaryData& raw) {
    forRaw(raw, [&](int code, std::string_view value) {
      if (code != 100) m_out.rawGroup(code, value);
    });
  }

  //! The helix part of a helix made in memory: the axis along the normal through the spline's first
  //! control point's projection, one turn, counter-clockwise.
  void helixDefaults(const OdDbHelix& h);

  void tableEntity(const OdDbTable& t, bool paper);

  void arcTextEntity(const OdDbArcAlignedText& t, bool paper);

  //! Polyface and polygon meshes: the POLYLINE head, the vertices (and face records), the end marker.
  void meshEntity(const OdDbVertexOwner& owner, bool paper);

  void splineEntity(const OdDbSpline& sp, bool paper, const char* type = "SPLINE");

  //! A 2D (p3 null) or 3D polyline, its vertices and the end marker.
  void polylineEntity(const OdDbVertexOwner& owner, const OdDb3dPolyline* p3, bool paper);
  //! The end of the vertices or attributes of `owner`.
  void seqend(const OdDbEntity& owner, bool paper);

  void hatchEntity(const OdDbHatch& h, bool paper);

  void normal(const OdGeVector3d& n) {
    if (n != OdGeVector3d::kZAxis) m_out.vec(210, n);
  }

  void textEntity(const OdDbText& t, bool paper);

  void mtextEntity(const OdDbMText& m, bool paper);

  //! The contents of every column, in order: static columns end at a column break, dynamic ones run
  //! on (the layout breaks them).
  static OdString joinedColumns(const OdDbMText& first, const LinkedColumns& columns);

  //! The column data of AC1032, embedded after the text's own groups.
  void embeddedColumns(const OdDbMText& m, const DxfMTextColumns& c);

  void insertEntity(const OdDbBlockReference& r, bool paper);

  //! Raw groups "code\nvalue\n".
  template <class F>
  static void forRaw(const OdBinaryData& data, F&& f) {
    const char* p = reinterpret_cast<const char*>(data.asArrayPtr());
    const char* end = p + data.size();
    while (p < end) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (!nl) return;
      int code = 0;
      std::from_chars(p, nl, code);
      p = nl + 1;
      const char* nl2 = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      if (!nl2) return;
      f(code, std::string_view(p, static_cast<std::size_t>(nl2 - p)));
      p = nl2 + 1;
    }
  }

  void unsupportedEntity(const OdDbUnsupportedEntity& e, bool paper) {
    entityHead(e, utf8Of(e.dxfName()).c_str(), paper);
    forRaw(e.rawData(), [&](int code, std::string_view value) { m_out.rawGroup(code, value); });
    xdata(e);
  }

  // ---- OBJECTS ----
  void writeObjects();

  void namedObject(const OdDbObjectId& id);

  void head(const OdDbObject& o, const char* type) {
    m_out.raw(0, type);
    m_out.handle(5, o.objectId());
    objectHead(o);
  }

  void plotSettings(const OdDbPlotSettings& p);

  void writeThumbnail();

  void section(const char* name) {
    m_out.raw(0, "SECTION");
    m_out.raw(2, name);
  }
  void endsec() { m_out.raw(0, "ENDSEC"); }

  OdDbDatabase* m_db;
  OdDb::DwgVersion m_version;
  DxfGroupWriter m_out;
  bool m_thumbnail;
  std::uint64_t m_nextHandle = 1;
  std::vector<std::pair<std::uint64_t, OdBinaryData>> m_acisRecords;
  std::vector<OdDbObjectId> m_blocks;
  OdDbObjectId m_modelSpace;
  OdDbObjectId m_paperSpace;
  unsigned m_skipped = 0;
  std::unordered_map<OdUInt64, std::string> m_names;
  OdDbDatabaseSummaryInfoPtr m_summary;
  std::uint64_t m_summaryHandle = 0;
  std::uint64_t m_sequenceEnds = 0;
  std::vector<ProxyClass> m_proxyClasses;
  std::size_t m_fixedClasses = 0;
  std::vector<StandardDictionary> m_standardDictionaries;
  std::vector<StandardObject> m_standardObjects;
  std::unordered_map<std::uint64_t, std::vector<DictionaryEntry>> m_extraEntries;
  std::uint64_t m_byLayerMaterial = 0;
  std::set<OdDbObjectId> m_leftOut;
  //! Texts whose linked column texts (left out on their own) are written into them.
  std::map<OdDbObjectId, LinkedColumns> m_linkedColumns;
  std::vector<std::string> m_leftOutWhy;
};

}  // namespace kitdxf::writing
