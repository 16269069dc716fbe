// The platform half of dynamic input: the popup windows (a tip, or a field with its edit control)
// and the few window calls the inputs make. On Windows they are dialogs (win/KvDynamicInputWin.cpp);
// natively none can be made and every call on them does nothing.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxtypes.h"

class KvDynamicInput;
class KvDynamicWindow;
class KvViewArx;

namespace KvDynamicWindows {

//! A new window of `view` for `owner`, created hidden; null when it cannot be made.
KVARX52_API KvDynamicWindow* Make(KvViewArx* view, KvDynamicInput* owner, bool field);
//! Destroys and deletes the window.
KVARX52_API void Destroy(KvDynamicWindow* window);
KVARX52_API bool IsField(KvDynamicWindow* window);
//! Inactive, not editing, owned by `owner` (null: none); hidden when `owner` is null.
KVARX52_API void Reset(KvDynamicWindow* window, KvDynamicInput* owner);
//! The window still exists.
KVARX52_API bool Exists(KvDynamicWindow* window);
KVARX52_API bool IsVisible(KvDynamicWindow* window);
KVARX52_API void Show(KvDynamicWindow* window, bool show);
//! Places the window with its text; its width in pixels. `defer` is a deferred-position batch or
//! null.
KVARX52_API int SetTextAndPos(KvDynamicWindow* window, int x, int y, const CString& text, bool centre, void** defer);
//! The window's rectangle on the screen.
KVARX52_API RECT ScreenRect(KvDynamicWindow* window);
//! Moves the window's top-left corner, keeping its size.
KVARX52_API void MoveTo(KvDynamicWindow* window, int x, int y);
KVARX52_API void SetActive(KvDynamicWindow* window, bool active);
KVARX52_API bool IsActive(KvDynamicWindow* window);
KVARX52_API bool IsEditing(KvDynamicWindow* window);
//! Focuses the field's edit, hands it `msg` (when given), and keeps the mouse and Escape.
KVARX52_API void BeginEdit(KvDynamicWindow* window, const MSG* msg);
KVARX52_API void EndEdit(KvDynamicWindow* window);
//! The text the window shows, or a field's edit text while it is being edited.
KVARX52_API CString GetText(KvDynamicWindow* window);

//! A deferred-position batch for `count` windows; null natively.
KVARX52_API void* BeginDefer(int count);
KVARX52_API void EndDefer(void* defer);
//! The view window's rectangle on the screen; false without one.
KVARX52_API bool ViewScreenRect(KvViewArx* view, RECT& rect);
//! A view pixel on the screen; false without the view window.
KVARX52_API bool ViewToScreen(KvViewArx* view, const CPoint& point, CPoint& screen);

}  // namespace KvDynamicWindows
