// The window side of painting a display, per platform: Windows paints the view's window, a headless
// (native) view has none.
#pragma once

#include "afx/core/afxwintypes.h"

#include <functional>

class KvViewBase;
class CDC;
class CPen;
namespace Gdiplus {
class Image;
}

//! Calls `paint` with a device context of the view's window client area; false without a window.
bool KvPaintViewWindow(KvViewBase* view, const std::function<void(CDC*)>& paint);
//! Restricts drawing on `dc` to `rect` until KvUnclip with the answer; natively drawing is not
//! clipped (the raster canvas draws without anti-aliasing and with copy pens, so drawing the same
//! objects again outside the rectangle leaves its pixels as they were).
int KvClipToRect(CDC* dc, const RECT& rect);
void KvUnclip(CDC* dc, int saved);
//! Selects `pen` into `dc` and answers what was selected before, for KvRestorePen (on Windows the
//! handles go straight to GDI, without the class layer's wrapper of the old pen).
void* KvSelectPen(CDC* dc, CPen* pen);
void KvRestorePen(CDC* dc, void* old);
//! Strokes `runs` polylines with the selected pen: run i has counts[i] points of `pts` in turn. Each run
//! paints as a Polyline of its own would (one call on Windows).
void KvPolyPolyline(CDC* dc, const POINT* pts, const int* counts, int runs);
//! Asks for a later repaint of the view's window (nothing without a window).
void KvInvalidateViewWindow(KvViewBase* view);
//! The height in pixels of the device's page: the selected bitmap of a memory DC, the printable
//! height of a printer; natively the canvas height.
int KvDeviceHeight(CDC* dc);
//! The Windows device handle handed to owner-draw callbacks (null natively).
HDC KvDeviceHandle(CDC* dc);
//! Draws `image` with its lower-left, lower-right, upper-right and upper-left corners at `corners`
//! (pixels); false when it cannot be drawn (natively never: only the frame is painted there).
bool KvDrawGraphImage(CDC* dc, Gdiplus::Image* image, const POINT corners[4]);
