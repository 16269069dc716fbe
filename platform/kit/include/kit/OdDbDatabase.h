// OdDbDatabase: the kit's drawing database. It owns every object it holds (resident from creation or
// read until the database goes), names them by handle and by id, and carries the symbol tables, the
// named-objects dictionary and the header variables.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdCmColor.h"
#include "kit/OdCodePage.h"
#include "kit/OdDb.h"
#include "kit/OdDbDate.h"
#include "kit/OdDbHandle.h"
#include "kit/OdDbHeaderVars.h"
#include "kit/OdDbObjectId.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"
#include "kit/OdResBuf.h"
#include "kit/OdRxObject.h"
#include "kit/OdSecurityParams.h"
#include "kit/OdString.h"

#include <cstddef>
#include <memory>

class OdDbDatabase;
class OdDbAuditInfo;
class OdDbHostAppServices;
class OdDbObject;
class OdStreamBuf;
struct OdDbDatabaseImpl;
using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;

class KVKITDB_API OdDbDatabase : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdDbDatabase)

 public:
  ~OdDbDatabase() override;

  //! A new database: with the default contents (tables, standard records, dictionaries, layouts and
  //! the header of `measurement`) or empty (readers fill it). Host services' createDatabase calls it.
  static OdDbDatabasePtr create(OdDbHostAppServices* services = nullptr, bool defaultContents = true,
                                OdDb::MeasurementValue measurement = OdDb::kEnglish);

  //! The default contents (as `create` makes them) for a database made without them, their handles
  //! from the current seed on: a writer that must keep a drawing's own handles raises the seed first.
  void createDefaultContents(OdDb::MeasurementValue measurement = OdDb::kEnglish);

  OdDbHostAppServices* appServices() const noexcept;
  //! The version of the file read (vAC1032 for a new database).
  OdDb::DwgVersion version() const noexcept;
  OdDb::DwgVersion originalFileVersion() const noexcept;
  //! For readers.
  void setOriginalFileVersion(OdDb::DwgVersion version) noexcept;
  //! The path read from; empty for a new database or a memory image.
  const OdString& getFilename() const noexcept;
  void setFilename(const OdString& path);

  // ---- objects and handles ----
  //! The next free handle: above every handle in use.
  OdDbHandle handseed() const noexcept;
  //! For readers: raises the seed; a seed at or below a handle in use is raised past it.
  void setHandseed(const OdDbHandle& seed) noexcept;
  //! The id of the object with that handle (erased ones included); null when absent. With
  //! createIfNotFound an absent handle gets an id without an object (a forward reference of a reader)
  //! that the object added later under that handle takes over.
  OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false);
  //! Adds a non-resident object: a null handle takes handseed(); a handle in use throws
  //! OdError(eHandleInUse) ("Encountered an existing handle"); a handle at or above the seed raises the
  //! seed past it. The owner is stored as given. An object resident in another database, or already in
  //! this one, throws OdError(eInvalidInput).
  OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId ownerId = OdDbObjectId::kNull,
                             const OdDbHandle& handle = OdDbHandle());
  //! Gives the object of `id` the free handle `handle` (ids and every reference by id follow; the seed
  //! rises past it). A handle in use throws OdError(eHandleInUse), a null id, a null handle or an id of
  //! another database OdError(eInvalidInput).
  void changeObjectHandle(const OdDbObjectId& id, const OdDbHandle& handle);
  //! Number of handles in use (objects and forward references).
  std::size_t numObjects() const noexcept;
  //! The id of the index-th handle in the order handles were first used (0 … numObjects() − 1; beyond:
  //! null): writers and audits walk every object with it.
  OdDbObjectId objectIdAt(std::size_t index) const noexcept;
  //! Makes room for `count` handles in all (readers that know the object count call it first).
  void reserveObjects(std::size_t count);

  // ---- tables and dictionaries ----
  OdDbObjectId getBlockTableId() const noexcept;
  OdDbObjectId getLayerTableId() const noexcept;
  OdDbObjectId getLinetypeTableId() const noexcept;
  OdDbObjectId getTextStyleTableId() const noexcept;
  OdDbObjectId getDimStyleTableId() const noexcept;
  OdDbObjectId getRegAppTableId() const noexcept;
  OdDbObjectId getViewportTableId() const noexcept;
  OdDbObjectId getViewTableId() const noexcept;
  OdDbObjectId getUCSTableId() const noexcept;
  OdDbObjectId getNamedObjectsDictionaryId() const noexcept;
  OdDbObjectId getGroupDictionaryId() const;
  //! "Create when missing" adds the dictionary under its standard key of the named-objects dictionary.
  OdDbObjectId getLayoutDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getMLStyleDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getPlotSettingsDictionaryId() const;
  OdDbObjectId getPlotStyleNameDictionaryId() const;
  //! The standard records the bridge reuses.
  OdDbObjectId getLayerZeroId() const noexcept;
  OdDbObjectId getLinetypeByLayerId() const noexcept;
  OdDbObjectId getLinetypeByBlockId() const noexcept;
  OdDbObjectId getLinetypeContinuousId() const noexcept;
  //! For readers and the default contents: records the id of a table or standard object.
  enum StandardObject : int {
    kBlockTable,
    kLayerTable,
    kLinetypeTable,
    kTextStyleTable,
    kDimStyleTable,
    kRegAppTable,
    kViewportTable,
    kViewTable,
    kUCSTable,
    kNamedObjectsDictionary,
    kLayerZero,
    kLinetypeByLayer,
    kLinetypeByBlock,
    kLinetypeContinuous,
    kModelSpace,
    kPaperSpace,
    kStandardObjectCount
  };
  void setStandardObjectId(StandardObject which, OdDbObjectId id) noexcept;
  OdDbObjectId standardObjectId(StandardObject which) const noexcept;

  // ---- layouts ----
  OdDbObjectId getModelSpaceId() const noexcept;
  //! The block "*Paper_Space" (the block of the current paper layout).
  OdDbObjectId getPaperSpaceId() const noexcept;
  //! Model space when TILEMODE is on, else the block of the current paper layout.
  OdDbObjectId getActiveLayoutBTRId() const;
  //! Case-insensitive; null when absent.
  OdDbObjectId findLayoutNamed(const OdString& name) const;
  //! A new paper layout with its block ("*Paper_Space<n>"), tab order largest + 1. A name in use throws
  //! OdError(eDuplicateRecordName), an invalid one OdError(eInvalidLayoutName).
  OdDbObjectId createLayout(const OdString& name, OdDbObjectId* pBlockId = nullptr);
  //! An absent layout throws OdError(eKeyNotFound). Sets TILEMODE (on for "Model").
  void setCurrentLayout(const OdString& name);
  void setCurrentLayout(OdDbObjectId layoutId);
  OdDbObjectId currentLayoutId() const;

  // ---- registered applications, code page, preview, stamps ----
  //! Adds an APPID record when none of that name exists (true), false when it exists; a refused name
  //! throws OdError(eInvalidSymbolTableName).
  bool newRegApp(const OdString& name);
  OdCodePageId getDWGCODEPAGE() const noexcept;
  //! CP_UNDEFINED and ids outside the code-page table are ignored.
  void setDWGCODEPAGE(OdCodePageId codePage) noexcept;
  //! A packed DIB (BITMAPINFOHEADER, palette, rows), copied; null or 0 bytes removes it.
  void setThumbnailBitmap(const void* dib, std::size_t size);
  //! Null when there is none.
  const void* thumbnailBitmap(std::size_t& size) const noexcept;
  //! Stored as given; a non-empty password makes the writers refuse the save.
  void setSecurityParams(const OdSecurityParams& params);
  const OdSecurityParams& securityParams() const noexcept;
  //! Checks the database and reports (and, when asked, fixes) what it finds (kit/OdDbAuditInfo.h).
  void auditDatabase(OdDbAuditInfo* info);
  //! Writes the drawing to `stream`: kDxf (ASCII) or kDxb (binary) in versions AC1015 to AC1032;
  //! throws OdError on failure (eNotImplementedYet for DWG and other versions).
  void writeFile(OdStreamBuf* stream, OdDb::SaveType type, OdDb::DwgVersion version, bool saveThumbnail = false,
                 int dxfPrecision = 16);
  //! No-op: reads load everything.
  void closeInput() noexcept {}

  OdDbDate getTDCREATE() const noexcept;
  OdDbDate getTDUCREATE() const noexcept;
  OdDbDate getTDUPDATE() const noexcept;
  OdDbDate getTDUUPDATE() const noexcept;
  OdDbDate getTDINDWG() const noexcept;
  OdDbDate getTDUSRTIMER() const noexcept;
  //! The universal stamps; the local ones follow through the system's time zone.
  void setTDUCREATE(const OdDbDate& date) noexcept;
  void setTDUUPDATE(const OdDbDate& date) noexcept;
  //! For readers: the stored durations (days and milliseconds as dates).
  void setTDINDWG(const OdDbDate& duration) noexcept;
  void setTDUSRTIMER(const OdDbDate& duration) noexcept;

  // ---- header variables ----
  // Typed accessors: a setter checks first and throws before storing: OdError(eOutOfRange) for a value
  // outside the variable's range, OdError(eInvalidInput) for an id of the wrong table or an erased record
  // and for UCS axes that are zero or not perpendicular; setPSTYLEMODE refuses any change
  // (OdError(eNotApplicable)); odDbSetPSTYLEMODE and the other direct stores bypass the checks.
#define KIT_DECLARE_HEADER_VAR(NAME, T, code, version, check, english, metric) \
  T get##NAME() const noexcept;                                                \
  void set##NAME(const T& value);
#define KIT_DECLARE_HEADER_DIMVAR(NAME, lower, Camel, T, code, recordCode, version, check, english, metric) \
  T get##NAME() const noexcept;                                                                             \
  void set##NAME(const T& value);
  KIT_HEADER_VARS(KIT_DECLARE_HEADER_VAR)
  KIT_DIM_VARS(KIT_DECLARE_HEADER_DIMVAR)
#undef KIT_DECLARE_HEADER_VAR
#undef KIT_DECLARE_HEADER_DIMVAR

  //! Any variable of the table by name (case-insensitive, without "$"): a node whose group code is the
  //! variable's DXF code; ids carry the record name as text and the id. Unknown names throw
  //! OdError(eInvalidSysvarName).
  OdResBufPtr getSysVar(const OdString& name) const;
  //! Converts the node to the variable's type (integer kinds among themselves; ids from an id or a record
  //! name) and calls the typed setter (same checks). Unknown names throw OdError(eInvalidSysvarName), a
  //! node of another kind OdError(eInvalidResBuf).
  void setSysVar(const OdString& name, const OdResBuf* value);
  //! Names of every variable of the table, in table order.
  static OdArray<OdString> sysVarNames();
  //! The first DXF version whose header carries the variable; kDHL_Unknown for variables that travel
  //! only in drawing headers. Unknown names throw OdError(eInvalidSysvarName).
  static OdDb::DwgVersion sysVarFirstDxfVersion(const OdString& name);

  //! Header variables a file version defines beyond the table: readers keep them by name (without "$",
  //! case-insensitive) and writers write them back unchanged. The chain is copied; null removes the
  //! variable. A name of the table throws OdError(eInvalidInput) (it goes through setSysVar).
  void setUnlistedHeaderVariable(const OdString& name, const OdResBuf* value);
  //! A copy of the stored chain; null when the variable is not stored.
  OdResBufPtr unlistedHeaderVariable(const OdString& name) const;
  //! The stored names in the order they were first stored.
  OdArray<OdString> unlistedHeaderVariableNames() const;

  //! The implementation (for the kit's own modules).
  OdDbDatabaseImpl& impl() const noexcept { return *m_pImpl; }

 private:
  OdDbDatabase();
  friend KVKITDB_API void odDbSetPSTYLEMODE(OdDbDatabase*, bool);
  friend KVKITDB_API void odDbSetUCSORG(OdDbDatabase*, const OdGePoint3d&);
  friend KVKITDB_API void odDbSetUCSXDIR(OdDbDatabase*, const OdGeVector3d&);
  friend KVKITDB_API void odDbSetUCSYDIR(OdDbDatabase*, const OdGeVector3d&);
  friend KVKITDB_API void odDbSetPUCSORG(OdDbDatabase*, const OdGePoint3d&);
  friend KVKITDB_API void odDbSetPUCSXDIR(OdDbDatabase*, const OdGeVector3d&);
  friend KVKITDB_API void odDbSetPUCSYDIR(OdDbDatabase*, const OdGeVector3d&);
  //! TILEMODE → current layout.
  void applyTileMode(bool tileMode);

  std::unique_ptr<OdDbDatabaseImpl> m_pImpl;
};

//! Direct stores: no check, no error (a null database is ignored).
KVKITDB_API void odDbSetPSTYLEMODE(OdDbDatabase* db, bool value);
KVKITDB_API void odDbSetUCSORG(OdDbDatabase* db, const OdGePoint3d& value);
KVKITDB_API void odDbSetUCSXDIR(OdDbDatabase* db, const OdGeVector3d& value);
KVKITDB_API void odDbSetUCSYDIR(OdDbDatabase* db, const OdGeVector3d& value);
KVKITDB_API void odDbSetPUCSORG(OdDbDatabase* db, const OdGePoint3d& value);
KVKITDB_API void odDbSetPUCSXDIR(OdDbDatabase* db, const OdGeVector3d& value);
KVKITDB_API void odDbSetPUCSYDIR(OdDbDatabase* db, const OdGeVector3d& value);
