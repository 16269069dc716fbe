// Windows defaults of the host services: MessageBoxW, OutputDebugStringW and the IDC_WAIT cursor.
#include "afx/core/afxhost.h"

#include "afx/core/afxhost_p.h"
#include "afx/core/afxstr.h"

namespace afx::hostimpl {
namespace {

// The cursor to put back when the wait-cursor count returns to 0 (guarded by the caller's lock).
HCURSOR g_previousCursor = nullptr;

}  // namespace

HWND DefaultOwner() {
  HWND active = ::GetActiveWindow();
  return active ? ::GetLastActivePopup(active) : nullptr;
}

int SystemMessageBox(const CString& text, const CString& caption, UINT type, HWND owner) {
  return ::MessageBoxW(owner, W(text.GetString()), caption.IsEmpty() ? nullptr : W(caption.GetString()), type);
}

void SystemDebugOutput(PCXSTR text) { ::OutputDebugStringW(W(text)); }

void ShowWaitCursor(bool first) {
  HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
  if (first) g_previousCursor = previous;
}

void RestorePreviousCursor() {
  ::SetCursor(g_previousCursor);
  g_previousCursor = nullptr;
}

}  // namespace afx::hostimpl
