// Private seam between the portable host-service slots and their Windows / native defaults.
#pragma once

#include "afx/core/afx.h"

namespace afx::hostimpl {

// Owner of a message box shown now: the last active popup of the thread's active window on
// Windows; null natively.
HWND DefaultOwner();

// The default message box: MessageBoxW on Windows (an empty caption is the system's); natively the
// text goes to the debug output and the headless answer is returned.
int SystemMessageBox(const CString& text, const CString& caption, UINT type, HWND owner);

// The system half of AfxOutputDebugString (before the sink).
void SystemDebugOutput(PCXSTR text);

// Called with the wait-cursor lock held. `first`: the count has just become 1, so the cursor shown
// now is the one to restore at the end.
void ShowWaitCursor(bool first);
// The count has returned to 0.
void RestorePreviousCursor();

}  // namespace afx::hostimpl
