// IOdbdImp: the bridge object the drawing library calls for every DWG and DXF operation. Its
// operations are thin: they enter the bridge's module state, hand the work to the read and write
// drivers, and publish the driver's error text in the base library's error object.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "drawing/database/KvFormatLibraries.h"

class KVDWG52_API IOdbdImp : public IOdbd2, public IOdbdCommon {
 public:
  IOdbdImp() = default;
  ~IOdbdImp() override;

  //! The library's one object.
  static IOdbdImp& instance();

  // IOdbd2
  CBitmap* preview(const XCHAR* path) override;
  Kcad::ErrorStatus read(KcDbDatabase* database, const XCHAR* path, int shareMode, bool allowCPConversion,
                         const XCHAR* password, Kcad::ReadContent content, const std::uint8_t* data, long length,
                         bool partialLoad, const XCHAR* downloadBase, KvOutTimeControl* timeOut) override;
  IOdbdCommon* common() override { return this; }

  // IOdbdCommon
  Kcad::ErrorStatus saveToMemory(KcDbDatabase* database, std::uint8_t*& buffer, long& length, void* extra,
                                 const XCHAR* password, KcDb::KcDbDwgVersion version, KcDb::SaveType type) override;
  Kcad::ErrorStatus saveToFile(KcDbDatabase* database, const XCHAR* path, void* extra, const XCHAR* password,
                               KcDb::KcDbDwgVersion version, KcDb::SaveType type) override;
  Kcad::ErrorStatus reserved() override;
  void releaseObject(void* object) override;
  bool exportDwf(KcDbDatabase* database, const XCHAR* path) override;
  bool importDwf(KcDbDatabase* database, const XCHAR* path, unsigned long* result) override;
  bool exportPdf(KcDbDatabase* database, const XCHAR* path, const KvPdfExportOptions& options) override;
  bool mtextTransformBy(KcDbMText* text, const KcGeMatrix3d& matrix) override;
  void ocsToWcsMatrix(KcGeMatrix3d& matrix, const KcGeVector3d& normal) override;
  bool getCustomSummaryInfo(const XCHAR* path, KvSummaryPairs& pairs) override;
  bool setCustomSummaryInfo(const XCHAR* path, const KvSummaryPairs& pairs) override;
  bool customCall(int kind, void* argument, void* out) override;
};

namespace KvDwgBridge {
//! The text the last read (or write) published: "<build name>错误:<detail>".
KVDWG52_API const CString& LastReadError();
KVDWG52_API const CString& LastWriteError();
}  // namespace KvDwgBridge

extern "C" {
//! Registers the bridge object with the drawing library (after bringing the kit up).
KVDWG52_API bool Init();
//! Withdraws the bridge object, joins the release workers and takes the kit down.
KVDWG52_API void Uninit();
}
