// The view tools' few platform calls: the keyboard's Shift and Ctrl, mouse moves waiting in the
// queue, the refresh of toolbar states after a command, the document's view window and its timer.
// Natively there is no keyboard and no window: keys are up, nothing waits, the view stands in for
// its window and timers are only noted.
#pragma once

#include "afx/core/afx.h"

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
//! Sets or kills timer `id` on the document's view window; false without one.
bool SetViewTimer(KvDocBase* doc, unsigned id, unsigned periodMs);
void KillViewTimer(KvDocBase* doc, unsigned id);

}  // namespace KvViewPlatform
