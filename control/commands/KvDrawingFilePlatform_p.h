// The platform half of the drawing-file writer: the bitmaps of previews. Natively there is no
// screen to make them on, and no preview is made.
#pragma once

#include "control/commands/KvDrawingFile.h"

#include <functional>

namespace KvDrawingFilePlatform {
//! A new bitmap of frame.width x frame.height pixels compatible with the screen, drawn by `draw`
//! (given the memory device context, a CDC*); null when it cannot be made or `draw` fails.
CBitmap* DrawPreview(const KvPreviewFrame& frame, const std::function<bool(void* dc)>& draw);
HBITMAP BitmapHandle(CBitmap* bitmap);
void DeleteBitmap(CBitmap* bitmap);
}  // namespace KvDrawingFilePlatform
