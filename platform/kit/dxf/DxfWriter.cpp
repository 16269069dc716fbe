// The DXF writer (ASCII and binary, AC1015 to AC1032): header variables, classes, tables, blocks,
// entities, objects and the thumbnail of a kit database. Every object keeps its handle; the block begin
// and end markers, which the model does not hold, take fresh handles above the database's.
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
#include "kit/dxf/DxfBasicEntities_p.h"
#include "kit/dxf/DxfGroupWriter_p.h"
#include "kit/dxf/DxfInsert_p.h"
#include "kit/dxf/DxfMTextColumns_p.h"
#include "kit/dxf/DxfTokens_p.h"
#include "kit/services/OdOutOfMemory_p.h"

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

using namespace kitdxf;

namespace {

const char* versionTag(OdDb::DwgVersion v) {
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

std::string utf8Of(const OdString& s) { return std::string(s.toUtf8().view()); }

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

  void run() {
    m_nextHandle = m_db->handseed().value();
    collect();
    writeHeader();
    writeClasses();
    writeTables();
    writeBlocks();
    writeEntities();
    writeObjects();
    writeAcdsData();
    if (m_thumbnail) writeThumbnail();
    m_out.raw(0, "EOF");
    m_out.flush();
  }

  //! The groups of one object as the file would hold them, from its group 0 to its extended data (an
  //! insert's attributes and a polyline's vertices follow it).
  void writeOne(const OdDbObject& o) {
    m_nextHandle = m_db->handseed().value();
    m_modelSpace = m_db->getModelSpaceId();
    m_paperSpace = m_db->getPaperSpaceId();
    if (const OdDbProxyEntity* p = OdDbProxyEntity::cast(&o).get()) noteProxyClass(*p);
    if (const OdDbEntity* e = OdDbEntity::cast(&o).get()) {
      OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(e->ownerId().openObject());
      entity(o.objectId(), owner && isPaperBlock(*owner));  // as the file's BLOCKS or ENTITIES section
    } else if (const OdDbSymbolTableRecord* r = OdDbSymbolTableRecord::cast(&o).get()) {
      const char* table = recordTableName(*r);
      if (!table) throw OdError(eNotImplementedYet, u"No DXF groups for this kind of record");
      record(table, *r, r->ownerId());
    } else if (!OdDbSymbolTable::cast(&o)) {
      namedObject(o.objectId());
    }
    m_out.flush();
  }

  //! The DXF table a record is written in; null for none.
  static const char* recordTableName(const OdDbSymbolTableRecord& r) {
    struct Row {
      OdRxClass* (*desc)();
      const char* name;
    };
    static constexpr Row kRows[] = {
        {&OdDbViewportTableRecord::desc, "VPORT"},     {&OdDbLinetypeTableRecord::desc, "LTYPE"},
        {&OdDbLayerTableRecord::desc, "LAYER"},        {&OdDbTextStyleTableRecord::desc, "STYLE"},
        {&OdDbViewTableRecord::desc, "VIEW"},          {&OdDbUCSTableRecord::desc, "UCS"},
        {&OdDbRegAppTableRecord::desc, "APPID"},       {&OdDbDimStyleTableRecord::desc, "DIMSTYLE"},
        {&OdDbBlockTableRecord::desc, "BLOCK_RECORD"},
    };
    for (const Row& row : kRows) {
      if (r.isKindOf(row.desc())) return row.name;
    }
    return nullptr;
  }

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

  void collect() {
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(m_db->getBlockTableId().openObject());
    if (!blocks) throw OdError(eNullObjectPointer, u"The database has no block table");
    for (const OdDbObjectId& id : blocks->recordIds()) {
      if (id.isErased()) continue;
      m_blocks.push_back(id);
      // Inserts with attributes end with a marker that takes a handle as well.
      OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
      for (const OdDbObjectId& e : b->entityIds()) {
        OdDbObjectPtr o = e.openObject();
        OdDbBlockReference* r = OdDbBlockReference::cast(o).get();
        if ((r && !r->attributeIds().empty()) || OdDb2dPolyline::cast(o) || OdDb3dPolyline::cast(o) ||
            OdDbPolyFaceMesh::cast(o) || OdDbPolygonMesh::cast(o)) {
          ++m_sequenceEnds;
        }
      }
    }
    m_modelSpace = m_db->getModelSpaceId();
    m_paperSpace = m_db->getPaperSpaceId();
    if (m_version >= OdDb::vAC1032) collectLinkedColumns();
    classify();
    // The summary information travels as the xrecord "DWGPROPS" of the named-objects dictionary.
    m_summary = oddbGetSummaryInfo(m_db);
    if (hasSummary(*m_summary)) m_summaryHandle = fresh();
    planStandardObjects();
  }

  //! Multi-line texts whose further columns are texts of their own, linked through extended data (as
  //! files before AC1032 keep them): AC1032 keeps every column in the first text, so the linked texts
  //! are written into it and not on their own.
  void collectLinkedColumns() {
    for (const OdDbObjectId& blockId : m_blocks) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject());
      for (const OdDbObjectId& id : block->entityIds()) {
        OdDbMTextPtr text = OdDbMText::cast(id.openObject());
        if (text.isNull() || id.isErased() || m_leftOut.count(id)) continue;
        OdResBufPtr chain = text->xData();
        DxfMTextColumns columns;
        if (!linkedMTextColumns(chain.get(), columns)) continue;
        LinkedColumns linked{columns, {}};
        for (const std::uint64_t handle : columns.linked) {
          const OdDbObjectId column = m_db->getOdDbObjectId(OdDbHandle(handle));
          OdDbMTextPtr other = OdDbMText::cast(column.openObject());
          // Only another text of the same block that no text took already is a column of this one.
          if (other.isNull() || column == id || column.isErased() || other->ownerId() != blockId ||
              m_leftOut.count(column)) {
            continue;
          }
          linked.texts.push_back(column);
          m_leftOut.insert(column);
        }
        m_linkedColumns.emplace(id, std::move(linked));
      }
    }
  }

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

  void planStandardObjects() {
    if (m_version < OdDb::vAC1018) return;
    OdDbDictionaryPtr nod = OdDbDictionary::cast(m_db->getNamedObjectsDictionaryId().openObject());
    if (!nod) return;
    // Returns the handle of the dictionary that holds the entries (0 when the drawing keeps an object of
    // another kind under the key), and whether the drawing has that dictionary already.
    const auto dictionary = [&](const char* key, OdDbDictionaryPtr& existing) -> std::uint64_t {
      bool present = false;
      existing = liveDictionary(*nod, OdString::fromUtf8(key), present);
      if (existing) return existing->objectId().getHandle().value();
      if (present) return 0;
      const std::uint64_t h = fresh();
      m_standardDictionaries.push_back({key, h});
      return h;
    };
    const auto entries = [&](const char* key, Standard kind, const std::vector<OdString>& names) {
      OdDbDictionaryPtr existing;
      const std::uint64_t owner = dictionary(key, existing);
      if (owner == 0) return;
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (existing && liveEntry(*existing, names[i])) continue;
        const std::uint64_t h = fresh();
        m_standardObjects.push_back({kind, i, names[i], h, owner});
        m_extraEntries[owner].push_back({names[i], h});
      }
    };
    entries("ACAD_MATERIAL", Standard::Material, {u"ByBlock", u"ByLayer", u"Global"});
    {
      OdDbDictionaryPtr existing;
      dictionary("ACAD_COLOR", existing);  // the colour books: an empty dictionary
    }
    entries("ACAD_TABLESTYLE", Standard::TableStyle, {u"Standard"});
    if (m_version < OdDb::vAC1021) return;
    std::vector<OdString> names;
    for (const VisualStyleDef& v : kVisualStyles) names.push_back(OdString::fromUtf8(v.name));
    entries("ACAD_VISUALSTYLE", Standard::VisualStyle, names);
    {
      // A scale list is a whole: the standard scales go only into a drawing that has none.
      OdDbDictionaryPtr existing;
      const std::uint64_t owner = dictionary("ACAD_SCALELIST", existing);
      if (owner != 0 && (!existing || liveEntries(*existing) == 0)) {
        const std::vector<ScaleDef> scales = standardScales();
        for (std::size_t i = 0; i < scales.size(); ++i) {
          const std::uint64_t h = fresh();
          const OdString key = OdString::fromUtf8("A" + std::to_string(i));
          m_standardObjects.push_back({Standard::Scale, i, key, h, owner});
          m_extraEntries[owner].push_back({key, h});
        }
      }
    }
    entries("ACAD_MLEADERSTYLE", Standard::MLeaderStyle, {u"Standard"});
    // The current material of the header names the material "ByLayer".
    OdDbDictionaryPtr materials;
    bool present = false;
    materials = liveDictionary(*nod, u"ACAD_MATERIAL", present);
    if (materials && liveEntry(*materials, u"ByLayer")) {
      m_byLayerMaterial = materials->getAt(u"ByLayer").getHandle().value();
    }
    for (const StandardObject& o : m_standardObjects) {
      if (o.kind == Standard::Material && o.name == OdString(u"ByLayer")) m_byLayerMaterial = o.handle;
    }
  }

  //! Objects of the kinds newer versions require, kept as read from a newer file, are left out when the
  //! drawing is written in an older version that does not define their kind (the target gets what it
  //! requires generated instead). A file of the same version gets back what it held.
  bool leftOutOfVersion(const OdDbObject& o) const {
    const OdDbUnsupportedObject* u = OdDbUnsupportedObject::cast(&o).get();
    if (!u || m_version >= m_db->originalFileVersion()) return false;
    const OdString& n = u->dxfName();
    if (n == OdString(u"MATERIAL") || n == OdString(u"TABLESTYLE")) return m_version < OdDb::vAC1018;
    if (n == OdString(u"VISUALSTYLE") || n == OdString(u"SCALE") || n == OdString(u"MLEADERSTYLE")) {
      return m_version < OdDb::vAC1021;
    }
    return false;
  }

  void standardHead(const char* type, std::uint64_t handle, std::uint64_t owner) {
    m_out.raw(0, type);
    m_out.handle(5, handle);
    m_out.raw(102, "{ACAD_REACTORS");
    m_out.handle(330, owner);
    m_out.raw(102, "}");
    m_out.handle(330, owner);
  }

  void writeStandardObjects() {
    const std::uint64_t nod = m_db->getNamedObjectsDictionaryId().getHandle().value();
    for (const StandardDictionary& d : m_standardDictionaries) {
      standardHead("DICTIONARY", d.handle, nod);
      m_out.raw(100, "AcDbDictionary");
      m_out.integer(281, 1);
      dictionaryExtras(d.handle);
    }
    const bool english = m_db->getMEASUREMENT() == OdDb::kEnglish;
    for (const StandardObject& o : m_standardObjects) {
      switch (o.kind) {
        case Standard::Material:
          material(o);
          break;
        case Standard::TableStyle:
          tableStyle(o, english);
          break;
        case Standard::VisualStyle:
          visualStyle(o);
          break;
        case Standard::Scale:
          scale(o);
          break;
        case Standard::MLeaderStyle:
          mleaderStyle(o, english);
          break;
      }
    }
  }

  //! The generated entries of a dictionary (its own, or added to one the drawing has).
  void dictionaryExtras(std::uint64_t dictionary) {
    auto it = m_extraEntries.find(dictionary);
    if (it == m_extraEntries.end()) return;
    for (const DictionaryEntry& e : it->second) {
      m_out.text(3, e.name);
      m_out.handle(350, e.handle);
    }
  }

  //! A material with the defaults of every channel: colours of the object, no maps.
  void material(const StandardObject& o) {
    standardHead("MATERIAL", o.handle, o.owner);
    m_out.raw(100, "AcDbMaterial");
    m_out.text(1, o.name);
    m_out.raw(2, "");
    m_out.integer(70, 0);  // ambient colour: the object's
    m_out.real(40, 1.0);
    m_out.integer(71, 0);  // diffuse colour: the object's
    m_out.real(41, 1.0);
    // Maps: blend factor, source (1 file), file name, projection, tiling and transform methods.
    const auto map = [&](int blendCode, int sourceCode, int fileCode, int projectionCode, int tilingCode,
                         int transformCode) {
      m_out.real(blendCode, 1.0);
      m_out.integer(sourceCode, 1);
      m_out.raw(fileCode, "");
      m_out.integer(projectionCode, 1);
      m_out.integer(tilingCode, 1);
      m_out.integer(transformCode, 1);
    };
    map(42, 72, 3, 73, 74, 75);  // diffuse
    m_out.real(44, 0.5);         // specular gloss
    m_out.integer(76, 0);        // specular colour: the object's
    m_out.real(45, 1.0);
    map(46, 77, 4, 78, 79, 170);      // specular
    map(48, 171, 6, 172, 173, 174);   // reflection
    m_out.real(140, 1.0);             // opacity
    map(141, 175, 7, 176, 177, 178);  // opacity map
    map(143, 179, 8, 270, 271, 272);  // bump
    m_out.real(145, 1.0);             // refraction index
    map(146, 273, 9, 274, 275, 276);  // refraction
  }

  //! The table style "Standard": cells of data, column headers and title in the text style "Standard".
  void tableStyle(const StandardObject& o, bool english) {
    standardHead("TABLESTYLE", o.handle, o.owner);
    m_out.raw(100, "AcDbTableStyle");
    if (m_version >= OdDb::vAC1021) m_out.integer(280, 0);
    m_out.text(3, o.name);
    m_out.integer(70, 0);  // rows flow down
    m_out.integer(71, 0);
    const double margin = english ? 0.06 : 1.5;
    m_out.real(40, margin);
    m_out.real(41, margin);
    m_out.integer(280, 0);  // title shown
    m_out.integer(281, 0);  // column headers shown
    struct Cell {
      double englishHeight, metricHeight;
      int alignment;
    };
    static constexpr Cell kCells[] = {{0.18, 4.5, 2}, {0.18, 4.5, 5}, {0.25, 6.0, 5}};  // data, header, title
    for (const Cell& c : kCells) {
      m_out.raw(7, "Standard");
      m_out.real(140, english ? c.englishHeight : c.metricHeight);
      m_out.integer(170, c.alignment);
      m_out.integer(62, 0);   // text colour by block
      m_out.integer(63, 7);   // fill colour
      m_out.integer(283, 0);  // no fill
      m_out.integer(90, 512);
      m_out.integer(91, 0);
      if (m_version >= OdDb::vAC1021) m_out.raw(1, "");
      for (int b = 0; b < 6; ++b) m_out.integer(274 + b, -2);  // border lineweights by block
      for (int b = 0; b < 6; ++b) m_out.integer(284 + b, 1);   // borders shown
      for (int b = 0; b < 6; ++b) m_out.integer(64 + b, 0);    // border colours by block
    }
  }

  void visualStyle(const StandardObject& o) {
    const VisualStyleDef& v = kVisualStyles[o.index];
    standardHead("VISUALSTYLE", o.handle, o.owner);
    m_out.raw(100, "AcDbVisualStyle");
    m_out.raw(2, v.name);
    m_out.integer(70, v.type);
    m_out.integer(90, v.faceModifiers);
    m_out.real(40, v.opacity);
    m_out.integer(62, 7);
    m_out.integer(290, 0);
    m_out.integer(291, v.internal ? 1 : 0);
  }

  void scale(const StandardObject& o) {
    const ScaleDef s = standardScales()[o.index];
    standardHead("SCALE", o.handle, o.owner);
    m_out.raw(100, "AcDbScale");
    m_out.integer(70, 0);
    m_out.text(300, OdString::fromUtf8(s.name));
    m_out.real(140, s.paper);
    m_out.real(141, s.drawing);
    m_out.integer(290, s.paper == 1 && s.drawing == 1 ? 1 : 0);
  }

  //! The multileader style "Standard": straight leaders with a landing, multiline text content in the text
  //! style "Standard", sizes of the drawing's measurement.
  void mleaderStyle(const StandardObject& o, bool english) {
    const double unit = english ? 1.0 : 25.0;
    standardHead("MLEADERSTYLE", o.handle, o.owner);
    m_out.raw(100, "AcDbMLeaderStyle");
    m_out.integer(179, 2);
    m_out.integer(170, 2);  // content: multiline text
    m_out.integer(171, 1);
    m_out.integer(172, 0);
    m_out.integer(90, 2);  // points per leader
    m_out.real(40, 0.0);
    m_out.real(41, 0.0);
    m_out.integer(173, 1);           // straight lines
    m_out.integer(91, -1056964608);  // colour by block
    m_out.integer(92, -2);           // lineweight by block
    m_out.integer(290, 1);
    m_out.real(42, 0.09 * unit);  // landing gap
    m_out.integer(291, 1);
    m_out.real(43, 0.36 * unit);  // dogleg length
    m_out.text(3, o.name);
    m_out.real(44, 0.18 * unit);  // arrowhead size
    m_out.raw(300, "");
    if (const std::uint64_t style = standardTextStyle()) m_out.handle(342, style);
    m_out.integer(174, 1);
    m_out.integer(175, 1);
    m_out.integer(176, 0);
    m_out.integer(178, 1);
    m_out.integer(93, -1056964608);  // text colour by block
    m_out.real(45, 0.18 * unit);     // text height
    m_out.integer(292, 0);
    m_out.integer(297, 0);
    m_out.real(46, 0.18 * unit);
    m_out.integer(94, -1056964608);
    m_out.real(47, 1.0);
    m_out.real(49, 1.0);
    m_out.real(140, 1.0);
    m_out.integer(293, 1);
    m_out.real(141, 0.0);
    m_out.integer(294, 1);
    m_out.integer(177, 0);
    m_out.real(142, 1.0);
    m_out.integer(295, 0);
    m_out.integer(296, 0);
    m_out.real(143, 0.125 * unit);  // break gap
    m_out.integer(271, 0);
    m_out.integer(272, 9);
    m_out.integer(273, 9);
  }

  //! The text style "Standard" (the first style when the drawing has none of that name).
  std::uint64_t standardTextStyle() const {
    OdDbSymbolTablePtr styles = OdDbSymbolTable::cast(m_db->getTextStyleTableId().openObject());
    if (!styles) return 0;
    OdDbObjectId id = styles->getAt(u"Standard");
    if (id.isNull() || id.isErased()) {
      id = OdDbObjectId();
      for (const OdDbObjectId& r : styles->recordIds()) {
        if (!r.isErased()) {
          id = r;
          break;
        }
      }
    }
    return id.isNull() ? 0 : id.getHandle().value();
  }

  //! Content of a class this writer cannot carry yet is never dropped silently: the write is refused
  //! before any byte is written, naming the classes.
  //! Sorts the drawing's objects: classes the writer does not carry refuse the write before any byte is
  //! written; what the target version cannot carry (multileaders before AC1021, binary ACIS data before
  //! AC1027) is left out with everything it owns, and reported.
  void classify() {
    std::set<std::string> refused;
    const std::size_t n = m_db->numObjects();
    for (std::size_t i = 0; i < n; ++i) {
      const OdDbObjectId id = m_db->objectIdAt(i);
      if (id.isNull() || id.isErased()) continue;
      OdDbObjectPtr o = id.openObject();
      if (!o) continue;
      if (const OdDbProxyEntity* p = OdDbProxyEntity::cast(o).get()) noteProxyClass(*p);
      if (const OdDbMLeader* leader = OdDbMLeader::cast(o).get()) {
        // The kit keeps a multileader's data as read; one made in memory has none a file could hold.
        if (m_version < OdDb::vAC1021) {
          leaveOut(id, "OdDbMLeader (DXF carries multileaders from AC1021 on)");
        } else if (leader->rawData().isEmpty()) {
          refused.insert("OdDbMLeader (made without the data of a file)");
        }
        continue;
      }
      if (const OdDbAcisEntity* acis = OdDbAcisEntity::cast(o).get()) {
        // Binary ACIS data (as files from AC1027 on hold it) has no text form without the modeler's
        // schema; before AC1027 the entity carries text only.
        if (m_version < OdDb::vAC1027 && isBinaryAcis(acis->acisData())) {
          leaveOut(id, std::string(o->isA()->name().toUtf8().view()) +
                           " (binary ACIS data, which DXF carries from AC1027 on)");
        }
        continue;
      }
      if (const OdDbUnsupportedEntity* raw = OdDbUnsupportedEntity::cast(o).get()) {
        if (!rawEntityReads(*raw)) {
          leaveOut(id,
                   utf8Of(raw->dxfName()) + " entities whose data does not read (damaged in the file they came from)");
        }
        continue;
      }
      if (leftOutOfVersion(*o)) {
        leaveOut(
            id, utf8Of(OdDbUnsupportedObject::cast(o)->dxfName()) + " (a kind of object this version does not define)");
        continue;
      }
      if (!writable(*o)) {
        refused.insert(std::string(o->isA()->name().toUtf8().view()));
      } else if (ownerMissing(*o)) {
        leaveOut(id, "objects whose owner is missing (lost from the file they came from)");
      }
    }
    if (!refused.empty()) {
      std::string list;
      for (const std::string& c : refused) list += (list.empty() ? "" : ", ") + c;
      throw OdError(eNotImplementedYet, OdString::fromUtf8("DXF writing does not carry these classes yet: " + list));
    }
    leaveOutDependents();
  }

  //! Whether the kept groups of an entity the kit holds raw read again strictly: an entity that recovery
  //! kept from a damaged file would make the written file need recovery too. The groups are read on
  //! their own, as the only entity of a small file of the target version.
  bool rawEntityReads(const OdDbUnsupportedEntity& e) const {
    // Only the kinds the reader parses structurally can fail to read again; others it keeps raw as read.
    const OdString& name = e.dxfName();
    if (name != OdString(u"HATCH") && name != OdString(u"SPLINE") && name != OdString(u"POLYLINE")) return true;
    std::string file = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n";
    file += versionTag(m_version);
    file += "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\n" + utf8Of(e.dxfName()) + "\n5\n1\n100\nAcDbEntity\n8\n0\n";
    const OdBinaryData& raw = e.rawData();
    file.append(reinterpret_cast<const char*>(raw.asArrayPtr()), raw.size());
    file += "0\nENDSEC\n0\nEOF\n";
    try {
      odDxfReadDatabase(m_db->appServices(), file, false);
      return true;
    } catch (const OdError& error) {
      if (error.code() == eUserBreak) throw;
      return false;
    }
  }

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
  void leaveOutDependents() {
    if (m_leftOut.empty()) return;
    std::size_t dependents = 0;
    std::map<OdDbObjectId, bool> known;
    const std::size_t n = m_db->numObjects();
    for (std::size_t i = 0; i < n; ++i) {
      const OdDbObjectId id = m_db->objectIdAt(i);
      if (id.isNull() || id.isErased() || m_leftOut.count(id)) continue;
      if (ownedByLeftOut(id, known)) {
        m_leftOut.insert(id);
        ++dependents;
      }
    }
    if (dependents) noteLeftOut(std::to_string(dependents) + " objects owned by what was left out");
  }

  //! Whether an owner of `id`, however far up its chain, is left out. The answer holds for every object
  //! of the chain walked and is kept in `known`, so each object is walked once; a chain that comes back
  //! to an object of its own (an ownership cycle of a damaged drawing) ends there.
  bool ownedByLeftOut(OdDbObjectId id, std::map<OdDbObjectId, bool>& known) const {
    std::vector<OdDbObjectId> chain;
    std::set<OdDbObjectId> onChain;
    bool owned = false;
    for (;;) {
      OdDbObjectPtr o = id.openObject();
      if (!o) break;
      chain.push_back(id);
      onChain.insert(id);
      const OdDbObjectId owner = o->ownerId();
      if (owner.isNull() || onChain.count(owner)) break;
      if (m_leftOut.count(owner)) {
        owned = true;
        break;
      }
      if (const auto k = known.find(owner); k != known.end()) {
        owned = k->second;
        break;
      }
      id = owner;
    }
    for (const OdDbObjectId& c : chain) known[c] = owned;
    return owned;
  }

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

  static bool writable(const OdDbObject& o) {
    if (o.isKindOf(OdDbSymbolTable::desc()) || o.isKindOf(OdDbSymbolTableRecord::desc())) return true;
    for (OdRxClass* c : {OdDbTable::desc(),
                         OdDbHelix::desc(),
                         OdDbArcAlignedText::desc(),
                         OdDbMLeader::desc(),
                         OdDbSpatialFilter::desc(),
                         OdDbDimension::desc(),
                         OdDbLeader::desc(),
                         OdDbFcf::desc(),
                         OdDbShape::desc(),
                         OdDbMline::desc(),
                         OdDbAcisEntity::desc(),
                         OdDbOle2Frame::desc(),
                         OdDbProxyEntity::desc(),
                         OdDbPolyFaceMesh::desc(),
                         OdDbPolygonMesh::desc(),
                         OdDbPolyFaceMeshVertex::desc(),
                         OdDbPolygonMeshVertex::desc(),
                         OdDbFaceRecord::desc(),
                         OdDbLine::desc(),
                         OdDbCircle::desc(),
                         OdDbPoint::desc(),
                         OdDbEllipse::desc(),
                         OdDbSolid::desc(),
                         OdDbFace::desc(),
                         OdDbRay::desc(),
                         OdDbXline::desc(),
                         OdDbText::desc(),
                         OdDbMText::desc(),
                         OdDbPolyline::desc(),
                         OdDbSpline::desc(),
                         OdDb2dPolyline::desc(),
                         OdDb3dPolyline::desc(),
                         OdDb2dVertex::desc(),
                         OdDb3dPolylineVertex::desc(),
                         OdDbSequenceEnd::desc(),
                         OdDbHatch::desc(),
                         OdDbBlockReference::desc(),
                         OdDbViewport::desc(),
                         OdDbRasterImage::desc(),
                         OdDbUnsupportedEntity::desc(),
                         OdDbDictionary::desc(),
                         OdDbXrecord::desc(),
                         OdDbPlotSettings::desc(),
                         OdDbMlineStyle::desc(),
                         OdDbPlaceHolder::desc(),
                         OdDbGroup::desc(),
                         OdDbRasterImageDef::desc(),
                         OdDbRasterVariables::desc(),
                         OdDbDictionaryVar::desc(),
                         OdDbSortentsTable::desc(),
                         OdDbWipeoutVariables::desc(),
                         OdDbUnsupportedObject::desc()}) {
      if (o.isKindOf(c)) return true;
    }
    return false;
  }

  struct ProxyClass {
    OdString dxf, cpp, application;
    OdUInt32 flags = 0;
    std::int64_t count = 0;
  };
  void noteProxyClass(const OdDbProxyEntity& p) {
    if (p.originalDxfName().isEmpty()) return;
    for (ProxyClass& c : m_proxyClasses) {
      if (c.dxf == p.originalDxfName() && c.cpp == p.originalClassName()) {
        ++c.count;
        return;
      }
    }
    m_proxyClasses.push_back(
        {p.originalDxfName(), p.originalClassName(), p.applicationDescription(), p.proxyFlags(), 1});
  }

  static bool hasSummary(const OdDbDatabaseSummaryInfo& s) {
    return !s.getTitle().isEmpty() || !s.getSubject().isEmpty() || !s.getAuthor().isEmpty() ||
           !s.getKeywords().isEmpty() || !s.getComments().isEmpty() || !s.getLastSavedBy().isEmpty() ||
           !s.getRevisionNumber().isEmpty() || !s.getHyperlinkBase().isEmpty() || s.numCustomInfo() > 0;
  }

  void summaryXrecord(std::uint64_t nod) {
    const OdDbDatabaseSummaryInfo& s = *m_summary;
    m_out.raw(0, "XRECORD");
    m_out.handle(5, m_summaryHandle);
    m_out.raw(102, "{ACAD_REACTORS");
    m_out.handle(330, nod);
    m_out.raw(102, "}");
    m_out.handle(330, nod);
    m_out.raw(100, "AcDbXrecord");
    m_out.integer(280, 1);
    m_out.raw(1, "DWGPROPS COOKIE");
    m_out.text(2, s.getTitle());
    m_out.text(3, s.getSubject());
    m_out.text(4, s.getAuthor());
    m_out.text(6, s.getComments());
    m_out.text(7, s.getKeywords());
    m_out.text(8, s.getLastSavedBy());
    m_out.text(9, s.getRevisionNumber());
    // Ten custom properties as "key=value" in 300–309, the rest after the count 90 as 1 key, 1 value.
    for (int i = 0; i < 10; ++i) {
      OdString key, value;
      if (i < s.numCustomInfo()) s.getCustomSummaryInfo(i, key, value);
      m_out.text(300 + i, key + u"=" + value);
    }
    m_out.real(40, m_db->getTDINDWG().julianFraction());
    m_out.real(41, m_db->getTDCREATE().julianFraction());
    m_out.real(42, m_db->getTDUPDATE().julianFraction());
    m_out.text(1, s.getHyperlinkBase());
    const int more = std::max(0, s.numCustomInfo() - 10);
    m_out.integer(90, more);
    for (int i = 10; i < s.numCustomInfo(); ++i) {
      OdString key, value;
      s.getCustomSummaryInfo(i, key, value);
      m_out.text(1, key);
      m_out.text(1, value);
    }
  }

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

  OdString recordName(const OdDbObjectId& id, const char* variable) {
    if (id.isNull()) {
      // The current layer, linetype, style and dimension style must name something.
      if (std::strcmp(variable, "CLAYER") == 0) return u"0";
      if (std::strcmp(variable, "CELTYPE") == 0) return u"ByLayer";
      if (std::strcmp(variable, "TEXTSTYLE") == 0 || std::strcmp(variable, "DIMSTYLE") == 0 ||
          std::strcmp(variable, "CMLSTYLE") == 0) {
        return u"Standard";
      }
      return OdString();
    }
    OdDbObjectPtr o = id.openObject(OdDb::kForRead, true);
    if (OdDbSymbolTableRecord* r = OdDbSymbolTableRecord::cast(o).get()) return r->getName();
    if (OdDbMlineStyle* s = OdDbMlineStyle::cast(o).get()) return s->name();
    return OdString();
  }

  void writeHeader() {
    section("HEADER");
    m_out.raw(9, "$ACADVER");
    m_out.raw(1, versionTag(m_version));
    m_out.raw(9, "$ACADMAINTVER");
    m_out.integer(m_version >= OdDb::vAC1032 ? 90 : 70, m_version >= OdDb::vAC1032 ? 105 : 6);
    m_out.raw(9, "$DWGCODEPAGE");
    {
      OdString desc;
      OdCodePageId cp = m_db->getDWGCODEPAGE();
      if (cp == CP_UNDEFINED || OdCharMapper::codepageIdToDesc(cp, desc) != eOk) desc = u"ANSI_1252";
      std::string upperName = utf8Of(desc);
      for (char& ch : upperName) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      m_out.raw(3, upperName);
    }
    const int ver = static_cast<int>(m_version);
#define KIT_DXF_HEADER_OUT(NAME, T, code, version, check, english, metric) \
  if ((version) != 0 && (version) <= ver && headerWritten(#NAME)) {        \
    m_out.raw(9, headerName(#NAME));                                       \
    headerValue<T>(#NAME, headerCode(#NAME, code), m_db->get##NAME());     \
  }
#define KIT_DXF_HEADER_DIMOUT(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  KIT_DXF_HEADER_OUT(NAME, T, code, version, check, english, metric)
    KIT_HEADER_VARS(KIT_DXF_HEADER_OUT)
    KIT_DIM_VARS(KIT_DXF_HEADER_DIMOUT)
#undef KIT_DXF_HEADER_OUT
#undef KIT_DXF_HEADER_DIMOUT
    auto date = [&](const char* name, const OdDbDate& d) {
      m_out.raw(9, name);
      m_out.real(40, d.julianFraction());
    };
    date("$TDCREATE", m_db->getTDCREATE());
    date("$TDUCREATE", m_db->getTDUCREATE());
    date("$TDUPDATE", m_db->getTDUPDATE());
    date("$TDUUPDATE", m_db->getTDUUPDATE());
    date("$TDINDWG", m_db->getTDINDWG());
    date("$TDUSRTIMER", m_db->getTDUSRTIMER());
    m_out.raw(9, "$HYPERLINKBASE");
    m_out.text(1, m_summary->getHyperlinkBase());
    // The rest of the version's variables, with their defaults when the drawing never had them.
    struct Default {
      const char16_t* name;
      OdDb::DwgVersion since;
      int code;
      const char* value;
    };
    static constexpr Default kDefaults[] = {
        {u"CEPSNTYPE", OdDb::vAC1015, 380, "0"},
        {u"OLESTARTUP", OdDb::vAC1015, 290, "0"},
        {u"UCSORTHOREF", OdDb::vAC1015, 2, ""},
        {u"UCSORTHOVIEW", OdDb::vAC1015, 70, "0"},
        {u"PUCSORTHOREF", OdDb::vAC1015, 2, ""},
        {u"PUCSORTHOVIEW", OdDb::vAC1015, 70, "0"},
        {u"VISRETAIN", OdDb::vAC1015, 70, "1"},
        {u"INTERSECTIONCOLOR", OdDb::vAC1018, 70, "257"},
        {u"INTERSECTIONDISPLAY", OdDb::vAC1018, 280, "0"},
        {u"LASTSAVEDBY", OdDb::vAC1018, 1, ""},
        {u"SORTENTS", OdDb::vAC1018, 280, "127"},
        {u"INTERFERECOLOR", OdDb::vAC1021, 62, "256"},
        {u"LENSLENGTH", OdDb::vAC1021, 40, "50.0"},
        {u"REALWORLDSCALE", OdDb::vAC1021, 290, "1"},
        {u"TILEMODELIGHTSYNCH", OdDb::vAC1021, 280, "1"},
        {u"DIMTXTDIRECTION", OdDb::vAC1024, 70, "0"},
        {u"REQUIREDVERSIONS", OdDb::vAC1027, 160, "0"},
    };
    // Variables the kit does not model, as read, when the version defines them: a drawing of a newer
    // file written in an older version leaves out the variables that version does not have (the current
    // material, for one, would name an object the older version does not carry).
    const auto firstVersion = [&](const OdString& name) {
      for (const Default& d : kDefaults) {
        if (name == OdString(d.name)) return d.since;
      }
      return name == OdString(u"CMATERIAL") ? OdDb::vAC1021 : OdDb::vAC1015;
    };
    for (const OdString& name : m_db->unlistedHeaderVariableNames()) {
      OdResBufPtr chain = m_db->unlistedHeaderVariable(name);
      if (!chain || !unlistedWritten(name) || m_version < firstVersion(name)) continue;
      m_out.raw(9, "$" + utf8Of(name));
      for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) resbuf(*rb);
    }
    for (const Default& d : kDefaults) {
      if (m_version < d.since || m_db->unlistedHeaderVariable(OdString(d.name))) continue;
      m_out.raw(9, "$" + utf8Of(OdString(d.name)));
      m_out.rawGroup(d.code, d.value);
    }
    if (m_version >= OdDb::vAC1021 && m_byLayerMaterial && !m_db->unlistedHeaderVariable(u"CMATERIAL")) {
      m_out.raw(9, "$CMATERIAL");
      m_out.handle(347, m_byLayerMaterial);
    }
    m_out.raw(9, "$HANDSEED");
    m_out.handle(5, handseedAfterWrite());
    endsec();
  }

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
  bool unlistedWritten(const OdString& name) const {
    static const char16_t* kGenerated[] = {u"ACADVER",  u"ACADMAINTVER", u"DWGCODEPAGE",  u"HANDSEED",
                                           u"TDCREATE", u"TDUCREATE",    u"TDUPDATE",     u"TDUUPDATE",
                                           u"TDINDWG",  u"TDUSRTIMER",   u"HYPERLINKBASE"};
    for (const char16_t* g : kGenerated) {
      if (name == OdString(g)) return false;
    }
    return true;
  }

  void resbuf(const OdResBuf& rb) {
    const int c = rb.restype();
    switch (groupKind(c)) {
      case GroupKind::Double:
        if ((c >= 10 && c <= 17) || (c >= 1010 && c <= 1013))
          m_out.point(c, rb.getPoint3d());
        else
          m_out.real(c, rb.getDouble());
        return;
      case GroupKind::Int16:
      case GroupKind::Int32:
      case GroupKind::Int64:
      case GroupKind::Bool:
        m_out.integer(c, rb.getInt64());
        return;
      case GroupKind::Handle:
        if (!rb.hasObjectId())
          m_out.handle(c, rb.getHandle().value());
        else
          m_out.handle(c, rb.getObjectId(m_db));
        return;
      case GroupKind::Binary: {
        const OdBinaryData& d = rb.getBinaryChunk();
        m_out.chunks(c, d.asArrayPtr(), d.size());
        return;
      }
      default:
        if (c == 1005)
          m_out.handle(c, rb.getHandle().value());
        else
          m_out.text(c, rb.getString());
        return;
    }
  }

  // ---- CLASSES ----
  void writeClasses() {
    section("CLASSES");
    struct Cls {
      const char* dxf;
      const char* cpp;
      int flags;
      bool entity;
    };
    static constexpr Cls kClasses[] = {
        {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", 0, false},
        {"DICTIONARYVAR", "AcDbDictionaryVar", 0, false},
        {"ACDBPLACEHOLDER", "AcDbPlaceHolder", 0, false},
        {"LAYOUT", "AcDbLayout", 0, false},
        {"XRECORD", "AcDbXrecord", 0, false},
        {"IMAGEDEF", "AcDbRasterImageDef", 0, false},
        {"RASTERVARIABLES", "AcDbRasterVariables", 0, false},
        {"SORTENTSTABLE", "AcDbSortentsTable", 0, false},
        {"WIPEOUTVARIABLES", "AcDbWipeoutVariables", 0, false},
        {"LWPOLYLINE", "AcDbPolyline", 0, true},
        {"IMAGE", "AcDbRasterImage", 127, true},
        {"WIPEOUT", "AcDbWipeout", 127, true},
        {"ARC_DIMENSION", "AcDbArcDimension", 1025, true},
        {"LARGE_RADIAL_DIMENSION", "AcDbRadialDimensionLarge", 1025, true},
        {"ACAD_TABLE", "AcDbTable", 1025, true},
        {"HELIX", "AcDbHelix", 4095, true},
        {"MULTILEADER", "AcDbMLeader", 1025, true},
        {"ARCALIGNEDTEXT", "AcDbArcAlignedText", 0, true},
        {"SPATIAL_FILTER", "AcDbSpatialFilter", 0, false},
    };
    // The classes of the objects each version requires (generated or the drawing's own).
    struct VersionCls {
      Cls cls;
      OdDb::DwgVersion since;
    };
    static constexpr VersionCls kStandardClasses[] = {
        {{"MATERIAL", "AcDbMaterial", 1153, false}, OdDb::vAC1018},
        {{"TABLESTYLE", "AcDbTableStyle", 4095, false}, OdDb::vAC1018},
        {{"VISUALSTYLE", "AcDbVisualStyle", 4095, false}, OdDb::vAC1021},
        {{"SCALE", "AcDbScale", 1153, false}, OdDb::vAC1021},
        {{"MLEADERSTYLE", "AcDbMLeaderStyle", 4095, false}, OdDb::vAC1021},
    };
    std::vector<Cls> classes(std::begin(kClasses), std::end(kClasses));
    for (const VersionCls& c : kStandardClasses) {
      if (m_version >= c.since) classes.push_back(c.cls);
    }
    m_fixedClasses = classes.size();
    for (const Cls& c : classes) {
      m_out.raw(0, "CLASS");
      m_out.raw(1, c.dxf);
      m_out.raw(2, c.cpp);
      m_out.raw(3, "ObjectDBX Classes");
      m_out.integer(90, c.flags);
      if (m_version >= OdDb::vAC1018) m_out.integer(91, 0);
      m_out.integer(280, 0);
      m_out.integer(281, c.entity ? 1 : 0);
    }
    // The original classes of proxy entities, marked as proxies.
    for (const ProxyClass& c : m_proxyClasses) {
      m_out.raw(0, "CLASS");
      m_out.text(1, c.dxf);
      m_out.text(2, c.cpp);
      m_out.text(3, c.application);
      m_out.integer(90, c.flags);
      if (m_version >= OdDb::vAC1018) m_out.integer(91, c.count);
      m_out.integer(280, 1);
      m_out.integer(281, 1);
    }
    endsec();
  }

  // ---- TABLES ----
  void writeTables() {
    section("TABLES");
    table("VPORT", m_db->getViewportTableId());
    table("LTYPE", m_db->getLinetypeTableId());
    table("LAYER", m_db->getLayerTableId());
    table("STYLE", m_db->getTextStyleTableId());
    table("VIEW", m_db->getViewTableId());
    table("UCS", m_db->getUCSTableId());
    table("APPID", m_db->getRegAppTableId());
    table("DIMSTYLE", m_db->getDimStyleTableId());
    table("BLOCK_RECORD", m_db->getBlockTableId());
    endsec();
  }

  void table(const char* name, OdDbObjectId id) {
    OdDbSymbolTablePtr t = OdDbSymbolTable::cast(id.openObject());
    if (!t) return;
    std::vector<OdDbObjectId> records;
    for (const OdDbObjectId& r : t->recordIds()) {
      if (!r.isErased()) records.push_back(r);
    }
    m_out.raw(0, "TABLE");
    m_out.raw(2, name);
    m_out.handle(5, id);
    objectHead(*t, false);
    m_out.raw(100, "AcDbSymbolTable");
    m_out.integer(70, static_cast<std::int64_t>(records.size()));
    if (std::strcmp(name, "DIMSTYLE") == 0) {
      m_out.raw(100, "AcDbDimStyleTable");
      m_out.integer(71, static_cast<std::int64_t>(records.size()));
    }
    for (const OdDbObjectId& r : records) {
      OdDbObjectPtr o = r.openObject();
      record(name, *OdDbSymbolTableRecord::cast(o), id);
    }
    m_out.raw(0, "ENDTAB");
  }

  //! Handle-free part of every object's head: reactors, extension dictionary, owner (`owner` when given:
  //! the container the object is written in).
  void objectHead(const OdDbObject& o, bool reactorsAndXdict = true, const OdDbObjectId& owner = OdDbObjectId()) {
    if (reactorsAndXdict) {
      OdDbObjectIdArray reactors;
      for (const OdDbObjectId& r : o.getPersistentReactors()) {
        if (!isLeftOut(r)) reactors.append(r);
      }
      if (!reactors.isEmpty()) {
        m_out.raw(102, "{ACAD_REACTORS");
        for (const OdDbObjectId& r : reactors) m_out.handle(330, r);
        m_out.raw(102, "}");
      }
      if (o.extensionDictionary().isValid() && !o.extensionDictionary().isErased() &&
          !isLeftOut(o.extensionDictionary())) {
        m_out.raw(102, "{ACAD_XDICTIONARY");
        m_out.handle(360, o.extensionDictionary());
        m_out.raw(102, "}");
      }
    }
    m_out.handle(330, owner.isNull() ? o.ownerId() : owner);
  }

  void xdata(const OdDbObject& o) {
    OdResBufPtr chain = o.xData();
    if (!m_linkedColumns.count(o.objectId())) {
      for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) resbuf(*rb);
      return;
    }
    // The column groups are embedded in the text itself.
    const std::vector<bool> columnGroups = mtextColumnGroups(chain.get());
    std::size_t i = 0;
    for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get(), ++i) {
      if (!columnGroups[i]) resbuf(*rb);
    }
  }

  //! A table record, owned by the table it is written in (whatever a damaged file said).
  void record(const char* table, const OdDbSymbolTableRecord& r, const OdDbObjectId& tableId) {
    const std::string_view t(table);
    m_out.raw(0, table);
    m_out.handle(t == "DIMSTYLE" ? 105 : 5, r.objectId());
    objectHead(r, true, tableId);
    m_out.raw(100, "AcDbSymbolTableRecord");
    if (t == "LAYER") {
      const auto& l = static_cast<const OdDbLayerTableRecord&>(r);
      m_out.raw(100, "AcDbLayerTableRecord");
      m_out.text(2, l.getName());
      m_out.integer(70, (l.isFrozen() ? 1 : 0) | (l.VPDFLT() ? 2 : 0) | (l.isLocked() ? 4 : 0));
      int index = l.color().isByColor()
                      ? OdCmEntityColor::lookUpACI(l.color().red(), l.color().green(), l.color().blue())
                      : l.color().colorIndex();
      if (index < 1 || index > 255) index = 7;
      m_out.integer(62, l.isOff() ? -index : index);
      if (l.color().isByColor()) {
        m_out.integer(420, (l.color().red() << 16) | (l.color().green() << 8) | l.color().blue());
      }
      OdString lt = recordName(l.linetypeObjectId(), "");
      m_out.text(6, lt.isEmpty() ? OdString(u"Continuous") : lt);
      if (!l.isPlottable()) m_out.integer(290, 0);
      m_out.integer(370, l.lineWeight());
      m_out.handle(390, plotStyleNormal());
    } else if (t == "LTYPE") {
      const auto& l = static_cast<const OdDbLinetypeTableRecord&>(r);
      m_out.raw(100, "AcDbLinetypeTableRecord");
      m_out.text(2, l.getName());
      m_out.integer(70, 0);
      m_out.text(3, l.comments());
      m_out.integer(72, 65);
      m_out.integer(73, l.numDashes());
      m_out.real(40, l.patternLength());
      for (int i = 0; i < l.numDashes(); ++i) {
        m_out.real(49, l.dashLengthAt(i));
        const bool hasText = !l.textAt(i).isEmpty();
        const bool hasShape = l.shapeNumberAt(i) != 0 || hasText;
        int type = 0;
        if (hasShape) type |= l.shapeIsUcsOrientedAt(i) ? 1 : 0;
        if (hasText)
          type |= 2;
        else if (l.shapeNumberAt(i) != 0)
          type |= 4;
        m_out.integer(74, type);
        if (type != 0) {
          m_out.integer(75, hasText ? 0 : l.shapeNumberAt(i));
          m_out.handle(340, l.shapeStyleAt(i));
          m_out.real(46, l.shapeScaleAt(i));
          m_out.real(50, l.shapeRotationAt(i) * kRadToDeg);
          m_out.real(44, l.shapeOffsetAt(i).x);
          m_out.real(45, l.shapeOffsetAt(i).y);
          if (hasText) m_out.text(9, l.textAt(i));
        }
      }
    } else if (t == "STYLE") {
      const auto& s = static_cast<const OdDbTextStyleTableRecord&>(r);
      m_out.raw(100, "AcDbTextStyleTableRecord");
      m_out.text(2, s.getName());
      m_out.integer(70, (s.isShapeFile() ? 1 : 0) | (s.isVertical() ? 4 : 0));
      m_out.real(40, s.textSize());
      m_out.real(41, s.xScale());
      m_out.real(50, s.obliquingAngle() * kRadToDeg);
      m_out.integer(71, (s.isBackwards() ? 2 : 0) | (s.isUpsideDown() ? 4 : 0));
      m_out.real(42, s.priorSize());
      m_out.text(3, s.fileName());
      m_out.text(4, s.bigFontFileName());
    } else if (t == "APPID") {
      m_out.raw(100, "AcDbRegAppTableRecord");
      m_out.text(2, r.getName());
      m_out.integer(70, 0);
    } else if (t == "DIMSTYLE") {
      const auto& d = static_cast<const OdDbDimStyleTableRecord&>(r);
      m_out.raw(100, "AcDbDimStyleTableRecord");
      m_out.text(2, d.getName());
      m_out.integer(70, 0);
      dimStyleFields(d);
    } else if (t == "BLOCK_RECORD") {
      const auto& b = static_cast<const OdDbBlockTableRecord&>(r);
      m_out.raw(100, "AcDbBlockTableRecord");
      m_out.text(2, blockName(b));
      m_out.handle(340, b.getLayoutId());
      m_out.integer(70, b.blockInsertUnits());
      m_out.integer(280, b.explodable() ? 1 : 0);
      m_out.integer(281, b.blockScaling() == OdDbBlockTableRecord::kUniform ? 1 : 0);
      if (b.hasPreviewIcon()) {
        OdBinaryData icon;
        b.getPreviewIcon(icon);
        m_out.chunks(310, icon.asArrayPtr(), icon.size());
      }
    } else if (t == "VPORT") {
      const auto& v = static_cast<const OdDbViewportTableRecord&>(r);
      m_out.raw(100, "AcDbViewportTableRecord");
      m_out.text(2, v.getName());
      m_out.integer(70, 0);
      writeViewportRecordView(m_out, v);
      m_out.integer(281, 0);
      m_out.integer(65, 1);
      OdGePoint3d origin;
      OdGeVector3d x, y;
      v.getUcs(origin, x, y);
      m_out.point(110, origin);
      m_out.vec(111, x);
      m_out.vec(112, y);
      m_out.integer(79, 0);
      m_out.real(146, v.elevation());
    } else if (t == "VIEW") {
      const auto& v = static_cast<const OdDbViewTableRecord&>(r);
      m_out.raw(100, "AcDbViewTableRecord");
      m_out.text(2, v.getName());
      m_out.integer(70, 0);
      m_out.real(40, v.height());
      m_out.point2(10, v.centerPoint());
      m_out.real(41, v.width());
      m_out.vec(11, v.viewDirection());
      m_out.point(12, v.target());
      m_out.real(42, v.lensLength());
      m_out.real(43, v.frontClipDistance());
      m_out.real(44, v.backClipDistance());
      m_out.real(50, v.viewTwist() * kRadToDeg);
      m_out.integer(71, 0);
      m_out.integer(281, 0);
      m_out.integer(72, 0);
    } else if (t == "UCS") {
      const auto& u = static_cast<const OdDbUCSTableRecord&>(r);
      m_out.raw(100, "AcDbUCSTableRecord");
      m_out.text(2, u.getName());
      m_out.integer(70, 0);
      m_out.point(10, u.origin());
      m_out.vec(11, u.xAxis());
      m_out.vec(12, u.yAxis());
      m_out.integer(79, 0);
      m_out.real(146, 0.0);
    }
    xdata(r);
  }

  void dimStyleFields(const OdDbDimStyleTableRecord& d) {
    const int ver = static_cast<int>(m_version);
#define KIT_DXF_DIMREC_OUT(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  if ((version) == 0 || (version) <= ver) dimValue<T>(recordCode, d.lower());
    KIT_DIM_VARS(KIT_DXF_DIMREC_OUT)
#undef KIT_DXF_DIMREC_OUT
  }
  template <class T>
  void dimValue(int code, const T& value) {
    if constexpr (std::is_same_v<T, OdDbObjectId>) {
      if (!value.isNull()) m_out.handle(code, value);
    } else if constexpr (std::is_same_v<T, double>)
      m_out.real(code, value);
    else if constexpr (std::is_same_v<T, bool>)
      m_out.integer(code, value ? 1 : 0);
    else if constexpr (std::is_same_v<T, OdString>)
      m_out.text(code, value);
    else if constexpr (std::is_same_v<T, OdCmColor>)
      m_out.integer(code, value.colorIndex());
    else
      m_out.integer(code, static_cast<std::int64_t>(value));
  }

  OdDbObjectId plotStyleNormal() {
    if (m_normalLookedUp) return m_normal;
    m_normalLookedUp = true;
    OdDbDictionaryPtr d = OdDbDictionary::cast(m_db->getPlotStyleNameDictionaryId().openObject());
    if (d) m_normal = d->getAt(u"Normal");
    return m_normal;
  }

  //! The current paper layout's block is "*Paper_Space"; the other paper blocks are renamed in order.
  OdString blockName(const OdDbBlockTableRecord& b) { return b.getName(); }

  // ---- BLOCKS and ENTITIES ----
  void writeBlocks() {
    section("BLOCKS");
    for (const OdDbObjectId& id : m_blocks) {
      OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject());
      if (!b) continue;
      const bool paper = isPaperBlock(*b);
      m_out.raw(0, "BLOCK");
      m_out.handle(5, fresh());
      m_out.handle(330, id);
      m_out.raw(100, "AcDbEntity");
      if (paper) m_out.integer(67, 1);
      m_out.raw(8, "0");
      m_out.raw(100, "AcDbBlockBegin");
      m_out.text(2, b->getName());
      int flags = 0;
      if (b->isAnonymous()) flags |= 1;
      if (b->hasAttributeDefinitions()) flags |= 2;
      if (b->isFromExternalReference()) flags |= 4;
      if (b->isFromOverlayReference()) flags |= 8;
      if (b->isUnloaded()) flags |= 32;
      m_out.integer(70, flags);
      m_out.point(10, b->origin());
      m_out.text(3, b->getName());
      m_out.text(1, b->pathName());
      if (!b->comments().isEmpty()) m_out.text(4, b->comments());
      if (id != m_modelSpace && id != m_paperSpace) {
        for (const OdDbObjectId& e : b->entityIds()) entity(e, paper);
      }
      m_out.raw(0, "ENDBLK");
      m_out.handle(5, fresh());
      m_out.handle(330, id);
      m_out.raw(100, "AcDbEntity");
      if (paper) m_out.integer(67, 1);
      m_out.raw(8, "0");
      m_out.raw(100, "AcDbBlockEnd");
    }
    endsec();
  }

  bool isPaperBlock(const OdDbBlockTableRecord& b) const { return b.objectId() != m_modelSpace && b.isLayout(); }

  void writeEntities() {
    section("ENTITIES");
    for (OdDbObjectId space : {m_modelSpace, m_paperSpace}) {
      OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(space.openObject());
      if (!b) continue;
      for (const OdDbObjectId& e : b->entityIds()) entity(e, space == m_paperSpace);
      m_out.maybeFlush();
    }
    endsec();
  }

  //! Images and wipeouts: the file holds the vectors of one pixel; the model the frame's full vectors.
  void writeImage(const OdDbRasterImage& im, bool paper) {
    const bool wipeout = OdDbWipeout::cast(&im).get() != nullptr;
    entityHead(im, wipeout ? "WIPEOUT" : "IMAGE", paper);
    m_out.raw(100, wipeout ? "AcDbWipeout" : "AcDbRasterImage");
    m_out.integer(90, 0);
    OdGePoint3d origin;
    OdGeVector3d u, v;
    im.getOrientation(origin, u, v);
    const OdGeVector2d size = im.imageSize(true);
    m_out.point(10, origin);
    m_out.vec(11, size.x > 0 ? u / size.x : u);
    m_out.vec(12, size.y > 0 ? v / size.y : v);
    m_out.point2(13, OdGePoint2d(size.x, size.y));
    if (!im.imageDefId().isNull() && !im.imageDefId().isErased())
      m_out.handle(340, im.imageDefId());
    else
      m_out.handle(340, std::uint64_t(0));
    int display = 0;
    for (auto option : {OdDbRasterImage::kShow, OdDbRasterImage::kShowUnAligned, OdDbRasterImage::kClip,
                        OdDbRasterImage::kTransparent}) {
      if (im.isSetDisplayOpt(option)) display |= option;
    }
    m_out.integer(70, display);
    m_out.integer(280, im.isSetDisplayOpt(OdDbRasterImage::kClip) ? 1 : 0);
    m_out.integer(281, im.brightness());
    m_out.integer(282, im.contrast());
    m_out.integer(283, im.fade());
    const OdGePoint2dArray& clip = im.clipBoundary();
    if (im.clipBoundaryType() == OdDbRasterImage::kInvalid || clip.size() < 2) {
      // No boundary of its own: the frame of the whole image.
      m_out.integer(71, 1);
      m_out.integer(91, 2);
      m_out.point2(14, OdGePoint2d(-0.5, -0.5));
      m_out.point2(14, OdGePoint2d(size.x - 0.5, size.y - 0.5));
    } else {
      m_out.integer(71, im.clipBoundaryType());
      m_out.integer(91, static_cast<std::int64_t>(clip.size()));
      for (const OdGePoint2d& p : clip) m_out.point2(14, p);
    }
    if (m_version >= OdDb::vAC1024) m_out.integer(290, im.isClipInverted() ? 1 : 0);
  }

  void writeViewport(const OdDbViewport& v, bool paper) {
    entityHead(v, "VIEWPORT", paper);
    m_out.raw(100, "AcDbViewport");
    m_out.point(10, v.centerPoint());
    m_out.real(40, v.width());
    m_out.real(41, v.height());
    m_out.integer(68, v.isOn() ? 1 : 0);
    m_out.integer(69, v.number());
    m_out.point2(12, v.viewCenter());
    m_out.point2(13, v.snapBasePoint());
    m_out.point2(14, OdGePoint2d(v.snapIncrement().x, v.snapIncrement().y));
    m_out.point2(15, OdGePoint2d(v.gridIncrement().x, v.gridIncrement().y));
    m_out.vec(16, v.viewDirection());
    m_out.point(17, v.viewTarget());
    m_out.real(42, v.lensLength());
    m_out.real(43, v.frontClipDistance());
    m_out.real(44, v.backClipDistance());
    m_out.real(45, v.viewHeight());
    m_out.real(50, v.snapAngle() * kRadToDeg);
    m_out.real(51, v.twistAngle() * kRadToDeg);
    m_out.integer(72, v.circleSides());
    OdDbObjectIdArray frozen;
    v.getFrozenLayerList(frozen);
    for (const OdDbObjectId& layer : frozen) {
      if (!layer.isErased()) m_out.handle(331, layer);
    }
    m_out.integer(90, static_cast<std::int64_t>(kitdxf::viewportFlags(v)));
    if (!v.nonRectClipEntityId().isNull() && !v.nonRectClipEntityId().isErased())
      m_out.handle(340, v.nonRectClipEntityId());
    m_out.text(1, v.plotStyleSheet());
    m_out.integer(281, v.renderMode());
    m_out.integer(71, 1);
    m_out.integer(74, v.isUcsIconAtOrigin() ? 1 : 0);
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    v.getUcs(origin, xAxis, yAxis);
    m_out.point(110, origin);
    m_out.vec(111, xAxis);
    m_out.vec(112, yAxis);
    if (!v.ucsName().isNull() && !v.ucsName().isErased()) m_out.handle(345, v.ucsName());
    if (!v.baseUcsName().isNull() && !v.baseUcsName().isErased()) m_out.handle(346, v.baseUcsName());
    m_out.integer(79, 0);
    m_out.real(146, 0.0);
    if (m_version >= OdDb::vAC1018) {
      m_out.integer(170, 0);
      m_out.integer(61, 5);
      m_out.real(141, v.brightness());
      m_out.real(142, v.contrast());
    }
  }

  void entityHead(const OdDbEntity& e, const char* type, bool paper) {
    m_out.raw(0, type);
    m_out.handle(5, e.objectId());
    objectHead(e);
    m_out.raw(100, "AcDbEntity");
    if (paper) m_out.integer(67, 1);
    m_out.raw(8, nameBytes(e.layerId(), "0"));
    if (!e.linetypeId().isNull() && e.linetypeId() != m_db->getLinetypeByLayerId()) {
      const std::string& lt = nameBytes(e.linetypeId(), "");
      if (!lt.empty()) m_out.raw(6, lt);
    }
    const OdCmColor& c = e.color();
    if (c.isByColor()) {
      m_out.integer(62, OdCmEntityColor::lookUpACI(c.red(), c.green(), c.blue()));
      m_out.integer(420, (c.red() << 16) | (c.green() << 8) | c.blue());
    } else if (!c.isByLayer()) {
      m_out.integer(62, c.colorIndex());
    }
    if (!c.colorName().isEmpty()) {
      m_out.text(430, c.bookName().isEmpty() ? c.colorName()
                                             : OdString(std::u16string(c.bookName().view()) + u"$" +
                                                        std::u16string(c.colorName().view()).c_str()));
    }
    if (e.lineWeight() != OdDb::kLnWtByLayer) m_out.integer(370, e.lineWeight());
    if (e.linetypeScale() != 1.0) m_out.real(48, e.linetypeScale());
    if (e.visibility() == OdDb::kInvisible) m_out.integer(60, 1);
    if (m_version >= OdDb::vAC1018 && !e.transparency().isByLayer()) {
      m_out.integer(440, e.transparency().isByBlock() ? 0x01000000 : (0x02000000 | e.transparency().alpha()));
    }
  }

  //! The encoded name of a record (layers and linetypes repeat on every entity), `fallback` for none.
  const std::string& nameBytes(const OdDbObjectId& id, const char* fallback) {
    const OdUInt64 key = id.isNull() ? 0 : id.getHandle().value();
    auto it = m_names.find(key);
    if (it != m_names.end()) return it->second;
    const OdString name = recordName(id, "");
    std::string bytes = m_out.encoded(name.isEmpty() ? OdString::fromUtf8(fallback) : name);
    return m_names.emplace(key, std::move(bytes)).first->second;
  }

  void entity(const OdDbObjectId& id, bool paper) {
    if (id.isErased() || isLeftOut(id)) return;
    OdDbObjectPtr object = id.openObject();
    if (!object) return;
    OdDbEntity* e = OdDbEntity::cast(object).get();
    if (!e) return;
    // Tables and helices before the insert and spline branches their classes derive from.
    if (OdDbTable* table = OdDbTable::cast(e).get()) {
      tableEntity(*table, paper);
      xdata(*e);
      return;
    }
    if (OdDbHelix* helix = OdDbHelix::cast(e).get()) {
      splineEntity(*helix, paper, "HELIX");
      m_out.raw(100, "AcDbHelix");
      if (helix->helixData().isEmpty())
        helixDefaults(*helix);
      else
        writeRawSkippingMarkers(helix->helixData());
      xdata(*e);
      return;
    }
    if (basicEntity(*e, paper)) {
      // written through its group table
    } else if (OdDbText* text = OdDbText::cast(e).get()) {
      textEntity(*text, paper);
    } else if (OdDbMText* mtext = OdDbMText::cast(e).get()) {
      mtextEntity(*mtext, paper);
    } else if (OdDbPolyline* pl = OdDbPolyline::cast(e).get()) {
      entityHead(*e, "LWPOLYLINE", paper);
      m_out.raw(100, "AcDbPolyline");
      m_out.integer(90, pl->numVerts());
      m_out.integer(70, pl->isClosed() ? 1 : 0);
      const bool constant = pl->getConstantWidth() > 0 || !hasVertexWidths(*pl);
      if (constant) m_out.real(43, pl->getConstantWidth());
      if (pl->elevation() != 0) m_out.real(38, pl->elevation());
      if (pl->thickness() != 0) m_out.real(39, pl->thickness());
      for (unsigned i = 0; i < pl->numVerts(); ++i) {
        OdGePoint2d p;
        pl->getPointAt(i, p);
        m_out.point2(10, p);
        if (!constant) {
          double sw = 0, ew = 0;
          pl->getWidthsAt(i, sw, ew);
          m_out.real(40, sw);
          m_out.real(41, ew);
        }
        const double bulge = pl->getBulgeAt(i);
        if (bulge != 0) m_out.real(42, bulge);
      }
      normal(pl->normal());
    } else if (OdDbSpline* spline = OdDbSpline::cast(e).get()) {
      splineEntity(*spline, paper);
    } else if (OdDb2dPolyline* p2 = OdDb2dPolyline::cast(e).get()) {
      polylineEntity(*p2, nullptr, paper);
      return;
    } else if (OdDb3dPolyline* p3 = OdDb3dPolyline::cast(e).get()) {
      polylineEntity(*p3, p3, paper);
      return;
    } else if (OdDbViewport* viewport = OdDbViewport::cast(e).get()) {
      writeViewport(*viewport, paper);
    } else if (OdDbRasterImage* image = OdDbRasterImage::cast(e).get()) {
      writeImage(*image, paper);
    } else if (OdDbHatch* hatch = OdDbHatch::cast(e).get()) {
      hatchEntity(*hatch, paper);
    } else if (OdDbBlockReference* ref = OdDbBlockReference::cast(e).get()) {
      insertEntity(*ref, paper);
      return;  // its own extended data and attributes are written there
    } else if (OdDbUnsupportedEntity* raw = OdDbUnsupportedEntity::cast(e).get()) {
      unsupportedEntity(*raw, paper);
      return;
    } else if (annotationEntity(*e, paper)) {
      return;  // with its extended data
    } else {
      ++m_skipped;
      return;
    }
    xdata(*e);
  }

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
  bool annotationEntity(const OdDbEntity& e, bool paper) {
    if (const OdDbDimension* d = OdDbDimension::cast(&e).get())
      dimensionEntity(*d, paper);
    else if (const OdDbLeader* l = OdDbLeader::cast(&e).get())
      leaderEntity(*l, paper);
    else if (const OdDbFcf* f = OdDbFcf::cast(&e).get()) {
      entityHead(*f, "TOLERANCE", paper);
      m_out.raw(100, "AcDbFcf");
      m_out.text(3, styleName(f->dimensionStyle(), u"Standard"));
      m_out.point(10, f->location());
      m_out.text(1, f->text());
      m_out.vec(210, f->normal());
      m_out.vec(11, f->direction());
    } else if (const OdDbMline* ml = OdDbMline::cast(&e).get())
      mlineEntity(*ml, paper);
    else if (const OdDbAcisEntity* a = OdDbAcisEntity::cast(&e).get())
      acisEntity(*a, paper);
    else if (const OdDbOle2Frame* o = OdDbOle2Frame::cast(&e).get())
      oleEntity(*o, paper);
    else if (const OdDbProxyEntity* p = OdDbProxyEntity::cast(&e).get())
      proxyEntity(*p, paper);
    else if (const OdDbArcAlignedText* t = OdDbArcAlignedText::cast(&e).get())
      arcTextEntity(*t, paper);
    else if (const OdDbMLeader* ml2 = OdDbMLeader::cast(&e).get()) {
      entityHead(*ml2, "MULTILEADER", paper);
      m_out.raw(100, "AcDbMLeader");
      writeRawSkippingMarkers(ml2->rawData());
    } else if (OdDbPolyFaceMesh::cast(&e) || OdDbPolygonMesh::cast(&e)) {
      meshEntity(static_cast<const OdDbVertexOwner&>(e), paper);
      return true;
    } else
      return false;
    xdata(e);
    return true;
  }

  OdString styleName(const OdDbObjectId& id, const char16_t* fallback) {
    const OdString name = recordName(id, "");
    return name.isEmpty() ? OdString(fallback) : name;
  }

  void dimensionEntity(const OdDbDimension& d, bool paper) {
    const auto* rotated = OdDbRotatedDimension::cast(&d).get();
    const auto* aligned = OdDbAlignedDimension::cast(&d).get();
    const auto* angular2 = OdDb2LineAngularDimension::cast(&d).get();
    const auto* angular3 = OdDb3PointAngularDimension::cast(&d).get();
    const auto* diametric = OdDbDiametricDimension::cast(&d).get();
    const auto* radial = OdDbRadialDimension::cast(&d).get();
    const auto* ordinate = OdDbOrdinateDimension::cast(&d).get();
    const auto* arc = OdDbArcDimension::cast(&d).get();
    const auto* large = OdDbRadialDimensionLarge::cast(&d).get();
    int type = 0;
    OdGePoint3d definition;
    if (rotated)
      definition = rotated->dimLinePoint();
    else if (aligned) {
      type = 1;
      definition = aligned->dimLinePoint();
    } else if (angular2) {
      type = 2;
      definition = angular2->xLine2End();
    } else if (diametric) {
      type = 3;
      definition = diametric->farChordPoint();
    } else if (radial) {
      type = 4;
      definition = radial->center();
    } else if (angular3) {
      type = 5;
      definition = angular3->arcPoint();
    } else if (ordinate) {
      type = 6 | (ordinate->isUsingXAxis() ? 64 : 0);
      definition = ordinate->origin();
    } else if (arc) {
      type = m_version >= OdDb::vAC1032 ? 8 : 5;
      definition = arc->arcPoint();
    } else if (large) {
      type = 9;
      definition = large->center();
    }
    entityHead(d, arc ? "ARC_DIMENSION" : large ? "LARGE_RADIAL_DIMENSION" : "DIMENSION", paper);
    m_out.raw(100, "AcDbDimension");
    if (m_version >= OdDb::vAC1024) m_out.integer(280, 0);
    m_out.text(2, recordName(d.dimBlockId(), ""));
    m_out.point(10, definition);
    m_out.point(11, d.textPosition());
    if (d.dimBlockPosition() != OdGePoint3d::kOrigin) m_out.point(12, d.dimBlockPosition());
    m_out.integer(70, type | 32 | (d.isUsingDefaultTextPosition() ? 0 : 128));
    m_out.integer(71, d.textAttachment());
    m_out.integer(72, d.textLineSpacingStyle());
    m_out.real(41, d.textLineSpacingFactor());
    if (!d.dimensionText().isEmpty()) m_out.text(1, d.dimensionText());
    if (d.textRotation() != 0) m_out.real(53, d.textRotation() * kRadToDeg);
    if (d.horizontalRotation() != 0) m_out.real(51, d.horizontalRotation() * kRadToDeg);
    normal(d.normal());
    m_out.text(3, styleName(d.dimensionStyle(), u"Standard"));
    if (rotated || aligned) {
      m_out.raw(100, "AcDbAlignedDimension");
      m_out.point(13, rotated ? rotated->xLine1Point() : aligned->xLine1Point());
      m_out.point(14, rotated ? rotated->xLine2Point() : aligned->xLine2Point());
      if (rotated) m_out.real(50, rotated->rotation() * kRadToDeg);
      const double oblique = rotated ? rotated->oblique() : aligned->oblique();
      if (oblique != 0) m_out.real(52, oblique * kRadToDeg);
      if (rotated) m_out.raw(100, "AcDbRotatedDimension");
    } else if (angular2) {
      m_out.raw(100, "AcDb2LineAngularDimension");
      m_out.point(13, angular2->xLine1Start());
      m_out.point(14, angular2->xLine1End());
      m_out.point(15, angular2->xLine2Start());
      m_out.point(16, angular2->arcPoint());
    } else if (diametric) {
      m_out.raw(100, "AcDbDiametricDimension");
      m_out.point(15, diametric->chordPoint());
      m_out.real(40, diametric->leaderLength());
    } else if (radial) {
      m_out.raw(100, "AcDbRadialDimension");
      m_out.point(15, radial->chordPoint());
      m_out.real(40, radial->leaderLength());
    } else if (angular3) {
      m_out.raw(100, "AcDb3PointAngularDimension");
      m_out.point(13, angular3->xLine1Point());
      m_out.point(14, angular3->xLine2Point());
      m_out.point(15, angular3->centerPoint());
    } else if (ordinate) {
      m_out.raw(100, "AcDbOrdinateDimension");
      m_out.point(13, ordinate->definingPoint());
      m_out.point(14, ordinate->leaderEndPoint());
    } else if (arc) {
      m_out.raw(100, "AcDbArcDimension");
      m_out.point(13, arc->xLine1Point());
      m_out.point(14, arc->xLine2Point());
      m_out.point(15, arc->centerPoint());
      m_out.real(40, arc->arcStartParam());
      m_out.real(41, arc->arcEndParam());
      m_out.integer(70, arc->isPartial() ? 1 : 0);
      m_out.integer(71, arc->hasLeader() ? 1 : 0);
      m_out.point(16, arc->leader1Point());
      m_out.point(17, arc->leader2Point());
    } else if (large) {
      m_out.raw(100, "AcDbRadialDimensionLarge");
      m_out.point(13, large->chordPoint());
      m_out.point(14, large->overrideCenter());
      m_out.point(15, large->jogPoint());
      m_out.real(40, large->jogAngle());
    }
  }

  void leaderEntity(const OdDbLeader& l, bool paper) {
    entityHead(l, "LEADER", paper);
    m_out.raw(100, "AcDbLeader");
    m_out.text(3, styleName(l.dimensionStyle(), u"Standard"));
    m_out.integer(71, l.hasArrowHead() ? 1 : 0);
    m_out.integer(72, l.isSplined() ? 1 : 0);
    const bool annotated = !l.annotationObjId().isNull() && !l.annotationObjId().isErased();
    OdDbObjectPtr annotation = annotated ? l.annotationObjId().openObject() : OdDbObjectPtr();
    int creation = 3;
    if (OdDbMText::cast(annotation))
      creation = 0;
    else if (OdDbFcf::cast(annotation))
      creation = 1;
    else if (OdDbBlockReference::cast(annotation))
      creation = 2;
    m_out.integer(73, creation);
    m_out.integer(74, 0);
    m_out.integer(75, 0);
    m_out.real(40, 0.0);
    m_out.real(41, 0.0);
    m_out.integer(76, l.numVertices());
    for (int i = 0; i < l.numVertices(); ++i) m_out.point(10, l.vertexAt(i));
    if (annotated && creation != 3) m_out.handle(340, l.annotationObjId());
    m_out.vec(210, l.normal());
    m_out.vec(211, OdGeVector3d::kXAxis);
    m_out.vec(212, OdGeVector3d());
    m_out.vec(213, OdGeVector3d());
  }

  void mlineEntity(const OdDbMline& m, bool paper) {
    entityHead(m, "MLINE", paper);
    m_out.raw(100, "AcDbMline");
    OdDbObjectId style = m.style();
    OdDbMlineStylePtr s = style.isNull() ? OdDbMlineStylePtr() : OdDbMlineStyle::cast(style.openObject());
    if (!s) {
      // Without a style of its own a multiline draws with "Standard".
      OdDbDictionaryPtr styles = OdDbDictionary::cast(m_db->getMLStyleDictionaryId(false).openObject());
      if (styles) style = styles->getAt(u"Standard");
      s = style.isNull() ? OdDbMlineStylePtr() : OdDbMlineStyle::cast(style.openObject());
    }
    m_out.text(2, s ? s->name() : OdString(u"Standard"));
    m_out.handle(340, style);
    m_out.real(40, m.scale());
    m_out.integer(70, m.justification());
    const int n = m.numVertices();
    m_out.integer(71, (n > 0 ? 1 : 0) | (m.closedMline() ? 2 : 0) | (m.supressStartCaps() ? 4 : 0) |
                          (m.supressEndCaps() ? 8 : 0));
    m_out.integer(72, n);
    OdMLSegmentArray first;
    if (n > 0) m.getParametersAt(0, first);
    const int elements = s ? s->numElements() : static_cast<int>(first.size());
    m_out.integer(73, elements);
    m_out.point(10, n > 0 ? m.vertexAt(0) : OdGePoint3d::kOrigin);
    m_out.vec(210, m.normal());
    for (int i = 0; i < n; ++i) {
      m_out.point(11, m.vertexAt(i));
      m_out.vec(12, m.axisAt(i));
      m_out.vec(13, m.miterAt(i));
      OdMLSegmentArray params;
      m.getParametersAt(i, params);
      for (int k = 0; k < elements; ++k) {
        const OdMLSegment* seg = k < static_cast<int>(params.size()) ? &params[k] : nullptr;
        m_out.integer(74, seg ? seg->m_SegParams.size() : 0);
        if (seg)
          for (double v : seg->m_SegParams) m_out.real(41, v);
        m_out.integer(75, seg ? seg->m_AreaFillParams.size() : 0);
        if (seg)
          for (double v : seg->m_AreaFillParams) m_out.real(42, v);
      }
    }
  }

  //! ACIS data. Up to AC1024 it is text in the entity: lines in groups 1 (3 for the rest of a line
  //! longer than 255), each character c above the space as 159 - c ('A' followed by a space), as the format stores it.
  //! From AC1027 on the entity carries only a flag and an id, and the bytes go, unchanged, into a record of the
  //! ACDSDATA section keyed by the entity's handle (written after OBJECTS). The data stays opaque: text data (of a file
  //! before AC1027) goes into that record as text. Turning it into the binary form would take the modeler's schema
  //! (which tokens are integers, reals, positions or vectors, which words are logicals), which the kit does not have;
  //! binary data has no text form for the same reason, so older versions refuse it (see refuseUnwritableClasses).
  void acisEntity(const OdDbAcisEntity& a, bool paper) {
    const char* type = OdDbRegion::cast(&a) ? "REGION" : OdDbBody::cast(&a) ? "BODY" : "3DSOLID";
    entityHead(a, type, paper);
    m_out.raw(100, "AcDbModelerGeometry");
    const OdBinaryData& data = a.acisData();
    if (m_version >= OdDb::vAC1027) {
      const std::uint64_t h = a.objectId().getHandle().value();
      m_out.integer(290, 1);
      char uid[40];
      std::snprintf(uid, sizeof uid, "{00000000-0000-0000-0000-%012llX}", static_cast<unsigned long long>(h));
      m_out.raw(2, uid);
      if (data.size() != 0) m_acisRecords.emplace_back(h, data);
    } else {
      m_out.integer(70, 1);
      acisText(data);
    }
    if (std::strcmp(type, "3DSOLID") == 0) {
      m_out.raw(100, "AcDb3dSolid");
      m_out.handle(350, std::uint64_t(0));
    }
  }

  void acisText(const OdBinaryData& data) {
    const char* p = reinterpret_cast<const char*>(data.asArrayPtr());
    const char* end = p + data.size();
    while (p < end) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      const char* stop = nl ? nl : end;
      std::string line;
      for (const char* q = p; q < stop; ++q) {
        const unsigned char c = static_cast<unsigned char>(*q);
        line.push_back(c > 32 && c < 127 ? static_cast<char>(159 - c) : static_cast<char>(c));
        if (c == 'A') line.push_back(' ');  // the code of 'A' is followed by a space
      }
      for (std::size_t at = 0; at == 0 || at < line.size(); at += 255) {
        m_out.raw(at == 0 ? 1 : 3, std::string_view(line).substr(at, 255));
      }
      p = nl ? nl + 1 : end;
    }
  }

  //! The ACDSDATA section: the schema head every such section starts with, then one record per ACIS
  //! entity, its handle (320) and its bytes (94 size, 310 chunks).
  void writeAcdsData() {
    if (m_acisRecords.empty()) return;
    section("ACDSDATA");
    m_out.integer(70, 2);
    m_out.integer(71, 2);
    auto schemaRecords = [&](int schema) {
      const auto record = [&](int id, const char* name, int kind, int flagCode, const char* target) {
        m_out.raw(101, "ACDSRECORD");
        if (target)
          m_out.raw(1, target);
        else
          m_out.integer(95, schema);
        m_out.integer(90, id);
        m_out.raw(2, name);
        m_out.integer(280, kind);
        m_out.integer(flagCode, 1);
      };
      record(2, "AcDbDs::TreatedAsObjectData", 1, 291, nullptr);
      record(3, "AcDbDs::Legacy", 1, 291, nullptr);
      record(4, "AcDs:Indexable", 1, 291, "AcDbDs::ID");
      record(5, "AcDbDs::HandleAttribute", 7, 282, "AcDbDs::ID");
    };
    const auto schema = [&](int id, const char* name, const char* field, const char* dataName) {
      m_out.raw(0, "ACDSSCHEMA");
      m_out.integer(90, id);
      m_out.raw(1, name);
      m_out.raw(2, field);
      m_out.integer(280, dataName ? 10 : (id == 5 ? 7 : 1));
      m_out.integer(91, dataName ? 8 : (id == 5 ? 1 : 0));
      if (id == 5) m_out.integer(284, 1);
      if (!dataName) return;
      m_out.raw(2, dataName);
      m_out.integer(280, 15);
      m_out.integer(91, 0);
      schemaRecords(id);
    };
    schema(0, "AcDb_Thumbnail_Schema", "AcDbDs::ID", "Thumbnail_Data");
    schema(1, "AcDb3DSolid_ASM_Data", "AcDbDs::ID", "ASM_Data");
    schema(2, "AcDbDs::TreatedAsObjectDataSchema", "AcDbDs::TreatedAsObjectData", nullptr);
    schema(3, "AcDbDs::LegacySchema", "AcDbDs::Legacy", nullptr);
    schema(4, "AcDbDs::IndexedPropertySchema", "AcDs:Indexable", nullptr);
    schema(5, "AcDbDs::HandleAttributeSchema", "AcDbDs::HandleAttribute", nullptr);
    for (const auto& [handle, data] : m_acisRecords) {
      m_out.raw(0, "ACDSRECORD");
      m_out.integer(90, 1);
      m_out.raw(2, "AcDbDs::ID");
      m_out.integer(280, 10);
      m_out.handle(320, handle);
      m_out.raw(2, "ASM_Data");
      m_out.integer(280, 15);
      m_out.integer(94, static_cast<std::int64_t>(data.size()));
      m_out.chunks(310, data.asArrayPtr(), data.size());
    }
    endsec();
  }

  void oleEntity(const OdDbOle2Frame& o, bool paper) {
    entityHead(o, "OLE2FRAME", paper);
    m_out.raw(100, "AcDbOle2Frame");
    m_out.integer(70, 2);
    m_out.text(3, o.userType());
    OdRectangle3d r;
    o.position(r);
    m_out.point(10, r.upLeft);
    m_out.point(11, r.lowRight);
    m_out.integer(71, 2);
    m_out.integer(72, paper ? 1 : 0);
    const OdBinaryData& data = o.getItemHandler()->compoundDocument();
    m_out.integer(90, data.size());
    m_out.chunks(310, data.asArrayPtr(), data.size());
    m_out.raw(1, "OLE");
  }

  void proxyEntity(const OdDbProxyEntity& p, bool paper) {
    entityHead(p, "ACAD_PROXY_ENTITY", paper);
    m_out.raw(100, "AcDbProxyEntity");
    m_out.integer(90, 498);
    m_out.integer(91, proxyClassNumber(p));
    const OdBinaryData& graphics = p.graphicsData();
    m_out.integer(m_version >= OdDb::vAC1027 ? 160 : 92, graphics.size());
    m_out.chunks(310, graphics.asArrayPtr(), graphics.size());
    const OdBinaryData& data = p.entityData();
    m_out.integer(93, static_cast<std::int64_t>(data.size()) * 8);
    m_out.chunks(310, data.asArrayPtr(), data.size());
    m_out.integer(94, 0);
    m_out.integer(95, m_version >= OdDb::vAC1018 ? 0x1D : 0x17);
    m_out.integer(70, 0);
  }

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
  void helixDefaults(const OdDbHelix& h) {
    int degree = 3;
    bool rational = false, closed = false, periodic = false;
    OdGePoint3dArray control;
    OdGeDoubleArray knots, weights;
    double controlTol = 0, knotTol = 0;
    h.getNurbsData(degree, rational, closed, periodic, control, knots, weights, controlTol, knotTol);
    const OdGePoint3d start = control.isEmpty() ? OdGePoint3d::kOrigin : control[0];
    m_out.integer(90, 29);
    m_out.integer(91, 63);
    m_out.point(10, OdGePoint3d::kOrigin);
    m_out.point(11, start);
    m_out.vec(12, h.normal());
    m_out.real(40, OdGeVector3d(start.x, start.y, 0).length());
    m_out.real(41, 1.0);
    m_out.real(42, 1.0);
    m_out.integer(290, 1);
    m_out.integer(280, 1);
  }

  void tableEntity(const OdDbTable& t, bool paper) {
    entityHead(t, "ACAD_TABLE", paper);
    m_out.raw(100, "AcDbBlockReference");
    m_out.text(2, recordName(t.blockTableRecord(), ""));
    m_out.point(10, t.position());
    const OdGeScale3d& s = t.scaleFactors();
    if (s.sx != 1) m_out.real(41, s.sx);
    if (s.sy != 1) m_out.real(42, s.sy);
    if (s.sz != 1) m_out.real(43, s.sz);
    if (t.rotation() != 0) m_out.real(50, t.rotation() * kRadToDeg);
    normal(t.normal());
    m_out.raw(100, "AcDbTable");
    if (!t.tableData().isEmpty()) {
      writeRawSkippingMarkers(t.tableData());
      return;
    }
    // A table made in memory: no rows or columns of its own, drawn by its block.
    m_out.integer(280, 0);
    m_out.handle(343, t.blockTableRecord());
    m_out.vec(11, OdGeVector3d::kXAxis);
    m_out.integer(90, 0);
    m_out.integer(91, 0);
    m_out.integer(92, 0);
    for (int c = 93; c <= 96; ++c) m_out.integer(c, 0);
  }

  void arcTextEntity(const OdDbArcAlignedText& t, bool paper) {
    entityHead(t, "ARCALIGNEDTEXT", paper);
    m_out.raw(100, "AcDbArcAlignedText");
    m_out.text(1, t.textString());
    m_out.text(7, styleName(t.textStyle(), u"Standard"));
    m_out.point(10, t.center());
    m_out.real(40, t.radius());
    m_out.real(50, t.startAngle() * kRadToDeg);
    m_out.real(51, t.endAngle() * kRadToDeg);
    if (!t.rawData().isEmpty()) {
      writeRawSkippingMarkers(t.rawData());
      return;
    }
    // Made in memory: height and spacing of a plain text along the arc.
    m_out.real(41, 1.0);
    m_out.real(42, 1.0);
    m_out.real(43, 0.0);
    m_out.real(44, 0.0);
    m_out.real(45, 0.0);
    m_out.real(46, 0.0);
    for (int c = 70; c <= 79; ++c) m_out.integer(c, c == 71 || c == 72 || c == 73 ? 1 : 0);
  }

  void spatialFilter(const OdDbSpatialFilter& f) {
    OdDbSpatialFilterDefinition d;
    f.getDefinition(d);
    m_out.raw(100, "AcDbFilter");
    m_out.raw(100, "AcDbSpatialFilter");
    m_out.integer(70, d.points.size());
    for (const OdGePoint2d& p : d.points) m_out.point2(10, p);
    m_out.vec(210, d.normal);
    m_out.point(11, d.origin);
    m_out.integer(71, d.enabled ? 1 : 0);
    m_out.integer(72, d.frontClipOn ? 1 : 0);
    if (d.frontClipOn) m_out.real(40, d.frontClip);
    m_out.integer(73, d.backClipOn ? 1 : 0);
    if (d.backClipOn) m_out.real(41, d.backClip);
    // Two matrices, each as its first three rows of four values (the translation last in each row).
    for (const OdGeMatrix3d* m : {&d.inverseBlockXform, &d.clipSpaceToWcs}) {
      for (unsigned row = 0; row < 3; ++row) {
        for (unsigned column = 0; column < 4; ++column) m_out.real(40, (*m)(row, column));
      }
    }
    if (f.isInverted()) m_out.integer(290, 1);
  }

  //! Polyface and polygon meshes: the POLYLINE head, the vertices (and face records), the end marker.
  void meshEntity(const OdDbVertexOwner& owner, bool paper) {
    const OdDbPolygonMesh* grid = OdDbPolygonMesh::cast(&owner).get();
    entityHead(owner, "POLYLINE", paper);
    m_out.raw(100, grid ? "AcDbPolygonMesh" : "AcDbPolyFaceMesh");
    m_out.integer(66, 1);
    m_out.point(10, OdGePoint3d::kOrigin);
    if (grid) {
      m_out.integer(70, 16 | (grid->isMClosed() ? 1 : 0) | (grid->isNClosed() ? 32 : 0) |
                            (grid->polyMeshType() != OdDb::kSimpleMesh ? 4 : 0));
      m_out.integer(71, grid->mSize());
      m_out.integer(72, grid->nSize());
      const int smooth = grid->polyMeshType() == OdDb::kQuadSurfaceMesh     ? 5
                         : grid->polyMeshType() == OdDb::kCubicSurfaceMesh  ? 6
                         : grid->polyMeshType() == OdDb::kBezierSurfaceMesh ? 8
                                                                            : 0;
      if (smooth) m_out.integer(75, smooth);
    } else {
      const auto* faces = static_cast<const OdDbPolyFaceMesh*>(&owner);
      m_out.integer(70, 64);
      m_out.integer(71, faces->numVertices());
      m_out.integer(72, faces->numFaces());
    }
    xdata(owner);
    for (const OdDbObjectId& id : owner.vertexIds()) {
      if (id.isErased()) continue;
      OdDbObjectPtr o = id.openObject();
      if (const OdDbFaceRecord* f = OdDbFaceRecord::cast(o).get()) {
        entityHead(*f, "VERTEX", paper);
        m_out.raw(100, "AcDbFaceRecord");
        m_out.point(10, OdGePoint3d::kOrigin);
        m_out.integer(70, 128);
        for (int i = 0; i < 4; ++i) {
          if (f->getVertexAt(i) != 0) m_out.integer(71 + i, f->getVertexAt(i));
        }
        xdata(*f);
      } else if (const OdDb3dPolylineVertex* v = OdDb3dPolylineVertex::cast(o).get()) {
        entityHead(*v, "VERTEX", paper);
        m_out.raw(100, "AcDbVertex");
        m_out.raw(100, grid ? "AcDbPolygonMeshVertex" : "AcDbPolyFaceMeshVertex");
        m_out.point(10, v->position());
        m_out.integer(70, grid ? 64 : 128 | 64);
        xdata(*v);
      }
    }
    m_out.raw(0, "SEQEND");
    m_out.handle(5, fresh());
    m_out.handle(330, owner.objectId());
    m_out.raw(100, "AcDbEntity");
    if (paper) m_out.integer(67, 1);
    m_out.raw(8, nameBytes(owner.layerId(), "0"));
  }

  void splineEntity(const OdDbSpline& sp, bool paper, const char* type = "SPLINE") {
    int degree = 3;
    bool rational = false, closed = false, periodic = false;
    OdGePoint3dArray control;
    OdGeDoubleArray knots, weights;
    double controlTol = 1e-10, knotTol = 1e-10;
    sp.getNurbsData(degree, rational, closed, periodic, control, knots, weights, controlTol, knotTol);
    OdGePoint3dArray fit;
    int fitDegree = 3;
    double fitTol = 0.0;
    bool tangents = false;
    OdGeVector3d startTangent, endTangent;
    const bool hasFit =
        sp.hasFitData() && sp.getFitData(fit, fitDegree, fitTol, tangents, startTangent, endTangent) == eOk;
    entityHead(sp, type, paper);
    m_out.raw(100, "AcDbSpline");
    // A curve that leaves every plane has no normal (zero): neither the planar flag nor group 210.
    const bool planar = !sp.normal().isZeroLength();
    if (planar) normal(sp.normal());
    m_out.integer(70, (closed ? 1 : 0) | (periodic ? 2 : 0) | (rational ? 4 : 0) | (planar ? 8 : 0));
    m_out.integer(71, degree);
    m_out.integer(72, knots.size());
    m_out.integer(73, control.size());
    m_out.integer(74, hasFit ? fit.size() : 0);
    m_out.real(42, knotTol);
    m_out.real(43, controlTol);
    if (hasFit) {
      m_out.real(44, fitTol);
      if (tangents) {
        m_out.vec(12, startTangent);
        m_out.vec(13, endTangent);
      }
    }
    for (double k : knots) m_out.real(40, k);
    if (rational) {
      for (double w : weights) m_out.real(41, w);
    }
    for (const OdGePoint3d& p : control) m_out.point(10, p);
    if (hasFit) {
      for (const OdGePoint3d& p : fit) m_out.point(11, p);
    }
  }

  //! A 2D (p3 null) or 3D polyline, its vertices and the end marker.
  void polylineEntity(const OdDbVertexOwner& owner, const OdDb3dPolyline* p3, bool paper) {
    const OdDb2dPolyline* p2 = p3 ? nullptr : static_cast<const OdDb2dPolyline*>(&owner);
    entityHead(owner, "POLYLINE", paper);
    m_out.raw(100, p3 ? "AcDb3dPolyline" : "AcDb2dPolyline");
    m_out.integer(66, 1);
    m_out.point(10, OdGePoint3d(0.0, 0.0, p2 ? p2->elevation() : 0.0));
    int flags = p3 ? 8 : 0;
    int smooth = 0;
    if (p2) {
      if (p2->isClosed()) flags |= 1;
      if (p2->polyType() == OdDb::k2dFitCurvePoly) flags |= 2;
      if (p2->polyType() == OdDb::k2dQuadSplinePoly || p2->polyType() == OdDb::k2dCubicSplinePoly) flags |= 4;
      smooth = p2->polyType() == OdDb::k2dQuadSplinePoly ? 5 : p2->polyType() == OdDb::k2dCubicSplinePoly ? 6 : 0;
      if (p2->thickness() != 0) m_out.real(39, p2->thickness());
    } else {
      if (p3->isClosed()) flags |= 1;
      if (p3->polyType() != OdDb::k3dSimplePoly) flags |= 4;
      smooth = p3->polyType() == OdDb::k3dQuadSplinePoly ? 5 : p3->polyType() == OdDb::k3dCubicSplinePoly ? 6 : 0;
    }
    m_out.integer(70, flags);
    if (p2 && p2->defaultStartWidth() != 0) m_out.real(40, p2->defaultStartWidth());
    if (p2 && p2->defaultEndWidth() != 0) m_out.real(41, p2->defaultEndWidth());
    if (smooth) m_out.integer(75, smooth);
    if (p2) normal(p2->normal());
    xdata(owner);
    for (const OdDbObjectId& id : owner.vertexIds()) {
      if (id.isErased()) continue;
      OdDbObjectPtr o = id.openObject();
      if (const OdDb2dVertex* v = OdDb2dVertex::cast(o).get()) {
        entityHead(*v, "VERTEX", paper);
        m_out.raw(100, "AcDbVertex");
        m_out.raw(100, "AcDb2dVertex");
        m_out.point(10, v->position());
        if (v->startWidth() != 0) m_out.real(40, v->startWidth());
        if (v->endWidth() != 0) m_out.real(41, v->endWidth());
        if (v->bulge() != 0) m_out.real(42, v->bulge());
        int vf = 0;
        if (v->vertexType() == OdDb::k2dCurveFitVertex) vf |= 1;
        if (v->isTangentUsed()) vf |= 2;
        if (v->vertexType() == OdDb::k2dSplineFitVertex) vf |= 8;
        if (v->vertexType() == OdDb::k2dSplineCtlVertex) vf |= 16;
        m_out.integer(70, vf);
        if (v->isTangentUsed()) m_out.real(50, v->tangent() * kRadToDeg);
        xdata(*v);
      } else if (const OdDb3dPolylineVertex* v3 = OdDb3dPolylineVertex::cast(o).get()) {
        entityHead(*v3, "VERTEX", paper);
        m_out.raw(100, "AcDbVertex");
        m_out.raw(100, "AcDb3dPolylineVertex");
        m_out.point(10, v3->position());
        int vf = 32;
        if (v3->vertexType() == OdDb::k3dFitVertex) vf |= 8;
        if (v3->vertexType() == OdDb::k3dControlVertex) vf |= 16;
        m_out.integer(70, vf);
        xdata(*v3);
      }
    }
    m_out.raw(0, "SEQEND");
    m_out.handle(5, fresh());
    m_out.handle(330, owner.objectId());
    m_out.raw(100, "AcDbEntity");
    if (paper) m_out.integer(67, 1);
    const OdString layer = recordName(owner.layerId(), "");
    m_out.text(8, layer.isEmpty() ? OdString(u"0") : layer);
  }

  void hatchEntity(const OdDbHatch& h, bool paper) {
    entityHead(h, "HATCH", paper);
    m_out.raw(100, "AcDbHatch");
    m_out.point(10, OdGePoint3d(0.0, 0.0, h.elevation()));
    m_out.vec(210, h.normal());
    m_out.text(2, h.isSolidFill() ? OdString(u"SOLID") : h.patternName());
    m_out.integer(70, h.isSolidFill() ? 1 : 0);
    m_out.integer(71, h.associative() ? 1 : 0);
    m_out.integer(91, h.numLoops());
    for (int i = 0; i < h.numLoops(); ++i) {
      const OdInt32 type = h.loopTypeAt(i);
      if (type & OdDbHatch::kPolyline) {
        OdInt32 t = 0;
        OdGePoint2dArray vertices;
        OdGeDoubleArray bulges;
        h.getLoopAt(i, t, vertices, bulges);
        bool hasBulge = false;
        for (double b : bulges) hasBulge = hasBulge || b != 0.0;
        m_out.integer(92, t);
        m_out.integer(72, hasBulge ? 1 : 0);
        m_out.integer(73, 1);
        m_out.integer(93, vertices.size());
        for (unsigned k = 0; k < vertices.size(); ++k) {
          m_out.point2(10, vertices[k]);
          if (hasBulge) m_out.real(42, k < bulges.size() ? bulges[k] : 0.0);
        }
      } else {
        OdInt32 t = 0;
        OdGeCurve2dPtrArray edges;
        h.getLoopAt(i, t, edges);
        // Spline edges travel as chords of the curve (the kit keeps their shape, not their DXF form).
        struct Edge {
          int kind;
          const OdGeCurve2d* curve;
          OdGePoint2d a, b;
        };
        std::vector<Edge> out;
        for (const OdGeCurve2d* c : edges) {
          if (!c) continue;
          if (c->type() == OdGe::kLineSeg2d || c->type() == OdGe::kCircArc2d || c->type() == OdGe::kEllipArc2d) {
            out.push_back({c->type(), c, {}, {}});
            continue;
          }
          OdGeInterval range;
          c->getInterval(range);
          OdGePoint2dArray pts;
          OdGeDoubleArray params;
          const OdGeBoundBlock2d box = c->orthoBoundBlock();
          const double size = (box.maxPoint() - box.minPoint()).length();
          c->getSamplePoints(range.lowerBound(), range.upperBound(), std::max(size * 1e-4, 1e-9), pts, params);
          for (unsigned k = 1; k < pts.size(); ++k) out.push_back({OdGe::kLineSeg2d, nullptr, pts[k - 1], pts[k]});
        }
        m_out.integer(92, t);
        m_out.integer(93, static_cast<std::int64_t>(out.size()));
        for (const Edge& edge : out) {
          if (edge.kind == OdGe::kLineSeg2d) {
            const OdGeLineSeg2d* line = static_cast<const OdGeLineSeg2d*>(edge.curve);
            m_out.integer(72, 1);
            m_out.point2(10, line ? line->startPoint() : edge.a);
            m_out.point2(11, line ? line->endPoint() : edge.b);
          } else if (edge.kind == OdGe::kCircArc2d) {
            const OdGeCircArc2d* arc = static_cast<const OdGeCircArc2d*>(edge.curve);
            const bool ccw = !arc->isClockWise();
            m_out.integer(72, 2);
            m_out.point2(10, arc->center());
            m_out.real(40, arc->radius());
            // Clockwise: the angles measured clockwise, as the kit's clockwise arcs keep them.
            m_out.real(50, arc->startAng() * kRadToDeg);
            m_out.real(51, arc->endAng() * kRadToDeg);
            m_out.integer(73, ccw ? 1 : 0);
          } else {
            const OdGeEllipArc2d* el = static_cast<const OdGeEllipArc2d*>(edge.curve);
            const bool ccw = !el->isClockWise();
            const OdGeVector2d major = el->majorAxis() * el->majorRadius();
            m_out.integer(72, 3);
            m_out.point2(10, el->center());
            m_out.point2(11, OdGePoint2d(major.x, major.y));
            m_out.real(40, el->majorRadius() > 0 ? el->minorRadius() / el->majorRadius() : 1.0);
            // Clockwise: the angles measured clockwise, as the kit's clockwise arcs keep them.
            m_out.real(50, el->startAng() * kRadToDeg);
            m_out.real(51, el->endAng() * kRadToDeg);
            m_out.integer(73, ccw ? 1 : 0);
          }
        }
      }
      m_out.integer(97, 0);
    }
    m_out.integer(75, h.hatchStyle());
    m_out.integer(76, h.patternType());
    if (!h.isSolidFill()) {
      m_out.real(52, h.patternAngle() * kRadToDeg);
      m_out.real(41, h.patternScale());
      m_out.integer(77, h.patternDouble() ? 1 : 0);
      m_out.integer(78, h.numPatternDefinitions());
      for (int i = 0; i < h.numPatternDefinitions(); ++i) {
        double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
        OdGeDoubleArray dashes;
        h.getPatternDefinitionAt(i, angle, bx, by, ox, oy, dashes);
        m_out.real(53, angle * kRadToDeg);
        m_out.real(43, bx);
        m_out.real(44, by);
        m_out.real(45, ox);
        m_out.real(46, oy);
        m_out.integer(79, dashes.size());
        for (double d : dashes) m_out.real(49, d);
      }
    }
    m_out.real(47, h.pixelSize());
    m_out.integer(98, h.numSeedPoints());
    for (int i = 0; i < h.numSeedPoints(); ++i) m_out.point2(10, h.getSeedPointAt(i));
    if (m_version >= OdDb::vAC1018 && h.isGradient()) {
      OdCmColorArray gradientColors;
      OdGeDoubleArray values;
      h.getGradientColors(gradientColors, values);
      m_out.integer(450, 1);
      m_out.integer(451, 0);
      m_out.integer(452, h.getGradientOneColorMode() ? 1 : 0);
      m_out.integer(453, gradientColors.size());
      for (unsigned i = 0; i < gradientColors.size(); ++i) {
        m_out.real(463, i < values.size() ? values[i] : 0.0);
        m_out.integer(63, gradientColors[i].colorIndex() <= 255 ? gradientColors[i].colorIndex() : 7);
        const OdCmColor& gc = gradientColors[i];
        if (gc.isByColor()) m_out.integer(421, (gc.red() << 16) | (gc.green() << 8) | gc.blue());
      }
      m_out.real(460, h.gradientAngle());
      m_out.real(461, h.gradientShift());
      m_out.real(462, h.getShadeTintValue());
      m_out.text(470, h.gradientName());
    }
  }

  static bool hasVertexWidths(const OdDbPolyline& pl) {
    for (unsigned i = 0; i < pl.numVerts(); ++i) {
      double sw = 0, ew = 0;
      pl.getWidthsAt(i, sw, ew);
      if (sw != 0 || ew != 0) return true;
    }
    return false;
  }

  void normal(const OdGeVector3d& n) {
    if (n != OdGeVector3d::kZAxis) m_out.vec(210, n);
  }

  void textEntity(const OdDbText& t, bool paper) {
    const OdDbAttributeDefinition* def = OdDbAttributeDefinition::cast(&t).get();
    const OdDbAttribute* att = OdDbAttribute::cast(&t).get();
    entityHead(t, def ? "ATTDEF" : att ? "ATTRIB" : "TEXT", paper);
    m_out.raw(100, "AcDbText");
    if (t.thickness() != 0) m_out.real(39, t.thickness());
    m_out.point(10, t.position());
    m_out.real(40, t.height());
    m_out.text(1, t.textString());
    if (t.rotation() != 0) m_out.real(50, t.rotation() * kRadToDeg);
    if (t.widthFactor() != 1.0) m_out.real(41, t.widthFactor());
    if (t.oblique() != 0) m_out.real(51, t.oblique() * kRadToDeg);
    const OdString style = recordName(t.textStyle(), "");
    m_out.text(7, style.isEmpty() ? OdString(u"Standard") : style);
    const int generation = (t.isMirroredInX() ? 2 : 0) | (t.isMirroredInY() ? 4 : 0);
    if (generation) m_out.integer(71, generation);
    if (t.horizontalMode() != OdDbText::kTextLeft) m_out.integer(72, t.horizontalMode());
    const bool aligned = t.horizontalMode() != OdDbText::kTextLeft || t.verticalMode() != OdDbText::kTextBase;
    if (aligned) m_out.point(11, t.alignmentPoint());
    normal(t.normal());
    if (def) {
      m_out.raw(100, "AcDbAttributeDefinition");
      m_out.text(3, def->prompt());
      m_out.text(2, def->tag());
      m_out.integer(70, (def->isInvisible() ? 1 : 0) | (def->isConstant() ? 2 : 0) | (def->isVerifiable() ? 4 : 0) |
                            (def->isPreset() ? 8 : 0));
      if (t.verticalMode() != OdDbText::kTextBase) m_out.integer(74, t.verticalMode());
    } else if (att) {
      m_out.raw(100, "AcDbAttribute");
      m_out.text(2, att->tag());
      m_out.integer(70, (att->isInvisible() ? 1 : 0) | (att->isConstant() ? 2 : 0));
      if (t.verticalMode() != OdDbText::kTextBase) m_out.integer(74, t.verticalMode());
    } else {
      m_out.raw(100, "AcDbText");
      if (t.verticalMode() != OdDbText::kTextBase) m_out.integer(73, t.verticalMode());
    }
  }

  void mtextEntity(const OdDbMText& m, bool paper) {
    entityHead(m, "MTEXT", paper);
    m_out.raw(100, "AcDbMText");
    m_out.point(10, m.location());
    m_out.real(40, m.textHeight());
    m_out.real(41, m.width());
    const auto linked = m_linkedColumns.find(m.objectId());
    const LinkedColumns* columns = linked == m_linkedColumns.end() ? nullptr : &linked->second;
    if (columns) m_out.real(46, columns->data.definedHeight);
    m_out.integer(71, m.attachment());
    m_out.integer(72, m.flowDirection());
    // Contents in pieces of 250 characters: 3 for all but the last, 1 for the last.
    const OdString contents = columns ? joinedColumns(m, *columns) : m.contents();
    const std::u16string_view all = contents.view();
    std::size_t at = 0;
    while (all.size() - at > 250) {
      std::size_t n = 250;
      if (all[at + n - 1] >= 0xD800 && all[at + n - 1] < 0xDC00) --n;  // keep surrogate pairs whole
      m_out.text(3, OdString(std::u16string(all.substr(at, n)).c_str()));
      at += n;
    }
    m_out.text(1, OdString(std::u16string(all.substr(at)).c_str()));
    const OdString style = recordName(m.textStyle(), "");
    m_out.text(7, style.isEmpty() ? OdString(u"Standard") : style);
    normal(m.normal());
    m_out.vec(11, m.direction());
    m_out.integer(73, m.lineSpacingStyle());
    m_out.real(44, m.lineSpacingFactor());
    if (columns) embeddedColumns(m, columns->data);
  }

  //! The contents of every column, in order: static columns end at a column break, dynamic ones run
  //! on (the layout breaks them).
  static OdString joinedColumns(const OdDbMText& first, const LinkedColumns& columns) {
    std::u16string all(first.contents().view());
    for (const OdDbObjectId& id : columns.texts) {
      OdDbMTextPtr column = OdDbMText::cast(id.openObject());
      if (column.isNull()) continue;
      if (columns.data.type == 1) all += u"\\N";
      all += column->contents().view();
    }
    return OdString(all.c_str());
  }

  //! The column data of AC1032, embedded after the text's own groups.
  void embeddedColumns(const OdDbMText& m, const DxfMTextColumns& c) {
    const bool manualHeights = c.type == 2 && !c.autoHeight;
    const int count = std::max(c.count, 1);
    double height = c.definedHeight;
    for (const double h : c.heights) height = std::max(height, h);
    m_out.raw(101, "Embedded Object");
    m_out.integer(70, 1);
    m_out.vec(10, m.direction());
    m_out.point(11, m.location());
    m_out.real(40, m.width());
    m_out.real(41, c.definedHeight);
    m_out.real(42, count * c.width + (count - 1) * c.gutter);
    m_out.real(43, height);
    m_out.integer(71, c.type);
    m_out.integer(72, c.type == 1 ? count : manualHeights ? static_cast<int>(c.heights.size()) : 0);
    m_out.real(44, c.width);
    m_out.real(45, c.gutter);
    m_out.integer(73, c.autoHeight ? 1 : 0);
    m_out.integer(74, c.flowReversed ? 1 : 0);
    if (manualHeights) {
      for (const double h : c.heights) m_out.real(46, h);
    }
  }

  void insertEntity(const OdDbBlockReference& r, bool paper) {
    entityHead(r, "INSERT", paper);
    std::vector<OdDbObjectId> attributes;
    for (const OdDbObjectId& a : r.attributeIds()) {
      if (!a.isErased()) attributes.push_back(a);
    }
    DxfInsertData d = DxfInsertData::of(r);
    d.follows = attributes.empty() ? 0 : 1;
    d.name = recordName(r.blockTableRecord(), "");
    writeDxfGroups(m_out, dxfInsertGroupsOf(r), d, m_version);
    xdata(r);
    if (attributes.empty()) return;
    for (const OdDbObjectId& a : attributes) {
      OdDbObjectPtr o = a.openObject();
      if (OdDbAttribute* att = OdDbAttribute::cast(o).get()) {
        textEntity(*att, paper);
        xdata(*att);
      }
    }
    m_out.raw(0, "SEQEND");
    m_out.handle(5, fresh());
    m_out.handle(330, r.objectId());
    m_out.raw(100, "AcDbEntity");
    if (paper) m_out.integer(67, 1);
    const OdString layer = recordName(r.layerId(), "");
    m_out.text(8, layer.isEmpty() ? OdString(u"0") : layer);
  }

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
  void writeObjects() {
    section("OBJECTS");
    const OdDbObjectId nod = m_db->getNamedObjectsDictionaryId();
    namedObject(nod);
    if (m_summaryHandle) summaryXrecord(nod.isNull() ? 0 : nod.getHandle().value());
    const std::size_t n = m_db->numObjects();
    for (std::size_t i = 0; i < n; ++i) {
      const OdDbObjectId id = m_db->objectIdAt(i);
      if (id == nod) continue;
      namedObject(id);
    }
    writeStandardObjects();
    endsec();
  }

  void namedObject(const OdDbObjectId& id) {
    if (id.isNull() || id.isErased()) return;
    OdDbObjectPtr o = id.openObject();
    if (!o || o->isKindOf(OdDbEntity::desc()) || o->isKindOf(OdDbSymbolTable::desc()) ||
        o->isKindOf(OdDbSymbolTableRecord::desc()) || isLeftOut(id)) {
      return;
    }
    if (OdDbDictionary* d = OdDbDictionary::cast(o).get()) {
      OdDbDictionaryWithDefault* dd = OdDbDictionaryWithDefault::cast(o).get();
      head(*d, dd ? "ACDBDICTIONARYWDFLT" : "DICTIONARY");
      m_out.raw(100, "AcDbDictionary");
      if (d->isTreatElementsAsHard()) m_out.integer(280, 1);
      m_out.integer(281, d->mergeStyle());
      for (OdDbDictionaryIteratorPtr it = d->newIterator(); !it->done(); it->next()) {
        if (it->objectId().isErased()) continue;
        OdDbObjectPtr entry = it->objectId().openObject();
        if (isLeftOut(it->objectId())) continue;
        m_out.text(3, it->name());
        const bool owned = entry && entry->ownerId() == d->objectId();
        m_out.handle(owned ? 360 : 350, it->objectId());
      }
      if (m_summaryHandle && d->objectId() == m_db->getNamedObjectsDictionaryId() && !d->has(u"DWGPROPS")) {
        m_out.raw(3, "DWGPROPS");
        m_out.handle(360, m_summaryHandle);
      }
      if (d->objectId() == m_db->getNamedObjectsDictionaryId()) {
        for (const StandardDictionary& g : m_standardDictionaries) {
          m_out.raw(3, g.key);
          m_out.handle(350, g.handle);
        }
      }
      dictionaryExtras(d->objectId().getHandle().value());
      if (dd) {
        m_out.raw(100, "AcDbDictionaryWithDefault");
        m_out.handle(340, dd->defaultId());
      }
    } else if (OdDbXrecord* x = OdDbXrecord::cast(o).get()) {
      head(*x, "XRECORD");
      m_out.raw(100, "AcDbXrecord");
      m_out.integer(280, x->mergeStyle());
      OdResBufPtr chain = x->rbChain(m_db);
      for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) resbuf(*rb);
    } else if (OdDbLayout* l = OdDbLayout::cast(o).get()) {
      head(*l, "LAYOUT");
      plotSettings(*l);
      m_out.raw(100, "AcDbLayout");
      m_out.text(1, l->getLayoutName());
      m_out.integer(70, 1);
      m_out.integer(71, l->getTabOrder());
      m_out.point2(10, l->getLIMMIN());
      m_out.point2(11, l->getLIMMAX());
      m_out.point(12, l->getINSBASE());
      m_out.point(14, l->getEXTMIN());
      m_out.point(15, l->getEXTMAX());
      m_out.real(146, 0.0);
      m_out.point(13, OdGePoint3d());
      m_out.vec(16, OdGeVector3d::kXAxis);
      m_out.vec(17, OdGeVector3d::kYAxis);
      m_out.integer(76, 0);
      m_out.handle(330, l->getBlockTableRecordId());
    } else if (OdDbPlotSettings* ps = OdDbPlotSettings::cast(o).get()) {
      head(*ps, "PLOTSETTINGS");
      plotSettings(*ps);
    } else if (OdDbMlineStyle* s = OdDbMlineStyle::cast(o).get()) {
      head(*s, "MLINESTYLE");
      m_out.raw(100, "AcDbMlineStyle");
      m_out.text(2, s->name());
      m_out.integer(70, s->flags());
      m_out.text(3, s->description());
      m_out.integer(62, s->fillColor().isByColor() ? 256 : s->fillColor().colorIndex());
      m_out.real(51, s->startAngle() * kRadToDeg);
      m_out.real(52, s->endAngle() * kRadToDeg);
      m_out.integer(71, s->numElements());
      for (int i = 0; i < s->numElements(); ++i) {
        double offset = 0;
        OdCmColor color;
        OdDbObjectId lt;
        s->getElementAt(i, offset, color, lt);
        m_out.real(49, offset);
        m_out.integer(62, color.isByColor() ? 256 : color.colorIndex());
        const OdString name = recordName(lt, "");
        m_out.text(6, name.isEmpty() ? OdString(u"BYLAYER") : name);
      }
    } else if (OdDbGroup* g = OdDbGroup::cast(o).get()) {
      head(*g, "GROUP");
      m_out.raw(100, "AcDbGroup");
      m_out.text(300, g->description());
      m_out.integer(70, g->isAnonymous() ? 1 : 0);
      m_out.integer(71, g->isSelectable() ? 1 : 0);
      for (const OdDbObjectId& member : g->memberIds()) {
        if (!member.isErased() && !isLeftOut(member)) m_out.handle(340, member);
      }
    } else if (OdDbRasterImageDef* def = OdDbRasterImageDef::cast(o).get()) {
      head(*def, "IMAGEDEF");
      m_out.raw(100, "AcDbRasterImageDef");
      m_out.integer(90, 0);
      m_out.text(1, def->sourceFileName());
      m_out.point2(10, OdGePoint2d(def->size().x, def->size().y));
      const OdGeVector2d mm = def->resolutionMMPerPixel();
      m_out.point2(11, OdGePoint2d(mm.x > 0 ? mm.x : 1.0, mm.y > 0 ? mm.y : 1.0));
      m_out.integer(280, def->isLoaded() ? 1 : 0);
      const int units = def->resolutionUnits();
      m_out.integer(281, units == 2 || units == 5 ? units : 0);
    } else if (OdDbRasterVariables* rv = OdDbRasterVariables::cast(o).get()) {
      head(*rv, "RASTERVARIABLES");
      m_out.raw(100, "AcDbRasterVariables");
      m_out.integer(90, 0);
      m_out.integer(70, rv->imageFrame());
      m_out.integer(71, rv->imageQuality());
      m_out.integer(72, rv->userScale());
    } else if (OdDbSortentsTable* sortents = OdDbSortentsTable::cast(o).get()) {
      head(*sortents, "SORTENTSTABLE");
      m_out.raw(100, "AcDbSortentsTable");
      m_out.handle(330, sortents->blockId());
      for (const auto& [entity, sortHandle] : sortents->entries()) {
        if (entity.isNull() || entity.isErased() || isLeftOut(entity)) continue;
        m_out.handle(331, entity);
        m_out.handle(5, sortHandle.value());
      }
    } else if (OdDbWipeoutVariables* wv = OdDbWipeoutVariables::cast(o).get()) {
      head(*wv, "WIPEOUTVARIABLES");
      m_out.raw(100, "AcDbWipeoutVariables");
      m_out.integer(70, wv->frame());
    } else if (OdDbDictionaryVar* var = OdDbDictionaryVar::cast(o).get()) {
      head(*var, "DICTIONARYVAR");
      m_out.raw(100, "DictionaryVariables");
      m_out.integer(280, var->schema());
      m_out.text(1, var->value());
    } else if (OdDbSpatialFilter* filter = OdDbSpatialFilter::cast(o).get()) {
      head(*filter, "SPATIAL_FILTER");
      spatialFilter(*filter);
    } else if (OdDbPlaceHolder::cast(o)) {
      head(*o, "ACDBPLACEHOLDER");
    } else if (OdDbUnsupportedObject* u = OdDbUnsupportedObject::cast(o).get()) {
      head(*u, utf8Of(u->dxfName()).c_str());
      forRaw(u->rawData(), [&](int code, std::string_view value) { m_out.rawGroup(code, value); });
    } else {
      ++m_skipped;
      return;
    }
    xdata(*o);
  }

  void head(const OdDbObject& o, const char* type) {
    m_out.raw(0, type);
    m_out.handle(5, o.objectId());
    objectHead(o);
  }

  void plotSettings(const OdDbPlotSettings& p) {
    const OdDbPlotSettings::Data d = p.data();
    m_out.raw(100, "AcDbPlotSettings");
    m_out.text(1, p.getPlotSettingsName());
    m_out.text(2, d.cfgName);
    m_out.text(4, d.mediaName);
    m_out.text(6, d.viewName);
    m_out.real(40, d.marginLeft);
    m_out.real(41, d.marginBottom);
    m_out.real(42, d.marginRight);
    m_out.real(43, d.marginTop);
    m_out.real(44, d.paperWidth);
    m_out.real(45, d.paperHeight);
    m_out.real(46, d.originX);
    m_out.real(47, d.originY);
    m_out.real(48, d.windowXMin);
    m_out.real(49, d.windowYMin);
    m_out.real(140, d.windowXMax);
    m_out.real(141, d.windowYMax);
    m_out.real(142, d.scaleNumerator);
    m_out.real(143, d.scaleDenominator);
    m_out.integer(70, d.flags);
    m_out.integer(72, d.paperUnits);
    m_out.integer(73, d.rotation);
    m_out.integer(74, d.plotType);
    m_out.text(7, d.styleSheet);
    m_out.integer(75, d.stdScaleType);
    m_out.real(147, d.stdScale);
    m_out.real(148, 0.0);
    m_out.real(149, 0.0);
  }

  void writeThumbnail() {
    std::size_t size = 0;
    const void* dib = m_db->thumbnailBitmap(size);
    if (!dib || size == 0) return;
    section("THUMBNAILIMAGE");
    m_out.integer(90, static_cast<std::int64_t>(size));
    m_out.chunks(310, static_cast<const unsigned char*>(dib), size);
    endsec();
  }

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
  OdDbObjectId m_normal;
  bool m_normalLookedUp = false;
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

}  // namespace

void odDxfWrite(OdDbDatabase* db, OdStreamBuf* stream, OdDb::DwgVersion version, bool binary, bool saveThumbnail,
                OdDbAuditInfo* audit) {
  if (!db || !stream) throw OdError(eNullObjectPointer);
  if (version == OdDb::vAC1009) {
    odDxfWriteR12(db, stream, binary, audit);
    return;
  }
  if (!versionTag(version)) {
    throw OdError(eNotImplementedYet, u"DXF is written in versions AC1009 and AC1015 to AC1032");
  }
  kitmem::orOutOfMemory(u"write the drawing", [&] {
    Writer writer(db, stream, version, binary, saveThumbnail);
    writer.run();
    writer.reportLeftOut(audit);
  });
}

void odDxfWriteObject(const OdDbObject& object, OdStreamBuf* stream, OdDb::DwgVersion version) {
  OdDbDatabase* db = object.database();
  if (!db || !stream) throw OdError(eNullObjectId, u"The object is not in a database");
  if (!versionTag(version)) version = version < OdDb::vAC1015 ? OdDb::vAC1015 : OdDb::vAC1032;
  Writer writer(db, stream, version, true, false, true);
  writer.writeOne(object);
}

void odDxfWriteDatabase(OdDbDatabase* db, OdStreamBuf* stream, OdDb::DwgVersion version, bool binary,
                        bool saveThumbnail, int) {
  odDxfWrite(db, stream, version, binary, saveThumbnail, nullptr);
}
