// KvxDbgUtils: ids and handles, adding entities, records made once by name, system variables and
// coordinate systems.
#include "drawing/editor/KvxDbgUtils.h"

#include "drawing/database/CKvSysVar.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/editor/KvObjectHelpers.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/Resbuf.h"

#include "base/KvPathHelpers.h"
#include "geometry/KcGeMatrix3d.h"

#include <cstring>
#include <memory>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 3;
constexpr double kMinWidthFactor = 0.1;

KcDbDatabase* WorkingDatabase(KcDbDatabase* database) {
  if (database) {
    return database;
  }
  KvDocArx* doc = Kv::ActiveArxDoc();
  return doc ? doc->DataBase() : nullptr;
}

//! The id of `name` in the symbol table opened by `open`; null when absent.
template <typename Open>
KcDbObjectId RecordOf(Open open, const XCHAR* name) {
  KcDbSymbolTable* table = nullptr;
  KcDbObjectId id;
  if (open(table) == Kcad::eOk && table) {
    table->getAt(name, id);
    table->close();
  }
  return id;
}

//! Adds `record` to the table opened for write by `open`; its id, null (and the record deleted)
//! when the table does not open or refuses it.
template <typename Open>
KcDbObjectId AddRecord(Open open, KcDbSymbolTableRecord* record) {
  KcDbSymbolTable* table = nullptr;
  if (open(table) != Kcad::eOk || !table) {
    delete record;
    return KcDbObjectId();
  }
  KcDbObjectId id;
  const Kcad::ErrorStatus status = table->add(id, record);
  table->close();
  if (status != Kcad::eOk) {
    delete record;
    return KcDbObjectId();
  }
  record->close();
  return id;
}

auto TextStyles(KcDbDatabase* db) {
  return [db](KcDbSymbolTable*& table) { return db->getTextStyleTable(table, KcDb::kForWrite); };
}

auto Layers(KcDbDatabase* db) {
  return [db](KcDbSymbolTable*& table) { return db->getLayerTable(table, KcDb::kForWrite); };
}

double WidthFactor(double factor) { return factor < kMinWidthFactor ? 1.0 : factor; }

CString FileTitle(const XCHAR* path) { return KvT::AnalyzeFileName(path ? path : u"", 0); }

int GetVar(const XCHAR* name, resbuf& result, KcDbDatabase* database) {
  result = resbuf{};
  result.restype = KvRb::kShort;
  return CKvSysVar::kcedGetVar(name, &result, WorkingDatabase(database)) == KvRb::kRtNorm ? kOk : kFailed;
}

//! The image dictionary of the named-object dictionary, made when missing; null on failure.
KcDbObjectId ImageDictionary(KcDbDatabase* db) {
  KcDbObjectPointer<KcDbDictionary> named(db->namedObjectsDictionaryId(), KcDb::kForWrite);
  KcDbObjectId id;
  if (named.openStatus() != Kcad::eOk || named->getAt(u"ACAD_IMAGE_DICT", id) == Kcad::eOk) {
    return id;
  }
  auto* images = new KcDbDictionary;
  if (named->setAt(u"ACAD_IMAGE_DICT", images, id) != Kcad::eOk) {
    delete images;
    return KcDbObjectId();
  }
  images->close();
  return id;
}

}  // namespace

KvxDbgUtils::~KvxDbgUtils() = default;

// --- Ids, names and handles.

int KvxDbgUtils::objIdToEname(const KcDbObjectId& id, std::int32_t name[2]) {
  const auto value = static_cast<std::uint64_t>(id.asOldId());
  name[0] = static_cast<std::int32_t>(value & 0xFFFFFFFFu);
  name[1] = static_cast<std::int32_t>(value >> 32);
  return kOk;
}

int KvxDbgUtils::enameToObjId(const std::int32_t name[2], KcDbObjectId& id) {
  id.setFromOldId(static_cast<std::int64_t>(static_cast<std::uint32_t>(name[0])) |
                  (static_cast<std::int64_t>(name[1]) << 32));
  return kOk;
}

int KvxDbgUtils::handleStrToObjId(KcDbDatabase* database, const XCHAR* text, KcDbObjectId& id, bool report) {
  const KcDbHandle handle(text);
  if (database && !handle.isNull() && database->getAcDbObjectId(id, false, handle) == Kcad::eOk && !id.isNull()) {
    return kOk;
  }
  if (report) {
    Kv::kcutPrintf(u"\nERROR: Could not translate handle to objectId");
  }
  return kFailed;
}

const XCHAR* KvxDbgUtils::objToHandleStr(const KcDbObject* object, CString& text) {
  KcDbHandle handle;
  if (object) {
    object->getAcDbHandle(handle);
  }
  XCHAR buffer[KcDbHandle::kTextBufferLength] = {};
  handle.getIntoAsciiBuffer(buffer);
  text = buffer;
  return text.GetString();
}

const XCHAR* KvxDbgUtils::objIdToHandleStr(const KcDbObjectId& id, CString& text) {
  KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead);
  if (object.openStatus() != Kcad::eOk) {
    return u"";
  }
  return objToHandleStr(object.object(), text);
}

CString KvxDbgUtils::getSymbolTableRecordName(const KcDbObjectId& id, bool allowAnonymous) {
  KcDbObjectPointer<KcDbSymbolTableRecord> record(id, KcDb::kForRead);
  if (id.isNull() || record.openStatus() != Kcad::eOk) {
    return CString();
  }
  const auto* block = KcDbBlockTableRecord::cast(record.object());
  if (block && block->isAnonymous() && !allowAnonymous) {
    return CString();
  }
  CString name;
  record->getNameEx(name);
  return name;
}

// --- Adding entities.

int KvxDbgUtils::addToCurrentSpace(KcDbEntity* entity, KcDbDatabase* database) {
  if (!entity || !database) {
    return kFailed;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> space(database->currentSpaceId(), KcDb::kForWrite);
  if (space.openStatus() != Kcad::eOk) {
    return kFailed;
  }
  KcDbObjectId id;
  return space->appendAcDbEntity(id, entity);
}

int KvxDbgUtils::addToCurrentSpace(KcDbEntity* entity) { return addToCurrentSpace(entity, WorkingDatabase(nullptr)); }

int KvxDbgUtils::addToCurrentSpaceAndClose(KcDbEntity* entity, KcDbDatabase* database) {
  const int status = addToCurrentSpace(entity, database);
  if (status == kOk) {
    entity->close();
  }
  return status;
}

int KvxDbgUtils::addToCurrentSpaceAndClose(KcDbEntity* entity) {
  return addToCurrentSpaceAndClose(entity, WorkingDatabase(nullptr));
}

// --- Records made once by name.

KcDbObjectId KvxDbgUtils::addTrueTypeTextStyle(const XCHAR* name, const XCHAR* typeface, double widthFactor,
                                               KcDbDatabase* database) {
  KcDbDatabase* db = WorkingDatabase(database);
  if (!db || !name || !name[0] || !typeface || !typeface[0]) {
    return KcDbObjectId();
  }
  const KcDbObjectId existing = RecordOf(TextStyles(db), name);
  if (!existing.isNull()) {
    return existing;
  }
  auto* style = new KcDbTextStyleTableRecord;
  style->setName(name);
  style->setFont(typeface, false, false, 1, 32);
  style->setXScale(WidthFactor(widthFactor));
  return AddRecord(TextStyles(db), style);
}

KcDbObjectId KvxDbgUtils::addTextStyle(const XCHAR* name, const XCHAR* fontFile, const XCHAR* bigFontFile,
                                       double widthFactor, KcDbDatabase* database) {
  KcDbDatabase* db = WorkingDatabase(database);
  if (!db || !name || !name[0] || !fontFile || !fontFile[0] || !bigFontFile || !bigFontFile[0]) {
    return KcDbObjectId();
  }
  const KcDbObjectId existing = RecordOf(TextStyles(db), name);
  if (!existing.isNull()) {
    return existing;
  }
  auto* style = new KcDbTextStyleTableRecord;
  style->setName(name);
  style->setFileName(fontFile);
  style->setBigFontFileName(bigFontFile);
  style->setXScale(WidthFactor(widthFactor));
  return AddRecord(TextStyles(db), style);
}

KcDbObjectId KvxDbgUtils::addLayer(const XCHAR* name, const KcDbObjectId& linetype, const KcCmColor* color,
                                   KcDbDatabase* database) {
  KcDbDatabase* db = WorkingDatabase(database);
  if (!db || !name || !name[0]) {
    return KcDbObjectId();
  }
  const KcDbObjectId existing = RecordOf(Layers(db), name);
  if (!existing.isNull()) {
    return existing;
  }
  auto* layer = new KcDbLayerTableRecord;
  layer->setIsFrozen(false);
  layer->setIsOff(false);
  layer->setIsLocked(false);
  if (color) {
    layer->setColor(*color);
  }
  layer->setName(name);
  if (!linetype.isNull()) {
    layer->setLinetypeObjectId(linetype);
  }
  return AddRecord(Layers(db), layer);
}

KcDbObjectId KvxDbgUtils::addImageDefine(const XCHAR* path, const XCHAR* name, KcDbDatabase* database) {
  KcDbDatabase* db = WorkingDatabase(database);
  const CString key = name && name[0] ? CString(name) : FileTitle(path);
  if (!db || key.IsEmpty()) {
    return KcDbObjectId();
  }
  const KcDbObjectId imagesId = ImageDictionary(db);
  if (imagesId.isNull()) {
    return KcDbObjectId();
  }
  KcDbObjectPointer<KcDbDictionary> images(imagesId, KcDb::kForWrite);
  if (images.openStatus() != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  if (images->getAt(key.GetString(), id) == Kcad::eOk) {
    return id;
  }
  auto* definition = new KcDbRasterImageDef;
  definition->setSourceFileName(path ? path : u"");
  if (images->setAt(key.GetString(), definition, id) != Kcad::eOk) {
    delete definition;
    return KcDbObjectId();
  }
  definition->close();
  return id;
}

KcDbObjectId KvxDbgUtils::addBlockRecord(const XCHAR* path, const XCHAR* name, KcDbDatabase* database,
                                         const XCHAR* password, int readContent) {
  KcDbDatabase* db = WorkingDatabase(database);
  const CString blockName = name && name[0] ? CString(name) : FileTitle(path);
  if (!db || blockName.IsEmpty()) {
    return KcDbObjectId();
  }
  KcDbObjectId existing;
  {
    KcDbBlockTable* blocks = nullptr;
    if (db->getSymbolTable(blocks, KcDb::kForRead) == Kcad::eOk && blocks) {
      blocks->getAt(blockName.GetString(), existing);
      blocks->close();
    }
  }
  if (!existing.isNull()) {
    return existing;
  }
  const auto source = std::make_unique<KcDbDatabase>(true, true);
  if (source->readDwgFile(path, 32, false, password, readContent) != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  if (db->insert(id, blockName.GetString(), source.get(), true, true, false) != Kcad::eOk) {
    return KcDbObjectId();
  }
  return id;
}

bool KvxDbgUtils::compteBlkOriginPointToCenter(const KcDbObjectId& blockId) {
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
  if (!Kv::GetBlockRecordBound(blockId, minX, minY, maxX, maxY)) {
    return false;
  }
  KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForWrite);
  if (block.openStatus() != Kcad::eOk) {
    return false;
  }
  block->setOrigin(KcGePoint3d((minX + maxX) / 2, (minY + maxY) / 2, 0));
  return true;
}

// --- System variables.

int KvxDbgUtils::getSysVar(const XCHAR* name, std::int32_t& value, KcDbDatabase* database) {
  resbuf result;
  if (GetVar(name, result, database) != kOk) {
    return kFailed;
  }
  value = Kv::DXFToType(result.restype) == KvRb::kLong ? result.resval.rlong : result.resval.rint;
  return kOk;
}

int KvxDbgUtils::getSysVar(const XCHAR* name, double& value, KcDbDatabase* database) {
  resbuf result;
  if (GetVar(name, result, database) != kOk) {
    return kFailed;
  }
  value = result.resval.rreal;
  return kOk;
}

int KvxDbgUtils::getSysVar(const XCHAR* name, CString& value, KcDbDatabase* database) {
  resbuf result;
  if (GetVar(name, result, database) != kOk) {
    return kFailed;
  }
  const bool text = Kv::DXFToType(result.restype) == KvRb::kString;
  if (text) {
    value = result.resval.rstring ? result.resval.rstring : u"";
    Kv::kcutDelString(result.resval.rstring);
  }
  return text ? kOk : kFailed;
}

int KvxDbgUtils::getSysVar(const XCHAR* name, KcGePoint3d& value, KcDbDatabase* database) {
  resbuf result;
  if (GetVar(name, result, database) != kOk) {
    return kFailed;
  }
  value.set(result.resval.rpoint[0], result.resval.rpoint[1], result.resval.rpoint[2]);
  return kOk;
}

int KvxDbgUtils::getSysVar(const XCHAR* name, KcGePoint2d& value, KcDbDatabase* database) {
  resbuf result;
  if (GetVar(name, result, database) != kOk) {
    return kFailed;
  }
  value.set(result.resval.rpoint[0], result.resval.rpoint[1]);
  return kOk;
}

int KvxDbgUtils::setVar(const XCHAR* name, const resbuf* value, KcDbDatabase* database) {
  return CKvSysVar::kcedSetVar(name, value, WorkingDatabase(database)) == KvRb::kRtNorm ? kOk : kFailed;
}

int KvxDbgUtils::setSysVar(const XCHAR* name, std::int32_t value, KcDbDatabase* database) {
  resbuf node{};
  node.restype = KvRb::kLong;
  node.resval.rlong = value;
  return setVar(name, &node, database);
}

int KvxDbgUtils::setSysVar(const XCHAR* name, double value, KcDbDatabase* database) {
  resbuf node{};
  node.restype = KvRb::kReal;
  node.resval.rreal = value;
  return setVar(name, &node, database);
}

int KvxDbgUtils::setSysVar(const XCHAR* name, const XCHAR* value, KcDbDatabase* database) {
  CString copy(value ? value : u"");
  resbuf node{};
  node.restype = KvRb::kString;
  node.resval.rstring = const_cast<XCHAR*>(copy.GetString());
  return setVar(name, &node, database);
}

int KvxDbgUtils::setSysVar(const XCHAR* name, const KcGePoint3d& value, KcDbDatabase* database) {
  resbuf node{};
  node.restype = KvRb::kPoint3d;
  node.resval.rpoint[0] = value.x;
  node.resval.rpoint[1] = value.y;
  node.resval.rpoint[2] = value.z;
  return setVar(name, &node, database);
}

int KvxDbgUtils::setSysVar(const XCHAR* name, const KcGePoint2d& value, KcDbDatabase* database) {
  resbuf node{};
  node.restype = KvRb::kPoint2d;
  node.resval.rpoint[0] = value.x;
  node.resval.rpoint[1] = value.y;
  return setVar(name, &node, database);
}

// --- Coordinate systems.

KcGePoint3d KvxDbgUtils::ucsToWcs(const KcGePoint3d& point, KcDbDatabase* database) {
  KcDbDatabase* db = WorkingDatabase(database);
  if (!db) {
    return point;
  }
  KcGeMatrix3d matrix;
  Kv::getUcsToWcsMatrix(matrix, db);
  return matrix * point;
}

void KvxDbgUtils::ucsToWcs(double point[3], KcDbDatabase* database) {
  const KcGePoint3d world = ucsToWcs(KcGePoint3d(point[0], point[1], point[2]), database);
  point[0] = world.x;
  point[1] = world.y;
  point[2] = world.z;
}

void KvxDbgUtils::wcsToUcs(double point[3], KcDbDatabase* database) {
  KcDbDatabase* db = WorkingDatabase(database);
  if (!db) {
    return;
  }
  const KcGePoint3d user = Kv::wcsToUcs(KcGePoint3d(point[0], point[1], point[2]), db);
  point[0] = user.x;
  point[1] = user.y;
  point[2] = user.z;
}

void KvxDbgUtils::ucsToWcs(KcArray<KcGePoint3d>& points, KcDbDatabase* database) {
  KcDbDatabase* db = WorkingDatabase(database);
  if (!db) {
    return;
  }
  KcGeMatrix3d matrix;
  Kv::getUcsToWcsMatrix(matrix, db);
  for (int i = 0; i < points.length(); ++i) {
    points[i] = matrix * points[i];
  }
}

void KvxDbgUtils::wcsToUcs(KcArray<KcGePoint3d>& points, KcDbDatabase* database) {
  KcDbDatabase* db = WorkingDatabase(database);
  if (!db) {
    return;
  }
  KcGeMatrix3d matrix;
  Kv::getWcsToUcsMatrix(matrix, db);
  for (int i = 0; i < points.length(); ++i) {
    points[i] = matrix * points[i];
  }
}

KcGePoint3d Kv::ucsToWcs(const KcGePoint3d& point, KcDbDatabase* database) {
  return KvxDbgUtils::ucsToWcs(point, database);
}
