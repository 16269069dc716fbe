// The view tools' few platform calls: the keyboard's Shift and Ctrl, mouse moves waiting in the
// queue, the refresh of toolbar states after a command, the document's view window and its timer.
// Natively there is no keyboard and no window: keys are up, nothing waits, the view stands in for
// its window and timers are only noted.
#pragma once

#include "afx/core/afx.h"

#include <cstdint>

class CDC;
class KvDocBase;

namespace KvViewPlatform {

bool IsShiftDown();
bool IsCtrlDown();
//! Drops the mouse moves waiting in the thread's queue.
void RemovePendingMouseMoves();
//! A mouse move waits in the thread's queue.
bool IsMouseMovePending();
//! Sends WM_IDLEUPDATECMDUI to every descendant of `window`; nothing for a null window.
void UpdateDescendantsUi(HWND window);
//! `window` is a window (natively: not null).
bool IsWindowHandle(HWND window);
//! The document's view window (natively null).
HWND ViewWindow(KvDocBase* doc);
//! The document's view shows as a window (natively: the view exists).
bool IsViewVisible(KvDocBase* doc);
//! The document's view has its window (natively: the view exists).
bool HasViewWindow(KvDocBase* doc);
//! Sets or kills timer `id` on the document's view window; false without one.
bool SetViewTimer(KvDocBase* doc, unsigned id, unsigned periodMs);
void KillViewTimer(KvDocBase* doc, unsigned id);

//! Fills `rect` (device pixels, cut to the device's clip box) with the translucent colour `argb`,
//! anti-aliased; natively nothing.
void FillTranslucentRect(HDC dc, const RECT& rect, std::uint32_t argb);

//! A device context of the client area of the document's view window while the object lives; Get
//! answers null natively and without a window.
class ViewClientDc {
 public:
  explicit ViewClientDc(KvDocBase* doc);
  ~ViewClientDc();
  ViewClientDc(const ViewClientDc&) = delete;
  ViewClientDc& operator=(const ViewClientDc&) = delete;
  CDC* Get() const { return m_pDc; }

 private:
  HWND m_hWnd = nullptr;
  HDC m_hDc = nullptr;
  CDC* m_pDc = nullptr;
};

}  // namespace KvViewPlatform
