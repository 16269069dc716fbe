// KcDbDatabaseImp: everything that makes a set of objects one drawing: the object list, the handle
// table, the ids of the symbol tables and root dictionaries, the undo controller, the selection
// sets, the modified flags and the summary information.
#pragma once

#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"
#include "drawing/database/KvFormatLibraries.h"
#include "geometry/KcArray.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class KcApDocument;
class KcDbDatabase;
class KvOutTimeControl;
class KcDbBlockTable;
class KcDbDatabaseReactor;
class KcDbDimStyleTable;
class KcDbHandleTable;
class KcDbObject;
class KcDbEntity;
class KcDbDictionary;
class KcDbLayerTable;
class KcDbLinetypeTable;
class KcDbRegAppTable;
class KcDbSymbolTable;
class KcDbTextStyleTable;
class KcDbViewportTable;
class KcGeMatrix3d;
class KcGiWorldDraw;
class KvDabebaseSystemVariable;
class KvIdList;
class KvUndo;

//! Called for every object added, before its id is made; may write a fixed handle.
typedef void (*KvAddObjectProc)(KcDbObject* object, KcDbHandle* handle);

class KVARX52_API KcDbDatabaseImp : public UseMemPoolBaseObject {
 public:
  KcDbDatabaseImp(KcDbDatabase* database, bool buildDefaultDrawing);
  //! Clears the database (every object goes with its list).
  virtual ~KcDbDatabaseImp();
  KcDbDatabaseImp(const KcDbDatabaseImp&) = delete;
  KcDbDatabaseImp& operator=(const KcDbDatabaseImp&) = delete;
  //! Databases are not copied this way: always null.
  virtual KcDbDatabaseImp* clone() const;

  //! Creates the owned parts and the default contents.
  void InitOpt();
  //! Empties the database and initialises it again (before a file is read).
  void ReInit();
  //! A file read into a shown drawing empties it only once the file itself has been read: a reader
  //! that moves what it read into this database calls this just before, and the database is emptied
  //! to the default drawing when the read asked for that (`ExpectIncomingRead`); otherwise nothing.
  void ClearForIncomingRead();
  //! Asks the next reader to empty the database before it moves a read file in.
  void ExpectIncomingRead() { m_bClearForIncomingRead = true; }
  //! True while no reader has emptied the database since `ExpectIncomingRead`; ends the request.
  bool TakeIncomingReadRequest() {
    const bool pending = m_bClearForIncomingRead;
    m_bClearForIncomingRead = false;
    return pending;
  }

  // Reading and writing drawing files through the format libraries (loaded at run time). Each read
  // empties the database to the default drawing first, and afterwards leaves it not modified. When
  // no library that could read the file is loaded, the read is refused before anything is touched,
  // so the drawing in the database stays; when a library fails part way, what it added is dropped
  // again and the database holds the default drawing.
  //! A .kvg container (by its signature) goes to readKvFile. Otherwise the newer bridge when the
  //! switch asks for it or the file's DWG version is 32 or more (and it is loaded), else the bridge;
  //! with the own DXF retry on, a failed ".dxf" file is read by the DXF module. 3 without library.
  Kcad::ErrorStatus readDwgFile(const XCHAR* fileName, int shareMode, bool flag, const XCHAR* password, bool unused,
                                Kcad::ReadContent content, const std::uint8_t* data, long length, const XCHAR* webPath,
                                bool lastFlag, KvOutTimeControl* timeOut);
  //! Through the newest bridge only, handing it `context`. 3 without that bridge.
  Kcad::ErrorStatus asyncReadDwgFile(const XCHAR* fileName, int shareMode, bool flag, const XCHAR* password,
                                     bool unused, Kcad::ReadContent content, const std::uint8_t* data, long length,
                                     const XCHAR* webPath, bool lastFlag, KvOutTimeControl* timeOut, void* context);
  //! 3268 without the container module.
  Kcad::ErrorStatus readKvFile(const XCHAR* fileName, const XCHAR* password, const std::uint8_t* data, long length);
  //! The container module's save; a successful save to a file clears the modified flags.
  Kcad::ErrorStatus writeKvFile(const XCHAR* fileName, KcDb::KcDbKvgVersion unused, const XCHAR* password, int version,
                                std::uint8_t** buffer, long* length, bool toMemory);
  //! 3 without the DXF module.
  Kcad::ErrorStatus MyReadDxfFile(const XCHAR* fileName);
  //! 3 without the DXF module; the modified flags are left as they are.
  Kcad::ErrorStatus MyWriteDxfFile(const XCHAR* fileName);
  //! Saves through the DWG bridge (3 when it is not loaded): to memory when both out pointers are
  //! given, else to `path`; version 409 is the default DWG version. A successful save, unless
  //! `keepState`, clears the modified flags and (for a file) names the document's file.
  Kcad::ErrorStatus saveAs(const XCHAR* path, const void* pointer, const XCHAR* text, KcDb::KcDbDwgVersion version,
                           KcDb::SaveType saveType, std::uint8_t** outData, long* outLength, bool keepState);
  //! 0 when the bridge imported the file, 291 otherwise.
  Kcad::ErrorStatus readDwfFile(const XCHAR* fileName, bool unused, std::uint32_t* result);
  //! 3 without the newest bridge.
  Kcad::ErrorStatus readPdfFile(const XCHAR* fileName, int option);

  KcDbDatabase* database() const { return m_pDatabase; }
  KvUndo* UndoController() const { return m_pUndo; }
  KcApDocument* GetDocument() const { return m_pDocument; }
  void SetDocument(KcApDocument* document) { m_pDocument = document; }
  KvDabebaseSystemVariable* SysVar() const { return m_pSysVar; }
  KcDbHandleTable* GetKcDbHandleTable() const { return m_pHandleTable; }
  KvIdList* GetIdList() const { return m_pIdList; }
  //! Bit 0 is set while InitOpt runs.
  std::uint16_t status() const { return m_nStatus; }
  std::uint16_t GetDatabaseStatus() const { return m_nStatus; }
  //! The database this record belongs to.
  KcDbDatabase* GetDatabase() const { return m_pDatabase; }

  // Ids of the symbol tables, the root dictionaries and the spaces.
  KcDbObjectId blockTableId() const { return m_blockTableId; }
  KcDbObjectId layerTableId() const { return m_layerTableId; }
  KcDbObjectId linetypeTableId() const { return m_linetypeTableId; }
  KcDbObjectId textStyleTableId() const { return m_textStyleTableId; }
  KcDbObjectId viewportTableId() const { return m_viewportTableId; }
  KcDbObjectId namedObjectsDictionaryId() const { return m_namedObjectsDictionaryId; }
  KcDbObjectId layoutDictionaryId() const { return m_layoutDictionaryId; }
  KcDbObjectId groupDictionaryId() const { return m_groupDictionaryId; }
  KcDbObjectId mLStyleDictionaryId() const { return m_mLStyleDictionaryId; }
  KcDbObjectId regAppTableId() const { return m_regAppTableId; }
  KcDbObjectId dimStyleTableId() const { return m_dimStyleTableId; }
  KcDbObjectId sysVarUndoObjectId() const { return m_sysVarUndoObjectId; }
  KcDbObjectId modelSpace() const { return m_modelSpaceId; }
  KcDbObjectId GetLastAddEntityId() const { return m_lastAddedId; }
  //! The header variables' UCS matrix, re-read first; the identity without header variables.
  const KcGeMatrix3d& getUcsMatrix();
  //! Stores a matrix that differs from the current one and marks the database modified (both
  //! flags); nothing without header variables or for the same matrix.
  void setUcsMatrix(const KcGeMatrix3d& matrix);
  //! The first layout of the layout dictionary named "Model" (any case) or "模型"; null when none.
  KcDbObjectId modelLayoutId();

  // Adding objects: each returns 3 for a null object or one already in a database, passes an
  // id-list failure on, and otherwise leaves the object open for write with its id and handle.
  //! The header variables' defaults for an entity being added: layer, linetype (and its scale
  //! outside file reading), text style, then, unless colours are kept, the colour, the lineweight and
  //! a dimension's missing style (outside file reading).
  void applyEntityDefaults(KcDbEntity* entity) const;
  Kcad::ErrorStatus addKcDbObject(KcDbObject* object, KcDbHandle* handle = nullptr);
  Kcad::ErrorStatus addKcDbObject(KcDbObjectId& id, KcDbObject* object, KcDbHandle* handle, bool recordAsLastAdded);
  Kcad::ErrorStatus addKcDbObject(KcDbObject* object, KvIdList* list, KcDbHandle* handle);
  Kcad::ErrorStatus addKcDbObject(KcDbObjectId& id, KcDbObject* object, KvIdList* list, KcDbHandle* handle,
                                  bool recordAsLastAdded);

  // Opening the symbol tables and root dictionaries: the open status, the pointer null on failure.
  // The typed forms give a null pointer (with status 0, the table left open) for a table of
  // another class.
  Kcad::ErrorStatus getBlockTable(KcDbSymbolTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getDimStyleTable(KcDbSymbolTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getSymbolTable(KcDbBlockTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getSymbolTable(KcDbDimStyleTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getLayerTable(KcDbSymbolTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getLinetypeTable(KcDbSymbolTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getTextStyleTable(KcDbSymbolTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getRegAppTable(KcDbSymbolTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getSymbolTable(KcDbLayerTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getSymbolTable(KcDbLinetypeTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getSymbolTable(KcDbTextStyleTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getSymbolTable(KcDbRegAppTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getViewportTable(KcDbSymbolTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getSymbolTable(KcDbViewportTable*& table, KcDb::OpenMode mode);
  Kcad::ErrorStatus getNamedObjectsDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode);
  Kcad::ErrorStatus getLayoutDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode);
  Kcad::ErrorStatus getGroupDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode);
  Kcad::ErrorStatus getMLStyleDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode);

  // Handles.
  KcDbHandle AllocHandle();
  void EraseHandle(const KcDbHandle& handle);
  Kcad::ErrorStatus getAcDbObjectId(KcDbObjectId& id, bool createIfNotFound, const KcDbHandle& handle,
                                    std::uint32_t reserved = 0) const;
  //! Installs `proc` as the add-object callback and returns the previous one.
  KvAddObjectProc SetAddOBjectProc(KvAddObjectProc proc);
  void GetCurrentMaxHandle(std::uint32_t& low, std::uint32_t& high) const;
  //! Raises the current maximum to (low, high) when that is larger.
  void SetCurrentMaxHandle(std::uint32_t& low, std::uint32_t& high);

  // Selection.
  void AddCurSelectEntId(const KcDbObjectId& id, bool keep);
  void RemoveCurSelectEntId(const KcDbObjectId& id);
  void ClearCurSelectEntId(bool restoreKept);
  std::set<KcDbObjectId>& CurSelectEntId() { return m_curSelection; }
  std::map<KcDbObjectId, std::int32_t>& CurMapSelectEntId() { return m_selectionOrder; }
  //! Appends the selected ids: in selection order when ordered selection is on, else in id order.
  void CurSelectEntId(KcArray<KcDbObjectId>& ids) const;
  //! Pastes `source` into this database's current space: its layers, text styles, linetypes and
  //! blocks (names present here map to the existing blocks), then its model space's entities, whose
  //! copies are listed in `newIds`. 3 for a null source or this database, or when nothing was
  //! pasted; 430 without a current space.
  Kcad::ErrorStatus Paste(KcDbDatabase* source, KcArray<KcDbObjectId>& newIds);

  // Flags.
  void SetModifyed(bool modified) { m_bModified = m_bCommandModified = modified; }
  bool IsModifyed() const { return m_bModified; }
  void SetCommandModifyed(bool modified) { m_bCommandModified = modified; }
  bool IsCommandModifyed() const { return m_bCommandModified; }
  bool IsAutoUpdateGraphics() const { return m_bAutoUpdateGraphics; }
  void SetAutoUpdateGraphics(bool on) { m_bAutoUpdateGraphics = on; }
  bool IsRecordUndo() const { return m_bRecordUndo; }
  //! False without an undo controller, else whether it records.
  bool IsEnableUndo() const;
  bool isBackgroundDatabase() const { return m_bBackgroundDatabase; }
  void setBackgroundDatabase(bool on) { m_bBackgroundDatabase = on; }
  //! Marks the database as a background database for good.
  void initBackGroundDatabase() { m_bBackgroundDatabase = true; }
  bool isBackGroundDatabase() const { return m_bBackgroundDatabase; }
  bool isHaveTzEntity() const { return m_bHaveTzEntity; }
  void setHaveTzEntity(bool on) { m_bHaveTzEntity = on; }
  const CString& webPath() const { return m_webPath; }
  //! A copy of the web path.
  CString GetWebCurPath() const { return m_webPath; }
  //! The web folder the drawing came from (empty for local drawings).
  void setWebPath(const CString& folder) { m_webPath = folder; }
  //! Counts the objects closed after a write: cached answers drawn from the objects (block extents)
  //! hold while it stays the same.
  std::uint64_t changeStamp() const { return m_nChangeStamp; }
  void bumpChangeStamp() { ++m_nChangeStamp; }
  //! The model space's extents a read gathered while it carried the entities: `shown` as
  //! Kv::GetKcDbDatabaseBound counts them, `all` the union of every entity's own finite extents
  //! (either invalid when nothing counted). They answer until the next change (changeStamp).
  void keepModelExtents(const KcDbExtents& shown, const KcDbExtents& all);
  //! True while the kept extents hold; `extents` then receives `all` or `shown`.
  bool keptModelExtents(bool all, KcDbExtents& extents) const;

  // Database reactors.
  void addReactor(KcDbDatabaseReactor* reactor);
  void removeReactor(KcDbDatabaseReactor* reactor);
  //! Tells every database reactor that the object closed after a change (unless suppressed).
  bool FireobjectModified(const KcDbObjectId& id);

  //! Tells every database reactor of an object restored by undo (only while undo notifications
  //! are on, and not from inside another objectModified or undoObject).
  bool FireUndoObject(const KcDbObjectId& id, bool first, bool second);
  bool FireHeaderSysVarWillChange(const XCHAR* name);
  bool FireHeaderSysVarChanged(const XCHAR* name, bool success);
  bool FireWordDrawBackGround(KcGiWorldDraw* worldDraw, const KcDbObjectId& id);

  // Preview image: 40-byte bitmap header, 256-entry palette, then 8-bit rows; owned here.
  //! Replaces the preview with the bitmap's pixels; no preview when that cannot be made.
  void SetPrvViewImageDataFromBitmap(HBITMAP bitmap);
  void GetPrvViewImageData(void*& data, int& size) const;

  // Summary information. Getters return the database's own text, valid until the next change.
  const XCHAR* getTitle() const { return m_title; }
  void setTitle(const XCHAR* text) { m_title = text; }
  const XCHAR* getSubject() const { return m_subject; }
  void setSubject(const XCHAR* text) { m_subject = text; }
  const XCHAR* getAuthor() const { return m_author; }
  void setAuthor(const XCHAR* text) { m_author = text; }
  const XCHAR* getKeywords() const { return m_keywords; }
  void setKeywords(const XCHAR* text) { m_keywords = text; }
  const XCHAR* getComments() const { return m_comments; }
  void setComments(const XCHAR* text) { m_comments = text; }
  typedef std::vector<std::pair<CString, CString>> SummaryInfo;
  bool getCustomSummaryInfo(SummaryInfo& info) const;
  bool setCustomSummaryInfo(const SummaryInfo& info);
  void clearCustomSummaryInfo() { m_customSummaryInfo.clear(); }
  int numCustomInfo() const { return static_cast<int>(m_customSummaryInfo.size()); }
  void addCustomSummaryInfo(const XCHAR* name, const XCHAR* value);
  //! Copies pair `index` into two new blocks the caller frees with free(); false out of range.
  bool getCustomSummaryInfo(int index, XCHAR** name, XCHAR** value) const;

  static const XCHAR* const kLayoutDictionaryName;
  static const XCHAR* const kGroupDictionaryName;
  static const XCHAR* const kModelLayoutName;
  static const XCHAR* const kMLStyleDictionaryName;

 protected:
  //! Empties the selections and deletes the object list (every object), the undo controller, the
  //! header variables, the handle table and the preview image.
  void ClearOpt();

 private:
  void freePreview();
  //! The tables, root dictionaries and standard records every drawing starts from, with fixed
  //! handles.
  void BulidDefaultDatabase();
  void BulidDefaultDrawing();
  //! Copies the user's drafting settings and the kernel's display values into header variables.
  void initOptionsFromSettings();
  //! Tells every reactor still registered when its turn comes.
  template <class Call>
  void notifyReactors(Call call);
  //! Walks the reactors under the shared firing flag; false when re-entered.
  template <class Call>
  bool fireGuarded(Call call);

 private:
  KcDbObjectId m_blockTableId;
  KcDbObjectId m_layerTableId;
  KcDbObjectId m_linetypeTableId;
  KcDbObjectId m_textStyleTableId;
  KcDbObjectId m_viewportTableId;
  KcDbObjectId m_namedObjectsDictionaryId;
  KcDbObjectId m_layoutDictionaryId;
  KcDbObjectId m_groupDictionaryId;
  KcDbObjectId m_mLStyleDictionaryId;
  KcDbObjectId m_regAppTableId;
  KcDbObjectId m_dimStyleTableId;
  KcDbObjectId m_sysVarUndoObjectId;
  KcDbDatabase* m_pDatabase = nullptr;
  KvUndo* m_pUndo = nullptr;
  KcApDocument* m_pDocument = nullptr;
  KvDabebaseSystemVariable* m_pSysVar = nullptr;
  KvIdList* m_pIdList = nullptr;
  bool m_bAutoUpdateGraphics = true;
  bool m_bClearForIncomingRead = false;
  bool m_bBuildDefaultDrawing = true;
  KcDbHandleTable* m_pHandleTable = nullptr;
  KvAddObjectProc m_pfnAddObject = nullptr;
  std::set<KcDbDatabaseReactor*> m_reactors;
  std::uint16_t m_nStatus = 0;
  std::set<KcDbObjectId> m_curSelection;
  std::set<KcDbObjectId> m_keptSelection;
  std::map<KcDbObjectId, std::int32_t> m_selectionOrder;
  CString m_webPath;
  bool m_bRecordUndo = false;
  KcDbObjectId m_lastAddedId;
  void* m_pPreviewImage = nullptr;
  std::int32_t m_nPreviewImageSize = 0;
  bool m_bModified = false;
  bool m_bCommandModified = false;
  bool m_bFiring = false;
  CString m_title;
  CString m_subject;
  CString m_author;
  CString m_keywords;
  CString m_comments;
  SummaryInfo m_customSummaryInfo;
  KcDbObjectId m_modelSpaceId;
  bool m_bBackgroundDatabase = false;
  bool m_bHaveTzEntity = false;
  std::uint64_t m_nChangeStamp = 0;
  struct KeptExtents {
    KcDbExtents shown;
    KcDbExtents all;
    std::uint64_t stamp = 0;
    bool kept = false;
  } m_keptModelExtents;
};
