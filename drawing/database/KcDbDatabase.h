// KcDbDatabase: the public face of one drawing database. It owns its KcDbDatabaseImp and forwards
// to it; the objects, handles, ids of tables and dictionaries and the flags all live there.
#pragma once

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcRxObject.h"

#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <utility>
#include <vector>

class KcDbBlockTable;
class KcDbDatabaseImp;
class KcDbDimStyleTable;
class KcDbDatabaseReactor;
class KcDbObject;
class KcDbDictionary;
class KcDbLayerTable;
class KcDbLinetypeTable;
class KcDbRegAppTable;
class KcDbSymbolTable;
class KcDbTextStyleTable;
class KcDbViewportTable;
class KcGeMatrix3d;
class KcDbIdMapping;
class KvIdList;
class KvUndo;
class KcApDocument;

namespace KcDb {
enum SaveType : std::int32_t;
}  // namespace KcDb

class KVARX52_API KcDbDatabase : public KcRxObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbDatabase);

  //! Creates the implementation and initialises it (default contents; `buildDefaultDrawing` adds
  //! the default drawing). The second argument is accepted and not used.
  explicit KcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  //! Deletes the implementation and with it every object of the database.
  ~KcDbDatabase() override;
  KcDbDatabase(const KcDbDatabase&) = delete;
  KcDbDatabase& operator=(const KcDbDatabase&) = delete;

  KcDbDatabaseImp* GetImp() const { return m_pImp; }

  //! Adds `object` to the database's object list; it is left open for write and the caller closes
  //! it. 3 for a null object or one already in a database.
  Kcad::ErrorStatus addKcDbObject(KcDbObject* object);
  Kcad::ErrorStatus addKcDbObject(KcDbObjectId& id, KcDbObject* object, bool recordAsLastAdded = true);
  Kcad::ErrorStatus addKcDbObject(KcDbObject* object, KvIdList* list);
  Kcad::ErrorStatus addKcDbObject(KcDbObjectId& id, KcDbObject* object, KvIdList* list);

  //! The id entered for `handle`: 0, or 13 with the null id. The flag and the last argument are
  //! not used.
  Kcad::ErrorStatus getAcDbObjectId(KcDbObjectId& id, bool createIfNotFound, const KcDbHandle& handle,
                                    std::uint32_t reserved = 0) const;

  // The symbol tables and root dictionaries, opened in `mode` (the caller closes them); the open
  // status, the pointer null on failure. The typed forms give null for a table of another class.
  Kcad::ErrorStatus getBlockTable(KcDbSymbolTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getDimStyleTable(KcDbSymbolTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getSymbolTable(KcDbBlockTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getSymbolTable(KcDbDimStyleTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getLayerTable(KcDbSymbolTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getLinetypeTable(KcDbSymbolTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getTextStyleTable(KcDbSymbolTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getRegAppTable(KcDbSymbolTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getSymbolTable(KcDbLayerTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getSymbolTable(KcDbLinetypeTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getSymbolTable(KcDbTextStyleTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getSymbolTable(KcDbRegAppTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getViewportTable(KcDbSymbolTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getSymbolTable(KcDbViewportTable*& table, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getNamedObjectsDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getGroupDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getMLStyleDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode = KcDb::kForRead);
  Kcad::ErrorStatus getLayoutDictionary(KcDbDictionary*& dictionary, KcDb::OpenMode mode = KcDb::kForRead);

  KcDbObjectId blockTableId() const;
  KcDbObjectId dimStyleTableId() const;
  KcDbObjectId layerTableId() const;
  KcDbObjectId linetypeTableId() const;
  KcDbObjectId textStyleTableId() const;
  KcDbObjectId regAppTableId() const;
  KcDbObjectId namedObjectsDictionaryId() const;
  KcDbObjectId groupDictionaryId() const;
  KcDbObjectId mLStyleDictionaryId() const;
  KcDbObjectId layoutDictionaryId() const;

  // Header values kept by the header-variable table; every setter tells the table's listeners
  // before and after the change (and so records the old value for undo).
  double ltscale() const;
  Kcad::ErrorStatus setLtscale(double scale);
  double celtscale() const;
  Kcad::ErrorStatus setCeltscale(double scale);
  KcDbObjectId celtype() const;
  Kcad::ErrorStatus setCeltype(const KcDbObjectId& id);
  KcDbObjectId textstyle() const;
  Kcad::ErrorStatus setTextstyle(const KcDbObjectId& id);
  KcCmColor cecolor() const;
  Kcad::ErrorStatus setCecolor(const KcCmColor& color);
  KcDbObjectId clayer() const;
  //! 3 for the null id, which changes nothing.
  Kcad::ErrorStatus setClayer(const KcDbObjectId& id);
  //! DIMSTYLE through the header variables' typed access (which tells the listeners itself).
  KcDbObjectId dimstyle() const;
  Kcad::ErrorStatus setDimstyle(const KcDbObjectId& id);
  KcGePoint3d insbase() const;
  Kcad::ErrorStatus setInsbase(const KcGePoint3d& point);

  // User variables USERI1..5 (the low 16 bits), USERR1..5 and USERS1..5 of the header variables; a
  // variable that cannot be read gives 0, 0.0 or the empty string. The text setter of USERS4 is
  // published as setUserr4 beside the real one.
  short useri1() const;
  Kcad::ErrorStatus setUseri1(short value);
  short useri2() const;
  Kcad::ErrorStatus setUseri2(short value);
  short useri3() const;
  Kcad::ErrorStatus setUseri3(short value);
  short useri4() const;
  Kcad::ErrorStatus setUseri4(short value);
  short useri5() const;
  Kcad::ErrorStatus setUseri5(short value);
  double userr1() const;
  Kcad::ErrorStatus setUserr1(double value);
  double userr2() const;
  Kcad::ErrorStatus setUserr2(double value);
  double userr3() const;
  Kcad::ErrorStatus setUserr3(double value);
  double userr4() const;
  Kcad::ErrorStatus setUserr4(double value);
  double userr5() const;
  Kcad::ErrorStatus setUserr5(double value);
  CString users1() const;
  Kcad::ErrorStatus setUsers1(const XCHAR* value);
  CString users2() const;
  Kcad::ErrorStatus setUsers2(const XCHAR* value);
  CString users3() const;
  Kcad::ErrorStatus setUsers3(const XCHAR* value);
  CString users4() const;
  Kcad::ErrorStatus setUserr4(const XCHAR* value);
  CString users5() const;
  Kcad::ErrorStatus setUsers5(const XCHAR* value);

  //! Sets both the modified and the modified-by-command flag.
  void setModifyed(bool modified);
  bool isModifyed() const;

  KvUndo* undoController() const;
  KcApDocument* GetDocument() const;
  KcDbObjectId modelSpace() const;
  //! The layout named "Model" (any letter case) or "模型" in the layout dictionary; null when none.
  KcDbObjectId modelLayoutId() const;
  KcDbObjectId modelSpaceLayoutId() const;
  //! CLAYOUTNAME of the header variables.
  KcDbObjectId currentLayoutId() const;
  //! The viewport record of the current layout (made on first demand); null without a layout.
  KcDbObjectId acitveViewportId() const;
  //! The block record of the current layout; null without a current layout.
  KcDbObjectId currentSpaceId() const;
  KcDbObjectId zeroLayerId() const;
  //! The header variables' UCS matrix (the identity without them).
  const KcGeMatrix3d* getUcsMatrix() const;
  bool isHaveTzEntity() const;
  //! The Windows code page named by DWGCODEPAGE (0 without header variables).
  int getCodePage() const;

  //! The smallest (largest) draw order of the entities of block record `blockId` (null: the current
  //! space) that are not erased; the smallest is raised to -9998, the largest lowered to 2147473644.
  //! 0 for a record that does not open or holds no entity.
  long getMinDrawOrder(KcDbObjectId blockId) const;
  long getMaxDrawOrder(KcDbObjectId blockId) const;

  //! Loads the linetype `linetypeName` (found ignoring case) from the linetype file `fileName` into
  //! this database under the name as written, with the file's description. 0 when it was added; 291
  //! when the file cannot be read, does not hold the name or a valid definition of it, or the
  //! database already has a linetype of that name.
  Kcad::ErrorStatus loadLineTypeFile(const XCHAR* linetypeName, const XCHAR* fileName);

  // Summary information, kept by the implementation; getters return the database's own text, valid
  // until the next change.
  const XCHAR* getTitle() const;
  void setTitle(const XCHAR* text);
  const XCHAR* getSubject() const;
  void setSubject(const XCHAR* text);
  const XCHAR* getAuthor() const;
  void setAuthor(const XCHAR* text);
  const XCHAR* getKeywords() const;
  void setKeywords(const XCHAR* text);
  const XCHAR* getComments() const;
  //! Replaces `info` by every (name, value) pair; true.
  bool getCustomSummaryInfo(std::vector<std::pair<CString, CString>>& info) const;
  //! Replaces every pair by those of `info`; true.
  bool setCustomSummaryInfo(const std::vector<std::pair<CString, CString>>& info);

  // Reading and writing drawing files through the format libraries (see KcDbDatabaseImp).
  //! The implementation's readDwgFile without web path and time-out control.
  Kcad::ErrorStatus readDwgFile(const XCHAR* path, int shareMode, bool flag, const XCHAR* password,
                                std::int32_t readContent, const std::uint8_t* data = nullptr, long dataLength = 0);
  Kcad::ErrorStatus readKvFile(const XCHAR* path, const XCHAR* password, const std::uint8_t* data = nullptr,
                               long dataLength = 0);
  Kcad::ErrorStatus writeKvFile(const XCHAR* path, std::int32_t kvgVersion, const XCHAR* password, int version,
                                std::uint8_t** outData, long* outLength, bool toMemory);
  //! The drawing saved through the DWG bridge (see KcDbDatabaseImp::saveAs); 3 without the bridge.
  Kcad::ErrorStatus saveAs(const XCHAR* path, const void* pointer, const XCHAR* text, KcDb::KcDbDwgVersion version,
                           KcDb::SaveType saveType, std::uint8_t** outData = nullptr, long* outLength = nullptr,
                           bool keepState = false);

  // Copying between databases. Each copy runs through one id mapping from the giving database to
  // the receiving one; when it ends, every reference inside the copies is translated through it.
  //! Copies the entities `ids` of this database into the model space of `destination` (made when
  //! null; the caller owns it, also on failure) and sets its INSBASE to `basePoint`. Each copy is
  //! entered into `idMap` (when given) as selected id -> copy. 3 when the destination has no model
  //! space.
  Kcad::ErrorStatus wblock(KcDbDatabase*& destination, const KcArray<KcDbObjectId>& ids, const KcGePoint3d& basePoint,
                           KcDbIdMapping* idMap = nullptr, bool copyExtensionDictionaries = false);
  //! The entities of block `blockId`: 44 when the block does not open, 3 when it has none.
  Kcad::ErrorStatus wblock(KcDbDatabase*& destination, KcDbObjectId blockId);
  //! Brings `source` in as the block `blockName` (its model space's entities, origin its INSBASE)
  //! with its layers, text styles, linetypes, dimension styles and blocks. A block of that name here
  //! is always redefined; `redefine` decides for the giving database's other named blocks. An empty
  //! name copies everything but the model space. A giving block named `blockName` is renamed to an
  //! anonymous name first. 3 for a null source, this database, or when the block was not made; 291
  //! without a layout dictionary.
  Kcad::ErrorStatus insert(KcDbObjectId& blockId, const XCHAR* blockName, KcDbDatabase* source, bool unusedFlag = false,
                           bool redefine = false, bool copyExtensionDictionaries = false);
  //! As above under a new GUID name, after moving the source's INSBASE by `transform` (not put back).
  Kcad::ErrorStatus insert(const KcGeMatrix3d& transform, KcDbDatabase* source, bool unusedFlag = false);
  //! Merges `source` into this database: tables and blocks as insert, the giving model space into
  //! this model space (moved by `transform` when given). Undo recording is off meanwhile. 3 for a
  //! null source or this database; 291 without a layout dictionary.
  Kcad::ErrorStatus Marge(KcDbDatabase* source, KcGeMatrix3d* transform = nullptr);

  void addReactor(KcDbDatabaseReactor* reactor) const;
  void removeReactor(KcDbDatabaseReactor* reactor) const;

  //! True once any database has been constructed in the process.
  static bool databaseExists();

 private:
  short userInt(const XCHAR* name) const;
  double userReal(const XCHAR* name) const;
  CString userText(const XCHAR* name) const;
  Kcad::ErrorStatus setUserVariable(const XCHAR* name, short value);
  Kcad::ErrorStatus setUserVariable(const XCHAR* name, double value);
  Kcad::ErrorStatus setUserVariable(const XCHAR* name, const XCHAR* value);

  KcDbDatabaseImp* m_pImp = nullptr;
};
