// Loading a picture file for the display (raster images, pictures drawn from a file): GDI+ on Windows
// (started on first use), the size-only stand-in natively. A file that does not load, or loads with
// no pixels, gives null.
#pragma once

#include "afx/core/afx.h"

namespace Gdiplus {
class Image;
}

//! The loaded picture (the caller owns it and frees it with KvFreeRasterImage, unless it hands it to
//! the display, which takes it over) with its pixel size; null when it does not load. `noPixels`, when
//! given, tells a picture that loaded with a width or height of 0 from one that did not load.
Gdiplus::Image* KvLoadRasterImage(const CString& path, unsigned& width, unsigned& height, bool* noPixels = nullptr);
//! A copy of a loaded picture (the caller owns it as a loaded one); null when copying fails.
Gdiplus::Image* KvCopyRasterImage(Gdiplus::Image* image);
void KvFreeRasterImage(Gdiplus::Image* image);
