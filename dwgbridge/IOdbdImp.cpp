// The bridge object and the library's two exports.
#include "dwgbridge/IOdbdImp.h"

#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvBridgePaths.h"
#include "dwgbridge/KvDwgFileIO.h"
#include "dwgbridge/KvPreviewImage.h"
#include "dwgbridge/KvReadOpt.h"
#include "dwgbridge/KvWriteOpt.h"
#include "dwgbridge/convert/Creators.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include "base/KvError.h"
#include "kernel/core/KvKernelKv.h"

#include "afx/core/afxstate.h"
#include "kit/OdDbDatabaseSummaryInfo.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbMText.h"
#include "kit/OdError.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdGeVector3d.h"
#include "kit/OdRxObject.h"
#include "kit/OdThumbnailImage.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

//! The version number that stands for the configured default DWG version.
constexpr KcDb::KcDbDwgVersion kDefaultVersion = 409;

//! The bridge's own module state, entered for the length of every call.
AFX_MODULE_STATE* bridgeModuleState() {
  static AFX_MODULE_STATE state(TRUE, afx::ThisModule());
  return &state;
}

CString& readErrorText() {
  static CString text;
  return text;
}

CString& writeErrorText() {
  static CString text;
  return text;
}

//! "<build name>错误:<detail>" into `published` and the base library's error object.
void publish(CString& published, const CString& detail) {
  published.Format(u"%s错误:%s", Kv::_GetBulidName(), detail.GetString());
  Kv::ErrObj()._Set(published.GetString());
}

KcDb::KcDbDwgVersion effectiveVersion(KcDb::KcDbDwgVersion version) {
  return version == kDefaultVersion ? Kv::defaultDwgVersion() : version;
}

//! The file read for the summary slots: no document, deny none, a partial read.
OdDbDatabasePtr readForSummary(const XCHAR* path) {
  OdDbDatabasePtr database;
  CString error;
  KvDwgReadFile(path ? path : u"", nullptr, database, error, 64, true, nullptr, nullptr, 0, true);
  return database;
}

//! The save type that keeps the file at `path` in its own format: DXF (ASCII or binary) stays DXF, anything
//! else is written as DWG.
int ownSaveType(const XCHAR* path) {
  try {
    OdStreamBufPtr stream = CKvDwg50App::instance().systemServices()->createFile(
        KvBridgePaths::KitPath(path ? path : u""), OdSys::kFileRead, OdSys::kShareDenyNo, OdSys::kOpenExisting);
    switch (odDbFileKind(stream.get())) {
      case OdDbFileKind::kDxfAscii:
        return OdDb::kDxf;
      case OdDbFileKind::kDxfBinary:
        return OdDb::kDxb;
      default:
        return OdDb::kDwg;
    }
  } catch (const OdError&) {
    return OdDb::kDwg;
  }
}

//! Runs `operation`; an allocation failure anywhere inside it (the kit's, the drawing library's or the
//! bridge's, CMemoryException included) ends the operation with "分配内存失败..." in `error` and false,
//! so none leaves the library.
template <class Operation>
bool withinMemory(CString& error, Operation&& operation) {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    error = u"分配内存失败...";
  }
  return false;
}

XCHAR* mallocCopy(const OdString& text) {
  const std::size_t units = static_cast<std::size_t>(text.getLength()) + 1;
  auto* copy = static_cast<XCHAR*>(std::malloc(units * sizeof(XCHAR)));
  if (copy) {
    std::memcpy(copy, text.c_str(), units * sizeof(XCHAR));
  }
  return copy;
}

}  // namespace

IOdbdImp::~IOdbdImp() = default;

IOdbdImp& IOdbdImp::instance() {
  static IOdbdImp object;
  return object;
}

CBitmap* IOdbdImp::preview(const XCHAR* path) {
  AFX_MANAGE_STATE(bridgeModuleState());
  Kv::ErrObj().Clear();
  const CString file = path ? path : u"";
  if (!KvBridgePaths::HasPreviewExtension(file)) {
    return nullptr;
  }
  OdThumbnailImage image;
  try {
    OdStreamBufPtr stream = CKvDwg50App::instance().systemServices()->createFile(
        KvBridgePaths::KitPath(file), OdSys::kFileRead, OdSys::kShareDenyNo, OdSys::kOpenExisting);
    odDbGetPreviewBitmap(stream.get(), &image);
  } catch (...) {
    return nullptr;
  }
  return KvPreviewImage::ToBitmap(image);
}

Kcad::ErrorStatus IOdbdImp::read(KcDbDatabase* database, const XCHAR* path, int shareMode, bool allowCPConversion,
                                 const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data,
                                 long length, bool partialLoad, const XCHAR* downloadBase, KvOutTimeControl* timeOut) {
  AFX_MANAGE_STATE(bridgeModuleState());
  KvReadOpt option;
  const bool read = withinMemory(option.m_error, [&] {
    return option.ReadDwg(database, path, shareMode, allowCPConversion, password, content, data, length, partialLoad,
                          downloadBase, timeOut);
  });
  publish(readErrorText(), option.m_error);
  return read ? Kcad::eOk : Kcad::eInvalidInput;
}

Kcad::ErrorStatus IOdbdImp::saveToMemory(KcDbDatabase* database, std::uint8_t*& buffer, long& length, void*,
                                         const XCHAR* password, KcDb::KcDbDwgVersion version, KcDb::SaveType type) {
  AFX_MANAGE_STATE(bridgeModuleState());
  version = effectiveVersion(version);
  buffer = nullptr;
  length = 0;
  KvWriteOpt option;
  void* block = nullptr;
  const bool saved = withinMemory(option.m_error, [&] {
    return option.WriteMemory(u"", password, version, static_cast<int>(type), &block, &length, database);
  });
  buffer = static_cast<std::uint8_t*>(block);
  publish(writeErrorText(), option.m_error);
  return saved && buffer && length != 0 ? Kcad::eOk : Kcad::eInvalidInput;
}

Kcad::ErrorStatus IOdbdImp::saveToFile(KcDbDatabase* database, const XCHAR* path, void*, const XCHAR* password,
                                       KcDb::KcDbDwgVersion version, KcDb::SaveType type) {
  AFX_MANAGE_STATE(bridgeModuleState());
  version = effectiveVersion(version);
  KvWriteOpt option;
  const bool saved = withinMemory(
      option.m_error, [&] { return option.WriteFile(database, path, password, version, static_cast<int>(type)); });
  publish(writeErrorText(), option.m_error);
  return saved ? Kcad::eOk : Kcad::eInvalidInput;
}

Kcad::ErrorStatus IOdbdImp::reserved() { return Kcad::eOk; }

void IOdbdImp::releaseObject(void* object) {
  AFX_MANAGE_STATE(bridgeModuleState());
  if (object) {
    static_cast<OdRxObject*>(object)->release();
  }
}

bool IOdbdImp::exportDwf(KcDbDatabase* database, const XCHAR* path) {
  AFX_MANAGE_STATE(bridgeModuleState());
  KvWriteOpt option;
  const bool exported = option.WriteDwf(database, path);
  publish(writeErrorText(), option.m_error);
  return exported;
}

bool IOdbdImp::importDwf(KcDbDatabase* database, const XCHAR* path, unsigned long* result) {
  AFX_MANAGE_STATE(bridgeModuleState());
  KvReadOpt option;
  const bool imported = option.ReadDwf(path, database, result);
  publish(readErrorText(), option.m_error);
  return imported;
}

bool IOdbdImp::exportPdf(KcDbDatabase* database, const XCHAR* path, const KvPdfExportOptions& options) {
  AFX_MANAGE_STATE(bridgeModuleState());
  KvWriteOpt option;
  const bool exported = option.WritePdf(database, path, options.texts, options.flag, &options.list, &options.pairs,
                                        &options.map, options.values[0], options.values[1]);
  publish(writeErrorText(), option.m_error);
  return exported;
}

namespace {

OdGePoint3d kitPoint(const KcGePoint3d& p) { return OdGePoint3d(p.x, p.y, p.z); }
OdGeVector3d kitVector(const KcGeVector3d& v) { return OdGeVector3d(v.x, v.y, v.z); }
KcGePoint3d programPoint(const OdGePoint3d& p) { return KcGePoint3d(p.x, p.y, p.z); }
KcGeVector3d programVector(const OdGeVector3d& v) { return KcGeVector3d(v.x, v.y, v.z); }

void copyToKit(const KcDbMText& text, OdDbMText& kit) {
  kit.setLocation(kitPoint(text.location()));
  kit.setRotation(text.rotation());
  kit.setDirection(kitVector(text.direction()));
  kit.setTextHeight(text.textHeight());
  kit.setWidth(text.width());
  kit.setLineSpacingFactor(text.lineSpacingFactor());
  kit.setAttachment(static_cast<OdDbMText::AttachmentPoint>(text.attachment()));
  kit.setFlowDirection(static_cast<OdDbMText::FlowDirection>(text.flowDirection()));
  kit.setLineSpacingStyle(static_cast<int>(text.lineSpacingStyle()));
  kit.setContents(OdString(text.contents().GetString()));
  kit.setNormal(kitVector(text.normal()));
}

void copyFromKit(const OdDbMText& kit, KcDbMText& text) {
  text.setLocation(programPoint(kit.location()));
  text.setNormal(programVector(kit.normal()));
  text.setDirection(programVector(kit.direction()));
  text.setRotation(kit.rotation());
  text.setWidth(kit.width());
  text.setTextHeight(kit.textHeight());
  text.setAttachment(static_cast<KcDbMText::AttachmentPoint>(kit.attachment()));
  text.setFlowDirection(static_cast<KcDbMText::FlowDirection>(kit.flowDirection()));
  text.setContents(kit.contents().c_str());
  text.setLineSpacingFactor(kit.lineSpacingFactor());
  text.setLineSpacingStyle(static_cast<KcDb::LineSpacingStyle>(kit.lineSpacingStyle()));
  text.setNormal(programVector(kit.normal()));
}

}  // namespace

bool IOdbdImp::mtextTransformBy(KcDbMText* text, const KcGeMatrix3d& matrix) {
  AFX_MANAGE_STATE(bridgeModuleState());
  if (!text) {
    return false;
  }
  try {
    // The kit's rules for how rotation, direction, width and height follow a general matrix.
    OdSmartPtr<OdDbMText> kit = OdDbMText::createObject();
    copyToKit(*text, *kit);
    OdGeMatrix3d kitMatrix;
    for (unsigned row = 0; row < 4; ++row) {
      for (unsigned column = 0; column < 4; ++column) {
        kitMatrix.entry[row][column] = matrix.entry[row][column];
      }
    }
    if (kit->transformBy(kitMatrix) != eOk) {
      return false;
    }
    copyFromKit(*kit, *text);
  } catch (const OdError&) {
    return false;
  }
  return true;
}

void IOdbdImp::ocsToWcsMatrix(KcGeMatrix3d& matrix, const KcGeVector3d& normal) {
  AFX_MANAGE_STATE(bridgeModuleState());
  try {
    const OdGeMatrix3d kit = OdGeMatrix3d::planeToWorld(OdGeVector3d(normal.x, normal.y, normal.z));
    for (unsigned row = 0; row < 4; ++row) {
      for (unsigned column = 0; column < 4; ++column) {
        matrix.entry[row][column] = kit.entry[row][column];
      }
    }
  } catch (...) {
    matrix = KcGeMatrix3d();
  }
}

bool IOdbdImp::getCustomSummaryInfo(const XCHAR* path, KvSummaryPairs& pairs) {
  AFX_MANAGE_STATE(bridgeModuleState());
  OdDbDatabasePtr database = readForSummary(path);
  if (database.isNull()) {
    return false;
  }
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(database.get());
  for (auto& pair : pairs) {
    OdString value;
    if (info->getCustomSummaryInfo(OdString(pair.first.GetString()), value)) {
      XCHAR* copy = mallocCopy(value);
      pair.second = copy ? CString(copy) : CString();
      std::free(copy);
    }
  }
  return true;
}

bool IOdbdImp::setCustomSummaryInfo(const XCHAR* path, const KvSummaryPairs& pairs) {
  AFX_MANAGE_STATE(bridgeModuleState());
  OdDbDatabasePtr database = readForSummary(path);
  if (database.isNull()) {
    return false;
  }
  const int saveType = ownSaveType(path);
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(database.get());
  for (const auto& pair : pairs) {
    info->setCustomSummaryInfo(OdString(pair.first.GetString()), OdString(pair.second.GetString()));
  }
  oddbPutSummaryInfo(info.get());
  CString error;
  return KvDwgSaveFile(path ? path : u"", database.get(), error, nullptr, 23, saveType, false, nullptr, nullptr);
}

bool IOdbdImp::customCall(int kind, void* argument, void* out) {
  // Kind 1: the area of a program hatch, as the kit computes it for the hatch's loops.
  if (kind != 1 || !argument || !out) {
    return false;
  }
  double& area = *static_cast<double*>(out);
  area = 0.0;
  auto* hatch = static_cast<KcDbHatch*>(argument);
  try {
    OdDbHatchPtr kitHatch = CreatorOdDbHatch::BuildOdHatch(hatch, false);
    if (kitHatch.isNull()) {
      kitHatch = CreatorOdDbHatch::BuildOdHatch(hatch, true);
    }
    return !kitHatch.isNull() && kitHatch->getArea(area) == eOk;
  } catch (const OdError&) {
    return false;
  }
}

namespace KvDwgBridge {
const CString& LastReadError() { return readErrorText(); }
const CString& LastWriteError() { return writeErrorText(); }
}  // namespace KvDwgBridge

extern "C" bool Init() {
  AFX_MANAGE_STATE(bridgeModuleState());
  if (!CKvDwg50App::instance().InitInstance()) {
    return false;
  }
  IOdbd2::Init(&IOdbdImp::instance());
  return true;
}

extern "C" void Uninit() {
  AFX_MANAGE_STATE(bridgeModuleState());
  if (IOdbd2::registered() == &IOdbdImp::instance()) {
    IOdbd2::Uinit();
  }
  // Outside the loader's lock, unlike the library's detach: release workers can be waited for here.
  CKvDwg50App::instance().ExitInstance();
}
