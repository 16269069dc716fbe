// The print preview's window half: the document's view window moved into the panel and back, and the
// sheet painted around it. Natively a view has no window: it only takes the size it is given, as a
// resized window would, and nothing is painted.
#pragma once

#include "control/print/CKvPrintPreviewControl.h"

class KvDocArx;

namespace KvPreviewPlatform {
//! The window's handle; null for null (natively always).
HWND HandleOf(CWnd* window);
//! What the view window had before the preview took it.
struct Placement {
  HWND parent = nullptr;
  CRect rect;
  LONG_PTR style = 0, exStyle = 0;
};
//! Makes the view window a child of `host` without its border and static edge; where it was comes
//! back.
void Adopt(KvDocArx* document, CWnd* host, Placement& old);
//! Gives the view window back to its former parent, styles and rectangle.
void GiveBack(KvDocArx* document, const Placement& old);
void Move(KvDocArx* document, const CRect& rect);
void Invalidate(CWnd* host);
void PaintSheet(CDC* dc, const KvPreviewPageRects& rects);
}  // namespace KvPreviewPlatform
