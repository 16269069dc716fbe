// Native picture loading: the header-only stand-in of GDI+ gives the size.
#include "drawing/graphics/KvRasterImageLoad_p.h"

#include "afx/core/gdiplus_shim.h"

// Creates an image from a path and hands it to the caller only when it loaded with pixels; copying
// and freeing follow the same new and delete ownership.
Gdiplus::Image* KvLoadRasterImage(const CString& path, unsigned& width, unsigned& height, bool* noPixels) {
  auto* image = new Gdiplus::Image(path.GetString());
  // Both sizes are written before the status is checked, so they are set even when null is
  // returned.
  width = image->GetWidth();
  height = image->GetHeight();
  const bool loaded = image->GetLastStatus() == Gdiplus::Ok;
  if (noPixels) {
    *noPixels = loaded && (width == 0 || height == 0);
  }
  if (!loaded || width == 0 || height == 0) {
    delete image;
    return nullptr;
  }
  return image;
}

Gdiplus::Image* KvCopyRasterImage(Gdiplus::Image* image) { return image ? image->Clone() : nullptr; }

void KvFreeRasterImage(Gdiplus::Image* image) { delete image; }
