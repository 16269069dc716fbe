// The search box's combo and edit. The lone backspace key-up is replayed as the keys Shift down,
// Left down and up, Delete down and up, Shift up, sent to the edit itself: the thread's Shift state is
// pressed for the Left, so the edit selects the character left of the caret, and released again for
// the Delete, which then clears the selection (Shift+Delete would cut it to the clipboard).
#include "plugins/edit/win/CKvFixComboBox.h"

#include "control/api/Tarvo.h"

#include <windows.h>

namespace {

bool g_backspaceDown = false;

bool RunningInWebPage() { return Tarvo::GetRunStatus() == Tarvo::kRuningAtIE; }

void SetShiftState(bool down) {
  BYTE keys[256] = {};
  if (::GetKeyboardState(keys) == FALSE) {
    return;
  }
  keys[VK_SHIFT] = down ? 0x80 : 0;
  keys[VK_LSHIFT] = keys[VK_SHIFT];
  ::SetKeyboardState(keys);
}

}  // namespace

IMPLEMENT_DYNCREATE(CKvFixEdit, CEdit)

bool CKvFixEdit::BackspaceDown() { return g_backspaceDown; }

LRESULT CKvFixEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_BACK && RunningInWebPage()) {
    if (message == WM_KEYDOWN) {
      g_backspaceDown = true;
    } else if (message == WM_KEYUP) {
      if (!g_backspaceDown) {
        DeleteLeftOfCaret();
      }
      g_backspaceDown = false;
      return 0;
    }
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

void CKvFixEdit::DeleteLeftOfCaret() {
  BYTE before[256] = {};
  const bool saved = ::GetKeyboardState(before) != FALSE;
  SetShiftState(true);
  SendMessage(WM_KEYDOWN, VK_SHIFT, 0);
  SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  SendMessage(WM_KEYUP, VK_LEFT, 0);
  SetShiftState(false);
  SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  SendMessage(WM_KEYUP, VK_DELETE, 0);
  SendMessage(WM_KEYUP, VK_SHIFT, 0);
  if (saved) {
    ::SetKeyboardState(before);
  }
}

IMPLEMENT_DYNCREATE(CKvFixComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CKvFixComboBox, CComboBox)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

HBRUSH CKvFixComboBox::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (ctlColor == CTLCOLOR_EDIT && wnd != nullptr && m_edit.GetSafeHwnd() == nullptr && RunningInWebPage()) {
    m_edit.SubclassWindow(wnd->GetSafeHwnd());
  }
  return CComboBox::OnCtlColor(dc, wnd, ctlColor);
}
