// Windows deletion of image-unit images (GDI+).
#include "kernel/core/KvGraphImage_p.h"

#include <windows.h>
#include <objidl.h>  // PROPID and IStream, which <gdiplus.h> needs under WIN32_LEAN_AND_MEAN
#include <gdiplus.h>

void KvDeleteGraphImage(Gdiplus::Image* image) { delete image; }
