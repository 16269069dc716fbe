// The drawing-file writer natively: no previews.
#include "control/commands/KvDrawingFilePlatform_p.h"

namespace KvDrawingFilePlatform {

CBitmap* DrawPreview(const KvPreviewFrame& /*frame*/, const std::function<bool(void* dc)>& /*draw*/) { return nullptr; }

HBITMAP BitmapHandle(CBitmap* /*bitmap*/) { return nullptr; }

void DeleteBitmap(CBitmap* /*bitmap*/) {}

}  // namespace KvDrawingFilePlatform
