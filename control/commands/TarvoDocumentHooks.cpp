#include "control/commands/TarvoDocumentHooks.h"

#include "control/api/COcxDlg.h"
#include "control/api/TarvoApiHooks.h"
#include "control/commands/KvDrawingFile.h"
#include "control/window/COcxDoc.h"

#include <cstdint>

namespace {

int ReadThroughDocument(COcxDlg* control, const TarvoDrawingRead& request) {
  COcxDoc* doc = control != nullptr ? control->GetOcxDoc() : nullptr;
  if (doc == nullptr) {
    return 0;
  }
  if (request.kind == TarvoDrawingRead::Kind::kImage) {
    return Kv::OpenImageAsDrawing(Kv::ControlDocument(control), request.path) ? 1 : 0;
  }
  return doc->ReadDrawingFile(request.path, request.readOnly, request.kind == TarvoDrawingRead::Kind::kDwf,
                              request.content, request.password, request.data, request.length, request.ownFormat,
                              request.webFolder, request.partialLoad, static_cast<std::uint32_t>(request.timeOut),
                              false, 0);
}

int WriteThroughDocument(COcxDlg* control, const TarvoDrawingWrite& request) {
  return Kv::WriteDrawingFile(control, request.path, request.password, request.version, request.outData,
                              request.outLength, request.option, request.ownFormat);
}

}  // namespace

namespace TarvoDocumentHooks {

void Install() {
  TarvoApiHooks& hooks = TarvoApiHooks::Installed();
  hooks.readDrawing = &ReadThroughDocument;
  hooks.writeDrawing = &WriteThroughDocument;
}

}  // namespace TarvoDocumentHooks
