// Natively there are no bitmaps: a preview is only checked.
#include "kvfile/KvgPreview.h"

CBitmap* KvgPreview::toBitmap(const std::uint8_t*, std::size_t) { return nullptr; }
