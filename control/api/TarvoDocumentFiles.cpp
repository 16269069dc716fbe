// The plain reader and writer of a control's drawing: the database's readers by kind, and the
// writers chosen by the path's extension (DWF and PDF exports, the own format, DWG or DXF through the
// bridge).
#include "control/api/TarvoDocumentFiles_p.h"

#include "control/api/TarvoApiDocs_p.h"
#include "control/api/TarvoExportApi.h"
#include "control/api/TarvoImageApi.h"
#include "control/window/KvDrawImage.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include "base/KvError.h"
#include "base/KvOutTimeControl.h"

#include <algorithm>

namespace {

constexpr int kShareDenyNone = 0x40;
constexpr KcDb::KcDbDwgVersion kDwgVersionOfZero = 23;

bool isExtension(const CString& path, const XCHAR* extension) {
  return TarvoDocumentFiles::ExtensionOf(path).CompareNoCase(extension) == 0;
}

Kcad::ErrorStatus readByKind(KcDbDatabase* database, const TarvoDrawingRead& r) {
  KcDbDatabaseImp* imp = database->GetImp();
  switch (r.kind) {
    case TarvoDrawingRead::Kind::kDwf:
      return imp->readDwfFile(r.path.GetString(), false, nullptr);
    case TarvoDrawingRead::Kind::kPdf:
      return imp->readPdfFile(r.path.GetString(), r.pdfPage);
    case TarvoDrawingRead::Kind::kImage: {
      imp->ReInit();
      const KcDbObjectId id =
          KvDrawImage::DrawImageAtPoint(database, r.path, 0.0, 0.0, 1.0, 0.0, database->modelSpace(), nullptr);
      return id.isNull() ? Kcad::eInvalidInput : Kcad::eOk;
    }
    case TarvoDrawingRead::Kind::kDrawing:
      break;
  }
  if (r.ownFormat) {
    return imp->readKvFile(r.path.GetString(), r.password, r.data, r.length);
  }
  KvOutTimeControl timeOut(static_cast<std::uint32_t>(r.timeOut), r.timeOut != 0);
  return imp->readDwgFile(r.path.GetString(), kShareDenyNone, !r.readOnly, r.password, false, r.content, r.data,
                          r.length, r.webFolder, r.partialLoad, r.timeOut != 0 ? &timeOut : nullptr);
}

int plainRead(COcxDlg* control, const TarvoDrawingRead& request) {
  KvDocArx* doc = TarvoApiDocs::DocumentOf(control);
  if (doc == nullptr || doc->DataBase() == nullptr) {
    return 0;
  }
  const Kcad::ErrorStatus status = readByKind(doc->DataBase(), request);
  if (status != Kcad::eOk && Kv::ErrObj().Get().IsEmpty()) {
    Kv::ErrObj().Set1(u"读取文件%s失败,错误码:%d", request.path.GetString(), static_cast<int>(status));
  }
  if (status == Kcad::eOk) {
    doc->SetFileName(request.path);
  }
  TarvoDocumentFiles::ShowReadDrawing(doc);
  return status == Kcad::eOk ? 1 : 0;
}

Kcad::ErrorStatus writeOwnFormat(KcDbDatabase* database, const TarvoDrawingWrite& w) {
  // The own format knows versions 1 and up; 0 and anything above 1 is written as version 1.
  const KcDb::KcDbKvgVersion version = 1;
  const bool toMemory = w.path.IsEmpty();
  return database->writeKvFile(w.path.GetString(), version, w.password, w.option, w.outData, w.outLength, toMemory);
}

Kcad::ErrorStatus writeThroughBridge(KcDbDatabase* database, const TarvoDrawingWrite& w) {
  const KcDb::SaveType type = static_cast<KcDb::SaveType>(isExtension(w.path, u"dxf") ? 1 : 0);
  const KcDb::KcDbDwgVersion version = w.version == 0 ? kDwgVersionOfZero : w.version;
  return database->saveAs(w.path.GetString(), nullptr, w.password, version, type, w.outData, w.outLength);
}

int plainWrite(COcxDlg* control, const TarvoDrawingWrite& w) {
  KcDbDatabase* database = TarvoApiDocs::DatabaseOf(control);
  if (database == nullptr) {
    return 0;
  }
  if (isExtension(w.path, u"dwf")) {
    return COdDbOpt().ExportDWF(database, w.path.GetString()) ? 1 : 0;
  }
  if (isExtension(w.path, u"pdf")) {
    return TarvoExportApi::ExprotPdf(control, w.path.GetString(), 0, 0, nullptr, 0, 0, nullptr, nullptr, nullptr);
  }
  if (isExtension(w.path, u"jpg") || isExtension(w.path, u"bmp")) {
    // A picture of the current layout's extents at the default size.
    const int written = isExtension(w.path, u"bmp") ? TarvoImageApi::WriteBmp(control, w.path, -1, -1, nullptr)
                                                    : TarvoImageApi::WriteJpg(control, w.path, -1, -1, nullptr);
    if (written == 0) {
      Kv::ErrObj().Set1(u"保存文件:%s失败", w.path.GetString());
    }
    return written;
  }
  const bool ownFormat = w.ownFormat || isExtension(w.path, u"kvg");
  const Kcad::ErrorStatus status = ownFormat ? writeOwnFormat(database, w) : writeThroughBridge(database, w);
  return status == Kcad::eOk ? 1 : 0;
}

}  // namespace

namespace TarvoDocumentFiles {

CString ExtensionOf(const CString& path) {
  const int dot = path.ReverseFind(u'.');
  const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  return dot < 0 || dot < slash ? CString() : path.Mid(dot + 1);
}

void ShowReadDrawing(KvDocArx* doc) {
  Kv::SystemEventManager()->FireOcxOpenDwgFile(doc);
  doc->CreateLayoutDisplay();
  Kv::ZoomE(doc->KcApDoc());
  Kv::Regen(doc->KcApDoc(), KcDbObjectId(), true);
}

int Read(COcxDlg* control, const TarvoDrawingRead& request) {
  if (auto read = TarvoApiHooks::Installed().readDrawing) {
    return read(control, request);
  }
  return plainRead(control, request);
}

int Write(COcxDlg* control, const TarvoDrawingWrite& request) {
  if (auto write = TarvoApiHooks::Installed().writeDrawing) {
    return write(control, request);
  }
  return plainWrite(control, request);
}

}  // namespace TarvoDocumentFiles
