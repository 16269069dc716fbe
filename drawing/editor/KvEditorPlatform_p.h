// The editor's few platform calls: the main window of the user-interface thread, the Escape key
// posted to a document's view window, the state of the Shift key, the view window and its screen
// coordinates, and mouse input waiting in the queue. Natively there are no windows and no keyboard:
// no main window, nothing posted, Shift is up, and waiting input is the scripted source's.
#pragma once

#include "geometry/KcGePoint2d.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <cstdint>

class CDC;
struct KvOsmodeMarkerShape;
class KvDisplay;
class KvDocBase;

namespace KvEditorPlatform {

//! The main window of the current application object, or null.
HWND ThreadMainWindow();
//! Posts a key-down and a key-up of Escape to the document's view window; false when there is none.
bool PostEscapeToView(KvDocBase* doc);
//! Shift is held down.
bool IsShiftDown();
//! The document's view window; null natively or when it has none.
HWND ViewWindow(KvDocBase* doc);
//! The document's view still has its window (natively: the view exists).
bool HasViewWindow(KvDocBase* doc);
//! A view point (client pixels) on the screen; natively the point itself.
CPoint ViewToScreen(KvDocBase* doc, const KcGePoint2d& point);
//! The cursor in the client coordinates of the document's view window; false when it cannot be read.
//! Natively (no screen) the drawn cursor's last position in the document's display.
bool CursorInView(KvDocBase* doc, CPoint& point);
//! A mouse message (WM_MOUSEMOVE to WM_XBUTTONDBLCLK) waits in the thread's queue (natively: input
//! waits in the cycle manager's message source).
bool IsMouseInputWaiting();
//! Draws an object-snap marker with solid pens of `color` (0x00BBGGRR) and no fill; false natively
//! and without a device context.
bool DrawMarker(CDC* dc, const KvOsmodeMarkerShape& shape, std::uint32_t color);

//! A device context of the client area of the window that shows `display`, while the object lives;
//! Get answers null natively and when there is no window.
class ViewClientDc {
 public:
  explicit ViewClientDc(KvDisplay* display);
  ~ViewClientDc();
  ViewClientDc(const ViewClientDc&) = delete;
  ViewClientDc& operator=(const ViewClientDc&) = delete;
  CDC* Get() const { return m_pDc; }

 private:
  HWND m_hWnd = nullptr;
  HDC m_hDc = nullptr;
  CDC* m_pDc = nullptr;
};

}  // namespace KvEditorPlatform
