// The facade's reader and writer hooks and the writer's picture exports, installed as the control's
// own: the document's reader, the one drawing-file writer, and the facade's picture output.
#include "control/commands/TarvoDocumentHooks.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoApiHooks.h"
#include "control/api/TarvoExportApi.h"
#include "control/api/TarvoImageApi.h"
#include "control/commands/KvDrawingFile.h"
#include "control/window/COcxDoc.h"

#include "base/KvError.h"

#include <cstdint>

namespace {

int ReadThroughDocument(COcxDlg* control, const TarvoDrawingRead& request) {
  // The control's document as every facade member takes it: its own, or the one attached to it.
  auto* doc = control != nullptr ? dynamic_cast<COcxDoc*>(control->GetDocument()) : nullptr;
  if (doc == nullptr) {
    return 0;
  }
  if (request.kind == TarvoDrawingRead::Kind::kImage) {
    return Kv::OpenImageAsDrawing(Kv::ControlDocument(control), request.path) ? 1 : 0;
  }
  return doc->ReadDrawingFile(request.path, request.readOnly, request.kind == TarvoDrawingRead::Kind::kDwf,
                              request.content, request.password, request.data, request.length, request.ownFormat,
                              request.webFolder, request.partialLoad, static_cast<std::uint32_t>(request.timeOut),
                              request.kind == TarvoDrawingRead::Kind::kPdf, request.pdfPage);
}

int WriteThroughDocument(COcxDlg* control, const TarvoDrawingWrite& request) {
  return Kv::WriteDrawingFile(control, request.path, request.password, request.version, request.outData,
                              request.outLength, request.option, request.ownFormat);
}

// "jpg" and "bmp": the current layout's extents at the default size (a "jpg" path ending in ".png" is
// written as PNG); "pdf": the model on the default page (Tarvo::ExprotPdf), the bridge's reason in the
// error object when it fails.
bool ExportPicture(COcxDlg* control, const CString& path, const CString& kind) {
  if (kind == u"pdf") {
    return TarvoExportApi::ExprotPdf(control, path.GetString(), 0, 0, nullptr, 0, 0, nullptr, nullptr, nullptr) != 0;
  }
  const int written = kind == u"bmp" ? TarvoImageApi::WriteBmp(control, path, -1, -1, nullptr)
                                     : TarvoImageApi::WriteJpg(control, path, -1, -1, nullptr);
  if (written == 0) {
    Kv::ErrObj().Set1(u"保存文件:%s失败", path.GetString());
  }
  return written != 0;
}

}  // namespace

namespace TarvoDocumentHooks {

void Install() {
  TarvoApiHooks& hooks = TarvoApiHooks::Installed();
  hooks.readDrawing = &ReadThroughDocument;
  hooks.writeDrawing = &WriteThroughDocument;
  KvDrawingFileExports::Installed().exportPicture = &ExportPicture;
}

}  // namespace TarvoDocumentHooks
