// The window side of painting a display, per platform: Windows paints the view's window, a headless
// (native) view has none.
#pragma once

#include <functional>

class KvViewBase;
class CDC;

//! Calls `paint` with a device context of the view's window client area; false without a window.
bool KvPaintViewWindow(KvViewBase* view, const std::function<void(CDC*)>& paint);
//! Asks for a later repaint of the view's window (nothing without a window).
void KvInvalidateViewWindow(KvViewBase* view);
