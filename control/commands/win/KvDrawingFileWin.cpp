// The drawing-file writer on Windows: previews are bitmaps compatible with the screen.
#include "control/commands/KvDrawingFilePlatform_p.h"

#include "afx/win/afxgdi.h"
#include "afx/win/afxwin.h"

#include <memory>

namespace KvDrawingFilePlatform {

// The caller owns the returned bitmap and gives it back through DeleteBitmap; null means that a
// device context, the bitmap or the drawing failed.
CBitmap* DrawPreview(const KvPreviewFrame& frame, const std::function<bool(void* dc)>& draw) {
  CDC screen;
  if (!screen.Attach(::GetDC(nullptr))) {
    return nullptr;
  }
  auto bitmap = std::make_unique<CBitmap>();
  // Compatible with the screen, not the memory context: a new memory context holds a monochrome
  // bitmap, and the preview would lose its colours.
  const bool made = bitmap->CreateCompatibleBitmap(&screen, frame.width, frame.height) != FALSE;
  bool drawn = false;
  if (made) {
    CDC memory;
    if (memory.CreateCompatibleDC(&screen)) {
      CBitmap* old = memory.SelectObject(bitmap.get());
      drawn = draw(&memory);
      // A bitmap still selected into a context can't be selected elsewhere or deleted.
      memory.SelectObject(old);
    }
  }
  ::ReleaseDC(nullptr, screen.Detach());
  return drawn ? bitmap.release() : nullptr;
}

HBITMAP BitmapHandle(CBitmap* bitmap) { return bitmap ? static_cast<HBITMAP>(bitmap->GetSafeHandle()) : nullptr; }

void DeleteBitmap(CBitmap* bitmap) { delete bitmap; }

}  // namespace KvDrawingFilePlatform
