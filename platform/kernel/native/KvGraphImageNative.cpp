// Native deletion of image-unit images (the GDI+ shim's Image).
#include "kernel/core/KvGraphImage_p.h"

#include "afx/core/gdiplus_shim.h"

void KvDeleteGraphImage(Gdiplus::Image* image) { delete image; }
