// The print preview's window half: the document's view window moved into the panel and back, and the
// sheet painted around it. Natively a view has no window: it only takes the size it is given, as a
// resized window would, and nothing is painted.
#pragma once

#include "control/print/CKvPrintPreviewControl.h"

class KvDocArx;

namespace KvPreviewPlatform {
//! The window's handle; null for null (natively always).
HWND HandleOf(CWnd* window);
//! Makes the view window a child of `host` without its border and static edge; its former parent and
//! its rectangle in that parent's client area come back.
void Adopt(KvDocArx* document, CWnd* host, HWND& oldParent, CRect& oldRect);
//! Gives the view window back to `parent` with the border and static edge on `rect`.
void GiveBack(KvDocArx* document, HWND parent, const CRect& rect);
void Move(KvDocArx* document, const CRect& rect);
void Invalidate(CWnd* host);
void PaintSheet(CDC* dc, const KvPreviewPageRects& rects);
}  // namespace KvPreviewPlatform
