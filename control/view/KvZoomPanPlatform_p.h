// The zoom and pan tools' few platform calls: the wheel's screen point in the view's client pixels,
// the view's client rectangle and the system cursor's position over it. Natively there are no
// windows: the screen is the view's client area and the cursor is where the last mouse message was.
#pragma once

#include "afx/core/afxtypes.h"
#include "geometry/KcGePoint2d.h"

class KvDocBase;

namespace KvZoomPanPlatform {

//! A screen point in the client pixels of the document's view window.
CPoint ScreenToView(KvDocBase* doc, const KcGePoint2d& screen);
//! The client rectangle of the document's view window (natively the view's size).
CRect ViewClientRect(KvDocBase* doc);
//! The system cursor in the view's client pixels (natively the document's cursor position).
CPoint CursorInView(KvDocBase* doc);

}  // namespace KvZoomPanPlatform
