// Windows deletion of image-unit images (GDI+).
#include "kernel/core/KvGraphImage_p.h"

#include <windows.h>
// <gdiplus.h> needs PROPID and IStream from <objidl.h> under WIN32_LEAN_AND_MEAN, so the order stays.
#include <objidl.h>
// (after <objidl.h>)
#include <gdiplus.h>

void KvDeleteGraphImage(Gdiplus::Image* image) { delete image; }
