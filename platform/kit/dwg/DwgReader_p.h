// The DWG reader's class (AC1012 to AC1032): what it collects for one object, the reader's state and its
// small helpers. The steps of a read are in files of their own: the file header, the container and the
// header variables (DwgReadHeader.cpp), the classes (DwgReadClasses.cpp), the object map and the second
// header (DwgReadObjectMap.cpp), the common data of every object and the choice of its decoder
// (DwgReadObjectData.cpp), the decoders by family (DwgReadEntities.cpp, DwgReadPolylines.cpp,
// DwgReadDimensions.cpp, DwgReadAnnotations.cpp, DwgReadHatch.cpp, DwgReadTables.cpp, DwgReadObjects.cpp)
// and the end, where tables, blocks, dictionaries and references are put together (DwgReadFinish.cpp);
// DwgReader.cpp runs them.
#pragma once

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
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kitdwg::reading {

inline OdGePoint3d pt(const Point3& p) { return OdGePoint3d(p.x, p.y, p.z); }
inline OdGeVector3d vec(const Point3& p) { return OdGeVector3d(p.x, p.y, p.z); }

//! Line weights of entities, layers and the header flags are an index into this list.
OdDb::LineWeight lineWeightOfIndex(unsigned index);

//! Names of the object types with fixed numbers (below 500).
const char* fixedTypeName(unsigned type);

//! Fixed types that are entities.
bool isFixedEntity(unsigned type);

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
  std::uint32_t rgb = 0;  //!< AC1018 on: a true colour's value (method 0xC2 in the top byte)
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

//! Stand-in places of the spaces and standard linetypes while a recovery without header variables reads
//! the objects (no file handle comes near them); finish() puts the records of their names in.
constexpr std::uint64_t kLostModelSpace = ~std::uint64_t(0);
constexpr std::uint64_t kLostPaperSpace = kLostModelSpace - 1;
constexpr std::uint64_t kLostByBlock = kLostModelSpace - 2;
constexpr std::uint64_t kLostContinuous = kLostModelSpace - 3;

class Reader {
 public:
  Reader(OdDbHostAppServices* services, std::string_view data, bool recover)
      : m_data(reinterpret_cast<const std::uint8_t*>(data.data())), m_size(data.size()), m_recover(recover) {
    m_db = OdDbDatabase::create(services, false);
  }
  OdDbDatabasePtr run();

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
  [[noreturn]] void fail(const std::string& section, std::size_t offset, const std::string& what) const;
  //! A section of the file as bounds-checked bytes: offset and size within the file.
  void checkRange(const char* section, std::size_t offset, std::size_t size) const;
  //! A text of the file: from AC1021 UTF-8 (read from UTF-16); before it plain ASCII (most texts) is widened
  //! at once and others go through the code page and the "\U+XXXX" escapes.
  OdString text(const std::string& bytes);
  //! `text` as the rows' conversion of a text's bytes.
  auto texts() {
    return [this](const std::string& bytes) { return text(bytes); };
  }
  OdDbObjectId idOf(std::uint64_t handle);

  // ---- file header and section locators ----
  struct Locator {
    std::uint32_t seeker = 0, size = 0;
  };
  void readFileHeader();
  //! AC1018 and later: the paged container (AC1021's of its own) gives the sections as bytes of their own.
  void readContainer(const std::string& tag);
  //! A section of an AC1018+ file: start sentinel, RL size (and from AC1024 a high RL), the data and an RS
  //! CRC. From AC1021 the data begins with its size in bits, which ends the data and its strings; the
  //! reader returned reads the data, with `strings` as its string stream, and `handles` (when given)
  //! starts after them.
  BitReader pagedSection(const char* name, const std::vector<std::uint8_t>& bytes, const std::uint8_t (&start)[16],
                         BitReader& strings, BitReader* handles);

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
                            const std::uint8_t (&end)[16]);
  void readHeaderSection();
  Value readValue(BitReader& r, Kind kind);
  void readNewerHeader();
  void readHeaderVariables(BitReader& r);
  //! Whether the variable just read was finite. One with a NaN or an infinity fails a strict read naming
  //! the variable; recovery keeps the variable's default and says so.
  bool finiteHeaderValue(const BitReader& r, unsigned before, const std::string& name, std::size_t sectionStart);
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
  bool setHeaderVariable(const std::string& name, const Value& value);
  void headerVariable(const std::string& name, const Value& v);
  //! The preview: a sentinel, its size, and a list of images (code, start, size); code 2 is a device-
  //! independent bitmap, which becomes the drawing's thumbnail.
  void readPreview();
  //! AC1018 on: the summary information and the preview have sections of their own. A damaged one
  //! fails a strict read and is left out in recovery.
  void readPagedExtras();
  //! A bitmap becomes the thumbnail; a PNG (AC1027 on) too, as the bitmap it decodes to.
  void usePreviewImage(const PreviewImage& image);
  //! The template section holds MEASUREMENT (a short after two bytes).
  void readMeasurement();

  // ---- classes ----
  void readClassesSection();
  void readNewerClasses();

  // ---- object map ----
  void readObjectMap();
  //! The object map's pages in `data` from `pos` to `end`; offsets lead into the objects' bytes.
  void readMapPages(const std::uint8_t* data, std::size_t pos, std::size_t end);
  //! Recovery of AC1012 to AC1015 files whose object map is cut or damaged: the objects found in the file.
  void findObjectsByWalking();
  std::uint64_t handleOfObjectAt(std::size_t start, std::uint32_t size) const;
  //! The second file header after the object map (and the free-space section when that follows the map):
  //! its sentinels around RL size and data, the data starting with the header's own address (the rest
  //! repeats the locators, which the first header gave). Paged files (AC1018 on) keep theirs in the container.
  void readSecondHeader();

  // ---- objects ----
  void readObjects();
  void readObject(std::uint64_t handle, std::size_t offset);
  //! NaN and infinities where numbers belong fail a strict read naming the place; recovery has read them
  //! as 0 and says so.
  void nonFiniteNumbers(const BitReader& r, std::size_t sectionStart, const std::string& where);
  static std::string hex(std::uint64_t h);
  void decodeObject(ObjectData& o, BitReader& bits, std::uint32_t size, std::uint64_t mapHandle);
  //! Ends the data where the handles start: `handleBits` into the object, or from AC1024 the handle stream's
  //! size before its end.
  void splitHandles(BitReader& bits, BitReader& handles, std::uint32_t size, std::size_t handleBits);
  void readEed(ObjectData& o, BitReader& bits);
  //! AC1018 on: whether the extension dictionary's handle is left out; AC1027 on: binary data follows.
  void readNewerObjectFlags(ObjectData& o, BitReader& bits);
  void readEntityCommon(ObjectData& o, BitReader& bits, BitReader& handles, std::uint32_t objectSize);
  //! AC1012 and AC1014: a by-layer linetype is a flag (else the linetype's handle follows the layer's);
  //! there are no plot styles and no line weights.
  void readOlderEntityCommon(ObjectData& o, BitReader& bits);
  void readReactorsAndXdict(ObjectData& o, BitReader& h);
  void readEntityHandles(ObjectData& o, BitReader& h);
  //! What a decoder works on.
  struct Decoded {
    ObjectData& o;
    BitReader& bits;
    BitReader& h;
    bool unread = false;  //!< the kit class was made but the data could not be read whole
  };
  //! An object of a class the reader does not decode: its data and graphics are kept as they are.
  void keepRaw(ObjectData& o, const ClassDef* cls, BitReader& bits, std::size_t dataStart, std::uint32_t size);
  static std::string dxfNameOf(const std::string& typeName);

  // ---- placing objects ----
  OdDbObjectId addObject(OdDbObject* object, ObjectData& o);
  void placeEntity(OdDbEntity* e, ObjectData& o);
  template <class F>
  void guard(F&& f) {
    try {
      f();
    } catch (const OdError&) {
      ++m_refusedValues;
    }
  }

  // ---- decoders by class ----
  bool decodeKnown(Decoded& d);
  void skipped(Decoded&);
  //! The basic entities (the classes of DxfBasicEntities_p.h), read by their rows.
  template <class Class>
  void basicEntity(Decoded& d);
  void line(Decoded& d);
  void circle(Decoded& d);
  void arc(Decoded& d);
  void point(Decoded& d);
  void ellipse(Decoded& d);
  void solid(Decoded& d);
  void face(Decoded& d);
  void rayOrXline(Decoded& d);
  //! Texts, attributes and their definitions, read by their rows (DwgTextEntities_p.h).
  template <class Family>
  void textFamily(Decoded& d);
  void textEntity(Decoded& d);
  void mtext(Decoded& d);
  void lwpolyline(Decoded& d);
  void insert(Decoded& d);

  // ---- polylines with vertex lists ----
  //! The head of a vertex list: its kind of data, then the first and last vertex and the end marker in the
  //! handle stream; the vertices are put in at the end, in the order of their entity chain.
  void polyline2d(Decoded& d);
  void polyline3d(Decoded& d);
  void polyfaceMesh(Decoded& d);
  void polygonMesh(Decoded& d);
  void vertexList(Decoded& d, OdDbVertexOwner* owner);
  void vertex2d(Decoded& d);
  //! Vertices of 3D polylines and meshes: flags and a point.
  void vertex3d(Decoded& d);
  template <class Dwg>
  void vertexOf(Decoded& d);
  void faceRecord(Decoded& d);

  // ---- dimensions ----
  //! A dimension of the kind its object's name gives (DwgDimensions_p.h).
  void dimension(Decoded& d);
  template <class Kind>
  void dimensionOf(Decoded& d);

  // ---- curves and other entities ----
  void spline(Decoded& d);
  void shape(Decoded& d);

  // ---- paper-space viewports ----
  //! The viewport's values in the order the file stores them (AC1015).
  void viewport(Decoded& d);

  // ---- view records ----
  //! VPORT, VIEW and UCS records: the view's values in the order each record stores them.
  void viewportRecord(Decoded& d);
  void viewRecord(Decoded& d);
  void ucsRecord(Decoded& d);

  // ---- groups and multiline styles ----
  void group(Decoded& d);
  void mlineStyle(Decoded& d);

  // ---- layouts ----
  //! Plot settings, alone or as the start of a layout, in the order the file stores them. From AC1018 the
  //! view to plot is a handle (its name comes once the view records are read).
  void readPlotSettings(Decoded& d, OdDbPlotSettings& settings);
  void plotSettings(Decoded& d);
  //! A layout: its plot settings, then its own values, in the order the file stores them.
  void layout(Decoded& d);

  // ---- images, wipeouts, tolerances, leaders, multilines ----
  void image(Decoded& d);
  void tolerance(Decoded& d);
  void leader(Decoded& d);
  void mline(Decoded& d);

  // ---- small named objects ----
  void dictionaryVar(Decoded& d);
  void placeHolder(Decoded& d);
  void wipeoutVariables(Decoded& d);
  void rasterVariables(Decoded& d);
  void imageDef(Decoded& d);
  //! The draw order of a block: sort handles in the data, the block and the entities in the handle stream.
  void sortentsTable(Decoded& d);
  void spatialFilter(Decoded& d);

  // ---- hatches ----
  //! A hatch, by the rows of DwgHatch_p.h.
  void hatch(Decoded& d);

  // ---- modeller geometry ----
  //! Regions, solids and bodies: their SAT text in blocks, each character coded as 159 minus itself
  //! (printable ones); binary (SAB) data and the wireframe that follows are not read.
  void acisEntity(Decoded& d);

  // ---- tables ----
  void control(Decoded& d);
  //! The name and flags every table record starts with; the record is added to the database.
  OdString recordCommon(Decoded& d, OdDbSymbolTableRecord* r);
  void layer(Decoded& d);
  void style(Decoded& d);
  void linetype(Decoded& d);
  template <class Dash>
  void readDashTexts(BitReader& b, std::vector<Dash>& dashes);
  static std::string areaText8(const std::uint8_t* p, std::size_t size);
  static OdString areaText16(const std::uint8_t* p, std::size_t size);
  void appid(Decoded& d);
  void blockHeader(Decoded& d);
  void readBlockFields(BitReader& b, OdDbBlockTableRecord& r);
  void readBlockExtras(BitReader& b, OdDbBlockTableRecord& r, std::size_t& inserts);
  //! AC1018 on: the handles of the entities a block or insert owns, `count` of them.
  std::vector<std::uint64_t> ownedHandles(Decoded& d, std::int32_t count);
  //! The SEQEND entity's handle after an insert's attributes or a polyline's vertices, kept for a later
  //! write (a handle stream that ends before it keeps none).
  void keepSequenceEnd(Decoded& d);
  void dimstyle(Decoded& d);
  void setDimVariable(OdDbDimStyleTableRecord* r, const std::string& name, const Value& value);

  // ---- named objects ----
  void dictionary(Decoded& d);
  void xrecord(Decoded& d);
  //! From AC1021 texts of xrecords and extended data: `count` UTF-16 units.
  static OdString wideText(BitReader& r, std::size_t count);
  //! The items of an xrecord: RS group code, then the value in the code's binary form.
  //! Non-finite numbers of the data count in `record`, the object's reader.
  OdResBufPtr xrecordChain(const std::vector<std::uint8_t>& data, BitReader& record);
  //! Extended data of one object: for each application its items after a 1001 group with the name.
  //! `nonFinite` counts the NaN and infinities among the numbers, each read as 0.
  OdResBufPtr eedChain(const std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>>& eed,
                       unsigned& nonFinite);

  // ---- the end: tables, blocks, dictionaries, references ----
  void finish();
  void resolveLostHeaderIds();
  void linkLayersAndLinetypes();
  void ensureStandardRecords();
  template <class Table>
  OdSmartPtr<Table> ensureTable(OdDbDatabase::StandardObject which, const char16_t* what);
  template <class Record, class Table>
  void ensureRecord(Table* table, const char16_t* name, OdDbDatabase::StandardObject which);
  //! Before AC1015 block records do not name their layouts (a later release's layouts are kept in the file
  //! as objects of their own): each takes the layout naming it.
  void linkLayouts();
  void linkTables();
  //! Adds a record to its table under the name the file gives it, even one the kit would refuse.
  void addRecord(OdDbSymbolTable* table, OdDbSymbolTableRecord* r);
  void applyHeaderIds();
  //! Entities go into their blocks in the order of the block's entity chain; those the chain misses
  //! follow in handle order.
  void linkEntities();
  void append(EntityEntryRef e, std::uint64_t block);
  void linkAttributes();
  //! Vertices go to their polyline in the order of their entity chain from the first to the last (from
  //! AC1018 in the order of the polyline's list of them).
  void linkVertices();
  static void appendVertex(OdDbEntity* owner, OdDbEntity* vertex);
  //! Viewports of the current paper space are numbered in their block's order from 1 (the files keep no
  //! number; the DXF form writes these); the named UCS comes once its record is read.
  void linkViewports();
  void linkGroupsAndStyles();
  void linkDictionaries();
  //! An object that owns itself, or a chain of owners that comes back to its start, is refused by a strict
  //! read, however long the chain. Recovery cuts each loop at the named-objects dictionary when it is in
  //! the loop, else where the walk entered it: that object loses its owner and the entry that listed it
  //! there, so that neither owners nor dictionary entries go round any more.
  void checkOwnership();
  //! Before AC1015 a viewport keeps its view in the "MVIEW" extended data: it moves into the viewport,
  //! and the group leaves the chain (writers make it afresh).
  void takeViewportView(OdDbObject* o, OdResBufPtr& chain);
  //! One object's extended data that does not read (runs past its bytes, an item kind the format lacks) or
  //! breaks the rules of extended data (unbalanced braces, more than 65,535 bytes for one application)
  //! fails a strict read naming the object and its place; recovery leaves only that object's extended data
  //! out and says so.
  void applyExtendedData();
  void refuseExtendedData(std::uint64_t handle, const std::string& why);
  //! Where the object map puts an object (0 when it names none).
  std::size_t offsetOf(std::uint64_t handle) const;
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
  //! A page of the object map did not read (recovery walks the file for the objects it named).
  bool m_mapDamaged = false;
  std::vector<ClassDef> m_classes;
  std::vector<std::pair<std::uint64_t, std::size_t>> m_map;
  std::unordered_map<std::uint64_t, std::size_t> m_handleOf;
  std::uint64_t m_handseed = 0, m_namedObjects = 0, m_modelSpace = 0, m_paperSpace = 0;
  std::uint64_t m_byLayer = 0, m_byBlock = 0, m_continuous = 0;
  //! Recovery lost the header variables: the spaces and linetypes above stand for what finish() finds by
  //! name (kLost... places), the named-objects dictionary is the first dictionary without owner.
  bool m_headerLost = false;
  std::uint64_t m_ownerlessDictionary = 0;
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

}  // namespace kitdwg::reading
